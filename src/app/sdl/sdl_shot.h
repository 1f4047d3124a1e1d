// Drawing a frame into a PNG without a window: the software renderer on an
// off-screen surface of the display's size, the view fitted as on screen.
#pragma once

#include <string>

#include "app/draw_list.h"
#include "app/platform.h"

namespace dakon {

// False when the picture could not be drawn or written.
bool write_shot(const DrawList& list, const View& view, DisplaySize display, const std::string& path);

}  // namespace dakon
