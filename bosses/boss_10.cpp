// Boss 10 and its first form. The first form is a snake of eight: a ring
// shooter that fires rings of bullets while it comes toward the player, and
// seven companions that follow it; when the ring shooter is destroyed the
// snake stops and falls apart from the front, and boss 10 takes over with
// its magic circle. Boss 10 fires a line and a ring of aimed bullets, then
// sends drifting decoys with an aimed stream behind them, and at last
// dashes about, leaving afterimages (or, at its fastest, hazards) on its
// path while slow triple shots come at the player.
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/chain_follower.h"
#include "bosses/services.h"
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

enum { BOSS10_ROW = 10 };

// Boss 10's states.
enum {
  BOSS10_ENTERING = 0,
  BOSS10_ARRIVED = 1,
  BOSS10_LINE_AND_RING = 4,
  BOSS10_DECOYS = 5,
  BOSS10_DASHES = 6,
};

// The movement script boss 10 enters on, and the step its dashes begin at.
constexpr int kBoss10Script = 26;
constexpr int kDashStep = 30;

// From this speed on a dash leaves hazards instead of afterimages.
constexpr int kHazardSpeed = 2100;

// The radius on the player's plane that the leader's rings open to.
constexpr int kRingRadius = 500;

void Boss10LineAndRingAttack(int slot, const BossPoint& c);
void Boss10DecoyAttack(int slot, const BossPoint& c);
void Boss10DashAttack(int slot, const BossPoint& c);

// Boss 10's attacks. Attack 0 is its first form's, the ring shooter's:
// stage 11's event starts it as it brings the form in.
constexpr BossAttack kBoss10AttackRows[] = {
    {.seconds = 11},
    {.state = BOSS10_LINE_AND_RING, .seconds = 5, .run = Boss10LineAndRingAttack},
    {.state = BOSS10_DECOYS, .seconds = 9, .titlePicture = 0, .cutInMotion = 3, .cutInSide = 0,
     .run = Boss10DecoyAttack},
    {.state = BOSS10_DASHES, .seconds = 30, .titlePicture = 1, .cutInMotion = 3, .cutInSide = 0,
     .run = Boss10DashAttack},
};

constexpr PhaseChange kBoss10IntoDecoys =
    IntoAttack(BOSS10_ROW, kBoss10AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 0,
                           .removePrevious = false});

// The dashes are fought on the half the boss has left.
constexpr PhaseChange kBoss10IntoDashes =
    IntoAttack(BOSS10_ROW, kBoss10AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_3, OBJ_STEERED_BULLET), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 1,
                           .removePrevious = true});

// Attack 1's beats in its 90-frame cycle: the line across the aim point
// (x offset from it) and the ring of 800 around it (angle in degrees).
struct Beat {
  int t;
  int value;
};
const Beat kLineBeats[5] = {{0, 800}, {4, 400}, {8, 0}, {12, -400}, {16, -800}};
const Beat kRingBeats[8] = {{30, 0},   {34, 45},  {38, 90},  {42, 135},
                            {46, 180}, {50, 225}, {54, 270}, {58, 315}};

bool HoldsType(int slot, int type) {
  const ObjectSlot* s = SlotAt(slot);
  return s != nullptr && s->typeCode == type;
}

// An aimed bullet of attack 1 in the colour variant, not turning.
void FireStill(int slot, const BossPoint& from, const BossPoint& to, int variant) {
  const int bullet = FireAimedBullet(slot, OBJ_BULLET_4, variant, from, to);
  if (bullet >= 0) gObjectSlots[bullet].spriteSpin = 0;
}

// Attack 1: a line of five across the aim point, then a ring of eight
// around it, every 90 frames.
void FireLineAndRing(int slot, const BossPoint& c, int clock) {
  const int t = SafeMod(clock, 90);
  const BossPoint aim = PlayerAimPoint();
  for (const Beat& b : kLineBeats) {
    if (b.t == t) FireStill(slot, c, BossPoint{WrapAdd(aim.x, b.value), aim.y, aim.z}, 0);
  }
  for (const Beat& b : kRingBeats) {
    if (b.t != t) continue;
    const int tx = RToInt(RAdd(static_cast<double>(aim.x), RMul(gSinTable[b.value], 800.0)));
    const int ty = RToInt(RAdd(static_cast<double>(aim.y), RMul(-gCosTable[b.value], 800.0)));
    FireStill(slot, c, BossPoint{tx, ty, aim.z}, 1);
  }
}

