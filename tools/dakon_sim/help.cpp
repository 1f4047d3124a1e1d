/*
 * Builds the text that --help prints after the options. A fixed description of the script language
 * comes first, its limits filled in from the constants themselves. Then a headless game is started
 * and taken to bumper, menu_start and play_room in turn, and the field groups and element names
 * are read from each live screen. A visitor handed to the screen gathers the groups, and the
 * element names are folded into indented lines. The result is one string; nothing is printed here.
 */
#include "dakon_sim/help.h"

#include <vector>

#include "dakon_sim/event_log.h"
#include "dakon_sim/script.h"
#include "platform/headless/headless_game.h"

namespace dakon::sim {
namespace {

// MOST_FRAMES, MOST_LINE, IN_MEMORY and MOST_HELD in the text are placeholders, swapped for
// numbers before it is returned. A new limit needs both its word in the text and a put line below.
std::string commands() {
  std::string text = R"(
Script: one command a line; # starts a comment. Frames are counted from 0 at the start.
  frames N                   run N frames (N up to MOST_FRAMES, a day of play at 60 a second)
  until NAME=VALUE [max N]   run frames until the field holds the value (at most N, default 3600)
  goto SCREEN                switch to bumper, menu_start or play_room as the game does
  set NAME=VALUE ...         assign fields; a value outside its field's range is an error
  board SIDE C1 ... CN STORE side 1 or 2 of the match: the N hole counts, then the store
                             (each count 0 to the board's seeds, 2N x N)
  press TARGET [BUTTON]      the pointer to TARGET and BUTTON down, seen by the next frame
  release TARGET [BUTTON]    the pointer to TARGET and BUTTON up, seen by the next frame
  tap TARGET [BUTTON]        press, one frame, release, one frame
  back press, back release   the device's back key down or up
  key NAME [press|release]   a key of the keyboard: up, down, left, right (the focus), enter or
                             space (press what has the focus), 1 to 9 (take up that hole of the
                             mover's row), pause (the pause button), escape or backspace
                             (the back key); alone, down for
                             one frame and up for the next
  pad BUTTON [press|release] a game controller's button: up, down, left, right, a (press),
                             b (back), start (pause); alone, down one frame and up the next
  hide, show                 the player turns away (a window minimised, a page hidden) and back
  dump                       print the state and the events since the previous dump (one line)
  expect NAME=VALUE ...      fail unless every field holds its value (reals within 0.00001)
  where TARGET               print where the target stands, in canvas and display units
  shot FILE.png              draw the frame at the display's size and write it
  autoplay [max N]           play the live match to its game-over panel (default 200000 frames)
  state                      print the match as one line of text: its state and the terms it is
                             played under
  load-state TEXT            start the match screen anew with the match of that text; a damaged
                             text is an error
  undo                       take back as the pause panel's button does: the player's last own
                             turn against the computer, the last turn between two players; an
                             error when there is nothing to take back
A line is at most MOST_LINE characters.

Targets: X,Y in canvas units (the canvas is 1280 x 752), or an element of the live screen
(below): hole:S:K is hole K of side S, store:S the store of side S, panel:1 and panel:2 the
message panels. BUTTON is left (the default), right or middle.

Names: the record's fields by their own names (language, play_hole_rule, player, ...; auto_sow,
the switch kept beside the settings file, too); a
screen's fields as GROUP.NAME (play.player_status, menu.quit_scale, ...); the match board as
play.hole:S:K and play.store:S; screen and frame; focus, the element the keys' ring is on
(empty while no key has shown it). Values: numbers, states by name (AI, on, nembak), true and
false.
How the next match is played out: set play_format=one|pair|set (one round, a fair pair, a
traditional set) and play_set_length=3|5|7 (the rounds a set lasts at most). A match's own
rounds: play.format, play.round, play.opener, play.total1, play.total2 and its holes out of
play as bits, play.out_of_play1 and play.out_of_play2 (bit K-1 for hole K).

Output: each dump is one JSON object: frame, screen, focus (once a key has shown the ring),
globals, the groups of the live screen, and events, every call the game made to the platform since the previous dump, in order.
The events wait for the dump on disk (in TMPDIR, in a file no one else sees) past IN_MEMORY MiB;
past MOST_HELD MiB of them the rest are counted, not kept, and the events end with
{"frame":F,"kind":"dropped","count":N}: F the frame of the first one not kept.

Exit status: 0 the script ran to its end (or the game ended itself), 1 an expect or until
failed, 2 a script or argument error; the reason is one line on standard error.
)";
  // Replaces the first occurrence alone, so a placeholder may stand only once in the text. For one
  // that is missing, find gives npos and replace throws std::out_of_range.
  auto put = [&](std::string_view name, std::uint64_t value) {
    text.replace(text.find(name), name.size(), std::to_string(value));
  };
  put("MOST_FRAMES", kMostFrames);
  put("MOST_LINE", kMostLine);
  // Shifted from bytes to MiB, the unit the text names: 4 << 20 becomes 4, and the 1 << 30 of
  // kMostHeld becomes 1024.
  put("IN_MEMORY", EventLog::kInMemory >> 20);
  put("MOST_HELD", EventLog::kMostHeld >> 20);
  return text;
}

// Names wrapped into lines of at most `width` characters, indented.
std::string wrapped(const std::vector<std::string>& names, std::size_t width) {
  std::string out, line = "   ";
  for (const std::string& name : names) {
    // The 1 is the space before the name; the line break is not counted. At width 96 a line of 90
    // characters still takes a name of 5 (90 + 5 + 1 = 96), while a name of 6 starts the next
    // line.
    if (line.size() + name.size() + 1 > width) {
      out += line + "\n";
      line = "   ";
    }
    line += " " + name;
  }
  return out + line + "\n";
}

// Gathers the group prefixes from a screen's visit and none of the fields. script_help makes a new
// one for each screen, so no prefix carries over into the next screen's list.
class Prefixes : public FieldGroups {
 public:
  std::vector<std::string> names;
  FieldSink* group(std::string_view prefix) override {
    // Copied into a string of its own, since names is read after the visit is over. The dot marks
    // it as the front of a GROUP.NAME field.
    names.push_back(std::string(prefix) + ".");
    return nullptr;
  }
};

}  // namespace

std::string script_help(const std::filesystem::path& data_dir) {
  std::string out = commands();
  out +=
      "\nEach screen's field groups and elements as it starts (the match: against the computer, on 7 "
      "holes):\n";
  // Display and seed are fixed here, so the help does not vary with --display or --seed.
  HeadlessGame game(HeadlessOptions{data_dir, {1280, 752}, 1});
  // Set before go_to reaches play_room, so that the match starts against the computer, as the
  // heading above says.
  game.app().globals().play_rival = Rival::AI;
  for (ScreenId screen : {ScreenId::bumper, ScreenId::menu_start, ScreenId::play_room}) {
    game.go_to(screen);
    Prefixes prefixes;
    game.app().screen().visit(prefixes);
    out += std::string("  ") + std::string(to_name(screen)) + ": groups";
    for (const std::string& p : prefixes.names) out += " " + p;
    out += "\n" + wrapped(game.app().screen().elements().names(), 96);
  }
  return out;
}

}  // namespace dakon::sim
