#include "dakon_sim/session.h"

#include <chrono>

namespace dakon::sim {

Session::Session(const HeadlessOptions& options) : platform_(options) {
  platform_.set_frame(0);
  app_ = std::make_unique<App>(platform_.platform());
}

bool Session::frame(DrawList* out) {
  if (app_->ended()) return false;
  platform_.set_frame(app_->frame_number());
  if (!timing_) {
    app_->frame(out);
    platform_.end_frame();
    return true;
  }
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  app_->frame(out);
  const auto updated = Clock::now();
  timing_->update_us.push_back(std::chrono::duration<double, std::micro>(updated - started).count());
  if (timing_->renderer) {
    // What the frame showed, drawn as the window would draw it.
    app_->draw(drawn_);
    timing_->renderer->render(drawn_, platform_.current_view());
    timing_->render_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - updated).count());
  }
  platform_.end_frame();
  return true;
}

}  // namespace dakon::sim
