/*
 * Eases one stored opacity toward 0 or 0.7 per call, which the draw then reads.
 */
#include "match_screen/first_fade.h"

namespace dakon {

void FirstFade::draw(const View& view, DrawList& out) const {
  // Under about 0.002, half an 8-bit alpha step, no rectangle is queued.
  if (pingsut_fade < 0.5 / 255) return;  // as good as clear
  out.rect(DrawRect{view.x, view.y, view.w, view.h, Color{0, 0, 0}, pingsut_fade});
}

namespace match_screen {

void dim_overlay(const PlaySystem& play, FirstFade& fade) {
  double& f = fade.pingsut_fade;
  const bool clear = play.player_status == PlayerStatus::play || play.player_status == PlayerStatus::end;
  if (play.against_computer()) {
    f = ease(f, clear ? 0.0 : 0.7, 4);
  } else {
    // Between two players, clearing takes rate 2, not 4.
    f = clear ? ease(f, 0.0, 2) : ease(f, 0.7, 4);
  }
}

}  // namespace match_screen
}  // namespace dakon
