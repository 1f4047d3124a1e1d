#include "computer/computer_turn.h"

#include <cmath>

#include "computer/board_reading.h"
#include "computer/move_choice.h"
#include "match/play_system.h"

namespace dakon {

namespace {
constexpr int kComputer = 2;
}  // namespace

double speed_of_mode(int mode) {
  switch (mode) {
    case 1:
      return 1;
    case 2:
      return 2;
    default:
      return 0.5;
  }
}

ComputerTurn::ComputerTurn(Context context) : ctx_(context) {}

void ComputerTurn::read_board(PlaySystem& play) {
  dakon::read_board(play.ai, play.play_hole, kComputer, play.holes(), play.hand.play_inhand,
                    play.ai.play_ai_step == 1, ctx_.globals.play_difficulty);
}

void ComputerTurn::turn(PlaySystem& play) {
  // Drawn on every frame, whoever is to move; halves round to even, so the
  // end holes come half as often as the others.
  play.ai.random_pick = static_cast<int>(std::nearbyint(ctx_.platform.random.uniform(1, play.holes())));
  if (play.player != kComputer || !against_computer()) return;
  choose(play);
  take_up(play);
  if (play.ai.play_ai_step == 3) {
    sow(play);
    if (play.hand.play_inhand == 0) resolve(play);
  }
}

void ComputerTurn::choose(PlaySystem& play) {
  ComputerFields& f = play.ai;
  if (f.play_ai_step != 1 || f.play_ai_step_time > 1 || play.player2_line_status != LineStatus::fill) return;
  // While one row is empty no new move begins: the sweep takes what is left.
  if (play.player1_line_status != LineStatus::fill || play.end_move == 1) return;
  play.tick30.rearm(30);
  play.hand.play_line = play.hand.play_line_detect = kComputer;
  const MoveRules rules{play.holes(), ctx_.globals.play_mikul_mode == Switch::on};
  const int hole = choose_hole(ctx_.globals.play_difficulty, f, play.play_hole, kComputer, rules,
                               play.p1_score, play.p2_score);
  if (hole < 1 || hole > play.holes()) return;
  f.play_ai_choice = hole;
  f.play_ai_step = 2;
}

void ComputerTurn::take_up(PlaySystem& play) {
  ComputerFields& f = play.ai;
  if (f.play_ai_step != 2 || !nearly(f.play_ai_step_time, 0)) return;
  play.tick30.rearm(30);
  play.hand.play_line = play.hand.play_line_detect = kComputer;
  f.ai_detect = f.ai_detect_total = f.ai_detect_hole = 0;
  const int k = f.play_ai_choice;
  f.play_ai_choice = 0;
  const int count = k >= 1 && k <= play.holes() ? play.play_hole.at(kComputer, k) : 0;
  if (count == 0) {
    // An empty hole is refused; a new choice follows.
    f.play_ai_step = 1;
    return;
  }
  play.take_up(k);
  f.play_ai_step = 3;
}

void ComputerTurn::sow(PlaySystem& play) {
  ComputerFields& f = play.ai;
  if (play.hand.play_inhand <= 0 || f.play_ai_step_time > 0) return;
  play.tick30.rearm(15);
  play.sow_seed();
  f.play_ai_step_time = 2;
}

void ComputerTurn::resolve(PlaySystem& play) {
  ComputerFields& f = play.ai;
  const int n = play.holes();
  // Unlike a person's, every outcome of the computer's landing waits for the
  // pending-action countdown.
  play.play_control = PlayControl::auto_;
  const bool due = play.step2_time <= 1;
  const bool now = nearly(play.step2_time, 0);
  if (play.hand.play_pos_detect == store_index(n)) {
    if (!due) return;
    if (play.player2_line_status == LineStatus::fill) {
      f.play_ai_step = 1;
      play.hand.play_line = kComputer;
    } else {
      play.end_turn();
    }
    return;
  }
  const Cell landing{play.hand.play_line, play.hand.play_position};
  const Landing kind =
      read_landing(play.play_hole, n, ctx_.globals.play_mikul_mode == Switch::on, kComputer, landing);
  if (kind == Landing::turn_over) {
    if (due) play.end_turn();
    return;
  }
  if (kind == Landing::relay) {
    if (!due) return;
    int& hole = play.play_hole.at(landing.side, landing.index);
    play.sound(pick_up_sound(hole));
    play.hand.play_inhand = hole;
    hole = 0;
    return;
  }
  if (due) play.player_status = kind == Landing::nembak ? PlayerStatus::nembak : PlayerStatus::mikul;
  if (now) {
    if (kind == Landing::nembak)
      take_nembak(play.play_hole, n, kComputer, landing);
    else
      take_mikul(play.play_hole, n, kComputer, landing);
    play.end_turn();
  }
}

void ComputerTurn::pacing(PlaySystem& play) {
  ComputerFields& f = play.ai;
  if (play.player == kComputer && against_computer()) {
    f.play_ai_move = true;
  } else {
    f.play_ai_move = false;
    f.play_ai_step_time = 4;
  }
  if (f.play_ai_move && f.play_ai_step_time < 0) f.play_ai_step_time = 4;
  if (f.play_ai_step_time > 4) f.play_ai_step_time = 4;
  f.play_ai_speed = speed_of_mode(f.play_ai_speed_mode);
  if (!against_computer() || play.play_pause != 0 || play.player_status != PlayerStatus::play) return;
  const InputFrame& in = ctx_.platform.input.input();
  if (in.button(Button::primary).pressed && speed_button(play).contains({in.x, in.y})) {
    if (++f.play_ai_speed_mode > 2) f.play_ai_speed_mode = 0;
  }
}

Element ComputerTurn::speed_button(const PlaySystem& play) const {
  const View v = ctx_.platform.renderer.view();
  Element e;
  e.image = "but_speed";
  e.frame = play.ai.play_ai_speed_mode;
  e.x = v.x + v.w - 80;
  e.y = v.y + 80;
  return e;
}

std::optional<Point> ComputerTurn::element(const PlaySystem& play, std::string_view name) const {
  if (name != "but_speed" || !against_computer()) return std::nullopt;
  return speed_button(play).center();
}

std::vector<std::string> ComputerTurn::element_names(const PlaySystem& /*play*/) const {
  if (!against_computer()) return {};
  return {"but_speed"};
}

void ComputerTurn::draw(const PlaySystem& play, DrawList& out) const {
  if (against_computer()) out.image(speed_button(play).draw());
}

}  // namespace dakon
