// Timeline event scripts of stages 14 and 15. Stage 14 raises poles with
// crowns and brings boss 7 back as its mid-boss, then boss 12's walking
// first form of 43 parts; stage 15 builds rows of full-height columns with
// lower blocks among them and hanging and standing posts, darkens its floor
// and ceiling step by step and ends with boss 13. Many formations are the
// ones stages 7, 8 and 11 play; those codes go through those stages'
// scripts.
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "core/view.h"
#include "stages/services.h"

namespace {

// ---------------------------------------------------------------- stage 14
// The codes stage 14 plays as stage 7 does.
bool SameAsStage07(int code) {
  switch (code) {
    case 9:
    case 24:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32: return true;
    default: return code >= 11 && code <= 17;
  }
}

// The codes stage 14 plays as stage 11 does.
bool SameAsStage11(int code) {
  switch (code) {
    case 1:
    case 2:
    case 4:
    case 7:
    case 8:
    case 10: return true;
    default: return (code >= 18 && code <= 23) || (code >= 70 && code <= 77);
  }
}

// How far left of its pole a crown stands (stage 11's tops stand farther).
constexpr int kCrownDX = 960;

// Code 50: boss 12 itself. No attack starts here. Its slot, or -1.
int SpawnBoss12(int z) {
  const int slot = CreateObject(OBJ_BOSS12, FIELD_CENTRE_X, FIELD_CENTRE_Y, WrapSub(z, 80));
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartMoveScript(*boss, 19, 0, 1);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return slot;
}

// One part of boss 12's first form, named A to S in creation order.
struct FirstFormPart {
  int kind;       // written to subState
  int frameBase;
  int group;      // picture group 0, 10, 20 or 30: where it is centred
  int parent;     // index of the body part it hangs from, -1 none
  bool offsets;   // whether save0..save2 are written
  int save0, save1, save2;
  int guard;      // -1: the factory's
  int mirrored;
};

enum { FIRST_FORM_BODY_PARTS = 19, FIRST_FORM_CHAINS = 4, FIRST_FORM_CHAIN_LINKS = 6 };
enum { PART_HEAD = 0, PART_P = 15, PART_I = 8 };

constexpr FirstFormPart kFirstFormBody[FIRST_FORM_BODY_PARTS] = {
    {10, 10, 10, -1, false, 0, 0, 0, -1, 0},     // A, the head
    {30, 30, 30, 0, true, 0, -216, 1, -1, 0},    // B
    {30, 30, 30, 1, true, 0, 0, 1, -1, 0},       // C
    {11, 11, 10, 2, true, 0, 216, 1, 2, 0},      // D
    {30, 30, 30, 0, true, 0, -216, -1, -1, 0},   // E
    {30, 30, 30, 4, true, 0, 0, -1, -1, 0},      // F
    {30, 30, 30, 5, true, 0, 0, -1, -1, 0},      // G
    {30, 30, 30, 6, true, 0, 0, -1, -1, 0},      // H
    {0, 0, 0, 7, true, 0, 0, -1, 2, 0},          // I
    {30, 31, 30, 3, true, 0, -216, 1, -1, 0},    // J
    {30, 31, 30, 9, true, 0, 0, 1, -1, 0},       // K
    {30, 31, 30, 10, true, 0, 0, 1, -1, 0},      // L
    {30, 32, 30, 11, true, 0, 0, 1, -1, 0},      // M
    {30, 32, 30, 12, true, 0, 0, 1, -1, 0},      // N
    {30, 32, 30, 13, true, 0, 0, 1, -1, 0},      // O
    {20, 20, 20, 0, true, -1128, -240, -4, -1, 0},  // P
    {21, 20, 20, 0, true, 1128, -240, -4, -1, 1},   // Q
    {22, 20, 20, 3, true, -1128, -240, 4, 2, 0},    // R
    {23, 20, 20, 3, true, 1128, -240, 4, 2, 1},     // S
};
// The chains hang from P, Q, R and S (chain c from body part 15 + c).
constexpr FirstFormPart kFirstFormChainLink{31, 33, 30, -1, false, 0, 0, 0, -1, 0};

// The size of picture group g of the first form's image set (kept in place
// of the group's frames g + 5 and g + 6).
int GroupWidth(int group) { return ImageSetFor(OBJ_BOSS12_FIRST_FORM).frames[group + VARIANT_WIDTH]; }
int GroupHeight(int group) { return ImageSetFor(OBJ_BOSS12_FIRST_FORM).frames[group + VARIANT_HEIGHT]; }

// A part centred on the field centre by its picture group, with its kind,
// picture, parent and offsets. Its slot, or -1.
int SpawnFirstFormPart(const FirstFormPart& part, int parentSlot, int z) {
  const int x = WrapSub(FIELD_CENTRE_X, GroupWidth(part.group) / 2);
  const int y = WrapSub(FIELD_CENTRE_Y, GroupHeight(part.group) / 2);
  const int slot = CreateObject(OBJ_BOSS12_FIRST_FORM, x, y, z);
  ObjectSlot* o = SlotAt(slot);
  if (o == nullptr) return -1;
  o->subState = part.kind;
  o->frameBase = part.frameBase;
  if (parentSlot >= 0) o->state = parentSlot;
  if (part.offsets) {
    o->save0 = part.save0;
    o->save1 = part.save1;
    o->save2 = part.save2;
  }
  if (part.guard >= 0) o->guard = part.guard;
  if (part.mirrored != 0) o->mirrored = part.mirrored;
  return slot;
}

// Code 51: boss 12's first form: the head, eighteen body parts and four
// chains of six, each recorded in gBossWork (body in row 0, chain c in row
// c + 1). A failed body part ends the event; a failed link ends only its
// chain. The head's slot, or -1.
int SpawnBoss12FirstForm(int z) {
  StartOpeningBossAttack(12);
  int slots[FIRST_FORM_BODY_PARTS];
  for (int i = 0; i < FIRST_FORM_BODY_PARTS; ++i) {
    const FirstFormPart& part = kFirstFormBody[i];
    const int parentSlot = part.parent >= 0 ? slots[part.parent] : -1;
    const int slot = SpawnFirstFormPart(part, parentSlot, z);
    if (slot < 0) return i == PART_HEAD ? -1 : slots[PART_HEAD];
    slots[i] = slot;
    gBossWork[BOSS_WORK_SLOTS][i] = slot;
    ObjectSlot& o = gObjectSlots[slot];
    if (i == PART_HEAD) {
      StartMoveScript(o, 18, 0, 1);
      o.scoreValue = 10000;
    } else if (i == PART_I) {
      o.hitX1 = 0;
      o.hitY1 = 0;
      o.hitX2 = GroupWidth(0);
      o.hitY2 = GroupHeight(0);
    }
  }
  for (int c = 0; c < FIRST_FORM_CHAINS; ++c) {
    for (int k = 0; k < FIRST_FORM_CHAIN_LINKS; ++k) {
      const int slot = SpawnFirstFormPart(kFirstFormChainLink, slots[PART_P + c], z);
      if (slot < 0) break;
      gBossWork[1 + c][k] = slot;
    }
  }
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return slots[PART_HEAD];
}

// Code 52: boss 7 back as the mid-boss, just in front of the player's plane
// with fewer hit points, its rider and four sparks. The boss's slot, or -1.
int SpawnBoss07MidBoss(int z) {
  StartOpeningBossAttack(7);
  const int slot = CreateObject(OBJ_BOSS07, FIELD_WIDTH, FIELD_CENTRE_Y, WrapSub(gPlayerPlaneZ, 1));
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartMoveScript(*boss, 19, 50, 1);
  boss->state = 99;
  boss->hitPoints = 25;
  boss->maxHitPoints = 25;
  boss->frameBase = 16;
  boss->animFrame = 0;
  boss->animFrames = 1;
  boss->animPeriod = 60;
  boss->guard = GUARD_BOUNCE_BLINK;
  boss->bulletType = OBJ_BULLET_1;
  boss->scriptSound = SE_APPEAR_G;
  if (!SpawnBoss07Rider(slot, FIELD_CENTRE_X, FIELD_CENTRE_Y, WrapSub(z, 80))) return slot;
  for (int i = 0; i < 4; ++i) {
    ObjectSlot* spark = SlotAt(CreateObject(OBJ_ORBITING_SPARKS, 2660, 1870, 1));
    if (spark == nullptr) break;
    spark->state = slot;
    spark->subState = OBJ_BOSS07;
  }
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return slot;
}

int Stage14Event(int code, int x, int y, const EventPlacement& p) {
  if (SameAsStage07(code)) return RunStage07Events(code, x, y);
  if (code >= 33 && code <= 48) return RunStage08Events(code, x, y);
  if (SameAsStage11(code)) return RunStage11Events(code, x, y);
  const int z = p.spawnZ;
  switch (code) {
    // Poles with their crowns.
    case 3: SpawnToppedObstacle(p.eventX, z, kCrownDX, true); break;
    case 5: SpawnToppedPair(p.panShift, z, kCrownDX); break;
    case 6: SpawnToppedPair(0, z, kCrownDX); break;
    case 50: return SpawnBoss12(z);
    case 51: return SpawnBoss12FirstForm(z);
    case 52: return SpawnBoss07MidBoss(z);
    default: break;
  }
  return -1;
}

// ---------------------------------------------------------------- stage 15
// The codes stage 15 plays as stage 14 does.
bool SameAsStage14(int code) {
  switch (code) {
    case 9:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32: return true;
    default: return (code >= 11 && code <= 17) || (code >= 45 && code <= 48);
  }
}

// Codes 3 and 4: 21 columns (type 103) side by side, centred on the field,
// with the lower blocks (type 104) at the members `blocks` names (k from
// -10 to 10).
void SpawnColumnRow(int z, const int* blocks, int blockCount) {
  const int w = ImageSetFor(OBJ_OBSTACLE_3).width;
  const int first = WrapSub(FIELD_CENTRE_X, w / 2);
  for (int k = -10; k <= 10; ++k) {
    int type = OBJ_OBSTACLE_3;
    for (int b = 0; b < blockCount; ++b) {
      if (blocks[b] == k) type = OBJ_OBSTACLE_4;
    }
    if (CreateObject(type, WrapAdd(first, WrapMul(k, w)), 0, z) < 0) return;
  }
}

// Codes 5 to 8: posts (type 106) hanging from the top or, with standing,
// on the ground line with their lower picture; `count` 1 at x, or 3 side by
// side around x.
void SpawnPosts(int x, int z, bool standing, int count) {
  const ImageSet& set = ImageSetFor(OBJ_OBSTACLE_6);
  const int py = standing ? WrapSub(FIELD_HEIGHT, set.height) : 0;
  const int first = count == 1 ? x : WrapSub(x, set.width);
  for (int i = 0; i < count; ++i) {
    ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_6, WrapAdd(first, WrapMul(i, set.width)), py, z));
    if (o == nullptr) return;
    o->guard = GUARD_BOUNCE_BLINK;
    if (standing) o->frameBase = 1;
  }
}

