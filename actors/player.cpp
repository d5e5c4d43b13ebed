// The flying player: steering toward the aim point, poses, camera pan,
// distance score, the horizon that follows the player, the lock-on search and
// the two fire buttons. Also the snapshot of the player that everything else
// reads.
#include <cstring>

#include "actors/services.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"


namespace {

// Control modes of the flying player (its subState).
enum {
  MODE_FREE = 0,
  MODE_START_HOLD = 1,
  MODE_TRIPPED = 3,
  MODE_TAKING_OFF = 4,
  MODE_LANDING = 5,
  MODE_PINNED = 6,
};

// Poses (its state).
enum {
  POSE_LEVEL = 0,
  POSE_GROUND = 1,
  POSE_HARD_LEFT = 2,
  POSE_LEFT = 3,
  POSE_RIGHT = 4,
  POSE_HARD_RIGHT = 5,
  POSE_TAKE_OFF = 6,
  POSE_TRIPPED = 10,
  POSE_LANDING = 11,
};

constexpr int kLockHoldFrames = 30;

bool IsFlightPose(int pose) {
  return pose == POSE_LEVEL || pose == POSE_HARD_LEFT || pose == POSE_LEFT || pose == POSE_RIGHT ||
         pose == POSE_HARD_RIGHT;
}

// The banking pose for a centre column; later tests win.
int FlightPoseFor(int cx) {
  int pose = POSE_LEVEL;
  if (cx < 852) pose = POSE_LEFT;
  if (cx < 426) pose = POSE_HARD_LEFT;
  if (cx > 1704) pose = POSE_RIGHT;
  if (cx > 2130) pose = POSE_HARD_RIGHT;
  return pose;
}

void StartShortAnimation(ObjectSlot& s, int mode, int pose) {
  s.subState = mode;
  s.state = pose;
  s.timer = 0;
  s.animFrame = 0;
  s.animPeriod = 6;
}

}  // namespace

void FireOneShot(const ObjectSlot& s, int cx, int cy) {
  const int vx = gVanishX * 8;
  const int vy = gHorizonY * 8 - 80;
  const int heading = GetAngleToPoint(vx, vy, cx, cy);
  const int distance = GetDistance(vx, vy, cx, cy);
  const int speed = RToInt(RMul(static_cast<double>(distance), 10.0 / 11.0));
  const int record = FirePlayerShot(gShotType, cx, cy, heading, speed, 1, 0);
  if (record != -1) PlaySoundAt(SE_PLAYER_SHOT, s.x, s.y, 10, 10);
}

void PlaceAimCursor(int x, int y) {
  ObjectSlot* cursor = SlotAt(gAimCursorSlot);
  if (cursor == nullptr) return;
  cursor->x = x;
  cursor->y = y;
}

