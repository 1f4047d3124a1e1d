// The parametric art of the board, made by code because there is one
// drawing a count or a colour: the seed heaps of the holes and stores, and
// the rings and the track in the eight colours of the colour table.
#pragma once

#include <string>

#include "engine/draw_list.h"

namespace dakon::match_screen {

// The player colour table, by p1_color / p2_color.
Color player_color(int index);

std::string hole_seeds_svg(int count);
std::string store_seeds_svg(int frame);
std::string pick_ring_svg(int color);
std::string hand_ring_svg(int color);
std::string track_svg(int color);

}  // namespace dakon::match_screen
