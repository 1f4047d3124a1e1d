// The settings file on disk, in a folder of the application's own. Each save
// writes a temporary file of its own beside it that is then renamed over the
// old one, so a crash or a full disk leaves the old file or the new one,
// never a torn one, even with two copies of the game saving at once. A save
// reads, merges and replaces the file while it holds a lock on the folder,
// so that the other copy's save comes wholly before or after it.
// A save never destroys a file it could not read: that file is kept aside
// first, under kUnreadFileName.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.h"

namespace dakon {

inline constexpr std::string_view kSettingsFileName = "zomar_data.ini";
// One copy only: a newer file that could not be read replaces the last one.
inline constexpr std::string_view kUnreadFileName = "zomar_data.ini.unread";
// How the players like their matches played out, beside the settings file.
inline constexpr std::string_view kFormatFileName = "match_format.ini";
// Far beyond any file the game writes. A longer file gives its whole lines
// up to here and counts as not read whole.
inline constexpr std::size_t kSettingsFileLimit = std::size_t{16} << 20;

// A file as one stat sees it: which file it is, its size, when it was last
// written. A file replaced by a rename is another file.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t written_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

class FileSettingsStore : public SettingsStore {
 public:
  // `name` is the file's name in the folder; a file not read whole is kept
  // aside as the name with ".unread" after it.
  explicit FileSettingsStore(std::filesystem::path folder, std::string_view name = kSettingsFileName);

  bool exists() const override;
  // A file longer than the limit gives its whole lines up to it.
  std::optional<std::string> read() override;
  // Leaves the disk alone when the file already holds exactly these bytes;
  // while the file is unchanged since this store last wrote it, one stat
  // tells so without reading it. A file that was not read whole, here or by
  // the last read(), is kept aside before it is replaced; when that fails,
  // so does the save.
  bool write(std::string_view bytes) override;
  // As write(), with the bytes made from the file as it stands; a merge that
  // finds the file was not read whole keeps it aside too.
  bool update(const Merge& merge) override;
  // Puts in place of the file what another copy saved elsewhere (the
  // browser's other tab), as write() would, while this store's next save
  // still counts its copy's shells from the bytes it last read or wrote.
  bool take_in(std::string_view bytes);
  // The file goes; nothing else of the folder does.
  bool remove();
  // The file is kept aside at once, as one not read whole would be before a save.
  bool set_aside();

  // A file of that plain name beside the settings file, no larger than a
  // small file of choices needs; written to a file beside it and renamed over.
  std::optional<std::string> read_beside(std::string_view name) override;
  bool write_beside(std::string_view name, std::string_view bytes) override;

  const std::filesystem::path& path() const { return path_; }

 private:
  bool replace(std::string_view bytes);
  bool merge_and_replace(const Merge& merge);
  bool keep_aside();
  // Whether the file is as this store last wrote it, by one stat.
  bool unchanged_since_written() const;

  std::filesystem::path folder_;
  std::string name_;
  std::filesystem::path path_;
  // The file on disk holds what this store could not read.
  bool unread_ = false;
  // Temporary files left by killed saves are looked for once, at the first write.
  bool swept_ = false;
  // The bytes the file held when this store last wrote them (or found them
  // there), and the file as a stat saw it then.
  std::string known_;
  std::optional<FileStamp> known_stamp_;
  // The bytes this store last read or wrote, which a merge starts from.
  std::optional<std::string> last_;
};

}  // namespace dakon
