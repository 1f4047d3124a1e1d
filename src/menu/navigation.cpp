// The title menu's navigation: taps that open screens, the slides between
// them, the back key, the quit dialog and the headers. Every slide eases an
// element toward a place by 1/move_speed of the distance left; a condition
// "once X has left" reads X where it stands this frame, so the next movement
// starts the frame X crosses the edge.
#include <cmath>

#include "core/settings_file.h"
#include "engine/timing.h"
#include "menu/menu_system.h"
#include "menu/slides.h"

namespace dakon::menu {
namespace {
namespace L = menu_layout;

// The divisor of the headers' slides and fades.
constexpr double kHeaderSpeed = 6;
// The language buttons and the about panel: in by 4, out by 2.
constexpr double kFadeIn = 4, kFadeOut = 2;
// A button on a fading panel answers from this opacity on.
constexpr double kAnswers = 0.8;

// Targets outside the view, and whether an element's position is past an edge.
double off_left(const MenuSystem& m) { return m.min_wview - L::kOff; }
double off_right(const MenuSystem& m) { return m.max_wview + L::kOff; }
double off_top(const MenuSystem& m) { return m.min_hview - L::kOff; }
double off_bottom(const MenuSystem& m) { return m.max_hview + L::kOff; }
// The test is the view's own edge, while off_left lies kOff beyond it, so an element sliding
// toward off_left passes this test before its slide is over. Waiting transitions can therefore
// start the next movement while the last one still runs on outside the view.
bool gone_left(const MenuSystem& m, const Element& e) { return e.x < m.min_wview; }
bool gone_down(const MenuSystem& m, const Element& e) { return e.y > m.max_hview; }
bool in_view(const MenuSystem& m, const Element& e) {
  return e.x > m.min_wview && e.x < m.max_wview && e.y > m.min_hview && e.y < m.max_hview;
}

// In the order of the levels, so that a level's value is its button's place here.
std::array<Element*, 4> levels(const MenuSystem& m) {
  // choices pairs these buttons with its kLevels by index, and go_play_hole indexes them with the
  // value of play_difficulty; a change of order here has to be made there too.
  return {m.but_easy, m.but_medium, m.but_hard, m.but_expert};
}
double level_x(const MenuSystem& m, std::size_t i) { return m.center + L::kLevelDx[i]; }

// Like the other movers here, this asks for one step of a slide, not a jump, so it has to be
// called again on each frame until the title is home. The scale of 1 undoes what go_setting did to
// the title.
void title_home(MenuSystem& m) {
  to(m, *m.title, m.center, m.middle + L::kTitleHomeDy);
  to_scale(m, *m.title, 1);
}

void rival_in(MenuSystem& m) {
  to(m, *m.but_main_1p, m.center - L::kRivalDx, m.middle + L::kRivalDy);
  to(m, *m.but_main_2p, m.center + L::kRivalDx, m.middle + L::kRivalDy);
}
void rival_out(MenuSystem& m) {
  to_x(m, *m.but_main_1p, off_left(m));
  to_x(m, *m.but_main_2p, off_right(m));
}

void levels_in(MenuSystem& m) {
  const auto buttons = levels(m);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    to(m, *buttons[i], level_x(m, i), m.middle + L::kLevelDy[i]);
}

void holes_in(MenuSystem& m) {
  for (std::size_t i = 0; i < m.but_hole.size(); ++i)
    to(m, *m.but_hole[i], m.center + L::kHoleDx[i], m.middle + L::kHoleDy);
}

// The main screen's buttons that make way for every other screen.
void bottom_row_out(MenuSystem& m) {
  to_y(m, *m.but_setting, m.max_hview + L::kBottomRestDy);
  to_y(m, *m.but_fb, m.max_hview + L::kBottomRestDy);
}

void settings_in(MenuSystem& m) {
  to(m, *m.but_bgm, m.center - L::kSwitchDx, m.middle + L::kSwitchDy);
  to(m, *m.but_sfx, m.center + L::kSwitchDx, m.middle + L::kSwitchDy);
  to(m, *m.but_language, m.center, m.middle + L::kLanguageDy);
  to(m, *m.but_about, m.center, m.middle + L::kAboutDy);
  // Both auto-sow elements get the same target here, in settings_out and in go_main, so they stay
  // on top of each other through every slide.
  for (Element* e : {m.but_auto_sow, m.but_auto_sow_on}) to(m, *e, m.center, m.middle + L::kAutoSowDy);
}
void settings_out(MenuSystem& m) {
  to_x(m, *m.but_bgm, off_left(m));
  to_x(m, *m.but_sfx, off_right(m));
  to_y(m, *m.but_language, off_bottom(m));
  to_y(m, *m.but_about, off_bottom(m));
  for (Element* e : {m.but_auto_sow, m.but_auto_sow_on}) to_y(m, *e, off_bottom(m));
}
bool settings_gone(const MenuSystem& m) { return m.but_language->y >= m.max_hview + 100; }

// ---- The transitions, one a value of menu_go --------------------------------

void go_main(MenuSystem& m, GameGlobals& g) {
  // transitions calls this both while menu_go is go_main and on every frame of the main phase, so
  // it must stay repeatable: it names resting places and keeps no progress of its own beyond
  // menu_phase.
  title_home(m);
  to(m, *m.but_play, m.center, m.middle + L::kPlayDy);
  to_x(m, *m.but_main_1p, off_right(m));
  to_x(m, *m.but_main_2p, off_right(m));
  to(m, *m.how_panel, m.center, m.min_hview + L::kHowRestDy);
  const double row = m.max_hview + L::kBottomRowDy;
  to_y(m, *m.but_menu_quit, row);
  to_y(m, *m.but_setting, row);
  to_y(m, *m.but_fb, row);
  // back_setting hands over as soon as the language button is 100 units out; these lines carry the
  // settings buttons the rest of the way.
  to_x(m, *m.but_bgm, off_left(m));
  to_x(m, *m.but_sfx, off_right(m));
  to_y(m, *m.but_language, off_bottom(m));
  to_y(m, *m.but_about, off_bottom(m));
  for (Element* e : {m.but_auto_sow, m.but_auto_sow_on}) to_y(m, *e, off_bottom(m));
  // A slide cut short by a quick back key can leave a
  // button of a deeper screen just over the bottom edge; it drops away here.
  const auto buttons = levels(m);
  for (std::size_t i = 0; i < buttons.size(); ++i) to_y(m, *buttons[i], m.max_hview + L::kLevelRestDy[i]);
  for (Element* hole : m.but_hole) to_y(m, *hole, m.max_hview + L::kHoleRestDy);
  to_y(m, *m.but_gameset, m.max_hview + L::kReadyRestDy);
  to_y(m, *m.but_startplay, m.max_hview + L::kReadyRestDy);

  const double instruction_y = m.middle + L::kInstructionDy;
  // menu_phase still names the screen being left, and that picks the branch. Once it turns to
  // main, this first branch runs for both cases and finishes the how-to button's slide.
  if (g.menu_phase != MenuPhase::setting && g.menu_phase != MenuPhase::start) {
    // Back from the rival or how-to screen: the buttons come in from the left.
    const double apart = std::fabs(m.but_play->x - m.center);
    // With the centre at 640, a play button at 330 is 310 away and the how-to button waits; at 350
    // it is 290 away and the how-to button sets off; at 600 it is 40 away and the phase turns to
    // main, so taps are answered before the slide has ended.
    if (apart <= 300) to(m, *m.but_instruction, m.center, instruction_y);
    if (apart <= 50) g.menu_phase = MenuPhase::main;
  } else {
    // From the start-up screen or the settings: they rise from below.
    if (m.but_play->y <= m.max_hview - 200) to(m, *m.but_instruction, m.center, instruction_y);
    // The how-to button need not be at rest, only within 151 units of the middle. kInstructionDy
    // must stay inside that range, or the main phase would never be reached from here.
    if (std::fabs(m.but_instruction->y - m.middle) <= 151) g.menu_phase = MenuPhase::main;
  }
}

// A chain of three: play leaves, then the how-to button, then the rival buttons enter. menu_go is
// left at go_rival after the phase changes, so this keeps running each frame and completes the
// slides it began. The other transitions rely on the same thing.
void go_rival(MenuSystem& m, GameGlobals& g) {
  to_x(m, *m.but_play, off_left(m));
  bottom_row_out(m);
  if (gone_left(m, *m.but_play)) to_x(m, *m.but_instruction, off_left(m));
  if (gone_left(m, *m.but_instruction)) {
    rival_in(m);
    g.menu_phase = MenuPhase::rival;
  }
}

void go_difficult(MenuSystem& m, GameGlobals& g) {
  rival_out(m);
  title_home(m);
  if (gone_left(m, *m.but_main_1p)) {
    levels_in(m);
    g.menu_phase = MenuPhase::difficult;
  }
}

void go_play_hole(MenuSystem& m, GameGlobals& g) {
  rival_out(m);
  bool rise = false;
  if (g.play_rival == Rival::AI) {
    const auto buttons = levels(m);
    // The value is used as an index without a check, so Difficulty must keep the values 0 to 3 in
    // the order of levels. With medium, index 1, the second button goes left and the other three
    // go right.
    const auto chosen = static_cast<std::size_t>(g.play_difficulty);
    for (std::size_t i = 0; i < buttons.size(); ++i)
      to_x(m, *buttons[i], i == chosen ? off_left(m) : off_right(m));
    rise = gone_left(m, *buttons[chosen]);
    // Outside the view the buttons settle on their own rows, so when back_play_hole calls
    // levels_in they come back from the sides and not from some height a cut-short slide left them
    // at.
    if (rise)
      for (std::size_t i = 0; i < buttons.size(); ++i) to_y(m, *buttons[i], m.middle + L::kLevelDy[i]);
  } else {
    // Against a second player the difficulty screen was skipped, so the first rival button is the
    // one whose leaving is waited for.
    rise = gone_left(m, *m.but_main_1p);
  }
  if (rise) {
    holes_in(m);
    g.menu_phase = MenuPhase::play_hole;
  }
}

void go_ready_play(MenuSystem& m, GameGlobals& g) {
  for (std::size_t i = 0; i < m.but_hole.size(); ++i)
    to(m, *m.but_hole[i], i < 2 ? off_left(m) : off_right(m), m.middle + L::kHoleDy);
  title_home(m);
  // The second hole button stands for all four; until it is past the left edge neither ready
  // button is moved.
  if (!gone_left(m, *m.but_hole[1])) return;
  // Placed, not eased: beside the setup panel it stood small at the right.
  Element& start = *m.but_startplay;
  put(m, start, SlideAxis::x, m.center + L::kReadyDx);
  put(m, start, SlideAxis::scale, 1);
  to_y(m, start, m.middle + L::kReadyDy);
  to(m, *m.but_gameset, m.center - L::kReadyDx, m.middle + L::kReadyDy);
  if (in_view(m, start)) g.menu_phase = MenuPhase::ready_play;
}

void go_setup(MenuSystem& m, GameGlobals& g) {
  to_y(m, *m.but_gameset, off_bottom(m));
  to_y(m, *m.but_startplay, off_bottom(m));
  to_y(m, *m.title, off_top(m));
  // Two thresholds on one slide. With max_hview at 720, the phase turns to setup just past 720,
  // which lets the setup panel come in, and menu_go turns to setup at 870. Only then does setup
  // move the start button to its new x and scale, so that jump happens well below the view.
  if (gone_down(m, *m.but_startplay)) g.menu_phase = MenuPhase::setup;
  if (g.menu_phase == MenuPhase::setup && m.but_startplay->y >= m.max_hview + 150) g.menu_go = MenuGo::setup;
}

void setup(MenuSystem& m) {
  Element& start = *m.but_startplay;
  put(m, start, SlideAxis::x, m.max_wview + L::kSetupStartDx);
  put(m, start, SlideAxis::scale, L::kSetupStartScale);
  to_y(m, start, m.max_hview + L::kSetupStartDy);
  // What go_setup sent away goes on leaving, in case it has not quite left.
  to_y(m, *m.but_gameset, off_bottom(m));
  to_y(m, *m.title, off_top(m));
}

void go_instruction(MenuSystem& m, GameGlobals& g) {
  to_y(m, *m.title, off_top(m));
  to_x(m, *m.but_instruction, off_left(m));
  bottom_row_out(m);
  if (gone_left(m, *m.but_instruction)) to_x(m, *m.but_play, off_left(m));
  if (gone_left(m, *m.but_play)) to(m, *m.how_panel, m.center, m.middle);
  // Until the panel is within 1 unit of the middle the phase stays go_instruction, for which back
  // has no case, so the back key does nothing during this slide.
  if (std::fabs(m.how_panel->y - m.middle) <= 1) g.menu_phase = MenuPhase::how;
}

void go_setting(MenuSystem& m, GameGlobals& g) {
  // The main phase begins with the play button up to 50 units off centre, so a quick tap can
  // arrive before its sideways slide is done. Centring goes on here while the buttons drop.
  to_x(m, *m.but_play, m.center);
  to_x(m, *m.but_instruction, m.center);
  // A little above halfway between the top and the middle: with min_hview 0 and middle 360 this
  // gives 144, where halfway would be 180.
  to(m, *m.title, m.center, (m.min_hview + m.middle) / 2.5);
  to_scale(m, *m.title, L::kTitleSettingScale);
  to_y(m, *m.but_instruction, off_bottom(m));
  bottom_row_out(m);
  if (gone_down(m, *m.but_instruction)) to_y(m, *m.but_play, off_bottom(m));
  if (m.but_play->y >= m.max_hview + 100) {
    settings_in(m);
    g.menu_phase = MenuPhase::setting;
  }
}

void go_language(MenuSystem& m, GameGlobals& g) {
  settings_out(m);
  // Once the screen shows, which button is the brighter is the language screen's.
  if (settings_gone(m) && g.menu_phase != MenuPhase::language) {
    fade(m, *m.but_eng, 1, kFadeIn);
    fade(m, *m.but_ind, 1, kFadeIn);
  }
  // If each step covers a quarter of what is left, the opacity goes 0.25, 0.44, 0.58, 0.68, 0.76
  // and the fifth step opens the screen. The button has to start dim, or the phase would change
  // before the settings have left.
  if (m.but_eng->opacity > 0.7) g.menu_phase = MenuPhase::language;
}

void go_about(MenuSystem& m, GameGlobals& g) {
  settings_out(m);
  // Unlike the language buttons, the panel goes on fading in after the phase has changed, since
  // nothing else sets its brightness while it is open.
  if (settings_gone(m)) fade(m, *m.about_panel, 1, kFadeIn);
  if (m.about_panel->opacity > 0.7) g.menu_phase = MenuPhase::about;
}

void back_difficult(MenuSystem& m, GameGlobals& g) {
  const auto buttons = levels(m);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    to(m, *buttons[i], level_x(m, i), m.max_hview + L::kLevelRestDy[i]);
  title_home(m);
  if (gone_down(m, *m.but_easy)) {
    rival_in(m);
    g.menu_phase = MenuPhase::rival;
  }
}

void back_play_hole(MenuSystem& m, GameGlobals& g) {
  for (std::size_t i = 0; i < m.but_hole.size(); ++i)
    to(m, *m.but_hole[i], m.center + L::kHoleDx[i], m.max_hview + L::kHoleRestDy);
  title_home(m);
  if (!gone_down(m, *m.but_hole[0])) return;
  // The way back follows the way in: only a game against the AI passed through the difficulty
  // screen, so play_rival must still hold the choice made there.
  if (g.play_rival == Rival::AI) {
    levels_in(m);
    g.menu_phase = MenuPhase::difficult;
  } else {
    rival_in(m);
    g.menu_phase = MenuPhase::rival;
  }
}

// back_ready, and back_setup with the title coming home too.
void back_ready(MenuSystem& m, GameGlobals& g) {
  to_y(m, *m.but_gameset, m.max_hview + L::kReadyRestDy);
  to_y(m, *m.but_startplay, m.max_hview + L::kReadyRestDy);
  if (gone_down(m, *m.but_startplay)) {
    holes_in(m);
    g.menu_phase = MenuPhase::play_hole;
  }
}

void back_setting(MenuSystem& m, Context ctx) {
  save_settings(ctx.globals, ctx.platform.settings);
  settings_out(m);
  // menu_phase stays at setting across this handover, and go_main reads it to choose the branch
  // where the buttons rise from below.
  if (settings_gone(m)) ctx.globals.menu_go = MenuGo::go_main;
}

// back_language and back_about: what faded in fades out, then the settings return.
void back_to_setting(MenuSystem& m, GameGlobals& g, Element& first, Element* second) {
  fade(m, first, 0, kFadeOut);
  if (second) fade(m, *second, 0, kFadeOut);
  // Only the first element is tested; a second one keeps fading on later frames because menu_go
  // does not change here. If each step halves the opacity, a start at 1 falls to 0.0078 on the
  // seventh step and the settings return.
  if (first.opacity < 0.01) {
    settings_in(m);
    g.menu_phase = MenuPhase::setting;
  }
}

}  // namespace

void main_taps(MenuSystem& m, GameGlobals& g, const InputFrame& in) {
  // Both values change together. Were the phase left at main, transitions would still call go_main
  // each frame and pull the buttons back to their places against the new slide.
  auto open = [&](MenuGo go, MenuPhase phase) {
    g.menu_go = go;
    g.menu_phase = phase;
  };
  if (g.menu_phase == MenuPhase::main) {
    if (m.but_play->pressed(in))
      open(MenuGo::go_rival, MenuPhase::go_rival);
    else if (m.but_instruction->pressed(in))
      open(MenuGo::go_instruction, MenuPhase::go_instruction);
    else if (m.but_setting->pressed(in))
      open(MenuGo::go_setting, MenuPhase::go_setting);
  } else if (g.menu_phase == MenuPhase::setting) {
    if (m.but_language->pressed(in) || m.but_language->released(in))
      open(MenuGo::go_language, MenuPhase::go_language);
    else if (m.but_about->pressed(in) || m.but_about->released(in))
      open(MenuGo::go_about, MenuPhase::go_about);
  }
}

// Wraps between the two languages in both directions: 2 becomes 0 and -1 becomes 1. Values further
// out land on the same two.
void hold_language(GameGlobals& g) {
  if (g.language > 1) g.language = 0;
  if (g.language < 0) g.language = 1;
}

// Only menu_go changes here; the phase follows when the transition brings in the next screen.
// Until then another tap on the same screen still counts, so a player who taps easy and then
// medium at once gets medium.
void choices(MenuSystem& m, GameGlobals& g, const InputFrame& in) {
  // Once the fade into the match has begun, a tap that
  // changed menu_go would stop it halfway and leave the screen dimmed.
  if (g.menu_go != MenuGo::start_play) {
    switch (g.menu_phase) {
      case MenuPhase::rival:
        if (m.but_main_1p->pressed(in)) {
          g.play_rival = Rival::AI;
          g.menu_go = MenuGo::go_difficult;
        } else if (m.but_main_2p->pressed(in)) {
          g.play_rival = Rival::player;
          g.menu_go = MenuGo::go_play_hole;
        }
        break;
      case MenuPhase::difficult: {
        static constexpr std::array kLevels{Difficulty::easy, Difficulty::medium, Difficulty::hard,
                                            Difficulty::expert};
        const auto buttons = levels(m);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
          if (!buttons[i]->pressed(in)) continue;
          g.play_difficulty = kLevels[i];
          g.menu_go = MenuGo::go_play_hole;
          // This leaves the loop only, so one tap makes one choice, the first match in button
          // order.
          break;
        }
        break;
      }
      case MenuPhase::play_hole: {
        // Index by index the sizes of but_hole, so the fourth button means 9, not 8. board_slot in
        // the setup panel knows the same four sizes and has to change with them.
        static constexpr std::array kSizes{5, 6, 7, 9};
        for (std::size_t i = 0; i < m.but_hole.size(); ++i) {
          if (!m.but_hole[i]->pressed(in)) continue;
          g.play_hole_rule = kSizes[i];
          g.menu_go = MenuGo::go_ready_play;
          break;
        }
        break;
      }
      case MenuPhase::ready_play:
        if (m.but_gameset->pressed(in))
          g.menu_go = MenuGo::go_setup;
        else if (m.but_startplay->pressed(in))
          g.menu_go = MenuGo::start_play;
        break;
      case MenuPhase::setup:
        if (m.but_startplay->pressed(in)) g.menu_go = MenuGo::start_play;
        break;
      default:
        break;
    }
  }
  // Outside the check above, so the lock is applied on every call, even during the fade into the
  // match. It also overrides a value loaded as off, which the setup panel could not switch while
  // locked.
  if (mikul_locked(g)) g.play_mikul_mode = Switch::on;
}

