#include "dakon_sim/bots.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/play_room.h"
#include "computer/board_reading.h"
#include "computer/move_choice.h"
#include "dakon_sim/session.h"

namespace dakon::sim {
namespace {

// A match that has not ended after this many frames never will.
constexpr long kMatchFrameLimit = 2'000'000;

PlaySystem* match_of(App& app) {
  auto* room = dynamic_cast<PlayRoom*>(&app.screen());
  return room ? &room->play() : nullptr;
}

// The board's invariants: the seeds (the hand's included) are all there,
// none is negative, and no index beyond the store holds any.
bool board_sound(const PlaySystem& play) {
  const int n = play.holes();
  int total = play.hand.play_inhand;
  for (int side = 1; side <= 2; ++side) {
    for (int i = 1; i <= kGridIndices; ++i) {
      const int c = play.play_hole.at(side, i);
      if (c < 0 || (i > n + 1 && c != 0)) return false;
      total += c;
    }
  }
  return total == 2 * n * n && play.hand.play_inhand >= 0;
}

// What a frame may and may not do to the board, seen from just before it:
// every seed stays on the board, and no store takes two or more seeds at
// once while both rows still hold seeds, but by a capture (that would be a
// sweep in the middle of the game). A capture takes from the opponent's row,
// a sweep from the owner's; a capture may come on the frame a pause ends,
// its countdown having run on behind the panel.
class FrameWatch {
 public:
  void before(const PlaySystem& play) { grid_ = play.play_hole; }
  bool sound_after(const PlaySystem& play) const {
    if (!board_sound(play)) return false;
    const int n = play.holes();
    if (grid_.row_empty(1, n) || grid_.row_empty(2, n)) return true;
    for (int side = 1; side <= 2; ++side) {
      if (play.play_hole.store(side, n) - grid_.store(side, n) < 2) continue;
      bool captured = false;
      for (int k = 1; k <= n; ++k)
        captured |= play.play_hole.at(other_side(side), k) < grid_.at(other_side(side), k);
      if (!captured) return false;
    }
    return true;
  }

 private:
  Grid grid_;
};

// A press and a release on the element within the coming frame.
void tap(Session& session, const Element& element) {
  const Point at = element.center();
  session.platform().move(at.x, at.y);
  session.platform().press(Button::primary);
  session.platform().release(Button::primary);
}

std::optional<Difficulty> level_of(const std::string& who) {
  if (who == "random") return std::nullopt;
  if (auto level = from_name<Difficulty>(who)) return level;
  throw std::invalid_argument("no player '" + who + "': random, easy, medium or hard");
}

// Taps for one side the way a person would: a hole of its row, then each
// next cell in turn. The hole is drawn at random among those with seeds, or
// named by a computer level reading the board from this side.
class TapBot {
 public:
  TapBot(int side, std::optional<Difficulty> level, std::uint64_t seed)
      : side_(side), level_(level), random_(seed) {}

  void act(Session& session, PlaySystem& play, bool mikul) {
    const int n = play.holes();
    const bool my_turn = play.player == side_;
    if (level_) {
      // The reading runs on every frame, as the computer's does; it waits at
      // its choosing step whenever no move of its own is under way.
      reading_.random_pick = static_cast<int>(std::nearbyint(random_.uniform(1, n)));
      read_board(reading_, play.play_hole, side_, n, play.hand.play_inhand, !my_turn || play.play_step == 1,
                 *level_);
    }
    if (!my_turn) return;
    if (play.play_step == 1) {
      if (play.player1_line_status != play.player2_line_status || play.end_move == 1) return;
      const int hole = level_ ? chosen(play, mikul) : any_hole(play);
      if (hole < 1 || hole > n) return;
      reading_.ai_detect = reading_.ai_detect_total = reading_.ai_detect_hole = 0;
      if (play.play_hole.at(side_, hole) > 0) tap(session, play.cell(side_, hole));
    } else if (play.play_step == 2 && play.hand.play_inhand > 0) {
      tap(session, play.cell(play.hand.play_line_detect, play.hand.play_pos_target));
    }
  }

