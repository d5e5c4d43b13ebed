// The player's changes of form: the fallen player who gets up again (or hands
// the input to the continue prompt or the game-over caption), the hat knocked
// off at the hit, and the riding figure that boards a craft and hops off again.
#include <cstring>

#include "actors/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"

namespace {

constexpr int kFieldWidth = 2560;
constexpr int kFieldHeight = 1920;

// Phases of the fallen player (its state).
enum { DOWN_HIT = 0, DOWN_AIR = 1, DOWN_LANDED = 2, DOWN_LYING = 3, DOWN_GETTING_UP = 4, DOWN_UP = 5 };
// Phases of the hat.
enum { HAT_JUMP = 0, HAT_FLIGHT = 1, HAT_LANDED = 2 };
// Phases of the riding figure.
enum {
  RIDE_HOP = 0, RIDE_RISING = 1, RIDE_DROPPING = 2, RIDE_RIDING = 3, RIDE_HOP_OFF = 4,
  RIDE_TO_CENTRE = 5,
};

void ClampX(ObjectSlot& s, int w) {
  if (s.x < 0) s.x = 0;
  if (s.x > kFieldWidth - w) s.x = kFieldWidth - w;
}

// The fallen player is up with no life left: the continue prompt or the
// game-over caption takes the input. Under the prompt the world stays
// stopped (a continue brings the pan and the scroll back at the respawn);
// the game over lets the stage run on.
void HandOverAfterLastLife(int slot) {
  int owner;
  if (IsReplayPlayback() || gContinues <= 0) {
    ResumeStageForGameOver(slot);
    owner = CreateObject(OBJ_GAME_OVER, 1280, -640, 0);
  } else {
    gSavedInputSlot = gInputSlot;
    owner = CreateObject(OBJ_CONTINUE_PROMPT, 1280, -640, 0);
  }
  gInputSlot = owner;
  if (owner == -1) gRunning = 0;
}

// The fallen player comes back as the flying player in the same slot.
void Respawn(ObjectSlot& s, int w, int h) {
  gLives -= 1;
  s.typeCode = OBJ_PLAYER_FLYING;
  s.stateTimer = 120;
  s.subState = 0;
  s.guard = GUARD_BOUNCE_BLINK;
  s.state = 1;
  s.animPeriod = 4;
  gHitState = 0;
  gPanSpeedX = s.save0;
  gScrollSpeedZ = s.save1;
  PlaceAimCursor(s.x + w / 2, s.y + h / 2);
  CreateObject(OBJ_RESPAWN_CAPTION, -1, 0, 0);
}

}  // namespace

// Without the pan and the scroll whatever stood in front of the fallen
// player would stay in view, still, through the game over, the name entry
// and the score table.
void ResumeStageForGameOver(int slot) {
  const ObjectSlot* s = SlotAt(slot);
  if (s == nullptr || s->typeCode != OBJ_PLAYER_DYING) return;
  gPanSpeedX = s->save0;
  gScrollSpeedZ = s->save1;
}

int UpdateDyingPlayer(int slot) {
  ObjectSlot* sp = SlotAt(slot);
  if (sp == nullptr || slot != gInputSlot) return -1;
  ObjectSlot& s = *sp;
  const ImageSet& set = ImageSetFor(s.typeCode);
  const int w = set.width;
  const int h = set.height;

  if (s.state == DOWN_HIT) {
    s.velY = -20;
    s.state = DOWN_AIR;
    s.animFrame = 28;
  } else {
    s.velY += 1;
  }
  s.velX = 0;
  if (s.velY > 40) s.velY = 40;

  s.x += s.velX;
  s.y += s.velY;
  ClampX(s, w);
  if (s.y > kFieldHeight - h) {
    s.y = kFieldHeight - h;
    if (s.state == DOWN_AIR) {
      s.state = DOWN_LANDED;
      s.frameCount = 0;
      s.animFrame = 31;
    }
  }

  switch (s.state) {
    case DOWN_AIR:
      s.animFrame = 31;
      if (s.velY < -10) {
        s.animFrame = 28;
      } else if (s.velY < 10) {
        s.animFrame = 29;
      } else if (s.velY < 20) {
        s.animFrame = 30;
      }
      break;
    case DOWN_LANDED:
      if (s.frameCount % 8 == 0) s.animFrame += 1;
      if (s.animFrame >= 35) {
        s.state = DOWN_LYING;
        s.frameCount = 0;
      }
      break;
    case DOWN_LYING:
      if (s.frameCount >= 60) {
        s.state = DOWN_GETTING_UP;
        s.frameCount = 0;
        gMissFlag = 1;
      }
      break;
    case DOWN_GETTING_UP:
      if (s.frameCount % 8 == 0) s.animFrame += 1;
      if (s.animFrame == 37 && s.save2 != -1) {
        ObjectSlot* hat = SlotAt(s.save2);
        if (hat != nullptr && hat->typeCode == OBJ_PLAYER_HAT) {
          hat->typeCode = 0;
          s.save2 = -1;
        }
      }
      if (s.animFrame >= 39) {
        s.animFrame = 39;
        s.state = DOWN_UP;
        s.frameCount = 0;
        if (gVoicesOn != 0) PlaySound(SE_VOICE_READY);
      }
      break;
    case DOWN_UP:
      s.animFrame = 39;
      if (gLives <= 0) {
        HandOverAfterLastLife(slot);
      } else if (s.frameCount >= 60) {
        Respawn(s, w, h);
      }
      break;
    default:
      break;
  }

  FollowHorizon(slot, s.y + h / 2);
  std::memcpy(&gPlayerSnapshot, &s, sizeof(ObjectSlot));
  return 0;
}

