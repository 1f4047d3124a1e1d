#include "match_screen/board_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/palette.h"
#include "match_screen/images.h"

namespace dakon::match_screen {
namespace {

constexpr std::array<Color, 8> kColors{{{0, 24, 102},
                                        {102, 5, 0},
                                        {30, 102, 5},
                                        {192, 160, 15},
                                        {239, 239, 239},
                                        {48, 48, 48},
                                        {219, 149, 149},
                                        {141, 2, 154}}};

constexpr double kPi = 3.14159265358979323846;
// Successive seeds turn by the golden angle, so no two fall in a line.
constexpr double kGoldenAngle = 2.39996322972865332;

// ---- The palette ---------------------------------------------------------

constexpr Color kWhite{255, 255, 255};
// The seeds: cream with a warm shadow; a few a little more ivory, so that
// no two heaps look cast; deep in a heap they turn warm, never grey.
constexpr Color kSeedCream{0xF4, 0xEB, 0xD6};
constexpr Color kSeedIvory{0xF1, 0xE2, 0xBE};
constexpr Color kSeedShadow{0xC9, 0xA8, 0x78};
constexpr Color kSeedDeep{0xC4, 0x8C, 0x4A};
constexpr Color kSeedSlit{0x8C, 0x6C, 0x44};
constexpr Color kCastShadow{0x1A, 0x0C, 0x04};  // a shadow on the dark bowl
constexpr Color kSeedShade{0x6A, 0x45, 0x20};   // a shadow falling on other seeds
using palette::kBrass;
using palette::kBrassDeep;
using palette::kBrassLight;
constexpr Color kWoodShadow{0x2E, 0x16, 0x0A};
constexpr Color kInkCream{0xFF, 0xF8, 0xEA};

// ---- Writing SVG -----------------------------------------------------------

// Locale-free and short: a tenth of a unit is finer than a pixel at any
// scale we draw; opacities take hundredths.
std::string num(double v, int decimals = 1) {
  const long long unit = decimals == 1 ? 10 : 100;
  const long long n = std::llround(v * static_cast<double>(unit));
  const unsigned long long magnitude = static_cast<unsigned long long>(n < 0 ? -n : n);
  std::string s = (n < 0 ? "-" : "") + std::to_string(magnitude / unit);
  if (const unsigned long long rest = magnitude % unit; rest != 0) {
    std::string digits = std::to_string(rest + unit).substr(1);  // leading zeros kept: 5 -> "05"
    while (digits.back() == '0') digits.pop_back();
    s += "." + digits;
  }
  return s;
}

// nanosvg reads opacities as plain numbers (a percentage would clamp to 1).
std::string opacity(double v) { return num(v, 2); }

std::string hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

Color mix(Color a, Color b, double t) {
  auto channel = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

double luminance(Color c) { return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0; }

// The colour at full brightness with its hue kept (black becomes white),
// a little toward white: the light a coloured glow gives off.
Color vivid(Color c) {
  const int top = std::max({1, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
  auto up = [top](int x) { return static_cast<std::uint8_t>(x * 255 / top); };
  const Color bright = c.r == c.g && c.g == c.b ? kWhite : Color{up(c.r), up(c.g), up(c.b)};
  return mix(bright, kWhite, 0.25);
}

std::string svg(int w, int h, const std::string& defs, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" +
         (defs.empty() ? "" : "<defs>" + defs + "</defs>") + body + "</svg>";
}

// Gradient stops as offset (percent), colour, opacity.
struct Stop {
  int offset;
  Color color;
  double alpha = 1;
};

std::string stops(std::initializer_list<Stop> list) {
  std::string s;
  for (const Stop& stop : list) {
    s += "<stop offset=\"" + std::to_string(stop.offset) + "%\" stop-color=\"" + hex(stop.color) + "\"";
    if (stop.alpha < 1) s += " stop-opacity=\"" + opacity(stop.alpha) + "\"";
    s += "/>";
  }
  return s;
}

// nanosvg drops gradient coordinates written as bare fractions, so every
// coordinate is a percentage.
std::string radial(const std::string& id, int cx, int cy, int r, std::initializer_list<Stop> list) {
  return "<radialGradient id=\"" + id + "\" cx=\"" + std::to_string(cx) + "%\" cy=\"" + std::to_string(cy) +
         "%\" r=\"" + std::to_string(r) + "%\">" + stops(list) + "</radialGradient>";
}

std::string linear(const std::string& id, int x1, int y1, int x2, int y2, std::initializer_list<Stop> list) {
  return "<linearGradient id=\"" + id + "\" x1=\"" + std::to_string(x1) + "%\" y1=\"" + std::to_string(y1) +
         "%\" x2=\"" + std::to_string(x2) + "%\" y2=\"" + std::to_string(y2) + "%\">" + stops(list) +
         "</linearGradient>";
}

std::string paint(const char* attribute, Color c, double alpha) {
  std::string s = std::string(" ") + attribute + "=\"" + hex(c) + "\"";
  if (alpha < 1) s += std::string(" ") + attribute + "-opacity=\"" + opacity(alpha) + "\"";
  return s;
}

std::string ellipse(double cx, double cy, double rx, double ry, const std::string& style) {
  return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) +
         "\"" + style + "/>";
}

std::string circle(double cx, double cy, double r, const std::string& style) {
  return "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\"" + style + "/>";
}

// A whole circle as a subpath, so that many can share one path.
std::string circle_path(double cx, double cy, double r) {
  const std::string half = " A" + num(r) + " " + num(r) + " 0 1 0 ";
  return "M" + num(cx - r) + " " + num(cy) + half + num(cx + r) + " " + num(cy) + half + num(cx - r) + " " +
         num(cy) + "Z";
}

// A circular arc from angle a0 to a1 (degrees, clockwise from the right).
std::string arc(double cx, double cy, double r, double a0, double a1) {
  const double t0 = a0 * kPi / 180, t1 = a1 * kPi / 180;
  return "M" + num(cx + r * std::cos(t0)) + " " + num(cy + r * std::sin(t0)) + " A" + num(r) + " " + num(r) +
         " 0 " + (a1 - a0 > 180 ? "1" : "0") + " 1 " + num(cx + r * std::cos(t1)) + " " +
         num(cy + r * std::sin(t1));
}

std::string fill(Color c, double alpha = 1) { return paint("fill", c, alpha); }
std::string fill_url(const std::string& id) { return " fill=\"url(#" + id + ")\""; }
std::string ring_stroke(Color c, double width, double alpha = 1) {
  return " fill=\"none\"" + paint("stroke", c, alpha) + " stroke-width=\"" + num(width) + "\"";
}

// A fixed hash of a few integers to [0, 1): the same heap every time, and
// neighbouring counts unlike each other.
double hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint64_t x = (static_cast<std::uint64_t>(a) << 42) ^ (static_cast<std::uint64_t>(b) << 21) ^ c;
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  return static_cast<double>(x >> 11) / static_cast<double>(1ULL << 53);
}

// ---- A seed ---------------------------------------------------------------

// The size of one seed, its long and short half-axes in image units.
constexpr double kSeedRx = 9.2;
constexpr double kSeedRy = 6.6;
// The light comes from the top left of the table.
// Along the diagonal, so that a heap mirrored across it is lit the same way.
constexpr double kLightX = -0.70710678, kLightY = -0.70710678;
// Seeds deep in a heap get less light: how many steps of shade, and how much each.
constexpr int kShades = 4;
constexpr double kShadeStep = 0.14;

struct Seed {
  double x = 0, y = 0;
  double angle = 0;  // degrees
  double size = 1;
  double aspect = 1;  // the short axis against kSeedRy
  int layer = 0;      // 0 lies on the bowl's floor; higher ones on the seeds below
  int shade = 0;      // 0 lit in full .. kShades - 1 deep under the heap
  bool ivory = false;
  bool slit = false;  // a cowrie lying mouth up
};

// The seed's own frame is turned by its angle; an offset on screen is turned
// back into that frame so that every seed is lit from the same side.
struct Turn {
  double c, s;
  explicit Turn(double degrees) : c(std::cos(degrees * kPi / 180)), s(std::sin(degrees * kPi / 180)) {}
  double x(double sx, double sy) const { return c * sx + s * sy; }
  double y(double sx, double sy) const { return -s * sx + c * sy; }
};

Color seed_face(const Seed& seed) {
  return mix(seed.ivory ? kSeedIvory : kSeedCream, kSeedDeep, kShadeStep * seed.shade);
}

// The gradient of every seed's sheen: bright in the middle, fading to nothing.
std::string seed_defs() {
  return radial("sheen", 50, 50, 50, {{0, kWhite, 0.8}, {45, kWhite, 0.5}, {100, kWhite, 0}});
}

double seed_rx(const Seed& seed) { return kSeedRx * seed.size; }
double seed_ry(const Seed& seed) { return kSeedRy * seed.size * seed.aspect; }

// The shadow a seed casts, as a closed subpath: the shadows of a whole layer
// go into one path, drawn under that layer (each shape costs nanosvg a pass
// over the whole picture).
std::string seed_shadow(const Seed& seed) {
  // Seeds higher in the heap cast their shadow further.
  const double fall = (1.3 + 0.7 * seed.layer) * seed.size;
  const double cx = seed.x - kLightX * fall, cy = seed.y - kLightY * fall;
  const double rx = seed_rx(seed) + 0.5, ry = seed_ry(seed) + 0.5;
  const double c = std::cos(seed.angle * kPi / 180) * rx, s = std::sin(seed.angle * kPi / 180) * rx;
  const std::string half = " A" + num(rx) + " " + num(ry) + " " + num(seed.angle) + " 0 1 ";
  return "M" + num(cx + c) + " " + num(cy + s) + half + num(cx - c) + " " + num(cy - s) + half + num(cx + c) +
         " " + num(cy + s) + "Z";
}

void draw_seed(std::string& out, const Seed& seed) {
  const double rx = seed_rx(seed), ry = seed_ry(seed);
  const Turn t(seed.angle);
  const double lx = kLightX * 1.1 * seed.size, ly = kLightY * 1.1 * seed.size;
  const double hx = kLightX * 3.6 * seed.size, hy = kLightY * 2.8 * seed.size;

  out += "<g class=\"seed\" transform=\"translate(" + num(seed.x) + " " + num(seed.y) + ") rotate(" +
         num(seed.angle) + ")\">";
  out += ellipse(0, 0, rx, ry, fill(mix(kSeedShadow, kSeedDeep, kShadeStep * seed.shade)));
  const Color face = seed_face(seed);
  out += ellipse(t.x(lx, ly), t.y(lx, ly), rx - 1.3 * seed.size, ry - 1.3 * seed.size, fill(face));
  // The sheen of the rounded back, toward the light (its gradient is
  // centred, so turning the seed does not turn the light).
  // Deep in a heap it would hardly show.
  if (seed.shade < 2) {
    out += ellipse(t.x(2 * lx, 2 * ly), t.y(2 * lx, 2 * ly), rx * 0.62, ry * 0.56, fill_url("sheen"));
  }
  if (seed.slit) {
    // A cowrie's mouth, a short curved groove along the shell.
    const double w = rx * 0.5;
    out += "<path d=\"M" + num(-w) + " " + num(0.6 * seed.size) + " Q0 " + num(-0.4 * seed.size) + " " +
           num(w) + " " + num(0.6 * seed.size) + "\"" + ring_stroke(kSeedSlit, 0.9 * seed.size, 0.7) +
           " stroke-linecap=\"round\"/>";
  }
  out += ellipse(t.x(hx, hy), t.y(hx, hy), 2.4 * seed.size, 1.4 * seed.size,
                 fill(kWhite, seed.shade == 0 ? 0.95 : 0.75));
  out += "</g>";
}

// ---- Laying out a heap ----------------------------------------------------

// The room one seed takes in a layer: a few seeds lie apart, so that they
// can be counted; many crowd and overlap a little.
double seed_room(int n) { return n <= 6 ? 330.0 : n >= 18 ? 210.0 : 330.0 - 120.0 * (n - 6) / 12.0; }
double seed_spacing(int n) { return n <= 6 ? 19.5 : n >= 18 ? 15.5 : 19.5 - 4.0 * (n - 6) / 12.0; }

struct Spot {
  double x, y;
};

// One layer: a golden-angle spiral with a little jitter, then a few rounds
// of settling, in which neighbours too close push apart and the slope of
// the heap below draws every seed toward its middle.
std::vector<Spot> settle(int n, double rx, double ry, double spacing, double gravity, std::uint32_t salt) {
  std::vector<Spot> p(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double r = std::sqrt((i + 0.5) / n) * (0.9 + 0.2 * hash01(salt, i, 1));
    const double a = i * kGoldenAngle + 0.6 * hash01(salt, i, 2) + salt * 0.7;
    p[i] = {rx * r * std::cos(a), ry * r * std::sin(a)};
  }
  for (int round = 0; round < 48; ++round) {
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        double dx = p[j].x - p[i].x, dy = p[j].y - p[i].y;
        if (dx * dx + dy * dy >= spacing * spacing) continue;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < 1e-6) {
          const double a = 2 * kPi * hash01(salt, i * 64 + j, 3);
          dx = std::cos(a), dy = std::sin(a), d = 1;
        }
        const double push = 0.5 * (spacing - d) / d;
        p[i].x -= dx * push, p[i].y -= dy * push;
        p[j].x += dx * push, p[j].y += dy * push;
      }
    }
    for (Spot& s : p) {
      s.x *= 1 - gravity, s.y *= 1 - gravity;
      const double out = (s.x / rx) * (s.x / rx) + (s.y / ry) * (s.y / ry);
      if (out > 1) s.x /= std::sqrt(out), s.y /= std::sqrt(out);
    }
  }
  return p;
}

