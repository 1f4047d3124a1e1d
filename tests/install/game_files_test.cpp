// Where the game looks for its artwork and its fonts, by tables over made-up
// file systems, and what it draws with when a font it found will not open.
#include "platform/sdl/game_files.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/game_images.h"
#include "match_screen/hand_game.h"
#include "menu/menu_system.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/sdl/sdl_links.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

// A file test over a fixed set of paths that remembers every path it was asked about.
struct FakeFiles {
  std::set<std::string> present;
  // Lets a test check which paths were tried, including those that were not found.
  std::vector<std::string> asked;
  // The returned function captures this object by pointer, so the FakeFiles must outlive it and
  // stay where it is.
  FileTest test() {
    return [this](const std::string& path) {
      asked.push_back(path);
      return present.contains(path);
    };
  }
};

TEST(DataFolder, IsFoundFromTheBinarysPlaceNeverFromTheWorkingFolder) {
  // With an empty base path the list holds one candidate, the compiled-in folder. Taking it from
  // the function keeps the cases right for whatever prefix the build was given.
  const std::string installed = data_folder_candidates("").back();
  ASSERT_EQ(data_folder_candidates("").size(), 1u);
  ASSERT_TRUE(installed.starts_with("/") && installed.ends_with("/dakon/")) << installed;
  const struct {
    const char* what;
    std::string base;
    // These are the images folders that exist, while found is the data folder above them: with
    // /opt/dakon/share/dakon/images present, the answer is /opt/dakon/share/dakon/.
    std::set<std::string> folders;
    std::string found;
  } cases[] = {
      {"the build tree",
       "/home/u/dakon/build/bin/",
       {"/home/u/dakon/build/share/dakon/images"},
       "/home/u/dakon/build/share/dakon/"},
      {"an install under another prefix, before the compiled-in one",
       "/opt/dakon/bin/",
       {"/opt/dakon/share/dakon/images", installed + "images"},
       "/opt/dakon/share/dakon/"},
      {"a binary copied away from its data", "/home/u/bin/", {installed + "images"}, installed},
      {"no base path", "", {installed + "images"}, installed},
      // A working folder that holds the art is never looked at.
      {"nothing anywhere", "/opt/dakon/bin/", {"share/dakon/images", "images", "assets/images"}, installed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFiles files{c.folders, {}};
    // When no candidate holds images the last one is still returned, as the final case shows, so
    // the result is a usable path for messages rather than an empty string.
    EXPECT_EQ(pick_data_folder(data_folder_candidates(c.base), files.test()), c.found);
    // Every path asked about is checked, not just the one picked, because a relative path would be
    // resolved against the working folder.
    for (const std::string& path : files.asked) EXPECT_TRUE(path.starts_with("/")) << path;
  }
}

// Neither link button leads to a dead page: each opens a web address named
// at build time, or the part of the game's own page that lies beside the
// art (an install puts it there as the build tree does).
TEST(DataFolder, HoldsThePageEveryLinkButtonOpens) {
  const auto is_file = [](const std::string& path) { return std::filesystem::is_regular_file(path); };
  for (const std::string_view link : {kSocialPage, kPromotedGame}) {
    SCOPED_TRACE(std::string(link));
    const std::optional<std::string> url = browser_address(link, data_folder(), is_file);
    ASSERT_TRUE(url) << "no page to open in " << data_folder();
    // A web address is not fetched; it is enough that one was returned. The checks below read the
    // local page from disk.
    if (is_web_address(link)) continue;
    ASSERT_TRUE(url->starts_with("file://" + data_folder() + "about.html")) << *url;
    std::ifstream in(data_folder() + "about.html");
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    // A link ending in #top, for example, needs an element with id="top" in the page. Without it a
    // browser would open the page but not go to that part.
    const std::size_t part = link.find('#');
    if (part != std::string_view::npos) {
      EXPECT_NE(page.find("id=\"" + std::string(link.substr(part + 1)) + "\""), std::string::npos);
    }
    // A page of its own: nothing fetched from elsewhere, no address the game does not have.
    EXPECT_EQ(page.find("src=\"http"), std::string::npos);
    EXPECT_EQ(page.find(".example"), std::string::npos);
    // One @ anywhere fails the test, so the page can hold neither a mail address nor a style rule
    // such as @media.
    EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder left in the page";
  }
}

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, not
// an error, so a caller that needs the content has to check for it.
std::string slurp_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A picture that cannot be drawn whole is named at start-up: a file cut
// short (the rasterizer would draw the part before the cut and say nothing),
// tags out of order, or no SVG at all. Sound files pass, whatever XML they use.
TEST(Pictures, OneThatCannotBeDrawnWholeIsNamed) {
  const std::string board = slurp_file(std::string(DAKON_ASSETS_DIR) + "/images/board_7-0.svg");
  // The cut cases below are slices of this text, so a missing or nearly empty file has to stop the
  // test here instead of producing misleading faults.
  ASSERT_GT(board.size(), 1000u);
  const std::string closing = "</svg>";
  // The last two cuts of the board differ by three characters. Cutting at rfind(closing) removes
  // the whole end tag, so the picture "ends before </svg>"; adding 3 keeps "</s", so the fault is
  // a tag cut short. For tags out of order, </g> arrives while <rect> is the innermost open tag,
  // and the message names both.
  const struct {
    std::string what, svg;
    const char* fault;  // part of what is said; nothing when it is sound
  } cases[] = {
      {"the board as shipped", board, nullptr},
      {"comments, declarations, data, quoted '>'",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE svg>\n<!-- <g> > -->\n<svg:svg a=\"1 > 0\" b='\"/>'>"
       "<![CDATA[ </g> ]]><g/><text>x</text></svg:svg>\n<!-- done -->\n",
       nullptr},
      {"cut in its first tenth", board.substr(0, board.size() / 10), "is cut short"},
      {"cut halfway", board.substr(0, board.size() / 2), "is cut short"},
      {"cut just before its end", board.substr(0, board.rfind(closing)), "ends before </svg>"},
      {"cut inside its last tag", board.substr(0, board.rfind(closing) + 3), "is cut short inside </s"},
      {"tags out of order", "<svg><g><rect></g></rect></svg>", "closes </g> where <rect> is open"},
      {"a second picture after it", "<svg></svg><svg></svg>", "a second root"},
      {"text after it", "<svg></svg>junk", "text after its end"},
      {"empty", "", "holds no picture"},
      {"no XML at all", "GIF89a\x01\x02", "text before its first tag"},
      {"another document", "<html><body/></html>", "its root is <html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> fault = svg_fault(c.svg);
    if (!c.fault) {
      // The streamed message is evaluated only if the check fails, and then fault holds a value,
      // so an empty optional is not dereferenced.
      EXPECT_EQ(fault, std::nullopt) << *fault;
    } else {
      ASSERT_TRUE(fault);
      // Only part of the message is compared, so the words around it may change without breaking
      // the case.
      EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
  }
}

TEST(Pictures, TheStartUpCheckNamesTheDamagedFilesOnly) {
  TempDir dir;
  const std::string folder = dir.path().string() + "/";
  // "dial" has two frames and so two files, of which only the second is damaged below. This shows
  // that the check goes through frames and not just images.
  constexpr std::array<ImageInfo, 4> table{
      {{"ok", 10, 10, 5, 5}, {"gone", 10, 10, 5, 5}, {"dial", 10, 10, 5, 5, 2}, {"cut", 10, 10, 5, 5}}};
  const ImageCatalogue images{table};
  const std::string square =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
  // Each temporary stream closes at the end of its statement, so the files are complete on disk
  // before picture_faults reads them.
  std::ofstream(folder + "ok.svg") << square;
  std::ofstream(folder + "dial-0.svg") << square;
  // Sixty characters end inside the opening svg tag, in the middle of the height value. The cut on
  // the next line drops "vg>" and ends inside the closing tag, so both are reported as cut short.
  std::ofstream(folder + "dial-1.svg") << square.substr(0, 60);
  std::ofstream(folder + "cut.svg") << square.substr(0, square.size() - 3);
  const std::vector<std::string> faults = picture_faults(images, folder);
  // No file was written for "gone", yet only two faults are expected: a missing file is not
  // reported as a damaged one.
  ASSERT_EQ(faults.size(), 2u);
  // Faults come in table order, and the frame number counts from 0 as in the file name.
  EXPECT_TRUE(faults[0].starts_with("dial frame 1: " + folder + "dial-1.svg is cut short")) << faults[0];
  EXPECT_TRUE(faults[1].starts_with("cut frame 0: " + folder + "cut.svg is cut short")) << faults[1];

  // None of the game's own art is taken for damaged.
  const std::vector<std::string> shipped =
      picture_faults(game_images(), std::string(DAKON_ASSETS_DIR) + "/images/");
  EXPECT_TRUE(shipped.empty()) << shipped.front();
}

TEST(FontFolders, ComeFromTheAbsoluteFreedesktopDataFolders) {
  // Unset and empty both give the two default folders. Otherwise order is kept, fonts/ is joined
  // with a single slash whether or not the entry ends in one, and entries that are empty or
  // relative are dropped: of the four in "share::./x:/usr/share" only the last remains.
  const struct {
    const char* xdg_data_dirs;
    std::vector<std::string> folders;
  } cases[] = {
      {nullptr, {"/usr/local/share/fonts/", "/usr/share/fonts/"}},
      {"", {"/usr/local/share/fonts/", "/usr/share/fonts/"}},
      {"/opt/share:/usr/share/", {"/opt/share/fonts/", "/usr/share/fonts/"}},
      {"share::./x:/usr/share", {"/usr/share/fonts/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg_data_dirs ? c.xdg_data_dirs : "(unset)");
    EXPECT_EQ(system_font_folders(c.xdg_data_dirs), c.folders);
  }
}

constexpr const char* kLocal = "/usr/local/share/fonts/";
constexpr const char* kShare = "/usr/share/fonts/";
// These four are paths below a font folder. Both folders above end in a slash, so plain
// concatenation gives the full file name.
const std::string kSans = "truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kSpartan = "opentype/league-spartan/LeagueSpartan-Bold.otf";
const std::string kComfortaa = "truetype/comfortaa/Comfortaa-Bold.ttf";

TEST(Fonts, EachFaceTakesItsOwnFileOrTheStandInsInOrder) {
  const std::string s = kShare, l = kLocal;
  // A missing display or numbers face takes the bold file, and the plain sans file if there is no
  // bold. Sans in turn takes bold when that is all there is. The League Spartan file serves
  // display only: in the sixth case numbers goes to bold although Spartan is present.
  const struct {
    const char* what;
    std::set<std::string> present;
    FontFiles found;  // sans, sans bold, display, numbers
    // Fragments that must occur in the description, not the whole line.
    std::vector<std::string> told;
  } cases[] = {
      {"every Debian font package",
       {s + kSans, s + kBold, s + kSpartan, s + kComfortaa},
       {s + kSans, s + kBold, s + kSpartan, s + kComfortaa},
       {"fonts: sans " + s + kSans + "; sans bold " + s + kBold + "; display " + s + kSpartan + "; numbers " +
        s + kComfortaa}},
      {"no League Spartan",
       {s + kSans, s + kBold, s + kComfortaa},
       {s + kSans, s + kBold, s + kBold, s + kComfortaa},
       {"display " + s + kBold + " in place of LeagueSpartan-Bold.otf (install fonts-league-spartan)"}},
      {"no Comfortaa",
       {s + kSans, s + kBold, s + kSpartan},
       {s + kSans, s + kBold, s + kSpartan, s + kBold},
       {"numbers " + s + kBold + " in place of Comfortaa-Bold.ttf (install fonts-comfortaa)"}},
      {"DejaVu Sans alone",
       {s + kSans},
       {s + kSans, s + kSans, s + kSans, s + kSans},
       {"sans bold " + s + kSans + " in place of DejaVuSans-Bold.ttf (install fonts-dejavu-core)"}},
      {"no font at all",
       {},
       {"", "", "", ""},
       {"sans none, its texts are not drawn (install fonts-dejavu-core)",
        "numbers none, its texts are not drawn (install fonts-comfortaa)"}},
      {"a face's own file in a later folder before a stand-in in an earlier one",
       {l + kBold, s + kSpartan},
       {l + kBold, l + kBold, s + kSpartan, l + kBold},
       {"display " + s + kSpartan + ";"}},
      {"the same file in two folders: the first folder's",
       {l + kComfortaa, s + kComfortaa, s + kSans},
       {s + kSans, s + kSans, s + kSans, l + kComfortaa},
       {"numbers " + l + kComfortaa}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFiles files{c.present, {}};
    const FontFiles found = find_fonts({kLocal, kShare}, files.test());
    EXPECT_EQ(found, c.found);
    const std::string line = describe_fonts(found);
    for (const std::string& part : c.told) EXPECT_NE(line.find(part), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
  }
}

// How many pixels of the surface differ from its top-left one, which no text covers.
int drawn_pixels(SDL_Surface* surface) {
  // SDL requires the lock around direct pixel access for surfaces that need locking, and it costs
  // nothing on the others.
  SDL_LockSurface(surface);
  // Reading the surface as one run of w * h values needs 32-bit pixels and rows without padding.
  // The surface made below fits: 640 pixels of 4 bytes are 2560 bytes a row.
  const auto* pixels = static_cast<const Uint32*>(surface->pixels);
  int drawn = 0;
  for (int i = 0; i < surface->w * surface->h; ++i) drawn += pixels[i] != pixels[0];
  SDL_UnlockSurface(surface);
  return drawn;
}

TEST(Fonts, AFaceWhoseFileWillNotOpenIsDrawnInTheBoldFaceEveryTime) {
  if (game_fonts()[static_cast<std::size_t>(FontFace::sans_bold)].empty())
    GTEST_SKIP() << "no DejaVu Sans Bold on this machine (scripts/setup.sh installs fonts-dejavu-core)";
  TempDir dir;
  const auto broken = dir.path() / "Broken-Bold.otf";
  // The file exists but holds no font, so a search for files would accept it and the failure comes
  // only when it is opened.
  std::ofstream(broken) << "not a font";
  FontFiles fonts = game_fonts();
  fonts[static_cast<std::size_t>(FontFace::display)] = broken.string();

  // SDL_ttf must be started before a font can be opened; TTF_Init returns 0 on success.
  ASSERT_EQ(TTF_Init(), 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 376, 32, SDL_PIXELFORMAT_ARGB8888);
  // The software renderer draws into the surface in memory, so no window is needed and the pixels
  // can be read back. If the surface could not be made the renderer stays null, and the check
  // below catches both failures.
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    // The enclosing block ends the drawer's life before the renderer is destroyed and SDL_ttf is
    // shut down, so anything it holds from either is released while both still work.
    SdlDrawer drawer(renderer, game_images(), data_folder() + "images/", fonts);
    // Two different words: the second is no copy of the first kept from before.
    for (const char* word : {"Dakon", "Congklak"}) {
      SCOPED_TRACE(word);
      DrawList list;
      list.clear = Color{10, 20, 30};
      DrawText text;
      text.text = word;
      text.font = Font{FontFace::display, 80};
      text.x = kCanvasCenter;
      text.y = kCanvasMiddle;
      list.text(text);
      drawer.draw_frame(list, View{}, DisplaySize{640, 376});
      // SDL may queue drawing commands, so they are flushed to the surface before its pixels are
      // counted.
      SDL_RenderFlush(renderer);
      EXPECT_GT(drawn_pixels(surface), 200);
    }
  }
  // The renderer goes first because it draws into the surface, which must exist for as long as the
  // renderer does.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
}

}  // namespace
}  // namespace dakon
