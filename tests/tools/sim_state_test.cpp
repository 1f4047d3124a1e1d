// The match's text through dakon-sim: every frame of whole matches written
// and read back, play going on from what was read, and `state` and
// `load-state` putting a match back on the screen.
#include <gtest/gtest.h>

#include "support/run_sim.h"

namespace dakon {
namespace {

TEST(SimState, EveryFrameOfSelfplayAtEverySizeComesBackFromItsText) {
  for (int holes : {5, 6, 7, 9}) {
    for (const char* p2 : {"random", "hard", "expert"}) {
      SCOPED_TRACE(std::to_string(holes) + " holes against " + p2);
      const std::string args =
          "--selfplay 2 --holes " + std::to_string(holes) + " --p1 medium --p2 " + p2 + " --seed 5";
      const SimRun checked = run_sim("", args + " --check-state");
      ASSERT_EQ(checked.status, 0) << checked.err;
      auto c = checked.lines().at(0);
      EXPECT_EQ(c["violations"], 0) << c["state_fault"].dump();
      // Every frame between the first and the last of each match.
      EXPECT_EQ(c["state_checks"].get<long>(), c["frames"].get<long>() - 2);
      // A match that goes on from its text every frame plays as one that never left.
      const auto plain = run_sim("", args).lines().at(0);
      for (const char* key : {"p1_wins", "p2_wins", "draws", "p1_first", "frames"})
        EXPECT_EQ(c[key], plain[key]) << key;
    }
  }
}

const std::string kMidMove =
    "set play_hole_rule=5 play_rival=player player=1 play_clock=left\ngoto play_room\n"
    "frames 2\ntap hole:1:2\ntap hole:1:3\ntap hole:1:4\nstate\n";

TEST(SimState, LoadStatePutsTheMatchOnAScreenBuiltForIt) {
  const SimRun first = run_sim(kMidMove);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string text = first.out.substr(0, first.out.find('\n'));
  // From another board and rival: the screen starts anew for the text's.
  const SimRun second =
      run_sim("set play_hole_rule=9 play_rival=AI player=0\ngoto play_room\nload-state " + text +
              "\nstate\nexpect play_hole_rule=5 play_rival=player play_clock=left play.hole:1:2=0 "
              "play.play_inhand=3 play.play_step=2\ntap hole:1:5\nexpect play.play_inhand=2\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, text + "\n");
}

TEST(SimState, WhatCannotBeLoadedIsAScriptError) {
  struct Case {
    std::string script, reason;
  };
  const SimRun good = run_sim(kMidMove);
  const std::string text = good.out.substr(0, good.out.find('\n'));
  const Case cases[] = {
      {"state\n", "line 1: state needs the match screen"},
      {"load-state\n", "line 1: load-state needs a match's text"},
      {"load-state " + text.substr(0, text.rfind(' ', text.size() / 2)) + "\n",
       "line 1: load-state: no field"},
      {"load-state match/1 holes=6\n", "line 1: load-state: no field globals.player"},
  };
  for (const Case& c : cases) {
    const SimRun run = run_sim(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_EQ(run.err.rfind(c.reason, 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace dakon

namespace dakon {
namespace {

TEST(SimUndo, TakesBackAsTheButtonDoesAndTheMatchEndsAsUsual) {
  // Two players on 5 holes: player 1's turn (one seed, a capture), undone once player 2 is to move.
  const std::string start = "set play_hole_rule=5 play_rival=player player=1\ngoto play_room\nframes 2\n";
  const SimRun nothing = run_sim(start + "undo\n");
  EXPECT_EQ(nothing.status, 2);
  EXPECT_EQ(nothing.err, "line 4: undo: nothing to take back now\n");
  const SimRun run = run_sim(start +
                             "board 1 1 0 8 8 8 0\ntap hole:1:1\ntap hole:1:2\n"
                             "until play.player=2 max 600\nuntil play.player_status=play max 600\n"
                             "undo\nexpect play.player=1 play.hole:1:1=5 play.hole:1:3=5 play.store:1=0\n"
                             "autoplay\nexpect play.player_status=end play.play_add_shell=0\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace dakon