void entry(GameGlobals& g, const InputFrame& in) {
  if (g.menu_go == MenuGo::start || (g.menu_phase == MenuPhase::start && in.button(Button::primary).pressed))
    g.menu_go = MenuGo::go_main;
}

void transitions(MenuSystem& m, Context ctx) {
  GameGlobals& g = ctx.globals;
  // A slide that hands over to another runs the other from the next frame.
  const MenuGo go = g.menu_go;
  const MenuPhase phase = g.menu_phase;
  switch (go) {
    case MenuGo::go_rival:
      go_rival(m, g);
      break;
    case MenuGo::go_difficult:
      go_difficult(m, g);
      break;
    case MenuGo::go_play_hole:
      go_play_hole(m, g);
      break;
    case MenuGo::go_ready_play:
      go_ready_play(m, g);
      break;
    case MenuGo::go_setup:
      go_setup(m, g);
      break;
    case MenuGo::setup:
      setup(m);
      break;
    case MenuGo::go_instruction:
      go_instruction(m, g);
      break;
    case MenuGo::go_setting:
      go_setting(m, g);
      break;
    case MenuGo::go_language:
      go_language(m, g);
      break;
    case MenuGo::go_about:
      go_about(m, g);
      break;
    case MenuGo::back_difficult:
      back_difficult(m, g);
      break;
    case MenuGo::back_play_hole:
      back_play_hole(m, g);
      break;
    case MenuGo::back_ready:
      back_ready(m, g);
      break;
    // The phase can turn to play_hole while the setup panel is still sliding out. The panel
    // watches for menu_go being back_setup, so menu_go is not changed on the way.
    case MenuGo::back_setup:
      back_ready(m, g);
      title_home(m);
      break;
    case MenuGo::back_setting:
      back_setting(m, ctx);
      break;
    case MenuGo::back_language:
      back_to_setting(m, g, *m.but_eng, m.but_ind);
      break;
    case MenuGo::back_about:
      back_to_setting(m, g, *m.about_panel, nullptr);
      break;
    // go_main is handled after the switch because it also has to run for the main phase whatever
    // menu_go says. Values without a case start no slide.
    default:
      break;
  }
  // The main screen holds its places on every frame it shows.
  if (go == MenuGo::go_main || phase == MenuPhase::main) go_main(m, g);
  finish_slides(m, g);

  // The tabs and the play button ride with the how-to panel, in full.
  for (std::size_t i = 0; i < m.but_tutor.size(); ++i) {
    // Set outright from the panel's y and after the panel's own slide, so the tabs do not trail it
    // by a frame. Each picture shares its tab's index and place.
    m.but_tutor[i]->y = m.tutor_pic[i]->y = m.how_panel->y + L::kTabDy[i];
    m.but_tutor[i]->x = m.tutor_pic[i]->x = m.center + L::kTabDx[i];
  }
  m.but_tutor_play->x = m.how_panel->x;
  m.but_tutor_play->y = m.how_panel->y + L::kTutorPlayDy;
  // The shell counter keeps out of the other screens' headers' way, and
  // comes back with the main screen: players read their savings there.
  const bool main_screen = g.menu_go == MenuGo::go_main || g.menu_phase == MenuPhase::main ||
                           g.menu_phase == MenuPhase::quit || g.menu_phase == MenuPhase::start;
  // This rests on g as the transitions left it, not on the copies taken above, so when
  // back_setting hands over to go_main the counter starts back in the same frame.
  m.shell_raised = !main_screen;
  to_y(m, *m.shell_icon, m.min_hview + (m.shell_raised ? L::kShellRaisedDy : L::kShellDy));
}

