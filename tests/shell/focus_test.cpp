#include "shell/focus_system.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace dakon {
namespace {

// Five buttons on a small screen:
//      a     b
//            c        d
//   e
constexpr ImageInfo kImages[]{ImageInfo{"button", 100, 50, 50, 25}};

class FocusTest : public ::testing::Test {
 protected:
  FocusTest() {
    for (const auto& [name, x, y] : std::array<std::tuple<const char*, double, double>, 5>{
             {{"a", 200, 100}, {"b", 400, 100}, {"c", 400, 300}, {"d", 700, 300}, {"e", 150, 500}}}) {
      Element& e = elements.add(name, "button");
      e.x = x;
      e.y = y;
      offered.targets.push_back({&e});
    }
    offered.middle = {400, 300};  // c stands there: the first focus
  }

  // One frame with these keys gone down (and up again in it when `tap`).
  const InputFrame& frame(std::initializer_list<PlayKey> keys, int hole = 0) {
    InputFrame in = pointer;
    for (PlayKey k : keys) in.key(k) = {true, true, false};
    in.hole_key = hole;
    const InputFrame& out = focus.begin_frame(in, offered);
    for (PlayKey k : keys) held[static_cast<int>(k)] = true;
    return out;
  }
  const InputFrame& release(PlayKey k) {
    InputFrame in = pointer;
    in.key(k) = {false, false, true};
    held[static_cast<int>(k)] = false;
    return focus.begin_frame(in, offered);
  }
  const InputFrame& idle() {
    InputFrame in = pointer;
    for (int k = 0; k < kPlayKeys; ++k) in.keys[k].down = held[k];
    return focus.begin_frame(in, offered);
  }
  const ButtonState& primary(const InputFrame& in) { return in.button(Button::primary); }

