#include "computer/search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace dakon {
namespace {

constexpr int kInfinity = std::numeric_limits<int>::max() / 2;
// Depth is counted in quarters of a move.
constexpr int kMove = 4;
// About what a depth costs against the one before, its moves ordered by that one.
constexpr long kGrowth = 3;
// Boards whose every move leads to a board scored at once are not kept in
// the table: scoring them again costs less than the memory they would take.
constexpr int kUnkeptDepth = 2;

enum class Bound : std::uint8_t { exact, lower, upper };

// A board met, in eight bytes so that the table stays in the caches.
struct Entry {
  std::uint32_t check = 0;  // the upper half of the board's key
  std::int16_t value = 0;
  std::uint8_t depth = 0;  // quarters of a move, or kSolved
  std::uint8_t used : 1 = 0;
  std::uint8_t bound : 2 = 0;
  std::uint8_t hole : 5 = 0;  // the best move found, tried first when the board comes again
};
static_assert(sizeof(Entry) == 8);
// Searched to the end of the round on every line: true at any depth.
constexpr std::uint8_t kSolved = 255;

// One odd multiplier a cell of the grid, so that the key is a sum the
// processor adds up in parallel, then mixed.
constexpr std::array<std::uint64_t, 2 * kGridIndices + 1> kKeyFactors = [] {
  std::array<std::uint64_t, 2 * kGridIndices + 1> f{};
  std::uint64_t x = 0x9e3779b97f4a7c15ULL;
  for (auto& v : f) {
    x += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    v = (z ^ (z >> 31)) | 1;
  }
  return f;
}();

std::uint64_t key_of(const Grid& g, int mover) {
  std::uint64_t h = kKeyFactors[2 * kGridIndices] * static_cast<std::uint64_t>(mover);
  for (std::size_t i = 0; i < g.cells.size(); ++i)
    h += kKeyFactors[i] * static_cast<std::uint64_t>(g.cells[i]);
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 32;
  return h;
}

bool over(const Grid& g, int holes) { return g.row_empty(1, holes) || g.row_empty(2, holes); }

struct Child {
  Grid grid;
  int mover;
  int hole;
  int order;          // the higher, the sooner it is tried
  std::uint64_t key;  // 0 when not worked out
};

// One board on the line being searched, and how far its moves have got.
struct Frame {
  enum class Stage : std::uint8_t { enter, next_move, move_done };
  Grid grid;
  int mover = 1;
  int depth = 0;
  int alpha = 0, beta = 0;
  Stage stage = Stage::enter;

  int alpha_in = 0;
  int best = 0, best_hole = 0;
  int first = 0;  // the table's move, tried alone before the others
  bool horizon_before = false;
  std::uint64_t key = 0;
  // Near the leaves the moves are played one by one in hole order, since
  // ordering them would cost as much as scoring them; further up all are
  // played first and tried in order.
  bool ordered = false;
  bool first_done = false;
  int next = 0;    // the next hole, or the next of the ordered moves
  int count = -1;  // ordered moves played; -1 while not yet played
  std::array<Child, kGridIndices> moves;
  std::array<int, kGridIndices> order;
  // The move under search, and whether it is only being tested for beating alpha.
  int hole = 0;
  int child_mover = 0;
  bool scouting = false;
  bool reduced = false;
  int tried = 0;

  const Child& move(int i) const {
    return moves[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
  }
};

}  // namespace

struct Search::State {
  MoveRules rules;
  int root_side = 1;
  SearchOptions options;
  long nodes = 0;
  bool aborted = false;
  bool horizon = false;  // some line was cut by the depth rather than ended by the round
  bool finished = true;
  SearchResult result;

  std::vector<Entry> table;

  std::vector<Frame> stack;
  int top = -1;  // the frame being searched; -1 between root moves
  int ret = 0;   // the value the frame just left returned

  // The root: its moves in the order of the latest depth, and that depth's progress.
  std::array<Child, kGridIndices> roots;
  std::array<int, kGridIndices> root_order;
  int root_count = 0;
  int depth = 0;  // quarters of a move
  int at = 0;     // the root move being searched
  int best = 0, best_hole = 0, best_at = 0;
  int alpha = 0;  // the window's lower edge for the root move under search
  bool root_scouting = false;
  bool depth_begun = false;
  long depth_start = 0, last_depth = 0;

  const Child& root(int i) const {
    return roots[static_cast<std::size_t>(root_order[static_cast<std::size_t>(i)])];
  }

  // ---- Scoring ----

