#include "dakon_sim/replay.h"

#include <fstream>

#include "core/choices_file.h"
#include "platform/disk/file_store.h"
#include "platform/disk/match_store.h"

namespace dakon::sim {

HeadlessOptions demo_options(const Demo& demo, const std::filesystem::path& data_dir) {
  const auto file = data_dir / kSettingsFileName;
  std::error_code error;
  if (demo.settings) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << *demo.settings;
  } else {
    std::filesystem::remove(file, error);
  }
  const auto match = data_dir / kMatchFileName;
  if (demo.match) {
    std::ofstream(match, std::ios::binary | std::ios::trunc) << *demo.match;
  } else {
    std::filesystem::remove(match, error);
  }
  const auto choices = data_dir / kChoicesFileName;
  if (demo.choices) {
    std::ofstream(choices, std::ios::binary | std::ios::trunc) << *demo.choices;
  } else {
    std::filesystem::remove(choices, error);
  }
  const auto format = data_dir / kFormatFileName;
  if (demo.format) {
    std::ofstream(format, std::ios::binary | std::ios::trunc) << *demo.format;
  } else {
    std::filesystem::remove(format, error);
  }
  HeadlessOptions options{data_dir, demo.display, demo.seed};
  options.match_on_disk = true;
  return options;
}

void play_demo(Session& session, const Demo& demo) {
  HeadlessPlatform& platform = session.platform();
  for (const DemoRun& run : demo.runs) {
    for (long i = 0; i < run.count; ++i) {
      platform.set_display(run.frame.display);
      platform.set_input(run.frame.input);
      if (!session.frame() || session.app().ended()) return;
    }
  }
}

}  // namespace dakon::sim
