// The headless host: no window and no device, a virtual millisecond clock
// that only Sleep moves, scripted input and a readable framebuffer. Tests
// and tools run the whole game on it.
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// Starts like the uptime of a machine that has been on for a while.
int gClock = 5000000;
unsigned char gKeys[256];
int gPadBits = 0;
int gStickX = 0, gStickY = 0;
int gMouseHeld = 0;
bool gCloseRequested = false;
int gPresentCount = 0;
void (*gInputHook)(int clockMs, void* user) = nullptr;
void* gInputHookUser = nullptr;
bool gInHook = false;

int ClampStick(int v) { return v < -1000 ? -1000 : (v > 1000 ? 1000 : v); }

void ResetScriptedInput() {
  std::memset(gKeys, 0, sizeof gKeys);
  gPadBits = 0;
  gStickX = gStickY = 0;
  gMouseHeld = 0;
}

}  // namespace

int HeadlessHostStart() {
  gPresentCount = 0;
  return 0;
}

void HeadlessHostShutdown() {
  ResetScriptedInput();
  gCloseRequested = false;
}

int HeadlessHostPump() {
  if (gCloseRequested) {
    gCloseRequested = false;
    return -1;
  }
  return 0;
}

void HeadlessHostPresent(const uint32_t*, int, int) { ++gPresentCount; }

int HeadlessHostApplyWindowMode(int) { return GetPlatformSettings()->refuseWindowModeChange ? 1 : 0; }

void HeadlessHostReadInput(HostInputState* out) {
  std::memcpy(out->keys, gKeys, sizeof gKeys);
  out->padBits = gPadBits;
  out->stickX = gStickX;
  out->stickY = gStickY;
  out->mouseHeld = gMouseHeld;
}

int HeadlessHostMillis() { return gClock; }

void HeadlessHostSleep(int ms) {
  if (ms <= 0) return;
  gClock = static_cast<int>((static_cast<uint32_t>(gClock) + static_cast<uint32_t>(ms)) & 0x7FFFFFFFu);
}

// ---------------------------------------------------------------- scripting calls

void HeadlessSetClock(int milliseconds) { gClock = milliseconds; }

void HeadlessSetPadBits(int bits) { gPadBits = bits; }

void HeadlessSetKey(int scanCode, int held) {
  if (scanCode < 0 || scanCode > 255) return;
  gKeys[scanCode] = held ? 1 : 0;
}

void HeadlessSetStick(int x, int y) {
  gStickX = ClampStick(x);
  gStickY = ClampStick(y);
}

void HeadlessSetMouseHeld(int held) { gMouseHeld = held ? 1 : 0; }

void HeadlessCloseWindow() { gCloseRequested = true; }

void HeadlessSetInputHook(void (*hook)(int clockMs, void* user), void* user) {
  gInputHook = hook;
  gInputHookUser = user;
}

void HeadlessRunInputHook() {
  if (!gInputHook || gInHook) return;   // a hook that reads the pad itself is not re-entered
  gInHook = true;
  gInputHook(gClock, gInputHookUser);
  gInHook = false;
}

const uint32_t* HeadlessBackBuffer(int* width, int* height) { return RendererBack(width, height); }

const uint32_t* HeadlessPresentedFrame(int* width, int* height) { return RendererFront(width, height); }

int HeadlessPresentCount() { return gPresentCount; }