  // A board's value for `mover` where the search stops, in quarters of a
  // seed: once a row is empty, the final stores; before that, a seed in the
  // store counts four times one still in a row, which may yet be captured
  // or sown across.
  int estimate(const Grid& g, int mover) const {
    const int n = rules.holes, other = other_side(mover);
    if (over(g, n)) {
      const FinalStores f = final_stores(g, n);
      return (mover == 1 ? f.p1 - f.p2 : f.p2 - f.p1) * 4;
    }
    return (g.store(mover, n) - g.store(other, n)) * 4 + g.row_total(mover, n) - g.row_total(other, n);
  }

  // ---- Moves ----

  int order_of(const Grid& before, const Child& c, int mover) const {
    const int gain = c.grid.store(mover, rules.holes) - before.store(mover, rules.holes);
    const int extra = c.mover == mover ? 1 : 0;
    return options.gain_first ? gain * 2 + extra : gain + extra;
  }

  // Plays every move of `mover` but `skip` into `moves`, in the order to
  // try them; `left` is the depth left at `g`, 0 at the root.
  int children(const Grid& g, int mover, int skip, int left, std::array<Child, kGridIndices>& moves,
               std::array<int, kGridIndices>& order) const {
    const int n = rules.holes;
    int count = 0;
    for (int k = 1; k <= n; ++k) {
      if (k == skip || g.at(mover, k) == 0) continue;
      Child& c = moves[static_cast<std::size_t>(count)];
      c.grid = g;
      const MoveOutcome outcome = play_move(c.grid, rules, mover, k);
      c.mover = next_mover(c.grid, n, mover, outcome);
      c.hole = k;
      c.order = order_of(g, c, mover);
      c.key = 0;
      if (!table.empty() && left - (c.mover == mover ? options.extra_turn : kMove) > kUnkeptDepth) {
        // Its slot fetched while the others are played.
        c.key = key_of(c.grid, c.mover);
        __builtin_prefetch(&table[c.key & (table.size() - 1)]);
      }
      // Into place after every move that orders as high: equal moves keep hole order.
      int i = count;
      for (; i > 0 && moves[static_cast<std::size_t>(order[static_cast<std::size_t>(i - 1)])].order < c.order;
           --i)
        order[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(i - 1)];
      order[static_cast<std::size_t>(i)] = count++;
    }
    return count;
  }

  // ---- The line being searched ----

  Frame& push(const Grid& grid, int mover, int depth_left, int lo, int hi) {
    Frame& f = stack[static_cast<std::size_t>(++top)];
    f.grid = grid;
    f.mover = mover;
    f.depth = depth_left;
    f.alpha = lo;
    f.beta = hi;
    f.key = 0;
    f.stage = Frame::Stage::enter;
    return f;
  }

  // The child of `parent` just played into the next frame: its depth and
  // its window, from the parent's side, only tested against alpha when scouting.
  void descend(Frame& parent, bool scouting, bool reduced = false) {
    Frame& c = stack[static_cast<std::size_t>(top + 1)];
    parent.scouting = scouting;
    parent.reduced = reduced;
    parent.stage = Frame::Stage::move_done;
    ++top;
    c.stage = Frame::Stage::enter;
    c.mover = parent.child_mover;
    if (reduced) {
      // A late move that hands the turn over, looked at a move shallower
      // only to see that it is no better.
      c.depth = parent.depth - 2 * kMove;
      c.alpha = -parent.alpha - 1;
      c.beta = -parent.alpha;
    } else if (c.mover == parent.mover) {
      c.depth = parent.depth - options.extra_turn;
      c.alpha = parent.alpha;
      c.beta = scouting ? parent.alpha + 1 : parent.beta;
    } else {
      c.depth = parent.depth - kMove;
      c.alpha = scouting ? -parent.alpha - 1 : -parent.beta;
      c.beta = -parent.alpha;
    }
  }

  // Leaves the frame on top with its value.
  void leave(int value) {
    ret = value;
    --top;
  }

  Entry& slot(std::uint64_t key) { return table[key & (table.size() - 1)]; }
  static std::uint32_t check_of(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }

  void store(Frame& f) {
    const bool cut = horizon;
    horizon = f.horizon_before || cut;
    if (table.empty() || f.depth <= kUnkeptDepth) return;
    Entry& entry = slot(f.key);
    const bool same = entry.used && entry.check == check_of(f.key);
    // The slot goes to the deeper search of the two.
    if (!same || entry.depth <= f.depth || !cut) {
      entry.check = check_of(f.key);
      entry.value = static_cast<std::int16_t>(f.best);
      entry.depth = cut ? static_cast<std::uint8_t>(f.depth) : kSolved;
      entry.used = 1;
      const Bound bound = f.best >= f.beta       ? Bound::lower
                          : f.best <= f.alpha_in ? Bound::upper
                                                 : Bound::exact;
      entry.bound = static_cast<std::uint8_t>(bound);
      entry.hole = static_cast<std::uint8_t>(f.best_hole);
    }
  }

