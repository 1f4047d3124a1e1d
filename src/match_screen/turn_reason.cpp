#include "match_screen/turn_reason.h"

#include <algorithm>

#include "engine/palette.h"
#include "engine/text_table.h"
#include "engine/timing.h"

namespace dakon {
namespace {

std::string with_count(TextId id, int seeds, int language) {
  std::string words(text(id, language));
  const auto at = words.find("{}");
  if (at != std::string::npos) words.replace(at, 2, std::to_string(seeds));
  return words;
}

// Whether the mover is choosing again: a person's step 1, the computer's choice.
bool choosing(const PlaySystem& play) {
  if (play.player == 2 && play.against_computer()) return play.ai.play_ai_step == 1;
  return play.play_step == 1;
}

// In the band between the mover's row (with its counting numbers) and the
// view's edge, near the row on a tall view.
double band_y(const PlaySystem& play, int player) {
  const View view = play.ctx.platform.renderer.view();
  const double row =
      match_screen::beyond_row(play, player, play.ctx.globals.play_ngitung == Switch::on ? 100 : 70);
  const double edge = player == 1 ? view.y + view.h : view.y;
  const double middle = (row + edge) / 2;
  return player == 1 ? std::min(middle, row + 40) : std::max(middle, row - 40);
}

void line(const std::string& words, double x, double y, double scale, double turned, double opacity,
          DrawList& out) {
  if (words.empty() || opacity < 0.5 / 255) return;
  out.text(DrawText{words, kReasonFont, palette::kCream, Align::center, Align::center, x, y, scale, turned,
                    opacity, /*shadow=*/true});
}

}  // namespace

void TurnReason::visit(FieldSink& sink) {
  sink.field("reason_opacity", opacity);
  sink.field("reason_player", player);
}

namespace match_screen {

std::string reason_text(TurnEnd why, int seeds, int language) {
  switch (why) {
    case TurnEnd::none:
      return {};
    case TurnEnd::empty_hole:
      return std::string(text(text_id("reason.empty_hole"), language));
    case TurnEnd::nembak:
      return with_count(seeds == 1 ? text_id("reason.nembak_one") : text_id("reason.nembak"), seeds,
                        language);
    case TurnEnd::mikul:
      return with_count(seeds == 1 ? text_id("reason.mikul_one") : text_id("reason.mikul"), seeds, language);
    case TurnEnd::store_again:
      return std::string(text(text_id("reason.store_again"), language));
    case TurnEnd::store_row_empty:
      return std::string(text(text_id("reason.store_row_empty"), language));
  }
  return {};
}

void turn_reason(TurnReason& r, const PlaySystem& play) {
  const bool again = play.turn_end == TurnEnd::store_again && play.player_status == PlayerStatus::play &&
                     (play.player == 1 || play.player == 2) && choosing(play);
  if (again) r.player = play.player;
  r.opacity = ease(r.opacity, again ? 1 : 0, 4);
  if (r.opacity < kEaseTolerance) r.opacity = 0;
  if (r.opacity > 1 - kEaseTolerance) r.opacity = 1;
}

void draw_turn_reason(const TurnReason& r, const Banners& banners, const PlaySystem& play, DrawList& out) {
  const int language = play.ctx.globals.language == 0 ? 0 : 1;
  // On the panels, with the turn banners: the reason of the turn that has ended.
  if (play.player_status == PlayerStatus::switch_) {
    const std::string words = reason_text(play.turn_end, play.turn_end_seeds, language);
    for (int player = 1; player <= 2; ++player) {
      if (player == 2 && play.against_computer()) continue;
      const PlayerBanners& p = banners.of(player);
      const double alpha = std::max(p[Banner::your_turn].opacity, p[Banner::opponent_turn].opacity);
      const double s = p.panel->scale_x, sign = player == 1 ? 1 : -1;
      line(words, p.panel->x, p.panel->y + sign * kReasonBelowBanner * s, s, player == 2 ? 180 : 0, alpha,
           out);
    }
  }
  // Beside the row of the player who moves again; against the computer its
  // line stands by its row but reads for the person.
  if (r.opacity > 0 && (r.player == 1 || r.player == 2)) {
    const bool turned = r.player == 2 && !play.against_computer();
    line(reason_text(TurnEnd::store_again, 0, language), kCanvasCenter, band_y(play, r.player), 1,
         turned ? 180 : 0, r.opacity, out);
  }
}

}  // namespace match_screen
}  // namespace dakon
