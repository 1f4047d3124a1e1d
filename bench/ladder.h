// Matches between the computer's levels, the bots and the reference player
// from given positions, each played from both seats with the rules engine:
// the ladder of strength as players meet it in the middle of a round.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "match/rules_engine.h"

namespace ladder {

using dakon::Grid;
using dakon::MoveRules;

// A board and who is to move on it.
struct Position {
  Grid grid;
  int mover = 1;
  int value = 0;  // the reference's score for the mover, in hundredths of a seed
};

// The positions of a file: a line per position, `#` comments.
std::vector<Position> read_positions(std::istream& in, int holes);
void write_position(std::ostream& out, const Position& p, int holes);

// How positions are drawn: random moves from the opening, a number in
// [fewest, most], with at least `on_rows` percent of the seeds still on the
// rows and N on each; the same seed gives the same list.
struct Draw {
  int fewest = 0, most = 0;  // 0: N and 3N-1
  int on_rows = 50;
};
// Drawn positions kept where a deep search of the reference (`boards`
// boards) finds the side to move within `spread` seeds of even.
std::vector<Position> balanced_positions(int holes, int count, unsigned seed, long boards, int spread,
                                         const Draw& draw);

// Who plays a side: random, greedy, easy, medium, hard, expert (as the game
// plays it), previous (the expert before), reference:MS (MS milliseconds a
// move), reference-boards:N, or expert with options changed,
// expert:budget=N,table=B,scout=0|1,reduce=0|1,late_after=M,late_depth=Q,
// extra=Q,gain=0|1.
class Contender {
 public:
  virtual ~Contender() = default;
  virtual int choose(const Grid& grid, const MoveRules& rules, int side) = 0;
};
std::unique_ptr<Contender> make_contender(const std::string& spec, unsigned seed);
// Whether the text names a player; the reason when it does not.
bool valid_spec(const std::string& spec, std::string& why);

struct Tally {
  int wins = 0, draws = 0, losses = 0;  // a's
  int wins_first = 0;                   // a's wins from the seat that moves first
  long lead = 0;                        // a's seeds ahead at the end, summed
  std::vector<double> a_ms, b_ms;       // every decision's time
  long mismatches = 0;                  // moves where the reference's rules and the engine differ
  std::vector<int> leads;               // a's lead in each match: position i from side 1, then side 2
};

// Each position twice, a in each seat.
Tally play(const std::vector<Position>& positions, int holes, const std::string& a, const std::string& b,
           int threads);

}  // namespace ladder
