#include "engine/art_catalogue.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace dakon {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Appends printf-formatted SVG to `out`; numbers are easier to place in
// loops this way than in one long literal.
__attribute__((format(printf, 2, 3))) void put(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n > 0) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(n) + 1, format, again);
    out.resize(at + static_cast<std::size_t>(n));
  }
  va_end(again);
}

// ---- splash: the carved board as an emblem ----------------------------------

// The board's top face is a stadium: a long box with half-round ends.
constexpr double kLeft = 40, kRight = 760, kTop = 80, kBottom = 270;
constexpr double kEnd = (kBottom - kTop) / 2;  // radius of the round ends
constexpr double kMidY = (kTop + kBottom) / 2;
constexpr double kHoleR = 24;
constexpr double kRowY[2] = {138, 212};
constexpr double kFirstHoleX = 225, kHoleStep = 350.0 / 6;
constexpr double kStoreX[2] = {kLeft + kEnd, kRight - kEnd};
// Seeds left lying in each hole (row by row) and in each store.
constexpr std::array<std::array<int, 7>, 2> kSeeds{{{2, 0, 1, 3, 0, 1, 0}, {0, 1, 0, 0, 2, 0, 1}}};
constexpr std::array<int, 2> kStoreSeeds{5, 3};

// Half-width of the board's face at height y, for lines that must stay on it.
double face_half_width(double y, double inset) {
  const double dy = std::abs(y - kMidY);
  const double r = kEnd - inset;
  if (dy >= r) return 0;
  return (kRight - kLeft) / 2 - kEnd + std::sqrt(r * r - dy * dy);
}

constexpr const char* kDefs = R"SVG(
<defs>
  <linearGradient id="wood" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0%" stop-color="#b8743c"/>
    <stop offset="45%" stop-color="#97552a"/>
    <stop offset="100%" stop-color="#6e3819"/>
  </linearGradient>
  <linearGradient id="side" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0%" stop-color="#5a2c12"/>
    <stop offset="100%" stop-color="#3a1a0a"/>
  </linearGradient>
  <linearGradient id="brass" x1="0%" y1="0%" x2="100%" y2="0%">
    <stop offset="0%" stop-color="#8a6420"/>
    <stop offset="22%" stop-color="#f2d680"/>
    <stop offset="50%" stop-color="#a87e2c"/>
    <stop offset="78%" stop-color="#ecc965"/>
    <stop offset="100%" stop-color="#7c5818"/>
  </linearGradient>
  <radialGradient id="brassdot" cx="40%" cy="35%" r="65%">
    <stop offset="0%" stop-color="#fff1b8"/>
    <stop offset="55%" stop-color="#d7ac4a"/>
    <stop offset="100%" stop-color="#7c5818"/>
  </radialGradient>
  <radialGradient id="hole" cx="50%" cy="58%" r="55%">
    <stop offset="0%" stop-color="#2a1407"/>
    <stop offset="62%" stop-color="#3e1e0c"/>
    <stop offset="88%" stop-color="#5e3015"/>
    <stop offset="100%" stop-color="#7a431e"/>
  </radialGradient>
  <radialGradient id="shell" cx="42%" cy="36%" r="70%">
    <stop offset="0%" stop-color="#fffdf6"/>
    <stop offset="55%" stop-color="#f1e6cc"/>
    <stop offset="100%" stop-color="#bfa77c"/>
  </radialGradient>
</defs>
)SVG";

void stadium(std::string& out, double inset, double dy, const char* style) {
  put(out, R"SVG(<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" ry="%.1f" %s/>)SVG",
      kLeft + inset, kTop + inset + dy, kRight - kLeft - 2 * inset, kBottom - kTop - 2 * inset, kEnd - inset,
      kEnd - inset, style);
}

// A carved hollow: dark inside, its far lip in shadow and its near lip catching the light.
void hollow(std::string& out, double cx, double cy, double rx, double ry) {
  put(out, R"SVG(<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#hole)"/>)SVG", cx, cy, rx, ry);
  // The far lip's shadow: a crescent, thickest at the back of the hollow.
  put(out,
      R"SVG(<path d="M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f Z" fill="#1c0b03" fill-opacity="0.6"/>)SVG",
      cx - rx, cy, rx, ry, cx + rx, cy, rx, ry * 0.78, cx - rx, cy);
  put(out,
      R"SVG(<path d="M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f" fill="none" stroke="#e0a468" stroke-width="2" stroke-opacity="0.55"/>)SVG",
      cx - rx + 1, cy + 1, rx - 1, ry - 1, cx + rx - 1, cy + 1);
}

