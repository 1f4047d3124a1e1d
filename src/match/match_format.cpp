/*
 * Decides from a round's format state and its two stores whether the match is over, and if not,
 * builds the next round's state and board. after_round takes the round limit from most_rounds,
 * then a fresh opening board for a pair or refill's board for a set. Results are returned by
 * value, so the caller has to install them.
 */
#include "match/match_format.h"

namespace dakon {

Refill refill(int holes, int owned1, int owned2) {
  Refill r;
  const int owned[2] = {owned1, owned2};
  for (int side = 1; side <= 2; ++side) {
    int left = owned[side - 1];
    for (int k = 1; k <= holes; ++k) {
      // On 7 holes with 45 owned, holes 1 to 6 take 42, hole 7 goes out and 3 stay for the store.
      // Once one hole fails, left stops changing, so the later ones fail too.
      if (left >= holes) {
        r.grid.at(side, k) = holes;
        left -= holes;
      } else {
        r.out.set(side, k);
      }
    }
    r.grid.at(side, store_index(holes)) = left;
  }
  return r;
}

int most_rounds(const FormatState& f) {
  switch (f.format) {
    case MatchFormat::pair:
      return 2;
    case MatchFormat::set:
      return f.set_length;
    case MatchFormat::one:
      break;
  }
  return 1;
}

AfterRound after_round(const FormatState& f, int holes, int store1, int store2) {
  AfterRound a;
  a.total1 = f.format == MatchFormat::pair ? f.total1 + store1 : store1;
  a.total2 = f.format == MatchFormat::pair ? f.total2 + store2 : store2;
  // decided starts out true, so an early return means the match is over.
  if (f.format == MatchFormat::one || f.round >= most_rounds(f)) return a;
  // A player who cannot fill a single hole has lost the set.
  if (f.format == MatchFormat::set && (store1 < holes || store2 < holes)) return a;
  a.decided = false;
  a.next = f;
  ++a.next.round;
  const int other = f.opener == 1 ? 2 : 1;
  if (f.format == MatchFormat::pair) {
    a.next.total1 = a.total1;
    a.next.total2 = a.total2;
    a.next.out = {};
    a.next.opener = other;
    a.grid = opening_grid(holes);
    return a;
  }
  a.next.total1 = store1;
  a.next.total2 = store2;
  // The loser begins; after a level round, the one who did not begin it.
  a.next.opener = store1 < store2 ? 1 : store2 < store1 ? 2 : other;
  const Refill r = refill(holes, store1, store2);
  a.grid = r.grid;
  a.next.out = r.out;
  return a;
}

}  // namespace dakon
