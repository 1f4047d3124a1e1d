// Elements: the held look of a button, drawn once the frame's picture is made.
#include "engine/element.h"

#include <gtest/gtest.h>

namespace dakon {
namespace {

constexpr std::array kImages{
    ImageInfo{"but_round", 100, 100, 50, 50},
    ImageInfo{"but_round:held", 100, 100, 50, 50, 1, held_face<100, 100, 5, 5, 90, 90, 45>},
    // Art shared with another button: the held face is the art's.
    ImageInfo{"but_twin", 100, 100, 50, 50, 1, nullptr, {}, false, "but_round"},
    ImageInfo{"plaque", 100, 100, 50, 50},
};

struct Held {
  const char* name;
  std::string image;  // the element's image
  Press answers;
  bool down;
  Point pointer;
  bool shows;  // darker and pressed in
};

TEST(Element, AButtonHeldDownUnderThePointerIsDrawnPressedInAndDarker) {
  const ImageCatalogue images{kImages};
  const Held cases[] = {
      {"held over it", "but_round", Press::primary, true, {210, 300}, true},
      {"held over its twin's art", "but_twin", Press::primary, true, {210, 300}, true},
      {"held elsewhere", "but_round", Press::primary, true, {400, 300}, false},
      {"over it, not held", "but_round", Press::primary, false, {210, 300}, false},
      {"no button", "but_round", Press::none, true, {210, 300}, false},
      {"an image with no held face", "plaque", Press::primary, true, {210, 300}, false},
  };
  for (const Held& c : cases) {
    SCOPED_TRACE(c.name);
    ElementRegistry elements(images);
    Element& e = elements.add("button", c.image);
    e.x = 200;
    e.y = 300;
    e.answers = c.answers;
    Element& other = elements.add("other", "plaque");
    other.x = 600;
    DrawList out;
    draw(e, out);
    draw(other, out);
    const DrawList drawn = out;
    InputFrame input;
    input.x = c.pointer.x;
    input.y = c.pointer.y;
    input.buttons[0].down = c.down;
    elements.show_held(input, out);
    if (!c.shows) {
      EXPECT_TRUE(looks_same(out, drawn));
      continue;
    }
    ASSERT_EQ(out.commands.size(), 3u);
    const auto& button = std::get<DrawImage>(out.commands[0]);
    const auto& face = std::get<DrawImage>(out.commands[1]);
    EXPECT_LT(button.scale_x, 1);
    EXPECT_EQ(face.image, "but_round:held");
    // Laid right over the button, before whatever is drawn above it.
    EXPECT_EQ(face.x, button.x);
    EXPECT_EQ(face.scale_x, button.scale_x);
    EXPECT_EQ(std::get<DrawImage>(out.commands[2]).image, "plaque");
  }
}

}  // namespace
}  // namespace dakon
