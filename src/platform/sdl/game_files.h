// Where the game finds its files: the artwork from the binary's own place
// (an install under any prefix, or the build tree, which is laid out as one),
// never from the working folder; the fonts from the system's font packages.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace dakon {

using FileTest = std::function<bool(const std::string& path)>;

// The folders that may hold the artwork, in the order they are tried, each
// ending in '/': the data folder relative to the binary at `base_path` (its
// folder, as SDL_GetBasePath gives it; none when empty), then the install
// prefix's, as compiled in.
std::vector<std::string> data_folder_candidates(const std::string& base_path);
// The first candidate that holds images/; the last one when none does, so
// that what is missing is named where it was looked for.
std::string pick_data_folder(const std::vector<std::string>& candidates, const FileTest& is_folder);
// The game's data folder, found on the first call.
const std::string& data_folder();

// A font file per FontFace; empty where no file was found.
using FontFiles = std::array<std::string, 4>;

// Each face's file, or the first stand-in that is there, looked for in each
// of the font folders in turn (each ending in '/').
FontFiles find_fonts(const std::vector<std::string>& font_folders, const FileTest& is_file);
// One line for the log: the file each face uses, and for a face that has
// none of its own what stands in and which package would bring it.
std::string describe_fonts(const FontFiles& fonts);
// The fonts/ folders of the freedesktop data folders ($XDG_DATA_DIRS, or
// /usr/local/share and /usr/share), where Debian's font packages put theirs.
std::vector<std::string> system_font_folders(const char* xdg_data_dirs);
// The game's fonts, found on the first call.
const FontFiles& game_fonts();

}  // namespace dakon
