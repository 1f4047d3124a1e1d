#include "platform/sdl/sdl_input.h"

#include "engine/view_fit.h"

namespace dakon {
namespace {

ButtonState* mouse_button(InputFrame& frame, Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return &frame.buttons[static_cast<int>(Button::primary)];
    case SDL_BUTTON_RIGHT:
      return &frame.buttons[static_cast<int>(Button::secondary)];
    case SDL_BUTTON_MIDDLE:
      return &frame.buttons[static_cast<int>(Button::middle)];
    default:
      return nullptr;
  }
}

bool is_back_key(SDL_Keycode key) {
  return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool is_fullscreen_key(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

void SdlInput::set_geometry(const View& view, DisplaySize pixels, int window_w, int window_h) {
  view_ = view;
  pixels_ = pixels;
  window_w_ = window_w > 0 ? window_w : pixels.w;
  window_h_ = window_h > 0 ? window_h : pixels.h;
}

void SdlInput::handle(const SDL_Event& event) {
  ButtonState& primary = frame_.buttons[static_cast<int>(Button::primary)];
  const double to_pixel_x = static_cast<double>(pixels_.w) / window_w_;
  const double to_pixel_y = static_cast<double>(pixels_.h) / window_h_;
  switch (event.type) {
    // SDL repeats every touch as mouse events too; the finger events below
    // are the ones used, so a tap is not seen twice.
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      move_to(event.motion.x * to_pixel_x, event.motion.y * to_pixel_y);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      move_to(event.button.x * to_pixel_x, event.button.y * to_pixel_y);
      ButtonState* state = mouse_button(frame_, event.button.button);
      if (!state) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        press(*state);
      } else {
        release(*state);
      }
      return;
    }
    case SDL_FINGERDOWN:
      // A second finger while the first is down, or a touch SDL made up from the mouse, is no pointer.
      if (finger_ || event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      finger_ = event.tfinger.fingerId;
      move_to(event.tfinger.x * pixels_.w, event.tfinger.y * pixels_.h);
      press(primary);
      return;
    case SDL_FINGERMOTION:
      if (finger_ != event.tfinger.fingerId || event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      move_to(event.tfinger.x * pixels_.w, event.tfinger.y * pixels_.h);
      return;
    case SDL_FINGERUP:
      if (finger_ != event.tfinger.fingerId || event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      finger_.reset();
      move_to(event.tfinger.x * pixels_.w, event.tfinger.y * pixels_.h);
      release(primary);
      return;
    case SDL_KEYDOWN:
      if (event.key.repeat != 0) return;
      if (is_back_key(event.key.keysym.sym)) press(frame_.back);
      if (is_fullscreen_key(event.key.keysym)) fullscreen_asked_ = true;
      return;
    case SDL_KEYUP:
      if (is_back_key(event.key.keysym.sym)) release(frame_.back);
      return;
    case SDL_WINDOWEVENT:
      window_event(event.window);
      break;
    // A phone's system takes the app away and gives it back.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      break;
    default:
      return;
  }
  frame_.hidden = !visible() || unfocused_;
}

void SdlInput::window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A button let go in another window is never reported; without this it would stay held.
      release_all();
      unfocused_ = true;
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      unfocused_ = false;
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      return;
    // A page's tab hidden comes as these too.
    case SDL_WINDOWEVENT_HIDDEN:
      unmapped_ = true;
      return;
    case SDL_WINDOWEVENT_SHOWN:
      // Not every system says a window shown again was restored.
      unmapped_ = minimised_ = false;
      return;
    default:
      return;
  }
}

void SdlInput::end_frame() {
  for (ButtonState& state : frame_.buttons) state.pressed = state.released = false;
  frame_.back.pressed = frame_.back.released = false;
}

void SdlInput::move_to(double pixel_x, double pixel_y) {
  const Point canvas = fit_view(view_, pixels_).to_canvas({pixel_x, pixel_y}, view_);
  frame_.x = canvas.x;
  frame_.y = canvas.y;
}

void SdlInput::press(ButtonState& state) {
  if (state.down) return;
  state.down = true;
  state.pressed = true;
}

void SdlInput::release(ButtonState& state) {
  if (!state.down) return;
  state.down = false;
  state.released = true;
}

void SdlInput::release_all() {
  for (ButtonState& state : frame_.buttons) release(state);
  release(frame_.back);
  finger_.reset();
}

}  // namespace dakon
