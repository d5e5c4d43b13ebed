// Boss 6: it comes twice as a visitor during stage 7, firing fans of aimed
// bullets, and leaves once half its hit points are gone. The stage ends
// with its first form, which carries two satellites that punch at the
// player; when the form is destroyed the boss itself takes the field: aimed
// bullets from a line of points across its body, then eight intangible
// minions circling it, then ten minions riding an elliptical path round it
// while new ones fly out into the field.
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"

namespace {

enum { BOSS06_ROW = 6 };

// Boss 6's states.
enum {
  BOSS06_ARRIVAL = 2,
  BOSS06_LINE = 4,          // attack 1
  BOSS06_ORBIT = 5,         // attack 2
  BOSS06_PATH = 6,          // attack 3
  BOSS06_VISIT_ACROSS = 10, // the visitor's fans spread along x
  BOSS06_VISIT_DOWN = 20,   // and along y
  BOSS06_LEAVING = 99,
};

// The minions' slots are kept in columns 2.. of the boss work table's slot
// row: eight circle the boss in attack 2, ten ride its path in attack 3.
enum { MINION_FIRST_COLUMN = 2, ORBIT_MINIONS = 8, PATH_MINIONS = 10 };
// The column of the satellite that waits longer before its first punch.
enum { RIGHT_SATELLITE_COLUMN = 2 };

// A satellite's states.
enum { SATELLITE_ATTACHED = 0, SATELLITE_WAITING = 1, SATELLITE_LAUNCHED = 2, SATELLITE_RETURNING = 3 };

constexpr int kOrbitRadius = 1200;

// Attack 1: a bullet from each point of the line across the body in turn.
struct LineShot {
  int offset;  // frameCount mod 100
  int dx;      // from the centre
};
constexpr LineShot kLineShots[6] = {{0, 800}, {8, -800}, {16, 1600}, {24, -1600}, {32, 2400}, {40, -2400}};

// The visitor's fan: a bullet aimed past the player by d, sweeping one way
// and back in every 120 frames.
struct VisitShot {
  int offset;  // frameCount mod 120
  int d;
  int variant;
};
constexpr VisitShot kVisitShots[10] = {{0, 800, 5},   {4, 400, 5},   {8, 0, 5},   {12, -400, 5},
                                       {16, -800, 5}, {60, -800, 3}, {64, -400, 3}, {68, 0, 3},
                                       {72, 400, 3},  {76, 800, 3}};

void SpawnOrbitMinions(int bossSlot);
void SpawnPathMinions(int bossSlot);
void Boss06Line(int slot, const BossPoint& c);
void Boss06Orbit(int slot, const BossPoint& c);
void Boss06Path(int slot, const BossPoint& c);

// Boss 6's attacks. Attack 0 is its first form's: stage 7's event starts it
// as it brings the form in. Attacks 4 and 5 are its two visits earlier in
// the stage (StartBoss06Visit); its script turns the visitor to state 10
// or 20, and the update fires its fans in both.
constexpr BossAttack kBoss06AttackRows[] = {
    {.seconds = 9},
    {.state = BOSS06_LINE, .seconds = 3, .run = Boss06Line},
    {.state = BOSS06_ORBIT, .seconds = 5, .titlePicture = 0, .cutInMotion = 1, .cutInSide = 4, .run = Boss06Orbit},
    {.state = BOSS06_PATH, .seconds = 20, .titlePicture = 1, .cutInMotion = 1, .cutInSide = 4, .run = Boss06Path},
    {.seconds = 8},
    {.seconds = 7},
};
// The attacks of the first and the second visit.
constexpr int kBoss06Visits[2] = {4, 5};

constexpr PhaseChange kBoss06IntoOrbit =
    IntoAttack(BOSS06_ROW, kBoss06AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4),
                           .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT,
                           .patternClockValue = 0,
                           .removePrevious = false,
                           .magicCircle = true,
                           .circleSpin = 2,
                           .circleFrameBase = 1,
                           .circleScale = 5.0,
                           .ownSetUp = SpawnOrbitMinions});

