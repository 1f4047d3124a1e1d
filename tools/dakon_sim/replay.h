// Recorded demos on the headless platform: the settings file put back as it
// was, then every frame's input and display fed to the frame stepper.
#pragma once

#include <filesystem>

#include "dakon_sim/session.h"
#include "engine/demo.h"

namespace dakon::sim {

// The options a demo's run starts from, in `data_dir`, where the settings
// file as it was recorded is written (removed when there was none).
HeadlessOptions demo_options(const Demo& demo, const std::filesystem::path& data_dir);
// Plays every frame of the demo, or fewer when the application ends itself.
void play_demo(Session& session, const Demo& demo);

}  // namespace dakon::sim
