#include "platform/sdl/sdl_links.h"

#include <gtest/gtest.h>

#include <set>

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

// The game's own page opens as a file beside the game, found as the art is;
// anything that is neither a web address nor a page of its own by its bare
// name opens nothing, and neither does a page that is not there.
TEST(SdlLinks, AnOwnPageOpensAsTheFileInTheDataFolderWhenItIsThere) {
  const std::set<std::string> files{"/usr/share/dakon/about.html", "/opt/my games/dakon/about.html"};
  const auto is_file = [&](const std::string& path) { return files.contains(path); };
  const struct {
    const char* link;
    std::string folder;
    std::optional<std::string> opened;
  } cases[] = {
      {"https://example.org/x", "/usr/share/dakon/", "https://example.org/x"},
      {"about.html", "/usr/share/dakon/", "file:///usr/share/dakon/about.html"},
      {"about.html#makers", "/usr/share/dakon/", "file:///usr/share/dakon/about.html#makers"},
      {"about.html#games", "/opt/my games/dakon/", "file:///opt/my%20games/dakon/about.html#games"},
      {"about.html#makers", "/home/u/dakon/", std::nullopt},  // not installed there
      {"about.html#makers", "share/dakon/", std::nullopt},    // never from the working folder
      {"../about.html", "/usr/share/dakon/", std::nullopt},
      {"/usr/share/dakon/about.html", "/usr/share/dakon/", std::nullopt},
      {"about.htm", "/usr/share/dakon/", std::nullopt},
      {".html", "/usr/share/dakon/", std::nullopt},
      {"about.html#", "/usr/share/dakon/", std::nullopt},
      {"about.html#a b", "/usr/share/dakon/", std::nullopt},
      {"file:///usr/share/dakon/about.html", "/usr/share/dakon/", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(browser_address(c.link, c.folder, is_file), c.opened) << c.link;
}

}  // namespace
}  // namespace dakon
