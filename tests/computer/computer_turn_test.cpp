// The computer's turn measured in frames: its pacing at the three speeds,
// the waits of its landings, the speed button.
#include <gtest/gtest.h>

#include <random>

#include "support/match_fixture.h"

namespace dakon {
namespace {

struct Snapshot {
  int player, ai_step, inhand, player_switch;
  double countdown;
  PlayerStatus status;
};

// Runs frames and keeps what the computer did on each.
struct Log {
  std::vector<Snapshot> frames;

  void run(MatchFixture& m, int count) {
    for (int i = 0; i < count; ++i) {
      m.frame();
      const PlaySystem& p = m.play();
      frames.push_back({p.player, p.ai.play_ai_step, p.hand.play_inhand, p.player_switch,
                        p.ai.play_ai_step_time, p.player_status});
    }
  }
  // The first frame at or after `from` on which the condition holds; -1 if none.
  template <class F>
  int first(int from, F holds) const {
    for (int i = std::max(from, 0); i < static_cast<int>(frames.size()); ++i)
      if (holds(i)) return i;
    return -1;
  }
  int step_change(int from, int before, int after) const {
    return first(
        from, [&](int i) { return i > 0 && frames[i - 1].ai_step == before && frames[i].ai_step == after; });
  }
  int seed(int from) const {
    return first(from, [&](int i) { return i > 0 && frames[i].inhand < frames[i - 1].inhand; });
  }
  // The frame the computer leaves its choosing step (choice and pick-up may share it).
  int chose(int from) const {
    return first(from, [&](int i) { return i > 0 && frames[i - 1].ai_step == 1 && frames[i].ai_step != 1; });
  }
  // The frame of the last seed of a hand.
  int landed(int from) const {
    return first(from, [&](int i) { return i > 0 && frames[i - 1].inhand > 0 && frames[i].inhand == 0; });
  }
  int lowered(int from) const {
    return first(from, [&](int i) { return i > 0 && frames[i].countdown < frames[i - 1].countdown; });
  }
};

// Boards for the computer's side (holes 1..7) and player 1's; stores 20 each,
// so the medium level names the fullest hole once its scan is complete.
void computer_to_move(MatchFixture& m, int mode, std::vector<int> computer, std::vector<int> player,
                      Difficulty level = Difficulty::medium) {
  m.globals().play_difficulty = level;
  PlaySystem& p = m.play();
  for (int k = 1; k <= 7; ++k) {
    p.play_hole.at(2, k) = computer[static_cast<std::size_t>(k - 1)];
    p.play_hole.at(1, k) = player[static_cast<std::size_t>(k - 1)];
  }
  p.play_hole.at(1, 8) = p.play_hole.at(2, 8) = 20;
  p.ai.play_ai_speed_mode = mode;
}

struct Pace {
  int choice_ticks, pick_up_ticks, seed_frames, relay_frames;
};
constexpr Pace kPace[] = {{6, 8, 12, 24}, {3, 4, 6, 6}, {2, 2, 3, 6}};

TEST(ComputerTurn, PacingAfterTheHandOver) {
  // The pace is the turn's, whichever level names the hole: the reading's
  // medium, or expert with its search.
  for (int pass = 0; pass < 6; ++pass) {
    const int mode = pass % 3;
    const Difficulty level = pass < 3 ? Difficulty::medium : Difficulty::expert;
    SCOPED_TRACE("mode " + std::to_string(mode) + ", " + std::string(to_name(level)));
    const Pace& pace = kPace[mode];
    // Player 1's one seed ends its turn in an empty hole; then the computer
    // takes up its only hole (3 seeds) and ends in its empty hole 4.
    MatchFixture m({7, Rival::AI, 1});
    computer_to_move(m, mode, {3, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 2}, level);
    m.tap("hole:1:1");
    m.tap("hole:1:2");
    Log log;
    log.run(m, 600);
    const int begins = log.first(0, [&](int i) { return log.frames[i].player == 2; });
    ASSERT_GE(begins, 0);
    const int tick1 = log.lowered(begins);
    const int choice = log.chose(begins);
    const int pick_up = log.first(begins, [&](int i) { return log.frames[i].ai_step == 3; });
    EXPECT_EQ((choice - tick1) / 3 + 1, pace.choice_ticks);
    EXPECT_EQ((pick_up - tick1) / 3 + 1, pace.pick_up_ticks);
    // The first seed falls on the frame of the pick-up, then one per pace.
    EXPECT_EQ(log.frames[pick_up].inhand, 2);
    const int second = log.seed(pick_up + 1), third = log.seed(second + 1);
    EXPECT_EQ(second - pick_up, pace.seed_frames);
    EXPECT_EQ(third - second, pace.seed_frames);
    // The end of the turn is asked 15 frames after the last seed, not at once.
    const int ended = log.first(third, [&](int i) { return log.frames[i].player_switch == 1; });
    EXPECT_EQ(ended - third, 15);
  }
}

TEST(ComputerTurn, AMatchOpenedByTheComputerStartsItsCountdownFrom2) {
  MatchFixture m({7, Rival::AI, 2});
  computer_to_move(m, 0, {3, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 2});
  Log log;
  log.run(m, 200);
  const int tick1 = log.lowered(0);
  EXPECT_EQ((log.chose(0) - tick1) / 3 + 1, 2);
  EXPECT_EQ((log.step_change(0, 2, 3) - tick1) / 3 + 1, 4);
}

TEST(ComputerTurn, LandingsWaitForThePendingActionCountdown) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // A capture: the last seed in empty hole 4 faces player 1's hole 4.
    {
      MatchFixture m({7, Rival::AI, 2});
      computer_to_move(m, mode, {3, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 5, 0, 0, 0});
      Log log;
      log.run(m, 600);
      const int last = log.landed(0);
      const int banner = log.first(last, [&](int i) { return log.frames[i].status == PlayerStatus::nembak; });
      EXPECT_EQ(banner - last, 15);
      EXPECT_EQ(m.play().play_hole.at(2, 8), 20 + 6);
      const int moved = log.first(last, [&](int i) { return log.frames[i].player_switch == 1; });
      EXPECT_EQ(moved - last, 75);
    }
    // A relay: the last seed in hole 3 (2 seeds) takes up 3 after 15 frames.
    {
      MatchFixture m({7, Rival::AI, 2});
      computer_to_move(m, mode, {2, 0, 2, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1});
      Log log;
      log.run(m, 600);
      const int last = log.landed(0);
      const int relay = log.first(last, [&](int i) { return log.frames[i].inhand == 3; });
      EXPECT_EQ(relay - last, 15);
      EXPECT_EQ(log.seed(relay) - relay, kPace[mode].relay_frames);
    }
    // An extra turn: 7 seeds from hole 1 end in the store with the row full.
    {
      MatchFixture m({7, Rival::AI, 2});
      computer_to_move(m, mode, {7, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1});
      Log log;
      log.run(m, 800);
      const int last = log.landed(0);
      const int again = log.step_change(last, 3, 1);
      EXPECT_EQ(again - last, 15);
      const int next = log.first(again, [&](int i) { return log.frames[i].ai_step == 3; });
      EXPECT_EQ(next - again, kPace[mode].relay_frames);
    }
  }
}

