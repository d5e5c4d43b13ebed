// Timeline event scripts of stages 7 and 8. Both stages share most of their
// codes: ground obstacles placed by the sprite widths, the player trackers,
// and the formations of stages 3 to 5. Stage 7 brings boss 6 twice as a
// visitor during the stage and ends with its first form and two
// satellites; stage 8 adds circled enemies at the corners, afterimage
// minions and low fliers, and ends with boss 7 and the object riding on it.
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "stages/services.h"

namespace {

// Half the sprite width of an image set (truncated).
int HalfWidth(int type) { return ImageSetFor(type).width / 2; }

// Obstacles of `type` on the ground (y 0) at depth z, one at each x in
// turn; stops at the first one that cannot be made.
void SpawnObstaclesAt(int type, const int* xs, int count, int z) {
  for (int i = 0; i < count; ++i) {
    if (CreateObject(type, xs[i], 0, z) < 0) return;
  }
}

// ---------------------------------------------------------------- stage 7
// Boss 6's visit 0 or 1: the boss on script 47 from `step`, waiting to
// take its place (state 99), with four sparks circling it. The visit does
// not begin the boss phase: nothing is returned to wait for.
void SpawnBoss06Visitor(int visit, int x, int y, int z, int step) {
  StartBoss06Visit(visit);
  const int slot = CreateObject(OBJ_BOSS06, x, y, z);
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return;
  StartMoveScript(*boss, 47, step, 1);
  boss->state = 99;
  for (int i = 0; i < 4; ++i) {
    ObjectSlot* spark = SlotAt(CreateObject(OBJ_ORBITING_SPARKS, boss->x, boss->y, boss->z));
    if (spark == nullptr) break;
    spark->state = slot;
    spark->subState = OBJ_BOSS06;
  }
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
}

// Code 50: boss 6's first form and its two satellites, which the factory
// places by their offsets from the form. The form's slot, or -1.
int SpawnBoss06FirstForm(int z) {
  StartOpeningBossAttack(6);
  const int formSlot = CreateObject(OBJ_BOSS06_FIRST_FORM, FIELD_CENTRE_X, FIELD_CENTRE_Y, WrapSub(z, 80));
  ObjectSlot* form = SlotAt(formSlot);
  if (form == nullptr) return -1;
  StartMoveScript(*form, 46, 0, 1);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = formSlot;
  const int leftSlot = CreateObject(OBJ_BOSS06_SATELLITE, -440, 440, -2);
  if (SlotAt(leftSlot) == nullptr) return formSlot;
  gBossWork[BOSS_WORK_SLOTS][1] = leftSlot;
  const int rightSlot = CreateObject(OBJ_BOSS06_SATELLITE, 480, 440, -2);
  ObjectSlot* right = SlotAt(rightSlot);
  if (right == nullptr) return formSlot;
  right->mirrored = 1;
  gBossWork[BOSS_WORK_SLOTS][2] = rightSlot;
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return formSlot;
}

int Stage07Event(int code, int x, int y, const EventPlacement& p) {
  const int z = p.spawnZ;
  const int w = HalfWidth(OBJ_OBSTACLE_2);
  switch (code) {
    // The single ground obstacle, the gate pair, the ground row, the rows
    // of enemies at depth 200, the casters and the climbers: as in stage 5.
    case 1:
    case 2:
    case 5:
    case 16:
    case 17:
    case 24:
    case 26:
    case 27:
    case 28: return RunStage05Events(code, x, y);
    // The dropper, the lone enemy and the single enemies at depth 200: as
    // in stage 4.
    case 18:
    case 19:
    case 22:
    case 23: return RunStageEvents01To04(4, code, x, y);
    case 3: {
      const int xs[3] = {WrapSub(-2560, w), WrapSub(1280, w), WrapAdd(5120, w)};
      SpawnObstaclesAt(OBJ_OBSTACLE_2, xs, 3, z);
      break;
    }
    case 4: {
      const int xs[2] = {WrapSub(640, w), WrapSub(1920, w)};
      SpawnObstaclesAt(OBJ_OBSTACLE_2, xs, 2, z);
      break;
    }
    case 6:
    case 7:
    case 8: {
      ObjectSlot* tracker = SlotAt(CreateObject(OBJ_PLAYER_TRACKER, p.eventX, p.eventY, z));
      if (tracker != nullptr) tracker->state = code - 6;
      break;
    }
    case 9: CreateObject(OBJ_OBSTACLE_5, p.eventX, 0, z); break;
    case 11: SpawnScripted(OBJ_ENEMY_4, WrapMul(3, p.planeX), p.eventY, z, 48, 0); break;
    case 12:
      SpawnRow(OBJ_ENEMY_4, 3, gEdgeRightX[3] - 10000, gEdgeBottomY[3] - 8000, z, 48, 0, 70);
      break;
    case 13: SpawnProjectedTrio(OBJ_ENEMY_4, z); break;
    case 14: SpawnCrossing(OBJ_ENEMY_4, 1, 72); break;
    case 15: SpawnCrossing(OBJ_ENEMY_4, 0, 72); break;
    case 20: SpawnRow(OBJ_ENEMY_7, 3, gEdgeLeftX[3] - 2000, gEdgeBottomY[3], z, 62, 0, 70); break;
    case 21: SpawnRow(OBJ_ENEMY_7, 3, gEdgeRightX[3] + 2000, gEdgeBottomY[3], z, 62, 20, 70); break;
    case 30:
    case 31:
    case 32: {
      const int k = code - 30;
      ObjectSlot* o = SpawnProjected(OBJ_ENEMY_4, 800 + 480 * k, 1600, z);
      if (o != nullptr) StartMoveScript(*o, 67, 20 * k, 1);
      break;
    }
    case 48: {
      // From far away, left of where the second visit appears.
      int vx = 0;
      int vy = 0;
      ProjectToDepth(800, 800, gFarZ, vx, vy);
      SpawnBoss06Visitor(0, WrapSub(vx, 1000), vy, z, 40);
      break;
    }
    case 49: {
      int vx = 0;
      int vy = 0;
      ProjectToDepth(800, 800, z, vx, vy);
      SpawnBoss06Visitor(1, vx, vy, z, 0);
      break;
    }
    case 50: return SpawnBoss06FirstForm(z);
    default: break;
  }
  return -1;
}

// ---------------------------------------------------------------- stage 8
// The codes stage 8 plays as stage 7 does.
bool SameAsStage07(int code) {
  switch (code) {
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32: return true;
    default: return code >= 11 && code <= 24;
  }
}

// Codes 33 to 44: an afterimage minion at depth 200 that turns into an
// enemy of type 124; the code picks the step it enters script 42 at.
void SpawnAfterimageMinion(int code, int x, int y) {
  const int k = (code - 33) / 2;
  const int m = (code - 33) % 2;
  ObjectSlot* o = SpawnScripted(OBJ_AFTERIMAGE_MINION, x, y, 200, 42, 3 * k + 20 * m);
  if (o == nullptr) return;
  o->bulletType = OBJ_BULLET_2;
  o->fireSound = SE_ENEMY_SHOT;
  o->save2 = OBJ_ENEMY_5;
}

// Code 50: boss 7 and the object riding on it. Boss 7 starts its first
// attack itself. The boss's slot, or -1.
int SpawnBoss07(int z) {
  const int bossZ = WrapSub(z, 80);
  const int slot = CreateObject(OBJ_BOSS07, FIELD_CENTRE_X, FIELD_CENTRE_Y, bossZ);
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartMoveScript(*boss, 43, 0, 1);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  SpawnBoss07Rider(slot, FIELD_CENTRE_X, FIELD_CENTRE_Y, bossZ);
  return slot;
}

int Stage08Event(int code, int x, int y, const EventPlacement& p) {
  if (SameAsStage07(code)) return Stage07Event(code, x, y, p);
  const int z = p.spawnZ;
  switch (code) {
    case 3:
    case 4: {
      // Gates of the tall obstacle (type 106): two posts, or seven with
      // five more between them.
      const int v = HalfWidth(OBJ_OBSTACLE_6);
      const int pair[2] = {WrapSub(-2560, v), WrapAdd(5120, v)};
      const int seven[7] = {WrapSub(-2560, v), WrapSub(-1280, v), WrapNeg(v),     WrapSub(1280, v),
                            WrapSub(2560, v),  WrapSub(3840, v),  WrapAdd(5120, v)};
      if (code == 3) {
        SpawnObstaclesAt(OBJ_OBSTACLE_6, pair, 2, z);
      } else {
        SpawnObstaclesAt(OBJ_OBSTACLE_6, seven, 7, z);
      }
      break;
    }
    case 5: {
      // Six ground obstacles a row step apart, each placed from where the
      // one before it stands.
      const int width = ImageSetFor(OBJ_OBSTACLE_2).width;
      const int rowStep = WrapAdd(width, 2512);
      int rx = WrapSub(-(width / 2), WrapMul(2, rowStep));
      for (int i = 0; i < 6; ++i) {
        ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_2, rx, 0, z));
        if (o == nullptr) break;
        rx = WrapAdd(o->x, rowStep);
      }
      break;
    }
    case 10: {
      static const int kSteps[CIRCLED_CORNERS] = {0, 20, 40, 60};
      SpawnCircledCorners(OBJ_ENEMY_5, z, 69, kSteps);
      break;
    }
    case 45:
    case 46: {
      ObjectSlot* o = SpawnProjected(OBJ_ENEMY_4, code == 45 ? 2400 : 160, 1200, z);
      if (o != nullptr) StartMoveScript(*o, 41, code == 45 ? 0 : 20, 1);
      break;
    }
    case 47: SpawnScripted(OBJ_ENEMY_4, 2400, 400, 0, 40, 0); break;
    case 48: SpawnScripted(OBJ_ENEMY_4, 160, 400, 0, 40, 20); break;
    case 50: return SpawnBoss07(z);
    default:
      if (code >= 33 && code <= 44) SpawnAfterimageMinion(code, p.planeX, p.eventY);
      break;
  }
  return -1;
}

}  // namespace

int RunStage07Events(int code, int x, int y) { return RunPlacedEvent(Stage07Event, code, x, y); }

int RunStage08Events(int code, int x, int y) { return RunPlacedEvent(Stage08Event, code, x, y); }
