// The computer's turn as player 2: it reads the board on every frame, names
// a hole when its pacing countdown allows, takes the hole up, sows seed by
// seed on the countdown and resolves its own landing, every outcome waiting
// for the pending-action countdown. The speed button sets the pace.
#pragma once

#include "core/context.h"
#include "engine/controller.h"
#include "engine/element.h"
#include "match/computer_blocks.h"

namespace dakon {

class ComputerTurn : public ComputerBlocks {
 public:
  explicit ComputerTurn(Context context);

  void read_board(PlaySystem& play) override;
  void turn(PlaySystem& play) override;
  void pacing(PlaySystem& play) override;
  std::optional<Point> element(const PlaySystem& play, std::string_view name) const override;
  std::vector<std::string> element_names(const PlaySystem& play) const override;
  void draw(const PlaySystem& play, DrawList& out) const override;

 private:
  bool against_computer() const { return ctx_.globals.play_rival == Rival::AI; }
  void choose(PlaySystem& play);
  void take_up(PlaySystem& play);
  void sow(PlaySystem& play);
  void resolve(PlaySystem& play);
  // The speed button stands in the view's top-right corner.
  Element speed_button(const PlaySystem& play) const;

  Context ctx_;
};

// The countdown's fall per 3-frame tick for each speed mode.
double speed_of_mode(int mode);

}  // namespace dakon
