// Boss 3, guarded first by three minions, with its aimed crosses, its
// falling objects that land as obstacles and its freezing bullet scatter;
// the falling object itself; the seventeen-link first form of boss 4, whose
// leader hands over to the boss; and boss 4 with its column sweep, turning
// bar and steered bullets.
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"

namespace {

enum { BOSS03_ROW = 3, BOSS04_ROW = 4 };

// The ground line the falling objects land on.
constexpr int kGroundY = 1920;

BossPoint Offset(const BossPoint& p, int dx, int dy) {
  BossPoint q = p;
  q.x += dx;
  q.y += dy;
  return q;
}

void PlayFireSound(const ObjectSlot& b) { PlaySound(b.fireSound); }

// Every live object of the type, in slot order.
template <typename Fn>
void ForEachOfType(int type, Fn fn) {
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == type) fn(s);
  }
}

// ---------------------------------------------------------------- boss 3

// Bullets per volley of the scatter, by difficulty.
int Boss03VolleySize() {
  switch (gDifficulty) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 5;
    case 3: return 7;
    default: return 1;
  }
}

// The aimed crosses of attack 1: the offsets from the player aim point fired
// at each beat of the 60-frame cycle.
struct CrossBeat {
  int t;
  int count;
  int dx[4], dy[4];
};
const CrossBeat kBoss03Crosses[3] = {
    {0, 1, {0}, {0}},
    {4, 4, {-300, -300, 300, 300}, {-300, 300, -300, 300}},
    {8, 4, {0, 0, -500, 500}, {-500, 500, 0, 0}},
};

void Boss03Crosses(int slot, const BossPoint& c);
void Boss03Throws(int slot, const BossPoint& c);
void Boss03Scatter(int slot, const BossPoint& c);

// Boss 3's attacks. Attack 0 is fought against its three minions (state 2);
// the last minion's fall (state 3) brings attack 1 in without staging.
constexpr BossAttack kBoss03AttackRows[] = {
    {.state = 2, .seconds = 13},
    {.state = 4, .seconds = 7, .run = Boss03Crosses},
    {.state = 5, .seconds = 4, .titlePicture = 0, .cutInMotion = 0, .cutInSide = 6, .run = Boss03Throws},
    {.state = 6, .seconds = 10, .titlePicture = 1, .cutInMotion = 0, .cutInSide = 6, .run = Boss03Scatter},
};

constexpr PhaseChange kBoss03IntoThrows =
    IntoAttack(BOSS03_ROW, kBoss03AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 1,
                           .removePrevious = false});

constexpr PhaseChange kBoss03IntoScatter =
    IntoAttack(BOSS03_ROW, kBoss03AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_FALLING_OBJECT), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_TIMER, .patternClockValue = 1,
                           .removePrevious = true});

// Arrival: the three minions, each on its own part of the circling script.
void Boss03Arrive(int slot, const BossPoint& c) {
  static const int kMinionSteps[3] = {0, 30, 60};
  StartBossScript(slot, 65, 30);
  for (int col = 1; col <= 3; ++col) {
    const int minion = CreateObject(OBJ_BOSS03_MINION, c.x, c.y, c.z - 2);
    // A column whose minion could not be made names nothing, so an old
    // link left in the table cannot hold the minion phase open.
    gBossWork[BOSS_WORK_SLOTS][col] = minion;
    gBossWork[BOSS_WORK_TYPES][col] = minion >= 0 ? OBJ_BOSS03_MINION : -1;
    if (minion < 0) continue;
    StartBossScript(minion, 64, kMinionSteps[col - 1]);
    gObjectSlots[minion].frameCount = 0;
  }
  StartListedBossAttack(gBoss03Attacks, 0);
  gObjectSlots[slot].state = 2;
}

// Attack 2: a falling object every 20 frames, thrown up and sideways.
void Boss03Throw(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!IsMultiple(b.frameCount, 20)) return;
  const int thrown = CreateObject(OBJ_FALLING_OBJECT, c.x, c.y, c.z - 1);
  if (thrown < 0) return;
  const int sideways = GetRandomUpTo(64);
  const int away = GetRandomUpTo(2);
  ObjectSlot& o = gObjectSlots[thrown];
  o.velX = sideways - 32;
  o.velY = -140;
  o.velZ = -away;
  PlayFireSound(b);
}

