// Boss 9, the boss of stage 10: it weaves from side to side and fights
// three attacks. Rings of bullets widen around the point where the player
// was when the first ring flew; twelve pairs of steered bullets go out to a
// wide ring around the player; two fans of steered bullets sweep in toward
// one random height, each bullet entering its script at its own step.
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"

namespace {

enum { BOSS09_ROW = 9 };

// Boss 9's states.
enum {
  BOSS09_ARRIVED = 1,
  BOSS09_RINGS = 4,
  BOSS09_PAIRS = 5,
  BOSS09_FANS = 6,
};

// The bullets' colour variant and the steered bullets' turn per frame.
constexpr int kBulletVariant = 3;
constexpr int kSteeredSpin = 10;
// Attacks 2 and 3 hold their fire (and stay guarded) this long.
constexpr int kOpeningWait = 60;

void Boss09RingAttack(int slot, const BossPoint& c);
void Boss09PairAttack(int slot, const BossPoint& c);
void Boss09FanAttack(int slot, const BossPoint& c);

// Boss 9's attacks; it has no attack 0 and starts attack 1 itself when it
// has arrived.
constexpr BossAttack kBoss09AttackRows[] = {
    {},
    {.state = BOSS09_RINGS, .seconds = 5, .run = Boss09RingAttack},
    {.state = BOSS09_PAIRS, .seconds = 8, .titlePicture = 0, .cutInMotion = 2, .cutInSide = 4,
     .run = Boss09PairAttack},
    {.state = BOSS09_FANS, .seconds = 8, .titlePicture = 1, .cutInMotion = 2, .cutInSide = 4,
     .run = Boss09FanAttack},
};

constexpr PhaseChange kBoss09IntoPairs =
    IntoAttack(BOSS09_ROW, kBoss09AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_5), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false});

// The last attack is fought on the half the boss has left.
constexpr PhaseChange kBoss09IntoFans =
    IntoAttack(BOSS09_ROW, kBoss09AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_STEERED_BULLET), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 1,
                           .removePrevious = true});

// One ring of attack 1: at clock value `at` (of 120), `count` bullets on a
// circle of `radius` around the remembered point, from `firstAngle` on in
// steps of 360 / count degrees.
struct Ring {
  int at, count, radius, firstAngle;
};
constexpr Ring kRings[] = {
    {60, 6, 200, 0}, {70, 8, 400, 0}, {80, 12, 600, 0}, {90, 18, 800, 15}, {100, 24, 1000, 0},
};
constexpr int kRingPeriod = 120;

// The point at `radius` from (x, y) in the direction of angle a (degrees,
// 0 up, clockwise), each part truncated.
void PointAround(int x, int y, int radius, int a, int& px, int& py) {
  const int angle = SafeMod(a, 360);
  px = WrapAdd(x, RToInt(RMul(gSinTable[angle], radius)));
  py = WrapSub(y, RToInt(RMul(gCosTable[angle], radius)));
}

// A bullet of `type` from the boss centre toward `to` with depth step
// zStep, in the boss's colour; steered ones also turn. Its slot or -1.
int SendBullet(int type, int zStep, const BossPoint& from, const BossPoint& to) {
  const int bullet = SpawnObjectToward(type, zStep, from.x, from.y, from.z, to.x, to.y, to.z);
  ObjectSlot* s = SlotAt(bullet);
  if (s == nullptr) return -1;
  s->frameBase = kBulletVariant;
  if (type == OBJ_STEERED_BULLET) s->spriteSpin = kSteeredSpin;
  return bullet;
}

// The opening wait of attacks 2 and 3: the clock runs, and from 60 on the
// boss can be hurt and fires. Whether it fires now.
bool Boss09OpeningOver(ObjectSlot& b) {
  if (!RunAttackClock(b, kOpeningWait)) return false;
  b.guard = GUARD_NONE;
  return true;
}

// A fire period of attacks 2 and 3, at least 2 frames.
int AtLeastTwo(int period) { return period > 2 ? period : 2; }

void Boss09Arrive(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  StartListedBossAttack(gBoss09Attacks, 1);
  b.state = BOSS09_RINGS;
  b.stateTimer = 0;
  b.frameCount = 0;
  SpawnBossSparks(slot, c);
  const BossPoint aim = PlayerAimPoint();
  b.save0 = aim.x;
  b.save1 = aim.y;
  b.save2 = aim.z;
}

