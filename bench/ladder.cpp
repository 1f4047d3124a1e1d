/*
 * Builds the players that the tools pit against each other, draws and stores the starting
 * positions, and plays the matches. A text spec becomes a Contender, whose choose is asked for a
 * hole until one row is empty, and a drawn position reaches the matches as a line of text that the
 * reader here parses back. The engine counts sides and holes from 1 while the reference player
 * counts from 0, so boards are converted on the way in and answers shifted on the way back.
 * Drawing and playing both share their work among threads through an atomic index.
 */
#include "ladder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <istream>
#include <mutex>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "computer/board_reading.h"
#include "computer/expert_search.h"
#include "computer/move_choice.h"
#include "previous_expert.h"
#include "reference_player.h"

namespace ladder {
namespace {

using namespace dakon;

// The store follows the last hole in both layouts, so one loop bound covers both: with 7 holes, k
// = 7 copies Grid's cell 8, the store, into the reference's cell 7.
reference::Board to_reference(const Grid& g, const MoveRules& rules) {
  reference::Board b;
  b.holes = rules.holes;
  b.mikul = rules.mikul;
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k <= rules.holes; ++k) b.cell[side][k] = g.at(side + 1, k + 1);
  return b;
}

// A round ends as soon as either row is empty, whoever is to move. While this is false the mover
// has a hole to play, which the random choices here rely on.
bool over(const Grid& g, int n) { return g.row_empty(1, n) || g.row_empty(2, n); }

std::vector<int> holes_with_seeds(const Grid& g, int n, int side) {
  std::vector<int> holes;
  for (int k = 1; k <= n; ++k)
    if (g.at(side, k) > 0) holes.push_back(k);
  return holes;
}

// Needs a row with seeds in it: on an empty one the remainder would be taken by zero.
class RandomPlayer : public Contender {
 public:
  explicit RandomPlayer(unsigned seed) : random_(seed) {}
  int choose(const Grid& g, const MoveRules& rules, int side) override {
    const auto holes = holes_with_seeds(g, rules.holes, side);
    return holes[random_() % holes.size()];
  }

 private:
  std::mt19937 random_;
};

// The beginner: the hole whose whole move puts the most into the store at once.
class GreedyPlayer : public Contender {
 public:
  int choose(const Grid& g, const MoveRules& rules, int side) override {
    // Starting at -1 lets a move that gains nothing still be chosen. The comparison is strict, so
    // of equal gains the lowest hole wins.
    int best = 0, best_gain = -1;
    for (int k : holes_with_seeds(g, rules.holes, side)) {
      Grid next = g;
      play_move(next, rules, side, k);
      const int gain = next.store(side, rules.holes) - g.store(side, rules.holes);
      if (gain > best_gain) best = k, best_gain = gain;
    }
    return best;
  }
};

// A level as the match plays it: the reading runs frame after frame while
// the computer waits to choose, a fresh random hole drawn on each, until
// its rules name a hole with seeds (an empty one is refused and the scan
// starts again, as at the pick-up).
class LevelPlayer : public Contender {
 public:
  LevelPlayer(Difficulty level, unsigned seed) : level_(level), random_(seed) {}
  int choose(const Grid& g, const MoveRules& rules, int side) override {
    const int n = rules.holes;
    ComputerFields f;
    std::uniform_real_distribution<double> uniform(1, n);
    for (int frame = 0; frame < 10000; ++frame) {
      // Rounding gives the two end holes half the chance of an inner one: with 7 holes, 1 comes
      // from 1 to 1.5 and 2 from 1.5 to 2.5.
      f.random_pick = static_cast<int>(std::nearbyint(uniform(random_)));
      read_board(f, g, side, n, 0, true, level_);
      const int hole = computer::choose_hole(level_, f, g, side, rules, g.store(1, n), g.store(2, n));
      // No hole named yet: the next frame goes on with the same fields, so the reading builds on
      // what it has gathered.
      if (hole < 1 || hole > n) continue;
      if (g.at(side, hole) > 0) return hole;
      f.ai_detect = f.ai_detect_total = f.ai_detect_hole = 0;
    }
    throw std::logic_error("a level named no hole");
  }

