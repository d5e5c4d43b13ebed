// The attack objects of the last boss, the beam also fired by boss 5:
// - the beam, whose head travels in depth until it reaches the spawn depth
//   or the player's plane, then grows in place while the screen shakes, is
//   harmful at full size, burns for 180 updates and shrinks away; the aimed
//   variant turns toward the player once at full size, the sweeping variants
//   slide sideways off the field instead of burning;
// - the shooter, a hazard circling the boss that drops bullets straight
//   onto the player's plane every 20 or 10 updates;
// - the short part, a pillar from the top of the field that is harmful from
//   its third update and gone in its thirteenth;
// - the homing pickup left by the beaten boss: it falls and bounces on the
//   ground while it comes to the player's plane, rests, then flies to the
//   player and vanishes.
//
// Only the beam draws random numbers: two per update while it grows, burns
// or shrinks in place (the shake, x before y). Every update returns -1 when
// its object was removed or the player is down, else 0.
#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"

namespace {

// The beam's states: travelling, growing and burning, shrinking; the aimed
// variant is 10 above the plain one, the sweeps 50 (right) and 55 (left).
enum {
  BEAM_TRAVEL = 0,
  BEAM_BURN = 1,
  BEAM_SHRINK = 2,
  BEAM_AIMED_TRAVEL = 10,
  BEAM_AIMED_BURN = 11,
  BEAM_AIMED_SHRINK = 12,
  BEAM_RIGHT_TRAVEL = 50,
  BEAM_RIGHT_SWEEP = 51,
  BEAM_RIGHT_SHRINK = 52,
  BEAM_LEFT_TRAVEL = 55,
  BEAM_LEFT_SWEEP = 56,
  BEAM_LEFT_SHRINK = 57,
};
constexpr double kScaleStep = 0.05;
constexpr double kBurnScale = 2.0;
constexpr double kSweepScale = 1.0;
constexpr int kBurnUpdates = 180;
constexpr int kAimSpeed = 8;

// The shooter's states.
enum { SHOOTER_SILENT = 0, SHOOTER_SLOW = 1, SHOOTER_FAST = 2 };

// The pickup's states.
enum { PICKUP_FALLING = 0, PICKUP_RESTING = 1, PICKUP_HOMING = 2 };
constexpr int kPickupRest = 120;
constexpr int kPickupSpeed = 16;
constexpr int kPickupReach = 80;
constexpr int kGroundLine = FIELD_HEIGHT;

// The live object of the slot when it holds the type, else nullptr.
ObjectSlot* SlotOfType(int slot, int type) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr || s->typeCode != type) return nullptr;
  return s;
}

void Stop(ObjectSlot& s) { s.velX = s.velY = s.velZ = 0; }

// Removes an attack object; a beam that was shaking the screen leaves it
// still.
void RemoveAttackObject(int slot) {
  const ObjectSlot* s = SlotAt(slot);
  const bool shook = s != nullptr && BeamShakesScreen(*s);
  RemoveBossObject(slot);
  if (shook) gShakeX = gShakeY = 0;
}

// The opening of every update: the sprite's turn, its animation and the hold
// while the player is down, the hold first when holdFirst. The object, or
// nullptr when the slot does not hold the type, the animation ended it or
// the player is down (the update then returns -1).
ObjectSlot* OpenUpdate(int slot, int type, bool holdFirst) {
  ObjectSlot* p = SlotOfType(slot, type);
  if (p == nullptr || (holdFirst && BossHoldsForPlayerDown())) return nullptr;
  p->spriteAngle = WrapAdd(p->spriteAngle, p->spriteSpin) % 360;
  if (!StepBossAnimation(*p)) {
    RemoveAttackObject(slot);
    return nullptr;
  }
  if (BossHoldsForPlayerDown()) return nullptr;
  return p;
}

// The close of every update: an object outside the depth range is removed
// (-1), else 0.
int CloseUpdate(int slot, const ObjectSlot& s) {
  if (s.z >= 0 && s.z <= gFarZ) return 0;
  RemoveAttackObject(slot);
  return -1;
}

// -1, 0 or 1: the way from `from` to `to` (no overflow for far points).
int Toward(int from, int to) { return to > from ? 1 : (to < from ? -1 : 0); }

// The circle radius of the type's picture at the object's scale, times share.
int ScaledRadius(int type, double scale, double share) {
  return RToInt(RMul(RMul(static_cast<double>(ImageSetFor(type).radius), scale), share));
}

