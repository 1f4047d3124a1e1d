// The match's clock and the round around the turns: the two ticks and the
// countdowns they feed, which rows still hold seeds, the hand-over between
// the players, the end of the round with its result phases, the winner's
// shells and the save, and the sweep of the last row's seeds.
#pragma once

#include "match/play_system.h"

namespace dakon::match {

// Steps of the frame, in their order.
void ticks(PlaySystem& play);              // the 30-frame and the 3-frame tick
void feed_countdowns(PlaySystem& play);    // the countdowns run while something waits on them
void scores(PlaySystem& play);             // the stores' counts, as the winner and the computer read them
void line_statuses(PlaySystem& play);      // which rows still hold seeds
void hand_over(PlaySystem& play);          // the turn passes, or the mover goes on
void winner_and_shells(PlaySystem& play);  // the outcome, the shells and the save, in `status`
void round_end(PlaySystem& play);          // the result sequence once the board is empty
// The last row's seeds go to its owner once the dimming overlay is clear.
void sweep(PlaySystem& play, double pingsut_fade);

// The shells a finished match earns.
int shells_for(int holes, bool against_computer, int p1_score, int p2_score);

}  // namespace dakon::match
