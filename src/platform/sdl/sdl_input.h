// The game's input from SDL's events: the mouse and the first finger on a
// touch screen as one pointer, the back key from Escape, Backspace or the
// Android back button. Events pile up into one frame's snapshot, so a click
// shorter than a frame is still seen as a press and a release. The window's
// own events say whether the player has turned away (minimised, hidden,
// without focus, in the background) and whether it can be seen; F11 and
// Alt+Enter ask the window to go to or leave fullscreen. The keys of play
// come from the keyboard (arrows, Enter, Space, the digits, Pause) and from
// game controllers (d-pad or left stick, A, Start; B is the back key),
// which are opened as they are plugged in and closed as they go.
#pragma once

#include <SDL.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/platform.h"

namespace dakon {

// The game controllers plugged in, by the joystick id their events carry.
class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  // A device SDL knows as a game controller (its own mapping database, or
  // SDL_GAMECONTROLLERCONFIG) is opened; any other is left alone.
  void open(int device_index);
  void close(SDL_JoystickID id);
  std::size_t count() const { return open_.size(); }

 private:
  std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> open_;
};

class SdlInput : public Input {
 public:
  const InputFrame& input() const override { return frame_; }

  // Where pointer positions land on the canvas: the view shown, the drawing
  // size in pixels, and the window size in the units mouse events use
  // (they differ on high-density displays). Set before the frame's events.
  void set_geometry(const View& view, DisplaySize pixels, int window_w, int window_h);
  void handle(const SDL_Event& event);
  // Once the frame has read its input: the presses and releases are spent, what is held stays held.
  void end_frame() override;

  // Whether the window can be seen: not minimised, hidden or in the background.
  bool visible() const { return !minimised_ && !unmapped_ && !background_; }
  // Whether F11 or Alt+Enter was pressed since the last call.
  bool take_fullscreen_request() { return std::exchange(fullscreen_asked_, false); }
  std::size_t gamepads() const { return pads_.count(); }

 private:
  void move_to(double pixel_x, double pixel_y);
  void press(ButtonState& state);
  void release(ButtonState& state);
  void release_all();
  void window_event(const SDL_WindowEvent& event);
  void press_key(PlayKey key, int hole);
  void stick(const SDL_ControllerAxisEvent& event);

  InputFrame frame_;
  View view_;
  DisplaySize pixels_;
  int window_w_ = 1280, window_h_ = 752;
  std::optional<SDL_FingerID> finger_;  // the finger that is the pointer while it is down
  // A window starts seen; focus counts as lost only once the system says so,
  // since a window without a window manager may never be given it.
  bool minimised_ = false, unmapped_ = false, background_ = false, unfocused_ = false;
  bool fullscreen_asked_ = false;
  int stick_x_ = 0, stick_y_ = 0;  // where the left stick is pushed: -1, 0 or 1 on each axis
  Gamepads pads_;
};

}  // namespace dakon
