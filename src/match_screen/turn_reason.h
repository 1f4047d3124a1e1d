// Why a move stopped, said in a short line: under the turn banner on each
// player's panel while the turn passes, and beside the mover's row while the
// same player moves again after a last seed in the store. The reason is the
// rules' own (the match's turn_end); this only words and places it.
#pragma once

#include <string>

#include "engine/draw_list.h"
#include "engine/fields.h"
#include "match/play_system.h"
#include "match_screen/banners.h"

namespace dakon {

struct TurnReason {
  // The "move again" line beside the mover's row, and the player it faces.
  double opacity = 0;
  int player = 1;
  void visit(FieldSink& sink);
};

// The line's font: the display face, a size below the banners'.
inline constexpr Font kReasonFont{FontFace::display, 30};
// Below the ribbon of the turn banner, on the panel.
inline constexpr double kReasonBelowBanner = 92;

namespace match_screen {

// The words for a reason in a language; empty for none.
std::string reason_text(TurnEnd why, int seeds, int language);

// Step of the frame, after the banners' fades: the "move again" line's fade.
void turn_reason(TurnReason& reason, const PlaySystem& play);

void draw_turn_reason(const TurnReason& reason, const Banners& banners, const PlaySystem& play,
                      DrawList& out);

}  // namespace match_screen
}  // namespace dakon
