/*
 * Places holes and stores from fixed figures for each board size, worked out for direction `right`
 * and mirrored last. Side 2 runs against side 1, so facing holes stand at about the same x.
 */
#include "match/board_layout.h"

namespace dakon {
namespace {

Point mirrored(Point p, Clock clock) { return clock == Clock::left ? Point{-p.x, p.y} : p; }

constexpr double kSix[] = {-380, -227.5, -75, 75, 227.5, 380};
constexpr Point kFiveP1[] = {{-290, 112}, {-145, 150}, {0, 168}, {145, 150}, {290, 112}};
constexpr Point kFiveP2[] = {{288, -117}, {147, -155}, {0, -173}, {-147, -155}, {-288, -117}};

}  // namespace

// `k` must be 1..holes, as the tables for 5 and 6 are read unchecked. Seven holes take the
// default: hole 1 at x -405, hole 4 at 0, hole 7 at 405.
Point hole_offset(int holes, int side, int k, Clock clock) {
  Point p;
  const double step = 135.0 * (k - 1);
  switch (holes) {
    case 9:
      p = side == 1 ? Point{-540 + step, 95} : Point{540 - step, -100};
      break;
    case 6:
      p = side == 1 ? Point{kSix[k - 1], 85} : Point{-kSix[k - 1], -92};
      break;
    case 5:
      p = side == 1 ? kFiveP1[k - 1] : kFiveP2[k - 1];
      break;
    default:
      p = side == 1 ? Point{-405 + step, 85} : Point{405 - step, -90};
      break;
  }
  return mirrored(p, clock);
}

Point store_offset(int holes, int side, Clock clock) {
  const double x = holes == 9 ? 705 : holes == 6 ? 555 : holes == 5 ? 435 : 570;
  return mirrored(Point{side == 1 ? x : -x, 0}, clock);
}

}  // namespace dakon