  ImageCatalogue images{kImages};
  ElementRegistry elements{images};
  FocusTargets offered;
  FocusSystem focus;
  InputFrame pointer;  // the mouse, off the canvas
  std::array<bool, kPlayKeys> held{};
};

TEST_F(FocusTest, TheFirstKeyShowsTheRingAndEachArrowGoesToTheNearestThatWay) {
  frame({});
  EXPECT_FALSE(focus.shown());
  EXPECT_EQ(focus.focused(), "c");
  frame({PlayKey::left});  // only shows where the focus is
  EXPECT_TRUE(focus.shown());
  EXPECT_EQ(focus.focused(), "c");
  struct Step {
    PlayKey key;
    const char* to;
  };
  // Along a row before a jump off it; nothing that way leaves it where it is.
  const Step steps[] = {{PlayKey::up, "b"},   {PlayKey::left, "a"},  {PlayKey::left, "a"},
                        {PlayKey::down, "e"}, {PlayKey::right, "c"}, {PlayKey::right, "d"},
                        {PlayKey::up, "b"},   {PlayKey::down, "c"},  {PlayKey::up, "b"},
                        {PlayKey::up, "b"},   {PlayKey::down, "c"}};
  for (const Step& s : steps) {
    frame({s.key});
    EXPECT_EQ(focus.focused(), s.to);
  }
  DrawList out;
  focus.draw(elements, out);
  ASSERT_EQ(out.commands.size(), 1u);
  const auto& ring = std::get<DrawImage>(out.commands[0]);
  EXPECT_EQ(ring.image, "focus_ring");
  EXPECT_EQ(ring.x, 400);
  EXPECT_EQ(ring.y, 300);
}

// The press key is the pointer's press over the focus, held while the key
// is: a button that acts on release sees it let go over itself.
TEST_F(FocusTest, APressKeyIsThePointersPressAndReleaseOverTheFocus) {
  frame({PlayKey::down});  // shown, on c
  const InputFrame& down = frame({PlayKey::press});
  EXPECT_TRUE(primary(down).pressed && primary(down).down);
  EXPECT_EQ(down.x, 400);
  EXPECT_EQ(down.y, 300);
  EXPECT_TRUE(elements.find("c")->pressed(down));
  const InputFrame& held_down = idle();
  EXPECT_TRUE(primary(held_down).down && !primary(held_down).pressed);
  const InputFrame& up = release(PlayKey::press);
  EXPECT_TRUE(primary(up).released && !primary(up).down);
  EXPECT_TRUE(elements.find("c")->released(up));
  const InputFrame& after = idle();
  EXPECT_FALSE(primary(after).down || primary(after).pressed || primary(after).released);
  EXPECT_EQ(after.x, pointer.x) << "the pointer is the mouse's again";

  // Down and up within one frame: a tap within it.
  InputFrame quick = pointer;
  quick.key(PlayKey::press) = {false, true, true};
  const InputFrame& tap = focus.begin_frame(quick, offered);
  EXPECT_TRUE(primary(tap).pressed && primary(tap).released && !primary(tap).down);
}

TEST_F(FocusTest, APointerPressHidesTheRingAndAHiddenRingPressesNothing) {
  frame({PlayKey::down});
  ASSERT_TRUE(focus.shown());
  pointer.x = 200;
  pointer.y = 100;
  pointer.buttons[0] = {true, true, false};
  const InputFrame& mouse = frame({});
  EXPECT_FALSE(focus.shown());
  EXPECT_TRUE(elements.find("a")->pressed(mouse)) << "the mouse's own press goes through as it was";
  pointer.buttons[0] = {};
  const InputFrame& first = frame({PlayKey::press});
  EXPECT_FALSE(primary(first).pressed) << "the first key only shows the ring";
  EXPECT_TRUE(focus.shown());
}

// The match's cells: at a person's turn the focus goes to their holes,
// back where they last played; the next cell to sow takes it on; a digit
// takes its hole at once, one the mover may not take is no press; the
// pause key presses the pause button wherever the focus is.
TEST_F(FocusTest, TheBoardTakesTheFocusAtEachTurnAndADigitOrThePauseKeyPressAtOnce) {
  std::array<Element*, 6> cells{};
  for (int k = 0; k < 6; ++k) {
    cells[static_cast<std::size_t>(k)] = &elements.add("hole:1:" + std::to_string(k + 1), "button");
    cells[static_cast<std::size_t>(k)]->x = 150.0 + 120 * k;
    cells[static_cast<std::size_t>(k)]->y = 650;
  }
  const FocusTargets buttons = offered;
  const auto turn = [&](std::initializer_list<int> holes) {
    offered = buttons;
    offered.mover = 1;
    for (int k : holes) {
      offered.targets.push_back({cells[static_cast<std::size_t>(k - 1)], true});
      offered.holes[static_cast<std::size_t>(k - 1)] = cells[static_cast<std::size_t>(k - 1)];
    }
  };
  frame({PlayKey::right});  // shown on c
  turn({1, 2, 3, 4, 5, 6});
  frame({});
  EXPECT_EQ(focus.focused(), "hole:1:3") << "nearest the middle the first time";
  frame({PlayKey::right});
  EXPECT_EQ(focus.focused(), "hole:1:4");
  // Sowing: the one next cell, then the one after.
  for (int next : {5, 6}) {
    turn({next});
    offered.holes = {};
    frame({});
    EXPECT_EQ(focus.focused(), "hole:1:" + std::to_string(next));
  }
  // The other side's turn: no cells; then this side's again, where it last played.
  offered = buttons;
  frame({});
  EXPECT_EQ(focus.focused(), "c") << "what had it gone, nearest the middle";
  turn({1, 2, 6});
  frame({});
  EXPECT_EQ(focus.focused(), "hole:1:6");

  const InputFrame& digit = frame({PlayKey::press}, 2);
  EXPECT_TRUE(cells[1]->pressed(digit));
  EXPECT_EQ(focus.focused(), "hole:1:2");
  release(PlayKey::press);
  const InputFrame& not_takeable = frame({PlayKey::press}, 4);
  EXPECT_FALSE(primary(not_takeable).pressed);
  release(PlayKey::press);

  Element& pause = elements.add("but_paused", "button");
  pause.x = 50;
  pause.y = 700;
  offered.pause = &pause;
  const InputFrame& paused = frame({PlayKey::pause});
  EXPECT_TRUE(pause.pressed(paused));
  EXPECT_EQ(focus.focused(), "hole:1:2") << "the focus stays where it was";
  EXPECT_TRUE(primary(release(PlayKey::pause)).released);
}

}  // namespace
}  // namespace dakon