 private:
  int chosen(PlaySystem& play, bool mikul) {
    return choose_hole(*level_, reading_, play.play_hole, side_, {play.holes(), mikul}, play.p1_score,
                       play.p2_score);
  }
  int any_hole(PlaySystem& play) {
    std::vector<int> choices;
    for (int k = 1; k <= play.holes(); ++k)
      if (play.play_hole.at(side_, k) > 0) choices.push_back(k);
    if (choices.empty()) return 0;
    const auto pick = static_cast<std::size_t>(random_.uniform(0, 1) * static_cast<double>(choices.size()));
    return choices[std::min(pick, choices.size() - 1)];
  }

  int side_;
  std::optional<Difficulty> level_;
  SeededRandom random_;
  ComputerFields reading_;
};

}  // namespace

Json run_selfplay(const SelfplayOptions& options) {
  if (!valid_board_size(options.holes)) throw std::invalid_argument("--holes must be 5, 6, 7 or 9");
  const auto p1_level = level_of(options.p1);
  const auto p2_level = level_of(options.p2);

  const auto started = std::chrono::steady_clock::now();
  Session session(options.platform);
  session.platform().set_recording(false);
  TapBot p1(1, p1_level, options.platform.seed * 7919 + 17);
  TapBot p2(2, std::nullopt, options.platform.seed * 104729 + 3);
  SeededRandom first_player(options.platform.seed + 101);
  long p1_wins = 0, p2_wins = 0, draws = 0, frames = 0, violations = 0;

  GameGlobals& g = session.app().globals();
  g.play_hole_rule = options.holes;
  g.play_rival = p2_level ? Rival::AI : Rival::player;
  g.play_difficulty = p2_level.value_or(Difficulty::easy);
  // As on the title menu, the hard level plays with mikul.
  const bool mikul = g.play_difficulty == Difficulty::hard && p2_level;
  g.play_mikul_mode = mikul ? Switch::on : Switch::off;
  for (long match = 0; match < options.matches; ++match) {
    // The loser begins the replay; the first match and a draw's replay
    // have their first player drawn here instead of by the hand game.
    if (g.player == 0) g.player = first_player.uniform(0, 1) < 0.5 ? 1 : 2;
    session.game().go_to(ScreenId::play_room);
    PlaySystem* play = match_of(session.app());
    play->ai.play_ai_speed_mode = options.speed;
    long match_frames = 0;
    bool sound = true;
    FrameWatch watch;
    while (play->player_status != PlayerStatus::end && match_frames < kMatchFrameLimit) {
      p1.act(session, *play, mikul);
      if (!p2_level) p2.act(session, *play, mikul);
      watch.before(*play);
      session.frame();
      ++match_frames;
      if (sound && !watch.sound_after(*play)) {
        sound = false;
        ++violations;
      }
    }
    frames += match_frames;
    if (play->player_status != PlayerStatus::end) {
      ++violations;
      continue;
    }
    if (play->p1_score > play->p2_score)
      ++p1_wins;
    else if (play->p1_score < play->p2_score)
      ++p2_wins;
    else
      ++draws;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  Json out = Json::object();
  out["matches"] = options.matches;
  out["holes"] = options.holes;
  out["p1_wins"] = p1_wins;
  out["p2_wins"] = p2_wins;
  out["draws"] = draws;
  out["frames"] = frames;
  out["seconds"] = seconds;
  out["frames_per_second"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
  out["violations"] = violations;
  return out;
}

Json run_monkey(const MonkeyOptions& options) {
  auto session = std::make_unique<Session>(options.platform);
  session->platform().set_recording(false);
  SeededRandom random(options.platform.seed * 31 + 5);
  auto chance = [&](double p) { return random.uniform(0, 1) < p; };
  auto pick = [&](std::size_t count) {
    return std::min(count - 1, static_cast<std::size_t>(random.uniform(0, 1) * static_cast<double>(count)));
  };
  std::set<std::string> visited;
  long matches_finished = 0, violations = 0;
  long finished = 0;  // the screen start of the last match counted

  for (long frame = 0; frame < options.frames; ++frame) {
    App& app = session->app();
    visited.insert(std::string(to_name(app.screen().id())));
    PlaySystem* play = match_of(app);

    if (app.screen().id() == ScreenId::menu_start) {
      // The title menu has no controls yet: start a match the way it will.
      constexpr int kSizes[] = {5, 6, 7, 9};
      GameGlobals& g = app.globals();
      g.play_hole_rule = kSizes[pick(4)];
      g.play_rival = chance(0.5) ? Rival::player : Rival::AI;
      constexpr Difficulty kLevels[] = {Difficulty::easy, Difficulty::medium, Difficulty::hard};
      g.play_difficulty = kLevels[pick(3)];
      g.play_mikul_mode = chance(0.5) || g.play_difficulty == Difficulty::hard ? Switch::on : Switch::off;
      g.play_clock = chance(0.5) ? Clock::right : Clock::left;
      g.player = chance(0.5) ? 1 : 2;
      session->game().go_to(ScreenId::play_room);
      continue;
    }
    // A match that reaches its game-over panel counts once; the monkey's
    // taps then find replay or quit there like anything else.
    if (play && play->player_status == PlayerStatus::end && app.screens_started() != finished) {
      finished = app.screens_started();
      ++matches_finished;
    }

    // Input: mostly taps on the board's cells, some on any element, some
    // anywhere; the pause, the back key and the panels come now and then,
    // so that matches are left and replayed but also played to their end.
    HeadlessPlatform& p = session->platform();
    const Element* aim = nullptr;
    if (play && play->play_pause == 1 && chance(0.85)) {
      // Mostly back to the match, so that matches also reach their end.
      const ElementRegistry& elements = app.screen().elements();
      aim = elements.find("but_quit_no") && elements.find("but_quit_no")->opacity > 0.5
                ? elements.find("but_quit_no")
                : elements.find("but_resume");
    } else if (play && chance(0.6)) {
      aim =
          &play->cell(chance(0.5) ? 1 : 2, 1 + static_cast<int>(pick(static_cast<std::size_t>(play->n) + 1)));
    } else if (chance(0.25)) {
      const auto names = app.screen().elements().names();
      if (!names.empty()) aim = app.screen().elements().find(names[pick(names.size())]);
    }
    if (aim) {
      const Point at = aim->center();
      p.move(at.x, at.y);
    } else if (chance(0.5)) {
      p.move(random.uniform(-200, kCanvasWidth + 200), random.uniform(-200, kCanvasHeight + 200));
    }
    const Button buttons[] = {Button::primary, Button::secondary, Button::middle};
    const Button b = buttons[chance(0.8) ? 0 : pick(3)];
    if (chance(0.6)) p.press(b);
    if (chance(0.6)) p.release(b);
    if (chance(0.001)) p.back_press();
    if (chance(0.001)) p.back_release();

    Grid before;
    int inhand = 0;
    bool sweep_armed = false, paused = false;
    FrameWatch watch;
    const long screens_started = app.screens_started();
    if (play) {
      before = play->play_hole;
      inhand = play->hand.play_inhand;
      sweep_armed = play->end_move == 1;
      paused = play->play_pause == 1;
      watch.before(*play);
    }

    if (!session->frame() || session->app().ended()) {
      session = std::make_unique<Session>(options.platform);
      session->platform().set_recording(false);
      continue;
    }
    // A frame that ended the match screen (replay, quit) leaves nothing to compare.
    if (play && session->app().screens_started() == screens_started) {
      if (!watch.sound_after(*play)) ++violations;
      // Behind the pause panel nothing moves but the sweep.
      if (paused && !sweep_armed && (play->play_hole != before || play->hand.play_inhand != inhand))
        ++violations;
    }
  }
  Json out = Json::object();
  out["frames"] = options.frames;
  out["matches_finished"] = matches_finished;
  out["screens_visited"] = Json(std::vector<std::string>(visited.begin(), visited.end()));
  out["violations"] = violations;
  return out;
}

}  // namespace dakon::sim
