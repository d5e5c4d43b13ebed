// Boss 7: a swordsman that dashes at the player and swings. At the end of
// stage 8 it fires aimed volleys from both sides between dashes to the
// player's plane, then fans of bullets under its sword swings, then steered
// bullets that turn back at lines far out on either side, then fans of
// volleys. As the mid-boss of stage 14 it sweeps aimed bullets across the
// field and closes a turning spiral ring on the player.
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
#include "platform/platform.h"

namespace {

enum { BOSS07_ROW = 7 };

// Boss 7's states.
enum {
  BOSS07_ENTERING = 0,
  BOSS07_ARRIVED = 1,
  BOSS07_START = 2,
  BOSS07_DASH = 3,
  BOSS07_VOLLEYS = 4,
  BOSS07_FANS = 5,
  BOSS07_TURNING = 6,
  BOSS07_VOLLEY_FANS = 8,
  BOSS07_SWEEPS = 10,
  BOSS07_SPIRAL = 11,
  BOSS07_WAITING = 99,
};

// The swing frames: a swing on one of these first frames shows the next
// two for kSwingStep frames each and the last for kSwingHold.
constexpr int kSwingFirst = 10;
constexpr int kSwingStep = 4;
constexpr int kSwingHold = 60;

// The four dashes: the target beside or above the player and the entry of
// the dash in movement script 43.
struct Dash {
  int dx, dy, step;
};
constexpr Dash kDashes[4] = {{-160, -400, 40}, {160, -400, 55}, {-400, 0, 70}, {400, 0, 85}};

// Attack 0's two volleys: where they start beside the boss and their five
// targets around the player.
struct Offset {
  int dx, dy;
};
constexpr int kVolleySide[2] = {800, -800};
constexpr Offset kVolleyTargets[2][5] = {
    {{0, 0}, {-280, -280}, {280, -280}, {-280, 280}, {280, 280}},
    {{0, 0}, {0, -500}, {0, 500}, {-500, 0}, {500, 0}},
};

// Attack 4's sweeps: seven starts across the field, left to right first.
constexpr int kSweepX[7] = {-1920, -1280, -640, 0, 640, 1280, 1920};

void Volleys(int slot, const BossPoint& c);
void Fans(int slot, const BossPoint& c);
void Turning(int slot, const BossPoint& c);
void VolleyFans(int slot, const BossPoint& c);
void Sweeps(int slot, const BossPoint& c);
void Spiral(int slot, const BossPoint& c);

// Boss 7's attacks: 0 to 3 in stage 8, where it starts attack 0 itself
// once it has arrived (its dashes, state 3, belong to attack 0); 4 and 5
// when it comes back as stage 14's mid-boss, whose event starts attack 4
// as it brings the boss in.
constexpr BossAttack kBoss07AttackRows[] = {
    {.state = BOSS07_VOLLEYS, .seconds = 12, .run = Volleys},
    {.state = BOSS07_FANS, .seconds = 3, .run = Fans},
    {.state = BOSS07_TURNING, .seconds = 9, .titlePicture = 0, .cutInMotion = 1, .cutInSide = 4, .run = Turning},
    {.state = BOSS07_VOLLEY_FANS, .seconds = 3, .titlePicture = 2, .cutInMotion = 1, .cutInSide = 4,
     .run = VolleyFans},
    {.state = BOSS07_SWEEPS, .seconds = 8, .run = Sweeps},
    {.state = BOSS07_SPIRAL, .seconds = 4, .titlePicture = 2, .run = Spiral},
};

constexpr PhaseChange kBoss07IntoTurning =
    IntoAttack(BOSS07_ROW, kBoss07AttackRows, 2,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_5),
                           .restoreHitPoints = true,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT,
                           .patternClockValue = 1,
                           .removePrevious = false,
                           .phaseClock = 0,
                           .magicCircle = true,
                           .circleSpin = 2,
                           .circleFrameBase = 1,
                           .circleScale = 5.0});

// The last stage-8 attack is fought on the half the boss has left.
constexpr PhaseChange kBoss07IntoVolleyFans =
    IntoAttack(BOSS07_ROW, kBoss07AttackRows, 3,
               PhaseChange{.bullets = Bullets(OBJ_STEERED_BULLET),
                           .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT,
                           .patternClockValue = 1,
                           .removePrevious = true,
                           .phaseClock = 0});

// The spiral of stage 14 starts 60 frames after the change; the backdrop
// and title before it stay where they are.
constexpr PhaseChange kBoss07IntoSpiral =
    IntoAttack(BOSS07_ROW, kBoss07AttackRows, 5,
               PhaseChange{.bullets = Bullets(OBJ_BULLET_4),
                           .restoreHitPoints = false,
                           .patternClock = PATTERN_CLOCK_FRAME_COUNT,
                           .patternClockValue = 1,
                           .removePrevious = false,
                           .phaseClock = -60,
                           .magicCircle = true,
                           .circleSpin = 2,
                           .circleFrameBase = 1,
                           .circleScale = 5.0});

