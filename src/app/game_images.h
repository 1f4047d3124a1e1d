// Every image of the game in one catalogue, put together from the tables of
// the modules that place them; and the pictures each screen may show, named
// ahead so that the renderer can make them before their first frame.
#pragma once

#include <array>
#include <vector>

#include "core/game_globals.h"
#include "engine/draw_list.h"
#include "engine/image_catalogue.h"

namespace dakon {

const ImageCatalogue& game_images();

// Every picture of the title menu, its words in the record's language.
void menu_pictures(const GameGlobals& g, std::vector<Picture>& out);
// Every picture of a match set up as the record says: its board and deck,
// the seeds of every count, the players' rings, the hand game, banners and
// panels; the result's banners and panel only once the round is `ending`;
// the stores' heaps near the seeds the two `stores` hold.
void match_pictures(const GameGlobals& g, bool ending, std::array<int, 2> stores, std::vector<Picture>& out);

}  // namespace dakon
