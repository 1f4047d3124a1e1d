#include "match_screen/tutorial.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/palette.h"
#include "engine/text_table.h"
#include "engine/timing.h"
#include "match/turn.h"

namespace dakon {
namespace {

constexpr TextId kLines[kGuideEvents] = {text_id("guide.start"),     text_id("guide.pick_up"),
                                         text_id("guide.relay"),     text_id("guide.store"),
                                         text_id("guide.nembak"),    text_id("guide.mikul"),
                                         text_id("guide.hand_over"), text_id("guide.round_end")};

constexpr Color kIndigo{0x1F, 0x2A, 0x4D};
constexpr double kLineStep = 32;
// A slow pulse: about one and a half seconds a breath.
constexpr double kPulseFrames = 90;

// What the frame shows that the player has not been told of yet, if anything.
std::vector<GuideEvent> events(const Guide& g, const PlaySystem& play) {
  std::vector<GuideEvent> out;
  if (play.pickups != g.pickups && play.player == 1) out.push_back(GuideEvent::pick_up);
  // Seeds back in the hand with no pick-up: a relay, the person's or the computer's.
  if (play.pickups == g.pickups && g.inhand == 0 && play.hand.play_inhand > 0)
    out.push_back(GuideEvent::relay);
  if (play.turn_end == TurnEnd::store_again) out.push_back(GuideEvent::store);
  if (play.player_status == PlayerStatus::nembak) out.push_back(GuideEvent::nembak);
  if (play.player_status == PlayerStatus::mikul) out.push_back(GuideEvent::mikul);
  if (play.player_status == PlayerStatus::switch_) out.push_back(GuideEvent::hand_over);
  if (play.player_status == PlayerStatus::result) out.push_back(GuideEvent::round_end);
  return out;
}

void glow(const PlaySystem& play, int side, int index, double opacity, DrawList& out) {
  const Element& cell = play.cell(side, index);
  const bool store = index == store_index(play.n);
  const int color = safe_color_index(play.ctx.globals.p1_color);
  out.image(DrawImage{"ring_capture", color, cell.x, cell.y, 0.95, store ? 1.95 : 0.95, 0, opacity});
}

}  // namespace

void Guide::visit(FieldSink& sink) {
  int shown = on ? 1 : 0;
  sink.field("guide_on", shown);
  sink.field("guide_line", line);
  sink.field("guide_card", card);
  int told = 0;
  for (bool s : seen) told += s ? 1 : 0;
  sink.field("guide_told", told);
}

namespace match_screen {

void tutorial_terms(GameGlobals& g, PlaySystem& play) {
  if (g.tutorial != 1) return;
  g.play_mikul_mode = Switch::on;
  play.format.format = MatchFormat::one;
}

void guide(Guide& g, const PlaySystem& play) {
  if (!g.on) return;
  ++g.frames;
  if (!g.seen[0]) {
    g.seen[0] = true;
    g.line = static_cast<int>(GuideEvent::start);
  }
  for (const GuideEvent e : events(g, play)) {
    const auto i = static_cast<std::size_t>(e);
    if (g.seen[i]) continue;
    g.seen[i] = true;
    g.line = static_cast<int>(e);
  }
  g.pickups = play.pickups;
  g.inhand = play.hand.play_inhand;
  // The card stands while the match goes on, and leaves for the pause panel and the game-over panel.
  const bool shown = g.line >= 0 && play.play_pause == 0 && play.player_status != PlayerStatus::end;
  g.card = ease(g.card, shown ? 1 : 0, 4);
  if (g.card < kEaseTolerance) g.card = 0;
  if (g.card > 1 - kEaseTolerance) g.card = 1;
}

void keep_player_setup(GameGlobals& g, const PausePanels& pause) {
  if (g.tutorial == 1 && pause.end_pos != EndPos::play) g.play_mikul_mode = g.tutorial_mikul;
}

void draw_guide_glow(const Guide& g, const PlaySystem& play, DrawList& out) {
  if (!g.on || play.play_pause == 1 || play.player != 1) return;
  const double pulse =
      0.6 + 0.4 * std::sin(2 * std::numbers::pi * static_cast<double>(g.frames) / kPulseFrames);
  // Choosing: the holes that may be taken up; sowing: the one next cell.
  if (match::choosing(play, 1)) {
    for (int k = 1; k <= play.n; ++k)
      if (match::may_take_up(play, 1, k)) glow(play, 1, k, pulse, out);
  } else if (const auto seed = match::next_seed(play, 1)) {
    glow(play, seed->cell.side, seed->cell.index, pulse, out);
  }
}

void draw_guide_card(const Guide& g, const PlaySystem& play, DrawList& out) {
  if (!g.on || g.line < 0 || g.card < 0.5 / 255) return;
  const int language = play.ctx.globals.language == 0 ? 0 : 1;
  // Above the computer's row, clear of the corners' score and buttons; on a
  // tall view no farther from the board than on the plain canvas.
  const View view = play.ctx.platform.renderer.view();
  double top = kCanvasMiddle;
  for (int k = 1; k <= play.n; ++k) top = std::min(top, play.cell(2, k).y - 58);
  const double y = std::max(view.y + 14 + kGuideCardHeight / 2, top - 26 - kGuideCardHeight / 2);
  const double x = kCanvasCenter, w = kGuideCardWidth, h = kGuideCardHeight;
  const double a = g.card;
  out.rect(DrawRect{x - w / 2 - 3, y - h / 2 - 3, w + 6, h + 6, palette::kBrass, a});
  out.rect(DrawRect{x - w / 2, y - h / 2, w, h, kIndigo, a});
  out.rect(DrawRect{x - w / 2 + 6, y - h / 2 + 6, w - 12, 1.5, palette::kBrassDeep, a});
  out.rect(DrawRect{x - w / 2 + 6, y + h / 2 - 7.5, w - 12, 1.5, palette::kBrassDeep, a});
  const std::string_view words = text(kLines[static_cast<std::size_t>(g.line)], language);
  const std::vector<std::string_view> lines = text_lines(words);
  const double first = y - kLineStep * static_cast<double>(lines.size() - 1) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i)
    out.text(DrawText{std::string(lines[i]), kGuideFont, palette::kCream, Align::center, Align::center, x,
                      first + kLineStep * static_cast<double>(i), 1, 0, a, /*shadow=*/true});
}

}  // namespace match_screen
}  // namespace dakon
