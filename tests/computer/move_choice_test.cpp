#include "computer/move_choice.h"

#include "computer/expert_search.h"

#include <gtest/gtest.h>

namespace dakon {
namespace {

struct Flags {
  std::vector<int> score1, score2;
  std::vector<std::pair<int, NembakFlag>> nembak;
  bool scan_complete = false;
  int detect_hole = 0;
};

ComputerFields fields_of(const Flags& flags) {
  ComputerFields f;
  for (int k : flags.score1) f.ai_score1_k[static_cast<std::size_t>(k)] = true;
  for (int k : flags.score2) f.ai_score2_k[static_cast<std::size_t>(k)] = true;
  for (auto [k, grade] : flags.nembak) f.ai_nembak_k[static_cast<std::size_t>(k)] = grade;
  f.ai_detect = flags.scan_complete ? 8 : 3;
  f.ai_detect_hole = flags.detect_hole;
  f.random_pick = 5;
  return f;
}

TEST(MoveChoice, TheOrderedPreferencesOfMediumAndHard) {
  struct Case {
    const char* name;
    Difficulty level;
    Flags flags;
    int p1_score, p2_score;
    int hole;
  };
  const auto T = NembakFlag::true_, TPP = NembakFlag::true_plus_plus;
  const Case cases[] = {
      {"store in one go: the highest hole", Difficulty::medium, {{3, 6}}, 0, 0, 6},
      {"endgame capture: the lowest hole", Difficulty::medium, {{}, {}, {{2, T}, {5, TPP}}}, 0, 42, 2},
      {"no endgame below 42", Difficulty::medium, {{}, {}, {{2, T}}}, 41, 41, 0},
      {"store in one go replaces the endgame capture", Difficulty::medium, {{4}, {}, {{2, T}}}, 42, 0, 4},
      {"scan complete, both stores at 14: the fullest hole",
       Difficulty::medium,
       {{}, {}, {}, true, 4},
       14,
       20,
       4},
      {"scan complete, a store at 13: the random hole", Difficulty::medium, {{}, {}, {}, true, 4}, 13, 20, 5},
      {"scan complete replaces the store in one go", Difficulty::medium, {{6}, {}, {}, true, 4}, 14, 14, 4},
      {"medium ignores store after passing", Difficulty::medium, {{}, {2}, {}, true, 4}, 0, 0, 5},
      {"hard: store after passing replaces the random hole",
       Difficulty::hard,
       {{}, {2, 5}, {}, true, 4},
       0,
       0,
       2},
      {"hard: not with a store-in-one-go chance further on", Difficulty::hard, {{6}, {5}}, 0, 0, 6},
      {"hard: a later hole may still pass", Difficulty::hard, {{6}, {5, 7}}, 0, 0, 7},
      {"hard: the big capture comes last", Difficulty::hard, {{}, {6}, {{3, TPP}}, true, 4}, 0, 0, 3},
      {"hard: a small capture is not big", Difficulty::hard, {{}, {6}, {{3, T}}, true, 4}, 0, 0, 6},
      {"nothing applies: the choice waits", Difficulty::hard, {}, 0, 0, 0},
  };
  const Grid board = opening_grid(7);
  for (const Case& c : cases) {
    EXPECT_EQ(
        computer::choose_hole(c.level, fields_of(c.flags), board, 2, {7, false}, c.p1_score, c.p2_score),
        c.hole)
        << c.name;
  }
}

TEST(MoveChoice, TheSearchNamesAHoleWithSeedsWhereNoRuleDoes) {
  // Only hole 3 of the computer's row holds seeds.
  for (int n : {5, 6, 7, 9}) {
    Grid g;
    g.at(2, 3) = 2;
    for (int k = 1; k <= n; ++k) g.at(1, k) = 1;
    for (Difficulty level : {Difficulty::medium, Difficulty::hard}) {
      // On 7 holes: the scan is complete, both stores are high, and it met only empty holes.
      const ComputerFields f = fields_of({{}, {}, {}, true, 0});
      EXPECT_EQ(computer::choose_hole(level, f, g, 2, {n, true}, 20, 20), 3) << n;
    }
  }
  EXPECT_EQ(computer::choose_hole(Difficulty::easy, fields_of({}), opening_grid(5), 2, {5, false}, 0, 0), 5);
}

TEST(MoveChoice, ExpertSearchesOnEveryBoardWhateverTheReadingOffers) {
  // On 7 holes the flags below make hard name hole 6 (store in one go) or
  // wait for its scan; expert ignores them and always names its search's hole.
  const ComputerFields flags = fields_of({{6}, {2}, {{3, NembakFlag::true_plus_plus}}});
  const ComputerFields waiting = fields_of({});
  for (int n : {5, 6, 7, 9}) {
    Grid g = opening_grid(n);
    // A board some moves in, where the opening's symmetry does not hide a wrong side.
    const MoveRules rules{n, true};
    play_move(g, rules, 1, 2);
    play_move(g, rules, 2, n);
    for (int side : {1, 2}) {
      const int hole = expert_search(g, rules, side).hole;
      ASSERT_GE(hole, 1);
      for (const ComputerFields* f : {&flags, &waiting})
        EXPECT_EQ(computer::choose_hole(Difficulty::expert, *f, g, side, rules, 20, 20), hole)
            << n << " holes, side " << side;
    }
  }
}

TEST(Search, TakesTheCaptureFromEitherSide) {
  for (int side : {1, 2}) {
    // Hole 4 with one seed lands in empty hole 5, facing the opponent's 6 seeds.
    Grid g;
    g.at(side, 4) = 1;
    g.at(side, 1) = 3;
    g.at(other_side(side), 1) = 6;
    g.at(other_side(side), 3) = 2;
    EXPECT_EQ(search_hole(g, {5, false}, side, {1, 0}), 4) << "side " << side;
  }
  // The same board always gives the same hole.
  const Grid opening = opening_grid(9);
  EXPECT_EQ(search_hole(opening, {9, true}, 2, computer::search_limits(Difficulty::hard)),
            search_hole(opening, {9, true}, 2, computer::search_limits(Difficulty::hard)));
}

}  // namespace
}  // namespace dakon
