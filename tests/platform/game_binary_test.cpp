// The game itself, started on a virtual X display as on a desktop and closed
// with SIGTERM as a desktop closes it. In the sanitizer build its exit status
// includes the leak check, with system libraries' leaks suppressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/demo.h"
#include "platform/headless/json.h"
#include "support/desktop.h"
#include "support/processes.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

// Slow unwinding reaches the system library that called into a driver unloaded before exit.
const std::string kLeakOptions =
    std::string("LSAN_OPTIONS=suppressions=") + DAKON_LSAN_SUPPRESSIONS + ":fast_unwind_on_malloc=0";

// Where the settings go by XDG_DATA_HOME: the folder it names when it is
// absolute; a relative one is ignored (the freedesktop rule), never a folder
// of the working folder.
TEST(GameBinary, KeepsItsSettingsWhereXdgSaysAndClosesWithStatusZeroOnSigterm) {
  const std::string xvfb = program_on_path("Xvfb");
  if (xvfb.empty())
    GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it); the game needs an X display";
  TempDir dir;
  VirtualDisplay screen(xvfb, dir.path());
  ASSERT_FALSE(screen.name().empty()) << "Xvfb did not start:\n" << screen.log();

  const fs::path home = dir.path() / "home", work = dir.path() / "work";
  const struct {
    const char* what;
    std::string data_home;
    fs::path settings;
  } cases[] = {
      {"absolute", (dir.path() / "data").string(), dir.path() / "data/dakon/dakon"},
      {"relative", "data", home / ".local/share/dakon/dakon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::remove_all(work);
    fs::create_directories(home);
    fs::create_directories(work);
    Child game(Spawn{.argv = {DAKON_GAME},
                     .set_env = {"DISPLAY=" + screen.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                 "HOME=" + home.string(), "XDG_DATA_HOME=" + c.data_home,
                                 "XDG_CACHE_HOME=" + (dir.path() / "cache").string(), kLeakOptions},
                     .cwd = work,
                     .out = dir.path() / "game.log"});
    ASSERT_TRUE(game.started());
    // The settings folder is made once the window and the audio are open.
    const auto until = Clock::now() + 60s;
    while (game.running() && !fs::exists(c.settings) && Clock::now() < until) {
      std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(game.running()) << "the game did not start:\n" << read_text(dir.path() / "game.log");
    std::this_thread::sleep_for(1s);  // a few frames drawn
    game.signal(SIGTERM);
    const std::optional<int> status = game.wait(60s);
    const std::string log = read_text(dir.path() / "game.log");
    ASSERT_TRUE(status) << "the game did not close on SIGTERM:\n" << log;
    ASSERT_TRUE(WIFEXITED(*status)) << "killed by signal " << WTERMSIG(*status) << ":\n" << log;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << log;
    EXPECT_TRUE(fs::is_directory(c.settings)) << log;
    EXPECT_TRUE(fs::is_empty(work)) << "the game wrote into its working folder";
  }
}

// Whether the picture at the screen's corners and the middles of its edges is
// the game's: a window that fills the screen with its view fitted to it.
// The bare screen around a window is black, and so are the bars beside a
// view that did not follow the screen's shape.
bool game_fills_screen(const ScreenPicture& shown) {
  const std::size_t w = shown.width - 1, h = shown.height - 1;
  const std::pair<std::size_t, std::size_t> points[] = {{0, 0},     {w, 0},     {0, h},     {w, h},
                                                        {w / 2, 0}, {w / 2, h}, {0, h / 2}, {w, h / 2}};
  for (const auto& [x, y] : points) {
    if (shown.at(x, y) == 0) return false;
  }
  return true;
}

bool corners_bare(const ScreenPicture& shown) {
  return shown.at(0, 0) == 0 && shown.at(shown.width - 1, shown.height - 1) == 0;
}

// The share of a square around a point that `looks` as asked.
template <class Looks>
double share_of(const ScreenPicture& shown, int cx, int cy, int radius, Looks looks) {
  int count = 0, all = 0;
  for (int y = cy - radius; y < cy + radius; ++y) {
    for (int x = cx - radius; x < cx + radius; ++x) {
      if (x < 0 || y < 0 || x >= static_cast<int>(shown.width) || y >= static_cast<int>(shown.height))
        continue;
      const std::uint32_t p = shown.at(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
      count += looks(static_cast<int>(p >> 16), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255));
      ++all;
    }
  }
  return all ? static_cast<double>(count) / all : 0;
}

// The window, the game's window, on a desktop: its class is the desktop
// entry's and it carries its icon; F11 and Alt+Enter take it to fullscreen,
// refitted to the screen, and back, and a later run starts as it was left
// (or fullscreen when asked); minimised in a match, the match pauses, which
// its recorded demo replays.
TEST(GameWindow, ShowsItsIconGoesFullscreenAndPausesAMatchWhenMinimised) {
  TempDir dir;
  Desktop desktop(dir.path());
  if (!desktop.missing().empty())
    GTEST_SKIP() << "not installed:" << desktop.missing() << " (scripts/setup.sh installs them)";
  ASSERT_TRUE(desktop.ready()) << desktop.log();

  // A later run: the settings are there, so the title menu comes without the language question.
  const fs::path data = dir.path() / "data", folder = data / "dakon/dakon";
  fs::create_directories(folder);
  std::ofstream(folder / "zomar_data.ini") << "[setting]\nlanguage = 0\nbgm = 1\nsfx = 1\n";
  const fs::path demo = dir.path() / "session.dem", frames = dir.path() / "frames.log";
  const auto start = [&](std::vector<std::string> args, const std::string& log) {
    args.insert(args.begin(), DAKON_GAME);
    return std::make_unique<Child>(
        Spawn{.argv = args,
              .set_env = {"DISPLAY=" + desktop.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                          "HOME=" + dir.path().string(), "XDG_DATA_HOME=" + data.string(), kLeakOptions},
              .unset_env = {"SDL_VIDEO_X11_WMCLASS"},
              .out = dir.path() / log});
  };
  const auto window_of_the_game = [&] {
    std::string id;
    wait_until(
        [&] {
          std::istringstream found(desktop.tool({"xdotool", "search", "--class", "dakon"}));
          return static_cast<bool>(found >> id);
        },
        60s);
    return id;
  };
  const auto shown = [&] { return desktop.picture().value_or(ScreenPicture{}); };
  const auto fills = [&] { return game_fills_screen(shown()); };
  const auto choice = [&] { return read_text(folder / "window.ini"); };

  auto game = start({"--record", demo.string(), "--frame-log", frames.string()}, "game.log");
  const std::string window = window_of_the_game();
  ASSERT_FALSE(window.empty()) << read_text(dir.path() / "game.log");
  // The class the desktop entry names, by which a dock knows the window for the entry's.
  const std::string entry = read_text(fs::path(DAKON_SOURCE_DIR) / "packaging/dakon.desktop");
  const auto key = entry.find("\nStartupWMClass=");
  ASSERT_NE(key, std::string::npos);
  const std::string wm_class = entry.substr(key + 16, entry.find('\n', key + 1) - key - 16);
  EXPECT_NE(desktop.tool({"xprop", "-id", window, "WM_CLASS"}).find("= \"dakon\", \"" + wm_class + "\""),
            std::string::npos);
  EXPECT_NE(desktop.tool({"xprop", "-id", window, "_NET_WM_NAME"}).find("\"Dakon\""), std::string::npos);
  // The icon's width and height lead its pixels.
  EXPECT_NE(desktop.tool({"xprop", "-id", window, "32c", "_NET_WM_ICON"}).find("= 128, 128, "),
            std::string::npos);

  // Where the window stands on the screen, in the first frames.
  int left = 0, top = 0;
  ASSERT_TRUE(wait_until(
      [&] {
        std::istringstream place(desktop.tool({"xwininfo", "-id", window}));
        for (std::string line; std::getline(place, line);) {
          if (const auto x = line.find("Absolute upper-left X:"); x != std::string::npos)
            left = std::stoi(line.substr(x + 22));
          if (const auto y = line.find("Absolute upper-left Y:"); y != std::string::npos)
            top = std::stoi(line.substr(y + 22));
        }
        return left > 0 && top > 0 && corners_bare(shown());
      },
      30s))
      << "the window is not as it was made, 1280 x 752 in the screen's middle";

  // Into fullscreen and out again, by each key; each choice is kept.
  desktop.tool({"xdotool", "windowactivate", "--sync", window});
  desktop.tool({"xdotool", "key", "F11"});
  EXPECT_TRUE(wait_until(fills, 30s)) << "F11: the game does not fill the screen";
  EXPECT_NE(choice().find("fullscreen = 1"), std::string::npos) << choice();
  desktop.tool({"xdotool", "key", "alt+Return"});
  EXPECT_TRUE(wait_until([&] { return corners_bare(shown()); }, 30s)) << "Alt+Enter: still fullscreen";
  EXPECT_NE(choice().find("fullscreen = 0"), std::string::npos) << choice();

  // The title menu's PLAY button, bright brass, once the menu has come (the frame log names each frame's
  // screen).
  const auto at = [&](int x, int y) { return std::pair{left + x, top + y}; };
  const auto brass = [](int r, int g, int) { return r > 150 && g > 110; };
  ASSERT_TRUE(wait_until(
      [&] {
        const auto [x, y] = at(640, 401);
        return read_text(frames).find("menu_start") != std::string::npos &&
               share_of(shown(), x, y, 40, brass) > 0.4;
      },
      60s))
      << "no title menu";
  // Waits are counted in the game's frames, one line of the frame log each, so a slow machine waits longer.
  const auto frames_run = [&] {
    const std::string lines = read_text(frames);
    return std::count(lines.begin(), lines.end(), '\n');
  };
  const auto wait_frames = [&](long n) {
    const long from = frames_run();
    return wait_until([&] { return frames_run() >= from + n; }, 120s);
  };
  // Two players on 5 holes, each tap once the menu's buttons have slid in (90 frames);
  // player 1 claims the first move.
  const auto tap = [&](int x, int y) {
    wait_frames(110);
    desktop.tool(
        {"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
  };
  tap(640, 401);
  tap(820, 466);
  tap(340, 496);
  tap(790, 501);
  ASSERT_TRUE(wait_until([&] { return read_text(frames).find("play_room") != std::string::npos; }, 60s))
      << "the match did not start";
  tap(640, 551);
  wait_frames(90);

  desktop.tool({"xdotool", "windowminimize", window});
  EXPECT_TRUE(wait_until(
      [&] {
        return desktop.tool({"xprop", "-id", window, "WM_STATE"}).find("Iconic") != std::string::npos;
      },
      30s));
  EXPECT_TRUE(wait_frames(60)) << "minimised, the game's frames go on: it pauses the match once it can";
  desktop.tool({"xdotool", "windowactivate", window});
  // Back, the pause panel's indigo stands beside its buttons.
  const auto indigo = [](int r, int g, int b) { return b > r + 20 && b > g + 10; };
  EXPECT_TRUE(wait_until(
      [&] {
        const auto [x, y] = at(958, 400);
        return share_of(shown(), x, y, 35, indigo) > 0.8;
      },
      30s))
      << "no pause panel on return";
  // Left fullscreen, for the next run to start so.
  desktop.tool({"xdotool", "key", "F11"});
  EXPECT_TRUE(wait_until(fills, 30s));
  game->signal(SIGTERM);
  const std::optional<int> status = game->wait(60s);
  const std::string log = read_text(dir.path() / "game.log");
  ASSERT_TRUE(status && WIFEXITED(*status)) << log;
  EXPECT_EQ(WEXITSTATUS(*status), 0) << log;
  EXPECT_EQ(log.find("no window icon"), std::string::npos) << log;

  // The session as it was recorded replays into the paused match.
  std::ifstream recorded(demo);
  std::string error;
  const std::optional<Demo> session = read_demo(recorded, error);
  ASSERT_TRUE(session) << error;
  bool hidden = false;
  for (const DemoRun& run : session->runs) hidden = hidden || run.frame.input.hidden;
  EXPECT_TRUE(hidden) << "the minimised frames are in the demo";
  const Ran replay = run_program({.argv = {DAKON_SIM, "--replay", demo.string()}}, dir.path());
  ASSERT_EQ(replay.exit_status, 0) << replay.err;
  const Json last = Json::parse(replay.out);
  EXPECT_EQ(last["screen"], "play_room");
  EXPECT_EQ(last["play"]["play_pause"], 1) << last["play"]["player_status"];
  EXPECT_EQ(last["play"]["pause_pos"], 4);

  // A later run starts as the window was left; --fullscreen starts there whatever was kept.
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "--fullscreen" : "as it was left");
    if (asked) std::ofstream(folder / "window.ini", std::ios::trunc) << "[window]\nfullscreen = 0\n";
    auto again =
        start(asked ? std::vector<std::string>{"--fullscreen"} : std::vector<std::string>{}, "again.log");
    EXPECT_FALSE(window_of_the_game().empty());
    EXPECT_TRUE(wait_until(fills, 60s)) << read_text(dir.path() / "again.log");
    again->signal(SIGTERM);
    EXPECT_TRUE(again->wait(60s).has_value());
    EXPECT_TRUE(wait_until([&] { return corners_bare(shown()); }, 30s)) << "the window did not close";
  }
}

// What keeps the game from starting is said, with the status its manual
// page gives: no display (SDL would fall back to a driver that shows
// nothing, and the game would run unseen), or an argument it does not know.
TEST(GameBinary, SaysWhyItCannotStartAndEndsWithTheStatusOfItsManualPage) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;
  } cases[] = {
      {{}, 1, "dakon: no display"},
      {{"--help"}, 2, "dakon: not understood: --help"},
      {{"--record"}, 2, "usage: dakon [--record FILE]"},
      {{"--record", "demo", "extra"}, 2, "usage: dakon [--record FILE]"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::vector<std::string> argv{DAKON_GAME};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "no display");
    const Ran ran =
        run_program({.argv = argv,
                     .set_env = {"SDL_AUDIODRIVER=dummy", "HOME=" + dir.path().string(), kLeakOptions},
                     .unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_DATA_HOME"}},
                    dir.path(), 20s);
    ASSERT_TRUE(ran.exit_status) << "the game was still running:\n" << ran.err;
    EXPECT_EQ(*ran.exit_status, c.status) << ran.err;
    EXPECT_NE(ran.err.find(c.said), std::string::npos) << ran.err;
  }
}

}  // namespace
}  // namespace dakon
