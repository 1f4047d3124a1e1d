/*
 * Fades screens through black by way of g.alpha and g.fade, and runs the start-up sequence and the
 * match start on top of that. Each frame overlay goes first and settles g.fade; bumper_sequence
 * and match_start then darken only in Fade::out. Once black, switch_to asks for the next screen
 * with alpha at 1, which overlay takes as its cue to clear. The draw functions only read this
 * state.
 */
#include "shell/fade_system.h"

#include "core/format_file.h"

#include "core/settings_file.h"

namespace dakon {

void FadeSystem::visit(FieldSink& sink) {
  sink.field("alpha_speed", alpha_speed);
  sink.field("bumper_time", bumper_time);
  sink.field("bumper_count", bumper_count);
}

BumperSystem::BumperSystem(ElementRegistry& elements, const View& view)
    : center(view.x + view.w / 2), middle(view.y + view.h / 2) {
  // The slot keeps the address of the registry's element, so that element must stay in place while
  // this struct is used.
  auto add = [&](Element*& slot, std::string name, std::string_view image, double x, double y) -> Element& {
    slot = &elements.add(std::move(name), image);
    slot->x = x;
    slot->y = y;
    slot->opacity = 0;
    return *slot;
  };
  // The side ornaments are placed by the display fitting.
  add(ornament_left, "ornament_left", "bumper_ornament", 0, 0).answers = Press::none;
  add(ornament_right, "ornament_right", "bumper_ornament", 0, 0).answers = Press::none;
  ornament_left->opacity = ornament_right->opacity = 1;
  add(splash, "splash", "splash", center, middle).answers = Press::none;
  add(but_lang_eng, "but_lang_eng", "but_lang_eng", center - 150, middle + 20);
  add(but_lang_ind, "but_lang_ind", "but_lang_ind", center + 150, middle + 20);
}

namespace shell {
namespace {

// A switch leaves the overlay black and tells the title menu to slide its main screen in.
void switch_to(ScreenId screen, Context ctx) {
  ctx.globals.alpha = 1;
  // Also withdraws start_play, so match_start does not answer the same request twice.
  ctx.globals.menu_go = MenuGo::go_main;
  ctx.globals.menu_phase = MenuPhase::start;
  ctx.platform.screens.go_to(screen);
}

// Callers check for Fade::out first. In Fade::in, overlay halves alpha in the same frame, and at
// speed 2 the two would settle near 0.67, never black.
void darken(FadeSystem& fade, GameGlobals& g) { g.alpha = ease(g.alpha, 1, fade.alpha_speed); }

}  // namespace

void overlay(FadeSystem& fade, GameGlobals& g) {
  if (nearly(g.alpha, 1)) g.fade = Fade::in;
  if (g.fade == Fade::in) g.alpha = ease(g.alpha, 0, fade.alpha_speed);
  if (nearly(g.alpha, 0)) g.fade = Fade::out;
}

void bumper_sequence(FadeSystem& fade, BumperSystem& bumper, Context ctx) {
  GameGlobals& g = ctx.globals;
  if (fade.tick.advance() && fade.bumper_count == 1) ++fade.bumper_time;
  if (g.fade != Fade::out) return;

  Element& splash = *bumper.splash;
  // Shown for ticks 0 to 2, fading from 3, which leaves it one tick to go before step 4.
  splash.opacity = ease(splash.opacity, fade.bumper_time < 3 ? 1 : 0, 2);

  if (fade.bumper_time == 4 && settings_exist(ctx.platform.settings)) {
    // Holds bumper_time at 4 while the fade takes its several frames; at 5 the last branch would
    // save the settings instead.
    fade.bumper_count = 0;
    load_settings(g, ctx.platform.settings);
    load_format_choice(g, ctx.platform.format_store);
    darken(fade, g);
    if (nearly(g.alpha, 1)) switch_to(ScreenId::menu_start, ctx);
  } else if (fade.bumper_time == 4) {
    // The first run: the question waits for an answer as long as it takes,
    // and the buttons answer while they are still fading in.
    fade.bumper_count = 0;
    bumper.but_lang_eng->opacity = ease(bumper.but_lang_eng->opacity, 1, 2);
    bumper.but_lang_ind->opacity = ease(bumper.but_lang_ind->opacity, 1, 2);
    const InputFrame& in = ctx.platform.input.input();
    if (bumper.but_lang_eng->pressed(in)) {
      g.language = 0;
      // The count is stopped, so the answer itself moves the sequence on; the fade begins next
      // frame.
      fade.bumper_time = 5;
    } else if (bumper.but_lang_ind->pressed(in)) {
      g.language = 1;
      fade.bumper_time = 5;
    }
  } else if (fade.bumper_time == 5) {
    darken(fade, g);
    if (nearly(g.alpha, 1)) {
      // Saved only at full black: a visit that ends sooner has stored nothing here, and the
      // question can come again.
      save_settings(g, ctx.platform.settings);
      switch_to(ScreenId::menu_start, ctx);
    }
  }
}

void match_start(FadeSystem& fade, Context ctx) {
  GameGlobals& g = ctx.globals;
  if (g.fade != Fade::out || g.menu_go != MenuGo::start_play) return;
  // From 0 at speed 2, alpha goes 0.5, 0.75, 0.875, 0.9375, 0.96875, then 0.984375 on the sixth
  // frame, which asks for the advert. Another alpha_speed could miss that window or meet it twice.
  darken(fade, g);
  // The distance left halves every frame, so exactly one frame lies in this window.
  if (g.alpha > 0.98 && g.alpha <= 0.99 && g.ads == 0) ctx.platform.adverts.interstitial();
  if (nearly(g.alpha, 1)) {
    // While this stays 1, later matches start without the interstitial.
    g.ads = 1;
    switch_to(ScreenId::play_room, ctx);
  }
}

void draw_overlay(const GameGlobals& g, const View& view, DrawList& out) {
  if (g.alpha < 0.5 / 255) return;  // as good as clear
  out.rect(DrawRect{view.x, view.y, view.w, view.h, Color{0, 0, 0}, g.alpha});
}

void draw_bumper(const BumperSystem& bumper, const GameGlobals& g, DrawList& out) {
  for (const Element* e :
       {bumper.ornament_left, bumper.ornament_right, bumper.splash, bumper.but_lang_eng, bumper.but_lang_ind})
    dakon::draw(*e, out);
  // The question and the captions show with the buttons that carry them.
  const double eng = bumper.but_lang_eng->opacity, ind = bumper.but_lang_ind->opacity;
  // Half a step of 255, about 0.002: no text is laid out while the splash has the screen.
  if (eng < 0.5 / 255 && ind < 0.5 / 255) return;
  const Font font{FontFace::display, 56};
  const Font caption{FontFace::display, 34};
  const Color white{255, 255, 255};
  out.text(DrawText{std::string(text(text_id("language.title"), g.language)), font, white, Align::center,
                    Align::center, bumper.center, bumper.middle - 160, 1, 0, eng, true});
  out.text(DrawText{std::string(text(text_id("language.english"), g.language)), caption, white, Align::center,
                    Align::center, bumper.but_lang_eng->x, bumper.but_lang_eng->y + 120, 1, 0, eng, true});
  out.text(DrawText{std::string(text(text_id("language.indonesian"), g.language)), caption, white,
                    Align::center, Align::center, bumper.but_lang_ind->x, bumper.but_lang_ind->y + 120, 1, 0,
                    ind, true});
}

}  // namespace shell
}  // namespace dakon
