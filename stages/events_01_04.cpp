// Timeline event scripts of stages 1 to 4: each event code becomes an
// obstacle, an enemy formation or the stage's boss, placed in the field from
// the event's pixel position. Stage 1's script also serves every stage number
// without a script of its own.
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "stages/services.h"

namespace {

// ---------------------------------------------------------------- stage 1
int Stage01Event(int code, const EventPlacement& p) {
  const int spawnZ = p.spawnZ;
  // The ratios turn depth into a spread on the field. With the player's plane at 80 they are 16
  // and 9, so a spawn depth of 800 gives left 480 - 12800 = -12320, right 12800 + 2080 = 14880 and
  // top 1920 - 7200 = -5280.
  const int ratioX = SafeDiv(1280, gPlayerPlaneZ);
  const int ratioY = SafeDiv(720, gPlayerPlaneZ);
  const int spawnLeftX = 480 - spawnZ * ratioX;
  const int spawnRightX = ratioX * spawnZ + 2080;
  const int spawnTopY = 1920 - spawnZ * ratioY;
  switch (code) {
    case 1: CreateObject(OBJ_OBSTACLE_5, p.eventX, 0, spawnZ); break;
    case 2: CreateObject(OBJ_OBSTACLE_6, p.eventX, p.eventY, spawnZ); break;
    case 3: CreateObject(OBJ_OBSTACLE_1, p.eventX, 0, spawnZ); break;
    case 4: {
      // A gate: the arch and its two posts below it.
      ObjectSlot* arch = SlotAt(
          CreateObject(OBJ_OBSTACLE_3, p.eventX - ImageSetFor(OBJ_OBSTACLE_3).width / 2, -696, spawnZ));
      if (arch == nullptr) break;
      // The posts are placed from the arch's stored position, so they follow it if it is moved.
      // Half the arch's width was already taken off to centre it on the event.
      const int ax = arch->x;
      const int ay = arch->y;
      // CreateObject gives a negative number on failure; the second post is then not tried.
      if (CreateObject(OBJ_OBSTACLE_2, ax + 624, ay + 688, spawnZ) < 0) break;
      CreateObject(OBJ_OBSTACLE_2, ax + 2768, ay + 688, spawnZ);
      break;
    }
    case 5: CreateObject(OBJ_OBSTACLE_8, p.eventX, 0, spawnZ); break;
    // Codes 10 and 11 are one formation from opposite sides: the side picks the start x and the
    // script entry, step 0 or 20. The six members wait 1, 21, 41, 61, 81 and 101 frames.
    case 10: SpawnRow(OBJ_ENEMY_4, 6, spawnRightX, spawnTopY, spawnZ, 78, 0, 20); break;
    case 11: SpawnRow(OBJ_ENEMY_4, 6, spawnLeftX, spawnTopY, spawnZ, 78, 20, 20); break;
    // Codes 12 and 13 start at the same point and differ only in the step at which they enter
    // script 76.
    case 12: SpawnRow(OBJ_ENEMY_3, 4, 1280, -2000, spawnZ, 76, 20, 30); break;
    case 13: SpawnRow(OBJ_ENEMY_3, 4, 1280, -2000, spawnZ, 76, 0, 30); break;
    case 14: SpawnCrossing(OBJ_ENEMY_2, 1, 74); break;
    case 15: SpawnCrossing(OBJ_ENEMY_2, 0, 74); break;
    case 16: {
      // One at each corner of a rectangle, each entering the loop elsewhere.
      static const int kCorners[4][2] = {{400, 800}, {400, 1600}, {2160, 1600}, {2160, 800}};
      for (int i = 0; i < 4; ++i) {
        ObjectSlot* o = SpawnProjected(OBJ_ENEMY_1, kCorners[i][0], kCorners[i][1], spawnZ);
        // Leaves only the loop; enemies already made stay.
        if (o == nullptr) break;
        StartMoveScript(*o, 69, 20 * i, 1);
      }
      break;
    }
    case 20:
      // Called before the boss is created, so it takes effect even if SpawnBoss then returns -1.
      StartOpeningBossAttack(1);
      return SpawnBoss(OBJ_BOSS01, spawnZ, 73);
    default: break;
  }
  // Everything but a boss event ends here; the caller gets a slot number only for a boss.
  return -1;
}

// ---------------------------------------------------------------- stage 2
int Stage02Event(int code, const EventPlacement& p) {
  const int spawnZ = p.spawnZ;
  const int ratioX = SafeDiv(1280, gPlayerPlaneZ);
  const int ratioY = SafeDiv(720, gPlayerPlaneZ);
  // For the same depth and ratio this lies 800 further left than stage 1's start: -13120 instead
  // of -12320 in a case with depth 800 and ratio 16. The right and top starts use the same
  // formulas as there.
  const int spawnLeftX = -(spawnZ * ratioX) - 320;
  const int spawnRightX = ratioX * spawnZ + 2080;
  const int spawnTopY = 1920 - spawnZ * ratioY;
  switch (code) {
    case 1: CreateObject(OBJ_OBSTACLE_5, p.eventX, 0, spawnZ); break;
    case 2: CreateObject(OBJ_OBSTACLE_6, p.eventX, p.eventY, spawnZ); break;
    case 3: CreateObject(OBJ_OBSTACLE_1, p.eventX, 0, spawnZ); break;
    // The spacing is left to the default in the function's declaration, so a change there moves
    // this row too.
    case 4: SpawnObstacleRow(OBJ_OBSTACLE_2, p.eventX, spawnZ); break;
    case 5: CreateObject(OBJ_OBSTACLE_2, p.eventX, 0, spawnZ); break;
    case 10: SpawnRow(OBJ_ENEMY_4, 6, spawnRightX, spawnTopY, spawnZ, 75, 0, 30); break;
    case 11: SpawnRow(OBJ_ENEMY_4, 6, spawnLeftX, spawnTopY, spawnZ, 75, 20, 30); break;
    case 12: SpawnRow(OBJ_ENEMY_5, 4, 1280, -2000, spawnZ, 76, 20, 30); break;
    case 13: SpawnProjectedTrio(OBJ_ENEMY_5, spawnZ); break;
    case 14: SpawnCrossing(OBJ_ENEMY_5, 1, 72); break;
    case 15: SpawnCrossing(OBJ_ENEMY_5, 0, 72); break;
    case 20: return SpawnBoss(OBJ_BOSS02, spawnZ, 68);
    default: break;
  }
  return -1;
}

// ---------------------------------------------------------------- stage 3
void SetBounceBlink(ObjectSlot& o) { o.guard = GUARD_BOUNCE_BLINK; }

int Stage03Event(int code, const EventPlacement& p) {
  const int spawnZ = p.spawnZ;
  switch (code) {
    case 1: CreateObject(OBJ_OBSTACLE_5, p.eventX, 0, spawnZ); break;
    case 2: CreateObject(OBJ_OBSTACLE_6, p.eventX, p.eventY, spawnZ); break;
    case 3: CreateObject(OBJ_OBSTACLE_2, p.eventX, 0, spawnZ); break;
    case 4: SpawnObstacleRow(OBJ_OBSTACLE_2, p.eventX, spawnZ); break;
    case 5: {
      ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_1, p.eventX, 0, spawnZ));
      // The only difference from a plain obstacle of this type is its guard, which has to be set
      // on the slot after creation.
      if (o != nullptr) SetBounceBlink(*o);
      break;
    }
    case 10:
    case 11:
    case 12: {
      // The code selects both place and script entry: 10, 11 and 12 give x 800, 1280 and 1760 with
      // steps 0, 20 and 40.
      const int k = code - 10;
      ObjectSlot* o = SpawnProjected(OBJ_ENEMY_4, 800 + 480 * k, 1600, spawnZ);
      if (o != nullptr) StartMoveScript(*o, 67, 20 * k, 1);
      break;
    }
    case 13: SpawnProjectedTrio(OBJ_ENEMY_5, spawnZ); break;
    case 14: SpawnCrossing(OBJ_ENEMY_5, 1, 72); break;
    case 15: SpawnCrossing(OBJ_ENEMY_5, 0, 72); break;
    case 16:
    case 17: {
      // Made at the fixed depth 200 instead of the spawn depth, and from planeX, so the pan shift
      // does not apply.
      ObjectSlot* o = SpawnProjected(OBJ_ENEMY_6, p.planeX, p.eventY, 200);
      if (o != nullptr) StartMoveScript(*o, 71, code == 16 ? 0 : 20, 1);
      break;
    }
    case 18: {
      // The dropper with four sparks circling it.
      ObjectSlot* dropper = SpawnScripted(OBJ_DROPPER_ENEMY, 2660, 1870, 1, 70, 0);
      if (dropper == nullptr) break;
      // SpawnScripted returns a pointer, but the sparks need a slot number, which is the pointer's
      // distance from the start of the slot table.
      const int dropperSlot = static_cast<int>(dropper - gObjectSlots);
      const int dropperType = dropper->typeCode;
      for (int i = 0; i < 4; ++i) {
        ObjectSlot* spark = SlotAt(CreateObject(OBJ_ORBITING_SPARKS, 2660, 1870, 1));
        if (spark == nullptr) break;
        // Slot and type together tie a spark to its dropper, as with the magic circles. All four
        // start at the dropper's own spawn point; if one cannot be made, the dropper keeps those
        // it has.
        spark->state = dropperSlot;
        spark->subState = dropperType;
      }
      break;
    }
    // Here planeX and eventY are used directly as coordinates at the spawn depth, without the
    // projection of codes 16 and 17.
    case 19: SpawnScripted(OBJ_ENEMY_1, p.planeX, p.eventY, spawnZ, 66, 0); break;
    case 50: return SpawnBoss(OBJ_BOSS03, spawnZ, 65);
    default: break;
  }
  return -1;
}