// The last attack is fought on the half the boss has left.
constexpr PhaseChange kBoss06IntoPath =
    IntoAttack(BOSS06_ROW, kBoss06AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4),
                           .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT,
                           .patternClockValue = 1,
                           .removePrevious = true,
                           .ownSetUp = SpawnPathMinions});

// The minion slot kept in column MINION_FIRST_COLUMN + i.
int& MinionHolder(int i) { return gBossWork[BOSS_WORK_SLOTS][MINION_FIRST_COLUMN + i]; }

// The minion of column MINION_FIRST_COLUMN + i while its slot holds one.
ObjectSlot* HeldMinion(int i) {
  ObjectSlot* m = SlotAt(MinionHolder(i));
  return m != nullptr && m->typeCode == OBJ_BOSS06_MINION ? m : nullptr;
}

// `count` minions at the boss centre, each linked to the boss and kept in
// its column; they stand on script 0 and the boss places them. The
// creation stops at the first failure, and the columns left over are
// cleared so that no minion of an earlier attack is taken for one of these.
void SpawnHeldMinions(int bossSlot, int count, int frameBase, bool shootable) {
  const BossPoint c = BossCentre(bossSlot);
  int i = 0;
  for (; i < count; ++i) {
    const int m = CreateObject(OBJ_BOSS06_MINION, c.x, c.y, c.z);
    ObjectSlot* o = SlotAt(m);
    if (o == nullptr) break;
    o->frameBase = frameBase;
    o->state = 1;
    if (shootable) {
      o->hitPoints = 2;
      o->maxHitPoints = 2;
      o->guard = GUARD_NONE;
    }
    o->save0 = bossSlot;
    o->save1 = OBJ_BOSS06;
    o->save2 = i;
    StartBossScript(m, 0, 0);
    MinionHolder(i) = m;
  }
  for (; i < count; ++i) MinionHolder(i) = -1;
}

// Into attack 2: eight intangible minions (the large magic circle follows).
void SpawnOrbitMinions(int bossSlot) { SpawnHeldMinions(bossSlot, ORBIT_MINIONS, 0, false); }

// Into attack 3: the circling minions are destroyed and ten that can be
// shot take their places on the path.
void SpawnPathMinions(int bossSlot) {
  for (int i = 0; i < ORBIT_MINIONS; ++i) {
    if (ObjectSlot* m = HeldMinion(i)) m->hitPoints = 0;
  }
  SpawnHeldMinions(bossSlot, PATH_MINIONS, 2, true);
}

// Aimed bullets on the beat of the last two attacks: four in the first 13
// frames of every 60.
void FireBurst(int slot, const BossPoint& c, const ObjectSlot& b) {
  const int k = SafeMod(b.frameCount, 60);
  if (k == 0 || k == 4 || k == 8 || k == 12) FireAimedBullet(slot, OBJ_BULLET_4, 3, c, PlayerAimPoint());
}

// ---------------------------------------------------------------- the deaths

// The slot no longer holds the boss. One that left into the distance has
// its attack abandoned and leaves no wreck; its minions die with it.
void Boss06Death(int slot) {
  const ObjectSlot& b = gObjectSlots[slot];
  if (b.z > gSpawnZ) AbandonBossAttack();
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BOSS06_MINION) s.hitPoints = 0;
  }
  RunBossDeathIfGone(slot, OBJ_BOSS06, Bullets(OBJ_BULLET_4), b.z < gSpawnZ);
}

// ---------------------------------------------------------------- the attacks

void Boss06Arrive(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  StartListedBossAttack(gBoss06Attacks, 1);
  StartBossScript(slot, 45, 20);
  b.state = BOSS06_LINE;
  b.stateTimer = 0;
  b.frameCount = 0;
  SpawnBossSparks(slot, c);
}

