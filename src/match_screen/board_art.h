// The parametric art of the board, made by code because there is one
// drawing a count or a colour: the seed heaps of the holes and stores, and
// the rings and the track in the eight colours of the colour table.
#pragma once

#include <string>
#include <string_view>

#include "engine/draw_list.h"

namespace dakon::match_screen {

// The player colour table, by p1_color / p2_color.
Color player_color(int index);

// How a hole's heap lies on the board, chosen by the hole's place so that a
// row of equal counts does not look stamped: one of three layings of the
// seeds (three images, each a heap for every count), as drawn or mirrored
// across the light's diagonal (a flip and a quarter turn), which keeps every
// seed lit from the top left. Drawing only; the same for the whole match.
struct HeapLook {
  std::string_view image;
  double rotation = 0;  // degrees, as an element turns
  double scale_y = 1;   // -1: mirrored before the turn
};
HeapLook heap_look(int side, int index);

std::string hole_seeds_svg(int count);
std::string hole_seeds_b_svg(int count);
std::string hole_seeds_c_svg(int count);
std::string store_seeds_svg(int frame);
std::string pick_ring_svg(int color);
// The table every screen stands on: teak planks with a soft vignette, one
// opaque picture stretched over the view (upright for a view taller than wide).
std::string table_svg(int frame);
std::string table_tall_svg(int frame);
DrawImage table_under(const View& view);
std::string hand_ring_svg(int color);
// The badge beside the hand ring that carries the number of seeds in hand.
std::string hand_badge_svg(int color);
std::string track_svg(int color);
// A single seed on its way across the board, in a few turns.
std::string flying_seed_svg(int frame);
// The light round a hole whose seeds a capture takes, in the eight colours.
std::string capture_glow_svg(int color);

}  // namespace dakon::match_screen
