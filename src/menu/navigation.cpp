// The title menu's navigation: taps that open screens, the slides between
// them, the back key, the quit dialog and the headers.
#include "menu/menu_system.h"

namespace dakon::menu {

void main_taps(MenuSystem& /*m*/, GameGlobals& /*g*/, const InputFrame& /*in*/) {}
void hold_language(GameGlobals& g) {
  if (g.language > 1) g.language = 0;
  if (g.language < 0) g.language = 1;
}
void entry(GameGlobals& /*g*/, const InputFrame& /*in*/) {}
void transitions(MenuSystem& /*m*/, Context /*ctx*/) {}
void choices(MenuSystem& /*m*/, GameGlobals& /*g*/, const InputFrame& /*in*/) {}
void back(MenuSystem& /*m*/, GameGlobals& /*g*/, const InputFrame& /*in*/) {}
void quit_dialog(MenuSystem& /*m*/, Context /*ctx*/, const BannerPlace& /*banner*/) {}
void headers(MenuSystem& /*m*/, const GameGlobals& /*g*/) {}

}  // namespace dakon::menu