  // Runs the line until its first frame is left (true, its value in `ret`),
  // or until the budget is spent or `stop` boards are reached (false).
  bool run(long stop) {
    const int n = rules.holes;
    for (;;) {
      Frame& f = stack[static_cast<std::size_t>(top)];
      switch (f.stage) {
        case Frame::Stage::enter: {
          if (options.budget > 0 && nodes >= options.budget) {
            aborted = true;
            return false;
          }
          if (nodes >= stop) return false;
          ++nodes;
          if (over(f.grid, n)) {
            leave(estimate(f.grid, f.mover));
            break;
          }
          if (f.depth <= 0) {
            horizon = true;
            leave(estimate(f.grid, f.mover));
            break;
          }
          f.first = 0;
          if (!table.empty() && f.depth > kUnkeptDepth) {
            if (f.key == 0) f.key = key_of(f.grid, f.mover);
            const Entry& entry = slot(f.key);
            if (entry.used && entry.check == check_of(f.key)) {
              f.first = entry.hole;
              const auto bound = static_cast<Bound>(entry.bound);
              const bool enough = bound == Bound::exact || (bound == Bound::lower && entry.value >= f.beta) ||
                                  (bound == Bound::upper && entry.value <= f.alpha);
              if (entry.depth >= f.depth && enough) {
                // A value that stopped at a depth still does.
                if (entry.depth != kSolved) horizon = true;
                leave(entry.value);
                break;
              }
            }
          }
          if (f.first != 0 && f.grid.at(f.mover, f.first) == 0) f.first = 0;
          f.alpha_in = f.alpha;
          f.horizon_before = horizon;
          horizon = false;
          f.best = -kInfinity;
          f.best_hole = 0;
          f.ordered = f.depth > kMove;
          f.first_done = f.first == 0;
          f.next = f.ordered ? 0 : 1;
          f.count = -1;
          f.tried = 0;
          f.stage = Frame::Stage::next_move;
          break;
        }
        case Frame::Stage::next_move: {
          Frame& c = stack[static_cast<std::size_t>(top + 1)];
          int hole = 0;
          if (!f.first_done) {
            // The table's move first, alone: when it cuts the search off,
            // the other moves need not even be played.
            f.first_done = true;
            hole = f.first;
            c.grid = f.grid;
            c.key = 0;
            f.child_mover = next_mover(c.grid, n, f.mover, play_move(c.grid, rules, f.mover, hole));
          } else if (!f.ordered) {
            while (f.next <= n && (f.next == f.first || f.grid.at(f.mover, f.next) == 0)) ++f.next;
            if (f.next <= n) {
              hole = f.next++;
              c.grid = f.grid;
              c.key = 0;
              f.child_mover = next_mover(c.grid, n, f.mover, play_move(c.grid, rules, f.mover, hole));
            }
          } else {
            if (f.count < 0) f.count = children(f.grid, f.mover, f.first, f.depth, f.moves, f.order);
            if (f.next < f.count) {
              const Child& m = f.move(f.next++);
              hole = m.hole;
              c.grid = m.grid;
              c.key = m.key;
              f.child_mover = m.mover;
            }
          }
          if (hole == 0) {
            store(f);
            leave(f.best);
            break;
          }
          f.hole = hole;
          const bool late = options.reduce_late && f.ordered && f.tried >= options.late_after &&
                            f.depth >= options.late_depth && f.child_mover != f.mover;
          descend(f, options.scout && f.tried > 0 && f.beta - f.alpha > 1, late);
          break;
        }
        case Frame::Stage::move_done: {
          const int v = f.child_mover == f.mover ? ret : -ret;
          if (f.reduced && v > f.alpha) {
            descend(f, options.scout && f.beta - f.alpha > 1);
            break;
          }
          if (f.scouting && v > f.alpha && v < f.beta) {
            // Better than the first after all: its true value is wanted.
            descend(f, false);
            break;
          }
          ++f.tried;
          if (v > f.best) {
            f.best = v;
            f.best_hole = f.hole;
          }
          if (v > f.alpha) f.alpha = v;
          if (f.alpha >= f.beta) {
            store(f);
            leave(f.best);
            break;
          }
          f.stage = Frame::Stage::next_move;
          break;
        }
      }
      if (top < 0) return true;
    }
  }

  // ---- The root ----

  void finish() {
    finished = true;
    top = -1;
    result.nodes = nodes;
  }

  // Starts the root move `at` of the depth, only tested for beating the
  // best so far when scouting.
  void start_root_move(bool scouting) {
    const Child& c = root(at);
    root_scouting = scouting;
    const int hi = scouting ? alpha + 1 : kInfinity;
    if (c.mover == root_side)
      push(c.grid, c.mover, depth - options.extra_turn, alpha, hi);
    else
      push(c.grid, c.mover, depth - kMove, -hi, -alpha);
  }

