#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/view_fit.h"

namespace dakon {
namespace {

SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

bool same(const ButtonState& s, bool down, bool pressed, bool released) {
  return s.down == down && s.pressed == pressed && s.released == released;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // The default view on a 1920 x 1080 drawing behind a 960 x 540 window (a
  // 2x display): the canvas is 1838 pixels wide, centred, with bars left and right.
  void SetUp() override { input.set_geometry(View{}, DisplaySize{1920, 1080}, 960, 540); }
  const ButtonState& primary() const { return input.input().button(Button::primary); }

  SdlInput input;
};

TEST_F(SdlInputTest, AClickInsideOneFrameIsBothPressAndRelease) {
  input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 270));
  input.handle(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 480, 270));
  EXPECT_TRUE(same(primary(), false, true, true));
  input.end_frame();
  EXPECT_TRUE(same(primary(), false, false, false));
}

TEST_F(SdlInputTest, AHeldButtonPressesOnceAndStaysDown) {
  input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  EXPECT_TRUE(same(primary(), true, true, false));
  input.end_frame();
  EXPECT_TRUE(same(primary(), true, false, false));
  input.handle(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100));
  EXPECT_TRUE(same(primary(), false, false, true));
  // A release and a new press in one frame: both edges, held at the end.
  input.end_frame();
  input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  input.handle(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100));
  input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  EXPECT_TRUE(same(primary(), true, true, true));
}

TEST_F(SdlInputTest, MouseButtonsMapToTheGamesButtons) {
  const struct {
    Uint8 sdl;
    Button game;
  } cases[] = {{SDL_BUTTON_LEFT, Button::primary},
               {SDL_BUTTON_RIGHT, Button::secondary},
               {SDL_BUTTON_MIDDLE, Button::middle}};
  for (const auto& c : cases) {
    SdlInput fresh;
    fresh.handle(mouse_button(SDL_MOUSEBUTTONDOWN, c.sdl, 0, 0));
    for (Button b : {Button::primary, Button::secondary, Button::middle}) {
      EXPECT_EQ(fresh.input().button(b).down, b == c.game) << int(c.sdl) << " -> " << int(b);
    }
  }
  SdlInput other;
  other.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0));
  for (Button b : {Button::primary, Button::secondary, Button::middle})
    EXPECT_FALSE(other.input().button(b).down);
}

TEST_F(SdlInputTest, PositionsArriveInCanvasUnits) {
  // Window centre -> pixel centre -> canvas centre.
  input.handle(mouse_motion(480, 270));
  EXPECT_NEAR(input.input().x, 640, 1e-9);
  EXPECT_NEAR(input.input().y, 376, 1e-9);
  // The left edge of the window is in the bar, left of the canvas.
  input.handle(mouse_motion(0, 0));
  const double scale = 1080.0 / 752;
  EXPECT_NEAR(input.input().x, -(1920 - 1280 * scale) / 2 / scale, 1e-9);
  EXPECT_NEAR(input.input().y, 0, 1e-9);
  // Touch positions are fractions of the window.
  input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  EXPECT_NEAR(input.input().x, 640, 1e-6);
  EXPECT_NEAR(input.input().y, 376, 1e-6);
}

TEST(SdlInputTurned, OnADisplayHeldUprightPositionsLandWhereTheTurnedPictureShowsThem) {
  // A phone held upright, 824 x 1830 pixels behind a page of half that: the
  // landscape view is turned a quarter turn clockwise, its top down the right edge.
  const View view = fit_canvas(DisplaySize{824, 1830}).view;
  const double left = view.x, right = view.x + view.w, top = view.y, bottom = view.y + view.h;
  const struct {
    float x, y;  // a fraction of the page
    double canvas_x, canvas_y;
  } cases[] = {
      {1, 0, left, top},       // the display's top right: the view's top left
      {1, 1, right, top},      // bottom right: top right
      {0, 1, right, bottom},   // bottom left: bottom right
      {0, 0, left, bottom},    // top left: bottom left
      {0.5f, 0.5f, 640, 376},  // the middle: the canvas centre
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    SdlInput input;
    input.set_geometry(view, DisplaySize{824, 1830}, 412, 915);
    input.handle(finger(SDL_FINGERDOWN, 1, c.x, c.y));
    EXPECT_NEAR(input.input().x, c.canvas_x, 1e-3);
    EXPECT_NEAR(input.input().y, c.canvas_y, 1e-3);
    // The mouse, in the page's own units, lands on the same place.
    input.handle(mouse_motion(static_cast<int>(c.x * 412), static_cast<int>(c.y * 915)));
    EXPECT_NEAR(input.input().x, c.canvas_x, 2.0);
    EXPECT_NEAR(input.input().y, c.canvas_y, 2.0);
  }
}

