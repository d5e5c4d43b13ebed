// Boss 17 and the time stop. Its weapon is the knife, which flies in depth
// turned along its path. In the final stage it fights three attacks: a
// stream of knives that sweeps across the field at the player's height
// while drifting minions fire; then, twice, the time stop: a spray of
// bullets that stands still when time stops, knives laid around the boss
// aimed at the player (twice as many in the last attack), and everything
// moving again at once when time runs on. As the mid-boss of stage 17 it
// fights two others: a stream of knives sweeping down the player's column,
// and a hail of slow bullets.
//
// Time stands still while gFreezeFlag is set: the update pass then updates
// only the boss and its effects (see IsFreezeExempt). The boss sets the
// flag at one point of each 420-update cycle and clears it 120 updates
// later, at its change into the last attack and at its death.
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "core/update_pass.h"
#include "platform/platform.h"

namespace {

enum { BOSS17_ROW = 17 };

// Boss 17's states.
enum {
  BOSS17_ENTERING = 0,
  BOSS17_ARRIVED = 1,
  BOSS17_SWEEP = 4,           // attack 1
  BOSS17_TIME_STOP = 5,       // attack 2
  BOSS17_DOUBLE_STOP = 6,     // attack 3
  BOSS17_MID_APPROACH = 50,   // stage 17: the approach
  BOSS17_COLUMN = 51,         // attack 4
  BOSS17_HAIL = 52,           // attack 5
};

// The opening waits: the phase clock starts this far below 0.
constexpr int kShortWait = -60;
constexpr int kLongWait = -120;

// The cycle of the time-stop attacks and its beats.
constexpr int kCycle = 420;
constexpr int kSprayEnd = 60;       // t 0..59: the spray
constexpr int kStopAt = 60;         // time stops
constexpr int kKnivesFrom = 120;    // t 120..149: knives laid out
constexpr int kKnivesEnd = 150;
constexpr int kResumeAt = 180;      // time runs on

// Attack 1: the minions come out every 360 updates of the clock.
constexpr int kMinionPeriod = 360;
constexpr int kMinionSteps[4] = {50, 55, 60, 65};
constexpr int kBoss17Script = 14;

// The sweeps move the stream's target this far per knife.
constexpr int kSweepStep = 320;

// Knife and bullet pictures of each pattern.
constexpr int kSweepKnife = 6;
constexpr int kSprayBullet = 3;
constexpr int kSpraySpin = 5;
constexpr int kAimedKnife = 0;
constexpr int kScatterKnife = 12;
constexpr int kColumnKnife = 0;
constexpr int kHailBullet = 1;

void SweepAttack(int slot, const BossPoint& c);
void TimeStopAttack(int slot, const BossPoint& c);
void DoubleStopAttack(int slot, const BossPoint& c);
void ColumnAttack(int slot, const BossPoint& c);
void HailAttack(int slot, const BossPoint& c);

// Boss 17's attacks; it has no attack 0. Attacks 1 to 3 are its own
// stage's, started by the boss when it has arrived; 4 and 5 are stage
// 17's, whose event starts attack 4 as it brings the boss in (its script
// ends the approach, state 50, in state 51). The time-stop attacks show
// their cut-in in its second picture after the change.
constexpr BossAttack kBoss17AttackRows[] = {
    {},
    {.state = BOSS17_SWEEP, .seconds = 11, .run = SweepAttack},
    {.state = BOSS17_TIME_STOP, .seconds = 8, .titlePicture = 3, .cutInMotion = 0, .cutInSide = 6,
     .run = TimeStopAttack},
    {.state = BOSS17_DOUBLE_STOP, .seconds = 10, .titlePicture = 4, .cutInMotion = 0, .cutInSide = 6,
     .run = DoubleStopAttack},
    {.state = BOSS17_COLUMN, .seconds = 9, .run = ColumnAttack},
    {.state = BOSS17_HAIL, .seconds = 5, .titlePicture = 2, .run = HailAttack},
};

constexpr PhaseChange kIntoTimeStop = WithoutCutIn(
    IntoAttack(BOSS17_ROW, kBoss17AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_1, OBJ_ENEMY_1, OBJ_BOSS17_BULLET),
                           .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT,
                           .patternClockValue = 0,
                           .removePrevious = false,
                           .phaseClock = kLongWait}));

