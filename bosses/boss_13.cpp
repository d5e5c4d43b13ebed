// Boss 13: it comes without a first form and opens behind three rings of
// six minions each that turn around it, widen every four seconds and cannot
// be locked on to. With the rings shot down it moves up and back and fights
// three attacks: walls of bullets closing in from both sides of a random
// column, rows of pillars rising from the ground with one gap while the
// world scrolls at the bullet speed, and a stream of bullets with drifting
// sparks under a looping engine sound. The pillars rise by themselves once
// they come near.
#include <initializer_list>
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "core/view.h"
#include "platform/platform.h"

namespace {

enum { BOSS13_ROW = 13 };

// Boss 13's states.
enum {
  BOSS13_CREATED = 0,
  BOSS13_RINGS = 1,
  BOSS13_MOVING = 3,
  BOSS13_WALLS = 4,
  BOSS13_PILLARS = 5,
  BOSS13_BEFORE_STREAM = 6,
  BOSS13_STREAM = 7,
  BOSS13_START_WALLS = 10,
};

// The minions' slots, minion j in column j of this row (-1 once gone).
enum { MINION_ROW = 1, MINION_COUNT = 18 };

// The pillar's states.
enum { PILLAR_WAITING = 0, PILLAR_RISING = 1, PILLAR_RISEN = 2, PILLAR_GAP = 3 };
constexpr int kPillarRiseDepth = 500;
constexpr int kPillarRiseFrames = 10;
constexpr int kPillarRiseStep = 160;
constexpr int kPillarsPerRow = 6;
constexpr int kPillarDepth = 400;

void Boss13Rings(int slot, const BossPoint& c);
void Boss13WallAttack(int slot, const BossPoint& c);
void Boss13PillarAttack(int slot, const BossPoint& c);
void Boss13StreamOpening(int slot, const BossPoint& c);

// Boss 13's attacks; it starts attack 0 itself when it is made. Attack 3
// opens with a two-second wait (state 6) and streams in state 7.
constexpr BossAttack kBoss13AttackRows[] = {
    {.state = BOSS13_RINGS, .seconds = 30, .run = Boss13Rings},
    {.state = BOSS13_WALLS, .seconds = 5, .run = Boss13WallAttack},
    {.state = BOSS13_PILLARS, .seconds = 17, .titlePicture = 0, .cutInMotion = 4, .cutInSide = 7,
     .run = Boss13PillarAttack},
    {.state = BOSS13_BEFORE_STREAM, .seconds = 22, .titlePicture = 1, .cutInMotion = 4, .cutInSide = 7,
     .run = Boss13StreamOpening},
};

constexpr PhaseChange kBoss13IntoPillars =
    IntoAttack(BOSS13_ROW, kBoss13AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false});

// The last attack is fought on the half the boss has left; the pillars
// pop with the bullets.
constexpr PhaseChange kBoss13IntoStream =
    IntoAttack(BOSS13_ROW, kBoss13AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4, OBJ_SIDE_EXTENDING_PART), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 1,
                           .removePrevious = true});

// The engine sound of the last attack.
int EngineLoop() { return gSoundHandles[SE_MECHA_LOOP]; }

// ---------------------------------------------------------------- attack 0

// The rings of minions around the boss at its centre and depth.
void SpawnMinions(int slot, const BossPoint& c) {
  for (int j = 0; j < MINION_COUNT; ++j) gBossWork[MINION_ROW][j] = -1;
  for (int j = 0; j < MINION_COUNT; ++j) {
    const int m = CreateObject(OBJ_BOSS13_MINION, c.x, c.y, c.z);
    ObjectSlot* minion = SlotAt(m);
    if (minion == nullptr) return;
    minion->save0 = slot;
    minion->save1 = OBJ_BOSS13;
    minion->save2 = j;
    minion->guard = GUARD_NONE;
    StartBossScript(m, 0, 0);
    minion->lockState = 3;  // never taken by the lock-on search
    gBossWork[MINION_ROW][j] = m;
  }
}

// Widens the rings from 1.0 to 5.0 in 20 frames of every 240 and lets them
// shrink back in 200; the radius in thousandths.
void StepRingRadius(ObjectSlot& b, int s) {
  const int k = SafeMod(s, 240);
  if (k == 180) b.subState = 200;
  if (k == 200) b.subState = -20;
  b.timer = WrapAdd(b.timer, b.subState);
  if (b.timer < 1000) {
    b.timer = 1000;
    b.subState = 0;
  }
}

