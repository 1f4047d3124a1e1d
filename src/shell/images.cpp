#include "shell/images.h"

#include <array>

namespace dakon::shell {
namespace {

// The game's one mark: the splash is the title menu's boat with its word,
// so the first picture a player sees is the one the menu keeps.
constexpr Caption kMark[]{
    {text_id("menu.title"), FontFace::display, 132, Color{242, 210, 122}, 310, 150, 440}};

constexpr std::array kImages{
    ImageInfo{"splash", 620, 260, 310, 130, 1, nullptr, kMark, false, "title"},
    // The first-run language question: the language screen's two buttons.
    ImageInfo{"but_lang_eng", 200, 140, 100, 70, 1, nullptr, {}, false, "but_eng"},
    ImageInfo{"but_lang_ind", 200, 140, 100, 70, 1, nullptr, {}, false, "but_ind"},
    ImageInfo{"bumper_ornament", 150, 3008, 0, 1504, 1, nullptr, {}, false, "side_ornament"},
};

}  // namespace

std::span<const ImageInfo> images() { return kImages; }

}  // namespace dakon::shell
