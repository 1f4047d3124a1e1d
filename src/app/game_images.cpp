#include "app/game_images.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "computer/computer_turn.h"
#include "match_screen/board_view.h"
#include "match_screen/images.h"
#include "match_screen/lesson_boards.h"
#include "menu/howto_pages.h"
#include "menu/images.h"
#include "shell/focus_system.h"
#include "shell/images.h"

namespace dakon {
namespace {

// The frames of one image a screen can show: the language's where the frames
// are languages, else every frame.
void every_frame(const ImageInfo& image, int language, bool turned, std::vector<Picture>& out) {
  if (!image.captions.empty() && image.frames == 2) {
    out.push_back(Picture{image.name, std::clamp(language, 0, 1), 1, turned});
    return;
  }
  for (int frame = 0; frame < image.frames; ++frame) out.push_back(Picture{image.name, frame, 1, turned});
}

bool starts_with(std::string_view name, std::string_view stem) { return name.substr(0, stem.size()) == stem; }

}  // namespace

const ImageCatalogue& game_images() {
  // Built once, on first use, and never changed after.
  static const ImageCatalogue catalogue{
      match_screen::images(),        computer::images(),   menu::images(), shell::images(),
      match_screen::lesson_images(), shell::focus_images()};
  return catalogue;
}

void menu_pictures(const GameGlobals& g, std::vector<Picture>& out) {
  for (const ImageInfo& image : menu::images()) every_frame(image, g.language, false, out);
  match_screen::lesson_pictures(g, menu::kLessonScale, out);
}

void match_pictures(const GameGlobals& g, bool ending, std::array<int, 2> stores, std::vector<Picture>& out) {
  // Shown only at the round's end, which comes seconds after it is known.
  constexpr std::string_view kEnding[] = {"gameover_panel", "banner_win", "banner_lose", "banner_draw",
                                          "banner_over",    "result",     "score_list"};
  const int holes = g.play_hole_rule;
  // First what the match's first frames show, the board before all.
  out.push_back(Picture{board_image(holes), deck_index(g, holes)});
  const std::vector<Picture> first{{"seed_hole", std::min(holes, match_screen::kHoleSeedFrames - 1)},
                                   {"seed_store", 0},
                                   {"hand_batu"},
                                   {"hand_gunting"},
                                   {"hand_kertas"},
                                   {"hand_batu", 0, 1, true},
                                   {"hand_gunting", 0, 1, true},
                                   {"hand_kertas", 0, 1, true},
                                   {"score_display"},
                                   {"score_display", 0, 1, true},
                                   {"panel"},
                                   {"panel", 0, 1, true}};
  out.insert(out.end(), first.begin(), first.end());
  // Then the panels and banners, and last the seeds of every count, the many small ones.
  for (const bool generated : {false, true}) {
    for (const std::span<const ImageInfo> table : {match_screen::images(), computer::images()}) {
      for (const ImageInfo& image : table) {
        if ((image.generate != nullptr) != generated) continue;
        const std::string_view name = image.name;
        // Only the board of this size, in its deck.
        if (starts_with(name, "board_")) continue;
        if (!ending && std::find(std::begin(kEnding), std::end(kEnding), name) != std::end(kEnding)) continue;
        if (name == "seed_store") {
          // A store only fills: the heaps from the smaller store's up to a dozen seeds past the larger's.
          // (From 40 seeds on, a heap a band of five.)
          const auto heap = [&](int seeds) {
            return std::clamp(seeds < 40 ? seeds : 40 + (seeds - 40) / 5, 0, image.frames - 1);
          };
          const int from = heap(std::min(stores[0], stores[1]));
          const int to = heap(std::max(stores[0], stores[1]) + 12);
          for (int frame = from; frame <= to; ++frame) out.push_back(Picture{name, frame});
          continue;
        }
        if (starts_with(name, "ring_")) {
          for (const int color : {safe_color_index(g.p1_color), safe_color_index(g.p2_color)})
            out.push_back(Picture{name, color});
          continue;
        }
        every_frame(image, g.language, false, out);
      }
    }
  }
}

}  // namespace dakon