// Where the centres of a heap's lowest seeds may lie: an ellipse about the
// bowl's middle. The layers above lie on smaller ellipses, a seed's
// half-length in from the one below, so a big heap is a mound.
struct Footprint {
  double cx, cy;  // the bowl's middle in the image
  double rx, ry;  // half-axes of the lowest layer's seed centres
};
constexpr double kLayerStep = 9.5;
constexpr int kTopLayer = 4;

// The seeds of a heap of n, layer on layer, lowest first; within a layer
// the far ones first, so nearer seeds lie over them.
std::vector<Seed> heap_seeds(int n, const Footprint& foot, std::uint32_t salt, int base_room = 0) {
  std::vector<Seed> seeds;
  const double room = seed_room(n), spacing = seed_spacing(n);
  int left = n;
  for (int layer = 0; left > 0; ++layer) {
    const double in = kLayerStep * layer;
    const double rx = std::max(6.0, foot.rx - in), ry = std::max(6.0, foot.ry - in);
    const int room_here = std::max(1, static_cast<int>(std::lround(kPi * rx * ry / room)));
    const int room_layer = layer == 0 && base_room > 0 ? std::min(room_here, base_room) : room_here;
    const int here = layer >= kTopLayer ? left : std::min(left, room_layer);
    const std::uint32_t layer_salt = salt * 131 + static_cast<std::uint32_t>(n * 7 + layer);
    // The lowest layer lies on the bowl's floor; the upper ones roll toward the mound's top.
    auto spots = settle(here, rx, ry, spacing, layer == 0 ? 0.004 : 0.012, layer_salt);
    if (layer == 0 && here > 1) {
      // The foot reaches its footprint exactly, so that a heap is never
      // smaller than the count below it, whatever the settling left.
      double reach_x = 1e-6, reach_y = 1e-6;
      for (const Spot& p : spots)
        reach_x = std::max(reach_x, std::abs(p.x)), reach_y = std::max(reach_y, std::abs(p.y));
      const double kx = rx / reach_x, ky = ry / reach_y;
      // A round heap keeps its shape; a long one fills its length and its width.
      const double k = std::min(kx, ky);
      for (Spot& p : spots) p.x *= rx == ry ? k : kx, p.y *= rx == ry ? k : ky;
    }
    const std::size_t first = seeds.size();
    for (int i = 0; i < here; ++i) {
      Seed s;
      s.x = foot.cx + spots[i].x;
      s.y = foot.cy + spots[i].y;
      s.angle = 360 * hash01(layer_salt, i, 4);
      // Higher seeds are nearer the eye: a little larger.
      s.size = (0.93 + 0.12 * hash01(layer_salt, i, 5)) * (1 + 0.07 * layer);
      s.aspect = 0.92 + 0.16 * hash01(layer_salt, i, 8);
      s.layer = layer;
      s.ivory = hash01(layer_salt, i, 7) < 0.3;
      s.slit = hash01(layer_salt, i, 6) < 0.3;
      seeds.push_back(s);
    }
    std::sort(seeds.begin() + static_cast<std::ptrdiff_t>(first), seeds.end(),
              [](const Seed& a, const Seed& b) { return a.y < b.y; });
    left -= here;
  }
  // The deeper under the heap's top, the less light; the deep ones' grooves
  // would only be noise.
  const int top = seeds.empty() ? 0 : seeds.back().layer;
  for (Seed& s : seeds) {
    s.shade = std::min(kShades - 1, top - s.layer);
    if (s.shade > 1) s.slit = false;
  }
  return seeds;
}

