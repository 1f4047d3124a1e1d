// The game setup panel: its options, the indices it keeps in range, where
// it stands and the words it draws.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "core/format_file.h"
#include "platform/disk/file_store.h"
#include "support/menu_fixture.h"

namespace dakon {
namespace {

const char* const kCards[] = {"but_theme_set",   "but_deck_set",    "but_seed_set",
                              "but_p1color_set", "but_p2color_set", "but_direction_set",
                              "but_mikul_set",   "but_ngitung_set", "but_format_set"};

// The setup screen open and its panel slid in; the slides into it are the
// navigation's, so the test sets the menu's state itself.
void open_setup(MenuFixture& f) {
  f.globals().menu_phase = MenuPhase::setup;
  f.globals().menu_go = MenuGo::setup;
  f.frames(60);
}

std::vector<std::string> setup_texts(MenuFixture& f) {
  DrawList out;
  menu::draw_setup_texts(f.menu(), f.globals(), out);
  std::vector<std::string> texts;
  for (const DrawCommand& c : out.commands)
    if (const auto* t = std::get_if<DrawText>(&c)) texts.push_back(t->text);
  return texts;
}

struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool inside(const Box& o) const {
    return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
  }
};

Box box(const Element& e) {
  const double left = e.x - e.image->origin_x * e.scale_x, top = e.y - e.image->origin_y * e.scale_y;
  return {left, top, left + e.image->width * e.scale_x, top + e.image->height * e.scale_y};
}

TEST(SetupPanel, TheBoardAlternatesOnSixAndSevenHolesOnly) {
  struct Case {
    int holes;
    const char* preview;
    int GameGlobals::*deck;
    std::vector<int> after_taps;
  };
  const Case cases[] = {
      {5, "preview_board_5", &GameGlobals::play_deck5, {0, 0}},
      {6, "preview_board_6", &GameGlobals::play_deck6, {1, 0}},
      {7, "preview_board_7", &GameGlobals::play_deck7, {1, 0}},
      {9, "preview_board_9", &GameGlobals::play_deck9, {0, 0}},
  };
  const char* const previews[] = {"preview_board_5", "preview_board_6", "preview_board_7", "preview_board_9"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holes);
    MenuFixture f;
    f.globals().play_hole_rule = c.holes;
    open_setup(f);
    // Only the board of the chosen size is on the card.
    for (const char* p : previews)
      EXPECT_EQ(f.app().screen().elements().find(p) != nullptr, std::string(p) == c.preview) << p;
    for (int expected : c.after_taps) {
      f.tap("but_deck_set");
      EXPECT_EQ(f.globals().*c.deck, expected);
      EXPECT_EQ(f.element(c.preview).frame, expected);
      // The other sizes' boards stay as they were.
      const int others = f.globals().play_deck5 + f.globals().play_deck6 + f.globals().play_deck7 +
                         f.globals().play_deck9 - f.globals().*c.deck;
      EXPECT_EQ(others, 0);
    }
  }
}

TEST(SetupPanel, EitherColourCardSwapsTheColours) {
  MenuFixture f;
  open_setup(f);
  GameGlobals& g = f.globals();
  ASSERT_EQ(g.p1_color, 0);
  ASSERT_EQ(g.p2_color, 1);
  const struct {
    const char* card;
    int p1, p2;
  } taps[] = {{"but_p1color_set", 1, 0}, {"but_p2color_set", 0, 1}, {"but_p2color_set", 1, 0}};
  for (const auto& t : taps) {
    f.tap(t.card);
    EXPECT_EQ(g.p1_color, t.p1) << t.card;
    EXPECT_EQ(g.p2_color, t.p2) << t.card;
    EXPECT_EQ(f.element("preview_p1color").frame, t.p1);
    EXPECT_EQ(f.element("preview_p2color").frame, t.p2);
  }
}

