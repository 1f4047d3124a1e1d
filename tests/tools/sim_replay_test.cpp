// Demos recorded by the game, replayed by dakon-sim. The demo kept here was
// played with real clicks in the game's window from a first run: the
// language question (English), the title menu (two players, 5 holes, start),
// the first player by a tap on a message panel and a whole match to its
// game-over panel. A change to how the game reaches a match calls for a new
// recording.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/play_room.h"
#include "dakon_sim/replay.h"
#include "dakon_sim/script.h"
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

// The demo replayed twice: once from its taps, noting the commands they
// made on each frame, and once with those frames' presses taken away and
// the commands given instead. The moves are all the match takes from the
// taps, so the last frame's dump is the same to the byte.
TEST(SimReplay, ADemosMovesGivenAsCommandsPlayTheSameMatch) {
  std::ifstream file(kMatch);
  std::string error;
  const auto demo = read_demo(file, error);
  ASSERT_TRUE(demo) << error;
  using Moves = std::map<long, std::vector<Command>>;
  auto replay = [&](const Moves* given, Moves* made) {
    TempDir data;
    sim::Session session(sim::demo_options(*demo, data.path()));
    long frame = 0;
    for (const DemoRun& run : demo->runs) {
      for (long i = 0; i < run.count; ++i, ++frame) {
        InputFrame input = run.frame.input;
        auto* room = dynamic_cast<PlayRoom*>(&session.app().screen());
        const auto moves = given ? given->find(frame) : Moves::const_iterator{};
        if (given && moves != given->end()) {
          input.buttons[static_cast<int>(Button::primary)].pressed = false;
          input.buttons[static_cast<int>(Button::secondary)].pressed = false;
          for (const Command& c : moves->second) room->give(c);
        }
        session.platform().set_display(run.frame.display);
        session.platform().set_input(input);
        if (!session.frame() || session.app().ended()) break;
        room = dynamic_cast<PlayRoom*>(&session.app().screen());
        if (made && room && !room->commands().empty())
          (*made)[frame].assign(room->commands().all().begin(), room->commands().all().end());
      }
    }
    std::ostringstream out;
    sim::print_dump(session, out);
    return out.str();
  };
  Moves moves;
  const std::string from_taps = replay(nullptr, &moves);
  long takes = 0, seeds = 0;
  for (const auto& [frame, commands] : moves) {
    for (const Command& c : commands) {
      takes += c.act == Act::take_up;
      seeds += c.act == Act::sow;
    }
  }
  // The match was played to its end by hand: many pick-ups, far more seeds.
  EXPECT_GT(takes, 10);
  EXPECT_GT(seeds, 5 * takes);
  EXPECT_EQ(replay(&moves, nullptr), from_taps);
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
