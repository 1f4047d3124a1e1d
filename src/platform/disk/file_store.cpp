#include "platform/disk/file_store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#include <random>
#endif

namespace dakon {
namespace fs = std::filesystem;

namespace {

enum class Found { nothing, whole, cut, unreadable };

// What the settings file holds: nothing (no file, or not a plain file), its
// bytes, its first whole lines when it is longer than the limit, or an
// error that left it unread.
struct Snapshot {
  Found found = Found::nothing;
  std::string bytes;
  FileStamp stamp;
};

Snapshot nothing_read(Found found) {
  Snapshot none;
  none.found = found;
  return none;
}

// Keeps the whole lines of what was read past the limit: half a line could
// read as another value ("shell = 1234" of "shell = 123456789").
Snapshot cut_or_whole(std::string bytes, const FileStamp& stamp) {
  if (bytes.size() <= kSettingsFileLimit) return {Found::whole, std::move(bytes), stamp};
  const auto end = bytes.rfind('\n', kSettingsFileLimit - 1);
  bytes.resize(end == std::string::npos ? 0 : end + 1);
  return {Found::cut, std::move(bytes), stamp};
}

#if defined(__unix__) || defined(__APPLE__)

FileStamp stamp_of(const struct stat& st) {
#if defined(__APPLE__)
  const timespec& written = st.st_mtimespec;
#else
  const timespec& written = st.st_mtim;
#endif
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(written.tv_sec) * 1'000'000'000 + written.tv_nsec};
}

std::optional<FileStamp> stamp_of(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return stamp_of(st);
}

Snapshot snapshot(const fs::path& path) {
  // Opened first and measured after, so a file renamed in meanwhile is still
  // read whole; non-blocking, so a pipe by that name cannot hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nothing_read(errno == ENOENT || errno == ENOTDIR ? Found::nothing : Found::unreadable);
  struct stat st {};
  const bool measured = ::fstat(fd, &st) == 0;
  if (!measured || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nothing_read(measured ? Found::nothing : Found::unreadable);
  }
  // One byte past the limit tells a longer file from one of just the limit.
  std::string bytes(std::min(static_cast<std::size_t>(st.st_size), kSettingsFileLimit) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (done > kSettingsFileLimit) break;
      bytes.resize(std::min(done * 2, kSettingsFileLimit + 1));
    }
    const auto n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return nothing_read(Found::unreadable);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return cut_or_whole(std::move(bytes), stamp_of(st));
}

#else

// Without stat: no file identity, and two calls where a stat is one.
std::optional<FileStamp> stamp_of(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  const auto written = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return FileStamp{0, 0, size, static_cast<std::int64_t>(written.time_since_epoch().count())};
}

Snapshot snapshot(const fs::path& path) {
  std::error_code error;
  const FileStamp stamp = stamp_of(path).value_or(FileStamp{});
  if (!fs::is_regular_file(path, error)) {
    const bool absent = !error || error == std::errc::no_such_file_or_directory;
    return nothing_read(absent ? Found::nothing : Found::unreadable);
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return nothing_read(Found::unreadable);
  std::string bytes(kSettingsFileLimit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return nothing_read(Found::unreadable);
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return cut_or_whole(std::move(bytes), stamp);
}

#endif

// Every save writes a temporary file of its own, so that two copies of the
// game saving at once never write into the file the other is renaming.
constexpr std::string_view kTempSuffix = ".tmp";

struct TempFile {
  fs::path path;
  FileStamp stamp;  // a rename keeps it
};

// Writes the bytes to a new file beside `path` and forces them to the disk
// before the rename makes them the settings file; without the flush a power
// cut could leave it empty. Gives the file, or nothing when it failed.
std::optional<TempFile> write_temp(const fs::path& path, std::string_view bytes) {
#if defined(__unix__) || defined(__APPLE__)
  std::string name = path.string();
  name += kTempSuffix;
  name += "-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return std::nullopt;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  struct stat st {};
  const bool synced = done == bytes.size() && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  if (::close(fd) != 0 || !synced) {
    ::unlink(name.c_str());
    return std::nullopt;
  }
  return TempFile{name, stamp_of(st)};
#else
  fs::path name = path;
  name += std::string(kTempSuffix) + "-" + std::to_string(std::random_device{}());
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  const auto stamp = stamp_of(name);
  if (out && stamp) return TempFile{name, *stamp};
  std::error_code error;
  fs::remove(name, error);
  return std::nullopt;
#endif
}

// The names write_temp gives: mkstemp's six letters and digits, or the
// decimal number where there is no mkstemp; earlier builds used the bare
// suffix. Anything else by a like name is someone's own file.
bool is_temp_name(std::string_view name, std::string_view file) {
  const std::string prefix = std::string(file) + std::string(kTempSuffix);
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  if (name.empty()) return true;
  if (name.front() != '-') return false;
  name.remove_prefix(1);
  const auto alnum = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.size() == 6 && std::all_of(name.begin(), name.end(), alnum)) return true;
  return !name.empty() && name.size() <= 10 && std::all_of(name.begin(), name.end(), digit);
}

// A save killed before its rename leaves its temporary file behind. One
// untouched for an hour belongs to no save still running; a younger one may,
// and is left alone.
void remove_stale_temps(const fs::path& folder, std::string_view file) {
  constexpr auto kStale = std::chrono::hours(1);
  const auto now = fs::file_time_type::clock::now();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!is_temp_name(it->path().filename().string(), file)) continue;
    std::error_code entry_error;
    if (!it->is_regular_file(entry_error)) continue;
    const auto written = it->last_write_time(entry_error);
    if (!entry_error && now - written > kStale) fs::remove(it->path(), entry_error);
  }
}

// Holds the folder's lock while it lives, so that the saves of two copies of
// the game come one after the other. It waits a moment for the other copy's
// save to end; a lock held longer (a copy stopped in a debugger, a file system
// without locks) is no reason to lose this save, which then goes ahead.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    constexpr int kTries = 500;  // about half a second
    for (int tries = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; ++tries) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || tries == kTries) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