int UpdateDroppedHat(int slot) {
  ObjectSlot* sp = SlotAt(slot);
  if (sp == nullptr) return 0;
  ObjectSlot& s = *sp;
  const ImageSet& set = ImageSetFor(s.typeCode);

  if (s.state == HAT_JUMP) {
    s.velY = -28;
    s.velX = 0;
    s.state = HAT_FLIGHT;
  } else if (s.state == HAT_LANDED) {
    s.velX = 0;
    s.velY = 0;
  } else {
    s.velY += 1;
    s.velX = 0;
  }
  if (s.velY > 40) s.velY = 40;

  s.x += s.velX;
  s.y += s.velY;
  ClampX(s, set.width);
  if (s.y > kFieldHeight - set.height) {
    s.y = kFieldHeight - 1;
    if (s.state == HAT_FLIGHT) {
      s.state = HAT_LANDED;
      s.frameCount = 0;
    }
  }

  if (s.state == HAT_LANDED) {
    s.spriteAngle = 0;
    s.spriteSpin = 0;
  } else {
    s.spriteSpin = 30;
  }
  s.spriteAngle = (s.spriteAngle + s.spriteSpin + 360) % 360;
  return 0;
}

int UpdateCarriedPlayer(int slot) {
  ObjectSlot* sp = SlotAt(slot);
  if (sp == nullptr) return 0;
  ObjectSlot& s = *sp;

  s.spriteAngle = (s.spriteAngle + s.spriteSpin) % 360;
  if (IsMultiple(s.frameCount, s.animPeriod)) {
    s.animFrame += 1;
    if (s.animFrame >= s.animFrames) {
      s.animFrame = 0;
      if (s.animLoop == 0) {
        s.typeCode = 0;
        return -1;
      }
    }
  }
  if (gHitState > 1) return -1;

  // The carrier; without one the figure cannot board and hops off at once.
  ObjectSlot* c = SlotAt(gStageWork[STAGE_WORK_BONUS_FORM]);
  if (c == nullptr && s.state < RIDE_HOP_OFF) s.state = RIDE_HOP_OFF;
  const bool vehicle = c != nullptr && c->typeCode == OBJ_PLAYER_VEHICLE;

  switch (s.state) {
    case RIDE_HOP:
    case RIDE_RISING:
      if (s.state == RIDE_HOP) {
        s.velY = -120;
        s.state = RIDE_RISING;
      }
      s.velX = vehicle ? (c->x - 128 - s.x) / 10 : (c->x - s.x) / 30;
      s.velY += 8;
      if (s.velY >= 0) s.state = RIDE_DROPPING;
      break;
    case RIDE_DROPPING: {
      const int targetX = vehicle ? c->x - 128 : c->x;
      if (vehicle) s.z = c->z + 2;
      s.velX = (targetX - s.x) / 10;
      s.velY += 8;
      if (s.y >= (vehicle ? c->y - 256 : c->y)) {
        s.state = RIDE_RIDING;
        s.animFrames = 4;
        s.frameBase = 1;
        PlaceAimCursor(s.x, s.y);
        c->state += 1;
        c->guard = GUARD_NONE;
        c->speed = 32;
        gInputSlot = gStageWork[STAGE_WORK_BONUS_FORM];
      }
      break;
    }
    case RIDE_RIDING:
      s.x = vehicle ? c->x - 128 : c->x;
      s.y = c->y;
      s.z = vehicle ? c->z + 3 : c->z + 1;
      s.velX = 0;
      s.velY = 0;
      if (c->state == 4) {
        s.animFrames = 1;
        s.frameBase = 0;
        s.state = RIDE_HOP_OFF;
        s.z = gPlayerPlaneZ;
      }
      break;
    case RIDE_HOP_OFF:
    case RIDE_TO_CENTRE: {
      if (s.state == RIDE_HOP_OFF) {
        s.velY = -120;
        s.state = RIDE_TO_CENTRE;
      }
      s.velX = (1280 - s.x) / 30;
      s.velY += 8;
      const int h = ImageSetFor(s.typeCode).height;
      if (s.y >= kFieldHeight - h / 2) {
        const int player = CreateObject(OBJ_PLAYER_FLYING, s.x, s.y, 0);
        if (player != -1) {
          gObjectSlots[player].subState = 1;
          gObjectSlots[player].stateTimer = 240;
          gInputSlot = player;
        }
        PlaceAimCursor(s.x, s.y);
        s.typeCode = 0;
        return 0;
      }
      break;
    }
    default:
      break;
  }

  s.x += s.velX;
  s.y += s.velY;
  if (s.z > gSpawnZ) s.typeCode = 0;
  return 0;
}
