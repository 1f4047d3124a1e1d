#include "match/play_system.h"

#include <string>

#include "core/settings_file.h"
#include "match/board_layout.h"

namespace dakon {

std::string_view pick_up_sound(int seeds) {
  if (seeds <= 3) return "sfx_ambil_1";
  if (seeds <= 9) return "sfx_ambil_2";
  return "sfx_ambil_3";
}

std::string_view put_down_sound(int seeds) {
  if (seeds <= 3) return "sfx_taruh_1";
  if (seeds <= 6) return "sfx_taruh_2";
  return "sfx_taruh_3";
}

int shells_for(int holes, bool against_computer, int p1_score, int p2_score) {
  if (p1_score == p2_score) return 2;
  if (against_computer) return p1_score > p2_score ? 3 : 1;
  switch (holes) {
    case 5:
      return 3;
    case 6:
      return 4;
    case 9:
      return 6;
    default:
      return 5;
  }
}

PlaySystem::PlaySystem(Context context, double& pingsut_fade, ComputerBlocks& computer)
    : ctx_(context), pingsut_fade_(pingsut_fade), computer_(computer) {
  const GameGlobals& g = ctx_.globals;
  // Every rule is defined for the four board sizes only.
  n_ = valid_board_size(g.play_hole_rule) ? g.play_hole_rule : 7;
  player = g.player == 1 || g.player == 2 ? g.player : 0;
  player_status = player == 0 ? PlayerStatus::pingsut : PlayerStatus::play;
  hand.play_opposite_pos = n_;

  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n_ + 1; ++k) {
      const Point p = k <= n_ ? hole_offset(n_, side, k, g.play_clock) : store_offset(n_, side, g.play_clock);
      Element& e = cells[side - 1][k - 1];
      e.image = k <= n_ ? "hole" : "store";
      e.x = kCanvasCenter + p.x;
      e.y = kCanvasMiddle + p.y;
    }
  }
  play_hole = opening_grid(n_);
}

bool PlaySystem::human_moves() const {
  return player == 1 || (player == 2 && ctx_.globals.play_rival == Rival::player);
}

bool PlaySystem::pressed_on(const Element& e, bool secondary_too) const {
  const InputFrame& in = ctx_.platform.input.input();
  const bool pressed =
      in.button(Button::primary).pressed || (secondary_too && in.button(Button::secondary).pressed);
  return pressed && e.contains({in.x, in.y});
}

void PlaySystem::sound(std::string_view name) { ctx_.platform.audio.sound(name, 1); }

void PlaySystem::end_turn() {
  player_switch = 1;
  player_status = PlayerStatus::bridge;
}

void PlaySystem::take_up(int k) {
  const int count = play_hole.at(own(), k);
  sound(pick_up_sound(count));
  play_hole.at(own(), k) = 0;
  pick_up(hand, n_, own(), k, count);
}

int PlaySystem::sow_seed() {
  const int side = hand.play_line_detect;
  const int count = ++play_hole.at(side, hand.play_pos_target);
  advance(hand);
  // The landing rules of this same frame must see the counters in range.
  wrap(hand, n_, own());
  sound(put_down_sound(count));
  return side;
}

void PlaySystem::update() {
  // The pause panel's begin-of-frame work comes first once it exists.
  ticks();
  if (play_pause == 0) {
    choose_hole();
    wrap_counters();
    reset_control();
    sow_by_taps();
    resolve_landing();
  }
  computer_.read_board(*this);                 // 6, 7
  if (play_pause == 0) computer_.turn(*this);  // 8
  feed_countdowns();
  computer_.pacing(*this);  // 10
  // 11-14: pause panels, music, zoom, board artwork.
  scores();
  line_statuses();
  // 17: rings.
  hand_over();
  // 19-20: panels and banners.
  winner_and_shells();
  // 22: banner fades.
  dim_overlay();
  round_end();
  // 25: the game-over panel.
  sweep();
  // 27: replay and quit fade-outs.
}

