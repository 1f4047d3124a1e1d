/*
 * Carries a match from one round to the next on the live play state. next_round notes the opener,
 * waits for the status phase's countdown to reach zero, then replaces the state with what
 * after_round worked out. match_decided and match_score ask after_round too, so the answers agree.
 */
#include "match/match_rounds.h"

#include "match/turn.h"

namespace dakon::match {

bool match_decided(const MatchState& s) {
  if (s.format.format == MatchFormat::one) return true;
  // The scores must already be the round's final stores: a set counts as decided whenever either
  // is below n.
  return after_round(s.format, s.n, s.p1_score, s.p2_score).decided;
}

MatchScore match_score(const MatchState& s) {
  if (s.format.format == MatchFormat::one) return {s.p1_score, s.p2_score};
  const AfterRound a = after_round(s.format, s.n, s.p1_score, s.p2_score);
  return {a.total1, a.total2};
}

void next_round(PlaySystem& play) {
  FormatState& f = play.format;
  if (f.opener == 0 && (play.player == 1 || play.player == 2) && play.player_status == PlayerStatus::play)
    f.opener = play.player;
  if (f.format == MatchFormat::one) return;
  // The round's win or loss has been shown; the match's end would follow.
  if (play.player_status != PlayerStatus::status || !nearly(play.switch_time, 0)) return;
  const AfterRound a = after_round(f, play.n, play.p1_score, play.p2_score);
  if (a.decided) return;
  MatchState next = opening_state(play.n, a.next.opener);
  next.play_hole = a.grid;
  next.format = a.next;
  // What the players chose and what the board's pictures count stay.
  next.ai.play_ai_speed_mode = play.ai.play_ai_speed_mode;
  next.ai.play_ai_speed = play.ai.play_ai_speed;
  next.picked = play.picked;
  next.pickups = play.pickups;
  // The scores follow the new board's stores, which in a set may already hold seeds left over from
  // refill.
  next.p1_score = next.play_hole.store(1, play.n);
  next.p2_score = next.play_hole.store(2, play.n);
  play.state() = next;
  sound(play, "sfx_taruh_3");
}

}  // namespace dakon::match
