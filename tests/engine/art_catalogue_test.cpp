/*
 * Scans four pictures for SVG features the rasterizer cannot draw, then tests image_contains with
 * a table of points around one box. The first test makes frame 0 of each picture and searches it
 * as plain text. The second needs no artwork, since its box is built on the spot with a null svg.
 */
#include "engine/art_catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace dakon {
namespace {

TEST(ArtCatalogue, EveryImageIsDrawableByTheRasterizer) {
  for (const char* image : {"splash", "hole", "store", "but_speed"}) {
    SCOPED_TRACE(image);
    const ImageInfo* splash = find_image(image);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->name, image);
    EXPECT_GT(splash->width, 0);
    EXPECT_GT(splash->height, 0);
    EXPECT_GE(splash->frames, 1);
    ASSERT_NE(splash->svg, nullptr);
    const std::string svg = splash->svg(0);
    EXPECT_TRUE(svg.starts_with("<svg"));
    // The SVG rasterizer draws no text, and drops gradients placed by bare fractions.
    EXPECT_EQ(svg.find("<text"), std::string::npos);
    int gradients = 0;
    // The space after the word matches opening tags that carry attributes and passes over closing
    // tags, where > follows the name directly.
    for (std::size_t at = svg.find("Gradient "); at != std::string::npos;
         at = svg.find("Gradient ", at + 1)) {
      const std::string tag = svg.substr(at, svg.find('>', at) - at);
      ++gradients;
      // Coordinates in user space are in the drawing's own units, so plain numbers are right there
      // and the percent rule below does not apply.
      if (tag.find("userSpaceOnUse") != std::string::npos) continue;
      for (const char* name :
           {" x1=\"", " y1=\"", " x2=\"", " y2=\"", " cx=\"", " cy=\"", " r=\"", " fx=\"", " fy=\""}) {
        const std::size_t value = tag.find(name);
        if (value == std::string::npos) continue;
        // The search starts just after the opening quote, so end is the closing quote and end - 1
        // the last character of the value: x1="50%" passes and x1="0.5" fails.
        const std::size_t end = tag.find('"', value + std::strlen(name));
        EXPECT_EQ(tag[end - 1], '%') << tag;
      }
    }
    // Without this, a picture in which the search found no gradient would pass with nothing
    // checked.
    EXPECT_GT(gradients, 0);
  }
  EXPECT_EQ(find_image("Splash"), nullptr);
  EXPECT_EQ(find_image(""), nullptr);
}

TEST(ArtCatalogue, ImageContainsFollowsOriginScaleAndTurn) {
  // 100 x 50, drawn with its point (20, 10) at the element's position.
  const ImageInfo box{"box", 100, 50, 20, 10, 1, nullptr};
  struct Case {
    const char* what;
    double scale_x, scale_y, rotation, x, y;
    bool inside;
  };
  // Unscaled, the box spans -20 to 80 across and -10 to 40 down. Doubled, its right edge lies at
  // 160, so 160 is in and 161 is out. Turned 90 clockwise, a point (x, y) of the box lands at (-y,
  // x), so (-5, 70) comes from (70, 5), which is inside.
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

}  // namespace
}  // namespace dakon
