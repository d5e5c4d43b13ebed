// Timeline event script of stage 5, the stage of walls: rows of ground
// obstacles and pillars standing at two heights, put together from a few
// building blocks whose spacing follows the sprite widths of the obstacles;
// formations shared with stage 4; enemies with magic circles; and the boss
// group of a carrier, the ten links of its arm and boss 5 riding on it.
#include <utility>

#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "stages/services.h"

namespace {

// Pillar heights: the upper and the lower of a column.
enum { PILLAR_UPPER_Y = 184, PILLAR_LOWER_Y = 960 };

// The spacing of the walls, from the sprite widths of the ground obstacle
// (type 102) and the pillar (type 107), and the pillar columns.
struct WallLayout {
  int halfW102;  // half the ground obstacle's width
  int rowStep;   // from one ground obstacle of a row to the next
  int pillarW;   // from one pillar of a run to the next
  int colC, colR1, colL1, colR2, colL2, colD, colD1;
};

WallLayout ComputeWallLayout() {
  WallLayout w{};
  const int width102 = ImageSetFor(OBJ_OBSTACLE_2).width;
  w.halfW102 = width102 / 2;
  w.rowStep = WrapAdd(width102, 2512);
  w.pillarW = ImageSetFor(OBJ_OBSTACLE_7).width;
  w.colC = WrapSub(w.halfW102, 24);
  w.colR1 = WrapAdd(w.colC, w.rowStep);
  w.colL1 = WrapSub(w.colC, w.rowStep);
  w.colR2 = WrapAdd(w.colC, WrapMul(2, w.rowStep));
  w.colL2 = WrapSub(w.colC, WrapMul(2, w.rowStep));
  w.colD = WrapAdd(w.colC, WrapMul(2, w.pillarW));
  w.colD1 = WrapAdd(w.colD, w.rowStep);
  return w;
}

// What the pillars of a wall are made of: the pillar itself, or a static
// obstacle started on a movement script.
struct PillarKind {
  int type = OBJ_OBSTACLE_7;
  int script = -1;  // -1: no script
  int step = 0;
};

// One pillar at (x, y); its x, or nothing when the table is full.
bool SpawnPillar(const PillarKind& kind, int x, int y, int z, int* madeX) {
  ObjectSlot* o = SlotAt(CreateObject(kind.type, x, y, z));
  if (o == nullptr) return false;
  if (kind.script >= 0) StartMoveScript(*o, kind.script, kind.step, 1);
  *madeX = o->x;
  return true;
}

// The ground row: seven ground obstacles, the first two on one spot and
// each further one a row step to the right. False when the first one could
// not be made (nothing else of the event follows then).
bool SpawnGroundRow(const WallLayout& w, int z) {
  ObjectSlot* first =
      SlotAt(CreateObject(OBJ_OBSTACLE_2, WrapSub(-w.halfW102, WrapMul(2, w.rowStep)), 0, z));
  if (first == nullptr) return false;
  int x = first->x;
  for (int i = 0; i < 6; ++i) {
    ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_2, x, 0, z));
    if (o == nullptr) break;
    x = WrapAdd(o->x, w.rowStep);
  }
  return true;
}

// A pillar at (column, y) and a run of n + 1 more at the same height, each
// a pillar width right of the one before. Whether the first pillar was made.
bool SpawnPillarRun(const WallLayout& w, const PillarKind& kind, int column, int y, int n, int z) {
  int x = 0;
  if (!SpawnPillar(kind, column, y, z, &x)) return false;
  for (int i = 0; i <= n; ++i) {
    if (!SpawnPillar(kind, WrapAdd(x, w.pillarW), y, z, &x)) break;
  }
  return true;
}

