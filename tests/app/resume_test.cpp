// A match kept beside the settings file and found again at the next start:
// the file's text and what is refused, a game stopped dead at moments all
// through a match and started again on the same folder, and the moment
// between a finished match's shells and the file's removal.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/play_room.h"
#include "core/settings_file.h"
#include "engine/demo.h"
#include "match/round.h"
#include "match/turn.h"
#include "match_screen/saved_match.h"
#include "platform/disk/match_store.h"
#include "platform/headless/headless_game.h"
#include "support/run_sim.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

constexpr int kShellsBefore = 7;

HeadlessOptions on_disk(const fs::path& dir) {
  HeadlessOptions options{dir, {1280, 752}, 5};
  options.match_on_disk = true;
  return options;
}

// A later run's settings file, holding some shells already.
void write_settings(const fs::path& dir) {
  GameGlobals g;
  default_system(g);
  g.language = 0;
  g.play_shell = kShellsBefore;
  std::ofstream(dir / kSettingsFileName, std::ios::binary) << settings_text(g);
}

int shells_in_settings(const fs::path& dir) {
  GameGlobals g;
  return apply_settings_text(g, slurp(dir / kSettingsFileName)).shells.value_or(-1);
}

// A match against the computer on 5 holes, started as the title menu starts one.
std::unique_ptr<HeadlessGame> start_match(const fs::path& dir) {
  auto game = std::make_unique<HeadlessGame>(on_disk(dir));
  GameGlobals& g = game->app().globals();
  load_settings(g, game->platform().platform().settings);  // as the start-up does
  g.play_hole_rule = 5;
  g.play_rival = Rival::AI;
  g.play_difficulty = Difficulty::medium;
  g.play_mikul_mode = Switch::on;
  g.play_clock = Clock::left;
  g.player = 1;
  game->go_to(ScreenId::play_room);
  return game;
}

PlayRoom* room_of(HeadlessGame& game) { return dynamic_cast<PlayRoom*>(&game.app().screen()); }

// The person plays the first hole that may be taken up and sows seed by seed.
void play_frame(HeadlessGame& game) {
  if (PlayRoom* room = room_of(game)) {
    const PlaySystem& p = room->play();
    for (int k = 1; k <= p.n; ++k) {
      if (!match::may_take_up(p, 1, k)) continue;
      room->give(Command::take_up(1, k));
      break;
    }
    if (const auto seed = match::next_seed(p, 1)) room->give(*seed);
  }
  game.step();
}

// Starts the game again on the folder and runs its start-up to the screen it leads to.
std::unique_ptr<HeadlessGame> start_again(const fs::path& dir) {
  auto game = std::make_unique<HeadlessGame>(on_disk(dir));
  for (int i = 0; i < 2000 && game->app().screen().id() == ScreenId::bumper; ++i) game->step();
  return game;
}

