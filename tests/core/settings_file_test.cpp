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
  save_settings(changed_record(), store);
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
// spaces and a sign, so a comment or junk after it costs nothing. A value
// with no number, or a word that is not one of the state's, is left alone.
TEST(SettingsFile, ValuesAreReadByTheirLeadingNumberOrTheirWord) {
  struct Case {
    const char* line;
    int shell;
    int p1col;
    Clock clock;
  };
  const Case cases[] = {
      {"shell = 100 ; mine", 100, 1, Clock::left},
      {"shell = 100;", 100, 1, Clock::left},
      {"shell = 100abc", 100, 1, Clock::left},
      {"shell = 12.9", 12, 1, Clock::left},
      {"shell = 0x10", 0, 1, Clock::left},
      {"shell = +7", 7, 1, Clock::left},
      {"shell = ", 1234, 1, Clock::left},
      {"shell = abc", 1234, 1, Clock::left},
      {"shell = ; 100", 1234, 1, Clock::left},
      {"shell = - 7", 1234, 1, Clock::left},
      {"shell = +-7", 1234, 1, Clock::left},
      {"shell = 999999999", kShellMax, 1, Clock::left},
      {"shell = 1000000000", kShellMax, 1, Clock::left},
      {"shell = 99999999999999999999 ; many", kShellMax, 1, Clock::left},
      {"shell = -99999999999999999999", -kShellMax, 1, Clock::left},
      {"p1col = -7", 1234, -7, Clock::left},
      {"p1col = -7x", 1234, -7, Clock::left},
      {"clock = sideways", 1234, 1, Clock::left},
      {"clock = right", 1234, 1, Clock::right},
  };
  for (const Case& c : cases) {
    GameGlobals g = changed_record();
    const std::string section = std::string(c.line).starts_with("shell") ? "[shop]\n" : "[game_setup]\n";
    apply_settings_text(g, section + c.line + "\n");
    EXPECT_EQ(g.play_shell, c.shell) << c.line;
    EXPECT_EQ(g.p1_color, c.p1col) << c.line;
    EXPECT_EQ(g.play_clock, c.clock) << c.line;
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
  const GameGlobals g = changed_record();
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

// A save killed at any moment leaves the old file or the new one whole.
TEST(SettingsFile, AnInterruptedSaveLeavesTheOldOrTheNewFile) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  GameGlobals older = changed_record();
  GameGlobals newer = changed_record();
  newer.play_shell = 99;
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
