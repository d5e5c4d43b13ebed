// The short-lived objects that decorate play: the wreck of a defeated boss
// and its debris, the explosion an enemy leaves, the bullets and the pop
// effect that move only in depth, captions and text boxes, the screen fade,
// the burst ring and attack title of a boss phase change, and the sparks that
// orbit a boss. Each update runs once per frame for its slot, after the update
// pass has aged the object by one frame.
#include <cstdint>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"

namespace {

// Frees the object; the player's lock-on lets go of it when it named it.
void FreeSlot(int slot, bool dropLock) {
  if (dropLock && gPlayerControl[CONTROL_LOCK_TARGET] == slot) gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  gObjectSlots[slot].typeCode = 0;
}

// spriteAngle turns by spriteSpin; the remainder keeps the sign of the sum.
void Spin(ObjectSlot& s) { s.spriteAngle = WrapAdd(s.spriteAngle, s.spriteSpin) % 360; }

// Steps the animation; true when it wrapped back to frame 0 this frame.
bool StepAnimation(ObjectSlot& s) {
  bool wrapped = false;
  if (IsMultiple(s.frameCount, s.animPeriod)) s.animFrame = WrapAdd(s.animFrame, 1);
  if (s.animFrame >= s.animFrames) {
    s.animFrame = 0;
    wrapped = true;
  }
  return wrapped;
}

// The animation of an object that ends with it: true when the slot was freed.
bool StepEndingAnimation(int slot, bool dropLock) {
  ObjectSlot& s = gObjectSlots[slot];
  if (StepAnimation(s) && s.animLoop == 0) {
    FreeSlot(slot, dropLock);
    return true;
  }
  return false;
}

bool OutsideDepth(int z, int nearZ) { return z < nearZ || z > gFarZ; }

}  // namespace

int UpdateBossWreck(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  if (gHitState >= 2) return -1;
  s.timer = WrapAdd(s.timer, 1);
  if (s.timer > 120) {
    PlaySound(SE_WRECK_END);
    // The wreck is an enemy-class object, so the lock-on may name it.
    FreeSlot(slot, true);
    return 0;
  }
  if (IsMultiple(s.frameCount, 8)) {
    for (int i = 0; i < 2; ++i) {
      const int debris = CreateObject(OBJ_DEBRIS, s.x, s.y, s.z);
      // Four draws per debris whether or not it was made, so the sequence
      // never depends on free slots.
      const int frameBase = GetRandomUpTo(3);
      const int velX = GetRandomUpTo(2) * 32 - 32;
      const int velY = GetRandomUpTo(2) * 32 - 32;
      const int velZ = GetRandomUpTo(2) - 1;
      if (ObjectSlot* d = SlotAt(debris)) {
        d->frameBase = frameBase;
        d->velX = velX;
        d->velY = velY;
        d->velZ = velZ;
      }
    }
    PlaySound(SE_EXPLOSION);
  }
  s.velX = 0;
  s.velY = 0;
  s.velZ = 0;
  MoveObjectInDepth(slot);   // only refreshes offPlane
  return 0;
}

int UpdateDebris(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  Spin(s);
  StepAnimation(s);
  if (gHitState >= 2) return -1;
  s.alpha = WrapSub(s.alpha, 4);
  if (s.alpha <= 0) {
    FreeSlot(slot, false);
    return -1;
  }
  MoveObjectInDepth(slot);
  if (OutsideDepth(s.z, gPlayerPlaneZ)) FreeSlot(slot, false);
  if (s.frameCount > 180) FreeSlot(slot, false);
  return 0;
}

int UpdateDeathExplosion(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  StepAnimation(s);
  s.y = WrapAdd(s.y, 800);
  const int floorY = 1920 - ImageSetFor(OBJ_EXPLOSION).height / 2;
  if (s.y > floorY) s.y = floorY;
  s.x = WrapAdd(s.x, WrapMul(8, gPanSpeedX));
  s.z = WrapSub(s.z, gScrollSpeedZ);
  if (OutsideDepth(s.z, gPlayerPlaneZ)) FreeSlot(slot, false);
  if (s.frameCount > 180) FreeSlot(slot, false);
  return 0;
}

int UpdateSpark(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  StepAnimation(s);
  s.x = WrapAdd(s.x, s.velX);
  s.y = WrapAdd(s.y, s.velY);
  s.heading = WrapAdd(s.heading, s.turnRate) % 360;
  if (IsMultiple(s.frameCount, 4)) s.velY = WrapAdd(s.velY, s.gravity);
  const bool outside = s.y < WrapSub(gCameraY, 128) || s.y > WrapAdd(gCameraY, 2048) ||
                       s.x < WrapSub(gCameraX, 128) || s.x > WrapAdd(gCameraX, 2688);
  if (outside || s.frameCount > 480) FreeSlot(slot, false);
  return 0;
}

int UpdateDepthMover(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  Spin(s);
  if (StepEndingAnimation(slot, false)) return -1;
  if (gHitState >= 2) return -1;
  if (s.hitClass != HIT_CLASS_NONE) MoveObjectInDepth(slot);
  if (OutsideDepth(s.z, 0)) FreeSlot(slot, false);
  if (s.frameCount > 600) FreeSlot(slot, false);
  return 0;
}

namespace {

// The glyph reveal shared by both text boxes.
void RevealGlyphs(ObjectSlot& s) {
  if (IsMultiple(s.frameCount, s.speed)) s.state = WrapAdd(s.state, 1);
  if (s.state > s.subState) s.state = s.subState;
}

}  // namespace

