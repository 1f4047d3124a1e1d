// The smaller screens of the title menu: settings, language, about, how to
// play, and the shell counter.
#include <algorithm>
#include <string>

#include "core/choices_file.h"
#include "engine/palette.h"
#include "engine/timing.h"
#include "menu/howto_pages.h"
#include "menu/menu_system.h"

namespace dakon::menu {
namespace {

using palette::kCream;
constexpr Color kBrass = palette::kBrassLight;
constexpr Font kCaptionFont{FontFace::display, 32};
constexpr Font kTabFont{FontFace::display, 24};
constexpr Font kShellFont{FontFace::numbers, 32};
// The middle of the shell plaque's inset, in its image.
constexpr double kShellInsetX = 116;

int toggled(int option) { return option == 1 ? 0 : 1; }

// The tab that is lit; a number from a file outside 1 to 3 lights the first.
int selected_tab(const GameGlobals& g) {
  return g.tutorial_phase >= 1 && g.tutorial_phase <= 3 ? g.tutorial_phase : 1;
}

void language_screen(MenuSystem& m, GameGlobals& g, const InputFrame& in) {
  if (g.menu_phase != MenuPhase::language) return;
  if (m.but_eng->released(in)) g.language = 0;
  if (m.but_ind->released(in)) g.language = 1;
  // Closing, the navigation fades both out.
  if (g.menu_go == MenuGo::back_language) return;
  const bool english = safe_language(g.language) == 0;
  m.but_eng->opacity = ease(m.but_eng->opacity, english ? 1 : 0.1, 4);
  m.but_ind->opacity = ease(m.but_ind->opacity, english ? 0.1 : 1, 4);
}

// Every picture with words has one frame a language.
void art_frames(MenuSystem& m, const GameGlobals& g) {
  const int language = safe_language(g.language);
  for (Element* e :
       {m.but_play,     m.but_instruction, m.but_main_1p,    m.but_main_2p,      m.but_easy,
        m.but_medium,   m.but_hard,        m.but_expert,     m.but_hole[0],      m.but_hole[1],
        m.but_hole[2],  m.but_hole[3],     m.but_gameset,    m.but_startplay,    m.setup_panel,
        m.but_language, m.but_about,       m.about_panel,    m.but_tutor_play,   m.quit_panel,
        m.but_auto_sow, m.but_auto_sow_on, m.header_rival,   m.header_difficult, m.header_play_hole,
        m.header_ready, m.header_how,      m.header_setting, m.header_language})
    e->frame = language;
}

void how_to(MenuSystem& m, GameGlobals& g, const InputFrame& in) {
  if (g.menu_phase == MenuPhase::how) {
    for (std::size_t k = 0; k < m.but_tutor.size(); ++k)
      if (m.but_tutor[k]->pressed(in)) g.tutorial_phase = static_cast<int>(k) + 1;
  }
  const int lit = selected_tab(g);
  for (std::size_t k = 0; k < m.but_tutor.size(); ++k) {
    const bool on = static_cast<int>(k) + 1 == lit;
    m.but_tutor[k]->opacity = on ? 1 : 0;
    m.tutor_pic[k]->frame = on ? 1 : 0;
  }
  m.but_tutor_play->opacity = ease(m.but_tutor_play->opacity, 1, 2);
  tutorial_button(m, g, in);
}

// Words centred under an element, at its opacity.
void under(const Element& e, TextId id, int language, Font font, Color color, double gap, DrawList& out) {
  const double bottom = e.y + (e.image->height - e.image->origin_y) * e.scale_y;
  out.text(DrawText{std::string(text(id, language)), font, color, Align::center, Align::center, e.x,
                    bottom + gap, 1, 0, e.opacity, /*shadow=*/true});
}

}  // namespace

void audio_toggles(MenuSystem& m, GameGlobals& g, const InputFrame& in) {
  if (g.menu_phase == MenuPhase::main || g.menu_phase == MenuPhase::setting) {
    if (m.but_bgm->pressed(in)) g.bgm = toggled(g.bgm);
    if (m.but_sfx->pressed(in)) g.sfx = toggled(g.sfx);
  }
  m.but_bgm->frame = g.bgm == 1 ? 1 : 0;
  m.but_sfx->frame = g.sfx == 1 ? 1 : 0;
}

void info_screens(MenuSystem& m, Context ctx) {
  GameGlobals& g = ctx.globals;
  const InputFrame& in = ctx.platform.input.input();
  language_screen(m, g, in);
  // The auto-sow switch, kept in its own file at once.
  if (g.menu_phase == MenuPhase::setting && m.but_auto_sow->pressed(in)) {
    g.auto_sow = g.auto_sow == Switch::on ? Switch::off : Switch::on;
    save_choices(g, ctx.platform.settings);
  }
  const bool sows = g.auto_sow == Switch::on;
  m.but_auto_sow->opacity = sows ? 0 : 1;
  m.but_auto_sow_on->opacity = sows ? 1 : 0;
  art_frames(m, g);
  how_to(m, g, in);
  // Opened on letting go, once a press, and only when the press began on it
  // on the main screen, so a press held or dragged in opens nothing.
  const bool on_main = g.menu_phase == MenuPhase::main;
  if (on_main && m.but_fb->pressed(in)) m.fb_held = true;
  if (in.button(Button::primary).released) {
    if (m.fb_held && on_main && m.but_fb->released(in)) ctx.platform.links.open(kSocialPage);
    m.fb_held = false;
  }
  ctx.platform.audio.music_gain(g.bgm == 1 ? 20 : 0);
  ctx.platform.audio.volume(g.sfx == 1 ? 1 : 0);
}

void draw_info_texts(const MenuSystem& m, const GameGlobals& g, DrawList& out) {
  const int language = safe_language(g.language);
  if (seen(m, *m.but_eng))
    under(*m.but_eng, text_id("language.english"), language, kCaptionFont, kCream, 26, out);
  if (seen(m, *m.but_ind))
    under(*m.but_ind, text_id("language.indonesian"), language, kCaptionFont, kCream, 26, out);
  if (seen(m, *m.but_bgm)) under(*m.but_bgm, text_id("menu.music"), language, kCaptionFont, kCream, 24, out);
  if (seen(m, *m.but_sfx)) under(*m.but_sfx, text_id("menu.sound"), language, kCaptionFont, kCream, 24, out);

  draw_howto_page(m, g, out);
  static constexpr TextId kTabs[]{text_id("how.tab_1"), text_id("how.tab_2"), text_id("how.tab_3")};
  const int lit = selected_tab(g);
  for (std::size_t k = 0; k < m.tutor_pic.size(); ++k) {
    if (!seen(m, *m.tutor_pic[k])) continue;
    const bool on = static_cast<int>(k) + 1 == lit;
    under(*m.tutor_pic[k], kTabs[k], language, kTabFont, on ? kBrass : kCream, 18, out);
  }

  if (seen(m, *m.shell_icon)) {
    // The count stands in the middle of the plaque's inset.
    const Element& icon = *m.shell_icon;
    const double inset = icon.x + (kShellInsetX - icon.image->origin_x) * icon.scale_x;
    const int shells = std::clamp(g.play_shell, 0, kShellMax);
    out.text(DrawText{std::to_string(shells), kShellFont, kCream, Align::center, Align::center, inset, icon.y,
                      1, 0, icon.opacity, /*shadow=*/true});
  }
}

}  // namespace dakon::menu
