#include "core/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/disk/file_store.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

GameGlobals changed_record() {
  GameGlobals g;
  g.language = 0;
  g.bgm = 0;
  g.sfx = 0;
  g.play_shell = 1234;
  g.play_theme = 2;
  g.play_deck5 = 3;
  g.play_deck6 = 1;
  g.play_deck7 = 1;
  g.play_deck9 = 2;
  g.play_seed = 4;
  g.p1_color = 1;
  g.p2_color = 0;
  g.play_clock = Clock::left;
  g.play_mikul_mode = Switch::on;
  g.play_ngitung = Switch::on;
  return g;
}

// The fifteen stored fields, for comparing records.
auto stored(const GameGlobals& g) {
  return std::make_tuple(g.language, g.bgm, g.sfx, g.play_shell, g.play_theme, g.play_deck5, g.play_deck6,
                         g.play_deck7, g.play_deck9, g.play_seed, g.p1_color, g.p2_color, g.play_clock,
                         g.play_mikul_mode, g.play_ngitung);
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SettingsFile, SaveThenLoadRestoresAllFifteenFields) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  EXPECT_FALSE(settings_exist(store));
  GameGlobals saved = changed_record();
  save_settings(saved, store);
  EXPECT_TRUE(settings_exist(store));

  GameGlobals loaded;
  loaded.play_hole_rule = 5;  // not stored: must survive the load untouched
  load_settings(loaded, store);
  EXPECT_EQ(stored(loaded), stored(changed_record()));
  EXPECT_EQ(loaded.play_hole_rule, 5);
}

TEST(SettingsFile, WritesTheKeysInTheirOrderWithTheWords) {
  const std::string text = settings_text(changed_record());
  const char* keys[] = {"[setting]",    "language = 0", "bgm = 0",     "sfx = 0",    "[shop]",
                        "shell = 1234", "[game_setup]", "theme = 2",   "deck 5 = 3", "deck 6 = 1",
                        "deck 7 = 1",   "deck 9 = 2",   "seed = 4",    "p1col = 1",  "p2col = 0",
                        "clock = left", "mikul = on",   "ngitung = on"};
  std::size_t at = 0;
  for (const char* key : keys) {
    const auto found = text.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << " missing or out of order in:\n" << text;
    at = found;
  }
}

// The bytes stored files already hold: a save of the same values must find
// them equal and leave the file alone.
TEST(SettingsFile, TheTextKeepsItsExactBytes) {
  GameGlobals g = changed_record();
  g.play_shell = kShellMax;
  g.play_seed = -kShellMax;
  EXPECT_EQ(settings_text(g),
            "[setting]\nlanguage = 0\nbgm = 0\nsfx = 0\n\n\n"
            "[shop]\nshell = 999999999\n\n\n"
            "[game_setup]\ntheme = 2\ndeck 5 = 3\ndeck 6 = 1\ndeck 7 = 1\ndeck 9 = 2\nseed = -999999999\n"
            "p1col = 1\np2col = 0\nclock = left\nmikul = on\nngitung = on\n");
}

TEST(SettingsFile, OnlyTheSettingSectionLoadsThoseThreeAndLeavesTheRest) {
  GameGlobals g = changed_record();
  apply_settings_text(g, "[setting]\nlanguage = 1\nbgm = 1\nsfx = 1\n");
  GameGlobals want = changed_record();
  want.language = want.bgm = want.sfx = 1;
  EXPECT_EQ(stored(g), stored(want));
}

// A number is read as INI readers read it: its leading decimal number, after
// spaces and a sign, so a comment after it costs nothing; junk after it is
// not understood, and the file is not read whole. A value with no number, or
// a word that is not one of the state's, is left alone. Shells below none are
// none.
TEST(SettingsFile, ValuesAreReadByTheirLeadingNumberOrTheirWord) {
  struct Case {
    const char* line;
    int shell;
    int p1col;
    Clock clock;
    bool whole;
  };
  const Case cases[] = {
      {"shell = 100 ; mine", 100, 1, Clock::left, true},
      {"shell = 100;", 100, 1, Clock::left, true},
      {"shell = 100 # mine", 100, 1, Clock::left, true},
      {"shell = 100abc", 100, 1, Clock::left, false},
      {"shell = 12.9", 12, 1, Clock::left, false},
      {"shell = 0x10", 0, 1, Clock::left, false},
      {"shell = +7", 7, 1, Clock::left, true},
      {"shell = ", 1234, 1, Clock::left, false},
      {"shell = abc", 1234, 1, Clock::left, false},
      {"shell = ; 100", 1234, 1, Clock::left, false},
      {"shell = - 7", 1234, 1, Clock::left, false},
      {"shell = +-7", 1234, 1, Clock::left, false},
      {"shell = 999999999", kShellMax, 1, Clock::left, true},
      {"shell = 1000000000", kShellMax, 1, Clock::left, true},
      {"shell = 99999999999999999999 ; many", kShellMax, 1, Clock::left, true},
      {"shell = -5", 0, 1, Clock::left, true},
      {"shell = -99999999999999999999", 0, 1, Clock::left, true},
      {"p1col = -7", 1234, -7, Clock::left, true},
      {"p1col = -7x", 1234, -7, Clock::left, false},
      {"clock = sideways", 1234, 1, Clock::left, false},
      {"clock = right", 1234, 1, Clock::right, true},
  };
  for (const Case& c : cases) {
    GameGlobals g = changed_record();
    const std::string section = std::string(c.line).starts_with("shell") ? "[shop]\n" : "[game_setup]\n";
    EXPECT_EQ(apply_settings_text(g, section + c.line + "\n").whole, c.whole) << c.line;
    EXPECT_EQ(g.play_shell, c.shell) << c.line;
    EXPECT_EQ(g.p1_color, c.p1col) << c.line;
    EXPECT_EQ(g.play_clock, c.clock) << c.line;
  }
  // A negative count is written back as none.
  GameGlobals g = changed_record();
  apply_settings_text(g, "[shop]\nshell = -5\n");
  EXPECT_NE(settings_text(g).find("shell = 0\n"), std::string::npos);
}

