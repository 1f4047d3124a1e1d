#include "computer/move_choice.h"

#include "computer/expert_search.h"

namespace dakon::computer {

SearchLimits search_limits(Difficulty level) {
  // Hard's budget holds a decision near a millisecond on the widest boards,
  // well inside one frame; a larger one wins next to nothing more.
  if (level == Difficulty::hard) return {4, 5000};
  return {1, 0};
}

namespace {

// The ordered preferences of medium and hard on the 7-hole board; a later
// step that chooses replaces an earlier one. 0 when none chooses; -1 when
// the fullest-hole step applies but its scan met only empty holes.
int preferences(Difficulty level, const ComputerFields& f, int n, int p1_score, int p2_score) {
  const auto i = [](int k) { return static_cast<std::size_t>(k); };
  int choice = 0;
  const int endgame = n * n - n;
  if (p1_score >= endgame || p2_score >= endgame) {
    for (int k = 1; k <= 6; ++k) {
      if (f.ai_nembak_k[i(k)] != NembakFlag::false_) {
        choice = k;
        break;
      }
    }
  }
  for (int k = n; k >= 1; --k) {
    if (f.ai_score1_k[i(k)]) {
      choice = k;
      break;
    }
  }
  if (f.ai_detect > n) {
    if (p1_score >= 2 * n && p2_score >= 2 * n)
      choice = f.ai_detect_hole > 0 ? f.ai_detect_hole : -1;
    else
      choice = f.random_pick;
  }
  if (level != Difficulty::hard) return choice;
  // A store-after-passing or big capture counts only while no store-in-one-go
  // chance lies further along the row.
  auto none_above = [&](int k) {
    for (int j = k + 1; j <= n; ++j)
      if (f.ai_score1_k[i(j)]) return false;
    return true;
  };
  for (int k = 1; k <= n; ++k) {
    if (f.ai_score2_k[i(k)] && none_above(k)) {
      choice = k;
      break;
    }
  }
  for (int k = 1; k <= 6; ++k) {
    if (f.ai_nembak_k[i(k)] == NembakFlag::true_plus_plus && none_above(k)) {
      choice = k;
      break;
    }
  }
  return choice;
}

}  // namespace

int choose_hole(Difficulty level, const ComputerFields& f, const Grid& grid, int side, const MoveRules& rules,
                int p1_score, int p2_score) {
  if (level == Difficulty::easy) return f.random_pick;
  if (level == Difficulty::expert) return expert_search(grid, rules, side).hole;
  if (rules.holes == 7) {
    const int choice = preferences(level, f, rules.holes, p1_score, p2_score);
    if (choice >= 0) return choice;
  }
  // No preference applies here, or the one that applies names no hole: the
  // search always names a hole with seeds.
  return search_hole(grid, rules, side, search_limits(level));
}

}  // namespace dakon::computer
