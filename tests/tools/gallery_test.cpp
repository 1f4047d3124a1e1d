// The gallery: every moment of a match worth looking at, drawn through
// dakon-sim's shot at four display sizes into the build folder, where a
// person opens them. The test checks that each picture is whole, not blank,
// and differs where it should (the language, whose turn it is).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/run_sim.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

struct Scene {
  std::string name;
  std::string script;  // from the start of a run, ending on the moment to draw
};

// Holds the match in a phase with the rules paused, so nothing moves on.
std::string hold(const std::string& status, int player = 1) {
  return "set play.play_pause=1 play.player=" + std::to_string(player) + " play.player_status=" + status +
         "\nframes 40\n";
}

std::string match(int holes, const std::string& rival, int player, const std::string& extra = "") {
  return "set play_hole_rule=" + std::to_string(holes) + " play_rival=" + rival +
         " player=" + std::to_string(player) + " play_ngitung=on language=1 play_clock=right " + extra +
         "\ngoto play_room\nframes 40\n";
}

std::string mid_game(int n) {
  std::string row1 = "board 1", row2 = "board 2";
  for (int k = 1; k <= n; ++k) {
    row1 += " " + std::to_string((k * 5) % (n + 4));
    row2 += " " + std::to_string((k * 3 + 2) % (n + 3));
  }
  return row1 + " " + std::to_string(n * 2) + "\n" + row2 + " " + std::to_string(n + 3) + "\nframes 30\n";
}

// The title menu from its main screen, in a language, then the taps given
// (each followed by the time its slide takes).
std::string menu(int language, std::initializer_list<const char*> taps) {
  std::string script = "set language=" + std::to_string(language) +
                       // As every switch into the menu leaves it: black, the main screen to slide in
                       // (an earlier scene may have left the quit dialog's dimming behind).
                       " alpha=1 menu_go=go_main menu_phase=start\ngoto menu_start\nframes 90\n";
  for (const char* tap : taps) script += std::string("tap ") + tap + "\nframes 70\n";
  return script;
}

std::vector<Scene> scenes() {
  std::vector<Scene> s;
  // The start-up screen first, while the run has no settings file: the
  // question shows only on a first run.
  s.push_back({"splash", "frames 60\n"});
  s.push_back({"language_question", "frames 150\n"});
  for (int language : {1, 0}) {
    const std::string suffix = language == 0 ? "_en" : "";
    s.push_back({"menu_main" + suffix, menu(language, {})});
    s.push_back({"menu_rival" + suffix, menu(language, {"but_play"})});
    s.push_back({"menu_difficulty" + suffix, menu(language, {"but_play", "but_main_1p"})});
    s.push_back({"menu_board" + suffix, menu(language, {"but_play", "but_main_1p", "but_medium"})});
    s.push_back({"menu_ready" + suffix, menu(language, {"but_play", "but_main_2p", "but_hole_7"})});
    s.push_back(
        {"menu_setup" + suffix, menu(language, {"but_play", "but_main_2p", "but_hole_7", "but_gameset"})});
    s.push_back({"menu_how" + suffix, menu(language, {"but_instruction"})});
    s.push_back({"menu_settings" + suffix, menu(language, {"but_setting"})});
    s.push_back({"menu_language" + suffix, menu(language, {"but_setting", "but_language"})});
    s.push_back({"menu_about" + suffix, menu(language, {"but_setting", "but_about"})});
    s.push_back(
        {"menu_quit" + suffix, menu(language, {}) + "back press\nframes 1\nback release\nframes 60\n"});
  }
  s.push_back({"hand_game", match(7, "AI", 0) + "frames 60\n"});
  s.push_back({"hand_game_en", match(7, "AI", 0, "language=0") + "frames 60\n"});
  for (int n : {5, 6, 7, 9}) {
    for (const char* clock : {"right", "left"}) {
      s.push_back({"board_" + std::to_string(n) + "_" + clock,
                   match(n, "player", 1, std::string("play_clock=") + clock) + mid_game(n) +
                       "tap hole:1:2\nframes 20\n"});
    }
  }
  s.push_back({"nembak", match(7, "AI", 1) + mid_game(7) + hold("nembak")});
  s.push_back({"mikul", match(7, "AI", 1) + mid_game(7) + hold("mikul")});
  s.push_back({"switch_to_p2", match(7, "player", 1) + mid_game(7) + hold("switch", 1)});
  s.push_back({"switch_to_p1", match(7, "player", 1) + mid_game(7) + hold("switch", 2)});
  const std::string end = "board 1 0 0 0 0 0 0 0 50\nboard 2 0 0 0 0 0 0 0 48\n";
  s.push_back({"result", match(7, "player", 1) + end + hold("result")});
  s.push_back({"win_lose", match(7, "player", 1) + end + hold("status")});
  s.push_back({"win_lose_en", match(7, "player", 1, "language=0") + end + hold("status")});
  s.push_back(
      {"lost", match(7, "AI", 1) + "board 1 0 0 0 0 0 0 0 40\nboard 2 0 0 0 0 0 0 0 58\n" + hold("status")});
  s.push_back({"draw", match(7, "player", 1) + "board 1 0 0 0 0 0 0 0 49\nboard 2 0 0 0 0 0 0 0 49\n" +
                           hold("status")});
  s.push_back({"pause", match(7, "AI", 1) + mid_game(7) + "tap but_paused\nframes 40\n"});
  s.push_back(
      {"confirm", match(7, "AI", 1) + mid_game(7) + "tap but_paused\nframes 40\ntap but_quit\nframes 40\n"});
  s.push_back({"game_over", match(7, "AI", 1) + end + "set play.player_status=end\nframes 40\n"});
  return s;
}

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;
};

