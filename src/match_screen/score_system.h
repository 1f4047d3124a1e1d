// score_system: the score overlay of the match: both scores beside their
// corner displays, the number of seeds in the moving hand on the hand ring,
// the counting numbers under the holes, and the four corner ornaments.
#pragma once

#include <array>

#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "match/play_system.h"
#include "match_screen/board_view.h"

namespace dakon {

struct ScoreSystem {
  explicit ScoreSystem(ElementRegistry& elements);

  double ngitung_alpha = 0;  // opacity of the counting numbers

  Element* score1 = nullptr;            // player 1's score display, bottom right
  Element* score2 = nullptr;            // player 2's, turned into the top left
  std::array<Element*, 4> ornaments{};  // top-left, top-right, bottom-left, bottom-right

  void visit(FieldSink& sink) { sink.field("ngitung_alpha", ngitung_alpha); }
};

// The fonts of the overlay's numbers.
inline constexpr Font kInHandFont{FontFace::numbers, 34};
inline constexpr Font kHeapCountFont{FontFace::numbers, 46};  // a hole past the fullest heap
inline constexpr double kFigureDrop = 1.5;
inline constexpr Font kCountingFont{FontFace::numbers, 30};
inline constexpr Font kScoreFont{FontFace::numbers, 56};

namespace match_screen {

// Step of the frame: the counting numbers fade while seeds are sown; the
// score displays and the ornaments keep their size on screen as the view
// zooms, the ornaments on the view's corners.
void score_overlay(ScoreSystem& scores, const PlaySystem& play, const View& view, double ui_scale);

void draw_scores(const ScoreSystem& scores, const PlaySystem& play, const BoardView& board, DrawList& out);

}  // namespace match_screen
}  // namespace dakon