// The last attack is fought on what is left; the stop's dressing goes.
constexpr PhaseChange kIntoDoubleStop = WithoutCutIn(
    IntoAttack(BOSS17_ROW, kBoss17AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_5, OBJ_BOSS17_BULLET),
                           .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_NONE,
                           .patternClockValue = 0,
                           .removePrevious = true,
                           .phaseClock = kLongWait,
                           .alsoRemoveEntry = STAGE_WORK_ATTACK_EFFECT,
                           .alsoRemoveType = OBJ_STAGE_BOUND_EFFECT}));

constexpr PhaseChange kIntoHail =
    IntoAttack(BOSS17_ROW, kBoss17AttackRows, 5,
               PhaseChange{.bullets = Bullets(OBJ_BOSS17_BULLET),
                           .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_NONE,
                           .patternClockValue = 0,
                           .removePrevious = false,
                           .phaseClock = kShortWait});

// Half and a quarter of the bullet speed, each at least 1.
int AtLeastOne(int v) { return v > 1 ? v : 1; }

// The tint that stays over the field for the attack; its slot goes into
// gStageWork (a failed creation keeps the entry as it was).
void SpawnAttackEffect() {
  const int effect = CreateObject(OBJ_STAGE_BOUND_EFFECT, FIELD_CENTRE_X, FIELD_CENTRE_Y, 500);
  ObjectSlot* e = SlotAt(effect);
  if (e == nullptr) return;
  e->state = 1;  // drawn flat on the screen
  e->layer = 25;
  e->subState = gStageNumber;
  e->scale = 1.8;
  e->alpha = 64;
  gStageWork[STAGE_WORK_ATTACK_EFFECT] = effect;
}

// One phase change, then the cut-in of the attack's row (in its second
// picture) when it has one, and the tint.
void ChangeAttack(int slot, const PhaseChange& change) {
  RunFullPhaseChange(slot, change);
  const BossAttack* attack = BossAttackRow(gBoss17Attacks, change.nextAttack);
  if (attack != nullptr && attack->cutInMotion >= 0) {
    ObjectSlot* cut = SlotAt(SpawnCutIn(attack->cutInMotion, attack->cutInSide));
    if (cut != nullptr) cut->frameBase = 1;
  }
  SpawnAttackEffect();
}

// Advances the phase clock; whether it has reached 0 (the attack runs).
bool ClockRuns(ObjectSlot& b) {
  b.stateTimer = WrapAdd(b.stateTimer, 1);
  return b.stateTimer >= 0;
}

// A thrown knife remembers the point one step behind it, so that it is
// drawn stretched along its path from its first picture on.
void MarkKnifeOrigin(ObjectSlot& k) {
  k.save0 = WrapSub(k.x, k.velX);
  k.save1 = WrapSub(k.y, k.velY);
  k.save2 = WrapSub(k.z, k.velZ);
}

void Arrive(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  StartListedBossAttack(gBoss17Attacks, 1);
  b.state = BOSS17_SWEEP;
  b.stateTimer = kShortWait;
  b.frameCount = 0;
  SpawnBossSparks(slot, c);
  SpawnBossMagicCircle(slot, c, c.z, 0, 0, 2.0);
  b.save0 = 0;
  b.save1 = PlayerAimPoint().y;
  b.save2 = 1;
}

// Attack 1's four drifting minions, each firing at the player after its
// own random wait; one that cannot be made leaves the others be.
void SendMinions(const BossPoint& c) {
  for (int step : kMinionSteps) {
    const int minion = CreateObject(OBJ_ENEMY_1, c.x, c.y, c.z);
    ObjectSlot* m = SlotAt(minion);
    if (m == nullptr) continue;
    m->guard = GUARD_INTANGIBLE;
    const int wait = GetRandomUpTo(30);
    m->fireCountdown = wait + 30;
    m->animFrames = 1;
    m->animPeriod = 900;
    m->animLoop = 1;
    StartBossScript(minion, kBoss17Script, step);
  }
}

