// Why a move stopped: the rules keep the reason with the match, the person's
// moves and the computer's alike, and the match screen words it under the
// turn banner (turned for player 2) or, for a last seed in the store, beside
// the mover's row.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "match_screen/turn_reason.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// Sets up five-hole boards by hand, plays one move on each and checks the reason and seed count
// that the rules leave in turn_end and turn_end_seeds. The helpers read the screen back as the
// player would see it: they draw the room into a list, keep the text commands in drawing order and
// look for the exact sentence that reason_text gives for the same reason, count and language. The
// reason is set when the move stops, survives later frames and is cleared by the next pick-up, so
// each check has to fall between those two events.
std::vector<DrawText> texts_of(MatchFixture& f) {
  DrawList out;
  f.room().draw(out);
  std::vector<DrawText> texts;
  for (const DrawCommand& c : out.commands)
    if (const auto* t = std::get_if<DrawText>(&c)) texts.push_back(*t);
  return texts;
}

// The pointer leads into the caller's vector, so keep that vector alive while using it. Passing a
// temporary works only where the result is compared with nullptr in the same expression.
const DrawText* find_text(const std::vector<DrawText>& texts, const std::string& words) {
  const auto it =
      std::find_if(texts.begin(), texts.end(), [&](const DrawText& t) { return t.text == words; });
  return it == texts.end() ? nullptr : &*it;
}

// Sows the hand out tap by tap, then waits for the rules' decision.
void play_out(MatchFixture& f) {
  // Both loops stop after 200 rounds, so a move that never ends fails the caller's check instead
  // of hanging. The second loop waits for any reason other than none, which works only because the
  // pick-up cleared the previous one.
  for (int i = 0; i < 200 && f.play().hand.play_inhand > 0; ++i) f.tap(f.next_cell());
  for (int i = 0; i < 200 && f.play().turn_end == TurnEnd::none; ++i) f.frame();
}

TEST(TurnReason, TheRulesKeepWhyTheMoveStoppedUntilTheNextPickUp) {
  // Entry k of a row is hole k, and hole 5 of row 1 faces hole 1 of row 2. One seed from hole 4
  // lands in empty hole 5: facing 4 seeds it captures 4 + 1 = 5, facing none it gets nothing. In
  // the mikul case 4 seeds from hole 5 go to the store and to holes 1, 2 and 3 of row 2; the last
  // lands in empty hole 3 between 2 + 1 = 3 and 3 seeds, so 6 are taken.
  const struct Case {
    const char* what;
    Switch mikul;
    std::initializer_list<int> row1, row2;
    int hole;
    TurnEnd why;
    int seeds;
  } cases[] = {
      {"empty hole, nothing facing",
       Switch::off,
       {0, 0, 0, 1, 0, 0},
       {0, 3, 3, 3, 3, 0},
       4,
       TurnEnd::empty_hole,
       0},
      {"nembak", Switch::off, {0, 0, 0, 1, 0, 0}, {4, 3, 3, 3, 3, 0}, 4, TurnEnd::nembak, 5},
      {"nembak of the landing seed and one",
       Switch::off,
       {0, 0, 0, 1, 0, 0},
       {1, 3, 3, 3, 3, 0},
       4,
       TurnEnd::nembak,
       2},
      {"mikul", Switch::on, {0, 0, 0, 0, 4, 0}, {0, 2, 0, 3, 3, 0}, 5, TurnEnd::mikul, 6},
      {"the same landing, mikul off",
       Switch::off,
       {0, 0, 0, 0, 4, 0},
       {0, 2, 0, 3, 3, 0},
       5,
       TurnEnd::empty_hole,
       0},
      {"store, row still filled",
       Switch::off,
       {2, 0, 0, 0, 1, 0},
       {3, 3, 3, 3, 3, 0},
       5,
       TurnEnd::store_again,
       0},
      {"store, row empty",
       Switch::off,
       {0, 0, 0, 0, 1, 0},
       {3, 3, 3, 3, 3, 0},
       5,
       TurnEnd::store_row_empty,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchFixture f({.holes = 5, .mikul = c.mikul});
    f.frames(40);
    f.row(1, c.row1);
    f.row(2, c.row2);
    f.frame();
    f.tap(f.play().cell(1, c.hole));
    ASSERT_EQ(f.play().play_step, 2);
    // Sowing has begun and no reason is left over, so whatever play_out finds belongs to this
    // move.
    EXPECT_EQ(f.play().turn_end, TurnEnd::none);
    play_out(f);
    EXPECT_EQ(f.play().turn_end, c.why);
    EXPECT_EQ(f.play().turn_end_seeds, c.seeds);
    // A capture's end is asserted again on later frames from the emptied
    // hole; the reason stays the capture's.
    f.frames(90);
    EXPECT_EQ(f.play().turn_end, c.why);
    EXPECT_EQ(f.play().turn_end_seeds, c.seeds);
  }
  // Choosing again after the store: the next pick-up clears the reason.
  MatchFixture f({.holes = 5});
  f.frames(40);
  f.row(1, {2, 0, 0, 0, 1, 0});
  f.frame();
  f.tap(f.play().cell(1, 5));
  play_out(f);
  ASSERT_EQ(f.play().turn_end, TurnEnd::store_again);
  f.frames(5);
  const std::string again = match_screen::reason_text(TurnEnd::store_again, 0, f.globals().language);
  const std::vector<DrawText> shown = texts_of(f);
  const DrawText* line = find_text(shown, again);
  ASSERT_NE(line, nullptr) << "the line beside the row";
  // Screen y grows downwards, so a larger y lies on the outer side of player 1's row.
  EXPECT_GT(line->y, f.play().cell(1, 3).y) << "beyond player 1's row";
  f.tap(f.play().cell(1, 1));
  EXPECT_EQ(f.play().turn_end, TurnEnd::none);
  f.frames(40);
  EXPECT_EQ(find_text(texts_of(f), again), nullptr);
}

TEST(TurnReason, TheComputersCaptureIsKeptAndSaidOnThePersonsPanel) {
  MatchFixture f({.holes = 5, .rival = Rival::AI, .first = 2});
  f.frames(2);
  f.row(1, {4, 3, 3, 3, 3, 0});
  // One seed leaves the computer a single move: hole 4 to empty hole 5, facing the 4 seeds in
  // player 1's hole 1, which makes 4 + 1 = 5 whatever its level of play.
  f.row(2, {0, 0, 0, 1, 0, 0});
  for (int i = 0; i < 600 && f.play().player_status != PlayerStatus::switch_; ++i) f.frame();
  ASSERT_EQ(f.play().player_status, PlayerStatus::switch_);
  EXPECT_EQ(f.play().turn_end, TurnEnd::nembak);
  EXPECT_EQ(f.play().turn_end_seeds, 5);
  f.frames(20);
  const std::string words = match_screen::reason_text(TurnEnd::nembak, 5, f.globals().language);
  const auto texts = texts_of(f);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const DrawText& t) { return t.text == words; }), 1)
      << "only the person's panel is in view against the computer";
}

