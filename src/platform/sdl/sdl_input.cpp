#include "platform/sdl/sdl_input.h"

#include <cstdlib>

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

struct KeyOfPlay {
  PlayKey key = PlayKey::press;
  int hole = 0;  // a digit's hole
};

// The keyboard's keys of play: the arrows, Enter, the
// keypad's Enter and Space to press, the digits 1 to 9 (of the row and the
// keypad) for the mover's holes, the Pause key.
std::optional<KeyOfPlay> key_of_play(const SDL_Keysym& key) {
  if ((key.mod & KMOD_ALT) != 0) return std::nullopt;  // Alt+Enter is the window's
  switch (key.sym) {
    case SDLK_UP:
      return KeyOfPlay{PlayKey::up};
    case SDLK_DOWN:
      return KeyOfPlay{PlayKey::down};
    case SDLK_LEFT:
      return KeyOfPlay{PlayKey::left};
    case SDLK_RIGHT:
      return KeyOfPlay{PlayKey::right};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return KeyOfPlay{PlayKey::press};
    case SDLK_PAUSE:
      return KeyOfPlay{PlayKey::pause};
    default:
      break;
  }
  if (key.sym >= SDLK_1 && key.sym <= SDLK_9)
    return KeyOfPlay{PlayKey::press, static_cast<int>(key.sym - SDLK_0)};
  if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
    return KeyOfPlay{PlayKey::press, static_cast<int>(key.sym - SDLK_KP_1) + 1};
  return std::nullopt;
}

// A game controller's buttons: the d-pad moves the focus, A presses, Start
// pauses; B is the back key (nothing here).
std::optional<PlayKey> pad_key(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PlayKey::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PlayKey::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PlayKey::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PlayKey::right;
    case SDL_CONTROLLER_BUTTON_A:
      return PlayKey::press;
    case SDL_CONTROLLER_BUTTON_START:
      return PlayKey::pause;
    default:
      return std::nullopt;
  }
}

// The stick counts as a push past this much of its travel and as let go
// below the lower mark, so a stick resting near the edge does not flicker.
constexpr Sint16 kStickPushed = 20000;
constexpr Sint16 kStickLetGo = 12000;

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
      if (const auto k = key_of_play(event.key.keysym)) {
        // A held arrow moves on as the system repeats it; nothing else repeats.
        const bool arrow = k->key != PlayKey::press && k->key != PlayKey::pause;
        if (event.key.repeat == 0) {
          press_key(k->key, k->hole);
        } else if (arrow) {
          frame_.key(k->key).pressed = true;
        }
      }
      if (event.key.repeat != 0) return;
      if (is_back_key(event.key.keysym.sym)) press(frame_.back);
      if (is_fullscreen_key(event.key.keysym)) fullscreen_asked_ = true;
      return;
    case SDL_KEYUP:
      if (is_back_key(event.key.keysym.sym)) release(frame_.back);
      if (const auto k = key_of_play(event.key.keysym)) release(frame_.key(k->key));
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      ButtonState* state = event.cbutton.button == SDL_CONTROLLER_BUTTON_B ? &frame_.back : nullptr;
      if (const auto k = pad_key(event.cbutton.button)) state = &frame_.key(*k);
      if (!state) return;
      if (down && state != &frame_.back) {
        press_key(*pad_key(event.cbutton.button), 0);
      } else if (down) {
        press(*state);
      } else {
        release(*state);
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      stick(event.caxis);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      pads_.open(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      pads_.close(event.cdevice.which);
      // A button held on a controller pulled out is let go.
      for (ButtonState& k : frame_.keys) release(k);
      stick_x_ = stick_y_ = 0;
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
  for (ButtonState& state : frame_.keys) state.pressed = state.released = false;
  frame_.hole_key = 0;
}

void SdlInput::press_key(PlayKey key, int hole) {
  ButtonState& state = frame_.key(key);
  if (state.down) return;
  press(state);
  if (key == PlayKey::press) frame_.hole_key = hole;
}

// The left stick as the d-pad: a push along an axis moves the focus once,
// and again only after it has come back toward the middle.
void SdlInput::stick(const SDL_ControllerAxisEvent& event) {
  if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool x = event.axis == SDL_CONTROLLER_AXIS_LEFTX;
  const PlayKey less = x ? PlayKey::left : PlayKey::up;
  const PlayKey more = x ? PlayKey::right : PlayKey::down;
  int& pushed = x ? stick_x_ : stick_y_;
  const int value = event.value;
  const int now = value >= kStickPushed           ? 1
                  : value <= -kStickPushed        ? -1
                  : std::abs(value) < kStickLetGo ? 0
                                                  : pushed;
  if (now == pushed) return;
  if (pushed != 0) release(frame_.key(pushed < 0 ? less : more));
  pushed = now;
  if (now != 0) press_key(now < 0 ? less : more, 0);
}

void Gamepads::open(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  for (const auto& open : open_)
    if (open.first == id) {
      SDL_GameControllerClose(pad);  // opened twice: SDL counts it, so once is given back
      return;
    }
  open_.emplace_back(id, pad);
}

void Gamepads::close(SDL_JoystickID id) {
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->first != id) continue;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    return;
  }
}

Gamepads::~Gamepads() {
  for (const auto& open : open_) SDL_GameControllerClose(open.second);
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
  for (ButtonState& state : frame_.keys) release(state);
  stick_x_ = stick_y_ = 0;
  finger_.reset();
}

}  // namespace dakon
