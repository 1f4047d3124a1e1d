#include "platform/sdl/game_files.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/draw_list.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

bool is_folder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool is_file(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// A font file below a fonts/ folder, where its Debian package puts it.
struct FontFile {
  std::string_view path;
  std::string_view package;
};
constexpr FontFile kDejaVuSans{"truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
constexpr FontFile kDejaVuBold{"truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
constexpr FontFile kLeagueSpartan{"opentype/league-spartan/LeagueSpartan-Bold.otf", "fonts-league-spartan"};
constexpr FontFile kComfortaa{"truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa"};

// By FontFace: the face's own file first, then its stand-ins. The bold plain
// face stands in first for the display and number faces, which are bold.
struct FaceFonts {
  std::string_view name;
  std::array<const FontFile*, 3> order;
};
constexpr std::array<FaceFonts, 4> kFaces{{
    {"sans", {&kDejaVuSans, &kDejaVuBold, nullptr}},
    {"sans bold", {&kDejaVuBold, &kDejaVuSans, nullptr}},
    {"display", {&kLeagueSpartan, &kDejaVuBold, &kDejaVuSans}},
    {"numbers", {&kComfortaa, &kDejaVuBold, &kDejaVuSans}},
}};
static_assert(static_cast<std::size_t>(FontFace::sans) == 0 &&
              static_cast<std::size_t>(FontFace::sans_bold) == 1 &&
              static_cast<std::size_t>(FontFace::display) == 2 &&
              static_cast<std::size_t>(FontFace::numbers) == 3);

std::string_view file_name(std::string_view path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::vector<std::string> data_folder_candidates(const std::string& base_path) {
  std::vector<std::string> candidates;
  if (!base_path.empty())
    candidates.push_back(with_slash((fs::path(base_path) / DAKON_DATA_FROM_BIN).lexically_normal().string()));
  const std::string installed = with_slash(fs::path(DAKON_INSTALLED_DATA).lexically_normal().string());
  if (candidates.empty() || candidates.front() != installed) candidates.push_back(installed);
  return candidates;
}

std::string pick_data_folder(const std::vector<std::string>& candidates, const FileTest& folder_exists) {
  for (const std::string& folder : candidates) {
    if (folder_exists(folder + "images")) return folder;
  }
  return candidates.empty() ? std::string() : candidates.back();
}

const std::string& data_folder() {
  static const std::string folder = [] {
    char* base = SDL_GetBasePath();
    const std::string base_path = base ? base : "";
    SDL_free(base);
    return pick_data_folder(data_folder_candidates(base_path), is_folder);
  }();
  return folder;
}

FontFiles find_fonts(const std::vector<std::string>& font_folders, const FileTest& file_exists) {
  FontFiles found;
  for (std::size_t face = 0; face < kFaces.size(); ++face) {
    for (const FontFile* file : kFaces[face].order) {
      if (!file || !found[face].empty()) break;
      for (const std::string& folder : font_folders) {
        const std::string path = folder + std::string(file->path);
        if (file_exists(path)) {
          found[face] = path;
          break;
        }
      }
    }
  }
  return found;
}

std::string describe_fonts(const FontFiles& fonts) {
  std::string line = "fonts:";
  for (std::size_t face = 0; face < kFaces.size(); ++face) {
    const FontFile& own = *kFaces[face].order.front();
    const std::string& path = fonts[face];
    line += face == 0 ? " " : "; ";
    line += kFaces[face].name;
    if (path.empty()) {
      line += " none, its texts are not drawn (install " + std::string(own.package) + ")";
    } else if (file_name(path) != file_name(own.path)) {
      line += " " + path + " in place of " + std::string(file_name(own.path)) + " (install " +
              std::string(own.package) + ")";
    } else {
      line += " " + path;
    }
  }
  return line;
}

std::vector<std::string> system_font_folders(const char* xdg_data_dirs) {
  const std::string dirs = xdg_data_dirs && *xdg_data_dirs ? xdg_data_dirs : "/usr/local/share:/usr/share";
  std::vector<std::string> folders;
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    // Relative entries are not valid there, and would make the working folder a font folder.
    if (!dir.empty() && dir.front() == '/') folders.push_back(with_slash(dir) + "fonts/");
    start = end + 1;
  }
  return folders;
}

const FontFiles& game_fonts() {
  static const FontFiles fonts = find_fonts(system_font_folders(std::getenv("XDG_DATA_DIRS")), is_file);
  return fonts;
}

}  // namespace dakon
