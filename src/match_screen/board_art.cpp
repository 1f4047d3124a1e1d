#include "match_screen/board_art.h"

#include <array>
#include <cstdio>

namespace dakon::match_screen {
namespace {

constexpr std::array<Color, 8> kColors{{{0, 24, 102},
                                        {102, 5, 0},
                                        {30, 102, 5},
                                        {192, 160, 15},
                                        {239, 239, 239},
                                        {48, 48, 48},
                                        {219, 149, 149},
                                        {141, 2, 154}}};

std::string hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" +
         body + "</svg>";
}

std::string heap(int w, int h, int count) {
  std::string body;
  for (int k = 0; k < count && k < 40; ++k) {
    const int x = w / 2 - 30 + (k * 17) % 60, y = h / 2 - 30 + (k * 29) % 60;
    body += "<ellipse cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
            "\" rx=\"8\" ry=\"6\" fill=\"#f4ebd6\" stroke=\"#c9a878\"/>";
  }
  return svg(w, h, body);
}

}  // namespace

Color player_color(int index) {
  return kColors[static_cast<std::size_t>(index >= 0 && index < 8 ? index : 0)];
}

std::string hole_seeds_svg(int count) { return heap(116, 116, count); }
std::string store_seeds_svg(int frame) { return heap(132, 300, frame); }

std::string pick_ring_svg(int color) {
  return svg(132, 132,
             "<circle cx=\"66\" cy=\"66\" r=\"60\" fill=\"none\" stroke-width=\"8\" stroke=\"" +
                 hex(player_color(color)) + "\"/>");
}

std::string hand_ring_svg(int color) {
  return svg(200, 200,
             "<circle cx=\"100\" cy=\"100\" r=\"92\" fill=\"none\" stroke-width=\"12\" stroke=\"" +
                 hex(player_color(color)) + "\"/>");
}

std::string track_svg(int color) {
  return svg(1000, 150,
             "<rect x=\"10\" y=\"40\" width=\"980\" height=\"70\" rx=\"35\" fill=\"" +
                 hex(player_color(color)) + "\" fill-opacity=\"0.35\"/>");
}

}  // namespace dakon::match_screen
