// The two timing helpers everything shares: periodic ticks counted in
// frames, and easing toward a target by a fraction of the distance left.
#pragma once

#include <cmath>

namespace dakon {

// Eased reals are equal to their targets within this.
inline constexpr double kEaseTolerance = 0.00001;

constexpr double ease(double value, double target, double divisor) {
  return value + (target - value) / divisor;
}
inline bool nearly(double value, double target) { return std::fabs(value - target) <= kEaseTolerance; }

// A tick that fires every `period` frames, counted at the start of each frame.
struct Tick {
  int period = 30;
  int left = 30;  // frames until it fires; 1 means on the next frame counted

  // Counts one frame; true on the frame it fires, when it re-arms itself.
  bool advance() {
    if (--left > 0) return false;
    left = period;
    return true;
  }
  // Makes it fire `frames` frames from now instead.
  void rearm(int frames) { left = frames; }
  bool operator==(const Tick&) const = default;
};

}  // namespace dakon
