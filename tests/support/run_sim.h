// Runs the dakon-sim binary on a script and collects what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/json.h"
#include "support/temp_dir.h"

namespace dakon {

struct SimRun {
  int status = -1;
  std::string out, err;

  std::vector<Json> lines() const {
    std::vector<Json> parsed;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) parsed.push_back(Json::parse(line));
    return parsed;
  }
};

inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs dakon-sim with these arguments alone (a shell command line's words).
inline SimRun run_sim_args(const std::string& args) {
  TempDir dir;
  const auto out = dir.path() / "out", err = dir.path() / "err";
  const int raw =
      std::system((std::string(DAKON_SIM) + " " + args + " >" + out.string() + " 2>" + err.string()).c_str());
  SimRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

// `args` go before the script; the script text is written to a file first.
inline SimRun run_sim(const std::string& script, const std::string& args = "") {
  TempDir dir;
  const auto script_path = dir.path() / "script.txt";
  std::ofstream(script_path) << script;
  const auto out = dir.path() / "out", err = dir.path() / "err";
  const std::string command = std::string(DAKON_SIM) + " " + args + " " + script_path.string() + " >" +
                              out.string() + " 2>" + err.string();
  const int raw = std::system(command.c_str());
  SimRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

}  // namespace dakon
