// The headless platform for tests and dakon-sim: no window and no device.
// Every call the game makes is recorded as an event; input is scripted; the
// random source is seeded; the display size is whatever the run says.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/seeded_random.h"
#include "platform/disk/file_store.h"
#include "platform/disk/match_store.h"
#include "platform/headless/json.h"

namespace dakon {

struct HeadlessOptions {
  std::filesystem::path data_dir;
  DisplaySize display{1280, 752};
  std::uint64_t seed = 1;
  // The saved match in data_dir as the game keeps it, or (for the bulk runs,
  // which would otherwise write a file at every turn) in memory.
  bool match_on_disk = false;
};

// A saved match held in memory.
class MemoryMatchStore : public MatchStore {
 public:
  std::optional<std::string> read() override { return bytes; }
  bool write(std::string_view b) override {
    bytes.emplace(b);
    ++writes;
    return true;
  }
  void remove() override { bytes.reset(); }
  void set_aside() override {
    aside = bytes;
    bytes.reset();
  }

  std::optional<std::string> bytes, aside;
  long writes = 0;
};

class HeadlessPlatform : Renderer, Audio, Input, SettingsStore, Adverts, LinkOpener, Device, Screens {
 public:
  explicit HeadlessPlatform(const HeadlessOptions& options);

  Platform& platform() { return platform_; }
  // The saved match when it is kept in memory.
  MemoryMatchStore& match_memory() { return match_memory_; }

  // Scripted input: the next frame sees what was done since the previous one.
  void move(double x, double y);
  void press(Button button);
  void release(Button button);
  void back_press();
  void back_release();
  // A key of play down or up; a hole's digit (1 to 9) goes down as the press key aimed at that hole.
  void key_press(PlayKey key, int hole = 0);
  void key_release(PlayKey key);
  // Held until it is set again, as a window stays minimised.
  void set_hidden(bool hidden) { input_.hidden = hidden; }
  // A recorded frame's input as it stood, edges and all.
  void set_input(const InputFrame& frame) { input_ = frame; }

  // Events carry the number of the frame that is running.
  void set_frame(long frame) { frame_ = frame; }
  void set_recording(bool on) { recording_ = on; }
  std::vector<Json> take_events();
  const std::vector<Json>& events() const { return events_; }

  const View& current_view() const { return view_; }
  DisplaySize display() const override { return options_.display; }
  void set_display(DisplaySize display) { options_.display = display; }

 private:
  // Renderer
  void set_view(const View& view) override { view_ = view; }
  View view() const override { return view_; }
  // Audio
  void sound(std::string_view name, int priority) override;
  void music(MusicAction action, std::string_view track) override;
  void music_gain(double gain) override;
  void sound_gain(std::string_view name, double gain) override;
  void volume(double volume) override;
  // Input
  const InputFrame& input() const override { return input_; }
  // Once the frame has run, the edges have been seen.
  void end_frame() override;
  // SettingsStore
  bool exists() const override { return file_.exists(); }
  std::optional<std::string> read() override { return file_.read(); }
  bool write(std::string_view bytes) override { return file_.write(bytes); }
  std::optional<std::string> read_beside(std::string_view name) override { return file_.read_beside(name); }
  bool write_beside(std::string_view name, std::string_view bytes) override {
    return file_.write_beside(name, bytes);
  }
  bool update(const Merge& merge) override { return file_.update(merge); }
  void on_save() override;
  void on_load() override;
  // Adverts
  BannerSize banner_size(int size_class) const override;
  void banner_enable(int size_class, int x, int y) override;
  void banner_move(int x, int y) override;
  void banner_disable(int size_class) override;
  void interstitial() override;
  // LinkOpener
  void open(std::string_view address) override;
  // Device
  void power_saving(bool on) override;
  // Screens
  void go_to(ScreenId screen) override;
  void restart() override;
  void end_app() override;

  // A new event of the running frame; called only while recording, since
  // bulk runs would spend most of their time building events nobody reads.
  Json& record(std::string_view kind);

  HeadlessOptions options_;
  FileSettingsStore file_;
  FileMatchStore match_file_;
  MemoryMatchStore match_memory_;
  FileSettingsStore format_file_;
  SeededRandom random_;
  SeededRandom cosmetic_;
  InputFrame input_;
  View view_;
  long frame_ = 0;
  bool recording_ = true;
  std::vector<Json> events_;
  Platform platform_;
};

}  // namespace dakon