TEST(SavedMatchFile, ReadsBackWhatItWritesAndRefusesAnythingElse) {
  MatchTerms terms{1, Rival::AI, Difficulty::hard, Switch::on, Clock::left};
  MatchState state = opening_state(6, 2);
  state.play_hole.at(1, 3) = 0;
  state.play_hole.at(2, 7) = 6;
  const SavedMatchFile kept{{terms, state}, 123};
  const std::string good = saved_match_file(kept);
  std::string error;
  const auto back = read_saved_match_file(good, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, kept);

  const std::string body = good.substr(good.find('\n') + 1);
  MatchState between = state;
  between.player_status = PlayerStatus::result;
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } refused[] = {
      {"empty", "", "not a saved match"},
      {"another file", "[setting]\nlanguage = 0\n", "not a saved match"},
      {"binary",
       std::string("\x7f"
                   "ELF\0\0\x01",
                   7),
       "not a saved match"},
      {"no match", "saved_match/1 shells=3", "not a saved match"},
      {"another version", "saved_match/2 shells=3\n" + body, "not a saved match"},
      {"shells below none", "saved_match/1 shells=-1\n" + body, "not a count of shells"},
      {"shells past the most", "saved_match/1 shells=1000000000\n" + body, "not a count of shells"},
      {"shells overflowing", "saved_match/1 shells=99999999999999999999\n" + body, "not a count of shells"},
      {"shells and more", "saved_match/1 shells=3 x=1\n" + body, "not a count of shells"},
      {"a match cut short", "saved_match/1 shells=3\n" + body.substr(0, body.size() / 2),
       "is not NAME=VALUE"},
      {"a match not between turns", "saved_match/1 shells=3\n" + match_text(terms, between),
       "not between its turns"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(read_saved_match_file(c.bytes, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    // At the start, such a file is moved aside and nothing is resumed.
    MemoryMatchStore store;
    store.bytes = c.bytes;
    const TakenMatch taken = take_saved_match(store, 3);
    EXPECT_EQ(taken.found, SavedMatchFound::refused);
    EXPECT_FALSE(taken.match);
    EXPECT_FALSE(store.bytes);
    EXPECT_EQ(store.aside, c.bytes);
  }
  // Every field is held to its range, as in any match's text.
  std::string beyond = good;
  beyond.replace(beyond.find("play_step=1"), 11, "play_step=9");
  EXPECT_FALSE(read_saved_match_file(beyond, error));
  EXPECT_NE(error.find("play_step=9 is beyond"), std::string::npos) << error;

  // One whose shells the settings file no longer holds has paid: it goes, unresumed.
  MemoryMatchStore paid;
  paid.bytes = good;
  EXPECT_EQ(take_saved_match(paid, 126).found, SavedMatchFound::paid);
  EXPECT_FALSE(paid.bytes);
  EXPECT_FALSE(paid.aside);
  MemoryMatchStore waiting;
  waiting.bytes = good;
  const TakenMatch taken = take_saved_match(waiting, 123);
  EXPECT_EQ(taken.found, SavedMatchFound::resumed);
  EXPECT_EQ(taken.match, kept.match);
}

// The game stopped dead at moments all through a match (the person's turn
// before and after the pick-up, seeds in hand, the computer's turn, a
// hand-over) comes back from its folder paused at the start of the turn
// under way, under the terms it was played with, and plays on from there to
// its end, paying its shells once.
TEST(Resume, AMatchStoppedDeadComesBackPausedWhereItsLastTurnBeganAndPaysOnce) {
  for (const int stop_after : {1, 90, 400, 700, 1100, 1500}) {
    SCOPED_TRACE("stopped after frame " + std::to_string(stop_after));
    TempDir dir;
    write_settings(dir.path());
    auto game = start_match(dir.path());
    std::optional<MatchState> turn_start;
    PlayerStatus before = PlayerStatus::pingsut;
    for (int f = 0; f < stop_after; ++f) {
      // The match as the frame finds it: a turn begins where the phase of play comes back.
      const PlaySystem& p = room_of(*game)->play();
      const bool choice_left = !p.play_hole.row_empty(1, p.n) && !p.play_hole.row_empty(2, p.n);
      if (p.player_status == PlayerStatus::play && (f == 0 || before != PlayerStatus::play) && choice_left)
        turn_start = p.state();
      before = p.player_status;
      play_frame(*game);
    }
    const PlayerStatus stopped = room_of(*game)->play().player_status;
    ASSERT_TRUE(stopped != PlayerStatus::result && stopped != PlayerStatus::status &&
                stopped != PlayerStatus::over && stopped != PlayerStatus::end)
        << "the match is still on";
    game.reset();  // no end, no save: as a kill leaves it

    auto again = start_again(dir.path());
    PlayRoom* room = room_of(*again);
    ASSERT_TRUE(room) << "the start-up did not lead into the kept match";
    EXPECT_EQ(room->play().state(), *turn_start);
    const GameGlobals& g = again->app().globals();
    EXPECT_EQ(terms_of(g), (MatchTerms{1, Rival::AI, Difficulty::medium, Switch::on, Clock::left}));
    EXPECT_EQ(g.play_hole_rule, 5);
    // The settings file keeps its own setup; only the record takes the match's.
    EXPECT_NE(slurp(dir.path() / kSettingsFileName).find("clock = right"), std::string::npos);
    // Held by the pause panel, which comes up and waits; nothing moves meanwhile.
    for (int i = 0; i < 120; ++i) again->step();
    EXPECT_EQ(room->play().play_pause, 1);
    EXPECT_EQ(room->pause().pause_pos, 4);
    EXPECT_EQ(room->play().play_hole, turn_start->play_hole);

    // Resumed, the match plays on to its end and pays once.
    const Element& resume = *room->elements().find("but_resume");
    again->platform().move(resume.center().x, resume.center().y);
    again->platform().press(Button::primary);
    again->platform().release(Button::primary);
    again->step();
    for (int i = 0; i < 60000 && room->play().player_status != PlayerStatus::end; ++i) play_frame(*again);
    ASSERT_EQ(room->play().player_status, PlayerStatus::end);
    const PlaySystem& p = room->play();
    EXPECT_EQ(shells_in_settings(dir.path()),
              kShellsBefore + match::shells_for(5, true, p.p1_score, p.p2_score));
    EXPECT_FALSE(fs::exists(dir.path() / kMatchFileName)) << "the finished match's file is gone";
  }
}

// The last moments of a match: stopped as its result shows (the shells not
// yet earned), the match comes back and pays; stopped once the shells are
// in the settings file but before the match file goes, it pays nothing more
// and is not resumed.
TEST(Resume, AStopBetweenTheShellsAndTheFilesRemovalNeitherLosesNorPaysTwice) {
  for (const bool paid : {false, true}) {
    SCOPED_TRACE(paid ? "shells saved, file still there" : "result showing, shells not yet earned");
    TempDir dir;
    write_settings(dir.path());
    auto game = start_match(dir.path());
    int earned = 0;
    for (int f = 0; f < 60000; ++f) {
      play_frame(*game);
      const PlaySystem& p = room_of(*game)->play();
      if (!paid && p.player_status == PlayerStatus::result) break;
      if (paid && p.player_status == PlayerStatus::status && p.play_add_shell == 0) {
        earned = match::shells_for(5, true, p.p1_score, p.p2_score);
        break;
      }
    }
    ASSERT_TRUE(fs::exists(dir.path() / kMatchFileName));
    EXPECT_EQ(shells_in_settings(dir.path()), kShellsBefore + earned);
    game.reset();

    auto again = start_again(dir.path());
    if (paid) {
      EXPECT_EQ(again->app().screen().id(), ScreenId::menu_start) << "a paid match is not resumed";
      EXPECT_FALSE(fs::exists(dir.path() / kMatchFileName));
      EXPECT_EQ(again->app().globals().play_shell, kShellsBefore + earned);
      EXPECT_EQ(shells_in_settings(dir.path()), kShellsBefore + earned);
      continue;
    }
    PlayRoom* room = room_of(*again);
    ASSERT_TRUE(room);
    room->play().play_pause = 0;
    room->pause().pause_pos = 0;
    for (int i = 0; i < 60000 && room->play().player_status != PlayerStatus::end; ++i) play_frame(*again);
    const PlaySystem& p = room->play();
    EXPECT_EQ(shells_in_settings(dir.path()),
              kShellsBefore + match::shells_for(5, true, p.p1_score, p.p2_score));
    EXPECT_FALSE(fs::exists(dir.path() / kMatchFileName));
  }
}

// Quitting or replaying from the pause panel leaves nothing to resume, and
// a damaged file at the start is moved aside while the game goes to its menu.
TEST(Resume, AMatchLeftFromThePausePanelOrADamagedFileIsNotResumed) {
  for (const int leave : {10, 11}) {
    TempDir dir;
    write_settings(dir.path());
    auto game = start_match(dir.path());
    for (int f = 0; f < 300; ++f) play_frame(*game);
    ASSERT_TRUE(fs::exists(dir.path() / kMatchFileName));
    room_of(*game)->pause().pause_pos = leave;  // the confirmation's yes
    game->step();
    EXPECT_FALSE(fs::exists(dir.path() / kMatchFileName)) << leave;
  }
  TempDir dir;
  write_settings(dir.path());
  const std::string damaged = "saved_match/1 shells=7\nmatch/1 holes=5 hole=1,2,3\n";
  std::ofstream(dir.path() / kMatchFileName, std::ios::binary) << damaged;
  auto again = start_again(dir.path());
  EXPECT_EQ(again->app().screen().id(), ScreenId::menu_start);
  EXPECT_FALSE(fs::exists(dir.path() / kMatchFileName));
  EXPECT_EQ(slurp(dir.path() / kMatchUnreadName), damaged);
}

// A take back puts the match back where an earlier turn began; a stop right
// after it brings back that turn, not the move taken back.
TEST(Resume, AMatchStoppedJustAfterATakeBackComesBackTakenBack) {
  TempDir dir;
  write_settings(dir.path());
  auto game = start_match(dir.path());
  // Well into the match, at the start of the person's turn after the computer's.
  int f = 0;
  for (; f < 3000; ++f) {
    play_frame(*game);
    const PlaySystem& p = room_of(*game)->play();
    if (f > 400 && p.player == 1 && room_of(*game)->can_take_back()) break;
  }
  ASSERT_LT(f, 3000) << "no turn to take back";
  // A frame in which the person only looks: the turn just begun is written.
  game->step();
  PlayRoom* room = room_of(*game);
  ASSERT_TRUE(room->take_back());
  const MatchState taken_back = room->play().state();
  game->step();
  game.reset();

  auto again = start_again(dir.path());
  ASSERT_TRUE(room_of(*again)) << "the start-up did not lead into the kept match";
  EXPECT_EQ(room_of(*again)->play().state(), taken_back);
}

// A session recorded as it started on a kept match carries that match, and
// replays into it: paused, with the kept board.
TEST(Resume, ADemoThatStartedOnAKeptMatchReplaysIntoIt) {
  GameGlobals g;
  default_system(g);
  g.language = 0;
  g.play_shell = 4;
  MatchState state = opening_state(7, 2);
  state.play_hole.at(2, 3) = 0;
  state.play_hole.at(2, 8) = 7;
  const std::string kept =
      saved_match_file({{MatchTerms{1, Rival::AI, Difficulty::easy, Switch::off, Clock::right}, state}, 4});
  TempDir dir;
  {
    std::ofstream out(dir.path() / "session.dem", std::ios::binary);
    DemoWriter writer(out, 9, {1280, 752}, settings_text(g), kept);
    InputFrame still;
    for (int i = 0; i < 400; ++i) writer.frame(still, {1280, 752});
  }
  const SimRun run = run_sim_args("--replay " + (dir.path() / "session.dem").string());
  ASSERT_EQ(run.status, 0) << run.err;
  const Json last = Json::parse(run.out);
  EXPECT_EQ(last["screen"], "play_room");
  EXPECT_EQ(last["play"]["play_pause"], 1);
  EXPECT_EQ(last["play"]["pause_pos"], 4);
  EXPECT_EQ(last["play"]["hole"][1][2], 0);
  EXPECT_EQ(last["play"]["player"], 2);
}

}  // namespace
}  // namespace dakon