void back(MenuSystem& m, GameGlobals& g, const InputFrame& in) {
  // The fade into the match is not to be turned back halfway.
  if (g.menu_go == MenuGo::start_play) return;
  // On the main screen the corner button belongs to quit_dialog; on other screens its release
  // means the same as the back key.
  const bool asked = in.back.pressed || (g.menu_phase != MenuPhase::main && m.but_menu_quit->released(in));
  if (!asked) return;
  // The phase lags behind a slide, so a back key during go_difficult still finds rival and returns
  // to the main screen. During the opening phases set by main_taps no case matches and the key is
  // ignored.
  switch (g.menu_phase) {
    case MenuPhase::rival:
    case MenuPhase::how:
      g.menu_go = MenuGo::go_main;
      break;
    case MenuPhase::setting:
      g.menu_go = MenuGo::back_setting;
      break;
    case MenuPhase::difficult:
      g.menu_go = MenuGo::back_difficult;
      break;
    case MenuPhase::play_hole:
      g.menu_go = MenuGo::back_play_hole;
      break;
    case MenuPhase::ready_play:
      g.menu_go = MenuGo::back_ready;
      break;
    case MenuPhase::setup:
      g.menu_go = MenuGo::back_setup;
      break;
    case MenuPhase::language:
      g.menu_go = MenuGo::back_language;
      break;
    case MenuPhase::about:
      g.menu_go = MenuGo::back_about;
      break;
    default:
      break;
  }
}

