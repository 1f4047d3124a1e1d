#include "match_screen/board_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "match_screen/images.h"

namespace dakon::match_screen {
namespace {

struct Tag {
  std::string name;
  std::map<std::string, std::string> attributes;
};

// Reads an SVG document as the tags it opens, failing the test when it is
// not well formed: every tag closed in order, no text between tags, no
// attribute given twice.
std::vector<Tag> parse(const std::string& svg) {
  std::vector<Tag> tags;
  std::vector<std::string> open;
  std::size_t at = 0;
  while (at < svg.size()) {
    const std::size_t lt = svg.find('<', at);
    const std::string between = svg.substr(at, (lt == std::string::npos ? svg.size() : lt) - at);
    EXPECT_EQ(between.find_first_not_of(" \n\t"), std::string::npos) << "text outside tags: " << between;
    if (lt == std::string::npos) break;
    const std::size_t gt = svg.find('>', lt);
    if (gt == std::string::npos) {
      ADD_FAILURE() << "unterminated tag at " << lt;
      break;
    }
    std::string inside = svg.substr(lt + 1, gt - lt - 1);
    at = gt + 1;
    if (inside.starts_with('/')) {
      if (open.empty() || open.back() != inside.substr(1)) {
        ADD_FAILURE() << "</" << inside.substr(1) << "> closes " << (open.empty() ? "nothing" : open.back());
        return tags;
      }
      open.pop_back();
      continue;
    }
    const bool closes_itself = inside.ends_with('/');
    if (closes_itself) inside.pop_back();
    Tag tag;
    std::size_t i = inside.find_first_of(" \n\t");
    tag.name = inside.substr(0, i);
    while (i != std::string::npos && i < inside.size()) {
      i = inside.find_first_not_of(" \n\t", i);
      if (i == std::string::npos) break;
      const std::size_t eq = inside.find("=\"", i);
      const std::size_t end = eq == std::string::npos ? eq : inside.find('"', eq + 2);
      if (end == std::string::npos) {
        ADD_FAILURE() << "bad attribute in <" << inside << ">";
        return tags;
      }
      const std::string name = inside.substr(i, eq - i);
      EXPECT_TRUE(tag.attributes.emplace(name, inside.substr(eq + 2, end - eq - 2)).second)
          << name << " twice in <" << tag.name << ">";
      i = end + 1;
    }
    if (!closes_itself) open.push_back(tag.name);
    tags.push_back(std::move(tag));
  }
  EXPECT_TRUE(open.empty()) << "<" << (open.empty() ? "" : open.back()) << "> left open";
  return tags;
}

std::string hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string attribute(const Tag& tag, const std::string& name) {
  const auto it = tag.attributes.find(name);
  return it == tag.attributes.end() ? "" : it->second;
}

int count_of(const std::string& text, const std::string& marker) {
  int n = 0;
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) ++n;
  return n;
}

struct Generator {
  const char* name;
  std::string (*draw)(int);
  int frames;
  int width, height;
};

constexpr Generator kGenerators[]{
    {"hole seeds", hole_seeds_svg, kHoleSeedFrames, kHoleSeedSide, kHoleSeedSide},
    {"hole seeds b", hole_seeds_b_svg, kHoleSeedFrames, kHoleSeedSide, kHoleSeedSide},
    {"hole seeds c", hole_seeds_c_svg, kHoleSeedFrames, kHoleSeedSide, kHoleSeedSide},
    {"store seeds", store_seeds_svg, kStoreSeedFrames, 132, 300},
    {"pick ring", pick_ring_svg, kRingFrames, 132, 132},
    {"hand ring", hand_ring_svg, kRingFrames, 200, 200},
    {"hand badge", hand_badge_svg, kRingFrames, kBadgeSide, kBadgeSide},
    {"track", track_svg, kRingFrames, 1000, 150},
    {"table", table_svg, 1, kTableWidth, kTableHeight},
    {"upright table", table_tall_svg, 1, kTableHeight, kTableWidth},
};

// What nanosvg draws as meant: the catalogued size, gradients it does not
// drop, opacities it does not clamp, nothing it cannot draw, and every
// painted url naming a gradient of the same document.
TEST(BoardArt, EveryFrameIsAnSvgTheRasterizerDrawsAsMeant) {
  for (const Generator& g : kGenerators) {
    for (int frame = 0; frame < g.frames; ++frame) {
      SCOPED_TRACE(std::string(g.name) + " frame " + std::to_string(frame));
      const std::string svg = g.draw(frame);
      const std::vector<Tag> tags = parse(svg);
      ASSERT_FALSE(tags.empty());
      ASSERT_EQ(tags[0].name, "svg");
      EXPECT_EQ(attribute(tags[0], "width"), std::to_string(g.width));
      EXPECT_EQ(attribute(tags[0], "height"), std::to_string(g.height));
      std::set<std::string> ids, painted;
      for (const Tag& tag : tags) {
        EXPECT_FALSE(tag.name == "text" || tag.name == "style" || tag.name == "filter" ||
                     tag.name == "mask" || tag.name == "pattern")
            << tag.name;
        if (tag.attributes.contains("id")) {
          EXPECT_TRUE(ids.insert(attribute(tag, "id")).second) << "id twice";
        }
        const bool gradient = tag.name == "linearGradient" || tag.name == "radialGradient";
        const bool user_space = attribute(tag, "gradientUnits") == "userSpaceOnUse";
        for (const auto& [name, value] : tag.attributes) {
          const bool coordinate = name == "x1" || name == "y1" || name == "x2" || name == "y2" ||
                                  name == "cx" || name == "cy" || name == "r";
          if (gradient) {
            EXPECT_FALSE(name == "fx" || name == "fy") << name;
            EXPECT_TRUE(!coordinate || user_space || value.ends_with('%')) << name << "=" << value;
          }
          EXPECT_TRUE(tag.name != "stop" || name != "offset" || value.ends_with('%')) << value;
          if (name.ends_with("opacity")) {
            EXPECT_FALSE(value.ends_with('%')) << name << "=" << value;
            const double v = std::stod(value);
            EXPECT_TRUE(v >= 0 && v <= 1) << name << "=" << value;
          }
          if (value.starts_with("url(#")) painted.insert(value.substr(5, value.size() - 6));
        }
      }
      for (const std::string& id : painted) EXPECT_TRUE(ids.contains(id)) << "url(#" << id << ") undefined";
    }
  }
}

TEST(BoardArt, TheSameFrameIsTheSameDrawingEveryTime) {
  for (const Generator& g : kGenerators) {
    for (int frame = 0; frame < g.frames; ++frame) EXPECT_EQ(g.draw(frame), g.draw(frame)) << g.name << frame;
  }
}

TEST(BoardArt, AHeapHasAsManySeedsAsItsCount) {
  for (int count = 0; count < kHeapFrames; ++count) {
    EXPECT_EQ(count_of(hole_seeds_svg(count), "class=\"seed\""), count) << "hole " << count;
    EXPECT_EQ(count_of(store_seeds_svg(count), "class=\"seed\""), count) << "store " << count;
    // Each count its own drawing, so that neighbouring heaps are told apart.
    if (count > 0) {
      EXPECT_NE(hole_seeds_svg(count), hole_seeds_svg(count - 1));
    }
  }
  EXPECT_GE(count_of(hole_seeds_svg(kHeapFrames), "class=\"seed\""), kHeapFrames - 1);
}

struct SeedAt {
  double x, y;
};

std::vector<SeedAt> seeds_of(const std::string& svg) {
  std::vector<SeedAt> seeds;
  for (const Tag& tag : parse(svg)) {
    if (attribute(tag, "class") != "seed") continue;
    SeedAt s{};
    EXPECT_EQ(std::sscanf(attribute(tag, "transform").c_str(), "translate(%lf %lf)", &s.x, &s.y), 2);
    seeds.push_back(s);
  }
  return seeds;
}

// How far the seed centres reach from (cx, cy), across and along.
std::pair<double, double> reach(const std::vector<SeedAt>& seeds, double cx, double cy) {
  double across = 0, along = 0;
  for (const SeedAt& s : seeds) {
    across = std::max(across, std::abs(s.x - cx));
    along = std::max(along, std::abs(s.y - cy));
  }
  return {across, along};
}

constexpr double kSeedHalfLength = 11;  // the largest seed, at the top of a heap

// A player estimates a heap by its size: every count covers more than the
// one below it, a small heap lies on the bowl's floor, a big one rises over
// the rim, and the heap of 40 and more is plainly bigger than 39. No seed is
// cut by the picture's edge.
TEST(BoardArt, EveryHoleHeapIsLargerThanTheCountBelowIt) {
  constexpr double kMiddle = kHoleSeedSide / 2.0;
  constexpr double kFloor = 46, kRim = 52;  // of a hole about 104 across
  for (auto draw : {hole_seeds_svg, hole_seeds_b_svg, hole_seeds_c_svg}) {
    double below = 0;
    for (int count = 1; count < kHoleSeedFrames; ++count) {
      SCOPED_TRACE("count " + std::to_string(count));
      const auto seeds = seeds_of(draw(count));
      const auto [across, along] = reach(seeds, kMiddle, kMiddle);
      const double size = std::max(across, along);
      for (const SeedAt& s : seeds) {
        EXPECT_LE(std::hypot(s.x - kMiddle, s.y - kMiddle), kMiddle - kSeedHalfLength);
      }
      if (count < 18) {
        EXPECT_LE(size + kSeedHalfLength, kFloor + 1);
      }
      if (count >= 30) {
        EXPECT_GT(size + kSeedHalfLength - 2, kRim);
      }
      if (count >= 6) {
        EXPECT_GT(size, below);
      }
      if (count == kHeapFrames) {
        EXPECT_GT(size, below + 4);
      }
      below = size;
    }
  }
}

// A store's heap grows along its long bowl; its bands of five from 40 hold
// more seeds each and the fullest spill over the rim's long sides.
TEST(BoardArt, AStoreHeapGrowsAlongItsBowlAndItsBandsOverflow) {
  double along_below = 0, across_below = 0;
  int seeds_below = 0;
  for (int frame = 1; frame < kStoreSeedFrames; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const auto seeds = seeds_of(store_seeds_svg(frame));
    const auto [across, along] = reach(seeds, 66, 150);
    for (const SeedAt& s : seeds) {
      EXPECT_LE(std::abs(s.x - 66), 66 - kSeedHalfLength);
      EXPECT_LE(std::abs(s.y - 150), 150 - kSeedHalfLength);
    }
    EXPECT_GT(static_cast<int>(seeds.size()), seeds_below);
    if (frame > 12 && frame < 40) {
      EXPECT_GT(along, along_below);
      EXPECT_GT(along, across);
    }
    if (frame >= kHeapFrames) {
      EXPECT_GE(across + 0.5, across_below);
    }
    along_below = along;
    across_below = across;
    seeds_below = static_cast<int>(seeds.size());
  }
  const auto fullest = reach(seeds_of(store_seeds_svg(kStoreSeedFrames - 1)), 66, 150);
  const auto first_band = reach(seeds_of(store_seeds_svg(kHeapFrames)), 66, 150);
  EXPECT_GT(fullest.first, first_band.first + 10);
}

// The holes take turns among the heap's looks so that equal counts along a
// row differ; every look keeps the light on the seeds' top left, and a
// hole's look is the same every time it is asked for.
TEST(BoardArt, NeighbouringHolesLayTheirHeapsDifferentlyAndAllLitFromTheTopLeft) {
  for (int n : {5, 6, 7, 9}) {
    for (int side = 1; side <= 2; ++side) {
      std::set<std::pair<std::string_view, double>> looks;
      for (int k = 1; k <= n; ++k) {
        const HeapLook look = heap_look(side, k);
        EXPECT_EQ(look.image, heap_look(side, k).image);
        looks.insert({look.image, look.scale_y});
        if (k > 1) {
          const HeapLook left = heap_look(side, k - 1);
          EXPECT_FALSE(left.image == look.image && left.scale_y == look.scale_y)
              << n << " " << side << " " << k;
        }
        // Mirror, then turn clockwise on screen (y down): the light's direction stays.
        const double t = look.rotation * 3.14159265358979 / 180;
        const double x = -1, y = -1 * look.scale_y;
        EXPECT_NEAR(x * std::cos(t) - y * std::sin(t), -1, 1e-9);
        EXPECT_NEAR(x * std::sin(t) + y * std::cos(t), -1, 1e-9);
      }
      EXPECT_GE(looks.size(), 5u) << n;
    }
  }
}

TEST(BoardArt, EveryRingIsDrawnInItsPlayersColour) {
  for (const Generator& g : kGenerators) {
    if (g.frames != kRingFrames) continue;
    std::set<std::string> drawings;
    for (int color = 0; color < kRingFrames; ++color) {
      const std::string svg = g.draw(color);
      EXPECT_NE(svg.find(hex(player_color(color))), std::string::npos) << g.name << " colour " << color;
      drawings.insert(svg);
    }
    EXPECT_EQ(drawings.size(), static_cast<std::size_t>(kRingFrames)) << g.name;
  }
}

// The table covers the whole view at every shape and zoom, and its planks
// keep their width: a view taller than wide takes the upright table.
TEST(BoardArt, TheTableCoversTheViewWithPlanksOfOneWidth) {
  for (const View& view : {View{0, 0, 1280, 752}, View{-160, -94, 1600, 940}, View{-258, 0, 1796, 752},
                           View{0, -104, 1280, 960}, View{0, -1045.6, 1280, 2843.2}}) {
    SCOPED_TRACE(std::to_string(view.w) + " x " + std::to_string(view.h));
    const DrawImage table = table_under(view);
    const bool tall = table.image == "table_tall";
    EXPECT_EQ(tall, view.h > view.w);
    const double w = tall ? kTableHeight : kTableWidth, h = tall ? kTableWidth : kTableHeight;
    EXPECT_DOUBLE_EQ(table.x, view.x);
    EXPECT_DOUBLE_EQ(table.y, view.y);
    EXPECT_DOUBLE_EQ(table.x + w * table.scale_x, view.x + view.w);
    EXPECT_DOUBLE_EQ(table.y + h * table.scale_y, view.y + view.h);
    // Stretched across the planks by no more than a third.
    EXPECT_LT(table.scale_y / table.scale_x, 1.34);
  }
}

// The setup panel's board previews are the boards drawn on a smaller canvas:
// a board changed without its preview would show the player another board.
TEST(BoardArt, EveryBoardPreviewIsItsBoardOnASmallerCanvas) {
  const std::string folder = std::string(DAKON_ASSETS_DIR) + "/images/";
  auto read = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  auto after_size = [](const std::string& svg) {
    const auto at = svg.find(" viewBox=");
    return at == std::string::npos ? std::string() : svg.substr(at);
  };
  for (int holes : {5, 6, 7, 9}) {
    for (int frame = 0; frame < 4; ++frame) {
      const std::string stem = std::to_string(holes) + "-" + std::to_string(frame) + ".svg";
      const std::string board = read(folder + "board_" + stem),
                        preview = read(folder + "preview_board_" + stem);
      ASSERT_FALSE(board.empty()) << stem;
      EXPECT_EQ(after_size(preview), after_size(board)) << stem;
      EXPECT_NE(preview, board) << stem;
    }
  }
}

}  // namespace
}  // namespace dakon::match_screen
