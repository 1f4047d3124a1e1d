// The rounds of a match: one round as always, a fair pair (two rounds on one
// board, each player beginning one, the seeds of both summed), or a set in
// the old way (after each round every player fills his holes in order, N
// seeds each, from what he owns; a hole he cannot fill is out of play next
// round; the loser of a round begins the next; it ends when a player cannot
// fill a single hole or after the rounds chosen, the larger holding winning).
#pragma once

#include "core/format_choice.h"
#include "match/board.h"

namespace dakon {

struct FormatState {
  MatchFormat format = MatchFormat::one;
  int set_length = 5;  // the rounds a set lasts at most: 3, 5 or 7
  int round = 1;       // the round under way, from 1
  int opener = 0;      // who began this round; 0 while the hand game decides
  // A pair: the seeds of the rounds before this one. A set: the seeds each
  // player owned after the round before (0 in the first round).
  int total1 = 0, total2 = 0;
  OutOfPlay out;  // holes out of play in this round (a set's only)

  bool operator==(const FormatState&) const = default;
};

// A set's board for the next round: each player's seeds fill his holes from
// hole 1 on, N to a hole; what cannot fill one more stays in his store.
struct Refill {
  Grid grid;
  OutOfPlay out;
};
Refill refill(int holes, int owned1, int owned2);

// What follows a round that ended with these stores (its rows swept).
struct AfterRound {
  bool decided = true;         // the match is over
  int total1 = 0, total2 = 0;  // the match's score so far, this round's included
  // When it goes on: the next round's state.
  FormatState next;
  Grid grid;
};
AfterRound after_round(const FormatState& format, int holes, int store1, int store2);

// The rounds a match of this format may have at most.
int most_rounds(const FormatState& format);

}  // namespace dakon
