// Boss 5: it rides, intangible, on a large carrier that swings a two-jointed
// arm of ten links, whose hand fires and drops ground obstacles. When the
// carrier is destroyed the arm collapses link by link and the boss takes
// the field with its magic circle: two descending beams from the field's
// edges that sweep across toward the player's side, then a rain of steered
// bullets, then trail emitters that leave copies of themselves behind.
#include <initializer_list>
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "core/view.h"
#include "platform/platform.h"

namespace {

enum { BOSS05_ROW = 5 };

// Boss 5's states.
enum {
  BOSS05_RIDING = 0,
  BOSS05_WAITING = 1,
  BOSS05_ARRIVAL = 2,
  BOSS05_STEERED = 5,
  BOSS05_TRAILS = 6,
  BOSS05_DESCENDERS = 50,
};

// The arm: links in columns 2..11 of the boss work table's slot row, the
// elbow at 6, the hand at 11; the boss itself in column 1.
enum {
  ARM_BOSS_COLUMN = 1,
  ARM_FIRST_COLUMN = 2,
  ARM_ELBOW_COLUMN = 6,
  ARM_HAND_COLUMN = 11,
};
enum { LINK_PLAIN = 0, LINK_ELBOW = 1, LINK_HAND = 2 };

// Where the holders of the left and right descenders of attack 1 are kept.
enum { DESCENDER_ROW = 1, DESCENDER_LEFT = 0, DESCENDER_RIGHT = 1 };

// The descender states that sweep right (from the left edge) and left.
enum { DESCENDER_SWEEP_RIGHT = 50, DESCENDER_SWEEP_LEFT = 55 };

// Where boss 5 rides on the carrier, and the elbow's anchor on it.
constexpr int kRideDX = 512, kRideDY = 688;
constexpr int kElbowDX = 512, kElbowDY = 120;
// How far the elbow and the hand drift from their anchors.
constexpr int kDriftLimit = 400;

// The spots the hand drops its ground obstacles on, in turn.
constexpr int kDropX[5] = {-5120, 10240, 5120, -2560, 2560};

void Boss05DescenderAttack(int slot, const BossPoint& c);
void Boss05SteeredAttack(int slot, const BossPoint& c);
void Boss05TrailAttack(int slot, const BossPoint& c);

// Boss 5's attacks. Attack 0 is the carrier's, fought while the boss rides
// on it: stage 5's event starts it as it brings the carrier in.
constexpr BossAttack kBoss05AttackRows[] = {
    {.state = BOSS05_RIDING, .seconds = 20},
    {.state = BOSS05_DESCENDERS, .seconds = 3, .run = Boss05DescenderAttack},
    {.state = BOSS05_STEERED, .seconds = 4, .titlePicture = 0, .cutInMotion = 0, .cutInSide = 6,
     .run = Boss05SteeredAttack},
    {.state = BOSS05_TRAILS, .seconds = 6, .titlePicture = 1, .cutInMotion = 0, .cutInSide = 6,
     .run = Boss05TrailAttack},
};

constexpr PhaseChange kBoss05IntoSteered =
    IntoAttack(BOSS05_ROW, kBoss05AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BOSS18_DESCENDER), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false});

// The last attack is fought on the half the boss has left.
constexpr PhaseChange kBoss05IntoTrails =
    IntoAttack(BOSS05_ROW, kBoss05AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_STEERED_BULLET), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 1,
                           .removePrevious = true});

// The carrier while gBossWork's boss entry still holds it, else nullptr.
ObjectSlot* LiveCarrier() {
  ObjectSlot* c = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
  return c != nullptr && c->typeCode == OBJ_LARGE_ENEMY ? c : nullptr;
}

// The arm link of a column while its slot holds a link, else nullptr.
ObjectSlot* ArmLink(int column) {
  if (column < 0 || column >= BOSS_WORK_COLUMNS) return nullptr;
  ObjectSlot* l = SlotAt(gBossWork[BOSS_WORK_SLOTS][column]);
  return l != nullptr && l->typeCode == OBJ_BOSS05_MINION ? l : nullptr;
}

