// Timeline event dispatch: every timeline record of a stage goes to that
// stage's event script. Also what all the event scripts share: the
// placement values they compute first, the field's edge tables, the
// movement-script start and the spawners of rows, projected objects, trios,
// obstacle rows, scripted objects, bosses, corner formations, boss 7's
// rider, crossings and the floor's colour blend.
#include <cstdint>

#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "core/view.h"
#include "actors/services.h"
#include "stages/services.h"

// Edges of the visible field at depths 200, 400, 600, 800 and 1000.
const int gEdgeLeftX[EDGE_DEPTHS] = {-5120, -11520, -17920, -24320, -30720};
// The edges open out from x 1280 by 32 for each unit of depth: at depth 200 that is 1280 - 6400 =
// -5120 and 1280 + 6400 = 7680. Index i stands for depth 200 * (i + 1).
const int gEdgeRightX[EDGE_DEPTHS] = {7680, 14080, 20480, 26880, 33280};
// The top follows 1760 - 44 * depth, so depth 400 gives -15840, while the bottom stays at 1920
// throughout. Smaller y is higher up.
const int gEdgeTopY[EDGE_DEPTHS] = {-7040, -15840, -24640, -33440, -42240};
const int gEdgeBottomY[EDGE_DEPTHS] = {1920, 1920, 1920, 1920, 1920};
const int gLowFlightY[EDGE_DEPTHS] = {-1000, -2500, -4000, -5500, -7000};

// Fills `out` only when it returns true, so a caller must not read it after a false.
bool ComputeEventPlacement(int x, int y, EventPlacement& out) {
  if (gScrollSpeedZ == 0) return false;
  // The distance to the player's plane divided by the scroll speed is the travel time, and the pan
  // speed makes that a sideways drift. With distance 800, pan 2 and scroll 4 the shift is -8 *
  // (1600 / 4) = -3200. Multiplying before the division keeps small pan speeds from being lost to
  // rounding.
  const int32_t travel = WrapMul(WrapSub(gSpawnZ, gPlayerPlaneZ), gPanSpeedX);
  out.panShift = WrapMul(-8, SafeDiv(travel, gScrollSpeedZ));
  out.planeX = WrapSub(WrapMul(8, x), FIELD_CENTRE_X);
  // Only eventX carries the pan shift; planeX is the same position without it, and y has no such
  // correction.
  out.eventX = WrapAdd(out.planeX, out.panShift);
  out.eventY = WrapSub(WrapMul(8, y), FIELD_CENTRE_Y);
  out.spawnZ = gSpawnZ;
  return true;
}

// The script's result is passed on as it is. The -1 for a halted scroll is therefore the same
// value the scripts give for an event that makes no boss.
int RunPlacedEvent(PlacedEventScript script, int code, int x, int y) {
  EventPlacement p;
  if (!ComputeEventPlacement(x, y, p)) return -1;  // no scroll: nothing spawns
  return script(code, x, y, p);
}

void StartMoveScript(ObjectSlot& o, int script, int step, int wait) {
  o.scriptIndex = script;
  // The stored step is one below the requested one: step 20 is kept as 19 and step 0 as -1. Code
  // that reads scriptStep has to allow for that.
  o.scriptStep = step - 1;
  o.scriptWait = wait;
}

void StartMoveScript(int slot, int script, int step, int wait) {
  if (ObjectSlot* s = SlotAt(slot)) StartMoveScript(*s, script, step, wait);
}

void SetLowRunnerSounds(ObjectSlot& o) {
  o.scriptSound = SE_APPEAR_G;
  o.fireSound = SE_SHOT_D;
}

// All members are made at one point and differ only in their wait: with waitStep 30 they wait 1,
// 31, 61 and 91 frames. Returns how many were made, which is less than `count` when creation fails
// part way.
int SpawnRow(int type, int count, int x, int y, int z, int script, int step, int waitStep,
             EventMemberSetup setup) {
  int made = 0;
  for (int i = 0; i < count; ++i) {
    ObjectSlot* o = SlotAt(CreateObject(type, x, y, z));
    if (o == nullptr) break;
    StartMoveScript(*o, script, step, WrapAdd(WrapMul(waitStep, i), 1));
    // Runs after the movement script is set, so a setup function may override anything written
    // before it.
    if (setup != nullptr) setup(*o);
    ++made;
  }
  return made;
}

// (px, py) is a position before projection; the object is made at the matching point for depth z.
// Null when no object could be made.
ObjectSlot* SpawnProjected(int type, int px, int py, int z) {
  int x = 0;
  int y = 0;
  ProjectToDepth(px, py, z, x, y);
  return SlotAt(CreateObject(type, x, y, z));
}

void SpawnProjectedTrio(int type, int z, int step) {
  static const int kPlaneX[3] = {400, FIELD_CENTRE_X, 2160};
  for (int px : kPlaneX) {
    ObjectSlot* o = SpawnProjected(type, px, 0, z);
    if (o == nullptr) return;
    // All three get the same step and wait, so they start together.
    StartMoveScript(*o, 77, step, 1);
  }
}

