// The three screens, built as they start.
#include <memory>

#include "app/app.h"
#include "app/game_images.h"
#include "app/play_room.h"
#include "core/settings_file.h"

namespace dakon {
namespace {

// Until the splash and the first-run language question exist, the start-up
// screen loads the stored settings (when there are any) and hands over to the
// title menu on its first frame, the way the fade controller's switch does.
class Bumper : public Screen {
 public:
  explicit Bumper(Context context) : Screen(ScreenId::bumper, game_images()), ctx_(context) {}
  void update() override {
    if (done_) return;
    done_ = true;
    if (settings_exist(ctx_.platform.settings)) load_settings(ctx_.globals, ctx_.platform.settings);
    ctx_.globals.menu_go = MenuGo::go_main;
    ctx_.globals.menu_phase = MenuPhase::start;
    ctx_.platform.screens.go_to(ScreenId::menu_start);
  }
  void draw(DrawList& /*out*/) const override {}

 private:
  Context ctx_;
  bool done_ = false;
};

// Until the title menu exists, it starts a match on the board options in
// force at once, with player 1 to move, so that the game can be played from
// its window: between two players first, then against the computer and two
// players in turn each time a match is left for the menu.
class MenuStart : public Screen {
 public:
  explicit MenuStart(Context context) : Screen(ScreenId::menu_start, game_images()), ctx_(context) {}
  void update() override {
    if (done_) return;
    done_ = true;
    GameGlobals& g = ctx_.globals;
    // Fresh from the start-up screen the menu's transition is go_main; back
    // from a match it is still the request that started that match.
    if (g.menu_go == MenuGo::start_play)
      g.play_rival = g.play_rival == Rival::player ? Rival::AI : Rival::player;
    g.menu_go = MenuGo::start_play;
    g.player = 1;
    ctx_.platform.screens.go_to(ScreenId::play_room);
  }
  void draw(DrawList& /*out*/) const override {}

 private:
  Context ctx_;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<Screen> make_screen(ScreenId id, GameGlobals& globals, Platform& platform) {
  const Context context{globals, platform};
  switch (id) {
    case ScreenId::bumper:
      return std::make_unique<Bumper>(context);
    case ScreenId::menu_start:
      return std::make_unique<MenuStart>(context);
    case ScreenId::play_room:
      return std::make_unique<PlayRoom>(context, game_images());
  }
  return std::make_unique<Bumper>(context);
}

}  // namespace dakon