int UpdateInPlayTextBox(int slot) {
  if (!IsValidSlot(slot)) return -1;
  if (gHitState >= 2) {
    FreeSlot(slot, false);
    return -1;
  }
  RevealGlyphs(gObjectSlots[slot]);
  return 0;
}

int UpdateTimedTextBox(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  RevealGlyphs(s);
  s.stateTimer = WrapSub(s.stateTimer, 1);
  if (s.stateTimer <= 0) FreeSlot(slot, false);
  return 0;
}

int UpdateTimedCaption(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  s.stateTimer = WrapSub(s.stateTimer, 1);
  if (s.stateTimer <= 0) FreeSlot(slot, false);
  return 0;
}

int UpdateLinearMover(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  s.stateTimer = WrapSub(s.stateTimer, 1);
  if (s.stateTimer <= 0) {
    FreeSlot(slot, false);
    return 0;
  }
  s.x = WrapAdd(s.x, s.velX);
  s.y = WrapAdd(s.y, s.velY);
  return 0;
}

int UpdateScreenFade(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  const int step = s.stateTimer;
  if (step == 0) return 0;
  s.state = WrapAdd(s.state, step);
  if (step < 0 && s.state < s.subState) {
    s.state = s.subState;
    s.stateTimer = 0;
  } else if (step > 0 && s.state > s.subState) {
    s.state = s.subState;
    s.stateTimer = 0;
  }
  if (s.state < 0) s.state = 0;
  if (s.state > 255) s.state = 255;
  return 0;
}

int UpdateBurstRing(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  Spin(s);
  // Growth phases: scale step per frame and the scale that ends the phase.
  struct Phase { double step; double limit; };
  static const Phase kPhases[3] = {{0.4, 6.0}, {0.3, 8.0}, {0.1, 10.0}};
  if (s.state >= 0 && s.state <= 2) {
    const Phase& p = kPhases[s.state];
    s.scale = RAdd(s.scale, p.step);
    if (s.scale > p.limit) {
      s.frameBase = s.state + 1;
      s.state = s.state + 1;
      s.frameCount = 0;
    }
  } else if (s.state == 3) {
    s.scale = RAdd(s.scale, 0.05);
    s.alpha = WrapSub(s.alpha, 3);
    if (s.alpha <= 0) FreeSlot(slot, false);
  }
  return 0;
}

int UpdateAttackTitle(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  switch (s.state) {
    case 0:
    case 10:
      s.scale = RSub(s.scale, 0.1);
      if (s.scale < 1.0) {
        s.scale = 1.0;
        s.state += 1;
        s.frameCount = 0;
      }
      break;
    case 1:
    case 11:
      if (s.frameCount > 120) s.state += 1;
      break;
    case 2:
      s.y = WrapSub(s.y, 64);
      if (s.y < 160) {
        s.y = 160;
        s.state = 3;
      }
      break;
    case 12:
      s.y = WrapAdd(s.y, 64);
      if (s.y > 1680) {
        s.y = 1680;
        s.state = 3;
      }
      break;
    default:
      break;
  }
  return 0;
}

int UpdateOrbitingSparks(int slot) {
  if (!IsValidSlot(slot)) return -1;
  ObjectSlot& s = gObjectSlots[slot];
  s.spriteAngle = WrapAdd(WrapAdd(s.spriteAngle, s.spriteSpin), 360) % 360;
  if (StepEndingAnimation(slot, true)) return -1;

  // The parent is alive while its slot still holds the type it had when the
  // sparks were made; a parent number outside the table counts as gone.
  const ObjectSlot* parent = SlotAt(s.state);
  const bool parentAlive = parent != nullptr && parent->typeCode != 0 && parent->typeCode == s.subState;
  if (parentAlive) {
    // A spring pulling the offset back toward the parent.
    if (IsMultiple(s.frameCount, 2)) {
      s.velX = WrapAdd(s.velX, -Sign(s.save0));
      s.velY = WrapAdd(s.velY, -Sign(s.save1));
    }
    if (IsMultiple(s.frameCount, 4)) s.velZ = WrapAdd(s.velZ, -Sign(s.save2));
    if (s.velX < -32) s.velX = -32;
    if (s.velX > 32) s.velX = 32;
    if (s.velY < -32) s.velY = -32;
    if (s.velY > 32) s.velY = 32;
    if (s.velZ < -3) s.velZ = -3;
    if (s.velZ > 3) s.velZ = 3;
    if (s.velX == 0 && s.velY == 0 && s.velZ == 0) {
      // A new kick, drawn x, y, z in this order.
      s.velX = GetRandomUpTo(80) - 40;
      s.velY = GetRandomUpTo(80) - 40;
      s.velZ = GetRandomUpTo(8) - 4;
    }
  } else {
    s.scale = RSub(s.scale, 0.1);
  }

  s.save0 = WrapAdd(s.save0, s.velX);
  s.save1 = WrapAdd(s.save1, s.velY);
  s.save2 = WrapAdd(s.save2, s.velZ);
  // The position follows whatever occupies the parent's slot now.
  if (parent != nullptr) {
    s.x = WrapAdd(parent->x, s.save0);
    s.y = WrapAdd(parent->y, s.save1);
    s.z = WrapAdd(parent->z, s.save2);
  }

  if (s.scale <= 0.0) {
    FreeSlot(slot, true);
    return -1;
  }
  if (OutsideDepth(s.z, 0)) FreeSlot(slot, true);
  return 0;
}
