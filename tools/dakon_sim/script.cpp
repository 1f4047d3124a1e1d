/*
 * Runs a script of commands against a Session, line by line. run_script strips the comment from a
 * line, splits it into words and gives them to Runner::run, which picks a method by the first
 * word. Commands such as press or set only change input or state; step() is what runs a frame, so
 * their effect on play waits for a later command that calls it. Errors, failed expectations and
 * the application's own end all travel as a thrown Stop, which run_script turns into an exit
 * status and, unless that is kExitOk, a message.
 */
#include "dakon_sim/script.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/play_room.h"
#include "dakon_sim/bots.h"
#include "dakon_sim/names.h"
#include "engine/view_fit.h"
#include "match/match_text.h"
#include "platform/sdl/sdl_shot.h"

namespace dakon::sim {
namespace {

// The limit of an until that gives no max.
constexpr long kDefaultUntilFrames = 3600;

// Thrown to end the script from any depth. The status becomes run_script's return value, and the
// message is printed unless the status is kExitOk.
struct Stop {
  int status;
  std::string message;
};

// Any run of white space separates words and there is no quoting, so no word is empty and none can
// contain a space. A blank line gives an empty list.
std::vector<std::string> split_words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A number of frames, 0 to the most one command runs.
std::optional<long> parse_count(std::string_view text) {
  long value = 0;
  // from_chars reports an error for empty text and for a number too large for long; the test of
  // ptr refuses "10x", which would otherwise count as 10.
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || ptr != text.data() + text.size() || value < 0 || value > kMostFrames)
    return std::nullopt;
  return value;
}

// Negative values are accepted. from_chars can read "inf" and "nan", so the result is tested for
// being finite.
std::optional<double> parse_coordinate(std::string_view text) {
  double value = 0;
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || ptr != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

const std::string kCountWanted = "a whole number from 0 to " + std::to_string(kMostFrames);

class Runner {
 public:
  Runner(Session& session, std::ostream& out) : session_(session), out_(out) {}

  // Runs one line; a Stop ends the script.
  void run(const std::vector<std::string>& w) {
    // w has at least one word, because run_script skips lines without any. Paired commands share a
    // method and pass a bool telling which of the two was given.
    const std::string& command = w[0];
    if (command == "frames") return frames(w);
    if (command == "until") return until(w);
    if (command == "goto") return go_to(w);
    if (command == "set") return set(w);
    if (command == "board") return board(w);
    if (command == "press" || command == "release") return pointer(w, command == "press");
    if (command == "tap") return tap(w);
    if (command == "back") return back(w);
    if (command == "key" || command == "pad") return key(w, command == "pad");
    if (command == "hide" || command == "show") return hide(w, command == "hide");
    if (command == "dump") return dump(w);
    if (command == "expect") return expect(w);
    if (command == "shot") return shot(w);
    if (command == "autoplay") return autoplay(w);
    if (command == "where") return where(w);
    if (command == "display") return display(w);
    if (command == "state") return state(w);
    if (command == "load-state") return load_state(w);
    if (command == "undo") return undo(w);
    error("unknown command '" + command + "'");
  }

  bool ended() const { return ended_; }

 private:
  // Passed to play_to_end as 1, 2 and so on, so each autoplay of a script gets a number of its
  // own.
  std::uint64_t autoplays_ = 0;
  // error() is for a line that cannot be carried out, fail() for a condition that did not hold.
  // Both throw, so nothing after a call to them runs.
  [[noreturn]] static void error(const std::string& message) { throw Stop{kExitScriptError, message}; }
  [[noreturn]] static void fail(const std::string& message) { throw Stop{kExitFailed, message}; }

  static void arity(const std::vector<std::string>& w, std::size_t least, std::size_t most) {
    // The command itself is not counted: "tap 10,20 right" has 2 arguments.
    if (w.size() - 1 < least || w.size() - 1 > most) error("wrong number of arguments to '" + w[0] + "'");
  }

  // Runs a frame; once the application has ended itself the script is over.
  void step() {
    // Both ways of ending are a success: if the application closes during the tenth frame of
    // "frames 100", the script ends there with kExitOk and its later lines are not run.
    if (!session_.frame()) {
      ended_ = true;
      throw Stop{kExitOk, {}};
    }
    if (session_.app().ended()) {
      ended_ = true;
      throw Stop{kExitOk, {}};
    }
  }

  void frames(const std::vector<std::string>& w) {
    arity(w, 1, 1);
    const auto n = parse_count(w[1]);
    if (!n) error("frames needs " + kCountWanted + " (a day of play), not '" + w[1] + "'");
    for (long i = 0; i < *n; ++i) step();
  }

  // Splits at the first equals sign, so a=b=c gives the name a and the value b=c. The value may be
  // empty, the name may not.
  static std::pair<std::string, std::string> assignment(const std::string& word) {
    const auto eq = word.find('=');
    if (eq == std::string::npos || eq == 0) error("'" + word + "' is not NAME=VALUE");
    return {word.substr(0, eq), word.substr(eq + 1)};
  }

  // Callers may use the value without a test, since a missing field throws here.
  std::optional<Json> field(const std::string& name) {
    auto value = read_field(session_.app(), name);
    if (!value) error("no field '" + name + "' here");
    return value;
  }

  void until(const std::vector<std::string>& w) {
    // Requiring exactly two or four words means w[3] can be read below, and a max without its
    // number is refused.
    if (w.size() != 2 && w.size() != 4) error("until takes NAME=VALUE [max N]");
    long most = kDefaultUntilFrames;
    if (w.size() == 4) {
      const auto n = parse_count(w[3]);
      if (w[2] != "max" || !n) error("until takes NAME=VALUE [max N], N " + kCountWanted);
      most = *n;
    }
    const auto [name, wanted] = assignment(w[1]);
    field(name);  // an unknown name is a script error, not a timeout
    Json last;
    // A frame runs before each comparison, so a value that already holds still costs one frame.
    // With max 0 no frame runs and the command fails, giving null as the last value.
    for (long i = 0; i < most; ++i) {
      step();
      auto value = field(name);
      last = *value;
      if (value_matches(*value, wanted)) return;
    }
    fail("until " + name + "=" + wanted + " did not hold within " + std::to_string(most) +
         " frames; last value " + last.dump());
  }

  // The match played on to its game-over panel by random taps for the human sides.
  void autoplay(const std::vector<std::string>& w) {
    if (w.size() != 1 && w.size() != 3) error("autoplay takes [max N]");
    long most = 200'000;
    if (w.size() == 3) {
      const auto n = parse_count(w[2]);
      if (w[1] != "max" || !n) error("autoplay takes [max N], N " + kCountWanted);
      most = *n;
    }
    if (!dynamic_cast<PlayRoom*>(&session_.app().screen())) error("autoplay needs a match on the screen");
    // False can mean that the application ended, which is an orderly end of the script as in
    // step(), or that the frames ran out, which is a failure. ended() tells the two apart.
    if (!play_to_end(session_, most, ++autoplays_)) {
      if (session_.app().ended()) {
        ended_ = true;
        throw Stop{kExitOk, {}};
      }
      fail("autoplay: the match did not reach its game-over panel within " + std::to_string(most) +
           " frames");
    }
  }

  void go_to(const std::vector<std::string>& w) {
    arity(w, 1, 1);
    const auto screen = from_name<ScreenId>(w[1]);
    if (!screen) error("no screen '" + w[1] + "'");
    session_.game().go_to(*screen);
  }

  void assign(const std::string& name, const std::string& value) {
    const SetOutcome outcome = write_field(session_.app(), name, value);
    // The cases need no break because error() does not return.
    switch (outcome.result) {
      case SetResult::ok:
        return;
      case SetResult::unknown_field:
        error("no field '" + name + "' here");
      case SetResult::bad_value:
        error("'" + value + "' is not a value of " + name);
      case SetResult::out_of_range:
        error(name + "=" + value + " is out of range: " + name + " holds " + outcome.range);
      case SetResult::read_only:
        error(name + " cannot be set");
    }
  }

  void set(const std::vector<std::string>& w) {
    if (w.size() < 2) error("set needs NAME=VALUE");
    // Assignments are made from left to right, each at once; when one is refused, those before it
    // have already been written.
    for (std::size_t i = 1; i < w.size(); ++i) {
      const auto [name, value] = assignment(w[i]);
      assign(name, value);
    }
  }

  void board(const std::vector<std::string>& w) {
    if (w.size() < 2) error("board needs a side and the counts");
    if (w[1] != "1" && w[1] != "2") error("board side must be 1 or 2");
    const auto* room = dynamic_cast<const PlayRoom*>(&session_.app().screen());
    if (!room) error("board needs the match screen");
    // The board the match plays, which is 7 holes when the record asked for a size it cannot play.
    const int holes = room->play().holes();
    // The 3 words beside the holes are the command, the side and the store: a board of 7 holes
    // needs 10 words.
    if (w.size() != static_cast<std::size_t>(holes) + 3)
      error("board needs " + std::to_string(holes) + " hole counts and the store");
    // The store is the column after the last hole. With 7 holes, w[2] goes to play.hole:1:1 and
    // w[9] to play.hole:1:8 for side 1. Going through assign() checks each count against its
    // cell's range.
    for (int k = 1; k <= holes + 1; ++k)
      assign("play.hole:" + w[1] + ":" + std::to_string(k), w[static_cast<std::size_t>(k) + 1]);
  }

  // Text with a comma is read as coordinates and is not tried as an element's name. An element
  // gives its centre at the time of the call, so one that moves has to be looked up again.
  Point target(const std::string& text) {
    const auto comma = text.find(',');
    if (comma != std::string::npos) {
      const auto x = parse_coordinate(std::string_view(text).substr(0, comma));
      const auto y = parse_coordinate(std::string_view(text).substr(comma + 1));
      if (x && y) return {*x, *y};
      error("'" + text + "' is not X,Y");
    }
    if (const Element* e = session_.app().screen().elements().find(text)) return e->center();
    error("no element '" + text + "' on screen " + std::string(to_name(session_.app().screen().id())));
  }

  // Without a third word the button is the left one.
  static Button button(const std::vector<std::string>& w) {
    if (w.size() < 3 || w[2] == "left") return Button::primary;
    if (w[2] == "right") return Button::secondary;
    if (w[2] == "middle") return Button::middle;
    error("no button '" + w[2] + "'");
  }

  // The target and the button are both worked out before the platform is touched, so a bad word
  // leaves the input as it was. No frame runs here, and a press lasts until something releases it.
  void pointer(const std::vector<std::string>& w, bool down) {
    arity(w, 1, 2);
    const Point p = target(w[1]);
    const Button b = button(w);
    session_.platform().move(p.x, p.y);
    if (down)
      session_.platform().press(b);
    else
      session_.platform().release(b);
  }

  // Takes two frames, one with the button down and one with it up. If the first ends the
  // application, step() throws and the release is not sent.
  void tap(const std::vector<std::string>& w) {
    arity(w, 1, 2);
    const Point p = target(w[1]);
    const Button b = button(w);
    session_.platform().move(p.x, p.y);
    session_.platform().press(b);
    step();
    session_.platform().release(b);
    step();
  }

  // Where a target stands now, in canvas units and in the display's pixels.
  void where(const std::vector<std::string>& w) {
    arity(w, 1, 1);
    const Point p = target(w[1]);
    const View view = session_.platform().platform().renderer.view();
    const DisplaySize display = session_.platform().platform().device.display();
    Json out = Json::object();
    out["where"] = w[1];
    out["x"] = p.x;
    out["y"] = p.y;
    // Where a finger goes on the display as it is held, turned with the picture on one held upright.
    const Point on_display = fit_view(view, display).to_display(p, view);
    out["display_x"] = on_display.x;
    out["display_y"] = on_display.y;
    out_ << out.dump() << '\n';
  }

  // The display changes size, as a window resized or a phone turned; the
  // next frame fits the live screen to it.
  void display(const std::vector<std::string>& w) {
    arity(w, 1, 1);
    const std::string& text = w[1];
    const auto x = text.find('x');
    // Without an x both numbers stay empty and are refused below. "1280x720" gives 1280 and 720;
    // "1x2x3" fails because "2x3" is no count.
    const auto width =
        x == std::string::npos ? std::nullopt : parse_count(std::string_view(text).substr(0, x));
    const auto height =
        x == std::string::npos ? std::nullopt : parse_count(std::string_view(text).substr(x + 1));
    // parse_count lets 0 through, so it is refused here. The upper limit is the same as
    // kMostPixels in ranges.cpp, which bounds the display's fields; the two have to change
    // together.
    if (!width || !height || *width < 1 || *height < 1 || *width > 16384 || *height > 16384)
      error("display takes WIDTHxHEIGHT, not '" + text + "'");
    session_.platform().set_display({static_cast<int>(*width), static_cast<int>(*height)});
  }

  void back(const std::vector<std::string>& w) {
    arity(w, 1, 1);
    if (w[1] == "press")
      session_.platform().back_press();
    else if (w[1] == "release")
      session_.platform().back_release();
    else
      error("back takes press or release");
  }

  // A key of a keyboard or a button of a game controller by its name, as
  // the game's window maps them: what it does, and for a digit the hole.
  struct KeyName {
    std::string_view name;
    std::optional<PlayKey> key;  // nothing: the back key
    // Set for digit keys only; the others pass 0 to key_press.
    int hole = 0;
  };
  // Two kinds of nothing have to be kept apart: an empty result means the name is unknown, while
  // an entry with an empty key, such as escape or the pad's b, means back. Each device knows only
  // its own names, so "a" is a pad button and no key.
  static std::optional<KeyName> key_name(std::string_view name, bool pad) {
    static constexpr KeyName kKeyboard[] = {
        {"up", PlayKey::up},       {"down", PlayKey::down},     {"left", PlayKey::left},
        {"right", PlayKey::right}, {"enter", PlayKey::press},   {"space", PlayKey::press},
        {"escape", std::nullopt},  {"backspace", std::nullopt}, {"1", PlayKey::press, 1},
        {"2", PlayKey::press, 2},  {"3", PlayKey::press, 3},    {"4", PlayKey::press, 4},
        {"5", PlayKey::press, 5},  {"6", PlayKey::press, 6},    {"7", PlayKey::press, 7},
        {"8", PlayKey::press, 8},  {"9", PlayKey::press, 9},    {"pause", PlayKey::pause}};
    static constexpr KeyName kPad[] = {
        {"up", PlayKey::up},   {"down", PlayKey::down}, {"left", PlayKey::left},  {"right", PlayKey::right},
        {"a", PlayKey::press}, {"b", std::nullopt},     {"start", PlayKey::pause}};
    // The tables differ in length, so both are made spans to give the conditional a single type.
    for (const KeyName& k : pad ? std::span<const KeyName>(kPad) : std::span<const KeyName>(kKeyboard))
      if (k.name == name) return k;
    return std::nullopt;
  }

  // key NAME [press|release], pad BUTTON [press|release]: without press or
  // release, down for one frame and up for the next, as a tap.
  void key(const std::vector<std::string>& w, bool pad) {
    arity(w, 1, 2);
    const auto k = key_name(w[1], pad);
    if (!k) error(std::string(pad ? "no pad button '" : "no key '") + w[1] + "'");
    HeadlessPlatform& platform = session_.platform();
    // An entry without a key goes to the back calls. The hole goes with the press; the release
    // names the key alone.
    auto down = [&] { k->key ? platform.key_press(*k->key, k->hole) : platform.back_press(); };
    auto up = [&] { k->key ? platform.key_release(*k->key) : platform.back_release(); };
    if (w.size() == 3) {
      if (w[2] == "press")
        down();
      else if (w[2] == "release")
        up();
      else
        error(w[0] + " takes press or release after the name");
      // No frame runs for a lone press or release, so a key can be held over as many frames as the
      // script then asks for.
      return;
    }
    down();
    step();
    up();
    step();
  }

  // The reference is to the screen that is live now, so it has to be asked for again after a
  // change of screen, as load_state does.
  PlayRoom& match_room(const std::string& command) {
    auto* room = dynamic_cast<PlayRoom*>(&session_.app().screen());
    if (!room) error(command + " needs the match screen");
    return *room;
  }

  void state(const std::vector<std::string>& w) {
    arity(w, 0, 0);
    // The terms are printed with the state because load_state needs both to start the match again.
    const PlayRoom& room = match_room("state");
    out_ << match_text(terms_of(session_.app().globals()), room.play().state()) << '\n';
  }

  // The match screen starts anew under the terms the text names, as a
  // resumed match does, and the state goes in.
  void load_state(const std::vector<std::string>& w) {
    if (w.size() < 2) error("load-state needs a match's text");
    std::string text;
    // Puts back the single spaces that split_words took out between the words.
    for (std::size_t i = 1; i < w.size(); ++i) text += (i == 1 ? "" : " ") + w[i];
    std::string reason;
    const auto saved = read_match_text(text, reason);
    if (!saved) error("load-state: " + reason);
    // Nothing is changed until the text has been read in full, so a refused one leaves the running
    // match alone. The terms have to be in the globals before go_to starts the match screen under
    // them, and the state goes in last, into the room found after that change.
    apply_terms(saved->terms, saved->state, session_.app().globals());
    session_.game().go_to(ScreenId::play_room);
    match_room("load-state").play().state() = saved->state;
  }

  void undo(const std::vector<std::string>& w) {
    arity(w, 0, 0);
    if (!match_room("undo").take_back()) error("undo: nothing to take back now");
  }

  // The player turns away from the game and back; every frame until `show` sees it.
  void hide(const std::vector<std::string>& w, bool hidden) {
    arity(w, 0, 0);
    session_.platform().set_hidden(hidden);
  }

  void dump(const std::vector<std::string>& w) {
    arity(w, 0, 0);
    print_dump(session_, out_);
  }

  void expect(const std::vector<std::string>& w) {
    if (w.size() < 2) error("expect needs NAME=VALUE");
    for (std::size_t i = 1; i < w.size(); ++i) {
      // Compares the state as it stands, without running a frame. The first field that differs
      // ends the script, and those after it are not looked at.
      const auto [name, wanted] = assignment(w[i]);
      const auto value = field(name);
      if (!value_matches(*value, wanted))
        fail("expect " + name + ": wanted " + wanted + ", got " + value->dump());
    }
  }

  void shot(const std::vector<std::string>& w) {
    arity(w, 1, 1);
    // Draws without a step, so the shot shows the state the commands before it left.
    DrawList list;
    session_.app().draw(list);
    auto& platform = session_.platform();
    // One renderer for the run's shots, so the art is rasterized once.
    OffscreenRenderer& renderer = session_.shots();
    if (!renderer.ready()) error("could not draw the shot '" + w[1] + "'");
    renderer.render(list, platform.current_view());
    if (!renderer.save_png(w[1])) error("could not write the shot '" + w[1] + "'");
  }

  Session& session_;
  std::ostream& out_;
  bool ended_ = false;
};

}  // namespace

// The events are written straight to the stream as the object's last member. dump_state sets frame
// and screen each time, so the comma before the events has a field to follow.
void print_dump(Session& session, std::ostream& out) {
  std::string state = dump_state(session.app()).dump();
  state.pop_back();  // its closing brace: the events come last
  out << state << ",\"events\":[";
  session.write_events(out);
  out << "]}\n";
}

int run_script(Session& session, std::istream& script, std::ostream& out, std::ostream& err) {
  Runner runner(session, out);
  std::string line;
  long number = 0;
  for (;;) {
    const Line read = read_line(script, line, kMostLine);
    if (read == Line::end) break;
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the script.
    ++number;
    if (read == Line::too_long) {
      // Flushed before err is written, so that the script's output comes ahead of the message when
      // both go to one place.
      out.flush();
      err << "line " << number << ": longer than " << kMostLine << " characters, more than any command\n";
      return kExitScriptError;
    }
    // A # starts a comment even in the middle of a word, so no name or value can contain one.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto words = split_words(line);
    if (words.empty()) continue;
    try {
      runner.run(words);
    } catch (const Stop& stop) {
      out.flush();
      // kExitOk means the application ended itself, which needs no message. Either way the rest of
      // the script is left unread.
      if (stop.status != kExitOk) err << "line " << number << ": " << stop.message << '\n';
      return stop.status;
    }
  }
  out.flush();
  return kExitOk;
}

}  // namespace dakon::sim
