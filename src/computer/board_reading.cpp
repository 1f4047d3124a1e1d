#include "computer/board_reading.h"

namespace dakon {

int half_holes(int holes) {
  // N/2 is whole or a half; a half rounds to the even neighbour.
  const int down = holes / 2;
  if (holes % 2 == 0) return down;
  return down % 2 == 0 ? down : down + 1;
}

HoleStatus hole_status(int count, int holes) {
  if (count <= 0) return HoleStatus::zero;
  if (count < half_holes(holes)) return HoleStatus::fill;
  if (count < holes) return HoleStatus::fill_plus;
  return HoleStatus::fill_plus_plus;
}

std::array<HoleStatus, 10> row_statuses(const Grid& grid, int side, int holes) {
  // Read on every frame of every match: the thresholds are worked out once.
  const int half = half_holes(holes);
  std::array<HoleStatus, 10> statuses{};
  for (int i = 1; i <= 9; ++i) {
    const int c = grid.at(side, i);
    statuses[static_cast<std::size_t>(i)] = c <= 0      ? HoleStatus::zero
                                            : c < half  ? HoleStatus::fill
                                            : c < holes ? HoleStatus::fill_plus
                                                        : HoleStatus::fill_plus_plus;
  }
  return statuses;
}

namespace {

constexpr int kN = 7;  // the reading exists for the 7-hole board only

NembakFlag grade(HoleStatus facing) {
  switch (facing) {
    case HoleStatus::fill:
      return NembakFlag::true_;
    case HoleStatus::fill_plus:
      return NembakFlag::true_plus;
    case HoleStatus::fill_plus_plus:
      return NembakFlag::true_plus_plus;
    default:
      return NembakFlag::false_;
  }
}

}  // namespace

Opportunities read_opportunities(const Grid& grid, int side, const std::array<HoleStatus, 10>& own_status,
                                 const std::array<HoleStatus, 10>& opponent_status) {
  const int other = other_side(side);
  auto own = [&](int k) { return grid.at(side, k); };
  auto opp = [&](int k) { return grid.at(other, k); };
  Opportunities o;
  // Each condition below names one landing cell for the count s, so it is
  // read off directly instead of searched for; the tables of the reading
  // list the same cases.
  auto relay_to_store = [&](int l) { return l >= 1 && l <= 6 && own(l) == 7 - l; };
  for (int k = 1; k <= kN; ++k) {
    const int s = own(k);
    // Straight into the store, one whole circuit more, or one relay on the
    // own row before the store (the last seed in hole k + s).
    o.score1[static_cast<std::size_t>(k)] = s == 8 - k || s == 23 - k || (s >= 1 && relay_to_store(k + s));
    // Past the store: the last seed in player 1's hole s - 8 + k, or round
    // again into the own hole s - 15 + k, whose relay ends in the store.
    const int j = s - 8 + k, l = s - 15 + k;
    o.score2[static_cast<std::size_t>(k)] =
        (j >= 1 && j <= kN && opp(j) == 14 - j) || (l != k && relay_to_store(l));
  }
  for (int k = 1; k <= 6; ++k) {
    const int s = own(k);
    NembakFlag flag = NembakFlag::false_;
    if (s > 0 && s <= 7 - k) {
      const int l = k + s;
      int capture = 0;
      if (own_status[static_cast<std::size_t>(l)] == HoleStatus::zero) {
        capture = l;
      } else {
        const int next = l + own(l) + 1;
        if (next <= kN && own_status[static_cast<std::size_t>(next)] == HoleStatus::zero) capture = next;
      }
      if (capture > 0) flag = grade(opponent_status[static_cast<std::size_t>(8 - capture)]);
    }
    o.nembak[static_cast<std::size_t>(k)] = flag;
  }
  return o;
}

void scan_step(ComputerFields& f, const Grid& grid, int side, int holes) {
  if (f.ai_detect == 0) f.ai_detect = 1;
  if (f.ai_detect < 1 || f.ai_detect > holes) return;
  // Only a larger count replaces the one kept: the lowest of equal holes wins.
  const int count = grid.at(side, f.ai_detect);
  if (count > f.ai_detect_total) {
    f.ai_detect_total = count;
    f.ai_detect_hole = f.ai_detect;
  }
  ++f.ai_detect;
}

void read_board(ComputerFields& f, const Grid& grid, int side, int holes, int inhand, bool choosing,
                Difficulty difficulty) {
  auto& own_status = side == 2 ? f.status_h2 : f.status_h1;
  auto& opponent_status = side == 2 ? f.status_h1 : f.status_h2;
  if (holes == kN) {
    f.ai_score1 = f.ai_score2 = false;
    for (int k = 1; k <= kN; ++k) {
      f.ai_score1 = f.ai_score1 || f.ai_score1_k[static_cast<std::size_t>(k)];
      f.ai_score2 = f.ai_score2 || f.ai_score2_k[static_cast<std::size_t>(k)];
    }
    const bool scanning = inhand == 0 && choosing &&
                          ((difficulty == Difficulty::medium && !f.ai_score1) ||
                           (difficulty == Difficulty::hard && !f.ai_score1 && !f.ai_score2));
    if (scanning) scan_step(f, grid, side, holes);
  }
  const ComputerFields::Reading now{grid,          f.status_h1,   f.status_h2,
                                    f.ai_score1_k, f.ai_score2_k, f.ai_nembak_k};
  if (f.cache.repeats && now == f.cache.last) return;
  if (holes == kN) {
    const Opportunities o = read_opportunities(grid, side, own_status, opponent_status);
    f.ai_score1_k = o.score1;
    f.ai_score2_k = o.score2;
    f.ai_nembak_k = o.nembak;
  }
  own_status = row_statuses(grid, side, holes);
  opponent_status = row_statuses(grid, other_side(side), holes);
  f.cache.last = now;
  f.cache.repeats = now == ComputerFields::Reading{grid,          f.status_h1,   f.status_h2,
                                                   f.ai_score1_k, f.ai_score2_k, f.ai_nembak_k};
}

}  // namespace dakon
