// The gallery: every moment of a match worth looking at, drawn through
// dakon-sim's shot at four display sizes into the build folder, where a
// person opens them. The test checks what goes wrong with a picture whatever
// its art: it is missing, blank or dimmed to darkness, a button a player
// needs stands off the display, two moments look exactly alike, or words
// are not drawn (the pictures that differ only in their words are the same).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "support/run_sim.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

struct Scene {
  std::string name;
  std::string script;  // from the start of a run, ending on the moment to draw
  // What a player must see and tap there: each stands on the display.
  std::vector<std::string> shown = {};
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

// Every hole and store of a board of n holes.
std::vector<std::string> cells(int n) {
  std::vector<std::string> out;
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n; ++k) out.push_back("hole:" + std::to_string(side) + ":" + std::to_string(k));
    out.push_back("store:" + std::to_string(side));
  }
  return out;
}

// The title menu from its main screen, in a language, then the taps given
// (each followed by the time its slide takes).
std::string menu(int language, std::initializer_list<const char*> taps) {
  // The how-to screen opens on its first tab however an earlier scene left it.
  std::string script = "set tutorial_phase=1 language=" + std::to_string(language) +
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
  s.push_back({"language_question", "frames 150\n", {"but_lang_eng", "but_lang_ind"}});
  for (int language : {1, 0}) {
    const std::string suffix = language == 0 ? "_en" : "";
    s.push_back({"menu_main" + suffix, menu(language, {}), {"but_play", "but_instruction", "but_setting"}});
    s.push_back({"menu_rival" + suffix, menu(language, {"but_play"}), {"but_main_1p", "but_main_2p"}});
    s.push_back({"menu_difficulty" + suffix,
                 menu(language, {"but_play", "but_main_1p"}),
                 {"but_easy", "but_medium", "but_hard", "but_expert"}});
    s.push_back({"menu_board" + suffix,
                 menu(language, {"but_play", "but_main_1p", "but_medium"}),
                 {"but_hole_5", "but_hole_6", "but_hole_7", "but_hole_9"}});
    s.push_back({"menu_ready" + suffix,
                 menu(language, {"but_play", "but_main_2p", "but_hole_7"}),
                 {"but_startplay", "but_gameset"}});
    s.push_back({"menu_setup" + suffix,
                 menu(language, {"but_play", "but_main_2p", "but_hole_7", "but_gameset"}),
                 {"but_theme_set", "but_deck_set", "but_seed_set", "but_p1color_set", "but_p2color_set",
                  "but_direction_set", "but_mikul_set", "but_ngitung_set", "but_startplay"}});
    s.push_back({"menu_how" + suffix, menu(language, {"but_instruction"}), {"but_tutor_play"}});
    s.push_back({"menu_how_nembak" + suffix, menu(language, {"but_instruction", "but_tutor_2"})});
    s.push_back({"menu_how_mikul" + suffix, menu(language, {"but_instruction", "but_tutor_3"})});
    // The guided match from its button: the card over the board, the holes to choose glowing.
    s.push_back({"tutorial" + suffix,
                 menu(language, {"but_instruction", "but_tutor_play"}) + "frames 120\n",
                 {"but_paused"}});
    s.push_back({"menu_settings" + suffix,
                 menu(language, {"but_setting"}),
                 {"but_bgm", "but_sfx", "but_language", "but_about"}});
    s.push_back(
        {"menu_language" + suffix, menu(language, {"but_setting", "but_language"}), {"but_eng", "but_ind"}});
    s.push_back({"menu_about" + suffix, menu(language, {"but_setting", "but_about"})});
    s.push_back({"menu_quit" + suffix,
                 menu(language, {}) + "back press\nframes 1\nback release\nframes 60\n",
                 {"but_quit_yes", "but_quit_no"}});
  }
  const std::vector<std::string> hands{"but_suit_batu", "but_suit_gunting", "but_suit_kertas"};
  s.push_back({"hand_game", match(7, "AI", 0) + "frames 60\n", hands});
  s.push_back({"hand_game_en", match(7, "AI", 0, "language=0") + "frames 60\n", hands});
  for (int n : {5, 6, 7, 9}) {
    for (const char* clock : {"right", "left"}) {
      std::vector<std::string> shown = cells(n);
      shown.push_back("but_paused");
      s.push_back({"board_" + std::to_string(n) + "_" + clock,
                   match(n, "player", 1, std::string("play_clock=") + clock) + mid_game(n) +
                       "tap hole:1:2\nframes 20\n",
                   shown});
    }
  }
  // The counting numbers off: the one difference is text drawn with a font.
  s.push_back({"board_7_uncounted",
               match(7, "player", 1, "play_ngitung=off") + mid_game(7) + "tap hole:1:2\nframes 20\n"});
  s.push_back({"nembak", match(7, "AI", 1) + mid_game(7) + hold("nembak")});
  s.push_back({"mikul", match(7, "AI", 1) + mid_game(7) + hold("mikul")});
  // The turn banners say why the move stopped.
  s.push_back({"switch_to_p2",
               match(7, "player", 1) + mid_game(7) + "set play.turn_end=empty_hole\n" + hold("switch", 1)});
  s.push_back({"switch_to_p1", match(7, "player", 1) + mid_game(7) +
                                   "set play.turn_end=nembak play.turn_end_seeds=9\n" + hold("switch", 2)});
  s.push_back({"switch_after_computer", match(7, "AI", 1, "language=0") + mid_game(7) +
                                            "set play.turn_end=store_row_empty\n" + hold("switch", 2)});
  const std::string end = "board 1 0 0 0 0 0 0 0 50\nboard 2 0 0 0 0 0 0 0 48\n";
  s.push_back({"result", match(7, "player", 1) + end + hold("result")});
  s.push_back({"win_lose", match(7, "player", 1) + end + hold("status")});
  s.push_back({"win_lose_en", match(7, "player", 1, "language=0") + end + hold("status")});
  s.push_back(
      {"lost", match(7, "AI", 1) + "board 1 0 0 0 0 0 0 0 40\nboard 2 0 0 0 0 0 0 0 58\n" + hold("status")});
  s.push_back({"draw", match(7, "player", 1) + "board 1 0 0 0 0 0 0 0 49\nboard 2 0 0 0 0 0 0 0 49\n" +
                           hold("status")});
  s.push_back({"pause",
               match(7, "AI", 1) + mid_game(7) + "tap but_paused\nframes 40\n",
               {"but_resume", "but_replay", "but_quit"}});
  s.push_back({"confirm",
               match(7, "AI", 1) + mid_game(7) + "tap but_paused\nframes 40\ntap but_quit\nframes 40\n",
               {"but_quit_yes", "but_quit_no"}});
  s.push_back({"game_over",
               match(7, "AI", 1) + end + "set play.player_status=end\nframes 40\n",
               {"but_replay", "but_quit"}});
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

// The share of the picture that its commonest colour covers.
double commonest_share(const Picture& p) {
  std::unordered_map<std::uint32_t, std::size_t> counts;
  std::size_t most = 0;
  for (std::uint32_t c : p.pixels) most = std::max(most, ++counts[c]);
  return static_cast<double>(most) / static_cast<double>(p.pixels.size());
}

// The lightness (0 to 255) that the picture's lightest few hundred pixels
// reach: a word's worth, however large the display.
int lightest_few(const Picture& p) {
  constexpr std::size_t kFew = 300;
  std::array<std::size_t, 256> counts{};
  for (std::uint32_t c : p.pixels) {
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    ++counts[static_cast<std::size_t>((r * 299 + g * 587 + b * 114) / 1000)];
  }
  std::size_t above = 0;
  for (int level = 255; level >= 0; --level) {
    above += counts[static_cast<std::size_t>(level)];
    if (above >= kFew) return level;
  }
  return 0;
}

class Gallery : public testing::TestWithParam<const char*> {};

// One display a test, so that the sizes are drawn side by side. Each run
// draws every scene, so the art is rasterized once a size.
TEST_P(Gallery, EveryMomentIsDrawnWholeLitOnTheDisplayAndUnlikeTheOthers) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP()
      << "the gallery is drawn by the normal build; rasterizing it under the sanitizer takes minutes";
#endif
  const std::string display = GetParam();
  const fs::path gallery = DAKON_GALLERY_DIR;
  fs::create_directories(gallery);
  const std::vector<Scene> all = scenes();
  std::string script;
  for (const Scene& scene : all) {
    script += "goto bumper\nframes 2\n" + scene.script;
    for (const std::string& element : scene.shown) script += "where " + element + "\n";
    script += "shot " + (gallery / (scene.name + "_" + display + ".png")).string() + "\n";
  }
  const SimRun run = run_sim(script, "--display " + display);
  ASSERT_EQ(run.status, 0) << run.err;
  const int w = std::stoi(display), h = std::stoi(display.substr(display.find('x') + 1));

  // The elements named, in the order asked, each on the display.
  const auto places = run.lines();
  std::size_t at = 0;
  for (const Scene& scene : all) {
    double x0 = w, x1 = 0, y0 = h, y1 = 0;  // where the board's cells reach
    for (const std::string& element : scene.shown) {
      ASSERT_LT(at, places.size());
      const Json& place = places[at++];
      ASSERT_EQ(place["where"], element);
      const double x = place["display_x"], y = place["display_y"];
      EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h)
          << scene.name << ": " << element << " stands at " << x << "," << y << ", off the display";
      if (element.starts_with("hole:") || element.starts_with("store:")) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    // A board spans most of the display's long side, whichever way it is
    // held; on a display wider than the canvas, most of the canvas's width,
    // which its height limits.
    if (x1 > x0) {
      const double side = w >= h ? std::min<double>(w, h * 1280.0 / 752.0) : h;
      EXPECT_GT(std::max(x1 - x0, y1 - y0), 0.5 * side) << scene.name << ": the board is small";
    }
  }

  std::map<std::string, Picture> shots;
  std::map<std::size_t, std::string> seen;  // a hash of each picture: no two scenes look the same
  for (const Scene& scene : all) {
    SCOPED_TRACE(scene.name);
    Picture p = load(gallery / (scene.name + "_" + display + ".png"));
    ASSERT_EQ(p.w, w);
    ASSERT_EQ(p.h, h);
    // Not blank, not one flat colour over most of it, and not dimmed to
    // darkness: its lightest parts are light.
    EXPECT_LT(commonest_share(p), 0.97);
    EXPECT_GE(lightest_few(p), 150);
    const std::size_t hash = std::hash<std::string_view>()(std::string_view(
        reinterpret_cast<const char*>(p.pixels.data()), p.pixels.size() * sizeof(std::uint32_t)));
    const auto [same, fresh] = seen.emplace(hash, scene.name);
    EXPECT_TRUE(fresh) << scene.name << " looks exactly like " << same->second;
    shots[scene.name] = std::move(p);
  }
  // Where only words differ (drawn with a font or as art), the words are there.
  EXPECT_GT(difference(shots["hand_game"], shots["hand_game_en"]), 0.002) << "the prompt's language";
  EXPECT_GT(difference(shots["win_lose"], shots["win_lose_en"]), 0.002) << "the banners' language";
  EXPECT_GT(difference(shots["board_7_right"], shots["board_7_uncounted"]), 0.002) << "the counting numbers";
  EXPECT_GT(difference(shots["switch_to_p2"], shots["switch_to_p1"]), 0.002) << "whose turn";
  EXPECT_GT(difference(shots["board_7_right"], shots["board_7_left"]), 0.002) << "the direction";
  EXPECT_GT(difference(shots["nembak"], shots["mikul"]), 0.001) << "the capture's banner";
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

// A desktop window, a wide screen, a 4:3 screen, a phone held sideways and
// phones held upright.
INSTANTIATE_TEST_SUITE_P(Sizes, Gallery,
                         testing::Values("1280x752", "1920x1080", "1024x768", "2400x1080", "412x915",
                                         "1080x2400", "3440x1440"),
                         [](const testing::TestParamInfo<const char*>& size) {
                           return std::string(size.param);
                         });

}  // namespace
}  // namespace dakon