void PlaySystem::ticks() {
  if (tick30.advance()) {
    if (step2_count) step2_time -= 0.5;
    if (switch_time_trigger == 1) switch_time -= 1;
  }
  if (tick3.advance() && ai.play_ai_move) ai.play_ai_step_time -= ai.play_ai_speed;
}

void PlaySystem::choose_hole() {
  if (play_step != 1 || !human_moves()) return;
  hand.play_line = hand.play_line_detect = own();
  // While one row is empty no new move begins: the sweep takes what is left.
  if (player1_line_status != player2_line_status || end_move == 1) return;
  for (int k = 1; k <= n_; ++k) {
    if (play_hole.at(own(), k) < 1 || !pressed_on(cell(own(), k), /*secondary_too=*/false)) continue;
    take_up(k);
    play_step = 2;
    return;
  }
}

void PlaySystem::wrap_counters() {
  if (player == 1 || player == 2) wrap(hand, n_, own());
}

void PlaySystem::reset_control() {
  if (player == 1 || player == 2) play_control = PlayControl::manual;
}

void PlaySystem::sow_by_taps() {
  if (play_step != 2 || !human_moves()) return;
  if (hand.play_inhand > 0) {
    if (pressed_on(cell(hand.play_line_detect, hand.play_pos_target), /*secondary_too=*/true)) {
      const int side = sow_seed();
      if (player == 2 && side == 1) tick30.rearm(15);
    }
  }
  if (hand.play_inhand > 0) return;
  if (hand.play_pos_detect == store_index(n_)) {
    if (line_status(own()) == LineStatus::fill) {
      play_step = 1;
      hand.play_line = own();
    } else {
      end_turn();
    }
  } else {
    play_step = 3;
  }
}

void PlaySystem::resolve_landing() {
  if (play_step != 3 || !human_moves() || hand.play_inhand != 0) return;
  const Cell landing{hand.play_line, hand.play_position};
  const Landing kind =
      read_landing(play_hole, n_, ctx_.globals.play_mikul_mode == Switch::on, own(), landing);
  switch (kind) {
    case Landing::relay:
      play_control = PlayControl::auto_;
      if (step2_time <= kHandSpeed) {
        int& hole = play_hole.at(landing.side, landing.index);
        sound(pick_up_sound(hole));
        hand.play_inhand = hole;
        hole = 0;
        play_step = 2;
      }
      return;
    case Landing::nembak:
    case Landing::mikul: {
      // The capture waits three ticks, showing its banner from the first.
      const bool nembak = kind == Landing::nembak;
      play_control = PlayControl::auto_;
      if (step2_time <= 1) player_status = nembak ? PlayerStatus::nembak : PlayerStatus::mikul;
      if (nearly(step2_time, 0)) {
        if (nembak)
          take_nembak(play_hole, n_, own(), landing);
        else
          take_mikul(play_hole, n_, own(), landing);
        end_turn();
      }
      return;
    }
    case Landing::turn_over:
      end_turn();
      return;
  }
}

void PlaySystem::feed_countdowns() {
  if (play_control == PlayControl::auto_) {
    step2_count = true;
  } else {
    step2_count = false;
    step2_time = 1.5;
  }
  if (step2_count && step2_time < 0) step2_time = 0.5;
  if (player_switch == 1) {
    switch_time_trigger = 1;
  } else {
    switch_time_trigger = 0;
    switch_time = 2;
  }
}

void PlaySystem::scores() {
  p1_score = play_hole.store(1, n_);
  p2_score = play_hole.store(2, n_);
}

void PlaySystem::line_statuses() {
  player1_line_status = play_hole.row_empty(1, n_) ? LineStatus::null : LineStatus::fill;
  player2_line_status = play_hole.row_empty(2, n_) ? LineStatus::null : LineStatus::fill;
}

