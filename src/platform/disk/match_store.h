// The saved match on disk, beside the settings file in the same folder and
// written the same way: a file of its own renamed over the old one, so a
// kill at any moment leaves the old match or the new one, never a torn one.
// A file the game refuses is moved aside as kMatchUnreadName.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/platform.h"
#include "platform/disk/file_store.h"

namespace dakon {

inline constexpr std::string_view kMatchFileName = "saved_match.txt";
inline constexpr std::string_view kMatchUnreadName = "saved_match.txt.unread";

class FileMatchStore : public MatchStore {
 public:
  explicit FileMatchStore(std::filesystem::path folder) : file_(std::move(folder), kMatchFileName) {}

  std::optional<std::string> read() override { return file_.read(); }
  bool write(std::string_view bytes) override { return file_.write(bytes); }
  void remove() override { file_.remove(); }
  void set_aside() override { file_.set_aside(); }

  const std::filesystem::path& path() const { return file_.path(); }

 private:
  FileSettingsStore file_;
};

}  // namespace dakon
