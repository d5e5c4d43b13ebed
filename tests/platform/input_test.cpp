// Pad 1 with the keyboard, the key table, key bindings, the stick's dead
// zone and the any-input query, on the headless host's scripted input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// Sets raw input and checks what the platform's queries make of it: pad word, key array, stick and
// any-input answer. The fixture starts the headless platform before a test and ends it after, and
// its tests feed keys, pad bits, stick and mouse through the HeadlessSet calls. A scripted value
// stays in force until it is set again, so the tests release one input before trying the next. Two
// tests stand outside the fixture: the scan code table needs no running platform, and the
// controller test runs the SDL host with a virtual joystick and puts the headless host back
// itself.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { StartHeadlessPlatform(); }
  void TearDown() override { EndPlatform(); }
};

TEST_F(InputTest, KeysGiveTheirPadBits) {
  struct Case {
    int scanCode;
    int bits;
  };
  const Case cases[] = {
      {0x2C, 0x10},   {0x2D, 0x20},  {0x2E, 0x40},  {0x1E, 0x80},  {0x1F, 0x100},       // Z X C A S
      {0x20, 0x200},  {0x10, 0x400}, {0x11, 0x800}, {KEY_ESCAPE, 0x1000}, {0x39, 0x2000},  // D Q W Esc Space
      {200, PAD_UP},  {208, PAD_DOWN}, {203, PAD_LEFT}, {205, PAD_RIGHT},               // arrows
      {0x48, PAD_UP}, {0x50, PAD_DOWN}, {0x4B, PAD_LEFT}, {0x4D, PAD_RIGHT},            // keypad 8 2 4 6
      {KEY_F4, 0},    {KEY_RETURN, 0}, {0x15, 0},                                       // nothing bound
  };
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  // Each key is held alone and the whole word is compared, so a bit left over from the row before
  // fails the next row.
  for (const Case& c : cases) {
    HeadlessSetKey(c.scanCode, 1);
    EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), c.bits) << "scan code " << c.scanCode;
    HeadlessSetKey(c.scanCode, 0);
  }
  // Several at once combine; pad 1 without the keyboard ignores keys.
  HeadlessSetKey(0x2C, 1);
  HeadlessSetKey(200, 1);
  HeadlessSetKey(0x39, 1);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0x10 | PAD_UP | 0x2000);
  EXPECT_EQ(GetPadState(1), 0);
}

TEST_F(InputTest, PadBitsPassThroughAndBindingsAddBits) {
  // No key in the table above gives 0x4000, so that bit can only have come from the pad.
  HeadlessSetPadBits(0x20 | 0x4000);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0x20 | 0x4000);
  EXPECT_EQ(GetPadState(1), 0x20 | 0x4000);
  EXPECT_EQ(GetPadState(2), 0);
  HeadlessSetPadBits(0);

  // F4 has no bit by default, so the 0x1000 read below comes from this binding alone. The value -1
  // fills the key slots that are not used.
  EXPECT_EQ(MapKeysToPadBits(PAD_1_WITH_KEYBOARD, 0x1000, KEY_F4, -1, -1, -1), 0);
  HeadlessSetKey(KEY_F4, 1);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0x1000);
  HeadlessSetKey(KEY_F4, 0);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  // Up to four keys for one binding; a new binding of the same bits replaces it.
  EXPECT_EQ(MapKeysToPadBits(PAD_1_WITH_KEYBOARD, 0x8000, 0x12, 0x13, 999, -1), 0);
  // 0x13 is the second key of the list: any one of the bound keys is enough, and 999, which is no
  // key code, does not spoil the others.
  HeadlessSetKey(0x13, 1);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0x8000);
  EXPECT_EQ(MapKeysToPadBits(PAD_1_WITH_KEYBOARD, 0x8000, 0x12, -1, -1, -1), 0);
  // 0x13 is still held here, so reading 0 shows that the second binding dropped the old key list
  // instead of adding to it.
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  HeadlessSetKey(0x13, 0);

  // Bindings end with the platform.
  StartHeadlessPlatform();
  // F4 is pressed after the restart, so the 0 means that the binding is gone, not merely that the
  // key was let go.
  HeadlessSetKey(KEY_F4, 1);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
}

