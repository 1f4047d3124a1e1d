// The board as the players see it: the scores read from the stores, and the
// holes and stores with their counts (a plain board until the carved
// artwork and the seed heaps arrive).
#pragma once

#include "engine/draw_list.h"
#include "match/play_system.h"

namespace dakon::match_screen {

// Step of the frame: the scores are the stores.
void scores(PlaySystem& play);

void draw_board(const PlaySystem& play, DrawList& out);

}  // namespace dakon::match_screen
