// Recorded demos: a session of the game as the seed of its random streams,
// the display size, the settings file as it was at the start and every
// frame's input. Replayed through the same frame stepper on the headless
// platform, a demo runs the same frames byte for byte, so a player's bug
// report becomes a test and a benchmark.
//
// The file is text: a header (with a "match HEX" line only when a saved
// match was there at the start), then one line a frame ("X Y BUTTONS", runs of
// equal frames folded as "X Y BUTTONS *COUNT") and "display W H" where the
// display changed before the frames that follow. BUTTONS holds the pointer's
// buttons, the back key, the turned-away flag and the keys of play as bits;
// a demo made before the keys existed reads as it always did.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace dakon {

struct DemoFrame {
  InputFrame input;
  DisplaySize display;
};

// Equal frames in a row, held once as the file holds them.
struct DemoRun {
  DemoFrame frame;
  long count = 1;
};

struct Demo {
  std::uint64_t seed = 1;
  DisplaySize display;
  std::optional<std::string> settings;  // the settings file's bytes; nothing when there was none
  std::optional<std::string> match;     // the saved match's file, when there was one
  // The choices file beside it, written only when there was one, so a demo
  // of a session that had none reads as it always did.
  std::optional<std::string> choices;
  // The match format's file likewise: a set recorded replays as a set.
  std::optional<std::string> format;
  std::vector<DemoRun> runs;
  long frames = 0;  // the runs' counts added up
};

// What a demo read from a file may hold: a day of play at 60 frames a
// second, far beyond any session a player records; displays no larger than
// the headless runs draw; lines no longer than a settings file of half a
// megabyte needs.
inline constexpr long kMostDemoFrames = 24L * 60 * 60 * 60;
inline constexpr int kMostDisplaySide = 16384;
inline constexpr std::size_t kMostDemoLine = 1 << 20;

enum class Line { read, end, too_long };
// The next line without its newline, read no further than `most` characters,
// so that a stream with no newline (a device, a binary file) cannot fill the memory.
Line read_line(std::istream& in, std::string& line, std::size_t most);

// Whether the stream starts as a demo does (the stream is left where it was).
bool looks_like_demo(std::istream& in);
// The demo, or nothing with the reason in `error`.
std::optional<Demo> read_demo(std::istream& in, std::string& error);

class DemoWriter {
 public:
  // Writes the header at once.
  DemoWriter(std::ostream& out, std::uint64_t seed, DisplaySize display,
             const std::optional<std::string>& settings, const std::optional<std::string>& match = {},
             const std::optional<std::string>& choices = std::nullopt,
             const std::optional<std::string>& format = std::nullopt);
  ~DemoWriter();
  DemoWriter(const DemoWriter&) = delete;
  DemoWriter& operator=(const DemoWriter&) = delete;

  void frame(const InputFrame& input, DisplaySize display);
  // Writes what is held back and flushes the stream.
  void flush();

 private:
  void write_held();

  std::ostream& out_;
  DisplaySize written_display_;
  std::optional<DemoFrame> held_;
  long held_count_ = 0;
  long lines_ = 0;
};

// The input of a platform, recorded into a demo as each frame reads it.
class RecordingInput : public Input {
 public:
  RecordingInput(Input& inner, const Device& device, DemoWriter& writer)
      : inner_(inner), device_(device), writer_(writer) {}

  void begin_frame() override;
  const InputFrame& input() const override { return inner_.input(); }
  void end_frame() override { inner_.end_frame(); }
  bool closed() const override { return inner_.closed(); }

 private:
  Input& inner_;
  const Device& device_;
  DemoWriter& writer_;
};

}  // namespace dakon
