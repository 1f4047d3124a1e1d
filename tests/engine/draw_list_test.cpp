#include "engine/draw_list.h"

#include <gtest/gtest.h>

namespace dakon {
namespace {

TEST(DrawList, PicturesThatLookTheSameAreNotDrawnAgain) {
  DrawList shown;
  shown.image({"hole", 3, 100, 200, 1, 1, 0, 0.5});
  shown.text(
      DrawText{"7", Font{FontFace::numbers, 30}, Color{255, 255, 255}, Align::center, Align::center, 50, 60});
  shown.rect(DrawRect{0, 0, 1280, 752, Color{0, 0, 0}, 0.7});
  // An eased value creeping on below what shows.
  DrawList creeping = shown;
  std::get<DrawImage>(creeping.commands[0]).x += 0.004;
  std::get<DrawImage>(creeping.commands[0]).opacity += 0.001;
  std::get<DrawRect>(creeping.commands[2]).opacity -= 0.0015;
  EXPECT_TRUE(looks_same(shown, creeping));
  // What shows: a moved image, another frame, other words, a shade one step darker, one command more.
  auto changed = [&](auto change) {
    DrawList other = shown;
    change(other);
    return !looks_same(shown, other);
  };
  EXPECT_TRUE(changed([](DrawList& l) { std::get<DrawImage>(l.commands[0]).x += 0.5; }));
  EXPECT_TRUE(changed([](DrawList& l) { std::get<DrawImage>(l.commands[0]).frame = 4; }));
  EXPECT_TRUE(changed([](DrawList& l) {
    DrawText more = std::get<DrawText>(l.commands[1]);
    more.text.push_back('8');
    l.commands[1] = more;
  }));
  EXPECT_TRUE(changed([](DrawList& l) { std::get<DrawRect>(l.commands[2]).opacity += 1.0 / 255; }));
  EXPECT_TRUE(changed([](DrawList& l) { l.rect(DrawRect{}); }));
  EXPECT_TRUE(changed([](DrawList& l) { l.clear = Color{1, 2, 3}; }));
}

TEST(DrawList, PicturesNamedAheadAreNoPartOfTheLookAndGoWithTheFrame) {
  DrawList a, b;
  a.image({"hole", 0, 10, 10});
  b.image({"hole", 0, 10, 10});
  b.ahead = {{"board_9", 2}, {"hand_batu", 0, 1, true}};
  // A still screen that names its next pictures is still not drawn again.
  EXPECT_TRUE(looks_same(a, b));
  b.reset();
  EXPECT_TRUE(b.commands.empty());
  EXPECT_TRUE(b.ahead.empty());
}

}  // namespace
}  // namespace dakon
