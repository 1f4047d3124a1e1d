// The game's artwork on disk against its catalogue, as the start-up check
// reads it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>

#include "app/game_images.h"
#include "platform/sdl/sdl_draw.h"
#include "support/run_sim.h"

namespace dakon {
namespace {

// Ends in a slash because file names are appended to it directly.
const std::string kImages = std::string(DAKON_ASSETS_DIR) + "/images/";

TEST(SdlImages, EveryImageOfTheGameIsThereAtItsSizeAndDrawable) {
  // The lambda runs only when the expectation fails, so the costly second check just builds the
  // message.
  EXPECT_TRUE(check_images(game_images(), kImages, /*rasterize_all=*/true).empty()) << [] {
    std::string all;
    for (const auto& p : check_images(game_images(), kImages, /*rasterize_all=*/true)) all += p + "\n";
    return all;
  }();
  for (const ImageInfo& image : game_images().images()) {
    // Generated images are skipped, as their artwork is not read from a file here.
    for (int frame = 0; frame < image.frames && !image.generate; ++frame) {
      SCOPED_TRACE(image_file_name(image, frame));
      const std::string svg = slurp(kImages + image_file_name(image, frame));
      // The rasterizer draws no text, and drops gradients placed by bare fractions.
      EXPECT_EQ(svg.find("<text"), std::string::npos);
      // The trailing space matches opening tags that carry attributes and passes over closing ones
      // such as </linearGradient>.
      for (std::size_t at = svg.find("Gradient "); at != std::string::npos;
           at = svg.find("Gradient ", at + 1)) {
        const std::string tag = svg.substr(at, svg.find('>', at) - at);
        // Coordinates in user space are absolute, so plain numbers are right there.
        if (tag.find("userSpaceOnUse") != std::string::npos) continue;
        // The leading space keeps a short name such as r from matching the tail of a longer
        // attribute name.
        for (const char* name :
             {" x1=\"", " y1=\"", " x2=\"", " y2=\"", " cx=\"", " cy=\"", " r=\"", " fx=\"", " fy=\""}) {
          const std::size_t value = tag.find(name);
          if (value == std::string::npos) continue;
          const std::size_t end = tag.find('"', value + std::strlen(name));
          // The character before the closing quote ends the value: x1="50%" passes, x1="0.5"
          // fails.
          EXPECT_EQ(tag[end - 1], '%') << tag;
        }
      }
    }
  }
}

TEST(SdlImages, AMissingOrMisfitImageIsNamed) {
  TempDir dir;
  const std::string folder = dir.path().string() + "/";
  // The sixth value of dial is its frame count, so it needs dial-0.svg and dial-1.svg, while ok
  // has a single unnumbered file.
  constexpr std::array<ImageInfo, 3> table{
      {{"ok", 10, 10, 5, 5}, {"gone", 10, 10, 5, 5}, {"dial", 10, 10, 5, 5, 2}}};
  const ImageCatalogue images{table};
  const std::string square =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
  std::ofstream(folder + "ok.svg") << square;
  std::ofstream(folder + "dial-0.svg") << square;
  std::ofstream(folder + "dial-1.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="10"></svg>)";
  const auto problems = check_images(images, folder);
  // Stops the test here on a wrong count, since the lines below index both entries. Problems come
  // in table order.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("gone frame 0: no file"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("dial frame 1"), std::string::npos) << problems[1];
  EXPECT_NE(problems[1].find("is not 10 x 10"), std::string::npos) << problems[1];
}

}  // namespace
}  // namespace dakon
