// The how-to screen's pages and its tutorial button: under the lit tab a few
// lines on that part of the rules, over a small board that shows it (drawn by
// the match screen's art, which the application puts on the page), and the
// button that starts the guided first match.
#pragma once

#include "core/game_globals.h"
#include "engine/draw_list.h"
#include "engine/platform.h"
#include "menu/menu_system.h"

namespace dakon::menu {

// The page's picture: its scale of the match's board, and its place left of
// the panel's middle, beside the lines.
inline constexpr double kLessonScale = 0.34;
inline constexpr double kLessonDx = -200;
inline constexpr double kLessonDy = 18;

struct LessonPlace {
  int lesson = 1;  // the lit tab
  Point at;
  double scale = kLessonScale;
  double opacity = 0;  // 0 while the page cannot be seen
};
LessonPlace lesson_place(const MenuSystem& m, const GameGlobals& g);

// The guided first match, set up in the record: 5 holes against the easy
// computer, the player first, mikul on (the player's own choice kept).
void start_tutorial(GameGlobals& g);
// The title menu starts again: the player's own mikul choice is back.
void end_tutorial(GameGlobals& g);

// Part of the how-to step: a press on the tutorial button starts it.
void tutorial_button(MenuSystem& m, GameGlobals& g, const InputFrame& in);

void draw_howto_page(const MenuSystem& m, const GameGlobals& g, DrawList& out);

}  // namespace dakon::menu
