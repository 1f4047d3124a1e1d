// What each screen offers the keyboard's and the controller's focus on a
// frame: the buttons that answer a press now, and on the match the cells
// the mover may play (a panel over the match offers its buttons alone).
#pragma once

#include "engine/screen.h"
#include "shell/focus_system.h"

namespace dakon {

FocusTargets focus_targets(const Screen& screen, const View& view);

}  // namespace dakon
