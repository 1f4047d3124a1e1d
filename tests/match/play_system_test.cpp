// The match's handling of taps, its ticks and its overlay.
#include "match/play_system.h"

#include <gtest/gtest.h>

#include <vector>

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

// Commands from elsewhere than a tap (a bot, a keyboard) meet the same rules.
TEST(PlaySystem, ACommandIsTakenOnlyWhereTheRulesAllowIt) {
  MatchFixture m({7});
  PlaySystem& p = m.play();
  m.row(1, {0, 7, 7, 7, 7, 7, 7});
  auto give = [&](std::initializer_list<Command> commands) {
    for (const Command& c : commands) m.room().give(c);
    m.frame();
  };
  give({Command::take_up(2, 3)});  // not player 2's turn
  give({Command::take_up(1, 1)});  // an empty hole
  p.end_move = 1;                  // a sweep waits: no move begins
  give({Command::take_up(1, 2)});
  p.play_pause = 1;
  give({Command::take_up(1, 2)});
  p.play_pause = 0;
  EXPECT_EQ(p.play_step, 1);
  give({Command::take_up(1, 2)});
  ASSERT_EQ(p.play_step, 2);
  ASSERT_EQ(p.hand.play_inhand, 7);
  give({Command::sow(1, {1, 4}), Command::sow(2, {1, 3})});  // not the next cell; not the mover
  EXPECT_EQ(p.hand.play_inhand, 7);
  give({Command::sow(1, {1, 3}), Command::sow(1, {1, 4})});  // one seed a frame
  EXPECT_EQ(p.hand.play_inhand, 6);
  EXPECT_EQ(p.play_hole.at(1, 3), 8);
  EXPECT_EQ(p.play_hole.at(1, 4), 7);
}

// A press is read as a command for the one cell under it.
TEST(PlaySystem, NoTwoCellsOverlap) {
  for (int n : {5, 6, 7, 9}) {
    for (Clock clock : {Clock::right, Clock::left}) {
      MatchFixture m({n, Rival::player, 1, Switch::off, clock});
      std::vector<const Element*> cells;
      for (int side = 1; side <= 2; ++side)
        for (int k = 1; k <= n + 1; ++k) cells.push_back(&m.play().cell(side, k));
      auto left = [](const Element* e) { return e->x - e->image->origin_x * e->scale_x; };
      auto top = [](const Element* e) { return e->y - e->image->origin_y * e->scale_y; };
      for (const Element* a : cells) {
        for (const Element* b : cells) {
          if (a == b) continue;
          const bool apart = left(a) + a->image->width * a->scale_x <= left(b) ||
                             left(b) + b->image->width * b->scale_x <= left(a) ||
                             top(a) + a->image->height * a->scale_y <= top(b) ||
                             top(b) + b->image->height * b->scale_y <= top(a);
          EXPECT_TRUE(apart) << n << " holes: " << a->name << " and " << b->name;
        }
      }
    }
  }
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
