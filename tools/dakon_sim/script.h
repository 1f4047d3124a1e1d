// The script language of dakon-sim: one command per line, run against a
// session; standard output gets only what dump prints.
#pragma once

#include <iosfwd>

#include "dakon_sim/session.h"

namespace dakon::sim {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;       // an expect or until did not hold
inline constexpr int kExitScriptError = 2;  // a script or argument error

// Prints one dump line: the state now and the events since the previous dump.
void print_dump(Session& session, std::ostream& out);

// Runs the whole script; returns the exit status.
int run_script(Session& session, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace dakon::sim
