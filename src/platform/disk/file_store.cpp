#include "platform/disk/file_store.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dakon {
namespace fs = std::filesystem;

FileSettingsStore::FileSettingsStore(fs::path folder)
    : folder_(std::move(folder)), path_(folder_ / kSettingsFileName) {}

bool FileSettingsStore::exists() const {
  std::error_code error;
  return fs::is_regular_file(path_, error);
}

std::optional<std::string> FileSettingsStore::read() {
  std::error_code error;
  const auto size = fs::file_size(path_, error);
  if (error || size > kSettingsFileLimit) return std::nullopt;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

namespace {

// Writes the bytes and forces them to the disk before the rename makes them
// the settings file; without the flush a power cut could leave it empty.
bool write_durably(const fs::path& path, std::string_view bytes) {
#if defined(__unix__) || defined(__APPLE__)
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
#else
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
#endif
}

}  // namespace

bool FileSettingsStore::write(std::string_view bytes) {
  if (auto current = read(); current && *current == bytes) return true;
  std::error_code error;
  fs::create_directories(folder_, error);
  fs::path temp = path_;
  temp += ".tmp";
  if (!write_durably(temp, bytes)) {
    fs::remove(temp, error);
    return false;
  }
  fs::rename(temp, path_, error);
  if (error) {
    fs::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace dakon
