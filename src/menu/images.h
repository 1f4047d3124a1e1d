// The images the title menu places, with their sizes and words.
#pragma once

#include <span>

#include "engine/image_catalogue.h"

namespace dakon::menu {

std::span<const ImageInfo> images();

}  // namespace dakon::menu