// The wreck turns about the point the swing frame it shows turns about.
void SetWreckPivot(int shownFrame) {
  ImageSet* set = ImageSetAt(OBJ_BOSS07);
  if (set == nullptr) return;
  if (shownFrame == 5 || shownFrame == 9) {
    set->centreX = 216;
    set->centreY = 520;
  } else if (shownFrame == 6 || shownFrame == 10) {
    set->centreX = 216;
    set->centreY = 312;
  } else if (shownFrame >= 12 && shownFrame <= 19) {
    set->centreX = 456;
    set->centreY = 288;
  }
}

// Starts a swing on first frame `frameBase`.
void StartSwing(ObjectSlot& b, int frameBase) {
  b.animFrame = 0;
  b.frameBase = frameBase;
  b.animPeriod = 0;
  b.timer = kSwingFirst;
  PlaySound(SE_SWING);
}

// Runs the swing frames while the update drives the animation.
void StepSwing(ObjectSlot& b) {
  if (b.animPeriod != 0) return;
  b.timer = WrapSub(b.timer, 1);
  if (b.timer != 0) return;
  b.animFrame = WrapAdd(b.animFrame, 1);
  const bool longSwing = b.frameBase == 4 || b.frameBase == 8 || b.frameBase == 12 || b.frameBase == 16;
  if (longSwing && (b.animFrame == 1 || b.animFrame == 2)) {
    b.timer = kSwingStep;
    return;
  }
  if (longSwing && b.animFrame == 3) {
    b.timer = kSwingHold;
    return;
  }
  // The swing ends: stage 14's attacks hold a pose, the others move again.
  b.animFrame = 0;
  if (b.state == BOSS07_SWEEPS || b.state == BOSS07_SPIRAL) {
    b.animFrames = 1;
    b.frameBase = 12;
    b.animPeriod = 60;
  } else {
    b.frameBase = 0;
    b.animPeriod = 4;
  }
}

// One volley of attack 0 from beside the boss at the player; the fire
// sound once the last bullet is made.
void FireSideVolley(const ObjectSlot& b, const BossPoint& c, const BossPoint& aim, int side) {
  const BossPoint from{WrapAdd(c.x, kVolleySide[side]), c.y, c.z};
  int bullet = -1;
  for (const Offset& o : kVolleyTargets[side]) {
    const BossPoint to{WrapAdd(aim.x, o.dx), WrapAdd(aim.y, o.dy), aim.z};
    bullet = SpawnObjectToward(OBJ_BULLET_4, gBulletSpeed, from.x, from.y, from.z, to.x, to.y, to.z);
    if (ObjectSlot* s = SlotAt(bullet)) s->frameBase = side;
  }
  if (bullet >= 0) PlaySound(b.fireSound);
}

// Attack 0: the two volleys every 30 frames, a dash every 60 frames of the
// pattern clock, then the phase test. Nothing until 60 frames after the
// phase start or the last dash.
void Volleys(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  if (!RunAttackClock(b, 60)) return;
  if (IsMultiple(b.stateTimer, 30)) FireSideVolley(b, c, aim, 0);
  if (SafeMod(b.stateTimer, 30) == 8) FireSideVolley(b, c, aim, 1);
  if (IsMultiple(b.frameCount, 60)) {
    const int pick = GetRandomUpTo(3);
    const Dash& d = kDashes[ClampInt(pick, 0, 3)];
    int vz = 0, heading = 0, speed = 0;
    if (ComputePolarStepVelocity(gBulletSpeed, c.x, c.y, c.z, WrapAdd(aim.x, d.dx), WrapAdd(aim.y, d.dy),
                                 aim.z, vz, heading, speed) != 0) {
      return;
    }
    b.velX = 0;
    b.velY = 0;
    b.velZ = vz;
    b.heading = heading;
    b.speed = speed;
    b.state = BOSS07_DASH;
    StartBossScript(slot, 43, d.step);
  }
  if (!BossPhaseThresholdReached(b)) return;
  // Into attack 1: no backdrop, title or cut-in.
  RunLightPhaseChange(BOSS07_ROW, 1, Bullets(OBJ_BULLET_4));
  b.hitPoints = b.maxHitPoints;
  StartBossScript(slot, 43, 23);
  b.guard = GUARD_BOUNCE_BLINK;
  b.state = BOSS07_FANS;
  b.frameCount = 23;
  b.stateTimer = 0;
  CreateObject(OBJ_BURST_RING, b.x, b.y, b.z);
  PlaySound(SE_SPELL);
}

