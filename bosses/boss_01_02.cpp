// Boss 1, the ground machine of stage 1 with its firing part, and boss 2,
// the floating boss of stage 2 with its shield and side parts.
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/spawn.h"

namespace {

// The part of boss 1 while gStageWork[STAGE_WORK_BOSS01_PART] still holds it.
ObjectSlot* Boss01Part() {
  // The stored index alone is not enough, because the slot may since have gone to another object.
  // The type check keeps the boss from writing a fire countdown into that object.
  ObjectSlot* p = SlotAt(gStageWork[STAGE_WORK_BOSS01_PART]);
  if (p == nullptr || p->typeCode != OBJ_BOSS01_PART) return nullptr;
  return p;
}

}  // namespace

// ---------------------------------------------------------------- boss 1

namespace {

enum { BOSS01_ROW = 1 };

// Boss 1 has one attack, number 1, which lasts the whole fight: stage 1's
// event (and the final stage) starts it as it brings the boss in.
constexpr BossAttack kBoss01AttackRows[] = {
    {},                // 0: not used
    {.seconds = 16},   // 1: the firing part and the beam volleys
};

}  // namespace

const BossAttackList gBoss01Attacks{.boss = BOSS01_ROW,
                                    .rows = kBoss01AttackRows,
                                    .count = static_cast<int>(std::size(kBoss01AttackRows)),
                                    .opening = 1};

// Beam volleys run only in state 1. This function never sets that state itself; it only drops back
// to 0 when a volley ends. Scrolling, bullet speed and scenery go on in every state, but stop
// while the boss holds for a downed player.
int UpdateBoss01(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (b->typeCode != OBJ_BOSS01) {
    // Boss 1 leaves no wreck and has no backdrop or title.
    CaptureBossAttack();
    ConvertObjectsToEffect(OBJ_BULLET_1, OBJ_BULLET_2);
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  b->x += gPanSpeedX * 8;
  // Climbs by one per update and stops at 5.
  if (gBulletSpeed <= 4) ++gBulletSpeed;
  if (b->frameCount % 2 == 0) {
    CreateObject(OBJ_BOSS_SCENERY, b->x + 320, b->y + 1152, b->z + 1);
    CreateObject(OBJ_BOSS_SCENERY, b->x + 2592, b->y + 1152, b->z + 1);
  }
  const BossPoint c = BossCentre(slot);
  if (b->state != 1) return 0;

  // On the volley's first update the part's countdown moves into save2 and -1 takes its place. The
  // end of the volley puts it back, so nothing else may use save2 in between.
  if (b->stateTimer == 0) {
    if (ObjectSlot* part = Boss01Part()) {
      b->save2 = part->fireCountdown;
      part->fireCountdown = -1;
    }
  }
  ++b->stateTimer;
  if (b->stateTimer < 60) return 0;
  // One volley by its timer: 60 plays the sound, 60 to 199 fire two bullets per update (280 in
  // all), 200 to 259 stay quiet, and 260 ends it.
  const int t = b->stateTimer % 600;
  if (t == 60) PlaySound(SE_BEAM);
  if (t >= 60 && t < 200) {
    const int pz = gPlayerSnapshot.z;
    // Start and target share x and y, so both beams run straight along the depth axis, 1200 to
    // either side of the centre, and do not follow the player sideways.
    SpawnObjectToward(OBJ_BULLET_2, 9, c.x - 1200, c.y, c.z, c.x - 1200, c.y, pz);
    SpawnObjectToward(OBJ_BULLET_2, 9, c.x + 1200, c.y, c.z, c.x + 1200, c.y, pz);
  }
  if (t >= 260) {
    b->state = 0;
    StartBossScript(slot, 73, 90);
    if (ObjectSlot* part = Boss01Part()) part->fireCountdown = b->save2;
  }
  return 0;
}

// The part has no movement of its own: each update places it relative to the boss, and it removes
// itself once the boss's slot no longer holds boss 1.
int UpdateBoss01Part(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_BOSS01_PART) return 0;
  const ObjectSlot* b = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
  if (b == nullptr || b->typeCode != OBJ_BOSS01) {
    RemoveBossObject(slot);
    return 0;
  }
  p->x = b->x + 1464;
  p->y = b->y + 448;
  p->z = b->z - 20;
  // Same x and y as the part, but only 1 in front of the boss instead of 20.
  p->save0 = b->x + 1464;
  p->save1 = b->y + 448;
  p->save2 = b->z - 1;
  return 0;
}

// ---------------------------------------------------------------- boss 2

