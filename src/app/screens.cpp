// The three screens and the controllers each one runs, in running order.
#include <memory>

#include "app/app.h"
#include "computer/computer_turn.h"
#include "core/settings_file.h"
#include "match/play_system.h"
#include "match_screen/first_fade.h"

namespace dakon {
namespace {

// Until the splash and the first-run language question exist, the start-up
// screen loads the stored settings (when there are any) and hands over to the
// title menu on its first frame, the way the fade controller's switch does.
class StartupHandoff : public Controller {
 public:
  explicit StartupHandoff(Context context) : ctx_(context) {}
  void update() override {
    if (done_) return;
    done_ = true;
    if (settings_exist(ctx_.platform.settings)) load_settings(ctx_.globals, ctx_.platform.settings);
    ctx_.globals.menu_go = MenuGo::go_main;
    ctx_.globals.menu_phase = MenuPhase::start;
    ctx_.platform.screens.go_to(ScreenId::menu_start);
  }

 private:
  Context ctx_;
  bool done_ = false;
};

class BumperScreen : public Screen {
 public:
  explicit BumperScreen(Context context) : Screen(ScreenId::bumper), handoff_(context) { add(handoff_); }

 private:
  StartupHandoff handoff_;
};

class MenuScreen : public Screen {
 public:
  explicit MenuScreen(Context /*context*/) : Screen(ScreenId::menu_start) {}
};

class PlayRoomScreen : public Screen {
 public:
  explicit PlayRoomScreen(Context context)
      : Screen(ScreenId::play_room),
        first_fade_(context),
        computer_(context),
        play_(context, first_fade_.pingsut_fade, computer_) {
    add(play_);
    add(first_fade_);
  }

 private:
  // Built before the match, which holds references to both.
  FirstFade first_fade_;
  ComputerTurn computer_;
  PlaySystem play_;
};

}  // namespace

std::unique_ptr<Screen> make_screen(ScreenId id, Context context) {
  switch (id) {
    case ScreenId::bumper:
      return std::make_unique<BumperScreen>(context);
    case ScreenId::menu_start:
      return std::make_unique<MenuScreen>(context);
    case ScreenId::play_room:
      return std::make_unique<PlayRoomScreen>(context);
  }
  return std::make_unique<BumperScreen>(context);
}

}  // namespace dakon
