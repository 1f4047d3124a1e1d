// What a match of more than one round adds to the board: a carved wooden
// plug over each hole out of play, the round and the running totals between
// the rows, and the round and the match's total on the result panels and
// the game-over panel.
#pragma once

#include <string>

#include "engine/draw_list.h"
#include "match/play_system.h"
#include "match_screen/banners.h"
#include "match_screen/pause_panels.h"

namespace dakon {

// The plug's picture, in the board's wood with a lacquer band.
std::string hole_cover_svg(int frame);

namespace match_screen {

void draw_out_of_play(const PlaySystem& play, DrawList& out);
void draw_round_texts(const Banners& banners, const PlaySystem& play, DrawList& out);
// On the game-over panel's wooden frame: the match's last round and its total.
void draw_match_total(const PausePanels& pause, const PlaySystem& play, DrawList& out);

}  // namespace match_screen
}  // namespace dakon
