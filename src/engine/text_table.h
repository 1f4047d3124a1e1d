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
    {"pingsut.prompt", "PLAY ROCK, PAPER, SCISSORS TO SEE WHO GOES FIRST", "LAKUKAN PINGSUT SEBELUM BERMAIN"},
    // The banners of the match, on both players' panels.
    {"banner.first", "WHO PLAYS FIRST?", "SIAPA MAIN DULUAN?"},
    {"banner.first_tap", "TAP HERE TO PLAY FIRST", "KETUK DI SINI UNTUK MAIN DULUAN"},
    {"pingsut.you_begin", "YOU BEGIN", "KAMU MULAI DULUAN"},
    {"pingsut.computer_begins", "COMPUTER BEGINS", "KOMPUTER MULAI DULUAN"},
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
    // Taking a turn back, and hurrying the computer's sowing.
    {"pause.take_back", "TAKE BACK", "BATALKAN"},
    {"hurry.hint", "TAP THE BOARD TO HURRY", "KETUK PAPAN AGAR CEPAT"},
    {"menu.auto_sow_off", "AUTO-SOW: OFF", "SEBAR OTOMATIS: MATI"},
    {"menu.auto_sow_on", "AUTO-SOW: ON", "SEBAR OTOMATIS: NYALA"},
    // The promotional button beside the hand game.
    {"promo.more_games", "MORE GAMES", "GAME LAIN"},
    // The title menu's buttons and headers.
    {"menu.title", "DAKON", "DAKON"},
    {"menu.play", "PLAY", "MAIN"},
    {"menu.how", "HOW TO PLAY", "CARA BERMAIN"},
    {"menu.vs_computer", "VS COMPUTER", "LAWAN KOMPUTER"},
    {"menu.two_players", "2 PLAYERS", "2 PEMAIN"},
    {"menu.easy", "EASY", "MUDAH"},
    {"menu.medium", "MEDIUM", "SEDANG"},
    {"menu.hard", "HARD", "SULIT"},
    {"menu.expert", "EXPERT", "AHLI"},
    {"menu.holes", "HOLES", "LUBANG"},
    {"number.5", "5", "5"},
    {"number.6", "6", "6"},
    {"number.7", "7", "7"},
    {"number.9", "9", "9"},
    {"menu.gameset", "GAME SETUP", "ATUR GAME"},
    {"menu.startplay", "START", "MULAI"},
    {"menu.music", "MUSIC", "MUSIK"},
    {"menu.sound", "SOUND", "SUARA"},
    {"menu.language", "LANGUAGE", "BAHASA"},
    {"menu.about", "ABOUT", "TENTANG"},
    {"header.rival", "CHOOSE RIVAL", "PILIH LAWAN"},
    {"header.difficult", "DIFFICULTY", "KESULITAN"},
    {"header.play_hole", "BOARD SIZE", "UKURAN PAPAN"},
    {"header.ready", "READY?", "SIAP?"},
    {"header.how", "HOW TO PLAY", "CARA BERMAIN"},
    {"header.setting", "SETTINGS", "PENGATURAN"},
    {"header.language", "LANGUAGE", "BAHASA"},
    {"quit.title", "QUIT THE GAME?", "KELUAR DARI GAME?"},
    // The how-to screen.
    {"how.tab_1", "SOWING", "MENABUR"},
    {"how.tab_2", "NEMBAK", "NEMBAK"},
    {"how.tab_3", "MIKUL", "MIKUL"},
    {"how.tutor_play", "PLAY TUTORIAL", "MAIN TUTORIAL"},
    // The about panel.
    {"about.title", "ABOUT DAKON", "TENTANG DAKON"},
    {"about.line_1", "The sowing game of Java, on a carved wooden board.",
     "Permainan menabur dari Jawa, di papan kayu berukir."},
    {"about.line_2", "Sow seed by seed, relay, capture with nembak and mikul.",
     "Tabur biji satu per satu, lanjutkan, tembak dan pikul."},
    {"about.line_3", "Made with care by the dakon team.", "Dibuat dengan sepenuh hati oleh tim dakon."},
    // The game setup panel: the options' labels...
    {"setup.title", "GAME SETUP", "ATUR GAME"},
    {"setup.theme", "Theme", "Tema"},
    {"setup.board", "Board", "Papan"},
    {"setup.seed", "Seed", "Biji"},
    {"setup.direction", "Direction", "Arah Bermain"},
    {"setup.p1color", "P1 Color*", "Warna P1*"},
    {"setup.p2color", "P2 Color*", "Warna P2*"},
    {"setup.mikul", "Mikul", "Mikul"},
    {"setup.ngitung", "Number", "Ngitung"},
    // ...and their values.
    {"theme.0", "Wood", "Kayu"},
    {"board5.0", "Folding Fish", "Ikan Lipat"},
    {"board6.0", "Sparkling Red", "Kilau Corak Merah"},
    {"board6.1", "Sparkling Blue", "Kilau Corak Biru"},
    {"board6.2", "Sparkling Green", "Kilau Corak Hijau"},
    {"board7.0", "Dragon 7", "Naga 7"},
    {"board7.1", "Carved Dragon 7", "Naga 7 Ukir"},
    {"board7.2", "Bright Dragon 7", "Naga 7 Ukir Cerah"},
    {"board7.3", "Black-Red Dragon 7", "Naga 7 Hitam Merah"},
    {"board9.0", "Ancient Wood", "Kayu Kuno"},
    {"seed.0", "White Kecik", "Kecik Putih"},
    {"color.0", "Blue", "Biru"},
    {"color.1", "Red", "Merah"},
    {"color.2", "Green", "hijau"},
    {"color.3", "Yellow", "Kuning"},
    {"color.4", "White", "Putih"},
    {"color.5", "Black", "Hitam"},
    {"color.6", "Pink", "Merah Muda"},
    {"color.7", "Purple", "Ungu"},
    {"direction.right", "Counter Clockwise", "Berlawanan Jarum Jam"},
    {"direction.left", "Clockwise", "Searah Jarum Jam"},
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
