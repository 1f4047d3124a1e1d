// The title menu, menu_start: the menu's navigation and panels, then the
// fade controller that answers its request to start a match; the screen's
// fitting and its advert banner.
#pragma once

#include "core/context.h"
#include "engine/screen.h"
#include "menu/menu_system.h"
#include "shell/ads_system.h"
#include "shell/display_system.h"
#include "shell/fade_system.h"

namespace dakon {

class MenuRoom : public Screen {
 public:
  MenuRoom(Context context, const ImageCatalogue& images);
  ~MenuRoom() override;

  void update() override;
  void draw(DrawList& out) const override;
  void visit(FieldGroups& groups) override;

  MenuSystem& menu() { return menu_; }
  const MenuSystem& menu() const { return menu_; }

 private:
  Context ctx_;
  DisplaySystem display_;
  AdsSystem ads_;
  FadeSystem fade_;
  MenuSystem menu_;
};

// The start-up screen, bumper: the splash, the first-run language question
// and the fade to the title menu.
class BumperRoom : public Screen {
 public:
  BumperRoom(Context context, const ImageCatalogue& images);
  ~BumperRoom() override;

  void update() override;
  void draw(DrawList& out) const override;
  void visit(FieldGroups& groups) override;

 private:
  Context ctx_;
  DisplaySystem display_;
  FadeSystem fade_;
  BumperSystem bumper_;
};

}  // namespace dakon