  // Deeper and deeper, each depth trying the best move of the one before first.
  void step_root() {
    if (!depth_begun) {
      const bool beyond = depth / kMove > options.depth;
      if (depth > options.deepest * kMove ||
          (beyond && (options.budget == 0 ||
                      (!options.spend_budget && last_depth * kGrowth > options.budget - nodes)))) {
        finish();
        return;
      }
      depth_begun = true;
      depth_start = nodes;
      horizon = false;
      at = 0;
      best_hole = 0;
    }
    if (at < root_count) {
      // Ties go to the lower hole, whatever order the moves are tried in.
      // A lower hole than the best so far wins with an equal value, so its
      // window opens just below that value: there its value is exact, not a
      // bound from a search cut short, which would only look as good.
      const int hole = root(at).hole;
      alpha = best_hole == 0 ? -kInfinity : hole < best_hole ? best - 1 : best;
      start_root_move(options.scout && best_hole != 0);
      return;
    }
    result.hole = best_hole;
    result.depth = depth / kMove;
    depth_begun = false;
    // Every line reached the end of the round: a deeper search sees no more.
    if (!horizon) {
      finish();
      return;
    }
    last_depth = nodes - depth_start;
    const auto first = root_order.begin();
    std::rotate(first, first + best_at, first + best_at + 1);
    depth += kMove;
  }

  void root_move_done() {
    const Child& c = root(at);
    const int v = c.mover == root_side ? ret : -ret;
    if (root_scouting && v > alpha) {
      start_root_move(false);
      return;
    }
    if (best_hole == 0 || v > best || (v == best && c.hole < best_hole)) {
      best = v;
      best_hole = c.hole;
      best_at = at;
    }
    ++at;
  }

  bool advance(long boards) {
    const long stop = boards >= std::numeric_limits<long>::max() - nodes ? std::numeric_limits<long>::max()
                                                                         : nodes + boards;
    while (!finished) {
      if (top >= 0) {
        if (!run(stop)) {
          if (!aborted) return false;
          // Moves searched before the budget ran out still count: the first
          // was the best of the depth before, and a later one replaced it
          // only by doing better at this depth.
          if (best_hole != 0) result.hole = best_hole;
          finish();
          break;
        }
        root_move_done();
        continue;
      }
      step_root();
    }
    return true;
  }
};

Search::Search() : state_(std::make_unique<State>()) {}
Search::~Search() = default;

void Search::start(const Grid& grid, const MoveRules& rules, int side, const SearchOptions& options) {
  State& s = *state_;
  s.rules = rules;
  s.root_side = side;
  s.options = options;
  // Depths fit the table's byte.
  s.options.deepest = std::clamp(options.deepest, 1, 60);
  s.nodes = 0;
  s.aborted = false;
  s.horizon = false;
  s.top = -1;
  s.result = {};
  // A decision never depends on what was searched before it.
  if (options.table_bits > 0)
    s.table.assign(std::size_t{1} << options.table_bits, Entry{});
  else
    s.table.clear();
  // The longest line: every move an extra turn.
  const int plies = s.options.deepest * kMove / std::max(1, std::min(options.extra_turn, kMove)) + 2;
  if (s.stack.size() < static_cast<std::size_t>(plies)) s.stack.resize(static_cast<std::size_t>(plies));

  s.root_count = s.children(grid, side, 0, 0, s.roots, s.root_order);
  s.finished = false;
  if (s.root_count <= 1) {
    s.result.hole = s.root_count == 1 ? s.root(0).hole : 0;
    s.finish();
    return;
  }
  s.result.hole = s.root(0).hole;
  s.depth_begun = false;
  s.last_depth = 0;
  s.best_at = 0;
  if (options.budget == 0) {
    // No budget: the one depth asked for.
    s.depth = std::max(1, options.depth) * kMove;
    s.options.depth = s.depth / kMove;
  } else {
    s.depth = kMove;
  }
}

bool Search::advance(long boards) { return state_->advance(std::max(0L, boards)); }
bool Search::done() const { return state_->finished; }
SearchResult Search::result() const { return state_->result; }
long Search::nodes() const { return state_->nodes; }

SearchResult run_search(const Grid& grid, const MoveRules& rules, int side, const SearchOptions& options) {
  Search s;
  s.start(grid, rules, side, options);
  s.advance(std::numeric_limits<long>::max());
  return s.result();
}

SearchResult search(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits) {
  SearchOptions options;
  options.budget = std::max(0L, limits.node_budget);
  options.depth = limits.depth;
  return run_search(grid, rules, side, options);
}

int search_hole(const Grid& grid, const MoveRules& rules, int side, const SearchLimits& limits) {
  return search(grid, rules, side, limits).hole;
}

}  // namespace dakon
