// The settings file in the browser: a file store on Emscripten's IndexedDB
// file system. The folder is filled from the browser's database before the
// game starts (see web_main.cpp); every save is written back to it at once,
// so a closed tab loses nothing the game had saved.
#pragma once

#include <filesystem>

#include "platform/disk/file_store.h"

namespace dakon {

class SyncedSettingsStore : public SettingsStore {
 public:
  explicit SyncedSettingsStore(std::filesystem::path folder) : file_(std::move(folder)) {}

  bool exists() const override { return file_.exists(); }
  std::optional<std::string> read() override { return file_.read(); }
  bool write(std::string_view bytes) override;

 private:
  FileSettingsStore file_;
};

}  // namespace dakon
