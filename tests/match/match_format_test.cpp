// Matches of more than one round, and the holes a set takes out of play.
// Whole matches are played tap by tap on the match screen and followed, seed
// by seed, by a small model of the formats written here on its own: its own
// sowing round the holes in play, its own refilling and its own choice of
// who begins.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "match/match_rounds.h"
#include "match/match_text.h"
#include "match/round.h"
#include "match/rules_engine.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// The model: a board of two rows and two stores, a set of burnt holes, and
// the rounds. Mikul is off.
struct Model {
  int n;
  MatchFormat format;
  int length;
  Grid grid;
  bool burnt[3][11] = {};
  int round = 1, opener = 1, mover = 1;
  int sum1 = 0, sum2 = 0;  // a pair's seeds so far, a set's seeds owned
  bool over = false;

  // The cells a mover sows into, in order: own holes in play, own store, the other's holes in play.
  std::vector<Cell> circuit(int who) const {
    std::vector<Cell> c;
    for (int k = 1; k <= n; ++k)
      if (!burnt[who][k]) c.push_back({who, k});
    c.push_back({who, n + 1});
    for (int k = 1; k <= n; ++k)
      if (!burnt[3 - who][k]) c.push_back({3 - who, k});
    return c;
  }
  bool row_empty(int side) const {
    for (int k = 1; k <= n; ++k)
      if (grid.at(side, k)) return false;
    return true;
  }

  void move(int hole) {
    const std::vector<Cell> c = circuit(mover);
    std::size_t at = 0;
    while (!(c[at] == Cell{mover, hole})) ++at;
    int hand = grid.at(mover, hole);
    grid.at(mover, hole) = 0;
    bool again = false;
    for (;;) {
      while (hand-- > 0) {
        at = (at + 1) % c.size();
        ++grid.at(c[at].side, c[at].index);
      }
      const Cell last = c[at];
      if (last.index == n + 1) {
        again = true;
        break;
      }
      const int here = grid.at(last.side, last.index);
      if (here > 1) {
        hand = here;
        grid.at(last.side, last.index) = 0;
        continue;
      }
      const int facing = grid.at(3 - mover, n + 1 - last.index);
      if (last.side == mover && facing > 0) {
        grid.at(mover, n + 1) += facing + 1;
        grid.at(mover, last.index) = 0;
        grid.at(3 - mover, n + 1 - last.index) = 0;
      }
      break;
    }
    if (row_empty(1) || row_empty(2)) return end_round();
    if (!again) mover = 3 - mover;
  }

  void end_round() {
    int owned[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side) {
      owned[side] = grid.at(side, n + 1);
      for (int k = 1; k <= n; ++k) owned[side] += grid.at(side, k);
    }
    if (format == MatchFormat::pair) {
      sum1 += owned[1];
      sum2 += owned[2];
      over = round == 2;
      grid = opening_grid(n);
      opener = 3 - opener;
    } else {
      sum1 = owned[1];
      sum2 = owned[2];
      over = round == length || owned[1] < n || owned[2] < n;
      grid = Grid{};
      for (int side = 1; side <= 2; ++side) {
        const int filled = std::min(n, owned[side] / n);
        for (int k = 1; k <= n; ++k) {
          burnt[side][k] = k > filled;
          grid.at(side, k) = k > filled ? 0 : n;
        }
        grid.at(side, n + 1) = owned[side] - filled * n;
      }
      opener = owned[1] < owned[2] ? 1 : owned[2] < owned[1] ? 2 : 3 - opener;
    }
    ++round;
    mover = opener;
  }
};

bool can_choose(PlaySystem& play) {
  return play.player_status == PlayerStatus::play && play.play_step == 1 && play.player_switch == 0 &&
         play.player1_line_status == LineStatus::fill && play.player2_line_status == LineStatus::fill;
}

struct Played {
  int rounds = 0, burnt = 0, moves = 0;
};