void quit_dialog(MenuSystem& m, Context ctx, const BannerPlace& banner) {
  GameGlobals& g = ctx.globals;
  Adverts& adverts = ctx.platform.adverts;
  const InputFrame& in = ctx.platform.input.input();
  if (g.menu_phase == MenuPhase::main && m.quit_scale == 0 &&
      (in.back.released || m.but_menu_quit->released(in))) {
    adverts.banner_enable(banner.size_class, static_cast<int>(std::lround(banner.x)),
                          static_cast<int>(std::lround(banner.y)));
    save_settings(g, ctx.platform.settings);
    m.quit_scale = 1;
    g.menu_go = MenuGo::go_quit;
    // Leaving the main phase stops go_main and main_taps while the dialog is open; quit_scale
    // above 0 keeps it from being opened twice.
    g.menu_phase = MenuPhase::quit;
  }

  const std::array<Element*, 4> parts{m.quit_backdrop, m.quit_panel, m.but_quit_yes, m.but_quit_no};
  // Two easing steps a frame, as the dialog asks.
  auto fade_all = [&](double target, double divisor) {
    // If a step covers 1/divisor of the distance, divisor 2 takes a part from 0 to 0.75 in the
    // first frame and to 0.94 in the second, when the buttons pass kAnswers and begin to answer.
    for (Element* e : parts) e->opacity = ease(ease(e->opacity, target, divisor), target, divisor);
  };
  auto answers = [&](const Element& e) { return e.opacity >= kAnswers && e.pressed(in); };

  // quit_scale is the dialog's state: 0 closed, 1 open, 2 closing back to the menu, 5 leaving the
  // app.
  switch (m.quit_scale) {
    case 1:
      fade_all(1, 2);
      g.alpha = ease(g.alpha, 0.7, 4);
      if (answers(*m.but_quit_yes)) {
        m.quit_scale = 5;
        for (int size_class : {0, 2, 3}) adverts.banner_disable(size_class);
      } else if (answers(*m.but_quit_no)) {
        m.quit_scale = 2;
        adverts.banner_disable(banner.size_class);
      }
      break;
    case 5:
      fade_all(0, 4);
      g.alpha = ease(g.alpha, 1, 4);
      // With quarter steps from 0.7, alpha passes 0.9 on the fourth frame and 0.99 on the twelfth.
      // g.ads makes the advert a single request and lets the app end only after it; if it is
      // already 1, the advert is skipped and the app still ends.
      if (g.alpha >= 0.9 && g.ads == 0) {
        adverts.interstitial();
        g.ads = 1;
      }
      if (g.alpha >= 0.99 && g.ads == 1) ctx.platform.screens.end_app();
      break;
    case 2:
      fade_all(0, 4);
      g.alpha = ease(g.alpha, 0, 4);
      if (nearly(m.quit_panel->opacity, 0)) {
        m.quit_scale = 0;
        g.menu_phase = MenuPhase::main;
        g.menu_go = MenuGo::main;
        // alpha takes one step a frame where the panel takes two, so some dimming is left when the
        // panel is gone; it is cleared here because case 2 will not run again.
        g.alpha = 0;
      }
      break;
    default:
      break;
  }
}

