// The game's steady 60 frames a second, from the performance counter. The
// loop sleeps until a frame is due; after a short hiccup it runs the missed
// frames back to back, after a long stall it starts counting afresh rather
// than racing through seconds of frames.
#pragma once

#include <cstdint>

namespace dakon {

class FrameClock {
 public:
  static constexpr int kFramesPerSecond = 60;
  // Frames further behind than this are dropped, not caught up.
  static constexpr int kMostBehind = 3;

  // `frequency` is counter ticks per second; the first frame is due at `now`.
  FrameClock(std::uint64_t frequency, std::uint64_t now);

  // Counter ticks from `now` until the next frame is due (0: run it at once).
  std::uint64_t next(std::uint64_t now);
  // Sleeps until the next frame is due, by SDL's counter.
  void wait();

 private:
  std::uint64_t due(std::uint64_t frames) const;

  std::uint64_t frequency_;
  std::uint64_t anchor_;  // when frame 0 of the current run was due
  std::uint64_t frames_ = 0;
};

}  // namespace dakon
