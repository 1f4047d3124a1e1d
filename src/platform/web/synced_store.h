// The settings file in the browser: a file store on Emscripten's IndexedDB
// file system. The folder is filled from the browser's database before the
// game starts (see web_main.cpp); every save is written back to it at once,
// so a closed tab loses nothing the game had saved.
//
// Two tabs of the game each have a file of their own and meet only in the
// database. Each write-back is one transaction of the database, which the
// browser runs wholly before or after any other tab's: it reads what the
// database holds, and when another tab saved since this one last met it, the
// shells of both are added up in this tab's file (its settings stay this
// tab's, the last to save) before that file goes in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/disk/file_store.h"
#include "platform/disk/match_store.h"

namespace dakon {

class SyncedSettingsStore : public SettingsStore {
 public:
  explicit SyncedSettingsStore(std::filesystem::path folder);
  ~SyncedSettingsStore() override;
  SyncedSettingsStore(const SyncedSettingsStore&) = delete;
  SyncedSettingsStore& operator=(const SyncedSettingsStore&) = delete;

  bool exists() const override { return file_.exists(); }
  std::optional<std::string> read() override { return file_.read(); }
  bool write(std::string_view bytes) override;
  bool update(const Merge& merge) override;
  // A file beside the settings goes into the database with a write-back of
  // its own, as every file of the folder does with the settings' own.
  std::optional<std::string> read_beside(std::string_view name) override { return file_.read_beside(name); }
  bool write_beside(std::string_view name, std::string_view bytes) override;

  // The write-back, inside its transaction: what the database holds for the
  // file (nothing when it holds none). Leaves the file as it is to go in.
  void meet(const std::optional<std::string>& stored);
  // The write-back's transaction ended; what went in is what the database holds.
  void met(bool committed);

 private:
  std::optional<std::string> local() const;
  void write_back_if_changed();

  FileSettingsStore file_;
  // What the database held for the file when this tab last met it.
  std::optional<std::string> stored_;
  // What goes in with the transaction under way.
  std::optional<std::string> going_in_;
};

// The saved match in the same folder, each change written back to the
// database with the settings' write-backs, in turn.
class SyncedMatchStore : public MatchStore {
 public:
  explicit SyncedMatchStore(std::filesystem::path folder) : file_(std::move(folder)) {}

  std::optional<std::string> read() override { return file_.read(); }
  bool write(std::string_view bytes) override;
  void remove() override;
  void set_aside() override;

 private:
  FileMatchStore file_;
};

}  // namespace dakon
