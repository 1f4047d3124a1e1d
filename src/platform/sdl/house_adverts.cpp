#include "platform/sdl/house_adverts.h"

#include <algorithm>
#include <string>

#include "engine/text_table.h"

namespace dakon {

BannerSize HouseAdverts::banner_size(int size_class) const { return standard_banner(size_class); }

void HouseAdverts::banner_enable(int size_class, int x, int y) {
  shown_ = size_class;
  x_ = x;
  y_ = y;
}

void HouseAdverts::banner_move(int x, int y) {
  x_ = x;
  y_ = y;
}

void HouseAdverts::banner_disable(int size_class) {
  if (shown_ == size_class) shown_.reset();
}

void HouseAdverts::draw(DrawList& out) const {
  if (!shown_) return;
  const BannerSize size = banner_size(*shown_);
  const double w = size.w, h = size.h;
  // Dark wood with a brass edge and cowrie-white words: the board's colours.
  out.rect({static_cast<double>(x_), static_cast<double>(y_), w, h, Color{0xc9, 0xa2, 0x4a}});
  out.rect({x_ + 2.0, y_ + 2.0, w - 4, h - 4, Color{0x4a, 0x26, 0x10}});
  DrawText text;
  // An advert network serves its own words; the stand-in speaks English.
  text.text = std::string(dakon::text(text_id("house.banner"), 0));
  text.font = Font{FontFace::display, static_cast<int>(std::min(h * 0.4, w / 14))};
  text.color = Color{0xf3, 0xea, 0xd8};
  text.x = x_ + w / 2;
  text.y = y_ + h / 2;
  out.text(text);
}

}  // namespace dakon
