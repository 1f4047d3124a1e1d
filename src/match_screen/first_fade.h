// first_fade: the dimming overlay of the match, a black rectangle over the
// whole view that darkens while no one is to move (the hand game, captures,
// hand-overs, the result phases) and clears for play.
#pragma once

#include "engine/draw_list.h"
#include "engine/fields.h"
#include "match/play_system.h"

namespace dakon {

struct FirstFade {
  double pingsut_fade = 0;

  void visit(FieldSink& sink) { sink.field("pingsut_fade", pingsut_fade); }
  void draw(const View& view, DrawList& out) const;
};

namespace match_screen {

// The overlay follows the phase: clear in play and on the game-over panel.
void dim_overlay(const PlaySystem& play, FirstFade& fade);

}  // namespace match_screen
}  // namespace dakon
