// The match's handling of taps, its ticks and its overlay.
#include "match/play_system.h"

#include <gtest/gtest.h>

#include "support/match_fixture.h"

namespace dakon {
namespace {

TEST(PlaySystem, WhatATapChoosesAndWhatItSows) {
  MatchFixture m({7});
  PlaySystem& p = m.play();
  m.row(1, {0, 7, 7, 7, 7, 7, 7});
  // Nothing happens on an empty own hole, a store, the opponent's hole or
  // with the secondary button.
  m.tap("hole:1:1");
  m.tap("store:1");
  m.tap("hole:2:3");
  m.tap("hole:1:2", Button::secondary);
  EXPECT_EQ(p.play_step, 1);
  // A pause holds every tap.
  p.play_pause = 1;
  m.tap("hole:1:2");
  EXPECT_EQ(p.play_step, 1);
  p.play_pause = 0;
  m.tap("hole:1:2");
  ASSERT_EQ(p.play_step, 2);
  EXPECT_EQ(p.hand.play_inhand, 7);
  // Only the next cell takes a seed, with either button, once per press.
  m.tap("hole:1:2");
  m.tap("hole:1:4");
  EXPECT_EQ(p.hand.play_inhand, 7);
  m.tap("hole:1:3", Button::secondary);
  m.tap("hole:1:3");
  EXPECT_EQ(p.hand.play_inhand, 6);
  EXPECT_EQ(p.play_hole.at(1, 3), 8);
}

TEST(PlaySystem, PlayerTwosSeedsInPlayerOnesRowHurryTheTick) {
  MatchFixture m({5, Rival::player, 2});
  PlaySystem& p = m.play();
  m.row(2, {0, 0, 0, 0, 2});
  m.tap("hole:2:5");
  m.tap("store:2");
  EXPECT_GT(p.tick30.left, 15);  // its own store leaves the tick alone
  m.tap("hole:1:1");
  EXPECT_EQ(p.tick30.left, 15);  // fires 15 frames after the seed
}

TEST(PlaySystem, TheOverlayClearsIn17FramesBetweenPlayersAnd39AgainstTheComputer) {
  for (auto [rival, frames] : {std::pair{Rival::player, 17}, std::pair{Rival::AI, 39}}) {
    MatchFixture m({7, rival, 1});
    PlaySystem& p = m.play();
    p.player_status = PlayerStatus::result;  // a phase that dims the board
    m.frames(200);
    double& fade = m.play_fade();
    ASSERT_NEAR(fade, 0.7, 1e-4);
    p.player_status = PlayerStatus::play;
    p.player_switch = 0;
    m.frames(frames - 1);
    EXPECT_FALSE(nearly(fade, 0));
    m.frame();
    EXPECT_TRUE(nearly(fade, 0));
  }
}

}  // namespace
}  // namespace dakon
