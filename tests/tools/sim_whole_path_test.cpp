// A player's whole path through the game, first run to quit, and the next
// run that finds everything as it was left: dakon-sim playing the real
// application from its start-up screen on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/run_sim.h"

namespace dakon {
namespace {

int count(const Json& events, const std::string& kind) {
  int n = 0;
  for (const auto& e : events) n += e["kind"] == kind;
  return n;
}

TEST(SimWholePath, AFirstRunToTheQuitDialogAndALaterRunThatFindsItAll) {
  TempDir data;
  std::ifstream in(std::string(DAKON_E2E_DIR) + "/whole_path.txt");
  std::stringstream script;
  script << in.rdbuf();
  const SimRun run = run_sim(script.str(), "--data-dir " + data.path().string());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto d = run.lines();
  ASSERT_EQ(d.size(), 7u);

  // To the title menu: the language chosen and saved once, nothing loaded, no advert.
  EXPECT_EQ(count(d[0]["events"], "save"), 1);
  EXPECT_EQ(count(d[0]["events"], "load"), 0);
  EXPECT_EQ(count(d[0]["events"], "interstitial"), 0);
  EXPECT_EQ(d[0]["globals"]["language"], 0);

  // Into the match: one interstitial, the hand game first.
  EXPECT_EQ(count(d[1]["events"], "interstitial"), 1);
  EXPECT_EQ(d[1]["play"]["player_status"], "pingsut");
  EXPECT_EQ(d[1]["globals"]["play_difficulty"], "medium");
  EXPECT_EQ(d[1]["globals"]["play_hole_rule"], 5);
  EXPECT_EQ(d[1]["globals"]["play_mikul_mode"], "on");

  // The game-over panel with its banner; the shells earned and saved.
  const Json& over = d[2];
  EXPECT_EQ(over["play"]["player_status"], "end");
  EXPECT_GE(count(over["events"], "banner_move"), 1);
  EXPECT_GE(count(over["events"], "save"), 1);
  const int p1 = over["play"]["p1_score"], p2 = over["play"]["p2_score"];
  const int loser = p1 > p2 ? 2 : p1 < p2 ? 1 : 0;
  EXPECT_EQ(over["globals"]["player"], loser);
  const int shells = over["globals"]["play_shell"];
  EXPECT_GT(shells, 0);

  // The replay from the game-over panel: no advert, and the loser begins
  // without the hand game.
  EXPECT_EQ(count(d[3]["events"], "interstitial"), 0);
  if (loser != 0) {
    EXPECT_EQ(d[3]["play"]["player"], loser);
    EXPECT_EQ(d[3]["play"]["player_status"], "play");
  }

  // Left through the pause panel (one interstitial); the settings screen
  // saved on every frame of its slide out.
  EXPECT_EQ(count(d[4]["events"], "interstitial"), 1);
  EXPECT_GT(count(d[4]["events"], "save"), 1);
  EXPECT_EQ(d[4]["globals"]["bgm"], 0);
  EXPECT_EQ(d[4]["globals"]["language"], 1);

  // The quit dialog: its banner and a save, then yes: every banner class
  // hidden and one interstitial before the application ends.
  EXPECT_EQ(count(d[5]["events"], "banner_enable"), 1);
  EXPECT_EQ(count(d[5]["events"], "save"), 1);
  EXPECT_EQ(count(d[5]["events"], "interstitial"), 0);
  EXPECT_EQ(count(d[6]["events"], "banner_disable"), 3);
  EXPECT_EQ(count(d[6]["events"], "interstitial"), 1);
  EXPECT_EQ(count(d[6]["events"], "end_app"), 0);

  // The next run: no question, every stored setting and the shells in force.
  const SimRun next = run_sim(
      "until screen=menu_start max 300\n"
      "expect language=1 bgm=0 sfx=1 p1_color=1 p2_color=0 play_clock=left play_mikul_mode=on "
      "play_ngitung=on play_shell=" +
          std::to_string(shells) + "\ndump\n",
      "--data-dir " + data.path().string());
  ASSERT_EQ(next.status, 0) << next.err;
  const Json later = next.lines().at(0);
  EXPECT_GE(count(later["events"], "load"), 1);
  EXPECT_EQ(count(later["events"], "save"), 0);
  EXPECT_LT(later["frame"].get<int>(), 160);
}

}  // namespace
}  // namespace dakon
