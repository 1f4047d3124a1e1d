// The match kept beside the settings file while it is played, so that a
// game closed or killed in the middle of a match finds it again at the next
// start, paused where the last turn ended. A move under way is not kept:
// it is played again from its start.
//
// The file is two lines: "saved_match/1 shells=N", the shells the settings
// file held when it was written, and the match's own text. The shells are
// what keeps a finished match from paying twice: its shells go into the
// settings file before the match file goes, and a match file whose shells
// are no longer those of the settings file belongs to a match that has
// already paid; it is dropped, never resumed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "match/match_text.h"
#include "match/play_system.h"
#include "match_screen/pause_panels.h"

namespace dakon {

inline constexpr std::string_view kSavedMatchVersion = "saved_match/1";

struct SavedMatchFile {
  SavedMatch match;
  int shells = 0;
  bool operator==(const SavedMatchFile&) const = default;
};

std::string saved_match_file(const SavedMatchFile& file);
// The file's match, or nothing with the reason in `error`: every field is
// checked as the match's text is (match_text.h), the shells too.
std::optional<SavedMatchFile> read_saved_match_file(std::string_view bytes, std::string& error);

// What the start-up made of the match file.
enum class SavedMatchFound { none, resumed, paid, refused };
struct TakenMatch {
  SavedMatchFound found = SavedMatchFound::none;
  std::optional<SavedMatch> match;  // when resumed
  std::string reason;               // when refused
};
// The match to resume, when the store holds one that can be trusted and has
// not been paid for by `shells` (the settings file's, as just read). A file
// that cannot be read is set aside; a paid one is removed.
TakenMatch take_saved_match(MatchStore& store, int shells);

// The match screen's keeper of the file.
struct MatchKeeper {
  bool written = false;  // this screen's match has been written once
  bool gone = false;     // the match ended or was left: nothing more is written
  PlayerStatus seen = PlayerStatus::pingsut;
  bool taken_back = false;  // written again next frame, whatever the phase
};

namespace match_screen {

// First of the frame, on the match as the last frame left it: written when
// a turn has begun (the match's first, and each after a hand-over), removed
// once the round's shells are earned and saved, or the pause panel's replay
// or quit is confirmed.
void keep_match(MatchKeeper& keeper, const PlaySystem& play, const PausePanels& pause);

// A take back puts the match back at a turn's beginning: it is written again
// first of the next frame, or a stop before the next turn would bring back
// the move the player took back.
void keep_taken_back(MatchKeeper& keeper);

}  // namespace match_screen
}  // namespace dakon
