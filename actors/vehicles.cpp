// The two crafts the riding figure boards: the free-flight craft of the first
// bonus stage and the ground vehicle of the second bonus stage and of the
// endings. In their scripted states the generic enemy step moves them by
// their movement script; in their controlled state they steer toward the aim
// point like the flying player.
#include <cstdint>

#include "actors/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "platform/platform.h"

namespace {

// Vehicle limits.
constexpr int kVehicleX = FIELD_CENTRE_X;  // held at the middle of the field
constexpr int kSteerLimit = 30;        // pad steering value, each way
constexpr int kGravity = 8;
constexpr int kBounceSpeed = 80;       // a fall faster than this bounces
constexpr int kPitchLowest = -150;
constexpr int kPitchRelax = 3;

// The hand-over: the riding figure appears at the player's last form, which
// is removed; the input has no owner until the figure lands on the craft.
// The generic step runs twice in this frame.
void HandOver(int slot, int nextState) {
  UpdateEnemy(slot);
  const ImageSet& player = ImageSetFor(OBJ_PLAYER_FLYING);
  CreateObject(OBJ_PLAYER_CARRIED, WrapAdd(gPlayerSnapshot.x, player.width / 2),
               WrapAdd(gPlayerSnapshot.y, player.height / 2), gPlayerSnapshot.z);
  if (ObjectSlot* owner = SlotAt(gInputSlot)) owner->typeCode = OBJ_NONE;
  gInputSlot = -1;
  gPanSpeedX = 0;
  gObjectSlots[slot].state = nextState;
  UpdateEnemy(slot);
}

// Distance score: the scroll speed, once, when it is positive.
void AddDistanceScore() {
  if (gScrollSpeedZ > 0) gScore = WrapAdd(gScore, gScrollSpeedZ);
}

// True when (x, bottom) lies strictly inside the platform's box.
bool StandsIn(const ObjectSlot& p, int x, int bottom) {
  return static_cast<int64_t>(p.x) + p.hitX1 < x && x < static_cast<int64_t>(p.x) + p.hitX2 &&
         static_cast<int64_t>(p.y) + p.hitY1 < bottom &&
         bottom < static_cast<int64_t>(p.y) + p.hitY2;
}

// Meeting the ground or a platform: a fast fall bounces back at a quarter of
// its speed, a slow one stops dead and levels the pitch.
void Land(ObjectSlot& s) {
  if (s.velY > kBounceSpeed) {
    s.velY = s.velY / -4;
  } else {
    s.velY = 0;
    s.save1 = 0;
  }
}

bool SoundPlaying(int index) {
  if (index < 0 || index >= SOUND_EFFECT_COUNT) return false;
  return CheckSoundPlaying(gSoundHandles[index]) == 1;
}

}  // namespace

int UpdateFreeFlightPlayer(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;

  switch (s.state) {
    case 0:
    case 2:
    case 4:
      UpdateEnemy(slot);
      return 0;
    case 1:
      HandOver(slot, 2);
      return 0;
    default:
      break;
  }

  // Controlled.
  if (slot != gInputSlot) return -1;
  const int startY = s.y;
  const int h = ImageSetFor(s.typeCode).height;

  // Steer toward the aim point with inertia: only the direction of the step
  // counts, 2 units per frame on each axis.
  const int heading = GetAngleToPoint(s.x, s.y, gAimX, gAimY);
  const int dist = GetDistance(s.x, s.y, gAimX, gAimY);
  const double d = static_cast<double>(dist < s.speed ? dist : s.speed);
  const int hi = NormalizeAngle(heading);
  const int tx = RToInt(RMul(d, gSinTable[hi]));
  const int ty = RToInt(RMul(-gCosTable[hi], d));
  s.velX = WrapAdd(s.velX, 2 * Sign(tx));
  s.velY = WrapAdd(s.velY, 2 * Sign(ty));

  s.x = WrapAdd(s.x, s.velX);
  s.y = WrapAdd(s.y, s.velY);
  if (s.x < 0) {
    s.x = 0;
    s.velX = 0;
  }
  if (s.y < h / 2) {
    s.y = h / 2;
    s.velY = 0;
  }
  if (s.x > FIELD_WIDTH) {
    s.x = FIELD_WIDTH;
    s.velX = 0;
  }
  if (s.y > FIELD_HEIGHT - h / 2) {
    s.y = FIELD_HEIGHT - h / 2;
    s.velY = 0;
  }

  AddDistanceScore();
  PlaceAimCursor(s.x, s.y);
  FollowHorizon(slot, startY);
  gPlayerSnapshot = s;
  return 0;
}

