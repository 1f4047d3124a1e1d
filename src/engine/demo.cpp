/*
 * Turns a session's per-frame input into lines of text and reads such text back into runs of
 * frames. DemoWriter puts out the header, then holds the latest frame and counts its repeats, so a
 * line is written only when the input or the display size changes, or on a flush. RecordingInput
 * feeds it one frame for each begin_frame. read_demo takes the header lines in the order the
 * writer puts them out, then expands each frame line through set_buttons, the inverse of
 * button_bits, so those two must change together.
 */
#include "engine/demo.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace dakon {
namespace {

constexpr std::string_view kMagic = "dakon-demo 1";
// Every line is flushed as it is written: lines come only when the input
// changes, so this costs little, and a crash or a reader of the growing file
// loses none of them.
constexpr long kFlushLines = 1;

// Each button as three bits: held, went down, went up; the back key last;
// then whether the player had turned away; then the keys of play, three
// bits each, and the hole a digit key aimed at (four bits). Older demos
// never set the bits past the first thirteen, so they read as they did.
constexpr int kHiddenBit = 12;
// Three bits for each of the four button states and one for the flag fill bits 0 to 12, so the
// keys start at 13.
constexpr int kKeysBit = 13;
constexpr int kHoleKeyBit = kKeysBit + 3 * kPlayKeys;
// One more than the largest value the layout can hold; read_demo refuses anything from here up, so
// a new field has to raise it.
constexpr std::int64_t kAllBits = std::int64_t{1} << (kHoleKeyBit + 4);

// A button on the frame it goes down is both held and pressed, 1 + 2 = 3; on the frame it comes up
// it is usually just 4.
std::int64_t state_bits(const ButtonState& b) {
  return (b.down ? 1 : 0) | (b.pressed ? 2 : 0) | (b.released ? 4 : 0);
}
ButtonState state_of(std::int64_t bits) {
  return ButtonState{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// The back key is the fourth state, at bits 9 to 11: newly pressed it gives 3 << 9 = 1536, and
// with the hidden flag 1536 + 4096 = 5632.
std::int64_t button_bits(const InputFrame& f) {
  std::int64_t bits = f.hidden ? std::int64_t{1} << kHiddenBit : 0;
  const ButtonState* states[] = {&f.buttons[0], &f.buttons[1], &f.buttons[2], &f.back};
  for (int i = 0; i < 4; ++i) bits |= state_bits(*states[i]) << (3 * i);
  for (int i = 0; i < kPlayKeys; ++i) bits |= state_bits(f.keys[i]) << (kKeysBit + 3 * i);
  bits |= static_cast<std::int64_t>(f.hole_key & 15) << kHoleKeyBit;
  return bits;
}

// Reads the fields at the shifts button_bits wrote them to; state_of masks off the bits above its
// three, so the shifted value needs no trimming.
void set_buttons(InputFrame& f, std::int64_t bits) {
  ButtonState* states[] = {&f.buttons[0], &f.buttons[1], &f.buttons[2], &f.back};
  for (int i = 0; i < 4; ++i) *states[i] = state_of(bits >> (3 * i));
  f.hidden = ((bits >> kHiddenBit) & 1) != 0;
  for (int i = 0; i < kPlayKeys; ++i) f.keys[i] = state_of(bits >> (kKeysBit + 3 * i));
  f.hole_key = static_cast<int>((bits >> kHoleKeyBit) & 15);
}

// Compares buttons by their packed form, so two frames count as equal when the file would hold the
// same bits for them. Positions must match exactly, since a folded run replays one position for
// all its frames.
bool same(const DemoFrame& a, const DemoFrame& b) {
  return a.input.x == b.input.x && a.input.y == b.input.y && button_bits(a.input) == button_bits(b.input) &&
         a.display.w == b.display.w && a.display.h == b.display.h;
}

// Enough digits that a position reads back to the same double.
std::string number(double v) {
  // The longest text %.17g gives for a finite double is 24 characters, such as
  // -1.7976931348623157e+308, so 32 leaves room for the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

std::string hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, because a byte of 128 or more held in a signed char would shift to a negative index.
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// Gives nothing for an odd length or a character that is no hex digit. Empty text gives an empty
// string, which keeps an empty file apart from no file.
std::optional<std::string> unhex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [ptr, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // Both tests are needed: "g1" fails outright, while "1g" parses as 1 and stops a character
    // early.
    if (error != std::errc{} || ptr != text.data() + i + 2) return std::nullopt;
    out += static_cast<char>(value);
  }
  return out;
}

// Succeeds only when the whole text is the number: "12x", a leading space, a plus sign or a value
// too large for T all fail.
template <class T>
bool parse(std::string_view text, T& out) {
  const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && ptr == text.data() + text.size();
}

// strtod also accepts "inf" and "nan" and turns an overflow into infinity; the isfinite test keeps
// these out of the pointer position.
bool parse_real(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool display_size(int w, int h) { return w > 0 && h > 0 && w <= kMostDisplaySide && h <= kMostDisplaySide; }

}  // namespace

Line read_line(std::istream& in, std::string& line, std::size_t most) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || !in.good()) return Line::end;
  for (;;) {
    const auto c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Reading straight from the buffer leaves the stream's state alone, so the end is marked by
      // hand. A last line without a newline is still returned, and the next call then reports the
      // end.
      in.setstate(std::ios::eofbit);
      return line.empty() ? Line::end : Line::read;
    }
    if (c == '\n') return Line::read;
    // Tested after the newline, so a line of exactly `most` characters passes. The character that
    // goes over has already been taken from the stream.
    if (line.size() == most) return Line::too_long;
    line += static_cast<char>(c);
  }
}