TEST_F(SdlInputTest, ATouchIsSeenOnceThroughItsFirstFinger) {
  input.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  // SDL's mouse copy of the same touch changes nothing.
  input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 900, 10, SDL_TOUCH_MOUSEID));
  input.handle(mouse_motion(900, 10, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(same(primary(), true, true, false));
  const double x = input.input().x;
  // A second finger neither moves the pointer nor lets it go.
  input.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  input.handle(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
  input.handle(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
  EXPECT_EQ(input.input().x, x);
  EXPECT_TRUE(primary().down);
  input.handle(finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
  EXPECT_GT(input.input().x, x);
  input.handle(finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
  EXPECT_TRUE(same(primary(), false, true, true));
  // Once the first finger is up, the next touch is the pointer.
  input.end_frame();
  input.handle(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  EXPECT_TRUE(same(primary(), true, true, false));
  // Touches SDL makes up from the mouse are not touches.
  SdlInput mouse_only;
  mouse_only.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  EXPECT_FALSE(mouse_only.input().button(Button::primary).down);
}

TEST_F(SdlInputTest, BackKeys) {
  const struct {
    SDL_Keycode sym;
    bool back;
  } cases[] = {{SDLK_ESCAPE, true},
               {SDLK_BACKSPACE, true},
               {SDLK_AC_BACK, true},
               {SDLK_RETURN, false},
               {SDLK_a, false}};
  for (const auto& c : cases) {
    SdlInput fresh;
    fresh.handle(key(SDL_KEYDOWN, c.sym));
    EXPECT_EQ(fresh.input().back.pressed, c.back) << c.sym;
    fresh.end_frame();
    // Key repeat while held is no new press.
    fresh.handle(key(SDL_KEYDOWN, c.sym, 1));
    EXPECT_FALSE(fresh.input().back.pressed) << c.sym;
    fresh.handle(key(SDL_KEYUP, c.sym));
    EXPECT_EQ(fresh.input().back.released, c.back) << c.sym;
    EXPECT_FALSE(fresh.input().back.down);
  }
}

TEST_F(SdlInputTest, F11AndAltEnterAskForFullscreenOncePerPress) {
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
    bool asks;
  } cases[] = {{SDLK_F11, KMOD_NONE, true},      {SDLK_RETURN, KMOD_LALT, true},
               {SDLK_KP_ENTER, KMOD_RALT, true}, {SDLK_RETURN, KMOD_NONE, false},
               {SDLK_F10, KMOD_NONE, false},     {SDLK_ESCAPE, KMOD_LALT, false}};
  for (const auto& c : cases) {
    SdlInput fresh;
    SDL_Event down = key(SDL_KEYDOWN, c.sym);
    down.key.keysym.mod = c.mod;
    fresh.handle(down);
    EXPECT_EQ(fresh.take_fullscreen_request(), c.asks) << c.sym;
    EXPECT_FALSE(fresh.take_fullscreen_request()) << "taken once";
    down.key.repeat = 1;  // held, it does not toggle again and again
    fresh.handle(down);
    EXPECT_FALSE(fresh.take_fullscreen_request()) << c.sym;
    // The game never sees these keys, but Escape is still the back key.
    EXPECT_EQ(fresh.input().back.down, c.sym == SDLK_ESCAPE);
  }
}

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// The player turns away when the window is minimised, hidden (a page's tab
// too) or loses the focus, or the app goes to the background; the window
// can be seen unless it is minimised, hidden or in the background.
TEST(SdlInputAway, WhatTheWindowSaysTellsWhetherThePlayerIsAwayAndTheWindowSeen) {
  const struct {
    const char* what;
    std::vector<Uint32> away, back;  // window events, or the app's own event types
    bool seen_while_away;
  } cases[] = {
      {"minimised, restored", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}, false},
      {"minimised, maximised", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_MAXIMIZED}, false},
      {"minimised (X11: unmapped too), shown",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED},
       {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED},
       false},
      {"page hidden, shown", {SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT_SHOWN}, false},
      {"focus lost, gained", {SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}, true},
      {"app to the background, back",
       {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND},
       {SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND},
       false},
  };
  const auto send = [](SdlInput& input, Uint32 what) {
    SDL_Event e{};
    if (what >= SDL_FIRSTEVENT + 0x100) {
      e.type = what;
    } else {
      e = window_event(static_cast<Uint8>(what));
    }
    input.handle(e);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SdlInput input;
    EXPECT_FALSE(input.input().hidden) << "a window starts with the player";
    EXPECT_TRUE(input.visible());
    for (Uint32 what : c.away) send(input, what);
    EXPECT_TRUE(input.input().hidden);
    EXPECT_EQ(input.visible(), c.seen_while_away);
    input.end_frame();
    EXPECT_TRUE(input.input().hidden) << "held from frame to frame";
    // A move of the pointer or a resize meanwhile changes nothing.
    input.handle(mouse_motion(5, 5));
    send(input, SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_TRUE(input.input().hidden);
    for (Uint32 what : c.back) send(input, what);
    EXPECT_FALSE(input.input().hidden);
    EXPECT_TRUE(input.visible());
  }
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
  input.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  input.end_frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handle(focus);
  EXPECT_TRUE(same(input.input().button(Button::secondary), false, false, true));
  EXPECT_TRUE(same(input.input().back, false, false, true));
}

}  // namespace
}  // namespace dakon

namespace dakon {
namespace {

SDL_Event key_with(Uint32 type, SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
  SDL_Event e = key(type, sym, repeat);
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event pad_button(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.which = 7;
  e.cbutton.button = button;
  return e;
}

SDL_Event pad_axis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 7;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// What one key or button did in the frame it came in: the key of play it
// pressed (or the back key), and the hole a digit aims at.
struct Seen {
  int key = -1;  // a key of play's index, kPlayKeys for the back key, -1 for none
  int hole = 0;
};

Seen pressed_in(const InputFrame& in) {
  for (int k = 0; k < kPlayKeys; ++k)
    if (in.keys[k].pressed) return {k, in.hole_key};
  if (in.back.pressed) return {kPlayKeys, 0};
  return {};
}

constexpr int idx(PlayKey k) { return static_cast<int>(k); }

TEST_F(SdlInputTest, KeysOfTheKeyboardAndButtonsOfAControllerPressTheSameActions) {
  struct Case {
    const char* what;
    SDL_Event down, up;
    Seen seen;
  };
  const Case cases[] = {
      {"up", key(SDL_KEYDOWN, SDLK_UP), key(SDL_KEYUP, SDLK_UP), {idx(PlayKey::up)}},
      {"down", key(SDL_KEYDOWN, SDLK_DOWN), key(SDL_KEYUP, SDLK_DOWN), {idx(PlayKey::down)}},
      {"left", key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYUP, SDLK_LEFT), {idx(PlayKey::left)}},
      {"right", key(SDL_KEYDOWN, SDLK_RIGHT), key(SDL_KEYUP, SDLK_RIGHT), {idx(PlayKey::right)}},
      {"enter", key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN), {idx(PlayKey::press)}},
      {"keypad enter", key(SDL_KEYDOWN, SDLK_KP_ENTER), key(SDL_KEYUP, SDLK_KP_ENTER), {idx(PlayKey::press)}},
      {"space", key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE), {idx(PlayKey::press)}},
      {"1", key(SDL_KEYDOWN, SDLK_1), key(SDL_KEYUP, SDLK_1), {idx(PlayKey::press), 1}},
      {"9", key(SDL_KEYDOWN, SDLK_9), key(SDL_KEYUP, SDLK_9), {idx(PlayKey::press), 9}},
      {"keypad 4", key(SDL_KEYDOWN, SDLK_KP_4), key(SDL_KEYUP, SDLK_KP_4), {idx(PlayKey::press), 4}},
      {"0 is no hole", key(SDL_KEYDOWN, SDLK_0), key(SDL_KEYUP, SDLK_0), {}},
      {"pause", key(SDL_KEYDOWN, SDLK_PAUSE), key(SDL_KEYUP, SDLK_PAUSE), {idx(PlayKey::pause)}},
      {"escape", key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), {kPlayKeys}},
      // Alt+Enter is the window's fullscreen, never a press.
      {"alt+enter",
       key_with(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
       key_with(SDL_KEYUP, SDLK_RETURN, KMOD_LALT),
       {}},
      {"pad up",
       pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
       pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP),
       {idx(PlayKey::up)}},
      {"pad down",
       pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
       pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
       {idx(PlayKey::down)}},
      {"pad left",
       pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
       pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
       {idx(PlayKey::left)}},
      {"pad right",
       pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
       pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
       {idx(PlayKey::right)}},
      {"pad A",
       pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
       pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
       {idx(PlayKey::press)}},
      {"pad B",
       pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
       pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B),
       {kPlayKeys}},
      {"pad start",
       pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
       pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START),
       {idx(PlayKey::pause)}},
      {"pad X does nothing",
       pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
       pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.handle(c.down);
    const Seen seen = pressed_in(input.input());
    EXPECT_EQ(seen.key, c.seen.key);
    EXPECT_EQ(seen.hole, c.seen.hole);
    if (c.seen.key >= 0 && c.seen.key < kPlayKeys) {
      EXPECT_TRUE(input.input().keys[c.seen.key].down);
    }
    input.end_frame();
    EXPECT_EQ(pressed_in(input.input()).key, -1) << "the press is spent with its frame";
    input.handle(c.up);
    if (c.seen.key >= 0 && c.seen.key < kPlayKeys) {
      EXPECT_TRUE(same(input.input().keys[c.seen.key], false, false, true));
    }
    input.end_frame();
  }
}

