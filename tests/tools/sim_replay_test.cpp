// Demos recorded by the game, replayed by dakon-sim. The demo kept here was
// played with real clicks in the game's window from a first run: the
// language question (English), the title menu (two players, 5 holes, start),
// the first player by a tap on a message panel and a whole match to its
// game-over panel. A change to how the game reaches a match calls for a new
// recording.
#include <gtest/gtest.h>

#include "support/run_sim.h"

namespace dakon {
namespace {

const std::string kMatch = std::string(DAKON_E2E_DIR) + "/two_player_match.dem";

TEST(SimReplay, ARecordedMatchReplaysToItsEndTheSameEveryTime) {
  const SimRun run = run_sim_args("--replay " + kMatch);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = run.lines();
  ASSERT_EQ(lines.size(), 1u);
  const auto& d = lines[0];
  EXPECT_EQ(d["frame"], 7931);
  EXPECT_EQ(d["screen"], "play_room");
  EXPECT_EQ(d["play"]["player_status"], "end");
  EXPECT_EQ(d["play"]["p1_score"], 27);
  EXPECT_EQ(d["play"]["p2_score"], 23);
  // Player 1 won between two people on 5 holes: 3 shells, and player 2 begins the replay.
  EXPECT_EQ(d["globals"]["play_shell"], 3);
  EXPECT_EQ(d["globals"]["player"], 2);
  EXPECT_EQ(d["globals"]["language"], 0);
  EXPECT_EQ(d["globals"]["play_rival"], "player");
  int saves = 0, sounds = 0;
  for (const auto& e : d["events"]) {
    saves += e["kind"] == "save";
    sounds += e["kind"] == "sound";
  }
  EXPECT_GT(saves, 60);
  EXPECT_GT(sounds, 200);
  EXPECT_EQ(run_sim_args("--replay " + kMatch).out, run.out);
}

TEST(SimReplay, TimedemoRunsEveryFrameOfADemo) {
  const SimRun run = run_sim_args("--timedemo " + kMatch);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines().at(0)["frames"], 7931);
}

TEST(SimReplay, WhatCannotBeReplayedIsAnArgumentError) {
  for (const std::string& bad : {std::string("/nonexistent.dem"), std::string(DAKON_E2E_DIR),
                                 std::string(DAKON_E2E_DIR) + "/two_player_endgame.txt"}) {
    const SimRun run = run_sim_args("--replay " + bad);
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_FALSE(run.err.empty()) << bad;
  }
}

}  // namespace
}  // namespace dakon
