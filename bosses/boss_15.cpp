// Boss 15 and its first form. The first form is two chains of ten that
// follow their heads; the heads fire pairs of aimed shots, and once a head
// is gone its chain halts and falls apart from the head backward. When the
// second head goes, boss 15 appears where it was and the horizon picture of
// stage 17 rises again. Boss 15 sweeps rows of bullets past the player's
// position and past a random point, then circles with four turrets, and last
// raises rings of turrets from the ground that widen out and start again.
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/chain_follower.h"
#include "bosses/services.h"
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
#include "stages/services.h"

namespace {

enum { BOSS15_ROW = 15 };

// Boss 15's states.
enum {
  BOSS15_ENTERING = 0,
  BOSS15_ARRIVED = 1,
  BOSS15_SWEEP = 4,
  BOSS15_ORBIT = 5,
  BOSS15_RINGS = 6,
};

// First-form members: a chain's head, and the members that follow it.
enum { MEMBER_HEAD = 0, MEMBER_FOLLOWER = 1 };
// gBossWork row 0 of the first form: the two heads and the heads alive.
enum { FIRST_FORM_HEAD_A = 0, FIRST_FORM_HEAD_B = 1, FIRST_FORM_HEADS_ALIVE = 2 };
// gBossWork row 1 of attack 2: the four orbiting turrets.
enum { BOSS_WORK_ORBIT_TURRETS = 1, ORBIT_TURRETS = 4 };

// Boss 15 comes in on this movement script; the first form's hand-over
// starts it too.
constexpr int kEntryScript = 15;
// Stage 17's event that puts the picture on the horizon.
constexpr int kHorizonPictureEvent = 53;
// Nothing of the first form rises above this row.
constexpr int kTopRow = -800;

// Attack 1's sweep: at each beat of 30 one bullet goes toward the sweep
// point shifted by dx. Beat 0 first takes the player's aim point as the
// sweep point, beat 16 a random point; the first four go at half the bullet
// speed, the last four at depth step 1.
enum { SWEEP_KEEP = 0, SWEEP_AIM = 1, SWEEP_RANDOM = 2 };
struct SweepBeat {
  int beat;
  int point;
  int type;
  int dx;
  bool slow;  // depth step 1 instead of half the bullet speed
  bool sound;
};
constexpr SweepBeat kSweep[] = {
    {0, SWEEP_AIM, OBJ_BULLET_1, -640, false, true},   {4, SWEEP_KEEP, OBJ_BULLET_1, 0, false, false},
    {8, SWEEP_KEEP, OBJ_BULLET_1, 640, false, false},  {12, SWEEP_KEEP, OBJ_BULLET_1, 1280, false, false},
    {16, SWEEP_RANDOM, OBJ_BULLET_4, 640, true, true}, {20, SWEEP_KEEP, OBJ_BULLET_4, 0, true, false},
    {24, SWEEP_KEEP, OBJ_BULLET_4, -640, true, false}, {28, SWEEP_KEEP, OBJ_BULLET_4, -1280, true, false},
};
constexpr int kSweepPeriod = 30;
// The random point of the sweep: x in -2560..5119, y in -1920..1919.
constexpr int kRandomSpanX = 7680;
constexpr int kRandomLeft = 2560;
constexpr int kRandomSpanY = 3840;
constexpr int kRandomTop = 1920;

// The turret rings: radius in thousandths, growing by 50 a frame.
constexpr int kRadiusStep = 50;
constexpr int kOrbitRadiusMax = 5000;
constexpr int kRingRadiusMax = 11000;
constexpr int kRingTurrets = 8;
// Orbiting turrets stand this far above (even) or below (odd) the centre.
constexpr int kOrbitRise = 480;

constexpr int kOpeningClock = -60;
constexpr int kTurretOpeningClock = -120;

void Boss15SweepAttack(int slot, const BossPoint& c);
void Boss15OrbitAttack(int slot, const BossPoint& c);
void Boss15RingAttack(int slot, const BossPoint& c);

// Boss 15's attacks. Attack 0 is its first form's, the two chains: stage
// 17's event starts it as it brings the chains in.
constexpr BossAttack kBoss15AttackRows[] = {
    {.seconds = 36},
    {.state = BOSS15_SWEEP, .seconds = 5, .run = Boss15SweepAttack},
    {.state = BOSS15_ORBIT, .seconds = 20, .titlePicture = 0, .cutInMotion = 0, .cutInSide = 6,
     .run = Boss15OrbitAttack},
    {.state = BOSS15_RINGS, .seconds = 14, .titlePicture = 1, .cutInMotion = 0, .cutInSide = 6,
     .run = Boss15RingAttack},
};

constexpr PhaseChange kBoss15IntoOrbit =
    IntoAttack(BOSS15_ROW, kBoss15AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_1, OBJ_BULLET_4), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false, .phaseClock = kTurretOpeningClock});

