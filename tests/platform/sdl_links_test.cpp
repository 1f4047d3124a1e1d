#include "platform/sdl/sdl_links.h"

#include <gtest/gtest.h>

namespace dakon {
namespace {

TEST(SdlLinks, OnlyWebAddressesGoToTheBrowser) {
  const struct {
    const char* address;
    bool web;
  } cases[] = {
      {"https://example.org/dakon", true},
      {"http://example.org", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {" https://example.org", false},
      {"httpsx://example.org", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_web_address(c.address), c.web) << c.address;
}

}  // namespace
}  // namespace dakon
