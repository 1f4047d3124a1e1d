// Seeds seen on their way: read from the board's change, drawn only, and
// gone before a still board is drawn again.
#include "match_screen/seed_flights.h"

#include <gtest/gtest.h>

#include "match_screen/board_view.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

int seeds_in_air(const SeedFlights& air, Cell from, Cell to) {
  int seeds = 0;
  for (const Flight& f : air.flights)
    if (f.source == from && f.target == to) seeds += f.seeds;
  return seeds;
}

DrawList picture(MatchFixture& m) {
  DrawList out;
  m.app().draw(out);
  return out;
}

TEST(SeedFlights, SownSeedsFallFromTheHandAndTakenSeedsRiseIntoIt) {
  MatchFixture m({7});
  const SeedFlights& air = m.room().board_view().air;
  m.frames(60);
  m.tap("hole:1:3");
  // All seven rise from the hole into the hand; the hole shows those still to go.
  EXPECT_EQ(seeds_in_air(air, {1, 3}, {0, 0}), 7);
  EXPECT_GT(air.held_back(1, 3), 0);
  m.frames(40);
  EXPECT_TRUE(air.flights.empty());

  // One seed falls into the next cell, whose heap waits for it.
  m.tap(m.next_cell());
  ASSERT_EQ(air.flights.size(), 1u);
  EXPECT_EQ(air.flights[0].target, (Cell{1, 4}));
  EXPECT_EQ(air.held_back(1, 4), -1);
  EXPECT_EQ(m.play().play_hole.at(1, 4), 8);  // the rules counted it at once
  m.frames(12);
  EXPECT_EQ(air.held_back(1, 4), 0);
  EXPECT_TRUE(air.flights.empty());
  // Landed, and the hand ring come to rest over the next cell: nothing more is drawn.
  m.frames(60);
  const DrawList still = picture(m);
  m.frame();
  EXPECT_TRUE(looks_same(still, picture(m)));

  // A board set from outside the rules shows at once.
  m.row(2, {0, 0, 9, 9, 9, 9, 9, 0});
  m.frame();
  EXPECT_TRUE(air.flights.empty());
}

TEST(SeedFlights, ARelayTakenOnTheFrameItsSeedFallsShowsTheSeedFallingInThenAllRising) {
  MatchFixture m({7});
  const SeedFlights& air = m.room().board_view().air;
  m.frames(60);
  m.row(1, {1, 4, 0, 0, 0, 0, 0, 0});
  m.frames(2);
  m.tap("hole:1:1");  // its one seed lands on hole 2's four: a relay of five
  m.frames(30);
  m.tap("hole:1:2");
  ASSERT_EQ(m.play().hand.play_inhand, 5);
  EXPECT_EQ(seeds_in_air(air, {0, 0}, {1, 2}), 1);
  EXPECT_EQ(seeds_in_air(air, {1, 2}, {0, 0}), 5);
  // Until the seed lands the hole shows its four, then five, and none once all have left.
  EXPECT_EQ(air.held_back(1, 2), 4);
  m.frames(40);
  EXPECT_EQ(air.held_back(1, 2), 0);
}

TEST(SeedFlights, ACaptureLightsTheHolesItTakesAndTheirSeedsFlyIntoTheMoversStore) {
  struct Case {
    const char* name;
    Switch mikul;
    std::initializer_list<int> row1, row2;
    std::vector<const char*> taps;
    PlayerStatus phase;
    std::vector<Cell> taken;
    int gained;
  };
  const Case cases[] = {
      {"nembak",
       Switch::off,
       {1, 0, 3, 3, 3, 3, 3, 0},
       {3, 3, 3, 3, 3, 3, 3, 0},
       {"hole:1:1", "hole:1:2"},
       PlayerStatus::nembak,
       {{1, 2}, {2, 6}},
       4},
      {"mikul",
       Switch::on,
       {0, 0, 0, 0, 0, 0, 3, 0},
       {4, 0, 5, 3, 3, 3, 3, 0},
       {"hole:1:7", "store:1", "hole:2:1", "hole:2:2"},
       PlayerStatus::mikul,
       {{2, 1}, {2, 3}},
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchFixture m({7, Rival::player, 1, c.mikul});
    const SeedFlights& air = m.room().board_view().air;
    m.frames(60);
    m.row(1, c.row1);
    m.row(2, c.row2);
    m.frames(2);
    for (const char* cell : c.taps) m.tap(cell);
    for (int i = 0; i < 200 && m.play().player_status != c.phase; ++i) m.frame();
    ASSERT_EQ(m.play().player_status, c.phase);
    EXPECT_EQ(match_screen::captured_cells(m.play()), c.taken);
    m.frames(10);
    for (Cell cell : c.taken) EXPECT_GT(air.light[cell.side - 1][cell.index - 1], 0.9);

    const int store = m.play().play_hole.store(1, 7);
    for (int i = 0; i < 200 && m.play().player_status == c.phase; ++i) m.frame();
    ASSERT_EQ(m.play().play_hole.store(1, 7), store + c.gained);
    int flying = 0;
    for (Cell cell : c.taken) flying += seeds_in_air(air, cell, {1, 8});
    EXPECT_EQ(flying, c.gained);
    EXPECT_TRUE(std::all_of(air.flights.begin(), air.flights.end(), [](const Flight& f) { return f.lit; }));
    // The store waits for them, lit while they come.
    EXPECT_EQ(air.held_back(1, 8), -c.gained);
    m.frames(5);
    EXPECT_GT(air.light[0][7], 0.5);
    m.frames(60);
    EXPECT_TRUE(air.flights.empty());
    EXPECT_EQ(air.light[0][7], 0);
  }
}

}  // namespace
}  // namespace dakon
