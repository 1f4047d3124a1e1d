#include "match_screen/seed_flights.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/game_globals.h"
#include "match/play_system.h"
#include "match_screen/board_view.h"
#include "match_screen/images.h"

namespace dakon {
namespace {

using match_screen::kFlyingSeedFrames;

// Short enough that a quick player never waits on them, long enough to follow.
constexpr int kDropFrames = 9;
constexpr int kPickUpFrames = 13;
constexpr int kCaptureFrames = 20;
// A heap leaves as a few seeds, each standing for its share.
constexpr int kPickUpSeeds = 8;
constexpr int kCaptureSeeds = 6;
// More than a sweep of the largest board ever sends at once.
constexpr std::size_t kMostFlights = 96;
constexpr double kGoldenAngle = 2.39996322972865332;

int color_of(const PlaySystem& play, int player) {
  return safe_color_index(player == 2 ? play.ctx.globals.p2_color : play.ctx.globals.p1_color);
}

// A fixed scatter, so that the same change always draws the same flight.
std::uint32_t mixed(std::uint32_t a, std::uint32_t b) {
  std::uint32_t x = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u);
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  return x;
}

// The i-th of n places a seed leaves from or lands on in a cell: a small
// spiral over a hole's floor, a long one down a store.
Point place_in(const BoardView& v, Cell cell, int i, int n, int holes) {
  const Element& at = v.seed(cell.side, cell.index);
  const bool store = cell.index == store_index(holes);
  const double r = std::sqrt((i + 0.5) / std::max(n, 1));
  const double a = i * kGoldenAngle + (mixed(cell.side * 16 + cell.index, 3) % 628) / 100.0;
  const double rx = store ? 18 : 24, ry = store ? 70 : 24;
  return {at.x + rx * r * std::cos(a), at.y + ry * r * std::sin(a)};
}

bool full_record(const SeedFlights& air) { return air.flights.size() >= kMostFlights; }

void drop(SeedFlights& air, const BoardView& v, Cell cell) {
  if (full_record(air)) return;
  Flight f;
  f.from = air.seen_hand;
  f.to = {v.seed(cell.side, cell.index).x, v.seed(cell.side, cell.index).y};
  f.target = cell;
  f.length = kDropFrames;
  f.lift = 26;
  f.dropped = true;
  f.look =
      static_cast<int>(mixed(static_cast<std::uint32_t>(air.flights.size()), cell.index) % kFlyingSeedFrames);
  air.flights.push_back(f);
}

void pick_up(SeedFlights& air, const BoardView& v, Cell cell, int count, int wait, int holes) {
  const int shown = std::min(count, kPickUpSeeds);
  for (int i = 0; i < shown && !full_record(air); ++i) {
    Flight f;
    f.from = place_in(v, cell, i, shown, holes);
    f.source = cell;
    f.seeds = count / shown + (i < count % shown ? 1 : 0);
    f.wait = wait + i;
    f.length = kPickUpFrames;
    f.lift = 34;
    f.look = (i + cell.index) % kFlyingSeedFrames;
    air.flights.push_back(f);
  }
}

void capture(SeedFlights& air, const BoardView& v, const std::vector<Cell>& holes, const Grid& before,
             Cell store, int color, bool lit, int n) {
  int total = 0;
  for (Cell hole : holes) total += std::min(before.at(hole.side, hole.index), kCaptureSeeds);
  int landed = 0;
  for (std::size_t j = 0; j < holes.size(); ++j) {
    const Cell hole = holes[j];
    const int count = before.at(hole.side, hole.index);
    const int shown = std::min(count, kCaptureSeeds);
    for (int i = 0; i < shown && !full_record(air); ++i) {
      Flight f;
      f.from = place_in(v, hole, i, shown, n);
      f.to = place_in(v, store, landed++, total, n);
      f.source = hole;
      f.target = store;
      f.seeds = count / shown + (i < count % shown ? 1 : 0);
      f.wait = 3 * static_cast<int>(j) + 2 * i;
      f.length = kCaptureFrames;
      f.lift = 36 + 0.08 * std::hypot(f.to.x - f.from.x, f.to.y - f.from.y);
      f.look = (i + 2 * hole.index) % kFlyingSeedFrames;
      f.color = color;
      f.lit = lit;
      air.flights.push_back(f);
    }
  }
}

// Reads what moved between the last frame and this one. A change that is
// none of a sowing, a pick-up or a capture (a board set by a tool, a turn
// taken back) shows at once, with nothing in the air.
void read_change(SeedFlights& air, const BoardView& v, const PlaySystem& play, bool was_capturing) {
  const int n = play.n;
  const Grid& now = play.play_hole;
  std::vector<Cell> gained, lost;
  int in = 0, out = 0;
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n + 1; ++k) {
      const int d = now.at(side, k) - air.seen.at(side, k);
      if (d > 0) gained.push_back({side, k}), in += d;
      if (d < 0) lost.push_back({side, k}), out -= d;
    }
  }
  const int hand = play.hand.play_inhand - air.seen_inhand;
  if (hand == -1 && in == 1 && gained.size() == 1 && lost.empty()) {
    drop(air, v, gained[0]);
    return;
  }
  if (gained.empty() && lost.size() == 1 && lost[0].index <= n && hand == out) {
    const Cell hole = lost[0];
    if (air.seen_inhand > 0) {
      // A relay taken up on the frame its last seed fell: the seed falls in, then all rise.
      drop(air, v, hole);
      pick_up(air, v, hole, out + 1, kDropFrames, n);
    } else {
      pick_up(air, v, hole, out, 0, n);
    }
    return;
  }
  const bool into_store = gained.size() == 1 && gained[0].index == n + 1 && in == out;
  const bool from_holes =
      !lost.empty() && std::all_of(lost.begin(), lost.end(), [n](Cell c) { return c.index <= n; });
  if (hand == 0 && into_store && from_holes) {
    const Cell store = gained[0];
    capture(air, v, lost, air.seen, store, color_of(play, store.side), was_capturing, n);
  }
}

