/*
 * Restores the files a recorded demo started from, then feeds its recorded display and input to a
 * session frame by frame.
 */
#include "dakon_sim/replay.h"

#include <fstream>
#include <optional>
#include <string>

#include "core/choices_file.h"
#include "platform/disk/file_store.h"
#include "platform/disk/match_store.h"

namespace dakon::sim {

namespace {

// The folder as the demo's session found it: the file as it was, or none.
void put_back(const std::filesystem::path& file, const std::optional<std::string>& bytes) {
  // No bytes means there was no file; empty bytes still write an empty one.
  if (bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << *bytes;
  } else {
    // With an error_code, remove does not throw, and a file already absent is no problem.
    std::error_code error;
    std::filesystem::remove(file, error);
  }
}

}  // namespace

HeadlessOptions demo_options(const Demo& demo, const std::filesystem::path& data_dir) {
  put_back(data_dir / kSettingsFileName, demo.settings);
  put_back(data_dir / kMatchFileName, demo.match);
  put_back(data_dir / kChoicesFileName, demo.choices);
  put_back(data_dir / kFormatFileName, demo.format);
  HeadlessOptions options{data_dir, demo.display, demo.seed};
  options.match_on_disk = true;
  return options;
}

void play_demo(Session& session, const Demo& demo) {
  HeadlessPlatform& platform = session.platform();
  // A run is one display and input held for count frames. Play stops at the first frame that fails
  // or ends the application.
  for (const DemoRun& run : demo.runs) {
    for (long i = 0; i < run.count; ++i) {
      platform.set_display(run.frame.display);
      platform.set_input(run.frame.input);
      if (!session.frame() || session.app().ended()) return;
    }
  }
}

}  // namespace dakon::sim