// ---------------------------------------------------------------- stage 4
void SetAnimatedObstacle(ObjectSlot& o) {
  o.animFrames = 2;
  o.animPeriod = 2;
  o.animLoop = 1;
}
void SetClimberFrame(ObjectSlot& o) { o.frameBase = 2; }
void SetMirroredClimber(ObjectSlot& o) {
  o.mirrored = 1;
  o.frameBase = 2;
}
// Member i of boss 4's snake: trailing, with the thicker segments at 5 and 11.
void SetSnakeMember(ObjectSlot& o, int i) {
  // `i` is the 1-based number SpawnTrail hands over, so the leader is never passed here and keeps
  // its own state and frame base.
  o.state = 1;
  o.frameBase = (i == 5 || i == 11) ? 3 : 2;
}

// The snake of boss 4's first form: a leader and 16 members, each member
// trailing the one before it. The leader's slot, or -1.
int SpawnBoss04Snake(int z) {
  const int leaderSlot = CreateObject(OBJ_BOSS04_FIRST_FORM, 1280, 960, z);
  ObjectSlot* leader = SlotAt(leaderSlot);
  // Without a leader nothing is recorded and no members are made. A trail that comes out short, on
  // the other hand, still counts as the boss.
  if (leader == nullptr) return -1;
  StartMoveScript(*leader, 10, 0, 1);
  leader->guard = GUARD_NONE;
  // The leader alone is entered as the boss; the members are reached through the slot each one
  // keeps in save2.
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = leaderSlot;
  // Members use the leader's script, step and start point, and only the waits string them out: the
  // leader waits 1 frame, the members 5, 9, 13 and so on up to 65.
  SpawnTrail(leaderSlot, OBJ_BOSS04_FIRST_FORM, 16, 1280, 960, z, 10, 0, 4, SetSnakeMember);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return leaderSlot;
}

