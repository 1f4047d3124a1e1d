// The smaller screens of the title menu: settings, language, about, how to
// play, and the shell counter.
#include "menu/menu_system.h"

namespace dakon::menu {

void audio_toggles(MenuSystem& /*m*/, GameGlobals& /*g*/, const InputFrame& /*in*/) {}
void info_screens(MenuSystem& /*m*/, Context /*ctx*/) {}
void draw_info_texts(const MenuSystem& /*m*/, const GameGlobals& /*g*/, DrawList& /*out*/) {}

}  // namespace dakon::menu