// Attack 1: knives toward a point that sweeps across the field's width at
// the player's height and back; at each end it takes the player's height
// again.
void Sweep(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (SafeMod(b.stateTimer, kMinionPeriod) == 0) SendMinions(c);
  if (!IsMultiple(b.frameCount, 6)) return;
  FireAimedBullet(slot, OBJ_BOSS17_BULLET, kSweepKnife, c, BossPoint{b.save0, b.save1, gPlayerSnapshot.z});
  b.save0 = WrapAdd(b.save0, WrapMul(kSweepStep, b.save2));
  if (b.save0 < 0 || b.save0 > FIELD_WIDTH) {
    b.save0 = b.save0 < 0 ? 0 : FIELD_WIDTH;
    b.save1 = PlayerAimPoint().y;
    b.save2 = WrapNeg(b.save2);
  }
}

// A random point of the wide field around the view: x in -2560..5120,
// y in -1920..1920 (x drawn first).
BossPoint WidePoint(int z) {
  const int x = GetRandomUpTo(7680);
  const int y = GetRandomUpTo(3840);
  return BossPoint{x - 2560, y - 1920, z};
}

// The time-stop attacks, one update of the 420-update cycle.
void TimeStop(int slot, const BossPoint& c, bool secondKnife) {
  ObjectSlot& b = gObjectSlots[slot];
  b.guard = GUARD_NONE;
  const int s2 = AtLeastOne(gBulletSpeed / 2);
  const int s4 = AtLeastOne(gBulletSpeed / 4);
  const int t = SafeMod(b.stateTimer, kCycle);
  if (t < kSprayEnd) {
    const BossPoint to = WidePoint(gPlayerSnapshot.z);
    PlaySound(b.fireSound);
    const int bullet = SpawnObjectToward(OBJ_BULLET_5, s2, c.x, c.y, c.z, to.x, to.y, to.z);
    if (ObjectSlot* s = SlotAt(bullet)) {
      s->frameBase = kSprayBullet;
      s->spriteSpin = kSpraySpin;
    }
  } else if (t == kStopAt) {
    gFreezeFlag = 1;
    CreateObject(OBJ_BURST_RING, b.x, b.y, b.z);
  } else if (t >= kKnivesFrom && t < kKnivesEnd) {
    const BossPoint from = WidePoint(0);
    const int d = GetRandomUpTo(150);
    const BossPoint aim = PlayerAimPoint();
    const int knife = SpawnObjectToward(OBJ_BOSS17_BULLET, s4, from.x, from.y, WrapAdd(WrapSub(b.z, d), 50),
                                        aim.x, aim.y, aim.z);
    if (ObjectSlot* k = SlotAt(knife)) {
      k->frameBase = kAimedKnife;
      MarkKnifeOrigin(*k);
      PlaySound(b.fireSound);
    }
    if (secondKnife) {
      const BossPoint from2 = WidePoint(0);
      const int d2 = GetRandomUpTo(100);
      const int tx = GetRandomUpTo(FIELD_WIDTH);
      const int ty = GetRandomUpTo(FIELD_HEIGHT);
      const int second = SpawnObjectToward(OBJ_BOSS17_BULLET, s4, from2.x, from2.y,
                                           WrapAdd(WrapSub(b.z, d2), 50), tx, ty, gPlayerSnapshot.z);
      if (ObjectSlot* k = SlotAt(second)) {
        k->frameBase = kScatterKnife;
        MarkKnifeOrigin(*k);
      }
    }
  } else if (t == kResumeAt) {
    gFreezeFlag = 0;
    CreateObject(OBJ_BURST_RING, b.x, b.y, b.z);
  }
}

