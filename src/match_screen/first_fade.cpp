#include "match_screen/first_fade.h"

namespace dakon {

void FirstFade::draw(DrawList& out) const {
  if (pingsut_fade <= 0) return;
  const View v = ctx_.platform.renderer.view();
  out.rect(DrawRect{v.x, v.y, v.w, v.h, Color{0, 0, 0}, pingsut_fade});
}

}  // namespace dakon
