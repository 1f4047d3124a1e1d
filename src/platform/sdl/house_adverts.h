// Adverts on a desktop, where no advert network exists: the banner's place is
// shown by a plain house banner of the game's own, so layouts that leave room
// for an advert can be seen as they will stand. Interstitials show nothing.
#pragma once

#include <optional>

#include "engine/draw_list.h"
#include "engine/platform.h"

namespace dakon {

class HouseAdverts : public Adverts {
 public:
  BannerSize banner_size(int size_class) const override;
  void banner_enable(int size_class, int x, int y) override;
  void banner_move(int x, int y) override;
  void banner_disable(int size_class) override;
  void interstitial() override {}

  // The banner in display pixels, to be drawn over the frame; nothing while hidden.
  void draw(DrawList& out) const;

 private:
  std::optional<int> shown_;  // the size class of the banner on screen
  int x_ = 0, y_ = 0;
};

}  // namespace dakon
