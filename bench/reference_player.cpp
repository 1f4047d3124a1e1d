/*
 * Picks a move by playing each candidate on a copy of the board and searching the replies, one
 * depth deeper per round, until a limit is hit or nothing is left to see. choose runs the rounds
 * and resets the table, counters and flags that negamax, hash and out_of_time share, so a Player
 * serves one search at a time. play reports who moves next, and a child's value is negated only
 * when the turn has passed.
 */
#include "reference_player.h"

#include <algorithm>
#include <limits>
#include <random>

namespace reference {
namespace {

// Far enough inside int's range that negating a window bound cannot overflow.
constexpr int kInf = std::numeric_limits<int>::max() / 4;
// A power of two, so that key & (kSlots - 1) picks a slot.
constexpr std::size_t kSlots = std::size_t{1} << 20;

}  // namespace

int Board::row(int side) const {
  int total = 0;
  for (int k = 0; k < holes; ++k) total += cell[side][k];
  return total;
}

// The hole must hold seeds, since an empty hand would be judged as if it had landed; both callers
// skip empty holes.
int play(Board& b, int mover, int hole) {
  const int n = b.holes, them = 1 - mover;
  // The circuit from the mover's side: its holes, its store, the other row.
  int side = mover, at = hole;
  int hand = b.cell[side][at];
  b.cell[side][at] = 0;
  for (;;) {
    while (hand > 0) {
      if (side == mover && at < n) {
        ++at;  // the next own hole, or the store after the last
      } else if (side == mover) {
        side = them, at = 0;
      } else if (at < n - 1) {
        ++at;
      } else {
        side = mover, at = 0;  // the other store is passed by
      }
      ++b.cell[side][at];
      --hand;
    }
    if (side == mover && at == n) return b.row(mover) > 0 ? mover : (b.row(them) > 0 ? them : mover);
    int& landed = b.cell[side][at];
    // The count includes the seed just dropped, so more than 1 means the hole was occupied: 3
    // seeds become 4, and all 4 are sown on from the next cell.
    if (landed > 1) {
      hand = landed;
      landed = 0;
      continue;
    }
    if (side == mover) {
      // The rows run in opposite directions: with 7 holes, hole 2 faces hole 4.
      int& facing = b.cell[them][n - 1 - at];
      if (facing > 0) {
        b.cell[mover][n] += facing + landed;
        facing = landed = 0;
      }
    } else if (b.mikul && at > 0 && at < n - 1 && b.cell[them][at - 1] > 0 && b.cell[them][at + 1] > 0) {
      // The end holes are excluded because each lacks a neighbour; at n - 1, at + 1 would be the
      // store. The seed just sown stays.
      b.cell[mover][n] += b.cell[them][at - 1] + b.cell[them][at + 1];
      b.cell[them][at - 1] = b.cell[them][at + 1] = 0;
    }
    // With the other row empty there is no one to hand the turn to.
    return b.row(them) > 0 ? them : mover;
  }
}

Player::Player() : table_(kSlots) {
  std::mt19937_64 random(20240607);
  for (auto& side : zobrist_)
    for (auto& cell : side)
      for (auto& v : cell) v = random();
  side_key_ = random();
}

std::uint64_t Player::hash(const Board& b, int mover) const {
  std::uint64_t h = mover == 1 ? side_key_ : 0;
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k <= b.holes; ++k) h ^= zobrist_[s][k][std::min(b.cell[s][k], 199)];
  return h;
}

// Once set, stopped_ holds until the next choose, so the whole recursion unwinds. The clock is
// read only when boards_ is a multiple of 256.
bool Player::out_of_time() {
  if (stopped_) return true;
  if (board_limit_ > 0 && boards_ >= board_limit_) stopped_ = true;
  if (timed_ && (boards_ & 255) == 0 && std::chrono::steady_clock::now() >= deadline_) stopped_ = true;
  return stopped_;
}

