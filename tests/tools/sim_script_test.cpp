// dakon-sim end to end: the binary, its scripts, its output and its exit
// statuses, as outside tests use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/run_sim.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

// The script checks itself through its expect lines and the test then reads the one dump. Frames
// add up across commands: 1 before the goto and 3 after it make frame 4, so goto itself takes
// none. Alpha is set to 0.25 but expected as 0.250000001, which holds only while expect compares
// numbers with a tolerance.
TEST(SimScript, SetsGotoesRunsAndDumps) {
  const SimRun run = run_sim(R"(
# a first run: the start-up screen counts its first ticks
frames 1
expect screen=bumper fade.bumper_time=0 frame=1
set play_hole_rule=9 play_rival=AI play_mikul_mode=on alpha=0.25
goto play_room
frames 3
expect screen=play_room play_hole_rule=9 play_rival=AI alpha=0.250000001 frame=4
dump
)");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = run.lines();
  ASSERT_EQ(lines.size(), 1u);
  const auto& d = lines[0];
  // The order of the keys is part of what is pinned. A Json type that sorted its keys would put
  // "events" before "frame" and fail here.
  std::vector<std::string> keys;
  for (const auto& [key, value] : d.items()) keys.push_back(key);
  // With at least four keys, the indexing below stays in range and the last key cannot be one of
  // the first three.
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(keys.front(), "frame");
  EXPECT_EQ(keys[1], "screen");
  EXPECT_EQ(keys[2], "globals");
  EXPECT_EQ(keys.back(), "events");
  EXPECT_EQ(d["frame"], 4);
  EXPECT_EQ(d["screen"], "play_room");
  EXPECT_EQ(d["globals"]["play_hole_rule"], 9);
  EXPECT_EQ(d["globals"]["play_rival"], "AI");
  EXPECT_EQ(d["globals"]["play_mikul_mode"], "on");
  // An exact count, so a global added to or dropped from the dump must change this number too.
  EXPECT_EQ(d["globals"].size(), 25u);
  // The start-up music was asked of the platform on frame 0.
  ASSERT_FALSE(d["events"].empty());
  EXPECT_EQ(d["events"][0]["frame"], 0);
  EXPECT_EQ(d["events"][0]["kind"], "music");
  EXPECT_EQ(d["events"][0]["track"], "bgm_bumper");
}

