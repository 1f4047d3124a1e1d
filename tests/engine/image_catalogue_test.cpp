/*
 * Builds a catalogue over a two-image table and checks lookup, file names and hit testing, then
 * puts an element registry on top of the same catalogue. Elements take their size and origin from
 * the image they name, and the registry's elements are used for name lookup, presses and drawing
 * alike. Hiding an element has to take effect in all three.
 */
#include "engine/image_catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "engine/element.h"

namespace dakon {
namespace {

// Only dial gives a frame count, so the table covers both forms of file name: box.svg without a
// number, and dial-2.svg for the last of three frames counted from 0.
constexpr std::array<ImageInfo, 2> kTable{{{"box", 100, 50, 20, 10}, {"dial", 40, 40, 20, 20, 3}}};

TEST(ImageCatalogue, FindsByNameAndRefusesTwoImagesOfOneName) {
  const ImageCatalogue images{kTable};
  ASSERT_NE(images.find("dial"), nullptr);
  EXPECT_EQ(images.find("dial")->frames, 3);
  EXPECT_EQ(images.find("Dial"), nullptr);
  EXPECT_EQ(images.find(""), nullptr);
  EXPECT_EQ(image_file_name(*images.find("box"), 0), "box.svg");
  EXPECT_EQ(image_file_name(*images.find("dial"), 2), "dial-2.svg");
  // The second table is the first entry of kTable again, so "box" arrives twice across two tables
  // and the constructor must throw.
  EXPECT_THROW((ImageCatalogue{kTable, std::span(kTable).first(1)}), std::logic_error);
}

TEST(ImageCatalogue, ImageContainsFollowsOriginScaleAndTurn) {
  // 100 x 50, drawn with its point (20, 10) at the element's position.
  const ImageInfo& box = kTable[0];
  struct Case {
    const char* what;
    double scale_x, scale_y, rotation, x, y;
    bool inside;
  };
  // Points can be checked by undoing the turn and then the scale. Turned 180 and doubled, (-150,
  // -70) becomes (150, 70) and then (75, 35), inside the box. Wide only, (150, 45) becomes (75,
  // 45), below the bottom edge at 40. A scale of 0 cannot be undone, and the answer must be false
  // even at the origin.
  const Case cases[] = {
      {"origin itself", 1, 1, 0, 0, 0, true},
      {"far corner", 1, 1, 0, 80, 40, true},
      {"past the right edge", 1, 1, 0, 81, 0, false},
      {"left of the origin's offset", 1, 1, 0, -21, 0, false},
      {"above", 1, 1, 0, 0, -11, false},
      {"doubled reaches further", 2, 2, 0, 160, 80, true},
      {"doubled, past the edge", 2, 2, 0, 161, 0, false},
      {"halved, short of the old edge", 0.5, 0.5, 0, 45, 0, false},
      {"wide only", 2, 1, 0, 150, 45, false},
      {"turned 180: the box lies up and left", 1, 1, 180, -70, -30, true},
      {"turned 180: where it lay before is empty", 1, 1, 180, 70, 30, false},
      {"turned 180 the other way round", 1, 1, -180, -80, -40, true},
      {"turned 180 and doubled", 2, 2, 180, -150, -70, true},
      {"turned 90 clockwise: the length runs down", 1, 1, 90, -5, 70, true},
      {"turned 90 clockwise: nothing to the right", 1, 1, 90, 70, 5, false},
      {"mirrored across the origin", -1, 1, 0, -70, 20, true},
      {"mirrored: the old side is empty", -1, 1, 0, 70, 20, false},
      {"no size", 0, 1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(image_contains(box, 0, 0, c.scale_x, c.scale_y, c.rotation, c.x, c.y), c.inside) << c.what;
    // Moving the element moves the box with it.
    EXPECT_EQ(image_contains(box, 300, -200, c.scale_x, c.scale_y, c.rotation, c.x + 300, c.y - 200),
              c.inside)
        << c.what << " (moved)";
  }
}

TEST(ElementRegistry, OneTableAnswersNamesHitsAndPictures) {
  const ImageCatalogue images{kTable};
  ElementRegistry elements(images);
  // The references are written through after the second add, so adding an element must not move
  // the ones already held.
  Element& a = elements.add("a", "box");
  Element& b = elements.add("b", "dial");
  a.x = 100;
  a.y = 100;
  b.x = 500;
  b.y = 500;
  b.rotation = 180;
  // Here the image exists and the name is taken; on the next line the name is free and the image
  // unknown. Each throw thus has one cause, and the list of names below shows that neither call
  // left an entry behind.
  EXPECT_THROW(elements.add("a", "dial"), std::logic_error);
  EXPECT_THROW(elements.add("c", "no such image"), std::logic_error);
  EXPECT_EQ(elements.names(), (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(elements.find("b"), &b);
  // The centre of a turned element is where a tap on it lands.
  EXPECT_TRUE(b.contains(b.center()));
  // The centre differs from the position: the left edge is 20 left of x = 100, and half the width
  // of 100 is added, giving 130.
  EXPECT_DOUBLE_EQ(a.center().x, 100 - 20 + 50);

  InputFrame in;
  in.x = a.center().x;
  in.y = a.center().y;
  in.buttons[static_cast<int>(Button::secondary)].pressed = true;
  EXPECT_FALSE(a.pressed(in));  // it answers the primary button only
  a.answers = Press::primary_or_secondary;
  EXPECT_TRUE(a.pressed(in));
  // The Press passed by the caller decides here, although the element now answers both buttons.
  // Only the secondary one was pressed.
  EXPECT_FALSE(a.pressed(in, Press::primary));

  // An element taken off the screen is neither named, hit nor drawn.
  a.shown = false;
  EXPECT_EQ(elements.find("a"), nullptr);
  EXPECT_EQ(elements.names(), (std::vector<std::string>{"b"}));
  EXPECT_FALSE(a.pressed(in));
  DrawList out;
  // Both elements are handed to draw and one command comes out, so draw itself leaves out a hidden
  // element and its callers need not test shown.
  draw(a, out);
  draw(b, out);
  ASSERT_EQ(out.commands.size(), 1u);
  EXPECT_EQ(std::get<DrawImage>(out.commands[0]).image, "dial");
}

}  // namespace
}  // namespace dakon