TEST_F(SdlInputTest, AHeldArrowRepeatsAndAHeldPressDoesNot) {
  input.handle(key(SDL_KEYDOWN, SDLK_RIGHT));
  input.end_frame();
  input.handle(key(SDL_KEYDOWN, SDLK_RIGHT, 1));
  EXPECT_TRUE(same(input.input().key(PlayKey::right), true, true, false));
  input.handle(key(SDL_KEYDOWN, SDLK_RETURN));
  input.end_frame();
  input.handle(key(SDL_KEYDOWN, SDLK_RETURN, 1));
  EXPECT_TRUE(same(input.input().key(PlayKey::press), true, false, false));
}

// The stick pushed past most of its travel is a d-pad press, once, until
// it comes back toward the middle; a push through to the other side lets
// go of the first way before it presses the other.
TEST_F(SdlInputTest, TheStickMovesAsTheDpadOncePerPush) {
  const ButtonState& left = input.input().key(PlayKey::left);
  const ButtonState& right = input.input().key(PlayKey::right);
  const ButtonState& down = input.input().key(PlayKey::down);
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 15000));  // not far enough
  EXPECT_FALSE(right.pressed);
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
  EXPECT_TRUE(same(right, true, true, false));
  input.end_frame();
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 15000));  // between the marks: still held
  EXPECT_TRUE(same(right, true, false, false));
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
  EXPECT_TRUE(same(right, false, false, true));
  EXPECT_TRUE(same(left, true, true, false));
  input.end_frame();
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  EXPECT_TRUE(same(left, false, false, true));
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 25000));
  EXPECT_TRUE(same(down, true, true, false));
  // The right stick and the triggers move nothing.
  input.end_frame();
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
  EXPECT_EQ(pressed_in(input.input()).key, -1);
}

// A controller pulled out while a button is held lets go of it; a device
// that is no controller, or one that is gone, is not opened.
TEST_F(SdlInputTest, AControllerPulledOutLetsGoAndNoneIsOpenedThatIsNotThere) {
  input.handle(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -30000));
  input.end_frame();
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  added.cdevice.which = 0;  // no such device here
  input.handle(added);
  EXPECT_EQ(input.gamepads(), 0u);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  input.handle(removed);
  EXPECT_TRUE(same(input.input().key(PlayKey::press), false, false, true));
  EXPECT_TRUE(same(input.input().key(PlayKey::up), false, false, true));
  // And the stick, let go with it, presses again when pushed anew.
  input.end_frame();
  input.handle(pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -30000));
  EXPECT_TRUE(input.input().key(PlayKey::up).pressed);
}

}  // namespace
}  // namespace dakon
