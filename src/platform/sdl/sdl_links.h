// Link buttons open the system browser through SDL, never a shell, and only
// for web addresses.
#pragma once

#include <string_view>

#include "engine/platform.h"

namespace dakon {

// Whether the address is one the game hands to the browser.
bool is_web_address(std::string_view address);

class SdlLinks : public LinkOpener {
 public:
  void open(std::string_view address) override;
};

}  // namespace dakon
