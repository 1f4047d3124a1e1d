#include "app/app.h"

#include "app/focus_targets.h"
#include "app/play_room.h"
#include "core/choices_file.h"
#include "match_screen/saved_match.h"

namespace dakon {

App::App(Platform& platform)
    : outer_(platform),
      focused_input_(platform.input, focus_),
      platform_{platform.renderer, platform.audio,    focused_input_,       platform.settings,
                platform.adverts,  platform.links,    platform.device,      platform.screens,
                platform.random,   platform.cosmetic, platform.saved_match, platform.format_store} {
  default_system(globals_);
  load_choices(globals_, platform_.settings);
  screen_ = make_screen(ScreenId::bumper, globals_, platform_);
}

void App::step() {
  if (ended_) return;
  platform_.input.begin_frame();
  if (platform_.input.closed()) {
    ended_ = true;
    return;
  }
  focus_.begin_frame(outer_.input.input(), focus_targets(*screen_, platform_.renderer.view()));
  screen_->update();
  if (platform_.renderer.shows_frames()) {
    draw(frame_);
    platform_.renderer.present(frame_);
  }
  platform_.input.end_frame();
  ++frame_number_;
  if (auto request = platform_.screens.take_request()) apply(*request);
}

void App::draw(DrawList& out) const {
  out.reset();
  // The canvas is dark wood wherever a screen draws nothing; the bars
  // beside the fitted view stay black.
  out.clear = Color{46, 26, 14};
  screen_->draw(out);
  screen_->elements().show_held(platform_.input.input(), out);
  focus_.draw(screen_->elements(), out);
}

void App::go_to(ScreenId id) {
  // The old screen ends before the new one starts.
  screen_.reset();
  focus_.new_screen();
  screen_ = make_screen(id, globals_, platform_);
  ++screens_started_;
}

bool App::resume_saved_match() {
  const TakenMatch taken = take_saved_match(platform_.saved_match, globals_.play_shell);
  if (!taken.match) return false;
  // The record holds the match's terms again, as while it was played; nothing is saved here.
  apply_terms(taken.match->terms, taken.match->state, globals_);
  go_to(ScreenId::play_room);
  static_cast<PlayRoom&>(*screen_).resume(taken.match->state);
  return true;
}

void App::apply(const ScreenRequest& request) {
  switch (request.kind) {
    case ScreenRequest::Kind::go_to:
      // The start-up's way to the title menu leads into a kept match instead.
      if (request.screen == ScreenId::menu_start && screen_->id() == ScreenId::bumper && resume_saved_match())
        break;
      go_to(request.screen);
      break;
    case ScreenRequest::Kind::restart:
      go_to(screen_->id());
      break;
    case ScreenRequest::Kind::end_app:
      ended_ = true;
      break;
  }
}

}  // namespace dakon
