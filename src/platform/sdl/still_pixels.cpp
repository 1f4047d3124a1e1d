#include "platform/sdl/still_pixels.h"

#include <algorithm>
#include <array>
#include <vector>

namespace dakon {
namespace {

constexpr std::uint32_t kNearlyOpaque = 248;

}  // namespace

SDL_Rect straighten(std::uint32_t* pixels, int w, int h, int pitch, int cell) {
  if (w <= 0 || h <= 0 || cell <= 0) return SDL_Rect{0, 0, 0, 0};
  const int cols = w / cell, rows = h / cell;
  // Per cell: whether every pixel in it is opaque.
  std::vector<std::uint8_t> solid(static_cast<std::size_t>(std::max(cols, 0)) * std::max(rows, 0), 1);
  // 255 / a in 16.16, so that each channel is one multiply.
  static const auto inverse = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t a = 1; a < 256; ++a) t[a] = (255u << 16) / a;
    return t;
  }();
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    std::uint8_t* cells =
        rows > 0 && y / cell < rows ? &solid[static_cast<std::size_t>(y / cell) * cols] : nullptr;
    for (int x = 0; x < w; ++x) {
      // Eight opaque pixels at a time, as most are.
      if ((x & 7) == 0 && x + 8 <= w) {
        std::uint32_t all = row[x];
        for (int k = 1; k < 8; ++k) all &= row[x + k];
        if (all >= 0xff000000u) {
          x += 7;
          continue;
        }
      }
      const std::uint32_t p = row[x];
      if (p >= 0xff000000u) continue;
      const std::uint32_t a = p >> 24;
      if (a >= kNearlyOpaque) {
        // The renderer's turned copies leave a little less than full cover over opaque pixels.
        row[x] = p | 0xff000000u;
        continue;
      }
      if (cells && x / cell < cols) cells[x / cell] = 0;
      if (a == 0) continue;
      const std::uint32_t k = inverse[a];
      const auto un = [k](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * k + 0x8000) >> 16); };
      row[x] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
    }
  }
  // The largest all-solid rectangle of cells: row by row, the height of
  // solid cells above each column, and the widest span under each height.
  std::vector<int> height(static_cast<std::size_t>(cols) + 1, 0), stack;
  long best = 0;
  SDL_Rect core{0, 0, 0, 0};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c)
      height[c] = solid[static_cast<std::size_t>(r) * cols + c] ? height[c] + 1 : 0;
    stack.clear();
    for (int c = 0; c <= cols; ++c) {
      const int here = c < cols ? height[c] : 0;
      while (!stack.empty() && height[stack.back()] >= here) {
        const int top = height[stack.back()];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long size = static_cast<long>(top) * (c - left);
        if (size > best) {
          best = size;
          core = SDL_Rect{left * cell, (r - top + 1) * cell, (c - left) * cell, top * cell};
        }
      }
      stack.push_back(c);
    }
  }
  return core;
}

}  // namespace dakon
