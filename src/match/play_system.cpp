/*
 * Sets up a match from the game's record, whose hole count then drives the loops that place a tap
 * target for each hole and store, and hands the match's fields to a sink.
 */
#include "match/play_system.h"

#include <string>

#include "match/board_layout.h"

namespace dakon {

// With 7 holes, index 3 of side 2 gives hole:2:3 and index 8 gives store:2.
std::string cell_name(int holes, int side, int index) {
  if (index == store_index(holes)) return "store:" + std::to_string(side);
  return "hole:" + std::to_string(side) + ":" + std::to_string(index);
}

PlaySystem::PlaySystem(Context context, ElementRegistry& elements)
    : MatchState(opening_state(context.globals.play_hole_rule, context.globals.player)), ctx(context) {
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n + 1; ++k) {
      const Clock clock = ctx.globals.play_clock;
      const Point p = k <= n ? hole_offset(n, side, k, clock) : store_offset(n, side, clock);
      Element& e = elements.add(cell_name(n, side, k), k <= n ? "hole" : "store");
      e.x = kCanvasCenter + p.x;
      e.y = kCanvasMiddle + p.y;
      // Sowing takes a seed from either button; choosing a hole only from the primary.
      e.answers = Press::primary_or_secondary;
      cells[side - 1][k - 1] = &e;
    }
  }
}

void PlaySystem::visit(FieldSink& sink) {
  visit_board(sink);
  // The sink works on copies, written back below so that a value it assigns reaches the board.
  int store1 = play_hole.at(1, store_index(n)), store2 = play_hole.at(2, store_index(n));
  sink.field("store:1", store1);
  sink.field("store:2", store2);
  play_hole.at(1, store_index(n)) = store1;
  play_hole.at(2, store_index(n)) = store2;
  visit_turn(sink);
  sink.field("play_pause", play_pause);
  visit_round(sink);
}

}  // namespace dakon