TEST(ComputerTurn, TheSpeedButton) {
  MatchFixture m({7, Rival::AI, 1});
  PlaySystem& p = m.play();
  for (int press = 1; press <= 3; ++press) {
    m.tap("but_speed");
    EXPECT_EQ(p.ai.play_ai_speed_mode, press % 3);
  }
  m.frame();
  EXPECT_DOUBLE_EQ(p.ai.play_ai_speed, 0.5);
  // Only in play, and not while paused.
  p.play_pause = 1;
  m.tap("but_speed");
  p.play_pause = 0;
  p.player_status = PlayerStatus::switch_;
  m.tap("but_speed");
  EXPECT_EQ(p.ai.play_ai_speed_mode, 0);
  // Nor on the frame the back key asks for the pause panel: the match is
  // held only from the panel's step, after the speed button's.
  MatchFixture asked({7, Rival::AI, 1});
  asked.frames(30);
  asked.platform().back_press();
  asked.frame();
  asked.press_on(asked.element("but_speed"));
  asked.platform().back_release();
  asked.frame();
  EXPECT_EQ(asked.room().pause().pause_pos, 1);
  EXPECT_EQ(asked.play().ai.play_ai_speed_mode, 0);
  EXPECT_EQ(asked.element("but_speed").frame, 0);
  // Two players have no speed button.
  MatchFixture two({7, Rival::player, 1});
  EXPECT_EQ(two.app().screen().elements().find("but_speed"), nullptr);
}