bool looks_like_demo(std::istream& in) {
  const auto at = in.tellg();
  std::string line;
  const bool demo = read_line(in, line, kMagic.size()) == Line::read && line == kMagic;
  // A short stream may have hit its end, so the state is cleared before seeking back. The stream
  // has to be seekable for this to work.
  in.clear();
  in.seekg(at);
  return demo;
}

std::optional<Demo> read_demo(std::istream& in, std::string& error) {
  Demo demo;
  std::string line;
  int number_of_line = 0;
  // The result is a bare nullopt, so `return fail(...)` serves as the function's failed return
  // while the reason goes out through `error`.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number_of_line) + ": " + why;
    return std::nullopt;
  };
  bool too_long = false;
  auto next = [&]() {
    // Counted before the read, so a message about a missing line names the place where it should
    // have stood.
    ++number_of_line;
    const Line read = read_line(in, line, kMostDemoLine);
    too_long = read == Line::too_long;
    return read == Line::read;
  };
  auto longer = [&] { return fail("longer than " + std::to_string(kMostDemoLine) + " characters"); };
  if (!next() || line != kMagic) {
    if (too_long) return longer();
    return fail("not a demo (it must begin with \"" + std::string(kMagic) + "\")");
  }
  std::string word;
  if (!next() || !line.starts_with("seed ") || !parse(std::string_view(line).substr(5), demo.seed))
    return too_long ? longer() : fail("wants \"seed N\"");
  if (!next()) return too_long ? longer() : fail("wants \"display W H\"");
  {
    std::istringstream d(line);
    if (!(d >> word >> demo.display.w >> demo.display.h) || word != "display" ||
        !display_size(demo.display.w, demo.display.h))
      return fail("wants \"display W H\" (1 to " + std::to_string(kMostDisplaySide) + " pixels each)");
  }
  if (!next() || !line.starts_with("settings "))
    return too_long ? longer() : fail("wants \"settings HEX\" or \"settings none\"");
  // With "none" the settings stay unset, while "settings " with nothing after it yields a settings
  // file of zero bytes.
  if (line != "settings none") {
    demo.settings = unhex(std::string_view(line).substr(9));
    if (!demo.settings) return fail("the settings are not hexadecimal bytes");
  }
  if (!next()) return too_long ? longer() : fail("wants \"frames\"");
  // The files kept beside the settings, each on a line of its own when there was one, in this order.
  struct Beside {
    std::string_view word;
    std::optional<std::string> Demo::*file;
    const char* unreadable;
  };
  // Each word is tried once, in this order, against the current line, and a match moves on to the
  // next line. A repeated or misplaced line is therefore left over and fails the "frames" test
  // below.
  for (const Beside& b : {Beside{"match ", &Demo::match, "the saved match is not hexadecimal bytes"},
                          Beside{"choices ", &Demo::choices, "the choices are not hexadecimal bytes"},
                          Beside{"format ", &Demo::format, "the match format is not hexadecimal bytes"}}) {
    if (!line.starts_with(b.word)) continue;
    demo.*b.file = unhex(std::string_view(line).substr(b.word.size()));
    if (!(demo.*b.file)) return fail(b.unreadable);
    if (!next()) return too_long ? longer() : fail("wants \"frames\"");
  }
  if (line != "frames") return too_long ? longer() : fail("wants \"frames\"");
  // Carried from frame to frame: a display line changes it for the frames after it until the next
  // such line.
  DisplaySize display = demo.display;
  while (next()) {
    std::istringstream f(line);
    std::vector<std::string> parts;
    for (std::string p; f >> p;) parts.push_back(p);
    if (parts.empty()) continue;
    if (parts[0] == "display") {
      if (parts.size() != 3 || !parse(parts[1], display.w) || !parse(parts[2], display.h) ||
          !display_size(display.w, display.h))
        return fail("wants \"display W H\" (1 to " + std::to_string(kMostDisplaySide) + " pixels each)");
      continue;
    }
    DemoFrame frame;
    frame.display = display;
    std::int64_t bits = 0;
    long count = 1;
    // The sign and range are checked before the shift that takes out the hole digit; its four bits
    // could hold up to 15, but only 0 to 9 are accepted.
    if (parts.size() < 3 || parts.size() > 4 || !parse_real(parts[0], frame.input.x) ||
        !parse_real(parts[1], frame.input.y) || !parse(parts[2], bits) || bits < 0 || bits >= kAllBits ||
        ((bits >> kHoleKeyBit) & 15) > 9)
      return fail("wants \"X Y BUTTONS\" or \"X Y BUTTONS *COUNT\"");
    if (parts.size() == 4 && (parts[3].size() < 2 || parts[3][0] != '*' ||
                              !parse(std::string_view(parts[3]).substr(1), count) || count < 1))
      return fail("wants \"*COUNT\" after the buttons");
    // Written as a subtraction so that a huge count cannot overflow the sum. With 5183999 frames
    // read, 1 more is allowed and *2 is refused.
    if (count > kMostDemoFrames - demo.frames)
      return fail("more than " + std::to_string(kMostDemoFrames) + " frames (a day of play)");
    set_buttons(frame.input, bits);
    demo.runs.push_back({frame, count});
    demo.frames += count;
  }
  // The loop stops alike at the end of the stream and at an overlong line; only the flag tells
  // them apart.
  if (too_long) return longer();
  return demo;
}