namespace {

enum { BOSS02_ROW = 2 };

// Declared early because the attack table names these functions, the phase changes are built from
// the table, and the function bodies use the phase changes.
void Boss02Attack1(int slot, const BossPoint& c);
void Boss02Attack2(int slot, const BossPoint& c);
void Boss02Attack3(int slot, const BossPoint& c);

// Boss 2's attacks. Attack 0 is its side parts' fire while the shield
// holds; the shield's fall (state 3) brings attack 1 in without staging.
constexpr BossAttack kBoss02AttackRows[] = {
    {.state = 2, .seconds = 7},
    {.state = 4, .seconds = 4, .run = Boss02Attack1},
    {.state = 5, .seconds = 6, .titlePicture = 0, .cutInMotion = 0, .cutInSide = 6, .run = Boss02Attack2},
    {.state = 6, .seconds = 5, .titlePicture = 1, .cutInMotion = 0, .cutInSide = 6, .run = Boss02Attack3},
};

// The two full phase changes of boss 2: into attack 2 and into attack 3.
constexpr PhaseChange kBoss02ToAttack2 =
    IntoAttack(BOSS02_ROW, kBoss02AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4), .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 76,
                           .removePrevious = false});
// Unlike the change into attack 2, this one does not restore hit points, so attack 3 is fought on
// what attack 2 left.
constexpr PhaseChange kBoss02ToAttack3 =
    IntoAttack(BOSS02_ROW, kBoss02AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4), .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT, .patternClockValue = 1,
                           .removePrevious = true});

// A ring of 12 bullets aimed at points around the player aim point.
void FireBoss02Ring(int slot, const BossPoint& c, int radius, int firstAngle, int variant) {
  const BossPoint aim = PlayerAimPoint();
  for (int i = 0; i < 12; ++i) {
    // The remainder keeps the index inside the tables, provided firstAngle is not negative. With
    // firstAngle 15 the angles run 15, 45, up to 345, halfway between those of a ring that starts
    // at 0.
    const int a = (firstAngle + 30 * i) % 360;
    BossPoint to = aim;
    to.x = aim.x + RToInt(RMul(gSinTable[a], radius));
    to.y = aim.y + RToInt(RMul(-gCosTable[a], radius));
    FireAimedBullet(slot, OBJ_BULLET_5, variant, c, to, false);
  }
  // The bullets are fired with their own sound off, so the whole ring sounds once.
  PlaySound(gObjectSlots[slot].fireSound);
}

struct AimedShot {
  int offset, dx, dy, variant;
};
// Each line has five shots 4 frames apart, the third going straight at the aim point. The second
// line starts at 30 and crosses the first; after 46 the cycle is quiet until 90.
const AimedShot kBoss02Attack2[10] = {
    {0, 800, 800, 1},    {4, 400, 400, 1},     {8, 0, 0, 1},     {12, -400, -400, 1},
    {16, -800, -800, 1}, {30, -800, 800, 6},   {34, -400, 400, 6}, {38, 0, 0, 6},
    {42, 400, -400, 6},  {46, 800, -800, 6},
};

// Attack 1: bursts of four aimed bullets once a second, after two seconds.
void Boss02Attack1(int slot, const BossPoint& c) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return;
  ++b->stateTimer;
  const int k = b->stateTimer % 60;
  // Timer 120 is still too early, so the first burst has only the shots at 124, 128 and 132;
  // bursts of four follow from 180.
  if (b->stateTimer >= 121 && (k == 0 || k == 4 || k == 8 || k == 12)) {
    FireAimedBullet(slot, OBJ_BULLET_4, 3, c, PlayerAimPoint());
  }
  // Tested outside the timer check, so the attack can also end during its opening wait.
  if (BossPhaseThresholdReached(*b)) RunFullPhaseChange(slot, kBoss02ToAttack2);
}

// Attack 2: two diagonal lines of aimed bullets every 90 frames.
void Boss02Attack2(int slot, const BossPoint& c) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return;
  ++b->stateTimer;
  if (b->stateTimer >= 61) {
    b->guard = GUARD_NONE;
    // At timer 61 the cycle is already past its last offset, 46, so the next shot comes at 90,
    // where k is 0.
    const int k = b->stateTimer % 90;
    for (const AimedShot& s : kBoss02Attack2) {
      if (s.offset != k) continue;
      BossPoint to = PlayerAimPoint();
      to.x += s.dx;
      to.y += s.dy;
      FireAimedBullet(slot, OBJ_BULLET_4, s.variant, c, to);
    }
  }
  if (BossPhaseThresholdReached(*b)) RunFullPhaseChange(slot, kBoss02ToAttack3);
}

