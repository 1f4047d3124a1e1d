// Pause, confirmation and game over, the shade, and the sounds' gains.
#include "match_screen/pause_panels.h"

#include <gtest/gtest.h>

#include <set>

#include "support/match_fixture.h"

namespace dakon {
namespace {

int count(const std::vector<Json>& events, const std::string& kind) {
  int n = 0;
  for (const auto& e : events) n += e["kind"] == kind;
  return n;
}

// Frames until the pause panel stands open.
void open_pause(MatchFixture& m) {
  m.tap("but_paused");
  for (int i = 0; i < 60 && m.room().pause().pause_pos != 4; ++i) m.frame();
  ASSERT_EQ(m.room().pause().pause_pos, 4);
}

TEST(Pause, OpensInPlayOnlyAndItsButtonsAnswerOnceAlmostIn) {
  MatchFixture m({7, Rival::AI, 1});
  PausePanels& pause = m.room().pause();
  m.frames(30);
  m.platform().take_events();
  m.tap("but_paused");
  EXPECT_EQ(pause.pause_pos, 1);
  EXPECT_EQ(m.play().play_pause, 1);
  auto events = m.platform().take_events();
  EXPECT_EQ(count(events, "banner_enable"), 1);
  // Fading in, the buttons do not answer yet.
  m.tap("but_resume");
  EXPECT_EQ(pause.pause_pos, 1);
  for (int i = 0; i < 60 && pause.pause_pos != 4; ++i) m.frame();
  ASSERT_EQ(pause.pause_pos, 4);
  EXPECT_NEAR(pause.pause_fade, 0.7, 1e-4);
  // The board is held meanwhile.
  m.tap("hole:1:1");
  EXPECT_EQ(m.play().play_step, 1);
  m.tap("but_resume");
  EXPECT_EQ(pause.pause_pos, 5);
  for (int i = 0; i < 60 && pause.pause_pos != 0; ++i) m.frame();
  EXPECT_EQ(pause.pause_pos, 0);
  EXPECT_EQ(m.play().play_pause, 0);
  m.frames(30);
  EXPECT_LT(pause.pause_fade, 0.001);

  // The back key opens it too, when released; not in another phase.
  m.play().player_status = PlayerStatus::switch_;
  m.play().player_switch = 1;
  m.platform().back_press();
  m.frame();
  m.platform().back_release();
  m.frame();
  EXPECT_EQ(pause.pause_pos, 0);
}

// A player who turns away (the window minimised, the page hidden) asks to
// pause on every frame of it: a phase that cannot pause pauses as soon as
// it can, and the match stays paused when they are back.
TEST(Pause, TurningAwayPausesOnceThePhaseAllowsAndStaysPausedOnReturn) {
  MatchFixture m({7, Rival::player, 1});
  PausePanels& pause = m.room().pause();
  m.frames(30);
  // Player 1 sows one seed into an empty hole that faces an empty one: the
  // turn ends, and the hand-over comes first.
  m.row(1, {1, 0, 0, 0, 0, 0, 5, 0});
  m.row(2, {5, 0, 0, 0, 0, 0, 0, 0});
  m.tap("hole:1:1");
  m.tap(m.next_cell());
  m.platform().set_hidden(true);
  m.frame();
  ASSERT_NE(m.play().player_status, PlayerStatus::play);
  EXPECT_EQ(pause.pause_pos, 0) << "the hand-over cannot pause";
  for (int i = 0; i < 600 && m.play().player_status != PlayerStatus::play; ++i) m.frame();
  ASSERT_EQ(m.play().player_status, PlayerStatus::play);
  EXPECT_EQ(m.play().player, 2);
  EXPECT_EQ(pause.pause_pos, 0);
  m.frame();  // the frame's first step asks, as a press would
  EXPECT_EQ(pause.pause_pos, 1) << "paused on the next frame";
  m.platform().take_events();
  for (int i = 0; i < 60 && pause.pause_pos != 4; ++i) m.frame();
  ASSERT_EQ(pause.pause_pos, 4);
  EXPECT_GE(count(m.platform().take_events(), "music"), 1);  // held while paused
  m.platform().set_hidden(false);
  m.frames(120);
  EXPECT_EQ(pause.pause_pos, 4);
  EXPECT_EQ(m.play().play_pause, 1);
  m.tap("but_resume");
  for (int i = 0; i < 60 && pause.pause_pos != 0; ++i) m.frame();
  EXPECT_EQ(m.play().play_pause, 0);
  m.frames(60);
  EXPECT_EQ(pause.pause_pos, 0) << "back, nothing asks for a pause";
}

TEST(Pause, PowerSavingIsOnForAsLongAsTheMatchIsPaused) {
  MatchFixture m({7, Rival::AI, 1});
  PausePanels& pause = m.room().pause();
  // The device's switch as the calls so far have left it.
  std::string saving = "never switched";
  auto frame = [&] {
    m.frame();
    for (const Json& e : m.platform().take_events())
      if (e["kind"] == "power_saving") saving = e["value"].get<std::string>();
  };
  auto paused_until = [&](int pos) {
    for (int i = 0; i < 60 && pause.pause_pos != pos; ++i) {
      frame();
      if (m.play().play_pause == 1) {
        EXPECT_EQ(saving, "on") << "pause_pos " << pause.pause_pos;
      }
    }
    ASSERT_EQ(pause.pause_pos, pos);
  };
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(saving, "off");
  m.press_on(m.element("but_paused"));
  frame();
  EXPECT_EQ(m.play().play_pause, 1);
  EXPECT_EQ(saving, "on");
  // Opening, open, a replay turned down, and closing again.
  paused_until(4);
  m.press_on(m.element("but_replay"));
  paused_until(6);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(saving, "on");
  m.press_on(m.element("but_quit_no"));
  paused_until(1);
  paused_until(4);
  m.press_on(m.element("but_resume"));
  paused_until(5);
  paused_until(0);
  // Back in play.
  frame();
  EXPECT_EQ(saving, "off");
}

TEST(Pause, ReplayAndQuitAreConfirmedAndShowOneInterstitialEach) {
  for (const char* leave : {"but_replay", "but_quit"}) {
    SCOPED_TRACE(leave);
    MatchFixture m({7, Rival::AI, 1});
    PausePanels& pause = m.room().pause();
    m.frames(30);
    open_pause(m);
    m.tap(leave);
    ASSERT_EQ(pause.pause_pos, std::string(leave) == "but_replay" ? 6 : 7);
    // No brings the pause panel back.
    for (int i = 0; i < 30; ++i) m.frame();
    m.tap("but_quit_no");
    EXPECT_EQ(pause.pause_pos, 1);
    for (int i = 0; i < 60 && pause.pause_pos != 4; ++i) m.frame();
    m.tap(leave);
    for (int i = 0; i < 30; ++i) m.frame();
    m.platform().take_events();
    m.tap("but_quit_yes");
    EXPECT_GE(pause.pause_pos, 10);
    int interstitials = 0;
    const ScreenId start = m.app().screen().id();
    for (int i = 0; i < 200 && m.app().screens_started() == 2; ++i) {
      m.frame();
      interstitials += count(m.platform().take_events(), "interstitial");
    }
    EXPECT_EQ(interstitials, 1);
    // The replayed match and the title menu both start anew with ads 0.
    EXPECT_EQ(m.globals().ads, 0);
    EXPECT_EQ(m.app().screen().id(), std::string(leave) == "but_replay" ? start : ScreenId::menu_start);
  }
}

TEST(Pause, TheGameOverPanelTakesAPressOnItsFirstFrame) {
  MatchFixture m({7, Rival::player, 1});
  // A round at its end: every hole empty, the result phases to come.
  m.row(1, {0, 0, 0, 0, 0, 0, 0, 50});
  m.row(2, {0, 0, 0, 0, 0, 0, 0, 48});
  PausePanels& pause = m.room().pause();
  for (int i = 0; i < 2000 && m.play().player_status != PlayerStatus::end; ++i) {
    m.press_on(m.element("but_replay"));
    m.frame();
    m.platform().release(Button::primary);
  }
  ASSERT_EQ(m.play().player_status, PlayerStatus::end);
  EXPECT_EQ(pause.end_pos, EndPos::replay);
  // The shells were earned and saved; replay saves again as the screen fades out.
  for (int i = 0; i < 100 && m.app().screens_started() == 2; ++i) m.frame();
  EXPECT_EQ(m.app().screens_started(), 3);
  EXPECT_EQ(m.globals().player, 2);  // the loser begins
}

TEST(Pause, TheSwitchesSetTheGainsOfTheMusicAndEverySowingSound) {
  MatchFixture m({7, Rival::player, 1});
  m.globals().sfx = 0;
  m.globals().bgm = 0;
  m.platform().take_events();
  m.frame();
  std::set<std::string> silenced;
  double music = -1;
  for (const auto& e : m.platform().take_events()) {
    if (e["kind"] == "sound_gain" && e["gain"] == 0) silenced.insert(e["name"]);
    if (e["kind"] == "music_gain") music = e["gain"];
  }
  EXPECT_EQ(silenced.size(), kSowingSounds.size());
  EXPECT_EQ(music, 0);
  m.globals().sfx = 1;
  m.frame();
  for (const auto& e : m.platform().take_events()) {
    if (e["kind"] == "sound_gain") {
      EXPECT_EQ(e["gain"], 1);
    }
  }
}

}  // namespace
}  // namespace dakon
