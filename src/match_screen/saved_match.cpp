#include "match_screen/saved_match.h"

#include <charconv>
#include <utility>

namespace dakon {
namespace {

// A person's turn at its choice of a hole, or the computer's before its own
// choice, with nothing in the hand: a turn that has begun and no more. Once
// a row is empty no choice is left, only the round's end, which goes on
// even while paused: the match is kept as its last choice began.
bool turn_begun(const PlaySystem& play) {
  if (play.player_status != PlayerStatus::play || (play.player != 1 && play.player != 2)) return false;
  if (play.hand.play_inhand != 0 || play.end_move != 0) return false;
  if (play.play_hole.row_empty(1, play.n) || play.play_hole.row_empty(2, play.n)) return false;
  if (play.player == 2 && play.against_computer()) return play.ai.play_ai_step == 1;
  return play.play_step == 1;
}

}  // namespace

std::string saved_match_file(const SavedMatchFile& file) {
  std::string out(kSavedMatchVersion);
  out += " shells=" + std::to_string(file.shells) + '\n';
  out += match_text(file.match.terms, file.match.state);
  out += '\n';
  return out;
}

std::optional<SavedMatchFile> read_saved_match_file(std::string_view bytes, std::string& error) {
  const std::size_t end = bytes.find('\n');
  const std::string_view head = bytes.substr(0, end);
  const std::string prefix = std::string(kSavedMatchVersion) + " shells=";
  if (end == std::string_view::npos || !head.starts_with(prefix)) {
    error = "not a saved match: it begins with " + prefix;
    return std::nullopt;
  }
  const std::string_view digits = head.substr(prefix.size());
  SavedMatchFile file;
  const auto [stop, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), file.shells);
  if (digits.empty() || digits.front() == '-' || fault != std::errc{} ||
      stop != digits.data() + digits.size() || file.shells > kShellMax) {
    error = "shells=" + std::string(digits) + " is not a count of shells";
    return std::nullopt;
  }
  auto match = read_match_text(bytes.substr(end + 1), error);
  if (!match) return std::nullopt;
  // Only a turn that has begun is ever kept; anything else was not written by the game.
  if (match->state.player_status != PlayerStatus::play) {
    error = "the match is not between its turns";
    return std::nullopt;
  }
  file.match = *match;
  return file;
}

TakenMatch take_saved_match(MatchStore& store, int shells) {
  TakenMatch taken;
  const std::optional<std::string> bytes = store.read();
  if (!bytes) return taken;
  auto file = read_saved_match_file(*bytes, taken.reason);
  if (!file) {
    taken.found = SavedMatchFound::refused;
    store.set_aside();
    return taken;
  }
  if (file->shells != shells) {
    // Its round ended and paid, or another copy of the game on this folder
    // was paid for one since: resuming it could pay twice.
    taken.found = SavedMatchFound::paid;
    store.remove();
    return taken;
  }
  taken.found = SavedMatchFound::resumed;
  taken.match = file->match;
  return taken;
}

namespace match_screen {

void keep_match(MatchKeeper& k, const PlaySystem& play, const PausePanels& pause) {
  const PlayerStatus before = k.seen;
  k.seen = play.player_status;
  if (k.gone) return;
  MatchStore& store = play.ctx.platform.saved_match;
  const PlayerStatus s = play.player_status;
  const bool paid = (s == PlayerStatus::status || s == PlayerStatus::over || s == PlayerStatus::end) &&
                    play.play_add_shell == 0;
  if (paid || pause.pause_pos == 10 || pause.pause_pos == 11) {
    store.remove();
    k.gone = true;
    return;
  }
  // Once a turn: the frame it begins on (a store landing's second choice
  // is the same turn going on).
  const bool taken_back = std::exchange(k.taken_back, false);
  if (!taken_back && (!turn_begun(play) || (k.written && before == PlayerStatus::play))) return;
  const GameGlobals& g = play.ctx.globals;
  // A lesson is not kept: its guide and its borrowed mikul live outside the
  // match's text, and the menu starts it again in a moment.
  if (g.tutorial != 0) return;
  store.write(saved_match_file({{terms_of(g), play.state()}, g.play_shell}));
  k.written = true;
}

void keep_taken_back(MatchKeeper& k) { k.taken_back = true; }

}  // namespace match_screen
}  // namespace dakon
