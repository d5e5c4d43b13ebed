// Boss 16: it fades out where it arrives and back in with its fighting
// look. As stage 16's mid-boss it fights one attack, two lines of bullets
// from either side of it turning opposite ways. In the final stage it comes
// back for three: lines of bullets tilted across the player under eight
// bullets of its own sent out into the distance, those bullets shootable and
// homing in, every one shot or passed reborn from a random point far off,
// and a stream of turret spawners that become turrets at the player's
// plane. The boss's own bullets and the spawners move, animate and end
// themselves.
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
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"

namespace {

enum { BOSS16_ROW = 16 };

// Boss 16's states.
enum {
  BOSS16_IDLE = 0,
  BOSS16_ARRIVED = 1,
  BOSS16_LINES = 4,
  BOSS16_SWARM = 5,
  BOSS16_SPAWNERS = 6,
  BOSS16_FADE_OUT = 40,
  BOSS16_FADE_IN = 41,
  BOSS16_MID_FADE_OUT = 50,
  BOSS16_MID_FADE_IN = 51,
  BOSS16_ROTATING_LINES = 52,
};

// The states of its bullets and of the turret spawners.
enum { OWN_HOVER = 0, OWN_STOPPED = 1, OWN_FLYING_OUT = 2, OWN_HOMING = 3 };

constexpr int kFadeStep = 8;
constexpr int kHoverFrames = 60;
constexpr int kHomingSpeed = 16;
constexpr int kFlyOutDepth = 100;
constexpr int kOwnBulletCount = 8;

// Every bullet of its own, also those reborn, is shootable again with one
// hit point and hovers before homing in.
void ResetOwnBullets(int /*bossSlot*/) {
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != OBJ_BOSS16_BULLET) continue;
    s.hitPoints = 1;
    s.state = OWN_HOVER;
    s.guard = GUARD_NONE;
    s.frameBase = 0;
  }
}

void LinesAttack(int slot, const BossPoint& c);
void SwarmAttack(int slot, const BossPoint& c);
void SpawnersAttack(int slot, const BossPoint& c);
void RotatingLinesAttack(int slot, const BossPoint& c);

// Boss 16's attacks; it has no attack 0 and starts attack 1 itself when it
// has arrived. Attack 4 is its mid-fight return (after the fade, state 51).
constexpr BossAttack kBoss16AttackRows[] = {
    {},
    {.state = BOSS16_LINES, .seconds = 4, .run = LinesAttack},
    {.state = BOSS16_SWARM, .seconds = 8, .titlePicture = 0, .cutInMotion = 4, .cutInSide = 5, .run = SwarmAttack},
    {.state = BOSS16_SPAWNERS, .seconds = 4, .titlePicture = 1, .cutInMotion = 4, .cutInSide = 5,
     .run = SpawnersAttack},
    {.state = BOSS16_ROTATING_LINES, .seconds = 15, .titlePicture = 2, .run = RotatingLinesAttack},
};
constexpr int kReturnAttack = 4;

constexpr PhaseChange kBoss16IntoSwarm =
    IntoAttack(BOSS16_ROW, kBoss16AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4),
                           .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT,
                           .patternClockValue = 0,
                           .removePrevious = false,
                           .phaseClock = -120,
                           .ownSetUp = ResetOwnBullets});

// The spawners are fought on the half the boss has left; the swarm and
// its fade spawners pop with the bullets.
constexpr PhaseChange kBoss16IntoSpawners =
    IntoAttack(BOSS16_ROW, kBoss16AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4, OBJ_FADE_SPAWNER, OBJ_BOSS16_BULLET),
                           .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_NONE,
                           .removePrevious = true,
                           .phaseClock = -120});

// The offset i x sin a x r, -i x cos a x r of the i-th pair of a line
// tilted by a, truncated.
BossPoint LineOffset(int i, int a, double r) {
  const int d = NormalizeAngle(a);
  const double n = static_cast<double>(i);
  return BossPoint{RToInt(RMul(RMul(n, gSinTable[d]), r)), RToInt(RMul(RMul(-n, gCosTable[d]), r)), 0};
}

// ---------------------------------------------------------------- fades

