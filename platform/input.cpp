// Pad 1 combined with the keyboard, the keyboard by scan code, the stick
// with its dead zone, and the any-input query. The raw state comes from the
// host (SDL or headless); this file turns it into what the game reads.
#include <cmath>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

constexpr double kDefaultDeadZone = 0.35;
constexpr int kPads = 4;
constexpr int kBindings = 32;

// Scan codes of the keys with a fixed meaning on pad 1.
enum {
  SC_Z = 0x2C, SC_X = 0x2D, SC_C = 0x2E, SC_A = 0x1E, SC_S = 0x1F, SC_D = 0x20, SC_Q = 0x10, SC_W = 0x11,
  SC_ESCAPE = 0x01, SC_SPACE = 0x39,
  SC_UP = 0xC8, SC_DOWN = 0xD0, SC_LEFT = 0xCB, SC_RIGHT = 0xCD,
  SC_KP2 = 0x50, SC_KP4 = 0x4B, SC_KP6 = 0x4D, SC_KP8 = 0x48,
};

// Buttons 1..10 from the keyboard.
const int kButtonKeys[10] = {SC_Z, SC_X, SC_C, SC_A, SC_S, SC_D, SC_Q, SC_W, SC_ESCAPE, SC_SPACE};

struct Binding {
  int bits;
  int keys[4];
};

Binding gBindings[kBindings];
int gBindingCount = 0;
double gDeadZone[kPads] = {kDefaultDeadZone, kDefaultDeadZone, kDefaultDeadZone, kDefaultDeadZone};

// The pad number 1..4 of a pad argument (4097 = pad 1 with the keyboard);
// 0 when it names no pad.
int PadIndex(int pad) {
  int n = pad & 0xFFF;
  return (n >= 1 && n <= kPads) ? n : 0;
}

bool WithKeyboard(int pad) { return (pad & 0x1000) != 0; }

// -1000..1000 with the dead zone cut out and the rest stretched to the full range.
int ApplyDeadZone(int raw, double zone) {
  if (raw > 1000) raw = 1000;
  if (raw < -1000) raw = -1000;
  int edge = static_cast<int>(zone * 1000.0);
  if (edge >= 1000) return 0;
  int mag = raw < 0 ? -raw : raw;
  if (mag <= edge) return 0;
  int out = static_cast<int>(static_cast<int64_t>(mag - edge) * 1000 / (1000 - edge));
  return raw < 0 ? -out : out;
}

void ReadRaw(HostInputState* in) {
  std::memset(in, 0, sizeof *in);
  if (PlatformStarted()) HostReadInput(in);
}

int PadPart(const HostInputState& in, int index) {
  if (index != 1) return 0;
  int bits = in.padBits;
  double zone = gDeadZone[0];
  int x = ApplyDeadZone(in.stickX, zone);
  int y = ApplyDeadZone(in.stickY, zone);
  if (x < 0) bits |= PAD_LEFT;
  if (x > 0) bits |= PAD_RIGHT;
  if (y < 0) bits |= PAD_UP;
  if (y > 0) bits |= PAD_DOWN;
  return bits;
}

int KeyboardPart(const HostInputState& in) {
  const unsigned char* k = in.keys;
  int bits = 0;
  if (k[SC_DOWN] || k[SC_KP2]) bits |= PAD_DOWN;
  if (k[SC_LEFT] || k[SC_KP4]) bits |= PAD_LEFT;
  if (k[SC_RIGHT] || k[SC_KP6]) bits |= PAD_RIGHT;
  if (k[SC_UP] || k[SC_KP8]) bits |= PAD_UP;
  for (int i = 0; i < 10; ++i) {
    if (k[kButtonKeys[i]]) bits |= PAD_BUTTON_1 << i;
  }
  for (int b = 0; b < gBindingCount; ++b) {
    for (int key : gBindings[b].keys) {
      if (key >= 0 && key < 256 && k[key]) bits |= gBindings[b].bits;
    }
  }
  return bits;
}

}  // namespace

void ResetInputSettings() {
  gBindingCount = 0;
  for (double& z : gDeadZone) z = kDefaultDeadZone;
}

int GetPadState(int pad) {
  if (HostIsHeadless()) HeadlessRunInputHook();
  HostInputState in;
  ReadRaw(&in);
  int bits = PadPart(in, PadIndex(pad));
  if (WithKeyboard(pad)) bits |= KeyboardPart(in);
  return bits;
}

int ReadAllKeys(unsigned char keys[256]) {
  if (!keys) return -1;
  HostInputState in;
  ReadRaw(&in);
  for (int i = 0; i < 256; ++i) keys[i] = in.keys[i] ? 1 : 0;
  return 0;
}

int MapKeysToPadBits(int pad, int bits, int key1, int key2, int key3, int key4) {
  (void)pad;   // the bindings belong to the keyboard, which only pad 1 reads
  if (bits == 0) return -1;
  int keys[4] = {key1, key2, key3, key4};
  for (int& k : keys) {
    if (k < 0 || k > 255) k = -1;
  }
  // A new binding for the same bits replaces the old one.
  for (int b = 0; b < gBindingCount; ++b) {
    if (gBindings[b].bits == bits) {
      std::memcpy(gBindings[b].keys, keys, sizeof keys);
      return 0;
    }
  }
  if (gBindingCount >= kBindings) return -1;
  gBindings[gBindingCount].bits = bits;
  std::memcpy(gBindings[gBindingCount].keys, keys, sizeof keys);
  ++gBindingCount;
  return 0;
}

int SetPadDeadZone(int pad, double zone) {
  int index = PadIndex(pad);
  if (index == 0 || std::isnan(zone)) return -1;
  if (zone < 0.0) zone = 0.0;
  if (zone > 1.0) zone = 1.0;
  gDeadZone[index - 1] = zone;
  return 0;
}

int GetStickState(int pad, int* x, int* y) {
  if (!x || !y) return -1;
  *x = 0;
  *y = 0;
  int index = PadIndex(pad);
  if (index == 0) return -1;
  if (index != 1) return 0;
  HostInputState in;
  ReadRaw(&in);
  *x = ApplyDeadZone(in.stickX, gDeadZone[0]);
  *y = ApplyDeadZone(in.stickY, gDeadZone[0]);
  return 0;
}

int CheckAnyInputHeld() {
  HostInputState in;
  ReadRaw(&in);
  for (unsigned char k : in.keys) {
    if (k) return 1;
  }
  if (PadPart(in, 1) != 0) return 1;
  if (in.mouseHeld) return 1;
  return 0;
}