Picture load(const fs::path& file) {
  Picture p;
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    p.pixels.insert(p.pixels.end(), row, row + s->w);
  }
  SDL_FreeSurface(s);
  return p;
}

// How much of the picture differs between two pictures of one size.
double difference(const Picture& a, const Picture& b) {
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) differ += a.pixels[i] != b.pixels[i];
  return static_cast<double>(differ) / static_cast<double>(a.pixels.size());
}

TEST(Gallery, EveryMomentAtEverySizeIsDrawnWholeAndDiffersWhereItShould) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP()
      << "the gallery is drawn by the normal build; rasterizing it under the sanitizer takes minutes";
#endif
  const fs::path gallery = DAKON_GALLERY_DIR;
  fs::create_directories(gallery);
  for (const char* display : {"1280x752", "1920x1080", "1024x768", "2400x1080"}) {
    SCOPED_TRACE(display);
    // One run a display draws every scene, so the art is rasterized once.
    std::string script;
    for (const Scene& scene : scenes()) {
      script += "goto bumper\nframes 2\n" + scene.script + "shot " +
                (gallery / (scene.name + "_" + display + ".png")).string() + "\n";
    }
    const SimRun run = run_sim(script, std::string("--display ") + display);
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, Picture> shots;
    const int w = std::stoi(display),
              h = std::stoi(std::string(display).substr(std::string(display).find('x') + 1));
    for (const Scene& scene : scenes()) {
      SCOPED_TRACE(scene.name);
      Picture p = load(gallery / (scene.name + "_" + display + ".png"));
      ASSERT_EQ(p.w, w);
      ASSERT_EQ(p.h, h);
      // Not blank: many colours, and light and dark both.
      std::set<std::uint32_t> colours(p.pixels.begin(), p.pixels.end());
      EXPECT_GT(colours.size(), 2000u);
      shots[scene.name] = std::move(p);
    }
    EXPECT_GT(difference(shots["hand_game"], shots["hand_game_en"]), 0.002) << "the prompt's language";
    EXPECT_GT(difference(shots["win_lose"], shots["win_lose_en"]), 0.002) << "the banners' language";
    EXPECT_GT(difference(shots["switch_to_p2"], shots["switch_to_p1"]), 0.002) << "whose turn";
    EXPECT_GT(difference(shots["board_7_right"], shots["board_7_left"]), 0.002) << "the direction";
    EXPECT_GT(difference(shots["nembak"], shots["mikul"]), 0.002);
    EXPECT_GT(difference(shots["pause"], shots["confirm"]), 0.002);
    EXPECT_GT(difference(shots["language_question"], shots["splash"]), 0.002);
    for (const char* screen : {"main", "rival", "difficulty", "board", "ready", "setup", "how", "settings",
                               "language", "about", "quit"}) {
      const std::string name = std::string("menu_") + screen;
      EXPECT_GT(difference(shots[name], shots[name + "_en"]), 0.002) << name << " in both languages";
      if (name != "menu_main") {
        EXPECT_GT(difference(shots[name], shots["menu_main"]), 0.01) << name;
      }
    }
  }
}

}  // namespace
}  // namespace dakon