void SpawnObstacleRow(int type, int x, int z, int spacing) {
  ObjectSlot* first = SlotAt(CreateObject(type, x, 0, z));
  if (first == nullptr) return;
  // The neighbours are placed from the x held in the slots, not from the argument. With x 1000 and
  // spacing 2560 they come to -1560 and, two spacings right of that, 3560.
  ObjectSlot* second = SlotAt(CreateObject(type, WrapSub(first->x, spacing), 0, z));
  if (second == nullptr) return;
  CreateObject(type, WrapAdd(second->x, WrapMul(2, spacing)), 0, z);
}

ObjectSlot* SpawnScripted(int type, int x, int y, int z, int script, int step) {
  ObjectSlot* o = SlotAt(CreateObject(type, x, y, z));
  if (o != nullptr) StartMoveScript(*o, script, step, 1);
  return o;
}

int SpawnBoss(int type, int z, int script) { return SpawnBossAt(type, FIELD_CENTRE_X, 0, z, script); }

int SpawnBossAt(int type, int x, int y, int z, int script) {
  const int slot = CreateObject(type, x, y, z);
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartMoveScript(*boss, script, 0, 1);
  // Reached only once the boss exists; a failed creation leaves both entries as they were.
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return slot;
}

int SpawnTrail(int leaderSlot, int type, int count, int x, int y, int z, int script, int step,
               int waitStep, TrailMemberSetup setup) {
  // Each member keeps the slot of the one made before it in save2, and the first keeps the
  // leader's. Stopping early gives a shorter chain, but still an unbroken one.
  int previous = leaderSlot;
  int made = 0;
  for (int i = 1; i <= count; ++i) {
    const int slot = CreateObject(type, x, y, z);
    ObjectSlot* member = SlotAt(slot);
    if (member == nullptr) break;
    // `i` starts at 1, so the first member already waits longer than a leader started with wait 1:
    // waitStep 4 gives 5, 9, 13 and so on.
    StartMoveScript(*member, script, step, WrapAdd(WrapMul(waitStep, i), 1));
    member->save2 = previous;
    if (setup != nullptr) setup(*member, i);
    previous = slot;
    ++made;
  }
  return made;
}

ObjectSlot* SpawnLinkedCircle(int parentSlot, int x, int y, int z) {
  const ObjectSlot* parent = SlotAt(parentSlot);
  // The parent is checked before anything is created, so no circle is made without one.
  if (parent == nullptr) return nullptr;
  ObjectSlot* circle = SlotAt(CreateObject(OBJ_MAGIC_CIRCLE, x, y, z));
  if (circle == nullptr) return nullptr;
  // The link is the parent's slot number together with its type, since the number alone does not
  // tell what the slot holds. SpawnRider stores its boss the same way.
  circle->state = parentSlot;
  circle->subState = parent->typeCode;
  circle->save0 = 0;
  circle->save1 = 0;
  circle->save2 = 1;
  return circle;
}

int SpawnCircledBoss(int type, int z, int script, int step) {
  // The boss is made 80 lower in z than its circle, which takes z itself.
  const int slot = CreateObject(type, FIELD_CENTRE_X, FIELD_CENTRE_Y, WrapSub(z, 80));
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartMoveScript(*boss, script, step, 1);
  ObjectSlot* circle = SpawnLinkedCircle(slot, FIELD_CENTRE_X, FIELD_CENTRE_Y, z);
  // The boss counts as spawned even without its circle, so its slot is still returned.
  if (circle == nullptr) return slot;
  circle->spriteSpin = 355;
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return slot;
}

void SpawnCorners(int type, int z, int script, const int (&steps)[CIRCLED_CORNERS], bool circled,
                  EventMemberSetup setup) {
  // The order is upper left, lower left, lower right, upper right, and steps[i] belongs to corner
  // i. Reordering this table changes which corner enters the script where.
  static const int kCorners[CIRCLED_CORNERS][2] = {{400, 800}, {400, 1600}, {2160, 1600}, {2160, 800}};
  for (int i = 0; i < CIRCLED_CORNERS; ++i) {
    int cx = 0;
    int cy = 0;
    ProjectToDepth(kCorners[i][0], kCorners[i][1], z, cx, cy);
    const int slot = CreateObject(type, cx, cy, z);
    ObjectSlot* e = SlotAt(slot);
    if (e == nullptr) return;
    StartMoveScript(*e, script, steps[i], 1);
    if (setup != nullptr) setup(*e);
    // The circle uses the projected corner, so it shares its enemy's position. If it fails, the
    // remaining corners are dropped.
    if (circled && !SpawnLinkedCircle(slot, cx, cy, z)) return;
  }
}

void SpawnCircledCorners(int type, int z, int script, const int (&steps)[CIRCLED_CORNERS],
                         EventMemberSetup setup) {
  SpawnCorners(type, z, script, steps, true, setup);
}

