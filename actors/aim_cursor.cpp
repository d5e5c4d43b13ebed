// The aim cursors: the point the player's forms steer to, moved in eight
// directions by the pad or placed from the analogue stick. The cursor object
// itself is never drawn.
#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/scene.h"

namespace {

// Keeps the cursor within one unit beyond the range of the player's centre.
void ClampCursor(ObjectSlot& s) {
  const ImageSet& player = ImageSetFor(OBJ_PLAYER_FLYING);
  const int hw = player.width / 2;
  const int hh = player.height / 2;
  if (s.x < hw) s.x = hw - 1;
  if (s.y < hh) s.y = hh - 1;
  if (s.x > FIELD_WIDTH - hw) s.x = FIELD_WIDTH - hw + 1;
  if (s.y > FIELD_HEIGHT - hh) s.y = FIELD_HEIGHT - hh + 1;
}

// The heading of the pad's direction bits, or -1 for none. Down wins over
// up and left over right.
int PadDirection(int bits) {
  const bool up = (bits & BTN_UP) != 0;
  const bool down = (bits & BTN_DOWN) != 0;
  int d = -1;
  if (up) d = 0;
  if (down) d = 180;
  if ((bits & BTN_RIGHT) != 0) {
    d = 90;
    if (up) d = 45;
    if (down) d = 135;
  }
  if ((bits & BTN_LEFT) != 0) {
    d = 270;
    if (up) d = 315;
    if (down) d = 225;
  }
  return d;
}

}  // namespace

int UpdateAimCursorDigital(int slot) {
  ObjectSlot* sp = SlotAt(slot);
  if (sp == nullptr) return 0;
  ObjectSlot& s = *sp;
  const int d = PadDirection(gPadBits);
  if (d >= 0) {
    const double speed = static_cast<double>(s.speed);
    s.velX = RToInt(RMul(speed, gSinTable[d]));
    s.velY = RToInt(RMul(-gCosTable[d], speed));
    // In a recorded run the word itself holds the inverted aim, and a
    // playback acts on the recorded word alone.
    if (InvertsAimLive()) s.velY = -s.velY;
  } else {
    s.velX = 0;
    s.velY = 0;
  }
  s.x += s.velX;
  s.y += s.velY;
  ClampCursor(s);
  gAimX = s.x;
  gAimY = s.y;
  return 0;
}

int UpdateAimCursorAnalog(int slot) {
  ObjectSlot* sp = SlotAt(slot);
  if (sp == nullptr) return 0;
  ObjectSlot& s = *sp;
  if (gStickX == s.save0 && gStickY == s.save1) return 0;
  s.save0 = gStickX;
  s.save1 = gStickY;
  const double reach = RMul(1600.0, 0.001);
  s.x = RToInt(RAdd(FIELD_CENTRE_X, RMul(static_cast<double>(gStickX), reach)));
  const double dy = RMul(static_cast<double>(gStickY), reach);
  s.y = RToInt(gInvertAimY == 1 ? RSub(FIELD_CENTRE_Y, dy) : RAdd(FIELD_CENTRE_Y, dy));
  ClampCursor(s);
  gAimX = s.x;
  gAimY = s.y;
  return 0;
}