void ease_lights(SeedFlights& air, const PlaySystem& play, const std::vector<Cell>& captured) {
  std::array<std::array<bool, kGridIndices>, 2> wanted{};
  const int mover_color = color_of(play, play.player == 2 ? 2 : 1);
  for (Cell c : captured) {
    wanted[c.side - 1][c.index - 1] = true;
    air.light_color[c.side - 1][c.index - 1] = mover_color;
  }
  for (const Flight& f : air.flights) {
    if (!f.lit) continue;
    if (f.source.side != 0 && !f.set_off()) wanted[f.source.side - 1][f.source.index - 1] = true;
    if (f.target.side != 0 && !f.landed()) {
      wanted[f.target.side - 1][f.target.index - 1] = true;
      air.light_color[f.target.side - 1][f.target.index - 1] = f.color;
    }
  }
  for (std::size_t s = 0; s < 2; ++s) {
    for (std::size_t k = 0; k < kGridIndices; ++k) {
      double& light = air.light[s][k];
      const double target = wanted[s][k] ? 1.0 : 0.0;
      light = ease(light, target, target > light ? 3 : 5);
      // The last creep of an easing would redraw a still board for hundreds of frames.
      if (std::abs(light - target) < 0.004) light = target;
    }
  }
}

double smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

int SeedFlights::held_back(int side, int index) const {
  int seeds = 0;
  for (const Flight& f : flights) {
    if (f.source.side == side && f.source.index == index && !f.set_off()) seeds += f.seeds;
    if (f.target.side == side && f.target.index == index && !f.landed()) seeds -= f.seeds;
  }
  return seeds;
}

namespace match_screen {

int hole_frame(int count) { return std::clamp(count, 0, kHoleSeedFrames - 1); }

int store_frame(int count) {
  if (count < 40) return std::max(count, 0);
  return std::min(kHeapFrames + (count - 40) / 5, kStoreSeedFrames - 1);
}

std::vector<Cell> captured_cells(const PlaySystem& play) {
  const bool nembak = play.player_status == PlayerStatus::nembak;
  if (!nembak && play.player_status != PlayerStatus::mikul) return {};
  if (play.player != 1 && play.player != 2) return {};
  const int n = play.n;
  const Cell landing{play.hand.play_line, play.hand.play_position};
  if (landing.side < 1 || landing.side > 2 || landing.index < 1 || landing.index > n) return {};
  const Landing kind =
      read_landing(play.play_hole, n, play.ctx.globals.play_mikul_mode == Switch::on, play.player, landing);
  if (nembak && kind == Landing::nembak)
    return {landing, {other_side(landing.side), facing_hole(n, landing.index)}};
  if (!nembak && kind == Landing::mikul)
    return {{landing.side, landing.index - 1}, {landing.side, landing.index + 1}};
  return {};
}

void seed_flights(BoardView& v, const PlaySystem& play) {
  SeedFlights& air = v.air;
  for (Flight& f : air.flights) ++f.age;
  std::erase_if(air.flights, [](const Flight& f) { return f.landed(); });
  const std::vector<Cell> captured = captured_cells(play);
  if (air.watching) read_change(air, v, play, air.capturing);
  air.seen = play.play_hole;
  air.seen_inhand = play.hand.play_inhand;
  air.seen_hand = {v.hand_ring->x, v.hand_ring->y};
  air.watching = true;
  ease_lights(air, play, captured);
  air.capturing = !captured.empty();
}

void draw_in_flight(const BoardView& v, const PlaySystem& play, DrawList& out) {
  const SeedFlights& air = v.air;
  const int store = store_index(play.n);
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= store; ++k) {
      const double light = air.light[side - 1][k - 1];
      if (light <= 0) continue;
      const Element& seeds = v.seed(side, k);
      const bool is_store = k == store;
      out.image(DrawImage{"ring_capture", air.light_color[side - 1][k - 1], seeds.x, seeds.y, 0.95,
                          is_store ? 1.95 : 0.95, 0, light});
      const int count = air.seen.at(side, k) + air.held_back(side, k);
      DrawImage heap = seeds.draw();
      heap.frame = is_store ? store_frame(count) : hole_frame(count);
      heap.opacity = light;
      if (count > 0) out.image(heap);
    }
  }
  const Element& ring = *v.hand_ring;
  for (const Flight& f : air.flights) {
    if (!f.set_off()) continue;
    const double p = std::clamp((f.age - f.wait + 1) / static_cast<double>(f.length), 0.0, 1.0);
    const Point to = f.target.side == 0 ? Point{ring.x, ring.y} : f.to;
    // Let fall from the hand: high at first, down on the board at the end.
    // Taken up: rising into the hand. Captured: an arc from hole to store.
    const double along = f.dropped ? p : smooth(p);
    const double rise = f.dropped ? 1 - p * p : f.target.side == 0 ? p * (2 - p) : 4 * p * (1 - p);
    const double x = f.from.x + (to.x - f.from.x) * along;
    const double y = f.from.y + (to.y - f.from.y) * along - f.lift * rise;
    const double scale = 1 + 0.35 * rise;
    double opacity = 1;
    if (f.dropped && p < 0.3) opacity = 0.4 + 2 * p;
    if (f.target.side == 0 && p > 0.7) opacity = (1 - p) / 0.3;
    out.image(DrawImage{"seed_flying", f.look, x, y, scale, scale, 0, opacity});
  }
}

}  // namespace match_screen
}  // namespace dakon
