#include "platform/web/synced_store.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>

#include "core/settings_file.h"
#include "platform/disk/match_store.h"

namespace dakon {
namespace {

// The page's one store, which the write-back's JavaScript answers to.
SyncedSettingsStore* the_store = nullptr;
std::string the_folder;

// Where the write-back puts what the database holds, for the game to read:
// outside the synced folder, so it never goes in itself.
constexpr const char* kStoredCopy = "/dakon-settings-stored";

// One write-back at a time: a save made while one is under way asks for
// another once it ends, which then carries every change made meanwhile.
// Within one transaction the database's copy of the file is read and met
// (dakon_settings_meet), then every file of the folder goes in.
//
// The saved match goes in with the same write-backs, in the order its
// changes were made, so a match file's removal never reaches the database
// ahead of the shells its match earned. Only a tab that changed it puts it
// in (or deletes it), so another tab's copy is never put over it.
EM_JS(void, write_back_settings, (const char* folder, const char* file, const char* copy, const char* match),
      {
        const sync = Module.dakonSettingsSync || (Module.dakonSettingsSync = {busy : false, again : false});
        if (sync.busy) {
          sync.again = true;
          return;
        }
        sync.busy = true;
        const root = UTF8ToString(folder);
        const path = root + '/' + UTF8ToString(file);
        const stored = UTF8ToString(copy);
        const matchPath = root + '/' + UTF8ToString(match);
        const matchChanged = !!sync.matchChanged;
        sync.matchChanged = false;
        const done = function(error) {
          sync.busy = false;
          if (error && matchChanged) sync.matchChanged = true;  // the next write-back carries it
          _dakon_settings_met(error ? 0 : 1);
          if (error) console.warn('dakon: the settings were not kept', error);
          if (sync.again) {
            sync.again = false;
            _dakon_write_back_settings();
          }
        };
        IDBFS.getDB(
            root, function(error, db) {
              if (error) return done(error);
              let transaction;
              try {
                transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
              } catch (e) {
                return done(e);
              }
              transaction.oncomplete = function() { done(null); };
              transaction.onabort = function() { done(transaction.error || 'the transaction was aborted'); };
              const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
              const got = files.get(path);
              got.onsuccess = function() {
                const entry = got.result;
                const found = !!(entry && entry.contents);
                if (found) {
                  FS.writeFile(stored, entry.contents);
                } else if (FS.analyzePath(stored).exists) {
                  FS.unlink(stored);
                }
                _dakon_settings_meet(found ? 1 : 0);
                // As the browser's file system keeps them, so the next visit fills the folder from them.
                for (const name of FS.readdir(root)) {
                  const where = root + '/' + name;
                  const stat = FS.stat(where);
                  if (!FS.isFile(stat.mode) || (where == matchPath && !matchChanged)) continue;
                  files.put({timestamp : stat.mtime, mode : stat.mode, contents : FS.readFile(where)}, where);
                }
                if (matchChanged && !FS.analyzePath(matchPath).exists) files.delete(matchPath);
              };
            });
      });

EM_JS(void, note_match_changed, (), {
  const sync = Module.dakonSettingsSync || (Module.dakonSettingsSync = {busy : false, again : false});
  sync.matchChanged = true;
});

void write_back() {
  write_back_settings(the_folder.c_str(), kSettingsFileName.data(), kStoredCopy, kMatchFileName.data());
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void dakon_write_back_settings() { write_back(); }

extern "C" EMSCRIPTEN_KEEPALIVE void dakon_settings_meet(int found) {
  if (!the_store) return;
  std::optional<std::string> stored;
  if (found) {
    std::ifstream in(kStoredCopy, std::ios::binary);
    stored.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  the_store->meet(stored);
}

extern "C" EMSCRIPTEN_KEEPALIVE void dakon_settings_met(int committed) {
  if (the_store) the_store->met(committed != 0);
}

SyncedSettingsStore::SyncedSettingsStore(std::filesystem::path folder) : file_(folder) {
  the_store = this;
  the_folder = folder.string();
  // The folder was just filled from the database: this is what it holds.
  stored_ = local();
}

SyncedSettingsStore::~SyncedSettingsStore() {
  if (the_store == this) the_store = nullptr;
}

std::optional<std::string> SyncedSettingsStore::local() const {
  std::ifstream in(file_.path(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool SyncedSettingsStore::write(std::string_view bytes) {
  const bool written = file_.write(bytes);
  if (written) write_back_if_changed();
  return written;
}

bool SyncedSettingsStore::update(const Merge& merge) {
  const bool written = file_.update(merge);
  if (written) write_back_if_changed();
  return written;
}

bool SyncedSettingsStore::write_beside(std::string_view name, std::string_view bytes) {
  const std::optional<std::string> before = file_.read_beside(name);
  const bool written = file_.write_beside(name, bytes);
  if (written && before != bytes) write_back();
  return written;
}

// The match saves on every frame of its result; only a file that is not
// what the database holds (or is about to) is written back.
void SyncedSettingsStore::write_back_if_changed() {
  if (local() != (going_in_ ? going_in_ : stored_)) write_back();
}

void SyncedSettingsStore::meet(const std::optional<std::string>& stored) {
  std::optional<std::string> mine = local();
  if (stored && stored != stored_) {
    // Another tab saved since this one last met the database: its shells
    // join this tab's file, whose next save counts on from there.
    const std::string merged = mine ? merged_settings_text(*mine, stored_, *stored) : *stored;
    if (merged != mine) file_.take_in(merged);
    mine = merged;
    stored_ = stored;
  }
  going_in_ = mine;
}

void SyncedSettingsStore::met(bool committed) {
  if (committed) stored_ = going_in_;
  going_in_.reset();
}

}  // namespace dakon

namespace dakon {

bool SyncedMatchStore::write(std::string_view bytes) {
  const std::optional<std::string> before = file_.read();
  const bool written = file_.write(bytes);
  if (written && before != bytes) {
    note_match_changed();
    write_back();
  }
  return written;
}

void SyncedMatchStore::remove() {
  const bool was = file_.read().has_value();
  file_.remove();
  if (!was) return;
  note_match_changed();
  write_back();
}

void SyncedMatchStore::set_aside() {
  file_.set_aside();
  note_match_changed();
  write_back();
}

}  // namespace dakon
