// The how-to pages' pictures: a small 5-hole board drawn with the board's
// own art (its wood, its heaps of seeds, its rings and a capture's light),
// the seeds as they lie just after the move the page teaches, and chevrons
// along the path the seeds took.
#pragma once

#include <span>

#include "core/game_globals.h"
#include "engine/draw_list.h"
#include "engine/image_catalogue.h"

namespace dakon::match_screen {

// The pages: 1 sowing (with a relay at its end), 2 nembak, 3 mikul.
inline constexpr int kLessons = 3;

// The board of lesson `lesson` centred on `at`, at `scale` of the match's
// board, in the record's board look, colours and sowing direction.
void draw_lesson_board(int lesson, Point at, double scale, double opacity, const GameGlobals& g,
                       DrawList& out);

// The chevron the pictures draw their paths with.
std::span<const ImageInfo> lesson_images();

// What the pictures show, to be made ahead at their scale.
void lesson_pictures(const GameGlobals& g, double scale, std::vector<Picture>& out);

}  // namespace dakon::match_screen
