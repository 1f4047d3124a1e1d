// A match written as one line of text and read back: the fields of its
// state and the record's fields it is played under, each named, reals
// written so they read back to the bit. Such a text comes from outside (a
// file left from an earlier run, a script), so reading it trusts nothing:
// a field missing, unknown, given twice, unreadable or beyond what the game
// ever gives it, or a board that does not hold its seeds, is refused with
// the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/game_globals.h"
#include "match/match_state.h"

namespace dakon {

// The record's fields a match is played under. The rules read them from the
// record, so a match put back from its text takes them with it; the board's
// size is the state's own.
struct MatchTerms {
  int player = 0;  // who begins the next match; the hand game waits on it while it is 0
  Rival play_rival = Rival::player;
  Difficulty play_difficulty = Difficulty::easy;
  Switch play_mikul_mode = Switch::off;
  Clock play_clock = Clock::right;

  bool operator==(const MatchTerms&) const = default;
  void visit(FieldSink& sink);
};

MatchTerms terms_of(const GameGlobals& globals);
// Also sets the record's board size to the state's.
void apply_terms(const MatchTerms& terms, const MatchState& state, GameGlobals& globals);

struct SavedMatch {
  MatchTerms terms;
  MatchState state;
  bool operator==(const SavedMatch&) const = default;
};

// The first word of the text, with its version.
inline constexpr std::string_view kMatchTextVersion = "match/1";
// Far longer than any match's text.
inline constexpr std::size_t kMostMatchText = 16 * 1024;

std::string match_text(const MatchTerms& terms, const MatchState& state);
// The match the text holds, or nothing with the reason in `error`.
std::optional<SavedMatch> read_match_text(std::string_view text, std::string& error);

// What a field of the match's state may hold on a board of `holes` holes:
// the values the game itself gives it. Nothing for a name that is none of
// the state's numbers.
struct FieldBounds {
  double low = 0, high = 0;
  double step = 0;  // the values are whole multiples of it, when given
  bool holds(double value) const;
  std::string describe() const;  // "0 to 1.5 in steps of 0.5"
};
std::optional<FieldBounds> state_field_bounds(std::string_view name, int holes);
// A cell of the board: a hole or a store holds at most all the board's
// seeds, the indices beyond the store none.
FieldBounds cell_bounds(int index, int holes);

}  // namespace dakon
