// The expert's search ahead of its choices: which board it foresees, and
// that the frames the match waits anyway leave its choice frames nothing to
// search, while every choice stays the one a single whole search names.
#include "computer/thinking.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "match/match_text.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// A press and a release on the element within the coming frame.
void tap_in(MatchFixture& m, const Element& e) {
  const Point at = e.center();
  m.platform().move(at.x, at.y);
  m.platform().press(Button::primary);
  m.platform().release(Button::primary);
}

// The board foreseen on this frame, if any.
std::optional<Grid> foreseen(const PlaySystem& p) {
  Grid g;
  if (computer::foresee(p, g)) return g;
  return std::nullopt;
}

TEST(Thinking, ForeseesTheBoardOfTheNextChoiceAndNothingElse) {
  // Whole matches at every speed, the person tapping at random: a board
  // foreseen at any moment of a move (outside the hand game, where the
  // opening is only a guess) is the board of the computer's next choice,
  // and every choice was foreseen from its move's first seed at the latest.
  std::mt19937 random(3);
  int choices = 0;
  for (int n : {5, 7, 9}) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(std::to_string(n) + " holes, mode " + std::to_string(mode));
      MatchFixture m({n, Rival::AI, 0, Switch::on});
      m.globals().play_difficulty = Difficulty::expert;
      m.room().thinking().budget = 2000;
      PlaySystem& p = m.play();
      p.ai.play_ai_speed_mode = mode;
      std::vector<Grid> pending;  // foreseen since the last choice
      int person_moves = 0;
      for (int frame = 0; frame < 400000 && p.player_status != PlayerStatus::end; ++frame) {
        if (p.player_status == PlayerStatus::pingsut) {
          if (frame % 10 == 0) tap_in(m, m.element("but_suit_batu"));
        } else if (p.player == 1 && p.play_step == 1) {
          std::vector<int> holes;
          for (int k = 1; k <= n; ++k)
            if (p.play_hole.at(1, k) > 0) holes.push_back(k);
          if (!holes.empty() && frame % 3 == 0) {
            tap_in(m, p.cell(1, holes[random() % holes.size()]));
            ++person_moves;
          }
        } else if (p.player == 1 && p.play_step == 2 && p.hand.play_inhand > 0) {
          tap_in(m, m.next_cell());
        }
        const int step = p.ai.play_ai_step;
        const Grid before = p.play_hole;
        m.frame();
        if (p.player == 2 && step == 1 && p.ai.play_ai_step != 1) {
          // Chosen on this frame, on the board before it.
          for (const Grid& g : pending) EXPECT_EQ(g, before) << "choice " << choices;
          EXPECT_FALSE(pending.empty()) << "choice " << choices << " was not foreseen";
          pending.clear();
          ++choices;
        }
        if (p.player != 0)
          if (const auto g = foreseen(p)) pending.push_back(*g);
      }
      EXPECT_EQ(p.player_status, PlayerStatus::end);
      EXPECT_GT(person_moves, 0);
    }
  }
  EXPECT_GT(choices, 50);
}

TEST(Thinking, NothingForeseenWhileThePersonIsToChooseOrBetweenTwoPeople) {
  {
    MatchFixture m({7, Rival::AI, 1, Switch::on});
    m.frame();
    EXPECT_FALSE(foreseen(m.play()));
    // Hole 1's seven seeds end in the person's store: the person moves again.
    m.tap("hole:1:1");
    EXPECT_EQ(m.play().play_step, 2);
    EXPECT_FALSE(foreseen(m.play()));
  }
  {
    // Hole 2's move ends on the person's row and hands the computer the
    // turn: foreseen from the pick-up on.
    MatchFixture m({7, Rival::AI, 1, Switch::on});
    m.frame();
    Grid after = m.play().play_hole;
    const MoveOutcome o = play_move(after, {7, true}, 1, 2);
    ASSERT_EQ(next_mover(after, 7, 1, o), 2);
    m.tap("hole:1:2");
    EXPECT_EQ(foreseen(m.play()), after);
    m.tap(m.next_cell());
    EXPECT_EQ(foreseen(m.play()), after);
  }
  {
    MatchFixture m({7, Rival::player, 1, Switch::on});
    m.tap("hole:1:2");
    EXPECT_FALSE(foreseen(m.play()));
  }
}