 private:
  Difficulty level_;
  std::mt19937 random_;
};

class SearchPlayer : public Contender {
 public:
  explicit SearchPlayer(const SearchOptions& options) : options_(options) {}
  int choose(const Grid& g, const MoveRules& rules, int side) override {
    search_.start(g, rules, side, options_);
    // The largest possible allowance lets the search run on in this one call, where a match in the
    // game spreads it over frames.
    search_.advance(std::numeric_limits<long>::max());
    return search_.result().hole;
  }

 private:
  SearchOptions options_;
  Search search_;
};

class PreviousExpert : public Contender {
 public:
  int choose(const Grid& g, const MoveRules& rules, int side) override {
    return previous::expert_search(g, rules, side).hole;
  }
};

class ReferencePlayer : public Contender {
 public:
  explicit ReferencePlayer(reference::Limits limits) : limits_(limits) {}
  int choose(const Grid& g, const MoveRules& rules, int side) override {
    // Side 1 or 2 becomes 0 or 1 for the reference, and its hole counted from 0 comes back counted
    // from 1.
    return player_.choose(to_reference(g, rules), side - 1, limits_).hole + 1;
  }

 private:
  reference::Limits limits_;
  reference::Player player_;
};

// expert:key=value,... over the expert's own options.
SearchOptions expert_variant(const std::string& list) {
  // Keys that are not named keep the expert's own values, and an empty list gives the plain
  // expert. "budget=1000,scout=0" changes the budget to 1000 and turns scout off; a key given
  // twice takes its last value.
  SearchOptions o = expert_options(kExpertBudget);
  std::istringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    const auto eq = item.find('=');
    if (eq == std::string::npos) throw std::invalid_argument("no value in '" + item + "'");
    const std::string key = item.substr(0, eq);
    const long v = std::stol(item.substr(eq + 1));
    if (key == "budget")
      o.budget = v;
    else if (key == "table")
      o.table_bits = static_cast<int>(v);
    else if (key == "scout")
      o.scout = v != 0;
    else if (key == "reduce")
      o.reduce_late = v != 0;
    else if (key == "extra")
      o.extra_turn = static_cast<int>(v);
    else if (key == "gain")
      o.gain_first = v != 0;
    else if (key == "late_after")
      o.late_after = static_cast<int>(v);
    else if (key == "late_depth")
      o.late_depth = static_cast<int>(v);
    else
      throw std::invalid_argument("no option '" + key + "'");
  }
  return o;
}

}  // namespace

// The seed matters to random, easy, medium and hard; the other players ignore it. The numbers
// passed to substr are the lengths of the prefixes, so "reference:200" leaves "200", a limit of
// 200 milliseconds. An unknown name, or a number that cannot be read, throws.
std::unique_ptr<Contender> make_contender(const std::string& spec, unsigned seed) {
  if (spec == "random") return std::make_unique<RandomPlayer>(seed);
  if (spec == "greedy") return std::make_unique<GreedyPlayer>();
  if (spec == "easy") return std::make_unique<LevelPlayer>(Difficulty::easy, seed);
  if (spec == "medium") return std::make_unique<LevelPlayer>(Difficulty::medium, seed);
  if (spec == "hard") return std::make_unique<LevelPlayer>(Difficulty::hard, seed);
  if (spec == "expert") return std::make_unique<SearchPlayer>(expert_options(kExpertBudget));
  if (spec == "previous") return std::make_unique<PreviousExpert>();
  if (spec.rfind("expert:", 0) == 0) return std::make_unique<SearchPlayer>(expert_variant(spec.substr(7)));
  if (spec.rfind("reference:", 0) == 0) {
    reference::Limits limits;
    limits.time = std::chrono::milliseconds(std::stol(spec.substr(10)));
    return std::make_unique<ReferencePlayer>(limits);
  }
  if (spec.rfind("reference-boards:", 0) == 0) {
    reference::Limits limits;
    limits.boards = std::stol(spec.substr(17));
    return std::make_unique<ReferencePlayer>(limits);
  }
  throw std::invalid_argument("no player '" + spec + "'");
}