int Player::negamax(const Board& b, int mover, int depth, int alpha, int beta) {
  ++boards_;
  const int them = 1 - mover;
  if (b.over()) return (b.final_store(mover) - b.final_store(them)) * 100;
  if (depth == 0) {
    cut_ = true;
    // Three seeds ahead in the stores and two behind in the rows gives 300 - 60 = 240.
    return (b.cell[mover][b.holes] - b.cell[them][b.holes]) * 100 + (b.row(mover) - b.row(them)) * 30;
  }
  // This 0 is no score: callers test stopped_ before using it.
  if (out_of_time()) return 0;

  const std::uint64_t key = hash(b, mover);
  Slot& slot = table_[key & (kSlots - 1)];
  int tt_move = -1;
  if (slot.key == key) {
    tt_move = slot.move;
    if (slot.depth >= depth && (slot.flag == 0 || (slot.flag == 1 && slot.value >= beta) ||
                                (slot.flag == 2 && slot.value <= alpha))) {
      if (!slot.whole) cut_ = true;
      return slot.value;
    }
  }

  struct Next {
    Board board;
    int mover, hole, rank;
  };
  std::array<Next, 10> next;
  int count = 0;
  for (int k = 0; k < b.holes; ++k) {
    if (b.cell[mover][k] == 0) continue;
    Next& m = next[static_cast<std::size_t>(count++)];
    m.board = b;
    m.mover = play(m.board, mover, k);
    m.hole = k;
    // Banking 3 seeds and keeping the turn ranks 3 * 4 + 8 = 20; the table's move outranks them
    // all.
    m.rank = k == tt_move
                 ? 1 << 20
                 : (m.board.cell[mover][b.holes] - b.cell[mover][b.holes]) * 4 + (m.mover == mover) * 8;
  }
  std::stable_sort(next.begin(), next.begin() + count,
                   [](const Next& x, const Next& y) { return x.rank > y.rank; });

  const int alpha0 = alpha;
  // Cleared so that slot.whole describes this subtree alone, then merged back for the parent.
  const bool cut_above = cut_;
  cut_ = false;
  int best = -kInf, best_move = -1;
  for (int i = 0; i < count; ++i) {
    const Next& m = next[static_cast<std::size_t>(i)];
    const int v = m.mover == mover ? negamax(m.board, mover, depth - 1, alpha, beta)
                                   : -negamax(m.board, m.mover, depth - 1, -beta, -alpha);
    if (stopped_) return 0;
    if (v > best) best = v, best_move = m.hole;
    alpha = std::max(alpha, v);
    if (alpha >= beta) break;
  }
  slot.key = key;
  slot.value = best;
  slot.depth = static_cast<std::int16_t>(depth);
  // Compared with alpha0, because alpha has risen with best.
  slot.flag = best <= alpha0 ? 2 : best >= beta ? 1 : 0;
  slot.move = static_cast<std::int8_t>(best_move);
  slot.whole = !cut_;
  cut_ = cut_above || cut_;
  return best;
}

Choice Player::choose(const Board& b, int mover, const Limits& limits) {
  // The hash covers neither the hole count nor mikul, so entries from another board setup could
  // match wrongly.
  std::fill(table_.begin(), table_.end(), Slot{});
  timed_ = limits.time.count() > 0;
  deadline_ = std::chrono::steady_clock::now() + limits.time;
  board_limit_ = limits.boards;
  boards_ = 0;
  stopped_ = false;
  Choice choice;
  std::vector<int> moves;
  for (int k = 0; k < b.holes; ++k)
    if (b.cell[mover][k] > 0) moves.push_back(k);
  if (moves.empty()) return choice;
  choice.hole = moves[0];
  // A forced move is returned unsearched, with value, depth and boards left at 0.
  if (moves.size() == 1) return choice;
  for (int depth = 1; depth <= 200; ++depth) {
    int best = -kInf, best_move = -1;
    int alpha = -kInf;
    cut_ = false;
    // The best move of the depth before first.
    std::stable_partition(moves.begin(), moves.end(), [&](int k) { return k == choice.hole; });
    for (int k : moves) {
      Board next = b;
      const int who = play(next, mover, k);
      const int v = who == mover ? negamax(next, mover, depth - 1, alpha, kInf)
                                 : -negamax(next, who, depth - 1, -kInf, -alpha);
      if (stopped_) break;
      // Strictly greater, so a tie keeps the move tried earlier.
      if (v > best) best = v, best_move = k;
      alpha = std::max(alpha, v);
    }
    if (stopped_) {
      // The best of the depth before was searched first: a move that beat
      // it before time ran out did so at this depth.
      if (best_move >= 0) choice.hole = best_move;
      break;
    }
    choice.hole = best_move;
    choice.value = best;
    choice.depth = depth;
    // Every line reached the end of the round: deeper sees nothing new.
    if (!cut_) break;
  }
  choice.boards = boards_;
  return choice;
}

}  // namespace reference
