#include "match_screen/board_view.h"

#include <string>

namespace dakon::match_screen {

void scores(PlaySystem& play) {
  play.p1_score = play.play_hole.store(1, play.n);
  play.p2_score = play.play_hole.store(2, play.n);
}

void draw_board(const PlaySystem& play, DrawList& out) {
  // Player 2's counts face player 2 across the table.
  const double turned = play.against_computer() ? 0.0 : 180.0;
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= play.n + 1; ++k) {
      const Element& e = play.cell(side, k);
      draw(e, out);
      out.text(DrawText{std::to_string(play.play_hole.at(side, k)), Font{FontFace::sans_bold, 34},
                        Color{250, 240, 220}, Align::center, Align::center, e.x, e.y, 1,
                        side == 2 ? turned : 0.0, 1});
    }
  }
}

}  // namespace dakon::match_screen