// The screen shakes by -offset..range-offset pixels on each axis, x drawn first.
void ShakeScreen(int range, int offset) {
  const int x = GetRandomUpTo(range);
  const int y = GetRandomUpTo(range);
  gShakeX = WrapSub(x, offset);
  gShakeY = WrapSub(y, offset);
}

// One growth step toward full: at full size the beam is held there and is
// harmful. True only in the update that first reaches full size.
bool Grow(ObjectSlot& s, double full) {
  const bool wasSmaller = s.scale < full;
  s.scale = RAdd(s.scale, kScaleStep);
  if (s.scale < full) return false;
  s.scale = full;
  s.hitClass = HIT_CLASS_HAZARD;
  return wasSmaller;
}

// One shrink step; false once nothing is left of the beam.
bool Shrink(ObjectSlot& s) {
  s.scale = RSub(s.scale, kScaleStep);
  return s.scale > 0;
}

// The aimed beam turns once toward the player's own position (not its
// centre) and drifts that way at 8 per update.
void AimAtPlayer(ObjectSlot& s, const BossPoint& centre) {
  s.heading =
      NormalizeAngle(GetAngleToPoint(centre.x, centre.y, gPlayerSnapshot.x, gPlayerSnapshot.y));
  s.velX = RToInt(RMul(gSinTable[s.heading], static_cast<double>(kAimSpeed)));
  s.velY = RToInt(RMul(-gCosTable[s.heading], static_cast<double>(kAimSpeed)));
}

// Travelling: the head stops at the spawn depth or on the player's plane.
void StepBeamTravel(int slot, ObjectSlot& s) {
  MoveObjectInDepth(slot);
  bool arrived = false;
  if (s.z >= gSpawnZ) {
    s.z = gSpawnZ;
    arrived = true;
  }
  if (s.z <= gPlayerPlaneZ) {
    s.z = gPlayerPlaneZ;
    arrived = true;
  }
  if (!arrived) return;
  Stop(s);
  s.stateTimer = 0;
  s.state += 1;
}

// Growing and burning in place (plain or aimed).
void StepBeamBurn(int slot, ObjectSlot& s, const BossPoint& centre) {
  const int state = s.state;
  s.stateTimer = WrapAdd(s.stateTimer, 1);
  bool burning = true;
  if (s.stateTimer >= kBurnUpdates) {
    s.state += 1;
    s.hitClass = HIT_CLASS_NONE;
    burning = false;
  }
  ShakeScreen(4, 2);
  if (burning && Grow(s, kBurnScale) && state == BEAM_AIMED_BURN) AimAtPlayer(s, centre);
  if (state == BEAM_BURN) s.velX = s.velY = 0;
  s.velZ = 0;
  MoveObjectInDepth(slot);
}

// Sweeping sideways at full size until the head passes the field's edge.
void StepBeamSweep(int slot, ObjectSlot& s) {
  const bool right = s.state == BEAM_RIGHT_SWEEP;
  const bool past = right ? s.x >= FIELD_WIDTH : s.x <= 0;
  if (past) {
    s.state += 1;
    s.hitClass = HIT_CLASS_NONE;
    s.velX = 0;
  } else if (Grow(s, kSweepScale)) {
    s.velX = right ? s.speed : WrapNeg(s.speed);
    s.velY = 0;
  }
  s.velZ = 0;
  MoveObjectInDepth(slot);
}

}  // namespace

bool BeamShakesScreen(const ObjectSlot& s) {
  if (s.typeCode != OBJ_BOSS18_DESCENDER) return false;
  switch (s.state) {
    case BEAM_BURN:
    case BEAM_SHRINK:
    case BEAM_AIMED_BURN:
    case BEAM_AIMED_SHRINK: return true;
    default: return false;
  }
}

void SettleScreenShake() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (BeamShakesScreen(s)) return;
  }
  gShakeX = gShakeY = 0;
}

// ---------------------------------------------------------------- beam

int UpdateBoss18Beam(int slot) {
  ObjectSlot* p = OpenUpdate(slot, OBJ_BOSS18_DESCENDER, false);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;
  const BossPoint centre = BossCentre(slot);
  switch (s.state) {
    case BEAM_TRAVEL:
    case BEAM_AIMED_TRAVEL:
    case BEAM_RIGHT_TRAVEL:
    case BEAM_LEFT_TRAVEL: StepBeamTravel(slot, s); break;
    case BEAM_BURN:
    case BEAM_AIMED_BURN: StepBeamBurn(slot, s, centre); break;
    case BEAM_SHRINK:
    case BEAM_AIMED_SHRINK:
      if (!Shrink(s)) {
        RemoveAttackObject(slot);
        return -1;
      }
      ShakeScreen(2, 1);
      if (s.state == BEAM_SHRINK) Stop(s);
      MoveObjectInDepth(slot);
      break;
    case BEAM_RIGHT_SWEEP:
    case BEAM_LEFT_SWEEP: StepBeamSweep(slot, s); break;
    case BEAM_RIGHT_SHRINK:
    case BEAM_LEFT_SHRINK:
      if (!Shrink(s)) {
        RemoveBossObject(slot);
        return -1;
      }
      Stop(s);
      MoveObjectInDepth(slot);
      break;
    default: break;
  }
  s.hitY2 = ScaledRadius(OBJ_BOSS18_DESCENDER, s.scale, 0.7);
  return CloseUpdate(slot, s);
}

