// play_system: the match's state bound to what it plays on: the game's
// record and platform, the tap targets of the board's cells, and the pause
// panel's hold on the match. The rules that act on it are steps of their
// own modules (the turns and the round here, the computer's in computer/),
// which the match screen runs in its fixed order; they read and write the
// state's fields by their own names through this binding.
#pragma once

#include <array>

#include "core/context.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "match/match_state.h"

namespace dakon {

struct PlaySystem : MatchState {
  // The set-up of a match from the record; the holes and stores are
  // declared in the screen's registry.
  PlaySystem(Context context, ElementRegistry& elements);

  // The match as a value, to copy, compare or put back whole.
  MatchState& state() { return *this; }
  const MatchState& state() const { return *this; }

  int holes() const { return n; }
  // The tap target of a cell (index N+1 is the side's store).
  Element& cell(int side, int index) { return *cells[side - 1][index - 1]; }
  const Element& cell(int side, int index) const { return *cells[side - 1][index - 1]; }
  const InputFrame& input() const { return ctx.platform.input.input(); }
  bool against_computer() const { return ctx.globals.play_rival == Rival::AI; }
  void visit(FieldSink& sink);

  Context ctx;

  // 1 while the pause panel holds the match. The panel's, not the match's:
  // it sets and clears it, and a state put back is never held by a panel
  // that is not open.
  int play_pause = 0;

  // Tap targets: the holes and stores of both sides, [side-1][index-1].
  std::array<std::array<Element*, kGridIndices>, 2> cells{};
};

// The tap target's name of a cell: hole:S:K, or store:S for index N+1.
std::string cell_name(int holes, int side, int index);

}  // namespace dakon