TEST(Thinking, EveryChoiceIsTheWholeSearchsAndTheSlicesLeaveTheChoiceFramesNothing) {
  // On every size at every speed, two of them searched in the frames'
  // slices and the third on the thread, each choice is the hole of one
  // search of the whole budget, as on a machine that searched nothing
  // ahead. With a budget that takes twenty frames' slices, every choice is
  // searched whole before its frame, even the one on the match's first
  // frames when the computer opens it.
  std::mt19937 random(5);
  for (const bool thread : {false, true}) {
    for (int n : {5, 6, 7, 9}) {
      for (int mode = 0; mode < 3; ++mode) {
        if (thread != (mode == (n + 2) % 3)) continue;
        SCOPED_TRACE(std::to_string(n) + " holes, mode " + std::to_string(mode) + (thread ? ", thread" : ""));
        MatchFixture m({n, Rival::AI, 1 + mode % 2, Switch::on});
        m.globals().play_difficulty = Difficulty::expert;
        computer::Thinking& thinking = m.room().thinking();
        thinking.budget = 20'000;
        thinking.boards_per_frame = 1000;
        thinking.slice_microseconds = 0;  // boards alone, as on a machine fast enough
        thinking.thread = thread;
        PlaySystem& p = m.play();
        p.ai.play_ai_speed_mode = mode;
        const MoveRules rules{n, true};
        int choices = 0, searched_at_choice = 0;
        for (int frame = 0; frame < 400000 && p.player_status != PlayerStatus::end; ++frame) {
          if (p.player == 1 && p.play_step == 1) {
            std::vector<int> holes;
            for (int k = 1; k <= n; ++k)
              if (p.play_hole.at(1, k) > 0) holes.push_back(k);
            if (!holes.empty()) tap_in(m, p.cell(1, holes[random() % holes.size()]));
          } else if (p.player == 1 && p.play_step == 2 && p.hand.play_inhand > 0) {
            tap_in(m, m.next_cell());
          }
          const int step = p.ai.play_ai_step;
          const Grid before = p.play_hole;
          m.frame();
          if (p.player != 2 || step != 1 || p.ai.play_ai_step == 1) continue;
          const int named = p.ai.play_ai_step == 2 ? p.ai.play_ai_choice : p.picked.index;
          EXPECT_EQ(named, expert_search(before, rules, 2, thinking.budget).hole) << "choice " << choices;
          if (thinking.boards_at_choice() > 0) ++searched_at_choice;
          ++choices;
        }
        EXPECT_EQ(p.player_status, PlayerStatus::end);
        EXPECT_GT(choices, 2);
        // How far the thread is at the choice depends on the machine.
        if (!thread) {
          EXPECT_EQ(searched_at_choice, 0) << "of " << choices << " choices";
        }
      }
    }
  }
}

TEST(Thinking, TheOpeningsTheComputerMakesNextAreSearchedWhileTheEndsShow) {
  // The person ends a round 34 seeds to 16: the computer then opens a
  // pair's second round, a set's next (two of its holes out of play), and
  // the replay of a match of one round. Each opening is decided while the
  // round's or the match's end shows, before its turn begins, and under
  // the rules of the round it opens.
  // A budget of each case's own: what one match screen searched is kept
  // for the next, and the pair's next opening is the replay's.
  long budget = 3000;
  const auto set_up = [&budget](computer::Thinking& t) {
    t.budget = budget;
    t.boards_per_frame = 1000;
    t.slice_microseconds = 0;
    t.thread = false;
  };
  struct Case {
    MatchFormat format;
    int out;  // the computer's holes out of play in the next round
  };
  for (const Case c : {Case{MatchFormat::pair, 0}, Case{MatchFormat::set, 2}, Case{MatchFormat::one, 0}}) {
    SCOPED_TRACE(std::string(to_name(c.format)));
    ++budget;
    MatchFixture m({5, Rival::AI, 1, Switch::on, Clock::right, 1, {1280, 752}, c.format});
    m.globals().play_difficulty = Difficulty::expert;
    set_up(m.room().thinking());
    m.row(1, {0, 0, 0, 0, 1, 33});
    m.row(2, {0, 0, 0, 0, 0, 16});
    m.tap("hole:1:5");
    m.tap(m.next_cell());
    PlaySystem& p = m.play();
    if (c.format != MatchFormat::one) {
      for (int frame = 0; frame < 3000 && p.format.round == 1; ++frame) m.frame();
      ASSERT_EQ(p.format.round, 2);
      ASSERT_EQ(p.player, 2);
      const MoveRules rules{5, true, p.format.out};
      EXPECT_EQ(rules.out.count(2, 5), c.out);
      const Grid opening = p.play_hole;
      EXPECT_TRUE(m.room().thinking().knows(opening, rules, 2));
      for (int frame = 0; frame < 600 && p.ai.play_ai_step == 1; ++frame) m.frame();
      ASSERT_NE(p.ai.play_ai_step, 1);
      EXPECT_EQ(m.room().thinking().boards_at_choice(), 0);
      EXPECT_EQ(p.ai.play_ai_step == 2 ? p.ai.play_ai_choice : p.picked.index,
                expert_search(opening, rules, 2, budget).hole);
      continue;
    }
    for (int frame = 0; frame < 3000 && p.player_status != PlayerStatus::end; ++frame) m.frame();
    ASSERT_EQ(p.player_status, PlayerStatus::end);
    ASSERT_EQ(m.globals().player, 2);  // the loser begins the replay
    m.frames(30);
    const MoveRules rules{5, true};
    EXPECT_TRUE(m.room().thinking().knows(opening_grid(5), rules, 2));
    // The replay is a match screen anew, which takes over what was searched.
    const long screens = m.app().screens_started();
    m.tap("but_replay");
    for (int frame = 0; frame < 600 && m.app().screens_started() == screens; ++frame) m.frame();
    ASSERT_EQ(m.app().screens_started(), screens + 1);
    set_up(m.room().thinking());
    EXPECT_TRUE(m.room().thinking().knows(opening_grid(5), rules, 2));
  }
}

