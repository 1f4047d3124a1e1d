// menu_system: the title menu. One screen whose "pages" are sets of buttons
// and panels easing into view while the others ease out; menu_phase and
// menu_go of the record say where the menu is and which slide is running.
// The steps of its frame live in three files by what they serve:
// navigation.cpp (taps, slides, the back key, the quit dialog, headers),
// setup_panel.cpp (the game setup options) and info_screens.cpp (settings,
// language, about, how-to and the shell counter).
#pragma once

#include <array>
#include <map>
#include <vector>

#include "core/context.h"
#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "engine/platform.h"

namespace dakon {

// Places of the menu's elements on the canvas, from the view's centre and
// edges; every slide eases toward one of these.
namespace menu_layout {
inline constexpr double kTitleHomeDy = -170;  // the title's home, from the middle
inline constexpr double kPlayDy = 25;         // but_play on the main screen, from the middle
inline constexpr double kInstructionDy = 150;
inline constexpr double kBottomRowDy = -60;   // the main screen's bottom row, from the bottom edge
inline constexpr double kBottomRestDy = 100;  // the bottom row's buttons out of the way, below it
inline constexpr double kQuitDx = 190;        // but_menu_quit, from the left edge
inline constexpr double kSettingDx = -190;    // but_setting, from the right edge
inline constexpr double kFbDx = -330;         // but_fb, from the right edge
inline constexpr double kRivalDx = 180;
inline constexpr double kRivalDy = 90;
// The difficulty buttons on their rows as a pyramid: easy and medium down the
// centre line, hard and expert side by side under them, all of one size; four
// rows would not fit under the title on the plain canvas.
inline constexpr std::array<double, 4> kLevelDx{0, 0, -165, 165};         // from the centre
inline constexpr std::array<double, 4> kLevelDy{50, 150, 250, 250};       // from the middle
inline constexpr std::array<double, 4> kLevelRestDy{150, 250, 350, 350};  // below the bottom edge
inline constexpr std::array<double, 4> kLevelScale{0.9, 0.9, 0.9, 0.9};
inline constexpr double kHoleDy = 120;
inline constexpr std::array<double, 4> kHoleDx{-300, -100, 100, 300};
inline constexpr double kHoleRestDy = 150;  // below the bottom edge
inline constexpr double kReadyDy = 125;
inline constexpr double kReadyDx = 150;
inline constexpr double kReadyRestDy = 200;  // below the bottom edge
// but_startplay beside the setup panel: from the right and the bottom edges.
inline constexpr double kSetupStartDx = -200;
inline constexpr double kSetupStartDy = -75;
inline constexpr double kSetupStartScale = 0.7;
// The settings screen: the title smaller, the switches either side of the centre,
// the two buttons under them.
inline constexpr double kTitleSettingScale = 0.7;
inline constexpr double kSwitchDx = 70;
inline constexpr double kSwitchDy = -72;      // from the middle
inline constexpr double kSwitchScale = 0.72;  // room for their words between the title and the buttons
inline constexpr double kLanguageDy = 70;
inline constexpr double kAboutDy = 180;
inline constexpr double kAutoSowDy = 290;
// The how-to panel waits above the top edge; its tabs and play button ride with it.
inline constexpr double kHowRestDy = -400;
inline constexpr std::array<double, 3> kTabDx{-205, 0, 205};
inline constexpr std::array<double, 3> kTabDy{-361, -360, -357};  // from the panel
inline constexpr double kTutorPlayDy = 232;                       // from the panel

inline constexpr double kHeaderDx = -160;     // a header's place, from the right edge, off the pillar
inline constexpr double kHeaderRestDx = 300;  // out of view, right of the edge
inline constexpr double kHeaderDy = 50;       // from the top edge
inline constexpr double kHeaderScale = 0.74;  // clear of the title's corner on the plain canvas
inline constexpr double kShellDx = 96;        // the shell counter, from the left edge, clear of the pillar
inline constexpr double kShellDy = 60;        // from the top edge
inline constexpr double kShellRaisedDy = -100;
inline constexpr double kOff = 400;  // how far outside the view a leaving element aims
}  // namespace menu_layout

// What the navigation's slides last asked of an element, on each of the
// values they move (slides.h).
enum class SlideAxis : std::size_t { x, y, scale, opacity };
struct SlideAim {
  static constexpr long kNever = -2;
  double target = 0, divisor = 1;
  long frame = kNever;  // the menu frame it was given on
};
struct SlideAims {
  std::array<SlideAim, 4> aims{};
  SlideAim& operator[](SlideAxis axis) { return aims[static_cast<std::size_t>(axis)]; }
  const SlideAim& operator[](SlideAxis axis) const { return aims[static_cast<std::size_t>(axis)]; }
};
struct SlideMemory {
  SlideAims last;  // where it was last sent
  SlideAims away;  // where it last waited, or was last sent, out of sight
  long moved = SlideAim::kNever;
  bool straggling = false;  // left short of its place by a slide cut short: on its way there
};

struct MenuSystem {
  MenuSystem(ElementRegistry& elements, const View& view);

  double move_speed = 4;
  int quit_scale = 0;
  double center = 0, middle = 0;
  double min_wview = 0, max_wview = 0, min_hview = 0, max_hview = 0;

