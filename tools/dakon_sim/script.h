// The script language of dakon-sim: one command per line, run against a
// session; standard output gets only what dump prints.
#pragma once

#include <cstddef>
#include <iosfwd>

#include "dakon_sim/session.h"
#include "engine/demo.h"

namespace dakon::sim {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;       // an expect or until did not hold
inline constexpr int kExitScriptError = 2;  // a script or argument error

// The most frames one command may run: a day of play, as long as the longest
// demo. A longer run is written as more commands.
inline constexpr long kMostFrames = kMostDemoFrames;
// Longer than any command needs (a shot's path, a long list of assignments):
// a stream with no newline is an error, not a line that fills the memory.
inline constexpr std::size_t kMostLine = 64 * 1024;

// Prints one dump line: the state now and the events since the previous dump.
void print_dump(Session& session, std::ostream& out);

// Runs the whole script; returns the exit status.
int run_script(Session& session, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace dakon::sim
