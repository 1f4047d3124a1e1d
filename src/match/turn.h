// A person's turn, tap by tap: the choice of a hole, the sowing of each seed
// on the next cell, and the landing of the last seed (relay, capture, mikul
// or the end of the turn). The pick-up, the sowing of one seed and the end of
// a turn are shared with the computer's turn, which paces them itself.
#pragma once

#include <string_view>

#include "match/play_system.h"

namespace dakon::match {

// The countdown value at or below which a person's relay takes up its seeds.
inline constexpr double kHandSpeed = 1.5;

// Steps of the frame, in their order.
void choose_hole(PlaySystem& play);      // step 1: a tap takes up an own hole
void wrap_counters(PlaySystem& play);    // the hand counters back in range
void reset_control(PlaySystem& play);    // nothing automatic is pending unless re-asserted
void sow_by_taps(PlaySystem& play);      // step 2: one seed per tap on the next cell
void resolve_landing(PlaySystem& play);  // step 3: relay, nembak, mikul or the end of the turn

// The mover takes up all the seeds of own hole k into the hand.
void take_up(PlaySystem& play, int k);
// One seed from the hand into the next cell, with its sound; the side of that cell.
int sow_seed(PlaySystem& play);
// The mover's turn has ended: asserted on every frame until the hand-over.
void end_turn(PlaySystem& play);
// Whether the mover's last seed fell into the mover's own store.
bool landed_in_store(const PlaySystem& play);
// Relay: the landing hole's seeds into the hand, with the pick-up sound.
void take_up_relay(PlaySystem& play);
void sound(PlaySystem& play, std::string_view name);

}  // namespace dakon::match

namespace dakon {

// The pick-up and put-down sounds by the seeds counted.
std::string_view pick_up_sound(int seeds);
std::string_view put_down_sound(int seeds);

}  // namespace dakon
