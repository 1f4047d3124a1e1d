#include "match_screen/hurry.h"

#include <string>

#include "engine/palette.h"
#include "engine/text_table.h"
#include "match/board_layout.h"
#include "match/turn.h"

namespace dakon::match_screen {
namespace {

// Seeds a hurried hand lets fall in a frame besides the one of its own step:
// a long turn of a thousand seeds and more is over in seconds.
constexpr int kSeedsAFrame = 8;

// A turn of the computer's this long (five seconds) is a long one.
constexpr long kLongTurn = 300;

bool computer_moves(const PlaySystem& play) { return play.player == 2 && play.against_computer(); }

bool in_play(const PlaySystem& play) {
  const PlayerStatus s = play.player_status;
  return s == PlayerStatus::play || s == PlayerStatus::nembak || s == PlayerStatus::mikul;
}

}  // namespace

bool sows_itself(const PlaySystem& play, bool self_sown) {
  if (play.player != 1 && play.player != 2) return false;
  return computer_moves(play) || (self_sown && play.play_step != 1);
}

void hurry(Hurry& h, PlaySystem& play, bool tapped, bool self_sown) {
  if (play.play_pause != 0) return;
  if (!h.on && tapped && in_play(play) && sows_itself(play, self_sown)) {
    h.on = true;
    h.mover = play.player;
  }
  if (!h.on) return;
  // Every wait of the turn is over at once: the computer's pace between
  // its steps, and a landing's wait before a relay, a capture or the store.
  play.ai.play_ai_step_time = 0;
  if (play.play_control == PlayControl::auto_ || computer_moves(play)) play.step2_time = 0;
  // The seeds on the way, which decide nothing, go faster still. The last
  // two are left to the turn's own step, a frame each, so that the seed that
  // lands, and what it captures, has a frame of its own as ever.
  const bool sowing = computer_moves(play) ? play.ai.play_ai_step == 3 : play.play_step == 2;
  // Between two seeds the counters are brought back in range as the frame
  // does between its seeds: a sowing's turn into the next row takes two.
  for (int i = 0; i < kSeedsAFrame && sowing && play.hand.play_inhand > 2; ++i) {
    match::wrap_counters(play);
    match::sow(play, Command::sow(play.player, match::next_cell(play)));
  }
}

bool board_tapped(const PlaySystem& play) {
  const InputFrame& in = play.input();
  if (!in.button(Button::primary).pressed && !in.button(Button::secondary).pressed) return false;
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= store_index(play.n); ++k)
      if (play.cell(side, k).pressed(in)) return true;
  return false;
}

void after_hurry(Hurry& h, const PlaySystem& play) {
  // The turn is over once its hand-over begins.
  // A person's, once a choice is theirs again.
  const bool over = play.player_switch == 1 || play.player != h.mover || !in_play(play) ||
                    (!computer_moves(play) && play.play_step == 1);
  if (h.on && over) h.on = false;
  const bool computer = computer_moves(play) && in_play(play) && play.player_switch == 0;
  h.frames = computer ? h.frames + 1 : 0;
  // The hint's turn once over, or hurried, a match's hint is done.
  if (h.hinted && (!computer || h.on)) h.hint_done = true;
  const bool shown = computer && !h.on && !h.hint_done && h.frames >= kLongTurn && play.play_pause == 0;
  if (shown) h.hinted = true;
  if (h.hinted) h.hint = ease(h.hint, shown ? 1 : 0, 4);
  if (h.hint_done && h.hint < 0.01) h.hint = 0;
}

void draw_hurry_hint(const Hurry& h, const PlaySystem& play, const View& view, double ui_scale,
                     DrawList& out) {
  if (h.hint < 0.5 / 255) return;
  const int language = play.ctx.globals.language == 0 ? 0 : 1;
  // On the table below the board: at the view's foot beside the corner
  // buttons, or, on a tall view with the table's length to spare, under the
  // board's edge and larger.
  const bool tall = view.h > view.w;
  const double scale = tall ? 2 * ui_scale : ui_scale;
  const double y = tall ? kCanvasMiddle + 380 : view.y + view.h - 24 * ui_scale;
  DrawText line{std::string(text(text_id("hurry.hint"), language)),
                Font{FontFace::display, 34},
                palette::kCream,
                Align::center,
                Align::end,
                view.x + view.w / 2,
                y};
  line.scale = scale;
  line.opacity = h.hint;
  line.shadow = true;
  out.text(line);
}

}  // namespace dakon::match_screen