void PlaySystem::hand_over() {
  if (player_switch != 1 || player_status != PlayerStatus::bridge || (player != 1 && player != 2)) return;
  const int other = other_side(player);
  const bool computer_moved = player == 2 && ctx_.globals.play_rival == Rival::AI;
  if (line_status(other) == LineStatus::fill) {
    player_status = PlayerStatus::switch_;
    if (!nearly(switch_time, 0)) return;
    player = other;
  }
  // The computer's turn never changes the human's step; the computer's own
  // step goes back to choosing.
  if (computer_moved)
    ai.play_ai_step = 1;
  else
    play_step = 1;
  player_switch = 0;
  player_status = PlayerStatus::play;
}

void PlaySystem::winner_and_shells() {
  if (player_status != PlayerStatus::status) return;
  GameGlobals& g = ctx_.globals;
  if (play_add_shell == 1) {
    g.play_shell = add_shells(g.play_shell, shells_for(n_, g.play_rival == Rival::AI, p1_score, p2_score));
    play_add_shell = 0;
  }
  // The loser begins the replay; after a draw the hand game decides.
  g.player = p1_score > p2_score ? 2 : p1_score < p2_score ? 1 : 0;
  save_settings(g, ctx_.platform.settings);
}

void PlaySystem::dim_overlay() {
  const bool clear = player_status == PlayerStatus::play || player_status == PlayerStatus::end;
  if (ctx_.globals.play_rival == Rival::AI) {
    pingsut_fade_ = ease(pingsut_fade_, clear ? 0.0 : 0.7, 4);
  } else {
    pingsut_fade_ = clear ? ease(pingsut_fade_, 0.0, 2) : ease(pingsut_fade_, 0.7, 4);
  }
}

void PlaySystem::round_end() {
  const bool null1 = player1_line_status == LineStatus::null, null2 = player2_line_status == LineStatus::null;
  if (hand.play_inhand == 0 && null1 != null2) end_move = 1;
  if (hand.play_inhand == 0 && null1 && null2) {
    player_switch = 1;
    if (player_status == PlayerStatus::play && nearly(switch_time, 0)) {
      player_status = PlayerStatus::result;
      switch_time = 3;
    }
  }
  if (player_status == PlayerStatus::result && nearly(switch_time, 0)) {
    player_status = PlayerStatus::status;
    switch_time = 3;
  }
  if (player_status == PlayerStatus::status && nearly(switch_time, 0)) {
    player_status = PlayerStatus::over;
    switch_time = 3;
  }
  if (player_status == PlayerStatus::over && nearly(switch_time, 0)) {
    player_status = PlayerStatus::end;
    player_switch = 0;
  }
}

void PlaySystem::sweep() {
  if (end_move != 1 || hand.play_inhand != 0 || !nearly(pingsut_fade_, 0)) return;
  end_move = 0;
  if (player != 1 && player != 2) return;
  int swept = 0;
  for (int k = 1; k <= n_; ++k) {
    swept += play_hole.at(player, k);
    play_hole.at(player, k) = 0;
  }
  play_hole.at(player, store_index(n_)) += swept;
  // A sweep of an empty row moves nothing, and is not heard either.
  if (swept > 0) {
    sound("sfx_ambil_2");
    sound("sfx_taruh_3");
  }
}

