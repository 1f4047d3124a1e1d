// The settings file on disk, in a folder of the application's own. Writes go
// to a temporary file beside it that is then renamed over the old one, so a
// crash or a full disk leaves the old file or the new one, never a torn one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.h"

namespace dakon {

inline constexpr std::string_view kSettingsFileName = "zomar_data.ini";
// Far beyond any file the game writes; anything larger is not ours.
inline constexpr std::uintmax_t kSettingsFileLimit = 1 << 20;

class FileSettingsStore : public SettingsStore {
 public:
  explicit FileSettingsStore(std::filesystem::path folder);

  bool exists() const override;
  std::optional<std::string> read() override;
  // Leaves the disk alone when the file already holds exactly these bytes.
  bool write(std::string_view bytes) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

}  // namespace dakon
