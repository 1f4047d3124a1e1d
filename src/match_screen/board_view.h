// The board as the players see it: the zoom of the view and the interface
// scale that follows it, the board's artwork, the seeds of every hole and
// store, the pick rings over the holes the mover may take, and the hand ring
// that follows the sowing. Nothing here changes the rules' state.
#pragma once

#include <array>

#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "engine/view_fit.h"
#include "match/play_system.h"
#include "match_screen/seed_flights.h"

namespace dakon {

// The board's image for a board of that many holes a side, and its frame as the record chooses it.
const char* board_image(int holes);
int deck_index(const GameGlobals& g, int holes);

struct BoardView {
  // Set up for the match's board size, as the display meets the canvas.
  BoardView(const PlaySystem& play, ElementRegistry& elements, const CanvasFit& fit);

  // Fields of play_system.
  int zoom_pos = 0;
  double zoom_speed = 4;
  double zoomw_in = 0, zoomh_in = 0;  // one zoom level's step of the view's size
  double ui_scale = 1;
  double ring_speed = 4;
  double ai_ring_speed = 2;

  int holes = 7;
  CanvasFit fit;  // the display's shape, which the zoom keeps
  View view;      // the view as the zoom has eased it

  Element* board = nullptr;
  std::array<std::array<Element*, kGridIndices>, 2> seeds{};  // [side-1][index-1], N+1 the store
  std::array<Element*, 9> pick_rings{};
  Element* hand_ring = nullptr;
  Element* track = nullptr;
  long pickups_seen = 0;
  // Where on the hand ring's rim its count sits, in degrees clockwise from
  // the right on screen: below and to the reader's right over a hole, turned
  // to the board's middle over a store, so it never leaves the view.
  double badge_angle = 45;
  SeedFlights air;  // seeds seen on their way, drawing only

  Element& seed(int side, int index) { return *seeds[side - 1][index - 1]; }
  const Element& seed(int side, int index) const { return *seeds[side - 1][index - 1]; }
  void visit(FieldSink& sink);
};

namespace match_screen {

// Steps of the frame, in their order. Each reads the match and writes only
// what is drawn: the view, ui_scale and the elements above.
void zoom(BoardView& view, const PlaySystem& play);           // the middle button, the view, ui_scale
void board_artwork(BoardView& view, const PlaySystem& play);  // the look the board index chooses
void store_artwork(BoardView& view, const PlaySystem& play);  // a band for every five seeds from 40
void seed_images(BoardView& view, const PlaySystem& play);    // a heap for every count
void rings(BoardView& view, const PlaySystem& play);          // pick rings, the track, the hand ring
// (then seed_flights, seed_flights.h: what is in the air)

// The mover is choosing a hole / sowing, as the rings see it.
bool picking(const PlaySystem& play);
bool sowing(const PlaySystem& play);

void draw_board(const BoardView& view, DrawList& out);

}  // namespace match_screen
}  // namespace dakon
