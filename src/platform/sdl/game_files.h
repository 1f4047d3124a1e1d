// Where the game finds its files: the artwork from the binary's own place
// (an install under any prefix, or the build tree, which is laid out as one),
// never from the working folder; the fonts from the system's font packages.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image_catalogue.h"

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

// What keeps an SVG text from being drawn whole: a document that stops before
// its end (a file cut short: the rasterizer would draw what comes before and
// leave the rest out without a word), tags that do not close in order, or a
// root that is no <svg>. Nothing when it is sound.
std::optional<std::string> svg_fault(std::string_view svg);
// One line per picture file of the catalogue in `images_folder` that is
// there but cannot be drawn whole (svg_fault); missing files are left to the
// check of their sizes. Cheap enough for every start (a few milliseconds for
// all the art: one pass over each file's text, where the rasterizer's parse
// of them all would take a fifth of a second).
std::vector<std::string> picture_faults(const ImageCatalogue& images, const std::string& images_folder);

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
