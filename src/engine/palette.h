// The game's named colours, in one place: the words, the brass and the
// ink that every screen's art and texts share. Colours that belong to one
// picture alone (a seed's shadow, a bowl's shade) stay beside that picture.
#pragma once

#include "engine/draw_list.h"

namespace dakon::palette {

// Light words on wood, lacquer and indigo.
inline constexpr Color kCream{246, 236, 214};
// Brass, from its shadowed edge through its body to its lit rim; titles and labels are the lit rim.
inline constexpr Color kBrassDeep{0x7C, 0x58, 0x18};
inline constexpr Color kBrass{0xC9, 0x9A, 0x3B};
inline constexpr Color kBrassLight{0xF2, 0xD2, 0x7A};
// Dark words on gold: dark enough to read, light enough that the words' own shadow shows.
inline constexpr Color kInk{84, 38, 14};
// The quieter words: the rival's turn, a loss.
inline constexpr Color kMist{222, 214, 196};
// Numbers on the light score plaques.
inline constexpr Color kBlack{0, 0, 0};

}  // namespace dakon::palette
