// Game pads on the SDL host (under SDL's dummy drivers): one of SDL's virtual
// game controllers is attached, its buttons pressed and its d-pad and left
// stick moved, and the pad word and the stick the game reads are checked,
// the dead zone included; then the controller comes and goes while the game
// runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "core/input.h"
#include "core/main_loop.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// A virtual controller as the test drives it: the joystick side sets the
// raw inputs, the controller side tells which raw input each control is.
class VirtualPad {
 public:
  bool Attach() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    subsystem_ = true;
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ < 0) return false;
    joystick_ = SDL_JoystickOpen(index_);
    controller_ = SDL_GameControllerOpen(index_);
    return joystick_ != nullptr && controller_ != nullptr;
  }
  void Detach() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
  }
  ~VirtualPad() {
    Detach();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller_, b);
    if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON) {
      SDL_JoystickSetVirtualButton(joystick_, bind.value.button, down ? 1 : 0);
    } else if (bind.bindType == SDL_CONTROLLER_BINDTYPE_HAT) {
      SDL_JoystickSetVirtualHat(joystick_, bind.value.hat.hat, down ? bind.value.hat.hat_mask : 0);
    } else {
      ADD_FAILURE() << "button " << b << " is not mapped";
    }
  }
  void Axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(controller_, a);
    ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_AXIS) << "axis " << a;
    SDL_JoystickSetVirtualAxis(joystick_, bind.value.axis, value);
  }

 private:
  bool subsystem_ = false;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  SDL_GameController* controller_ = nullptr;
};

class GamePadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EndPlatform();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy video driver's window never has the keyboard focus, and SDL
    // drops the pads of a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SetHostKind(HOST_SDL);
  }
  void TearDown() override {
    EndPlatform();
    SetHostKind(HOST_HEADLESS);
  }
};

// The pad word after the host has seen the controller's latest state.
int ReadPad() {
  ProcessWindowMessages();
  return GetPadState(PAD_1_WITH_KEYBOARD);
}

TEST_F(GamePadTest, ButtonsDPadAndStickReachThePadWordAndTheStick) {
  ASSERT_EQ(StartPlatform(), 0) << SDL_GetError();
  VirtualPad pad;
  ASSERT_TRUE(pad.Attach()) << SDL_GetError();
  EXPECT_EQ(ReadPad(), 0);   // opened by the hot-plug event, nothing held

  // Buttons 1 to 10, in the order the game numbers them.
  const SDL_GameControllerButton buttons[10] = {
      SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START,
      SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
  };
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    pad.Button(buttons[i], true);
    EXPECT_EQ(ReadPad(), PAD_BUTTON_1 << i);
    EXPECT_EQ(CheckAnyInputHeld(), 1);
    pad.Button(buttons[i], false);
    EXPECT_EQ(ReadPad(), 0);
  }
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  pad.Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(ReadPad(), BTN_1 | BTN_8);
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  pad.Button(SDL_CONTROLLER_BUTTON_START, false);
  // A button the game does not use sets nothing.
  pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
  EXPECT_EQ(ReadPad(), 0);
  pad.Button(SDL_CONTROLLER_BUTTON_GUIDE, false);

  struct DPadCase {
    SDL_GameControllerButton button;
    int bit;
  };
  for (DPadCase c : {DPadCase{SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DOWN},
                     DPadCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT},
                     DPadCase{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
                     DPadCase{SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP}}) {
    SCOPED_TRACE(c.bit);
    pad.Button(c.button, true);
    EXPECT_EQ(ReadPad(), c.bit);
    pad.Button(c.button, false);
    EXPECT_EQ(ReadPad(), 0);
  }
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.Button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(ReadPad(), PAD_UP | PAD_LEFT | BTN_2);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pad.Button(SDL_CONTROLLER_BUTTON_B, false);
  EXPECT_EQ(ReadPad(), 0);

  // The left stick: raw -32768..32767 becomes -1000..1000, the dead zone is
  // cut out and the rest stretched; outside the zone it also sets the
  // direction bits. The right stick plays no part.
  struct StickCase {
    double zone;
    Sint16 x, y;
    int stickX, stickY, bits;
  };
  const StickCase cases[] = {
      {0.5, 0, 0, 0, 0, 0},
      {0.5, 32767, 0, 1000, 0, PAD_RIGHT},
      {0.5, -32768, 0, -1000, 0, PAD_LEFT},
      {0.5, 0, -32768, 0, -1000, PAD_UP},
      {0.5, 0, 32767, 0, 1000, PAD_DOWN},
      {0.5, 16384, -16384, 0, 0, 0},                   // 500 of 1000: on the edge, inside
      {0.5, 16417, 0, 2, 0, PAD_RIGHT},                // 501: just out
      {0.5, 24575, 24575, 498, 498, PAD_RIGHT | PAD_DOWN},   // 749: (749 - 500) * 2
      {0.35, 16384, 0, 230, 0, PAD_RIGHT},
      {0.0, 33, -33, 1, -1, PAD_RIGHT | PAD_UP},
      {1.0, 32767, 32767, 0, 0, 0},                    // all dead
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << " " << c.x << " " << c.y);
    ASSERT_EQ(SetPadDeadZone(PAD_1_WITH_KEYBOARD, c.zone), 0);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    EXPECT_EQ(ReadPad(), c.bits);
    int x = 7, y = 7;
    ASSERT_EQ(GetStickState(PAD_1_WITH_KEYBOARD, &x, &y), 0);
    EXPECT_EQ(x, c.stickX);
    EXPECT_EQ(y, c.stickY);
  }
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(ReadPad(), 0);
  EXPECT_EQ(CheckAnyInputHeld(), 0);
}

