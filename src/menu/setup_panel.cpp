// The game setup panel: eight options, each a card with its label above,
// its preview on it and its value's name under it.
#include "menu/menu_system.h"

namespace dakon::menu {

void setup_panel(MenuSystem& /*m*/, GameGlobals& /*g*/, const InputFrame& /*in*/) {}
void draw_setup_texts(const MenuSystem& /*m*/, const GameGlobals& /*g*/, DrawList& /*out*/) {}

}  // namespace dakon::menu
