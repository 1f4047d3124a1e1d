// Seeds that sow themselves: a whole match against the computer with one tap
// per choice, the speed button's pace, and a tap that hurries the rest.
#include "match_screen/auto_sow.h"

#include <gtest/gtest.h>

#include "match/turn.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// The first own hole holding seeds.
int first_hole(const PlaySystem& p, int side) {
  int k = 1;
  while (p.play_hole.at(side, k) == 0) ++k;
  return k;
}

TEST(AutoSow, AMatchOnNineHolesIsOneTapPerChoice) {
  MatchFixture m({9, Rival::AI, 1});
  m.globals().play_difficulty = Difficulty::hard;
  m.globals().auto_sow = Switch::on;
  // Taps only where the player chooses, and the match still reaches its end.
  long choices = 0;
  bool sown_alone = false;
  for (long i = 0; i < 400000 && m.play().player_status != PlayerStatus::end; ++i) {
    PlaySystem& p = m.play();
    if (match::choosing(p, 1)) {
      ++choices;
      m.tap(p.cell(1, first_hole(p, 1)));
    } else {
      const int before = p.hand.play_inhand;
      m.frame();
      sown_alone |= p.player == 1 && p.hand.play_inhand == before - 1;
    }
  }
  ASSERT_EQ(m.play().player_status, PlayerStatus::end);
  EXPECT_TRUE(sown_alone);
  EXPECT_GT(choices, 1);
}

TEST(AutoSow, PacedByTheSpeedButtonAndHurriedByATap) {
  struct Case {
    int mode;
    bool hurry;
    int most_frames;  // for the first three seeds
  };
  // The computer's pace: 12, 6 and 3 frames a seed; hurried, one a frame or more.
  for (const Case c : {Case{0, false, 40}, Case{1, false, 20}, Case{2, false, 11}, Case{0, true, 4}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.hurry ? " hurried" : ""));
    MatchFixture m({7, Rival::player, 1});
    m.globals().auto_sow = Switch::on;
    m.frames(2);
    m.play().ai.play_ai_speed_mode = c.mode;
    m.tap("hole:1:1");
    ASSERT_EQ(m.play().hand.play_inhand, 7);
    if (c.hurry) m.tap("hole:2:3");
    int frames = c.hurry ? 1 : 0;
    while (m.play().hand.play_inhand > 4 && frames < 100) {
      m.frame();
      ++frames;
    }
    EXPECT_LE(frames, c.most_frames);
    if (!c.hurry) {
      EXPECT_GE(frames, c.most_frames * 3 / 4);
    }
  }
  // Two players see the speed button while the seeds sow themselves.
  MatchFixture m({7, Rival::player, 1});
  m.globals().auto_sow = Switch::on;
  m.frames(2);
  m.app().platform().screens.restart();
  m.frames(2);
  EXPECT_NE(m.app().screen().elements().find("but_speed"), nullptr);
}

}  // namespace
}  // namespace dakon
