// The counting numbers under the holes, measured on drawn pixels: on every
// frame of every board, at rest and faded while seeds are sown, on a desktop
// window and on a phone held sideways, their white stands off what is right
// round it by at least 4.5:1.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/view_fit.h"
#include "match_screen/score_system.h"
#include "platform/sdl/sdl_shot.h"
#include "support/match_fixture.h"

namespace dakon {
namespace {

// Relative luminance of an ARGB8888 pixel, as contrast ratios are reckoned.
double luminance(std::uint32_t argb) {
  const auto channel = [](std::uint32_t v) {
    const double c = static_cast<double>(v & 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

struct Drawn {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

Drawn draw(OffscreenRenderer& renderer, const DrawList& list, const View& view) {
  renderer.render(list, view);
  const SDL_Surface* s = renderer.pixels();
  Drawn d{s->w, s->h, {}};
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * s->pitch);
    d.pixels.insert(d.pixels.end(), row, row + s->w);
  }
  return d;
}

int difference(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most =
        std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  return most;
}

bool counting(const DrawCommand& c) {
  const auto* t = std::get_if<DrawText>(&c);
  return t && t->font == kCountingFont;
}

struct Contrast {
  double outline = 1e9;  // the numbers' white against what lies right round it, the weakest number
  double board = 1e9;    // and against the art a little further off, for comparison
};

// Each counting number's contrast in the frame: where the number's own
// white lies (the pixels that change when it is drawn black instead),
// against the ring of pixels just outside it.
Contrast measure(OffscreenRenderer& renderer, const DrawList& frame, const View& view, DisplaySize display) {
  DrawList without = frame, black = frame;
  without.commands.clear();
  for (const DrawCommand& c : frame.commands)
    if (!counting(c)) without.commands.push_back(c);
  for (DrawCommand& c : black.commands)
    if (counting(c)) std::get<DrawText>(c).color = Color{0, 0, 0};
  const Drawn a = draw(renderer, frame, view), b = draw(renderer, without, view),
              d = draw(renderer, black, view);
  const ViewFit fit = fit_view(view, display);
  Contrast out;
  int numbers = 0;
  for (const DrawCommand& c : frame.commands) {
    if (!counting(c)) continue;
    const DrawText& t = std::get<DrawText>(c);
    const Point p = fit.to_display({t.x, t.y}, view);
    const int r = static_cast<int>(std::ceil(kCountingFont.size * fit.scale * 1.2));
    const int x0 = std::max(0, static_cast<int>(p.x) - r), x1 = std::min(a.w - 1, static_cast<int>(p.x) + r);
    const int y0 = std::max(0, static_cast<int>(p.y) - r), y1 = std::min(a.h - 1, static_cast<int>(p.y) + r);
    int most = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) most = std::max(most, difference(a.at(x, y), d.at(x, y)));
    if (most < 16) continue;  // hidden under something drawn later
    const auto is_fill = [&](int x, int y) { return difference(a.at(x, y), d.at(x, y)) > 8; };
    std::vector<double> core, ring, art;
    for (int y = y0 + 3; y <= y1 - 3; ++y) {
      for (int x = x0 + 3; x <= x1 - 3; ++x) {
        if (difference(a.at(x, y), d.at(x, y)) >= most * 3 / 4) core.push_back(luminance(a.at(x, y)));
        if (is_fill(x, y)) continue;
        bool touches = false, near = false;
        for (int dy = -3; dy <= 3; ++dy) {
          for (int dx = -3; dx <= 3; ++dx) {
            if (!is_fill(x + dx, y + dy)) continue;
            near = true;
            touches = touches || (std::abs(dx) <= 1 && std::abs(dy) <= 1);
          }
        }
        if (touches) ring.push_back(luminance(a.at(x, y)));
        // The art where no part of the number (outline or shadow) reaches.
        if (!near && a.at(x, y) == b.at(x, y)) art.push_back(luminance(a.at(x, y)));
      }
    }
    if (core.empty() || ring.empty()) continue;
    ++numbers;
    // The dimmer quarter of the white against the lighter quarter round it.
    const double white = quantile(core, 0.25);
    out.outline = std::min(out.outline, ratio(white, quantile(ring, 0.75)));
    if (!art.empty()) out.board = std::min(out.board, ratio(white, quantile(art, 0.75)));
  }
  EXPECT_GT(numbers, 0) << "no counting number was found drawn";
  return out;
}

TEST(CountingNumbers, ReadOnEveryBoardAtRestAndWhileSeedsAreSown) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "measured on the normal build; drawing every board under the sanitizer takes minutes";
#endif
  constexpr std::array<int GameGlobals::*, 4> kDecks{&GameGlobals::play_deck5, &GameGlobals::play_deck6,
                                                     &GameGlobals::play_deck7, &GameGlobals::play_deck9};
  constexpr int kHoles[] = {5, 6, 7, 9};
  for (const DisplaySize display : {DisplaySize{1280, 752}, DisplaySize{2400, 1080}}) {
    OffscreenRenderer renderer(display);
    ASSERT_TRUE(renderer.ready());
    for (int size = 0; size < 4; ++size) {
      for (int deck = 0; deck < 4; ++deck) {
        const std::string what = std::to_string(display.w) + "x" + std::to_string(display.h) + ", " +
                                 std::to_string(kHoles[size]) + " holes, frame " + std::to_string(deck);
        SCOPED_TRACE(what);
        MatchFixture m({kHoles[size], Rival::player, 1, Switch::off, Clock::right, 1, display});
        m.globals().play_ngitung = Switch::on;
        m.globals().*kDecks[static_cast<std::size_t>(size)] = deck;
        m.frames(60);
        ASSERT_EQ(m.play().play_step, 1);
        const View view = m.app().platform().renderer.view();
        DrawList rest;
        m.app().draw(rest);
        // Seeds in hand: the numbers fade to half.
        m.tap("hole:1:2");
        m.frames(30);
        ASSERT_NE(m.play().play_step, 1);
        DrawList sowing;
        m.app().draw(sowing);
        const Contrast at_rest = measure(renderer, rest, view, display);
        const Contrast faded = measure(renderer, sowing, view, display);
        std::printf("%-30s at rest %5.1f:1 (art %5.1f:1)  sowing %5.1f:1 (art %5.1f:1)\n", what.c_str(),
                    at_rest.outline, at_rest.board, faded.outline, faded.board);
        EXPECT_GE(at_rest.outline, 4.5) << "at rest";
        EXPECT_GE(faded.outline, 4.5) << "while sowing";
      }
    }
  }
}

}  // namespace
}  // namespace dakon