// Attack 4: knives toward a point that sweeps down the field's height in
// the player's column and back; each turn takes the player's column again.
void Column(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  b.guard = GUARD_NONE;
  if (!IsMultiple(b.frameCount, 4)) return;
  const int s2 = AtLeastOne(gBulletSpeed / 2);
  const int knife = SpawnObjectToward(OBJ_BOSS17_BULLET, s2, c.x, c.y, c.z, b.save0, b.save1, gPlayerSnapshot.z);
  if (ObjectSlot* k = SlotAt(knife)) {
    k->frameBase = kColumnKnife;
    PlaySound(b.fireSound);
  }
  b.save1 = WrapAdd(b.save1, WrapMul(kSweepStep, b.save2));
  if (b.save1 < 0 || b.save1 > FIELD_HEIGHT) {
    b.save1 = b.save1 < 0 ? 0 : FIELD_HEIGHT;
    b.save0 = PlayerAimPoint().x;
    b.save2 = WrapNeg(b.save2);
  }
}

// One slow bullet of the hail toward (x, y) on the player's plane; its
// slot or -1.
int HailBullet(const BossPoint& c, int x, int y) {
  const int bullet = SpawnObjectToward(OBJ_BULLET_5, 1, c.x, c.y, c.z, x, y, gPlayerSnapshot.z);
  if (ObjectSlot* s = SlotAt(bullet)) s->frameBase = kHailBullet;
  return bullet;
}

// Attack 5: every 8 updates three slow bullets, toward the wide field,
// the field and two screens' width around it, and the field itself.
void Hail(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  b.guard = GUARD_NONE;
  if (!IsMultiple(b.frameCount, 8)) return;
  const BossPoint wide = WidePoint(0);
  if (HailBullet(c, wide.x, wide.y) >= 0) PlaySound(b.fireSound);
  const int x2 = GetRandomUpTo(5120);
  const int y2 = GetRandomUpTo(FIELD_HEIGHT);
  HailBullet(c, x2 - 1280, y2);
  const int x3 = GetRandomUpTo(FIELD_WIDTH);
  const int y3 = GetRandomUpTo(FIELD_HEIGHT);
  HailBullet(c, x3, y3);
}

void SweepAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!ClockRuns(b)) return;
  Sweep(slot, c);
  if (BossPhaseThresholdReached(b)) ChangeAttack(slot, kIntoTimeStop);
}

void TimeStopAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!ClockRuns(b)) return;
  TimeStop(slot, c, false);
  if (BossPhaseThresholdReached(b)) {
    gFreezeFlag = 0;  // the last attack begins with time running
    ChangeAttack(slot, kIntoDoubleStop);
  }
}

void DoubleStopAttack(int slot, const BossPoint& c) {
  if (ClockRuns(gObjectSlots[slot])) TimeStop(slot, c, true);
}

void ColumnAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!ClockRuns(b)) return;
  Column(slot, c);
  if (BossPhaseThresholdReached(b)) {
    ChangeAttack(slot, kIntoHail);
    b.save2 = 0;
  }
}

void HailAttack(int slot, const BossPoint& c) {
  if (ClockRuns(gObjectSlots[slot])) Hail(slot, c);
}

}  // namespace

const BossAttackList gBoss17Attacks{.boss = BOSS17_ROW,
                                    .rows = kBoss17AttackRows,
                                    .count = static_cast<int>(std::size(kBoss17AttackRows)),
                                    .opening = 4};

int UpdateBoss17(int slot) {
  const ObjectSlot* gone = SlotAt(slot);
  if (gone == nullptr) return -1;
  if (gone->typeCode != OBJ_BOSS17) {
    // No stop outlasts the boss; its tint goes with it.
    RemoveStageWorkObject(STAGE_WORK_ATTACK_EFFECT, OBJ_STAGE_BOUND_EFFECT);
    gFreezeFlag = 0;
  }
  if (RunBossDeathIfGone(slot, OBJ_BOSS17, Bullets(OBJ_BULLET_5, OBJ_BOSS17_BULLET))) return -1;
  if (BossHoldsForPlayerDown()) return -1;
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint c = BossCentre(slot);
  switch (b.state) {
    case BOSS17_ARRIVED: Arrive(slot, c); break;
    case BOSS17_MID_APPROACH:
      b.save0 = PlayerAimPoint().x;
      b.save1 = 0;
      b.save2 = 1;
      break;
    default: RunBossAttackOfState(gBoss17Attacks, slot, c); break;
  }
  return 0;
}