// ---------------------------------------------------------------- boss 5

// The carrier is gone: the carrier phase is captured, the hand's bullets
// pop, and the boss moves into place with its magic circle.
void Boss05Dismount(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  CaptureBossAttack();
  ConvertObjectsToEffect(OBJ_BULLET_3);
  b.state = BOSS05_WAITING;
  b.stateTimer = 0;
  StartBossScript(slot, 53, 0);
  gCeilingMode = 0;
  // It turns 4 degrees a frame backwards.
  SpawnBossMagicCircle(slot, c, WrapAdd(c.z, 1), 356, 0, 1.0);
}

void Boss05Arrive(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  CaptureBossAttack();
  StartListedBossAttack(gBoss05Attacks, 1);
  StartBossScript(slot, 53, 20);
  b.state = BOSS05_DESCENDERS;
  b.stateTimer = -60;
  b.frameCount = 0;
  SpawnBossSparks(slot, c);
  gBossWork[DESCENDER_ROW][DESCENDER_LEFT] = -1;
  gBossWork[DESCENDER_ROW][DESCENDER_RIGHT] = -1;
}

// Sends a descender from the boss toward (targetX, the aim point's height)
// on the player's plane, to sweep in `sweepState`, and holds it in `side`.
void Boss05SendDescender(int slot, const BossPoint& c, int depthStep, int targetX, int sweepState,
                         int side) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  b.save0 = targetX;
  b.save1 = aim.y;
  PlaySound(SE_BEAM);
  const int d = SpawnObjectToward(OBJ_BOSS18_DESCENDER, depthStep, c.x, c.y, c.z, b.save0, b.save1, aim.z);
  ObjectSlot* beam = SlotAt(d);
  if (beam == nullptr) return;
  beam->state = sweepState;
  beam->speed = WrapMul(gBulletSpeed, 15);
  beam->frameBase = 0;
  beam->alpha = 100;
  beam->blendMode = 1;
  gBossWork[DESCENDER_ROW][side] = d;
}

// Attack 1: a descender from each side, the left one at clock 0 and the
// right one at clock 20 of every 40 while none of that side is out.
void Boss05Descenders(int slot, const BossPoint& c, int depthStep) {
  ObjectSlot& b = gObjectSlots[slot];
  int& left = gBossWork[DESCENDER_ROW][DESCENDER_LEFT];
  int& right = gBossWork[DESCENDER_ROW][DESCENDER_RIGHT];
  const int t = SafeMod(b.stateTimer, 40);
  if (left == -1 && t == 0) {
    Boss05SendDescender(slot, c, depthStep, 0, DESCENDER_SWEEP_RIGHT, DESCENDER_LEFT);
  }
  if (right == -1 && t == 20) {
    Boss05SendDescender(slot, c, depthStep, FIELD_WIDTH, DESCENDER_SWEEP_LEFT, DESCENDER_RIGHT);
  }
  // The start of each descender's chain follows the boss.
  for (int* holder : {&left, &right}) {
    ObjectSlot* beam = SlotAt(*holder);
    if (beam != nullptr && beam->typeCode == OBJ_BOSS18_DESCENDER) {
      beam->save0 = b.x;
      beam->save1 = b.y;
      beam->save2 = b.z;
    } else {
      *holder = -1;
    }
  }
}

// The fire period of attacks 2 and 3: (16 - bullet speed) times `factor`,
// at least 2.
int Boss05Period(int factor) {
  const int n = WrapMul(WrapSub(16, gBulletSpeed), factor);
  return n > 2 ? n : 2;
}

// Attack 2: steered bullets sent toward random points low on the player's
// plane.
void Boss05Steered(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!IsMultiple(b.frameCount, Boss05Period(4))) return;
  const int targetX = GetRandomUpTo(FIELD_WIDTH);
  const int bullet =
      SpawnObjectToward(OBJ_STEERED_BULLET, gBulletSpeed, c.x, c.y, c.z, targetX, 1792, gPlayerSnapshot.z);
  if (bullet >= 0) StartBossScript(bullet, 52, 0);
  PlaySound(b.fireSound);
}

