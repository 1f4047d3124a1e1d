#include "platform/sdl/sdl_links.h"

#include <SDL.h>

#include <string>

namespace dakon {

bool is_web_address(std::string_view address) {
  for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
    if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

void SdlLinks::open(std::string_view address) {
  if (!is_web_address(address)) return;
  const std::string url(address);
  if (SDL_OpenURL(url.c_str()) != 0) SDL_Log("dakon: could not open %s: %s", url.c_str(), SDL_GetError());
}

}  // namespace dakon
