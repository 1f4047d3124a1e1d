#include "match_screen/hand_game.h"

#include <algorithm>
#include <cmath>

#include "engine/text_table.h"
#include "engine/view_fit.h"

namespace dakon {
namespace {

constexpr std::string_view kHands[3] = {"batu", "gunting", "kertas"};
constexpr const char* kImages[3] = {"hand_batu", "hand_gunting", "hand_kertas"};
constexpr double kAcross[3] = {-200, 0, 200};

double bottom(const View& v) { return v.y + v.h; }
double right(const View& v) { return v.x + v.w; }

// The hand game against the computer is on: its elements stand in view (or
// slide in or out of it), placed against the view before any zoom.
bool in_view(const PlaySystem& play) {
  return play.against_computer() &&
         (play.player_status == PlayerStatus::pingsut || play.player_status == PlayerStatus::pingsut_result);
}

std::array<Element*, 7> all(const HandGame& g) {
  return {g.buttons[0], g.buttons[1], g.buttons[2], g.computer[0], g.computer[1], g.computer[2], g.promo};
}

}  // namespace

HandGame::HandGame(ElementRegistry& elements, const View& view) : start_view(view), seen_view(view) {
  for (std::size_t i = 0; i < 3; ++i) {
    Element& b = elements.add("but_suit_" + std::string(kHands[i]), kImages[i]);
    b.x = kCanvasCenter + kAcross[i];
    b.y = bottom(view) + 350;
    buttons[i] = &b;
    Element& c = elements.add("hand_ai_" + std::string(kHands[i]), kImages[i]);
    c.x = kCanvasCenter + kAcross[i];
    c.y = view.y - 350;
    c.rotation = 180;
    // An image, not a button.
    c.answers = Press::none;
    computer[i] = &c;
  }
  promo = &elements.add("but_promo", "but_promo");
  promo->x = view.x + view.w - 150;
  promo->y = bottom(view) + 450;
}

void HandGame::visit(FieldSink& sink) {
  sink.field("pingsut_player", pingsut_player);
  sink.field("pingsut_ai", pingsut_ai);
  sink.field("pingsut_alpha", pingsut_alpha);
}

namespace match_screen {

int throw_outcome(std::string_view player, int computer) {
  int mine = 0;
  while (mine < 3 && kHands[mine] != player) ++mine;
  if (mine == 3 || computer < 0 || computer > 2) return 0;
  if (mine == computer) return 0;
  // Rock blunts scissors, scissors cut paper, paper wraps rock.
  return (mine + 1) % 3 == computer ? 1 : 2;
}

void refit_hand_game(HandGame& g, const PlaySystem& play, const View& start_view) {
  const View from = g.start_view;
  g.start_view = start_view;
  // The promotion keeps to the right edge wherever it is; what waits out of
  // sight is carried past the edges by the next step of the frame.
  g.promo->x += right(start_view) - right(from);
  if (!in_view(play)) return;
  const double down = bottom(start_view) - bottom(from), up = start_view.y - from.y;
  for (Element* b : g.buttons) b->y += down;
  for (Element* c : g.computer) c->y += up;
  g.promo->y += down;
}

void who_goes_first(HandGame& g, FirstFade& fade, PlaySystem& play, const Banners& banners) {
  const View& v = g.start_view;
  const bool ai = play.against_computer();
  const PlayerStatus status = play.player_status;
  const InputFrame& in = play.input();

  dim_overlay(play, fade);
  if (g.begins_left > 0) --g.begins_left;

  // The places out of view are the edges of the view as it stands, so that
  // no zoom and no window, however tall, brings a waiting or departed hand
  // into sight: between two players the hands and the promotion never show.
  const View now = play.ctx.platform.renderer.view();
  if (!in_view(play)) {
    for (Element* e : all(g)) {
      const Point shift = past_edges_shift({e->x, e->y}, g.seen_view, now);
      e->x += shift.x;
      e->y += shift.y;
    }
  }
  g.seen_view = now;

  if (status == PlayerStatus::pingsut && ai) {
    // Halves round to even, so scissors comes as often as rock and paper together.
    g.pingsut_ai = static_cast<int>(std::nearbyint(play.ctx.platform.random.uniform(0, 2)));
    for (Element* b : g.buttons) b->y = ease(b->y, bottom(v) - 50, 4);
    for (Element* c : g.computer) c->y = ease(c->y, v.y + 50, 4);
    g.promo->y = ease(g.promo->y, bottom(v) - 10, 6);
    g.pingsut_alpha = ease(g.pingsut_alpha, 1, 2);
  }
  if (status == PlayerStatus::play) {
    for (Element* b : g.buttons) b->y = ease(b->y, bottom(now) + 400, 6);
    for (Element* c : g.computer) c->y = ease(c->y, now.y - 400, 6);
    g.promo->y = ease(g.promo->y, bottom(now) + 400, 6);
  }
  g.promo->frame = play.ctx.globals.language == 0 ? 0 : 1;
  // Opened on letting go, once a press, and only when the press began on it,
  // so a press held or dragged in opens nothing.
  if (g.promo->pressed(in)) g.promo_held = true;
  if (in.button(Button::primary).released) {
    if (g.promo_held && g.promo->released(in)) play.ctx.platform.links.open(kPromotedGame);
    g.promo_held = false;
  }

  if (status == PlayerStatus::pingsut && play.ctx.globals.player == 0) {
    for (std::size_t i = 0; i < 3; ++i) {
      if (!g.buttons[i]->pressed(in)) continue;
      g.pingsut_player = std::string(kHands[i]);
      play.player_status = PlayerStatus::pingsut_result;
      break;
    }
  }

  if (play.player_status == PlayerStatus::pingsut_result) {
    g.pingsut_alpha = ease(g.pingsut_alpha, 0, 2);
    Element* chosen = nullptr;
    for (std::size_t i = 0; i < 3; ++i) {
      const bool mine = kHands[i] == g.pingsut_player;
      g.buttons[i]->y = ease(g.buttons[i]->y, bottom(v) - (mine ? 120 : 20), 4);
      if (mine) chosen = g.buttons[i];
      g.computer[i]->y = ease(g.computer[i]->y, v.y + (static_cast<int>(i) == g.pingsut_ai ? 120 : 20), 4);
    }
    if (chosen && chosen->y < bottom(v) - 119.9) {
      const int outcome = throw_outcome(g.pingsut_player, g.pingsut_ai);
      if (outcome != 0) {
        g.begins = outcome;
        g.begins_left = kBeginsFrames;
      }
      switch (outcome) {
        case 1:
          play.player = 1;
          play.player_status = PlayerStatus::play;
          break;
        case 2:
          play.player = 2;
          play.player_status = PlayerStatus::play;
          break;
        default:
          play.player_status = PlayerStatus::pingsut;
          break;
      }
    }
  }

  if (play.player_status == PlayerStatus::pingsut && play.ctx.globals.player == 0) {
    for (int player = 1; player <= 2; ++player) {
      if (!banners.of(player).panel->pressed(in)) continue;
      play.player = player;
      play.player_status = PlayerStatus::play;
      break;
    }
  }
}

void draw_hand_game(const HandGame& g, const PlaySystem& play, DrawList& out) {
  for (const Element* c : g.computer) draw(*c, out);
  for (const Element* b : g.buttons) draw(*b, out);
  draw(*g.promo, out);
  if (g.begins_left > 0) {
    const int shown = kBeginsFrames - g.begins_left;
    const double alpha = std::min({1.0, (shown + 1) / 8.0, g.begins_left / 24.0});
    // Between the rows, where the prompt stood, on the turn banners' ribbons.
    out.image(DrawImage{g.begins == 1 ? "banner_you_begin" : "banner_computer_begins",
                        play.ctx.globals.language == 0 ? 0 : 1, kCanvasCenter, kCanvasMiddle, kBeginsScale,
                        kBeginsScale, 0, alpha});
  }
  const bool hands =
      play.player_status == PlayerStatus::pingsut || play.player_status == PlayerStatus::pingsut_result;
  if (!hands || !play.against_computer() || g.pingsut_alpha <= 0) return;
  static constexpr TextId kPrompt = text_id("pingsut.prompt");
  out.text(DrawText{std::string(text(kPrompt, play.ctx.globals.language)), kTutorialFont,
                    Color{255, 255, 255}, Align::center, Align::center, kCanvasCenter, kCanvasMiddle, 1, 0,
                    g.pingsut_alpha});
}

}  // namespace match_screen
}  // namespace dakon
