// Hurrying a sowing that plays itself: a tap on the board while the
// computer sows (or while a person's seeds sow themselves) makes the rest of
// that turn go at once, every seed through the same steps at one a frame,
// relays, landings and extra choices included; the next turn has the usual
// pace again. Only the countdowns are cut short: what is chosen and where
// each seed goes are the rules' as ever. On the match's first long turn of
// the computer's a line says that a tap hurries it.
#pragma once

#include "engine/draw_list.h"
#include "engine/view_fit.h"
#include "match/play_system.h"

namespace dakon {

struct Hurry {
  bool on = false;         // the turn being played goes at once
  int mover = 0;           // whose turn that is
  long frames = 0;         // frames of the computer's turn so far
  bool hinted = false;     // the hint has been shown in this match
  bool hint_done = false;  // and its turn is over
  double hint = 0;         // its opacity
};

namespace match_screen {

// A turn that sows itself now: the computer's, or a person's whose seeds
// are sown for them (`self_sown`).
bool sows_itself(const PlaySystem& play, bool self_sown);

// Before the moves of the frame: a tap on a cell of the board while a turn
// sows itself hurries it; while it is hurried, its countdowns stand at
// their end. `tapped` is whether the frame pressed a cell.
void hurry(Hurry& hurry, PlaySystem& play, bool tapped, bool self_sown);
// Whether the frame pressed a cell of the board, with either button.
bool board_tapped(const PlaySystem& play);
// After the moves: a turn that has ended is no longer hurried; the hint
// fades in on the first long turn of the computer's and out again.
void after_hurry(Hurry& hurry, const PlaySystem& play);

void draw_hurry_hint(const Hurry& hurry, const PlaySystem& play, const View& view, double ui_scale,
                     DrawList& out);

}  // namespace match_screen
}  // namespace dakon
