// The settings switches and the gains they set, the language screen, the
// art that follows the language, the how-to tabs, the social link and the
// words drawn beside these screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/menu_fixture.h"

namespace dakon {
namespace {

std::vector<DrawText> info_texts(MenuFixture& f) {
  DrawList out;
  menu::draw_info_texts(f.menu(), f.globals(), out);
  std::vector<DrawText> texts;
  for (const DrawCommand& c : out.commands)
    if (const auto* t = std::get_if<DrawText>(&c)) texts.push_back(*t);
  return texts;
}

std::vector<std::string> words(const std::vector<DrawText>& texts) {
  std::vector<std::string> out;
  for (const DrawText& t : texts) out.push_back(t.text);
  return out;
}

std::vector<Json> of_kind(const std::vector<Json>& events, const std::string& kind) {
  std::vector<Json> out;
  for (const Json& e : events)
    if (e["kind"] == kind) out.push_back(e);
  return out;
}

// The settings screen as its slide leaves it: the switches beside the centre.
void open_settings(MenuFixture& f) {
  f.globals().menu_phase = MenuPhase::setting;
  f.globals().menu_go = MenuGo::go_setting;
  MenuSystem& m = f.menu();
  m.but_bgm->x = m.center - 70;
  m.but_sfx->x = m.center + 70;
  f.frame();
}

// The how-to screen as its slide leaves it: the panel at the middle, the tabs above it.
void open_how(MenuFixture& f) {
  f.globals().menu_phase = MenuPhase::how;
  f.globals().menu_go = MenuGo::go_instruction;
  MenuSystem& m = f.menu();
  m.how_panel->y = m.middle;
  for (std::size_t k = 0; k < 3; ++k) m.but_tutor[k]->y = m.tutor_pic[k]->y = m.middle - 361;
  m.but_tutor_play->y = m.middle + 265;
  f.frame();
}

TEST(InfoScreens, SwitchesToggleOnPressAndSetTheFramesGain) {
  struct Case {
    const char* button;
    int GameGlobals::*option;
    const char* event;
    const char* key;
    double on;
  };
  const Case cases[] = {{"but_bgm", &GameGlobals::bgm, "music_gain", "gain", 20},
                        {"but_sfx", &GameGlobals::sfx, "volume", "volume", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    MenuFixture f;
    open_settings(f);
    ASSERT_EQ(f.globals().*c.option, 1);
    EXPECT_EQ(f.element(c.button).frame, 1);
    for (double want : {0.0, c.on}) {
      f.platform().take_events();
      f.press(c.button);
      f.frame();
      const auto set = of_kind(f.platform().take_events(), c.event);
      ASSERT_EQ(set.size(), 1u);
      EXPECT_EQ(set[0][c.key], want);
      EXPECT_EQ(f.globals().*c.option, want > 0 ? 1 : 0);
      EXPECT_EQ(f.element(c.button).frame, want > 0 ? 1 : 0);
      f.release(c.button);
      f.frame();
    }
    // The switches answer on the main and settings screens only.
    f.globals().menu_phase = MenuPhase::how;
    f.tap(c.button);
    EXPECT_EQ(f.globals().*c.option, 1);
  }
}

TEST(InfoScreens, LanguageButtonsChooseOnReleaseAndLightTheChoice) {
  MenuFixture f;
  GameGlobals& g = f.globals();
  g.language = 0;
  g.menu_phase = MenuPhase::language;
  g.menu_go = MenuGo::go_language;
  f.menu().but_eng->opacity = f.menu().but_ind->opacity = 0.8;
  f.frames(60);
  EXPECT_NEAR(f.element("but_eng").opacity, 1, 1e-4);
  EXPECT_NEAR(f.element("but_ind").opacity, 0.1, 1e-4);

  f.press("but_ind");
  f.frame();
  EXPECT_EQ(g.language, 0);
  f.release("but_ind");
  f.frame();
  EXPECT_EQ(g.language, 1);
  f.frames(60);
  EXPECT_NEAR(f.element("but_eng").opacity, 0.1, 1e-4);
  EXPECT_NEAR(f.element("but_ind").opacity, 1, 1e-4);
  // The dim one still answers: it is how the player goes back.
  f.tap("but_eng");
  EXPECT_EQ(g.language, 0);

  // Elsewhere the buttons are only pictures.
  g.menu_phase = MenuPhase::setting;
  f.tap("but_ind");
  EXPECT_EQ(g.language, 0);
}

TEST(InfoScreens, ArtWithWordsShowsTheLanguagesFrame) {
  MenuFixture f;
  for (int language : {0, 1, 0}) {
    SCOPED_TRACE(language);
    f.globals().language = language;
    f.frame();
    int worded = 0;
    const ElementRegistry& elements = f.app().screen().elements();
    for (const std::string& name : elements.names()) {
      const Element& e = *elements.find(name);
      if (e.image->frames == 2 && !e.image->captions.empty()) {
        ++worded;
        EXPECT_EQ(e.frame, language) << name;
      }
    }
    EXPECT_GE(worded, 25);
    EXPECT_EQ(f.element("title").frame, 0);
  }
}

TEST(InfoScreens, TabsLightTheChosenOneAndThePlayButtonNeverActs) {
  MenuFixture f;
  open_how(f);
  GameGlobals& g = f.globals();
  ASSERT_EQ(g.tutorial_phase, 1);
  const struct {
    const char* tab;
    int phase;
  } presses[] = {{"but_tutor_2", 2}, {"but_tutor_3", 3}, {"but_tutor_1", 1}};
  for (const auto& p : presses) {
    // The unlit tabs' buttons are transparent, yet they answer.
    f.press(p.tab);
    f.frame();
    EXPECT_EQ(g.tutorial_phase, p.phase) << p.tab;
    for (int k = 1; k <= 3; ++k) {
      const bool lit = k == p.phase;
      EXPECT_EQ(f.element("but_tutor_" + std::to_string(k)).opacity, lit ? 1 : 0);
      EXPECT_EQ(f.element("tutor_pic_" + std::to_string(k)).frame, lit ? 1 : 0);
    }
    f.release(p.tab);
    f.frame();
  }

  f.menu().but_tutor_play->opacity = 1;
  f.frames(30);
  EXPECT_NEAR(f.element("but_tutor_play").opacity, 0.5, 1e-4);
  f.platform().take_events();
  f.tap("but_tutor_play");
  for (const Json& e : f.platform().take_events())
    EXPECT_TRUE(e["kind"] == "music_gain" || e["kind"] == "volume") << e.dump();
  EXPECT_EQ(g.menu_phase, MenuPhase::how);
  EXPECT_EQ(g.tutorial_phase, 1);

  // Off the how-to screen the tabs do not answer.
  g.menu_phase = MenuPhase::main;
  f.tap("but_tutor_2");
  EXPECT_EQ(g.tutorial_phase, 1);
}

TEST(InfoScreens, TheSocialButtonOpensThePageOnceWhenAPressOnItIsLetGoOnTheMainScreen) {
  MenuFixture f;
  GameGlobals& g = f.globals();
  g.menu_phase = MenuPhase::main;
  g.menu_go = MenuGo::go_main;
  MenuSystem& m = f.menu();
  m.but_fb->y = m.max_hview - 60;
  f.frame();
  f.platform().take_events();
  f.press("but_fb");
  f.frame();
  EXPECT_TRUE(of_kind(f.platform().take_events(), "link").empty());
  f.release("but_fb");
  f.frame();
  const auto links = of_kind(f.platform().take_events(), "link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["address"], std::string(kSocialPage));
  f.frames(5);
  EXPECT_TRUE(of_kind(f.platform().take_events(), "link").empty()) << "once a press";

  // Held and never let go, dragged in, or let go elsewhere: nothing opens.
  const Point on = f.element("but_fb").center();
  const Point off{-500, -500};
  const struct {
    const char* what;
    Point down, up;
    int held;  // frames between
  } strays[] = {
      {"held", on, on, -1},
      {"dragged in", off, on, 3},
      {"let go elsewhere", on, off, 3},
  };
  for (const auto& c : strays) {
    f.platform().move(c.down.x, c.down.y);
    f.platform().press(Button::primary);
    f.frames(c.held < 0 ? 300 : c.held);
    if (c.held >= 0) {
      f.platform().move(c.up.x, c.up.y);
      f.platform().release(Button::primary);
      f.frames(2);
    }
    EXPECT_TRUE(of_kind(f.platform().take_events(), "link").empty()) << c.what;
    if (c.held < 0) {
      f.platform().release(Button::primary);  // let go elsewhere after all
      f.platform().move(off.x, off.y);
      f.frame();
    }
  }
  f.platform().take_events();
  // Every press that is let go on it opens the page once.
  f.tap("but_fb");
  f.tap("but_fb");
  EXPECT_EQ(of_kind(f.platform().take_events(), "link").size(), 2u);

  // Off the main screen it stays shut (the rival screen's slide keeps its phase).
  g.menu_phase = MenuPhase::rival;
  g.menu_go = MenuGo::go_rival;
  f.tap("but_fb");
  EXPECT_TRUE(of_kind(f.platform().take_events(), "link").empty());
}

TEST(InfoScreens, WordsBesideTheScreensFollowTheLanguageAndShowOnlyInView) {
  MenuFixture f;
  GameGlobals& g = f.globals();
  g.play_shell = 1234;
  // As the menu starts, only the shell counter is in view.
  std::vector<DrawText> texts = info_texts(f);
  ASSERT_EQ(texts.size(), 1u);
  const Element& icon = f.element("shell_icon");
  EXPECT_EQ(texts[0].text, "1234");
  EXPECT_EQ(texts[0].font.face, FontFace::numbers);
  EXPECT_TRUE(texts[0].shadow);
  EXPECT_GT(texts[0].x, icon.x + icon.image->width / 2);
  EXPECT_NEAR(texts[0].y, icon.y, 1e-9);

  // Everything in view at once: switches, language buttons half faded in, the how-to panel.
  open_settings(f);
  open_how(f);
  MenuSystem& m = f.menu();
  m.but_eng->opacity = m.but_ind->opacity = 0.4;
  m.shell_icon->y = m.min_hview - 100;
  const struct {
    int language;
    std::vector<std::string> words;
  } cases[] = {
      {0, {"ENGLISH", "INDONESIA", "MUSIC", "SOUND", "COMING SOON", "SOWING", "NEMBAK", "MIKUL"}},
      {1, {"ENGLISH", "INDONESIA", "MUSIK", "SUARA", "SEGERA HADIR", "MENABUR", "NEMBAK", "MIKUL"}},
  };
  for (const auto& c : cases) {
    g.language = c.language;
    texts = info_texts(f);
    EXPECT_EQ(words(texts), c.words);
  }
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_DOUBLE_EQ(texts[0].opacity, 0.4);
  EXPECT_GT(texts[0].y, m.but_eng->y + 70);
  EXPECT_DOUBLE_EQ(texts[4].scale, 0.8);
  EXPECT_NEAR(texts[4].x, m.how_panel->center().x, 1e-9);
  EXPECT_NEAR(texts[4].y, m.how_panel->center().y, 1e-9);

  // Gone from view or transparent, they draw nothing.
  m.but_eng->opacity = m.but_ind->opacity = 0;
  m.but_bgm->x = m.min_wview - 400;
  m.but_sfx->x = m.max_wview + 400;
  m.how_panel->y = m.min_hview - 400;
  for (std::size_t k = 0; k < 3; ++k) m.tutor_pic[k]->y = m.min_hview - 761;
  EXPECT_TRUE(info_texts(f).empty());
}

// Players read it as their savings: out of the other screens' way, it
// comes back with the main screen every time.
TEST(InfoScreens, TheShellCounterComesBackWithTheMainScreen) {
  MenuFixture f;
  f.globals().play_shell = 77;
  const MenuSystem& m = f.menu();
  auto counter_shown = [&] {
    const std::vector<std::string> texts = words(info_texts(f));
    return std::find(texts.begin(), texts.end(), "77") != texts.end();
  };
  ASSERT_TRUE(f.settle(MenuPhase::main));
  for (const char* screen : {"but_play", "but_instruction", "but_setting", "but_play"}) {
    SCOPED_TRACE(screen);
    f.frames(90);
    EXPECT_NEAR(m.shell_icon->y, m.min_hview + menu_layout::kShellDy, 0.5);
    EXPECT_TRUE(counter_shown());
    f.tap(screen);
    f.frames(90);
    EXPECT_FALSE(counter_shown());
    f.back_key();
    ASSERT_TRUE(f.settle(MenuPhase::main));
  }
  // Also behind the quit dialog.
  f.frames(90);
  f.back_key();
  EXPECT_EQ(f.globals().menu_phase, MenuPhase::quit);
  f.frames(60);
  EXPECT_TRUE(counter_shown());
}

}  // namespace
}  // namespace dakon