// An upper and a lower pillar at one column; the lower one's x, or false
// when either could not be made.
bool SpawnColumnPair(const PillarKind& kind, int column, int z, int* lowerX) {
  int upperX = 0;
  if (!SpawnPillar(kind, column, PILLAR_UPPER_Y, z, &upperX)) return false;
  return SpawnPillar(kind, column, PILLAR_LOWER_Y, z, lowerX);
}

// A column pair and n + 1 more pairs, each a pillar width right of the
// lower pillar before it. Whether both pillars of the first pair were made.
bool SpawnColumnPairs(const WallLayout& w, const PillarKind& kind, int column, int n, int z) {
  int x = 0;
  if (!SpawnColumnPair(kind, column, z, &x)) return false;
  for (int i = 0; i <= n; ++i) {
    if (!SpawnColumnPair(kind, WrapAdd(x, w.pillarW), z, &x)) break;
  }
  return true;
}

// One group of a wall code: pillars in a run at one height, or column pairs.
enum GroupKind { GROUP_UPPER_RUN, GROUP_LOWER_RUN, GROUP_PAIRS };
struct WallGroup {
  GroupKind kind;
  int WallLayout::*column;
  int n;  // run(n) or pairs(n)
};

bool SpawnGroup(const WallLayout& w, const PillarKind& kind, const WallGroup& g, int z) {
  const int column = w.*g.column;
  switch (g.kind) {
    case GROUP_UPPER_RUN: return SpawnPillarRun(w, kind, column, PILLAR_UPPER_Y, g.n, z);
    case GROUP_LOWER_RUN: return SpawnPillarRun(w, kind, column, PILLAR_LOWER_Y, g.n, z);
    case GROUP_PAIRS: return SpawnColumnPairs(w, kind, column, g.n, z);
  }
  return false;
}

// The walls after the ground row, by code. Each group is made only when
// the first pillar (or both pillars of the first pair) of the group before
// it was made.
struct WallCode {
  int code;
  int groups;
  WallGroup group[3];
};
constexpr int WallLayout::*C = &WallLayout::colC;
constexpr int WallLayout::*R1 = &WallLayout::colR1;
constexpr int WallLayout::*L1 = &WallLayout::colL1;
constexpr int WallLayout::*R2 = &WallLayout::colR2;
constexpr int WallLayout::*L2 = &WallLayout::colL2;
constexpr int WallLayout::*D = &WallLayout::colD;
constexpr int WallLayout::*D1 = &WallLayout::colD1;
const WallCode kWallCodes[] = {
    {6, 3, {{GROUP_PAIRS, C, 2}, {GROUP_PAIRS, R2, 2}, {GROUP_PAIRS, L2, 2}}},
    {7, 2, {{GROUP_PAIRS, R1, 2}, {GROUP_PAIRS, R2, 2}}},
    {8, 2, {{GROUP_PAIRS, L1, 2}, {GROUP_PAIRS, L2, 2}}},
    {9, 2, {{GROUP_PAIRS, D, 0}, {GROUP_PAIRS, D1, 0}}},
    {10, 2, {{GROUP_PAIRS, C, 0}, {GROUP_PAIRS, L1, 0}}},
    {41, 2, {{GROUP_UPPER_RUN, L1, 2}, {GROUP_UPPER_RUN, R1, 2}}},
    {42, 2, {{GROUP_LOWER_RUN, L1, 2}, {GROUP_LOWER_RUN, R1, 2}}},
    {43, 2, {{GROUP_UPPER_RUN, R2, 2}, {GROUP_UPPER_RUN, C, 2}}},
    {44, 2, {{GROUP_LOWER_RUN, L2, 2}, {GROUP_LOWER_RUN, C, 2}}},
    {45, 2, {{GROUP_UPPER_RUN, R1, 2}, {GROUP_LOWER_RUN, L1, 2}}},
    {46, 2, {{GROUP_UPPER_RUN, L1, 2}, {GROUP_LOWER_RUN, R1, 2}}},
    {47, 3, {{GROUP_UPPER_RUN, C, 2}, {GROUP_UPPER_RUN, R1, 2}, {GROUP_PAIRS, R2, 2}}},
    {48, 3, {{GROUP_LOWER_RUN, C, 2}, {GROUP_LOWER_RUN, L1, 2}, {GROUP_PAIRS, L2, 2}}},
};

