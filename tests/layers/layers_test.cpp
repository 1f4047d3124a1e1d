// The layers hold: every #include of a source under src/ names a folder that
// the source's own library depends on (directly or through the folders it
// depends on), as the build declares them, and the declared layers have no
// cycle. A folder of src/ that is no library is a fault too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace dakon {
namespace {

namespace fs = std::filesystem;

using Layers = std::map<std::string, std::vector<std::string>>;  // folder -> the folders it depends on

struct Source {
  std::string path;                   // relative to src/
  std::vector<std::string> includes;  // the quoted ones, as written
};

// "engine:" and "app:computer;match_screen;shell", one layer a line.
Layers parse_layers(std::istream& in) {
  Layers layers;
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    auto& deps = layers[line.substr(0, colon)];
    std::istringstream rest(line.substr(colon + 1));
    for (std::string dep; std::getline(rest, dep, ';');)
      if (!dep.empty()) deps.push_back(dep);
  }
  return layers;
}

// The layer a path under src/ belongs to: the longest folder that holds it.
std::string layer_of(const Layers& layers, const std::string& path) {
  std::string best;
  for (const auto& [folder, deps] : layers) {
    if (path.starts_with(folder + "/") && folder.size() > best.size()) best = folder;
  }
  return best;
}

std::set<std::string> reachable(const Layers& layers, const std::string& from) {
  std::set<std::string> seen{from};
  std::vector<std::string> todo{from};
  while (!todo.empty()) {
    const std::string at = todo.back();
    todo.pop_back();
    const auto it = layers.find(at);
    if (it == layers.end()) continue;
    for (const std::string& dep : it->second)
      if (seen.insert(dep).second) todo.push_back(dep);
  }
  return seen;
}

std::vector<std::string> violations(const Layers& layers, const std::vector<Source>& sources) {
  std::vector<std::string> found;
  for (const auto& [folder, deps] : layers) {
    for (const std::string& dep : deps) {
      if (!layers.contains(dep)) found.push_back(folder + " depends on " + dep + ", which is no layer");
      if (reachable(layers, dep).contains(folder))
        found.push_back(folder + " and " + dep + " depend on each other");
    }
  }
  for (const Source& source : sources) {
    const std::string own = layer_of(layers, source.path);
    if (own.empty()) {
      found.push_back(source.path + " lies in no layer");
      continue;
    }
    const auto allowed = reachable(layers, own);
    for (const std::string& include : source.includes) {
      const std::string theirs = layer_of(layers, include);
      if (theirs.empty()) continue;  // not a header of ours
      if (!allowed.contains(theirs))
        found.push_back(source.path + " includes " + include + " of " + theirs + ", which " + own +
                        " does not depend on");
    }
  }
  return found;
}

std::vector<Source> read_sources(const fs::path& src) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Source> sources;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    Source source{fs::relative(entry.path(), src).generic_string(), {}};
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, include)) source.includes.push_back(m[1]);
    }
    sources.push_back(std::move(source));
  }
  return sources;
}

TEST(Layers, NoSourceIncludesAFolderItsLibraryDoesNotDependOn) {
  std::ifstream table(DAKON_LAYERS_FILE);
  ASSERT_TRUE(table) << "no layer table at " << DAKON_LAYERS_FILE;
  const Layers layers = parse_layers(table);
  ASSERT_TRUE(layers.contains("engine"));
  const auto sources = read_sources(fs::path(DAKON_SOURCE_DIR) / "src");
  ASSERT_GT(sources.size(), 20u);
  const auto found = violations(layers, sources);
  EXPECT_TRUE(found.empty()) << [&] {
    std::string all;
    for (const auto& v : found) all += v + "\n";
    return all;
  }();
}

// The JSON library's header costs seconds in every source that includes it,
// so one source wraps it and everything else (the tests too) uses the wrapper.
TEST(Layers, TheJsonLibraryIsIncludedByOneSourceAlone) {
  static const std::regex include(R"re(^\s*#\s*include\s*<nlohmann/)re");
  std::vector<std::string> including;
  for (const char* folder : {"src", "tools", "tests", "bench"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(DAKON_SOURCE_DIR) / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, include)) {
          including.push_back(fs::relative(entry.path(), DAKON_SOURCE_DIR).generic_string());
          break;
        }
      }
    }
  }
  EXPECT_EQ(including, std::vector<std::string>{"src/platform/headless/json.cpp"});
}

TEST(Layers, APlantedUpwardIncludeIsCaught) {
  std::istringstream table("engine:\ncore:engine\nmatch:core\ncomputer:match\nplatform/sdl:computer\n");
  const Layers layers = parse_layers(table);
  const std::vector<Source> sound{
      {"match/turn.cpp", {"match/turn.h", "core/context.h", "engine/element.h"}},
      {"platform/sdl/main.cpp", {"computer/search.h", "engine/demo.h"}},
  };
  EXPECT_TRUE(violations(layers, sound).empty());
  const std::vector<Source> planted{
      {"match/turn.cpp", {"match/turn.h", "computer/search.h"}},  // the match reaching up to the computer
      {"engine/screen.h", {"platform/sdl/sdl_draw.h"}},           // the ground reaching the platform
      {"extra/thing.cpp", {}},                                    // a folder the build does not know
  };
  const auto found = violations(layers, planted);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_NE(found[0].find("match/turn.cpp includes computer/search.h"), std::string::npos) << found[0];
  EXPECT_NE(found[1].find("engine/screen.h includes platform/sdl/sdl_draw.h"), std::string::npos);
  EXPECT_NE(found[2].find("lies in no layer"), std::string::npos);

  std::istringstream cyclic("engine:core\ncore:engine\n");
  EXPECT_FALSE(violations(parse_layers(cyclic), {}).empty());
}

}  // namespace
}  // namespace dakon
