// What --help says after the options: the script's commands, the targets
// and the field names, the elements and field groups read from each of the
// game's screens as it starts (so the list is never out of date).
#pragma once

#include <filesystem>
#include <string>

namespace dakon::sim {

// `data_dir`: an empty folder the screens may use while they are listed.
std::string script_help(const std::filesystem::path& data_dir);

}  // namespace dakon::sim
