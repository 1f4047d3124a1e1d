// A match on the headless platform, driven frame by frame from a test.
#pragma once

#include <string>

#include "app/app.h"
#include "match/play_system.h"
#include "match_screen/first_fade.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace dakon {

struct MatchSetup {
  int holes = 7;
  Rival rival = Rival::player;
  int first = 1;  // who moves first; 0 for the hand game
  Switch mikul = Switch::off;
  Clock clock = Clock::right;
  std::uint64_t seed = 1;
};

class MatchFixture {
 public:
  explicit MatchFixture(const MatchSetup& setup = {})
      : platform_(HeadlessOptions{dir_.path(), {1280, 752}, setup.seed}), app_(platform_.platform()) {
    GameGlobals& g = app_.globals();
    g.play_hole_rule = setup.holes;
    g.play_rival = setup.rival;
    g.player = setup.first;
    g.play_mikul_mode = setup.mikul;
    g.play_clock = setup.clock;
    app_.go_to(ScreenId::play_room);
  }

  PlaySystem& play() { return *dynamic_cast<PlaySystem*>(app_.screen().controllers().at(0)); }
  // The dimming overlay's value.
  double* play_fade() {
    for (Controller* c : app_.screen().controllers())
      if (auto* fade = dynamic_cast<FirstFade*>(c)) return &fade->pingsut_fade;
    return nullptr;
  }
  GameGlobals& globals() { return app_.globals(); }
  HeadlessPlatform& platform() { return platform_; }
  App& app() { return app_; }
  const std::filesystem::path& data_dir() const { return dir_.path(); }

  void frame() {
    platform_.set_frame(app_.frame_number());
    app_.frame();
    platform_.end_frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Presses and releases the primary button on an element within one frame.
  void tap(const std::string& element, Button button = Button::primary) {
    const auto at = app_.screen().element(element);
    if (!at) throw std::runtime_error("no element " + element);
    platform_.move(at->x, at->y);
    platform_.press(button);
    platform_.release(button);
    frame();
  }
  // The tap target of the cell that receives the next seed.
  std::string next_cell() {
    const Hand& h = play().hand;
    if (h.play_pos_target == play().holes() + 1) return "store:" + std::to_string(h.play_line_detect);
    return "hole:" + std::to_string(h.play_line_detect) + ":" + std::to_string(h.play_pos_target);
  }
  // Sets a side's holes and store.
  void row(int side, std::initializer_list<int> counts) {
    int k = 1;
    for (int c : counts) play().play_hole.at(side, k++) = c;
  }

 private:
  TempDir dir_;
  HeadlessPlatform platform_;
  App app_;
};

}  // namespace dakon
