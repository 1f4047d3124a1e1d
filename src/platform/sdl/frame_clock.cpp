#include "platform/sdl/frame_clock.h"

#include <SDL.h>

namespace dakon {

FrameClock::FrameClock(std::uint64_t frequency, std::uint64_t now)
    : frequency_(frequency ? frequency : 1), anchor_(now) {}

// Counted from the anchor, not added up frame by frame, so that a counter
// whose rate is no multiple of 60 does not drift.
std::uint64_t FrameClock::due(std::uint64_t frames) const {
  return anchor_ + frames * frequency_ / kFramesPerSecond;
}

std::uint64_t FrameClock::next(std::uint64_t now) {
  ++frames_;
  const std::uint64_t at = due(frames_);
  if (now > at && now - at > due(kMostBehind) - anchor_) {
    anchor_ = now;
    frames_ = 0;
    return 0;
  }
  return at > now ? at - now : 0;
}

void FrameClock::wait() {
  const std::uint64_t ticks = next(SDL_GetPerformanceCounter());
  // Whole milliseconds only: waking a little early costs nothing, as the next
  // frame is still timed from the anchor.
  const std::uint64_t ms = ticks * 1000 / frequency_;
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace dakon