// Attack 2: harmless decoys sent toward random points of the player's
// plane, which hang just short of it, then an aimed stream.
void FireDecoysAndStream(int slot, const BossPoint& c, int clock) {
  const int u = SafeMod(clock, 600);
  if (IsMultiple(clock, 2) && u > 60 && u < 180) {
    const int ty = GetRandomUpTo(1920);
    const int tx = GetRandomUpTo(2560);
    const int decoy = SpawnObjectToward(OBJ_STEERED_BULLET, gBulletSpeed, c.x, c.y, c.z, tx, ty,
                                        WrapSub(gPlayerSnapshot.z, 4));
    if (decoy >= 0) {
      ObjectSlot& d = gObjectSlots[decoy];
      d.hitClass = HIT_CLASS_NONE;
      const int variant = GetRandomUpTo(1);
      d.frameBase = variant;
      const int spin = GetRandomUpTo(9);
      d.spriteSpin = spin + 1;
      StartBossScript(decoy, 51, 50);
    }
    if (u == 62) PlaySound(SE_APPEAR_H);
  }
  if (u > 240 && u < 540 && IsMultiple(clock, 4)) {
    const int bullet = FireAimedBullet(slot, OBJ_BULLET_3, 0, c, PlayerAimPoint());
    if (bullet >= 0) gObjectSlots[bullet].spriteSpin = 5;
  }
}

// Attack 3, what the dash leaves behind: a hazard centred on the boss at
// dash speed, else an afterimage.
void LeaveTrail(int slot) {
  const ObjectSlot& b = gObjectSlots[slot];
  if (b.speed >= kHazardSpeed) {
    const ImageSet& set = ImageSetFor(OBJ_BULLET_6);
    const int hazard = CreateObject(OBJ_BULLET_6, WrapSub(b.x, set.width / 2), WrapSub(b.y, set.height / 2), b.z);
    if (hazard < 0) return;
    ObjectSlot& h = gObjectSlots[hazard];
    h.animFrame = 0;
    h.animFrames = 14;
    h.frameBase = 0;
    h.animPeriod = 1;
    h.animLoop = 0;
    h.spriteAngle = SafeMod(WrapAdd(b.heading, 90), 360);
    // Updated later in this same pass: it steps to frame 0 before it shows.
    if (hazard > slot) h.animFrame = -1;
    return;
  }
  const int flash = CreateObject(OBJ_BOSS_FLASH, b.x, b.y, b.z);
  if (flash < 0) return;
  ObjectSlot& f = gObjectSlots[flash];
  f.imageSet = OBJ_BOSS10;
  f.animFrame = b.animFrame;
  f.frameBase = b.frameBase;
  f.animPeriod = b.animPeriod;
  f.mirrored = b.mirrored;
}

// Attack 3, the shots: every 6 frames while the boss shows on the screen,
// a slow shot at the player, on a draw of 0 slower and as a triple.
void FireDashShots(int slot, const BossPoint& c, int clock) {
  const ObjectSlot& b = gObjectSlots[slot];
  if (!IsMultiple(clock, 6)) return;
  if (b.screenX <= 0 || b.screenX >= FIELD_WIDTH || b.screenY <= 0 || b.screenY >= FIELD_HEIGHT) return;
  const int r = GetRandomUpTo(1);
  const int quarter = gBulletSpeed / 4;
  const int step = WrapAdd(quarter > 1 ? quarter : 1, r);
  const BossPoint aim = PlayerAimPoint();
  SpawnObjectToward(OBJ_BULLET_3, step, c.x, c.y, c.z, aim.x, aim.y, aim.z);
  if (r != 0) return;
  SpawnObjectToward(OBJ_BULLET_3, step, WrapAdd(c.x, 400), c.y, c.z, WrapAdd(aim.x, 400), aim.y, aim.z);
  SpawnObjectToward(OBJ_BULLET_3, step, WrapSub(c.x, 400), c.y, c.z, WrapSub(aim.x, 400), aim.y, aim.z);
}

// ---------------------------------------------------------------- first form