// Places the minions still alive on their rings: the middle ring at the
// full radius, the upper and lower ones at half of it turning the other
// way, a full turn every 60 frames. How many were alive.
int PlaceMinions(const ObjectSlot& b, const BossPoint& c, int s) {
  const double g = RMul(static_cast<double>(b.timer), 0.001);
  int o = SafeMod(s, 60);
  int alive = 0;
  for (int j = 0; j < MINION_COUNT; ++j) {
    o = SafeMod(WrapAdd(o, 10), 60);
    int& entry = gBossWork[MINION_ROW][j];
    if (entry < 0) continue;
    ObjectSlot* m = SlotAt(entry);
    if (m == nullptr || m->typeCode != OBJ_BOSS13_MINION) {
      entry = -1;
      continue;
    }
    int rowOffset = 0;
    int index = o;
    double factor = 1.0;
    if (j < 6 || j >= 12) {
      rowOffset = j < 6 ? -400 : 400;
      index = 59 - o;
      factor = 0.5;
    }
    const double px = RMul(RMul(static_cast<double>(gBossWork[BOSS_WORK_PATH_X][index]), factor), g);
    const double pz = RMul(RMul(static_cast<double>(gBossWork[BOSS_WORK_PATH_Z][index]), factor), g);
    m->x = RToInt(RAdd(static_cast<double>(c.x), px));
    m->y = WrapAdd(c.y, rowOffset);
    m->z = RToInt(RAdd(static_cast<double>(b.z), pz));
    ++alive;
  }
  return alive;
}

// Attack 0: the rings turn; after the first 120 frames a line of bullets
// every 30, and once every minion is down the boss moves on.
void Boss13Rings(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const int s = b.stateTimer;
  StepRingRadius(b, s);
  const int alive = PlaceMinions(b, c, s);
  if (!RunAttackClock(b, 120)) return;
  if (IsMultiple(b.stateTimer, 30)) {
    const BossPoint aim = PlayerAimPoint();
    SpawnVolleyToward(OBJ_BULLET_4, 1, gBulletSpeed, c.x, c.y, c.z, aim.x, aim.y, aim.z, 0, 10);
    PlaySound(b.fireSound);
  }
  if (alive != 0) return;
  CaptureBossAttack();
  ConvertObjectsToEffect(OBJ_BULLET_4);
  StartBossScript(slot, 25, 10);
  b.state = BOSS13_MOVING;
  b.frameCount = 0;
  b.stateTimer = 0;
  SpawnBossMagicCircle(slot, c, b.z, 355, 0, 1.0);
}

// ---------------------------------------------------------------- attacks 1-3

// Attack 1: every 150 frames, for each depth step from the bullet speed
// down to 1, a wall of six bullets toward each side of a random column u,
// 320 farther out for each step: the slower walls land last, nearest u.
void Boss13Walls(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (SafeMod(b.stateTimer, 150) != 60) return;
  const int u = WrapAdd(GetRandomUpTo(1760), 400);
  const int pz = gPlayerSnapshot.z;
  for (int n = gBulletSpeed; n >= 1; --n) {
    for (int side : {1, -1}) {
      const int tx = WrapAdd(u, WrapMul(side, WrapMul(320, n)));
      for (int i = 0; i < 6; ++i) {
        const int bullet = SpawnObjectToward(OBJ_BULLET_4, n, c.x, c.y, c.z, tx, 360 * i, pz);
        if (ObjectSlot* o = SlotAt(bullet)) o->frameBase = 0;
      }
    }
  }
  PlaySound(b.fireSound);
}

// A row of six pillars side by side on the ground at depth 400, shifted so
// that the camera's pan brings it to the middle; one of them, chosen at
// random, never rises, and the one mirrored to it shakes the ground.
void Boss13PillarRow() {
  const int travel = WrapMul(WrapSub(kPillarDepth, gPlayerPlaneZ), gPanSpeedX);
  const int shift = WrapMul(WrapNeg(SafeDiv(travel, gScrollSpeedZ)), 8);
  const int gap = GetRandomUpTo(5);
  const ImageSet& set = ImageSetFor(OBJ_SIDE_EXTENDING_PART);
  const int y = WrapSub(FIELD_HEIGHT, set.height);
  for (int i = 0; i < kPillarsPerRow; ++i) {
    const int x = WrapAdd(WrapSub(FIELD_CENTRE_X, WrapMul(i - 3, set.width)), shift);
    ObjectSlot* p = SlotAt(CreateObject(OBJ_SIDE_EXTENDING_PART, x, y, kPillarDepth));
    if (p == nullptr) return;
    if (i == gap) p->state = PILLAR_GAP;
    p->scriptSound = i == 5 - gap ? SE_QUAKE : -1;
  }
}