TEST_F(InputTest, ReadAllKeysReportsExactlyTheHeldKeys) {
  // Codes 0 and 255 are the two ends of the key array.
  const int held[] = {KEY_ESCAPE, KEY_RETURN, KEY_LALT, KEY_RALT, KEY_F12, 200, 255, 0};
  for (int k : held) HeadlessSetKey(k, 1);
  HeadlessSetKey(256, 1);   // out of range: ignored
  HeadlessSetKey(-1, 1);
  unsigned char keys[256];
  // Filled with 7 so that an entry ReadAllKeys leaves unwritten matches neither 0 nor 1.
  std::memset(keys, 7, sizeof keys);
  ASSERT_EQ(ReadAllKeys(keys), 0);
  for (int i = 0; i < 256; ++i) {
    bool expected = false;
    for (int k : held) expected = expected || k == i;
    EXPECT_EQ(keys[i], expected ? 1 : 0) << i;
  }
  EXPECT_EQ(ReadAllKeys(nullptr), -1);
}

TEST_F(InputTest, StickDeadZoneCutsAndStretches) {
  ASSERT_EQ(SetPadDeadZone(PAD_1_WITH_KEYBOARD, 0.5), 0);
  struct Case {
    int raw, out;
  };
  // With a zone of 0.5 the first 500 of 1000 are cut and the remaining 500 stretched over the full
  // range: 501 gives (501 - 500) * 2 = 2 and 750 gives 500. The edge itself, 500, still counts as
  // inside.
  const Case cases[] = {{0, 0}, {400, 0}, {500, 0}, {501, 2}, {750, 500}, {1000, 1000}, {-750, -500}, {-1000, -1000}};
  for (const Case& c : cases) {
    // Y gets the opposite sign of X, so one row checks both directions.
    HeadlessSetStick(c.raw, -c.raw);
    // Starting from 99 shows that a centred stick writes 0 and does not leave the outputs alone.
    int x = 99, y = 99;
    ASSERT_EQ(GetStickState(PAD_1_WITH_KEYBOARD, &x, &y), 0);
    EXPECT_EQ(x, c.out) << c.raw;
    EXPECT_EQ(y, -c.out) << c.raw;
  }
  // Past the dead zone the stick also steers the directions.
  HeadlessSetStick(600, 0);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), PAD_RIGHT);
  // The axes are judged one by one: X at -300 is inside the zone and adds no PAD_LEFT, while Y at
  // -800 is outside it. Negative Y is up.
  HeadlessSetStick(-300, -800);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), PAD_UP);
  HeadlessSetStick(0, 900);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), PAD_DOWN);
  // No dead zone: the raw value; a full dead zone: nothing ever.
  ASSERT_EQ(SetPadDeadZone(PAD_1_WITH_KEYBOARD, 0.0), 0);
  HeadlessSetStick(123, -45);
  int x = 0, y = 0;
  GetStickState(PAD_1_WITH_KEYBOARD, &x, &y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, -45);
  ASSERT_EQ(SetPadDeadZone(PAD_1_WITH_KEYBOARD, 1.0), 0);
  HeadlessSetStick(1000, 1000);
  GetStickState(PAD_1_WITH_KEYBOARD, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  EXPECT_EQ(GetStickState(PAD_1_WITH_KEYBOARD, nullptr, &y), -1);
  EXPECT_EQ(SetPadDeadZone(0, 0.5), -1);
}

TEST_F(InputTest, AnyInputHeldSeesKeysPadsAndMouse) {
  EXPECT_EQ(CheckAnyInputHeld(), 0);
  HeadlessSetKey(0x15, 1);   // Y: no pad bit, still a held key
  EXPECT_NE(CheckAnyInputHeld(), 0);
  HeadlessSetKey(0x15, 0);
  HeadlessSetPadBits(0x100);
  EXPECT_NE(CheckAnyInputHeld(), 0);
  HeadlessSetPadBits(0);
  HeadlessSetMouseHeld(1);
  EXPECT_NE(CheckAnyInputHeld(), 0);
  HeadlessSetMouseHeld(0);
  SetPadDeadZone(PAD_1_WITH_KEYBOARD, 0.5);
  HeadlessSetStick(400, 0);   // inside the dead zone
  EXPECT_EQ(CheckAnyInputHeld(), 0);
  HeadlessSetStick(900, 0);
  EXPECT_NE(CheckAnyInputHeld(), 0);
  HeadlessSetStick(0, 0);
  EXPECT_EQ(CheckAnyInputHeld(), 0);
}