// Attack 1: from clock 60 on, a bullet from each point of the line in turn.
void Boss06Line(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  b.stateTimer = WrapAdd(b.stateTimer, 1);
  if (b.stateTimer >= 60) {
    const int k = SafeMod(b.frameCount, 100);
    for (const LineShot& shot : kLineShots) {
      if (k != shot.offset) continue;
      const BossPoint from{WrapAdd(c.x, shot.dx), c.y, c.z};
      FireAimedBullet(slot, OBJ_BULLET_4, 6, from, PlayerAimPoint());
    }
  }
  if (BossPhaseThresholdReached(b)) RunFullPhaseChange(slot, kBoss06IntoOrbit);
}

// Attack 2: the eight minions on a circle round the boss, 45 degrees apart,
// turning a degree a frame; bursts from clock 60 on.
void Boss06Orbit(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  b.guard = GUARD_NONE;
  b.stateTimer = WrapAdd(b.stateTimer, 1);
  int angle = NormalizeAngle(b.stateTimer);
  for (int j = 0; j < ORBIT_MINIONS; ++j) {
    angle = (angle + 45) % 360;
    ObjectSlot* m = HeldMinion(j);
    if (m == nullptr) continue;
    m->x = RToInt(RAdd(static_cast<double>(c.x), RMul(gSinTable[angle], kOrbitRadius)));
    m->y = RToInt(RSub(static_cast<double>(c.y), RMul(gCosTable[angle], kOrbitRadius)));
    m->z = b.z;
  }
  if (b.stateTimer >= 60) FireBurst(slot, c, b);
  if (BossPhaseThresholdReached(b)) RunFullPhaseChange(slot, kBoss06IntoPath);
}

// Attack 3: the ten minions ride the path six points apart; from clock 60
// on a new minion flies out on its own path every n frames, and bursts
// follow. The boss dies at 0 hit points.
void Boss06Path(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  b.guard = GUARD_NONE;
  int point = SafeMod(b.stateTimer, BOSS_PATH_POINTS);
  if (point < 0) point += BOSS_PATH_POINTS;
  for (int i = 0; i < PATH_MINIONS; ++i) {
    point = (point + 6) % BOSS_PATH_POINTS;
    int& holder = MinionHolder(i);
    if (holder < 0) continue;
    ObjectSlot* m = HeldMinion(i);
    if (m == nullptr) {
      holder = -1;
      continue;
    }
    m->x = WrapAdd(c.x, gBossWork[BOSS_WORK_PATH_X][point]);
    m->y = c.y;
    m->z = WrapAdd(b.z, gBossWork[BOSS_WORK_PATH_Z][point]);
  }
  if (!RunAttackClock(b, 60)) return;

  const int period = WrapMul(WrapSub(16, gBulletSpeed), 3);
  if (IsMultiple(b.frameCount, period > 2 ? period : 2)) {
    const int m = CreateObject(OBJ_BOSS06_MINION, c.x, c.y, c.z);
    ObjectSlot* o = SlotAt(m);
    if (o == nullptr) return;  // a full table ends the update here
    o->frameBase = 2;
    o->guard = GUARD_NONE;
    o->state = 1;
    // Drawn after the minion's own draw for its fire countdown.
    const int entry = GetRandomUpTo(8);
    StartBossScript(m, 44, WrapMul(5, entry));
    PlaySound(b.fireSound);
  }
  FireBurst(slot, c, b);
}

// The visitor: fans along x (state 10) or y (state 20) with no clock; at
// half its hit points it is driven off for half its score and leaves.
void Boss06Visit(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const int k = SafeMod(b.frameCount, 120);
  for (const VisitShot& shot : kVisitShots) {
    if (k != shot.offset) continue;
    BossPoint to = PlayerAimPoint();
    if (b.state == BOSS06_VISIT_ACROSS) {
      to.x = WrapAdd(to.x, shot.d);
    } else {
      to.y = WrapAdd(to.y, shot.d);
    }
    FireAimedBullet(slot, OBJ_BULLET_4, shot.variant, c, to);
  }
  if (!BossPhaseThresholdReached(b)) return;
  CaptureBossAttack();
  StartBossScript(slot, 47, 90);
  b.state = BOSS06_LEAVING;
  b.guard = GUARD_INTANGIBLE;
  PlaySound(SE_EXPLOSION);
  gScore = WrapAdd(gScore, b.scoreValue / 2);
}

}  // namespace