// Attack 2: after 120 frames the boss opens up and the world scrolls at the
// bullet speed; a pillar row every m frames and an aimed bullet every 30.
void Boss13Pillars(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  b.guard = GUARD_NONE;
  gScrollSpeedZ = gBulletSpeed;
  const int period = WrapMul(WrapSub(11, gBulletSpeed), 10);
  if (IsMultiple(b.stateTimer, period > 50 ? period : 50)) Boss13PillarRow();
  if (IsMultiple(b.stateTimer, 30)) FireAimedBullet(slot, OBJ_BULLET_4, 0, c, PlayerAimPoint());
}

// Attack 3: every update a bright bullet at the player and a drifting
// spark sent off in a random direction.
void Boss13Stream(const BossPoint& c) {
  const BossPoint aim = PlayerAimPoint();
  const int bullet = SpawnObjectToward(OBJ_BULLET_5, gBulletSpeed, c.x, c.y, c.z, aim.x, aim.y, aim.z);
  if (ObjectSlot* o = SlotAt(bullet)) {
    o->alpha = 100;
    o->blendMode = 1;
  }
  const int spark = CreateObject(OBJ_DRIFTING_EFFECT, c.x, c.y, c.z);
  ObjectSlot* e = SlotAt(spark);
  if (e == nullptr) return;
  const int heading = GetRandomUpTo(359);
  e->heading = heading;
  e->turnRate = 0;
  e->speed = 40;
  e->accel = 0;
  const int frame = GetRandomUpTo(1);
  e->frameBase = frame;
  e->spriteAngle = 0;
  e->spriteSpin = 20;
  StartBossScript(spark, 28, 40);
}

void Boss13WallAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!RunAttackClock(b, 60)) return;
  Boss13Walls(slot, c);
  if (BossPhaseThresholdReached(b)) {
    RunFullPhaseChange(slot, kBoss13IntoPillars);
    b.save2 = gScrollSpeedZ;  // held at the bullet speed until the next change
  }
}

void Boss13PillarAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!RunAttackClock(b, 120)) return;
  Boss13Pillars(slot, c);
  if (BossPhaseThresholdReached(b)) {
    RunFullPhaseChange(slot, kBoss13IntoStream);
    gScrollSpeedZ = b.save2;
  }
}

// The wait before the stream: at 120 frames the boss can be hurt and its
// engine starts.
void Boss13StreamOpening(int slot, const BossPoint& /*c*/) {
  ObjectSlot& b = gObjectSlots[slot];
  b.stateTimer = WrapAdd(b.stateTimer, 1);
  if (b.stateTimer != 120) return;
  b.guard = GUARD_NONE;
  PlaySoundHandle(EngineLoop(), PLAY_LOOP, 0);
  b.state = BOSS13_STREAM;
  b.stateTimer = 0;
}

}  // namespace

const BossAttackList gBoss13Attacks{
    .boss = BOSS13_ROW, .rows = kBoss13AttackRows, .count = static_cast<int>(std::size(kBoss13AttackRows))};

int UpdateBoss13(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return 0;
  if (RunBossDeathIfGone(slot, OBJ_BOSS13, Bullets(OBJ_BULLET_5))) {
    StopSoundHandle(EngineLoop());
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  ObjectSlot& b = *p;
  const BossPoint c = BossCentre(slot);

  switch (b.state) {
    case BOSS13_CREATED:
      StartListedBossAttack(gBoss13Attacks, 0);
      SpawnMinions(slot, c);
      b.state = BOSS13_RINGS;
      b.stateTimer = 0;
      b.timer = 1000;
      break;
    case BOSS13_MOVING: break;  // its script sets the next state when in place
    case BOSS13_START_WALLS:
      StartListedBossAttack(gBoss13Attacks, 1);
      b.state = BOSS13_WALLS;
      b.stateTimer = 0;
      break;
    case BOSS13_STREAM: Boss13Stream(c); break;  // until the boss is destroyed
    default: RunBossAttackOfState(gBoss13Attacks, slot, c); break;
  }
  return 0;
}

int UpdateSideExtendingPart(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_SIDE_EXTENDING_PART) return 0;
  if (BossHoldsForPlayerDown()) return 0;
  ObjectSlot& s = *p;
  switch (s.state) {
    case PILLAR_WAITING:
      if (s.z > kPillarRiseDepth) break;
      s.state = PILLAR_RISING;
      s.stateTimer = 0;
      if (s.scriptSound != -1) PlaySound(s.scriptSound);
      break;
    case PILLAR_RISING:
      // It grows upward from the ground; its box keeps its bottom.
      s.y = WrapSub(s.y, kPillarRiseStep);
      s.hitY2 = WrapAdd(s.hitY2, kPillarRiseStep);
      s.stateTimer = WrapAdd(s.stateTimer, 1);
      if (s.stateTimer >= kPillarRiseFrames) {
        s.state = PILLAR_RISEN;
        s.frameBase = 1;  // the top picture
      }
      break;
    default: break;  // risen, or the gap that never rises
  }
  return 0;
}