void headers(MenuSystem& m, const GameGlobals& g) {
  const MenuPhase phase = g.menu_phase;
  const MenuGo go = g.menu_go;
  // Each header has just two targets, so calling this every frame with the present state is
  // enough; a change of phase halfway simply turns it round from where it stands.
  auto slide = [&](Element& header, bool in) {
    header.x = ease(header.x, m.max_wview + (in ? L::kHeaderDx : L::kHeaderRestDx), kHeaderSpeed);
    header.opacity = ease(header.opacity, in ? 1 : 0, kHeaderSpeed);
  };
  slide(*m.header_rival, phase == MenuPhase::rival);
  slide(*m.header_difficult, phase == MenuPhase::difficult);
  slide(*m.header_play_hole, phase == MenuPhase::play_hole);
  slide(*m.header_ready, phase == MenuPhase::ready_play);
  slide(*m.header_language, phase == MenuPhase::language);
  // The phase stays at how until go_main is nearly done, so menu_go is asked as well; by the phase
  // alone the header would linger over the returning main screen. The settings header has the same
  // need, with back_setting coming first.
  slide(*m.header_how, phase == MenuPhase::how && go != MenuGo::go_main);
  slide(*m.header_setting,
        phase == MenuPhase::setting && go != MenuGo::go_main && go != MenuGo::back_setting);
}

}  // namespace dakon::menu
