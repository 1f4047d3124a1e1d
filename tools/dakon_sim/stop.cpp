/*
 * Parks a signal's number in an atomic until the next frame polls it.
 */
#include "dakon_sim/stop.h"

#include <unistd.h>

#include <atomic>

namespace dakon::sim {
namespace {

std::atomic<int> asked{0};
void (*cleanup_on_stop)() = nullptr;

}  // namespace

void on_stop_request(void (*cleanup)()) { cleanup_on_stop = cleanup; }

void request_stop(int signal) { asked.store(signal); }

void stop_if_asked() {
  const int signal = asked.load();
  if (signal == 0) return;
  if (cleanup_on_stop) cleanup_on_stop();
  // Skips static destructors and atexit handlers; signal 2 gives status 130.
  _exit(128 + signal);
}

}  // namespace dakon::sim