TEST(ComputerTurn, AModeChangeThatStepsOverZeroWaitsAWholeCountdown) {
  // The chosen hole waits with the countdown at 0.5; mode 1 steps it to -0.5.
  MatchFixture m({7, Rival::AI, 2});
  computer_to_move(m, 0, {3, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 2});
  PlaySystem& p = m.play();
  for (int i = 0; i < 200 && !(p.ai.play_ai_step == 2 && p.ai.play_ai_step_time == 0.5); ++i) m.frame();
  ASSERT_EQ(p.ai.play_ai_step, 2);
  p.ai.play_ai_speed_mode = 1;
  Log log;
  log.run(m, 200);
  const int reset = log.first(0, [&](int i) { return log.frames[i].countdown == 4; });
  ASSERT_GE(reset, 0);
  EXPECT_EQ(log.frames[reset].ai_step, 2);
  const int pick_up = log.step_change(reset, 2, 3);
  EXPECT_EQ((pick_up - log.lowered(reset)) / 3 + 1, 4);
}

}  // namespace
}  // namespace dakon

namespace dakon {
namespace {

// How often the easy level finally takes up each hole of its row, which is
// drawn with the end holes half as likely and refused while empty.
std::vector<double> easy_take_ups(int n, const std::vector<int>& row, int trials) {
  MatchFixture m({n, Rival::AI, 2, Switch::off, Clock::right, 12345});
  PlaySystem& p = m.play();
  std::vector<double> taken(static_cast<std::size_t>(n + 1), 0);
  for (int t = 0; t < trials; ++t) {
    for (int k = 1; k <= n; ++k) {
      p.play_hole.at(2, k) = row[static_cast<std::size_t>(k - 1)];
      p.play_hole.at(1, k) = 1;
    }
    p.hand = Hand{};
    p.ai.play_ai_step = 1;
    p.ai.play_ai_step_time = 1;
    for (int i = 0; i < 10000 && p.ai.play_ai_step != 3; ++i) m.frame();
    for (int k = 1; k <= n; ++k)
      if (row[static_cast<std::size_t>(k - 1)] > 0 && p.play_hole.at(2, k) == 0)
        taken[static_cast<std::size_t>(k)] += 1;
  }
  for (double& x : taken) x /= trials;
  return taken;
}

TEST(ComputerTurn, EasyDrawsTheEndHolesHalfAsOften) {
  constexpr int kTrials = 3000;  // one standard deviation is under 0.01 for these shares
  struct Case {
    int n;
    std::vector<int> row;
    std::vector<std::pair<int, double>> shares;
  };
  const Case cases[] = {
      {5, {3, 0, 0, 0, 3}, {{1, 0.5}, {5, 0.5}}},
      {7, {3, 0, 0, 3, 0, 0, 0}, {{1, 1.0 / 3}, {4, 2.0 / 3}}},
      {7, {3, 3, 3, 3, 3, 3, 3}, {{7, 1.0 / 12}, {4, 1.0 / 6}, {1, 1.0 / 12}}},
  };
  for (const Case& c : cases) {
    const auto taken = easy_take_ups(c.n, c.row, kTrials);
    for (auto [hole, share] : c.shares)
      EXPECT_NEAR(taken[static_cast<std::size_t>(hole)], share, 0.04) << "N=" << c.n << " hole " << hole;
  }
}

// A whole match against the computer at every level, speed and size ends.
TEST(ComputerTurn, EveryLevelSpeedAndSizePlaysToTheEnd) {
  std::mt19937 random(9);
  for (int n : {5, 6, 7, 9}) {
    for (Difficulty level : {Difficulty::easy, Difficulty::medium, Difficulty::hard, Difficulty::expert}) {
      for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE("N=" + std::to_string(n) + " mode " + std::to_string(mode));
        MatchFixture m({n, Rival::AI, 1 + mode % 2, holds_mikul(level) ? Switch::on : Switch::off});
        m.globals().play_difficulty = level;
        // Expert's search spread over frames as the game's, on a smaller budget.
        m.room().thinking().budget = 20'000;
        m.room().thinking().boards_per_frame = 1000;
        PlaySystem& p = m.play();
        p.ai.play_ai_speed_mode = mode;
        for (int frame = 0; frame < 400000 && p.player_status != PlayerStatus::end; ++frame) {
          ASSERT_EQ(p.play_hole.total() + p.hand.play_inhand, 2 * n * n);
          std::vector<int> holes;
          for (int k = 1; k <= n; ++k)
            if (p.play_hole.at(1, k) > 0) holes.push_back(k);
          if (p.player == 1 && p.play_step == 1 && !holes.empty()) {
            m.tap(p.cell(1, holes[random() % holes.size()]));
          } else if (p.player == 1 && p.play_step == 2 && p.hand.play_inhand > 0) {
            m.tap(m.next_cell());
          } else {
            m.frame();
          }
        }
        EXPECT_EQ(p.player_status, PlayerStatus::end);
        EXPECT_EQ(p.p1_score + p.p2_score, 2 * n * n);
      }
    }
  }
}

}  // namespace
}  // namespace dakon
