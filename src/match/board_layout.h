// Where the holes and stores stand, as offsets from the canvas centre, for
// sowing direction `right`; direction `left` mirrors every x.
#pragma once

#include "app/draw_list.h"
#include "core/states.h"

namespace dakon {

Point hole_offset(int holes, int side, int k, Clock clock);
Point store_offset(int holes, int side, Clock clock);

}  // namespace dakon