// Builds the player and throws it away, so a bad spec is reported before any match starts. The
// reason is left untouched when the spec is good.
bool valid_spec(const std::string& spec, std::string& why) {
  try {
    make_contender(spec, 1);
    return true;
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
}

std::vector<Position> read_positions(std::istream& in, int holes) {
  std::vector<Position> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Position p;
    fields >> p.mover;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= holes + 1; ++k) fields >> p.grid.at(side, k);
    fields >> p.value;
    // A line too short for this number of holes fails the stream. The seeds must also add up to N
    // in each of the 2N holes of the opening: 98 for 7 holes, stores included.
    if (!fields || (p.mover != 1 && p.mover != 2) || p.grid.total() != 2 * holes * holes)
      throw std::invalid_argument("not a position of " + std::to_string(holes) + " holes: " + line);
    out.push_back(p);
  }
  return out;
}

void write_position(std::ostream& out, const Position& p, int holes) {
  out << p.mover;
  for (int side = 1; side <= 2; ++side) {
    out << ' ';
    for (int k = 1; k <= holes + 1; ++k) out << ' ' << p.grid.at(side, k);
  }
  out << "  " << p.value << '\n';
}

std::vector<Position> balanced_positions(int holes, int count, unsigned seed, long boards, int spread,
                                         const Draw& draw) {
  const int fewest = draw.fewest > 0 ? draw.fewest : holes;
  // Never below the fewest, so the remainder taken below has a divisor of at least 1. With 7 holes
  // and no options the range is 7 to 20 moves.
  const int most = std::max(fewest, draw.most > 0 ? draw.most : 3 * holes - 1);
  const MoveRules rules{holes, true};
  std::mt19937 random(seed);
  std::vector<Position> out;
  std::set<std::pair<std::array<int, 20>, int>> seen;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
  const int threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  while (static_cast<int>(out.size()) < count) {
    // The candidates come from the seed alone, in order, and are scored a
    // batch at a time: the list does not depend on the threads.
    std::vector<Position> batch;
    while (static_cast<int>(batch.size()) < 4 * threads) {
      Position p{opening_grid(holes), 1 + static_cast<int>(random() % 2)};
      // Some moves into the round, with most seeds still on the rows.
      const int moves = fewest + static_cast<int>(random() % static_cast<unsigned>(most - fewest + 1));
      bool ok = true;
      for (int m = 0; m < moves && ok; ++m) {
        const auto choices = holes_with_seeds(p.grid, holes, p.mover);
        const MoveOutcome o = play_move(p.grid, rules, p.mover, choices[random() % choices.size()]);
        p.mover = next_mover(p.grid, holes, p.mover, o);
        ok = !over(p.grid, holes);
      }
      if (!ok) continue;
      const int on_rows = p.grid.row_total(1, holes) + p.grid.row_total(2, holes);
      // Compared by multiplying out, without rounding: with 7 holes and 50 percent, 4900 is the
      // bound, so at least 49 of the 98 seeds must be on the rows, and at least 7 on each.
      if (on_rows * 100 < draw.on_rows * 2 * holes * holes || p.grid.row_total(1, holes) < holes ||
          p.grid.row_total(2, holes) < holes)
        continue;
      // The same board with the other side to move counts as a different position. Boards later
      // dropped for their score stay in the set too, so they are not scored twice.
      if (!seen.insert({p.grid.cells, p.mover}).second) continue;
      batch.push_back(p);
    }
    std::atomic<int> next{0};
    auto work = [&] {
      reference::Player judge;
      reference::Limits limits;
      limits.boards = boards;
      // The atomic index hands each candidate to a single thread, so the scores are written into
      // the batch without a lock.
      for (int i = next++; i < static_cast<int>(batch.size()); i = next++) {
        Position& p = batch[static_cast<std::size_t>(i)];
        p.value = judge.choose(to_reference(p.grid, rules), p.mover - 1, limits).value;
      }
    };
    std::vector<std::thread> pool(static_cast<std::size_t>(threads));
    for (auto& t : pool) t = std::thread(work);
    for (auto& t : pool) t.join();
    // Scores are in hundredths of a seed: a spread of 3 keeps -300 to 300. Filtering waits for the
    // join and follows the batch's order, so it does not matter which thread finished first; what
    // exceeds the count is dropped.
    for (const Position& p : batch)
      if (std::abs(p.value) <= spread * 100 && static_cast<int>(out.size()) < count) out.push_back(p);
  }
  return out;
}