// Attack 3, one update of the volley / freeze / release / clear cycle.
void Boss03Scatter(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  b.guard = GUARD_NONE;
  b.timer = (b.timer + 1) % 65536;

  if (b.timer >= 120 && b.timer <= 200 && IsMultiple(b.timer, 4)) {
    const int n = Boss03VolleySize();
    for (int i = 0; i < n; ++i) {
      const int tx = GetRandomUpTo(5120) - 1280;
      const int ty = GetRandomUpTo(2880) - 960;
      const BossPoint to{tx, ty, gPlayerSnapshot.z};
      const int bullet = FireAimedBullet(slot, OBJ_BULLET_4, 0, c, to, false);
      if (bullet < 0) continue;
      const int variant = GetRandomUpTo(6);
      gObjectSlots[bullet].frameBase = variant;
      if (i == 0 && b.timer == 120) gStageWork[STAGE_WORK_BOSS03_BULLET] = bullet;
    }
    PlayFireSound(b);
  }

  const int tracked = gStageWork[STAGE_WORK_BOSS03_BULLET];
  const ObjectSlot* t = SlotAt(tracked);
  const bool untrackedEnd = tracked == -1 && b.timer == 200;
  const bool trackedArrived = t != nullptr && t->z <= gPlayerPlaneZ && b.timer >= 200;
  if (untrackedEnd || trackedArrived) {
    ForEachOfType(OBJ_BULLET_4, [](ObjectSlot& s) {
      s.velX = s.velY = s.velZ = 0;
      s.frameBase = 7;
    });
    CreateObject(OBJ_BURST_RING, b.x, b.y, b.z);
    gScrollSpeedZ = 0;
    b.timer = 1000;
    gStageWork[STAGE_WORK_BOSS03_BULLET] = -1;
  }

  if (b.timer == 1100) {
    ForEachOfType(OBJ_BULLET_4, [](ObjectSlot& s) {
      const int vx = GetRandomUpTo(32);
      const int vy = GetRandomUpTo(32);
      s.velX = vx - 16;
      s.velY = vy - 16;
      s.velZ = -2;
      s.frameBase = 7;
    });
    CreateObject(OBJ_BURST_RING, b.x, b.y, b.z);
    gScrollSpeedZ = 1;
  }

  if (b.timer >= 1260) {
    ConvertObjectsToEffect(OBJ_BULLET_4);
    gScrollSpeedZ = 4;
    CreateObject(OBJ_BURST_RING, b.x, b.y, b.z);
    b.timer = 0;
  }
}

// Attack 1: aimed crosses at three beats of every second, after two seconds.
void Boss03Crosses(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  ++b->stateTimer;
  if (b->stateTimer >= 121) {
    b->guard = GUARD_NONE;
    const int t = SafeMod(b->stateTimer, 60);
    const BossPoint aim = PlayerAimPoint();
    for (const CrossBeat& beat : kBoss03Crosses) {
      if (beat.t != t) continue;
      for (int i = 0; i < beat.count; ++i) {
        FireAimedBullet(slot, OBJ_BULLET_4, 1, c, Offset(aim, beat.dx[i], beat.dy[i]), i == 0);
      }
    }
  }
  if (BossPhaseThresholdReached(*b)) {
    RunFullPhaseChange(slot, kBoss03IntoThrows);
    b->timer = 0;
  }
}

// Attack 2: the throws, for at most a minute.
void Boss03Throws(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  b->guard = GUARD_NONE;
  Boss03Throw(slot, c);
  ++b->timer;
  if (BossPhaseThresholdReached(*b) || b->timer > 3600) {
    RunFullPhaseChange(slot, kBoss03IntoScatter);
    gStageWork[STAGE_WORK_BOSS03_BULLET] = -1;
  }
}

}  // namespace

const BossAttackList gBoss03Attacks{
    .boss = BOSS03_ROW, .rows = kBoss03AttackRows, .count = static_cast<int>(std::size(kBoss03AttackRows))};

int UpdateBoss03(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (b->typeCode != OBJ_BOSS03) {
    gScrollSpeedZ = 4;
    RunBossDeathIfGone(slot, OBJ_BOSS03, Bullets(OBJ_BULLET_4));
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case 1:
      Boss03Arrive(slot, c);
      [[fallthrough]];
    case 2:
      if (LiveBossPart(1) < 0) {
        for (int col = 2; col <= 3; ++col) {
          const int minion = LiveBossPart(col);
          if (minion >= 0) gObjectSlots[minion].hitPoints = 0;
        }
        b->state = 3;
        b->stateTimer = 0;
      }
      break;
    case 3:
      RunLightPhaseChange(BOSS03_ROW, 1, Bullets(OBJ_BULLET_2));
      StartBossScript(slot, 65, 60);
      b->state = 4;
      b->stateTimer = 0;
      b->guard = GUARD_BOUNCE_BLINK;
      b->frameCount = 0;
      SpawnBossSparks(slot, c);
      break;
    default: RunBossAttackOfState(gBoss03Attacks, slot, c); break;
  }
  return 0;
}

