// The landing of the last seed, as the match resolves it frame by frame.
#include <gtest/gtest.h>

#include "match/turn.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// Puts a match at the instant its last seed has fallen and checks what the following frames make
// of it, then checks which sounds go with seed counts. Each table row gives a board, a landing
// cell, the expected outcome and the board afterwards. The test fills the board first, sets the
// hand's counters to agree with the landing, and then runs frames. A relay or an ended turn shows
// after one frame, while a capture is followed to frame 90. The sound tests check the two naming
// functions directly and then through taps on a running match.
enum class Outcome { relay, nembak, mikul, end };

struct Row {
  const char* name;
  int holes;
  Switch mikul;
  int mover;
  int side, p;              // where the last seed fell
  // Holds 2 * (holes + 1) counts, so 16 for 7 holes, with side 1 first whoever the mover is.
  std::vector<int> before;  // side 1 holes and store, then side 2 holes and store
  Outcome outcome;
  std::vector<int> after;  // the board once the landing has taken effect
};

// A hand that has just dropped its last seed into (side, p).
void land_at(PlaySystem& play, int mover, int side, int p) {
  const int n = play.holes();
  Hand& h = play.hand;
  h.play_inhand = 0;
  // Counts cells along the mover's own circuit: own holes 1 to n, the store at n + 1, then the
  // other row. With 7 holes, the opponent's hole 3 is 8 + 3 = 11.
  h.play_pos_detect = side == mover ? p : n + 1 + p;
  h.play_position = p;
  h.play_pos_target = p + 1;
  h.play_opposite_pos = facing_hole(n, p);
  // Must follow the assignments above, since it works on the counters they set. After a landing in
  // hole N the target is n + 1, past the last hole of that row.
  wrap(h, n, mover);
  play.play_step = 3;
}

void set_board(PlaySystem& play, const std::vector<int>& cells) {
  const int n = play.holes();
  // A fatal assertion returns from this helper only, so after a wrong count the calling test still
  // runs on, with the board unfilled.
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(2 * (n + 1)));
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= n + 1; ++k) play.play_hole.at(side, k) = cells[(side - 1) * (n + 1) + k - 1];
}

// Reads the cells in the order set_board writes them, so the result compares directly with a row's
// before and after.
std::vector<int> board(const PlaySystem& play) {
  std::vector<int> cells;
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= play.holes() + 1; ++k) cells.push_back(play.play_hole.at(side, k));
  return cells;
}

// Both rows of holes keep at least one seed before and after every landing, so no case also
// empties a row. Nembak takes the landed seed along with the facing ones, 10 + 4 + 1 = 15 in the
// first case; mikul takes only the two neighbours, 2 + 3 = 5, and leaves the landed seed lying.
const Row kRows[] = {
    {"own hole, facing hole full: nembak",
     7,
     Switch::off,
     1,
     1,
     3,
     {1, 2, 1, 0, 0, 0, 1, 10, /**/ 1, 1, 1, 1, 4, 1, 1, 0},
     Outcome::nembak,
     {1, 2, 0, 0, 0, 0, 1, 15, /**/ 1, 1, 1, 1, 0, 1, 1, 0}},
    {"own hole, facing hole empty: the turn ends",
     7,
     Switch::on,
     1,
     1,
     3,
     {1, 2, 1, 0, 0, 0, 1, 10, /**/ 1, 1, 1, 1, 0, 1, 1, 0},
     Outcome::end,
     {1, 2, 1, 0, 0, 0, 1, 10, /**/ 1, 1, 1, 1, 0, 1, 1, 0}},
    {"own hole 1 faces the opponent's hole N",
     9,
     Switch::off,
     1,
     1,
     1,
     {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, /**/ 1, 0, 0, 0, 0, 0, 0, 0, 6, 0},
     Outcome::nembak,
     {0, 0, 0, 0, 0, 0, 0, 0, 1, 7, /**/ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"own hole N faces the opponent's hole 1",
     6,
     Switch::off,
     1,
     1,
     6,
     {0, 0, 0, 0, 1, 1, 0, /**/ 2, 1, 0, 0, 0, 0, 0},
     Outcome::nembak,
     {0, 0, 0, 0, 1, 0, 3, /**/ 0, 1, 0, 0, 0, 0, 0}},
    {"opponent's middle hole, both neighbours: mikul",
     7,
     Switch::on,
     1,
     2,
     3,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 2, 1, 3, 0, 0, 0, 0},
     Outcome::mikul,
     {1, 0, 0, 0, 0, 0, 0, 5, /**/ 0, 0, 1, 0, 0, 0, 0, 0}},
    {"mikul needs both neighbours",
     7,
     Switch::on,
     1,
     2,
     3,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 2, 1, 0, 1, 0, 0, 0},
     Outcome::end,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 2, 1, 0, 1, 0, 0, 0}},
    {"mikul with no neighbours",
     5,
     Switch::on,
     1,
     2,
     2,
     {1, 0, 0, 0, 0, 0, /**/ 0, 1, 0, 2, 0, 0},
     Outcome::end,
     {1, 0, 0, 0, 0, 0, /**/ 0, 1, 0, 2, 0, 0}},
    {"mikul off",
     7,
     Switch::off,
     1,
     2,
     3,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 2, 1, 3, 0, 0, 0, 0},
     Outcome::end,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 2, 1, 3, 0, 0, 0, 0}},
    {"opponent's end hole 1 never mikuls",
     7,
     Switch::on,
     1,
     2,
     1,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 1, 5, 0, 0, 0, 0, 0, 0},
     Outcome::end,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 1, 5, 0, 0, 0, 0, 0, 0}},
    {"opponent's end hole N never mikuls",
     5,
     Switch::on,
     1,
     2,
     5,
     {1, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 4, 1, 0},
     Outcome::end,
     {1, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 4, 1, 0}},
    {"relay from an own hole",
     7,
     Switch::off,
     1,
     1,
     4,
     {1, 0, 0, 3, 0, 0, 0, 0, /**/ 1, 1, 1, 1, 1, 1, 1, 0},
     Outcome::relay,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 1, 1, 1, 1, 1, 1, 1, 0}},
    {"relay from the opponent's hole",
     7,
     Switch::on,
     1,
     2,
     3,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 1, 1, 10, 1, 1, 1, 1, 0},
     Outcome::relay,
     {1, 0, 0, 0, 0, 0, 0, 0, /**/ 1, 1, 0, 1, 1, 1, 1, 0}},
    {"player 2 captures into its own store",
     5,
     Switch::off,
     2,
     2,
     2,
     {1, 0, 0, 3, 1, 0, /**/ 0, 1, 0, 0, 1, 0},
     Outcome::nembak,
     {1, 0, 0, 0, 1, 0, /**/ 0, 0, 0, 0, 1, 4}},
    {"player 2 mikuls player 1's holes",
     6,
     Switch::on,
     2,
     1,
     4,
     {0, 0, 2, 1, 5, 1, 0, /**/ 1, 0, 0, 0, 0, 0, 0},
     Outcome::mikul,
     {0, 0, 0, 1, 0, 1, 0, /**/ 1, 0, 0, 0, 0, 0, 7}},
};

