#include "match_screen/auto_sow.h"

#include "match/turn.h"

namespace dakon::match_screen {

bool auto_sows(const PlaySystem& play) { return play.ctx.globals.auto_sow == Switch::on; }

std::optional<Command> auto_seed(AutoSow& s, const PlaySystem& play, bool hurried) {
  const int mover = play.player;
  const std::optional<Command> seed = match::next_seed(play, mover);
  if (!seed || play.play_pause != 0 || play.player_status != PlayerStatus::play) {
    // A new hand waits a whole step before its first seed, as the computer's does.
    if (play.play_step != 2) s.wait = 2;
    return std::nullopt;
  }
  // The computer's pace of the speed mode, set on every frame.
  if (++s.frames % 3 == 0) s.wait -= play.ai.play_ai_speed;
  if (!hurried && s.wait > 0) return std::nullopt;
  s.wait = 2;
  return seed;
}

}  // namespace dakon::match_screen
