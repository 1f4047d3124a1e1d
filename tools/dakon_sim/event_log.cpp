#include "dakon_sim/event_log.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

namespace dakon::sim {
namespace {

// An unnamed file in the temporary folder: it is gone from the folder at
// once and from the disk when closed, also when the run is killed.
std::FILE* unnamed_file() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "dakon-sim-events-XXXXXX").string();
  if (error) return nullptr;
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  ::unlink(pattern.c_str());
  std::FILE* file = ::fdopen(fd, "w+b");
  if (!file) ::close(fd);
  return file;
}

}  // namespace

EventLog::~EventLog() {
  if (file_) std::fclose(file_);
}

void EventLog::add(const Json& event) {
  std::string text = event.dump();
  const std::uint64_t bytes = text.size() + 1;
  if (dropped_ > 0 || held_ + bytes > most_held_) {
    if (dropped_++ == 0) first_dropped_frame_ = event["frame"].is_number() ? event["frame"].get<long>() : 0;
    return;
  }
  if (held_ > 0) text_ += ',';
  text_ += text;
  held_ += bytes;
  if (text_.size() >= in_memory_) spill();
}

void EventLog::spill() {
  if (!file_ && !spilling_failed_) {
    file_ = unnamed_file();
    spilling_failed_ = !file_;
  }
  if (!file_ || spilling_failed_) return;  // held in memory, then
  if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) {
    // The disk is full: what the file held before stays there, the rest in memory.
    spilling_failed_ = true;
    return;
  }
  in_file_ += text_.size();
  text_.clear();
}

void EventLog::write(std::ostream& out) {
  if (file_ && in_file_ > 0) {
    std::fflush(file_);
    std::rewind(file_);
    char chunk[1 << 16];
    std::uint64_t left = in_file_;
    while (left > 0) {
      const std::size_t n = std::fread(chunk, 1, left < sizeof chunk ? left : sizeof chunk, file_);
      if (n == 0) break;
      out.write(chunk, static_cast<std::streamsize>(n));
      left -= n;
    }
    std::rewind(file_);
    if (::ftruncate(::fileno(file_), 0) != 0) {
      std::fclose(file_);
      file_ = nullptr;
    }
  }
  spilling_failed_ = false;
  out << text_;
  if (dropped_ > 0) {
    Json marker = Json::object();
    marker["frame"] = first_dropped_frame_;
    marker["kind"] = "dropped";
    marker["count"] = dropped_;
    out << (held_ > 0 ? "," : "") << marker.dump();
  }
  text_.clear();
  held_ = in_file_ = 0;
  dropped_ = 0;
  first_dropped_frame_ = 0;
}

}  // namespace dakon::sim