// The last attack is fought on the half the boss has left; every bullet
// and every turret goes.
constexpr PhaseChange kBoss15IntoRings =
    IntoAttack(BOSS15_ROW, kBoss15AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4, OBJ_TURRET), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_NONE, .removePrevious = true,
                           .phaseClock = kTurretOpeningClock});

bool HoldsFirstForm(int slot) {
  const ObjectSlot* s = SlotAt(slot);
  return s != nullptr && s->typeCode == OBJ_BOSS15_FIRST_FORM;
}

// Whole degrees into the angle tables.
double SinAt(int degrees) { return gSinTable[SafeMod(WrapAdd(SafeMod(degrees, 360), 360), 360)]; }
double CosAt(int degrees) { return gCosTable[SafeMod(WrapAdd(SafeMod(degrees, 360), 360), 360)]; }

// A turret's point on a ring of radius r (field units of 800 across, depth
// units of 15) about (centreX, bossZ), never nearer than the player's plane.
int RingX(int centreX, int angle, double r) {
  return RToInt(RAdd(static_cast<double>(centreX), RMul(RMul(SinAt(angle), r), 800.0)));
}
int RingZ(int bossZ, int angle, double r) {
  const int z = RToInt(RSub(static_cast<double>(bossZ), RMul(RMul(CosAt(angle), r), 15.0)));
  return z < gPlayerPlaneZ ? gPlayerPlaneZ : z;
}

// ---------------------------------------------------------------- first form

// A head is gone: when it was the last, boss 15 appears at its centre, and
// the horizon picture's event runs again whether or not the boss was made.
void HeadGone(int slot) {
  const int column = slot == gBossWork[BOSS_WORK_SLOTS][FIRST_FORM_HEAD_A]   ? FIRST_FORM_HEAD_A
                     : slot == gBossWork[BOSS_WORK_SLOTS][FIRST_FORM_HEAD_B] ? FIRST_FORM_HEAD_B
                                                                             : -1;
  if (column < 0) return;
  int& alive = gBossWork[BOSS_WORK_SLOTS][FIRST_FORM_HEADS_ALIVE];
  alive = WrapSub(alive, 1);
  if (alive > 0) return;
  const ObjectSlot* head = SlotAt(slot);
  const int bulletType = head != nullptr ? head->bulletType : OBJ_BULLET_1;
  RunFirstFormHandOver(slot, OBJ_BOSS15_FIRST_FORM, bulletType, false, OBJ_BOSS15, 0, 0, kEntryScript, 0,
                       nullptr);
  RunStage17Events(kHorizonPictureEvent, 0, 0);
}

// A head fires twice in every 80 frames once it is far enough in; each shot
// raises the bullet speed of the whole stage until it is 5.
void UpdateHead(ObjectSlot& f, const BossPoint& c) {
  if (f.z <= 100) return;
  const int beat = SafeMod(f.frameCount, 80);
  if (beat != 10 && beat != 20) return;
  if (gBulletSpeed <= 4) ++gBulletSpeed;
  const BossPoint aim = PlayerAimPoint();
  const int bullet = SpawnObjectToward(f.bulletType, gBulletSpeed, c.x, c.y, c.z, aim.x, aim.y, aim.z);
  if (bullet >= 0) PlaySound(f.fireSound);
}

