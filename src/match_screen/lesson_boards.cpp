#include "match_screen/lesson_boards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "match/board.h"
#include "match/board_layout.h"
#include "match_screen/board_art.h"
#include "match_screen/board_view.h"
#include "match_screen/images.h"

namespace dakon::match_screen {
namespace {

constexpr int kHoles = 5;

std::string chevron_svg(int) {
  // A brass chevron with a dark edge, so that it reads on wood and on seeds.
  const std::string path = "M17 10 L33 24 L17 38";
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
         "<path d=\"" +
         path +
         "\" fill=\"none\" stroke=\"#2E160A\" stroke-opacity=\"0.85\" stroke-width=\"11\" "
         "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
         "<path d=\"" +
         path +
         "\" fill=\"none\" stroke=\"#F2D27A\" stroke-width=\"6\" "
         "stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>";
}

constexpr std::array kImages{ImageInfo{"lesson_chevron", 48, 48, 24, 24, 1, chevron_svg}};

// One picture: the board after the move, the hole it began from, the path
// of its seeds, and what a capture takes into the store.
struct Lesson {
  std::array<int, kHoles + 1> row1, row2;  // holes 1..N, then the store
  Cell from;
  std::vector<Cell> path;   // the cells the hand passed, in order
  std::vector<Cell> taken;  // lit, with chevrons toward player 1's store
  bool relay = false;       // the hand ring on the last cell: its seeds are taken up
};

Lesson lesson(int which) {
  switch (which) {
    case 2:
      // One seed from hole 1 into the empty hole 2, facing seven: nembak.
      return {{0, 1, 4, 2, 3, 6}, {3, 2, 5, 7, 4, 5}, {1, 1}, {{1, 1}, {1, 2}}, {{1, 2}, {2, 4}}};
    case 3:
      // Four seeds from hole 5: the store, then the other row to its empty
      // middle hole, both neighbours holding seeds: mikul.
      return {{2, 4, 3, 6, 0, 4},
              {3, 5, 1, 4, 2, 3},
              {1, 5},
              {{1, 5}, {1, 6}, {2, 1}, {2, 2}, {2, 3}},
              {{2, 2}, {2, 4}}};
    default:
      // Five seeds from hole 3, round the store into the other row, the last
      // into a hole that held seeds: it is taken up and sown on.
      return {{5, 5, 0, 6, 6, 1},
              {6, 6, 5, 5, 5, 0},
              {1, 3},
              {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 1}, {2, 2}},
              {},
              true};
  }
}

Point offset(Cell c, Clock clock) {
  return c.index == store_index(kHoles) ? store_offset(kHoles, c.side, clock)
                                        : hole_offset(kHoles, c.side, c.index, clock);
}

void chevron(Point a, Point b, double t, Point at, double scale, double opacity, DrawList& out) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
  out.image(DrawImage{"lesson_chevron", 0, at.x + (a.x + dx * t) * scale, at.y + (a.y + dy * t) * scale,
                      scale * 2.2, scale * 2.2, angle, opacity});
}

}  // namespace

std::span<const ImageInfo> lesson_images() { return kImages; }

void draw_lesson_board(int which, Point at, double s, double opacity, const GameGlobals& g, DrawList& out) {
  const Lesson l = lesson(which);
  const Clock clock = g.play_clock;
  const int ring = safe_color_index(g.p1_color);
  auto place = [&](Cell c) {
    const Point o = offset(c, clock);
    return Point{at.x + o.x * s, at.y + o.y * s};
  };
  out.image(DrawImage{board_image(kHoles), deck_index(g, kHoles), at.x, at.y, s, s, 0, opacity});
  for (int side = 1; side <= 2; ++side) {
    const auto& row = side == 1 ? l.row1 : l.row2;
    for (int k = 1; k <= kHoles; ++k) {
      const Point p = place({side, k});
      const HeapLook look = heap_look(side, k);
      const int count = std::clamp(row[static_cast<std::size_t>(k - 1)], 0, kHoleSeedFrames - 1);
      out.image(DrawImage{look.image, count, p.x, p.y, s, s * look.scale_y, look.rotation, opacity});
    }
    const Point p = place({side, store_index(kHoles)});
    out.image(DrawImage{"seed_store", std::clamp(row[kHoles], 0, kStoreSeedFrames - 1), p.x, p.y, s, s, 0,
                        opacity});
  }
  // The hole the seeds came from, as the pick rings light it; what a capture takes, lit as in a match.
  const Point from = place(l.from);
  out.image(DrawImage{"ring_pick", ring, from.x, from.y, s, s, 0, opacity});
  for (const Cell& c : l.taken) {
    const Point p = place(c);
    out.image(DrawImage{"ring_capture", ring, p.x, p.y, s, s, 0, opacity});
  }
  if (l.relay) {
    const Point p = place(l.path.back());
    out.image(DrawImage{"ring_hand", ring, p.x, p.y, s * 0.62, s * 0.62, 0, opacity});
  }
  for (std::size_t i = 1; i < l.path.size(); ++i)
    chevron(offset(l.path[i - 1], clock), offset(l.path[i], clock), 0.5, at, s, opacity, out);
  const Point store = offset({1, store_index(kHoles)}, clock);
  for (const Cell& c : l.taken) {
    const Point p = offset(c, clock);
    chevron(p, store, 0.5, at, s, opacity, out);
  }
}

void lesson_pictures(const GameGlobals& g, double s, std::vector<Picture>& out) {
  out.push_back(Picture{board_image(kHoles), deck_index(g, kHoles), s});
  out.push_back(Picture{"lesson_chevron", 0, s * 2.2});
  const int ring = safe_color_index(g.p1_color);
  out.push_back(Picture{"ring_pick", ring, s});
  out.push_back(Picture{"ring_capture", ring, s});
  out.push_back(Picture{"ring_hand", ring, s * 0.62});
}

}  // namespace dakon::match_screen