// Plays a two-player match of the format to its game-over panel with random
// holes, every seed tapped, holding the screen's board to the model's before
// every move.
Played play_against_model(int n, MatchFormat format, int length, unsigned seed) {
  Played out;
  std::mt19937 random(seed);
  MatchFixture m({n, Rival::player, 1, Switch::off, Clock::right, 1, {1280, 752}, format, length});
  PlaySystem& play = m.play();
  Model model{n, format, length, opening_grid(n)};
  for (int guard = 0; play.player_status != PlayerStatus::end && guard < 3000000; ++guard) {
    if (!can_choose(play)) {
      m.frame();
      continue;
    }
    const std::string at = "round " + std::to_string(model.round) + " move " + std::to_string(out.moves);
    EXPECT_FALSE(model.over) << at;
    EXPECT_EQ(play.format.round, model.round) << at;
    EXPECT_EQ(play.player, model.mover) << at;
    EXPECT_EQ(play.play_hole, model.grid) << at;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= n; ++k) EXPECT_EQ(play.format.out.has(side, k), model.burnt[side][k]) << at;
    if (play.play_hole != model.grid || play.player != model.mover) return out;
    if (play.format.round > out.rounds) {
      out.rounds = play.format.round;
      out.burnt += play.format.out.count(1, n) + play.format.out.count(2, n);
      EXPECT_EQ(play.format.opener, model.opener) << at;
    }
    std::vector<int> holes;
    for (int k = 1; k <= n; ++k)
      if (play.play_hole.at(play.player, k) > 0) holes.push_back(k);
    const int k = holes[random() % holes.size()];
    model.move(k);
    m.tap(play.cell(play.player, k));
    for (int wait = 0; play.play_step != 1 && play.player_switch == 0 && wait < 100000; ++wait) {
      if (play.play_step == 2 && play.hand.play_inhand > 0) {
        // Never a seed into a hole out of play.
        EXPECT_FALSE(play.format.out.has(m.play().hand.play_line_detect, m.play().hand.play_pos_target));
        m.tap(m.next_cell());
      } else {
        m.frame();
      }
    }
    ++out.moves;
  }
  EXPECT_EQ(play.player_status, PlayerStatus::end);
  EXPECT_TRUE(model.over);
  EXPECT_EQ(play.format.round, model.round - 1);
  const MatchScore score = match::match_score(play);
  EXPECT_EQ(score.p1, model.sum1);
  EXPECT_EQ(score.p2, model.sum2);
  // The match's loser begins the replay; the shells are the match's.
  EXPECT_EQ(m.globals().player, score.p1 > score.p2 ? 2 : score.p1 < score.p2 ? 1 : 0);
  EXPECT_EQ(m.globals().play_shell, match::shells_for(n, false, score.p1, score.p2));
  return out;
}

TEST(MatchFormat, AFairPairFollowsTheModelSeedBySeed) {
  const Played p = play_against_model(7, MatchFormat::pair, 5, 11);
  EXPECT_EQ(p.rounds, 2);
  EXPECT_EQ(p.burnt, 0);
  EXPECT_GT(p.moves, 20);
}

TEST(MatchFormat, ATraditionalSetFollowsTheModelSeedBySeed) {
  // A long set on 5 holes, long enough for the rounds to burn holes.
  const Played p = play_against_model(5, MatchFormat::set, 7, 3);
  EXPECT_GE(p.rounds, 2);
  EXPECT_GT(p.burnt, 0);
}

// The refilling at every size: full rows, a row short of a hole or more,
// a player left with a single hole, and a player who cannot fill one.
TEST(MatchFormat, RefillBurnsTheHolesAPlayerCannotFill) {
  struct Case {
    int n, owned1, in_play1, store1;
  };
  const Case cases[] = {
      {5, 25, 5, 0}, {5, 24, 4, 4}, {5, 5, 1, 0},  {5, 9, 1, 4},  {5, 4, 0, 4},
      {6, 36, 6, 0}, {6, 40, 6, 4}, {6, 11, 1, 5}, {7, 49, 7, 0}, {7, 48, 6, 6},
      {7, 7, 1, 0},  {9, 81, 9, 0}, {9, 80, 8, 8}, {9, 17, 1, 8}, {9, 80 + 81, 9, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " holes, " + std::to_string(c.owned1) + " seeds");
    const int owned2 = 2 * c.n * c.n - c.owned1;
    const Refill r = refill(c.n, c.owned1, owned2);
    EXPECT_EQ(r.grid.total(), 2 * c.n * c.n);
    EXPECT_EQ(c.n - r.out.count(1, c.n), c.in_play1);
    EXPECT_EQ(r.grid.store(1, c.n), c.store1);
    // The holes filled are the first ones, in order.
    for (int k = 1; k <= c.n; ++k) EXPECT_EQ(r.out.has(1, k), k > c.in_play1);
  }
  // A set ends when a player cannot fill a single hole, whatever rounds are left.
  FormatState set{MatchFormat::set, 7, 1, 1};
  EXPECT_TRUE(after_round(set, 5, 46, 4).decided);
  EXPECT_FALSE(after_round(set, 5, 45, 5).decided);
  set.round = 7;
  EXPECT_TRUE(after_round(set, 5, 25, 25).decided);
}

