// The platform as the game sees it: one small interface per kind of service
// (drawing, audio, input, settings storage, adverts, links, the device,
// screen switching and the frame clock, random numbers). Controllers use only
// these; platform/sdl implements them for the game, platform/headless for tests and
// dakon-sim.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/draw_list.h"
#include "engine/named_state.h"

namespace dakon {

// ---- Drawing -------------------------------------------------------------

class Renderer {
 public:
  virtual ~Renderer() = default;
  // The display fitting sets which part of the canvas is shown, at screen
  // start and whenever the zoom changes it.
  virtual void set_view(const View& view) = 0;
  virtual View view() const = 0;
  // Whether frames are shown at all; the frame stepper draws only then.
  virtual bool shows_frames() const { return false; }
  // The frame stepper, after the frame's update: the picture of the frame.
  virtual void present(const DrawList& /*frame*/) {}
};

// ---- Audio ---------------------------------------------------------------

enum class MusicAction { play, stop, pause, resume };

class Audio {
 public:
  virtual ~Audio() = default;
  // Rules and menus start an effect once, without looping.
  virtual void sound(std::string_view name, int priority) = 0;
  // Screens start their track in a loop when they start and stop it at the end.
  virtual void music(MusicAction action, std::string_view track) = 0;
  // Every frame, from the music switch.
  virtual void music_gain(double gain) = 0;
  // Every frame on the match, from the sound switch, per effect.
  virtual void sound_gain(std::string_view name, double gain) = 0;
  // Every frame on the title menu, from the sound switch.
  virtual void volume(double volume) = 0;
};

// ---- Input ---------------------------------------------------------------

enum class Button { primary = 0, secondary = 1, middle = 2 };

struct ButtonState {
  bool down = false;      // held at the end of the frame's input
  bool pressed = false;   // went down since the previous frame
  bool released = false;  // went up since the previous frame
};

// The keys of play without a pointer, from a keyboard or a game controller:
// the focus moves, the focused thing is pressed, the match is paused.
enum class PlayKey { up = 0, down, left, right, press, pause };
inline constexpr int kPlayKeys = 6;

// What the first pointer, the back key and the keys of play did since the
// previous frame, the pointer in canvas units. A press and a release inside
// one frame are both seen.
struct InputFrame {
  double x = -1e9, y = -1e9;  // off the canvas until the pointer first moves
  ButtonState buttons[3];
  ButtonState back;
  ButtonState keys[kPlayKeys];
  // A digit key 1 to 9 went down with the press key: the press is on that
  // hole of the mover's row instead of the focus. 0 for none.
  int hole_key = 0;
  // The player has turned away: the window is minimised, hidden or without
  // focus, the page hidden, the app in the background. Held for as long as
  // it lasts, so a match asks to pause on every frame of it.
  bool hidden = false;

  const ButtonState& button(Button b) const { return buttons[static_cast<int>(b)]; }
  const ButtonState& key(PlayKey k) const { return keys[static_cast<int>(k)]; }
  ButtonState& key(PlayKey k) { return keys[static_cast<int>(k)]; }
};

class Input {
 public:
  virtual ~Input() = default;
  // The frame stepper, before the frame's update: gathers what happened since the last frame.
  virtual void begin_frame() {}
  // Read by controllers during the frame; stable for the whole frame.
  virtual const InputFrame& input() const = 0;
  // The frame stepper, once the frame has run: the presses and releases are spent.
  virtual void end_frame() {}
  // The player closed the window: the application ends instead of running the frame.
  virtual bool closed() const { return false; }
};

// ---- Settings storage ----------------------------------------------------

// The one settings file in the application's private storage, as bytes.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The start-up screen asks this before deciding on the first-run question.
  virtual bool exists() const = 0;
  // The file's bytes; nothing when it is missing or cannot be read.
  virtual std::optional<std::string> read() = 0;
  // Replaces the file as a whole (never half-written); false when it failed.
  virtual bool write(std::string_view bytes) = 0;

  // What a save makes of the file as it finds it.
  struct Update {
    std::string bytes;        // the file's new bytes
    bool keep_found = false;  // what was found held something unread: kept aside before it goes
  };
  // `found`: the file's bytes now (nothing when there are none to be had);
  // `last`: the bytes this store last read or wrote.
  using Merge =
      std::function<Update(std::optional<std::string_view> found, std::optional<std::string_view> last)>;
  // A save: reads the file, makes its new bytes from it and replaces it, with
  // no other save of the file coming in between where the platform can see
  // to that (two copies of the game on one folder); false when it failed.
  virtual bool update(const Merge& merge) {
    const std::optional<std::string> found = read();
    return write(merge(found, found).bytes);
  }
  // A small file of the game's own beside the settings file (a choice that
  // is none of the settings file's keys), by its name, whole or not at all;
  // nothing, or false, where the platform keeps none.
  virtual std::optional<std::string> read_beside(std::string_view /*name*/) { return std::nullopt; }
  virtual bool write_beside(std::string_view /*name*/, std::string_view /*bytes*/) { return false; }

