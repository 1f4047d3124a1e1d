/*
 * Draws the extra marks of a match of several rounds, reading the play state and adding to the
 * draw list, with nothing kept from one frame to the next. One pass covers the holes listed as out
 * of play; the two text passes choose what to show from the player status and the opacity of the
 * panels they write on. Both word their line through round_line, and plaque backs it with a dark
 * plate wherever it doesn't sit on a result panel. The plug's picture is supplied apart from these
 * passes, as SVG text.
 */
#include "match_screen/round_marks.h"

#include <algorithm>

#include "engine/palette.h"
#include "engine/text_table.h"
#include "match/match_rounds.h"

namespace dakon {

// The frame number is ignored, so every frame gets the same picture.
std::string hole_cover_svg(int) {
  // A turned wooden plug sitting in the bowl: lit from the top left like
  // the board, a dark ring where it meets the hole, a lacquer band and a
  // brass pin so that it reads as closed from across the table.
  return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
<defs>
<radialGradient id="w" cx="38%" cy="34%" r="70%">
<stop offset="0%" stop-color="#B8743A"/><stop offset="55%" stop-color="#8A4E24"/><stop offset="100%" stop-color="#4A2410"/>
</radialGradient>
<radialGradient id="p" cx="40%" cy="35%" r="65%">
<stop offset="0%" stop-color="#F2D27A"/><stop offset="100%" stop-color="#9C7424"/>
</radialGradient>
</defs>
<circle cx="61" cy="62" r="52" fill="#1A0C05" opacity="0.55"/>
<circle cx="60" cy="60" r="50" fill="url(#w)" stroke="#2E160A" stroke-width="4"/>
<path d="M24 48 C40 40 58 44 96 38" stroke="#4A2410" stroke-width="2" fill="none" opacity="0.45"/>
<path d="M20 66 C44 58 70 66 100 58" stroke="#4A2410" stroke-width="2" fill="none" opacity="0.35"/>
<path d="M28 84 C50 78 72 84 92 78" stroke="#4A2410" stroke-width="1.6" fill="none" opacity="0.3"/>
<circle cx="60" cy="60" r="38" fill="none" stroke="#8E1B13" stroke-width="7" opacity="0.9"/>
<circle cx="60" cy="60" r="38" fill="none" stroke="#C99A3B" stroke-width="1.4" opacity="0.8"/>
<path d="M33 33 L87 87" stroke="#8E1B13" stroke-width="7" stroke-linecap="round" opacity="0.9"/>
<circle cx="60" cy="60" r="9" fill="url(#p)" stroke="#5A3A10" stroke-width="1.5"/>
<path d="M22 44 A42 42 0 0 1 50 19" stroke="#F4EBD6" stroke-width="2.4" fill="none" opacity="0.35" stroke-linecap="round"/>
</svg>)SVG";
}