// The dash: a fading copy of the boss every frame, and the phase clock held
// at 0 until the script brings the boss back.
void Dashing(ObjectSlot& b) {
  const int flash = CreateObject(OBJ_BOSS07_FLASH, b.x, b.y, b.z);
  if (ObjectSlot* f = SlotAt(flash)) {
    f->animFrame = b.animFrame;
    f->frameBase = b.frameBase;
    f->animPeriod = b.animPeriod;
  }
  b.stateTimer = 0;
}

// Attack 1's fan: nine bullets to points 300 apart across the player's
// height, from `startX` on by `stepX`; the end bullets get their own
// colours.
void FireFan(const ObjectSlot& b, const BossPoint& c, const BossPoint& aim, int startX, int stepX,
             const int (&variants)[3]) {
  for (int k = 0; k <= 8; ++k) {
    const int tx = WrapAdd(aim.x, WrapAdd(startX, WrapMul(stepX, k)));
    const int bullet = SpawnObjectToward(OBJ_BULLET_5, gBulletSpeed, c.x, c.y, c.z, tx, aim.y, aim.z);
    ObjectSlot* s = SlotAt(bullet);
    if (s == nullptr) continue;
    s->frameBase = variants[k == 0 ? 0 : (k == 8 ? 2 : 1)];
    s->spriteAngle = 0;
    s->spriteSpin = 0;
  }
  PlaySound(b.fireSound);
}

// The opening wait of attacks 1 to 3: the clock runs, and from 60 on the
// boss can be hurt and attacks. Whether it attacks now.
bool OpeningOver(ObjectSlot& b) {
  if (!RunAttackClock(b, 60)) return false;
  b.guard = GUARD_NONE;
  return true;
}

// Attack 1: a swing and a fan from the left, then a swing and a fan from
// the right, every 60 frames.
void Fans(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  if (OpeningOver(b)) {
    static constexpr int kLeftFan[3] = {0, 1, 2};
    static constexpr int kRightFan[3] = {5, 4, 3};
    switch (SafeMod(b.frameCount, 60)) {
      case 0: StartSwing(b, 12); break;
      case 10: FireFan(b, c, aim, -1200, 300, kLeftFan); break;
      case 30: StartSwing(b, 16); break;
      case 40: FireFan(b, c, aim, 1200, -300, kRightFan); break;
      default: break;
    }
  }
  if (BossPhaseThresholdReached(b)) RunFullPhaseChange(slot, kBoss07IntoTurning);
}

// A period of attacks 2 and 3: base - factor x bullet speed, at least 22.
int SwingPeriod(int base, int factor) {
  const int p = WrapSub(base, WrapMul(factor, gBulletSpeed));
  return p > 22 ? p : 22;
}

// Attack 2's volley: one steered bullet for every depth step from the
// bullet speed down to 1, toward the player's point mirrored about the
// turning line; script 23 from `step` turns it at the player there.
void FireTurningVolley(const BossPoint& c, const BossPoint& aim, int targetX, int variant, int step) {
  for (int k = gBulletSpeed; k >= 1; --k) {
    const int bullet = SpawnObjectToward(OBJ_STEERED_BULLET, k, c.x, c.y, c.z, targetX, aim.y, aim.z);
    ObjectSlot* s = SlotAt(bullet);
    if (s == nullptr) continue;
    s->frameBase = variant;
    StartBossScript(bullet, 23, step);
  }
}

// Attack 2: steered bullets that fly out past x 5120 or x -2560 and turn
// back at the player there.
void Turning(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  if (OpeningOver(b)) {
    const int p = SwingPeriod(80, 5);
    const int t = SafeMod(b.frameCount, p);
    if (t == 0) StartSwing(b, 12);
    if (t == 10) FireTurningVolley(c, aim, WrapSub(10240, aim.x), 0, 90);
    if (t == p / 2) StartSwing(b, 16);
    if (t == p / 2 + 10) FireTurningVolley(c, aim, WrapSub(-5120, aim.x), 1, 95);
  }
  if (BossPhaseThresholdReached(b)) RunFullPhaseChange(slot, kBoss07IntoVolleyFans);
}

// Attack 3's fan: seven volleys to points 400 apart across the player's
// height from 1200 left of it to 1200 right of it, made right to left or
// left to right, coloured 7 down to 1 in the order made.
void FireVolleyFan(const ObjectSlot& b, const BossPoint& c, const BossPoint& aim, bool rightToLeft) {
  for (int k = 0; k < 7; ++k) {
    const int n = rightToLeft ? 6 - k : k;
    const int tx = WrapAdd(aim.x, WrapAdd(-1200, WrapMul(400, n)));
    const int variant = rightToLeft ? n + 1 : 7 - n;
    SpawnVolleyToward(OBJ_BULLET_4, 2, gBulletSpeed, c.x, c.y, c.z, tx, aim.y, aim.z, variant, 10);
  }
  PlaySound(b.fireSound);
}

