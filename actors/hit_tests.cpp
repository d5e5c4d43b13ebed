// The collisions of the game: the four player shots against the objects,
// nearest first, and the player against everything on its plane. Objects do
// not die here: the shot test lowers hit points and leaves a hit-sound
// request; the object's own next update explodes it.
#include "actors/hit_tests.h"

#include <cstdint>
#include <cstdlib>

#include "actors/player_shots.h"
#include "actors/services.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"

namespace {

// A shot hitting a circle reaches this much further than the two radii.
constexpr int kShotCircleReach = 240;
// The player's reach against a circle, beyond its radius.
constexpr int kPlayerCircleReach = 80;
// How far (vertically) the player's centre may lie from a line segment.
constexpr int kSegmentReach = 40;
// Sideways speed of a bounced shot.
constexpr int kBounceSpeed = 400;

int DrawOrderCount() {
  if (gDrawOrderCount < 0) return 0;
  if (gDrawOrderCount > DRAW_ORDER_CAPACITY) return DRAW_ORDER_CAPACITY;
  return gDrawOrderCount;
}

HitBox ObjectBox(const ObjectSlot& o) {
  return HitBox{WrapAdd(o.x, o.hitX1), WrapAdd(o.y, o.hitY1), WrapAdd(o.x, o.hitX2), WrapAdd(o.y, o.hitY2)};
}

// The middle of a span, its sum wrapping like every sum of positions: a
// timeline may place an object, and a homing shot may follow it, near the
// ends of the int range.
int Middle(int a, int b) { return WrapAdd(a, b) / 2; }

bool IsPlayerForm(int typeCode) {
  return typeCode == OBJ_PLAYER_FLYING || typeCode == OBJ_PLAYER_FREE_FLIGHT ||
         typeCode == OBJ_PLAYER_VEHICLE;
}

}  // namespace

bool HitBoxesOverlap(const HitBox& a, const HitBox& b) {
  return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

bool SlopeShapeHit(int shape, const HitBox& other, int px, int py, const HitBox& object) {
  if (shape < HIT_SHAPE_SLOPE_2 || shape > HIT_SHAPE_SLOPE_5) return false;
  if (!HitBoxesOverlap(other, object)) return false;
  const int64_t w = static_cast<int64_t>(object.right) - object.left;
  if (w == 0) return false;  // no slope to cut the box with
  const int64_t h = static_cast<int64_t>(object.bottom) - object.top;
  const int64_t q = h / w;   // truncated before it is multiplied
  const int64_t u = static_cast<int64_t>(px) - object.left;
  const int64_t v = static_cast<int64_t>(py) - object.top;
  switch (shape) {
    case HIT_SHAPE_SLOPE_2: return v >= h - q * u;
    case HIT_SHAPE_SLOPE_3: return v >= q * u;
    case HIT_SHAPE_SLOPE_4: return v <= q * u;
    default: return v <= h - q * u;  // HIT_SHAPE_SLOPE_5
  }
}

bool SegmentShapeHit(int x1, int y1, int x2, int y2, const HitBox& other, int px, int py) {
  int64_t X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
  if (X2 <= X1) {
    X1 = x2;
    Y1 = y2;
    X2 = x1;
    Y2 = y1;
  }
  if (X1 == X2) return false;
  if (!(other.left <= X2 && other.right >= X1)) return false;
  if (Y1 < Y2 && !(other.top <= Y2 && Y1 <= other.bottom)) return false;
  if (Y1 > Y2 && !(other.top <= Y1 && Y2 <= other.bottom)) return false;
  const int64_t q = (Y2 - Y1) / (X2 - X1);
  return std::llabs(q * (px - X1) - (py - Y1)) <= kSegmentReach;
}

void BounceShot(int shot) {
  if (shot < 0 || shot >= PLAYER_SHOT_COUNT) return;
  PlayerShot& s = gPlayerShots[shot];
  s.state = 2;
  s.frameCount = 0;
  s.velZ = 0;
  const int draw = GetRandomUpTo(180);
  const int d = (draw + 270) % 360;
  s.velX = RToInt(RMul(gSinTable[d], static_cast<double>(kBounceSpeed)));
  s.velY = RToInt(RMul(-gCosTable[d], static_cast<double>(kBounceSpeed)));
}

int TestShotHits() {
  SortOrderKeys(gDrawOrderList, DrawOrderCount());
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    const PlayerShot& shot = gPlayerShots[i];
    // Only flying shots hit: new ones have not moved yet, bounced ones are spent.
    if (shot.shotType == 0 || shot.damage <= 0 || shot.state != 1) continue;
    const ImageSet& set = ShotImageSetFor(shot.shotType);
    TestShotAgainstObjects(i, WrapAdd(shot.x, set.boxLeft), WrapAdd(shot.y, set.boxTop),
                           WrapAdd(shot.x, set.boxRight), WrapAdd(shot.y, set.boxBottom), shot.z, shot.velX,
                           shot.velY, shot.velZ);
  }
  return 0;
}