TEST(SetupPanel, DirectionMikulAndCountingToggleAndMikulHoldsAtHard) {
  struct Case {
    const char* card;
    const char* shows;  // the image that shows the state
    Difficulty difficulty;
    int (*value)(const GameGlobals&);
    int first, second;  // the value after one tap and after two
    int first_frame;
  };
  auto clock = [](const GameGlobals& g) { return static_cast<int>(g.play_clock == Clock::left); };
  auto mikul = [](const GameGlobals& g) { return static_cast<int>(g.play_mikul_mode == Switch::on); };
  auto counting = [](const GameGlobals& g) { return static_cast<int>(g.play_ngitung == Switch::on); };
  const Case cases[] = {
      {"but_direction_set", "preview_direction", Difficulty::easy, clock, 1, 0, 1},
      {"but_mikul_set", "but_mikul_set", Difficulty::easy, mikul, 1, 0, 0},
      {"but_ngitung_set", "but_ngitung_set", Difficulty::easy, counting, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    MenuFixture f;
    f.globals().play_difficulty = c.difficulty;
    open_setup(f);
    ASSERT_EQ(c.value(f.globals()), 0);
    f.tap(c.card);
    EXPECT_EQ(c.value(f.globals()), c.first);
    EXPECT_EQ(f.element(c.shows).frame, c.first_frame);
    f.tap(c.card);
    EXPECT_EQ(c.value(f.globals()), c.second);
    EXPECT_EQ(f.element(c.shows).frame, 1 - c.first_frame);
  }

  // Against the computer at hard and expert the menu holds mikul on, whatever it was, and the card ignores
  // taps.
  for (int i = 0; i < 4; ++i) {
    const Switch start = i % 2 ? Switch::off : Switch::on;
    MenuFixture f;
    f.globals().play_rival = Rival::AI;
    f.globals().play_difficulty = i < 2 ? Difficulty::hard : Difficulty::expert;
    f.globals().play_mikul_mode = start;
    open_setup(f);
    f.tap("but_mikul_set");
    f.tap("but_mikul_set");
    f.tap("but_mikul_set");
    EXPECT_EQ(f.globals().play_mikul_mode, Switch::on);
    EXPECT_EQ(f.element("but_mikul_set").frame, 0);
  }
}

TEST(SetupPanel, OnlyAReleaseOnTheLiveSetupScreenCounts) {
  MenuFixture f;
  open_setup(f);
  GameGlobals& g = f.globals();
  f.press("but_direction_set");
  f.frame();
  EXPECT_EQ(g.play_clock, Clock::right);
  f.release("but_direction_set");
  f.frame();
  EXPECT_EQ(g.play_clock, Clock::left);

  // Cards still under the pointer while another screen, the slide out or
  // the start of the match runs change nothing.
  const struct {
    MenuPhase phase;
    MenuGo go;
  } not_live[] = {{MenuPhase::ready_play, MenuGo::go_ready_play},
                  {MenuPhase::play_hole, MenuGo::back_setup},
                  {MenuPhase::setup, MenuGo::back_setup},
                  {MenuPhase::setup, MenuGo::start_play}};
  for (const auto& s : not_live) {
    g.menu_phase = s.phase;
    g.menu_go = s.go;
    // The start of a match darkens the menu and leaves it within a few taps.
    for (const char* card : kCards)
      if (g.alpha < 0.5) f.tap(card);
    EXPECT_EQ(g.play_clock, Clock::left);
    EXPECT_EQ(g.p1_color, 0);
    EXPECT_EQ(g.play_deck7, 0);
    EXPECT_EQ(g.play_ngitung, Switch::off);
    EXPECT_EQ(g.play_mikul_mode, Switch::off);
    if (f.app().screen().id() != ScreenId::menu_start) break;
    open_setup(f);
  }
}

TEST(SetupPanel, StoredIndicesOutOfRangeAreZeroOnTheFirstFrame) {
  struct Case {
    int deck5, deck6, deck7, deck9, p1, p2;
    int want_p1, want_p2;
  };
  const Case cases[] = {
      {2, 3, 4, 9, 5, 7, 0, 1},
      {-1, -2, INT_MIN, -7, -1, -3, 0, 1},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MIN, 0, 1},
      // In range but shared: the second player takes the other colour.
      {1, 1, 1, 1, 1, 1, 1, 0},
      {0, 1, 0, 1, 1, 9, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p1) + "/" + std::to_string(c.p2));
    MenuFixture f;
    GameGlobals& g = f.globals();
    g.play_deck5 = c.deck5;
    g.play_deck6 = c.deck6;
    g.play_deck7 = c.deck7;
    g.play_deck9 = c.deck9;
    g.p1_color = c.p1;
    g.p2_color = c.p2;
    f.frame();
    for (int deck : {g.play_deck5, g.play_deck6, g.play_deck7, g.play_deck9})
      EXPECT_TRUE(deck == 0 || deck == 1) << deck;
    EXPECT_EQ(g.play_deck6, c.deck6 == 1 ? 1 : 0);
    EXPECT_EQ(g.p1_color, c.want_p1);
    EXPECT_EQ(g.p2_color, c.want_p2);
  }

  // Drawn before any frame has held them, and tapped on the very frame a
  // file's number arrives, the indices neither crash nor overflow.
  MenuFixture f;
  open_setup(f);
  GameGlobals& g = f.globals();
  g.play_hole_rule = 7;
  g.play_deck7 = INT_MAX;
  g.p1_color = INT_MIN;
  g.p2_color = -1;
  EXPECT_EQ(setup_texts(f).size(), 18u);
  f.press("but_deck_set");
  f.frame();
  g.play_deck7 = INT_MAX;
  g.p1_color = INT_MAX;
  f.release("but_deck_set");
  f.frame();
  EXPECT_EQ(g.play_deck7, 0);
  EXPECT_EQ(g.p1_color, 0);
  EXPECT_EQ(g.p2_color, 1);
}