// Codes 36 to 38: a spinning charm (type 107) with a round hit shape; its
// sound is heard at once.
void SpawnCharm(int x, int y, int z) {
  ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_7, x, y, z));
  if (o == nullptr) return;
  const ImageSet& set = ImageSetFor(OBJ_OBSTACLE_7);
  const int w = set.width;
  const int h = set.height;
  o->imageHandle = -1;
  o->animFrame = 0;
  o->animFrames = 4;
  o->animPeriod = 2;
  o->hitShape = HIT_SHAPE_CIRCLE;
  o->hitX1 = w / 2;
  o->hitY1 = h / 2;
  o->hitX2 = GetDistance(0, 0, w / 2, h) / 2;
  o->hitY2 = w / 2;
  PlaySound(SE_CHARM);
}

// Code 50: boss 13 with the fading part above it. No attack starts here.
// The boss's slot, or -1.
int SpawnBoss13(int z) {
  const int slot = CreateObject(OBJ_BOSS13, FIELD_CENTRE_X, FIELD_CENTRE_Y, WrapSub(z, 40));
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartMoveScript(*boss, 25, 0, 1);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  ObjectSlot* part = SlotAt(CreateObject(OBJ_FADING_ATTACHED_PART, boss->x, WrapSub(boss->y, 160), boss->z));
  if (part != nullptr) {
    part->state = slot;
    part->subState = OBJ_BOSS13;
    part->alpha = 200;
    part->save0 = 0;
    part->save1 = -160;
    part->save2 = 1;
  }
  return slot;
}