int TestShotAgainstObjects(int shot, int boxLeft, int boxTop, int boxRight, int boxBottom,
                           int shotZ, int /*shotVelX*/, int /*shotVelY*/, int shotVelZ) {
  if (shot < 0 || shot >= PLAYER_SHOT_COUNT) return -1;
  const HitBox shotBox{boxLeft, boxTop, boxRight, boxBottom};
  const int a = Middle(boxLeft, boxRight);
  const int b = Middle(boxTop, boxBottom);
  const int halfWidth = WrapAbs(WrapSub(boxLeft, boxRight)) / 2;
  const int sweptFrom = WrapSub(shotZ, shotVelZ);

  const int count = DrawOrderCount();
  for (int k = 0; k < count; ++k) {
    const int slot = OrderKeyIndex(gDrawOrderList[k]);
    if (!IsValidSlot(slot)) continue;
    // The slot is read as it is now, freed or not: an object that ended
    // earlier in this frame still carries its last fields.
    ObjectSlot& o = gObjectSlots[slot];
    if (o.guard == GUARD_INTANGIBLE) continue;
    if (o.hitClass == HIT_CLASS_NONE || o.hitClass == HIT_CLASS_ITEM ||
        o.hitClass == HIT_CLASS_PLATFORM) {
      continue;
    }
    if (o.z < gPlayerPlaneZ) continue;

    int damage = 0;
    if (gShotTargets[shot].slot == slot && o.z <= shotZ) {
      // A homing shot reaching its target's depth hits it, wherever it is.
      damage = gPlayerShots[shot].damage;
    } else {
      const int previousZ = WrapAdd(WrapSub(o.z, o.velZ), gScrollSpeedZ);  // its depth before its own move
      const bool nowInWindow = sweptFrom <= o.z && o.z <= shotZ;
      const bool beforeInWindow = sweptFrom <= previousZ && previousZ <= shotZ;
      if (!nowInWindow && !beforeInWindow) continue;
      switch (o.hitShape) {
        case HIT_SHAPE_BOX:
          if (!HitBoxesOverlap(shotBox, ObjectBox(o))) continue;
          damage = gPlayerShots[shot].damage;
          break;
        case HIT_SHAPE_CIRCLE:
          if (GetDistance(a, b, o.x, o.y) > WrapAdd(WrapAdd(halfWidth, o.hitY2), kShotCircleReach)) continue;
          damage = gPlayerShots[shot].damage;
          break;
        case HIT_SHAPE_SLOPE_2:
        case HIT_SHAPE_SLOPE_3:
        case HIT_SHAPE_SLOPE_4:
        case HIT_SHAPE_SLOPE_5:
          if (!SlopeShapeHit(o.hitShape, shotBox, a, b, ObjectBox(o))) continue;
          damage = 1;
          break;
        case HIT_SHAPE_BOX_FIXED:
          if (!HitBoxesOverlap(shotBox, ObjectBox(o))) continue;
          damage = 1;
          break;
        default:
          continue;
      }
    }

    // Whatever was hit, the shot lets go of its target.
    ReleaseShotLink(shot);
    if (o.guard == GUARD_NONE) {
      o.hitPoints -= damage;
      o.soundRequest = 2;
      if (o.hitPoints > 0) {
        BounceShot(shot);
      } else {
        gPlayerShots[shot].shotType = 0;
      }
    } else {
      o.soundRequest = 1;
      BounceShot(shot);
    }
    return slot;
  }
  return -1;
}