int UpdatePlayer(int slot) {
  ObjectSlot* sp = SlotAt(slot);
  if (sp == nullptr || slot != gInputSlot) return -1;
  ObjectSlot& s = *sp;
  const ImageSet& set = ImageSetFor(s.typeCode);
  const int w = set.width;
  const int h = set.height;
  const int groundY = FIELD_HEIGHT - h;
  int cx = s.x + w / 2;
  int cy = s.y + h / 2;

  // Steering toward the aim point (along the ground while held or pinned).
  int targetY = gAimY;
  if (s.subState == MODE_START_HOLD || s.subState == MODE_PINNED) targetY = FIELD_HEIGHT - h / 2;
  const int heading = NormalizeAngle(GetAngleToPoint(cx, cy, gAimX, targetY));
  int d = GetDistance(cx, cy, gAimX, targetY);
  if (d > s.speed) d = s.speed;
  int vx = RToInt(RMul(static_cast<double>(d), gSinTable[heading]));
  int vy = RToInt(RMul(-gCosTable[heading], static_cast<double>(d)));
  if (s.subState == MODE_TRIPPED) {
    vx = 0;
    vy = 0;
  }
  if (s.subState == MODE_PINNED) vy = s.velY + 1;
  s.velX = vx;
  s.velY = vy;
  s.x += vx;
  s.y += vy;

  if (s.x < 0) s.x = 0;
  if (s.y < 0) s.y = 0;
  if (s.x > FIELD_WIDTH - w) s.x = FIELD_WIDTH - w;
  if (s.y > groundY) s.y = groundY;

  // Distance score, doubled on the ground.
  if (gScrollSpeedZ > 0) {
    gScore += gScrollSpeedZ;
    if (s.y >= groundY) gScore += gScrollSpeedZ;
  }

  cx = s.x + w / 2;
  cy = s.y + h / 2;

  // Pose.
  if (s.subState == MODE_TRIPPED) {
    s.state = POSE_TRIPPED;
  } else if (s.y < groundY) {
    if (IsFlightPose(s.state)) {
      s.state = FlightPoseFor(cx);
    } else if (s.subState != MODE_TAKING_OFF && s.subState != MODE_PINNED) {
      StartShortAnimation(s, MODE_TAKING_OFF, POSE_TAKE_OFF);
    }
  } else if (s.state != POSE_GROUND && s.state != POSE_TRIPPED && s.state != POSE_LANDING) {
    StartShortAnimation(s, s.subState == MODE_PINNED ? MODE_PINNED : MODE_LANDING, POSE_LANDING);
  }

  // Animation; the end of a cycle ends the short animations.
  if (s.animPeriod != 0) {
    s.timer = (s.timer + 1) % 65535;
    if (IsMultiple(s.timer, s.animPeriod)) {
      s.animFrame += 1;
      if (s.animFrame >= s.animFrames) {
        s.animFrame = 0;
        if (s.subState == MODE_TRIPPED) {
          s.subState = MODE_FREE;
          s.state = POSE_GROUND;
          s.animPeriod = 4;
          PlaceAimCursor(cx, cy);
        } else if (s.subState == MODE_TAKING_OFF) {
          s.subState = MODE_FREE;
          s.state = POSE_LEVEL;
          s.animPeriod = 4;
        } else if (s.subState == MODE_LANDING) {
          s.subState = MODE_FREE;
          s.state = POSE_GROUND;
          s.animPeriod = 4;
        } else if (s.subState == MODE_PINNED) {
          if (s.state == POSE_TAKE_OFF) {
            s.state = POSE_LEVEL;
            s.animPeriod = 4;
          } else if (s.state == POSE_LANDING) {
            s.state = POSE_GROUND;
            s.animPeriod = 4;
          }
        }
      }
    }
  }

  // Camera pan: about +10 at the left edge, -10 at the right, 0 in the middle.
  const int halfTravel = (FIELD_WIDTH - w) / 2;
  gPanSpeedX = halfTravel != 0 ? -(((cx - FIELD_CENTRE_X) * 10) / halfTravel) : 0;

  FollowHorizon(slot, cy);

  // Lock-on: a lock is held for 30 frames, then searched anew.
  if (gPlayerControl[CONTROL_LOCK_TIMER] > 0) {
    gPlayerControl[CONTROL_LOCK_TIMER] -= 1;
    if (gPlayerControl[CONTROL_LOCK_TIMER] <= 0) gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  }
  if (gPlayerControl[CONTROL_LOCK_TARGET] < 0) {
    gPlayerControl[CONTROL_LOCK_TARGET] = FindLockOnTarget(cx, cy, gPlayerPlaneZ);
    if (gPlayerControl[CONTROL_LOCK_TARGET] != -1) {
      gPlayerControl[CONTROL_LOCK_TIMER] = kLockHoldFrames;
      PlaySound(SE_LOCK_ON);
    }
  }

  // Fire A: one shot per press.
  if ((gPadBits & gButtonMap[0]) != 0) {
    if (gPlayerControl[CONTROL_LATCH_BUTTON_0] == 0 && gPlayerControl[CONTROL_FIRE_DISABLED] == 0) {
      gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
      FireOneShot(s, cx, cy);
    }
  } else {
    gPlayerControl[CONTROL_LATCH_BUTTON_0] = 0;
  }

  // Fire B: auto-fire every gShotCooldown frames while held.
  if (gPlayerControl[CONTROL_FIRE_B_COOLDOWN] > 0) {
    gPlayerControl[CONTROL_FIRE_B_COOLDOWN] -= 1;
    if (gPlayerControl[CONTROL_FIRE_B_COOLDOWN] <= 0) gPlayerControl[CONTROL_LATCH_BUTTON_1] = 0;
  }
  if ((gPadBits & gButtonMap[1]) != 0) {
    if (gPlayerControl[CONTROL_LATCH_BUTTON_1] == 0 && gPlayerControl[CONTROL_FIRE_DISABLED] == 0) {
      gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
      FireOneShot(s, cx, cy);
      gPlayerControl[CONTROL_FIRE_B_COOLDOWN] = gShotCooldown;
    }
  } else {
    gPlayerControl[CONTROL_LATCH_BUTTON_1] = 0;
    gPlayerControl[CONTROL_FIRE_B_COOLDOWN] = 0;
  }

  // The start hold and the invulnerability after a respawn.
  if (s.stateTimer > 0) {
    s.stateTimer -= 1;
    if (s.stateTimer <= 0) {
      if (s.subState == MODE_START_HOLD) {
        s.subState = MODE_FREE;
        PlaceAimCursor(cx, cy);
      }
      s.guard = GUARD_NONE;
    }
  }

  std::memcpy(&gPlayerSnapshot, &s, sizeof(ObjectSlot));
  return 0;
}

void FollowHorizon(int slot, int centreY) {
  const ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return;
  const int h = ImageSetFor(s->typeCode).height;
  const int rows = 240 - h / 8;
  // A sprite as tall as the screen has no row to follow; the horizon stays.
  if (rows != 0) {
    const int target = ((centreY - h / 2) / 8) * 110 / rows + 110;
    const int gap = target - gHorizonY;
    int step = 2 * Sign(gap);
    if ((step < 0 ? -step : step) > (gap < 0 ? -gap : gap)) step = gap;
    gHorizonY += step;
  }
  gShadowFactor = RDiv(static_cast<double>(240 - gHorizonY), 130.0);
}

int FindLockOnTarget(int x, int y, int planeZ) {
  int best = -1;
  int bestDepth = 99999;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    const ObjectSlot& o = gObjectSlots[i];
    if (o.typeCode == 0 || o.guard != GUARD_NONE || o.hitClass != HIT_CLASS_ENEMY ||
        o.lockState != 1) {
      continue;
    }
    if (GetDistance(x, y, o.screenX, o.screenY) >= 80) continue;
    const int depth = o.z - planeZ;
    if (depth < bestDepth) {
      bestDepth = depth;
      best = i;
    }
  }
  return best;
}
