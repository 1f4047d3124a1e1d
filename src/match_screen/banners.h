// The message panels and the banners: each player's panel slides into the
// middle when the match has something to announce, and on it the banner of
// the phase fades in (who plays first, a capture, whose turn, the final
// scores, win, lose or draw, game over). Player 2's are turned to face
// player 2 across the table.
#pragma once

#include <array>

#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "engine/view_fit.h"
#include "match/play_system.h"

namespace dakon {

// The banners of one player, in the order they are drawn.
enum class Banner {
  score_list,
  result,
  first,
  nembak,
  mikul,
  your_turn,
  opponent_turn,
  win,
  lose,
  draw,
  over
};
inline constexpr std::size_t kBanners = 11;

struct PlayerBanners {
  Element* panel = nullptr;
  std::array<Element*, kBanners> banners{};
  std::array<double, kBanners> wanted{};  // the opacity each banner eases toward
  // Whether the banners ride where the panel is, and whether every fade has
  // reached what it was asked for in this language: then nothing is done.
  bool placed = false;
  bool settled = false;
  std::array<double, kBanners> settled_on{};
  int language = -1;
  // How much of the panel's card is drawn: none while a capture is shown on
  // the board it would cover, and while the captured seeds fly to the store.
  double card = 1;
  int card_held = 0;  // frames the card still waits after a capture

  Element& operator[](Banner b) { return *banners[static_cast<std::size_t>(b)]; }
  const Element& operator[](Banner b) const { return *banners[static_cast<std::size_t>(b)]; }
};

struct Banners {
  // At the match's start, with the view as it stands before any zoom.
  Banners(ElementRegistry& elements, const View& start_view, int zoom_pos);

  std::array<PlayerBanners, 2> players;  // [player-1]
  View start_view;

  PlayerBanners& of(int player) { return players[static_cast<std::size_t>(player - 1)]; }
  const PlayerBanners& of(int player) const { return players[static_cast<std::size_t>(player - 1)]; }
};

// A capture's banner stands off the rows, smaller than the panel's, so the
// holes it takes stay in sight.
inline constexpr double kCaptureBannerScale = 0.62;
// How long the card waits after a capture: the captured seeds' flight.
inline constexpr int kCaptureCardWait = 28;

// The font of the final numbers on the result images.
inline constexpr Font kResultFont{FontFace::numbers, 64};

namespace match_screen {

// Steps of the frame, in their order.
void panels(Banners& banners, const PlaySystem& play, int zoom_pos);  // the panels and what follows them
void status_banners(Banners& banners, const PlaySystem& play);        // which banner the phase asks for
void banner_fades(Banners& banners, const PlaySystem& play);          // the fades and the language frames

void draw_banners(const Banners& banners, const PlaySystem& play, DrawList& out);

// How far from the middle `player`'s row reaches with `reach` beyond its cells
// (their counting numbers): where a line beside the row may begin.
double beyond_row(const PlaySystem& play, int player, double reach);

}  // namespace match_screen
}  // namespace dakon
