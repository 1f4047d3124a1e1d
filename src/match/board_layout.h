// Where the holes and stores stand, as offsets from the canvas centre, for
// sowing direction `right`; direction `left` mirrors every x.
#pragma once

#include "core/states.h"
#include "engine/draw_list.h"

namespace dakon {

Point hole_offset(int holes, int side, int k, Clock clock);
Point store_offset(int holes, int side, Clock clock);

}  // namespace dakon