// Fading out: once gone it takes its fighting look and fades back in.
void FadeOut(ObjectSlot& b, int next) {
  b.blendMode = 1;
  b.alpha = WrapSub(b.alpha, kFadeStep);
  if (b.alpha > 0) return;
  b.alpha = 0;
  b.animFrame = 0;
  b.frameBase = 0;
  b.animFrames = 4;
  b.animPeriod = 4;
  b.state = next;
}

// Fading in; true in the update it is fully there again.
bool FadeIn(ObjectSlot& b) {
  b.blendMode = 1;
  b.alpha = WrapAdd(b.alpha, kFadeStep);
  if (b.alpha < 255) return false;
  b.alpha = 255;
  b.blendMode = 0;
  b.guard = GUARD_BOUNCE_BLINK;
  b.stateTimer = -60;
  b.save2 = 0;
  return true;
}

// ---------------------------------------------------------------- attacks

// The arrival in the final stage: attack 1 with a magic circle and eight
// bullets of its own sent out around it into the distance.
void Arrive(int slot, ObjectSlot& b, const BossPoint& c) {
  StartListedBossAttack(gBoss16Attacks, 1);
  b.state = BOSS16_LINES;
  b.stateTimer = -60;
  b.frameCount = 0;
  SpawnBossMagicCircle(slot, c, c.z, 355, 0, 4.0);
  for (int i = 0; i < kOwnBulletCount; ++i) {
    const int a = NormalizeAngle(WrapAdd(b.save2, 45 * i));
    const int tx = WrapAdd(c.x, RToInt(RMul(gSinTable[a], 2400.0)));
    const int ty = WrapSub(WrapSub(c.y, RToInt(RMul(gCosTable[a], 1600.0))), 800);
    ObjectSlot* o = SlotAt(SpawnObjectToward(OBJ_BOSS16_BULLET, 1, c.x, c.y, c.z, tx, ty, kFlyOutDepth));
    if (o == nullptr) continue;
    o->state = OWN_FLYING_OUT;
    o->frameBase = 2;
  }
  const BossPoint aim = PlayerAimPoint();
  b.save0 = aim.x;
  b.save1 = aim.y;
  b.save2 = 0;
}

// Attack 1: every 32 frames eleven bullets in a line through the player's
// aim point, tilted by the clock.
void Lines(ObjectSlot& b, const BossPoint& c) {
  if (!IsMultiple(b.stateTimer, 32)) return;
  const BossPoint aim = PlayerAimPoint();
  b.save0 = aim.x;
  b.save1 = aim.y;
  b.save2 = 0;
  const int a = SafeMod(b.stateTimer, 360);
  const int pz = gPlayerSnapshot.z;
  auto fire = [&](int tx, int ty) {
    ObjectSlot* o = SlotAt(SpawnObjectToward(OBJ_BULLET_4, 2, c.x, c.y, c.z, tx, ty, pz));
    if (o == nullptr) return false;
    o->frameBase = 3;
    o->spriteSpin = 10;
    return true;
  };
  if (fire(b.save0, b.save1)) PlaySound(b.fireSound);
  for (int i = 1; i <= 5; ++i) {
    const BossPoint d = LineOffset(i, a, 400.0);
    fire(WrapAdd(b.save0, d.x), WrapAdd(b.save1, d.y));
    fire(WrapSub(b.save0, d.x), WrapSub(b.save1, d.y));
  }
}

// Attack 2: a burst of four aimed bullets every 60 frames.
void Swarm(int slot, const ObjectSlot& b, const BossPoint& c) {
  const int t = SafeMod(b.stateTimer, 60);
  if (t != 0 && t != 4 && t != 8 && t != 12) return;
  FireAimedBullet(slot, OBJ_BULLET_4, 0, c, PlayerAimPoint());
}

// Attack 3: a turret spawner every m frames, m = 2 x (16 - bullet speed),
// at least 4.
void Spawners(const ObjectSlot& b, const BossPoint& c) {
  const int m = WrapMul(2, WrapSub(16, gBulletSpeed));
  if (!IsMultiple(b.stateTimer, m < 4 ? 4 : m)) return;
  ObjectSlot* o = SlotAt(CreateObject(OBJ_TURRET_SPAWNER, c.x, c.y, c.z));
  if (o == nullptr) return;
  o->state = OWN_HOVER;
  PlaySound(b.fireSound);
}