// The shade a heap casts as a whole, away from the light: the taller the
// heap, the further it falls, so a mound that rises over the rim darkens the
// wood beside the bowl.
std::string heap_shadow(const std::vector<Seed>& seeds, const Footprint& foot) {
  if (seeds.empty()) return "";
  const int layers = seeds.back().layer + 1;
  const double fall = 2.0 + 2.6 * layers;
  double reach_x = 0, reach_y = 0;
  for (const Seed& s : seeds) {
    reach_x = std::max(reach_x, std::abs(s.x - foot.cx));
    reach_y = std::max(reach_y, std::abs(s.y - foot.cy));
  }
  const double rx = reach_x + kSeedRx, ry = reach_y + kSeedRx;
  const double x = foot.cx - kLightX * fall, y = foot.cy - kLightY * fall;
  // Two soft steps: a wide faint one under a narrower, stronger one.
  return ellipse(x, y, rx + 3, ry + 3, fill(kCastShadow, 0.18)) +
         ellipse(x, y, rx - 1, ry - 1, fill(kCastShadow, 0.22 + 0.04 * std::min(layers, 4)));
}

std::string draw_heap(const std::vector<Seed>& seeds) {
  std::string body;
  for (std::size_t first = 0; first < seeds.size();) {
    const int layer = seeds[first].layer;
    std::size_t end = first;
    while (end < seeds.size() && seeds[end].layer == layer) ++end;
    // On the dark bowl the seeds' shadows are dark; on the seeds beneath, warm.
    std::string shadows;
    for (std::size_t i = first; i < end; ++i) shadows += seed_shadow(seeds[i]);
    body += "<path d=\"" + shadows + "\"" + (layer == 0 ? fill(kCastShadow, 0.42) : fill(kSeedShade, 0.35)) +
            "/>";
    for (std::size_t i = first; i < end; ++i) draw_seed(body, seeds[i]);
    first = end;
  }
  return body;
}

