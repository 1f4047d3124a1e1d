#include "shell/images.h"

#include <array>

namespace dakon::shell {
namespace {

constexpr std::array<ImageInfo, 1> kImages{{
    {"splash", 800, 280, 400, 140},
}};

}  // namespace

std::span<const ImageInfo> images() { return kImages; }

}  // namespace dakon::shell
