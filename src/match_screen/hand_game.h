// Who goes first: against the computer a rock-paper-scissors hand game,
// between two players a tap on one's own message panel; the prompt, the
// dimming overlay that shades the board whenever no one is to move, and the
// promotional button that slides in beside the hand game.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "match/play_system.h"
#include "match_screen/banners.h"
#include "match_screen/first_fade.h"

namespace dakon {

// The address the promotional button opens: the other games' part of the
// game's own page, unless the build names a web address (DAKON_PROMO_URL).
#ifdef DAKON_PROMO_URL
inline constexpr std::string_view kPromotedGame = DAKON_PROMO_URL;
#else
inline constexpr std::string_view kPromotedGame = "about.html#games";
#endif

struct HandGame {
  // At the match's start, with the view as it stands before any zoom.
  HandGame(ElementRegistry& elements, const View& start_view);

  // Fields of play_system.
  std::string pingsut_player;  // batu, gunting or kertas once chosen
  int pingsut_ai = 1;          // the computer's hand: 0 rock, 1 scissors, 2 paper
  double pingsut_alpha = 0;    // the prompt's opacity

  std::array<Element*, 3> buttons{};   // the player's: batu, gunting, kertas
  std::array<Element*, 3> computer{};  // the computer's, turned to point at the board
  Element* promo = nullptr;
  // A press went down on the promotional button and has not been let go.
  bool promo_held = false;
  // The view as it stands before any zoom, against which the hands stand in
  // view; fitted again when the display changes shape.
  View start_view;
  // The view of the last frame: whatever waits out of sight keeps as far past
  // its edges as the view grows (the zoom, a larger window).
  View seen_view;
  // Who won the throw, said over the board as the hands slide away: 1 the
  // player, 2 the computer; for how many frames more.
  int begins = 0;
  int begins_left = 0;

  void visit(FieldSink& sink);
};

// The font of the prompt.
inline constexpr Font kTutorialFont{FontFace::display, 40};
// How long who begins is said, in frames (it fades in and out), and its
// banner's size: it fits between the rows.
inline constexpr int kBeginsFrames = 110;
inline constexpr double kBeginsScale = 0.62;

namespace match_screen {

// Step of the frame: the overlay, the hands, the promotional button, the
// choice and its outcome, the two players' choice by their panels.
void who_goes_first(HandGame& game, FirstFade& fade, PlaySystem& play, const Banners& banners);

// When the display has changed shape: the view the hands stand against, and
// the hands and the promotion in view carried with its edges, mid-slide or
// at rest, so that the hand game goes on as it was.
void refit_hand_game(HandGame& game, const PlaySystem& play, const View& start_view);

// The outcome of a throw: 1 player 1 begins, 2 the computer begins, 0 a tie.
int throw_outcome(std::string_view player, int computer);

void draw_hand_game(const HandGame& game, const PlaySystem& play, DrawList& out);

}  // namespace match_screen
}  // namespace dakon
