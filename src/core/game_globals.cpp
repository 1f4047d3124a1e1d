/*
 * Lists the record's fields by name for a sink, and resets the record as a whole. The two lists do
 * not overlap: auto_sow stands alone in one and the other fields are in the other, so a new member
 * reaches a sink only once it is added to one of them.
 */
#include "core/game_globals.h"

namespace dakon {

void GameGlobals::visit_choices(FieldSink& sink) { sink.field("auto_sow", auto_sow); }

void GameGlobals::visit(FieldSink& sink) {
  sink.field("menu_phase", menu_phase);
  sink.field("menu_go", menu_go);
  sink.field("alpha", alpha);
  sink.field("fade", fade);
  sink.field("ads", ads);
  sink.field("player", player);
  sink.field("play_rival", play_rival);
  sink.field("play_difficulty", play_difficulty);
  sink.field("play_hole_rule", play_hole_rule);
  sink.field("play_format", play_format);
  sink.field("play_set_length", play_set_length);
  sink.field("play_clock", play_clock);
  sink.field("play_mikul_mode", play_mikul_mode);
  sink.field("play_ngitung", play_ngitung);
  sink.field("play_theme", play_theme);
  sink.field("play_deck5", play_deck5);
  sink.field("play_deck6", play_deck6);
  sink.field("play_deck7", play_deck7);
  sink.field("play_deck9", play_deck9);
  sink.field("play_seed", play_seed);
  sink.field("p1_color", p1_color);
  sink.field("p2_color", p2_color);
  sink.field("bgm", bgm);
  sink.field("sfx", sfx);
  sink.field("language", language);
  sink.field("play_shell", play_shell);
  sink.field("tutorial_phase", tutorial_phase);
  sink.field("tutorial", tutorial);
  sink.field("tutorial_mikul", tutorial_mikul);
}

// Replaces the whole record, shells and auto_sow included, so it has to run before any file is
// loaded or it would undo the loading.
void default_system(GameGlobals& globals) { globals = GameGlobals{}; }

}  // namespace dakon