// Attack 3: three widening rings and a burst of four aimed bullets every
// 160 frames.
void Boss02Attack3(int slot, const BossPoint& c) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return;
  ++b->stateTimer;
  if (b->stateTimer < 60) return;
  b->guard = GUARD_NONE;
  // From timer 60 the order is rings at 60, 100 and 140, then the burst at 180 to 186 (t 20 to
  // 26), then the next ring at 220. No threshold is tested here, as no attack follows.
  const int t = b->stateTimer % 160;
  if (t == 60) FireBoss02Ring(slot, c, 800, 0, 1);
  if (t == 100) FireBoss02Ring(slot, c, 1000, 15, 0);
  if (t == 140) FireBoss02Ring(slot, c, 1200, 0, 3);
  if (t == 20 || t == 22 || t == 24 || t == 26) {
    FireAimedBullet(slot, OBJ_BULLET_4, 1, c, PlayerAimPoint());
  }
}

}  // namespace

const BossAttackList gBoss02Attacks{
    .boss = BOSS02_ROW, .rows = kBoss02AttackRows, .count = static_cast<int>(std::size(kBoss02AttackRows))};

// State 1 opens the fight and moves to 2, where the boss only waits, since that row has no run
// function. The shield's update sets 3, which lasts one update and leads to 4; from there the
// attack table picks the function by state.
int UpdateBoss02(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return 0;
  if (RunBossDeathIfGone(slot, OBJ_BOSS02, Bullets(OBJ_BULLET_4, OBJ_BULLET_5))) return 0;
  if (BossHoldsForPlayerDown()) return 0;
  const BossPoint c = BossCentre(slot);
  if (b->state <= 2) FollowBossParts(slot);

  switch (b->state) {
    case 1:
      for (int col = 1; col <= 3; ++col) {
        const int part = LiveBossPart(col);
        if (part < 0) continue;
        gObjectSlots[part].guard = GUARD_NONE;
        // Columns 2 and 3 are the side parts that fall with the shield; column 1 only loses its
        // guard.
        if (col >= 2) gObjectSlots[part].fireCountdown = 30;
      }
      b->state = 2;
      StartListedBossAttack(gBoss02Attacks, 0);
      break;
    case 3:
      RunLightPhaseChange(BOSS02_ROW, 1, Bullets(OBJ_BULLET_3));
      StartBossScript(slot, 68, 8);
      b->state = 4;
      // Attack 1 counts its opening wait from this zero.
      b->stateTimer = 0;
      SpawnBossSparks(slot, c);
      break;
    default: RunBossAttackOfState(gBoss02Attacks, slot, c); break;
  }
  return 0;
}

int UpdateBoss02Shield(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr || s->typeCode != OBJ_BOSS02_SHIELD) return 0;
  ObjectSlot* b = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
  if (b == nullptr || b->typeCode != OBJ_BOSS02) {
    RemoveBossObject(slot);
    return 0;
  }
  // Checked before the hold for a downed player, so the fall is never delayed by it. The side
  // parts are only set to zero hit points here, not removed, and state 3 tells the boss to go on
  // to attack 1.
  if (s->hitPoints <= 0) {
    for (int col = 2; col <= 3; ++col) {
      const int part = LiveBossPart(col);
      if (part >= 0) gObjectSlots[part].hitPoints = 0;
    }
    b->state = 3;
    RemoveBossObject(slot);
    return 0;
  }
  // Adding 360 before the second remainder keeps negative spin in range: -10 becomes 350.
  s->spriteAngle = ((s->spriteAngle + s->spriteSpin) % 360 + 360) % 360;
  if (BossHoldsForPlayerDown()) return 0;
  PlayPendingHitSound(slot);
  if (!StepBossAnimation(*s)) {
    RemoveBossObject(slot);
    return 0;
  }
  if (s->hitClass != HIT_CLASS_NONE) MoveObjectInDepth(slot);
  s->heading = ((s->heading + s->turnRate) % 360 + 360) % 360;
  if (s->frameCount % 4 == 0) s->velY += s->gravity;
  if (s->z < 0 || s->z > gFarZ) {
    RemoveBossObject(slot);
    return 0;
  }
  const int twoThirds = s->maxHitPoints * 2 / 3;
  // The shield fades below two thirds of its hit points. With a maximum of 300, 200 or more gives
  // 255 and 100 gives 127. A maximum of 1 makes twoThirds 0, and the test then avoids dividing by
  // it.
  s->alpha = (s->hitPoints < twoThirds && twoThirds > 0) ? s->hitPoints * 255 / twoThirds : 255;
  // This changes the boss's picture, not the shield's.
  if (s->hitPoints < s->maxHitPoints / 3) b->frameBase = 4;
  return 0;
}
