// A match's text read back, and the damaged texts that must be refused with
// their reason rather than put a match the rules cannot play on the screen.
#include "match/match_text.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "match/turn.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// A 7-hole match against the computer in the middle of a move: hole 3 taken
// up, one of its seeds sown, the countdowns and ticks part run.
SavedMatch mid_move() {
  SavedMatch m{{0, Rival::AI, Difficulty::hard, Switch::on, Clock::left}, opening_state(7, 1)};
  MatchState& s = m.state;
  s.play_hole.at(1, 3) = 0;
  pick_up(s.hand, 7, 1, 3, 7);
  ++s.play_hole.at(1, 4);
  advance(s.hand);
  s.play_step = 2;
  s.step2_time = 0.5;
  s.switch_time = -7;
  s.ai.play_ai_step_time = -1.5;
  s.ai.status_h1[2] = HoleStatus::fill_plus;
  s.tick30.left = 15;
  s.picked = {1, 3};
  s.pickups = 1;
  return m;
}

std::string edited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(MatchText, AMatchReadBackIsTheSameMatch) {
  const SavedMatch m = mid_move();
  const std::string text = match_text(m.terms, m.state);
  EXPECT_EQ(text.rfind("match/1 ", 0), 0u);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  std::string error;
  const auto back = read_match_text(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, m);
  // The computer's reading shortcut is no part of the match.
  SavedMatch cached = m;
  cached.state.ai.cache.repeats = true;
  EXPECT_EQ(cached, m);
  EXPECT_EQ(match_text(cached.terms, cached.state), text);
}

TEST(MatchText, ADamagedTextIsRefusedWithItsReason) {
  const SavedMatch m = mid_move();
  const std::string text = match_text(m.terms, m.state);
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"hello", "not a match's text"},
      {edited(text, "match/1", "match/2"), "version 2 is not one"},
      {edited(text, " play_step=2", ""), "no field play_step"},
      {text + " zoom_pos=1", "no field zoom_pos"},
      {text + " play_step=2", "play_step is given twice"},
      {text + " oops", "'oops' is not NAME=VALUE"},
      {edited(text, "holes=7", "holes=8"), "holes must be 5, 6, 7 or 9"},
      {edited(text, "play_step=2", "play_step=two"), "play_step=two is not a whole number"},
      {edited(text, "play_step=2", "play_step=4"), "play_step=4 is beyond what it can hold (1 to 3)"},
      {edited(text, "play_pos_target=5", "play_pos_target=9"), "play_pos_target=9 is beyond"},
      {edited(text, "player_status=play", "player_status=dancing"), "player_status=dancing is not one"},
      {edited(text, "step2_count=false", "step2_count=0"), "neither true nor false"},
      {edited(text, "switch_time=-7", "switch_time=nan"), "switch_time=nan is not a number"},
      // A countdown between its steps would pass over the 0 it waits for.
      {edited(text, "step2_time=0.5", "step2_time=0.25"), "(0 to 1.5 in steps of 0.5)"},
      {edited(text, "tick30=15", "tick30=0"), "tick30=0 is beyond"},
      {edited(text, "pickups=1", "pickups=-1"), "pickups=-1 is not a count"},
      {edited(text, "globals.play_rival=AI", "globals.play_rival=robot"), "globals.play_rival=robot"},
      {edited(text, "globals.player=0", "globals.player=3"), "globals.player=3 is beyond"},
      {edited(text, "hole=7,7,0,8,", "hole=7,7,0,"), "is not 20 counts"},
      {edited(text, "0,0,7,7,7,7,7,7,7,0,0,0", "0,1,7,7,7,7,7,7,7,0,0,0"), "hole:1:10=1 is not a count"},
      {edited(text, "hole=7,", "hole=8,"), "hold 99 seeds, not 98"},
      {edited(text, " player=1", " player=0"), "player=0 in the phase play"},
      // A pick-up would put its seeds over these.
      {edited(text, "play_step=2", "play_step=1"), "seeds in the hand with no seeds being sown"},
      // The landing would read its facing hole through them.
      {edited(text, "play_position=4", "play_position=8"), "counters are off the circuit"},
      {text + std::string(kMostMatchText, ' '), "longer than any match's text"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(read_match_text(c.text, error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos)
        << "wanted '" << c.reason << "', got '" << error << "'";
  }
}

// A random command a player might give: mostly what the rules would take,
// sometimes any hole or cell.
void give_some(MatchFixture& m, std::mt19937& random) {
  PlaySystem& p = m.play();
  const int mover = p.player == 0 ? 1 : p.player;
  if (const auto seed = match::next_seed(p, mover); seed && random() % 4 != 0) return m.room().give(*seed);
  const int k = 1 + static_cast<int>(random() % static_cast<unsigned>(p.n + 1));
  if (random() % 2 == 0) return m.room().give(Command::take_up(mover, std::min(k, p.n)));
  m.room().give(Command::sow(mover, {1 + static_cast<int>(random() % 2), k}));
}

// Whatever a damaged text still gets through the reading is a match the
// rules can play on: it is put on a screen built for it and played, and no
// seed is lost or made.
TEST(MatchText, WhatADamagedTextStillLetsThroughPlaysOn) {
  std::mt19937 random(3);
  std::vector<std::string> texts;
  for (int n : {5, 9}) {
    for (Rival rival : {Rival::player, Rival::AI}) {
      MatchFixture m({n, rival, 1});
      for (int frame = 0; frame < 3000; ++frame) {
        give_some(m, random);
        m.frame();
        if (frame % 97 == 0) texts.push_back(match_text(terms_of(m.globals()), m.play().state()));
      }
    }
  }
  const std::string alphabet = "0123456789,=_-.:aefilnrstuz ";
  int accepted = 0;
  for (const std::string& text : texts) {
    for (int trial = 0; trial < 60; ++trial) {
      // Either a few characters anywhere, or a field given another small number.
      std::string damaged = text;
      if (trial % 2 == 0) {
        for (int edit = 0; edit < 1 + static_cast<int>(random() % 3); ++edit) {
          const std::size_t at = random() % damaged.size();
          if (random() % 5 == 0)
            damaged.erase(at, 1);
          else
            damaged[at] = alphabet[random() % alphabet.size()];
        }
      } else {
        std::size_t eq = damaged.find('=', 1 + random() % damaged.size());
        if (eq == std::string::npos) eq = damaged.find('=');
        const std::size_t end = std::min(damaged.find(' ', eq), damaged.size());
        damaged.replace(eq + 1, end - eq - 1, std::to_string(static_cast<int>(random() % 24) - 2));
      }
      std::string error;
      const auto saved = read_match_text(damaged, error);
      if (!saved) continue;
      ++accepted;
      const MatchState& s = saved->state;
      MatchFixture m({s.n, saved->terms.play_rival, saved->terms.player, saved->terms.play_mikul_mode,
                      saved->terms.play_clock});
      m.play().state() = s;
      for (int frame = 0; frame < 400; ++frame) {
        give_some(m, random);
        m.frame();
        ASSERT_EQ(m.play().play_hole.total() + m.play().hand.play_inhand, 2 * s.n * s.n) << damaged;
      }
    }
  }
  // Enough got through to mean something.
  EXPECT_GT(accepted, 100);
}

}  // namespace
}  // namespace dakon
