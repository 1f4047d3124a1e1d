#include "platform/sdl/sdl_links.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace dakon {
namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool is_name(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_name_char);
}

// A path as a URL writes it: every byte but the unreserved ones and '/' as %XX.
std::string url_path(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    if (is_name_char(c) || c == '.' || c == '~' || c == '/') {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      ((out += '%') += kHex[byte >> 4]) += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace

bool is_web_address(std::string_view address) {
  for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
    if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

bool is_own_page(std::string_view link) {
  const std::string_view file = link.substr(0, link.find('#'));
  constexpr std::string_view kHtml = ".html";
  if (!file.ends_with(kHtml) || !is_name(file.substr(0, file.size() - kHtml.size()))) return false;
  return file.size() == link.size() || is_name(link.substr(file.size() + 1));
}

std::optional<std::string> browser_address(std::string_view link, const std::string& data_folder,
                                           const FileTest& is_file) {
  if (is_web_address(link)) return std::string(link);
  if (!is_own_page(link) || !data_folder.starts_with('/') || !data_folder.ends_with('/')) return std::nullopt;
  const std::size_t part = std::min(link.find('#'), link.size());
  const std::string file = data_folder + std::string(link.substr(0, part));
  if (!is_file(file)) return std::nullopt;
  return "file://" + url_path(file) + std::string(link.substr(part));
}

void SdlLinks::open(std::string_view address) {
#ifndef __EMSCRIPTEN__
  // The input lets go of a button held while the window loses the focus
  // (another window came up): that is no tap of the player's, and a link
  // asked for on it is not opened.
  if (!SDL_GetKeyboardFocus()) return;
#endif
#ifdef __EMSCRIPTEN__
  // The browser's game opens its own pages beside itself, by their names.
  const std::optional<std::string> url =
      is_web_address(address) || is_own_page(address) ? std::optional<std::string>(address) : std::nullopt;
#else
  const std::optional<std::string> url = browser_address(address, data_folder(), [](const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
  });
#endif
  if (!url) {
    SDL_Log("dakon: no page to open for %.*s (not installed?)", static_cast<int>(address.size()),
            address.data());
    return;
  }
  if (SDL_OpenURL(url->c_str()) != 0) SDL_Log("dakon: could not open %s: %s", url->c_str(), SDL_GetError());
}

}  // namespace dakon
