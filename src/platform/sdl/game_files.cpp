/*
 * Locates the data folder and the fonts on this machine, and checks the SVG pictures for damage.
 * data_folder and game_fonts work out their answers on the first call and keep them for the rest
 * of the run. The functions that choose for them take the candidate folders and the existence test
 * as arguments and touch no disk themselves. Faults are phrases without a subject, such as "holds
 * no picture", before which picture_faults puts the image, the frame and the file.
 */
#include "platform/sdl/game_files.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "engine/draw_list.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

bool is_folder(const std::string& path) {
  // With an error_code the test answers false on a failure, such as a folder that may not be read,
  // instead of throwing.
  std::error_code error;
  return fs::is_directory(path, error);
}

bool is_file(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::string with_slash(std::string folder) {
  // An empty folder stays empty; a slash added to it would turn it into the root folder.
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
  // In order of preference, with nullptr ending a shorter list. The first entry must not be null,
  // as describe_fonts reads it without a test.
  std::array<const FontFile*, 3> order;
};
constexpr std::array<FaceFonts, 4> kFaces{{
    {"sans", {&kDejaVuSans, &kDejaVuBold, nullptr}},
    {"sans bold", {&kDejaVuBold, &kDejaVuSans, nullptr}},
    {"display", {&kLeagueSpartan, &kDejaVuBold, &kDejaVuSans}},
    {"numbers", {&kComfortaa, &kDejaVuBold, &kDejaVuSans}},
}};
// find_fonts and describe_fonts go through kFaces by position, so each row's place must equal its
// face's value. Reordering either one stops the build here.
static_assert(static_cast<std::size_t>(FontFace::sans) == 0 &&
              static_cast<std::size_t>(FontFace::sans_bold) == 1 &&
              static_cast<std::size_t>(FontFace::display) == 2 &&
              static_cast<std::size_t>(FontFace::numbers) == 3);

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string_view file_name(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// Where an XML document stops being one: its tags in order, each opened tag
// closed, one root, and nothing but space or comments after it. Nothing
// when it is whole.
std::optional<std::string> xml_fault(std::string_view text) {
  // The names of the tags still open, innermost last. They are views into text, so nothing is
  // copied.
  std::vector<std::string_view> open;
  bool root_done = false;
  std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // the mark some editors put first
  const auto skip_to = [&](std::string_view end) {
    const std::size_t found = text.find(end, at);
    if (found == std::string_view::npos) return false;
    at = found + end.size();
    return true;
  };
  while (true) {
    const std::size_t tag = text.find('<', at);
    const std::string_view between = text.substr(at, tag == std::string_view::npos ? text.npos : tag - at);
    // Text counts as a fault only outside the root; inside an open tag it is ordinary content.
    if (open.empty() && between.find_first_not_of(" \t\r\n") != std::string_view::npos)
      return std::string(root_done ? "has text after its end" : "has text before its first tag");
    if (tag == std::string_view::npos) break;
    at = tag;
    const std::string_view rest = text.substr(at);
    // Comments and character data are tried before the plain "<!" below, which would match them
    // too and stop at the first '>' inside them.
    if (rest.starts_with("<!--")) {
      if (!skip_to("-->")) return std::string("is cut short inside a comment");
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      if (!skip_to("]]>")) return std::string("is cut short inside character data");
      continue;
    }
    if (rest.starts_with("<?")) {
      if (!skip_to("?>")) return std::string("is cut short inside its declaration");
      continue;
    }
    if (rest.starts_with("<!")) {
      if (!skip_to(">")) return std::string("is cut short inside its document type");
      continue;
    }
    // A tag: its name, then attributes whose quoted values may hold '>'.
    const bool closing = rest.starts_with("</");
    std::size_t end = at + (closing ? 2 : 1);
    const std::size_t name_start = end;
    const auto ends_name = [](char c) {
      return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
    };
    while (end < text.size() && !ends_name(text[end])) ++end;
    const std::string_view name = text.substr(name_start, end - name_start);
    // Up to the '>' that is outside every quoted value; the values are most of the text.
    while (end < text.size() && text[end] != '>') {
      const char c = text[end];
      end = c == '"' || c == '\'' ? text.find(c, end + 1) : end;
      // A quote that never closes gives npos; leaving here keeps ++end from wrapping it to 0 and
      // scanning the text again without end.
      if (end == std::string_view::npos) break;
      ++end;
    }
    if (end == std::string_view::npos || end >= text.size())
      return std::string("is cut short inside <") + (closing ? "/" : "") + std::string(name);
    if (name.empty()) return std::string("has a tag without a name");
    // In <g/> the character before '>' is the slash. In <g id="/"> it is the closing quote, so
    // that tag stays open.
    const bool empty = !closing && text[end - 1] == '/';
    at = end + 1;
    if (closing) {
      // Only the innermost open tag may close. For <svg><g></svg> the list holds svg and g when
      // </svg> comes, which gives "closes </svg> where <g> is open".
      if (open.empty() || open.back() != name) {
        return "closes </" + std::string(name) + "> where " +
               (open.empty() ? std::string("nothing") : "<" + std::string(open.back()) + ">") + " is open";
      }
      open.pop_back();
      if (open.empty()) root_done = true;
    } else {
      if (open.empty() && root_done) return "has a second root <" + std::string(name) + ">";
      if (!empty) open.push_back(name);
      // A root such as <svg/> is never pushed, so it has to be marked as done here and not at a
      // closing tag.
      if (empty && open.empty()) root_done = true;
    }
  }
  if (!open.empty()) return "is cut short: it ends before </" + std::string(open.back()) + ">";
  if (!root_done) return std::string("holds no picture");
  return std::nullopt;
}

}  // namespace

// The XML check goes first, so the search for the root below can count on comments and
// declarations being closed.
std::optional<std::string> svg_fault(std::string_view svg) {
  if (auto fault = xml_fault(svg)) return fault;
  // The first tag that is no comment, declaration or document type is the root.
  std::size_t at = 0;
  while ((at = svg.find('<', at)) != std::string_view::npos &&
         (svg.substr(at, 2) == "<!" || svg.substr(at, 2) == "<?"))
    at = svg.substr(at, 4) == "<!--" ? svg.find("-->", at) : svg.find('>', at);
  if (at == std::string_view::npos) return std::string("holds no picture");
  const std::string_view root = svg.substr(at + 1, svg.find_first_of(" \t\r\n/>", at + 1) - at - 1);
  // Any namespace prefix is accepted, so a root <x:svg> passes as well as <svg>.
  if (root != "svg" && !root.ends_with(":svg"))
    return "is no SVG picture (its root is <" + std::string(root) + ">)";
  return std::nullopt;
}

std::vector<std::string> picture_faults(const ImageCatalogue& images, const std::string& images_folder) {
  std::vector<std::string> faults;
  std::set<std::string> checked;  // a file some images share is read once
  for (const ImageInfo& image : images.images()) {
    // Art made by code is checked by its tests.
    if (image.generate) continue;
    for (int frame = 0; frame < image.frames; ++frame) {
      const std::string file = images_folder + image_file_name(image, frame);
      if (!checked.insert(file).second) continue;
      // Opened at the end so that tellg gives the size. A failed tellg gives -1, which is raised
      // to 0 below.
      std::ifstream in(file, std::ios::binary | std::ios::ate);
      // A file that cannot be opened is passed over and adds no fault to the list.
      if (!in) continue;
      std::string svg(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
      in.seekg(0);
      in.read(svg.data(), static_cast<std::streamsize>(svg.size()));
      // Cut to what was really read, so a short read leaves no zero bytes for the check to take as
      // text.
      svg.resize(static_cast<std::size_t>(in.gcount()));
      if (auto fault = svg_fault(svg))
        faults.push_back(std::string(image.name) + " frame " + std::to_string(frame) + ": " + file + " " +
                         *fault);
    }
  }
  return faults;
}

// The folder found from the program's own place comes first, the installed one last. The paths are
// tidied as text only: "/a/bin/" joined with "../data" becomes "/a/data/", whether or not it
// exists.
std::vector<std::string> data_folder_candidates(const std::string& base_path) {
  std::vector<std::string> candidates;
  if (!base_path.empty())
    candidates.push_back(with_slash((fs::path(base_path) / DAKON_DATA_FROM_BIN).lexically_normal().string()));
  const std::string installed = with_slash(fs::path(DAKON_INSTALLED_DATA).lexically_normal().string());
  // When both ways lead to the same folder it is listed once.
  if (candidates.empty() || candidates.front() != installed) candidates.push_back(installed);
  return candidates;
}

std::string pick_data_folder(const std::vector<std::string>& candidates, const FileTest& folder_exists) {
  for (const std::string& folder : candidates) {
    if (folder_exists(folder + "images")) return folder;
  }
  // With no match the last candidate is returned, so data_folder still names the installed path
  // although no images were found there.
  return candidates.empty() ? std::string() : candidates.back();
}

const std::string& data_folder() {
  static const std::string folder = [] {
    char* base = SDL_GetBasePath();
    const std::string base_path = base ? base : "";
    // SDL hands over ownership of the string, so it is freed once copied. It may be null;
    // base_path is then empty and only the installed folder is tried.
    SDL_free(base);
    return pick_data_folder(data_folder_candidates(base_path), is_folder);
  }();
  return folder;
}

FontFiles find_fonts(const std::vector<std::string>& font_folders, const FileTest& file_exists) {
  FontFiles found;
  for (std::size_t face = 0; face < kFaces.size(); ++face) {
    for (const FontFile* file : kFaces[face].order) {
      // Ends the search both at the end of a short list and once a file is found. A face with no
      // file at all keeps an empty path.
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
  // An unset and an empty variable both mean the standard folders.
  const std::string dirs = xdg_data_dirs && *xdg_data_dirs ? xdg_data_dirs : "/usr/local/share:/usr/share";
  std::vector<std::string> folders;
  // "/a:/b" gives "/a" from 0 to 2, then "/b" from 3 to 5, and ends with start at 6. The result is
  // "/a/fonts/" and "/b/fonts/".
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
  // The environment is read on the first call only, so a later change to it has no effect.
  static const FontFiles fonts = find_fonts(system_font_folders(std::getenv("XDG_DATA_DIRS")), is_file);
  return fonts;
}

}  // namespace dakon
