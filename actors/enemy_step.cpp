// The two shared per-frame steps of the play field and the depth step.
//
// UpdateEnemy is the step of everything that flies under its own power:
// death and scoring, the movement script, animation, fade, steering of the
// heading, sprite angle and speed, the polar velocity, the depth move, the
// ground clamp, aimed fire and removal outside the depth range.
//
// UpdateWorldObject is the step of scenery fixed in the world: the camera pan
// and the scroll carry it toward the player, and an object with a hit class
// stops on the player's plane for exactly one frame so the player hit test
// can see it.
//
// MoveObjectInDepth is the depth step of flying objects: an incoming object
// whose step reaches or crosses the player's plane takes only the fraction of
// its step that brings it onto the plane.
#include <cstdint>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "core/update_pass.h"

namespace {

// (a + b) remainder 360, the remainder taking the sign of the dividend.
inline int AngleSum(int a, int b) { return WrapAdd(a, b) % 360; }

// Drops the player's lock-on target when it names this slot.
inline void ReleaseLockOn(int slot) {
  if (gPlayerControl[CONTROL_LOCK_TARGET] == slot) gPlayerControl[CONTROL_LOCK_TARGET] = -1;
}

// Frees the slot and releases the lock on it.
inline void RemoveLockable(ObjectSlot& s, int slot) {
  ReleaseLockOn(slot);
  s.typeCode = OBJ_NONE;
}

// One steering channel: on a period frame, turn the output toward the target
// by at most step; the target reached switches the channel off.
void SteerAngle(int frameCount, int& period, int target, int step, int value, int& output) {
  if (period <= 0) return;
  if (!IsMultiple(frameCount, period)) {
    output = 0;
    return;
  }
  const int dir = GetTurnDirection(value, target);
  if (dir == 0) {
    output = 0;
    period = -1;
    return;
  }
  const int dist = GetAngleDifference(value, target);
  output = dir * (step < dist ? step : dist);
}

void SteerSpeed(int frameCount, int& period, int target, int step, int value, int& output) {
  if (period <= 0) return;
  if (!IsMultiple(frameCount, period)) {
    output = 0;
    return;
  }
  const int64_t diff = static_cast<int64_t>(target) - value;
  const int dir = diff > 0 ? 1 : (diff < 0 ? -1 : 0);
  if (dir == 0) {
    output = 0;
    period = -1;
    return;
  }
  const int64_t dist = diff < 0 ? -diff : diff;
  output = static_cast<int>(dir * (step < dist ? step : dist));
}

}  // namespace

int MoveObjectInDepth(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return 1;
  ObjectSlot& s = *p;
  const int64_t next = static_cast<int64_t>(s.z) + s.velZ;
  if (s.z > gPlayerPlaneZ && next <= gPlayerPlaneZ) {
    // The share (plane - z) / velZ of the step, in (0, 1]; velZ < 0 here.
    const double toPlane = static_cast<double>(static_cast<int64_t>(gPlayerPlaneZ) - s.z);
    const double vz = static_cast<double>(s.velZ);
    s.x = WrapAdd(s.x, RToInt(RDiv(RMul(static_cast<double>(s.velX), toPlane), vz)));
    s.y = WrapAdd(s.y, RToInt(RDiv(RMul(static_cast<double>(s.velY), toPlane), vz)));
    s.z = gPlayerPlaneZ;
    s.offPlane = 0;
    return 0;
  }
  s.x = WrapAdd(s.x, s.velX);
  s.y = WrapAdd(s.y, s.velY);
  s.z = static_cast<int32_t>(next);
  if (s.z == gPlayerPlaneZ && s.velZ == 0) {
    s.offPlane = 0;
    return -1;
  }
  s.offPlane = 1;
  return 1;
}