// Once its head is gone a follower halts; once the member before it is gone
// too it goes itself a few frames later.
void UpdateFollower(ObjectSlot& f) {
  if (HoldsFirstForm(f.save0)) return;
  HaltAndFallApart(f, OBJ_BOSS15_FIRST_FORM);
}

// ---------------------------------------------------------------- boss 15

void SetSweepPointOnPlayer(ObjectSlot& b) {
  const BossPoint aim = PlayerAimPoint();
  b.save0 = aim.x;
  b.save1 = aim.y;
  b.save2 = 0;
}

// In place: attack 1 begins after its opening wait, with sparks and a wide
// magic circle.
void Boss15Arrive(int slot, ObjectSlot& b, const BossPoint& c) {
  StartListedBossAttack(gBoss15Attacks, 1);
  b.state = BOSS15_SWEEP;
  b.stateTimer = kOpeningClock;
  b.frameCount = 0;
  SpawnBossSparks(slot, c);
  SpawnBossMagicCircle(slot, c, b.z, 2, 0, 4.0);
  SetSweepPointOnPlayer(b);
}

// Attack 1: one bullet of the sweep at each beat.
void Boss15Sweep(ObjectSlot& b, const BossPoint& c) {
  const int beat = SafeMod(b.stateTimer, kSweepPeriod);
  const int halfSpeed = gBulletSpeed / 2 < 1 ? 1 : gBulletSpeed / 2;
  for (const SweepBeat& s : kSweep) {
    if (s.beat != beat) continue;
    if (s.point == SWEEP_AIM) SetSweepPointOnPlayer(b);
    if (s.point == SWEEP_RANDOM) {
      const int x = GetRandomUpTo(kRandomSpanX);
      b.save0 = WrapSub(x, kRandomLeft);
      const int y = GetRandomUpTo(kRandomSpanY);
      b.save1 = WrapSub(y, kRandomTop);
      b.save2 = 0;
    }
    const int step = s.slow ? 1 : halfSpeed;
    const int bullet =
        SpawnObjectToward(s.type, step, c.x, c.y, c.z, WrapAdd(b.save0, s.dx), b.save1, gPlayerSnapshot.z);
    if (ObjectSlot* o = SlotAt(bullet)) {
      o->frameBase = 1;
      if (s.sound) PlaySound(b.fireSound);
    }
  }
}

// Four turrets at the boss centre for attack 2, each with its own wait.
void SpawnOrbitTurrets(const BossPoint& c) {
  for (int i = 0; i < ORBIT_TURRETS; ++i) gBossWork[BOSS_WORK_ORBIT_TURRETS][i] = -1;
  for (int i = 0; i < ORBIT_TURRETS; ++i) {
    const int turret = CreateObject(OBJ_TURRET, c.x, c.y, c.z);
    if (turret < 0) return;
    ObjectSlot& t = gObjectSlots[turret];
    t.state = 50;
    t.scale = 0.0;
    t.alpha = 200;
    const int wait = GetRandomUpTo(120);
    t.stateTimer = WrapSub(WrapNeg(wait), 60);
    gBossWork[BOSS_WORK_ORBIT_TURRETS][i] = turret;
  }
}

// Attack 2, in every frame: the four turrets circle the boss a quarter turn
// apart, the circle widening to its full size; the upper pair and the lower
// pair stand above and below the centre. A gone turret leaves its quarter
// empty.
void Boss15Orbit(const ObjectSlot& b, const BossPoint& c) {
  int angle = SafeMod(b.stateTimer / 2, 360);
  const double r = RMul(static_cast<double>(b.timer), 0.001);
  for (int j = 0; j < ORBIT_TURRETS; ++j) {
    angle = SafeMod(WrapAdd(angle, 90), 360);
    int& entry = gBossWork[BOSS_WORK_ORBIT_TURRETS][j];
    if (entry < 0) continue;
    ObjectSlot* t = SlotAt(entry);
    if (t == nullptr || t->typeCode != OBJ_TURRET) {
      entry = -1;
      continue;
    }
    t->x = RingX(c.x, angle, r);
    t->y = j % 2 == 0 ? WrapSub(c.y, kOrbitRise) : WrapAdd(c.y, kOrbitRise);
    t->z = RingZ(b.z, angle, r);
  }
}

