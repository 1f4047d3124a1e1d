// The guided first match, from the how-to screen's button to the title menu
// again: a standard match on 5 holes against the easy computer with a guide
// over it that lights the cell to tap and tells each new kind of event once;
// it earns no shells, and the settings file keeps the player's own mikul.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/play_room.h"
#include "match/turn.h"
#include "support/menu_fixture.h"

namespace dakon {
namespace {

PlayRoom& match_of(MenuFixture& f) { return dynamic_cast<PlayRoom&>(f.app().screen()); }

// The places the glow is drawn on.
std::vector<Point> glows(MenuFixture& f) {
  DrawList out;
  f.app().screen().draw(out);
  std::vector<Point> at;
  for (const DrawCommand& c : out.commands)
    if (const auto* i = std::get_if<DrawImage>(&c); i && i->image == "ring_capture")
      at.push_back({i->x, i->y});
  return at;
}

bool on(const std::vector<Point>& at, const Element& cell) {
  return std::any_of(at.begin(), at.end(), [&](Point p) { return p.x == cell.x && p.y == cell.y; });
}

void into_tutorial(MenuFixture& f) {
  GameGlobals& g = f.globals();
  g.play_mikul_mode = Switch::off;
  g.play_shell = 40;
  g.play_format = MatchFormat::set;  // the player's choice for real matches
  g.menu_go = MenuGo::go_instruction;
  g.menu_phase = MenuPhase::go_instruction;
  ASSERT_TRUE(f.settle(MenuPhase::how));
  f.frames(30);
  f.tap("but_tutor_play");
  ASSERT_TRUE(f.until([&] { return f.app().screen().id() == ScreenId::play_room; }));
  f.frames(40);
}

TEST(Tutorial, GuidesAWholeMatchTellingEachEventOnceAndEarnsNothing) {
  MenuFixture f;
  into_tutorial(f);
  PlayRoom& room = match_of(f);
  const PlaySystem& play = room.play();
  const Guide& guide = room.guide();
  ASSERT_TRUE(guide.on);
  EXPECT_EQ(play.n, 5);
  EXPECT_TRUE(play.against_computer());
  EXPECT_EQ(f.globals().play_difficulty, Difficulty::easy);
  EXPECT_EQ(f.globals().play_mikul_mode, Switch::on);
  EXPECT_EQ(play.player, 1);
  EXPECT_EQ(play.format.format, MatchFormat::one) << "a lesson is one round";
  EXPECT_EQ(guide.line, static_cast<int>(GuideEvent::start));

  // Choosing: every hole that may be taken up glows, and only those.
  PlaySystem& rules = room.play();
  rules.play_hole.at(1, 2) = 0;
  rules.play_hole.at(1, 4) += 5;
  f.frame();
  std::vector<Point> lit = glows(f);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(on(lit, play.cell(1, k)), k != 2) << "hole " << k;
  EXPECT_EQ(lit.size(), 4u);

  // Played to its end by a person who taps what glows.
  std::vector<int> told{guide.line};
  for (int i = 0; i < 40000 && play.player_status != PlayerStatus::end; ++i) {
    const Element* tap = nullptr;
    if (match::choosing(play, 1)) {
      for (int k = 1; k <= 5 && !tap; ++k)
        if (match::may_take_up(play, 1, k)) tap = &play.cell(1, k);
    } else if (const auto seed = match::next_seed(play, 1)) {
      tap = &play.cell(seed->cell.side, seed->cell.index);
      lit = glows(f);
      ASSERT_EQ(lit.size(), 1u) << "sowing: the next cell alone glows";
      ASSERT_TRUE(on(lit, *tap));
    }
    if (tap) {
      f.platform().move(tap->center().x, tap->center().y);
      f.platform().press(Button::primary);
      f.platform().release(Button::primary);
    }
    f.frame();
    if (guide.line != told.back()) told.push_back(guide.line);
  }
  ASSERT_EQ(play.player_status, PlayerStatus::end);
  // Each line is told once, the first time its event comes; these always come.
  std::vector<int> sorted = told;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  for (GuideEvent e : {GuideEvent::pick_up, GuideEvent::hand_over, GuideEvent::round_end})
    EXPECT_NE(std::find(told.begin(), told.end(), static_cast<int>(e)), told.end()) << static_cast<int>(e);
  EXPECT_EQ(told.back(), static_cast<int>(GuideEvent::round_end));
  EXPECT_GE(told.size(), 4u);
  EXPECT_EQ(f.globals().play_shell, 40) << "a lesson earns no shells";
  EXPECT_FALSE(std::filesystem::exists(f.data_dir() / "saved_match.txt")) << "a lesson is not kept";
  EXPECT_EQ(f.platform().match_memory().writes, 0);

  // Quit from the game-over panel: the settings saved keep the player's own mikul.
  f.frames(30);
  f.tap("but_quit");
  ASSERT_TRUE(f.until([&] { return f.app().screen().id() == ScreenId::menu_start; }, 600));
  EXPECT_EQ(f.globals().tutorial, 0);
  EXPECT_EQ(f.globals().play_mikul_mode, Switch::off);
  std::ostringstream saved;
  saved << std::ifstream(f.data_dir() / "zomar_data.ini").rdbuf();
  EXPECT_NE(saved.str().find("mikul = off"), std::string::npos) << saved.str();
}

TEST(Tutorial, CanBeLeftAtAnyTimeThroughThePausePanel) {
  MenuFixture f;
  into_tutorial(f);
  f.tap("hole:1:3");
  f.tap("but_paused");
  f.frames(40);
  EXPECT_EQ(match_of(f).guide().card, 0) << "the card gives way to the pause panel";
  f.tap("but_quit");
  f.frames(40);
  f.tap("but_quit_yes");
  ASSERT_TRUE(f.until([&] { return f.app().screen().id() == ScreenId::menu_start; }, 600));
  EXPECT_EQ(f.globals().tutorial, 0);
  EXPECT_EQ(f.globals().play_mikul_mode, Switch::off);
  EXPECT_EQ(f.globals().play_shell, 40);
}

}  // namespace
}  // namespace dakon
