/*
 * Walks each listed enum through to_name and from_name and back, then pins the values
 * default_system writes and the limits that the safe readers and add_shells apply. The round trip
 * casts a plain counter to the enum, so it needs enumerators that run from 0 without gaps.
 */
#include "core/states.h"

#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "engine/platform.h"

namespace dakon {
namespace {

// Every enumerator has its own name and comes back from it.
template <class E>
void expect_round_trip(int count) {
  ASSERT_EQ(state_names<E>().size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const E value = static_cast<E>(i);
    ASSERT_FALSE(to_name(value).empty());
    EXPECT_EQ(from_name<E>(to_name(value)), value) << to_name(value);
  }
  EXPECT_FALSE(from_name<E>("no such state").has_value());
}

TEST(States, NameTablesMatchTheirEnumerators) {
  // The count is the last enumerator plus one. A name added to the table for an enumerator after
  // go_about makes the size check fail until this line names the new last one.
  expect_round_trip<MenuPhase>(static_cast<int>(MenuPhase::go_about) + 1);
  expect_round_trip<MenuGo>(static_cast<int>(MenuGo::back_about) + 1);
  expect_round_trip<Fade>(2);
  expect_round_trip<Rival>(2);
  expect_round_trip<Difficulty>(static_cast<int>(Difficulty::expert) + 1);
  expect_round_trip<Clock>(2);
  expect_round_trip<Switch>(2);
  expect_round_trip<ScreenId>(3);
  EXPECT_EQ(to_name(Rival::AI), "AI");
  EXPECT_EQ(to_name(MenuGo::start_play), "start_play");
}

TEST(GameGlobals, DefaultsAreAFirstRun) {
  GameGlobals g;
  // Both fields start away from their defaults, so the checks fail if default_system leaves either
  // alone.
  g.language = 0;
  g.play_shell = 50;
  default_system(g);
  EXPECT_EQ(g.language, 1);
  EXPECT_EQ(g.play_shell, 0);
  EXPECT_EQ(g.play_hole_rule, 7);
  EXPECT_EQ(g.play_rival, Rival::player);
  EXPECT_EQ(g.p2_color, 1);
  EXPECT_DOUBLE_EQ(g.alpha, 1.0);
  EXPECT_EQ(g.fade, Fade::out);
}

TEST(GameGlobals, SafeReadersKeepStoredNumbersInRange) {
  EXPECT_EQ(safe_color_index(-7), 0);
  EXPECT_EQ(safe_color_index(7), 7);
  EXPECT_EQ(safe_color_index(8), 0);
  EXPECT_EQ(safe_language(-3), 1);
  EXPECT_EQ(add_shells(kShellMax - 1, 6), kShellMax);
  EXPECT_EQ(add_shells(10, 5), 15);
}

}  // namespace
}  // namespace dakon
