// The game as it is installed. `cmake --install` into a fresh prefix lays out
// what desktops and Debian expect and no font; the desktop entry, the
// AppStream entry and the manual page pass their validators and name each
// other's files; the installed game, started from another folder, finds its
// art and fonts, draws, and closes on SIGTERM; the .deb holds the same files
// under /usr and names its dependencies.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/processes.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

const int kIconSizes[] = {48, 128, 256};

// Every file an install holds, relative to its prefix.
std::set<std::string> expected_files() {
  std::set<std::string> files{
      "bin/dakon",
      "share/applications/dakon.desktop",
      "share/metainfo/dakon.metainfo.xml",
      "share/man/man6/dakon.6.gz",
      "share/icons/hicolor/scalable/apps/dakon.svg",
      "share/dakon/about.html",
  };
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    files.insert("share/icons/hicolor/" + folder + "/apps/dakon.png");
  }
  for (const auto& entry : fs::directory_iterator(fs::path(DAKON_ASSETS_DIR) / "images")) {
    if (entry.path().extension() == ".svg")
      files.insert("share/dakon/images/" + entry.path().filename().string());
  }
  return files;
}

std::set<std::string> files_under(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

// The value of the first `Key=` line of a desktop entry.
std::string desktop_key(const std::string& entry, const std::string& key) {
  std::istringstream in(entry);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  }
  return "";
}

// The text of the first element named so.
std::string xml_element(const std::string& xml, const std::string& element) {
  std::smatch match;
  if (std::regex_search(xml, match, std::regex("<" + element + "(?: [^>]*)?>([^<]*)</"))) return match[1];
  return "";
}

// A build installed into a fresh prefix.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    const Ran ran = run_program(
        {.argv = {DAKON_CMAKE, "--install", DAKON_BUILD_DIR, "--prefix", prefix().string()}}, dir_.path());
    ASSERT_EQ(ran.exit_status, 0) << ran.out << ran.err;
  }
  fs::path prefix() const { return dir_.path() / "prefix"; }

  TempDir dir_;
};

