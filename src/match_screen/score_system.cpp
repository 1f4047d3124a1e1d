#include "match_screen/score_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/palette.h"
#include "match_screen/images.h"

namespace dakon {

ScoreSystem::ScoreSystem(ElementRegistry& elements) {
  score1 = &elements.add("score_display:1", "score_display");
  score2 = &elements.add("score_display:2", "score_display");
  score2->rotation = 180;
  const char* names[] = {"ornament_tl", "ornament_tr", "ornament_bl", "ornament_br"};
  for (std::size_t i = 0; i < ornaments.size(); ++i) ornaments[i] = &elements.add(names[i], names[i]);
}

namespace match_screen {

void score_overlay(ScoreSystem& s, const PlaySystem& play, const View& view, double ui_scale) {
  const bool still = play.play_step == 1 && play.ai.play_ai_step == 1;
  s.ngitung_alpha = ease(s.ngitung_alpha, still ? 1.0 : 0.5, 2);
  const double left = view.x, right = view.x + view.w, top = view.y, bottom = view.y + view.h;
  const Point corners[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  for (std::size_t i = 0; i < s.ornaments.size(); ++i) {
    s.ornaments[i]->x = corners[i].x;
    s.ornaments[i]->y = corners[i].y;
    s.ornaments[i]->scale_x = s.ornaments[i]->scale_y = ui_scale;
  }
  s.score1->scale_x = s.score1->scale_y = s.score2->scale_x = s.score2->scale_y = ui_scale;
}

namespace {

DrawText number(int value, Font font, Color color, double x, double y, double scale, double rotation,
                double opacity, double outline = 0) {
  DrawText text{
      std::to_string(value), font, color, Align::center, Align::center, x, y, scale, rotation, opacity};
  text.outline = outline;
  return text;
}

// White numbers on art of any lightness: a dark outline, whole once the
// numbers are half shown, under white that fades toward it. Faded to half
// while seeds are sown, the numbers turn a grey that still reads on the
// outline (at least 4.5:1): the white is drawn at the square root of their
// opacity, seven tenths at half.
double outline_for(double opacity) { return std::min(1.0, 2 * opacity); }
double white_for(double opacity) { return std::sqrt(std::clamp(opacity, 0.0, 1.0)); }

}  // namespace

void draw_scores(const ScoreSystem& s, const PlaySystem& play, const BoardView& board, DrawList& out) {
  for (const Element* ornament : s.ornaments) draw(*ornament, out);
  draw(*s.score1, out);
  draw(*s.score2, out);

  const double k = board.ui_scale;
  const bool two_players = !play.against_computer();
  out.text(number(play.p1_score, kScoreFont, palette::kBlack, s.score1->x - 105 * k, s.score1->y - 130 * k,
                  two_players ? s.score1->scale_x : k, 0, 1));
  if (two_players) {
    out.text(number(play.p2_score, kScoreFont, palette::kBlack, s.score2->x + 105 * k, s.score2->y + 130 * k,
                    s.score1->scale_x, 180, 1));
  } else {
    out.text(number(play.p2_score, kScoreFont, palette::kBlack, s.score2->x + 105 * k, s.score2->y + 115 * k,
                    k, 0, 1));
  }

  // The counting numbers face the player whose turn it is in the two-player game.
  if (play.ctx.globals.play_ngitung == Switch::on) {
    const double turned = two_players && play.player != 1 ? 180 : 0;
    for (int side = 1; side <= 2; ++side) {
      for (int i = 1; i <= play.n; ++i) {
        const Element& hole = play.cell(side, i);
        out.text(number(play.play_hole.at(side, i), kCountingFont, Color{255, 255, 255}, hole.x,
                        hole.y + (side == 1 ? 80 : -80), 1, turned, white_for(s.ngitung_alpha),
                        outline_for(s.ngitung_alpha)));
      }
    }
  }

  // A heap has no picture of its own past 39 seeds: the fullest heap shows its number.
  for (int side = 1; side <= 2; ++side) {
    for (int i = 1; i <= play.n; ++i) {
      const int count = play.play_hole.at(side, i);
      if (count < 40) continue;
      const Element& hole = play.cell(side, i);
      out.text(number(count, kHeapCountFont, Color{255, 250, 238}, hole.x, hole.y, 1,
                      side == 2 && two_players ? 180 : 0, 1, outline_for(1)));
    }
  }

  if (play.player != 1 && play.player != 2) return;
  const Element& ring = *board.hand_ring;
  if (ring.opacity < 0.5 / 255) return;
  // The count rides in a badge on the ring's rim, off the hole, so the seeds
  // under the ring stay in sight; turned to player 2 in the two-player game.
  const bool turned = play.player == 2 && two_players;
  const double scale = play.player == 1 ? 1 : k;
  const double side = turned ? -1 : 1;
  const double reach = kHandRingRadius * ring.scale_x, angle = board.badge_angle * std::numbers::pi / 180;
  const double x = ring.x + reach * std::cos(angle), y = ring.y + reach * std::sin(angle);
  const double rotation = turned ? 180 : 0;
  out.image(DrawImage{"hand_badge", ring.frame, x, y, scale, scale, rotation, ring.opacity});
  // The font's box reaches lower than its figures: set them a little down
  // (as they read) so that they stand in the badge's middle.
  constexpr Color kDark{5, 5, 5};
  out.text(number(play.hand.play_inhand, kInHandFont, kDark, x, y + side * kFigureDrop * scale, scale,
                  rotation, ring.opacity));
}

}  // namespace match_screen
}  // namespace dakon
