// fade_system: the full-screen black overlay whose opacity is `alpha` of the
// record. It clears after every switch; on the start-up screen it runs the
// start-up sequence (the splash, the first-run language question, the fade
// to the title menu); on the title menu it answers the request to start a
// match with the fade to black, one interstitial and the switch.
#pragma once

#include "core/context.h"
#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "engine/timing.h"

namespace dakon {

struct FadeSystem {
  double alpha_speed = 2;
  // The start-up screen only: whole ticks since it started, and whether they count.
  int bumper_time = 0;
  int bumper_count = 1;
  Tick tick{30, 30};

  void visit(FieldSink& sink);
};

// The start-up screen's elements: the splash and the first-run buttons.
struct BumperSystem {
  BumperSystem(ElementRegistry& elements, const View& view);

  double center = 0, middle = 0;
  Element* ornament_left = nullptr;
  Element* ornament_right = nullptr;
  Element* splash = nullptr;
  Element* but_lang_eng = nullptr;
  Element* but_lang_ind = nullptr;
};

inline constexpr std::string_view kBumperMusic = "bgm_bumper";

namespace shell {

// Overlay steps 1 to 3: black clears after a switch; clear waits for requests.
void overlay(FadeSystem& fade, GameGlobals& g);
// The start-up screen's sequence, every frame after the overlay steps.
void bumper_sequence(FadeSystem& fade, BumperSystem& bumper, Context ctx);
// The title menu's answer to menu_go = start_play, every frame after the overlay steps.
void match_start(FadeSystem& fade, Context ctx);
// The overlay itself, over the whole view.
void draw_overlay(const GameGlobals& g, const View& view, DrawList& out);
void draw_bumper(const BumperSystem& bumper, const GameGlobals& g, DrawList& out);

}  // namespace shell
}  // namespace dakon