#else
    (void)folder;
#endif
  }
  ~FolderLock() {
#if defined(__unix__) || defined(__APPLE__)
    if (fd_ >= 0) ::close(fd_);  // and the lock goes with it
#endif
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

FileSettingsStore::FileSettingsStore(fs::path folder, std::string_view name)
    : folder_(std::move(folder)), name_(name), path_(folder_ / name_) {}

bool FileSettingsStore::exists() const {
  std::error_code error;
  return fs::is_regular_file(path_, error);
}

std::optional<std::string> FileSettingsStore::read() {
  Snapshot current = snapshot(path_);
  if (current.found == Found::cut || current.found == Found::unreadable) unread_ = true;
  if (current.found == Found::nothing || current.found == Found::unreadable) {
    last_.reset();
    return std::nullopt;
  }
  last_ = current.bytes;
  return std::move(current.bytes);
}

// A hard link keeps the unread file under the other name at no cost, and
// needs no right to read it; where links are not to be had the file itself
// moves aside, and the new one follows it in a moment.
bool FileSettingsStore::keep_aside() {
  const fs::path aside = folder_ / (name_ + ".unread");
  std::error_code error;
  // Gone already (moved aside by a save that then failed): the copy kept
  // is the only one left.
  if (!fs::exists(fs::symlink_status(path_, error))) return true;
  fs::remove(aside, error);
  fs::create_hard_link(path_, aside, error);
  if (!error) return true;
  fs::rename(path_, aside, error);
  return !error || error == std::errc::no_such_file_or_directory;
}

bool FileSettingsStore::unchanged_since_written() const {
  return known_stamp_ && !unread_ && stamp_of(path_) == known_stamp_;
}

bool FileSettingsStore::write(std::string_view bytes) {
  // One stat tells whether the file is still what this store last saw it
  // hold; then it need not be read.
  if (unchanged_since_written()) return bytes == known_ || replace(bytes);
  const Snapshot current = snapshot(path_);
  if (current.found == Found::whole && current.bytes == bytes) {
    // Nothing on disk is left unread once it holds what this save would write.
    unread_ = false;
    known_.assign(bytes);
    known_stamp_ = current.stamp;
    last_ = known_;
    return true;
  }
  if (current.found == Found::cut || current.found == Found::unreadable) unread_ = true;
  return replace(bytes);
}

bool FileSettingsStore::remove() {
  std::error_code error;
  const bool removed = fs::remove(path_, error) || !error;
  unread_ = false;
  known_.clear();
  known_stamp_.reset();
  last_.reset();
  return removed;
}

bool FileSettingsStore::set_aside() {
  std::error_code error;
  const fs::path aside = folder_ / (name_ + ".unread");
  fs::remove(aside, error);
  fs::rename(path_, aside, error);
  unread_ = false;
  known_.clear();
  known_stamp_.reset();
  last_.reset();
  return !error || error == std::errc::no_such_file_or_directory;
}

bool FileSettingsStore::take_in(std::string_view bytes) {
  std::optional<std::string> counted_from = last_;
  const bool written = write(bytes);
  last_ = std::move(counted_from);
  return written;
}

bool FileSettingsStore::update(const Merge& merge) {
  // The match saves on every frame of its result: while the file is as this
  // store wrote it, it is not read, and no lock is taken for a save that
  // changes nothing.
  if (unchanged_since_written()) {
    const Update next = merge(known_, last_);
    last_ = known_;
    if (next.bytes == known_) return true;
    const FolderLock lock(folder_);
    if (unchanged_since_written()) return replace(next.bytes);
    // Another copy saved in between: what it wrote is merged in below.
    return merge_and_replace(merge);
  }
  std::error_code error;
  fs::create_directories(folder_, error);  // a folder to lock
  const FolderLock lock(folder_);
  return merge_and_replace(merge);
}

bool FileSettingsStore::merge_and_replace(const Merge& merge) {
  const Snapshot current = snapshot(path_);
  if (current.found == Found::cut || current.found == Found::unreadable) unread_ = true;
  std::optional<std::string_view> found;
  if (current.found == Found::whole || current.found == Found::cut) found = current.bytes;
  const Update next = merge(found, last_);
  // The record now counts from what was found, whether or not the write succeeds.
  if (found) {
    last_.emplace(*found);
  } else {
    last_.reset();
  }
  if (found && next.keep_found) unread_ = true;
  if (current.found == Found::whole && !unread_ && current.bytes == next.bytes) {
    known_ = next.bytes;
    known_stamp_ = current.stamp;
    return true;
  }
  return replace(next.bytes);
}

bool FileSettingsStore::replace(std::string_view bytes) {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (!swept_) {
    remove_stale_temps(folder_, name_);
    swept_ = true;
  }
  const auto temp = write_temp(path_, bytes);
  if (!temp) return false;
  if (unread_ && !keep_aside()) {
    fs::remove(temp->path, error);
    return false;
  }
  fs::rename(temp->path, path_, error);
  if (error) {
    fs::remove(temp->path, error);
    return false;
  }
  unread_ = false;
  known_.assign(bytes);
  known_stamp_ = temp->stamp;
  last_ = known_;
  return true;
}

namespace {

// A plain file name of letters, digits, dots, dashes and underscores, and
// not the settings file's own: nothing that leads out of the folder.
bool plain_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.' || name == kSettingsFileName) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '-' || c == '_';
  });
}

constexpr std::uintmax_t kMostBeside = 64 * 1024;

}  // namespace

std::optional<std::string> FileSettingsStore::read_beside(std::string_view name) {
  if (!plain_name(name)) return std::nullopt;
  const fs::path file = folder_ / name;
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error || size > kMostBeside) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in) return std::nullopt;
  return bytes;
}

bool FileSettingsStore::write_beside(std::string_view name, std::string_view bytes) {
  if (!plain_name(name) || bytes.size() > kMostBeside) return false;
  std::error_code error;
  fs::create_directories(folder_, error);
  const fs::path file = folder_ / name;
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(temp, error);
      return false;
    }
  }
  fs::rename(temp, file, error);
  if (!error) return true;
  fs::remove(temp, error);
  return false;
}

}  // namespace dakon