// Attack 3: trail emitters sent at the player.
void Boss05Trails(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!IsMultiple(b.frameCount, Boss05Period(2))) return;
  const BossPoint aim = PlayerAimPoint();
  const int emitter = SpawnObjectToward(OBJ_TRAIL_EMITTER, 4, c.x, c.y, c.z, aim.x, aim.y, aim.z);
  if (ObjectSlot* e = SlotAt(emitter)) {
    e->speed = 32;
    StartBossScript(emitter, 51, 0);
  }
  PlaySound(b.fireSound);
}

// The opening wait of attacks 2 and 3: the clock runs, and from 60 on the
// boss can be hurt and fires. Whether it fires now.
bool Boss05OpeningOver(ObjectSlot& b) {
  if (!RunAttackClock(b, 60)) return false;
  b.guard = GUARD_NONE;
  return true;
}

// Attack 1, after a second's wait: the descenders, whose depth step grows
// with the bullet speed.
void Boss05DescenderAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  const int tripled = WrapMul(gBulletSpeed, 3);
  const int depthStep = tripled > 1 ? tripled : 1;
  if (!RunAttackClock(*b)) return;
  Boss05Descenders(slot, c, depthStep);
  if (BossPhaseThresholdReached(*b)) RunFullPhaseChange(slot, kBoss05IntoSteered);
}

void Boss05SteeredAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (Boss05OpeningOver(*b)) Boss05Steered(slot, c);
  if (BossPhaseThresholdReached(*b)) RunFullPhaseChange(slot, kBoss05IntoTrails);
}

void Boss05TrailAttack(int slot, const BossPoint& c) {
  if (Boss05OpeningOver(gObjectSlots[slot])) Boss05Trails(slot, c);
}

// ---------------------------------------------------------------- the arm

// The elbow or the hand: drifts around its anchor and lays the four links
// between itself and the anchor on the line.
void PlaceArmJoint(ObjectSlot& joint, const ObjectSlot& carrier) {
  if (IsMultiple(joint.frameCount, 60)) {
    const int driftX = GetRandomUpTo(180);
    const int driftY = GetRandomUpTo(180);
    joint.velX = driftX - 90;
    joint.velY = driftY - 90;
    joint.velZ = 0;
  } else if (SafeMod(joint.frameCount, 60) == 30) {
    joint.velX = joint.velY = joint.velZ = 0;
  }
  joint.save0 = ClampInt(WrapAdd(joint.save0, joint.velX), -kDriftLimit, kDriftLimit);
  joint.save1 = ClampInt(WrapAdd(joint.save1, joint.velY), -kDriftLimit, kDriftLimit);

  int anchorX = 0;
  int anchorY = 0;
  int firstLink = 0;  // the link next to the joint; the others run toward the anchor
  if (joint.state == LINK_ELBOW) {
    anchorX = WrapAdd(carrier.x, kElbowDX);
    anchorY = WrapAdd(carrier.y, kElbowDY);
    joint.z = WrapSub(carrier.z, 6);
    firstLink = ARM_ELBOW_COLUMN - 1;
  } else {
    const ObjectSlot* elbow = SlotAt(gBossWork[BOSS_WORK_SLOTS][ARM_ELBOW_COLUMN]);
    if (elbow == nullptr) return;
    anchorX = elbow->x;
    anchorY = elbow->y;
    joint.z = WrapSub(carrier.z, 11);
    firstLink = ARM_HAND_COLUMN - 1;
  }
  joint.x = WrapAdd(anchorX, joint.save0);
  joint.y = WrapAdd(anchorY, joint.save1);

  const int stepX = SafeDiv(WrapSub(anchorX, joint.x), 5);
  const int stepY = SafeDiv(WrapSub(anchorY, joint.y), 5);
  for (int k = 1; k <= 4; ++k) {
    const int column = firstLink - (k - 1);
    ObjectSlot* link = ArmLink(column);
    if (link == nullptr || link == &joint) continue;
    link->x = WrapAdd(joint.x, WrapMul(k, stepX));
    link->y = WrapAdd(joint.y, WrapMul(k, stepY));
    link->z = WrapSub(carrier.z, column);
  }
}

