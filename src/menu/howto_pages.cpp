/*
 * Places the lesson picture and draws the text lines beside it, and sets or clears the tutorial's
 * state in the game record. Picture and lines both take their tab from lit_tab and their position,
 * scale and opacity from how_panel, so they move and fade together. start_tutorial and
 * end_tutorial work as a pair around g.tutorial, with the player's mikul mode held in
 * tutorial_mikul between them.
 */
#include "menu/howto_pages.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/palette.h"
#include "engine/text_table.h"

namespace dakon::menu {
namespace {

constexpr Font kPageFont{FontFace::display, 22};
constexpr double kLineStep = 30;
// The lines stand right of the picture, their block centred on the panel's middle.
constexpr double kLinesDx = 20;
constexpr double kLinesDy = -2;

constexpr std::array kPages{text_id("how.page_1"), text_id("how.page_2"), text_id("how.page_3")};

// A phase outside 1 to 3 counts as tab 1, which keeps the index into kPages in range.
int lit_tab(const GameGlobals& g) {
  return g.tutorial_phase >= 1 && g.tutorial_phase <= 3 ? g.tutorial_phase : 1;
}

}  // namespace

LessonPlace lesson_place(const MenuSystem& m, const GameGlobals& g) {
  const Element& panel = *m.how_panel;
  LessonPlace place;
  place.lesson = lit_tab(g);
  place.scale = kLessonScale * panel.scale_y;
  place.at = {panel.x + kLessonDx * panel.scale_x, panel.y + kLessonDy * panel.scale_y};
  place.opacity = seen(m, panel) ? panel.opacity : 0;
  return place;
}

void start_tutorial(GameGlobals& g) {
  // Kept on the first start only: a repeat would store the forced Switch::on over the player's
  // choice.
  if (g.tutorial == 0) g.tutorial_mikul = g.play_mikul_mode;
  g.tutorial = 1;
  g.play_rival = Rival::AI;
  g.play_difficulty = Difficulty::easy;
  g.play_hole_rule = 5;
  g.play_mikul_mode = Switch::on;
  g.player = 1;
  g.menu_go = MenuGo::start_play;
}

void end_tutorial(GameGlobals& g) {
  // With no tutorial on, tutorial_mikul may be stale and must not overwrite the current mode.
  if (g.tutorial == 0) return;
  g.play_mikul_mode = g.tutorial_mikul;
  g.tutorial = 0;
}

void tutorial_button(MenuSystem& m, GameGlobals& g, const InputFrame& in) {
  if (g.menu_phase != MenuPhase::how || g.menu_go == MenuGo::start_play) return;
  if (m.but_tutor_play->opacity >= 0.8 && m.but_tutor_play->pressed(in)) start_tutorial(g);
}

void draw_howto_page(const MenuSystem& m, const GameGlobals& g, DrawList& out) {
  const Element& panel = *m.how_panel;
  if (!seen(m, panel)) return;
  const int language = safe_language(g.language);
  const double s = panel.scale_y;
  const std::string_view page = text(kPages[static_cast<std::size_t>(lit_tab(g) - 1)], language);
  const std::vector<std::string_view> lines = text_lines(page);
  // Three lines give -2 - 30 * 2 / 2 = -32, so they stand at -32, -2 and 28 before scaling.
  const double first = kLinesDy - kLineStep * static_cast<double>(lines.size() - 1) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.text(DrawText{std::string(lines[i]), kPageFont, palette::kCream, Align::start, Align::center,
                      panel.x + kLinesDx * s, panel.y + (first + kLineStep * static_cast<double>(i)) * s, s,
                      0, panel.opacity, /*shadow=*/true});
  }
}

}  // namespace dakon::menu
