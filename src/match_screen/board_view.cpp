#include "match_screen/board_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_globals.h"
#include "match_screen/board_art.h"
#include "match_screen/images.h"

namespace dakon {

int deck_index(const GameGlobals& g, int holes) {
  const int index = holes == 5   ? g.play_deck5
                    : holes == 6 ? g.play_deck6
                    : holes == 9 ? g.play_deck9
                                 : g.play_deck7;
  return safe_index(index, kBoardFrames);
}

const char* board_image(int holes) {
  switch (holes) {
    case 5:
      return "board_5";
    case 6:
      return "board_6";
    case 9:
      return "board_9";
    default:
      return "board_7";
  }
}

namespace {

// The hand ring's size over a hole, where its rim just rings the hole.
constexpr double kRingOnHole = 0.62;

// Over a store it grows to the store's width: the store is hardly wider than
// a hole, and the ring at its full size would be half as large again and
// reach past the view's edge beside the outer stores.
double ring_on_store(const BoardView& v, int n) {
  return static_cast<double>(v.seed(1, store_index(n)).image->width) / v.hand_ring->image->width;
}

int color_of(const PlaySystem& play, int player) {
  return safe_color_index(player == 2 ? play.ctx.globals.p2_color : play.ctx.globals.p1_color);
}

}  // namespace

BoardView::BoardView(const PlaySystem& play, ElementRegistry& elements, const CanvasFit& canvas)
    : fit(canvas), view(canvas.view) {
  const int n = play.n;
  holes = n;
  // The 9-hole board's stores lie beyond the canvas: it starts one level out.
  zoom_pos = n == 9 ? 1 : 0;
  zoomw_in = view.w / 4;
  zoomh_in = view.h / 4;

  board = &elements.add("board", board_image(n));
  board->x = kCanvasCenter;
  board->y = kCanvasMiddle;
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n + 1; ++k) {
      const Element& cell = play.cell(side, k);
      const match_screen::HeapLook look =
          k <= n ? match_screen::heap_look(side, k) : match_screen::HeapLook{"seed_store"};
      Element& e = elements.add("seed:" + std::to_string(side) + ":" + std::to_string(k), look.image);
      e.x = cell.x;
      e.y = cell.y;
      e.rotation = look.rotation;
      e.scale_y = look.scale_y;
      seeds[side - 1][k - 1] = &e;
    }
  }
  track = &elements.add("track", "ring_track");
  track->opacity = 0;
  for (int k = 1; k <= 9; ++k) {
    Element& ring = elements.add("pick_ring:" + std::to_string(k), "ring_pick");
    ring.opacity = 0;
    // A board of N holes lights rings 1 to N only.
    ring.shown = k <= n;
    if (k <= n) {
      ring.x = play.cell(1, k).x;
      ring.y = play.cell(1, k).y;
    }
    pick_rings[static_cast<std::size_t>(k - 1)] = &ring;
  }
  hand_ring = &elements.add("hand_ring", "ring_hand");
  hand_ring->opacity = 0;
  hand_ring->scale_x = hand_ring->scale_y = kRingOnHole;
  hand_ring->x = play.cell(1, 1).x;
  hand_ring->y = play.cell(1, 1).y;
}

void BoardView::visit(FieldSink& sink) {
  sink.field("zoom_pos", zoom_pos);
  sink.field("zoom_speed", zoom_speed);
  sink.field("zoomw_in", zoomw_in);
  sink.field("zoomh_in", zoomh_in);
  sink.field("ui_scale", ui_scale);
  sink.field("ring_speed", ring_speed);
  sink.field("ai_ring_speed", ai_ring_speed);
}

namespace match_screen {

bool picking(const PlaySystem& play) {
  if (play.player == 2 && play.against_computer()) return play.ai.play_ai_step == 1;
  return (play.player == 1 || play.player == 2) && play.play_step == 1;
}

bool sowing(const PlaySystem& play) {
  if (play.player == 2 && play.against_computer()) return play.ai.play_ai_step == 3;
  if (play.player == 2) return play.play_step == 2 && play.hand.play_inhand > 0;
  return play.player == 1 && play.play_step == 2;
}

void zoom(BoardView& v, const PlaySystem& play) {
  if (play.input().button(Button::middle).pressed && ++v.zoom_pos > 2) v.zoom_pos = 0;
  const double k = v.zoom_speed;
  const double level = v.zoom_pos;
  View& view = v.view;
  switch (v.fit.aspect_class) {
    case AspectClass::wide:
      if (v.zoom_pos == 0) {
        view.h = ease(view.h, kCanvasHeight, k);
        view.w = ease(view.w, view.h * v.fit.aspect_ratio, k);
      } else {
        view.h = ease(view.h, kCanvasHeight + level * v.zoomh_in, k);
        view.w = view.h * v.fit.aspect_ratio;
      }
      break;
    case AspectClass::narrow:
      view.w = ease(view.w, kCanvasWidth + level * v.zoomw_in, k);
      view.h = view.w * v.fit.aspect_ratio;
      break;
    case AspectClass::exact:
      view.w = ease(view.w, kCanvasWidth + level * v.zoomw_in, k);
      view.h = ease(view.h, kCanvasHeight + level * v.zoomh_in, k);
      break;
  }
  view.x = kCanvasCenter - view.w / 2;
  view.y = kCanvasMiddle - view.h / 2;
  play.ctx.platform.renderer.set_view(view);
  v.ui_scale = ease(v.ui_scale, 1 + 0.25 * level, k);
}

void board_artwork(BoardView& v, const PlaySystem& play) {
  v.board->frame = deck_index(play.ctx.globals, play.n);
}

void store_artwork(BoardView& v, const PlaySystem& play) {
  // A store of 40 and more shows a band for every five seeds, 65 and more the last.
  for (int side = 1; side <= 2; ++side) {
    const int score = side == 1 ? play.p1_score : play.p2_score;
    if (score >= 40) v.seed(side, store_index(play.n)).frame = store_frame(score);
  }
}

void seed_images(BoardView& v, const PlaySystem& play) {
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= play.n; ++k) v.seed(side, k).frame = hole_frame(play.play_hole.at(side, k));
    const int store = play.play_hole.store(side, play.n);
    if (store < 40) v.seed(side, store_index(play.n)).frame = store_frame(store);
  }
}

