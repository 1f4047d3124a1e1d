// Play by keys through the whole application: a key on a focused hole or
// cell is the tap on it, to the frame, and the focus goes with the mover.
#include <gtest/gtest.h>

#include <optional>

#include "match/turn.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// What the mover does next, the same for taps and keys: the lowest hole it
// may take up, or the cell of the next seed; nothing between turns.
struct Move {
  bool take_up = false;
  int hole = 0;
  Cell cell;
};

std::optional<Move> next_move(const PlaySystem& play) {
  const int mover = play.player;
  if (mover != 1 && mover != 2) return std::nullopt;
  if (match::choosing(play, mover)) {
    for (int k = 1; k <= play.n; ++k)
      if (match::may_take_up(play, mover, k)) return Move{true, k, {mover, k}};
    return std::nullopt;
  }
  if (const auto seed = match::next_seed(play, mover)) return Move{false, 0, seed->cell};
  return std::nullopt;
}

// Two players on one keyboard play a whole match by the digits and Enter;
// beside them the same match is played by taps. Every frame the two
// matches are the same, and while a seed waits the focus is on its cell.
TEST(Keys, AKeyOnAFocusedHoleOrCellPlaysTheMatchATapWould) {
  const MatchSetup setup{.holes = 6, .rival = Rival::player, .first = 1, .seed = 5};
  MatchFixture taps(setup), keys(setup);
  int moves = 0, player2_turns = 0;
  for (int frame = 0; frame < 20000 && taps.play().player_status != PlayerStatus::end; ++frame) {
    const auto move = next_move(taps.play());
    // The focus is made at the frame's start, from the match as it stands before it.
    const PlaySystem& p = keys.play();
    const auto own = next_move(p);
    const int choosing = own && own->take_up ? p.player : 0;
    // Every few frames, as people do; a seed sown at once, a hole after a look.
    if (move && frame % 3 == 0) {
      ++moves;
      const Element& target = taps.play().cell(move->cell.side, move->cell.index);
      taps.press_on(target);
      taps.platform().release(Button::primary);
      if (move->take_up) {
        keys.platform().key_press(PlayKey::press, move->hole);
        player2_turns += move->cell.side == 2;
      } else {
        ASSERT_EQ(keys.app().focus().focused(), target.name) << "the focus waits on the next cell";
        keys.platform().key_press(PlayKey::press);
      }
      keys.platform().key_release(PlayKey::press);
    }
    taps.frame();
    keys.frame();
    ASSERT_TRUE(taps.play().state() == keys.play().state()) << "frame " << frame;
    // At a person's choice the focus is on one of their own holes.
    if (choosing && keys.app().focus().shown()) {
      ASSERT_EQ(keys.app().focus().focused().substr(0, 7), "hole:" + std::to_string(choosing) + ":");
    }
  }
  EXPECT_EQ(taps.play().player_status, PlayerStatus::end);
  EXPECT_GT(moves, 50);
  EXPECT_GT(player2_turns, 3);
}

// Start pauses the match where the focus is; on the panel the focus is on
// resume, which Enter presses; Escape is still the back key there.
TEST(Keys, ThePauseKeyPausesAndTheFocusResumes) {
  MatchFixture m({.holes = 7, .rival = Rival::AI, .first = 1});
  m.frames(60);
  m.platform().key_press(PlayKey::pause);
  m.frame();
  m.platform().key_release(PlayKey::pause);
  m.frames(60);
  ASSERT_EQ(m.play().play_pause, 1);
  ASSERT_EQ(m.room().pause().pause_pos, 4);
  EXPECT_EQ(m.app().focus().focused(), "but_resume");
  m.platform().key_press(PlayKey::press);
  m.frame();
  m.platform().key_release(PlayKey::press);
  m.frames(60);
  EXPECT_EQ(m.play().play_pause, 0);
  // The back key opens it again, and the focus is on resume once more.
  m.platform().back_press();
  m.frame();
  m.platform().back_release();
  m.frames(60);
  EXPECT_EQ(m.play().play_pause, 1);
  EXPECT_EQ(m.app().focus().focused(), "but_resume");
}

}  // namespace
}  // namespace dakon
