// A run asked to stop by a signal ends between two frames, after its
// cleanup: the one place of dakon-sim where a signal's word is heard.
#pragma once

namespace dakon::sim {

// Made once, before the run begins: what to do on the way out.
void on_stop_request(void (*cleanup)());
// From any thread: the run is to stop with this signal's number.
void request_stop(int signal);
// Between frames: ends the process when a stop was asked for.
void stop_if_asked();

}  // namespace dakon::sim