// Attack 3: every m frames a ring of eight turrets rises from the ground
// about the field's middle column; the ring widens until it restarts.
void Boss15Rings(ObjectSlot& b) {
  const int period = WrapMul(2, WrapSub(16, gBulletSpeed)) < 4 ? 4 : WrapMul(2, WrapSub(16, gBulletSpeed));
  int angle = SafeMod(b.stateTimer, 360);
  b.timer = WrapAdd(b.timer, kRadiusStep);
  if (b.timer > kRingRadiusMax) b.timer = 0;
  const double r = RMul(static_cast<double>(b.timer), 0.001);
  if (SafeMod(b.stateTimer, period) != 0) return;
  PlaySound(SE_HEAVY_BLAST);
  for (int i = 0; i < kRingTurrets; ++i) {
    angle = SafeMod(WrapAdd(angle, 45), 360);
    const int turret = CreateObject(OBJ_TURRET, RingX(FIELD_CENTRE_X, angle, r), FIELD_HEIGHT, RingZ(b.z, angle, r));
    if (turret < 0) return;
    ObjectSlot& t = gObjectSlots[turret];
    t.frameBase = 1;
    t.spriteSpin = 0;
    t.state = 65;
    t.scale = 0.0;
    t.alpha = 200;
  }
}

void Boss15SweepAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (!RunAttackClock(*b)) return;
  Boss15Sweep(*b, c);
  if (BossPhaseThresholdReached(*b)) {
    RunFullPhaseChange(slot, kBoss15IntoOrbit);
    SpawnOrbitTurrets(c);
  }
}

void Boss15OrbitAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  // The turrets circle during the opening wait too.
  b->timer = WrapAdd(b->timer, kRadiusStep);
  if (b->timer > kOrbitRadiusMax) b->timer = kOrbitRadiusMax;
  Boss15Orbit(*b, c);
  if (!RunAttackClock(*b)) return;
  b->guard = GUARD_NONE;
  if (BossPhaseThresholdReached(*b)) RunFullPhaseChange(slot, kBoss15IntoRings);
}

// No phase test: it lasts until the boss is destroyed.
void Boss15RingAttack(int slot, const BossPoint& /*c*/) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (!RunAttackClock(*b)) return;
  b->guard = GUARD_NONE;
  Boss15Rings(*b);
}

}  // namespace

const BossAttackList gBoss15Attacks{.boss = BOSS15_ROW,
                                    .rows = kBoss15AttackRows,
                                    .count = static_cast<int>(std::size(kBoss15AttackRows)),
                                    .opening = 0};

int UpdateBoss15FirstForm(int slot) {
  ObjectSlot* f = SlotAt(slot);
  if (f == nullptr) return -1;
  if (f->typeCode != OBJ_BOSS15_FIRST_FORM) {
    // Only a head's destruction counts; a follower's does nothing here.
    HeadGone(slot);
    return -1;
  }
  const BossPoint c = BossCentre(slot);
  if (BossHoldsForPlayerDown()) return -1;
  if (f->state == MEMBER_HEAD) UpdateHead(*f, c);
  if (f->state == MEMBER_FOLLOWER) UpdateFollower(*f);
  if (f->y < kTopRow) f->y = kTopRow;
  return 0;
}

int UpdateBoss15(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return -1;
  if (RunBossDeathIfGone(slot, OBJ_BOSS15, Bullets(OBJ_BULLET_4, OBJ_TURRET))) return -1;
  if (BossHoldsForPlayerDown()) return -1;
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case BOSS15_ENTERING: break;  // its script sets the arrival when in place
    case BOSS15_ARRIVED: Boss15Arrive(slot, *b, c); break;
    default: RunBossAttackOfState(gBoss15Attacks, slot, c); break;
  }
  return 0;
}
