// Named states of the game record and their one name table each.
// The names are the words the settings file stores and dakon-sim prints,
// so they are written once here and looked up both ways.
#pragma once

#include <array>
#include <string_view>

#include "engine/named_state.h"

namespace dakon {

// The words in StateNames<MenuPhase> follow this order, from start at 0 to go_about at 16. Only
// position ties the two together, so a new state goes into both at the same place.
enum class MenuPhase {
  start,
  main,
  rival,
  difficult,
  play_hole,
  ready_play,
  setup,
  how,
  setting,
  language,
  about,
  quit,
  go_rival,
  go_instruction,
  go_setting,
  go_language,
  go_about,
};

// Some names are shared with MenuPhase but not their numbers: go_setting is 11 here and 14 there,
// so one type must not be cast to the other.
enum class MenuGo {
  start,
  go_main,
  main,
  go_rival,
  go_difficult,
  go_play_hole,
  go_ready_play,
  go_setup,
  setup,
  start_play,
  go_instruction,
  go_setting,
  go_language,
  go_about,
  go_quit,
  back_difficult,
  back_play_hole,
  back_ready,
  back_setup,
  back_setting,
  back_language,
  back_about,
};

enum class Fade { in, out };
enum class Rival { player, AI };
enum class Difficulty { easy, medium, hard, expert };
enum class Clock { right, left };
// on is 0 and off is 1, so a cast to bool would read backwards; compare with the enumerators
// instead.
enum class Switch { on, off };

template <>
struct StateNames<MenuPhase> {
  // The size is written out: a word too many fails to compile, but one too few leaves an empty
  // name at the end.
  static constexpr std::array<std::string_view, 17> names{
      "start",      "main",        "rival",    "difficult", "play_hole", "ready_play", "setup",
      "how",        "setting",     "language", "about",     "quit",      "go_rival",   "go_instruction",
      "go_setting", "go_language", "go_about"};
};

template <>
struct StateNames<MenuGo> {
  static constexpr std::array<std::string_view, 22> names{
      "start",         "go_main",      "main",          "go_rival",       "go_difficult",   "go_play_hole",
      "go_ready_play", "go_setup",     "setup",         "start_play",     "go_instruction", "go_setting",
      "go_language",   "go_about",     "go_quit",       "back_difficult", "back_play_hole", "back_ready",
      "back_setup",    "back_setting", "back_language", "back_about"};
};

template <>
struct StateNames<Fade> {
  static constexpr std::array<std::string_view, 2> names{"in", "out"};
};
template <>
struct StateNames<Rival> {
  static constexpr std::array<std::string_view, 2> names{"player", "AI"};
};
template <>
struct StateNames<Difficulty> {
  static constexpr std::array<std::string_view, 4> names{"easy", "medium", "hard", "expert"};
};
template <>
struct StateNames<Clock> {
  // The settings file stores these words. After a renaming, a file holding the old word no longer
  // matches, and loading leaves the field as it was.
  static constexpr std::array<std::string_view, 2> names{"right", "left"};
};
template <>
struct StateNames<Switch> {
  static constexpr std::array<std::string_view, 2> names{"on", "off"};
};

}  // namespace dakon