TEST(SimScript, ExitStatusesTellSuccessFailureAndErrors) {
  struct Case {
    std::string script;
    int status;
    const char* message;  // a part of the standard error
  };
  const Case cases[] = {
      {"frames 2\nexpect language=1\n", 0, ""},
      {"frames 2\nexpect language=0\n", 1, "line 2: expect language: wanted 0, got 1"},
      {"until play_shell=5 max 10\n", 1, "line 1: until play_shell=5"},
      {"frames 1\nfly away\n", 2, "line 2: unknown command"},
      {"set no_such_field=1\n", 2, "no field 'no_such_field'"},
      {"set play_rival=robot\n", 2, "'robot' is not a value of play_rival"},
      {"frames -3\n", 2, "whole number"},
      {"goto nowhere\n", 2, "no screen 'nowhere'"},
      {"tap but_resume\n", 2, "no element 'but_resume'"},
      {"press 10,x\n", 2, "is not X,Y"},
      {"board 1 7 7 7 7 7 7 7 0\n", 2, "match screen"},
      {"expect play.player_status=play\n", 2, "no field 'play.player_status'"},
      {"display 412x915\nframes 1\nexpect display.display_wid=412 display.min_hview=0\n", 0, ""},
      {"display 412by915\n", 2, "display takes WIDTHxHEIGHT"},
      // Runs no longer than a day of play, places that are numbers, lines no
      // longer than a command.
      {"frames 5184000000\n", 2, "from 0 to 5184000"},
      {"until frame=2 max 5184001\n", 2, "from 0 to 5184000"},
      {"autoplay max 99999999999999999999\n", 2, "from 0 to 5184000"},
      {"press nan,3\n", 2, "is not X,Y"},
      {"frames 1\n" + std::string(100'000, 'x') + "\n", 2, "line 2: longer than"},
  };
  for (const Case& c : cases) {
    const SimRun run = run_sim(c.script);
    EXPECT_EQ(run.status, c.status) << c.script << run.err;
    // An empty message is found in any text, so the rows that succeed are held to their status
    // alone.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << "stderr: " << run.err;
  }
}

TEST(SimScript, SetHoldsEveryFieldToWhatItCanHold) {
  // The 98 is 2 * 7 * 7, and it is the upper limit for a single hole or store in the messages
  // below.
  const std::string match = "set player=1\ngoto play_room\n";  // 7 holes: 98 seeds in all
  struct Case {
    std::string script;
    const char* message;
  };
  // Limits follow the board in play. On 7 holes the store is index 8, so index 9 exists but may
  // hold only 0; on 9 holes the store is index 10, so 2:10 is accepted and 2:11 is no field. In
  // the board row the sixth count is the first above 98, so the message names hole 2:6.
  const Case refused[] = {
      {match + "set play.play_line=2 play.play_position=-5\nframes 5\n",
       "play.play_position=-5 is out of range: play.play_position holds 1 to 8"},
      {match + "set play.play_line=3\n", "holds 1 to 2"},
      {match + "set play.play_pos_detect=16\n", "holds 1 to 15"},
      {match + "board 2 6 2 8 0 2 2147483647 2147483647 6\nframes 5\n", "play.hole:2:6=2147483647"},
      {match + "set play.hole:1:1=99\n", "holds 0 to 98"},
      {match + "set play.hole:1:9=1\n", "holds 0 to 0"},  // beyond the store
      {match + "set play.store:2=-1\n", "holds 0 to 98"},
      {match + "set play.pause_pos=2\n", "holds 0, 1, 4, 5, 6, 7, 10 or 11"},
      {match + "set play.pingsut_player=rock\n", "holds empty, batu, gunting or kertas"},
      {match + "set play.zoom_speed=0\n", "holds 1 to 1000"},
      {"set play_hole_rule=9 player=1\ngoto play_room\nset play.hole:2:10=1 play.hole:2:11=1\n",
       "no field 'play.hole:2:11'"},
      {"set language=2\n", "language=2 is out of range"},
      {"set alpha=1.5\n", "holds 0 to 1"},
      {"set player=3\n", "holds 0 to 2"},
      {"set play_hole_rule=10\n", "holds 5 to 9"},
      {"set p2_color=8\n", "holds 0 to 7"},
      {"set fade.bumper_time=6\n", "holds 0 to 5"},
  };
  for (const Case& c : refused) {
    const SimRun run = run_sim(c.script);
    EXPECT_EQ(run.status, 2) << c.script << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << "stderr: " << run.err;
    // Exactly one line of error: the script stops at the refused value, and the frames that follow
    // it in some rows add no message of their own.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // The edges themselves are values the game can hold, and it plays on from them.
  const SimRun edges = run_sim(match +
                               "board 1 98 98 98 98 98 98 98 98\nboard 2 98 98 98 98 98 98 98 98\n"
                               "set play.play_position=8 play.play_pos_target=8 play.play_pos_detect=15 "
                               "play.play_opposite_pos=7 play.play_inhand=98 play.play_step=2 "
                               "play.hole:1:10=0 play.pause_pos=11 play.pingsut_player=\n"
                               "frames 120\nset play.play_inhand=0 play.play_step=1 play.pause_pos=0\n"
                               "autoplay max 100000\n");
  // Sixteen places at 98 seeds hold 1568, far above the 98 of a real match. Success therefore
  // shows that the limits apply to each field by itself and not to the board's total.
  EXPECT_EQ(edges.status, 0) << edges.err;
}

TEST(SimScript, BadArgumentsAreErrors) {
  for (const char* args : {"--display 1280by752", "--display 0x10", "--seed banana", "--bogus"}) {
    EXPECT_EQ(run_sim("frames 1\n", args).status, 2) << args;
  }
  // Each with one clear line, not a silent success.
  // Numbers beyond what the option takes are refused, not wrapped or cut
  // down; input with no line end is refused, not read into memory.
  TempDir dir;
  const auto endless = dir.path() / "endless.dem";
  // The unnamed stream closes at the end of this statement, so the file is complete on disk before
  // a run opens it.
  std::ofstream(endless) << "dakon-demo 1\nseed 1\ndisplay 10 10\nsettings none\nframes\n1 2 0 *999999999\n";
  // The literals are wrapped in std::string because a braced list in a range-for needs one element
  // type. 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold, and
  // 9223372036854775808 is 2^63, one more than a signed 64-bit count can.
  for (const std::string& args :
       {std::string("--selfplay -5"), std::string("--monkey -1"), std::string("--selfplay 3 --speed 3"),
        std::string(DAKON_E2E_DIR), std::string("--seed -1 -"), std::string("--seed 18446744073709551616 -"),
        std::string("--monkey 99999999999999999999"), std::string("--selfplay 9223372036854775808"),
        std::string("--seed 1e3 -"), std::string("/dev/zero"), std::string("--replay /dev/zero"),
        "--replay " + endless.string(), "--timedemo " + endless.string()}) {
    const SimRun run = run_sim_args(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << args;
  }
  // The largest seed, 2^64 - 1, is still taken, so the refusal above starts exactly one higher.
  EXPECT_EQ(run_sim("frames 1\n", "--seed 18446744073709551615").status, 0);
}

TEST(SimScript, HelpListsTheCommandsTargetsAndNames) {
  const SimRun run = run_sim_args("--help");
  ASSERT_EQ(run.status, 0) << run.err;
  // These are matched as exact parts of the help text, spacing included, so rewording the help
  // means changing them here.
  for (const char* part : {"until NAME=VALUE [max N]", "autoplay [max N]", "where TARGET", "hole:S:K",
                           "store:S", "play.hole:S:K", "menu_start: groups menu. fade. display. ads.",
                           "but_quit_yes", "but_lang_eng", "but_speed", "\"kind\":\"dropped\""})
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
}

TEST(SimScript, TheBoardCommandFollowsTheBoardTheMatchPlays) {
  // A size the rules do not know is played on 7 holes, and takes 7 counts.
  const SimRun run = run_sim(
      "set play_hole_rule=8 player=1\ngoto play_room\nboard 1 1 2 3 4 5 6 7 30\n"
      "expect play.hole:1:7=7 play.store:1=30 play.hole:1:9=0\n");
  // The eighth number, 30, lands in the store and index 9 stays empty, which shows that the board
  // has 7 holes although the rule was set to 8.
  EXPECT_EQ(run.status, 0) << run.err;
  const SimRun eight = run_sim("set play_hole_rule=8 player=1\ngoto play_room\nboard 1 1 2 3 4 5 6 7 8 30\n");
  EXPECT_EQ(eight.status, 2);
  EXPECT_NE(eight.err.find("needs 7 hole counts"), std::string::npos) << eight.err;
}

// Runs in its own temporary folder, so that what a run leaves there shows.
TEST(SimScript, TheTemporaryDataFolderIsMadeOnlyWhenNeededAndNeverLeftBehind) {
  // The first folder is the one watched for leftovers; the second only serves as the explicit data
  // folder.
  TempDir tmp, data;
  // The runs below see this folder as their temporary one.
  struct Scoped {
    // Child processes inherit the environment, so this must be set before the first run is
    // started.
    explicit Scoped(const std::string& dir) { setenv("TMPDIR", dir.c_str(), 1); }
    // Runs on an early return from a failed ASSERT as well, so later tests do not inherit the
    // path. Being declared after the folders, this object is destroyed before them.
    ~Scoped() { unsetenv("TMPDIR"); }
  } scoped(tmp.path().string());
  // Counts the direct entries of the folder, whatever made them, so a file the test itself puts
  // there counts too.
  auto left = [&] { return std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator{}); };
  EXPECT_EQ(run_sim_args("--data-dir " + data.path().string()).status, 0);
  EXPECT_EQ(left(), 0) << "a folder was made though --data-dir was given";
  EXPECT_EQ(run_sim_args("--selfplay 1").status, 0);
  EXPECT_EQ(left(), 0);
  // Stopped in the middle of a long run, it still takes its folder with it.
  const auto pid_file = tmp.path() / "pid";
  // The shell puts the run in the background and returns at once; $! is the process id of that
  // run, kept for the signal below.
  ASSERT_EQ(std::system((std::string(DAKON_SIM) + " --monkey 2000000000 >/dev/null 2>&1 & echo $! >" +
                         pid_file.string())
                            .c_str()),
            0);
  const std::string pid = slurp(pid_file);
  std::error_code error;
  // Removed before the wait, since left() would otherwise count it and the loop would end before
  // the run had made its folder.
  fs::remove(pid_file, error);
  // Polls for up to 1000 * 10 ms, about ten seconds. A signal sent before the folder exists would
  // leave the last check with nothing to prove.
  for (int i = 0; i < 1000 && left() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(left(), 1) << "the run made no folder";
  ASSERT_EQ(std::system(("kill -TERM " + pid).c_str()), 0);
  // kill returns once the signal is sent, not once the process has ended, so the clean-up is
  // waited for in the same way.
  for (int i = 0; i < 1000 && left() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(left(), 0) << "a stopped run left its folder behind";
}

TEST(SimScript, SameSeedSameRun) {
  const char* script = "frames 5\ndump\ntap 640,376\nback press\nframes 1\nback release\nframes 2\ndump\n";
  const SimRun a = run_sim(script, "--seed 9"), b = run_sim(script, "--seed 9");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // Two dumps give two lines, so the equality above cannot have come from two empty outputs.
  EXPECT_EQ(a.lines().size(), 2u);
}

// hide and show: the player turns away and back, which a match answers with its pause panel.
TEST(SimScript, HideIsHeldUntilShowAndPausesAMatch) {
  // After show the panel is still up, with pause_pos at 4 for another 30 frames; it takes the tap
  // on but_resume to bring both fields back to 0.
  const SimRun run = run_sim(R"(
set play_rival=player player=1
goto play_room
frames 30
hide
frames 30
expect play.pause_pos=4 play.play_pause=1
show
frames 30
expect play.pause_pos=4
tap but_resume
frames 30
expect play.pause_pos=0 play.play_pause=0
)");
  EXPECT_EQ(run.status, 0) << run.err;
  // hide takes no argument, and an extra word is an error rather than being ignored.
  EXPECT_EQ(run_sim("hide now\n").status, 2);
}

TEST(SimScript, UntilStopsOnTheFirstFrameThatHolds) {
  // The start-up screen's first 30-frame tick.
  const SimRun run = run_sim("until fade.bumper_time=1 max 40\nexpect frame=30\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(SimScript, StoredSettingsAreLoadedAtStartUp) {
  // Lists the kinds of the events in the first dump, in order. at(0) throws when a run wrote no
  // dump, which fails the test instead of reading past the end.
  auto kinds = [](const SimRun& run) {
    std::vector<std::string> out;
    const auto lines = run.lines();
    for (const auto& e : lines.at(0)["events"]) out.push_back(e["kind"]);
    return out;
  };
  TempDir data;
  // Language 0 differs from the starting value 1, so it can only have come from the file. The file
  // leaves out bgm, which must then keep its default of 1.
  std::ofstream(data.path() / "zomar_data.ini") << "[setting]\nlanguage = 0\n[shop]\nshell = 41\n";
  const SimRun run = run_sim("until screen=menu_start max 200\nexpect language=0 play_shell=41 bgm=1\ndump\n",
                             "--data-dir " + data.path().string());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto later = kinds(run);
  EXPECT_NE(std::find(later.begin(), later.end(), "load"), later.end());
  // Reaching the menu with stored settings must not write them back.
  EXPECT_EQ(std::find(later.begin(), later.end(), "save"), later.end());
  // A first run finds no file, loads nothing and waits for the language.
  const SimRun first = run_sim("frames 400\nexpect screen=bumper language=1 fade.bumper_time=4\ndump\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto fresh = kinds(first);
  // This run is still on the start-up screen after 400 frames, twice the limit within which the
  // run with stored settings reached the menu.
  EXPECT_EQ(std::find(fresh.begin(), fresh.end(), "load"), fresh.end());
}

}  // namespace
}  // namespace dakon
