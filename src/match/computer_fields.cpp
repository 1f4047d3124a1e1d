/*
 * Hands the computer's fields to a FieldSink one by one, each under a text name, with array
 * elements named by their hole number. A field added to ComputerFields reaches the sink only once
 * it is given a line here.
 */
#include "match/computer_fields.h"

#include <string>

namespace dakon {

void ComputerFields::visit(FieldSink& sink) {
  for (int side = 1; side <= 2; ++side) {
    auto& statuses = side == 1 ? status_h1 : status_h2;
    for (int i = 1; i <= 9; ++i)
      sink.field("status_h" + std::to_string(side) + std::to_string(i),
                 statuses[static_cast<std::size_t>(i)]);
  }
  // Each loop ends at its array's last index and skips the unused 0, so bound and array size must
  // change together; on a board of nine, holes 8 and 9 have no entry here.
  for (int k = 1; k <= 7; ++k)
    sink.field("ai_score1_" + std::to_string(k), ai_score1_k[static_cast<std::size_t>(k)]);
  for (int k = 1; k <= 7; ++k)
    sink.field("ai_score2_" + std::to_string(k), ai_score2_k[static_cast<std::size_t>(k)]);
  for (int k = 1; k <= 6; ++k)
    sink.field("ai_nembak_" + std::to_string(k), ai_nembak_k[static_cast<std::size_t>(k)]);
  sink.field("ai_score1", ai_score1);
  sink.field("ai_score2", ai_score2);
  sink.field("ai_detect", ai_detect);
  sink.field("ai_detect_total", ai_detect_total);
  sink.field("ai_detect_hole", ai_detect_hole);
  sink.field("random_pick", random_pick);
  sink.field("play_ai_choice", play_ai_choice);
  sink.field("play_ai_step", play_ai_step);
  sink.field("play_ai_step_time", play_ai_step_time);
  sink.field("play_ai_speed", play_ai_speed);
  sink.field("play_ai_speed_mode", play_ai_speed_mode);
  sink.field("play_ai_move", play_ai_move);
}

}  // namespace dakon
