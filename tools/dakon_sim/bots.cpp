#include "dakon_sim/bots.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/menu_room.h"
#include "app/play_room.h"
#include "computer/board_reading.h"
#include "computer/move_choice.h"
#include "dakon_sim/session.h"
#include "match/match_rounds.h"
#include "match/match_text.h"
#include "match/turn.h"

namespace dakon::sim {
namespace {

// A match that has not ended after this many frames never will.
constexpr long kMatchFrameLimit = 2'000'000;

PlaySystem* match_of(App& app) {
  auto* room = dynamic_cast<PlayRoom*>(&app.screen());
  return room ? &room->play() : nullptr;
}

// A bot's command goes to the match's coming frame.
void give(App& app, const std::optional<Command>& command) {
  auto* room = dynamic_cast<PlayRoom*>(&app.screen());
  if (room && command) room->give(*command);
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
      // A hole out of play is never sown.
      if (play.format.out.has(side, i) && c != 0) return false;
      total += c;
    }
  }
  return total == 2 * n * n && play.hand.play_inhand >= 0;
}

// The match's text read back is the match again; play goes on from what was
// read, so that a text that leaves anything out shows in the play itself.
// The reason when it is not.
std::string round_trip(App& app, PlaySystem& play) {
  const MatchTerms terms = terms_of(app.globals());
  const std::string text = match_text(terms, play.state());
  std::string error;
  const auto saved = read_match_text(text, error);
  if (!saved) return "frame " + std::to_string(app.frame_number()) + ": " + error + " in " + text;
  if (saved->terms != terms || saved->state != play.state())
    return "frame " + std::to_string(app.frame_number()) + ": read back otherwise: " + text;
  play.state() = saved->state;
  return {};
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

// The elements of the live screen that answer a press and can be seen.
std::vector<const Element*> visible_buttons(App& app) {
  std::vector<const Element*> out;
  const View view = app.platform().renderer.view();
  for (const auto& name : app.screen().elements().names()) {
    const Element* e = app.screen().elements().find(name);
    const Point c = e->center();
    if (e->answers == Press::none || e->opacity < 0.5) continue;
    if (c.x < view.x || c.x > view.x + view.w || c.y < view.y || c.y > view.y + view.h) continue;
    out.push_back(e);
  }
  return out;
}

// What the title menu keeps true whatever is tapped: the language and the
// setup's indices in range, the two colours apart, mikul held against the computer at hard and
// expert, the quit dialog in one of its states and the overlay between clear
// and black.
bool menu_sound(const GameGlobals& g, const MenuSystem& m) {
  auto binary = [](int v) { return v == 0 || v == 1; };
  if (!binary(g.language) || !binary(g.p1_color) || !binary(g.p2_color) || g.p1_color == g.p2_color)
    return false;
  for (int deck : {g.play_deck5, g.play_deck6, g.play_deck7, g.play_deck9})
    if (!binary(deck)) return false;
  if (menu::mikul_locked(g) && g.play_mikul_mode != Switch::on) return false;
  if (!valid_set_length(g.play_set_length)) return false;
  if (m.quit_scale != 0 && m.quit_scale != 1 && m.quit_scale != 2 && m.quit_scale != 5) return false;
  return g.alpha >= 0 && g.alpha <= 1;
}

// A press and a release on the element within the coming frame.
void tap(Session& session, const Element& element) {
  const Point at = element.center();
  session.platform().move(at.x, at.y);
  session.platform().press(Button::primary);
  session.platform().release(Button::primary);
}

// Who plays a side: a bot that taps, or a computer level.
struct Player {
  enum class Kind { random, greedy, level } kind = Kind::random;
  Difficulty level = Difficulty::easy;
  bool computer_level() const { return kind == Kind::level; }
};

Player player_of(const std::string& who) {
  if (who == "random") return {};
  if (who == "greedy") return {Player::Kind::greedy};
  if (auto level = from_name<Difficulty>(who)) return {Player::Kind::level, *level};
  throw std::invalid_argument("no player '" + who + "': random, greedy, easy, medium, hard or expert");
}

// The beginner's move: the hole whose whole move, relays and all, puts the
// most seeds into the own store at once; the lowest of equal holes.
int greedy_hole(const Grid& grid, const MoveRules& rules, int side) {
  int best = 0, best_gain = -1;
  for (int k = 1; k <= rules.holes; ++k) {
    if (grid.at(side, k) == 0) continue;
    Grid next = grid;
    play_move(next, rules, side, k);
    const int gain = next.store(side, rules.holes) - grid.store(side, rules.holes);
    if (gain > best_gain) {
      best = k;
      best_gain = gain;
    }
  }
  return best;
}

// Plays one side as a person would, move by move: a hole of its row, then
// each next seed, as the commands a tap on them makes. The hole is drawn at
// random among those the rules would take, taken greedily, or named by a
// computer level reading the board from this side.
class TapBot {
 public:
  TapBot(int side, Player who, std::uint64_t seed) : side_(side), who_(who), random_(seed) {}

  // The command for the coming frame, if any.
  std::optional<Command> act(const PlaySystem& play, bool mikul) {
    const int n = play.holes();
    if (who_.computer_level()) {
      // The reading runs on every frame, as the computer's does; it waits at
      // its choosing step whenever no move of its own is under way.
      reading_.random_pick = static_cast<int>(std::nearbyint(random_.uniform(1, n)));
      read_board(reading_, play.play_hole, side_, n, play.hand.play_inhand,
                 play.player != side_ || play.play_step == 1, who_.level);
    }
    if (!match::choosing(play, side_)) return match::next_seed(play, side_);
    const int hole = chosen(play, mikul);
    if (hole < 1 || hole > n) return std::nullopt;
    reading_.ai_detect = reading_.ai_detect_total = reading_.ai_detect_hole = 0;
    return Command::take_up(side_, hole);
  }

 private:
  int chosen(const PlaySystem& play, bool mikul) {
    const MoveRules rules{play.holes(), mikul, play.format.out};
    switch (who_.kind) {
      case Player::Kind::level:
        return computer::choose_hole(who_.level, reading_, play.play_hole, side_, rules, play.p1_score,
                                     play.p2_score);
      case Player::Kind::greedy:
        return greedy_hole(play.play_hole, rules, side_);
      case Player::Kind::random:
        break;
    }
    return any_hole(play);
  }
  int any_hole(const PlaySystem& play) {
    std::vector<int> choices;
    for (int k = 1; k <= play.holes(); ++k)
      if (match::may_take_up(play, side_, k)) choices.push_back(k);
    if (choices.empty()) return 0;
    const auto pick = static_cast<std::size_t>(random_.uniform(0, 1) * static_cast<double>(choices.size()));
    return choices[std::min(pick, choices.size() - 1)];
  }

  int side_;
  Player who_;
  SeededRandom random_;
  ComputerFields reading_;
};

// The way a player reaches a match: the language on a first run, then the
// title menu's own buttons, one tap for each screen as it settles.
struct MatchRequest {
  int holes = 7;
  std::optional<Difficulty> level;  // nothing: two players
};

class MenuRoute {
  static constexpr long kSettle = 45;

 public:
  // Taps what the screen asks for next, if anything, for the coming frame.
  void act(Session& session, const MatchRequest& request) {
    App& app = session.app();
    const GameGlobals& g = app.globals();
    const ElementRegistry& elements = app.screen().elements();
    std::string want;
    int key = 0;
    if (app.screen().id() == ScreenId::bumper) {
      const Element* eng = elements.find("but_lang_eng");
      if (eng && eng->opacity > 0) want = "but_lang_eng";
      key = 1;
    } else if (app.screen().id() == ScreenId::menu_start) {
      key = 100 + static_cast<int>(g.menu_phase);
      switch (g.menu_phase) {
        case MenuPhase::main:
          want = "but_play";
          break;
        case MenuPhase::rival:
          want = request.level ? "but_main_1p" : "but_main_2p";
          break;
        case MenuPhase::difficult:
          want = "but_" + std::string(to_name(*request.level));
          break;
        case MenuPhase::play_hole:
          want = "but_hole_" + std::to_string(request.holes);
          break;
        case MenuPhase::ready_play:
          want = "but_startplay";
          break;
        default:
          break;
      }
      // A screen is tapped once it has settled: its slide over, nothing else running.
      if (g.menu_go == MenuGo::start_play) want.clear();
    }
    // Once for each screen reached, and again only if it seems not to have heard.
    if (key != key_) {
      key_ = key;
      waited_ = 0;
    }
    // A player taps a screen once its buttons have come to rest.
    if (want.empty() || (waited_++ % 120) != kSettle) return;
    if (const Element* e = elements.find(want)) tap(session, *e);
  }

 private:
  int key_ = -1;
  long waited_ = 0;
};

// The match's own screens before and after play: the hand game (or the
// message panel of two players) and the game-over panel's quit.
class MatchRoute {
 public:
  explicit MatchRoute(std::uint64_t seed) : random_(seed) {}

  void act(Session& session, const PlaySystem& play) {
    const ElementRegistry& elements = session.app().screen().elements();
    if (++frames_ % 10 != 0) return;
    if (play.player_status == PlayerStatus::pingsut) {
      static constexpr const char* kHands[] = {"but_suit_batu", "but_suit_gunting", "but_suit_kertas"};
      // Two people: either may tap first, as often as the other.
      const auto pick = std::min<std::size_t>(2, static_cast<std::size_t>(random_.uniform(0, 3)));
      const std::string name =
          play.against_computer() ? kHands[pick] : (random_.uniform(0, 1) < 0.5 ? "panel:1" : "panel:2");
      if (const Element* e = elements.find(name)) tap(session, *e);
    } else if (play.player_status == PlayerStatus::end) {
      const Element* quit = elements.find("but_quit");
      if (quit && quit->opacity >= 0.8) tap(session, *quit);
    }
  }

 private:
  SeededRandom random_;
  long frames_ = 0;
};
}  // namespace

