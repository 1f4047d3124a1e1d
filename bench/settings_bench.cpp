// The cost of a save. The match saves on every frame of its result banners,
// so a save that changes nothing must cost next to nothing; a save that does
// change the values pays for the write, the flush and the rename.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/settings_file.h"
#include "platform/disk/file_store.h"

namespace dakon {
namespace {

// A fresh folder for one benchmark, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dakon-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

GameGlobals played_record() {
  GameGlobals g;
  g.play_shell = 12345;
  g.play_theme = 2;
  g.p1_color = 3;
  g.play_clock = Clock::left;
  g.play_mikul_mode = Switch::on;
  return g;
}

void BM_SettingsText(benchmark::State& state) {
  const GameGlobals g = played_record();
  for (auto _ : state) benchmark::DoNotOptimize(settings_text(g));
}
BENCHMARK(BM_SettingsText);

// What a load, and a save that finds the file changed, pay to read it.
void BM_SettingsReading(benchmark::State& state) {
  const std::string text = settings_text(played_record());
  for (auto _ : state) {
    GameGlobals g;
    benchmark::DoNotOptimize(apply_settings_text(g, text));
  }
}
BENCHMARK(BM_SettingsReading);

// What the result banners do on every frame once the shells are added.
void BM_UnchangedSave(benchmark::State& state) {
  BenchFolder folder;
  FileSettingsStore store(folder.path());
  GameGlobals g = played_record();
  save_settings(g, store);
  for (auto _ : state) save_settings(g, store);
}
BENCHMARK(BM_UnchangedSave);

// The floor of an unchanged save: the one stat that tells the file is still
// what the store wrote.
void BM_StatOfTheFile(benchmark::State& state) {
  BenchFolder folder;
  FileSettingsStore store(folder.path());
  GameGlobals g = played_record();
  save_settings(g, store);
  struct stat st {};
  for (auto _ : state) benchmark::DoNotOptimize(::stat(store.path().c_str(), &st));
}
BENCHMARK(BM_StatOfTheFile);

// Every save differs from the file, so every one writes, flushes and renames.
void BM_ChangedSave(benchmark::State& state) {
  BenchFolder folder;
  FileSettingsStore store(folder.path());
  GameGlobals g = played_record();
  for (auto _ : state) {
    ++g.play_shell;
    save_settings(g, store);
  }
}
BENCHMARK(BM_ChangedSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dakon
