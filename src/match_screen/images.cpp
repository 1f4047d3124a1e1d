#include "match_screen/images.h"

#include <array>

#include "engine/element.h"
#include "engine/palette.h"
#include "match_screen/board_art.h"
#include "match_screen/round_marks.h"

namespace dakon::match_screen {
namespace {

using palette::kCream;
using palette::kMist;
constexpr Color kBrass = palette::kBrassLight;

// Each caption's y lies a little below the middle of its ribbon or plaque:
// the font's box reaches lower than its capitals do.
// Under the ribbon, how two players settle it: the one who taps first begins.
constexpr Caption kFirst[]{{text_id("banner.first"), FontFace::display, 60, kCream, 360, 60, 480},
                           {text_id("banner.first_tap"), FontFace::display, 30, kBrass, 360, 172, 600}};
constexpr Caption kNembak[]{{text_id("banner.nembak"), FontFace::display, 76, kBrass, 310, 70, 400}};
constexpr Caption kMikul[]{{text_id("banner.mikul"), FontFace::display, 76, kBrass, 310, 70, 400}};
constexpr Caption kYourTurn[]{{text_id("banner.your_turn"), FontFace::display, 66, kCream, 360, 60, 500}};
constexpr Caption kOpponentTurn[]{
    {text_id("banner.opponent_turn"), FontFace::display, 58, kMist, 360, 60, 540}};
// Who won the throw, on the turn banners' ribbons.
constexpr Caption kYouBegin[]{{text_id("pingsut.you_begin"), FontFace::display, 64, kCream, 360, 60, 500}};
constexpr Caption kComputerBegins[]{
    {text_id("pingsut.computer_begins"), FontFace::display, 58, kCream, 360, 60, 540}};
constexpr Caption kWin[]{{text_id("banner.win"), FontFace::display, 84, kBrass, 360, 70, 460}};
constexpr Caption kLose[]{{text_id("banner.lose"), FontFace::display, 78, kMist, 360, 80, 500}};
constexpr Caption kDraw[]{{text_id("banner.draw"), FontFace::display, 76, kCream, 310, 80, 500}};
constexpr Caption kOver[]{{text_id("banner.over"), FontFace::display, 84, kBrass, 360, 81, 500}};
constexpr Caption kScoreList[]{{text_id("result.title"), FontFace::display, 44, kBrass, 310, 40, 420}};
// Beside the two ivory inlays, so each line reads "YOU 12 * 9 RIVAL".
constexpr Caption kResult[]{{text_id("result.you"), FontFace::display, 28, kCream, 56, 67, 96},
                            {text_id("result.rival"), FontFace::display, 28, kCream, 564, 67, 96}};
// Four buttons in a row, 150 apart (pause_panels.cpp places them).
constexpr Caption kPause[]{{text_id("pause.title"), FontFace::display, 80, kBrass, 400, 106, 640},
                           {text_id("pause.resume"), FontFace::display, 32, kCream, 175, 346, 146},
                           {text_id("pause.take_back"), FontFace::display, 32, kCream, 325, 346, 146},
                           {text_id("pause.replay"), FontFace::display, 32, kCream, 475, 346, 146},
                           {text_id("pause.quit"), FontFace::display, 32, kCream, 625, 346, 146}};
constexpr Caption kConfirm[]{{text_id("confirm.title"), FontFace::display, 68, kBrass, 400, 106, 640},
                             {text_id("confirm.yes"), FontFace::display, 32, kCream, 290, 346, 180},
                             {text_id("confirm.no"), FontFace::display, 32, kCream, 520, 346, 180}};
constexpr Caption kOverPanel[]{{text_id("over.title"), FontFace::display, 76, kBrass, 400, 106, 640},
                               {text_id("pause.replay"), FontFace::display, 32, kCream, 280, 346, 180},
                               {text_id("pause.quit"), FontFace::display, 32, kCream, 520, 346, 180}};
// In its upper part: the tab rests with only that much above the view's edge.
constexpr Caption kPromo[]{{text_id("promo.more_games"), FontFace::display, 28, kCream, 120, 32, 196}};

// name, width, height, origin x, origin y, frames, code, words
constexpr std::array kImages{
    // The table the board stands on, drawn first, straight on the ground.
    ImageInfo{"table", kTableWidth, kTableHeight, 0, 0, 1, table_svg, {}, true},
    ImageInfo{"table_tall", kTableHeight, kTableWidth, 0, 0, 1, table_tall_svg, {}, true},
    // The carved boards, four looks each (the board index chooses), with
    // their shadows on the table.
    ImageInfo{"board_5", 1120, 520, 560, 260, 4},
    ImageInfo{"board_6", 1300, 440, 650, 220, 4},
    ImageInfo{"board_7", 1300, 520, 650, 260, 4},
    ImageInfo{"board_9", 1580, 480, 790, 240, 4},
    // The tap areas of the holes and stores, where the board carves them.
    ImageInfo{"hole", 116, 116, 58, 58},
    ImageInfo{"store", 132, 300, 66, 150},
    // The seeds, a heap for every count; the holes take turns among three
    // layings of them.
    ImageInfo{"seed_hole", kHoleSeedSide, kHoleSeedSide, kHoleSeedSide / 2.0, kHoleSeedSide / 2.0,
              kHoleSeedFrames, hole_seeds_svg},
    ImageInfo{"seed_hole_b", kHoleSeedSide, kHoleSeedSide, kHoleSeedSide / 2.0, kHoleSeedSide / 2.0,
              kHoleSeedFrames, hole_seeds_b_svg},
    ImageInfo{"seed_hole_c", kHoleSeedSide, kHoleSeedSide, kHoleSeedSide / 2.0, kHoleSeedSide / 2.0,
              kHoleSeedFrames, hole_seeds_c_svg},
    ImageInfo{"seed_store", 132, 300, 66, 150, kStoreSeedFrames, store_seeds_svg},
    // The rings in the eight colours.
    ImageInfo{"ring_pick", 132, 132, 66, 66, kRingFrames, pick_ring_svg},
    // The plug over a hole out of play.
    ImageInfo{"hole_cover", 120, 120, 60, 60, 1, hole_cover_svg},
    ImageInfo{"ring_hand", 200, 200, 100, 100, kRingFrames, hand_ring_svg},
    ImageInfo{"hand_badge", kBadgeSide, kBadgeSide, kBadgeSide / 2.0, kBadgeSide / 2.0, kRingFrames,
              hand_badge_svg},
    ImageInfo{"ring_track", 1000, 150, 500, 75, kRingFrames, track_svg},
    ImageInfo{"ring_capture", 160, 160, 80, 80, kRingFrames, capture_glow_svg},
    ImageInfo{"seed_flying", kFlyingSeedSide, kFlyingSeedSide, kFlyingSeedSide / 2.0, kFlyingSeedSide / 2.0,
              kFlyingSeedFrames, flying_seed_svg},
    // The corners: player 1's score display at the bottom right (player 2's
    // is the same, turned into the top left), the four ornaments.
    ImageInfo{"score_display", 260, 260, 260, 260},
    ImageInfo{"ornament_tl", 180, 180, 0, 0},
    ImageInfo{"ornament_tr", 180, 180, 180, 0},
    ImageInfo{"ornament_bl", 180, 180, 0, 180},
    ImageInfo{"ornament_br", 180, 180, 180, 180},
    // The message panels and what shows on them.
    ImageInfo{"panel", 900, 320, 450, 160},
    ImageInfo{"score_list", 620, 90, 310, 45, 2, nullptr, kScoreList},
    ImageInfo{"result", 620, 130, 310, 65, 2, nullptr, kResult},
    ImageInfo{"banner_first", 720, 200, 360, 65, 2, nullptr, kFirst},
    ImageInfo{"banner_nembak", 620, 130, 310, 65, 1, nullptr, kNembak},
    ImageInfo{"banner_mikul", 620, 130, 310, 65, 1, nullptr, kMikul},
    ImageInfo{"banner_your_turn", 720, 130, 360, 65, 2, nullptr, kYourTurn},
    ImageInfo{"banner_p1_turn", 720, 130, 360, 65, 2, nullptr, kOpponentTurn},
    ImageInfo{"banner_p2_turn", 720, 130, 360, 65, 2, nullptr, kOpponentTurn},
    ImageInfo{"banner_you_begin", 720, 130, 360, 65, 2, nullptr, kYouBegin, false, "banner_your_turn"},
    ImageInfo{"banner_computer_begins", 720, 130, 360, 65, 2, nullptr, kComputerBegins, false,
              "banner_p2_turn"},
    ImageInfo{"banner_win", 720, 150, 360, 75, 2, nullptr, kWin},
    ImageInfo{"banner_lose", 720, 150, 360, 75, 2, nullptr, kLose},
    ImageInfo{"banner_draw", 620, 150, 310, 75, 1, nullptr, kDraw},
    ImageInfo{"banner_over", 720, 150, 360, 75, 1, nullptr, kOver},
    // The hand game: the player's buttons and the computer's hands. Their
    // place is the cuff, 20 above the image's foot, so that a hand resting at
    // the view's edge, or dipping to 20 from it, is still whole in view.
    ImageInfo{"hand_batu", 200, 200, 100, 180},
    ImageInfo{"hand_gunting", 200, 200, 100, 180},
    ImageInfo{"hand_kertas", 200, 200, 100, 180},
    // A tab whose place is 150 in from the view's right edge: its art stands
    // to the left of that and mostly above it, clear of the score display in
    // the corner and of the hands, with its words in the part in view.
    ImageInfo{"but_promo", 240, 88, 160, 45, 2, nullptr, kPromo},
    // Pause, confirmation and game over.
    ImageInfo{"but_paused", 110, 110, 55, 55},
    ImageInfo{"backdrop", 1000, 560, 500, 280},
    ImageInfo{"pause_panel", 800, 440, 400, 220, 2, nullptr, kPause},
    ImageInfo{"confirm_panel", 800, 440, 400, 220, 2, nullptr, kConfirm},
    ImageInfo{"gameover_panel", 800, 440, 400, 220, 2, nullptr, kOverPanel},
    ImageInfo{"but_resume", 130, 130, 65, 65},
    ImageInfo{"but_replay", 130, 130, 65, 65},
    ImageInfo{"but_take_back", 130, 130, 65, 65},
    ImageInfo{"but_quit", 130, 130, 65, 65},
    ImageInfo{"but_quit_yes", 130, 130, 65, 65},
    ImageInfo{"but_quit_no", 130, 130, 65, 65},
    // The buttons held down: each face darker.
    ImageInfo{"but_paused:held", 110, 110, 55, 55, 1, held_face<110, 110, 5, 5, 100, 100, 50>},
    ImageInfo{"but_speed:held", 96, 96, 48, 48, 1, held_face<96, 96, 5, 5, 86, 86, 43>},
    ImageInfo{"but_resume:held", 130, 130, 65, 65, 1, held_face<130, 130, 5, 5, 120, 120, 60>},
    ImageInfo{"but_replay:held", 130, 130, 65, 65, 1, held_face<130, 130, 5, 5, 120, 120, 60>},
    ImageInfo{"but_take_back:held", 130, 130, 65, 65, 1, held_face<130, 130, 5, 5, 120, 120, 60>},
    ImageInfo{"but_quit:held", 130, 130, 65, 65, 1, held_face<130, 130, 5, 5, 120, 120, 60>},
    ImageInfo{"but_quit_yes:held", 130, 130, 65, 65, 1, held_face<130, 130, 5, 5, 120, 120, 60>},
    ImageInfo{"but_quit_no:held", 130, 130, 65, 65, 1, held_face<130, 130, 5, 5, 120, 120, 60>},
    ImageInfo{"hand_batu:held", 200, 200, 100, 180, 1, held_face<200, 200, 14, 10, 172, 172, 86>},
    ImageInfo{"hand_gunting:held", 200, 200, 100, 180, 1, held_face<200, 200, 14, 10, 172, 172, 86>},
    ImageInfo{"hand_kertas:held", 200, 200, 100, 180, 1, held_face<200, 200, 14, 10, 172, 172, 86>},
    ImageInfo{"but_promo:held", 240, 88, 160, 45, 1, held_face<240, 88, 8, 4, 224, 78, 18>},
};

}  // namespace

std::span<const ImageInfo> images() { return kImages; }

}  // namespace dakon::match_screen