void rings(BoardView& v, const PlaySystem& play) {
  const int mover = play.player;
  if (mover != 1 && mover != 2) return;
  const int color = color_of(play, mover);
  const bool choosing = picking(play);
  const double k = v.ring_speed;

  for (int i = 1; i <= play.n; ++i) {
    Element& ring = *v.pick_rings[static_cast<std::size_t>(i - 1)];
    ring.frame = color;
    ring.x = play.cell(mover, i).x;
    ring.y = play.cell(mover, i).y;
    const double target = choosing && play.play_hole.at(mover, i) > 0 ? 1.0 : 0.0;
    ring.opacity = ease(ease(ring.opacity, target, k), target, k);
  }

  // The track lies under the mover's row, its chevrons the way the seeds go.
  Element& track = *v.track;
  const Element& first = play.cell(mover, 1);
  const Element& last = play.cell(mover, play.n);
  track.frame = color;
  track.x = (first.x + last.x) / 2;
  track.y = (first.y + last.y) / 2;
  track.scale_x = (std::abs(last.x - first.x) + 140) / track.image->width;
  track.rotation = last.x > first.x ? 0 : 180;
  track.opacity = ease(track.opacity, choosing ? 0.9 : 0.35, k);

  Element& hand = *v.hand_ring;
  if (play.pickups != v.pickups_seen) {
    v.pickups_seen = play.pickups;
    const Element& from = v.seed(play.picked.side, play.picked.index);
    hand.x = from.x;
    hand.y = from.y;
  }
  hand.frame = color;
  hand.opacity = ease(hand.opacity, play.hand.play_inhand > 0 ? 1.0 : 0.0, k);
  if (choosing) {
    hand.opacity = ease(hand.opacity, 0, k);
    hand.scale_x = hand.scale_y = ease(hand.scale_x, kRingOnHole, k);
  }
  const bool sows = sowing(play);
  hand.opacity = ease(hand.opacity, sows ? 1.0 : 0.0, k);
  if (!sows) return;
  const bool computer = mover == 2 && play.against_computer();
  const int side = computer ? play.hand.play_line : play.hand.play_line_detect;
  const int index = computer ? play.hand.play_position : play.hand.play_pos_target;
  if (index < 1 || index > play.n + 1) return;
  const Element& target = v.seed(side, index);
  const double speed = computer ? v.ai_ring_speed : k;
  hand.x = ease(hand.x, target.x, speed);
  hand.y = ease(hand.y, target.y, speed);
  const bool store = index == store_index(play.n);
  const double size = store ? ring_on_store(v, play.n) : kRingOnHole;
  hand.scale_x = hand.scale_y = ease(hand.scale_x, size, k);

  // Player 2 reads the count turned, so its badge hangs from the rim's top.
  const bool turned = mover == 2 && !play.against_computer();
  const bool inward = target.x > kCanvasCenter;
  double aim = turned ? 225 : 45;
  if (store) aim = turned ? (inward ? 225 : 315) : (inward ? 135 : 45);
  // A new mover's badge starts on its own side; within a turn it slides round the rim.
  v.badge_angle = std::abs(aim - v.badge_angle) > 100 ? aim : ease(v.badge_angle, aim, k);
}

void draw_board(const BoardView& v, DrawList& out) {
  out.image(table_under(v.view));
  draw(*v.board, out);
  draw(*v.track, out);
  // A heap whose seeds are still in the air, coming or going, is drawn as
  // it stands for the eye: with those still to leave, without those still to come.
  const int n = v.holes;
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n + 1; ++k) {
      const Element& seed = v.seed(side, k);
      const int held = v.air.held_back(side, k);
      if (held == 0) {
        draw(seed, out);
        continue;
      }
      const int count = v.air.seen.at(side, k) + held;
      DrawImage heap = seed.draw();
      heap.frame = k == n + 1 ? store_frame(count) : hole_frame(count);
      if (count > 0 && seed.shown) out.image(heap);
    }
  }
  for (const Element* ring : v.pick_rings) draw(*ring, out);
  draw(*v.hand_ring, out);
}

}  // namespace match_screen
}  // namespace dakon
