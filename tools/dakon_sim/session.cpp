#include "dakon_sim/session.h"

#include <chrono>

#include "dakon_sim/stop.h"

namespace dakon::sim {

OffscreenRenderer& Session::shots() {
  const DisplaySize size = platform().display();
  if (!shots_ || size.w != shots_size_.w || size.h != shots_size_.h) {
    shots_ = std::make_unique<OffscreenRenderer>(size);
    shots_size_ = size;
  }
  return *shots_;
}

bool Session::frame() {
  stop_if_asked();
  const bool ran = timing_ ? timed_frame() : game_.step();
  // Taken every frame, so the platform holds one frame's events at most.
  events_.add(platform().take_events());
  if (ran && watch_) watch_(app());
  return ran;
}

void Session::write_events(std::ostream& out) {
  events_.add(platform().take_events());
  events_.write(out);
}

bool Session::timed_frame() {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  timing_->screens.push_back(app().screen().id());
  if (!game_.step()) {
    timing_->screens.pop_back();
    return false;
  }
  const auto updated = Clock::now();
  timing_->update_us.push_back(std::chrono::duration<double, std::micro>(updated - started).count());
  if (timing_->renderer) {
    // What the frame showed, drawn as the window would draw it.
    app().draw(drawn_);
    timing_->renderer->render(drawn_, platform().current_view());
    timing_->render_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - updated).count());
    // The pictures being made get the rest of the frame, as a window's 60
    // frames a second leave them: frames run back to back would outrun them
    // and be timed without the pictures they show.
    if (SdlDrawer* drawer = timing_->renderer->drawer())
      drawer->give_rasters_until(started + std::chrono::microseconds(16667));
  }
  return true;
}

}  // namespace dakon::sim
