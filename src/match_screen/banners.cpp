#include "match_screen/banners.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_globals.h"
#include "match/match_rounds.h"
#include "match_screen/board_art.h"

namespace dakon {
namespace {

constexpr const char* kImage[kBanners] = {"score_list",   "result",           "banner_first", "banner_nembak",
                                          "banner_mikul", "banner_your_turn", nullptr,        "banner_win",
                                          "banner_lose",  "banner_draw",      "banner_over"};
constexpr const char* kName[kBanners] = {
    "score_list",           "result",     "banner_first", "banner_nembak", "banner_mikul", "banner_your_turn",
    "banner_opponent_turn", "banner_win", "banner_lose",  "banner_draw",   "banner_over"};

// Out of view, past the edge, by zoom level: at the start, and where the panel rests.
constexpr double kStartBeyond[3] = {200, 375, 600};
constexpr double kRestBeyond[3] = {400, 675, 1000};
// From the middle in the two-player game, by zoom level.
constexpr double kFromMiddle[3] = {175, 218.75, 262.5};

int level(int zoom_pos) { return zoom_pos < 0 ? 0 : zoom_pos > 2 ? 2 : zoom_pos; }

bool announcing(PlayerStatus s) {
  return s != PlayerStatus::play && s != PlayerStatus::end && s != PlayerStatus::pingsut &&
         s != PlayerStatus::pingsut_result;
}

// The capture banners a player reads stand off the board's rows; against
// the computer player 2's wait on their panel, out of view, like the rest.
bool off_the_panel(const PlaySystem& play, int player, Banner b) {
  return (b == Banner::nembak || b == Banner::mikul) && (player == 1 || !play.against_computer());
}

// Beyond the player's own row (and its counting numbers), in the band left
// between the row and the view's edge, never far from the row on a tall view.
void place_capture_banners(PlayerBanners& p, const PlaySystem& play, int player, double zoom_scale) {
  if (!off_the_panel(play, player, Banner::nembak)) return;
  const View view = play.ctx.platform.renderer.view();
  const double scale = zoom_scale * kCaptureBannerScale;
  const double half = p[Banner::nembak].image->height * scale / 2;
  const double row =
      match_screen::beyond_row(play, player, play.ctx.globals.play_ngitung == Switch::on ? 97 : 64);
  const double edge = player == 1 ? view.y + view.h : view.y;
  const double sign = player == 1 ? 1 : -1;
  const double middle_of_band = (row + edge) / 2;
  const double near_row = row + sign * (half + 60);
  const double y = player == 1 ? std::min(middle_of_band, near_row) : std::max(middle_of_band, near_row);
  for (Banner b : {Banner::nembak, Banner::mikul}) {
    Element& e = p[b];
    e.x = kCanvasCenter;
    e.y = y;
    e.scale_x = e.scale_y = scale;
  }
}

}  // namespace

Banners::Banners(ElementRegistry& elements, const View& view, int zoom_pos) : start_view(view) {
  const double beyond = kStartBeyond[level(zoom_pos)];
  for (int player = 1; player <= 2; ++player) {
    PlayerBanners& p = of(player);
    const std::string suffix = ":" + std::to_string(player);
    p.panel = &elements.add("panel" + suffix, "panel");
    p.panel->x = kCanvasCenter;
    p.panel->y = player == 1 ? view.y + view.h + beyond : view.y - beyond;
    // Player 2 reads everything of theirs from across the table.
    p.panel->rotation = player == 2 ? 180 : 0;
    for (std::size_t b = 0; b < kBanners; ++b) {
      // The turn that is not yours: player 1 reads player 2's, player 2 player 1's.
      const char* image = kImage[b] ? kImage[b] : player == 1 ? "banner_p2_turn" : "banner_p1_turn";
      Element& e = elements.add(kName[b] + suffix, image);
      e.opacity = 0;
      e.rotation = p.panel->rotation;
      e.x = p.panel->x;
      e.y = p.panel->y;
      p.banners[b] = &e;
    }
  }
}

namespace match_screen {

void panels(Banners& banners, const PlaySystem& play, int zoom_pos) {
  const int z = level(zoom_pos);
  const View& v = banners.start_view;
  const bool ai = play.against_computer();
  const bool in =
      announcing(play.player_status) || (!ai && (play.player_status == PlayerStatus::pingsut ||
                                                 play.player_status == PlayerStatus::pingsut_result));
  const double scale = 1 + 0.25 * z;
  for (int player = 1; player <= 2; ++player) {
    PlayerBanners& p = banners.of(player);
    Element& panel = *p.panel;
    const double sign = player == 1 ? 1 : -1;
    const double from_y = panel.y, from_scale = panel.scale_x;
    if (!in) {
      panel.y = ease(panel.y, player == 1 ? v.y + v.h + kRestBeyond[z] : v.y - kRestBeyond[z], 6);
    } else if (ai) {
      // Against the computer only player 1's panel comes in, to the middle.
      if (player == 1) panel.y = ease(panel.y, kCanvasMiddle, 4);
    } else {
      panel.y = ease(panel.y, kCanvasMiddle + sign * kFromMiddle[z], 4);
    }
    panel.scale_x = panel.scale_y = scale;
    place_capture_banners(p, play, player, scale);
    // What shows on a panel rides on it: the score list above its middle, the
    // result below (both as the panel reads, so turned for player 2). A panel
    // at rest carries them where they already are.
    if (panel.y == from_y && panel.scale_x == from_scale && p.placed) continue;
    p.placed = true;
    for (std::size_t b = 0; b < kBanners; ++b) {
      if (off_the_panel(play, player, static_cast<Banner>(b))) continue;
      Element& e = *p.banners[b];
      // The first-player banner stands a little high: its line for two
      // players, under the ribbon, is part of it.
      const double offset = b == static_cast<std::size_t>(Banner::score_list) ? -50
                            : b == static_cast<std::size_t>(Banner::result)   ? 50
                            : b == static_cast<std::size_t>(Banner::first)    ? -25
                                                                              : 0;
      e.x = panel.x;
      e.y = panel.y + sign * offset * scale;
      e.scale_x = e.scale_y = scale;
    }
  }
}

void status_banners(Banners& banners, const PlaySystem& play) {
  const PlayerStatus s = play.player_status;
  for (int player = 1; player <= 2; ++player) {
    PlayerBanners& p = banners.of(player);
    auto want = [&](Banner b, bool on) { p.wanted[static_cast<std::size_t>(b)] = on ? 1.0 : 0.0; };
    const bool result = s == PlayerStatus::result;
    want(Banner::score_list, result);
    want(Banner::result, result);
    want(Banner::first, s == PlayerStatus::pingsut);
    want(Banner::nembak, s == PlayerStatus::nembak);
    want(Banner::mikul, s == PlayerStatus::mikul);
    // In `switch` the mover is still the player whose turn has ended.
    const bool switching = s == PlayerStatus::switch_;
    want(Banner::your_turn, switching && play.player != player);
    want(Banner::opponent_turn, switching && play.player == player);
    want(Banner::over, s == PlayerStatus::over);
    if (s == PlayerStatus::status) {
      // The banners the comparison leaves out keep their opacity (0 by now).
      const MatchScore score = match::match_score(play);
      const int mine = player == 1 ? score.p1 : score.p2;
      const int theirs = player == 1 ? score.p2 : score.p1;
      const Banner shown = mine > theirs ? Banner::win : mine < theirs ? Banner::lose : Banner::draw;
      p.wanted[static_cast<std::size_t>(shown)] = 1.0;
    } else {
      want(Banner::win, false);
      want(Banner::lose, false);
      want(Banner::draw, false);
    }
  }
}

void banner_fades(Banners& banners, const PlaySystem& play) {
  const int language = play.ctx.globals.language == 0 ? 0 : 1;
  const bool capture =
      play.player_status == PlayerStatus::nembak || play.player_status == PlayerStatus::mikul;
  for (PlayerBanners& p : banners.players) {
    // The card goes at once (a capture begins while the panel is still out
    // of view) and comes back quickly: a large picture fading costs the
    // software renderer dearly on every frame it fades.
    p.card_held = capture ? kCaptureCardWait : std::max(p.card_held - 1, 0);
    p.card = p.card_held > 0 ? 0.0 : ease(p.card, 1, 2);
    if (p.card > 0.996) p.card = 1;
    // Banners that have all reached their opacity in the language shown stay as they are.
    if (p.settled && p.wanted == p.settled_on && p.language == language) continue;
    bool settled = true;
    for (std::size_t b = 0; b < kBanners; ++b) {
      Element& e = *p.banners[b];
      e.opacity = ease(e.opacity, p.wanted[b], 2);
      settled = settled && e.opacity == p.wanted[b];
      // Art with words shows the frame of the language; art of one frame has none.
      e.frame = e.image->frames > 1 ? language : 0;
    }
    p.settled = settled;
    p.settled_on = p.wanted;
    p.language = language;
  }
}

void draw_banners(const Banners& banners, const PlaySystem& play, DrawList& out) {
  for (const PlayerBanners& p : banners.players) {
    DrawImage card = p.panel->draw();
    card.opacity *= p.card;
    if (p.panel->shown && card.opacity >= 0.5 / 255) out.image(card);
    for (const Element* e : p.banners) draw(*e, out);
  }
  // The final numbers on both result images, each player's own on their left.
  const Color c1 = player_color(play.ctx.globals.p1_color), c2 = player_color(play.ctx.globals.p2_color);
  for (int player = 1; player <= 2; ++player) {
    const PlayerBanners& p = banners.of(player);
    const Element& result = p[Banner::result];
    const double alpha = p[Banner::score_list].opacity;
    if (alpha <= 0) continue;
    const double s = result.scale_x, turned = player == 2 ? 180 : 0;
    auto put = [&](int score, Color color, double dx) {
      out.text(DrawText{std::to_string(score), kResultFont, color, Align::center, Align::center,
                        result.x + dx * s, result.y, s, turned, alpha});
    };
    if (player == 1) {
      put(play.p1_score, c1, -120);
      put(play.p2_score, c2, 120);
    } else {
      put(play.p2_score, c2, 120);
      put(play.p1_score, c1, -120);
    }
  }
}

double beyond_row(const PlaySystem& play, int player, double reach) {
  double row = kCanvasMiddle;
  for (int k = 1; k <= play.n; ++k) {
    const double y = play.cell(player, k).y;
    row = player == 1 ? std::max(row, y + reach) : std::min(row, y - reach);
  }
  return row;
}

}  // namespace match_screen
}  // namespace dakon