TEST(Thinking, AMatchPutBackFromItsTextMidThoughtMakesTheSameChoices) {
  // The thinking is no part of the match: a match written to its text while
  // the computer's next board is half searched, and put back on a match
  // screen that searched nothing of it (or searched other boards), names
  // the same holes as the match played on.
  std::mt19937 random(11);
  const auto set_up = [](MatchFixture& m) {
    m.globals().play_difficulty = Difficulty::expert;
    m.room().thinking().budget = 20'000;
    m.room().thinking().boards_per_frame = 1000;
  };
  // The holes the computer names over the next `count` choices, the person
  // playing the lowest hole that holds seeds.
  const auto choices = [](MatchFixture& m, int count) {
    std::vector<int> named;
    PlaySystem& p = m.play();
    for (int frame = 0; frame < 100000 && static_cast<int>(named.size()) < count; ++frame) {
      if (p.player_status == PlayerStatus::end) break;
      if (p.player == 1 && p.play_step == 1) {
        for (int k = 1; k <= p.n; ++k)
          if (p.play_hole.at(1, k) > 0) {
            tap_in(m, p.cell(1, k));
            break;
          }
      } else if (p.player == 1 && p.play_step == 2 && p.hand.play_inhand > 0) {
        tap_in(m, m.next_cell());
      }
      const int step = p.ai.play_ai_step;
      m.frame();
      if (p.player == 2 && step == 1 && p.ai.play_ai_step != 1)
        named.push_back(p.ai.play_ai_step == 2 ? p.ai.play_ai_choice : p.picked.index);
    }
    return named;
  };
  for (int n : {6, 9}) {
    SCOPED_TRACE(std::to_string(n) + " holes");
    MatchFixture played({n, Rival::AI, 1, Switch::on});
    set_up(played);
    // On to the person's second move, a few seeds into its sowing.
    choices(played, 1);
    PlaySystem& p = played.play();
    for (int frame = 0; frame < 20000 && !(p.player == 1 && p.play_step == 2); ++frame) {
      if (p.player == 1 && p.play_step == 1) {
        std::vector<int> holes;
        for (int k = 1; k <= n; ++k)
          if (p.play_hole.at(1, k) > 0) holes.push_back(k);
        tap_in(played, p.cell(1, holes[random() % holes.size()]));
      }
      played.frame();
    }
    for (int seeds = 0; seeds < 2 && p.hand.play_inhand > 0; ++seeds) played.tap(played.next_cell());
    const std::string text = match_text(terms_of(played.globals()), p.state());
    std::string error;
    const auto saved = read_match_text(text, error);
    ASSERT_TRUE(saved) << error;

    MatchFixture fresh({n, Rival::AI, 1, Switch::on});
    set_up(fresh);
    apply_terms(saved->terms, saved->state, fresh.globals());
    fresh.play().state() = saved->state;
    // And the same match screen, its thinking in the middle of another board.
    MatchFixture busy({n, Rival::AI, 2, Switch::on});
    set_up(busy);
    busy.frames(5);
    apply_terms(saved->terms, saved->state, busy.globals());
    busy.play().state() = saved->state;

    const std::vector<int> on = choices(played, 4);
    ASSERT_FALSE(on.empty());
    EXPECT_EQ(choices(fresh, 4), on);
    EXPECT_EQ(choices(busy, 4), on);
  }
}

}  // namespace
}  // namespace dakon
