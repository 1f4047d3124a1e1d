// The computer's fields of the match controller: its board reading, its
// choice and its pacing. They live in the match's state like every other
// field of it; the computer's own code (computer/) reads and writes them.
#pragma once

#include <array>
#include <string_view>

#include "core/states.h"
#include "engine/fields.h"
#include "match/board.h"

namespace dakon {

// A hole's count graded against the board size; `empty` until first read.
enum class HoleStatus { empty, zero, fill, fill_plus, fill_plus_plus };
// A capture chance, graded by the seeds of the hole it would take.
enum class NembakFlag { false_, true_, true_plus, true_plus_plus };

template <>
struct StateNames<HoleStatus> {
  static constexpr std::array<std::string_view, 5> names{"", "zero", "fill", "fill_+", "fill_++"};
};
template <>
struct StateNames<NembakFlag> {
  static constexpr std::array<std::string_view, 4> names{"false", "true", "true_+", "true_++"};
};

struct ComputerFields {
  // Board reading. Arrays are indexed by hole number; index 0 is unused.
  std::array<HoleStatus, 10> status_h1{};   // status_h11 .. status_h19
  std::array<HoleStatus, 10> status_h2{};   // status_h21 .. status_h29
  std::array<bool, 8> ai_score1_k{};        // store in one go, holes 1..7
  std::array<bool, 8> ai_score2_k{};        // store after passing, holes 1..7
  std::array<NembakFlag, 7> ai_nembak_k{};  // capture, holes 1..6
  bool ai_score1 = false;                   // some ai_score1_k, as of the previous frame
  bool ai_score2 = false;
  int ai_detect = 0;  // fullest-hole scan: 0 not started, 1..N next hole, N+1 complete
  int ai_detect_total = 0;
  int ai_detect_hole = 0;

  // Choice and turn.
  int random_pick = 0;
  int play_ai_choice = 0;
  int play_ai_step = 1;
  double play_ai_step_time = 2;
  double play_ai_speed = 3;
  int play_ai_speed_mode = 0;
  bool play_ai_move = false;

  void visit(FieldSink& sink);
  bool operator==(const ComputerFields&) const = default;

  // What the last reading started from, and whether it made that again: the
  // reading of a board standing still reaches a point where it only repeats
  // itself, and is then skipped (the board stands still for most frames).
  struct Reading {
    Grid grid;
    std::array<HoleStatus, 10> status_h1{}, status_h2{};
    std::array<bool, 8> score1{}, score2{};
    std::array<NembakFlag, 7> nembak{};
    bool operator==(const Reading&) const = default;
  };
  // Only a shortcut: a reading made afresh gives what it would skip to. So
  // it is no part of the match's value: it compares equal whatever it
  // holds, the match's text leaves it out, and a state read back starts
  // without it.
  struct ReadingCache {
    Reading last;
    bool repeats = false;
    bool operator==(const ReadingCache&) const { return true; }
  } cache;
};

}  // namespace dakon
