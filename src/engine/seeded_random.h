// A seeded random source whose numbers are the same on every platform and
// compiler (the standard distributions are not), so a seed replays a run.
#pragma once

#include <cstdint>
#include <random>

#include "engine/platform.h"

namespace dakon {

// The cosmetic stream's seed from the rules' seed: independent of it, yet
// fixed by it, so a recorded seed replays both streams.
constexpr std::uint64_t cosmetic_seed(std::uint64_t seed) { return seed ^ 0x9e3779b97f4a7c15ULL; }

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