// Sowing passes burnt holes by, the engine's and the tap-by-tap alike, down
// to an opponent left with one hole; nothing is captured from a burnt hole.
TEST(MatchFormat, SowingPassesHolesOutOfPlay) {
  for (int n : {5, 6, 7, 9}) {
    SCOPED_TRACE(std::to_string(n) + " holes");
    MatchFixture m({n, Rival::player, 1, Switch::off, Clock::right, 1, {1280, 752}, MatchFormat::set, 5});
    PlaySystem& play = m.play();
    // Player 2 keeps hole 1 only; player 1's last hole is burnt as well.
    Grid g;
    for (int k = 1; k < n; ++k) g.at(1, k) = 1;
    g.at(1, n - 1) = n + 2;  // reaches round the other row and back
    g.at(2, 1) = 1;
    g.at(2, store_index(n)) = 2 * n * n - g.total();
    play.play_hole = g;
    play.format.out = {};
    play.format.out.set(1, n);
    for (int k = 2; k <= n; ++k) play.format.out.set(2, k);
    MoveRules rules{n, false, play.format.out};
    Grid expected = g;
    const MoveOutcome outcome = play_move(expected, rules, 1, n - 1);
    m.tap(play.cell(1, n - 1));
    for (int wait = 0; play.play_step != 1 && play.player_switch == 0 && wait < 10000; ++wait) {
      if (play.play_step == 2 && play.hand.play_inhand > 0)
        m.tap(m.next_cell());
      else
        m.frame();
    }
    EXPECT_TRUE(play.play_hole.row_empty(2, n) || play.play_hole == expected);
    for (int k = 2; k <= n; ++k) EXPECT_EQ(expected.at(2, k), 0);
    EXPECT_EQ(expected.at(1, n), 0);
    EXPECT_EQ(expected.total(), 2 * n * n);
    // The n+2 seeds: the store, player 2's one hole, own holes 1..n-1 skipping n.
    EXPECT_NE(outcome.end, MoveEnd::nembak);
  }
}

TEST(MatchFormat, TheRoundsGoThroughTheMatchsTextWithinBounds) {
  MatchState s = opening_state(5, 1);
  s.format = {MatchFormat::set, 7, 3, 2, 31, 19};
  const Refill r = refill(5, 31, 19);
  s.play_hole = r.grid;
  s.format.out = r.out;
  std::string error;
  const auto back = read_match_text(match_text(MatchTerms{}, s), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->state, s);

  auto refused = [&](MatchState t) {
    std::string why;
    EXPECT_FALSE(read_match_text(match_text(MatchTerms{}, t), why));
    return why;
  };
  MatchState seeded = s;
  ++seeded.play_hole.at(2, 5);  // player 2 could fill three holes only
  --seeded.play_hole.at(2, 6);
  EXPECT_NE(refused(seeded).find("out of play holds seeds"), std::string::npos);
  MatchState beyond = s;
  beyond.format.round = 8;
  EXPECT_NE(refused(beyond).find("round="), std::string::npos);
  MatchState pair = s;
  pair.format.format = MatchFormat::pair;
  pair.format.round = 2;
  EXPECT_NE(refused(pair).find("outside a set"), std::string::npos);
  MatchState whole = s;
  whole.format.out.mask[1] = 31;
  whole.play_hole = opening_grid(5);
  for (int k = 1; k <= 5; ++k) {
    whole.play_hole.at(2, 6) += whole.play_hole.at(2, k);
    whole.play_hole.at(2, k) = 0;
  }
  whole.format.out.mask[0] = 0;
  EXPECT_NE(refused(whole).find("every hole of side 2"), std::string::npos);
}

// The computer's own paced sowing passes burnt holes by as the engine does,
// and its search plays only holes in play: a set against it, move by move.
TEST(MatchFormat, TheComputersMovesInASetAreTheEnginesMoves) {
  std::mt19937 random(5);
  int moves = 0, burnt_moves = 0;
  for (Difficulty level : {Difficulty::medium, Difficulty::expert}) {
    MatchFixture m({5, Rival::AI, 1, Switch::on, Clock::right, 1, {1280, 752}, MatchFormat::set, 7});
    m.globals().play_difficulty = level;
    PlaySystem& play = m.play();
    std::optional<Grid> want;
    for (int guard = 0; play.player_status != PlayerStatus::end && guard < 3000000; ++guard) {
      if (play.player == 2) {
        const Grid before = play.play_hole;
        const int hole = play.ai.play_ai_choice;
        const bool choosing = play.ai.play_ai_step == 2;
        const MoveRules rules{5, true, play.format.out};
        m.frame();
        if (choosing && play.ai.play_ai_step == 3) {
          ASSERT_FALSE(play.format.out.has(2, hole));
          want = before;
          play_move(*want, rules, 2, hole);
          burnt_moves += play.format.out.any();
        }
        if (want && (play.player_switch == 1 || play.ai.play_ai_step == 1)) {
          // A move that empties a row is swept at once: its stores hold what the rows held.
          const FinalStores f = final_stores(*want, 5);
          const FinalStores g = final_stores(play.play_hole, 5);
          ASSERT_TRUE(play.play_hole == *want || (f.p1 == g.p1 && f.p2 == g.p2)) << "computer move " << moves;
          ++moves;
          want.reset();
        }
        continue;
      }
      if (can_choose(play)) {
        std::vector<int> holes;
        for (int k = 1; k <= 5; ++k)
          if (play.play_hole.at(1, k) > 0) holes.push_back(k);
        m.tap(play.cell(1, holes[random() % holes.size()]));
      } else if (play.play_step == 2 && play.hand.play_inhand > 0) {
        m.tap(m.next_cell());
      } else {
        m.frame();
      }
    }
    ASSERT_EQ(play.player_status, PlayerStatus::end);
  }
  EXPECT_GT(moves, 20);
  EXPECT_GT(burnt_moves, 0);
}

}  // namespace
}  // namespace dakon