// The optional files get a line only when present, and in the order read_demo tries them.
DemoWriter::DemoWriter(std::ostream& out, std::uint64_t seed, DisplaySize display,
                       const std::optional<std::string>& settings, const std::optional<std::string>& match,
                       const std::optional<std::string>& choices, const std::optional<std::string>& format)
    : out_(out), written_display_(display) {
  out_ << kMagic << '\n'
       << "seed " << seed << '\n'
       << "display " << display.w << ' ' << display.h << '\n'
       << "settings " << (settings ? hex(*settings) : "none") << '\n';
  if (match) out_ << "match " << hex(*match) << '\n';
  if (choices) out_ << "choices " << hex(*choices) << '\n';
  if (format) out_ << "format " << hex(*format) << '\n';
  out_ << "frames\n";
  out_.flush();
}

DemoWriter::~DemoWriter() { flush(); }

// Three equal frames and then a different one write a single line ending in *3 when the different
// one arrives. Until then, or until a flush, the held run is not in the stream.
void DemoWriter::frame(const InputFrame& input, DisplaySize display) {
  const DemoFrame now{input, display};
  if (held_ && same(*held_, now)) {
    ++held_count_;
    return;
  }
  write_held();
  held_ = now;
  held_count_ = 1;
}

void DemoWriter::write_held() {
  if (!held_) return;
  // The display line has to come before the frame it applies to, as the reader applies it only to
  // later frames.
  if (held_->display.w != written_display_.w || held_->display.h != written_display_.h) {
    out_ << "display " << held_->display.w << ' ' << held_->display.h << '\n';
    written_display_ = held_->display;
  }
  out_ << number(held_->input.x) << ' ' << number(held_->input.y) << ' ' << button_bits(held_->input);
  if (held_count_ > 1) out_ << " *" << held_count_;
  out_ << '\n';
  held_.reset();
  if (++lines_ % kFlushLines == 0) out_.flush();
}

// Writing empties the held frame, so an equal frame afterwards starts a new line; the run is split
// but the frame total stays the same.
void DemoWriter::flush() {
  write_held();
  out_.flush();
}

void RecordingInput::begin_frame() {
  // The inner input goes first, so that input() and closed() speak of the frame now beginning.
  inner_.begin_frame();
  // The frame that closes the window never runs, so it is not part of the session.
  if (!inner_.closed()) writer_.frame(inner_.input(), device_.display());
}

}  // namespace dakon