const BossAttackList gBoss06Attacks{.boss = BOSS06_ROW,
                                    .rows = kBoss06AttackRows,
                                    .count = static_cast<int>(std::size(kBoss06AttackRows)),
                                    .opening = 0};

void StartBoss06Visit(int visit) {
  if (visit < 0 || visit >= static_cast<int>(std::size(kBoss06Visits))) return;
  StartListedBossAttack(gBoss06Attacks, kBoss06Visits[visit]);
}

int UpdateBoss06(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (b->typeCode != OBJ_BOSS06) {
    Boss06Death(slot);
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case BOSS06_ARRIVAL: Boss06Arrive(slot, c); break;
    case BOSS06_VISIT_ACROSS:
    case BOSS06_VISIT_DOWN: Boss06Visit(slot, c); break;
    default: RunBossAttackOfState(gBoss06Attacks, slot, c); break;  // or entering or leaving under its script
  }
  return 0;
}

int UpdateBoss06FirstForm(int slot) {
  // Destroyed: boss 6 takes the field from the form's centre (its bullets
  // stay). While it lives its script moves it and fires; nothing else is
  // its own.
  RunFirstFormHandOver(slot, OBJ_BOSS06_FIRST_FORM, -1, false, OBJ_BOSS06, 0, 0, 45, 0, nullptr);
  return 0;
}

int UpdateBoss06Satellite(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_BOSS06_SATELLITE) return 0;
  ObjectSlot& s = *p;
  const ObjectSlot* form = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
  if (form == nullptr || form->typeCode != OBJ_BOSS06_FIRST_FORM) {
    ExplodeBossObject(slot, s.x, s.y);
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  const int anchorX = WrapAdd(form->x, s.save0);
  const int anchorY = WrapAdd(form->y, s.save1);
  const int anchorZ = WrapAdd(form->z, s.save2);
  const auto attach = [&] {
    s.x = anchorX;
    s.y = anchorY;
    s.z = anchorZ;
  };

  switch (s.state) {
    case SATELLITE_ATTACHED:
      attach();
      if (form->state != 0) {
        s.state = SATELLITE_WAITING;
        s.fireCountdown = slot == gBossWork[BOSS_WORK_SLOTS][RIGHT_SATELLITE_COLUMN] ? 40 : 10;
      }
      break;
    case SATELLITE_WAITING: {
      s.fireCountdown = WrapSub(s.fireCountdown, 1);
      if (s.fireCountdown != 0) {
        attach();
        break;
      }
      // A punch at the player; from closer than one depth step it stays
      // attached and does not punch again.
      const BossPoint aim = PlayerAimPoint();
      int vx = 0;
      int vy = 0;
      int vz = 0;
      if (ComputeStepVelocity(gBulletSpeed, s.x, s.y, s.z, aim.x, aim.y, aim.z, vx, vy, vz) != 0) break;
      s.velX = vx;
      s.velY = vy;
      s.velZ = vz;
      s.state = SATELLITE_LAUNCHED;
      s.fireCountdown = gFireInterval;
      PlaySound(SE_PUNCH);
      break;
    }
    case SATELLITE_LAUNCHED:
      MoveObjectInDepth(slot);
      if (s.z == gPlayerPlaneZ) s.state = SATELLITE_RETURNING;
      break;
    case SATELLITE_RETURNING: {
      s.offPlane = 1;  // it cannot touch the player on the way back
      int vx = 0;
      int vy = 0;
      int vz = 0;
      if (ComputeStepVelocity(gBulletSpeed, s.x, s.y, s.z, anchorX, anchorY, anchorZ, vx, vy, vz) != 0) {
        s.z = anchorZ;
        s.state = SATELLITE_WAITING;
        break;
      }
      s.x = WrapAdd(s.x, vx);
      s.y = WrapAdd(s.y, vy);
      s.z = WrapAdd(s.z, vz);
      if (s.z >= anchorZ) {
        s.z = anchorZ;
        s.state = SATELLITE_WAITING;
      }
      break;
    }
    default: break;
  }
  return 0;
}
