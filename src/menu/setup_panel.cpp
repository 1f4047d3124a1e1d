// The game setup panel: eight options, each a card with its label above,
// its preview on it and its value's name under it.
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/palette.h"
#include "engine/timing.h"
#include "menu/menu_system.h"

namespace dakon::menu {
namespace {

// The panel stands a little above the middle so that the ready screen's
// start button, which stays at the bottom right, is clear of it.
constexpr double kPanelDy = -48;
// From the panel's centre: the two rows of cards and their columns. The
// panel's own title takes the top 80 units.
constexpr double kUpperRowDy = -98;
constexpr double kLowerRowDy = 140;
constexpr double kColumn = 220;
// Outside the right edge, where the panel waits and goes back to.
constexpr double kAside = 700;
// A card's label and value name, from its centre.
constexpr double kLabelDy = -102;
constexpr double kValueDy = 94;
// The words reach a little past the card's sides and ends.
constexpr double kWordsMargin = 40;

constexpr Font kLabelFont{FontFace::display, 26};
constexpr Font kValueFont{FontFace::display, 21};
constexpr Color kLabelColor = palette::kBrassLight;
constexpr Color kValueColor = palette::kCream;

// What one option shows: where its card goes, its label, and its value's
// name (none for mikul and counting, whose cards show their state).
struct Option {
  Element* MenuSystem::*card;
  double dx, dy;
  TextId label;
  std::optional<TextId> (*value)(const GameGlobals&);
};

constexpr std::array<int GameGlobals::*, 4> kDecks{&GameGlobals::play_deck5, &GameGlobals::play_deck6,
                                                   &GameGlobals::play_deck7, &GameGlobals::play_deck9};
// The names of the boards by size; the other frames of a size are variants
// without a name of their own.
constexpr TextId kBoards5[]{text_id("board5.0")};
constexpr TextId kBoards6[]{text_id("board6.0"), text_id("board6.1"), text_id("board6.2")};
constexpr TextId kBoards7[]{text_id("board7.0"), text_id("board7.1"), text_id("board7.2"),
                            text_id("board7.3")};
constexpr TextId kBoards9[]{text_id("board9.0")};
constexpr std::array<std::span<const TextId>, 4> kBoardNames{kBoards5, kBoards6, kBoards7, kBoards9};
constexpr std::array<TextId, kColorCount> kColorNames{
    text_id("color.0"), text_id("color.1"), text_id("color.2"), text_id("color.3"),
    text_id("color.4"), text_id("color.5"), text_id("color.6"), text_id("color.7")};

// The slot of the board size among 5, 6, 7 and 9 holes; -1 for any other.
int board_slot(int holes) {
  switch (holes) {
    case 5:
      return 0;
    case 6:
      return 1;
    case 7:
      return 2;
    case 9:
      return 3;
    default:
      return -1;
  }
}

std::optional<TextId> theme_name(const GameGlobals&) { return text_id("theme.0"); }
std::optional<TextId> seed_name(const GameGlobals&) { return text_id("seed.0"); }
std::optional<TextId> board_name(const GameGlobals& g) {
  const int slot = board_slot(g.play_hole_rule);
  if (slot < 0) return std::nullopt;
  const std::span<const TextId> names = kBoardNames[slot];
  return names[safe_index(g.*kDecks[slot], static_cast<int>(names.size()))];
}
std::optional<TextId> p1_color_name(const GameGlobals& g) {
  return kColorNames[safe_color_index(g.p1_color)];
}
std::optional<TextId> p2_color_name(const GameGlobals& g) {
  return kColorNames[safe_color_index(g.p2_color)];
}
std::optional<TextId> direction_name(const GameGlobals& g) {
  return g.play_clock == Clock::left ? text_id("direction.left") : text_id("direction.right");
}

std::optional<TextId> format_name(const GameGlobals& g) {
  switch (g.play_format) {
    case MatchFormat::pair:
      return text_id("format.pair");
    case MatchFormat::set:
      return g.play_set_length == 3   ? text_id("format.set3")
             : g.play_set_length == 7 ? text_id("format.set7")
                                      : text_id("format.set5");
    case MatchFormat::one:
      break;
  }
  return text_id("format.one");
}

// One round, the fair pair, then the traditional set of 3, 5 and 7 rounds, round again.
void next_format(GameGlobals& g) {
  if (g.play_format == MatchFormat::one) {
    g.play_format = MatchFormat::pair;
  } else if (g.play_format == MatchFormat::pair) {
    g.play_format = MatchFormat::set;
    g.play_set_length = 3;
  } else if (g.play_set_length < 7) {
    g.play_set_length = g.play_set_length < 5 ? 5 : 7;
  } else {
    g.play_format = MatchFormat::one;
  }
}

constexpr std::array<Option, 9> kOptions{{
    // The upper row's four cards stand centred between the lower row's five.
    {&MenuSystem::but_theme_set, -0.5 * kColumn, kUpperRowDy, text_id("setup.theme"), theme_name},
    {&MenuSystem::but_deck_set, 0.5 * kColumn, kUpperRowDy, text_id("setup.board"), board_name},
    {&MenuSystem::but_seed_set, 1.5 * kColumn, kUpperRowDy, text_id("setup.seed"), seed_name},
    {&MenuSystem::but_p1color_set, -2 * kColumn, kLowerRowDy, text_id("setup.p1color"), p1_color_name},
    {&MenuSystem::but_p2color_set, -kColumn, kLowerRowDy, text_id("setup.p2color"), p2_color_name},
    {&MenuSystem::but_direction_set, 0, kLowerRowDy, text_id("setup.direction"), direction_name},
    {&MenuSystem::but_mikul_set, kColumn, kLowerRowDy, text_id("setup.mikul"), nullptr},
    {&MenuSystem::but_ngitung_set, 2 * kColumn, kLowerRowDy, text_id("setup.ngitung"), nullptr},
    {&MenuSystem::but_format_set, -1.5 * kColumn, kUpperRowDy, text_id("setup.format"), format_name},
}};

// A tap adds 1 and an index above 1 wraps to 0, so only 0 leads to 1; said
// so directly, a hand-edited index near the int limit cannot overflow.
int next_index(int index) { return index == 0 ? 1 : 0; }
// The panel offers indices 0 and 1 only; anything else a file held is 0.
void hold_index(int& index) {
  if (index < 0 || index > 1) index = 0;
}

Clock toggled(Clock c) { return c == Clock::right ? Clock::left : Clock::right; }
Switch toggled(Switch s) { return s == Switch::on ? Switch::off : Switch::on; }

void show_values(MenuSystem& m, const GameGlobals& g) {
  const int slot = board_slot(g.play_hole_rule);
  for (std::size_t i = 0; i < m.preview_deck.size(); ++i) {
    m.preview_deck[i]->shown = static_cast<int>(i) == slot;
    m.preview_deck[i]->frame = safe_index(g.*kDecks[i], kBoardFrames);
  }
  m.preview_theme->frame = 0;
  m.preview_seed->frame = 0;
  m.preview_p1color->frame = safe_color_index(g.p1_color);
  m.preview_p2color->frame = safe_color_index(g.p2_color);
  m.preview_direction->frame = g.play_clock == Clock::left ? 1 : 0;
  m.but_mikul_set->frame = g.play_mikul_mode == Switch::on ? 0 : 1;
  m.but_ngitung_set->frame = g.play_ngitung == Switch::on ? 0 : 1;
}

void place(Element& e, double x, double y, double divisor) {
  e.x = ease(e.x, x, divisor);
  e.y = ease(e.y, y, divisor);
}

bool any_in_view(const MenuSystem& m) {
  return seen(m, *m.setup_panel) || std::any_of(kOptions.begin(), kOptions.end(), [&](const Option& o) {
           return seen(m, *(m.*o.card), kWordsMargin);
         });
}

void slide(MenuSystem& m, const GameGlobals& g) {
  const bool in = g.menu_phase == MenuPhase::setup && g.menu_go != MenuGo::back_setup;
  const bool out = g.menu_go == MenuGo::back_setup;
  // back_setup changes the phase on the second frame of its slide, and a
  // quick tap then starts another: what of the panel is still in view goes on out.
  if (in || out)
    m.setup_leaving = false;
  else if (!m.setup_leaving)
    m.setup_leaving = any_in_view(m);
  if (!in && !out && !m.setup_leaving) return;
  const double x = in ? m.center : m.max_wview + kAside;
  const double y = m.middle + kPanelDy;
  place(*m.setup_panel, x, y, m.move_speed);
  for (const Option& o : kOptions) place(*(m.*o.card), x + o.dx, y + o.dy, m.move_speed);
}

// The previews lie on their cards wherever the cards are.
void follow_cards(MenuSystem& m) {
  const std::pair<Element*, const Element*> on[] = {
      {m.preview_theme, m.but_theme_set},         {m.preview_deck[0], m.but_deck_set},
      {m.preview_deck[1], m.but_deck_set},        {m.preview_deck[2], m.but_deck_set},
      {m.preview_deck[3], m.but_deck_set},        {m.preview_seed, m.but_seed_set},
      {m.preview_p1color, m.but_p1color_set},     {m.preview_p2color, m.but_p2color_set},
      {m.preview_direction, m.but_direction_set},
  };
  for (auto [preview, card] : on) {
    preview->x = card->x;
    preview->y = card->y;
  }
}

void words(DrawList& out, TextId id, int language, Font font, Color color, double x, double y,
           double opacity) {
  out.text(DrawText{std::string(text(id, language)), font, color, Align::center, Align::center, x, y, 1, 0,
                    opacity, /*shadow=*/true});
}

}  // namespace

void setup_panel(MenuSystem& m, GameGlobals& g, const InputFrame& in) {
  // Only the setup screen itself answers: while it slides out, or the
  // match starts, a release on a card that is still passing is no choice.
  const bool live =
      g.menu_phase == MenuPhase::setup && g.menu_go != MenuGo::back_setup && g.menu_go != MenuGo::start_play;
  auto tapped = [&](const Element* card) { return live && card->released(in); };

  // The theme and the seed have one kind each: their taps change nothing.
  if (tapped(m.but_deck_set)) {
    if (g.play_hole_rule == 6) g.play_deck6 = next_index(g.play_deck6);
    if (g.play_hole_rule == 7) g.play_deck7 = next_index(g.play_deck7);
  }
  for (int GameGlobals::*deck : kDecks) hold_index(g.*deck);

  if (tapped(m.but_p1color_set) || tapped(m.but_p2color_set)) {
    g.p1_color = next_index(g.p1_color);
    g.p2_color = next_index(g.p2_color);
  }
  hold_index(g.p1_color);
  hold_index(g.p2_color);
  // A file may hold one colour for both players; the tap would then keep
  // them together for ever, and the two sides could not be told apart.
  if (g.p1_color == g.p2_color) g.p2_color = 1 - g.p1_color;

  if (tapped(m.but_direction_set)) g.play_clock = toggled(g.play_clock);
  if (tapped(m.but_mikul_set) && !mikul_locked(g)) g.play_mikul_mode = toggled(g.play_mikul_mode);
  if (tapped(m.but_ngitung_set)) g.play_ngitung = toggled(g.play_ngitung);
  if (tapped(m.but_format_set)) next_format(g);
  if (!valid_set_length(g.play_set_length)) g.play_set_length = 5;

  show_values(m, g);
  slide(m, g);
  follow_cards(m);
}

void draw_setup_texts(const MenuSystem& m, const GameGlobals& g, DrawList& out) {
  const int language = safe_language(g.language);
  for (const Option& o : kOptions) {
    const Element& card = *(m.*o.card);
    if (!seen(m, card, kWordsMargin)) continue;
    words(out, o.label, language, kLabelFont, kLabelColor, card.x, card.y + kLabelDy, card.opacity);
    if (const auto value = o.value ? o.value(g) : std::nullopt)
      words(out, *value, language, kValueFont, kValueColor, card.x, card.y + kValueDy, card.opacity);
  }
  // The format's card shows how many rounds: 1, 2, or a set's most, over the word.
  const Element& card = *m.but_format_set;
  if (seen(m, card, kWordsMargin)) {
    const int rounds = g.play_format == MatchFormat::one    ? 1
                       : g.play_format == MatchFormat::pair ? 2
                                                            : g.play_set_length;
    out.text(DrawText{std::to_string(rounds), Font{FontFace::numbers, 64}, palette::kBrassLight,
                      Align::center, Align::center, card.x, card.y - 14, 1, 0, card.opacity,
                      /*shadow=*/true});
    words(out, rounds == 1 ? text_id("format.round") : text_id("format.rounds"), language,
          Font{FontFace::display, 20}, palette::kCream, card.x, card.y + 40, card.opacity);
  }
}

}  // namespace dakon::menu
