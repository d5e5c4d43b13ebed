// Timeline event script of stage 10, the longest of the game: whole walls
// across the field, built of twelve two-piece columns in three blocks and
// four pillars that close the gaps beside the blocks, with some lower
// pieces sliding on a movement script so that gaps open and close; single
// obstacles and gate pairs spaced by the sprite widths; the small enemies'
// formations, many shared with earlier stages; fade spawners at seven
// depths; a bouncing minion whose slot starts the boss music; a dropper
// with orbiting sparks; and boss 9.
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "stages/services.h"

namespace {

// ---------------------------------------------------------------- walls
// A wall is three blocks of four columns (centre, right, left), then four
// pillars. Within a block the columns stand at offsets k = -2, +1, -1, 0
// column widths from the block's base, in that order of creation.
enum { WALL_BLOCKS = 3, BLOCK_COLUMNS = 4, WALL_PILLARS = 4 };
constexpr int kColumnOffset[BLOCK_COLUMNS] = {-2, 1, -1, 0};
// The picture of each lower piece, by the same order.
constexpr int kColumnFrame[BLOCK_COLUMNS] = {1, 0, 0, 1};
// The script the sliding lower pieces run.
constexpr int kSlideScript = 50;

// The sprite sizes a wall is measured in, read from the stage's sheet.
struct WallSizes {
  int pillarW;  // the pillar (type 102)
  int topW;     // a column's top piece (type 103)
  int topH;
  int lowerW;   // a column's lower piece (type 147)
  int lowerH;
};

WallSizes ReadWallSizes() {
  WallSizes s{};
  s.pillarW = ImageSetFor(OBJ_OBSTACLE_2).width;
  s.topW = ImageSetFor(OBJ_OBSTACLE_3).width;
  s.topH = ImageSetFor(OBJ_OBSTACLE_3).height;
  s.lowerW = ImageSetFor(OBJ_STATIC_OBSTACLE).width;
  s.lowerH = ImageSetFor(OBJ_STATIC_OBSTACLE).height;
  return s;
}

// How one wall code moves its lower pieces: the step each column (in the
// order of kColumnOffset) enters the slide script at, -1 for a piece that
// stands still; only in the centre block, or in every block; and whether
// the wall follows the pan.
struct WallCode {
  int code;
  bool shifted;
  bool centreOnly;
  int slideStep[BLOCK_COLUMNS];
};
const WallCode kWallCodes[] = {
    {4, false, true, {-1, -1, 60, 50}},
    {60, true, false, {-1, -1, 40, 30}},
    {61, true, false, {-1, 40, 40, -1}},
    {62, true, false, {30, -1, -1, 30}},
    {63, true, false, {30, 40, -1, -1}},
};

const WallCode* FindWallCode(int code) {
  for (const WallCode& c : kWallCodes) {
    if (c.code == code) return &c;
  }
  return nullptr;
}

// One column: the top piece at (x1, 0), the lower piece below it at (x2,
// top height) with its picture and a hit box of its whole sprite, sliding
// from `slideStep` unless that is -1. False when either piece was not made.
bool SpawnColumn(const WallSizes& s, int x1, int x2, int z, int frame, int slideStep) {
  if (CreateObject(OBJ_OBSTACLE_3, x1, 0, z) < 0) return false;
  ObjectSlot* lower = SlotAt(CreateObject(OBJ_STATIC_OBSTACLE, x2, s.topH, z));
  if (lower == nullptr) return false;
  lower->frameBase = frame;
  lower->hitX1 = 0;
  lower->hitY1 = 0;
  lower->hitX2 = s.lowerW;
  lower->hitY2 = s.lowerH;
  if (slideStep >= 0) StartMoveScript(*lower, kSlideScript, slideStep, 1);
  return true;
}

// The whole wall of a code, every member chained to the one before: it
// stops at the first object that cannot be made.
void SpawnWall(const WallCode& c, const EventPlacement& p) {
  const WallSizes s = ReadWallSizes();
  const int shift = c.shifted ? p.panShift : 0;
  const int blockSpan = WrapAdd(s.pillarW, WrapMul(4, s.topW));
  const int bases[WALL_BLOCKS] = {FIELD_CENTRE_X, WrapAdd(FIELD_CENTRE_X, blockSpan),
                                  WrapSub(FIELD_CENTRE_X, blockSpan)};
  for (int block = 0; block < WALL_BLOCKS; ++block) {
    const int base = WrapAdd(bases[block], shift);
    for (int i = 0; i < BLOCK_COLUMNS; ++i) {
      const int k = kColumnOffset[i];
      const int x1 = WrapAdd(base, WrapMul(k, s.topW));
      const int x2 = WrapAdd(base, WrapMul(k, s.lowerW));
      const int step = (block == 0 || !c.centreOnly) ? c.slideStep[i] : -1;
      if (!SpawnColumn(s, x1, x2, p.spawnZ, kColumnFrame[i], step)) return;
    }
  }
  // Each pillar fills the gap beside a block.
  const int pillars[WALL_PILLARS] = {
      WrapSub(WrapSub(FIELD_CENTRE_X, WrapMul(2, s.pillarW)), WrapMul(6, s.lowerW)),
      WrapSub(WrapSub(FIELD_CENTRE_X, s.pillarW), WrapMul(2, s.lowerW)),
      WrapAdd(FIELD_CENTRE_X, WrapMul(2, s.lowerW)),
      WrapAdd(WrapAdd(FIELD_CENTRE_X, s.pillarW), WrapMul(6, s.lowerW)),
  };
  for (int x : pillars) {
    if (CreateObject(OBJ_OBSTACLE_2, WrapAdd(x, shift), 0, p.spawnZ) < 0) return;
  }
}

// ---------------------------------------------------------------- enemies
// Obstacles on the ground (y 0) at depth z, one at each x in turn; stops
// at the first one that cannot be made.
void SpawnGroundObstacles(int type, const int* xs, int count, int z) {
  for (int i = 0; i < count; ++i) {
    if (CreateObject(type, xs[i], 0, z) < 0) return;
  }
}

// The low runners of codes 20 and 21 with their own sounds.
void SetRunnerSounds(ObjectSlot& o) {
  o.scriptSound = SE_APPEAR_G;
  o.fireSound = SE_SHOT_D;
}

// The corner enemies of codes 70 and 71 hold their first shot a second.
void SetCornerFireDelay(ObjectSlot& o) { o.fireCountdown = 60; }

// Codes 33 to 39: a fade spawner of type-124 enemies, showing that enemy's
// picture, at depth 100 + 50 (code - 33).
void SpawnFadeSpawner(int code, const EventPlacement& p) {
  const int depth = 100 + 50 * (code - 33);
  ObjectSlot* o = SpawnScripted(OBJ_FADE_SPAWNER, p.planeX, p.eventY, depth, 32, 0);
  if (o == nullptr) return;
  o->bulletType = OBJ_BULLET_2;
  o->fireSound = SE_ENEMY_SHOT;
  o->save2 = OBJ_ENEMY_5;
  o->imageSet = OBJ_ENEMY_5;
}

// Code 52: a dropper that leaves another of its kind when destroyed, with
// up to four sparks, which place themselves around it.
void SpawnSparkedDropper(int z) {
  int x = 0;
  int y = 0;
  ProjectToDepth(2400, 800, z, x, y);
  const int slot = CreateObject(OBJ_DROPPER_ENEMY, x, y, z);
  ObjectSlot* d = SlotAt(slot);
  if (d == nullptr) return;
  StartMoveScript(*d, 31, 0, 1);
  d->groundExplosion = OBJ_DROPPER_ENEMY;
  for (int i = 0; i < 4; ++i) {
    ObjectSlot* spark = SlotAt(CreateObject(OBJ_ORBITING_SPARKS, 2660, 1870, 1));
    if (spark == nullptr) return;
    spark->state = slot;
    spark->subState = OBJ_DROPPER_ENEMY;
  }
}

// Code 50: boss 9, which starts its own first attack when it has arrived.
// Its slot, or -1.
int SpawnBoss09(int z) {
  const int slot = CreateObject(OBJ_BOSS09, FIELD_CENTRE_X, FIELD_CENTRE_Y, WrapSub(z, 80));
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartMoveScript(*boss, 30, 0, 1);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return slot;
}

int Stage10Event(int code, int x, int y, const EventPlacement& p) {
  const int z = p.spawnZ;
  if (const WallCode* wall = FindWallCode(code)) {
    SpawnWall(*wall, p);
    return -1;
  }
  switch (code) {
    // The gate pair, the rows of enemies at depth 200, the casters and the
    // climbers: as in stage 5.
    case 3: return RunStage05Events(2, x, y);
    case 16:
    case 17:
    case 24:
    case 26:
    case 27:
    case 28: return RunStage05Events(code, x, y);
    // The enemies from the low corners: as in stage 7.
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 30:
    case 31:
    case 32: return RunStage07Events(code, x, y);
    // The circled corners and the enemies in front of the player's plane:
    // as in stage 8.
    case 10:
    case 45:
    case 46:
    case 47:
    case 48: return RunStage08Events(code, x, y);
    case 1: CreateObject(OBJ_OBSTACLE_1, p.eventX, 0, z); break;
    case 2: CreateObject(OBJ_OBSTACLE_2, p.eventX, 0, z); break;
    case 6: {
      // A gap of two widths between the second and the third.
      const int w = ImageSetFor(OBJ_OBSTACLE_2).width;
      const int xs[3] = {WrapSub(p.planeX, w), p.planeX, WrapAdd(p.planeX, WrapMul(3, w))};
      SpawnGroundObstacles(OBJ_OBSTACLE_2, xs, 3, z);
      break;
    }
    case 8: CreateObject(OBJ_OBSTACLE_6, p.eventX, p.eventY, z); break;
    case 9:
    case 80: CreateObject(OBJ_OBSTACLE_5, p.eventX, 0, z); break;
    case 18:
    case 19: SpawnScripted(OBJ_ENEMY_5, p.planeX, p.eventY, z, 66, code == 18 ? 20 : 0); break;
    case 20:
      SpawnRow(OBJ_ENEMY_7, 3, gEdgeLeftX[3] - 2000, gEdgeBottomY[3], z, 62, 40, 70, SetRunnerSounds);
      break;
    case 21:
      SpawnRow(OBJ_ENEMY_7, 3, gEdgeRightX[3] + 2000, gEdgeBottomY[3], z, 62, 70, 70, SetRunnerSounds);
      break;
    case 22:
    case 23: {
      ObjectSlot* o = SpawnProjected(OBJ_ENEMY_5, p.planeX, p.eventY, 200);
      if (o != nullptr) StartMoveScript(*o, 71, code == 22 ? 0 : 20, 1);
      break;
    }
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39: SpawnFadeSpawner(code, p); break;
    case 40: {
      // It comes toward the player with the scenery.
      ObjectSlot* o = SpawnScripted(OBJ_ENEMY_5, p.planeX, p.eventY, z, 0, 10);
      if (o == nullptr) break;
      o->bulletType = OBJ_BULLET_2;
      o->fireSound = SE_ENEMY_SHOT;
      o->velZ = WrapNeg(gScrollSpeedZ);
      break;
    }
    case 50: return SpawnBoss09(z);
    case 51: return CreateObject(OBJ_BOUNCING_MINION, p.planeX, p.eventY, WrapSub(z, 80));
    case 52: SpawnSparkedDropper(z); break;
    case 70: {
      static const int kSteps[CIRCLED_CORNERS] = {0, 36, 24, 12};
      SpawnCircledCorners(OBJ_ENEMY_5, z, 35, kSteps, SetCornerFireDelay);
      break;
    }
    case 71: {
      static const int kSteps[CIRCLED_CORNERS] = {48, 84, 72, 60};
      SpawnCircledCorners(OBJ_ENEMY_5, z, 35, kSteps, SetCornerFireDelay);
      break;
    }
    case 72:
    case 73: SpawnScripted(OBJ_ENEMY_5, FIELD_CENTRE_X, 1600, 5, 34, code == 72 ? 20 : 30); break;
    case 74:
    case 75:
    case 76:
    case 77: SpawnScripted(OBJ_ENEMY_4, p.planeX, p.eventY, 5, 33, 10 * (code - 74)); break;
    case 81:
    case 82: {
      // One at each side of the field; code 81 follows the pan.
      const int shift = code == 81 ? p.panShift : 0;
      const int xs[2] = {WrapSub(shift, 2560),
                         WrapSub(WrapAdd(shift, 5120), ImageSetFor(OBJ_OBSTACLE_5).width)};
      SpawnGroundObstacles(OBJ_OBSTACLE_5, xs, 2, z);
      break;
    }
    default: break;
  }
  return -1;
}

}  // namespace

int RunStage10Events(int code, int x, int y) { return RunPlacedEvent(Stage10Event, code, x, y); }
