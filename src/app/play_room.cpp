#include "app/play_room.h"

#include <utility>

#include "app/game_images.h"

#include "computer/computer_turn.h"
#include "match/match_rounds.h"
#include "match/round.h"
#include "match/turn.h"
#include "match_screen/round_marks.h"

namespace dakon {
namespace {

// What the frame's presses ask of the match, for the player whose turn it
// is: a press on an own hole while choosing takes it up (the primary button
// only), a press on any cell while sowing drops a seed there (either
// button), and a press on the speed button changes the computer's pace. The
// rules decide whether each is taken; the cells never overlap, so a press
// is on one at most.
Commands taps(const PlaySystem& play, const Element* but_speed) {
  Commands out;
  const InputFrame& in = play.input();
  // Most frames have no press at all.
  if (!in.button(Button::primary).pressed && !in.button(Button::secondary).pressed) return out;
  const int mover = play.player;
  if ((mover == 1 || mover == 2) && play.play_step == 1) {
    for (int k = 1; k <= play.n; ++k) {
      if (!play.cell(mover, k).pressed(in, Press::primary)) continue;
      out.add(Command::take_up(mover, k));
      break;
    }
  } else if ((mover == 1 || mover == 2) && play.play_step == 2) {
    for (int side = 1; side <= 2 && out.empty(); ++side) {
      for (int k = 1; k <= store_index(play.n); ++k) {
        if (!play.cell(side, k).pressed(in)) continue;
        out.add(Command::sow(mover, {side, k}));
        break;
      }
    }
  }
  if (but_speed && but_speed->pressed(in)) out.add(Command::speed(1));
  return out;
}

}  // namespace

PlayRoom::PlayRoom(Context context, const ImageCatalogue& images)
    : Screen(ScreenId::play_room, images),
      ctx_(context),
      display_(shell::fitted_display(context.platform)),
      play_(context, elements()),
      board_(play_, elements(), display_.fit),
      score_(elements()),
      hand_(elements(), display_.fit.view),
      banners_(elements(), display_.fit.view, board_.zoom_pos),
      pause_(elements()),
      guide_(context.globals) {
  match_screen::tutorial_terms(ctx_.globals, play_);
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
  if (shell::refit_display(display_, ctx_.platform)) refit();
  match_screen::keep_match(keeper_, p, pause_);
  commands_ = frame_commands();
  if (match_screen::auto_sows(p))
    if (const auto seed = match_screen::auto_seed(auto_sow_, p, hurry_.on)) commands_.add(*seed);
  match_screen::begin_frame(pause_, p, ads_.banner);
  history_.begin_frame(p);
  match::ticks(p);
  match_screen::hurry(hurry_, p, match_screen::board_tapped(p), match_screen::auto_sows(p));
  if (p.play_pause == 0) {
    match::choose_hole(p, commands_);
    match::wrap_counters(p);
    match::reset_control(p);
    match::sow_by_hand(p, commands_);
    match::resolve_landing(p);
  }
  computer::read_board(p);
  if (p.play_pause == 0) computer::turn(p, thinking_);
  computer::think(p, thinking_);
  history_.after_moves(p);
  match_screen::after_hurry(hurry_, p);
  match::feed_countdowns(p);
  computer::pacing(p, commands_, but_speed_, pause_.pause_pos);
  pause_.take_back_ready = history_.can_take_back(p);
  match_screen::pause_panel(pause_, p, board_.ui_scale, ads_.banner);
  if (std::exchange(pause_.take_back_asked, false)) take_back();
  match_screen::match_audio(pause_, p);
  match_screen::zoom(board_, p);
  match_screen::board_artwork(board_, p);
  match::scores(p);
  match_screen::store_artwork(board_, p);
  match_screen::seed_images(board_, p);
  match::line_statuses(p);
  match_screen::rings(board_, p);
  match_screen::seed_flights(board_, p);
  match::hand_over(p);
  match_screen::panels(banners_, p, board_.zoom_pos);
  match_screen::status_banners(banners_, p);
  // The tutorial is a lesson: it earns no shells and saves nothing.
  if (!guide_.on) match::winner_and_shells(p);
  match_screen::banner_fades(banners_, p);
  match_screen::turn_reason(reason_, p);
  match_screen::guide(guide_, p);
  match_screen::who_goes_first(hand_, first_fade_, p, banners_);
  match::next_round(p);
  match::round_end(p);
  match_screen::gameover_panel(pause_, p, board_.ui_scale);
  match::sweep(p, first_fade_.pingsut_fade);
  match_screen::keep_player_setup(ctx_.globals, pause_);
  match_screen::leave(pause_, p);

  // Then the score overlay, the screen's fitting and the advert banner.
  match_screen::score_overlay(score_, p, board_.view, board_.ui_scale);
  shell::follow_view(display_, ctx_.platform);
  shell::place_corners(display_, board_.ui_scale,
                       {score_.score1, score_.score2, pause_.but_paused, but_speed_});
  const bool banner_shown =
      p.play_pause == 1 || (p.player_status == PlayerStatus::end && pause_.end_pos == EndPos::play);
  shell::slide_ads(ads_, ctx_.platform, banner_shown);
}

void PlayRoom::resume(const MatchState& state) {
  play_.state() = state;
  // Held from the first frame on, so the match stands exactly where it was kept.
  play_.play_pause = 1;
  match_screen::open_pause(pause_, play_, ads_.banner);
}

bool PlayRoom::take_back() {
  if (!history_.take_back(play_)) return false;
  ++taken_back_;
  // The seeds in the air belong to the turn taken back.
  board_.air = SeedFlights{};
  match_screen::keep_taken_back(keeper_);
  return true;
}

// The frame's taps first, then what was given for it, which goes with it.
Commands PlayRoom::frame_commands() {
  Commands commands = taps(play_, but_speed_);
  for (const Command& c : given_.all()) commands.add(c);
  given_.clear();
  return commands;
}

void PlayRoom::refit() {
  const View from = board_.fit.view, to = display_.fit.view;
  // The zoom keeps its level, and its slide toward it, on the new shape.
  const double zoomed = from.h > 0 ? board_.view.h / from.h : 1;
  board_.fit = display_.fit;
  board_.zoomw_in = to.w / 4;
  board_.zoomh_in = to.h / 4;
  board_.view = zoomed_view(to, zoomed);
  ctx_.platform.renderer.set_view(board_.view);
  match_screen::refit_hand_game(hand_, play_, to);
  // The message panels wait past the edges of the fitted view; what shows
  // on a panel rides with it.
  for (PlayerBanners& player : banners_.players) {
    const Point shift = past_edges_shift({player.panel->x, player.panel->y}, banners_.start_view, to);
    for (Element* e : player.banners) {
      e->x += shift.x;
      e->y += shift.y;
    }
    player.panel->x += shift.x;
    player.panel->y += shift.y;
  }
  banners_.start_view = to;
  shell::refit_ads(ads_, ctx_.platform);
}

// From the back: the board, the scores and the corner controls, the dimming
// overlay, a capture's lit holes and the seeds in the air over it, the hand
// game, the panels and banners, the pause shade and its panels on top.
void PlayRoom::draw(DrawList& out) const {
  match_screen::draw_board(board_, out);
  match_screen::draw_out_of_play(play_, out);
  match_screen::draw_scores(score_, play_, board_, out);
  if (but_speed_) dakon::draw(*but_speed_, out);
  dakon::draw(*pause_.but_paused, out);
  match_screen::draw_guide_glow(guide_, play_, out);
  const View view = ctx_.platform.renderer.view();
  first_fade_.draw(view, out);
  match_screen::draw_in_flight(board_, play_, out);
  match_screen::draw_hand_game(hand_, play_, out);
  match_screen::draw_banners(banners_, play_, out);
  match_screen::draw_round_texts(banners_, play_, out);
  match_screen::draw_turn_reason(reason_, banners_, play_, out);
  match_screen::draw_guide_card(guide_, play_, out);
  match_screen::draw_hurry_hint(hurry_, play_, view, board_.ui_scale, out);
  match_screen::draw_pause(pause_, view, out);
  match_screen::draw_match_total(pause_, play_, out);
  // Made ahead: what the match can show.
  const PlayerStatus s = play_.player_status;
  const bool ending = s == PlayerStatus::result || s == PlayerStatus::status || s == PlayerStatus::over ||
                      s == PlayerStatus::end;
  match_pictures(ctx_.globals, ending, {play_.p1_score, play_.p2_score}, out.ahead);
}

void PlayRoom::visit(FieldGroups& groups) {
  if (FieldSink* sink = groups.group("play")) {
    play_.visit(*sink);
    board_.visit(*sink);
    hand_.visit(*sink);
    pause_.visit(*sink);
    first_fade_.visit(*sink);
    reason_.visit(*sink);
    guide_.visit(*sink);
  }
  if (FieldSink* sink = groups.group("score")) score_.visit(*sink);
  if (FieldSink* sink = groups.group("display")) display_.visit(*sink);
  if (FieldSink* sink = groups.group("ads")) ads_.visit(*sink);
}

}  // namespace dakon
