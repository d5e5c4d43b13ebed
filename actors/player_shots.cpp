// The player's shots: a pool of four records outside the object table, each
// with an optional lock-on link to one enemy that it homes on.
#include "actors/player_shots.h"

#include <cstdint>
#include <cstring>

#include "actors/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/scene.h"
#include "core/update_pass.h"

namespace {

const ImageSet kNoShotImages{};

bool IsValidShot(int shot) { return shot >= 0 && shot < PLAYER_SHOT_COUNT; }

// A bounced shot flies this many updates before it is put out of range.
constexpr int kBounceLife = 20;

}  // namespace

const ImageSet& ShotImageSetFor(int shotType) {
  if (shotType < 0 || shotType >= SHOT_IMAGE_SET_COUNT) return kNoShotImages;
  return gShotImageSets[shotType];
}

bool ShotLinkValid(int shot) {
  if (!IsValidShot(shot)) return false;
  const SlotRef& link = gShotTargets[shot];
  const ObjectSlot* target = SlotAt(link.slot);
  if (target == nullptr) return false;
  return target->typeCode == link.typeCode && target->lockState == 2;
}

void ReleaseShotLink(int shot) {
  if (!ShotLinkValid(shot)) return;
  gObjectSlots[gShotTargets[shot].slot].lockState = 1;
  gShotTargets[shot].slot = -1;
}

int FindFreePlayerShot() {
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    if (gPlayerShots[i].shotType == 0) return i;
  }
  return -1;
}

int FirePlayerShot(int type, int x, int y, int angle, int speed, int damage, int mirror) {
  // A type without an image set would make a record that reads as free or
  // indexes past the shot sets: refuse it like a full pool.
  if (type <= 0 || type >= SHOT_IMAGE_SET_COUNT) return -1;
  const int r = FindFreePlayerShot();
  if (r < 0) return -1;

  PlayerShot& shot = gPlayerShots[r];
  ResetPlayerShot(shot);
  gShotTargets[r] = SlotRef{-1, 0};

  const int heading = NormalizeAngle(mirror == 1 ? 360 - angle : angle);
  const ImageSet& set = ShotImageSetFor(type);
  shot.shotType = type;
  shot.x = x - set.width / 2;
  shot.y = y - set.height / 2;
  shot.z = gPlayerPlaneZ;
  shot.spriteAngle = 0;
  shot.angleFlip = 0;
  shot.frameCount = 0;
  shot.state = 0;
  shot.velX = RToInt(RMul(static_cast<double>(speed), gSinTable[heading]));
  shot.velY = RToInt(RMul(-gCosTable[heading], static_cast<double>(speed)));
  shot.velZ = gShotSpeedZ;
  shot.mirrored = mirror;
  shot.damage = damage;
  shot.animFrame = 0;
  shot.animFrames = 4;
  shot.animPeriod = 1;
  shot.animLoop = 1;

  // The player's lock passes to the shot; the player searches anew.
  const int t = gPlayerControl[CONTROL_LOCK_TARGET];
  ObjectSlot* target = SlotAt(t);
  if (target != nullptr && target->typeCode != 0 && target->hitClass == HIT_CLASS_ENEMY) {
    target->lockState = 2;
    gShotTargets[r] = SlotRef{t, target->typeCode};
  } else {
    gShotTargets[r] = SlotRef{-1, 0};
  }
  gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  return r;
}

namespace {

// Re-aims a shot whose link is valid so that it reaches the target's depth
// beside the target.
void SteerShot(int i) {
  PlayerShot& shot = gPlayerShots[i];
  ObjectSlot& target = gObjectSlots[gShotTargets[i].slot];
  if (target.z < shot.z) {
    // The target has come nearer than the shot: let it go, fly straight on.
    target.lockState = 1;
    gShotTargets[i].slot = -1;
    return;
  }
  if (shot.velZ == 0) shot.velZ = 1;
  const double framesLeft =
      RDiv(static_cast<double>(static_cast<int64_t>(target.z) - shot.z), static_cast<double>(shot.velZ));
  if (framesLeft == 0.0) {
    shot.velX = 0;
    shot.velY = 0;
    return;
  }
  const ImageSet& targetSet = ImageSetFor(target.typeCode);
  const ImageSet& shotSet = ShotImageSetFor(shot.shotType);
  // The shot's own box-centre offset is added, not subtracted: the paths a
  // recorded replay reproduces depend on it.
  const int64_t dx = static_cast<int64_t>(target.x) + (targetSet.boxLeft + targetSet.boxRight) / 2 -
                     shot.x + (shotSet.boxLeft + shotSet.boxRight) / 2;
  const int64_t dy = static_cast<int64_t>(target.y) + (targetSet.boxTop + targetSet.boxBottom) / 2 -
                     shot.y + (shotSet.boxTop + shotSet.boxBottom) / 2;
  shot.velX = RToInt(RDiv(static_cast<double>(dx), framesLeft));
  shot.velY = RToInt(RDiv(static_cast<double>(dy), framesLeft));
}

}  // namespace

int UpdatePlayerShots() {
  if (gHitState > 0) return -1;
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    PlayerShot& shot = gPlayerShots[i];
    if (shot.shotType == 0) continue;

    shot.frameCount = static_cast<int32_t>((static_cast<int64_t>(shot.frameCount) + 1) % 65536);
    if (shot.state == 2 && shot.frameCount > kBounceLife) shot.z = -1;

    if (shot.z < 0 || shot.z > gSpawnZ) {
      // The target becomes lockable again; the link entry itself stays until
      // the next firing into this record overwrites it.
      if (ShotLinkValid(i)) gObjectSlots[gShotTargets[i].slot].lockState = 1;
      shot.shotType = 0;
      continue;
    }

    if (IsMultiple(shot.frameCount, shot.animPeriod)) {
      ++shot.animFrame;
      if (shot.animFrame >= shot.animFrames) {
        if (shot.animLoop == 0) {
          shot.shotType = 0;
          continue;
        }
        shot.animFrame = 0;
      }
    }

    if (ShotLinkValid(i)) SteerShot(i);

    if (shot.state == 0) {
      shot.state = 1;  // no move in the frame it was fired
    } else {
      shot.x += shot.velX;
      shot.y += shot.velY;
      shot.z += shot.velZ;
    }
  }
  return 0;
}
