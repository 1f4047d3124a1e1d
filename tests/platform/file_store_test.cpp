// The settings file on disk: what a save may replace, and what it must keep.
#include "platform/disk/file_store.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/settings_file.h"
#include "support/run_sim.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Root reads a file whatever its mode, so a case that needs an unreadable
// file runs in a child that has given root up, in a folder it owns. As any
// other user it runs here. The case returns 0 when all went as it expected.
void as_plain_user(const fs::path& folder, const std::function<int()>& run) {
  if (::geteuid() != 0) {
    ASSERT_EQ(run(), 0);
    return;
  }
  constexpr uid_t kNobody = 65534;
  constexpr int kCannotDropRoot = 77;
  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kCannotDropRoot);
    ::_exit(run());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotDropRoot) GTEST_SKIP() << "cannot give root up here";
  ASSERT_EQ(WEXITSTATUS(status), 0);
}

// What was done to the files of a folder (opened, read, written, created,
// renamed, removed), as the kernel reports it; a stat is not reported.
class FolderWatch {
 public:
  explicit FolderWatch(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, folder.c_str(), IN_ALL_EVENTS);
  }
  ~FolderWatch() { ::close(fd_); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  bool watching() const { return fd_ >= 0; }

  // The names touched since the last call, one per event.
  std::vector<std::string> take() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        names.emplace_back(event->len ? event->name : "(the folder)");
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
};

GameGlobals with_shells(int shells) {
  GameGlobals g;
  g.play_shell = shells;
  return g;
}

TEST(FileStore, AFileOverAMebibyteLoadsAndKeepsItsShells) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  write_file(store.path(), "; " + std::string(3 << 20, 'x') + "\n[shop]\nshell = 100\n");
  GameGlobals g;
  load_settings(g, store);
  EXPECT_EQ(g.play_shell, 100);
  g.play_shell = add_shells(g.play_shell, 3);
  save_settings(g, store);

  GameGlobals again;
  load_settings(again, store);
  EXPECT_EQ(again.play_shell, 103);
  EXPECT_FALSE(fs::exists(dir.path() / kUnreadFileName));  // it was read whole: nothing to keep
}

// Beyond the limit the file gives its whole lines up to it; a line the limit
// cuts is not read at all, and the file is kept aside before a save replaces it.
TEST(FileStore, AFileBeyondTheLimitIsReadInWholeLinesAndKeptAside) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  const std::string head = "[game_setup]\ntheme = 2\n; ";
  const std::string tail = "\n[shop]\nshell = 123456789\n";
  // The limit falls just after "shell = 1234".
  const std::size_t filler = kSettingsFileLimit - head.size() - tail.find("5");
  const std::string original = head + std::string(filler, 'x') + tail;
  ASSERT_EQ(original.substr(kSettingsFileLimit - 4, 4), "1234");
  write_file(store.path(), original);

  GameGlobals g;
  load_settings(g, store);
  EXPECT_EQ(g.play_theme, 2);
  EXPECT_EQ(g.play_shell, 0);  // never a part of the number
  g.play_shell = 3;
  save_settings(g, store);
  EXPECT_EQ(slurp(store.path()), settings_text(g));
  EXPECT_TRUE(slurp(dir.path() / kUnreadFileName) == original);
}

TEST(FileStore, AFileTheGameMayNotReadIsKeptAsideBeforeTheSave) {
  TempDir dir;
  const fs::path file = dir.path() / kSettingsFileName;
  const std::string original = "[shop]\nshell = 100\n";
  // One copy is kept: a newer unreadable file replaces the last one kept.
  write_file(dir.path() / kUnreadFileName, "an older unread file\n");
  const GameGlobals saved = with_shells(3);
  as_plain_user(dir.path(), [&] {
    write_file(file, original);
    if (::chmod(file.c_str(), 0) != 0) return 1;
    FileSettingsStore store(dir.path());
    if (store.read()) return 2;  // the case needs a file this user cannot read
    GameGlobals g;
    load_settings(g, store);
    g.play_shell = add_shells(g.play_shell, 3);
    save_settings(g, store);
    return 0;
  });
  if (testing::Test::IsSkipped()) return;
  EXPECT_EQ(slurp(file), settings_text(saved));
  EXPECT_EQ(slurp(dir.path() / kUnreadFileName), original);
}

