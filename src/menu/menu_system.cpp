/*
 * Lays out the title menu, refits it when the view changes shape, and draws it. The constructor
 * creates the elements through the registry, mostly parked outside the view or fully transparent,
 * and leaves pointers to them in MenuSystem; code elsewhere slides or fades them in. The stored
 * centre and edges are the shared frame of reference: refit compares them with the new view, and
 * seen and draw_menu measure against them, so they must change together with the element
 * positions. The draw_order list serves twice, as the painting order and as the set of elements
 * refit moves.
 */
#include "menu/menu_system.h"

#include "engine/view_fit.h"
#include "menu/howto_pages.h"

namespace dakon {
namespace L = menu_layout;

// Copies the view into centre and edges first, because the placements in the body are offsets from
// those members.
MenuSystem::MenuSystem(ElementRegistry& elements, const View& view)
    : center(view.x + view.w / 2),
      middle(view.y + view.h / 2),
      min_wview(view.x),
      max_wview(view.x + view.w),
      min_hview(view.y),
      max_hview(view.y + view.h) {
  // Takes the member pointer by reference and fills it, so later lines can already read an element
  // placed earlier, as the tabs do with how_panel. Returning the element lets a caller set further
  // properties, such as answers or scale, in the same statement.
  auto add = [&](Element*& slot, std::string name, std::string_view image, double x, double y,
                 double opacity = 1) -> Element& {
    slot = &elements.add(std::move(name), image);
    slot->x = x;
    slot->y = y;
    slot->opacity = opacity;
    return *slot;
  };
  // Play waits 150 below the bottom edge and the instruction button 250 below, so neither shows
  // before a slide raises it.
  const double below = max_hview + 150;

  // Where the menu starts: the title at home, nearly everything else outside the view.
  // The side ornaments are placed by the display fitting.
  add(ornament_left, "ornament_left", "side_ornament", 0, 0).answers = Press::none;
  add(ornament_right, "ornament_right", "side_ornament", 0, 0).answers = Press::none;
  add(title, "title", "title", center, middle + L::kTitleHomeDy).answers = Press::none;
  add(shell_icon, "shell_icon", "shell_icon", min_wview + L::kShellDx, min_hview + L::kShellDy).answers =
      Press::none;

  add(but_play, "but_play", "but_play", center, below);
  add(but_instruction, "but_instruction", "but_instruction", center, below + 100);
  // The bottom row waits with its final x already set: it rests 100 below the edge and belongs 60
  // above it, so only y has to change, by 160.
  const double row_rest = max_hview + L::kBottomRestDy;
  add(but_menu_quit, "but_menu_quit", "but_menu_quit", min_wview + L::kQuitDx, row_rest);
  add(but_setting, "but_setting", "but_setting", max_wview + L::kSettingDx, row_rest);
  add(but_fb, "but_fb", "but_fb", max_wview + L::kFbDx, row_rest);

  add(but_main_1p, "but_main_1p", "but_main_1p", max_wview + L::kOff, middle + L::kRivalDy);
  add(but_main_2p, "but_main_2p", "but_main_2p", max_wview + L::kOff, middle + L::kRivalDy);
  static constexpr std::array<std::string_view, 4> kLevels{"but_easy", "but_medium", "but_hard",
                                                           "but_expert"};
  // Addresses of the member pointers, so that add can fill them from a loop. Names, slots and the
  // kLevel arrays are matched by index alone, so a new order in one must be repeated in the
  // others.
  const std::array<Element**, 4> level_slots{&but_easy, &but_medium, &but_hard, &but_expert};
  for (std::size_t i = 0; i < kLevels.size(); ++i) {
    Element& level = add(*level_slots[i], std::string(kLevels[i]), kLevels[i], center + L::kLevelDx[i],
                         max_hview + L::kLevelRestDy[i]);
    level.scale_x = level.scale_y = L::kLevelScale[i];
  }
  static constexpr std::array<std::string_view, 4> kHoles{"but_hole_5", "but_hole_6", "but_hole_7",
                                                          "but_hole_9"};
  // The index is a position in the list, not a hole count: but_hole[3] is the board of 9 holes,
  // since there is none of 8.
  for (std::size_t i = 0; i < kHoles.size(); ++i)
    add(but_hole[i], std::string(kHoles[i]), kHoles[i], center + L::kHoleDx[i], max_hview + L::kHoleRestDy);
  add(but_gameset, "but_gameset", "but_gameset", center - L::kReadyDx, max_hview + L::kReadyRestDy);
  add(but_startplay, "but_startplay", "but_startplay", center + L::kReadyDx, max_hview + L::kReadyRestDy);

  // The setup panel waits outside the right edge; its slides place the cards.
  const double aside = max_wview + 700;
  add(setup_panel, "setup_panel", "setup_panel", aside, middle).answers = Press::none;
  // Several options share the option_card picture and differ only in their element name.
  add(but_theme_set, "but_theme_set", "option_card", aside, middle);
  add(but_deck_set, "but_deck_set", "option_card", aside, middle);
  add(but_seed_set, "but_seed_set", "option_card", aside, middle);
  add(but_p1color_set, "but_p1color_set", "option_card", aside, middle);
  add(but_p2color_set, "but_p2color_set", "option_card", aside, middle);
  add(but_direction_set, "but_direction_set", "option_card", aside, middle);
  add(but_mikul_set, "but_mikul_set", "but_mikul_set", aside, middle);
  add(but_ngitung_set, "but_ngitung_set", "but_ngitung_set", aside, middle);
  add(but_format_set, "but_format_set", "option_card", aside, middle);
  add(preview_theme, "preview_theme", "preview_theme", aside, middle).answers = Press::none;
  static constexpr std::array<std::string_view, 4> kBoards{"board_5", "board_6", "board_7", "board_9"};
  for (std::size_t i = 0; i < kBoards.size(); ++i) {
    // The picture carries the same name as the element, for example preview_board_5 for the first.
    const std::string name = "preview_" + std::string(kBoards[i]);
    add(preview_deck[i], name, name, aside, middle).answers = Press::none;
  }
  add(preview_seed, "preview_seed", "preview_seed", aside, middle).answers = Press::none;
  add(preview_p1color, "preview_p1color", "preview_color", aside, middle).answers = Press::none;
  add(preview_p2color, "preview_p2color", "preview_color", aside, middle).answers = Press::none;
  add(preview_direction, "preview_direction", "preview_direction", aside, middle).answers = Press::none;

  // The two switches wait 400 outside opposite edges, already at their final height.
  add(but_bgm, "but_bgm", "but_bgm", min_wview - L::kOff, middle + L::kSwitchDy);
  add(but_sfx, "but_sfx", "but_sfx", max_wview + L::kOff, middle + L::kSwitchDy);
  for (Element* e : {but_bgm, but_sfx}) e->scale_x = e->scale_y = L::kSwitchScale;
  add(but_language, "but_language", "but_language", center, max_hview + L::kOff);
  add(but_about, "but_about", "but_about", center, max_hview + L::kOff);
  add(but_auto_sow, "but_auto_sow", "but_auto_sow", center, max_hview + L::kOff);
  // Lies exactly on but_auto_sow and starts transparent; info_screens then gives one of the two
  // opacity 1 and the other 0, by the stored choice.
  add(but_auto_sow_on, "but_auto_sow_on", "but_auto_sow_on", center, max_hview + L::kOff, 0);
  add(but_eng, "but_eng", "but_eng", center - 150, middle, 0);
  add(but_ind, "but_ind", "but_ind", center + 150, middle, 0);
  add(about_panel, "about_panel", "about_panel", center, middle + 30, 0).answers = Press::none;

  add(how_panel, "how_panel", "how_panel", center, min_hview + L::kHowRestDy).answers = Press::none;
  // The tabs are measured from how_panel, which therefore has to be added before them. With the
  // panel 400 above the top edge, the first tab starts at 400 + 361 = 761 above it. Only the first
  // tab starts opaque, agreeing with selected_tab, which falls back to 1.
  for (std::size_t i = 0; i < 3; ++i) {
    add(but_tutor[i], "but_tutor_" + std::to_string(i + 1), "but_tutor", center + L::kTabDx[i],
        how_panel->y + L::kTabDy[i], i == 0 ? 1 : 0);
    add(tutor_pic[i], "tutor_pic_" + std::to_string(i + 1), "tutor_pic_" + std::to_string(i + 1),
        center + L::kTabDx[i], how_panel->y + L::kTabDy[i])
        .answers = Press::none;
  }
  // Starts half transparent; how_to eases it to full opacity.
  add(but_tutor_play, "but_tutor_play", "but_tutor_play", center, how_panel->y + L::kTutorPlayDy, 0.5);
  but_tutor_play->scale_x = but_tutor_play->scale_y = 0.6;

  add(quit_backdrop, "quit_backdrop", "backdrop", center, middle, 0).answers = Press::none;
  add(quit_panel, "quit_panel", "quit_panel", center, middle, 0).answers = Press::none;
  // As on the match's confirmation: the buttons across the middle, their words under them.
  add(but_quit_yes, "but_quit_yes", "but_quit_yes", center - 110, middle + 20, 0);
  add(but_quit_no, "but_quit_no", "but_quit_no", center + 120, middle + 20, 0);

  // Headers wait 300 right of the edge at their final height. Their place is 160 inside the edge,
  // so a header travels 460 to the left.
  const double header_x = max_wview + L::kHeaderRestDx, header_y = min_hview + L::kHeaderDy;
  add(header_rival, "header_rival", "header_rival", header_x, header_y, 0).answers = Press::none;
  add(header_difficult, "header_difficult", "header_difficult", header_x, header_y, 0).answers = Press::none;
  add(header_play_hole, "header_play_hole", "header_play_hole", header_x, header_y, 0).answers = Press::none;
  add(header_ready, "header_ready", "header_ready", header_x, header_y, 0).answers = Press::none;
  add(header_how, "header_how", "header_how", header_x, header_y, 0).answers = Press::none;
  add(header_setting, "header_setting", "header_setting", header_x, header_y, 0).answers = Press::none;
  add(header_language, "header_language", "header_language", header_x, header_y, 0).answers = Press::none;
  for (Element* e : {header_rival, header_difficult, header_play_hole, header_ready, header_how,
                     header_setting, header_language})
    e->scale_x = e->scale_y = L::kHeaderScale;

  // Back to front; the quit dialog is drawn apart, over the fade overlay.
  draw_order = {ornament_left,    ornament_right,  title,
                shell_icon,       header_rival,    header_difficult,
                header_play_hole, header_ready,    header_how,
                header_setting,   header_language, but_menu_quit,
                but_setting,      but_fb,          but_play,
                but_instruction,  but_main_1p,     but_main_2p,
                but_easy,         but_medium,      but_hard,
                but_expert,       but_hole[0],     but_hole[1],
                but_hole[2],      but_hole[3],     setup_panel,
                but_theme_set,    but_deck_set,    but_seed_set,
                but_p1color_set,  but_p2color_set, but_direction_set,
                but_mikul_set,    but_ngitung_set, but_format_set,
                preview_theme,    preview_deck[0], preview_deck[1],
                preview_deck[2],  preview_deck[3], preview_seed,
                preview_p1color,  preview_p2color, preview_direction,
                but_gameset,      but_startplay,   but_bgm,
                but_sfx,          but_language,    but_about,
                but_auto_sow,     but_auto_sow_on, but_eng,
                but_ind,          about_panel,     how_panel,
                but_tutor[0],     but_tutor[1],    but_tutor[2],
                tutor_pic[0],     tutor_pic[1],    tutor_pic[2],
                but_tutor_play};
}

// Hands the sink the plain values only; the element pointers, the slide memory, fb_held and
// setup_leaving are not passed on.
void MenuSystem::visit(FieldSink& sink) {
  sink.field("move_speed", move_speed);
  sink.field("quit_scale", quit_scale);
  sink.field("center", center);
  sink.field("middle", middle);
  sink.field("min_wview", min_wview);
  sink.field("max_wview", max_wview);
  sink.field("min_hview", min_hview);
  sink.field("max_hview", max_hview);
  sink.field("shell_raised", shell_raised);
}

namespace menu {

// Resets only fields of the shared record and starts the music; the elements stay where they are.
void start(MenuSystem& /*m*/, Context ctx) {
  GameGlobals& g = ctx.globals;
  // The next match decides its first player by the hand game again.
  g.player = 0;
  end_tutorial(g);
  g.ads = 0;
  ctx.platform.audio.music(MusicAction::play, kMenuMusic);
  // The same rule as in info_screens, which sets the gain again whenever it runs; setting it here
  // keeps a player with music off from hearing the start of the track.
  ctx.platform.audio.music_gain(g.bgm == 1 ? 20 : 0);
}

void stop(Context ctx) { ctx.platform.audio.music(MusicAction::stop, kMenuMusic); }

void refit(MenuSystem& m, const GameGlobals& g, const View& view) {
  // The old view, rebuilt from the stored edges. It has to be taken before the assignments below
  // overwrite them.
  const View from{m.min_wview, m.min_hview, m.max_wview - m.min_wview, m.max_hview - m.min_hview};
  m.center = view.x + view.w / 2;
  m.middle = view.y + view.h / 2;
  m.min_wview = view.x;
  m.max_wview = view.x + view.w;
  m.min_hview = view.y;
  m.max_hview = view.y + view.h;
  // How far each edge moved. If a view from 0 to 1280 becomes one from -160 to 1440, left is -160
  // and right is 1440 - 1280 = 160; the setting button then goes from 1090 to 1250, still 190 from
  // its edge.
  const double left = m.min_wview - from.x, right = m.max_wview - (from.x + from.w);
  const double top = m.min_hview - from.y, bottom = m.max_hview - (from.y + from.h);

  // The places on an edge inside the view: the main screen's bottom row, the
  // shell counter, the headers and the start button beside the setup panel.
  struct Anchored {
    Element* e;
    double dx, dy;
  };
  // Each element may be listed once only: the loop below applies every matching entry, so a
  // duplicate would be shifted twice.
  std::vector<Anchored> anchored{{m.but_menu_quit, left, bottom},
                                 {m.but_setting, right, bottom},
                                 {m.but_fb, right, bottom},
                                 {m.shell_icon, left, top}};
  for (Element* header : {m.header_rival, m.header_difficult, m.header_play_hole, m.header_ready,
                          m.header_how, m.header_setting, m.header_language})
    anchored.push_back({header, right, top});
  // The start button has two homes. Only in the setup state does it stand by the right and bottom
  // edges; otherwise it is handled like the remaining elements.
  if (g.menu_go == MenuGo::setup) anchored.push_back({m.but_startplay, right, bottom});

  // The side ornaments are the display fitting's; everything else that waits
  // outside the view, or has left it, stays as far past the same edge.
  for (Element* e : m.draw_order) {
    if (e == m.ornament_left || e == m.ornament_right) continue;
    const auto mem = m.slides.find(e);
    // Where its slides were sending it moves with it, so a slide under way,
    // or one a quick tap cut short, ends where it would on the new shape.
    const auto shift_aims = [&](auto shift_x, auto shift_y) {
      // An element that no slide has touched has no memory, hence no aims to correct.
      if (mem == m.slides.end()) return;
      // Both memories need the shift: last is where a slide is heading, away is the hiding place
      // it may return to.
      for (SlideAims* aims : {&mem->second.last, &mem->second.away}) {
        (*aims)[SlideAxis::x].target += shift_x((*aims)[SlideAxis::x].target);
        (*aims)[SlideAxis::y].target += shift_y((*aims)[SlideAxis::y].target);
      }
    };
    bool moved = false;
    for (const Anchored& a : anchored) {
      if (a.e != e) continue;
      e->x += a.dx;
      e->y += a.dy;
      shift_aims([&](double) { return a.dx; }, [&](double) { return a.dy; });
      moved = true;
    }
    // Anchored elements may also be resting past an edge, as a header does, and would otherwise be
    // moved a second time.
    if (moved) continue;
    const Point shift = past_edges_shift({e->x, e->y}, from, view);
    e->x += shift.x;
    e->y += shift.y;
    shift_aims(
        [&](double x) {
          // Each axis keeps its own target, but the shift is worked out for a point, so the view's
          // middle fills in the other coordinate and only the x part is used.
          return past_edges_shift({x, m.middle}, from, view).x;
        },
        [&](double y) {
          return past_edges_shift({m.center, y}, from, view).y;
        });
  }
}

// Draw code uses this to skip captions whose element is out of sight. An opacity under half of
// 1/255 counts as invisible, since it would round to nothing in an 8-bit channel.
bool seen(const MenuSystem& m, const Element& e, double margin) {
  if (!e.shown || e.opacity < 0.5 / 255 || !e.image) return false;
  const double left = e.x - e.image->origin_x * e.scale_x - margin;
  const double top = e.y - e.image->origin_y * e.scale_y - margin;
  // The margin was already taken off the left side, so it is added twice here. With a picture from
  // 100 to 200 and a margin of 10, left is 90 and right is 90 + 100 + 20 = 210.
  const double right = left + e.image->width * e.scale_x + 2 * margin;
  const double bottom = top + e.image->height * e.scale_y + 2 * margin;
  // Strict comparisons: a box that merely touches an edge from outside is not seen.
  return right > m.min_wview && left < m.max_wview && bottom > m.min_hview && top < m.max_hview;
}

void draw_menu(const MenuSystem& m, const GameGlobals& g, DrawList& out) {
  // The menu stands on the table the match is played on (its pictures are
  // the match screen's): stretched over the view, upright on a view taller
  // than wide, so that its planks keep their width.
  const double w = m.max_wview - m.min_wview, h = m.max_hview - m.min_hview;
  // A square view counts as wide. For a tall one the canvas width and height trade places in the
  // scales below, because the upright picture has its sides swapped.
  const bool tall = h > w;
  out.image(DrawImage{tall ? "table_tall" : "table", 0, m.min_wview, m.min_hview,
                      w / (tall ? kCanvasHeight : kCanvasWidth), h / (tall ? kCanvasWidth : kCanvasHeight)});
  for (const Element* e : m.draw_order) dakon::draw(*e, out);
  // Words follow all the pictures, so no element can cover a caption.
  draw_setup_texts(m, g, out);
  draw_info_texts(m, g, out);
}

// These four are absent from draw_order, so the caller must draw them separately after the
// overlay. The backdrop comes first and the buttons last, on top of the panel.
void draw_quit_dialog(const MenuSystem& m, DrawList& out) {
  for (const Element* e : {m.quit_backdrop, m.quit_panel, m.but_quit_yes, m.but_quit_no})
    dakon::draw(*e, out);
}

}  // namespace menu
}  // namespace dakon