// Attack 1: the first ring goes around the player's aim point, which is
// then remembered; the later, wider rings go around that point.
void Boss09Rings(int slot, const BossPoint& c, int h) {
  ObjectSlot& b = gObjectSlots[slot];
  const int t = SafeMod(b.frameCount, kRingPeriod);
  for (const Ring& ring : kRings) {
    if (t != ring.at) continue;
    const bool first = ring.at == kRings[0].at;
    const BossPoint centre = first ? PlayerAimPoint() : BossPoint{b.save0, b.save1, b.save2};
    for (int i = 0; i < ring.count; ++i) {
      BossPoint to = centre;
      PointAround(centre.x, centre.y, ring.radius, ring.firstAngle + 360 / ring.count * i, to.x, to.y);
      SendBullet(OBJ_BULLET_5, h, c, to);
    }
    if (first) {
      b.save0 = centre.x;
      b.save1 = centre.y;
      b.save2 = centre.z;
    }
    PlaySound(b.fireSound);
  }
}

// Attack 2: a pair of steered bullets toward each of twelve points on a
// wide ring around the player, at depth 100.
void Boss09Pairs(int slot, const BossPoint& c, int h) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!IsMultiple(b.frameCount, AtLeastTwo(WrapMul(WrapSub(17, gBulletSpeed), 4)))) return;
  const BossPoint aim = PlayerAimPoint();
  for (int a = 0; a < 360; a += 30) {
    BossPoint to{0, 0, 100};
    PointAround(aim.x, aim.y, 1200, a, to.x, to.y);
    StartBossScript(SendBullet(OBJ_STEERED_BULLET, h, c, to), 52, 80);
    StartBossScript(SendBullet(OBJ_STEERED_BULLET, h, c, to), 52, 90);
  }
  PlaySound(b.fireSound);
}

// Attack 3: two fans of seven, the right one toward r + 720 and the left
// one toward r + 240 for one random r; the bullets nearer the middle of a
// fan enter their script later.
void Boss09Fans(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!IsMultiple(b.frameCount, AtLeastTwo(WrapSub(96, WrapMul(6, gBulletSpeed))))) return;
  const int r = GetRandomUpTo(960);
  const int pz = gPlayerSnapshot.z;
  for (int i = 0; i < 7; ++i) {
    const int d = i < 6 - i ? i : 6 - i;
    const BossPoint right{WrapAdd(2160, 160 * i), WrapAdd(r, 720), pz};
    StartBossScript(SendBullet(OBJ_STEERED_BULLET, gBulletSpeed, c, right), 23, 10 * d + 10);
    const BossPoint left{400 - 160 * i, WrapAdd(r, 240), pz};
    StartBossScript(SendBullet(OBJ_STEERED_BULLET, gBulletSpeed, c, left), 23, 10 * d + 50);
  }
  PlaySound(b.fireSound);
}

// The depth step of the bullets of attacks 1 and 2: half the bullet
// speed, at least 1.
int HalfBulletSpeed() { return gBulletSpeed / 2 > 1 ? gBulletSpeed / 2 : 1; }

void Boss09RingAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  Boss09Rings(slot, c, HalfBulletSpeed());
  if (BossPhaseThresholdReached(b)) RunFullPhaseChange(slot, kBoss09IntoPairs);
}

void Boss09PairAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (Boss09OpeningOver(b)) Boss09Pairs(slot, c, HalfBulletSpeed());
  if (BossPhaseThresholdReached(b)) {
    // Attack 3 goes on with the clock of attack 2: no opening wait.
    const int clock = b.stateTimer;
    RunFullPhaseChange(slot, kBoss09IntoFans);
    b.stateTimer = clock;
  }
}

void Boss09FanAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (Boss09OpeningOver(b)) Boss09Fans(slot, c);
}

}  // namespace

const BossAttackList gBoss09Attacks{
    .boss = BOSS09_ROW, .rows = kBoss09AttackRows, .count = static_cast<int>(std::size(kBoss09AttackRows))};

int UpdateBoss09(int slot) {
  if (RunBossDeathIfGone(slot, OBJ_BOSS09, Bullets(OBJ_STEERED_BULLET))) return -1;
  if (BossHoldsForPlayerDown()) return -1;
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint c = BossCentre(slot);
  switch (b.state) {
    case BOSS09_ARRIVED: Boss09Arrive(slot, c); break;
    default: RunBossAttackOfState(gBoss09Attacks, slot, c); break;
  }
  return 0;
}