// ---------------------------------------------------------------- shooter

int UpdateBoss18Shooter(int slot) {
  ObjectSlot* p = OpenUpdate(slot, OBJ_BOSS18_SHOOTER, false);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;
  const BossPoint centre = BossCentre(slot);
  switch (s.state) {
    case SHOOTER_SLOW:
    case SHOOTER_FAST: {
      s.stateTimer = WrapAdd(s.stateTimer, 1);
      // Negative counts fire too, so a start below zero only shifts the phase.
      const int period = s.state == SHOOTER_SLOW ? 20 : 10;
      if (IsMultiple(s.stateTimer, period)) {
        const int bullet = SpawnObjectToward(OBJ_BULLET_5, 1, centre.x, centre.y, s.z, centre.x,
                                             centre.y, gPlayerSnapshot.z);
        if (bullet >= 0) {
          gObjectSlots[bullet].frameBase = WrapAdd(s.frameBase, 1);
          gObjectSlots[bullet].spriteSpin = 5;
        }
      }
      Stop(s);
      MoveObjectInDepth(slot);
      break;
    }
    case SHOOTER_SILENT:
      Stop(s);
      MoveObjectInDepth(slot);
      break;
    default: break;
  }
  s.hitY2 = ScaledRadius(OBJ_BOSS18_SHOOTER, s.scale, 0.8);
  return CloseUpdate(slot, s);
}

// ---------------------------------------------------------------- short part

int UpdateBoss18ShortPart(int slot) {
  ObjectSlot* p = OpenUpdate(slot, OBJ_BOSS18_SHORT_PART, true);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;
  if (s.animFrame >= 2) s.hitClass = HIT_CLASS_HAZARD;
  Stop(s);
  MoveObjectInDepth(slot);
  return CloseUpdate(slot, s);
}

// ---------------------------------------------------------------- homing pickup

int UpdateHomingPickup(int slot) {
  ObjectSlot* p = OpenUpdate(slot, OBJ_HOMING_PICKUP, true);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;
  switch (s.state) {
    case PICKUP_FALLING:
      s.velX = 0;
      s.velY = WrapAdd(s.velY, 1);
      s.velZ = -1;
      break;
    case PICKUP_RESTING:
      s.timer = WrapSub(s.timer, 1);
      if (s.timer <= 0) s.state = PICKUP_HOMING;
      break;
    case PICKUP_HOMING: {
      const BossPoint aim = PlayerAimPoint();
      s.velX = kPickupSpeed * Toward(s.x, aim.x);
      s.velY = kPickupSpeed * Toward(s.y, aim.y);
      s.velZ = 0;
      if (GetDistance(aim.x, aim.y, s.x, s.y) <= kPickupReach) {
        // Taken: nothing of it goes on, not even a last trail puff.
        Stop(s);
        RemoveBossObject(slot);
        PlaySound(SE_PICKUP);
        return -1;
      }
      break;
    }
    default: break;
  }
  MoveObjectInDepth(slot);
  if (IsMultiple(s.frameCount, 8)) {
    const int trail = CreateObject(OBJ_BULLET_1, s.x, s.y, s.z);
    if (trail >= 0) {
      ObjectSlot& t = gObjectSlots[trail];
      t.hitClass = HIT_CLASS_NONE;
      t.animLoop = 0;
      t.spriteSpin = 0;
    }
  }
  if (s.y >= kGroundLine) {
    // A bounce on the ground line, at the speed it came down.
    s.velY = WrapNeg(s.velY);
    s.y = kGroundLine;
    PlaySound(SE_METAL_KAN);
  }
  if (s.state == PICKUP_FALLING && s.z <= gPlayerPlaneZ) {
    Stop(s);
    s.z = gPlayerPlaneZ;
    s.state = PICKUP_RESTING;
    s.timer = kPickupRest;
  }
  return CloseUpdate(slot, s);
}