// The hand, while the carrier lives: a burst of aimed bullets in the first
// 20 frames of every 120, and a ground obstacle every 30 frames on the next
// of its five spots.
void HandAttacks(ObjectSlot& hand, const BossPoint& c) {
  const int k = SafeMod(hand.frameCount, 120);
  if (k > 0 && k < 20 && IsMultiple(hand.frameCount, 4)) {
    const BossPoint aim = PlayerAimPoint();
    const int bullet =
        SpawnObjectToward(hand.bulletType, gBulletSpeed, c.x, c.y, c.z, aim.x, aim.y, aim.z);
    if (bullet >= 0) PlaySound(hand.fireSound);
  }
  if (IsMultiple(hand.frameCount, 30)) {
    const int spot = SafeMod(SafeDiv(hand.frameCount, 30), 5);
    CreateObject(OBJ_OBSTACLE_2, kDropX[spot < 0 ? spot + 5 : spot], 0, gSpawnZ);
  }
}

}  // namespace

const BossAttackList gBoss05Attacks{.boss = BOSS05_ROW,
                                    .rows = kBoss05AttackRows,
                                    .count = static_cast<int>(std::size(kBoss05AttackRows)),
                                    .opening = 0};

int UpdateBoss05(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (RunBossDeathIfGone(slot, OBJ_BOSS05, Bullets(OBJ_TRAIL_EMITTER))) return 0;
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case BOSS05_RIDING:
      if (const ObjectSlot* carrier = LiveCarrier()) {
        b->x = WrapAdd(carrier->x, kRideDX);
        b->y = WrapAdd(carrier->y, kRideDY);
        b->z = carrier->z;
      } else {
        Boss05Dismount(slot, c);
      }
      break;
    case BOSS05_WAITING: break;  // its script sets the arrival when in place
    case BOSS05_ARRIVAL: Boss05Arrive(slot, c); break;
    default: RunBossAttackOfState(gBoss05Attacks, slot, c); break;
  }
  return 0;
}

int UpdateBoss05Minion(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_BOSS05_MINION) return 0;
  ObjectSlot& link = *p;
  const BossPoint c = BossCentre(slot);
  if (BossHoldsForPlayerDown()) return 0;
  PlayPendingHitSound(slot);

  if (link.hitPoints <= 0) {
    ExplodeBossObject(slot, c.x, c.y);
    return 0;
  }

  const ObjectSlot* carrier = LiveCarrier();
  if (carrier == nullptr) {
    // The arm collapses from the carrier outward, a link every seven frames.
    link.velX = link.velY = link.velZ = 0;
    link.speed = 0;
    const ObjectSlot* before = SlotAt(link.save2);
    const bool held = before != nullptr &&
                      (before->typeCode == OBJ_LARGE_ENEMY || before->typeCode == OBJ_BOSS05_MINION);
    if (!held) {
      link.timer = WrapAdd(link.timer, 1);
      if (link.timer > 6) link.hitPoints = 0;
    }
    return 0;
  }

  if (link.state != LINK_ELBOW && link.state != LINK_HAND) return 0;
  PlaceArmJoint(link, *carrier);
  if (link.state == LINK_HAND) HandAttacks(link, c);
  return 0;
}

int UpdateTrailEmitter(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_TRAIL_EMITTER) return 0;
  const BossPoint c = BossCentre(slot);
  if (BossHoldsForPlayerDown()) return 0;
  PlayPendingHitSound(slot);
  if (p->state != 0) return 0;
  // An emitter leaves a copy of itself where it is, every update.
  const int copy = CreateObject(OBJ_TRAIL_EMITTER, c.x, c.y, c.z);
  if (ObjectSlot* t = SlotAt(copy)) {
    t->state = 1;
    t->frameBase = 1;
    StartBossScript(copy, 51, 10);
  }
  return 0;
}