// ---------------------------------------------------------------- falling object

int UpdateFallingObject(int slot) {
  ObjectSlot* o = SlotAt(slot);
  if (o == nullptr || o->typeCode != OBJ_FALLING_OBJECT) return 0;
  if (o->state == 2) return UpdateWorldObject(slot);

  o->spriteAngle = NormalizeAngle(WrapAdd(o->spriteAngle, o->spriteSpin));
  if (BossHoldsForPlayerDown()) return 0;
  if (!StepBossAnimation(*o)) {
    RemoveBossObject(slot);
    return 0;
  }
  if (o->hitClass != HIT_CLASS_NONE) MoveObjectInDepth(slot);
  o->heading = NormalizeAngle(WrapAdd(o->heading, o->turnRate));
  o->velY = WrapAdd(o->velY, 4);

  if (o->state == 0 && o->velY >= 0) o->state = 1;
  if (o->state == 1) {
    if (o->scale < 1.0) {
      o->scale = RAdd(o->scale, 0.1);
    } else {
      const int height = ImageSetFor(o->imageSet).height;
      if (WrapAdd(o->y, height) >= kGroundY) {
        o->y = kGroundY - height;
        o->velX = o->velY = o->velZ = 0;
        o->scale = 1.0;
        o->frameBase = 1;
        o->state = 2;
        o->guard = GUARD_BOUNCE_BLINK;
      }
    }
  }

  if (o->z < 0 || o->z > gFarZ || o->frameCount > 600) RemoveBossObject(slot);
  return 0;
}

// ---------------------------------------------------------------- boss 4

namespace {

// The column sweep of attack 1: the column fired at each offset of the
// 240-frame cycle (no column 5 on the way back).
struct SweepColumn {
  int offset, column;
};
const SweepColumn kBoss04Sweep[12] = {
    {0, 0},   {15, 1},  {30, 2},  {45, 3},  {60, 4},  {75, 5},
    {120, 8}, {135, 7}, {150, 6}, {165, 4}, {180, 3}, {195, 2},
};

void Boss04Sweep(int slot, const BossPoint& c);
void Boss04Bar(int slot, const BossPoint& c);
void Boss04Steered(int slot, const BossPoint& c);

// Boss 4's attacks. Attack 0 is its first form's: stage 4's event starts it
// as it brings the form in. The boss itself opens with attack 1.
constexpr BossAttack kBoss04AttackRows[] = {
    {.seconds = 15},
    {.state = 4, .seconds = 6, .run = Boss04Sweep},
    {.state = 5, .seconds = 20, .titlePicture = 0, .cutInMotion = 0, .cutInSide = 6, .run = Boss04Bar},
    {.state = 6, .seconds = 4, .titlePicture = 1, .cutInMotion = 0, .cutInSide = 6, .run = Boss04Steered},
};

constexpr PhaseChange kBoss04IntoBar =
    IntoAttack(BOSS04_ROW, kBoss04AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_5), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false});

// The last attack is fought on the half the boss has left.
constexpr PhaseChange kBoss04IntoSteered =
    IntoAttack(BOSS04_ROW, kBoss04AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4, OBJ_BULLET_5), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 1,
                           .removePrevious = true});

// One column of six bullets at x = column * 360, one sound for the column.
void Boss04FireColumn(int slot, const BossPoint& c, int column) {
  for (int i = 0; i < 6; ++i) {
    const BossPoint to{column * 360, i * 360, gPlayerSnapshot.z};
    FireAimedBullet(slot, OBJ_BULLET_5, 4, c, to, false);
  }
  PlayFireSound(gObjectSlots[slot]);
}

// The bar of seven bullets through the field centre at angle a.
void Boss04FireBar(int slot, const BossPoint& c, int a) {
  const int pz = gPlayerSnapshot.z;
  FireAimedBullet(slot, OBJ_BULLET_4, 0, c, BossPoint{FIELD_CENTRE_X, FIELD_CENTRE_Y, pz});
  for (int i = 1; i <= 3; ++i) {
    const double r = static_cast<double>(i);
    const int dx = RToInt(RMul(RMul(r, gSinTable[a]), 400.0));
    const int dy = RToInt(RMul(RMul(-r, gCosTable[a]), 400.0));
    const BossPoint ends[2] = {{FIELD_CENTRE_X + dx, FIELD_CENTRE_Y + dy, pz},
                               {FIELD_CENTRE_X - dx, FIELD_CENTRE_Y - dy, pz}};
    for (const BossPoint& to : ends) {
      const int bullet = FireAimedBullet(slot, OBJ_BULLET_5, i, c, to, false);
      if (bullet < 0) continue;
      gObjectSlots[bullet].spriteAngle = a;
      gObjectSlots[bullet].spriteSpin = 0;
    }
  }
}

