// A match on the headless platform, driven frame by frame from a test.
#pragma once

#include <stdexcept>
#include <string>

#include "app/play_room.h"
#include "platform/headless/headless_game.h"
#include "support/temp_dir.h"

namespace dakon {

struct MatchSetup {
  int holes = 7;
  Rival rival = Rival::player;
  int first = 1;  // who moves first; 0 for the hand game
  Switch mikul = Switch::off;
  Clock clock = Clock::right;
  std::uint64_t seed = 1;
  DisplaySize display{1280, 752};
  MatchFormat format = MatchFormat::one;
  int set_length = 5;
};

class MatchFixture {
 public:
  explicit MatchFixture(const MatchSetup& setup = {})
      : game_(HeadlessOptions{dir_.path(), setup.display, setup.seed}) {
    GameGlobals& g = game_.app().globals();
    g.play_hole_rule = setup.holes;
    g.play_rival = setup.rival;
    g.player = setup.first;
    g.play_mikul_mode = setup.mikul;
    g.play_clock = setup.clock;
    g.play_format = setup.format;
    g.play_set_length = setup.set_length;
    game_.go_to(ScreenId::play_room);
  }

  PlayRoom& room() { return dynamic_cast<PlayRoom&>(game_.app().screen()); }
  PlaySystem& play() { return room().play(); }
  // The dimming overlay's value.
  double& play_fade() { return room().first_fade().pingsut_fade; }
  GameGlobals& globals() { return game_.app().globals(); }
  HeadlessPlatform& platform() { return game_.platform(); }
  App& app() { return game_.app(); }
  const std::filesystem::path& data_dir() const { return dir_.path(); }

  void frame() { game_.step(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The element of that name, which must be on the screen.
  const Element& element(const std::string& name) {
    const Element* e = app().screen().elements().find(name);
    if (!e) throw std::runtime_error("no element " + name);
    return *e;
  }
  // Presses the primary button on an element for the coming frame, without running it.
  void press_on(const Element& e) {
    const Point at = e.center();
    platform().move(at.x, at.y);
    platform().press(Button::primary);
  }
  // Presses and releases a button on a named element within one frame.
  void tap(const std::string& name, Button button = Button::primary) { tap(element(name), button); }
  void tap(const Element& e, Button button = Button::primary) {
    const Point at = e.center();
    platform().move(at.x, at.y);
    platform().press(button);
    platform().release(button);
    frame();
  }
  // The tap target of the cell that receives the next seed.
  const Element& next_cell() {
    return play().cell(play().hand.play_line_detect, play().hand.play_pos_target);
  }
  // Sets a side's holes and store.
  void row(int side, std::initializer_list<int> counts) {
    int k = 1;
    for (int c : counts) play().play_hole.at(side, k++) = c;
  }

 private:
  TempDir dir_;
  HeadlessGame game_;
};

}  // namespace dakon
