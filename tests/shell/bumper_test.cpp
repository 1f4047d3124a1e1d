// The start-up screen: the splash, the first-run language question, the
// load on later runs, and the fade to the title menu.
#include <gtest/gtest.h>

#include <fstream>

#include "app/menu_room.h"
#include "core/settings_file.h"
#include "platform/headless/headless_game.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

// A headless game on its own temporary folder, with the events of the whole run gathered for
// counting. The folder is declared before the game so that it exists first and is removed last.
struct StartUp {
  TempDir dir;
  HeadlessGame game{HeadlessOptions{dir.path(), {1280, 752}, 1}};
  std::vector<Json> events;

  GameGlobals& g() { return game.app().globals(); }
  ScreenId screen() { return game.app().screen().id(); }
  // Reads one integer of the current screen by its field name, through the screen's own visit().
  // Groups hands out the sink for the "fade" prefix alone, and the sink copies the number whose
  // name matches. The result is -1 if nothing matched.
  int fade_field(const char* name) {
    int value = -1;
    struct Sink : FieldSink {
      const char* want;
      int* out;
      void number(std::string_view n, int& v) override {
        if (n == want) *out = v;
      }
      void real(std::string_view, double&) override {}
      void flag(std::string_view, bool&) override {}
      void text(std::string_view, std::string&) override {}
      void state(std::string_view, StateRef) override {}
      void grid(std::string_view, std::span<int>, int, int) override {}
    } sink;
    sink.want = name;
    sink.out = &value;
    struct Groups : FieldGroups {
      FieldSink* s;
      FieldSink* group(std::string_view prefix) override { return prefix == "fade" ? s : nullptr; }
    } groups;
    groups.s = &sink;
    game.app().screen().visit(groups);
    return value;
  }
  // The name must belong to the current screen, as the lookup's result is dereferenced unchecked.
  const Element& element(const char* name) { return *game.app().screen().elements().find(name); }
  void frame() {
    game.step();
    for (auto& e : game.platform().take_events()) events.push_back(std::move(e));
  }
  // Gives up silently at the limit, so callers assert the screen afterwards.
  void frames_until(ScreenId id, int limit) {
    for (int i = 0; i < limit && screen() != id; ++i) frame();
  }
  int count(std::string_view kind) const {
    int n = 0;
    for (const auto& e : events) n += e["kind"] == kind;
    return n;
  }
  // Only queues the input: the game takes it in on the next frame(). The button is not released.
  void press(const char* name) {
    const Point at = element(name).center();
    game.platform().move(at.x, at.y);
    game.platform().press(Button::primary);
  }
};

TEST(StartUp, AFirstRunAsksTheLanguageWaitsForItAndWritesItJustBeforeTheMenu) {
  StartUp s;
  // Recording has to be on before the first frame, which is the one that starts the music.
  s.game.platform().set_recording(true);
  s.g().bgm = 0;  // the start-up music plays whatever the switch says
  s.frame();
  ASSERT_EQ(s.count("music"), 1);
  EXPECT_EQ(s.events[0]["track"], "bgm_bumper");
  // The splash shows once the overlay has cleared and fades out from the third tick.
  for (int i = 1; i < 89; ++i) s.frame();
  // The loops count on from the single frame above, so 89 frames have run here. The asserted times
  // fit a tick of 30 frames: still 2 at frame 89, and 4 at frame 120.
  EXPECT_GT(s.element("splash").opacity, 0.99);
  EXPECT_EQ(s.fade_field("bumper_time"), 2);
  for (int i = 89; i < 119; ++i) s.frame();
  EXPECT_LT(s.element("splash").opacity, 0.01);
  EXPECT_DOUBLE_EQ(s.element("but_lang_eng").opacity, 0);
  s.frame();  // frame 120: the decision
  EXPECT_EQ(s.fade_field("bumper_time"), 4);
  EXPECT_EQ(s.fade_field("bumper_count"), 0);
  // It waits without limit.
  for (int i = 0; i < 600; ++i) s.frame();
  EXPECT_EQ(s.screen(), ScreenId::bumper);
  EXPECT_EQ(s.fade_field("bumper_time"), 4);
  EXPECT_EQ(s.count("save"), 0);
  EXPECT_FALSE(settings_exist(s.game.platform().platform().settings));
  EXPECT_EQ(s.g().language, 1);

  s.press("but_lang_eng");
  s.frame();
  // The choice takes effect within the frame of the press, while the screen itself changes only
  // after a fade.
  EXPECT_EQ(s.g().language, 0);
  EXPECT_EQ(s.fade_field("bumper_time"), 5);
  s.frames_until(ScreenId::menu_start, 60);
  ASSERT_EQ(s.screen(), ScreenId::menu_start);
  EXPECT_EQ(s.count("save"), 1);
  EXPECT_EQ(s.count("load"), 0);
  EXPECT_EQ(s.count("interstitial"), 0);
  const auto bytes = s.game.platform().platform().settings.read();
  ASSERT_TRUE(bytes);
  // The saved text is laid over fresh defaults and written out again. Getting the same bytes back
  // shows that the file differs from the defaults in nothing but the language.
  GameGlobals stored;
  default_system(stored);
  apply_settings_text(stored, *bytes);
  EXPECT_EQ(stored.language, 0);
  EXPECT_EQ(settings_text(stored), *bytes);  // the defaults of everything else
  EXPECT_EQ(s.g().menu_go, MenuGo::go_main);
  EXPECT_EQ(s.g().menu_phase, MenuPhase::start);
  EXPECT_DOUBLE_EQ(s.g().alpha, 1);
}

TEST(StartUp, TheLanguageButtonsAnswerOnTheFirstFrameOfTheQuestion) {
  StartUp s;
  for (int i = 0; i < 119; ++i) s.frame();
  s.press("but_lang_ind");  // still transparent
  s.frame();
  // The press lands on frame 120, the one that opens the question, so the time passes through 4 to
  // 5 in a single frame. This is the check that proves the button answered, since language is 1 by
  // default as well.
  EXPECT_EQ(s.fade_field("bumper_time"), 5);
  EXPECT_EQ(s.g().language, 1);
}

TEST(StartUp, ALaterRunLoadsAndNeverAsks) {
  StartUp s;
  // The file is written after the game is built but before its first frame. The stream is a
  // temporary, so it is closed and flushed at the end of this statement.
  std::ofstream(s.dir.path() / "zomar_data.ini")
      << "[setting]\nlanguage = 0\nbgm = 0\n[shop]\nshell = 12\n[game_setup]\nmikul = on\n";
  s.game.platform().set_recording(true);
  s.frames_until(ScreenId::menu_start, 300);
  ASSERT_EQ(s.screen(), ScreenId::menu_start);
  // Loaded on every frame of the fade to black, never saved.
  EXPECT_GT(s.count("load"), 1);
  EXPECT_EQ(s.count("save"), 0);
  EXPECT_EQ(s.g().language, 0);
  EXPECT_EQ(s.g().bgm, 0);
  EXPECT_EQ(s.g().play_shell, 12);
  EXPECT_EQ(s.g().play_mikul_mode, Switch::on);
  // The decision falls at frame 120, which leaves fewer than 40 frames for the fade: a stop at the
  // question would overrun this.
  EXPECT_LT(s.game.app().frame_number(), 160);
}

}  // namespace
}  // namespace dakon
