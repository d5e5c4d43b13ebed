// Cut-in pictures: the large picture of the boss character that slides
// across the screen behind the action when a named attack starts. The
// object's state is its motion code, its timer the frames since creation.
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/object.h"
#include "core/real.h"

namespace {

struct CutInSide {
  int x, y, dx, dy;
};
const CutInSide kCutInSides[8] = {
    {1280, 1680, 0, -1}, {560, 1680, 1, -1}, {560, 960, 1, 0},  {560, 240, 1, 1},
    {1280, 240, 0, 1},   {2320, 240, -1, 1}, {2320, 960, -1, 0}, {2320, 1680, -1, -1},
};

// One step of a speed toward 0 while it is faster than 8 per frame.
int Brake(int v) {
  if (v > 8) return v - 1;
  if (v < -8) return v + 1;
  return v;
}

// One step of a speed away from 0; a still axis stays still.
int Hasten(int v) {
  if (v > 0) return v + 1;
  if (v < 0) return v - 1;
  return 0;
}

void FadeIn(ObjectSlot& s, int until) {
  if (s.timer < until) s.alpha += 4;
}

}  // namespace

int SpawnCutIn(int motion, int side) {
  if (gCutInMode == 0) return -1;
  if (side < 0 || side > 7) return -1;
  if (gCutInMode == 2) side = side <= 3 ? 2 : 6;
  const int speed = (motion >= 1 && motion <= 3) ? 1 : 3;
  const CutInSide& from = kCutInSides[side];
  const int slot = CreateObject(OBJ_CUT_IN, from.x, from.y, 100);
  if (slot < 0) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  s.state = motion;
  if (gCutInMode == 1) s.scale = 3.0;
  s.velX = from.dx * speed * 8;
  s.velY = from.dy * speed * 8;
  s.velZ = 0;
  return slot;
}

int UpdateCutIn(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_CUT_IN) return 0;
  ObjectSlot& s = *p;
  bool gone = false;
  switch (s.state) {
    case 0:
      s.velX = Brake(s.velX);
      s.velY = Brake(s.velY);
      ++s.timer;
      FadeIn(s, 33);
      if (s.timer > 80) {
        s.velX = 0;
        s.scale = RAdd(s.scale, 1.0);
        s.alpha -= 8;
        gone = s.alpha <= 0;
      }
      break;
    case 1:
    case 2:
    case 3:
      ++s.timer;
      FadeIn(s, 33);
      if (s.timer > 80) {
        s.alpha -= 4;
        gone = s.alpha <= 0;
      }
      break;
    case 4:
      ++s.timer;
      FadeIn(s, 33);
      if (s.timer <= 80) {
        s.velX = Brake(s.velX);
        s.velY = Brake(s.velY);
      } else {
        s.velX = Hasten(s.velX);
        s.velY = Hasten(s.velY);
        s.alpha -= 4;
        gone = s.alpha <= 0;
      }
      break;
    case 10:
      ++s.timer;
      if (s.timer > 140) s.velX = 0;
      if (s.timer > 260) s.alpha -= 4;
      gone = s.alpha <= 0;
      break;
    case 11:
      ++s.timer;
      FadeIn(s, 64);
      if (s.alpha > 255) s.alpha = 255;
      break;
    default: break;
  }
  s.x += s.velX;
  s.y += s.velY;
  if (gone) RemoveBossObject(slot);
  return 0;
}
