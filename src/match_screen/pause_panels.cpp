/*
 * Steps the pause, its confirmation and the game-over panel frame by frame. A request in
 * begin_frame sets pause_pos to 1; pause_panel then leads it through 4 (answering) and 5 (closing)
 * back to 0, or through 6 or 7 (confirming) to 10 or 11, where the screen changes. Once the match
 * has ended, gameover_panel records a choice in end_pos and leave carries it out. Both paths share
 * the backdrop, the replay and quit buttons and the shade pause_fade; player_status keeps them
 * apart, as a request counts only during play. Steps advance on eased opacities, so the calls must
 * go on each frame.
 */
#include "match_screen/pause_panels.h"

#include <cmath>

#include "core/settings_file.h"

namespace dakon {
namespace {

// The panels' buttons stand 20 below the middle.
constexpr double kButtonsY = kCanvasMiddle + 20;

// Starts at opacity 0, so that a panel or button stays out of sight until a step fades it in.
Element& centred(ElementRegistry& elements, const char* name, double y = kCanvasMiddle) {
  Element& e = elements.add(name, name);
  e.x = kCanvasCenter;
  e.y = y;
  e.opacity = 0;
  return e;
}

// One call is one step toward the target: a state repeats it each frame until its settled test
// passes.
void fade(Element& e, double target) { e.opacity = ease(e.opacity, target, 2); }
void show(Element& e, double scale) {
  e.scale_x = e.scale_y = scale;
  fade(e, 1);
}
void slide_in(Element& e) { e.x = ease(e.x, kCanvasCenter, 2); }
// A button answers once it has come at least most of the way in.
bool answers(const Element& e, const InputFrame& in) {
  return e.opacity >= 0.8 - kEaseTolerance && e.pressed(in);
}

// The take-back button while there is nothing to take back.
constexpr double kDimmed = 0.35;

// An eased value may still be a hair off its target, so the steps move on within the tolerance
// instead of waiting for exactly 1 or 0.
bool settled_at_one(double v) { return v >= 1 - kEaseTolerance; }
bool settled_at_zero(double v) { return v <= kEaseTolerance; }

}  // namespace

PausePanels::PausePanels(ElementRegistry& elements) {
  but_paused = &elements.add("but_paused", "but_paused");
  backdrop = &centred(elements, "backdrop");
  pause_panel = &centred(elements, "pause_panel");
  pause_panel->scale_x = pause_panel->scale_y = 0;
  confirm_panel = &centred(elements, "confirm_panel");
  gameover_panel = &centred(elements, "gameover_panel");
  but_resume = &centred(elements, "but_resume", kButtonsY);
  but_replay = &centred(elements, "but_replay", kButtonsY);
  but_take_back = &centred(elements, "but_take_back", kButtonsY);
  but_quit = &centred(elements, "but_quit", kButtonsY);
  but_quit_yes = &centred(elements, "but_quit_yes", kButtonsY);
  but_quit_no = &centred(elements, "but_quit_no", kButtonsY);
}

void PausePanels::visit(FieldSink& sink) {
  sink.field("pause_pos", pause_pos);
  sink.field("pause_fade", pause_fade);
  sink.field("end_pos", end_pos);
}

namespace match_screen {

// Does not hold the match itself: play_pause becomes 1 in step 1 of pause_panel. The advert banner
// stays up through the confirmation and is taken down in steps 5, 10 and 11, by the same size
// class.
void open_pause(PausePanels& p, PlaySystem& play, const BannerPlace& banner) {
  Platform& platform = play.ctx.platform;
  p.pause_pos = 1;
  platform.device.power_saving(true);
  platform.adverts.banner_enable(banner.size_class, static_cast<int>(std::lround(banner.x)),
                                 static_cast<int>(std::lround(banner.y)));
}

void begin_frame(PausePanels& p, PlaySystem& play, const BannerPlace& banner) {
  Platform& platform = play.ctx.platform;
  const InputFrame& in = play.input();
  // A player who turns away asks as the pause button does, on every frame
  // until they are back: a phase that cannot pause pauses once it can.
  const bool asked = p.but_paused->pressed(in) || in.back.released || in.hidden;
  if (asked && play.play_pause == 0 && p.pause_pos == 0 && play.player_status == PlayerStatus::play)
    open_pause(p, play, banner);
  // The shade passes this window once on its way to black: one interstitial per exit.
  const bool leaving = p.pause_pos == 10 || p.pause_pos == 11;
  if (leaving && settled_at_zero(p.backdrop->opacity) && p.pause_fade > 0.98 && p.pause_fade <= 0.99 &&
      play.ctx.globals.ads == 0) {
    platform.adverts.interstitial();
    // Set with the request, so that a second frame inside the window, or a later exit while it is
    // still 1, asks for no other.
    play.ctx.globals.ads = 1;
  }
}

void pause_panel(PausePanels& p, PlaySystem& play, double s, const BannerPlace& banner) {
  Platform& platform = play.ctx.platform;
  const InputFrame& in = play.input();
  // The panels' words are in the record's language.
  const int language = play.ctx.globals.language == 0 ? 0 : 1;
  for (Element* panel : {p.pause_panel, p.confirm_panel, p.gameover_panel}) panel->frame = language;
  // Once the match has ended the shade belongs to gameover_panel and leave; easing it to 0 here as
  // well would work against them.
  if (play.play_pause == 0 && play.player_status != PlayerStatus::end) {
    p.pause_fade = ease(p.pause_fade, 0, 2);
    // Not on the frame of a pause request, which has just switched it on
    // and holds the match from the next step on.
    if (p.pause_pos == 0) platform.device.power_saving(false);
  }
  switch (p.pause_pos) {
    // Also where a "no" in the confirmation returns to, hence the fading out of that panel and its
    // buttons.
    case 1:
      play.play_pause = 1;
      for (Element* e : {p.backdrop, p.pause_panel, p.but_resume, p.but_replay, p.but_quit}) show(*e, s);
      // Dimmed while there is nothing to take back; it answers only when lit.
      p.but_take_back->scale_x = p.but_take_back->scale_y = s;
      fade(*p.but_take_back, p.take_back_ready ? 1 : kDimmed);
      // The offsets match the captions of pause_panel in images.cpp: 175, 325, 475 and 625 less
      // the middle, 400, give -225, -75, 75 and 225, scaled with the panel. Move both together.
      p.but_resume->x = kCanvasCenter - 225 * s;
      p.but_take_back->x = kCanvasCenter - 75 * s;
      p.but_replay->x = kCanvasCenter + 75 * s;
      p.but_quit->x = kCanvasCenter + 225 * s;
      for (Element* e : {p.confirm_panel, p.but_quit_yes, p.but_quit_no}) fade(*e, 0);
      slide_in(*p.but_quit_yes);
      slide_in(*p.but_quit_no);
      p.pause_fade = ease(p.pause_fade, 0.7, 2);
      if (settled_at_one(p.pause_panel->opacity)) p.pause_pos = 4;
      break;
    case 4:
      fade(*p.but_take_back, p.take_back_ready ? 1 : kDimmed);
      if (answers(*p.but_resume, in)) {
        p.pause_pos = 5;
      } else if (p.take_back_ready && answers(*p.but_take_back, in)) {
        // Taken back by the match screen; the panel closes on the turn put back.
        p.take_back_asked = true;
        p.pause_pos = 5;
      } else if (answers(*p.but_replay, in)) {
        p.pause_pos = 6;
      } else if (answers(*p.but_quit, in)) {
        p.pause_pos = 7;
      }
      break;
    case 5:
      for (Element* e : {p.backdrop, p.pause_panel, p.but_resume, p.but_take_back, p.but_replay, p.but_quit})
        fade(*e, 0);
      for (Element* e : {p.but_resume, p.but_take_back, p.but_replay, p.but_quit}) slide_in(*e);
      p.pause_fade = ease(p.pause_fade, 0, 2);
      platform.adverts.banner_disable(banner.size_class);
      // The match stays held until the panel is gone; only then do pause_pos and play_pause go
      // back to 0 together, which lets a new request in.
      if (settled_at_zero(p.pause_panel->opacity)) {
        p.pause_pos = 0;
        play.play_pause = 0;
      }
      break;
    // Both steps show the same question; the number remembers what was asked, so "yes" turns 6
    // into 10 (restart) and 7 into 11 (the menu).
    case 6:
    case 7:
      for (Element* e : {p.pause_panel, p.but_resume, p.but_take_back, p.but_replay, p.but_quit}) fade(*e, 0);
      for (Element* e : {p.but_resume, p.but_take_back, p.but_replay, p.but_quit}) slide_in(*e);
      show(*p.confirm_panel, s);
      show(*p.but_quit_yes, s);
      show(*p.but_quit_no, s);
      p.but_quit_yes->x = kCanvasCenter - 110 * s;
      p.but_quit_no->x = kCanvasCenter + 120 * s;
      if (answers(*p.but_quit_yes, in)) {
        p.pause_pos = p.pause_pos == 6 ? 10 : 11;
      } else if (answers(*p.but_quit_no, in)) {
        p.pause_pos = 1;
      }
      break;
    case 10:
    case 11:
      for (Element* e : {p.backdrop, p.confirm_panel, p.but_quit_yes, p.but_quit_no}) fade(*e, 0);
      slide_in(*p.but_quit_yes);
      slide_in(*p.but_quit_no);
      // Two stages: the panel fades away first, then the shade deepens to black, and only behind
      // full black does the screen change.
      if (settled_at_zero(p.backdrop->opacity)) {
        p.pause_fade = ease(p.pause_fade, 1, 2);
        platform.adverts.banner_disable(banner.size_class);
        if (settled_at_one(p.pause_fade)) {
          if (p.pause_pos == 10)
            platform.screens.restart();
          else
            platform.screens.go_to(ScreenId::menu_start);
        }
      }
      break;
    default:
      break;
  }
}

// Sets the state afresh at each call, so a changed music or sound setting is heard without a
// restart. Muting works by gain and leaves the music running; only a pause stops it.
void match_audio(const PausePanels& /*pause*/, PlaySystem& play) {
  Audio& audio = play.ctx.platform.audio;
  const GameGlobals& g = play.ctx.globals;
  audio.music(play.play_pause == 1 ? MusicAction::pause : MusicAction::resume, kMatchMusic);
  audio.music_gain(g.bgm == 1 ? 1 : 0);
  for (std::string_view sound : kSowingSounds) audio.sound_gain(sound, g.sfx == 1 ? 1 : 0);
}

void gameover_panel(PausePanels& p, PlaySystem& play, double s) {
  if (play.player_status != PlayerStatus::end || p.end_pos != EndPos::play) return;
  p.pause_fade = ease(p.pause_fade, 0.7, 4);
  // These count at once, whatever the buttons' opacity.
  const InputFrame& in = play.input();
  // Read before the buttons are placed below, so a press is judged against where they stood on the
  // frame before.
  if (p.but_replay->pressed(in)) {
    p.end_pos = EndPos::replay;
  } else if (p.but_quit->pressed(in)) {
    p.end_pos = EndPos::quit;
  }
  for (Element* e : {p.backdrop, p.gameover_panel, p.but_replay, p.but_quit}) show(*e, s);
  p.but_replay->x = kCanvasCenter - 120 * s;
  p.but_quit->x = kCanvasCenter + 120 * s;
}

void leave(PausePanels& p, PlaySystem& play) {
  // The choice is final: with end_pos set, gameover_panel returns at once and no longer fades the
  // panel in against this.
  if (p.end_pos == EndPos::play) return;
  for (Element* e : {p.backdrop, p.gameover_panel, p.but_replay, p.but_quit}) fade(*e, 0);
  if (!settled_at_zero(p.backdrop->opacity)) return;
  p.pause_fade = ease(p.pause_fade, 1, 2);
  if (!settled_at_one(p.pause_fade)) return;
  // Saved before the screen is asked to change, once the shade is black.
  save_settings(play.ctx.globals, play.ctx.platform.settings);
  if (p.end_pos == EndPos::replay)
    play.ctx.platform.screens.restart();
  else
    play.ctx.platform.screens.go_to(ScreenId::menu_start);
}

void draw_pause(const PausePanels& p, const View& view, DrawList& out) {
  // Below half of one 8-bit level (about 0.002) the shade could not be seen, so it is skipped. It
  // goes first to lie over the board but under the panels, and the panels go before their buttons.
  if (p.pause_fade >= 0.5 / 255)
    out.rect(DrawRect{view.x, view.y, view.w, view.h, Color{0, 0, 0}, p.pause_fade});
  for (const Element* e : {p.backdrop, p.pause_panel, p.confirm_panel, p.gameover_panel, p.but_resume,
                           p.but_take_back, p.but_replay, p.but_quit, p.but_quit_yes, p.but_quit_no})
    draw(*e, out);
}

}  // namespace match_screen
}  // namespace dakon
