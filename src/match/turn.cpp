#include "match/turn.h"

namespace dakon {

std::string_view pick_up_sound(int seeds) {
  if (seeds <= 3) return "sfx_ambil_1";
  if (seeds <= 9) return "sfx_ambil_2";
  return "sfx_ambil_3";
}

std::string_view put_down_sound(int seeds) {
  if (seeds <= 3) return "sfx_taruh_1";
  if (seeds <= 6) return "sfx_taruh_2";
  return "sfx_taruh_3";
}

namespace match {
namespace {

bool human_moves(const PlaySystem& play) {
  return play.player == 1 || (play.player == 2 && !play.against_computer());
}

LineStatus own_line(const PlaySystem& play) {
  return play.player == 1 ? play.player1_line_status : play.player2_line_status;
}

}  // namespace

void sound(PlaySystem& play, std::string_view name) { play.ctx.platform.audio.sound(name, 1); }

void end_turn(PlaySystem& play) {
  play.player_switch = 1;
  play.player_status = PlayerStatus::bridge;
}

void take_up(PlaySystem& play, int k) {
  const int own = play.player;
  const int count = play.play_hole.at(own, k);
  sound(play, pick_up_sound(count));
  play.play_hole.at(own, k) = 0;
  pick_up(play.hand, play.n, own, k, count);
  play.picked = Cell{own, k};
  ++play.pickups;
}

int sow_seed(PlaySystem& play) {
  Hand& hand = play.hand;
  const int side = hand.play_line_detect;
  const int count = ++play.play_hole.at(side, hand.play_pos_target);
  advance(hand);
  // The landing rules of this same frame must see the counters in range.
  wrap(hand, play.n, play.player);
  sound(play, put_down_sound(count));
  return side;
}

bool landed_in_store(const PlaySystem& play) { return play.hand.play_pos_detect == store_index(play.n); }

void take_up_relay(PlaySystem& play) {
  int& hole = play.play_hole.at(play.hand.play_line, play.hand.play_position);
  sound(play, pick_up_sound(hole));
  play.hand.play_inhand = hole;
  hole = 0;
}

void choose_hole(PlaySystem& play) {
  if (play.play_step != 1 || !human_moves(play)) return;
  const int own = play.player;
  play.hand.play_line = play.hand.play_line_detect = own;
  // While one row is empty no new move begins: the sweep takes what is left.
  if (play.player1_line_status != play.player2_line_status || play.end_move == 1) return;
  for (int k = 1; k <= play.n; ++k) {
    if (play.play_hole.at(own, k) < 1 || !play.cell(own, k).pressed(play.input(), Press::primary)) continue;
    take_up(play, k);
    play.play_step = 2;
    return;
  }
}

void wrap_counters(PlaySystem& play) {
  if (play.player == 1 || play.player == 2) wrap(play.hand, play.n, play.player);
}

void reset_control(PlaySystem& play) {
  if (play.player == 1 || play.player == 2) play.play_control = PlayControl::manual;
}

void sow_by_taps(PlaySystem& play) {
  if (play.play_step != 2 || !human_moves(play)) return;
  Hand& hand = play.hand;
  if (hand.play_inhand > 0 && play.cell(hand.play_line_detect, hand.play_pos_target).pressed(play.input())) {
    const int side = sow_seed(play);
    // Player 2's seeds in player 1's row hurry the tick, as the computer's do.
    if (play.player == 2 && side == 1) play.tick30.rearm(15);
  }
  if (hand.play_inhand > 0) return;
  if (!landed_in_store(play)) {
    play.play_step = 3;
  } else if (own_line(play) == LineStatus::fill) {
    play.play_step = 1;
    hand.play_line = play.player;
  } else {
    end_turn(play);
  }
}

void resolve_landing(PlaySystem& play) {
  if (play.play_step != 3 || !human_moves(play) || play.hand.play_inhand != 0) return;
  const Cell landing{play.hand.play_line, play.hand.play_position};
  const Landing kind = read_landing(play.play_hole, play.n, play.ctx.globals.play_mikul_mode == Switch::on,
                                    play.player, landing);
  switch (kind) {
    case Landing::relay:
      play.play_control = PlayControl::auto_;
      if (play.step2_time <= kHandSpeed) {
        take_up_relay(play);
        play.play_step = 2;
      }
      return;
    case Landing::nembak:
    case Landing::mikul: {
      // The capture waits three ticks, showing its banner from the first.
      const bool nembak = kind == Landing::nembak;
      play.play_control = PlayControl::auto_;
      if (play.step2_time <= 1) play.player_status = nembak ? PlayerStatus::nembak : PlayerStatus::mikul;
      if (nearly(play.step2_time, 0)) {
        if (nembak)
          take_nembak(play.play_hole, play.n, play.player, landing);
        else
          take_mikul(play.play_hole, play.n, play.player, landing);
        end_turn(play);
      }
      return;
    }
    case Landing::turn_over:
      end_turn(play);
      return;
  }
}

}  // namespace match
}  // namespace dakon
