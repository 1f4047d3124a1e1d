// A person's turn, tap by tap: the choice of a hole, the sowing of each seed
// on the next cell, and the landing of the last seed (relay, capture, mikul
// or the end of the turn). The pick-up, the sowing of one seed and the end of
// a turn are shared with the computer's turn, which paces them itself.
#pragma once

#include <optional>
#include <string_view>

#include "match/command.h"
#include "match/play_system.h"

namespace dakon::match {

// The countdown value at or below which a person's relay takes up its seeds.
inline constexpr double kHandSpeed = 1.5;

// Steps of the frame, in their order; `commands` are the frame's.
void choose_hole(PlaySystem& play, const Commands& commands);  // step 1: a take-up of an own hole
void wrap_counters(PlaySystem& play);                          // the hand counters back in range
void reset_control(PlaySystem& play);  // nothing automatic is pending unless re-asserted
void sow_by_hand(PlaySystem& play,
                 const Commands& commands);  // step 2: one seed per command, on the next cell
void resolve_landing(PlaySystem& play);      // step 3: relay, nembak, mikul or the end of the turn

// What a person may do now, by the rules' own tests, for whatever makes
// commands: whether `player` chooses a hole now (a person's turn at its
// choosing step, both rows holding seeds and no sweep waiting), whether own
// hole k may be taken up, and the command of the seed that may be sown now.
bool choosing(const PlaySystem& play, int player);
bool may_take_up(const PlaySystem& play, int player, int hole);
std::optional<Command> next_seed(const PlaySystem& play, int player);
// The cell that receives the hand's next seed.
Cell next_cell(const MatchState& state);

// A command carried out for the mover, a person or the computer, each
// pacing it by its own rules. The own hole it names, when it holds seeds,
// goes into the hand; false, and nothing moved, otherwise.
bool take_up(PlaySystem& play, const Command& command);
// One seed from the hand into the cell it names, when the hand holds one
// and that is the next cell, with its sound; false, and nothing moved, otherwise.
bool sow(PlaySystem& play, const Command& command);
// The mover's turn has ended: asserted on every frame until the hand-over.
void end_turn(PlaySystem& play);
// Why the move stopped, kept from its first decision (the rules re-assert
// the end of a turn on later frames, when a capture has left the landing
// hole empty) until the next pick-up.
void note_stop(PlaySystem& play, TurnEnd why, int seeds = 0);
// Whether the mover's last seed fell into the mover's own store.
bool landed_in_store(const PlaySystem& play);
// Relay: the landing hole's seeds into the hand, with the pick-up sound.
void take_up_relay(PlaySystem& play);
void sound(PlaySystem& play, std::string_view name);

// The pick-up and put-down sounds by the seeds counted.
std::string_view pick_up_sound(int seeds);
std::string_view put_down_sound(int seeds);

}  // namespace dakon::match