const WallCode* FindWallCode(int code) {
  for (const WallCode& c : kWallCodes) {
    if (c.code == code) return &c;
  }
  return nullptr;
}

// A ground row and the groups of the wall code.
void SpawnWall(const WallLayout& w, const WallCode& c, const PillarKind& kind, int z) {
  if (!SpawnGroundRow(w, z)) return;
  for (int g = 0; g < c.groups; ++g) {
    if (!SpawnGroup(w, kind, c.group[g], z)) return;
  }
}

// Code 2's pair of ground obstacles; true when both were made.
bool SpawnGatePair(const WallLayout& w, int z) {
  if (CreateObject(OBJ_OBSTACLE_2, WrapSub(-w.halfW102, 2560), 0, z) < 0) return false;
  return CreateObject(OBJ_OBSTACLE_2, WrapAdd(w.halfW102, 5120), 0, z) >= 0;
}

// Code 24: three guarded casters, each with its magic circle, entering the
// same loop at steps 0, 30 and 60.
void SpawnCasters(int z) {
  int x = 0;
  int y = 0;
  ProjectToDepth(FIELD_CENTRE_X, 1280, z, x, y);
  for (int i = 0; i < 3; ++i) {
    const int slot = CreateObject(OBJ_ENEMY_1, x, y, z);
    ObjectSlot* e = SlotAt(slot);
    if (e == nullptr) return;
    StartMoveScript(*e, 58, 30 * i, 1);
    e->guard = GUARD_BOUNCE_BLINK;
    e->animFrame = 0;
    e->animFrames = 1;
    e->bulletType = OBJ_BULLET_2;
    e->hitSound = SE_HIT_NO_DAMAGE;
    e->damageSound = -1;
    e->scriptSound = SE_APPEAR_C;
    e->fireSound = SE_SHOT_C;
    if (!SpawnLinkedCircle(slot, x, y, z)) return;
  }
}

// Code 28: three climbers side by side, each entering its script elsewhere.
void SpawnClimberTrio(int z) {
  static const int kPlaneX[3] = {FIELD_CENTRE_X, 300, 2260};
  for (int i = 0; i < 3; ++i) {
    ObjectSlot* o = SpawnProjected(OBJ_ENEMY_7, kPlaneX[i], 1280, z);
    if (o == nullptr) return;
    StartMoveScript(*o, 55, 20 * i, 1);
    o->frameBase = 0;
  }
}

// Code 60: a tough dropper with its magic circle.
void SpawnCircledDropper(int z) {
  int x = 0;
  int y = 0;
  ProjectToDepth(0, 0, z, x, y);
  const int slot = CreateObject(OBJ_DROPPER_ENEMY, x, y, z);
  ObjectSlot* d = SlotAt(slot);
  if (d == nullptr) return;
  StartMoveScript(*d, 56, 0, 1);
  d->hitPoints = 20;
  SpawnLinkedCircle(slot, x, y, z);
}

// Links of boss 5's arm, by column 2..11: the elbow at 6, the hand at 11.
void SetArmLink(ObjectSlot& o, int column) {
  o.state = 0;
  o.frameBase = 1;
  if (column == 6) o.state = 1;
  if (column == 11) {
    o.state = 2;
    o.frameBase = 0;
  }
}

