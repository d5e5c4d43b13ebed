// Timeline event scripts of stages 16 and 17. Both stages send ground
// obstacles, steered bullets dropping from high above, low runners, rows
// of enemies near the player's plane and loops at depth 5. Stage 16 ends
// with boss 14, which comes as a body with six heads on jointed necks, and
// meets boss 16 on the way; stage 17 puts a picture on the horizon, meets
// boss 17 and ends with boss 15, which comes as two chains of ten.
//
// Stage 16's first form is the only event of these scripts that draws
// random numbers: one per head, in head order.
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"
#include "stages/services.h"

namespace {

// ---------------------------------------------------------------- members
void SetBullet2(ObjectSlot& o) { o.bulletType = OBJ_BULLET_2; }
void SetMirroredBullet2(ObjectSlot& o) {
  o.mirrored = 1;
  o.bulletType = OBJ_BULLET_2;
}
void SetLowRunner(ObjectSlot& o) {
  o.bulletType = OBJ_BULLET_2;
  o.scriptSound = SE_APPEAR_G;
  o.fireSound = SE_SHOT_D;
}

// One enemy on script `script` from `step` firing the second bullet type.
void SpawnShooter(int type, int x, int y, int z, int script, int step) {
  ObjectSlot* o = SpawnScripted(type, x, y, z, script, step);
  if (o != nullptr) SetBullet2(*o);
}

// One enemy at the player-plane point (px, py) carried to depth z, on
// script `script` from `step`; withBullet gives it the second bullet type.
ObjectSlot* SpawnProjectedScripted(int type, int px, int py, int z, int script, int step,
                                   bool withBullet) {
  ObjectSlot* o = SpawnProjected(type, px, py, z);
  if (o == nullptr) return nullptr;
  StartMoveScript(*o, script, step, 1);
  if (withBullet) SetBullet2(*o);
  return o;
}

// Six of `type` from one point of the player's plane carried to depth 200,
// on script `script` from `step`, 20 frames apart.
void SpawnNearRow(int type, const EventPlacement& p, int script, int step) {
  int x = 0;
  int y = 0;
  ProjectToDepth(p.planeX, p.eventY, 200, x, y);
  SpawnRow(type, 6, x, y, 200, script, step, 20, SetBullet2);
}

// Three of `type` from the player-plane points (400, 0), (1280, 0),
// (2160, 0) carried to depth z, each on script 77 from step 0.
void SpawnShooterTrio(int type, int z) {
  static const int kPlaneX[3] = {400, FIELD_CENTRE_X, 2160};
  for (int px : kPlaneX) {
    if (SpawnProjectedScripted(type, px, 0, z, 77, 0, true) == nullptr) return;
  }
}

// Four of `type` at the corners of a rectangle of the player's plane,
// carried to depth z, each entering script `script` at its own step.
using CornerSetup = void (*)(ObjectSlot&);
void SpawnCornerLoop(int type, const int (&corners)[4][2], const int (&steps)[4], int z, int script,
                     CornerSetup setup) {
  for (int i = 0; i < 4; ++i) {
    ObjectSlot* o = SpawnProjected(type, corners[i][0], corners[i][1], z);
    if (o == nullptr) return;
    StartMoveScript(*o, script, steps[i], 1);
    setup(*o);
  }
}

void SetLoopShooter(ObjectSlot& o) {
  o.bulletType = OBJ_BULLET_2;
  o.fireCountdown = 60;
}

// Codes 70 and 71: the loop around the rectangle, from step 0 or 48 on.
void SpawnRectangleLoop(int type, int code, int z) {
  static const int kCorners[4][2] = {{400, 800}, {400, 1600}, {2160, 1600}, {2160, 800}};
  static const int kSteps[2][4] = {{0, 36, 24, 12}, {48, 84, 72, 60}};
  SpawnCornerLoop(type, kCorners, kSteps[code == 71 ? 1 : 0], z, 35, SetLoopShooter);
}

void ForgetAttackBackdropAndTitle() {
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
}

// ---------------------------------------------------------------- stage 16
// The obstacle that must not reach below the ground line.
int TallObstacleY(int eventY) {
  const int h = ImageSetFor(OBJ_OBSTACLE_6).height;
  return WrapAdd(eventY, h) < FIELD_HEIGHT ? eventY : WrapSub(FIELD_HEIGHT, h);
}

void SetAnimated(ObjectSlot& o) {
  o.animFrames = 2;
  o.animPeriod = 2;
  o.animLoop = 1;
}

// Code 5: a steered bullet dropping from high above, drawn with the
// picture of the ground obstacle, harmful in the middle three fifths.
void SpawnDroppingBullet(const EventPlacement& p) {
  const ImageSet& set = ImageSetFor(OBJ_STEERED_BULLET);
  const int w = set.width;
  const int h = set.height;
  ObjectSlot* o = SpawnScripted(OBJ_STEERED_BULLET, WrapSub(p.planeX, w / 2), -34600, p.spawnZ, 32, 90);
  if (o == nullptr) return;
  o->spriteAngle = 180;
  o->spriteSpin = 0;
  SetAnimated(*o);
  o->guard = GUARD_BOUNCE_BLINK;
  o->hitClass = HIT_CLASS_ENEMY;
  o->hitShape = HIT_SHAPE_BOX;
  o->hitX1 = w / 5;
  o->hitY1 = 0;
  o->hitX2 = WrapMul(4, w) / 5;
  o->hitY2 = h;
}

// Code 50: boss 14 with the object riding above it. The boss's slot, or
// -1; the attack entries are forgotten only when the rider came too.
int SpawnBoss14(int z) {
  bool riderMade = false;
  const int slot = SpawnBoss14WithRider(FIELD_CENTRE_X, FIELD_CENTRE_Y, z, &riderMade);
  if (slot < 0) return -1;
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  if (riderMade) ForgetAttackBackdropAndTitle();
  return slot;
}

// The picture groups of boss 14's first form: heads, the body, neck links.
enum { GROUP_HEAD = 0, GROUP_BODY = 10, GROUP_LINK = 20 };
enum { BOSS14_HEADS = 6, BOSS14_LINKS = 6 };

// The picture size of a group (its variant record of set 180).
ImageSetVariant FirstFormGroup(int group) {
  return ImageSetVariantOf(ImageSetFor(OBJ_BOSS14_FIRST_FORM), group / 10);
}

// A part of group g centred on the field centre; its slot, or -1.
int SpawnFirstFormPart(int group, int z) {
  const ImageSetVariant v = FirstFormGroup(group);
  const int slot = CreateObject(OBJ_BOSS14_FIRST_FORM, WrapSub(FIELD_CENTRE_X, v.width / 2),
                                WrapSub(FIELD_CENTRE_Y, v.height / 2), z);
  ObjectSlot* o = SlotAt(slot);
  if (o == nullptr) return -1;
  o->subState = group;
  o->frameBase = group;
  return slot;
}

// Code 51: boss 14's first form, the body falling from high above with six
// heads, each on a neck of six links. gBossWork row 1 + i holds head i in
// column 0 and its links in columns 1 to 6. The body's slot, or -1.
int SpawnBoss14FirstForm(int z) {
  StartOpeningBossAttack(14);
  // High above the field, near the player's plane.
  const int bodySlot =
      CreateObject(OBJ_BOSS14_FIRST_FORM, WrapSub(FIELD_CENTRE_X, FirstFormGroup(GROUP_BODY).width / 2), -15360, 100);
  ObjectSlot* b = SlotAt(bodySlot);
  if (b == nullptr) return -1;
  b->subState = GROUP_BODY;
  b->frameBase = GROUP_BODY;
  b->velY = 80;
  b->scoreValue = 10000;
  // One hit point for every head and link.
  b->hitPoints = BOSS14_HEADS * (1 + BOSS14_LINKS);
  b->maxHitPoints = b->hitPoints;
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = bodySlot;

  const ImageSetVariant head = FirstFormGroup(GROUP_HEAD);
  int parts = 0;  // heads and links made; each costs the body a hit point when it goes
  for (int a = 0; a < BOSS14_HEADS; ++a) {
    const int headSlot = SpawnFirstFormPart(GROUP_HEAD, z);
    ObjectSlot* h = SlotAt(headSlot);
    if (h == nullptr) break;
    h->guard = GUARD_BOUNCE_BLINK;
    h->state = a;
    h->save0 = 0;
    h->save1 = 0;
    h->save2 = -7;
    h->hitX1 = 0;
    h->hitY1 = 0;
    h->hitX2 = head.width;
    h->hitY2 = head.height;
    h->stateTimer = -120;
    h->frameCount = GetRandomUpTo(120);
    gBossWork[1 + a][0] = headSlot;
    ++parts;
    for (int j = 0; j < BOSS14_LINKS; ++j) {
      const int linkSlot = SpawnFirstFormPart(GROUP_LINK, z);
      ObjectSlot* link = SlotAt(linkSlot);
      if (link == nullptr) break;
      link->state = a;
      link->stateTimer = j + 1;
      gBossWork[1 + a][j + 1] = linkSlot;
      ++parts;
    }
  }
  // With a full table fewer parts came: the body goes with the last of them.
  ObjectSlot* stillBody = SlotAt(bodySlot);
  if (stillBody != nullptr && parts < stillBody->hitPoints) stillBody->hitPoints = parts;
  ForgetAttackBackdropAndTitle();
  return bodySlot;
}

// Code 52: boss 16 far to the right at the far limit, with its fading part
// 160 above it. The boss's slot, or -1.
int SpawnBoss16() {
  const int slot = CreateObject(OBJ_BOSS16, 20480, FIELD_CENTRE_Y, gFarZ);
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  StartMoveScript(*boss, 16, 0, 1);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  const int bx = boss->x;
  const int by = boss->y;
  const int bz = boss->z;
  ObjectSlot* part = SpawnRider(slot, OBJ_FADING_ATTACHED_PART, bx, WrapSub(by, 160), bz, 0, 0, 1);
  if (part != nullptr) {
    part->alpha = 200;
    gBossWork[BOSS_WORK_SLOTS][1] = static_cast<int>(part - gObjectSlots);
  }
  ForgetAttackBackdropAndTitle();
  return slot;
}

int Stage16Event(int code, int x, int y, const EventPlacement& p) {
  const int z = p.spawnZ;
  switch (code) {
    // The crawler spawner, the animated ground obstacle, the row of three
    // and the four at the corners of the view: as in stage 4.
    case 1:
    case 3:
    case 4:
    case 49: return RunStageEvents01To04(4, code, x, y);
    case 2: {
      ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_6, p.eventX, TallObstacleY(p.eventY), z));
      if (o != nullptr) SetAnimated(*o);
      break;
    }
    case 5: SpawnDroppingBullet(p); break;
    case 7: SpawnShooter(OBJ_ENEMY_1, p.planeX, p.eventY, z, 66, 50); break;
    case 11:
      SpawnRow(OBJ_ENEMY_1, 3, gEdgeLeftX[3] + 10000, gEdgeBottomY[3] - 8000, z, 66, 40, 70, SetBullet2);
      break;
    case 12:
      SpawnRow(OBJ_ENEMY_1, 3, gEdgeRightX[3] - 10000, gEdgeBottomY[3] - 8000, z, 66, 20, 70,
               SetMirroredBullet2);
      break;
    case 13: SpawnShooterTrio(OBJ_ENEMY_1, z); break;
    // Eight crossing near the player's plane.
    case 14: SpawnRow(OBJ_ENEMY_3, 8, 2660, 1870, 1, 72, 20, 30, SetBullet2); break;
    case 15: SpawnRow(OBJ_ENEMY_3, 8, -100, 1870, 1, 72, 0, 30, SetBullet2); break;
    case 16: SpawnNearRow(OBJ_ENEMY_3, p, 63, 0); break;
    case 17: SpawnNearRow(OBJ_ENEMY_3, p, 63, 20); break;
    case 19: SpawnShooter(OBJ_ENEMY_1, p.planeX, p.eventY, z, 66, 0); break;
    case 20: SpawnRow(OBJ_ENEMY_3, 3, gEdgeLeftX[3] - 2000, gEdgeBottomY[3], z, 62, 0, 70, SetLowRunner); break;
    case 21: SpawnRow(OBJ_ENEMY_3, 3, gEdgeRightX[3] + 2000, gEdgeBottomY[3], z, 62, 20, 70, SetLowRunner); break;
    case 22: SpawnProjectedScripted(OBJ_ENEMY_3, p.planeX, p.eventY, 200, 71, 0, true); break;
    case 23: SpawnProjectedScripted(OBJ_ENEMY_3, p.planeX, p.eventY, 200, 71, 20, true); break;
    case 26: SpawnNearRow(OBJ_ENEMY_3, p, 57, 40); break;
    case 27: SpawnNearRow(OBJ_ENEMY_3, p, 57, 60); break;
    case 50: return SpawnBoss14(z);
    case 51: return SpawnBoss14FirstForm(z);
    case 52: return SpawnBoss16();
    case 70:
    case 71: SpawnRectangleLoop(OBJ_ENEMY_3, code, z); break;
    // Loops close in front of the player.
    case 72: SpawnScripted(OBJ_ENEMY_3, FIELD_CENTRE_X, 1600, 5, 34, 20); break;
    case 73: SpawnScripted(OBJ_ENEMY_3, FIELD_CENTRE_X, 1600, 5, 34, 30); break;
    case 74:
    case 75:
    case 76:
    case 77: SpawnShooter(OBJ_ENEMY_3, p.planeX, p.eventY, 5, 33, 10 * (code - 74)); break;
    default: break;
  }
  return -1;
}