Tally play(const std::vector<Position>& positions, int holes, const std::string& a, const std::string& b,
           int threads) {
  const MoveRules rules{holes, true};
  Tally tally;
  tally.leads.assign(positions.size() * 2, 0);
  std::mutex lock;
  std::atomic<int> next{0};
  const int games = static_cast<int>(positions.size()) * 2;
  auto work = [&] {
    for (int i = next++; i < games; i = next++) {
      const Position& p = positions[static_cast<std::size_t>(i / 2)];
      // Two matches per position: match 5 is position 2 with a on side 2, match 4 the same
      // position with a on side 1.
      const int a_side = 1 + i % 2;
      // New players for each match, seeded by its number, carry nothing over from another match,
      // and their seeds do not depend on which thread plays it.
      auto pa = make_contender(a, static_cast<unsigned>(1000 + i));
      auto pb = make_contender(b, static_cast<unsigned>(5000 + i));
      Grid g = p.grid;
      int mover = p.mover;
      std::vector<double> a_ms, b_ms;
      long mismatches = 0;
      for (int move = 0; move < 5000 && !over(g, holes); ++move) {
        Contender& who = mover == a_side ? *pa : *pb;
        const auto start = std::chrono::steady_clock::now();
        const int hole = who.choose(g, rules, mover);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        (mover == a_side ? a_ms : b_ms).push_back(ms);
        if (hole < 1 || hole > holes || g.at(mover, hole) == 0)
          throw std::logic_error("an empty hole played");
        // Every move by both models of the rules.
        reference::Board r = to_reference(g, rules);
        const int r_next = reference::play(r, mover - 1, hole - 1) + 1;
        const MoveOutcome o = play_move(g, rules, mover, hole);
        mover = next_mover(g, holes, mover, o);
        // The next mover is compared only while the round goes on, since after its end nobody
        // moves. A difference is counted and the match continues on the engine's board.
        if (!(to_reference(g, rules).cell == r.cell) || (!over(g, holes) && r_next != mover)) ++mismatches;
      }
      const FinalStores f = final_stores(g, holes);
      const int lead = a_side == 1 ? f.p1 - f.p2 : f.p2 - f.p1;
      // Results gather in locals during the match, so the lock is held just for this short merge.
      std::lock_guard<std::mutex> hold(lock);
      tally.wins += lead > 0;
      tally.draws += lead == 0;
      tally.losses += lead < 0;
      // The match advanced its own copy of the mover, so p.mover still names the side that began.
      tally.wins_first += lead > 0 && a_side == p.mover;
      tally.lead += lead;
      // Stored by match number, so the order of the leads is fixed, unlike that of the decision
      // times, which are appended as matches finish.
      tally.leads[static_cast<std::size_t>(i)] = lead;
      tally.mismatches += mismatches;
      tally.a_ms.insert(tally.a_ms.end(), a_ms.begin(), a_ms.end());
      tally.b_ms.insert(tally.b_ms.end(), b_ms.begin(), b_ms.end());
    }
  };
  std::vector<std::thread> pool(static_cast<std::size_t>(std::max(1, threads)));
  for (auto& t : pool) t = std::thread(work);
  for (auto& t : pool) t.join();
  return tally;
}

}  // namespace ladder