TEST(TurnReason, BetweenTwoPlayersEachPanelSaysItAndPlayer2sIsTurned) {
  MatchFixture f({.holes = 5});
  f.frames(40);
  f.row(1, {0, 0, 0, 1, 0, 0});
  f.row(2, {0, 3, 3, 3, 3, 0});
  f.frame();
  f.tap(f.play().cell(1, 4));
  play_out(f);
  f.frames(20);
  ASSERT_EQ(f.play().player_status, PlayerStatus::switch_);
  for (int language : {0, 1}) {
    // No frame runs between this change and the drawing, so the sentence must be worded at drawing
    // time and not stored with the match.
    f.globals().language = language;
    const std::string words = match_screen::reason_text(TurnEnd::empty_hole, 0, language);
    std::vector<DrawText> lines;
    for (const DrawText& t : texts_of(f))
      if (t.text == words) lines.push_back(t);
    ASSERT_EQ(lines.size(), 2u) << language;
    const auto& panel1 = f.element("panel:1");
    const auto& panel2 = f.element("panel:2");
    // The indexes rely on panel 1 being drawn before panel 2. Panel 2 is turned by 180 degrees, so
    // what its reader sees as below has the smaller y.
    EXPECT_EQ(lines[0].rotation, 0);
    EXPECT_GT(lines[0].y, panel1.y) << "below the banner on player 1's panel";
    EXPECT_EQ(lines[1].rotation, 180);
    EXPECT_LT(lines[1].y, panel2.y) << "below the banner as player 2 reads it";
    EXPECT_GT(lines[0].opacity, 0.9);
  }
}

TEST(TurnReason, WordsInBothLanguagesWithTheCount) {
  EXPECT_EQ(match_screen::reason_text(TurnEnd::nembak, 7, 0), "Nembak: 7 seeds captured");
  EXPECT_EQ(match_screen::reason_text(TurnEnd::nembak, 1, 0), "Nembak: 1 seed captured");
  EXPECT_EQ(match_screen::reason_text(TurnEnd::mikul, 12, 1), "Mikul: 12 biji dipikul");
  EXPECT_EQ(match_screen::reason_text(TurnEnd::empty_hole, 0, 1), "Biji terakhir jatuh di lubang kosong");
  EXPECT_TRUE(match_screen::reason_text(TurnEnd::none, 0, 0).empty());
}

}  // namespace
}  // namespace dakon