// ---------------------------------------------------------------- stage 17
// The codes stage 17 plays as stage 16 does.
bool SameAsStage16(int code) {
  switch (code) {
    case 3:
    case 4:
    case 7:
    case 11:
    case 12:
    case 14:
    case 15:
    case 19:
    case 49: return true;
    default: return code >= 72 && code <= 77;
  }
}

void SetSpinner(ObjectSlot& o) {
  o.animFrames = 1;
  o.spriteSpin = 330;
  o.bulletType = OBJ_BULLET_2;
}

void SetToughLooper(ObjectSlot& o) {
  o.hitPoints = 3;
  o.maxHitPoints = 3;
  o.hitSound = SE_HIT_NO_DAMAGE;
  o.damageSound = SE_HIT_DAMAGE;
}

// Code 32: four tough enemies at the corners of a tall rectangle.
void SpawnToughCorners(int z) {
  static const int kCorners[4][2] = {{400, 800}, {400, 1920}, {2160, 800}, {2160, 1920}};
  static const int kSteps[4] = {0, 20, 40, 60};
  SpawnCornerLoop(OBJ_ENEMY_4, kCorners, kSteps, z, 13, SetToughLooper);
}

// A chain of boss 15's first form: its head on script 61 from `step` and
// nine followers, follower k waiting 3k + 1 frames and trailing the member
// before it. The head's slot, or -1 (nothing of the chain made).
int SpawnBoss15Chain(int z, int step, int headFrame, int followerFrame, bool second) {
  const int headSlot = CreateObject(OBJ_BOSS15_FIRST_FORM, FIELD_CENTRE_X, FIELD_CENTRE_Y, z);
  ObjectSlot* head = SlotAt(headSlot);
  if (head == nullptr) return -1;
  head->guard = GUARD_NONE;
  if (second) {
    head->frameBase = headFrame;
    head->frameCount = 40;
  }
  StartMoveScript(*head, 61, step, 1);
  gBossWork[BOSS_WORK_SLOTS][second ? 1 : BOSS_WORK_BOSS] = headSlot;
  int previous = headSlot;
  for (int k = 1; k <= 9; ++k) {
    const int slot = CreateObject(OBJ_BOSS15_FIRST_FORM, FIELD_CENTRE_X, FIELD_CENTRE_Y, z);
    ObjectSlot* f = SlotAt(slot);
    if (f == nullptr) break;
    f->state = 1;
    f->frameBase = followerFrame;
    f->save2 = previous;
    f->save0 = headSlot;
    StartMoveScript(*f, 61, step, 3 * k + 1);
    previous = slot;
  }
  return headSlot;
}

