// A seeded random source whose numbers are the same on every platform and
// compiler (the standard distributions are not), so a seed replays a run.
#pragma once

#include <cstdint>
#include <random>

#include "engine/platform.h"

namespace dakon {

class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double uniform(double lo, double hi) override {
    // 53 random bits onto [0, 1], then onto [lo, hi].
    const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
    return lo + (hi - lo) * unit;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace dakon
