#include "menu/images.h"

#include <array>

#include "engine/element.h"
#include "engine/palette.h"

namespace dakon::menu {
namespace {

using palette::kCream;
using palette::kInk;
constexpr Color kBrass = palette::kBrassLight;

constexpr Caption kTitle[]{{text_id("menu.title"), FontFace::display, 132, kBrass, 310, 150, 440}};
constexpr Caption kPlay[]{{text_id("menu.play"), FontFace::display, 60, kInk, 170, 59, 210}};
constexpr Caption kHow[]{{text_id("menu.how"), FontFace::display, 38, kCream, 170, 51, 236}};
constexpr Caption kVsComputer[]{{text_id("menu.vs_computer"), FontFace::display, 32, kCream, 160, 170, 256}};
constexpr Caption kTwoPlayers[]{{text_id("menu.two_players"), FontFace::display, 32, kCream, 160, 170, 256}};
constexpr Caption kEasy[]{{text_id("menu.easy"), FontFace::display, 44, kCream, 170, 48, 230}};
constexpr Caption kMedium[]{{text_id("menu.medium"), FontFace::display, 44, kCream, 170, 48, 230}};
constexpr Caption kHard[]{{text_id("menu.hard"), FontFace::display, 44, kCream, 170, 48, 230}};
constexpr Caption kExpert[]{{text_id("menu.expert"), FontFace::display, 44, kCream, 170, 48, 230}};
// The size in large figures over a small board of that size, the word under it.
constexpr Caption kHoles5[]{{text_id("number.5"), FontFace::numbers, 64, kBrass, 90, 60, 150},
                            {text_id("menu.holes"), FontFace::display, 30, kCream, 90, 172, 150}};
constexpr Caption kHoles6[]{{text_id("number.6"), FontFace::numbers, 64, kBrass, 90, 60, 150},
                            {text_id("menu.holes"), FontFace::display, 30, kCream, 90, 172, 150}};
constexpr Caption kHoles7[]{{text_id("number.7"), FontFace::numbers, 64, kBrass, 90, 60, 150},
                            {text_id("menu.holes"), FontFace::display, 30, kCream, 90, 172, 150}};
constexpr Caption kHoles9[]{{text_id("number.9"), FontFace::numbers, 64, kBrass, 90, 60, 150},
                            {text_id("menu.holes"), FontFace::display, 30, kCream, 90, 172, 150}};
constexpr Caption kGameset[]{{text_id("menu.gameset"), FontFace::display, 36, kCream, 140, 57, 210}};
constexpr Caption kStartplay[]{{text_id("menu.startplay"), FontFace::display, 50, kInk, 140, 57, 210}};
// The switch's words say its state: two images, one for each.
constexpr Caption kAutoSowOff[]{{text_id("menu.auto_sow_off"), FontFace::display, 36, kCream, 170, 48, 224}};
constexpr Caption kAutoSowOn[]{{text_id("menu.auto_sow_on"), FontFace::display, 36, kBrass, 170, 48, 224}};
constexpr Caption kLanguage[]{{text_id("menu.language"), FontFace::display, 42, kCream, 170, 48, 230}};
constexpr Caption kAbout[]{{text_id("menu.about"), FontFace::display, 42, kCream, 170, 48, 230}};
constexpr Caption kTutorPlay[]{{text_id("how.tutor_play"), FontFace::display, 38, kCream, 170, 52, 240}};
// The answers stand above their buttons, which sit low on the panel with
// no room left under them.
constexpr Caption kQuitPanel[]{{text_id("quit.title"), FontFace::display, 60, kBrass, 400, 106, 660},
                               {text_id("confirm.yes"), FontFace::display, 32, kCream, 290, 346, 180},
                               {text_id("confirm.no"), FontFace::display, 32, kCream, 520, 346, 180}};
// The panel fills the lower part of its picture (the settings' small title
// stands above it); its words in the one face of every other word.
constexpr Caption kAboutPanel[]{{text_id("about.title"), FontFace::display, 50, kBrass, 410, 148, 560},
                                {text_id("about.line_1"), FontFace::display, 24, kCream, 410, 248, 580},
                                {text_id("about.line_2"), FontFace::display, 24, kCream, 410, 290, 580},
                                {text_id("about.line_3"), FontFace::display, 22, kBrass, 410, 375, 580}};
constexpr Caption kSetupPanel[]{{text_id("setup.title"), FontFace::display, 44, kBrass, 580, 52, 500}};
// A little left of the ribbon's middle: the header stands with its right end
// past the view's edge.
constexpr Caption kHeaderRival[]{{text_id("header.rival"), FontFace::display, 38, kCream, 210, 52, 290}};
constexpr Caption kHeaderDifficult[]{
    {text_id("header.difficult"), FontFace::display, 38, kCream, 210, 52, 290}};
constexpr Caption kHeaderPlayHole[]{
    {text_id("header.play_hole"), FontFace::display, 38, kCream, 210, 52, 290}};
constexpr Caption kHeaderReady[]{{text_id("header.ready"), FontFace::display, 38, kCream, 210, 52, 290}};
constexpr Caption kHeaderHow[]{{text_id("header.how"), FontFace::display, 38, kCream, 210, 52, 290}};
constexpr Caption kHeaderSetting[]{{text_id("header.setting"), FontFace::display, 38, kCream, 210, 52, 290}};
constexpr Caption kHeaderLanguage[]{
    {text_id("header.language"), FontFace::display, 38, kCream, 210, 52, 290}};

// name, width, height, origin x, origin y, frames, code, words, on ground, art
constexpr std::array kImages{
    // The main screen.
    ImageInfo{"title", 620, 260, 310, 130, 1, nullptr, kTitle},
    ImageInfo{"but_play", 340, 110, 170, 55, 2, nullptr, kPlay},
    ImageInfo{"but_instruction", 340, 96, 170, 48, 2, nullptr, kHow},
    ImageInfo{"but_setting", 110, 110, 55, 55},
    ImageInfo{"but_menu_quit", 110, 110, 55, 55},
    ImageInfo{"but_fb", 110, 110, 55, 55},
    // The shell counter: a brass plaque, the cowrie on it, the count on its inset.
    ImageInfo{"shell_icon", 180, 72, 24, 36},
    ImageInfo{"side_ornament", 150, 3008, 0, 1504},
    // Rival, difficulty, board size, ready.
    ImageInfo{"but_main_1p", 320, 210, 160, 105, 2, nullptr, kVsComputer},
    ImageInfo{"but_main_2p", 320, 210, 160, 105, 2, nullptr, kTwoPlayers},
    ImageInfo{"but_easy", 340, 90, 170, 45, 2, nullptr, kEasy, false, "but_level"},
    ImageInfo{"but_medium", 340, 90, 170, 45, 2, nullptr, kMedium, false, "but_level"},
    ImageInfo{"but_hard", 340, 90, 170, 45, 2, nullptr, kHard, false, "but_level"},
    ImageInfo{"but_expert", 340, 90, 170, 45, 2, nullptr, kExpert, false, "but_level"},
    ImageInfo{"but_hole_5", 180, 200, 90, 100, 2, nullptr, kHoles5},
    ImageInfo{"but_hole_6", 180, 200, 90, 100, 2, nullptr, kHoles6},
    ImageInfo{"but_hole_7", 180, 200, 90, 100, 2, nullptr, kHoles7},
    ImageInfo{"but_hole_9", 180, 200, 90, 100, 2, nullptr, kHoles9},
    ImageInfo{"but_gameset", 280, 110, 140, 55, 2, nullptr, kGameset},
    ImageInfo{"but_startplay", 280, 110, 140, 55, 2, nullptr, kStartplay},
    // The game setup panel: a card for each option, the previews on them.
    ImageInfo{"setup_panel", 1160, 600, 580, 300, 2, nullptr, kSetupPanel},
    ImageInfo{"option_card", 190, 170, 95, 85},
    ImageInfo{"but_mikul_set", 190, 170, 95, 85, 2},
    ImageInfo{"but_ngitung_set", 190, 170, 95, 85, 2},
    ImageInfo{"preview_theme", 150, 110, 75, 55},
    // The boards at the card's size, drawn at it (a board shrunk from its
    // full size would shimmer): each file is its board's with a smaller
    // canvas over the same drawing.
    ImageInfo{"preview_board_5", 156, 72, 78, 36, 4},
    ImageInfo{"preview_board_6", 158, 53, 79, 26.5, 4},
    ImageInfo{"preview_board_7", 158, 63, 79, 31.5, 4},
    ImageInfo{"preview_board_9", 160, 49, 80, 24.5, 4},
    ImageInfo{"preview_seed", 150, 110, 75, 55},
    ImageInfo{"preview_color", 110, 110, 55, 55, 8},
    ImageInfo{"preview_direction", 150, 110, 75, 55, 2},
    // Settings, language, about.
    // The switches: frame 0 off, 1 on; their words are drawn under them.
    ImageInfo{"but_bgm", 150, 150, 75, 75, 2},
    ImageInfo{"but_sfx", 150, 150, 75, 75, 2},
    ImageInfo{"but_language", 340, 90, 170, 45, 2, nullptr, kLanguage, false, "but_level"},
    ImageInfo{"but_about", 340, 90, 170, 45, 2, nullptr, kAbout, false, "but_level"},
    ImageInfo{"but_auto_sow", 340, 90, 170, 45, 2, nullptr, kAutoSowOff, false, "but_level"},
    ImageInfo{"but_auto_sow_on", 340, 90, 170, 45, 2, nullptr, kAutoSowOn, false, "but_level"},
    ImageInfo{"but_eng", 200, 140, 100, 70},
    ImageInfo{"but_ind", 200, 140, 100, 70},
    ImageInfo{"about_panel", 820, 460, 410, 230, 2, nullptr, kAboutPanel},
    // How to play.
    ImageInfo{"how_panel", 900, 420, 450, 236},
    ImageInfo{"but_tutor", 200, 90, 100, 0},
    ImageInfo{"tutor_pic_1", 200, 90, 100, 0, 2},
    ImageInfo{"tutor_pic_2", 200, 90, 100, 0, 2},
    ImageInfo{"tutor_pic_3", 200, 90, 100, 0, 2},
    ImageInfo{"but_tutor_play", 340, 100, 170, 50, 2, nullptr, kTutorPlay},
    // The quit dialog over its backdrop.
    ImageInfo{"quit_panel", 800, 440, 400, 220, 2, nullptr, kQuitPanel},
    // The headers: one ribbon behind each screen's words.
    ImageInfo{"header_rival", 420, 100, 295, 50, 2, nullptr, kHeaderRival, false, "header"},
    ImageInfo{"header_difficult", 420, 100, 295, 50, 2, nullptr, kHeaderDifficult, false, "header"},
    ImageInfo{"header_play_hole", 420, 100, 295, 50, 2, nullptr, kHeaderPlayHole, false, "header"},
    ImageInfo{"header_ready", 420, 100, 295, 50, 2, nullptr, kHeaderReady, false, "header"},
    ImageInfo{"header_how", 420, 100, 295, 50, 2, nullptr, kHeaderHow, false, "header"},
    ImageInfo{"header_setting", 420, 100, 295, 50, 2, nullptr, kHeaderSetting, false, "header"},
    ImageInfo{"header_language", 420, 100, 295, 50, 2, nullptr, kHeaderLanguage, false, "header"},
    // The buttons held down: each face darker (the level buttons, the
    // language and about buttons share one ribbon, the language buttons of
    // the start-up screen their art).
    ImageInfo{"but_play:held", 340, 110, 170, 55, 1, held_face<340, 110, 4, 3, 332, 99, 49>},
    ImageInfo{"but_instruction:held", 340, 96, 170, 48, 1, held_face<340, 96, 4, 3, 332, 85, 42>},
    ImageInfo{"but_setting:held", 110, 110, 55, 55, 1, held_face<110, 110, 5, 5, 100, 100, 50>},
    ImageInfo{"but_menu_quit:held", 110, 110, 55, 55, 1, held_face<110, 110, 5, 5, 100, 100, 50>},
    ImageInfo{"but_fb:held", 110, 110, 55, 55, 1, held_face<110, 110, 5, 5, 100, 100, 50>},
    ImageInfo{"but_main_1p:held", 320, 210, 160, 105, 1, held_face<320, 210, 6, 4, 308, 198, 22>},
    ImageInfo{"but_main_2p:held", 320, 210, 160, 105, 1, held_face<320, 210, 6, 4, 308, 198, 22>},
    ImageInfo{"but_level:held", 340, 90, 170, 45, 1, held_face<340, 90, 4, 3, 332, 79, 39>},
    ImageInfo{"but_hole_5:held", 180, 200, 90, 100, 1, held_face<180, 200, 6, 4, 168, 188, 22>},
    ImageInfo{"but_hole_6:held", 180, 200, 90, 100, 1, held_face<180, 200, 6, 4, 168, 188, 22>},
    ImageInfo{"but_hole_7:held", 180, 200, 90, 100, 1, held_face<180, 200, 6, 4, 168, 188, 22>},
    ImageInfo{"but_hole_9:held", 180, 200, 90, 100, 1, held_face<180, 200, 6, 4, 168, 188, 22>},
    ImageInfo{"but_gameset:held", 280, 110, 140, 55, 1, held_face<280, 110, 4, 3, 272, 99, 49>},
    ImageInfo{"but_startplay:held", 280, 110, 140, 55, 1, held_face<280, 110, 4, 3, 272, 99, 49>},
    ImageInfo{"option_card:held", 190, 170, 95, 85, 1, held_face<190, 170, 5, 4, 180, 158, 18>},
    ImageInfo{"but_mikul_set:held", 190, 170, 95, 85, 1, held_face<190, 170, 5, 4, 180, 158, 18>},
    ImageInfo{"but_ngitung_set:held", 190, 170, 95, 85, 1, held_face<190, 170, 5, 4, 180, 158, 18>},
    ImageInfo{"but_bgm:held", 150, 150, 75, 75, 1, held_face<150, 150, 7, 7, 136, 136, 68>},
    ImageInfo{"but_sfx:held", 150, 150, 75, 75, 1, held_face<150, 150, 7, 7, 136, 136, 68>},
    ImageInfo{"but_eng:held", 200, 140, 100, 70, 1, held_face<200, 140, 9, 5, 182, 108, 29>},
    ImageInfo{"but_ind:held", 200, 140, 100, 70, 1, held_face<200, 140, 9, 5, 182, 108, 29>},
    ImageInfo{"but_tutor:held", 200, 90, 100, 0, 1, held_face<200, 90, 7, 7, 186, 76, 15>},
    ImageInfo{"but_tutor_play:held", 340, 100, 170, 50, 1, held_face<340, 100, 4, 3, 332, 89, 44>},
};

}  // namespace

std::span<const ImageInfo> images() { return kImages; }

}  // namespace dakon::menu