// ---- The holes' and stores' heaps ----------------------------------------

// A hole's bowl is about 104 across, its dark floor about 92. Up to about
// 20 seeds lie on the floor in one layer, spreading as they grow; from
// there the heap rises in layers and its foot creeps over the rim, so that
// every count is a little larger than the one before.
constexpr double kHoleMiddle = kHoleSeedSide / 2.0;
// The heap a hole shows for 40 and more: plainly bigger than 39.
constexpr int kOverflowHoleSeeds = 60;

// Past 20 most of each further seed goes up, so that a full hole is a mound.
int hole_floor_room(int n) { return n <= 20 ? n : static_cast<int>(std::lround(20 + 0.45 * (n - 20))); }

double hole_reach(int n) {
  if (n <= 20) return std::sqrt(n * seed_room(n) / kPi);
  return std::sqrt(20 * seed_room(20) / kPi) * std::pow(n / 20.0, 0.45);
}

// A store's long bowl, about 90 x 276 inside its rim: a few seeds gather in
// its middle, more lie along it, and from about 45 the floor is covered and
// the heap rises; its fullest bands spill over the rim on both long sides.
constexpr double kStoreMiddleX = 66, kStoreMiddleY = 150;
constexpr double kStoreHalfWidth = 26;    // seed centres across the floor
constexpr double kStoreHalfLength = 112;  // and along it

