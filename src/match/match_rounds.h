// The steps of a match of more than one round: who began the round, and at
// a round's end either the match's end or the next round's board.
#pragma once

#include "match/play_system.h"

namespace dakon {

struct MatchScore {
  int p1 = 0, p2 = 0;
};

namespace match {

// Step of the frame, before the round's end: notes who began the round and,
// once a round that does not end the match has shown its result, sets the
// next round on the board.
void next_round(PlaySystem& play);

// Whether the round now ending ends the match (always, in a match of one round).
bool match_decided(const MatchState& state);
// The score the match is decided by: the round's stores in a match of one
// round, the two rounds' sum in a pair, the seeds owned in a set.
MatchScore match_score(const MatchState& state);

}  // namespace match
}  // namespace dakon