int UpdateEnemy(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;

  // 1. Nothing changes while the player is down.
  if (gHitState >= 2) return -1;

  // 2. The hit sound the shot test left.
  if (s.hitPoints > 0) PlayPendingHitSound(slot);

  // 3. Centre and clamp height.
  const ImageSet& set = ImageSetFor(s.typeCode);
  const int h = set.height;
  const FieldPoint centre = ObjectCentre(s);
  const int cx = centre.x;
  const int cy = centre.y;
  const int clampHeight = s.hitShape == HIT_SHAPE_CIRCLE ? h / 2 : h;

  // 4. Destroyed: explosion, sound, score.
  if (s.hitPoints <= 0) {
    CreateObject(OBJ_EXPLOSION, cx, WrapAdd(cy, -(ImageSetFor(OBJ_EXPLOSION).height / 2)), s.z);
    PlaySound(SE_EXPLOSION);
    gScore = WrapAdd(gScore, s.scoreValue);
    RemoveLockable(s, slot);
    return -1;
  }

  // 5. The movement script.
  RunMoveScript(slot);

  // 6. Animation, always looping.
  if (s.animPeriod != 0 && IsMultiple(s.frameCount, s.animPeriod)) s.animFrame += 1;
  if (s.animFrame >= s.animFrames) s.animFrame = 0;

  // 7. Fade toward the target alpha.
  if (s.alpha != s.alphaTarget && s.alphaStep > 0) {
    if (s.alpha < s.alphaTarget) {
      s.alpha = (static_cast<int64_t>(s.alphaTarget) - s.alpha <= s.alphaStep) ? s.alphaTarget
                                                                              : s.alpha + s.alphaStep;
    } else {
      s.alpha = (static_cast<int64_t>(s.alpha) - s.alphaTarget <= s.alphaStep) ? s.alphaTarget
                                                                              : s.alpha - s.alphaStep;
    }
  }

  // 8. Ended by its script.
  if (s.typeCode == OBJ_NONE) return -1;

  // 9. Steering: heading, sprite angle, speed.
  SteerAngle(s.frameCount, s.headingSteerPeriod, s.headingSteerTarget, s.headingSteerStep,
             s.heading, s.turnRate);
  SteerAngle(s.frameCount, s.angleSteerPeriod, s.angleSteerTarget, s.angleSteerStep,
             s.spriteAngle, s.spriteSpin);
  SteerSpeed(s.frameCount, s.speedSteerPeriod, s.speedSteerTarget, s.speedSteerStep, s.speed,
             s.accel);

  // 10-12. Heading, velocity angle, sprite angle.
  s.heading = AngleSum(WrapAdd(s.heading, s.turnRate), 360);
  const int a = s.mirrored != 0 ? AngleSum(WrapSub(360, s.heading), 0) : s.heading;
  if (s.followHeading == 0) {
    s.spriteAngle = AngleSum(WrapAdd(s.spriteAngle, s.spriteSpin), 360);
  } else {
    s.spriteAngle = s.heading;
  }

  // 13. Polar velocity from the speed before this frame's acceleration. A
  // heading turned below zero by a large negative turn indexes the tables as
  // the same direction in 0..359.
  const int ai = NormalizeAngle(a);
  const double speed = static_cast<double>(s.speed);
  s.velX = RToInt(RMul(speed, gSinTable[ai]));
  s.velY = RToInt(RMul(-gCosTable[ai], speed));

  // 14. The depth move.
  MoveObjectInDepth(slot);

  // 15. Keep it above the ground.
  if (s.noGroundClamp == 0) {
    const int64_t lowest = static_cast<int64_t>(gFieldBounds[3]) - clampHeight;
    if (s.y > lowest) s.y = static_cast<int32_t>(lowest);
  }

  // 16. Aimed fire on a countdown.
  if (s.dormant == 0 && s.fireCountdown > 0) {
    s.fireCountdown -= 1;
    if (s.fireCountdown == 0) {
      const FieldPoint from = ObjectCentre(s);
      const FieldPoint aim = ImageBoxCentre(gPlayerSnapshot);
      const int made = SpawnObjectToward(s.bulletType, gBulletSpeed, from.x, from.y, s.z, aim.x,
                                         aim.y, gPlayerSnapshot.z);
      if (made != -1) PlaySound(s.fireSound);
      s.fireCountdown = gFireInterval;
    }
  }

  // 17. Acceleration, never below a standstill.
  s.speed = WrapAdd(s.speed, s.accel);
  if (s.speed < 0) s.speed = 0;

  // 18. Gone outside the depth range.
  if (s.z < 0 || s.z > gFarZ) RemoveLockable(s, slot);
  return 0;
}

int UpdateWorldObject(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;

  // 1. Where it stands before anything moves.
  const ImageSet& set = ImageSetFor(s.typeCode);
  const int cx = WrapAdd(s.x, set.width / 2);
  const int bottom = WrapAdd(s.y, set.height);
  const int z = s.z;

  // 2-3. Spin and animation go on while the player is down.
  s.spriteAngle = AngleSum(s.spriteAngle, s.spriteSpin);
  if (s.animPeriod != 0 && IsMultiple(s.frameCount, s.animPeriod)) s.animFrame += 1;
  if (s.animFrame >= s.animFrames) {
    s.animFrame = 0;
    if (s.animLoop == 0) {
      s.typeCode = OBJ_NONE;
      return -1;
    }
  }

  // 4. Held still while the player is down.
  if (gHitState >= 2) return -1;

  // 5. The hit sound the shot test left.
  PlayPendingHitSound(slot);

  // 6. Destroyed: explosion (in the air or on the ground), sound, score.
  if (s.hitPoints <= 0) {
    if (s.groundExplosion == 0) {
      CreateObject(OBJ_EXPLOSION, cx, WrapAdd(bottom, -(ImageSetFor(OBJ_EXPLOSION).height / 2)), z);
    } else {
      CreateObject(OBJ_GROUND_EXPLOSION, cx, 0, z);
    }
    PlaySound(SE_EXPLOSION);
    gScore = WrapAdd(gScore, s.scoreValue);
    s.typeCode = OBJ_NONE;
    return -1;
  }

  // 7. Carried with the world; a hittable object stops on the player's plane.
  const int64_t next = static_cast<int64_t>(s.z) - gScrollSpeedZ + s.velZ;
  if (s.hitClass != HIT_CLASS_NONE && s.z > gPlayerPlaneZ && next <= gPlayerPlaneZ) {
    if (next != 0) {
      const int64_t ahead = static_cast<int64_t>(s.z) - gPlayerPlaneZ;
      // 32-bit products, divided with truncation toward zero.
      const int32_t px = WrapMul(WrapAdd(s.velX, WrapMul(8, gPanSpeedX)), static_cast<int32_t>(ahead));
      const int32_t py = WrapMul(s.velY, static_cast<int32_t>(ahead));
      s.x = WrapAdd(s.x, static_cast<int32_t>(static_cast<int64_t>(px) / next));
      s.y = WrapAdd(s.y, static_cast<int32_t>(static_cast<int64_t>(py) / next));
    }
    s.z = gPlayerPlaneZ;
    s.offPlane = 0;
  } else {
    s.x = WrapAdd(s.x, WrapAdd(s.velX, WrapMul(8, gPanSpeedX)));
    s.y = WrapAdd(s.y, WrapAdd(s.velY, WrapMul(8, gPanSpeedY)));
    s.z = WrapSub(s.z, gScrollSpeedZ);
    s.offPlane = 1;
  }

  // 8. Gone outside the depth range.
  if (s.z < 0 || s.z > gFarZ) s.typeCode = OBJ_NONE;
  return 0;
}