Footprint store_footprint(int n) {
  const double area = n * seed_room(n);
  const double round = std::sqrt(area / kPi);
  if (round <= kStoreHalfWidth) return {kStoreMiddleX, kStoreMiddleY, round, round};
  return {kStoreMiddleX, kStoreMiddleY, kStoreHalfWidth,
          std::min(kStoreHalfLength, area / (kPi * kStoreHalfWidth))};
}

// The store's bands of five from 40: ever more seeds on a floor that is
// full, so the mound rises, and from the fourth band it spills sideways.
struct Band {
  int seeds;
  double spill;  // how far the foot reaches past the floor's sides
};
constexpr std::array<Band, 6> kBands{{{48, 0}, {56, 2}, {64, 5}, {72, 9}, {82, 13}, {96, 18}}};

}  // namespace

HeapLook heap_look(int side, int index) {
  // A fixed pattern by place, so that a still board draws the same picture
  // every frame: along a row the three layings and the mirror take turns
  // six holes apart, and the facing row runs the pattern shifted.
  static constexpr std::array<std::string_view, 3> kLayings{"seed_hole", "seed_hole_b", "seed_hole_c"};
  const int k = index + 2 * side;
  const bool mirrored = (k / 3 + side) % 2 == 1;
  return {kLayings[static_cast<std::size_t>(k % 3)], mirrored ? 90.0 : 0.0, mirrored ? -1.0 : 1.0};
}

Color player_color(int index) {
  return kColors[static_cast<std::size_t>(index >= 0 && index < 8 ? index : 0)];
}

namespace {

std::string hole_heap(int count, std::uint32_t salt) {
  const int n = count >= kHeapFrames ? kOverflowHoleSeeds : std::max(0, count);
  const int side = kHoleSeedSide;
  if (n == 0) return svg(side, side, "", "");
  const double reach = count >= kHeapFrames ? hole_reach(kHeapFrames - 1) + 6 : hole_reach(n);
  const Footprint foot{kHoleMiddle, kHoleMiddle, reach, reach};
  const auto seeds = heap_seeds(n, foot, salt, hole_floor_room(n));
  return svg(side, side, seed_defs(), heap_shadow(seeds, foot) + draw_heap(seeds));
}

}  // namespace

std::string hole_seeds_svg(int count) { return hole_heap(count, 1); }
std::string hole_seeds_b_svg(int count) { return hole_heap(count, 5); }
std::string hole_seeds_c_svg(int count) { return hole_heap(count, 9); }