// Code 51: boss 15's first form, two chains of ten. The second chain's
// head, the first's when the second head could not be made, or -1.
int SpawnBoss15FirstForm(int z) {
  StartOpeningBossAttack(15);
  const int first = SpawnBoss15Chain(z, 30, 0, 2, false);
  if (first < 0) return -1;
  const int second = SpawnBoss15Chain(z, 60, 1, 3, true);
  if (second < 0) return first;
  gBossWork[BOSS_WORK_SLOTS][2] = 2;  // the number of chains
  ForgetAttackBackdropAndTitle();
  return second;
}

// Code 50: boss 15 itself. Its slot, or -1.
int SpawnBoss15(int z) {
  ObjectSlot* boss = SpawnScripted(OBJ_BOSS15, FIELD_CENTRE_X, FIELD_CENTRE_Y, z, 15, 0);
  if (boss == nullptr) return -1;
  const int slot = static_cast<int>(boss - gObjectSlots);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  ForgetAttackBackdropAndTitle();
  return slot;
}

// Code 52: boss 17 at the far limit with its magic circle. Its slot, or -1.
int SpawnBoss17(int z) {
  StartOpeningBossAttack(17);
  ObjectSlot* boss = SpawnScripted(OBJ_BOSS17, FIELD_CENTRE_X, FIELD_CENTRE_Y, gFarZ, 14, 80);
  if (boss == nullptr) return -1;
  const int slot = static_cast<int>(boss - gObjectSlots);
  boss->state = 50;
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  if (!SpawnLinkedCircle(slot, FIELD_CENTRE_X, FIELD_CENTRE_Y, z)) return slot;
  ForgetAttackBackdropAndTitle();
  gStageWork[2] = -1;  // boss 17's stage-bound effect: none yet
  return slot;
}

