#include "match_screen/board_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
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
    {"hole seeds", hole_seeds_svg, kHoleSeedFrames, 116, 116},
    {"store seeds", store_seeds_svg, kStoreSeedFrames, 132, 300},
    {"pick ring", pick_ring_svg, kRingFrames, 132, 132},
    {"hand ring", hand_ring_svg, kRingFrames, 200, 200},
    {"track", track_svg, kRingFrames, 1000, 150},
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

TEST(BoardArt, EachStoreBandIsFullerThanTheOneBelowAndCarriesOneMoreBangle) {
  int seeds_below = kHeapFrames - 1;
  for (int frame = kHeapFrames; frame < kStoreSeedFrames; ++frame) {
    const std::string svg = store_seeds_svg(frame);
    const int seeds = count_of(svg, "class=\"seed\"");
    EXPECT_GT(seeds, seeds_below) << frame;
    EXPECT_EQ(count_of(svg, "class=\"band\""), frame - kHeapFrames + 1) << frame;
    seeds_below = seeds;
  }
}

// Every seed lies wholly inside its bowl (a hole's about 100 across, a
// store's about 120 x 280), whatever the count.
TEST(BoardArt, SeedsLieInsideTheirBowl) {
  struct Bowl {
    std::string (*draw)(int);
    int frames;
    double cx, cy, rx, ry;
  };
  constexpr double kSeedHalfLength = 11;  // the largest seed, at the top of a heap
  for (const Bowl& bowl : {Bowl{hole_seeds_svg, kHoleSeedFrames, 58, 58, 50, 50},
                           Bowl{store_seeds_svg, kStoreSeedFrames, 66, 150, 60, 140}}) {
    for (int frame = 0; frame < bowl.frames; ++frame) {
      for (const Tag& tag : parse(bowl.draw(frame))) {
        if (attribute(tag, "class") != "seed") continue;
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(attribute(tag, "transform").c_str(), "translate(%lf %lf)", &x, &y), 2);
        const double reach = std::hypot((x - bowl.cx) / (bowl.rx - kSeedHalfLength),
                                        (y - bowl.cy) / (bowl.ry - kSeedHalfLength));
        EXPECT_LE(reach, 1.0) << "frame " << frame << " seed at " << x << ", " << y;
      }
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

}  // namespace
}  // namespace dakon::match_screen