// The controller is plugged in while the game runs (its start-up logo, which
// buttons 1 and 2 would end), pressed, and pulled out with its buttons still
// held: the game goes on and nothing stays held.
TEST_F(GamePadTest, HotPlugWhileTheGameRuns) {
  ScratchDir dir(true);
  ASSERT_EQ(StartGame(), 0) << SDL_GetError();
  for (int i = 0; i < 5; ++i) RunMainLoopFrame();
  EXPECT_EQ(gPadBits & BUTTON_BITS, 0);
  {
    VirtualPad pad;
    ASSERT_TRUE(pad.Attach()) << SDL_GetError();
    RunMainLoopFrame();   // the frame tail's message pump opens it
    pad.Button(SDL_CONTROLLER_BUTTON_X, true);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    RunMainLoopFrame();
    EXPECT_EQ(gPadBits & (int{BUTTON_BITS} | int{BTN_RIGHT}), int{BTN_3} | int{BTN_RIGHT});
    pad.Detach();   // pulled out with both held
    for (int i = 0; i < 3; ++i) RunMainLoopFrame();
    EXPECT_EQ(gPadBits & (int{BUTTON_BITS} | int{BTN_RIGHT}), 0);
    EXPECT_EQ(CheckAnyInputHeld(), 0);
    // And plugged in again: it works as before.
    ASSERT_TRUE(pad.Attach()) << SDL_GetError();
    RunMainLoopFrame();
    pad.Button(SDL_CONTROLLER_BUTTON_Y, true);
    RunMainLoopFrame();
    EXPECT_EQ(gPadBits & BUTTON_BITS, BTN_4);
    pad.Button(SDL_CONTROLLER_BUTTON_Y, false);
    RunMainLoopFrame();
    EXPECT_EQ(gPadBits & BUTTON_BITS, 0);
  }
  for (int i = 0; i < 3; ++i) RunMainLoopFrame();
  EXPECT_EQ(gRunning, 1);
  EXPECT_EQ(gPadBits & BUTTON_BITS, 0);
}

}  // namespace