// Code 50: the carrier, its arm and boss 5 riding on it. The carrier's
// slot as created, or -1.
int SpawnBoss05Group(int z) {
  StartOpeningBossAttack(5);
  const int carrierSlot = CreateObject(OBJ_LARGE_ENEMY, FIELD_CENTRE_X, 0, WrapSub(gSpawnZ, 160));
  ObjectSlot* carrier = SlotAt(carrierSlot);
  if (carrier == nullptr) return -1;
  StartMoveScript(*carrier, 9, 0, 1);
  carrier->guard = GUARD_NONE;
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = carrierSlot;

  int previous = carrierSlot;
  for (int column = 2; column <= 11; ++column) {
    const int slot = CreateObject(OBJ_BOSS05_MINION, FIELD_CENTRE_X, FIELD_CENTRE_Y, z);
    ObjectSlot* link = SlotAt(slot);
    if (link == nullptr) break;
    SetArmLink(*link, column);
    link->save2 = previous;
    gBossWork[BOSS_WORK_SLOTS][column] = slot;
    previous = slot;
  }

  const int bossSlot = CreateObject(OBJ_BOSS05, FIELD_CENTRE_X, 0, WrapSub(gSpawnZ, 20));
  ObjectSlot* boss = SlotAt(bossSlot);
  if (boss != nullptr) {
    StartMoveScript(*boss, 0, 0, 1);
    boss->guard = GUARD_INTANGIBLE;
    gBossWork[BOSS_WORK_SLOTS][1] = bossSlot;
    // The carrier must be updated before the boss riding on it: it goes to
    // the lower slot of the two. Links made before keep the old numbers.
    int& carrierEntry = gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS];
    int& bossEntry = gBossWork[BOSS_WORK_SLOTS][1];
    ObjectSlot* a = SlotAt(carrierEntry);
    ObjectSlot* b = SlotAt(bossEntry);
    if (a != nullptr && b != nullptr && carrierEntry > bossEntry) {
      std::swap(*a, *b);
      std::swap(carrierEntry, bossEntry);
    }
    gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
    gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  }
  return carrierSlot;
}

int Stage05Event(int code, int x, int y, const EventPlacement& p) {
  const int z = p.spawnZ;
  const WallLayout w = ComputeWallLayout();
  if (const WallCode* wall = FindWallCode(code)) {
    SpawnWall(w, *wall, PillarKind{}, z);
    return -1;
  }
  switch (code) {
    case 1: CreateObject(OBJ_OBSTACLE_2, p.eventX, 0, z); break;
    case 2: SpawnGatePair(w, z); break;
    case 3:
    case 4:
      // The pair, then a row of twelve pillars between them.
      if (SpawnGatePair(w, z)) {
        const int height = code == 3 ? PILLAR_LOWER_Y : PILLAR_UPPER_Y;
        SpawnPillarRun(w, PillarKind{}, WrapSub(w.halfW102, 2584), height, 10, z);
      }
      break;
    case 5: SpawnGroundRow(w, z); break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 49: return RunStageEvents01To04(4, code, x, y);
    case 16:
    case 17:
    case 26:
    case 27: {
      const int step = code == 16 ? 0 : code == 17 ? 20 : code == 26 ? 40 : 60;
      int sx = 0;
      int sy = 0;
      ProjectToDepth(p.planeX, p.eventY, 200, sx, sy);
      SpawnRow(OBJ_ENEMY_6, 6, sx, sy, 200, 57, step, 20);
      break;
    }
    case 24: SpawnCasters(z); break;
    case 28: SpawnClimberTrio(z); break;
    case 50: return SpawnBoss05Group(z);
    case 60: SpawnCircledDropper(z); break;
    case 69:
    case 70: {
      // Codes 9 and 10 with static obstacles in place of the pillars.
      const PillarKind kind{OBJ_STATIC_OBSTACLE, 50, code == 69 ? 10 : 0};
      if (const WallCode* wall = FindWallCode(code - 60)) SpawnWall(w, *wall, kind, z);
      break;
    }
    default: break;
  }
  return -1;
}

}  // namespace

int RunStage05Events(int code, int x, int y) { return RunPlacedEvent(Stage05Event, code, x, y); }