  // Save and load announce themselves so that runs can be traced.
  virtual void on_save() {}
  virtual void on_load() {}
};

// ---- The saved match -------------------------------------------------------

// The match under way, kept beside the settings file so that a match the
// game was closed in (or killed in) is there at the next start.
class MatchStore {
 public:
  virtual ~MatchStore() = default;
  // The start-up's way to the title menu: the file's bytes; nothing when there is none.
  virtual std::optional<std::string> read() = 0;
  // Each turn's start: replaces the file whole (never half-written); false when it failed.
  virtual bool write(std::string_view bytes) = 0;
  // The match ended or was left: the file goes.
  virtual void remove() = 0;
  // A file the game will not trust is moved out of the way, kept for a bug report.
  virtual void set_aside() = 0;
};

// Where no folder of the game's own can be had: no match is kept.
class NoMatchStore : public MatchStore {
 public:
  std::optional<std::string> read() override { return std::nullopt; }
  bool write(std::string_view /*bytes*/) override { return false; }
  void remove() override {}
  void set_aside() override {}
};

// ---- Adverts -------------------------------------------------------------

struct BannerSize {
  int w = 0, h = 0;
};

// The usual banner of each size class (0: 320x50, 2: 468x60, 3: 728x90),
// which the stand-ins of a platform without an advert network report.
constexpr BannerSize standard_banner(int size_class) {
  switch (size_class) {
    case 2:
      return {468, 60};
    case 3:
      return {728, 90};
    default:
      return {320, 50};
  }
}

// Where the advert banner of a screen stands, in display pixels (as the game is shown), and its size class.
struct BannerPlace {
  int size_class = 0;
  double x = 0, y = 0;
};

class Adverts {
 public:
  virtual ~Adverts() = default;
  // Banner placement asks the size of its class at screen start.
  virtual BannerSize banner_size(int size_class) const = 0;
  // Positions are in display pixels; on a display held upright (taller than
  // wide), in those of the display turned on its side, as the game is shown.
  virtual void banner_enable(int size_class, int x, int y) = 0;
  virtual void banner_move(int x, int y) = 0;
  virtual void banner_disable(int size_class) = 0;
  // Requested once per screen change that shows one; nothing waits for it.
  virtual void interstitial() = 0;
};

// ---- Links ---------------------------------------------------------------

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // A press on a link button; opens the system browser, never a shell.
  virtual void open(std::string_view address) = 0;
};

// ---- Device --------------------------------------------------------------

struct DisplaySize {
  int w = 1280, h = 752;
};

class Device {
 public:
  virtual ~Device() = default;
  // Read by the display fitting when a screen starts.
  virtual DisplaySize display() const = 0;
  // The match turns sleep-after-inactivity on while paused, off in play.
  virtual void power_saving(bool on) = 0;
};

// ---- Screens -------------------------------------------------------------

enum class ScreenId { bumper, menu_start, play_room };

template <>
struct StateNames<ScreenId> {
  static constexpr std::array<std::string_view, 3> names{"bumper", "menu_start", "play_room"};
};

struct ScreenRequest {
  enum class Kind { go_to, restart, end_app } kind = Kind::go_to;
  ScreenId screen = ScreenId::bumper;
};

// Requests made during a frame take effect after it; the last one wins.
class Screens {
 public:
  virtual ~Screens() = default;
  virtual void go_to(ScreenId screen) { pending_ = ScreenRequest{ScreenRequest::Kind::go_to, screen}; }
  virtual void restart() { pending_ = ScreenRequest{ScreenRequest::Kind::restart, {}}; }
  virtual void end_app() { pending_ = ScreenRequest{ScreenRequest::Kind::end_app, {}}; }
  // The frame loop takes the request once the frame is over.
  std::optional<ScreenRequest> take_request() {
    auto request = pending_;
    pending_.reset();
    return request;
  }

 private:
  std::optional<ScreenRequest> pending_;
};

// ---- Random --------------------------------------------------------------

class Random {
 public:
  virtual ~Random() = default;
  // A uniform real in [lo, hi].
  virtual double uniform(double lo, double hi) = 0;
};

// ---- All of it -------------------------------------------------------------

struct Platform {
  Renderer& renderer;
  Audio& audio;
  Input& input;
  SettingsStore& settings;
  Adverts& adverts;
  LinkOpener& links;
  Device& device;
  Screens& screens;
  Random& random;    // rules and the computer: seeded, so runs repeat
  Random& cosmetic;  // effects that change nothing in the rules
  MatchStore& saved_match;
  // A file of the game's own beside the settings file, for the choices the
  // settings file has no keys for (how a match is played out); none where
  // the platform keeps no such file.
  SettingsStore* format_store = nullptr;
};

}  // namespace dakon