  // The main screen.
  Element* title = nullptr;
  Element* but_play = nullptr;
  Element* but_instruction = nullptr;
  Element* but_setting = nullptr;
  Element* but_menu_quit = nullptr;
  Element* but_fb = nullptr;
  // A press went down on but_fb on the main screen and has not been let go.
  bool fb_held = false;
  // Rival, difficulty, board size, ready.
  Element* but_main_1p = nullptr;
  Element* but_main_2p = nullptr;
  Element* but_easy = nullptr;
  Element* but_medium = nullptr;
  Element* but_hard = nullptr;
  Element* but_expert = nullptr;
  std::array<Element*, 4> but_hole{};  // 5, 6, 7, 9 holes
  Element* but_gameset = nullptr;
  Element* but_startplay = nullptr;
  // The game setup panel: its backdrop, the eight options and their previews.
  Element* setup_panel = nullptr;
  Element* but_theme_set = nullptr;
  Element* but_format_set = nullptr;  // how the match is played out
  Element* but_deck_set = nullptr;
  Element* but_seed_set = nullptr;
  Element* but_p1color_set = nullptr;
  Element* but_p2color_set = nullptr;
  Element* but_direction_set = nullptr;
  Element* but_mikul_set = nullptr;
  Element* but_ngitung_set = nullptr;
  Element* preview_theme = nullptr;
  std::array<Element*, 4> preview_deck{};  // the board of each size; only the current one is shown
  Element* preview_seed = nullptr;
  Element* preview_p1color = nullptr;
  Element* preview_p2color = nullptr;
  Element* preview_direction = nullptr;
  bool setup_leaving = false;  // left in view by a slide cut short: it goes on out
  // Settings and language.
  Element* but_bgm = nullptr;
  Element* but_sfx = nullptr;
  Element* but_language = nullptr;
  Element* but_about = nullptr;
  // The auto-sow switch: the image whose words say its state is shown.
  Element* but_auto_sow = nullptr;
  Element* but_auto_sow_on = nullptr;
  Element* but_eng = nullptr;
  Element* but_ind = nullptr;
  Element* about_panel = nullptr;
  // How to play.
  Element* how_panel = nullptr;
  std::array<Element*, 3> but_tutor{};
  std::array<Element*, 3> tutor_pic{};
  Element* but_tutor_play = nullptr;
  // The shell counter's icon; the count is drawn beside it.
  Element* shell_icon = nullptr;
  bool shell_raised = false;  // up out of the way while another screen than the main one opens or shows
  // The quit dialog.
  Element* quit_backdrop = nullptr;
  Element* quit_panel = nullptr;
  Element* but_quit_yes = nullptr;
  Element* but_quit_no = nullptr;
  // One header a screen.
  Element* header_rival = nullptr;
  Element* header_difficult = nullptr;
  Element* header_play_hole = nullptr;
  Element* header_ready = nullptr;
  Element* header_how = nullptr;
  Element* header_setting = nullptr;
  Element* header_language = nullptr;
  // The side ornaments.
  Element* ornament_left = nullptr;
  Element* ornament_right = nullptr;

  // Back to front; the quit dialog is drawn apart.
  std::vector<Element*> draw_order;

  std::map<Element*, SlideMemory> slides;
  long slide_frame = 0;

  void visit(FieldSink& sink);
};

// The address the social button opens: the makers' part of the game's own
// page, a page name the platform finds beside the game, unless the build
// names a web address (DAKON_SOCIAL_URL).
#ifdef DAKON_SOCIAL_URL
inline constexpr std::string_view kSocialPage = DAKON_SOCIAL_URL;
#else
inline constexpr std::string_view kSocialPage = "about.html#makers";
#endif
inline constexpr std::string_view kMenuMusic = "bgm_menu";

namespace menu {

// Screen start: the record's per-visit fields and the music.
void start(MenuSystem& m, Context ctx);
// Screen end.
void stop(Context ctx);
// The display has changed shape: the centre and the edges of the new view,
// and every element placed against an edge moved with it, at rest or
// mid-slide, so that the menu shows as it was laid out for the new shape.
void refit(MenuSystem& m, const GameGlobals& g, const View& view);

// Mikul is held on, its switch locked, while the rival is the computer at
// a level that plays with it; the level stays chosen when the player then
// turns to a match between two.
inline bool mikul_locked(const GameGlobals& g) {
  return g.play_rival == Rival::AI && holds_mikul(g.play_difficulty);
}

// Steps of the frame, in their order (navigation.cpp unless said).
void main_taps(MenuSystem& m, GameGlobals& g, const InputFrame& in);
void hold_language(GameGlobals& g);
void audio_toggles(MenuSystem& m, GameGlobals& g, const InputFrame& in);  // info_screens.cpp
void entry(GameGlobals& g, const InputFrame& in);
void transitions(MenuSystem& m, Context ctx);
void choices(MenuSystem& m, GameGlobals& g, const InputFrame& in);
void back(MenuSystem& m, GameGlobals& g, const InputFrame& in);
void quit_dialog(MenuSystem& m, Context ctx, const BannerPlace& banner);
void headers(MenuSystem& m, const GameGlobals& g);
// info_screens.cpp: language fades, art frames by language, gains, how-to tabs, shell counter.
void info_screens(MenuSystem& m, Context ctx);
// setup_panel.cpp: the options and the panel's slides.
void setup_panel(MenuSystem& m, GameGlobals& g, const InputFrame& in);

// Whether anything of the element (and `margin` around it, for the words
// drawn beside it) can be seen: shown, not transparent, partly in the view.
bool seen(const MenuSystem& m, const Element& e, double margin = 0);

// Under the overlay: the elements and the words drawn beside them.
void draw_menu(const MenuSystem& m, const GameGlobals& g, DrawList& out);
// Over the fade overlay, which dims the menu behind it.
void draw_quit_dialog(const MenuSystem& m, DrawList& out);
// setup_panel.cpp: the labels and values of the options.
void draw_setup_texts(const MenuSystem& m, const GameGlobals& g, DrawList& out);
// info_screens.cpp: the language captions, "coming soon", the shell count.
void draw_info_texts(const MenuSystem& m, const GameGlobals& g, DrawList& out);

}  // namespace menu
}  // namespace dakon
