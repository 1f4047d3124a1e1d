#include "app/play_room.h"

#include "computer/computer_turn.h"
#include "match/round.h"
#include "match/turn.h"
#include "match_screen/board_view.h"

namespace dakon {

PlayRoom::PlayRoom(Context context, const ImageCatalogue& images)
    : Screen(ScreenId::play_room, images), ctx_(context), play_(context, elements()) {
  but_speed_ = computer::declare_speed_button(elements(), play_);
}

// The frame of a match, top to bottom. The steps that move seeds wait while
// the match is paused; the ticks, the countdowns and the round's end go on.
void PlayRoom::update() {
  PlaySystem& p = play_;
  // The pause button's banner and the interstitial on leaving come first.
  match::ticks(p);
  if (p.play_pause == 0) {
    match::choose_hole(p);
    match::wrap_counters(p);
    match::reset_control(p);
    match::sow_by_taps(p);
    match::resolve_landing(p);
  }
  computer::read_board(p);
  if (p.play_pause == 0) computer::turn(p);
  match::feed_countdowns(p);
  computer::pacing(p, but_speed_);
  // Then the pause panel, its confirmation and the clearing of the black
  // overlay; the music's pause and resume and the sound gains; the zoom;
  // the board's artwork.
  match_screen::scores(p);
  match::line_statuses(p);  // with the seed images, once they are drawn
  // The hand ring, the sowing track and the selectable holes.
  match::hand_over(p);
  // The result and message panels; the status banners.
  match::winner_and_shells(p);
  // The banners' fades and language frames.
  match_screen::dim_overlay(p, first_fade_);  // with the hand game and the promotional button
  match::round_end(p);
  // The game-over panel.
  match::sweep(p, first_fade_.pingsut_fade);
  // The fade-outs of replay and quit.
}

void PlayRoom::draw(DrawList& out) const {
  match_screen::draw_board(play_, out);
  if (but_speed_) dakon::draw(*but_speed_, out);
  first_fade_.draw(ctx_.platform.renderer.view(), out);
}

void PlayRoom::visit(FieldGroups& groups) {
  if (FieldSink* sink = groups.group("play")) {
    play_.visit(*sink);
    first_fade_.visit(*sink);
  }
}

}  // namespace dakon
