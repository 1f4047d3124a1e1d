// A yardstick for the computer's strength that shares none of its code: its
// own model of the board and of a whole move (sowing round the circuit,
// relays, captures, mikul, extra turns, the sweep at the end), and its own
// iterative-deepening alpha-beta with a transposition table, limited by
// time or by boards. The benchmarks check every move it plays against the
// game's rules engine, so both agree on the rules they measure by.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace reference {

// Sides 0 and 1; cells 0..N-1 the holes, N the store.
struct Board {
  int holes = 7;
  bool mikul = true;
  std::array<std::array<int, 10>, 2> cell{};

  int row(int side) const;
  bool over() const { return row(0) == 0 || row(1) == 0; }
  // The stores once every row has gone to its owner.
  int final_store(int side) const { return cell[side][holes] + row(side); }
};

// Plays hole `hole` (0-based) of `mover`; returns who moves next.
int play(Board& board, int mover, int hole);

struct Limits {
  std::chrono::milliseconds time{0};  // 0: no time limit
  long boards = 0;                    // 0: no board limit
};

struct Choice {
  int hole = -1;    // 0-based
  int value = 0;    // for the mover, in hundredths of a seed
  int depth = 0;    // the deepest depth completed
  long boards = 0;  // boards looked at
};

class Player {
 public:
  Player();
  Choice choose(const Board& board, int mover, const Limits& limits);

 private:
  struct Slot {
    std::uint64_t key = 0;
    int value = 0;
    std::int16_t depth = -1;
    std::int8_t flag = 0;  // 0 exact, 1 at least, 2 at most
    std::int8_t move = -1;
    bool whole = false;  // every line below reached the end of the round
  };
  int negamax(const Board& b, int mover, int depth, int alpha, int beta);
  std::uint64_t hash(const Board& b, int mover) const;
  bool out_of_time();

  std::vector<Slot> table_;
  std::array<std::array<std::array<std::uint64_t, 200>, 10>, 2> zobrist_{};
  std::uint64_t side_key_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  bool timed_ = false;
  long board_limit_ = 0;
  long boards_ = 0;
  bool stopped_ = false;
  bool cut_ = false;  // some line was cut by the depth
};

}  // namespace reference
