/*
 * Feeds a frame clock made-up counter readings and checks the waits it returns, for uneven frames
 * and for a rate that sixty does not divide.
 */
#include "platform/sdl/frame_clock.h"

#include <gtest/gtest.h>

namespace dakon {
namespace {

TEST(FrameClock, KeepsTimeCatchesUpABitAndForgetsALongStall) {
  // 600 ticks a second: a frame every 10 ticks, the first due at 0.
  FrameClock clock(600, 0);
  const struct {
    std::uint64_t now;
    std::uint64_t wait;
    const char* what;
  } steps[] = {
      {2, 8, "a quick frame waits out the rest of its time"},
      {10, 10, "on time"},
      {25, 5, "late by half a frame: the next is still due on the beat"},
      {45, 0, "behind by one: run at once"},
      {46, 4, "caught up"},
      {71, 0, "two behind: run at once"},
      {72, 0, "and again"},
      {73, 7, "caught up again"},
      {500, 0, "a long stall is not raced through"},
      {501, 9, "timing starts afresh from the stall"},
      {510, 10, "and keeps the beat"},
  };
  // The steps share one clock, so their order matters: at 45 the frame due at 40 is late and waits
  // 0, then at 46 the next is due at 50 and waits 4.
  for (const auto& step : steps) EXPECT_EQ(clock.next(step.now), step.wait) << step.what;
}

TEST(FrameClock, ACounterRateThatIsNoMultipleOfSixtyDoesNotDrift) {
  FrameClock clock(1000, 0);  // 16.67 ticks a frame
  std::uint64_t now = 0;
  for (int frame = 0; frame < 600; ++frame) now += clock.next(now);
  // Rounding every wait to 17 ticks would end at 10200.
  EXPECT_EQ(now, 10000u);  // 600 frames are exactly ten seconds
}

}  // namespace
}  // namespace dakon
