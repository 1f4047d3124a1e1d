// The selfplay signature: for a fixed seed, the outcome of a dozen whole
// matches at every board size against every opponent, and the frames they
// took. Any change to the rules, the computer or the pacing shows here at
// once; a change meant to alter play updates these pins in the same commit
// and says why.
#include <gtest/gtest.h>

#include "support/run_sim.h"

namespace dakon {
namespace {

TEST(SimSignature, SelfplayOfEverySizeAndOpponentIsPinned) {
  struct Pin {
    int holes;
    const char* p2;
    int p1_wins, p2_wins, draws;
    long frames;
  };
  const Pin pins[] = {
      {5, "random", 6, 5, 1, 20552}, {5, "easy", 6, 5, 1, 36677},   {5, "medium", 3, 9, 0, 38562},
      {5, "hard", 1, 11, 0, 40068},  {6, "random", 6, 6, 0, 27367}, {6, "easy", 8, 3, 1, 55632},
      {6, "medium", 2, 9, 1, 53790}, {6, "hard", 0, 12, 0, 82839},  {7, "random", 6, 6, 0, 37712},
      {7, "easy", 4, 7, 1, 85891},   {7, "medium", 3, 9, 0, 80886}, {7, "hard", 3, 9, 0, 65823},
      {9, "random", 7, 5, 0, 58395}, {9, "easy", 6, 6, 0, 151769},  {9, "medium", 3, 8, 1, 134904},
      {9, "hard", 0, 12, 0, 205476},
  };
  for (const Pin& pin : pins) {
    SCOPED_TRACE(std::to_string(pin.holes) + " holes against " + pin.p2);
    const SimRun run = run_sim("", "--selfplay 12 --holes " + std::to_string(pin.holes) +
                                       " --p1 random --p2 " + pin.p2 + " --seed 7");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto s = run.lines().at(0);
    EXPECT_EQ(s["violations"], 0);
    EXPECT_EQ(s["p1_wins"], pin.p1_wins);
    EXPECT_EQ(s["p2_wins"], pin.p2_wins);
    EXPECT_EQ(s["draws"], pin.draws);
    EXPECT_EQ(s["frames"], pin.frames);
  }
}

}  // namespace
}  // namespace dakon
