// Pause, confirmation and game over: the pause button and the back key open
// the pause panel, whose buttons resume, or replay or quit after a
// confirmation; the game-over panel offers replay and quit once the round
// has ended. The pause shade darkens the match behind them and fades the
// match screen in and out; the music and the sounds follow the settings.
#pragma once

#include <array>

#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/fields.h"
#include "engine/named_state.h"
#include "engine/platform.h"
#include "match/play_system.h"

namespace dakon {

enum class EndPos { play, replay, quit };

template <>
struct StateNames<EndPos> {
  static constexpr std::array<std::string_view, 3> names{"play", "replay", "quit"};
};

struct PausePanels {
  explicit PausePanels(ElementRegistry& elements);

  // Fields of play_system (play_pause is the match's own).
  int pause_pos = 0;
  double pause_fade = 1;  // the shade: the match screen starts black and clears
  EndPos end_pos = EndPos::play;

  Element* but_paused = nullptr;
  Element* backdrop = nullptr;
  Element* pause_panel = nullptr;
  Element* but_resume = nullptr;
  Element* but_replay = nullptr;
  Element* but_take_back = nullptr;
  Element* but_quit = nullptr;
  Element* confirm_panel = nullptr;
  Element* but_quit_yes = nullptr;
  Element* but_quit_no = nullptr;
  Element* gameover_panel = nullptr;

  // The match screen says whether a turn can be taken back now (the button
  // is dimmed and does not answer otherwise), and hears that it was asked.
  bool take_back_ready = false;
  bool take_back_asked = false;

  void visit(FieldSink& sink);
};

// The match's music.
inline constexpr std::string_view kMatchMusic = "bgm_play";
// The sowing sounds whose gain follows the sound switch.
inline constexpr std::array<std::string_view, 6> kSowingSounds{"sfx_ambil_1", "sfx_ambil_2", "sfx_ambil_3",
                                                               "sfx_taruh_1", "sfx_taruh_2", "sfx_taruh_3"};

namespace match_screen {

// The pause panel opens, as the pause button asks.
void open_pause(PausePanels& pause, PlaySystem& play, const BannerPlace& banner);

// Steps of the frame, in their order.
// First of all: a pause request with its banner; the interstitial on leaving.
void begin_frame(PausePanels& pause, PlaySystem& play, const BannerPlace& banner);
// After the rules: the pause panel's states and the shade.
void pause_panel(PausePanels& pause, PlaySystem& play, double ui_scale, const BannerPlace& banner);
// The music's pause and resume and the gains.
void match_audio(const PausePanels& pause, PlaySystem& play);
// After the round's end: the game-over panel.
void gameover_panel(PausePanels& pause, PlaySystem& play, double ui_scale);
// Last: the fade-outs of replay and quit.
void leave(PausePanels& pause, PlaySystem& play);

void draw_pause(const PausePanels& pause, const View& view, DrawList& out);

}  // namespace match_screen
}  // namespace dakon