// Attack 1: the column sweep, across and back every four seconds.
void Boss04Sweep(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  ++b->stateTimer;
  if (b->stateTimer >= 120) {
    b->guard = GUARD_NONE;
    const int k = SafeMod(b->frameCount, 240);
    for (const SweepColumn& s : kBoss04Sweep) {
      if (s.offset == k) Boss04FireColumn(slot, c, s.column);
    }
  }
  if (BossPhaseThresholdReached(*b)) {
    RunFullPhaseChange(slot, kBoss04IntoBar);
    b->save2 = 0;
  }
}

// Attack 2: the turning bar, faster with the bullet speed.
void Boss04Bar(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  ++b->stateTimer;
  if (b->stateTimer >= 120) {
    b->guard = GUARD_NONE;
    const int step = gBulletSpeed / 2 > 1 ? gBulletSpeed / 2 : 1;
    b->save2 = NormalizeAngle(WrapAdd(b->save2, step));
    if (IsMultiple(b->frameCount, 16)) Boss04FireBar(slot, c, b->save2);
  }
  if (BossPhaseThresholdReached(*b)) RunFullPhaseChange(slot, kBoss04IntoSteered);
}

// Attack 3: steered bullets, each on its own entry of script 59.
void Boss04Steered(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  b->guard = GUARD_NONE;
  const int n = 10 - gBulletSpeed > 2 ? 10 - gBulletSpeed : 2;
  if (IsMultiple(b->frameCount, n)) {
    const int steered = CreateObject(OBJ_STEERED_BULLET, c.x, c.y, c.z);
    if (steered >= 0) {
      // Script 59's entries are the even steps 10..82.
      const int entry = GetRandomUpTo(36);
      StartBossScript(steered, 59, 10 + 2 * entry);
    }
    PlayFireSound(*b);
  }
}

}  // namespace

const BossAttackList gBoss04Attacks{.boss = BOSS04_ROW,
                                    .rows = kBoss04AttackRows,
                                    .count = static_cast<int>(std::size(kBoss04AttackRows)),
                                    .opening = 0};

int UpdateBoss04FirstForm(int slot) {
  ObjectSlot* f = SlotAt(slot);
  if (f == nullptr) return 0;
  if (f->typeCode != OBJ_BOSS04_FIRST_FORM) {
    if (slot == gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]) {
      RunFirstFormHandOver(slot, OBJ_BOSS04_FIRST_FORM, f->bulletType, true, OBJ_BOSS04, 0, 0, 60, 0,
                           nullptr);
    }
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);
  f->x = WrapAdd(f->x, WrapMul(gPanSpeedX, 8));

  if (f->state == 0) {
    f->frameBase = f->velZ > 0 ? 1 : 0;
    const int k = SafeMod(f->frameCount, 120);
    if (f->velZ < 0 && f->z > 100 && k > 0 && k < 40 && IsMultiple(f->frameCount, 8)) {
      if (gBulletSpeed <= 4) ++gBulletSpeed;
      const BossPoint aim = PlayerAimPoint();
      const int bullet =
          SpawnObjectToward(f->bulletType, gBulletSpeed, c.x, c.y, c.z, aim.x, aim.y, aim.z);
      if (bullet >= 0) PlayFireSound(*f);
    }
  } else if (f->state == 1) {
    const ObjectSlot* leader = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
    if (leader == nullptr || leader->typeCode != OBJ_BOSS04_FIRST_FORM) {
      f->velX = f->velY = f->velZ = 0;
      f->speed = 0;
      f->scriptIndex = 0;
      f->scriptStep = -1;
      f->scriptWait = 999;
    }
    const ObjectSlot* before = SlotAt(f->save2);
    if (before == nullptr || before->typeCode != OBJ_BOSS04_FIRST_FORM) {
      ++f->timer;
      if (f->timer > 6) f->hitPoints = 0;
    }
  }
  return 0;
}

int UpdateBoss04(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (RunBossDeathIfGone(slot, OBJ_BOSS04, Bullets(OBJ_STEERED_BULLET))) return 0;
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case 1:
      StartListedBossAttack(gBoss04Attacks, 1);
      StartBossScript(slot, 60, 20);
      b->state = 4;
      b->stateTimer = 0;
      b->frameCount = 120;
      b->guard = GUARD_BOUNCE_BLINK;
      SpawnBossSparks(slot, c);
      break;
    default: RunBossAttackOfState(gBoss04Attacks, slot, c); break;
  }
  return 0;
}