// Damage costs the lines it touches and no more: everything else is read,
// the shells after it included, and the reading says it was not whole.
TEST(SettingsFile, DamageCostsOnlyTheLinesItTouches) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string text;
    bool whole;
  };
  const std::string setting = "[setting]\nlanguage = 0\n";
  const std::string shop = "[shop]\nshell = 500\n";
  const Case cases[] = {
      {"as written", settings_text([] {
         GameGlobals g;
         g.language = 0;
         g.play_shell = 500;
         return g;
       }()),
       true},
      {"comments, blank lines, CRLF, another case, a byte-order mark",
       "\xEF\xBB\xBF; mine\r\n\r\n[ Setting ]\r\n  LANGUAGE=0  \r\n# note\r\n[SHOP]\r\nShell = 500\r\n",
       true},
      {"a NUL byte on a line of its own", setting + "\0\n"s + shop, false},
      {"a NUL byte inside another key's line", "[setting]\nlanguage = 0\nbgm\0 = 0\n"s + shop, false},
      {"a line holding only [", setting + "[\n" + shop, false},
      {"a section header without its ]", setting + "[game_setup\ntheme = 1\n" + shop, false},
      {"a damaged header: its keys found by name", setting + "[sh\0p]\nshell = 500\n"s, false},
      {"a line that is no key", setting + "[shop]\ngarbage\nshell = 500\n", false},
      {"a key the game does not know", setting + shop + "coins = 3\n", false},
      {"a section the game does not know", setting + "[extra]\nshell = 9\n" + shop, false},
      {"a key before any section", "shell = 9\n" + setting + shop, false},
      {"a key given twice: the later counts", setting + "[shop]\nshell = 9\nshell = 500\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameGlobals g;
    const SettingsReading reading = apply_settings_text(g, c.text);
    EXPECT_EQ(reading.whole, c.whole);
    EXPECT_EQ(g.language, 0);
    EXPECT_EQ(g.play_shell, 500);
    EXPECT_EQ(reading.shells, std::optional<int>(500));
  }
  // A file without the shells says so.
  GameGlobals g;
  EXPECT_EQ(apply_settings_text(g, setting).shells, std::nullopt);
}

// A key counts in its own section, or under a header too damaged to name
// one; anywhere else it is lost, and so is a section the game does not know.
TEST(SettingsFile, AKeyCountsOnlyWhereItBelongs) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string text;
    std::optional<int> shells;
    bool whole;
  } cases[] = {
      {"in its own section", "[shop]\nshell = 9\n", 9, true},
      {"under a header that cannot be read", "[setting]\nlanguage = 1\n[\nshell = 9\n", 9, false},
      {"under a header damaged by a NUL", "[sh\0p]\nshell = 9\n"s, 9, false},
      {"in another of the game's sections", "[setting]\nshell = 9\n", std::nullopt, false},
      {"in a section the game does not know", "[extra]\nshell = 9\n", std::nullopt, false},
      {"before any section", "shell = 9\n[setting]\nlanguage = 1\n", std::nullopt, false},
      {"a section the game does not know, with nothing in it", "[shop]\nshell = 9\n[extra]\n", 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameGlobals g;
    const SettingsReading reading = apply_settings_text(g, c.text);
    EXPECT_EQ(reading.shells, c.shells);
    EXPECT_EQ(reading.whole, c.whole);
  }
}

TEST(SettingsFile, GarbageFilesLoadWithoutHarm) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  std::mt19937 random(7);
  std::string binary(4096, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  const std::string cases[] = {
      binary,
      "[setting]\nlanguage = " + std::string(10 << 20, '7') + "\n",
      "[setting\nlanguage = 0\n[[shop]]]\n=\n==\n",
      std::string("[setting]\nlanguage = 0\0\nbgm = 0\n", 30),
  };
  for (const std::string& bytes : cases) {
    write_file(store.path(), bytes);
    GameGlobals g = changed_record();
    load_settings(g, store);
    // Whatever was read, the readers of indices stay in range.
    EXPECT_GE(safe_color_index(g.p1_color), 0);
    EXPECT_LT(safe_color_index(g.p1_color), kColorCount);
    EXPECT_LE(g.play_shell, kShellMax);
  }
}

