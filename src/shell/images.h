// The images of the application's shell: the start-up screen's splash.
#pragma once

#include <span>

#include "engine/image_catalogue.h"

namespace dakon::shell {

std::span<const ImageInfo> images();

}  // namespace dakon::shell
