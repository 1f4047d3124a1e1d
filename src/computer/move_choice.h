// How the computer names the hole it will take up, by level: easy at
// random; medium and hard on the 7-hole board by the reading's ordered
// preferences; elsewhere, and wherever those preferences name no hole with
// seeds, by the search; expert by its own search on every board.
#pragma once

#include "computer/search.h"
#include "core/states.h"
#include "match/computer_fields.h"

namespace dakon::computer {

// Search strength of easy, medium and hard where the search decides.
SearchLimits search_limits(Difficulty level);

// The hole named, or 0 while no rule names one yet (medium and hard on the
// 7-hole board wait for the fullest-hole scan).
int choose_hole(Difficulty level, const ComputerFields& fields, const Grid& grid, int side,
                const MoveRules& rules, int p1_score, int p2_score);

}  // namespace dakon::computer
