// Link buttons open the system browser through SDL, never a shell: a web
// address as it is, or a page of the game's own by its name
// ("about.html#makers"), which the desktop finds in the game's data folder
// and the browser's page beside itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.h"
#include "platform/sdl/game_files.h"

namespace dakon {

// Whether the address is one the game hands to the browser.
bool is_web_address(std::string_view address);
// Whether the link names a page of the game's own: a file name of letters,
// digits, '-' and '_' ending in ".html", and maybe a "#part" of the same.
bool is_own_page(std::string_view link);
// What the browser is given for a link: a web address as it is; a page of
// the game's own as the file:// address of that file in `data_folder` (an
// absolute path ending in '/'), when the file is there; else nothing.
std::optional<std::string> browser_address(std::string_view link, const std::string& data_folder,
                                           const FileTest& is_file);

class SdlLinks : public LinkOpener {
 public:
  void open(std::string_view address) override;
};

}  // namespace dakon
