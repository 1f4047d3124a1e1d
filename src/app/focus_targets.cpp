#include "app/focus_targets.h"

#include <initializer_list>
#include <string_view>

#include "app/menu_room.h"
#include "app/play_room.h"
#include "match/turn.h"

namespace dakon {
namespace {

// A button answers a press once it has faded most of the way in, as the
// screens' own tests of their buttons have it.
constexpr double kAnswers = 0.8;

bool pressable(const Element& e, const View& view) {
  if (!e.shown || !e.image || e.answers == Press::none || e.opacity < kAnswers) return false;
  const Point c = e.center();
  return c.x > view.x && c.x < view.x + view.w && c.y > view.y && c.y < view.y + view.h;
}

void offer(FocusTargets& out, const Element* e, const View& view, bool board = false) {
  if (e && pressable(*e, view)) out.targets.push_back({e, board});
}

// The match's pictures that no press is for, and its cells, which are offered by the rules below.
bool no_button(std::string_view name) {
  for (std::string_view stem :
       {"hole:", "store:", "seed:", "board", "score_display", "ornament_", "pick_ring", "track", "hand_ring"})
    if (name.starts_with(stem)) return true;
  return false;
}

void match_targets(const PlayRoom& room, const View& view, FocusTargets& out) {
  const PlaySystem& play = room.play();
  const PausePanels& pause = room.pause();
  // The pause and game-over panels hold the match: only their buttons answer.
  if (play.play_pause == 1 || play.player_status == PlayerStatus::end) {
    // The first that answers takes the focus: resume, or no to a question, or replay.
    for (const Element* e :
         {pause.but_resume, pause.but_quit_no, pause.but_quit_yes, pause.but_replay, pause.but_quit})
      offer(out, e, view);
    if (!out.targets.empty()) out.first = out.targets.front().element;
    return;
  }
  for (const Element& e : room.elements().all())
    if (!no_button(e.name) && &e != pause.but_resume && &e != pause.but_replay && &e != pause.but_quit &&
        &e != pause.but_quit_yes && &e != pause.but_quit_no)
      offer(out, &e, view);
  out.pause = pause.but_paused && pressable(*pause.but_paused, view) ? pause.but_paused : nullptr;
  // The cells are offered to a person at their turn: their holes that may
  // be taken up, or the one cell the next seed goes to.
  const int mover = play.player;
  if ((mover != 1 && mover != 2) || (mover == 2 && play.against_computer())) return;
  out.mover = mover;
  if (match::choosing(play, mover)) {
    for (int k = 1; k <= play.n && k <= 9; ++k) {
      if (!match::may_take_up(play, mover, k)) continue;
      const Element& hole = play.cell(mover, k);
      out.holes[static_cast<std::size_t>(k - 1)] = &hole;
      offer(out, &hole, view, /*board=*/true);
    }
  } else if (const auto seed = match::next_seed(play, mover)) {
    offer(out, &play.cell(seed->cell.side, seed->cell.index), view, /*board=*/true);
  }
}

void menu_targets(const MenuRoom& room, const View& view, FocusTargets& out) {
  const MenuSystem& m = room.menu();
  // The quit dialog holds the menu.
  if (m.quit_scale != 0) {
    offer(out, m.but_quit_no, view);
    offer(out, m.but_quit_yes, view);
    if (!out.targets.empty()) out.first = out.targets.front().element;
    return;
  }
  for (const Element& e : room.elements().all()) offer(out, &e, view);
}

}  // namespace

FocusTargets focus_targets(const Screen& screen, const View& view) {
  FocusTargets out;
  out.middle = {view.x + view.w / 2, view.y + view.h / 2};
  if (const auto* room = dynamic_cast<const PlayRoom*>(&screen)) {
    match_targets(*room, view, out);
  } else if (const auto* menu = dynamic_cast<const MenuRoom*>(&screen)) {
    menu_targets(*menu, view, out);
  } else {
    for (const Element& e : screen.elements().all()) offer(out, &e, view);
  }
  return out;
}

}  // namespace dakon
