// The title menu on the headless platform, driven frame by frame from a test.
#pragma once

#include <stdexcept>
#include <string>

#include "app/menu_room.h"
#include "platform/headless/headless_game.h"
#include "support/temp_dir.h"

namespace dakon {

class MenuFixture {
 public:
  // The menu as the start-up screen leaves it: main screen sliding in.
  explicit MenuFixture(DisplaySize display = {1280, 752}, std::uint64_t seed = 1)
      : game_(HeadlessOptions{dir_.path(), display, seed}) {
    game_.app().globals().menu_go = MenuGo::go_main;
    game_.app().globals().menu_phase = MenuPhase::start;
    game_.go_to(ScreenId::menu_start);
  }

  MenuRoom& room() { return dynamic_cast<MenuRoom&>(game_.app().screen()); }
  MenuSystem& menu() { return room().menu(); }
  GameGlobals& globals() { return game_.app().globals(); }
  HeadlessPlatform& platform() { return game_.platform(); }
  App& app() { return game_.app(); }
  const std::filesystem::path& data_dir() const { return dir_.path(); }

  void frame() { game_.step(); }
  void frames(int n) {
    for (int i = 0; i < n && !app().ended(); ++i) frame();
  }
  // Runs frames until the condition holds; false when it never did within `limit`.
  template <class Cond>
  bool until(Cond cond, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (cond()) return true;
      if (app().ended()) return false;
      frame();
    }
    return cond();
  }
  bool settle(MenuPhase phase, int limit = 600) {
    return until([&] { return globals().menu_phase == phase; }, limit);
  }

  const Element& element(const std::string& name) {
    const Element* e = app().screen().elements().find(name);
    if (!e) throw std::runtime_error("no element " + name);
    return *e;
  }
  // Presses the primary button on an element; the next frame sees it.
  void press(const std::string& name) {
    const Point at = element(name).center();
    platform().move(at.x, at.y);
    platform().press(Button::primary);
  }
  void release(const std::string& name) {
    const Point at = element(name).center();
    platform().move(at.x, at.y);
    platform().release(Button::primary);
  }
  // Press, a frame, release, a frame: as dakon-sim's tap.
  void tap(const std::string& name) {
    press(name);
    frame();
    release(name);
    frame();
  }
  // The back key down, a frame, up, a frame.
  void back_key() {
    platform().back_press();
    frame();
    platform().back_release();
    frame();
  }

 private:
  TempDir dir_;
  HeadlessGame game_;
};

}  // namespace dakon
