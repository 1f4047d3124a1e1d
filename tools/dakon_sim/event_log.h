// The platform's events since the previous dump, held for the next one. A
// frame makes some 600 bytes of them, so a script that dumps after a million
// frames needs 600 MB of events: they are held as the text the dump prints,
// and beyond a few megabytes in an unnamed temporary file, so the run's
// memory stays small whatever the script's length. Past kMostHeld bytes
// (some two million frames without a dump) events are counted instead of
// kept, and the dump's events end with {"frame":F,"kind":"dropped","count":N}:
// F the frame of the first one not kept, N how many.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/headless/json.h"

namespace dakon::sim {

class EventLog {
 public:
  static constexpr std::size_t kInMemory = 4 << 20;
  static constexpr std::uint64_t kMostHeld = std::uint64_t{1} << 30;

  explicit EventLog(std::size_t in_memory = kInMemory, std::uint64_t most_held = kMostHeld)
      : in_memory_(in_memory), most_held_(most_held) {}
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void add(const Json& event);
  void add(const std::vector<Json>& events) {
    for (const Json& e : events) add(e);
  }
  // Writes the held events as the elements of the dump's array (comma
  // between, no brackets) and starts afresh.
  void write(std::ostream& out);

  std::size_t bytes_in_memory() const { return text_.size(); }

 private:
  void spill();

  std::size_t in_memory_;
  std::uint64_t most_held_;
  std::string text_;              // not yet in the file
  std::FILE* file_ = nullptr;     // made when first needed
  bool spilling_failed_ = false;  // no file could be made or written: all in memory
  std::uint64_t in_file_ = 0;     // bytes written to the file
  std::uint64_t held_ = 0;        // bytes held, in memory and in the file
  long dropped_ = 0;
  long first_dropped_frame_ = 0;
};

}  // namespace dakon::sim