bool SpawnToppedObstacle(int x, int z, int topDX, bool narrowTop) {
  const ImageSet& base = ImageSetFor(OBJ_OBSTACLE_2);
  const int bx = WrapSub(x, base.width / 2);
  // Puts the lower edge of the base at FIELD_HEIGHT whatever the height of its picture; bx
  // likewise centres it on x.
  const int by = WrapSub(FIELD_HEIGHT, base.height);
  ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_2, bx, by, z));
  if (o == nullptr) return false;
  ObjectSlot* top = SlotAt(CreateObject(OBJ_OBSTACLE_3, WrapSub(o->x, topDX), WrapSub(o->y, 1144), z));
  if (top == nullptr) return false;
  if (narrowTop) {
    const ImageSet& set = ImageSetFor(OBJ_OBSTACLE_3);
    // Narrows the hit box to the middle half across and the middle third down: a 400 by 300
    // picture gets 100..300 by 100..200.
    top->hitX1 = set.width / 4;
    top->hitY1 = set.height / 3;
    top->hitX2 = WrapMul(3, set.width) / 4;
    top->hitY2 = WrapMul(2, set.height) / 3;
  }
  return true;
}

void SpawnToppedPair(int shift, int z, int topDX) {
  // With shift 0 the two stand at -2560 and 5120, equally far from 1280. The second is tried only
  // when the first got both its parts.
  if (!SpawnToppedObstacle(WrapSub(shift, 2560), z, topDX, false)) return;
  SpawnToppedObstacle(WrapAdd(shift, 5120), z, topDX, false);
}

ObjectSlot* SpawnRider(int bossSlot, int type, int x, int y, int z, int dx, int dy, int dz) {
  const ObjectSlot* boss = SlotAt(bossSlot);
  if (boss == nullptr) return nullptr;
  const int bossType = boss->typeCode;
  ObjectSlot* rider = SlotAt(CreateObject(type, x, y, z));
  if (rider == nullptr) return nullptr;
  rider->state = bossSlot;
  rider->subState = bossType;
  // The offsets are stored apart from x, y and z, which only set where the rider is made.
  rider->save0 = dx;
  rider->save1 = dy;
  rider->save2 = dz;
  return rider;
}

bool SpawnBoss07Rider(int bossSlot, int x, int y, int z) {
  const ObjectSlot* boss = SlotAt(bossSlot);
  if (boss == nullptr || boss->typeCode != OBJ_BOSS07) return false;
  ObjectSlot* rider = SpawnRider(bossSlot, OBJ_ATTACHED_OBJECT, x, y, z, 200, -400, 5);
  if (rider == nullptr) return false;
  rider->animPeriod = 2;
  return true;
}

void StartFloorColourBlend(const int (&colour)[3]) {
  if (ObjectSlot* floor = SlotAt(gFloorSlot); floor != nullptr && floor->typeCode == OBJ_FLOOR) {
    floor->subState = 3;
  }
  // The targets are set even when there is no floor object to put into state 3, and floor and
  // ceiling get the same colour.
  for (int c = 0; c < VIEW_COLOUR_CHANNELS; ++c) {
    gFloorColourTarget[c] = colour[c];
    gCeilingColourTarget[c] = colour[c];
  }
}

void SpawnCrossing(int type, int fromRight, int script) {
  // Both starts lie 1380 to either side of 1280 and at depth 1, not at the spawn depth. The side
  // also picks the script's entry, step 20 or step 0.
  if (fromRight) {
    SpawnRow(type, 4, 2660, 1870, 1, script, 20, 30);
  } else {
    SpawnRow(type, 4, -100, 1870, 1, script, 0, 30);
  }
}

int EventScriptStageOf(int stageNumber) {
  if (stageNumber >= 2 && stageNumber <= 17) return stageNumber;
  if (stageNumber == 99) return 99;
  // Stage 0 has no case in RunStageEvent, so stages 18 and 98 ignore their timeline events.
  // Numbers not handled here, such as 1 or 50, fall back to stage 1's script.
  if (stageNumber == 18 || stageNumber == 98) return 0;
  return 1;
}

int RunStageEvent(int code, int x, int y, int z) {
  const int stage = EventScriptStageOf(gStageNumber);
  switch (stage) {
    case 1:
    case 2:
    case 3:
    case 4: return RunStageEvents01To04(stage, code, x, y);
    case 5: return RunStage05Events(code, x, y);
    case 6: return RunStage06Events(code, x, y);
    case 7: return RunStage07Events(code, x, y);
    case 8: return RunStage08Events(code, x, y);
    case 9: return RunStage09Events(code, x, y);
    case 10: return RunStage10Events(code, x, y);
    case 11: return RunStage11Events(code, x, y);
    case 12: return RunStage12Events(code, x, y);
    case 13: return RunStage13Events(code, x, y, z);
    case 14: return RunStage14Events(code, x, y);
    case 15: return RunStage15Events(code, x, y);
    case 16: return RunStage16Events(code, x, y);
    case 17: return RunStage17Events(code, x, y);
    // In the ending roll the event code is the page number, and the position is not used.
    case 99: return RunEndingRollPage(code);
    default: return -1;  // stages without timeline events
  }
}