// One line of attack 4: eleven bullets from `from` toward `to`, the pairs
// tilted by a, the line's sound after its first bullet.
void RotatingLine(const ObjectSlot& b, const BossPoint& from, const BossPoint& to, int a, int variant) {
  const int pz = gPlayerSnapshot.z;
  auto fire = [&](const BossPoint& d, int sign) {
    const int dx = WrapMul(sign, d.x);
    const int dy = WrapMul(sign, d.y);
    ObjectSlot* o = SlotAt(SpawnObjectToward(OBJ_BULLET_5, 2, WrapAdd(from.x, dx), WrapAdd(from.y, dy),
                                             from.z, WrapAdd(to.x, dx), WrapAdd(to.y, dy), pz));
    if (o == nullptr) return false;
    o->hitY2 = 160;
    o->frameBase = variant;
    return true;
  };
  if (fire(BossPoint{}, 1)) PlaySound(b.fireSound);
  for (int i = 1; i <= 5; ++i) {
    const BossPoint d = LineOffset(i, a, 200.0);
    fire(d, 1);
    fire(d, -1);
  }
}

// Attack 4: the angle turns by a quarter of the bullet speed (at least 1)
// each frame; every 16 frames a line on each side, the right one turning
// the other way.
void RotatingLines(ObjectSlot& b, const BossPoint& c) {
  const int q = gBulletSpeed / 4;
  b.save2 = SafeMod(WrapAdd(b.save2, q < 1 ? 1 : q), 360);
  if (!IsMultiple(b.frameCount, 16)) return;
  const int a = b.save2;
  const int right = 359 - NormalizeAngle(WrapAdd(a, 90));
  RotatingLine(b, BossPoint{WrapSub(c.x, 640), c.y, c.z}, BossPoint{640, 960, 0}, a, 0);
  RotatingLine(b, BossPoint{WrapAdd(c.x, 640), c.y, c.z}, BossPoint{1920, 960, 0}, right, 1);
}

// ---------------------------------------------------------------- own objects

// A bullet of the boss shot down or passed comes back: a fade spawner at a
// random point far off that makes a new one with one hit point.
void RebornOwnBullet() {
  const int z = WrapAdd(GetRandomUpTo(50), 100);
  const int y = WrapSub(GetRandomUpTo(3840), 1920);
  const int x = WrapSub(GetRandomUpTo(7680), 2560);
  ObjectSlot* f = SlotAt(CreateObject(OBJ_FADE_SPAWNER, x, y, z));
  if (f == nullptr) return;
  f->hitPoints = 1;
  f->maxHitPoints = 1;
  f->state = 10;
  f->scriptIndex = 0;
  f->scriptStep = -1;
  f->scriptWait = 1;
  f->save2 = OBJ_BOSS16_BULLET;
  f->imageSet = OBJ_BOSS16_BULLET;
}

// The turret a spawner becomes at the player's plane.
void SpawnerLands(const FieldPoint& c) {
  ObjectSlot* t = SlotAt(CreateObject(OBJ_TURRET, c.x, c.y, gPlayerPlaneZ));
  if (t != nullptr) {
    t->state = 70;
    t->alpha = 100;
  }
  PlaySound(SE_HEAVY_BLAST);
}

