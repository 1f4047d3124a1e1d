// GameGlobals: the one record of everything that outlives a screen (menu and
// fade state, the next match's set-up, options, audio, language, shells).
// Every controller reads and writes it directly.
#pragma once

#include "core/format_choice.h"
#include "core/states.h"
#include "engine/fields.h"

namespace dakon {

struct GameGlobals {
  // Screen and transition state.
  MenuPhase menu_phase = MenuPhase::start;
  MenuGo menu_go = MenuGo::start;
  double alpha = 1.0;
  Fade fade = Fade::out;
  int ads = 0;

  // Setting up the next match.
  int player = 0;
  Rival play_rival = Rival::player;
  Difficulty play_difficulty = Difficulty::easy;
  int play_hole_rule = 7;
  // How the match is played out; kept in a file of its own, not the settings file.
  MatchFormat play_format = MatchFormat::one;
  int play_set_length = 5;

  // Rule and display options.
  Clock play_clock = Clock::right;
  Switch play_mikul_mode = Switch::off;
  Switch play_ngitung = Switch::off;

  // Appearance options. Stored indices are not range-checked on load; read
  // them through the safe_* helpers below.
  int play_theme = 0;
  int play_deck5 = 0;
  int play_deck6 = 0;
  int play_deck7 = 0;
  int play_deck9 = 0;
  int play_seed = 0;
  int p1_color = 0;
  int p2_color = 1;

  // Audio, language and rewards.
  int bgm = 1;
  int sfx = 1;
  int language = 1;
  int play_shell = 0;
  int tutorial_phase = 1;
  // The guided first match: 1 from its button on the how-to screen until the
  // title menu starts again, never stored. It is played with mikul on; the
  // player's own choice waits in tutorial_mikul and comes back after it.
  int tutorial = 0;
  Switch tutorial_mikul = Switch::off;

  // The player's choices kept in a file of their own beside the settings
  // file, whose keys they are not: the seeds of a person's turn sown for
  // them once a hole is taken up.
  Switch auto_sow = Switch::off;

  // The settings file's fields.
  void visit(FieldSink& sink);
  // The choices beside them.
  void visit_choices(FieldSink& sink);
};

// Gives every field its default; called once when the application starts.
void default_system(GameGlobals& globals);

// Hard and expert play with mikul on: the menu holds it there and
// the setup panel locks its toggle.
constexpr bool holds_mikul(Difficulty level) {
  return level == Difficulty::hard || level == Difficulty::expert;
}

// The settings file may hold any number; these keep readers in range.
inline constexpr int kColorCount = 8;
inline constexpr int kBoardFrames = 4;
inline constexpr int kShellMax = 999'999'999;

constexpr int safe_index(int value, int count) { return value >= 0 && value < count ? value : 0; }
constexpr int safe_color_index(int value) { return safe_index(value, kColorCount); }
constexpr int safe_language(int value) { return value == 0 ? 0 : 1; }
// Shells only grow; the sum saturates instead of overflowing.
constexpr int add_shells(int shells, int earned) {
  const long long sum = static_cast<long long>(shells) + earned;
  return sum > kShellMax ? kShellMax : static_cast<int>(sum);
}

}  // namespace dakon