// Stage 5 forwards codes 11 to 15, 18 to 23 and 49 to this script, so changing one of those
// changes both stages.
int Stage04Event(int code, const EventPlacement& p) {
  const int spawnZ = p.spawnZ;
  switch (code) {
    case 1: CreateObject(OBJ_CRAWLER_SPAWNER, p.eventX, 0, spawnZ); break;
    case 2: CreateObject(OBJ_OBSTACLE_6, p.eventX, p.eventY, spawnZ); break;
    case 3: {
      ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_2, p.eventX, 0, spawnZ));
      if (o != nullptr) SetAnimatedObstacle(*o);
      break;
    }
    case 4: SpawnObstacleRow(OBJ_OBSTACLE_2, p.eventX, spawnZ); break;
    case 5: {
      ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_1, p.eventX, 0, spawnZ));
      if (o != nullptr) SetBounceBlink(*o);
      break;
    }
    case 11:
      // Index 3 is the edge at depth 800, here moved inward and up: x -24320 + 10000 = -14320, y
      // 1920 - 8000 = -6080. Code 12 mirrors it at x 16880. The three members wait 1, 71 and 141
      // frames.
      SpawnRow(OBJ_ENEMY_7, 3, gEdgeLeftX[3] + 10000, gEdgeBottomY[3] - 8000, spawnZ, 66, 40, 70,
               SetClimberFrame);
      break;
    case 12:
      SpawnRow(OBJ_ENEMY_7, 3, gEdgeRightX[3] - 10000, gEdgeBottomY[3] - 8000, spawnZ, 66, 20, 70,
               SetMirroredClimber);
      break;
    case 13: SpawnProjectedTrio(OBJ_ENEMY_5, spawnZ); break;
    case 14: SpawnCrossing(OBJ_ENEMY_5, 1, 72); break;
    case 15: SpawnCrossing(OBJ_ENEMY_5, 0, 72); break;
    case 16:
    case 17: {
      int x = 0;
      int y = 0;
      // Projected once, because SpawnRow takes coordinates already at the depth and starts all six
      // from that single point.
      ProjectToDepth(p.planeX, p.eventY, 200, x, y);
      SpawnRow(OBJ_ENEMY_6, 6, x, y, 200, 63, code == 16 ? 0 : 20, 20);
      break;
    }
    case 18: SpawnScripted(OBJ_DROPPER_ENEMY, 2660, 1870, 1, 70, 0); break;
    case 19: SpawnScripted(OBJ_ENEMY_1, p.planeX, p.eventY, spawnZ, 66, 0); break;
    case 20:
      // Starts 2000 outside the edge for depth 800, at x -26320, on the bottom line y 1920; code
      // 21 does the same on the right at x 28880.
      SpawnRow(OBJ_ENEMY_7, 3, gEdgeLeftX[3] - 2000, gEdgeBottomY[3], spawnZ, 62, 0, 70,
               SetLowRunnerSounds);
      break;
    case 21:
      SpawnRow(OBJ_ENEMY_7, 3, gEdgeRightX[3] + 2000, gEdgeBottomY[3], spawnZ, 62, 20, 70,
               SetLowRunnerSounds);
      break;
    case 22:
    case 23: {
      ObjectSlot* o = SpawnProjected(OBJ_ENEMY_6, p.planeX, p.eventY, 200);
      // A single enemy on script 71, unlike the row of six that codes 16 and 17 send along script
      // 63.
      if (o != nullptr) StartMoveScript(*o, 71, code == 22 ? 0 : 20, 1);
      break;
    }
    case 49: {
      // One at each corner of the view at depth 400, held there for ever
      // out of the player's reach: the fights do not wait for them.
      const int corners[4][2] = {{gEdgeLeftX[1], gEdgeTopY[1]},
                                 {gEdgeLeftX[1], gEdgeBottomY[1]},
                                 {gEdgeRightX[1], gEdgeTopY[1]},
                                 {gEdgeRightX[1], gEdgeBottomY[1]}};
      for (const auto& c : corners) {
        ObjectSlot* o = SpawnScripted(OBJ_ENEMY_7, c[0], c[1], 400, 0, 0);
        if (o == nullptr) break;
        // Each corner enemy is registered as soon as it is made, so those made before a failure
        // are registered too.
        RememberCornerEnemy(static_cast<int>(o - gObjectSlots));
      }
      break;
    }
    case 50:
      // As in stage 1, this comes before the boss is made. The snake's leader slot is what the
      // event returns.
      StartOpeningBossAttack(4);
      return SpawnBoss04Snake(spawnZ);
    default: break;
  }
  return -1;
}

}  // namespace

int RunStageEvents01To04(int stage, int code, int x, int y) {
  EventPlacement p;
  if (!ComputeEventPlacement(x, y, p)) return -1;  // no scroll: nothing spawns
  // `stage` selects the script, not gStageNumber: stage 5 passes 4 here to borrow stage 4's
  // events.
  switch (stage) {
    case 2: return Stage02Event(code, p);
    case 3: return Stage03Event(code, p);
    case 4: return Stage04Event(code, p);
    default: return Stage01Event(code, p);
  }
}
