#include "app/menu_room.h"

#include "app/game_images.h"

namespace dakon {

MenuRoom::MenuRoom(Context context, const ImageCatalogue& images)
    : Screen(ScreenId::menu_start, images),
      ctx_(context),
      display_(shell::fitted_display(context.platform)),
      menu_(elements(), display_.fit.view) {
  shell::place_ornaments(display_, *menu_.ornament_left, *menu_.ornament_right);
  shell::start_ads(ads_, ctx_.platform);
  menu::start(menu_, ctx_);
}

MenuRoom::~MenuRoom() {
  menu::stop(ctx_);
  ctx_.platform.adverts.banner_disable(ads_.ads_num);
}

// The frame of the title menu, top to bottom.
void MenuRoom::update() {
  GameGlobals& g = ctx_.globals;
  const InputFrame& in = ctx_.platform.input.input();
  // A window that has changed shape is laid out for it before anything moves.
  if (shell::refit_display(display_, ctx_.platform)) {
    menu::refit(menu_, g, display_.fit.view);
    shell::place_ornaments(display_, *menu_.ornament_left, *menu_.ornament_right);
    shell::refit_ads(ads_, ctx_.platform);
  }
  menu::main_taps(menu_, g, in);
  menu::choices(menu_, g, in);
  menu::hold_language(g);
  menu::audio_toggles(menu_, g, in);
  menu::entry(g, in);
  menu::transitions(menu_, ctx_);
  menu::back(menu_, g, in);
  menu::quit_dialog(menu_, ctx_, ads_.banner);
  menu::headers(menu_, g);
  menu::info_screens(menu_, ctx_);
  menu::setup_panel(menu_, g, in);

  // Then the fade controller and the banner.
  shell::overlay(fade_, g);
  shell::match_start(fade_, ctx_);
  shell::slide_ads(ads_, ctx_.platform, g.menu_phase == MenuPhase::quit);
}

// The menu, the overlay that dims it, and the quit dialog over both.
void MenuRoom::draw(DrawList& out) const {
  menu::draw_menu(menu_, ctx_.globals, out);
  shell::draw_overlay(ctx_.globals, ctx_.platform.renderer.view(), out);
  menu::draw_quit_dialog(menu_, out);
  // Made ahead: what the menu can show; once the menu fades into a match,
  // the match's instead, and what the menu no longer shows is let go.
  const GameGlobals& g = ctx_.globals;
  if (g.menu_go == MenuGo::start_play) {
    match_pictures(g, /*ending=*/false, {0, 0}, out.ahead);
  } else {
    menu_pictures(g, out.ahead);
  }
}

void MenuRoom::visit(FieldGroups& groups) {
  if (FieldSink* sink = groups.group("menu")) menu_.visit(*sink);
  if (FieldSink* sink = groups.group("fade")) fade_.visit(*sink);
  if (FieldSink* sink = groups.group("display")) display_.visit(*sink);
  if (FieldSink* sink = groups.group("ads")) ads_.visit(*sink);
}

BumperRoom::BumperRoom(Context context, const ImageCatalogue& images)
    : Screen(ScreenId::bumper, images),
      ctx_(context),
      display_(shell::fitted_display(context.platform)),
      bumper_(elements(), display_.fit.view) {
  shell::place_ornaments(display_, *bumper_.ornament_left, *bumper_.ornament_right);
  // The start-up music plays whatever the music switch says.
  ctx_.platform.audio.music(MusicAction::play, kBumperMusic);
  ctx_.platform.audio.music_gain(1);
}

BumperRoom::~BumperRoom() { ctx_.platform.audio.music(MusicAction::stop, kBumperMusic); }

void BumperRoom::update() {
  if (shell::refit_display(display_, ctx_.platform))
    shell::place_ornaments(display_, *bumper_.ornament_left, *bumper_.ornament_right);
  shell::overlay(fade_, ctx_.globals);
  shell::bumper_sequence(fade_, bumper_, ctx_);
}

void BumperRoom::draw(DrawList& out) const {
  shell::draw_bumper(bumper_, ctx_.globals, out);
  shell::draw_overlay(ctx_.globals, ctx_.platform.renderer.view(), out);
  // The title menu's pictures are made during the splash.
  menu_pictures(ctx_.globals, out.ahead);
}

void BumperRoom::visit(FieldGroups& groups) {
  if (FieldSink* sink = groups.group("fade")) fade_.visit(*sink);
  if (FieldSink* sink = groups.group("display")) display_.visit(*sink);
}

}  // namespace dakon