int UpdatePlayerVehicle(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;

  switch (s.state) {
    case 0:
    case 2:
    case 4:
    case 51:
    case 53:
      UpdateEnemy(slot);
      return 0;
    case 1:
      HandOver(slot, 2);
      return 0;
    case 50:
      HandOver(slot, 51);
      return 0;
    case 52:
      // The ride away with the figure aboard.
      s.state = 53;
      s.scriptIndex = 49;
      s.scriptStep = 79;
      s.scriptWait = 1;
      UpdateEnemy(slot);
      return 0;
    default:
      break;
  }

  // Controlled.
  if (slot != gInputSlot) return -1;
  const int h = ImageSetFor(s.typeCode).height;
  s.x = kVehicleX;

  // Steering value: the pad eases it by 1 per frame, the stick chases a
  // target taken from the aim point.
  // A recorded or played-back run is steered as by the pad, as its aim
  // cursor is the pad's.
  if (!StickAimsTheRun()) {
    const ObjectSlot* cursor = SlotAt(gAimCursorSlot);
    const int cursorX = cursor != nullptr ? cursor->x : kVehicleX;
    const int dir = Sign(WrapAdd(cursorX, -kVehicleX));
    s.velX = WrapAdd(s.velX, dir == 0 ? -Sign(s.velX) : dir);
    if (s.velX < -kSteerLimit) s.velX = -kSteerLimit;
    if (s.velX > kSteerLimit) s.velX = kSteerLimit;
  } else {
    const int64_t dx = static_cast<int64_t>(gAimX) - kVehicleX;
    const int64_t mag = dx < 0 ? -dx : dx;
    const int64_t target = (dx > 0 ? 1 : (dx < 0 ? -1 : 0)) * ((mag / 32) ^ 2);
    const int64_t diff = target - s.velX;
    s.velX = WrapAdd(s.velX, diff > 0 ? 1 : (diff < 0 ? -1 : 0));
  }

  // Gravity and the ground.
  s.velY = WrapAdd(s.velY, kGravity);
  if (static_cast<int64_t>(s.y) + s.velY > FIELD_HEIGHT - h / 2) {
    s.y = FIELD_HEIGHT - h / 2;
    Land(s);
  }

  // Standing on the platform of the nearest depth band.
  if (const ObjectSlot* plat = SlotAt(gStageWork[STAGE_WORK_PLATFORM_BAND_0])) {
    if (StandsIn(*plat, s.x, WrapAdd(s.y, h / 2))) {
      s.y = WrapAdd(plat->y, -(h / 2));
      Land(s);
    }
  }

  // Pitch toward the platform of the next band, relaxing when there is none.
  const ObjectSlot* ahead = SlotAt(gStageWork[STAGE_WORK_PLATFORM_BAND_1]);
  if (ahead != nullptr && StandsIn(*ahead, s.x, WrapAdd(s.y, h / 2))) {
    s.save1 = static_cast<int32_t>(static_cast<int64_t>(ahead->y) + ahead->hitY1 -
                                   (static_cast<int64_t>(s.y) + h / 2));
  } else {
    s.save1 -= kPitchRelax * Sign(s.save1);
  }
  if (s.save1 < kPitchLowest) s.save1 = kPitchLowest;
  if (s.save1 > 0) s.save1 = 0;

  s.y = WrapAdd(s.y, s.velY);

  // The world pans, not the vehicle.
  gPanSpeedX = static_cast<int32_t>(-static_cast<int64_t>(s.velX) / 2);
  AddDistanceScore();

  // The engine sounds continuously; full lock strains it.
  if (!SoundPlaying(SE_ENGINE)) PlaySound(SE_ENGINE);
  if ((s.velX == -kSteerLimit || s.velX == kSteerLimit) && !SoundPlaying(SE_ENGINE_STRAIN)) {
    PlaySound(SE_ENGINE_STRAIN);
  }

  PlaceAimCursor(kVehicleX, s.y);
  FollowHorizon(slot, 0);

  gPlayerSnapshot = s;
  // Platforms register again every frame.
  gStageWork[STAGE_WORK_PLATFORM_BAND_0] = -1;
  gStageWork[STAGE_WORK_PLATFORM_BAND_1] = -1;
  gStageWork[STAGE_WORK_PLATFORM_BAND_2] = -1;
  gStageWork[STAGE_WORK_VEHICLE_MARK] = -1;
  return 0;
}
