#include "match/round.h"

#include "core/settings_file.h"
#include "match/match_rounds.h"
#include "match/turn.h"

namespace dakon {

int match::shells_for(int holes, bool against_computer, int p1_score, int p2_score) {
  if (p1_score == p2_score) return 2;
  if (against_computer) return p1_score > p2_score ? 3 : 1;
  switch (holes) {
    case 5:
      return 3;
    case 6:
      return 4;
    case 9:
      return 6;
    default:
      return 5;
  }
}

namespace match {
namespace {

// Whether the mover is past choosing: seeds sown or a landing still to take effect.
bool mid_move(const PlaySystem& play) {
  if (play.player == 2 && play.against_computer()) return play.ai.play_ai_step != 1;
  return play.play_step != 1;
}

}  // namespace

void ticks(PlaySystem& play) {
  if (play.tick30.advance()) {
    if (play.step2_count) play.step2_time -= 0.5;
    if (play.switch_time_trigger == 1) play.switch_time -= 1;
  }
  // The 3-frame tick paces the computer while it is to move.
  if (play.tick3.advance() && play.ai.play_ai_move) play.ai.play_ai_step_time -= play.ai.play_ai_speed;
}

void feed_countdowns(PlaySystem& play) {
  if (play.play_control == PlayControl::auto_) {
    play.step2_count = true;
  } else {
    play.step2_count = false;
    play.step2_time = 1.5;
  }
  if (play.step2_count && play.step2_time < 0) play.step2_time = 0.5;
  if (play.player_switch == 1) {
    play.switch_time_trigger = 1;
  } else {
    play.switch_time_trigger = 0;
    play.switch_time = 2;
  }
}

void scores(PlaySystem& play) {
  play.p1_score = play.play_hole.store(1, play.n);
  play.p2_score = play.play_hole.store(2, play.n);
}

void line_statuses(PlaySystem& play) {
  play.player1_line_status = play.play_hole.row_empty(1, play.n) ? LineStatus::null : LineStatus::fill;
  play.player2_line_status = play.play_hole.row_empty(2, play.n) ? LineStatus::null : LineStatus::fill;
}

void hand_over(PlaySystem& play) {
  if (play.player_switch != 1 || play.player_status != PlayerStatus::bridge) return;
  if (play.player != 1 && play.player != 2) return;
  const int other = other_side(play.player);
  const bool computer_moved = play.player == 2 && play.against_computer();
  const LineStatus other_line = other == 1 ? play.player1_line_status : play.player2_line_status;
  if (other_line == LineStatus::fill) {
    play.player_status = PlayerStatus::switch_;
    if (!nearly(play.switch_time, 0)) return;
    play.player = other;
  }
  // The computer's turn never changes the person's step; the computer's own
  // step goes back to choosing.
  if (computer_moved)
    play.ai.play_ai_step = 1;
  else
    play.play_step = 1;
  play.player_switch = 0;
  play.player_status = PlayerStatus::play;
}

void winner_and_shells(PlaySystem& play) {
  // A round that does not end the match earns nothing yet.
  if (play.player_status != PlayerStatus::status || !match_decided(play)) return;
  GameGlobals& g = play.ctx.globals;
  const MatchScore score = match_score(play);
  if (play.play_add_shell == 1) {
    g.play_shell = add_shells(g.play_shell, shells_for(play.n, play.against_computer(), score.p1, score.p2));
    play.play_add_shell = 0;
  }
  // The loser begins the replay; after a draw the hand game decides.
  g.player = score.p1 > score.p2 ? 2 : score.p1 < score.p2 ? 1 : 0;
  save_settings(g, play.ctx.platform.settings);
}

void round_end(PlaySystem& play) {
  const bool null1 = play.player1_line_status == LineStatus::null;
  const bool null2 = play.player2_line_status == LineStatus::null;
  PlayerStatus& status = play.player_status;
  if (play.hand.play_inhand == 0 && null1 != null2) play.end_move = 1;
  if (play.hand.play_inhand == 0 && null1 && null2) {
    play.player_switch = 1;
    if (status == PlayerStatus::play && nearly(play.switch_time, 0)) {
      status = PlayerStatus::result;
      play.switch_time = 3;
    }
  }
  if (status == PlayerStatus::result && nearly(play.switch_time, 0)) {
    status = PlayerStatus::status;
    play.switch_time = 3;
  }
  if (status == PlayerStatus::status && nearly(play.switch_time, 0)) {
    status = PlayerStatus::over;
    play.switch_time = 3;
  }
  if (status == PlayerStatus::over && nearly(play.switch_time, 0)) {
    status = PlayerStatus::end;
    play.player_switch = 0;
  }
}

void sweep(PlaySystem& play, double pingsut_fade) {
  if (play.end_move != 1) return;
  const int n = play.n;
  // A move that began before the sweep was armed may fill the empty row
  // again (the computer's relay does): then there is nothing to sweep.
  if (play.play_hole.row_empty(1, n) == play.play_hole.row_empty(2, n)) {
    play.end_move = 0;
    return;
  }
  if (play.hand.play_inhand != 0 || !nearly(pingsut_fade, 0) || mid_move(play)) return;
  // The row of the player whose turn it is goes to that player, once the
  // other row is empty; while the mover's own row is the empty one, the
  // turn passes first.
  const int side = play.player;
  if ((side != 1 && side != 2) || play.play_hole.row_empty(side, n)) return;
  play.end_move = 0;
  play.play_hole.at(side, store_index(n)) += play.play_hole.row_total(side, n);
  for (int k = 1; k <= n; ++k) play.play_hole.at(side, k) = 0;
  sound(play, "sfx_ambil_2");
  sound(play, "sfx_taruh_3");
}

}  // namespace match
}  // namespace dakon
