// Timeline event script of stage 11: ground obstacles topped by a second,
// wider obstacle, ground-level enemies that come at the depth the timeline
// gives, fading spawners at seven fixed depths, circled corner enemies, a
// dropper with its magic circle, and boss 10, which comes either at once
// with its magic circle or after its first form, a ring shooter leading a
// chain of seven companions. The scenery and formations it shares with
// stage 10 go through that stage's script.
#include "bosses/services.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "stages/services.h"

namespace {

// How far left of and above its obstacle a top piece stands.
constexpr int kTopOffset = 1144;

// Codes 22 and 23: a ground-level enemy at `depth` (the event's y taken as
// a depth), then four drifting effects at the same point.
void SpawnGroundLevelEnemy(int type, int step, int planeX, int depth) {
  int x = 0;
  int y = 0;
  ProjectToDepth(planeX, 1920, depth, x, y);
  ObjectSlot* e = SlotAt(CreateObject(type, x, y, depth));
  if (e == nullptr) return;
  StartMoveScript(*e, 71, step, 1);
  e->scriptSound = SE_APPEAR_H;
  for (int i = 0; i < 4; ++i) {
    ObjectSlot* effect = SlotAt(CreateObject(OBJ_DRIFTING_EFFECT, x, y, depth));
    if (effect == nullptr) return;
    StartMoveScript(*effect, 28, 10 * i, 1);
  }
}

// A magic circle of an event's dropper: it follows its parent and
// turns 5 degrees backward per frame. False when it could not be made.
bool SpawnTurningCircle(int parentSlot, int x, int y, int z) {
  ObjectSlot* circle = SpawnLinkedCircle(parentSlot, x, y, z);
  if (circle == nullptr) return false;
  circle->spriteSpin = 355;
  return true;
}

// Code 51: boss 10's first form, the ring shooter, and up to seven
// companions that each follow the one made before them. The ring
// shooter's slot, or -1.
int SpawnRingShooter(int z) {
  StartOpeningBossAttack(10);
  const int slot = CreateObject(OBJ_RING_SHOOTER, FIELD_CENTRE_X, FIELD_CENTRE_Y, z);
  ObjectSlot* leader = SlotAt(slot);
  if (leader == nullptr) return -1;
  StartMoveScript(*leader, 27, 0, 1);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  SpawnTrail(slot, OBJ_RING_SHOOTER_COMPANION, 7, FIELD_CENTRE_X, FIELD_CENTRE_Y, z, 27, 0, 4);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return slot;
}

// Code 52: a tough dropper that leaves an enemy of type 120 behind, with
// its magic circle.
void SpawnCircledDropper(int z) {
  int x = 0;
  int y = 0;
  ProjectToDepth(2400, 1888, z, x, y);
  const int slot = CreateObject(OBJ_DROPPER_ENEMY, x, y, z);
  ObjectSlot* d = SlotAt(slot);
  if (d == nullptr) return;
  StartMoveScript(*d, 29, 0, 1);
  d->groundExplosion = OBJ_ENEMY_1;
  d->hitPoints = 20;
  d->maxHitPoints = 20;
  d->frameBase = 4;
  d->guard = GUARD_BOUNCE_BLINK;
  d->bulletType = OBJ_BULLET_1;
  d->scriptSound = SE_APPEAR_G;
  SpawnTurningCircle(slot, x, y, z);
}

void SetTough(ObjectSlot& o) {
  o.hitPoints = 5;
  o.maxHitPoints = 5;
}

// The codes stage 11 plays as stage 10 does.
bool SameAsStage10(int code) {
  switch (code) {
    case 1:
    case 2:
    case 8:
    case 9:
    case 24:
    case 26:
    case 27:
    case 28:
    case 45:
    case 46:
    case 47:
    case 48: return true;
    default:
      return (code >= 11 && code <= 21) || (code >= 30 && code <= 39) || (code >= 70 && code <= 77);
  }
}

int Stage11Event(int code, int x, int y, const EventPlacement& p) {
  if (SameAsStage10(code)) return RunStage10Events(code, x, y);
  const int z = p.spawnZ;
  switch (code) {
    case 3: SpawnToppedObstacle(p.eventX, z, kTopOffset, true); break;
    // The single ground obstacle of stage 10's code 9.
    case 4: return RunStage10Events(9, x, y);
    case 5: SpawnToppedPair(p.panShift, z, kTopOffset); break;
    case 6: SpawnToppedPair(0, z, kTopOffset); break;
    case 7: SpawnScripted(OBJ_ENEMY_1, p.planeX, p.eventY, z, 66, 50); break;
    case 10: {
      // A tough enemy at each corner of the rectangle the circled corners
      // use, with no circles, each entering the loop at another step.
      static const int kSteps[CIRCLED_CORNERS] = {0, 20, 40, 60};
      SpawnCorners(OBJ_ENEMY_8, z, 69, kSteps, false, SetTough);
      break;
    }
    case 22: SpawnGroundLevelEnemy(OBJ_ENEMY_5, 40, p.planeX, y); break;
    case 23: SpawnGroundLevelEnemy(OBJ_ENEMY_4, 60, p.planeX, y); break;
    case 40: {
      ObjectSlot* o = SpawnScripted(OBJ_ENEMY_5, p.planeX, p.eventY, z, 0, 90);
      if (o != nullptr) {
        o->bulletType = OBJ_BULLET_2;
        o->fireSound = SE_ENEMY_SHOT;
      }
      break;
    }
    // Boss 10 at once, with its magic circle; it starts its first attack
    // itself.
    case 50: return SpawnCircledBoss(OBJ_BOSS10, z, 26, 30);
    case 51: return SpawnRingShooter(z);
    case 52: SpawnCircledDropper(z); break;
    default: break;
  }
  return -1;
}

}  // namespace

int RunStage11Events(int code, int x, int y) { return RunPlacedEvent(Stage11Event, code, x, y); }
