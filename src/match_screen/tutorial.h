// The guided first match: a standard match (5 holes against the easy
// computer, set up from the how-to screen) with a guide over it. The guide
// only watches the match's state: the cell the player may tap next glows as
// a capture's holes do, and the first time each kind of thing happens
// (the pick-up, a relay, a last seed in the store, a capture, a mikul, the
// turn passing, the round's end) a line on a card says what it was. It
// earns no shells: it is a lesson, and the player's own setup is what the
// settings file keeps meanwhile.
#pragma once

#include <array>

#include "core/game_globals.h"
#include "engine/draw_list.h"
#include "engine/fields.h"
#include "match/play_system.h"
#include "match_screen/pause_panels.h"

namespace dakon {

enum class GuideEvent { start, pick_up, relay, store, nembak, mikul, hand_over, round_end };
inline constexpr std::size_t kGuideEvents = 8;

struct Guide {
  explicit Guide(const GameGlobals& g) : on(g.tutorial == 1) {}

  bool on = false;
  std::array<bool, kGuideEvents> seen{};
  int line = -1;    // the event whose line shows, -1 for none
  double card = 0;  // the card's opacity
  long frames = 0;  // the glow's pulse
  // What the last frame saw, to tell a new pick-up or a relay.
  long pickups = 0;
  int inhand = 0;

  void visit(FieldSink& sink);
};

// The card's font and its size on the canvas.
inline constexpr Font kGuideFont{FontFace::display, 25};
inline constexpr double kGuideCardWidth = 760;
inline constexpr double kGuideCardHeight = 92;

namespace match_screen {

// At the match screen's start: the tutorial plays one round with mikul on (a
// replay too), whatever the setup chose for real matches.
void tutorial_terms(GameGlobals& g, PlaySystem& play);
// Step of the frame, after the banners: which line shows, the glow's pulse.
void guide(Guide& guide, const PlaySystem& play);
// Just before the game-over panel's leaving saves the settings: the player's
// own mikul choice back in the record, so that it is what is saved.
void keep_player_setup(GameGlobals& g, const PausePanels& pause);

// The glow on the board, under the overlays; the card, over the banners.
void draw_guide_glow(const Guide& guide, const PlaySystem& play, DrawList& out);
void draw_guide_card(const Guide& guide, const PlaySystem& play, DrawList& out);

}  // namespace match_screen
}  // namespace dakon