TEST_F(Installed, HoldsTheGameItsArtAndDesktopFilesAndNoFont) {
  EXPECT_EQ(files_under(prefix()), expected_files());
  EXPECT_EQ(::access((prefix() / "bin/dakon").c_str(), X_OK), 0);
  for (const int size : kIconSizes) {
    SCOPED_TRACE(std::to_string(size) + " px icon");
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    SDL_Surface* loaded = IMG_Load((prefix() / "share/icons/hicolor" / folder / "apps/dakon.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* icon = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, size);
    EXPECT_EQ(icon->h, size);
    // Drawn from the art: gradients and shells, not a blank or one flat colour.
    std::set<Uint32> colours;
    for (int y = 0; y < icon->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(icon->pixels) + y * icon->pitch);
      colours.insert(row, row + icon->w);
    }
    EXPECT_GT(colours.size(), 200u);
    SDL_FreeSurface(icon);
  }
}

TEST_F(Installed, DesktopEntryAppStreamAndManualPagePassTheirValidatorsAndAgree) {
  const fs::path desktop = prefix() / "share/applications/dakon.desktop";
  const fs::path metainfo = prefix() / "share/metainfo/dakon.metainfo.xml";
  const fs::path manual = prefix() / "share/man/man6/dakon.6.gz";
  const struct {
    const char* program;
    std::vector<std::string> args;
    bool silent;  // prints nothing at all when the file is good; else only its exit status tells
  } validators[] = {
      // Warnings and hints leave its exit status at 0.
      {"desktop-file-validate", {desktop.string()}, true},
      {"appstreamcli", {"validate", "--no-net", metainfo.string()}, false},
      // As Debian's checks read a manual page: every troff warning is printed, on stderr.
      {"man", {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", manual.string()}, false},
  };
  std::string missing;
  for (const auto& v : validators) {
    if (program_on_path(v.program).empty()) missing += std::string(" ") + v.program;
  }
  if (!missing.empty()) GTEST_SKIP() << "not installed:" << missing << " (scripts/setup.sh installs them)";
  for (const auto& v : validators) {
    SCOPED_TRACE(v.program);
    Spawn spawn{.argv = {program_on_path(v.program)},
                .set_env = {"LC_ALL=C.UTF-8", "MANROFFSEQ=", "MANWIDTH=80"}};
    spawn.argv.insert(spawn.argv.end(), v.args.begin(), v.args.end());
    const Ran ran = run_program(spawn, dir_.path());
    EXPECT_EQ(ran.exit_status, 0) << ran.out << ran.err;
    if (v.silent) {
      EXPECT_EQ(ran.out, "");
    }
    EXPECT_EQ(ran.err, "");
  }

  // The files name each other and the version as built.
  const std::string entry = read_text(desktop), xml = read_text(metainfo);
  const auto installed = [&](const fs::path& folder, const std::string& name) {
    return !name.empty() && fs::is_regular_file(prefix() / folder / name);
  };
  EXPECT_TRUE(installed("bin", desktop_key(entry, "Exec"))) << entry;
  const std::string icon = desktop_key(entry, "Icon");
  EXPECT_TRUE(installed("share/icons/hicolor/scalable/apps", icon + ".svg")) << entry;
  for (const int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_TRUE(installed("share/icons/hicolor/" + folder + "/apps", icon + ".png")) << folder;
  }
  EXPECT_TRUE(installed("share/applications", xml_element(xml, "launchable"))) << xml;
  EXPECT_TRUE(installed("bin", xml_element(xml, "binary"))) << xml;
  EXPECT_NE(xml.find("<release version=\"" DAKON_VERSION "\""), std::string::npos);
  const Ran page = run_program(
      {.argv = {program_on_path("man"), "-l", manual.string()}, .set_env = {"LC_ALL=C.UTF-8", "MANWIDTH=80"}},
      dir_.path());
  EXPECT_NE(page.out.find("dakon " DAKON_VERSION), std::string::npos) << page.out;
  EXPECT_EQ(xml.find('@'), std::string::npos) << "a placeholder left in the AppStream entry";
  // No address the game does not have.
  EXPECT_EQ(xml.find("http"), std::string::npos) << xml;
  EXPECT_EQ(page.out.find('@'), std::string::npos) << "a placeholder left in the manual page";
}

TEST_F(Installed, GameRunsFromAnotherFolderDrawsAndClosesOnSigterm) {
  const std::string xvfb = program_on_path("Xvfb");
  if (xvfb.empty())
    GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it); the game needs an X display";
  fs::create_directories(dir_.path() / "screen");
  VirtualDisplay display(xvfb, dir_.path() / "screen");
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start:\n" << display.log();

  // A home of its own, and nothing of the test's environment that would point the game elsewhere.
  const fs::path home = dir_.path() / "home";
  fs::create_directories(home);
  Child game(
      {.argv = {(prefix() / "bin/dakon").string()},
       .set_env =
           {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
            "HOME=" + home.string(),
            // Slow unwinding reaches the system library that called into a driver unloaded before exit.
            std::string("LSAN_OPTIONS=suppressions=") + DAKON_LSAN_SUPPRESSIONS + ":fast_unwind_on_malloc=0"},
       .unset_env = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"},
       .cwd = "/",
       .out = dir_.path() / "game.log"});
  ASSERT_TRUE(game.started());
  // The splash's art shows in hundreds of colours; a screen the game has not drawn on has one.
  constexpr std::size_t kDrawn = 500;
  std::size_t colours = 0;
  for (const auto until = Clock::now() + 60s; game.running() && colours < kDrawn && Clock::now() < until;) {
    std::this_thread::sleep_for(100ms);
    colours = display.colours_on_screen().value_or(0);
  }
  ASSERT_TRUE(game.running()) << "the game ended by itself:\n" << read_text(dir_.path() / "game.log");
  EXPECT_GE(colours, kDrawn) << "the game drew nothing on the screen";
  game.signal(SIGTERM);
  const std::optional<int> status = game.wait(60s);
  const std::string log = read_text(dir_.path() / "game.log");
  ASSERT_TRUE(status) << "the game did not close on SIGTERM:\n" << log;
  ASSERT_TRUE(WIFEXITED(*status)) << "killed by signal " << WTERMSIG(*status) << ":\n" << log;
  EXPECT_EQ(WEXITSTATUS(*status), 0) << log;

  // Its art found beside it, its fonts where Debian's packages put them, its settings in the home.
  EXPECT_EQ(log.find("no artwork"), std::string::npos) << log;
  EXPECT_EQ(log.find(": no file"), std::string::npos) << log;
  EXPECT_NE(log.find("dakon: fonts: sans "), std::string::npos) << log;
  for (const char* font :
       {"truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf",
        "opentype/league-spartan/LeagueSpartan-Bold.otf", "truetype/comfortaa/Comfortaa-Bold.ttf"}) {
    const std::string path = std::string("/usr/share/fonts/") + font;
    if (fs::exists(path)) {
      EXPECT_NE(log.find(path), std::string::npos) << log;
    }
  }
  EXPECT_TRUE(fs::is_directory(home / ".local/share/dakon/dakon")) << log;
}

// The .deb is made from the normal build only: a sanitizer build's binary is no thing to ship.
TEST(DebianPackage, HoldsTheInstallUnderUsrAndNamesItsDependencies) {
  if (DAKON_SANITIZED) GTEST_SKIP() << "the sanitizer build makes no package";
  for (const char* tool : {"dpkg", "dpkg-deb", "dpkg-shlibdeps"}) {
    if (program_on_path(tool).empty())
      GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
  }
  TempDir dir;
  const Ran made =
      run_program({.argv = {DAKON_CPACK, "--config", std::string(DAKON_BUILD_DIR) + "/CPackConfig.cmake",
                            "-B", dir.path().string()}},
                  dir.path());
  ASSERT_EQ(made.exit_status, 0) << made.out << made.err;
  std::string arch = run_program({.argv = {program_on_path("dpkg"), "--print-architecture"}}, dir.path()).out;
  arch.erase(arch.find_last_not_of("\n") + 1);
  const fs::path deb = dir.path() / ("dakon_" DAKON_VERSION "_" + arch + ".deb");
  ASSERT_TRUE(fs::exists(deb)) << made.out;

  const Ran info = run_program({.argv = {program_on_path("dpkg-deb"), "--info", deb.string()}}, dir.path());
  ASSERT_EQ(info.exit_status, 0) << info.err;
  std::map<std::string, std::string> control;
  std::istringstream lines(info.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch field;
    if (std::regex_match(line, field, std::regex(" ([A-Za-z-]+): (.*)"))) control[field[1]] = field[2];
  }
  EXPECT_EQ(control["Package"], "dakon");
  EXPECT_EQ(control["Version"], DAKON_VERSION);
  EXPECT_EQ(control["Architecture"], arch);
  EXPECT_EQ(control["Section"], "games");
  EXPECT_FALSE(control["Maintainer"].empty());
  EXPECT_FALSE(control["Description"].empty());
  // The font packages by name; the libraries as dpkg-shlibdeps found them in the binary.
  std::set<std::string> depends;
  std::istringstream list(control["Depends"]);
  for (std::string item; std::getline(list, item, ',');) {
    const auto start = item.find_first_not_of(' ');
    depends.insert(item.substr(start, item.find_first_of(" (", start) - start));
  }
  for (const char* package :
       {"fonts-dejavu-core", "fonts-league-spartan", "fonts-comfortaa", "libc6", "libsdl2-2.0-0",
        "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0"}) {
    EXPECT_TRUE(depends.contains(package)) << package << " is not among: " << control["Depends"];
  }

  const Ran contents =
      run_program({.argv = {program_on_path("dpkg-deb"), "--contents", deb.string()}}, dir.path());
  ASSERT_EQ(contents.exit_status, 0) << contents.err;
  std::set<std::string> files;
  std::istringstream entries(contents.out);
  for (std::string line; std::getline(entries, line);) {
    if (line.empty() || line.front() == 'd') continue;
    const std::string path = line.substr(line.rfind(' ') + 1);
    EXPECT_TRUE(path.starts_with("./usr/")) << path;
    files.insert(path.substr(std::string("./usr/").size()));
  }
  EXPECT_EQ(files, expected_files());
}

}  // namespace
}  // namespace dakon