bool play_to_end(Session& session, long most, std::uint64_t seed) {
  TapBot p1(1, {}, seed * 7919 + 17);
  TapBot p2(2, {}, seed * 104729 + 3);
  // Who begins is decided as a player decides it: a hand against the
  // computer, a message panel between two.
  MatchRoute first(seed * 6151 + 11);
  for (long i = 0; i < most; ++i) {
    PlaySystem* play = match_of(session.app());
    if (!play) return false;
    const PlayerStatus status = play->player_status;
    if (status == PlayerStatus::end) return true;
    if (status == PlayerStatus::pingsut) {
      first.act(session, *play);
    } else if (status != PlayerStatus::pingsut_result) {
      const bool mikul = session.app().globals().play_mikul_mode == Switch::on;
      give(session.app(), p1.act(*play, mikul));
      if (!play->against_computer()) give(session.app(), p2.act(*play, mikul));
    }
    if (!session.frame() || session.app().ended()) return false;
  }
  return false;
}

Json run_selfplay(const SelfplayOptions& options) {
  if (!valid_board_size(options.holes)) throw std::invalid_argument("--holes must be 5, 6, 7 or 9");
  const Player p1_who = player_of(options.p1);
  const Player p2_who = player_of(options.p2);
  // A computer level as player 2 is the computer; a bot there makes it a two-player match.
  const std::optional<Difficulty> p2_level =
      p2_who.computer_level() ? std::optional(p2_who.level) : std::nullopt;

  const auto started = std::chrono::steady_clock::now();
  Session session(options.platform);
  session.platform().set_recording(false);
  TapBot p1(1, p1_who, options.platform.seed * 7919 + 17);
  TapBot p2(2, p2_level ? Player{} : p2_who, options.platform.seed * 104729 + 3);
  long p1_wins = 0, p2_wins = 0, draws = 0, frames = 0, violations = 0, p1_first = 0;
  long state_checks = 0;
  long rounds = 0, out_of_play = 0;
  std::string state_fault;
  if (!valid_set_length(options.set_length)) throw std::invalid_argument("--set-length must be 3, 5 or 7");

  // Each match is reached through the start-up screen and the title menu
  // and left through the game-over panel, as a player goes.
  const MatchRequest request{options.holes, p2_level};
  MenuRoute menu;
  MatchRoute around(options.platform.seed * 6151 + 11);
  long match = 0;
  long frames_outside = 0;
  while (match < options.matches) {
    PlaySystem* play = match_of(session.app());
    if (!play) {
      // The format is chosen with the rest of the set-up, before the match.
      session.app().globals().play_format = options.format;
      session.app().globals().play_set_length = options.set_length;
      menu.act(session, request);
      if (!session.frame() || ++frames_outside > kMatchFrameLimit) {
        ++violations;  // the way to a match is lost
        break;
      }
      continue;
    }
    ++match;
    frames_outside = 0;
    // The menu's taps must have set up the match that was asked for.
    const GameGlobals& g = session.app().globals();
    if (g.play_hole_rule != options.holes || (g.play_rival == Rival::AI) != p2_level.has_value() ||
        (p2_level && g.play_difficulty != *p2_level))
      ++violations;
    play->ai.play_ai_speed_mode = options.speed;
    // As the title menu does, hard and expert play with mikul.
    const bool mikul = session.app().globals().play_mikul_mode == Switch::on;
    const long started_screens = session.app().screens_started();
    long match_frames = 0;
    bool sound = true;
    bool ended = false, begun = false;
    int round = 0;
    FrameWatch watch;
    while (session.app().screens_started() == started_screens && match_frames < kMatchFrameLimit) {
      // Who the hand game (or the panel tap) let begin.
      if (!begun && play->player_status == PlayerStatus::play) {
        begun = true;
        p1_first += play->player == 1;
      }
      if (play->format.round != round) {
        round = play->format.round;
        ++rounds;
        out_of_play += play->format.out.count(1, play->n) + play->format.out.count(2, play->n);
      }
      if (!ended && play->player_status == PlayerStatus::end) {
        ended = true;
        const MatchScore score = match::match_score(*play);
        if (score.p1 > score.p2)
          ++p1_wins;
        else if (score.p1 < score.p2)
          ++p2_wins;
        else
          ++draws;
      }
      const PlayerStatus status = play->player_status;
      if (status == PlayerStatus::pingsut || status == PlayerStatus::pingsut_result ||
          status == PlayerStatus::end) {
        around.act(session, *play);
      } else {
        give(session.app(), p1.act(*play, mikul));
        if (!p2_level) give(session.app(), p2.act(*play, mikul));
      }
      watch.before(*play);
      if (!session.frame()) break;
      ++match_frames;
      if (session.app().screens_started() != started_screens) break;
      if (sound && !watch.sound_after(*play)) {
        sound = false;
        ++violations;
      }
      if (options.check_state) {
        ++state_checks;
        if (std::string fault = round_trip(session.app(), *play); !fault.empty()) {
          ++violations;
          if (state_fault.empty()) state_fault = std::move(fault);
        }
      }
    }
    frames += match_frames;
    if (!ended) ++violations;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  Json out = Json::object();
  out["matches"] = options.matches;
  out["holes"] = options.holes;
  out["format"] = std::string(to_name(options.format));
  out["p1_wins"] = p1_wins;
  out["p2_wins"] = p2_wins;
  out["draws"] = draws;
  out["p1_first"] = p1_first;
  out["frames"] = frames;
  out["seconds"] = seconds;
  out["frames_per_second"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
  out["rounds"] = rounds;
  out["out_of_play"] = out_of_play;
  out["violations"] = violations;
  if (options.check_state) {
    out["state_checks"] = state_checks;
    if (!state_fault.empty()) out["state_fault"] = state_fault;
  }
  return out;
}

Json run_monkey(const MonkeyOptions& options) {
  auto session = std::make_unique<Session>(options.platform);
  session->platform().set_recording(false);
  session->after_each_frame(options.watch);
  SeededRandom random(options.platform.seed * 31 + 5);
  auto chance = [&](double p) { return random.uniform(0, 1) < p; };
  auto pick = [&](std::size_t count) {
    return std::min(count - 1, static_cast<std::size_t>(random.uniform(0, 1) * static_cast<double>(count)));
  };
  std::set<std::string> visited, phases;
  long matches_finished = 0, violations = 0;
  long finished = 0;  // the screen start of the last match counted

  for (long frame = 0; frame < options.frames; ++frame) {
    App& app = session->app();
    visited.insert(std::string(to_name(app.screen().id())));
    PlaySystem* play = match_of(app);

    if (auto* menu = dynamic_cast<MenuRoom*>(&app.screen())) {
      phases.insert(std::string(to_name(app.globals().menu_phase)));
      if (!menu_sound(app.globals(), menu->menu())) ++violations;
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
    } else if (!play && chance(0.7)) {
      // Off the match, mostly the buttons a player can see.
      const auto buttons = visible_buttons(app);
      if (!buttons.empty()) aim = buttons[pick(buttons.size())];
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
    // The back key steps through the menu and pauses the match.
    const double back = play ? 0.001 : 0.01;
    if (chance(back)) p.back_press();
    if (chance(back)) p.back_release();

    Grid before;
    int inhand = 0;
    bool sweep_armed = false, paused = false;
    FrameWatch watch;
    const long screens_started = app.screens_started();
    const auto* room = dynamic_cast<const PlayRoom*>(&app.screen());
    const long taken_back = room ? room->taken_back() : 0;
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
      session->after_each_frame(options.watch);
      continue;
    }
    // A frame that ended the match screen (replay, quit) leaves nothing to
    // compare, nor does one that took a turn back: the board is an earlier one.
    if (play && session->app().screens_started() == screens_started && room->taken_back() == taken_back) {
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
  out["menu_phases_visited"] = Json(std::vector<std::string>(phases.begin(), phases.end()));
  out["violations"] = violations;
  return out;
}

}  // namespace dakon::sim
