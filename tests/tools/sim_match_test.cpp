// Whole matches through dakon-sim: a scripted endgame with its timing, and
// the bulk modes' invariants.
#include <gtest/gtest.h>

#include "support/run_sim.h"

namespace dakon {
namespace {

TEST(SimMatch, ScriptedEndgameToTheGameOverPanel) {
  const SimRun run = run_sim(slurp(std::string(DAKON_E2E_DIR) + "/two_player_endgame.txt"));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = run.lines();
  ASSERT_EQ(lines.size(), 2u);
  // The settings are saved on every frame of the result banners, and the
  // shells with them.
  int saves = 0;
  for (const auto& e : lines[0]["events"]) saves += e["kind"] == "save";
  EXPECT_EQ(saves, 1);
  saves = 0;
  for (const auto& e : lines[1]["events"]) saves += e["kind"] == "save";
  EXPECT_GT(saves, 60);
  EXPECT_EQ(lines[1]["play"]["player_status"], "end");
  EXPECT_EQ(lines[1]["play"]["hole"][0][5], 23);
  EXPECT_EQ(lines[1]["play"]["hole"][1][5], 27);
  // Run again: the same output, byte for byte.
  EXPECT_EQ(run_sim(slurp(std::string(DAKON_E2E_DIR) + "/two_player_endgame.txt")).out, run.out);
}

TEST(SimMatch, TheSavedShellsAreInTheFile) {
  TempDir data;
  const SimRun run = run_sim(slurp(std::string(DAKON_E2E_DIR) + "/two_player_endgame.txt"),
                             "--data-dir " + data.path().string());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string file = slurp(data.path() / "zomar_data.ini");
  EXPECT_NE(file.find("shell = 3"), std::string::npos) << file;
}

TEST(SimMatch, AutoplayDecidesWhoBeginsAfterADraw) {
  // A draw leaves no one to begin the replay: the hand game (or the
  // panels) decide again, and autoplay plays them as a player would.
  for (const char* rival : {"player", "AI"}) {
    const SimRun run = run_sim(std::string("set play_rival=") + rival +
                               " player=1\ngoto play_room\n"
                               "board 1 0 0 0 0 0 0 0 49\nboard 2 0 0 0 0 0 0 0 49\n"
                               "until play.player_status=end max 2000\nexpect player=0\nframes 60\n"
                               "tap but_replay\nuntil play.end_pos=play max 300\nframes 5\n"
                               "expect play.player_status=pingsut\nautoplay max 50000\n"
                               "expect play.player_status=end\n");
    EXPECT_EQ(run.status, 0) << rival << ": " << run.err;
  }
}

TEST(SimMatch, SelfplayOfEverySizeKeepsTheRules) {
  for (int holes : {5, 6, 7, 9}) {
    const SimRun run =
        run_sim("", "--selfplay 30 --holes " + std::to_string(holes) + " --p1 random --p2 random --seed 3");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto summary = run.lines().at(0);
    EXPECT_EQ(summary["matches"], 30);
    EXPECT_EQ(summary["holes"], holes);
    EXPECT_EQ(summary["violations"], 0) << summary.dump();
    EXPECT_EQ(summary["p1_wins"].get<int>() + summary["p2_wins"].get<int>() + summary["draws"].get<int>(),
              30);
  }
  EXPECT_EQ(run_sim("", "--selfplay 1 --holes 8").status, 2);
  EXPECT_EQ(run_sim("", "--selfplay 1 --holes 7 --p2 genius").status, 2);
}

TEST(SimMatch, SelfplayAgainstTheComputer) {
  for (int holes : {5, 6, 7, 9}) {
    // The last is a two-player match whose player 2 is the greedy bot.
    for (const char* players : {"--p1 random --p2 hard", "--p1 medium --p2 easy", "--p1 greedy --p2 expert",
                                "--p1 expert --p2 greedy"}) {
      const SimRun run = run_sim("", "--selfplay 6 --holes " + std::to_string(holes) + " " + players);
      ASSERT_EQ(run.status, 0) << run.err;
      const auto summary = run.lines().at(0);
      EXPECT_EQ(summary["violations"], 0) << summary.dump();
      EXPECT_EQ(summary["p1_wins"].get<int>() + summary["p2_wins"].get<int>() + summary["draws"].get<int>(),
                6);
    }
  }
}

TEST(SimMatch, TimedemoTimesEveryFrameOfAScript) {
  TempDir dir;
  const auto script = dir.path() / "demo.txt";
  std::ofstream(script) << "frames 1\nset player=1\ngoto play_room\ntap hole:1:1\nframes 30\ndump\n";
  const SimRun run = run_sim("", "--timedemo " + script.string() + " --render");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = run.lines();
  ASSERT_EQ(lines.size(), 1u);  // the script's dumps are not printed
  EXPECT_EQ(lines[0]["frames"], 33);
  EXPECT_GT(lines[0]["render_us_median"].get<double>(), 0);
  EXPECT_LE(lines[0]["update_us_median"].get<double>(), lines[0]["update_us_p99"].get<double>());
  EXPECT_EQ(run_sim("", "--timedemo /no/such/script").status, 2);
}

TEST(SimMatch, MonkeyFindsNoViolation) {
  const SimRun run = run_sim("", "--monkey 200000 --seed 5");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto summary = run.lines().at(0);
  EXPECT_EQ(summary["violations"], 0) << summary.dump();
  EXPECT_GT(summary["matches_finished"], 0) << summary.dump();
}

}  // namespace
}  // namespace dakon