// Lives on the test's stack and reaches the hook through its user pointer, so the hook has to be
// removed before the log goes out of scope.
struct HookLog {
  int calls = 0;
  int lastClock = 0;
};

void PressZWhileCalledEvenTimes(int clockMs, void* user) {
  HookLog* log = static_cast<HookLog*>(user);
  log->calls += 1;
  log->lastClock = clockMs;
  // The count has already gone up, so call 1 releases Z, call 2 presses it and call 3 releases it
  // again.
  HeadlessSetKey(0x2C, log->calls % 2 == 0 ? 1 : 0);
  GetPadState(PAD_1_WITH_KEYBOARD);   // reading inside the hook does not recurse
}

TEST_F(InputTest, TheInputHookRunsAtEveryPadRead) {
  HookLog log;
  HeadlessSetClock(777);
  HeadlessSetInputHook(PressZWhileCalledEvenTimes, &log);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  // The key pressed by the hook shows in this same read, so the hook runs before the keys are
  // sampled.
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0x10);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  // Three reads give three calls; the nested read inside the hook is not counted.
  EXPECT_EQ(log.calls, 3);
  EXPECT_EQ(log.lastClock, 777);
  HeadlessSetInputHook(nullptr, nullptr);
  GetPadState(PAD_1_WITH_KEYBOARD);
  EXPECT_EQ(log.calls, 3);
}

TEST(InputKeyTableTest, SdlKeysMapToPcScanCodes) {
  struct Case {
    SDL_Scancode sdl;
    int pc;
  };
  // An arrow key has the code of its keypad twin plus 0x80, which keeps the two apart: Up is 200 =
  // 0x48 + 0x80, Down is 208 = 0x50 + 0x80. A result of 0 means no code.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_RETURN, KEY_RETURN}, {SDL_SCANCODE_LALT, KEY_LALT},
      {SDL_SCANCODE_RALT, KEY_RALT},     {SDL_SCANCODE_F1, KEY_F1},         {SDL_SCANCODE_F2, KEY_F2},
      {SDL_SCANCODE_F4, KEY_F4},         {SDL_SCANCODE_F5, KEY_F5},         {SDL_SCANCODE_F6, KEY_F6},
      {SDL_SCANCODE_F7, KEY_F7},         {SDL_SCANCODE_F8, KEY_F8},         {SDL_SCANCODE_F11, KEY_F11},
      {SDL_SCANCODE_F12, KEY_F12},       {SDL_SCANCODE_UP, 200},            {SDL_SCANCODE_DOWN, 208},
      {SDL_SCANCODE_LEFT, 203},          {SDL_SCANCODE_RIGHT, 205},         {SDL_SCANCODE_KP_2, 0x50},
      {SDL_SCANCODE_KP_8, 0x48},         {SDL_SCANCODE_KP_ENTER, 0x9C},     {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_SPACE, 0x39},        {SDL_SCANCODE_1, 0x02},            {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_RCTRL, 0x9D},        {SDL_SCANCODE_DELETE, 0xD3},       {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlScanCodeToPc(c.sdl), c.pc) << SDL_GetScancodeName(c.sdl);
  EXPECT_EQ(SdlScanCodeToPc(-1), 0);
  EXPECT_EQ(SdlScanCodeToPc(SDL_NUM_SCANCODES), 0);
  // Every letter and digit has a code of its own.
  bool seen[256] = {false};
  // SDL numbers A to Z, then 1 to 9, then 0 without a gap, so this range covers 36 keys.
  for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_0; ++s) {
    int pc = SdlScanCodeToPc(s);
    // Must be an ASSERT, because pc is used as an index into seen just below.
    ASSERT_GT(pc, 0) << s;
    EXPECT_FALSE(seen[pc]) << s;
    seen[pc] = true;
  }
}