int Stage17Event(int code, int x, int y, const EventPlacement& p) {
  if (SameAsStage16(code)) return Stage16Event(code, x, y, p);
  const int z = p.spawnZ;
  switch (code) {
    // Both stand on the ground line.
    case 1: CreateObject(OBJ_OBSTACLE_1, p.eventX, WrapSub(FIELD_HEIGHT, ImageSetFor(OBJ_OBSTACLE_1).height), z); break;
    case 2: CreateObject(OBJ_OBSTACLE_5, p.eventX, WrapSub(FIELD_HEIGHT, ImageSetFor(OBJ_OBSTACLE_5).height), z); break;
    case 5: CreateObject(OBJ_OBSTACLE_6, p.eventX, p.eventY, z); break;
    case 8: SpawnObstacleRow(OBJ_OBSTACLE_2, p.eventX, z, 2560); break;
    case 13: SpawnShooterTrio(OBJ_ENEMY_4, z); break;
    case 16: SpawnNearRow(OBJ_ENEMY_6, p, 63, 0); break;
    case 17: SpawnNearRow(OBJ_ENEMY_6, p, 63, 20); break;
    case 20: SpawnRow(OBJ_ENEMY_7, 3, gEdgeLeftX[3] - 2000, gEdgeBottomY[3], z, 62, 0, 70, SetLowRunner); break;
    case 21: SpawnRow(OBJ_ENEMY_7, 3, gEdgeRightX[3] + 2000, gEdgeBottomY[3], z, 62, 20, 70, SetLowRunner); break;
    case 22: SpawnProjectedScripted(OBJ_ENEMY_6, p.planeX, p.eventY, 200, 71, 0, true); break;
    case 23: SpawnProjectedScripted(OBJ_ENEMY_6, p.planeX, p.eventY, 200, 71, 20, true); break;
    case 26: SpawnNearRow(OBJ_ENEMY_6, p, 57, 40); break;
    case 27: SpawnNearRow(OBJ_ENEMY_6, p, 57, 60); break;
    case 28: {
      ObjectSlot* o = SpawnProjectedScripted(OBJ_ENEMY_6, p.planeX, p.eventY, 200, 76, 60, false);
      if (o == nullptr) break;
      o->frameBase = 0;
      SetSpinner(*o);
      break;
    }
    case 29: {
      ObjectSlot* o = SpawnProjectedScripted(OBJ_ENEMY_6, p.planeX, p.eventY, 160, 76, 40, false);
      if (o != nullptr) SetSpinner(*o);
      break;
    }
    case 30: SpawnProjectedScripted(OBJ_ENEMY_6, p.planeX, p.eventY, 200, 71, 0, false); break;
    case 31: SpawnProjectedScripted(OBJ_ENEMY_6, p.planeX, p.eventY, 200, 71, 20, false); break;
    case 32: SpawnToughCorners(z); break;
    // Low fliers from the sides.
    case 33: SpawnScripted(OBJ_ENEMY_4, gEdgeLeftX[3] - 2000, gLowFlightY[3], z, 79, 0); break;
    case 34: SpawnScripted(OBJ_ENEMY_4, gEdgeRightX[3] + 2000, gLowFlightY[3], z, 79, 20); break;
    case 35: SpawnScripted(OBJ_ENEMY_4, gEdgeLeftX[3] - 2000, gLowFlightY[3], z, 79, 40); break;
    case 36: SpawnScripted(OBJ_ENEMY_4, gEdgeRightX[3] + 2000, gLowFlightY[3], z, 79, 70); break;
    case 50: return SpawnBoss15(z);
    case 51: return SpawnBoss15FirstForm(z);
    case 52: return SpawnBoss17(z);
    case 53: {
      // The picture on the horizon; the newest one is the one recorded.
      ObjectSlot* picture = SpawnScripted(OBJ_HORIZON_PICTURE, 480, -1920, 0, 15, 90);
      if (picture != nullptr) gStageWork[STAGE_WORK_HORIZON_PICTURE] = static_cast<int>(picture - gObjectSlots);
      break;
    }
    case 70:
    case 71: SpawnRectangleLoop(OBJ_ENEMY_4, code, z); break;
    default: break;
  }
  return -1;
}

}  // namespace

int RunStage16Events(int code, int x, int y) { return RunPlacedEvent(Stage16Event, code, x, y); }

int RunStage17Events(int code, int x, int y) { return RunPlacedEvent(Stage17Event, code, x, y); }
