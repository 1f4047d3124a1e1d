// The selfplay signature: for a fixed seed, the outcome of a dozen whole
// matches at every board size against every opponent (each computer level,
// and the random and greedy bots as player 2 of two), and the frames they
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
      {5, "random", 3, 7, 2, 19946},   {5, "easy", 2, 8, 2, 38689},    {5, "medium", 3, 9, 0, 38842},
      {5, "hard", 0, 12, 0, 41195},    {6, "random", 3, 9, 0, 29120},  {6, "easy", 7, 5, 0, 55050},
      {6, "medium", 4, 6, 2, 54043},   {6, "hard", 0, 12, 0, 86426},   {7, "random", 7, 5, 0, 35363},
      {7, "easy", 8, 4, 0, 77477},     {7, "medium", 4, 8, 0, 81265},  {7, "hard", 2, 10, 0, 67282},
      {9, "random", 7, 5, 0, 59942},   {9, "easy", 9, 2, 1, 171889},   {9, "medium", 3, 9, 0, 128752},
      {9, "hard", 0, 12, 0, 205229},   {5, "greedy", 4, 8, 0, 21065},  {5, "expert", 0, 12, 0, 51300},
      {6, "greedy", 3, 8, 1, 26497},   {6, "expert", 0, 12, 0, 99485}, {7, "greedy", 1, 11, 0, 33293},
      {7, "expert", 0, 12, 0, 187069}, {9, "greedy", 2, 10, 0, 49714}, {9, "expert", 0, 12, 0, 340585},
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
