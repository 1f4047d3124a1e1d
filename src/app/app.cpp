#include "app/app.h"

namespace dakon {

App::App(Platform& platform) : platform_(platform) {
  default_system(globals_);
  screen_ = make_screen(ScreenId::bumper, Context{globals_, platform_});
}

void App::frame(DrawList* out) {
  if (ended_) return;
  screen_->update();
  if (out) draw(*out);
  ++frame_number_;
  if (auto request = platform_.screens.take_request()) apply(*request);
}

void App::draw(DrawList& out) const {
  out.reset();
  // The canvas is dark wood wherever a screen draws nothing; the bars
  // beside the fitted view stay black.
  out.clear = Color{46, 26, 14};
  screen_->draw(out);
}

void App::go_to(ScreenId id) {
  // The old screen's controllers end before the new ones start.
  screen_.reset();
  screen_ = make_screen(id, Context{globals_, platform_});
}

void App::apply(const ScreenRequest& request) {
  switch (request.kind) {
    case ScreenRequest::Kind::go_to:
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