void PlaySystem::visit(FieldSink& sink) {
  sink.grid("hole", play_hole.cells, 2, kGridIndices);
  int store1 = play_hole.at(1, store_index(n_)), store2 = play_hole.at(2, store_index(n_));
  sink.field("store:1", store1);
  sink.field("store:2", store2);
  play_hole.at(1, store_index(n_)) = store1;
  play_hole.at(2, store_index(n_)) = store2;
  sink.field("play_inhand", hand.play_inhand);
  sink.field("play_pos_detect", hand.play_pos_detect);
  sink.field("play_line", hand.play_line);
  sink.field("play_position", hand.play_position);
  sink.field("play_line_detect", hand.play_line_detect);
  sink.field("play_pos_target", hand.play_pos_target);
  sink.field("play_opposite_pos", hand.play_opposite_pos);
  sink.field("player", player);
  sink.field("player_status", player_status);
  sink.field("play_step", play_step);
  sink.field("play_control", play_control);
  sink.field("player_switch", player_switch);
  sink.field("player1_line_status", player1_line_status);
  sink.field("player2_line_status", player2_line_status);
  sink.field("play_pause", play_pause);
  sink.field("step2_time", step2_time);
  sink.field("step2_count", step2_count);
  sink.field("switch_time", switch_time);
  sink.field("switch_time_trigger", switch_time_trigger);
  sink.field("end_move", end_move);
  sink.field("play_add_shell", play_add_shell);
  sink.field("p1_score", p1_score);
  sink.field("p2_score", p2_score);
  for (int side = 1; side <= 2; ++side) {
    auto& statuses = side == 1 ? ai.status_h1 : ai.status_h2;
    for (int i = 1; i <= 9; ++i)
      sink.field("status_h" + std::to_string(side) + std::to_string(i),
                 statuses[static_cast<std::size_t>(i)]);
  }
  for (int k = 1; k <= 7; ++k)
    sink.field("ai_score1_" + std::to_string(k), ai.ai_score1_k[static_cast<std::size_t>(k)]);
  for (int k = 1; k <= 7; ++k)
    sink.field("ai_score2_" + std::to_string(k), ai.ai_score2_k[static_cast<std::size_t>(k)]);
  for (int k = 1; k <= 6; ++k)
    sink.field("ai_nembak_" + std::to_string(k), ai.ai_nembak_k[static_cast<std::size_t>(k)]);
  sink.field("ai_score1", ai.ai_score1);
  sink.field("ai_score2", ai.ai_score2);
  sink.field("ai_detect", ai.ai_detect);
  sink.field("ai_detect_total", ai.ai_detect_total);
  sink.field("ai_detect_hole", ai.ai_detect_hole);
  sink.field("random_pick", ai.random_pick);
  sink.field("play_ai_choice", ai.play_ai_choice);
  sink.field("play_ai_step", ai.play_ai_step);
  sink.field("play_ai_step_time", ai.play_ai_step_time);
  sink.field("play_ai_speed", ai.play_ai_speed);
  sink.field("play_ai_speed_mode", ai.play_ai_speed_mode);
  sink.field("play_ai_move", ai.play_ai_move);
}

std::optional<Point> PlaySystem::element(std::string_view name) const {
  if (auto p = computer_.element(*this, name)) return p;
  // hole:S:K and store:S
  auto number = [](std::string_view s) -> int {
    if (s.empty() || s.size() > 2) return -1;
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return -1;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  if (name.starts_with("store:")) {
    const int side = number(name.substr(6));
    if (side == 1 || side == 2) return cell(side, store_index(n_)).center();
    return std::nullopt;
  }
  if (name.starts_with("hole:")) {
    const auto rest = name.substr(5);
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const int side = number(rest.substr(0, colon)), k = number(rest.substr(colon + 1));
    if ((side == 1 || side == 2) && k >= 1 && k <= n_) return cell(side, k).center();
  }
  return std::nullopt;
}

std::vector<std::string> PlaySystem::element_names() const {
  std::vector<std::string> names;
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n_; ++k) names.push_back("hole:" + std::to_string(side) + ":" + std::to_string(k));
    names.push_back("store:" + std::to_string(side));
  }
  for (auto& name : computer_.element_names(*this)) names.push_back(name);
  return names;
}

void PlaySystem::draw(DrawList& out) const {
  // A plain board until the carved artwork arrives: each cell with its count.
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= n_ + 1; ++k) {
      const Element& e = cell(side, k);
      out.image(e.draw());
      out.text(DrawText{std::to_string(play_hole.at(side, k)), Font{FontFace::sans_bold, 34},
                        Color{250, 240, 220}, Align::center, Align::center, e.x, e.y, 1,
                        side == 2 && ctx_.globals.play_rival == Rival::player ? 180.0 : 0.0, 1});
    }
  }
  computer_.draw(*this, out);
}

}  // namespace dakon
