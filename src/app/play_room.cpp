#include "app/play_room.h"

#include "computer/computer_turn.h"
#include "match/round.h"
#include "match/turn.h"

namespace dakon {

PlayRoom::PlayRoom(Context context, const ImageCatalogue& images)
    : Screen(ScreenId::play_room, images),
      ctx_(context),
      display_(shell::fitted_display(context.platform)),
      play_(context, elements()),
      board_(play_, elements(), display_.fit),
      score_(elements()),
      hand_(elements(), display_.fit.view),
      banners_(elements(), display_.fit.view, board_.zoom_pos),
      pause_(elements()) {
  but_speed_ = computer::declare_speed_button(elements(), play_);
  shell::place_corners(display_, board_.ui_scale,
                       {score_.score1, score_.score2, pause_.but_paused, but_speed_});
  shell::start_ads(ads_, ctx_.platform);
  ctx_.platform.audio.music(MusicAction::play, kMatchMusic);
  ctx_.globals.ads = 0;
}

PlayRoom::~PlayRoom() { ctx_.platform.audio.music(MusicAction::stop, kMatchMusic); }

// The frame of a match, top to bottom. The steps that move seeds wait while
// the match is paused; the ticks, the countdowns and the round's end go on.
void PlayRoom::update() {
  PlaySystem& p = play_;
  match_screen::begin_frame(pause_, p, ads_.banner);
  match::ticks(p);
  if (p.play_pause == 0) {
    match::choose_hole(p);
    match::wrap_counters(p);
    match::reset_control(p);
    match::sow_by_taps(p);
    match::resolve_landing(p);
  }
  computer::read_board(p);
  if (p.play_pause == 0) computer::turn(p, thinking_);
  computer::think(p, thinking_);
  match::feed_countdowns(p);
  computer::pacing(p, but_speed_);
  match_screen::pause_panel(pause_, p, board_.ui_scale, ads_.banner);
  match_screen::match_audio(pause_, p);
  match_screen::zoom(board_, p);
  match_screen::board_artwork(board_, p);
  match_screen::scores(p, board_);
  match_screen::seed_images(board_, p);
  match::line_statuses(p);
  match_screen::rings(board_, p);
  match::hand_over(p);
  match_screen::panels(banners_, p, board_.zoom_pos);
  match_screen::status_banners(banners_, p);
  match::winner_and_shells(p);
  match_screen::banner_fades(banners_, p);
  match_screen::who_goes_first(hand_, first_fade_, p, banners_);
  match::round_end(p);
  match_screen::gameover_panel(pause_, p, board_.ui_scale);
  match::sweep(p, first_fade_.pingsut_fade);
  match_screen::leave(pause_, p);

  // Then the score overlay, the screen's fitting and the advert banner.
  match_screen::score_overlay(score_, p, board_.view, board_.ui_scale);
  if (shell::follow_display(display_, ctx_.platform)) {
    // A window of another shape: the zoom starts again from the new fit.
    board_.fit = display_.fit;
    board_.view = display_.fit.view;
    board_.zoomw_in = board_.view.w / 4;
    board_.zoomh_in = board_.view.h / 4;
  }
  shell::place_corners(display_, board_.ui_scale,
                       {score_.score1, score_.score2, pause_.but_paused, but_speed_});
  const bool banner_shown =
      p.play_pause == 1 || (p.player_status == PlayerStatus::end && pause_.end_pos == EndPos::play);
  shell::slide_ads(ads_, ctx_.platform, banner_shown);
}

// From the back: the board, the scores and the corner controls, the dimming
// overlay, the hand game over it, the panels and banners, the pause shade
// and its panels on top.
void PlayRoom::draw(DrawList& out) const {
  match_screen::draw_board(board_, out);
  match_screen::draw_scores(score_, play_, board_, out);
  if (but_speed_) dakon::draw(*but_speed_, out);
  dakon::draw(*pause_.but_paused, out);
  const View view = ctx_.platform.renderer.view();
  first_fade_.draw(view, out);
  match_screen::draw_hand_game(hand_, play_, out);
  match_screen::draw_banners(banners_, play_, out);
  match_screen::draw_pause(pause_, view, out);
}

void PlayRoom::visit(FieldGroups& groups) {
  if (FieldSink* sink = groups.group("play")) {
    play_.visit(*sink);
    board_.visit(*sink);
    hand_.visit(*sink);
    pause_.visit(*sink);
    first_fade_.visit(*sink);
  }
  if (FieldSink* sink = groups.group("score")) score_.visit(*sink);
  if (FieldSink* sink = groups.group("display")) display_.visit(*sink);
  if (FieldSink* sink = groups.group("ads")) ads_.visit(*sink);
}

}  // namespace dakon