std::string store_seeds_svg(int frame) {
  frame = std::clamp(frame, 0, kStoreSeedFrames - 1);
  if (frame == 0) return svg(132, 300, "", "");
  int n = frame;
  Footprint foot = store_footprint(frame);
  if (frame >= kHeapFrames) {
    const Band& band = kBands[static_cast<std::size_t>(frame - kHeapFrames)];
    n = band.seeds;
    foot = store_footprint(n);
    foot.rx += band.spill;
    foot.ry += band.spill * 0.5;
  }
  const auto seeds = heap_seeds(n, foot, 2);
  return svg(132, 300, seed_defs(), heap_shadow(seeds, foot) + draw_heap(seeds));
}

// ---- The table ------------------------------------------------------------

namespace {

constexpr Color kTableTop{0x4A, 0x2A, 0x16};
constexpr Color kTableLow{0x33, 0x1C, 0x0E};
constexpr Color kTableGrain{0x1A, 0x0C, 0x05};
constexpr Color kTableSheen{0x9A, 0x60, 0x34};
constexpr Color kTableDusk{0x0C, 0x05, 0x02};

// Teak planks laid along the view, their seams, a long wavy grain, a soft
// light from the top left and a vignette: one opaque picture under the board.
std::string table(int w, int h, double plank) {
  const std::string defs =
      linear("tableWood", 0, 0, 0, 100, {{0, kTableTop}, {100, kTableLow}}) +
      radial("tableLight", 28, 22, 60, {{0, kTableSheen, 0.22}, {100, kTableSheen, 0}}) +
      radial("tableDusk", 50, 50, 72, {{0, kTableDusk, 0}, {55, kTableDusk, 0}, {100, kTableDusk, 0.62}});
  const std::string whole =
      "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
  std::string body = whole + " fill=\"url(#tableWood)\"/>";
  const int planks = static_cast<int>(std::ceil(h / plank));
  // Few shapes, each holding many strokes: nanosvg makes a pass over a
  // shape's whole box for every shape, and this picture spans the view.
  std::string darker, lighter, fine, coarse, sheen, seams, lips;
  for (int k = 0; k < planks; ++k) {
    const double top = k * plank, bottom = std::min<double>(h, top + plank);
    // Every other plank a little darker, as boards cut apart are.
    (k % 2 == 0 ? darker : lighter) +=
        "M0 " + num(top) + " H" + std::to_string(w) + " V" + num(bottom) + " H0Z";
    // The grain: long, slightly wavy strokes along the plank.
    for (int i = 0; i < 7; ++i) {
      const double y = top + plank * (0.1 + 0.8 * hash01(42, k * 16 + i, 2));
      const double wave = 2 + 5 * hash01(42, k * 16 + i, 3);
      std::string d = "M-20 " + num(y);
      for (int x = 0; x < w + 240; x += 240) {
        const double lift = (hash01(43, k * 16 + i, static_cast<std::uint32_t>(x)) - 0.5) * 2 * wave;
        d += " Q" + num(x + 120) + " " + num(y + lift) + " " + num(x + 240) + " " + num(y + lift * 0.3);
      }
      (i % 3 == 2 ? sheen : i % 3 == 1 ? coarse : fine) += d;
    }
    if (k > 0) {
      seams += "M0 " + num(top) + " H" + std::to_string(w);
      lips += "M0 " + num(top + 2.2) + " H" + std::to_string(w);
    }
  }
  auto strokes = [](const std::string& d, Color c, double alpha, double width) {
    return "<path d=\"" + d + "\" fill=\"none\"" + paint("stroke", c, alpha) + " stroke-width=\"" +
           num(width) + "\" stroke-linecap=\"round\"/>";
  };
  body += "<path d=\"" + darker + "\"" + fill(kTableGrain, 0.07) + "/>";
  body += "<path d=\"" + lighter + "\"" + fill(kTableSheen, 0.04) + "/>";
  body += strokes(fine, kTableGrain, 0.2, 1.1) + strokes(coarse, kTableGrain, 0.14, 2.8) +
          strokes(sheen, kTableSheen, 0.08, 1.6);
  body += strokes(seams, kTableDusk, 0.55, 3) + strokes(lips, kTableSheen, 0.18, 1.2);
  body += whole + " fill=\"url(#tableLight)\"/>";
  body += whole + " fill=\"url(#tableDusk)\"/>";
  return svg(w, h, defs, body);
}

}  // namespace

std::string table_svg(int) { return table(kTableWidth, kTableHeight, 125); }
std::string table_tall_svg(int) { return table(kTableHeight, kTableWidth, 125); }