TEST(Landing, EveryLandingAndItsTiming) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    // A new match for each row starts the tick afresh, which the exact frame counts below depend
    // on.
    MatchFixture m({row.holes, Rival::player, row.mover, row.mikul});
    PlaySystem& play = m.play();
    set_board(play, row.before);
    land_at(play, row.mover, row.side, row.p);
    // Read before the frame runs, because a relay empties this hole into the hand.
    const int c = play.play_hole.at(row.side, row.p);
    m.frame();  // frame 1 of the match
    switch (row.outcome) {
      case Outcome::relay:
        EXPECT_EQ(play.play_step, 2);
        EXPECT_EQ(play.hand.play_inhand, c);
        EXPECT_EQ(play.player_switch, 0);
        break;
      case Outcome::end:
        EXPECT_EQ(play.player_switch, 1);
        EXPECT_EQ(play.player_status, PlayerStatus::switch_);
        break;
      case Outcome::nembak:
      case Outcome::mikul: {
        const auto banner = row.outcome == Outcome::nembak ? PlayerStatus::nembak : PlayerStatus::mikul;
        // Three ticks of the 30-frame tick: the phase shows at the first,
        // the seeds move at the third.
        m.frames(28);
        // Frame 1 + 28 = 29, the last one before the first tick.
        EXPECT_EQ(play.player_status, PlayerStatus::play);
        EXPECT_EQ(play.play_control, PlayControl::auto_);
        m.frame();
        EXPECT_EQ(play.player_status, banner);
        m.frames(59);
        EXPECT_EQ(play.player_status, banner);
        // Frame 30 + 59 = 89: the banner has been up since frame 30 and no seed has moved yet. The
        // next frame both moves the seeds and asks for the switch of player.
        EXPECT_EQ(board(play), row.before);
        m.frame();
        EXPECT_EQ(play.player_switch, 1);
        break;
      }
    }
    EXPECT_EQ(board(play), row.after);
  }
}

TEST(Sounds, PickUpAndPutDownByTheSeedsCounted) {
  struct Case {
    int seeds;
    const char* pick_up;
    const char* put_down;
  };
  // The counts sit on both sides of each change: picking up changes at 4 and 10, putting down at 4
  // and 7. From 7 to 9 seeds the two therefore differ in number.
  const Case cases[] = {{1, "sfx_ambil_1", "sfx_taruh_1"},  {3, "sfx_ambil_1", "sfx_taruh_1"},
                        {4, "sfx_ambil_2", "sfx_taruh_2"},  {6, "sfx_ambil_2", "sfx_taruh_2"},
                        {7, "sfx_ambil_2", "sfx_taruh_3"},  {9, "sfx_ambil_2", "sfx_taruh_3"},
                        {10, "sfx_ambil_3", "sfx_taruh_3"}, {40, "sfx_ambil_3", "sfx_taruh_3"}};
  for (const Case& c : cases) {
    EXPECT_EQ(match::pick_up_sound(c.seeds), c.pick_up) << c.seeds;
    EXPECT_EQ(match::put_down_sound(c.seeds), c.put_down) << c.seeds;
  }
}

TEST(Sounds, TheMatchPlaysThemAtTheTaps) {
  MatchFixture m({7});
  m.row(1, {10, 0, 6, 0, 0, 0, 0});
  // Drops the events gathered so far, so that only the sounds of the three taps are compared.
  m.platform().take_events();
  m.tap("hole:1:1");
  m.tap("hole:1:2");
  m.tap("hole:1:3");  // the seventh seed in this hole
  std::vector<std::string> sounds;
  for (const auto& e : m.platform().take_events())
    if (e["kind"] == "sound") sounds.push_back(e["name"]);
  // Ten seeds are taken up, then hole 2 goes from 0 to 1 and hole 3 from 6 to 7. The putting-down
  // sound goes by the count with the new seed included; six would have given sfx_taruh_2.
  EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_ambil_3", "sfx_taruh_1", "sfx_taruh_3"}));
}

}  // namespace
}  // namespace dakon