namespace match_screen {
namespace {

// For lines on a plaque; kPanelFont is for the bare text on the result panels.
constexpr Font kRoundFont{FontFace::display, 26};
constexpr Font kPanelFont{FontFace::display, 26};

// "ROUND 2 OF 5 · TOTAL 57 : 41", in the record's language.
std::string round_line(const PlaySystem& play, int first, int second, bool with_total) {
  // Any language other than 0 is read as 1, so the text lookups only ever get one of two columns.
  const int language = play.ctx.globals.language == 0 ? 0 : 1;
  std::string line =
      std::string(text(text_id("format.round"), language)) + " " + std::to_string(play.format.round) + " " +
      std::string(text(text_id("format.of"), language)) + " " + std::to_string(most_rounds(play.format));
  if (with_total)
    line += "  \xC2\xB7  " + std::string(text(text_id("format.total"), language)) + " " +
            std::to_string(first) + " : " + std::to_string(second);
  return line;
}

}  // namespace

// A line on a small indigo plaque with brass edges, so the words never sit on carving.
void plaque(DrawList& out, const std::string& line, Font font, double x, double y, double scale,
            double opacity) {
  // The width is estimated from the byte count, not measured: at size 26 and scale 1 each byte
  // adds 14.56, so the 12 bytes of "ROUND 2 OF 5" give about 211 with the 36 of margin. A
  // character of several bytes, such as the middle dot, widens the plate a little more than it
  // needs.
  const double w = (0.56 * font.size * static_cast<double>(line.size()) + 36) * scale, h = 36 * scale;
  // x and y are the plaque's centre: the rectangles are placed by their top left corner, the text
  // by its middle.
  const double left = x - w / 2, top = y - h / 2;
  out.rect(DrawRect{left, top, w, h, Color{31, 42, 77}, 0.82 * opacity});
  // Both brass edges lie inside the plate's height, so they don't make it taller.
  out.rect(DrawRect{left, top, w, 2 * scale, Color{201, 154, 59}, 0.9 * opacity});
  out.rect(DrawRect{left, top + h - 2 * scale, w, 2 * scale, Color{201, 154, 59}, 0.9 * opacity});
  out.text(DrawText{line, font, palette::kCream, Align::center, Align::center, x, y, scale, 0, opacity,
                    /*shadow=*/true});
}

void draw_out_of_play(const PlaySystem& play, DrawList& out) {
  // With no hole out, the board isn't walked at all.
  if (!play.format.out.any()) return;
  for (int side = 1; side <= 2; ++side) {
    // Stops at n, so a store, at index n + 1, never gets a plug.
    for (int k = 1; k <= play.n; ++k) {
      if (!play.format.out.has(side, k)) continue;
      const Element& hole = play.cell(side, k);
      // The plug takes the hole's own place and scale, and so stays on it if the hole moves or is
      // resized.
      out.image(DrawImage{"hole_cover", 0, hole.x, hole.y, hole.scale_x, hole.scale_y, 0, 1});
    }
  }
}

void draw_round_texts(const Banners& banners, const PlaySystem& play, DrawList& out) {
  if (play.format.format == MatchFormat::one) return;
  const PlayerStatus s = play.player_status;
  // From the result on, the line leaves the middle of the board for the players' panels.
  const bool ending = s == PlayerStatus::result || s == PlayerStatus::status || s == PlayerStatus::over ||
                      s == PlayerStatus::end;
  if (!ending) {
    // Between the rows while the round is played: the score the round started from.
    const bool begun = play.format.round > 1;
    // In round 1 the totals are left out; from round 2 they are shown, player 1's first.
    const std::string line = round_line(play, play.format.total1, play.format.total2, begun);
    plaque(out, line, kRoundFont, kCanvasCenter, kCanvasMiddle, 1, 0.85);
    return;
  }
  const MatchScore score = match::match_score(play);
  for (int player = 1; player <= 2; ++player) {
    const PlayerBanners& p = banners.of(player);
    double alpha = 0;
    // The line is as visible as the strongest of these five banners, so it fades in and out with
    // whichever one is showing.
    for (Banner b : {Banner::result, Banner::win, Banner::lose, Banner::draw, Banner::over})
      alpha = std::max(alpha, p[b].opacity);
    if (alpha <= 0.01) continue;
    const double scale = p.panel->scale_x, sign = player == 1 ? 1 : -1;
    // Each player reads their own total first: at 57 to 41, player 2's panel says 41 : 57. Player
    // 2's line is also turned by 180 degrees and set 100 above the panel's centre instead of
    // below, which puts it in the same place as seen from that side.
    const bool mine_first = player == 1;
    out.text(
        DrawText{round_line(play, mine_first ? score.p1 : score.p2, mine_first ? score.p2 : score.p1, true),
                 kPanelFont, palette::kBrassLight, Align::center, Align::center, p.panel->x,
                 p.panel->y + sign * 100 * scale, scale, player == 2 ? 180.0 : 0.0, alpha, /*shadow=*/true});
  }
}

void draw_match_total(const PausePanels& pause, const PlaySystem& play, DrawList& out) {
  const Element& panel = *pause.gameover_panel;
  // The status alone isn't enough: the plate also waits until the panel can be seen, then takes
  // its scale and opacity so that they appear as one.
  if (play.format.format == MatchFormat::one || play.player_status != PlayerStatus::end ||
      panel.opacity <= 0.01)
    return;
  const MatchScore score = match::match_score(play);
  // On the top of the panel's wooden frame, as a name plate.
  plaque(out, round_line(play, score.p1, score.p2, true), kRoundFont, panel.x, panel.y - 250 * panel.scale_y,
         panel.scale_y, panel.opacity);
}

}  // namespace match_screen
}  // namespace dakon
