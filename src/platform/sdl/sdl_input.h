// The game's input from SDL's events: the mouse and the first finger on a
// touch screen as one pointer, the back key from Escape, Backspace or the
// Android back button. Events pile up into one frame's snapshot, so a click
// shorter than a frame is still seen as a press and a release. The window's
// own events say whether the player has turned away (minimised, hidden,
// without focus, in the background) and whether it can be seen; F11 and
// Alt+Enter ask the window to go to or leave fullscreen.
#pragma once

#include <SDL.h>

#include <optional>
#include <utility>

#include "engine/platform.h"

namespace dakon {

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

 private:
  void move_to(double pixel_x, double pixel_y);
  void press(ButtonState& state);
  void release(ButtonState& state);
  void release_all();
  void window_event(const SDL_WindowEvent& event);

  InputFrame frame_;
  View view_;
  DisplaySize pixels_;
  int window_w_ = 1280, window_h_ = 752;
  std::optional<SDL_FingerID> finger_;  // the finger that is the pointer while it is down
  // A window starts seen; focus counts as lost only once the system says so,
  // since a window without a window manager may never be given it.
  bool minimised_ = false, unmapped_ = false, background_ = false, unfocused_ = false;
  bool fullscreen_asked_ = false;
};

}  // namespace dakon
