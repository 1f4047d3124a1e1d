#include "shell/images.h"

#include <array>

namespace dakon::shell {
namespace {

constexpr std::array kImages{
    ImageInfo{"splash", 800, 280, 400, 140},
    // The first-run language question: the language screen's two buttons.
    ImageInfo{"but_lang_eng", 200, 140, 100, 70, 1, nullptr, {}, false, "but_eng"},
    ImageInfo{"but_lang_ind", 200, 140, 100, 70, 1, nullptr, {}, false, "but_ind"},
    ImageInfo{"bumper_ornament", 150, 752, 0, 376, 1, nullptr, {}, false, "side_ornament"},
};

}  // namespace

std::span<const ImageInfo> images() { return kImages; }

}  // namespace dakon::shell
