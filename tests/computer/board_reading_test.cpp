/*
 * Checks how the computer reads a board: grading each hole by its seeds, flagging moves that reach
 * the store or capture, and finding the fullest hole one frame at a time. The pure readings are
 * fed hand-built grids and compared hole by hole. The scan keeps its progress in a ComputerFields,
 * so those tests call it repeatedly on one object and look at where it stands. The last tests
 * drive read_board, which joins both parts and decides whether the scan may move.
 */
#include "computer/board_reading.h"

#include <gtest/gtest.h>

namespace dakon {
namespace {

// The top grade starts when the count equals the number of holes, while the step from fill to
// fill_plus comes at 2, 3, 4 and 4 seeds for 5, 6, 7 and 9 holes. Most cases sit in pairs on
// either side of a step.
TEST(BoardReading, StatusThresholdsBySize) {
  struct Case {
    int holes, count;
    HoleStatus status;
  };
  const Case cases[] = {
      {5, 0, HoleStatus::zero},           {5, 1, HoleStatus::fill},
      {5, 2, HoleStatus::fill_plus},      {5, 4, HoleStatus::fill_plus},
      {5, 5, HoleStatus::fill_plus_plus}, {6, 2, HoleStatus::fill},
      {6, 3, HoleStatus::fill_plus},      {6, 6, HoleStatus::fill_plus_plus},
      {7, 3, HoleStatus::fill},           {7, 4, HoleStatus::fill_plus},
      {7, 6, HoleStatus::fill_plus},      {7, 7, HoleStatus::fill_plus_plus},
      {9, 3, HoleStatus::fill},           {9, 4, HoleStatus::fill_plus},
      {9, 8, HoleStatus::fill_plus},      {9, 9, HoleStatus::fill_plus_plus},
  };
  for (const Case& c : cases) EXPECT_EQ(hole_status(c.count, c.holes), c.status) << c.holes << ":" << c.count;
}

// The computer's row (side 2) and player 1's row, 7 holes each.
struct Board {
  std::array<int, 7> computer{}, player{};
};

// Grid columns count from 1 and the arrays from 0, hence the k - 1. The computer's statuses go in
// before player 1's; swapping them would grade captures by the wrong row.
Opportunities read(const Board& b) {
  Grid g;
  for (int k = 1; k <= 7; ++k) {
    g.at(2, k) = b.computer[static_cast<std::size_t>(k - 1)];
    g.at(1, k) = b.player[static_cast<std::size_t>(k - 1)];
  }
  return read_opportunities(g, 2, row_statuses(g, 2, 7), row_statuses(g, 1, 7));
}

// On 7 holes the store is 8 - k places from hole k, and a lap is 15 places: 7 own holes, the
// store, 7 opposing holes. So 16 seeds from hole 7 end in the store just as 1 does. With 2, the
// last seed makes player 1's hole 1 hold 14, which then reach the computer's store: a score2.
TEST(BoardReading, OpportunityFlags) {
  struct Case {
    const char* name;
    Board board;
    int score1, score2, nembak;  // the one hole expected to carry each flag (0: none)
    NembakFlag grade;
  };
  const Case cases[] = {
      {"hole 7 with one seed goes straight in", {{0, 0, 0, 0, 0, 0, 1}, {}}, 7, 0, 0, NembakFlag::false_},
      {"hole 7 with sixteen goes round once more", {{0, 0, 0, 0, 0, 0, 16}, {}}, 7, 0, 0, NembakFlag::false_},
      {"hole 7 with two, player 1's hole 1 with 13",
       {{0, 0, 0, 0, 0, 0, 2}, {13}},
       0,
       7,
       0,
       NembakFlag::false_},
      {"hole 2 relays five from hole 3", {{0, 1, 4, 0, 0, 0, 0}, {}}, 2, 0, 0, NembakFlag::false_},
      {"hole 2 with three relays from hole 5", {{0, 3, 0, 0, 2, 0, 0}, {}}, 2, 0, 0, NembakFlag::false_},
      {"hole 1 with 16 and hole 2 with 5", {{16, 5, 0, 0, 0, 0, 0}, {}}, 0, 1, 0, NembakFlag::false_},
      {"hole 1 with 17 and hole 3 with 4", {{17, 0, 4, 0, 0, 0, 0}, {}}, 0, 1, 0, NembakFlag::false_},
      {"hole 2 with 16 and hole 3 with 4", {{0, 16, 4, 0, 0, 0, 0}, {}}, 0, 2, 0, NembakFlag::false_},
      {"hole 6 into empty hole 7, facing nothing", {{0, 0, 0, 0, 0, 1, 0}, {0}}, 0, 0, 0, NembakFlag::false_},
      {"hole 6 into empty hole 7, facing 3", {{0, 0, 0, 0, 0, 1, 0}, {3}}, 0, 0, 6, NembakFlag::true_},
      {"hole 6 into empty hole 7, facing 4", {{0, 0, 0, 0, 0, 1, 0}, {4}}, 0, 0, 6, NembakFlag::true_plus},
      {"hole 6 into empty hole 7, facing 7",
       {{0, 0, 0, 0, 0, 1, 0}, {7}},
       0,
       0,
       6,
       NembakFlag::true_plus_plus},
      {"hole 2 through a relay from hole 3 into hole 5",
       {{0, 1, 1, 5, 0, 5, 5}, {0, 0, 2, 0, 0, 0, 0}},
       0,
       0,
       2,
       NembakFlag::true_},
      {"hole 3 with five: no capture, but the store",
       {{0, 0, 5, 0, 0, 0, 0}, {5, 5, 5, 5, 5, 5, 5}},
       3,
       0,
       0,
       NembakFlag::false_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Opportunities o = read(c.board);
    // Comparing with k == c.score1 also demands that the other holes stay unflagged, so a case
    // with 0 expects none at all.
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(o.score1[static_cast<std::size_t>(k)], k == c.score1) << "ai_score1_" << k;
      EXPECT_EQ(o.score2[static_cast<std::size_t>(k)], k == c.score2) << "ai_score2_" << k;
    }
    for (int k = 1; k <= 6; ++k)
      EXPECT_EQ(o.nembak[static_cast<std::size_t>(k)], k == c.nembak ? c.grade : NembakFlag::false_)
          << "ai_nembak_" << k;
  }
}

TEST(BoardReading, TheCaptureHoleThroughARelayIsGradedByItsFacingHole) {
  // Hole 2 with 1 lands in hole 3 (2 seeds): the relay of 3 ends in hole 6,
  // which faces player 1's hole 2.
  const Opportunities o = read({{0, 1, 2, 0, 1, 0, 1}, {1, 9, 0, 0, 0, 0, 0}});
  // Hole k faces hole 8 - k, so hole 6 faces the 9 seeds, above the 7 needed for the top grade.
  // The starting hole 2 and relay hole 3 face empty holes and could not give it.
  EXPECT_EQ(o.nembak[2], NembakFlag::true_plus_plus);
}

TEST(BoardReading, TheScanFindsTheFullestHoleOnePerFrame) {
  Grid g;
  const int counts[] = {3, 5, 5, 2, 0, 5, 1};
  for (int k = 1; k <= 7; ++k) g.at(2, k) = counts[k - 1];
  ComputerFields f;
  for (int frame = 1; frame <= 7; ++frame) {
    scan_step(f, g, 2, 7);
    // ai_detect names the next hole to look at, so after frame 1 it is 2 and after frame 7 it is
    // 8, one past the row.
    EXPECT_EQ(f.ai_detect, frame + 1);
  }
  EXPECT_EQ(f.ai_detect_hole, 2);  // among equal counts the lowest hole
  EXPECT_EQ(f.ai_detect_total, 5);
  scan_step(f, g, 2, 7);
  EXPECT_EQ(f.ai_detect, 8);  // complete: it stands still

  ComputerFields empty;
  for (int frame = 0; frame < 8; ++frame) scan_step(empty, Grid{}, 2, 7);
  EXPECT_EQ(empty.ai_detect, 8);
  // No empty hole beats a total of 0, so a finished scan can still name hole 0.
  EXPECT_EQ(empty.ai_detect_hole, 0);
}

TEST(BoardReading, WhatHoldsTheScan) {
  Grid g;
  for (int k = 1; k <= 7; ++k) g.at(2, k) = 9;  // no chance of any kind
  struct Case {
    const char* name;
    Difficulty level;
    int inhand;
    bool choosing;
    int hole7;  // 1 seed there is a store-in-one-go chance
    int scanned;
  };
  const Case cases[] = {
      {"medium, nothing holds it", Difficulty::medium, 0, true, 9, 4},
      {"hard, nothing holds it", Difficulty::hard, 0, true, 9, 4},
      {"easy never scans", Difficulty::easy, 0, true, 9, 0},
      {"seeds in hand", Difficulty::medium, 3, true, 9, 0},
      {"not at the choosing step", Difficulty::medium, 0, false, 9, 0},
      {"a store-in-one-go chance, from the frame after it is seen", Difficulty::medium, 0, true, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The grid is shared by the cases, so hole 7 is set anew each time; the fields start fresh.
    g.at(2, 7) = c.hole7;
    ComputerFields f;
    // Three free frames look at holes 1 to 3 and leave ai_detect at 4. In the last case the first
    // frame still scans, giving 2, and the flag it raised stops the other two.
    for (int frame = 0; frame < 3; ++frame) read_board(f, g, 2, 7, c.inhand, c.choosing, c.level);
    EXPECT_EQ(f.ai_detect, c.scanned);
  }
}

TEST(BoardReading, OtherSizesRaiseNoFlagAndNeverScan) {
  for (int n : {5, 6, 9}) {
    Grid g = opening_grid(n);
    // One seed beside the store would be a store-in-one-go chance on 7 holes. Hard level, an empty
    // hand and the choosing step rule out the other reasons for a scan to stand still.
    g.at(2, n) = 1;
    ComputerFields f;
    for (int i = 0; i < 20; ++i) read_board(f, g, 2, n, 0, true, Difficulty::hard);
    EXPECT_EQ(f.ai_detect, 0);
    for (bool flag : f.ai_score1_k) EXPECT_FALSE(flag);
    // The hole statuses are still filled in for these sizes.
    EXPECT_EQ(f.status_h2[static_cast<std::size_t>(n)], HoleStatus::fill);
  }
}

}  // namespace
}  // namespace dakon
