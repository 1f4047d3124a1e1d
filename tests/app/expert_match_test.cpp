// A match at the expert level reached as a player reaches it, by the title
// menu's taps, and played to its end: every hole the computer names is the
// one the expert's search names on the board before it.
#include <gtest/gtest.h>

#include <random>

#include "app/play_room.h"
#include "computer/expert_search.h"
#include "support/menu_fixture.h"

namespace dakon {
namespace {

// Taps the button once its screen has come to rest, as a player would.
void tap_when_settled(MenuFixture& f, MenuPhase phase, const std::string& button) {
  ASSERT_TRUE(f.settle(phase)) << "never reached " << to_name(phase);
  f.frames(60);
  f.tap(button);
}

// A press and a release on the element within the coming frame.
void tap_in_match(MenuFixture& f, const Element& e) {
  const Point at = e.center();
  f.platform().move(at.x, at.y);
  f.platform().press(Button::primary);
  f.platform().release(Button::primary);
}

TEST(ExpertMatch, FromTheMenuEveryChoiceOfTheComputerIsTheExpertSearchs) {
  int all_choices = 0;
  for (int n : {7, 5, 6, 9}) {
    SCOPED_TRACE(std::to_string(n) + " holes");
    MenuFixture f;
    // Mikul off as a file might leave it: expert turns it on.
    f.globals().play_mikul_mode = Switch::off;
    tap_when_settled(f, MenuPhase::main, "but_play");
    tap_when_settled(f, MenuPhase::rival, "but_main_1p");
    tap_when_settled(f, MenuPhase::difficult, "but_expert");
    EXPECT_EQ(f.globals().play_difficulty, Difficulty::expert);
    EXPECT_EQ(f.globals().play_mikul_mode, Switch::on);
    tap_when_settled(f, MenuPhase::play_hole, "but_hole_" + std::to_string(n));
    tap_when_settled(f, MenuPhase::ready_play, "but_startplay");
    ASSERT_TRUE(f.until([&] { return f.app().screen().id() == ScreenId::play_room; }, 120));
    PlayRoom& room = dynamic_cast<PlayRoom&>(f.app().screen());
    PlaySystem& p = room.play();
    // A smaller budget than the game's, to play four whole matches quickly.
    room.thinking().budget = 20'000;
    ASSERT_EQ(p.n, n);
    ASSERT_TRUE(p.against_computer());
    const MoveRules rules{n, f.globals().play_mikul_mode == Switch::on};
    ASSERT_TRUE(rules.mikul);

    std::mt19937 random(static_cast<unsigned>(n));
    int choices = 0;
    for (int frame = 0; frame < 400000 && p.player_status != PlayerStatus::end; ++frame) {
      if (p.player_status == PlayerStatus::pingsut) {
        if (frame % 10 == 0) tap_in_match(f, f.element("but_suit_batu"));
      } else if (p.player == 1 && p.play_step == 1) {
        std::vector<int> holes;
        for (int k = 1; k <= n; ++k)
          if (p.play_hole.at(1, k) > 0) holes.push_back(k);
        if (!holes.empty()) tap_in_match(f, p.cell(1, holes[random() % holes.size()]));
      } else if (p.player == 1 && p.play_step == 2 && p.hand.play_inhand > 0) {
        tap_in_match(f, p.cell(p.hand.play_line_detect, p.hand.play_pos_target));
      }
      const Grid before = p.play_hole;
      const int step = p.ai.play_ai_step;
      f.frame();
      if (step != 1 || p.ai.play_ai_step == 1) continue;
      // The hole named: still waiting, or taken up on the frame it was named.
      int named = p.ai.play_ai_choice;
      if (p.ai.play_ai_step == 3)
        for (int k = 1; k <= n; ++k)
          if (before.at(2, k) > 0 && p.play_hole.at(2, k) == 0) named = k;
      EXPECT_EQ(named, expert_search(before, rules, 2, room.thinking().budget).hole) << "choice " << choices;
      ++choices;
    }
    EXPECT_EQ(p.player_status, PlayerStatus::end);
    EXPECT_GT(choices, 0);
    all_choices += choices;
  }
  EXPECT_GT(all_choices, 40);
}

}  // namespace
}  // namespace dakon
