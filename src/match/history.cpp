#include "match/history.h"

#include "match/turn.h"

namespace dakon::match {
namespace {

// Nothing of the turn is under way: no seed in the hand or on its way down,
// no landing or hand-over waiting, and whoever moves is at its choosing step.
bool at_choice(const PlaySystem& play) {
  if (play.player_status != PlayerStatus::play || play.player_switch != 0 || play.end_move != 0 ||
      play.hand.play_inhand != 0)
    return false;
  if (play.player == 2 && play.against_computer()) return play.ai.play_ai_step == 1;
  return (play.player == 1 || play.player == 2) && play.play_step == 1;
}

}  // namespace

void History::begin_frame(const PlaySystem& play) {
  const int mover = play.player;
  if (open_ == mover || !choosing(play, mover)) return;
  if (starts_.size() == kMost) starts_.erase(starts_.begin());
  starts_.push_back(play.state());
  open_ = mover;
}

void History::after_moves(const PlaySystem& play) {
  if (play.player_switch == 1) open_ = 0;
}

const MatchState* History::target(const PlaySystem& play) const {
  if (starts_.empty() || !at_choice(play)) return nullptr;
  const MatchState& last = starts_.back();
  // A turn whose start is the last kept and in which nothing was taken up
  // yet has nothing of its own to undo: the one before it is taken back.
  const bool untouched = open_ != 0 && last.pickups == play.pickups;
  if (!untouched) return &last;
  return starts_.size() >= 2 ? &starts_[starts_.size() - 2] : nullptr;
}

bool History::can_take_back(const PlaySystem& play) const { return target(play) != nullptr; }

bool History::take_back(PlaySystem& play) {
  const MatchState* to = target(play);
  if (!to) return false;
  if (to != &starts_.back()) starts_.pop_back();
  const ComputerFields kept = play.ai;
  play.state() = *to;
  play.ai.play_ai_speed_mode = kept.play_ai_speed_mode;
  play.ai.play_ai_speed = kept.play_ai_speed;
  play.ai.cache = {};
  // The turn put back is the one now being played.
  open_ = play.player;
  return true;
}

}  // namespace dakon::match