// One cowrie seen from above: a glossy dome, the toothed slit on some.
void cowrie(std::string& out, double cx, double cy, double angle, bool slit) {
  put(out, R"SVG(<g transform="translate(%.1f %.1f) rotate(%.0f)">)SVG", cx, cy, angle);
  out += R"SVG(<ellipse cx="0.8" cy="1.6" rx="9" ry="6.3" fill="#1a0c04" fill-opacity="0.45"/>)SVG";
  out +=
      R"SVG(<ellipse cx="0" cy="0" rx="9" ry="6.3" fill="url(#shell)" stroke="#9c8459" stroke-width="0.8"/>)SVG";
  if (slit) {
    out += R"SVG(<path d="M-6.2 0.7 Q0 -0.9 6.2 0.7" fill="none" stroke="#7a6040" stroke-width="1.3"/>)SVG";
  }
  out += R"SVG(<ellipse cx="-2.9" cy="-2.5" rx="2.9" ry="1.5" fill="#ffffff" fill-opacity="0.8"/>)SVG";
  out += "</g>";
}

// Seeds lying in a hollow, set out on a small spiral so they never stack exactly.
void seeds_in(std::string& out, double cx, double cy, int count, double spread, int salt) {
  for (int k = 0; k < count; ++k) {
    const double a = 2.4 * k + 0.7 * salt;
    const double d = count == 1 ? 0 : spread * std::sqrt((k + 0.5) / count);
    cowrie(out, cx + d * std::cos(a), cy + d * std::sin(a) * 0.8,
           std::fmod(47.0 * (k + 1) + 31.0 * salt, 180.0), (k + salt) % 2 == 0);
  }
}

std::string splash_svg(int /*frame*/) {
  std::string out;
  out.reserve(24000);
  out += R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="280" viewBox="0 60 800 280">)SVG";
  out += kDefs;
  // A soft shadow: stacked ellipses stand in for a blur nanosvg cannot draw.
  for (int k = 0; k < 4; ++k) {
    put(out, R"SVG(<ellipse cx="400" cy="%.1f" rx="%.1f" ry="%.1f" fill="#000000" fill-opacity="0.12"/>)SVG",
        306.0, 380.0 - 14 * k, 30.0 - 5 * k);
  }
  // The board's thickness, with a band of carved triangles along its front.
  stadium(out, 0, 26, R"SVG(fill="url(#side)")SVG");
  for (int k = 0; k < 26; ++k) {
    const double x = 132 + k * 21.5;
    put(out,
        R"SVG(<path d="M%.1f 292 L%.1f 276 L%.1f 292 Z" fill="#c99a48" fill-opacity="0.18" stroke="#d9ae5a" stroke-width="1" stroke-opacity="0.7"/>)SVG",
        x, x + 8, x + 16);
  }
  stadium(out, 0, 0, R"SVG(fill="url(#wood)")SVG");
  // Grain: long wavy lines that keep to the face.
  for (int k = 0; k < 15; ++k) {
    const double y0 = kTop + 14 + k * 11.5;
    const double half = face_half_width(y0, 14);
    if (half < 40) continue;
    out += R"SVG(<path fill="none" stroke="#4e230c" stroke-width="1.1" stroke-opacity="0.22" d=")SVG";
    for (int s = 0; s <= 40; ++s) {
      const double x = 400 - half + 2 * half * s / 40.0;
      const double y = y0 + 2.6 * std::sin(x / 53.0 + k * 1.7) + 1.4 * std::sin(x / 17.0 + k);
      put(out, "%s%.1f %.1f", s == 0 ? "M" : " L", x, y);
    }
    out += R"SVG("/>)SVG";
  }
  // The brass inlay that runs round the face.
  stadium(out, 9, 0, R"SVG(fill="none" stroke="url(#brass)" stroke-width="5")SVG");
  stadium(out, 15, 0, R"SVG(fill="none" stroke="#4a200a" stroke-width="1.2" stroke-opacity="0.6")SVG");
  // The two stores at the ends, ringed in brass.
  for (int side = 0; side < 2; ++side) {
    put(out,
        R"SVG(<ellipse cx="%.1f" cy="%.1f" rx="58" ry="74" fill="none" stroke="url(#brass)" stroke-width="3.5"/>)SVG",
        kStoreX[side], kMidY);
    hollow(out, kStoreX[side], kMidY, 52, 68);
    seeds_in(out, kStoreX[side], kMidY + 4, kStoreSeeds[side], 24, 3 + side);
  }
  // Two rows of seven holes, and the seeds still in them.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 7; ++col) {
      const double x = kFirstHoleX + col * kHoleStep;
      hollow(out, x, kRowY[row], kHoleR, kHoleR);
      seeds_in(out, x, kRowY[row] + 2, kSeeds[row][col], 10, row * 7 + col);
    }
  }
  // Brass studs between the rows, and a four-petalled rosette at the middle.
  for (int col = 0; col < 6; ++col) {
    if (col == 2 || col == 3) continue;
    put(out, R"SVG(<circle cx="%.1f" cy="%.1f" r="3.2" fill="url(#brassdot)"/>)SVG",
        kFirstHoleX + (col + 0.5) * kHoleStep, kMidY);
  }
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2 + kPi / 4;
    put(out,
        R"SVG(<ellipse cx="%.1f" cy="%.1f" rx="7" ry="4" transform="rotate(%.0f %.1f %.1f)" fill="url(#brassdot)" stroke="#6a4a12" stroke-width="0.6"/>)SVG",
        400 + 7 * std::cos(a), kMidY + 7 * std::sin(a), a * 180 / kPi, 400 + 7 * std::cos(a),
        kMidY + 7 * std::sin(a));
  }
  out += R"SVG(<circle cx="400" cy="175" r="3" fill="#5a2c12"/>)SVG";
  out += "</svg>";
  return out;
}

// ---- the board's cells: a carved hole and a long store ---------------------

// A bowl carved into the wood: dark at the bottom, lit on the far rim.
std::string bowl_svg(double w, double h) {
  std::string out;
  put(out,
      R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="%.0f" height="%.0f" viewBox="0 0 %.0f %.0f">)SVG",
      w, h, w, h);
  out += R"SVG(<defs>
  <radialGradient id="bowl" cx="50%" cy="42%" r="58%">
    <stop offset="0%" stop-color="#3a1a0a"/>
    <stop offset="70%" stop-color="#5b2d13"/>
    <stop offset="100%" stop-color="#8a4b22"/>
  </radialGradient>
  <linearGradient id="rim" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0%" stop-color="#2a1206"/>
    <stop offset="100%" stop-color="#d8a060"/>
  </linearGradient>
</defs>)SVG";
  put(out,
      R"SVG(<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#bowl)" stroke="url(#rim)" stroke-width="4"/>)SVG",
      w / 2, h / 2, w / 2 - 3, h / 2 - 3);
  out += "</svg>";
  return out;
}

std::string hole_svg(int /*frame*/) { return bowl_svg(116, 116); }
std::string store_svg(int /*frame*/) { return bowl_svg(132, 300); }

// The computer's speed button: a brass disc with one, two or three chevrons.
std::string speed_svg(int frame) {
  std::string out = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
<defs>
  <radialGradient id="brass" cx="40%" cy="35%" r="70%">
    <stop offset="0%" stop-color="#f6dc8c"/>
    <stop offset="60%" stop-color="#c9962e"/>
    <stop offset="100%" stop-color="#7a5414"/>
  </radialGradient>
</defs>
<circle cx="48" cy="48" r="44" fill="url(#brass)" stroke="#5a3a0c" stroke-width="3"/>)SVG";
  const int chevrons = frame < 0 ? 1 : frame > 2 ? 3 : frame + 1;
  const double width = 14, start = 48 - (chevrons * width) / 2;
  for (int i = 0; i < chevrons; ++i) {
    const double x = start + i * width;
    put(out,
        R"SVG(<path d="M %.1f 30 L %.1f 48 L %.1f 66" fill="none" stroke="#4a2a08" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>)SVG",
        x, x + 12, x);
  }
  out += "</svg>";
  return out;
}

constexpr std::array<ImageInfo, 4> kImages{{
    {"but_speed", 96, 96, 48, 48, 3, speed_svg},
    {"splash", 800, 280, 400, 140, 1, splash_svg},
    {"hole", 116, 116, 58, 58, 1, hole_svg},
    {"store", 132, 300, 66, 150, 1, store_svg},
}};

}  // namespace

const ImageInfo* find_image(std::string_view name) {
  for (const ImageInfo& image : kImages) {
    if (image.name == name) return &image;
  }
  return nullptr;
}

bool image_contains(const ImageInfo& image, double ex, double ey, double scale_x, double scale_y,
                    double rotation, double x, double y) {
  if (scale_x == 0 || scale_y == 0) return false;
  // Quarter turns exactly, so that player 2's turned elements hit to the unit.
  const double turns = rotation / 90;
  double c, s;
  if (turns == std::floor(turns)) {
    const int q = ((static_cast<int>(std::fmod(turns, 4)) % 4) + 4) % 4;
    constexpr double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    c = kCos[q];
    s = kSin[q];
  } else {
    c = std::cos(rotation * kPi / 180);
    s = std::sin(rotation * kPi / 180);
  }
  // Undo the turn (clockwise on screen, y down) about the element's position, then the scale.
  const double dx = x - ex, dy = y - ey;
  const double lx = dx * c + dy * s;
  const double ly = -dx * s + dy * c;
  const double u = lx / scale_x + image.origin_x;
  const double v = ly / scale_y + image.origin_y;
  return u >= 0 && u <= image.width && v >= 0 && v <= image.height;
}

}  // namespace dakon