// A file whose reading lost a line, a section or a key is read as far as it
// can be, and kept aside before the first save replaces it.
TEST(FileStore, ADamagedFileIsReadAroundTheDamageAndKeptAside) {
  using namespace std::string_literals;
  const std::string setting = "[setting]\nlanguage = 0\nbgm = 0\nsfx = 1\n\n\n";
  const std::string rest = "[shop]\nshell = 500\n\n\n[game_setup]\nclock = left\n";
  const struct {
    const char* what;
    std::string original;
  } cases[] = {
      {"a NUL byte before the shells", setting + "\0"s + rest},
      {"a line holding only [ before the shells", setting + "[\n" + rest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FileSettingsStore store(dir.path());
    write_file(store.path(), c.original);
    GameGlobals g;
    load_settings(g, store);
    EXPECT_EQ(g.play_shell, 500);
    EXPECT_EQ(g.play_clock, Clock::left);
    g.play_shell = add_shells(g.play_shell, 3);  // a match's shells
    save_settings(g, store);
    EXPECT_EQ(g.play_shell, 503);
    EXPECT_EQ(slurp(store.path()), settings_text(g));
    EXPECT_TRUE(slurp(dir.path() / kUnreadFileName) == c.original);
    // What the save wrote is whole: nothing more is kept aside.
    fs::remove(dir.path() / kUnreadFileName);
    g.play_shell = add_shells(g.play_shell, 3);
    save_settings(g, store);
    EXPECT_FALSE(fs::exists(dir.path() / kUnreadFileName));
  }
}

TEST(FileStore, ASaveThatCannotKeepTheUnreadFileAsideChangesNothing) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  const std::string original = std::string(kSettingsFileLimit + 10, '\n');
  write_file(store.path(), original);
  // A folder in the way of the copy, with something in it.
  fs::create_directory(dir.path() / kUnreadFileName);
  write_file(dir.path() / kUnreadFileName / "keep", "x");
  EXPECT_FALSE(store.write(settings_text(with_shells(3))));
  EXPECT_TRUE(slurp(store.path()) == original);
}

// The match saves on every frame of its result banners: while neither the
// values nor the file changed, a save opens no file at all.
TEST(FileStore, AnUnchangedSaveTouchesNoFile) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  GameGlobals g = with_shells(40);
  save_settings(g, store);
  FolderWatch watch(dir.path());
  ASSERT_TRUE(watch.watching());
  for (int i = 0; i < 5; ++i) save_settings(g, store);
  EXPECT_EQ(watch.take(), std::vector<std::string>{});
  // A changed save still writes.
  g.play_shell = 41;
  save_settings(g, store);
  EXPECT_FALSE(watch.take().empty());
  EXPECT_EQ(slurp(store.path()), settings_text(with_shells(41)));
}

// What others do to the file between two saves of a store that changed
// nothing: the save puts its bytes back unless the file holds them already.
TEST(FileStore, ASaveSeesWhatOthersDidToTheFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> done;
    bool replaced_by_the_save;
  };
  const std::string ours = settings_text(with_shells(40));
  const Case cases[] = {
      {"another copy saved other values",
       [](const fs::path& folder) { FileSettingsStore(folder).write(settings_text(with_shells(9))); }, true},
      {"another copy saved the same bytes",
       [&](const fs::path& folder) {
         const fs::path file = folder / kSettingsFileName;
         fs::remove(file);
         write_file(file, ours);
       },
       false},
      {"the file was removed", [](const fs::path& folder) { fs::remove(folder / kSettingsFileName); }, true},
      {"the file was cut short in place",
       [](const fs::path& folder) { fs::resize_file(folder / kSettingsFileName, 10); }, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    FileSettingsStore store(dir.path());
    ASSERT_TRUE(store.write(ours));
    c.done(dir.path());
    struct stat before {};
    const bool there = ::stat(store.path().c_str(), &before) == 0;
    EXPECT_TRUE(store.write(ours)) << c.what;
    EXPECT_EQ(slurp(store.path()), ours) << c.what;
    struct stat after {};
    ASSERT_EQ(::stat(store.path().c_str(), &after), 0) << c.what;
    EXPECT_EQ(!there || before.st_ino != after.st_ino, c.replaced_by_the_save) << c.what;
  }
}

