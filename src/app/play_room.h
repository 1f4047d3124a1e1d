// The match screen, play_room: the match's state, its presentation and the
// frame's steps in their fixed order.
#pragma once

#include "core/context.h"
#include "engine/screen.h"
#include "match/play_system.h"
#include "match_screen/first_fade.h"

namespace dakon {

class PlayRoom : public Screen {
 public:
  PlayRoom(Context context, const ImageCatalogue& images);

  void update() override;
  void draw(DrawList& out) const override;
  void visit(FieldGroups& groups) override;

  PlaySystem& play() { return play_; }
  const PlaySystem& play() const { return play_; }
  FirstFade& first_fade() { return first_fade_; }

 private:
  Context ctx_;
  PlaySystem play_;
  FirstFade first_fade_;
  Element* but_speed_ = nullptr;
};

}  // namespace dakon