// Attack 3: swings with fans of volleys; no phase test, the boss ends at 0
// hit points.
void VolleyFans(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  if (!OpeningOver(b)) return;
  const int p = SwingPeriod(160, 10);
  const int t = SafeMod(b.frameCount, p);
  if (t == 0) {
    StartSwing(b, 4);
    FireVolleyFan(b, c, aim, true);
  }
  if (t == p / 2) {
    StartSwing(b, 8);
    FireVolleyFan(b, c, aim, false);
  }
}

// Attack 4: aimed bullets from seven points across the field, swept left to
// right and then right to left, under two swings every 80 frames.
void Sweeps(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  b.stateTimer = WrapAdd(b.stateTimer, 1);
  if (b.stateTimer >= 40) {
    const int t = SafeMod(b.stateTimer, 80);
    if (t == 0) StartSwing(b, 12);
    if (t == 40) StartSwing(b, 16);
    for (int half = 0; half < 2; ++half) {
      const int k = t - (10 + 40 * half);
      if (k < 0 || k > 24 || k % 4 != 0) continue;
      const int i = k / 4;
      const int dx = kSweepX[half == 0 ? i : 6 - i];
      FireAimedBullet(slot, OBJ_BULLET_4, half, BossPoint{WrapAdd(c.x, dx), c.y, c.z}, aim, false);
    }
  }
  if (BossPhaseThresholdReached(b)) RunFullPhaseChange(slot, kBoss07IntoSpiral);
}

// Attack 5: under two swings every 80 frames, ten rings of eight bullets in
// every 40 frames, each ring turned and drawn in closer than the one before.
void Spiral(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint aim = PlayerAimPoint();
  if (!RunAttackClock(b)) return;
  b.guard = GUARD_NONE;
  const int t80 = SafeMod(b.stateTimer, 80);
  if (t80 == 0) StartSwing(b, 12);
  if (t80 == 40) StartSwing(b, 16);
  const int t = SafeMod(b.stateTimer, 40);
  if (t < 10 || t > 19) return;
  if (t == 10) {
    b.save0 = c.x;
    b.save1 = WrapSub(c.y, 2400);
  }
  const int half = gBulletSpeed / 2;
  const int zStep = half > 1 ? half : 1;
  for (int a = 0; a < 360; a += 45) {
    int ox = 0, oy = 0;
    RotateVector(WrapSub(b.save0, c.x), WrapSub(b.save1, c.y), a, ox, oy);
    const int bullet =
        SpawnObjectToward(OBJ_BULLET_4, zStep, WrapAdd(c.x, ox), WrapAdd(c.y, oy), c.z,
                          WrapSub(aim.x, ox / 8), WrapSub(aim.y, oy / 8), aim.z);
    if (ObjectSlot* s = SlotAt(bullet)) s->frameBase = 0;
  }
  b.save0 = WrapSub(b.save0, 240);
  b.save1 = WrapAdd(b.save1, 240);
}

}  // namespace

const BossAttackList gBoss07Attacks{.boss = BOSS07_ROW,
                                    .rows = kBoss07AttackRows,
                                    .count = static_cast<int>(std::size(kBoss07AttackRows)),
                                    .opening = 4};

int UpdateBoss07(int slot) {
  ObjectSlot* b = SlotAt(slot);
  if (b == nullptr) return -1;
  if (b->typeCode != OBJ_BOSS07) {
    const int shownFrame = WrapAdd(b->frameBase, b->animFrame);
    RunBossDeathIfGone(slot, OBJ_BOSS07, Bullets(OBJ_BULLET_4, OBJ_STEERED_BULLET), true,
                       Bullets(OBJ_BULLET_1, OBJ_STEERED_BULLET));
    SetWreckPivot(shownFrame);
    return -1;
  }
  if (BossHoldsForPlayerDown()) return -1;
  StepSwing(*b);
  const BossPoint c = BossCentre(slot);

  switch (b->state) {
    case BOSS07_ARRIVED: b->state = BOSS07_START; break;
    case BOSS07_START:
      StartListedBossAttack(gBoss07Attacks, 0);
      StartBossScript(slot, 43, 20);
      b->state = BOSS07_VOLLEYS;
      b->stateTimer = 0;
      b->frameCount = 0;
      SpawnBossSparks(slot, c);
      break;
    case BOSS07_DASH: Dashing(*b); break;
    // Entering and waiting have no attack: the movement script moves it.
    default: RunBossAttackOfState(gBoss07Attacks, slot, c); break;
  }
  return 0;
}
