// The title menu's navigation: the road into a match, the back key from
// every screen, the quit dialog, leaving the settings, hard and expert difficulty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/settings_file.h"
#include "menu/menu_system.h"
#include "support/menu_fixture.h"

namespace dakon {
namespace {

namespace L = menu_layout;

// Drives the title menu with taps and back keys, frame by frame, and checks where it goes.
// menu_phase tells which screen is reached and menu_go which slide is under way; element positions
// and the platform's recorded events show the rest. Roads are lists of steps that road hands to
// take one by one, and the parameterized tests run one body over tables of them. Events pile up
// until take_events drains them, so tests drain just before the action they count. A fatal failure
// in a helper leaves only that helper, so callers that must not go on check HasFatalFailure.
int count(const std::vector<Json>& events, const std::string& kind) {
  int n = 0;
  for (const auto& e : events) n += e["kind"] == kind;
  return n;
}

// Keeps order and repeats, so comparing the result with a list also proves that no class was
// disabled twice or out of turn.
std::vector<int> banner_classes_disabled(const std::vector<Json>& events) {
  std::vector<int> classes;
  for (const auto& e : events)
    if (e["kind"] == "banner_disable") classes.push_back(e["class"].get<int>());
  return classes;
}

// Where an element should stand once a screen has settled, from the view.
struct Spot {
  std::string element;
  // Functions rather than numbers, because the view's edges and centre differ with the display.
  // They are called when the spot is checked, so one table serves the normal, wide and tall
  // displays.
  std::function<double(const MenuSystem&)> x, y;
};

// One step of a road through the menu: a tap (or the back key) and the
// phase it leads to; the spots are checked once the slides have settled.
struct Step {
  // An empty string does nothing and only waits for the phase, which is how the road test checks
  // the main screen it has already reached.
  std::string tap;  // "back" for the back key
  MenuPhase phase;
  std::vector<Spot> spots = {};
  std::string header = {};  // the header that slides in with this screen
};

// Non-fatal checks, so one run reports each misplaced element of a screen and not just the first.
void expect_spots(MenuFixture& f, const std::vector<Spot>& spots, const std::string& where) {
  for (const Spot& s : spots) {
    const Element& e = f.element(s.element);
    EXPECT_NEAR(e.x, s.x(f.menu()), 0.5) << s.element << " on " << where;
    EXPECT_NEAR(e.y, s.y(f.menu()), 0.5) << s.element << " on " << where;
  }
}

// Takes the step, waits for its phase and the slides to end; the phases
// seen on the way are appended to `seen`.
void take(MenuFixture& f, const Step& step, std::vector<MenuPhase>* seen = nullptr) {
  if (step.tap == "back")
    f.back_key();
  else if (!step.tap.empty())
    f.tap(step.tap);
  // The condition also records the phases it sees, so short-lived ones such as go_rival are
  // caught. A phase is added only when it differs from the last one, so with a shared list the
  // phase that ends one step is not entered again as the next step begins. The 90 frames run
  // afterwards are not recorded.
  const bool reached = f.until([&] {
    if (seen && (seen->empty() || seen->back() != f.globals().menu_phase))
      seen->push_back(f.globals().menu_phase);
    return f.globals().menu_phase == step.phase;
  });
  ASSERT_TRUE(reached) << step.tap << " never led to " << to_name(step.phase);
  f.frames(90);
  const std::string where = std::string(to_name(step.phase)) + " after " + step.tap;
  expect_spots(f, step.spots, where);
  if (!step.header.empty()) {
    const Element& header = f.element(step.header);
    EXPECT_NEAR(header.x, f.menu().max_wview + L::kHeaderDx, 0.5) << where;
    EXPECT_NEAR(header.opacity, 1, 0.01) << where;
  }
}

// Stops at the first step that fails, since later taps would land on the wrong screen. The return
// leaves only this function, and the test itself still carries on.
void road(MenuFixture& f, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    take(f, s);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Matches Spot's function type as it stands, so tables name it without calling it. The helpers
// below take an offset first and return a closure that holds it by value.
double center(const MenuSystem& m) { return m.center; }
auto center_by(double dx) {
  return [dx](const MenuSystem& m) { return m.center + dx; };
}
auto middle_by(double dy) {
  return [dy](const MenuSystem& m) { return m.middle + dy; };
}
auto right_by(double dx) {
  return [dx](const MenuSystem& m) { return m.max_wview + dx; };
}
auto bottom_by(double dy) {
  return [dy](const MenuSystem& m) { return m.max_hview + dy; };
}
// Compares the element's origin and not its image's edge, so a wide image may still reach into the
// view when this is true.
bool beyond_left(MenuFixture& f, const Element& e) { return e.x < f.menu().min_wview; }

const Step kToRival{"but_play",
                    MenuPhase::rival,
                    {{"but_main_1p", center_by(-L::kRivalDx), middle_by(L::kRivalDy)},
                     {"but_main_2p", center_by(L::kRivalDx), middle_by(L::kRivalDy)}},
                    "header_rival"};
// Easy and medium have a row each, at 50 and 150 below the middle; hard and expert share the row
// at 250, set apart by their own offsets.
const Step kToDifficult{"but_main_1p",
                        MenuPhase::difficult,
                        {{"but_easy", center, middle_by(50)},
                         {"but_medium", center, middle_by(150)},
                         {"but_hard", center_by(L::kLevelDx[2]), middle_by(250)},
                         {"but_expert", center_by(L::kLevelDx[3]), middle_by(250)}},
                        "header_difficult"};
// Four buttons 200 apart and centred as a group: -300, -100, 100 and 300 from the centre.
const std::vector<Spot> kHoleSpots{{"but_hole_5", center_by(-300), middle_by(120)},
                                   {"but_hole_6", center_by(-100), middle_by(120)},
                                   {"but_hole_7", center_by(100), middle_by(120)},
                                   {"but_hole_9", center_by(300), middle_by(120)}};
// The step taps the 9-hole button, which is why the road test expects play_hole_rule to be 9 at
// its end.
const Step kToReady{
    "but_hole_9",
    MenuPhase::ready_play,
    {{"but_gameset", center_by(-150), middle_by(125)}, {"but_startplay", center_by(150), middle_by(125)}},
    "header_ready"};
// The start button is the same element as on the ready screen; here it has moved from beside the
// centre to the lower right corner. No header is named, so take skips that check.
const Step kToSetup{"but_gameset", MenuPhase::setup, {{"but_startplay", right_by(-200), bottom_by(-75)}}};
// Has to stand above kToSetting, which copies it: objects at namespace scope in one source file
// are initialized from top to bottom, and a list defined later would still be empty.
const std::vector<Spot> kSettingSpots{{"but_bgm", center_by(-70), middle_by(L::kSwitchDy)},
                                      {"but_sfx", center_by(70), middle_by(L::kSwitchDy)},
                                      {"but_language", center, middle_by(70)},
                                      {"but_about", center, middle_by(180)}};
const Step kToSetting{"but_setting", MenuPhase::setting, kSettingSpots, "header_setting"};
const Step kToHow{"but_instruction", MenuPhase::how, {{"how_panel", center, middle_by(0)}}, "header_how"};

// ---- The road into a match -----------------------------------------------

struct Road {
  const char* name;
  DisplaySize display;
  const char* rival_button;
  // Null drops the difficulty step from the road, and the rival button then leads straight to the
  // board sizes.
  const char* level_button;  // nullptr for two players
  Rival rival;
  Difficulty difficulty;
  std::vector<MenuPhase> phases;  // every phase on the way, in order
};

class MenuNavigationRoad : public ::testing::TestWithParam<Road> {};

TEST_P(MenuNavigationRoad, LeadsIntoTheMatchWithOneInterstitial) {
  const Road& r = GetParam();
  MenuFixture f(r.display);
  MenuSystem& m = f.menu();
  std::vector<MenuPhase> seen;
  // Starts the phase list by hand from the first frame, as take would. The check of the main
  // screen that follows passes no list, because start and main are already in it.
  f.until([&] {
    if (seen.empty() || seen.back() != f.globals().menu_phase) seen.push_back(f.globals().menu_phase);
    return f.globals().menu_phase == MenuPhase::main;
  });
  EXPECT_NEAR(m.shell_icon->y, m.min_hview + L::kShellDy, 0.5);
  take(f, Step{"",
               MenuPhase::main,
               {{"but_play", center, middle_by(L::kPlayDy)},
                {"but_instruction", center, middle_by(L::kInstructionDy)},
                {"title", center, middle_by(L::kTitleHomeDy)},
                {"but_menu_quit", [](const MenuSystem& menu) { return menu.min_wview + L::kQuitDx; },
                 bottom_by(-60)},
                {"but_setting", right_by(L::kSettingDx), bottom_by(-60)},
                {"but_fb", right_by(L::kFbDx), bottom_by(-60)}}});

  std::vector<Step> steps{kToRival};
  if (r.level_button) {
    steps.push_back(kToDifficult);
    // The level button replaces the tap that leads to the board sizes; the spots and the header to
    // check are the same as on the two-player road.
    steps.push_back(Step{r.level_button, MenuPhase::play_hole, kHoleSpots, "header_play_hole"});
  } else {
    steps.push_back(Step{r.rival_button, MenuPhase::play_hole, kHoleSpots, "header_play_hole"});
  }
  steps.push_back(kToReady);
  steps.push_back(kToSetup);
  for (const Step& s : steps) {
    take(f, s, &seen);
    if (HasFatalFailure()) return;
  }
  // The shell counter went up with the first screen opened and stays up.
  EXPECT_TRUE(m.shell_raised);
  EXPECT_NEAR(m.shell_icon->y, m.min_hview + L::kShellRaisedDy, 0.5);
  EXPECT_EQ(f.globals().menu_go, MenuGo::setup);
  // Leaving the ready screen for the setup also changes the start button's size, which the spot
  // list cannot express.
  EXPECT_NEAR(m.but_startplay->scale_x, L::kSetupStartScale, 1e-9);
  EXPECT_LT(m.title->y, m.min_hview);
  // Compares the whole sequence, so an extra, missing or swapped phase fails even though the road
  // ends on the right screen.
  EXPECT_EQ(seen, r.phases);
  EXPECT_EQ(f.globals().play_rival, r.rival);
  EXPECT_EQ(f.globals().play_difficulty, r.difficulty);
  EXPECT_EQ(f.globals().play_hole_rule, 9);

  // Drains what the road itself caused, so the interstitial counted below can only come from
  // starting the match.
  f.platform().take_events();
  f.tap("but_startplay");
  EXPECT_EQ(f.globals().menu_go, MenuGo::start_play);
  // The back key does not turn the fade into the match back.
  f.back_key();
  EXPECT_EQ(f.globals().menu_go, MenuGo::start_play);
  ASSERT_TRUE(f.until([&] { return f.app().screen().id() == ScreenId::play_room; }, 60));
  const auto events = f.platform().take_events();
  EXPECT_EQ(count(events, "interstitial"), 1);
  // Entering the match puts the menu's state back to its beginning.
  EXPECT_EQ(f.globals().menu_go, MenuGo::go_main);
  EXPECT_EQ(f.globals().menu_phase, MenuPhase::start);
}

// The two-player roads expect easy because no level button is pressed on them and play_difficulty
// keeps its starting value. The 2400-wide and 960-high displays prove that the spots follow the
// view and not fixed coordinates.
INSTANTIATE_TEST_SUITE_P(
    MenuNavigation, MenuNavigationRoad,
    ::testing::Values(
        Road{"ComputerEasy",
             {1280, 752},
             "but_main_1p",
             "but_easy",
             Rival::AI,
             Difficulty::easy,
             {MenuPhase::start, MenuPhase::main, MenuPhase::go_rival, MenuPhase::rival, MenuPhase::difficult,
              MenuPhase::play_hole, MenuPhase::ready_play, MenuPhase::setup}},
        Road{"ComputerMediumWide",
             {2400, 752},
             "but_main_1p",
             "but_medium",
             Rival::AI,
             Difficulty::medium,
             {MenuPhase::start, MenuPhase::main, MenuPhase::go_rival, MenuPhase::rival, MenuPhase::difficult,
              MenuPhase::play_hole, MenuPhase::ready_play, MenuPhase::setup}},
        Road{"ComputerHardTall",
             {1280, 960},
             "but_main_1p",
             "but_hard",
             Rival::AI,
             Difficulty::hard,
             {MenuPhase::start, MenuPhase::main, MenuPhase::go_rival, MenuPhase::rival, MenuPhase::difficult,
              MenuPhase::play_hole, MenuPhase::ready_play, MenuPhase::setup}},
        // Two players skip the difficulty screen.
        Road{"TwoPlayers",
             {1280, 752},
             "but_main_2p",
             nullptr,
             Rival::player,
             Difficulty::easy,
             {MenuPhase::start, MenuPhase::main, MenuPhase::go_rival, MenuPhase::rival, MenuPhase::play_hole,
              MenuPhase::ready_play, MenuPhase::setup}},
        Road{"TwoPlayersWide",
             {2400, 752},
             "but_main_2p",
             nullptr,
             Rival::player,
             Difficulty::easy,
             {MenuPhase::start, MenuPhase::main, MenuPhase::go_rival, MenuPhase::rival, MenuPhase::play_hole,
              MenuPhase::ready_play, MenuPhase::setup}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MenuNavigation, StartsTheMatchStraightFromTheReadyScreen) {
  MenuFixture f;
  ASSERT_TRUE(f.settle(MenuPhase::main));
  // Leaves out the setup panel, so the start button is tapped at its place near the centre.
  road(f, {kToRival, Step{"but_main_2p", MenuPhase::play_hole}, kToReady});
  f.platform().take_events();
  f.tap("but_startplay");
  ASSERT_TRUE(f.until([&] { return f.app().screen().id() == ScreenId::play_room; }, 60));
  EXPECT_EQ(count(f.platform().take_events(), "interstitial"), 1);
}

TEST(MenuNavigation, TheDifficultyButtonsStandApartInsideTheOrnaments) {
  struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& o) const {
      // Strict comparisons: boxes that merely share an edge, one ending at 100 and the other
      // starting at 100, do not overlap.
      return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
  };
  const auto box = [](const Element& e) {
    // An element's x and y mark its image's origin, so the corner lies the scaled origin away:
    // with x 400, origin 50 and scale 0.8 the left edge is 400 - 40 = 360.
    const double left = e.x - e.image->origin_x * e.scale_x, top = e.y - e.image->origin_y * e.scale_y;
    return Box{left, top, left + e.image->width * e.scale_x, top + e.image->height * e.scale_y};
  };
  for (DisplaySize display : {DisplaySize{1280, 752}, DisplaySize{1024, 768}, DisplaySize{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(display.w) + "x" + std::to_string(display.h));
    MenuFixture f(display);
    ASSERT_TRUE(f.settle(MenuPhase::main));
    road(f, {kToRival, kToDifficult});
    const MenuSystem& m = f.menu();
    // Between the side ornaments, which stand 150 wide at the view's edges,
    // and below the title; clear of the back button and of each other.
    const double ornament = f.element("ornament_left").image->width;
    // Worked out anew for each display from the settled elements, so the free area shrinks and
    // grows with the view.
    const Box free{m.min_wview + ornament, box(f.element("title")).bottom, m.max_wview - ornament,
                   m.max_hview};
    const Box back = box(f.element("but_menu_quit"));
    std::vector<Box> placed;
    for (const char* name : {"but_easy", "but_medium", "but_hard", "but_expert"}) {
      const Box b = box(f.element(name));
      EXPECT_TRUE(b.left >= free.left && b.right <= free.right && b.top >= free.top &&
                  b.bottom <= free.bottom)
          << name;
      EXPECT_FALSE(b.overlaps(back)) << name;
      // Comparing with the boxes placed so far tests each pair once, 0 + 1 + 2 + 3 = 6 comparisons
      // for the four buttons.
      for (const Box& other : placed) EXPECT_FALSE(b.overlaps(other)) << name;
      placed.push_back(b);
    }
  }
}

// ---- The back key ----------------------------------------------------------

struct BackCase {
  const char* name;
  std::vector<Step> road;     // from the main screen
  // Read between press and release, so it shows whether a screen answers the press. The main
  // screen does not: its case still expects go_main here and reaches quit only after the release.
  MenuGo go;                  // menu_go once the back key is down
  MenuPhase phase;            // where the menu settles
  std::vector<Spot> spots{};  // and what stands where then
};

const std::vector<Spot> kMainSpots{{"but_play", center, middle_by(L::kPlayDy)},
                                   {"but_instruction", center, middle_by(L::kInstructionDy)},
                                   {"but_setting", right_by(L::kSettingDx), bottom_by(-60)}};

class MenuNavigationBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(MenuNavigationBack, StepsBackOneScreen) {
  const BackCase& c = GetParam();
  MenuFixture f;
  ASSERT_TRUE(f.settle(MenuPhase::main));
  road(f, c.road);
  if (HasFatalFailure()) return;
  // Press and release are sent apart, with a frame after each, because the menu_go check belongs
  // between them.
  f.platform().back_press();
  f.frame();
  EXPECT_EQ(f.globals().menu_go, c.go);
  f.platform().back_release();
  f.frame();
  ASSERT_TRUE(f.settle(c.phase)) << "now " << to_name(f.globals().menu_phase);
  f.frames(90);
  // Checked again after the slides, since one back key must move one screen and no further.
  EXPECT_EQ(f.globals().menu_phase, c.phase);
  expect_spots(f, c.spots, c.name);
}

// Back from the board sizes depends on the road taken: to the difficulty screen against the
// computer, to the rival screen for two players. Back from the setup skips the ready screen and
// lands on the board sizes.
INSTANTIATE_TEST_SUITE_P(
    MenuNavigation, MenuNavigationBack,
    ::testing::Values(
        BackCase{"Rival", {kToRival}, MenuGo::go_main, MenuPhase::main, kMainSpots},
        BackCase{
            "Difficult", {kToRival, kToDifficult}, MenuGo::back_difficult, MenuPhase::rival, kToRival.spots},
        BackCase{"BoardSizeAgainstComputer",
                 {kToRival, kToDifficult, Step{"but_easy", MenuPhase::play_hole}},
                 MenuGo::back_play_hole,
                 MenuPhase::difficult,
                 kToDifficult.spots},
        BackCase{"BoardSizeTwoPlayers",
                 {kToRival, Step{"but_main_2p", MenuPhase::play_hole}},
                 MenuGo::back_play_hole,
                 MenuPhase::rival,
                 kToRival.spots},
        BackCase{"Ready",
                 {kToRival, Step{"but_main_2p", MenuPhase::play_hole}, kToReady},
                 MenuGo::back_ready,
                 MenuPhase::play_hole,
                 kHoleSpots},
        BackCase{"Setup",
                 {kToRival, Step{"but_main_2p", MenuPhase::play_hole}, kToReady, kToSetup},
                 MenuGo::back_setup,
                 MenuPhase::play_hole,
                 kHoleSpots},
        BackCase{"How", {kToHow}, MenuGo::go_main, MenuPhase::main, kMainSpots},
        BackCase{"Setting", {kToSetting}, MenuGo::back_setting, MenuPhase::main, kMainSpots},
        BackCase{"Language",
                 {kToSetting, Step{"but_language", MenuPhase::language, {}, "header_language"}},
                 MenuGo::back_language,
                 MenuPhase::setting,
                 kSettingSpots},
        BackCase{"About",
                 {kToSetting, Step{"but_about", MenuPhase::about}},
                 MenuGo::back_about,
                 MenuPhase::setting,
                 kSettingSpots},
        // On the main screen the key's release opens the quit dialog.
        BackCase{"Main", {}, MenuGo::go_main, MenuPhase::quit}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MenuNavigation, BackDuringTheSlideIntoDifficultyReturnsToMain) {
  MenuFixture f;
  ASSERT_TRUE(f.settle(MenuPhase::main));
  road(f, {kToRival});
  // A press and not a tap, because the rival button already acts on the press and the back key has
  // to come on the very next frame.
  f.press("but_main_1p");
  f.frame();
  EXPECT_EQ(f.globals().menu_go, MenuGo::go_difficult);
  f.platform().release(Button::primary);
  f.platform().back_press();
  f.frame();
  // The rival buttons are still leaving: the phase is still rival.
  EXPECT_FALSE(beyond_left(f, f.element("but_main_1p")));
  // The key goes by the phase, which is still rival, so the menu heads for main and not back to
  // rival through back_difficult.
  EXPECT_EQ(f.globals().menu_go, MenuGo::go_main);
  f.platform().back_release();
  ASSERT_TRUE(f.settle(MenuPhase::main));
  f.frames(90);
  expect_spots(f, kMainSpots, "main");
  // The difficulty buttons had been called in by the cut slide and must end below the view again.
  EXPECT_GT(f.element("but_easy").y, f.menu().max_hview);
}

TEST(MenuNavigation, BackButtonActsOnReleaseAndTransitionalPhasesIgnoreTheKey) {
  MenuFixture f;
  ASSERT_TRUE(f.settle(MenuPhase::main));
  road(f, {kToRival});
  f.press("but_menu_quit");
  f.frame();
  // Still the slide that brought this screen in: the press alone has changed nothing.
  EXPECT_EQ(f.globals().menu_go, MenuGo::go_rival);
  f.release("but_menu_quit");
  f.frame();
  EXPECT_EQ(f.globals().menu_go, MenuGo::go_main);
  ASSERT_TRUE(f.settle(MenuPhase::main));
  f.frames(60);
  // While the settings slide in, the phase is go_setting and the key does nothing.
  f.tap("but_setting");
  EXPECT_EQ(f.globals().menu_phase, MenuPhase::go_setting);
  f.back_key();
  EXPECT_EQ(f.globals().menu_go, MenuGo::go_setting);
  ASSERT_TRUE(f.settle(MenuPhase::setting));
}

// ---- Slides cut short ------------------------------------------------------

// Everything in view, and where it stands.
std::map<std::string, Point> in_view(MenuFixture& f) {
  std::map<std::string, Point> shown;
  for (const std::string& name : f.app().screen().elements().names()) {
    const Element& e = f.element(name);
    // Leaves out what is not seen, so elements may rest at different places out of view without
    // counting as a difference.
    if (menu::seen(f.menu(), e)) shown[name] = {e.x, e.y};
  }
  return shown;
}

// Taps (or "back") with a pause for every slide to end after each.
void at_leisure(MenuFixture& f, const std::vector<std::string>& taps) {
  ASSERT_TRUE(f.settle(MenuPhase::main));
  f.frames(90);
  for (const std::string& tap : taps) {
    // Takes only the tap names from the table; the fixed pause after each is what makes this the
    // reference to compare with.
    if (tap == "back")
      f.back_key();
    else
      f.tap(tap);
    f.frames(90);
  }
}

struct Hurry {
  const char* name;
  std::vector<std::string> road;                  // taken at leisure
  // The number is how many frames pass before the next tap, so a small one cuts the slide short.
  // After the last tap it can be 0, because the test then waits 300 frames anyway.
  std::vector<std::pair<std::string, int>> taps;  // then each tap and the frames until the next
  MenuPhase phase;                                // where the menu ends
  std::vector<std::string> slow;                  // the road to that screen at leisure
  DisplaySize display = {1280, 752};
};

class MenuNavigationHurry : public ::testing::TestWithParam<Hurry> {};

// Whatever a slide was taking away, or bringing in, when the player's next
// tap started another, ends out of sight: the screen looks as it does when
// reached at leisure.
TEST_P(MenuNavigationHurry, LeavesTheScreenAsItLooksReachedAtLeisure) {
  // Builds the same screen twice, in two separate menus: one reached with pauses as the model, one
  // reached in a hurry. Comparing them saves listing by hand what each screen should show.
  const Hurry& h = GetParam();
  MenuFixture slow(h.display);
  at_leisure(slow, h.slow);
  if (HasFatalFailure()) return;
  // Proves the model first; if its own road ended elsewhere, the comparison would mean nothing.
  ASSERT_EQ(slow.globals().menu_phase, h.phase);

  MenuFixture f(h.display);
  at_leisure(f, h.road);
  if (HasFatalFailure()) return;
  for (const auto& [tap, frames] : h.taps) {
    if (tap == "back")
      f.back_key();
    else
      f.tap(tap);
    f.frames(frames);
  }
  // Long enough for the slides that were cut short, as well as the last one, to come to rest.
  f.frames(300);
  ASSERT_EQ(f.globals().menu_phase, h.phase);
  const auto want = in_view(slow), got = in_view(f);
  // This direction finds elements that should have left or that stand in the wrong place; the loop
  // after it finds elements that never arrived.
  for (const auto& [name, at] : got) {
    const auto it = want.find(name);
    if (it == want.end()) {
      ADD_FAILURE() << name << " left in view at " << at.x << "," << at.y;
    } else {
      EXPECT_NEAR(at.x, it->second.x, 1) << name;
      EXPECT_NEAR(at.y, it->second.y, 1) << name;
    }
  }
  for (const auto& [name, at] : want) EXPECT_TRUE(got.count(name)) << name << " missing";
}

const std::vector<std::string> kSetup2p{"but_play", "but_main_2p", "but_hole_7", "but_gameset"};

// Each case aims its second tap at a slide still under way. In SetupBackBackToMain the back key is
// pressed on the setup, again 2 frames later on the way to the board sizes, and a third time 60
// frames after that from the rival screen; the result must match a main screen that was never
// left, hence the empty slow road.
INSTANTIATE_TEST_SUITE_P(
    MenuNavigation, MenuNavigationHurry,
    ::testing::Values(
        // The setup panel's slide out ends with back_setup, whose phase changes on its second frame.
        Hurry{"SetupBackBackToMain", kSetup2p, {{"back", 2}, {"back", 60}, {"back", 0}}, MenuPhase::main, {}},
        Hurry{"SetupBackBoardSize",
              kSetup2p,
              {{"back", 3}, {"but_hole_5", 0}},
              MenuPhase::ready_play,
              {"but_play", "but_main_2p", "but_hole_5"}},
        // The main screen's buttons leaving, and coming back, when a rival is chosen.
        Hurry{"RivalAsMainLeaves",
              {},
              {{"but_play", 5}, {"but_main_1p", 0}},
              MenuPhase::difficult,
              {"but_play", "but_main_1p"}},
        Hurry{"RivalAsMainReturns",
              {"but_play"},
              {{"back", 1}, {"but_main_2p", 0}},
              MenuPhase::play_hole,
              {"but_play", "but_main_2p"}},
        Hurry{"BoardSizeAsRivalsLeave",
              {"but_play"},
              {{"but_main_2p", 1}, {"but_hole_6", 0}},
              MenuPhase::ready_play,
              {"but_play", "but_main_2p", "but_hole_6"}},
        Hurry{"BoardSizeAsLevelsLeave",
              {"but_play", "but_main_1p"},
              {{"but_hard", 2}, {"but_hole_9", 0}},
              MenuPhase::ready_play,
              {"but_play", "but_main_1p", "but_hard", "but_hole_9"}},
        Hurry{"BackAsTheBoardSizesLeave",
              {"but_play", "but_main_1p", "but_easy"},
              {{"back", 3}, {"back", 0}},
              MenuPhase::rival,
              {"but_play"}},
        Hurry{"BackAsTheReadyButtonsRise",
              {"but_play", "but_main_1p", "but_easy"},
              {{"but_hole_5", 1}, {"back", 0}},
              MenuPhase::difficult,
              {"but_play", "but_main_1p"}},
        // The title, which not every slide moves, still comes home.
        Hurry{"PlayAsTheTitleComesHome",
              {"but_instruction"},
              {{"back", 12}, {"but_play", 0}},
              MenuPhase::rival,
              {"but_play"}},
        Hurry{"BackAsTheSetupOpens",
              {"but_play", "but_main_2p", "but_hole_7"},
              {{"but_gameset", 1}, {"back", 0}},
              MenuPhase::play_hole,
              {"but_play", "but_main_2p"},
              {412, 915}},
        // What fades out on the settings' screens.
        Hurry{"BackAsTheLanguagesFade",
              {"but_setting", "but_language"},
              {{"back", 3}, {"back", 0}},
              MenuPhase::main,
              {}},
        Hurry{"AboutAsTheLanguagesFade",
              {"but_setting", "but_language"},
              {{"back", 6}, {"but_about", 0}},
              MenuPhase::about,
              {"but_setting", "but_about"}},
        Hurry{"BackAsTheAboutPanelFades",
              {"but_setting", "but_about"},
              {{"back", 5}, {"back", 0}},
              MenuPhase::main,
              {}}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- The quit dialog -------------------------------------------------------

constexpr int kBannerClass = 3;

// The main screen settled, the dialog opened by the back key and fully shown.
void open_quit(MenuFixture& f) {
  ASSERT_TRUE(f.settle(MenuPhase::main));
  f.frames(60);
  // alpha is the dimming behind the dialog; it has to start at nothing for the rise to 0.7 checked
  // at the end to mean anything.
  EXPECT_NEAR(f.globals().alpha, 0, 1e-5);
  f.platform().take_events();
  f.platform().back_press();
  f.frame();
  EXPECT_EQ(f.globals().menu_phase, MenuPhase::main);  // the press alone does nothing here
  f.platform().back_release();
  f.frame();
  // quit_scale holds the dialog's state: 1 while it is open, 2 once no is chosen, 5 once yes is
  // chosen and 0 when it is gone.
  EXPECT_EQ(f.menu().quit_scale, 1);
  EXPECT_EQ(f.globals().menu_go, MenuGo::go_quit);
  EXPECT_EQ(f.globals().menu_phase, MenuPhase::quit);
  const auto events = f.platform().take_events();
  ASSERT_EQ(count(events, "banner_enable"), 1);
  // Opening the dialog also saves, before the player has answered.
  EXPECT_EQ(count(events, "save"), 1);
  // The banner's place on a 1280 x 752 display: class 3, 728 wide, just below the bottom.
  for (const auto& e : events) {
    if (e["kind"] != "banner_enable") continue;
    EXPECT_EQ(e["class"], kBannerClass);
    // Centred on the display: (1280 - 728) / 2 = 276 from the left, and at 752 + 90 = 842 from the
    // top.
    EXPECT_EQ(e["x"], (1280 - standard_banner(kBannerClass).w) / 2);
    EXPECT_EQ(e["y"], 752 + 90);
  }
  f.frames(60);
  EXPECT_NEAR(f.globals().alpha, 0.7, 1e-3);
  EXPECT_NEAR(f.element("quit_panel").opacity, 1, 1e-5);
}

TEST(MenuNavigationQuit, ButtonsWaitForTheDialogToShow) {
  MenuFixture f;
  ASSERT_TRUE(f.settle(MenuPhase::main));
  f.frames(60);
  // The dialog as it stands on the frame it opens, still transparent.
  f.menu().quit_scale = 1;
  f.globals().menu_phase = MenuPhase::quit;
  f.globals().menu_go = MenuGo::go_quit;
  f.press("but_quit_yes");
  f.frame();
  // The yes button is at 0.75 after this one frame and its press is ignored. The same press two
  // frames later, with the dialog further faded in, is taken.
  EXPECT_NEAR(f.element("but_quit_yes").opacity, 0.75, 1e-9);
  EXPECT_EQ(f.menu().quit_scale, 1);
  f.release("but_quit_yes");
  f.frame();
  f.press("but_quit_yes");
  f.frame();
  EXPECT_EQ(f.menu().quit_scale, 5);
}

TEST(MenuNavigationQuit, NoRestoresTheMainScreen) {
  MenuFixture f;
  open_quit(f);
  if (HasFatalFailure()) return;
  f.tap("but_quit_no");
  EXPECT_EQ(f.menu().quit_scale, 2);
  // Closing takes several frames, and the zero marks its end; the phase, menu_go and dimming are
  // checked at that moment.
  ASSERT_TRUE(f.until([&] { return f.menu().quit_scale == 0; }, 120));
  EXPECT_EQ(f.globals().menu_phase, MenuPhase::main);
  EXPECT_EQ(f.globals().menu_go, MenuGo::main);
  EXPECT_EQ(f.globals().alpha, 0);
  f.frames(60);
  const auto events = f.platform().take_events();
  // The events reach back to the drain in open_quit, so this covers the tap and the whole closing:
  // the dialog's own banner class is disabled, and only once.
  EXPECT_EQ(banner_classes_disabled(events), std::vector<int>{kBannerClass});
  EXPECT_EQ(count(events, "interstitial"), 0);
  EXPECT_FALSE(f.app().ended());
  EXPECT_EQ(f.globals().alpha, 0);
  EXPECT_LT(f.element("quit_panel").opacity, 1e-5);
  expect_spots(f, kMainSpots, "main after no");
  // The main screen answers again, and the dialog opens again.
  f.release("but_menu_quit");
  f.frame();
  EXPECT_EQ(f.menu().quit_scale, 1);
}

TEST(MenuNavigationQuit, YesShowsOneInterstitialAndEndsAfterTheDimmingPasses99) {
  MenuFixture f;
  open_quit(f);
  if (HasFatalFailure()) return;
  f.tap("but_quit_yes");
  EXPECT_EQ(f.menu().quit_scale, 5);
  auto events = f.platform().take_events();
  // Yes disables three banner classes at once, in this order, where no disables only the dialog's
  // own.
  EXPECT_EQ(banner_classes_disabled(events), (std::vector<int>{0, 2, 3}));
  double last_alpha = f.globals().alpha;
  // Starts from the tap's own events, which were drained above, so an interstitial shown too early
  // still adds to the total.
  int interstitials = count(events, "interstitial");
  for (int i = 0; i < 120 && !f.app().ended(); ++i) {
    // Taken just before the frame, so an event in that frame can be pinned to the step that
    // crossed the limit: below 0.9 before and at least 0.9 after for the interstitial, and the
    // same with 0.99 for the end.
    last_alpha = f.globals().alpha;
    f.frame();
    events = f.platform().take_events();
    interstitials += count(events, "interstitial");
    if (count(events, "interstitial")) {
      EXPECT_GE(f.globals().alpha, 0.9);
      EXPECT_LT(last_alpha, 0.9);
    }
    if (count(events, "end_app")) {
      EXPECT_GE(f.globals().alpha, 0.99);
      EXPECT_LT(last_alpha, 0.99);
    }
  }
  EXPECT_TRUE(f.app().ended());
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(f.globals().ads, 1);
}

// ---- Leaving the settings --------------------------------------------------

std::string file_bytes(const std::filesystem::path& file) {
  // Binary mode keeps line endings as they are on disk, so the comparison is byte for byte on
  // Windows too. A file that cannot be opened gives an empty string.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(MenuNavigation, LeavingTheSettingsSavesOnEveryFrameOfTheSlide) {
  MenuFixture f;
  ASSERT_TRUE(f.settle(MenuPhase::main));
  road(f, {kToSetting});
  const auto file = f.data_dir() / "zomar_data.ini";
  // Opening the settings writes nothing, so the file compared at the end comes from leaving them.
  EXPECT_FALSE(std::filesystem::exists(file));
  // Changed in the globals and not through the buttons, so only the saves of the slide can carry
  // them into the file.
  f.globals().language = 0;
  f.globals().bgm = 0;
  f.platform().take_events();
  // The key is never released here: on the settings screen the press alone starts the way back.
  f.platform().back_press();
  int sliding = 0;
  ASSERT_TRUE(f.until([&] {
    // The condition doubles as a counter of the checks that find the slide under way, and that
    // count must equal the number of saves.
    sliding += f.globals().menu_go == MenuGo::back_setting;
    return f.globals().menu_phase == MenuPhase::main;
  }));
  const auto events = f.platform().take_events();
  EXPECT_GT(count(events, "save"), 1);
  EXPECT_EQ(count(events, "save"), sliding);
  EXPECT_EQ(file_bytes(file), settings_text(f.globals()));
  // The header went out with the screen.
  f.frames(90);
  EXPECT_LT(f.element("header_setting").opacity, 0.01);
}

// ---- Hard and expert difficulty ---------------------------------------------

struct LevelCase {
  const char* button;
  Difficulty difficulty;
  // What mikul should be after the test has turned it off: on where the level forces it, still off
  // where the level leaves it alone.
  Switch mikul;
};

class MenuNavigationLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MenuNavigationLevel, HardAndExpertHoldMikulOn) {
  const LevelCase& c = GetParam();
  MenuFixture f;
  ASSERT_TRUE(f.settle(MenuPhase::main));
  road(f, {kToRival, kToDifficult});
  // Starts from off, so an on after the tap can only come from the level.
  f.globals().play_mikul_mode = Switch::off;
  f.tap(c.button);
  EXPECT_EQ(f.globals().play_difficulty, c.difficulty);
  EXPECT_EQ(f.globals().menu_go, MenuGo::go_play_hole);
  EXPECT_EQ(f.globals().play_mikul_mode, c.mikul);
  // Whatever turns it off, the next frame turns it on again at hard.
  f.globals().play_mikul_mode = Switch::off;
  f.frame();
  EXPECT_EQ(f.globals().play_mikul_mode, c.mikul);
  ASSERT_TRUE(f.settle(MenuPhase::play_hole));
  f.frames(60);
  // The chosen level left to the left, the others to the right.
  for (const char* level : {"but_easy", "but_medium", "but_hard", "but_expert"}) {
    const Element& e = f.element(level);
    // Builds a string to compare the text; two const char pointers would compare addresses.
    if (std::string(level) == c.button)
      EXPECT_LT(e.x, f.menu().min_wview) << level;
    else
      EXPECT_GT(e.x, f.menu().max_wview) << level;
  }
}

// The level stays chosen when the player turns to two players, whose
// setup then offers mikul like any other switch.
TEST(MenuNavigation, TheMikulLockHoldsOnlyAgainstTheComputer) {
  MenuFixture f;
  ASSERT_TRUE(f.settle(MenuPhase::main));
  GameGlobals& g = f.globals();
  g.play_mikul_mode = Switch::off;
  // Expert turns mikul on here, which gives the two-player part below its starting value.
  road(f, {kToRival, kToDifficult, Step{"but_expert", MenuPhase::play_hole}});
  EXPECT_EQ(g.play_mikul_mode, Switch::on);
  road(f, {Step{"back", MenuPhase::difficult}, Step{"back", MenuPhase::rival},
           Step{"but_main_2p", MenuPhase::play_hole}, kToReady, kToSetup});
  if (HasFatalFailure()) return;
  // Guards the point of the test: expert is still stored, so the switch moves freely because of
  // the rival and not because the level was forgotten.
  ASSERT_EQ(g.play_difficulty, Difficulty::expert);
  // Mikul enters on, so three taps give off, on, off. The button shows frame 0 for on and frame 1
  // for off, and the last tap leaves it off for the check below.
  for (Switch after : {Switch::off, Switch::on, Switch::off}) {
    f.tap("but_mikul_set");
    EXPECT_EQ(g.play_mikul_mode, after);
    EXPECT_EQ(f.element("but_mikul_set").frame, after == Switch::on ? 0 : 1);
  }
  // Against the computer again, the level holds it on at once.
  road(f, {Step{"back", MenuPhase::play_hole}, Step{"back", MenuPhase::rival}});
  EXPECT_EQ(g.play_mikul_mode, Switch::off);
  // Choosing the computer is enough to bring the lock back; no level is tapped, as expert is still
  // the stored one.
  f.tap("but_main_1p");
  EXPECT_EQ(g.play_mikul_mode, Switch::on);
}

INSTANTIATE_TEST_SUITE_P(MenuNavigation, MenuNavigationLevel,
                         ::testing::Values(LevelCase{"but_easy", Difficulty::easy, Switch::off},
                                           LevelCase{"but_medium", Difficulty::medium, Switch::off},
                                           LevelCase{"but_hard", Difficulty::hard, Switch::on},
                                           LevelCase{"but_expert", Difficulty::expert, Switch::on}),
                         [](const auto& param) { return std::string(param.param.button); });

}  // namespace
}  // namespace dakon