// The update the boss's bullets and the turret spawners share.
int UpdateOwnObject(int slot, int type) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != type) return -1;
  ObjectSlot& s = *p;
  const bool bullet = type == OBJ_BOSS16_BULLET;
  s.spriteAngle = NormalizeAngle(WrapAdd(s.spriteAngle, s.spriteSpin));
  if (!StepBossAnimation(s)) {
    RemoveBossObject(slot);
    return -1;
  }
  if (BossHoldsForPlayerDown()) return -1;
  if (s.hitPoints > 0) PlayPendingHitSound(slot);
  const FieldPoint c = ObjectCentre(s);
  const int height = ImageSetFor(s.imageSet).height;
  const int h = s.hitShape == HIT_SHAPE_CIRCLE ? height / 2 : height;
  if (bullet && s.state == OWN_FLYING_OUT && s.hitPoints < s.maxHitPoints) {
    // Hit on its way out: it stops where it is and can no longer be hit.
    s.state = OWN_STOPPED;
    s.frameBase = 0;
    s.guard = GUARD_INTANGIBLE;
  }
  if (s.hitPoints <= 0) {
    ExplodeBossObject(slot, c.x, c.y);
    if (bullet) RebornOwnBullet();
    return -1;
  }

  if (s.state == OWN_HOVER) {
    s.velX = 0;
    s.velY = 0;
    s.velZ = 0;
    s.timer = WrapAdd(s.timer, 1);
    if (s.timer > kHoverFrames) {
      s.state = OWN_HOMING;
      if (!bullet) s.guard = GUARD_NONE;
    }
  }
  if (bullet && s.state == OWN_STOPPED) {
    s.velX = 0;
    s.velY = 0;
    s.velZ = 0;
  }
  if (bullet && s.state == OWN_FLYING_OUT && s.z <= kFlyOutDepth) {
    s.velX = 0;
    s.velY = 0;
    s.velZ = 0;
  }
  if (s.state == OWN_HOMING) {
    const BossPoint aim = PlayerAimPoint();
    s.velX = WrapMul(kHomingSpeed, Sign(WrapSub(aim.x, s.x)));
    s.velY = WrapMul(kHomingSpeed, Sign(WrapSub(aim.y, s.y)));
    s.velZ = -1;
  }
  MoveObjectInDepth(slot);

  if (s.z < gPlayerPlaneZ) {
    if (bullet) {
      RebornOwnBullet();
    } else {
      SpawnerLands(c);
    }
    RemoveBossObject(slot);
    return -1;
  }
  if (s.noGroundClamp == 0) {
    const int ground = WrapSub(gFieldBounds[3], h);
    if (s.y > ground) s.y = ground;
  }
  return 0;
}

void LinesAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!RunAttackClock(b)) return;
  Lines(b, c);
  if (BossPhaseThresholdReached(b)) RunFullPhaseChange(slot, kBoss16IntoSwarm);
}

void SwarmAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!RunAttackClock(b)) return;
  b.guard = GUARD_NONE;
  Swarm(slot, b, c);
  if (BossPhaseThresholdReached(b)) RunFullPhaseChange(slot, kBoss16IntoSpawners);
}

// No phase test: it lasts until the boss is destroyed.
void SpawnersAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!RunAttackClock(b)) return;
  b.guard = GUARD_NONE;
  Spawners(b, c);
}

// No phase test: it lasts until the boss is destroyed.
void RotatingLinesAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  if (!RunAttackClock(b)) return;
  b.guard = GUARD_NONE;
  RotatingLines(b, c);
}

}  // namespace

const BossAttackList gBoss16Attacks{
    .boss = BOSS16_ROW, .rows = kBoss16AttackRows, .count = static_cast<int>(std::size(kBoss16AttackRows))};

int UpdateBoss16(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return -1;
  if (RunBossDeathIfGone(slot, OBJ_BOSS16, Bullets(OBJ_BULLET_5, OBJ_TURRET_SPAWNER))) return -1;
  if (BossHoldsForPlayerDown()) return -1;
  ObjectSlot& b = *p;
  const BossPoint c = BossCentre(slot);

  switch (b.state) {
    case BOSS16_FADE_OUT: FadeOut(b, BOSS16_FADE_IN); break;
    case BOSS16_MID_FADE_OUT: FadeOut(b, BOSS16_MID_FADE_IN); break;
    case BOSS16_FADE_IN:
      if (!FadeIn(b)) break;
      // The second approach: its script brings it up and sets the arrival.
      b.state = BOSS16_IDLE;
      StartBossScript(slot, 16, 20);
      break;
    case BOSS16_ARRIVED: Arrive(slot, b, c); break;
    case BOSS16_MID_FADE_IN:
      // Started again each update, so its time runs from the end of the fade.
      StartListedBossAttack(gBoss16Attacks, kReturnAttack);
      if (!FadeIn(b)) break;
      b.state = kBoss16AttackRows[kReturnAttack].state;
      StageBossAttack(slot, kBoss16AttackRows[kReturnAttack].titlePicture, false);
      break;
    // Idle under its script; states 2 and 3 do nothing.
    default: RunBossAttackOfState(gBoss16Attacks, slot, c); break;
  }
  return 0;
}

int UpdateBoss16Bullet(int slot) { return UpdateOwnObject(slot, OBJ_BOSS16_BULLET); }

int UpdateTurretSpawner(int slot) { return UpdateOwnObject(slot, OBJ_TURRET_SPAWNER); }
