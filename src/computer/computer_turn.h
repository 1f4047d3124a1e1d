// The computer's turn as player 2: it reads the board on every frame, names
// a hole when its pacing countdown allows, takes the hole up, sows seed by
// seed on the countdown and resolves its own landing, every outcome waiting
// for the pending-action countdown. The speed button sets the pace.
#pragma once

#include <span>

#include "computer/thinking.h"
#include "engine/element.h"
#include "engine/image_catalogue.h"
#include "match/command.h"
#include "match/play_system.h"

namespace dakon::computer {

// Steps of the frame, in their order.
void read_board(PlaySystem& play);  // the opportunity flags, the scan and the hole statuses
// The choice, the pick-up, the sowing and the landing; expert's choice is its thinking's.
void turn(PlaySystem& play, Thinking& thinking);
// Expert's search of its next choice, a slice a frame, paused or not.
void think(const PlaySystem& play, Thinking& thinking);
// The countdown held in range and its speed; a speed command of the frame
// (the speed button's) moves the mode on, and the button then shows it. It
// is taken only while the pause panel is closed; pause_pos is the screen's,
// since a pause request at the start of the frame opens the panel before
// the match is held.
void pacing(PlaySystem& play, const Commands& commands, Element* but_speed, int pause_pos);

// The speed button, declared against the computer and while a person's
// seeds sow themselves (nothing otherwise);
// the display's fitting keeps it in the view's top-right corner.
Element* declare_speed_button(ElementRegistry& elements, const PlaySystem& play);

// The images the computer places.
std::span<const ImageInfo> images();

// The countdown's fall per 3-frame tick for each speed mode.
double speed_of_mode(int mode);

}  // namespace dakon::computer