TEST(SetupPanel, SlidesInClearOfTheStartButtonAndOutPastTheRightEdge) {
  // Each card with its label 24 units above and its value name 24 below.
  constexpr double kWords = 115;
  for (DisplaySize display :
       {DisplaySize{1280, 752}, DisplaySize{1710, 1000}, DisplaySize{1024, 768}, DisplaySize{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(display.w) + "x" + std::to_string(display.h));
    MenuFixture f(display);
    open_setup(f);
    const MenuSystem& m = f.menu();
    const Box view{m.min_wview, m.min_hview, m.max_wview, m.max_hview};
    const Box panel = box(f.element("setup_panel"));
    EXPECT_TRUE(panel.inside(view));
    EXPECT_NEAR(f.element("setup_panel").x, m.center, 0.5);
    // The start button's place during setup, at 0.7 scale.
    Element start = f.element("but_startplay");
    start.x = m.max_wview - 200;
    start.y = m.max_hview - 75;
    start.scale_x = start.scale_y = 0.7;
    EXPECT_FALSE(panel.overlaps(box(start)));

    // Below the panel's title, every card with its words inside it and apart from the others.
    const Box content{panel.left, panel.top + 80, panel.right, panel.bottom};
    std::vector<Box> cards;
    for (const char* name : kCards) {
      Box b = box(f.element(name));
      b.top = f.element(name).y - kWords;
      b.bottom = f.element(name).y + kWords;
      EXPECT_TRUE(b.inside(content)) << name;
      for (const Box& other : cards) EXPECT_FALSE(b.overlaps(other)) << name;
      cards.push_back(b);
    }
    EXPECT_NEAR(f.element("preview_p1color").x, f.element("but_p1color_set").x, 1e-9);
    EXPECT_NEAR(f.element("preview_board_7").y, f.element("but_deck_set").y, 1e-9);

    f.globals().menu_go = MenuGo::back_setup;
    f.frames(60);
    for (const char* name :
         {"setup_panel", "but_theme_set", "but_p1color_set", "preview_p1color", "preview_board_7"})
      EXPECT_GT(box(f.element(name)).left, m.max_wview) << name;
    EXPECT_TRUE(setup_texts(f).empty());
  }
}

TEST(SetupPanel, EveryLabelAndValueFollowsTheLanguage) {
  MenuFixture f;
  // Outside the view, the panel draws no words.
  EXPECT_TRUE(setup_texts(f).empty());
  open_setup(f);
  const std::vector<std::string> english{
      "Theme",     "Wood",   "Board",     "Dragon 7",  "Seed",      "White Kecik",
      "P1 Color*", "Blue",   "P2 Color*", "Red",       "Direction", "Counter Clockwise",
      "Mikul",     "Number", "Match",     "One Round", "1",         "ROUND"};
  const std::vector<std::string> indonesian{
      "Tema",      "Kayu",        "Papan",        "Naga 7",
      "Biji",      "Kecik Putih", "Warna P1*",    "Biru",
      "Warna P2*", "Merah",       "Arah Bermain", "Berlawanan Jarum Jam",
      "Mikul",     "Ngitung",     "Pertandingan", "Satu Babak",
      "1",         "BABAK"};
  f.globals().language = 0;
  EXPECT_EQ(setup_texts(f), english);
  f.globals().language = 1;
  EXPECT_EQ(setup_texts(f), indonesian);
}

TEST(SetupPanel, ValueNamesFollowTheOptions) {
  struct Case {
    int holes, deck;
    Clock clock;
    int p1, p2;
    int language;
    std::vector<std::string> values;  // board, P1, P2, direction
  };
  const Case cases[] = {
      {5, 0, Clock::left, 1, 0, 0, {"Folding Fish", "Red", "Blue", "Clockwise"}},
      {6, 1, Clock::right, 0, 1, 0, {"Sparkling Blue", "Blue", "Red", "Counter Clockwise"}},
      {6, 1, Clock::left, 0, 1, 1, {"Kilau Corak Biru", "Biru", "Merah", "Searah Jarum Jam"}},
      {7, 1, Clock::right, 1, 0, 1, {"Naga 7 Ukir", "Merah", "Biru", "Berlawanan Jarum Jam"}},
      {9, 0, Clock::right, 0, 1, 1, {"Kayu Kuno", "Biru", "Merah", "Berlawanan Jarum Jam"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values[0]);
    MenuFixture f;
    GameGlobals& g = f.globals();
    g.play_hole_rule = c.holes;
    g.play_deck5 = g.play_deck6 = g.play_deck7 = g.play_deck9 = c.deck;
    g.play_clock = c.clock;
    g.p1_color = c.p1;
    g.p2_color = c.p2;
    g.language = c.language;
    open_setup(f);
    const std::vector<std::string> texts = setup_texts(f);
    ASSERT_EQ(texts.size(), 18u);
    EXPECT_EQ((std::vector<std::string>{texts[3], texts[7], texts[9], texts[11]}), c.values);
  }
}

// The match's format: one round, a fair pair, then sets of 3, 5 and 7
// rounds, and round again; each choice is written to its own file beside
// the settings file, which it leaves alone.
TEST(SetupPanel, TheFormatCardCyclesAndIsKeptInItsOwnFile) {
  MenuFixture f;
  open_setup(f);
  const auto file = [&](std::string_view name) {
    std::ifstream in(f.data_dir() / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string settings_before = file(kSettingsFileName);
  const std::pair<MatchFormat, int> steps[] = {{MatchFormat::pair, 5},
                                               {MatchFormat::set, 3},
                                               {MatchFormat::set, 5},
                                               {MatchFormat::set, 7},
                                               {MatchFormat::one, 7}};
  for (const auto& [format, length] : steps) {
    f.tap("but_format_set");
    EXPECT_EQ(f.globals().play_format, format);
    EXPECT_EQ(f.globals().play_set_length, length);
    EXPECT_EQ(file(kFormatFileName), format_choice_text(f.globals()));
  }
  EXPECT_EQ(file(kSettingsFileName), settings_before);

  // What the file holds is read word by word; a damaged word keeps the default.
  struct Case {
    const char* text;
    MatchFormat format;
    int length;
  };
  const Case cases[] = {
      {"format=pair\nset_length=7\n", MatchFormat::pair, 7},
      {" format = set \r\nset_length=3", MatchFormat::set, 3},
      {"format=sets\nset_length=4\n", MatchFormat::one, 5},
      {"set_length=99999999999999999999\nformat\n=\n", MatchFormat::one, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameGlobals g;
    read_format_choice(c.text, g);
    EXPECT_EQ(g.play_format, c.format);
    EXPECT_EQ(g.play_set_length, c.length);
  }
}

}  // namespace
}  // namespace dakon