int TestPlayerHits() {
  ObjectSlot* player = SlotAt(gInputSlot);
  if (player == nullptr || !IsPlayerForm(player->typeCode) || player->guard != GUARD_NONE ||
      gHitState != 0) {
    return -1;
  }
  const HitBox box = ObjectBox(*player);
  const int px = Middle(box.left, box.right);
  const int py = Middle(box.top, box.bottom);

  for (int s = 0; s < OBJECT_SLOT_COUNT; ++s) {
    ObjectSlot& o = gObjectSlots[s];
    if (o.typeCode == 0 || o.hitClass == HIT_CLASS_NONE) continue;
    if (o.guard == GUARD_INTANGIBLE && o.hitClass != HIT_CLASS_ITEM &&
        o.hitClass != HIT_CLASS_HAZARD) {
      continue;
    }
    if (o.offPlane == 1) continue;

    bool hit = false;
    switch (o.hitShape) {
      case HIT_SHAPE_BOX:
      case HIT_SHAPE_BOX_FIXED:
        hit = HitBoxesOverlap(box, ObjectBox(o));
        break;
      case HIT_SHAPE_CIRCLE:
        hit = GetDistance(px, py, o.x, o.y) <= WrapAdd(o.hitY2, kPlayerCircleReach);
        break;
      case HIT_SHAPE_SLOPE_2:
      case HIT_SHAPE_SLOPE_3:
      case HIT_SHAPE_SLOPE_4:
      case HIT_SHAPE_SLOPE_5:
        hit = SlopeShapeHit(o.hitShape, box, px, py, ObjectBox(o));
        break;
      case HIT_SHAPE_LINE:
        hit = SegmentShapeHit(o.hitX1, o.hitY1, o.hitX2, o.hitY2, box, px, py);
        break;
      default:
        break;
    }
    if (!hit) continue;

    if (o.hitClass == HIT_CLASS_PLATFORM) continue;
    if (o.hitClass == HIT_CLASS_ITEM) {
      const int kind = o.state;
      o.typeCode = 0;
      if (kind >= 0 && kind <= 2) gStageWork[STAGE_WORK_ITEMS_KIND_0 + kind] += 1;
      PlaySound(SE_PICKUP);
      gStageWork[STAGE_WORK_ITEMS_LEFT] -= 1;
      continue;  // several items can be collected in one frame
    }

    o.offPlane = 1;  // it cannot touch the player again this frame
    if (o.tripsPlayer == 1) {
      player->subState = 3;
      player->timer = 0;
      player->animFrame = 0;
      player->animPeriod = 6;
      if (gVoicesOn != 0 && CheckSoundPlaying(gSoundHandles[SE_VOICE_OUCH]) == 0) {
        PlaySound(SE_VOICE_OUCH);
      }
      return 0;
    }

    // The player goes down.
    player->hitPoints -= 1;
    player->typeCode = OBJ_PLAYER_DYING;
    player->state = 0;
    player->frameCount = 0;
    if (gVoicesOn != 0) PlaySound(SE_VOICE_AHH);
    gHitState = 1;
    player->save0 = gPanSpeedX;
    player->save1 = gScrollSpeedZ;
    gPanSpeedX = 0;
    gScrollSpeedZ = 0;
    const int playerZ = player->z;
    player->save2 = CreateObject(OBJ_PLAYER_HAT, px, py, playerZ);
    FailBossAttack();
    return 0;
  }
  return 0;
}