// Codes 60 to 63: the floor and the ceiling fade from stage 15's own blue
// to a quarter of it, a step at a time.
constexpr int kDarkening[4][VIEW_COLOUR_CHANNELS] = {
    {0, 188, 236}, {0, 141, 177}, {0, 94, 118}, {0, 47, 59}};

int Stage15Event(int code, int x, int y, const EventPlacement& p) {
  if (SameAsStage14(code)) return Stage14Event(code, x, y, p);
  if (code >= 20 && code <= 23) return RunStage07Events(code, x, y);
  const int z = p.spawnZ;
  const int half102 = ImageSetFor(OBJ_OBSTACLE_2).width / 2;
  switch (code) {
    case 1: CreateObject(OBJ_OBSTACLE_2, p.eventX, 0, z); break;
    case 2:
      if (CreateObject(OBJ_OBSTACLE_3, WrapSub(-2560, half102), 0, z) < 0) break;
      CreateObject(OBJ_OBSTACLE_3, WrapAdd(5120, half102), 0, z);
      break;
    case 3: {
      static const int kBlocks[3] = {-4, 0, 4};
      SpawnColumnRow(z, kBlocks, 3);
      break;
    }
    case 4: {
      static const int kBlocks[2] = {-2, 2};
      SpawnColumnRow(z, kBlocks, 2);
      break;
    }
    case 5: SpawnPosts(p.planeX, z, false, 1); break;
    case 6: SpawnPosts(p.planeX, z, true, 1); break;
    case 7: SpawnPosts(p.planeX, z, false, 3); break;
    case 8: SpawnPosts(p.planeX, z, true, 3); break;
    case 10: return RunStage08Events(code, x, y);
    case 18:
      if (ObjectSlot* e = SpawnProjected(OBJ_ENEMY_5, p.planeX, p.eventY, z)) StartMoveScript(*e, 24, 20, 1);
      break;
    case 19: SpawnScripted(OBJ_ENEMY_4, p.planeX, p.eventY, 10, 24, 0); break;
    case 24:
    case 25: {
      int px = 0;
      int py = 0;
      ProjectToDepth(code == 24 ? FIELD_WIDTH : 0, 1200, z, px, py);
      SpawnRow(OBJ_ENEMY_4, 4, px, py, z, 78, code == 24 ? 40 : 60, 30);
      break;
    }
    case 33:
      if (ObjectSlot* e = SpawnScripted(OBJ_ENEMY_4, p.planeX, p.eventY, z, 0, 10)) {
        e->velZ = WrapNeg(gScrollSpeedZ);  // it comes on with the scenery
        e->fireCountdown = 40;
      }
      break;
    case 34:
    case 35:
      if (ObjectSlot* e = SpawnProjected(OBJ_ENEMY_7, p.planeX, p.eventY, z)) {
        StartMoveScript(*e, 24, 40, 1);
        if (code == 35) e->mirrored = 1;
      }
      break;
    case 36: SpawnCharm(p.planeX, WrapSub(FIELD_HEIGHT, ImageSetFor(OBJ_OBSTACLE_7).height / 2), z); break;
    case 37: SpawnCharm(p.planeX, ImageSetFor(OBJ_OBSTACLE_7).height / 2, z); break;
    case 38: SpawnCharm(p.planeX, p.eventY, z); break;
    case 50: return SpawnBoss13(z);
    case 60:
    case 61:
    case 62:
    case 63: StartFloorColourBlend(kDarkening[code - 60]); break;
    default: break;
  }
  return -1;
}

}  // namespace

int RunStage14Events(int code, int x, int y) { return RunPlacedEvent(Stage14Event, code, x, y); }

int RunStage15Events(int code, int x, int y) { return RunPlacedEvent(Stage15Event, code, x, y); }
