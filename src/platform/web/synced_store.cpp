#include "platform/web/synced_store.h"

#include <emscripten.h>

namespace dakon {
namespace {

// One write-back at a time: a save made while one is under way asks for
// another once it ends, which then carries every change made meanwhile.
EM_JS(void, write_back_settings, (), {
  const fs = Module.dakonSettingsSync || (Module.dakonSettingsSync = {busy: false, again: false});
  if (fs.busy) {
    fs.again = true;
    return;
  }
  fs.busy = true;
  FS.syncfs(false, function(error) {
    fs.busy = false;
    if (error) console.warn('dakon: the settings were not kept', error);
    if (fs.again) {
      fs.again = false;
      _dakon_write_back_settings();
    }
  });
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dakon_write_back_settings() { write_back_settings(); }

bool SyncedSettingsStore::write(std::string_view bytes) {
  const bool written = file_.write(bytes);
  if (written) write_back_settings();
  return written;
}

}  // namespace dakon