// The leader is gone: boss 10 comes out of where it was, with its magic
// circle.
void HandOverToBoss10(int slot) {
  const int boss = RunFirstFormHandOver(slot, OBJ_RING_SHOOTER, OBJ_BULLET_2, false, OBJ_BOSS10, 0, 0,
                                        kBoss10Script, 0, nullptr);
  if (boss < 0) return;
  const BossPoint at = BossCentre(boss);
  if (SpawnBossMagicCircle(boss, at, at.z, 355, 0, 1.0) < 0) return;
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
}

// The leader: its picture shows which way it flies; it fires a ring every
// 50 frames while it comes toward the player beyond depth 100.
void RunRingShooter(ObjectSlot& f, int slot) {
  f.frameBase = f.velZ > 0 ? 1 : 0;
  if (f.velZ >= 0 || f.z <= 100 || !IsMultiple(f.frameCount, 50)) return;
  const BossPoint c = BossCentre(slot);
  const int pz = gPlayerSnapshot.z;
  for (int a = 0; a < 360; a += 45) {
    const int dx = RToInt(RMul(gSinTable[a], static_cast<double>(kRingRadius)));
    const int dy = RToInt(RMul(-gCosTable[a], static_cast<double>(kRingRadius)));
    SpawnObjectToward(OBJ_BULLET_2, gBulletSpeed, c.x, c.y, c.z, WrapAdd(c.x, dx), WrapAdd(c.y, dy), pz);
  }
  PlaySound(f.fireSound);
}

// A companion: once the leader is gone it stops, and a few frames after
// the one before it has gone it is destroyed too.
void RunCompanion(ObjectSlot& f) {
  if (HoldsType(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], OBJ_RING_SHOOTER)) return;
  HaltAndFallApart(f, OBJ_RING_SHOOTER_COMPANION);
}

void Boss10LineAndRingAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (!RunAttackClock(*b, 60)) return;
  FireLineAndRing(slot, c, b->stateTimer);
  if (BossPhaseThresholdReached(*b)) RunFullPhaseChange(slot, kBoss10IntoDecoys);
}

void Boss10DecoyAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (!RunAttackClock(*b, 60)) return;
  b->guard = GUARD_NONE;
  FireDecoysAndStream(slot, c, b->stateTimer);
  if (BossPhaseThresholdReached(*b)) {
    RunFullPhaseChange(slot, kBoss10IntoDashes);
    StartBossScript(slot, kBoss10Script, kDashStep);
  }
}

void Boss10DashAttack(int slot, const BossPoint& c) {
  ObjectSlot* b = &gObjectSlots[slot];
  if (!RunAttackClock(*b, 120)) return;
  b->guard = GUARD_NONE;
  LeaveTrail(slot);
  FireDashShots(slot, c, b->stateTimer);
}

}  // namespace

const BossAttackList gBoss10Attacks{.boss = BOSS10_ROW,
                                    .rows = kBoss10AttackRows,
                                    .count = static_cast<int>(std::size(kBoss10AttackRows)),
                                    .opening = 0};

int UpdateBoss10FirstForm(int slot) {
  ObjectSlot* f = SlotAt(slot);
  if (f == nullptr) return 0;
  if (f->typeCode != OBJ_RING_SHOOTER && f->typeCode != OBJ_RING_SHOOTER_COMPANION) {
    if (slot == gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]) HandOverToBoss10(slot);
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  if (f->typeCode == OBJ_RING_SHOOTER) {
    RunRingShooter(*f, slot);
  } else {
    RunCompanion(*f);
  }
  return 0;
}

int UpdateBoss10(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (RunBossDeathIfGone(slot, OBJ_BOSS10, Bullets(OBJ_BULLET_3))) {
    // The hazards of the dashes vanish with the boss.
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      if (gObjectSlots[i].typeCode == OBJ_BULLET_6) RemoveBossObject(i);
    }
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case BOSS10_ARRIVED:
      StartListedBossAttack(gBoss10Attacks, 1);
      b->state = BOSS10_LINE_AND_RING;
      b->stateTimer = 0;
      b->frameCount = 0;
      break;
    // Entering (and states 2 and 3) have no attack: the script moves it.
    default: RunBossAttackOfState(gBoss10Attacks, slot, c); break;
  }
  return 0;
}
