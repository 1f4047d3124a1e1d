// The rules engine: plays one whole move from a board, without frames or
// taps: the pick-up, the sowing round the circuit, every relay, the capture
// (nembak), the mikul when it is played, and where the move ended. It is the
// oracle the frame-driven match is checked against and the move generator of
// the computer's search.
#pragma once

#include "match/board.h"

namespace dakon {

enum class MoveEnd {
  store,      // last seed in the own store: the mover chooses again while the own row holds seeds
  nembak,     // landed in an empty own hole facing seeds: both went into the own store
  mikul,      // landed in an empty middle hole of the opponent: its neighbours went into the own store
  turn_over,  // landed in an empty hole with nothing to take
};

struct MoveOutcome {
  MoveEnd end = MoveEnd::turn_over;
  Cell landing;      // where the last seed fell
  int relays = 0;    // how many times seeds were taken up again
  int captured = 0;  // seeds a nembak or mikul moved into the store
};

struct MoveRules {
  int holes = 7;
  bool mikul = false;
  OutOfPlay out{};  // holes a set has taken out of play: sowing passes them by
};

// Plays own hole `hole` of `mover`, which must hold seeds.
MoveOutcome play_move(Grid& grid, const MoveRules& rules, int mover, int hole);

// Plays the rest of a move under way: `hand` seeds still to sow after the
// cell at circuit position `position` (1..2N+1) of `mover`, or with an empty
// hand, the landing there still to resolve. The grid holds every seed sown
// so far. A landing already resolved (a capture taken) reads as a turn
// over, which hands the turn on as the capture did.
MoveOutcome finish_move(Grid& grid, const MoveRules& rules, int mover, int position, int hand);

// Who is to move after a move, by the hand-over rules: the mover again after
// a last seed in the own store with the own row holding seeds, or when the
// opponent's row is empty; otherwise the opponent.
int next_mover(const Grid& grid, int holes, int mover, const MoveOutcome& outcome);

// The seeds still in each row go to that row's owner at the end of a round.
// Returns the final stores after that sweep.
struct FinalStores {
  int p1 = 0, p2 = 0;
};
FinalStores final_stores(const Grid& grid, int holes);

}  // namespace dakon