DrawImage table_under(const View& view) {
  // Planks keep their width: a view taller than wide takes the upright table.
  const bool tall = view.h > view.w;
  const double w = tall ? kTableHeight : kTableWidth, h = tall ? kTableWidth : kTableHeight;
  return DrawImage{tall ? "table_tall" : "table", 0, view.x, view.y, view.w / w, view.h / h};
}

std::string pick_ring_svg(int color) {
  const Color c = player_color(color);
  // Dark colours glow in their bright tint, or they vanish on dark wood.
  const Color glow = vivid(c);
  constexpr double kR = 57;  // just outside a hole of about 104 across
  std::string body;
  // The halo: wide, faint strokes under narrower, stronger ones.
  for (const auto& [width, alpha] : {std::pair{18.0, 0.12}, {14.0, 0.16}, {10.5, 0.22}, {7.5, 0.3}})
    body += circle(66, 66, kR, ring_stroke(glow, width, alpha));
  // A dark bed under the colour keeps white and yellow crisp on light wood.
  body += circle(66, 66, kR, ring_stroke(kCastShadow, 5.5, 0.5));
  body += circle(66, 66, kR, ring_stroke(c, 4));
  // The lit core of the ring, as of a glowing tube.
  body += circle(66, 66, kR, ring_stroke(mix(c, glow, 0.7), 1.6, 0.9));
  body += "<path d=\"" + arc(66, 66, kR, 195, 275) + "\"" + ring_stroke(kWhite, 1.8, 0.85) +
          " stroke-linecap=\"round\"/>";
  return svg(132, 132, "", body);
}

std::string hand_ring_svg(int color) {
  const Color c = player_color(color);
  const Color glow = vivid(c);
  // The rim rings a hole at the size it takes over one; the middle stays
  // clear, so the seeds of the hole under it show through.
  constexpr double kR = kHandRingRadius;
  const std::string defs =
      // A soft light the ring gives off into the bowl, nothing at the middle.
      radial("inner", 50, 50, 50, {{0, glow, 0}, {58, glow, 0}, {84, glow, 0.22}, {100, glow, 0.45}});
  std::string body;
  body += circle(100, 100, kR - 4, fill_url("inner"));
  // The halo: wide, faint strokes under narrower, stronger ones.
  for (const auto& [width, alpha] :
       {std::pair{24.0, 0.16}, {19.0, 0.22}, {14.5, 0.3}, {11.0, 0.4}, {8.5, 0.5}})
    body += circle(100, 100, kR, ring_stroke(glow, width, alpha));
  // A dark bed keeps white and yellow crisp over light wood and pale seeds.
  body += circle(100, 100, kR, ring_stroke(kCastShadow, 8, 0.55));
  body += circle(100, 100, kR, ring_stroke(c, 6));
  // The lit core, as of a glowing tube, and a glint toward the light.
  body += circle(100, 100, kR, ring_stroke(mix(c, glow, 0.75), 2.6, 0.95));
  body += "<path d=\"" + arc(100, 100, kR, 196, 282) + "\"" + ring_stroke(kWhite, 2.6, 0.85) +
          " stroke-linecap=\"round\"/>";
  // Eight brass studs round the band, as on a festive tray: their shadows,
  // heads and glints each one path.
  std::string shadows, heads, glints;
  for (int k = 0; k < 8; ++k) {
    const double a = (22.5 + 45 * k) * kPi / 180, x = 100 + kR * std::cos(a), y = 100 + kR * std::sin(a);
    shadows += circle_path(x + 0.8, y + 1.2, 5.2);
    heads += circle_path(x, y, 4.4);
    glints += circle_path(x - 1.3, y - 1.4, 1.6);
  }
  body += "<path d=\"" + shadows + "\"" + fill(kCastShadow, 0.5) + "/>";
  body +=
      "<path d=\"" + heads + "\"" + fill(kBrass) + paint("stroke", kBrassDeep, 1) + " stroke-width=\"0.9\"/>";
  body += "<path d=\"" + glints + "\"" + fill(mix(kBrassLight, kWhite, 0.5)) + "/>";
  return svg(200, 200, defs, body);
}