// Two copies of the game on one folder, each with its own store, save in
// turn as fast as they can while a third reads the file.
TEST(FileStore, TwoCopiesSavingAtOnceNeverShowAPartialFile) {
  TempDir dir;
  const fs::path file = dir.path() / kSettingsFileName;
  std::vector<std::string> texts;
  for (int shells : {1, 22, 333, 4444}) texts.push_back(settings_text(with_shells(shells)));
  ASSERT_TRUE(FileSettingsStore(dir.path()).write(texts[0]));

  std::atomic<bool> stop{false};
  std::atomic<int> failed_saves{0};
  // Each copy alternates between two texts of its own, so its saves write.
  const auto copy = [&](std::size_t first) {
    FileSettingsStore store(dir.path());
    for (std::size_t i = 0; !stop; ++i) {
      if (!store.write(texts[first + i % 2])) ++failed_saves;
    }
  };
  std::thread one(copy, 0), two(copy, 2);
  int reads = 0, bad = 0;
  std::string seen;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
       std::chrono::steady_clock::now() < end; ++reads) {
    std::string bytes = slurp(file);
    if (std::find(texts.begin(), texts.end(), bytes) == texts.end()) {
      ++bad;
      seen = std::move(bytes);
    }
  }
  stop = true;
  one.join();
  two.join();
  EXPECT_EQ(bad, 0) << "of " << reads << " reads; one held " << seen.size() << " bytes:\n" << seen;
  EXPECT_EQ(failed_saves, 0);
  // Every temporary file became the settings file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Two copies that earn a shell before every save, saving at once: every
// shell counts, as each read, add and replace comes wholly before or after
// the other copy's.
TEST(FileStore, TwoCopiesEarningAtOnceLoseNoShell) {
  TempDir dir;
  constexpr int kSaves = 150;
  const auto copy = [&] {
    FileSettingsStore store(dir.path());
    GameGlobals g;
    load_settings(g, store);
    for (int i = 0; i < kSaves; ++i) {
      ++g.play_shell;
      save_settings(g, store);
    }
  };
  std::thread one(copy), two(copy);
  one.join();
  two.join();
  GameGlobals g;
  FileSettingsStore store(dir.path());
  load_settings(g, store);
  EXPECT_EQ(g.play_shell, 2 * kSaves);
}

// A killed save leaves its temporary file; an old one goes at the next write,
// a young one may be another copy's save in progress and stays. Only the
// names a save gives are ever removed.
TEST(FileStore, OldTemporaryFilesAreRemovedAndYoungOnesLeftAlone) {
  TempDir dir;
  const std::string prefix = std::string(kSettingsFileName) + ".tmp";
  const struct {
    std::string name;
    bool old;
    bool removed;
  } cases[] = {
      {prefix, true, true},  // an earlier build's
      {prefix + "-Ab12Cd", true, true},
      {prefix + "-4071936521", true, true},  // where there is no mkstemp
      {prefix + "-Yo12Ng", false, false},
      {prefix + ".my-backup", true, false},
      {prefix + "-mine.ini", true, false},
      {prefix + "-Ab12C", true, false},
      {prefix + "-Ab12Cd7", true, false},
      {prefix + "-", true, false},
      {prefix + "x", true, false},
  };
  for (const auto& c : cases) {
    write_file(dir.path() / c.name, "[shop]\nshell = 5\n");
    if (c.old)
      fs::last_write_time(dir.path() / c.name, fs::file_time_type::clock::now() - std::chrono::hours(2));
  }

  FileSettingsStore store(dir.path());
  const std::string text = settings_text(with_shells(7));
  ASSERT_TRUE(store.write(text));
  EXPECT_EQ(slurp(store.path()), text);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.path() / c.name), !c.removed) << c.name;
}

}  // namespace
}  // namespace dakon