// A game controller plugged in and out while the SDL host runs (SDL's
// virtual joystick under the dummy video driver).
TEST(InputControllerTest, HotPluggedControllerGivesPadBitsAndStick) {
  EndPlatform();
  // SDL reads the driver names when it initialises video and audio, so they have to be set before
  // StartPlatform.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SetHostKind(HOST_SDL);
  // The dummy window never has the focus, without which SDL drops pad input.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(StartPlatform(), 0) << SDL_GetError();
  SetPadDeadZone(PAD_1_WITH_KEYBOARD, 0.5);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  // The device has no hats (the last argument), so its d-pad is made of plain buttons.
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device < 0 || !SDL_IsGameController(device)) {
    // GTEST_SKIP returns from the test, so the platform and host kind are put back first.
    EndPlatform();
    SetHostKind(HOST_HEADLESS);
    GTEST_SKIP() << "no virtual game controller: " << SDL_GetError();
  }
  ProcessWindowMessages();   // the plug-in arrives through the message pump
  // SDL finds a joystick by instance id only once it is open. The test never opens it, so a
  // non-null result shows that the host did, and the handle is not the test's to close.
  SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joy, nullptr);
  ASSERT_NE(SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(device)), nullptr);
  struct Case {
    SDL_GameControllerButton button;
    int bits;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, 0x10},          {SDL_CONTROLLER_BUTTON_B, 0x20},
      {SDL_CONTROLLER_BUTTON_X, 0x40},          {SDL_CONTROLLER_BUTTON_Y, 0x80},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200},
      {SDL_CONTROLLER_BUTTON_BACK, 0x400},      {SDL_CONTROLLER_BUTTON_START, 0x800},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x1000}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x2000},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP},  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},
  };
  for (const Case& c : cases) {
    // The controller's button constants serve directly as raw button numbers.
    SDL_JoystickSetVirtualButton(joy, c.button, 1);
    // The pad read pumps the input itself: no message pump in between.
    EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), c.bits) << SDL_GameControllerGetStringForButton(c.button);
    // The Guide row expects no held input at all: unlike a key without a pad bit, a controller
    // button without one does not count.
    EXPECT_EQ(CheckAnyInputHeld() != 0, c.bits != 0) << SDL_GameControllerGetStringForButton(c.button);
    SDL_JoystickSetVirtualButton(joy, c.button, 0);
  }
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  // The left stick past the dead zone is a direction; inside it, nothing.
  struct StickCase {
    Sint16 x, y;
    int bits;
  };
  // 16000 is about 488 of 1000 and stays inside the 0.5 zone; 20000 is about 610 and is outside on
  // both axes.
  const StickCase sticks[] = {
      {-32768, 0, PAD_LEFT}, {32767, 0, PAD_RIGHT}, {0, -32768, PAD_UP}, {0, 32767, PAD_DOWN},
      {16000, 0, 0},         {-16000, 16000, 0},    {20000, -20000, PAD_RIGHT | PAD_UP},
  };
  for (const StickCase& c : sticks) {
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, c.x);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, c.y);
    EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), c.bits) << c.x << ", " << c.y;
  }
  // The raw range is lopsided, yet both ends, 32767 and -32768, must reach a full 1000.
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  int x = 0, y = 0;
  EXPECT_EQ(GetStickState(PAD_1_WITH_KEYBOARD, &x, &y), 0);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, -1000);
  // Centred again so that the next read holds the button's bit and no direction.
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, 0);
  // Pulled out: pad 1 reads nothing, even with a button held at that moment.
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0x10);
  SDL_JoystickDetachVirtual(device);
  ProcessWindowMessages();
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0);
  // And plugged in again.
  device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0);
  ProcessWindowMessages();
  // A device attached anew gets a new instance id, so the old handle is replaced, not reused.
  joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joy, nullptr);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 1);
  // Start differs from the A button held at unplugging, so a leftover 0x10 would show here.
  EXPECT_EQ(GetPadState(PAD_1_WITH_KEYBOARD), 0x800);
  SDL_JoystickDetachVirtual(device);
  EXPECT_EQ(EndPlatform(), 0);
  SetHostKind(HOST_HEADLESS);
}

}  // namespace