std::string hand_badge_svg(int color) {
  const Color c = player_color(color);
  const std::string defs =
      linear("rim", 15, 10, 85, 90, {{0, mix(kBrassLight, kWhite, 0.3)}, {40, kBrass}, {100, kBrassDeep}}) +
      radial("disc", 42, 36, 70, {{0, kInkCream}, {70, mix(kInkCream, kSeedCream, 0.8)}, {100, kSeedCream}});
  std::string body;
  // A soft shadow on the board, then the brass rim, a band of the player's
  // colour, and the cream face the count is written on in very dark ink.
  for (double r : {31.5, 30.0, 28.5}) body += circle(33.2, 34.4, r, fill(Color{0, 0, 0}, 0.14));
  body += circle(32, 32, 28.5, fill_url("rim"));
  body += circle(32, 32, 25.8, fill(kWoodShadow));
  body += circle(32, 32, 25, fill(c));
  body += circle(32, 32, 25, ring_stroke(vivid(c), 1.2, 0.6));
  body += circle(32, 32, 21.5, fill(kWoodShadow, 0.7));
  body += circle(32, 32, 20.8, fill_url("disc"));
  body += "<path d=\"" + arc(32, 32, 26.8, 200, 285) + "\"" + ring_stroke(kWhite, 1.4, 0.55) +
          " stroke-linecap=\"round\"/>";
  return svg(64, 64, defs, body);
}

std::string flying_seed_svg(int frame) {
  // One seed as the heaps draw theirs, turned by the frame so that seeds in
  // the air do not all lie alike; turning the drawing, not the picture,
  // keeps its light from the top left.
  Seed seed;
  seed.x = kFlyingSeedSide / 2.0;
  seed.y = kFlyingSeedSide / 2.0;
  seed.angle = 30.0 * frame + 10;
  seed.ivory = frame % 3 == 1;
  seed.slit = frame % 2 == 0;
  std::string body = "<path d=\"" + seed_shadow(seed) + "\"" + fill(kCastShadow, 0.3) + "/>";
  draw_seed(body, seed);
  return svg(kFlyingSeedSide, kFlyingSeedSide, seed_defs(), body);
}

std::string capture_glow_svg(int color) {
  const Color c = player_color(color);
  const Color glow = vivid(c);
  // Light welling up out of a bowl whose seeds are being taken: strongest
  // at the rim, clear in the middle so the seeds stay bright, and a halo
  // outside it on the board.
  const std::string defs = radial("well", 50, 50, 50,
                                  {{0, glow, 0.1},
                                   {52, glow, 0.16},
                                   {66, glow, 0.42},
                                   {74, glow, 0.3},
                                   {86, glow, 0.12},
                                   {100, glow, 0}});
  std::string body = circle(80, 80, 80, fill_url("well"));
  body += circle(80, 80, 56, ring_stroke(glow, 3.2, 0.85));
  body += circle(80, 80, 56, ring_stroke(kWhite, 1.2, 0.6));
  return svg(160, 160, defs, body);
}

std::string track_svg(int color) {
  const Color c = player_color(color);
  const Color light = vivid(c);
  // Light colours show more on dark wood; they are laid on thinner.
  const double strength = 1 - 0.5 * luminance(c);
  // A long band, round at its start and pointed where the sowing goes,
  // a little taller than the holes so that its edges show above and below them.
  const std::string band = "M75 3 H915 L994 75 L915 147 H75 A72 72 0 0 1 75 3 Z";
  const std::string defs =
      linear("flow", 0, 0, 100, 0,
             {{0, c, 0.08 * strength}, {50, c, 0.18 * strength}, {100, c, 0.34 * strength}}) +
      linear("chevrons", 0, 0, 100, 0, {{0, light, 0.2 * strength}, {100, light, 0.55 * strength}});
  std::string body;
  body += "<path d=\"" + band + "\"" + fill_url("flow") + "/>";
  body +=
      "<path d=\"" + band + "\"" + ring_stroke(light, 1.5, 0.35 * strength) + " stroke-linejoin=\"round\"/>";
  // Chevrons along both edges, above and below the holes, stronger toward
  // the point: one path, faded by its gradient.
  std::string chevrons;
  for (double y : {12.5, 137.5}) {
    for (double x = 110; x < 900; x += 40) {
      chevrons += "M" + num(x - 3) + " " + num(y - 4.5) + " L" + num(x + 2.5) + " " + num(y) + " L" +
                  num(x - 3) + " " + num(y + 4.5);
    }
  }
  body += "<path d=\"" + chevrons + "\" fill=\"none\" stroke=\"url(#chevrons)\" stroke-width=\"2\"" +
          " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
  // The point's own chevrons, stronger, at the band's end.
  std::string point;
  for (double x : {938.0, 960.0})
    point += "M" + num(x - 11) + " 53 L" + num(x + 7) + " 75 L" + num(x - 11) + " 97";
  body += "<path d=\"" + point + "\"" + ring_stroke(light, 4.5, 0.55) +
          " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
  return svg(1000, 150, defs, body);
}

}  // namespace dakon::match_screen
