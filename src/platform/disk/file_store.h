// The settings file on disk, in a folder of the application's own. Each save
// writes a temporary file of its own beside it that is then renamed over the
// old one, so a crash or a full disk leaves the old file or the new one,
// never a torn one, even with two copies of the game saving at once.
// A save never destroys a file it could not read: that file is kept aside
// first, under kUnreadFileName.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.h"

namespace dakon {

inline constexpr std::string_view kSettingsFileName = "zomar_data.ini";
// One copy only: a newer file that could not be read replaces the last one.
inline constexpr std::string_view kUnreadFileName = "zomar_data.ini.unread";
// Far beyond any file the game writes. A longer file gives its whole lines
// up to here and counts as not read whole.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{16} << 20;

class FileSettingsStore : public SettingsStore {
 public:
  explicit FileSettingsStore(std::filesystem::path folder);

  bool exists() const override;
  std::optional<std::string> read() override;
  // Leaves the disk alone when the file already holds exactly these bytes.
  // A file that was not read whole, here or by the last read(), is kept
  // aside before it is replaced; when that fails, so does the save.
  bool write(std::string_view bytes) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  bool keep_aside();

  std::filesystem::path folder_;
  std::filesystem::path path_;
  // The file on disk holds what this store could not read.
  bool unread_ = false;
  // Temporary files left by killed saves are looked for once, at the first write.
  bool swept_ = false;
};

}  // namespace dakon