TEST(SettingsFile, RepeatedSavesDoNotTouchTheDisk) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  GameGlobals g = changed_record();
  save_settings(g, store);
  struct stat first {};
  ASSERT_EQ(::stat(store.path().c_str(), &first), 0);
  const std::string bytes = *store.read();
  for (int i = 0; i < 5; ++i) save_settings(g, store);
  struct stat later {};
  ASSERT_EQ(::stat(store.path().c_str(), &later), 0);
  EXPECT_EQ(first.st_ino, later.st_ino);  // the file was never replaced
  EXPECT_EQ(*store.read(), bytes);
}

TEST(SettingsFile, AnUnwritableFolderChangesNothing) {
  FileSettingsStore store("/proc/no-such-folder");
  GameGlobals g = changed_record();
  save_settings(g, store);
  load_settings(g, store);
  EXPECT_FALSE(settings_exist(store));
  EXPECT_EQ(stored(g), stored(changed_record()));
}

// Two copies of the game on one folder: each save adds the shells its copy
// earned since it last read or wrote the file to what the file holds; the
// settings are the last saver's.
TEST(SettingsFile, TwoCopiesOnOneFolderAddUpTheirShells) {
  TempDir dir;
  {
    GameGlobals first = changed_record();
    first.play_shell = 100;
    FileSettingsStore store(dir.path());
    save_settings(first, store);
  }
  FileSettingsStore store_a(dir.path()), store_b(dir.path());
  GameGlobals a, b;
  load_settings(a, store_a);
  load_settings(b, store_b);
  a.play_shell += 5;
  save_settings(a, store_a);
  EXPECT_EQ(a.play_shell, 105);
  b.play_shell += 7;
  b.language = 1;
  save_settings(b, store_b);
  EXPECT_EQ(b.play_shell, 112);  // a's five came in with the file
  // A save that earned nothing takes the other's shells and keeps its own settings.
  a.play_clock = Clock::right;
  save_settings(a, store_a);
  EXPECT_EQ(a.play_shell, 112);
  GameGlobals read;
  FileSettingsStore reader(dir.path());
  load_settings(read, reader);
  EXPECT_EQ(read.play_shell, 112);
  EXPECT_EQ(read.language, 0);  // a saved last
  EXPECT_EQ(read.play_clock, Clock::right);
  // Another copy that earned as much and saved the same record first: both count.
  FileSettingsStore store_c(dir.path());
  GameGlobals c;
  load_settings(c, store_c);
  a.play_shell += 4;
  c.play_shell += 4;
  c.play_clock = a.play_clock;
  c.language = a.language;
  save_settings(c, store_c);
  save_settings(a, store_a);
  EXPECT_EQ(a.play_shell, 120);
  // Saved again and again, nothing is counted twice.
  for (int i = 0; i < 3; ++i) {
    save_settings(a, store_a);
    save_settings(b, store_b);
  }
  load_settings(read, reader);
  EXPECT_EQ(read.play_shell, 120);
  EXPECT_EQ(a.play_shell, 120);
  EXPECT_EQ(b.play_shell, 120);
}

// Copies that meet only through a store of their own (the browser's tabs):
// the later file keeps its settings and gains the other's shells.
TEST(SettingsFile, FilesOfTwoCopiesMergeTheirShells) {
  const auto file = [](int shells, int language) {
    GameGlobals g;
    g.play_shell = shells;
    g.language = language;
    return settings_text(g);
  };
  const std::string mine = file(110, 0), base = file(100, 1), theirs = file(130, 1);
  const struct {
    const char* what;
    std::optional<std::string> base;
    std::string theirs;
    std::string merged;
  } cases[] = {
      {"both earned since the file they started from", base, theirs, file(140, 0)},
      {"they started from no file", std::nullopt, theirs, file(240, 0)},
      {"theirs holds no shells", base, "[setting]\nlanguage = 1\n", mine},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(merged_settings_text(mine, c.base, c.theirs), c.merged) << c.what;
  }
}

// A save killed at any moment leaves the old file or the new one whole.
// (The shells are the same: those the two would add up.)
TEST(SettingsFile, AnInterruptedSaveLeavesTheOldOrTheNewFile) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  GameGlobals older = changed_record();
  GameGlobals newer = changed_record();
  newer.language = 1;
  newer.play_clock = Clock::right;
  const std::string old_text = settings_text(older), new_text = settings_text(newer);
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    save_settings(older, store);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Alternate so that every save really writes.
      for (int i = 0;; ++i) save_settings(i % 2 ? older : newer, store);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const auto bytes = store.read();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(*bytes == old_text || *bytes == new_text) << "round " << round << ":\n" << *bytes;
  }
}

}  // namespace
}  // namespace dakon
