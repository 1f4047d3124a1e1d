// Every text the game shows, in English and in Indonesian, looked up by key.
// Code names a text by its key through text_id(), which fails to compile for
// a key the table does not have; art that carries words draws them from here
// in the language of the record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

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
    // Why a move stopped, under the turn banner or beside the mover's row;
    // {} is the number of seeds.
    {"reason.empty_hole", "The last seed fell into an empty hole", "Biji terakhir jatuh di lubang kosong"},
    {"reason.nembak", "Nembak: {} seeds captured", "Nembak: {} biji ditembak"},
    {"reason.nembak_one", "Nembak: 1 seed captured", "Nembak: 1 biji ditembak"},
    {"reason.mikul", "Mikul: {} seeds captured", "Mikul: {} biji dipikul"},
    {"reason.mikul_one", "Mikul: 1 seed captured", "Mikul: 1 biji dipikul"},
    {"reason.store_again", "The last seed fell into the store: move again",
     "Biji terakhir masuk lumbung: jalan lagi"},
    {"reason.store_row_empty", "The last seed fell into the store, and the row is empty",
     "Biji terakhir masuk lumbung, dan barisnya kosong"},
    // The how-to pages, beside their pictures; | breaks a line.
    {"how.page_1",
     "Tap one of your holes: all its|seeds go into your hand. Tap each|next cell to drop one seed there:|"
     "your row, your store, then the|other row; its store is skipped.|Last seed in a hole with seeds:|"
     "take them all up and sow on.|In your store: move again.",
     "Ketuk salah satu lubangmu: semua|bijinya masuk ke tanganmu. Ketuk|petak berikutnya untuk menaruh|"
     "satu biji: barismu, lumbungmu,|lalu baris lawan. Lumbung lawan|dilewati. Biji terakhir di lubang|"
     "berisi: ambil semua, tabur lagi.|Di lumbungmu: jalan lagi."},
    {"how.page_2",
     "Your last seed falls into an empty|hole of your own row, and the hole|facing it holds seeds: nembak!|"
     "That seed and all the seeds facing|it go into your store.|If the facing hole is empty,|"
     "the turn simply passes.",
     "Biji terakhirmu jatuh di lubang|kosong di barismu sendiri, dan|lubang di depannya berisi biji:|"
     "nembak! Biji itu dan semua biji|di depannya masuk ke lumbungmu.|Jika lubang di depannya kosong,|"
     "giliran langsung berganti."},
    {"how.page_3",
     "With mikul on in the game setup:|your last seed falls into an empty|hole of the other row, not at|"
     "either end, and both holes beside|it hold seeds: mikul! Both go into|your store; your seed stays.|"
     "Then the turn passes.",
     "Dengan mikul aktif di atur game:|biji terakhirmu jatuh di lubang|kosong di baris lawan, bukan di|"
     "ujung, dan kedua lubang di|sampingnya berisi biji: mikul!|Keduanya masuk ke lumbungmu;|"
     "bijimu tetap di sana. Lalu|giliran berganti."},
    // The guided first match: a line for each new thing, the first time it
    // happens; | breaks a line.
    {"guide.start",
     "You begin. Tap one of your glowing holes|to take up its seeds. Pause to leave at any time.",
     "Kamu mulai. Ketuk salah satu lubangmu yang bersinar|untuk mengambil bijinya. Jeda untuk keluar kapan "
     "saja."},
    {"guide.pick_up", "The seeds are in your hand.|Tap the glowing cell to drop one seed there.",
     "Biji ada di tanganmu.|Ketuk petak yang bersinar untuk menaruh satu biji."},
    {"guide.relay", "The last seed fell into a hole with seeds:|they are all taken up and sown on.",
     "Biji terakhir jatuh di lubang berisi:|semua bijinya diambil dan ditabur lagi."},
    {"guide.store", "The last seed fell into the store:|the same player moves again.",
     "Biji terakhir masuk lumbung:|pemain yang sama jalan lagi."},
    {"guide.nembak",
     "Nembak! The last seed fell into an empty own hole|facing seeds: both go into the store.",
     "Nembak! Biji terakhir jatuh di lubang sendiri yang kosong|di depan biji: keduanya masuk lumbung."},
    {"guide.mikul",
     "Mikul! The last seed fell into an empty middle hole|across: both holes beside it go into the store.",
     "Mikul! Biji terakhir jatuh di lubang tengah lawan yang kosong:|kedua lubang di sampingnya masuk "
     "lumbung."},
    {"guide.hand_over", "The move has stopped, and the turn passes:|now the other player sows.",
     "Langkah berhenti, dan giliran berganti:|sekarang pemain lain menabur."},
    {"guide.round_end",
     "The round is over: a row ran empty and the seeds left|went to their owner's store. The larger store "
     "wins.",
     "Babak selesai: satu baris kosong dan sisa biji masuk|ke lumbung pemiliknya. Lumbung terbesar menang."},
    // How a match is played out: the setup card, and the rounds told on the board and the panels.
    {"setup.format", "Match", "Pertandingan"},
    {"format.one", "One Round", "Satu Babak"},
    {"format.pair", "Fair Pair", "Pasangan Adil"},
    {"format.set3", "Traditional, 3", "Tradisional, 3"},
    {"format.set5", "Traditional, 5", "Tradisional, 5"},
    {"format.set7", "Traditional, 7", "Tradisional, 7"},
    {"format.round", "ROUND", "BABAK"},
    {"format.rounds", "ROUNDS", "BABAK"},
    {"format.of", "OF", "DARI"},
    {"format.total", "TOTAL", "JUMLAH"},
    {"format.next", "NEXT ROUND", "BABAK BERIKUTNYA"},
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

// A text's lines: | breaks a line.
inline std::vector<std::string_view> text_lines(std::string_view words) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at <= words.size();) {
    const std::size_t bar = std::min(words.find('|', at), words.size());
    lines.push_back(words.substr(at, bar - at));
    at = bar + 1;
  }
  return lines;
}

}  // namespace dakon
