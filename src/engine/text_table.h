// Every text the game shows, in English and in Indonesian, looked up by key.
// Code names a text by its key through text_id(), which fails to compile for
// a key the table does not have; art that carries words draws them from here
// in the language of the record.
#pragma once

#include <cstddef>
#include <string_view>

namespace dakon {

struct TextEntry {
  std::string_view key;
  std::string_view english;
  std::string_view indonesian;
};

inline constexpr TextEntry kTexts[] = {
    // The first-run language question.
    {"language.title", "SELECT LANGUAGE", "SELECT LANGUAGE"},
    {"language.english", "ENGLISH", "ENGLISH"},
    {"language.indonesian", "INDONESIA", "INDONESIA"},
    // The hand game that decides who begins.
    {"pingsut.prompt", "DO 'ROCK SCISSOR PAPER' BEFORE PLAYING", "LAKUKAN PINGSUT SEBELUM BERMAIN"},
    // The banners of the match, on both players' panels.
    {"banner.first", "WHO PLAYS FIRST?", "SIAPA MAIN DULUAN?"},
    {"banner.nembak", "NEMBAK!", "NEMBAK!"},
    {"banner.mikul", "MIKUL!", "MIKUL!"},
    {"banner.your_turn", "YOUR TURN", "GILIRANMU"},
    {"banner.opponent_turn", "OPPONENT'S TURN", "GILIRAN LAWAN"},
    {"banner.win", "YOU WIN!", "KAMU MENANG!"},
    {"banner.lose", "YOU LOSE", "KAMU KALAH"},
    {"banner.draw", "DRAW \xC2\xB7 SERI", "DRAW \xC2\xB7 SERI"},
    {"banner.over", "GAME OVER", "GAME OVER"},
    {"result.title", "FINAL SCORE", "SKOR AKHIR"},
    {"result.you", "YOU", "KAMU"},
    {"result.rival", "RIVAL", "LAWAN"},
    // The pause, confirmation and game-over panels.
    {"pause.title", "PAUSED", "JEDA"},
    {"pause.resume", "RESUME", "LANJUT"},
    {"pause.replay", "REPLAY", "ULANG"},
    {"pause.quit", "QUIT", "KELUAR"},
    {"confirm.title", "ARE YOU SURE?", "KAMU YAKIN?"},
    {"confirm.yes", "YES", "YA"},
    {"confirm.no", "NO", "TIDAK"},
    {"over.title", "PLAY AGAIN?", "MAIN LAGI?"},
    // The promotional button beside the hand game.
    {"promo.more_games", "MORE GAMES", "GAME LAIN"},
    // The how-to screen's tabs that have nothing yet.
    {"how.coming_soon", "COMING SOON", "SEGERA HADIR"},
    // The house banner that stands where an advert would on a desktop.
    {"house.banner", "dakon \xE2\x80\x94 thanks for playing",
     "dakon \xE2\x80\x94 terima kasih sudah bermain"},
};

struct TextId {
  std::size_t index;
};

consteval TextId text_id(std::string_view key) {
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    if (kTexts[i].key == key) return TextId{i};
  }
  throw "no text of that key";  // reached only while compiling: a key missing from the table
}

// The text in the language of the record: 0 English, anything else Indonesian.
constexpr std::string_view text(TextId id, int language) {
  const TextEntry& entry = kTexts[id.index];
  return language == 0 ? entry.english : entry.indonesian;
}

}  // namespace dakon
