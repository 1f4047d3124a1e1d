// The ranges `set` holds every field to: every field has one, and none is
// tighter than the game itself: whatever the game reaches through its menus,
// whole matches of every size and rival, the recorded match and random input
// lies inside them, so a script can set any state the game can be in.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "dakon_sim/bots.h"
#include "dakon_sim/names.h"
#include "dakon_sim/replay.h"
#include "dakon_sim/script.h"
#include "engine/demo.h"
#include "support/temp_dir.h"

namespace dakon::sim {
namespace {

// What lay outside its range on any frame, each field once.
struct Findings {
  std::set<std::string> fields;
  std::string all;
  void watch(App& app) {
    for (const std::string& found : fields_out_of_range(app))
      if (fields.insert(found.substr(0, found.find('='))).second) all += found + "\n";
  }
};

void run(const std::string& script, Findings& findings) {
  TempDir data;
  Session session(HeadlessOptions{data.path(), {1280, 752}, 3});
  session.platform().set_recording(false);  // the events are not looked at here
  session.after_each_frame([&](App& app) { findings.watch(app); });
  std::istringstream in(script);
  std::ostringstream out, err;
  EXPECT_EQ(run_script(session, in, out, err), kExitOk) << script << err.str();
}

TEST(SimRanges, WhatTheGameReachesLiesInsideEveryRange) {
  Findings findings;
  std::ifstream path(std::string(DAKON_E2E_DIR) + "/whole_path.txt");
  std::stringstream whole_path;
  whole_path << path.rdbuf();
  run(whole_path.str(), findings);
  for (int holes : {5, 6, 7, 9}) {
    for (const char* rival : {"AI play_difficulty=hard", "player"}) {
      // Zoomed in and out by the middle button, at the computer's fastest,
      // played to its end, then again from the game-over panel.
      run("set play_hole_rule=" + std::to_string(holes) + " play_rival=" + rival +
              " player=0\ngoto play_room\nframes 60\ntap 640,376 middle\nframes 30\ntap 640,376 middle\n"
              "autoplay\nframes 60\ntap but_replay\nuntil play.end_pos=play max 300\nautoplay\n",
          findings);
    }
  }
  std::ifstream demo_file(std::string(DAKON_E2E_DIR) + "/two_player_match.dem");
  std::string error;
  const auto demo = read_demo(demo_file, error);
  ASSERT_TRUE(demo) << error;
  TempDir data;
  Session replay(demo_options(*demo, data.path()));
  replay.platform().set_recording(false);
  replay.after_each_frame([&](App& app) { findings.watch(app); });
  play_demo(replay, *demo);

  TempDir monkey_data;
  MonkeyOptions monkey{40'000, HeadlessOptions{monkey_data.path(), {412, 915}, 11},
                       [&](App& app) { findings.watch(app); }};
  EXPECT_EQ(run_monkey(monkey)["violations"], 0);
  EXPECT_TRUE(findings.all.empty()) << findings.all;
}

}  // namespace
}  // namespace dakon::sim
