// Boss 18, the last boss: it fights seven attacks ringed by four shooters
// that circle it and drop bullets on the player. Aimed shots, two curling
// arms around the middle of the field, a turning fan, two sweeping
// curtains, beams that fall on the player, pillars raised by ground
// bullets, and beams that turn toward the player. When its seventh attack
// breaks it counts a completed game for the difficulty (also while a replay
// plays back), disarms the player, drops a pickup and waits until it has
// reached the player, shows its last title and cut-in, lets the player's
// own beam strike it, and only then loses its hit points.
//
// Random draws: one per shooter made at the arrival (its fire counter),
// one per ground bullet of attack 6 (its column).
#include <initializer_list>
#include <iterator>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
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

enum { BOSS18_ROW = 18 };

// Boss 18's states: attacks 1 to 7 are states 4 to 10.
enum {
  BOSS18_ARRIVED = 1,
  BOSS18_AIMED = 4,
  BOSS18_ARMS = 5,
  BOSS18_FAN = 6,
  BOSS18_CURTAINS = 7,
  BOSS18_BEAMS = 8,
  BOSS18_PILLARS = 9,
  BOSS18_TURNING_BEAMS = 10,
  BOSS18_PICKUP_WAIT = 11,
  BOSS18_LAST_TITLE = 12,
  BOSS18_PLAYER_BEAM = 13,
  BOSS18_FINISHED = 14,
};
// The attack number of an attack state.
constexpr int AttackOfState(int state) { return state - 3; }

// The four shooters' slots are kept in row 1 of the boss work table,
// columns 0 to 3.
enum { SHOOTER_ROW = BOSS_WORK_TYPES, SHOOTER_COUNT = 4 };
// The shooters' own fire states.
enum { SHOOTER_SILENT = 0, SHOOTER_SLOW = 1, SHOOTER_FAST = 2 };

// A phase starts with its clock this far below 0: no fire, no damage.
constexpr int kOpeningWait = -120;
constexpr int kArrivalWait = -60;
// The ring radius in thousandths, and the field distance of radius 1.
constexpr int kRingFull = 1000;
constexpr int kRingWide = 2000;
constexpr int kRingStep = 20;
constexpr int kRingGrowth = 50;
constexpr int kRingDistance = 800;
// Bullets spin by this much per frame where the pattern gives them a spin.
constexpr int kBulletSpin = 5;
// The beaten boss's frames, and the updates of the player's beam.
constexpr int kBeatenFrameBase = 4;
constexpr int kPlayerBeamUpdates = 240;
constexpr int kLastTitlePicture = 10;

void RunAttack(int slot, const BossPoint& c);

// Boss 18's attacks, 1 to 7 in states 4 to 10 (it has no attack 0); it
// starts attack 1 itself when it has arrived. Every attack state runs the
// same frame, which fires the state's own pattern. Each attack after the
// first shows its cut-in (in its second picture) after its staging.
constexpr BossAttack kBoss18AttackRows[] = {
    {},
    {.state = BOSS18_AIMED, .seconds = 8, .run = RunAttack},
    {.state = BOSS18_ARMS, .seconds = 17, .titlePicture = 0, .cutInMotion = 0, .cutInSide = 2, .run = RunAttack},
    {.state = BOSS18_FAN, .seconds = 9, .titlePicture = 1, .cutInMotion = 0, .cutInSide = 2, .run = RunAttack},
    {.state = BOSS18_CURTAINS, .seconds = 10, .titlePicture = 2, .cutInMotion = 0, .cutInSide = 2,
     .run = RunAttack},
    {.state = BOSS18_BEAMS, .seconds = 10, .titlePicture = 3, .cutInMotion = 0, .cutInSide = 2, .run = RunAttack},
    {.state = BOSS18_PILLARS, .seconds = 10, .titlePicture = 4, .cutInMotion = 0, .cutInSide = 2,
     .run = RunAttack},
    {.state = BOSS18_TURNING_BEAMS, .seconds = 30, .titlePicture = 5, .cutInMotion = 0, .cutInSide = 2,
     .run = RunAttack},
};

// One phase change: from an attack state into the next when the hit
// points fall below maxHitPoints / divisor (the next attack's title and
// cut-in are its row's).
struct Boss18Change {
  int fromState;
  int divisor;
  BulletTypes converted;
  int hitPointsTimes, hitPointsOver;  // hit points := max * times / over
  int scriptStep;                     // script 12 from this step, -1 none
  bool magicCircle;
  bool frameCountToZero;
  bool ringSwings;                    // subState := 20
  int shooterState;
};
constexpr Boss18Change kChanges[] = {
    {BOSS18_AIMED, 2, Bullets(OBJ_BULLET_4, OBJ_BULLET_5), 2, 3, -1, false, true, false, SHOOTER_SILENT},
    {BOSS18_ARMS, 3, Bullets(OBJ_BULLET_4, OBJ_BULLET_5), 1, 1, 50, false, false, true, SHOOTER_FAST},
    {BOSS18_FAN, 2, Bullets(OBJ_BULLET_4, OBJ_BULLET_5), 1, 1, 60, false, false, true, SHOOTER_SLOW},
    {BOSS18_CURTAINS, 2, Bullets(OBJ_BULLET_4, OBJ_BULLET_5), 1, 1, 50, true, false, true, SHOOTER_FAST},
    {BOSS18_BEAMS, 2, Bullets(OBJ_BOSS18_DESCENDER, OBJ_BULLET_5), 1, 1, 60, false, false, true, SHOOTER_SLOW},
    {BOSS18_PILLARS, 2, Bullets(OBJ_BOSS18_SHORT_PART, OBJ_BULLET_5, OBJ_STEERED_BULLET), 1, 1, 50, false, false,
     true, SHOOTER_SLOW},
};

// A whole-degree index 0..359 of any angle.
int Degrees(int a) {
  const int r = SafeMod(a, 360);
  return r < 0 ? r + 360 : r;
}

// (x, y) moved by length in the direction of angle a (0 up, clockwise),
// each part truncated by itself.
int AlongX(int x, int a, double length) { return WrapAdd(x, RToInt(RMul(gSinTable[Degrees(a)], length))); }
int AlongY(int y, int a, double length) { return WrapSub(y, RToInt(RMul(gCosTable[Degrees(a)], length))); }

// The depth step of the slower bullets: half the bullet speed, at least 1.
int HalfBulletStep() { return gBulletSpeed / 2 > 1 ? gBulletSpeed / 2 : 1; }

// A period of at least 2 frames.
int AtLeastTwo(int period) { return period > 2 ? period : 2; }

// The live object of the slot when it holds the type, else nullptr.
ObjectSlot* SlotOfType(int slot, int type) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr || s->typeCode != type) return nullptr;
  return s;
}

// The shooter of column j, or nullptr when it is gone.
ObjectSlot* Shooter(int j) { return SlotOfType(gBossWork[SHOOTER_ROW][j], OBJ_BOSS18_SHOOTER); }

// A bullet of `type` from the boss centre toward (x, y) at the player's
// depth; when created it gets the colour variant and (spin >= 0) the spin.
int SendBullet(int type, int zStep, const BossPoint& from, int x, int y, int variant, int spin) {
  const int bullet = SpawnObjectToward(type, zStep, from.x, from.y, from.z, x, y, gPlayerSnapshot.z);
  ObjectSlot* s = SlotAt(bullet);
  if (s == nullptr) return -1;
  s->frameBase = variant;
  if (spin >= 0) s->spriteSpin = spin;
  return bullet;
}

// A bullet as SendBullet with half its hit radius.
void SendSlimBullet(int type, int zStep, const BossPoint& from, int x, int y, int variant, int spin) {
  ObjectSlot* s = SlotAt(SendBullet(type, zStep, from, x, y, variant, spin));
  if (s != nullptr) s->hitY2 /= 2;
}

// A beam from the boss centre toward the player's aim point; its slot or -1.
int SendBeam(const BossPoint& from) {
  const BossPoint aim = PlayerAimPoint();
  return SpawnObjectToward(OBJ_BOSS18_DESCENDER, gBulletSpeed, from.x, from.y, from.z, aim.x, aim.y, aim.z);
}

// Removes every object of the type.
void RemoveAllOfType(int type) {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gObjectSlots[i].typeCode == type) RemoveBossObject(i);
  }
}

// ---------------------------------------------------------------- arrival

void Boss18Arrive(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  b.state = BOSS18_AIMED;
  b.stateTimer = kArrivalWait;
  b.frameCount = 0;
  SpawnBossSparks(slot, c);
  // Columns left without a shooter hold no slot: an earlier fight's words
  // in this row are no shooters of this one.
  for (int j = 0; j < SHOOTER_COUNT; ++j) gBossWork[SHOOTER_ROW][j] = -1;
  for (int j = 0; j < SHOOTER_COUNT; ++j) {
    const int shooter = CreateObject(OBJ_BOSS18_SHOOTER, c.x, c.y, c.z);
    if (shooter < 0) break;
    ObjectSlot& s = gObjectSlots[shooter];
    s.frameBase = j;
    s.spriteSpin = 0;
    s.state = SHOOTER_SLOW;
    s.scale = 1.0;
    s.alpha = 255;
    const int wait = GetRandomUpTo(120);
    s.stateTimer = WrapSub(-wait, 60);
    gBossWork[SHOOTER_ROW][j] = shooter;
  }
  const BossPoint aim = PlayerAimPoint();
  b.save0 = aim.x;
  b.save1 = aim.y;
  b.save2 = 0;
  StartListedBossAttack(gBoss18Attacks, 1);
}

// ---------------------------------------------------------------- shooter ring

// The ring's radius for this update: it grows to 1.0 in attacks 1 and 2,
// swings between 0 and 2.0 in attack 3 and settles at 1.0 from attack 4 on.
void StepRingRadius(ObjectSlot& b) {
  if (b.state == BOSS18_AIMED || b.state == BOSS18_ARMS) {
    b.subState = kRingGrowth;
    b.timer = WrapAdd(b.timer, kRingGrowth);
    if (b.timer > kRingFull) b.timer = kRingFull;
    return;
  }
  b.timer = WrapAdd(b.timer, b.subState);
  const int top = b.state == BOSS18_FAN ? kRingWide : kRingFull;
  if (b.timer > top) {
    b.timer = top;
    b.subState = b.state == BOSS18_FAN ? -kRingStep : 0;
  }
  if (b.timer < 0) {
    b.timer = 0;
    b.subState = kRingStep;
  }
}

// The shooters stand a quarter turn apart on the ring, which turns by one
// degree per update; never nearer than the player's plane.
void PlaceShooters(ObjectSlot& b, const BossPoint& c) {
  StepRingRadius(b);
  const double distance = RMul(RMul(static_cast<double>(b.timer), 0.001), kRingDistance);
  int angle = Degrees(b.frameCount);
  for (int j = 0; j < SHOOTER_COUNT; ++j) {
    angle = (angle + 90) % 360;
    if (gBossWork[SHOOTER_ROW][j] < 0) continue;
    ObjectSlot* s = Shooter(j);
    if (s == nullptr) {
      gBossWork[SHOOTER_ROW][j] = -1;
      continue;
    }
    s->x = WrapAdd(c.x, RToInt(RMul(gSinTable[angle], distance)));
    s->y = WrapSub(c.y, RToInt(RMul(gCosTable[angle], distance)));
    s->z = b.z > gPlayerPlaneZ ? b.z : gPlayerPlaneZ;
  }
}

// ---------------------------------------------------------------- attacks

// Attack 1: every 30 updates a bullet toward where the player is now.
void FireAimed(ObjectSlot& b, const BossPoint& c) {
  if (!IsMultiple(b.stateTimer, 30)) return;
  const BossPoint aim = PlayerAimPoint();
  b.save0 = aim.x;
  b.save1 = aim.y;
  b.save2 = 0;
  if (SendBullet(OBJ_BULLET_4, HalfBulletStep(), c, b.save0, b.save1, 0, kBulletSpin) >= 0) {
    PlaySound(b.fireSound);
  }
}

// Attack 2: a bullet toward the middle of the field and two crossing arms
// of seven pairs each, curling by 10 degrees a step.
void FireArms(ObjectSlot& b, const BossPoint& c) {
  const int clock = b.stateTimer;
  if (!IsMultiple(clock, AtLeastTwo(WrapSub(23, gBulletSpeed)))) return;
  const int step = HalfBulletStep();
  if (SendBullet(OBJ_BULLET_4, step, c, FIELD_CENTRE_X, FIELD_CENTRE_Y, 0, kBulletSpin) >= 0) {
    PlaySound(b.fireSound);
  }
  int a = 359 - Degrees(clock);
  int e = 359 - Degrees(WrapAdd(clock, 90));
  int variant = 1;
  for (int i = 1; i <= 7; ++i) {
    const int dx = RToInt(RMul(RMul(static_cast<double>(i), gSinTable[a]), 360.0));
    const int dy = RToInt(RMul(RMul(static_cast<double>(-i), gCosTable[a]), 360.0));
    const int ex = RToInt(RMul(RMul(static_cast<double>(i), gSinTable[e]), 360.0));
    const int ey = RToInt(RMul(RMul(static_cast<double>(-i), gCosTable[e]), 360.0));
    SendSlimBullet(OBJ_BULLET_4, step, c, WrapAdd(FIELD_CENTRE_X, dx), WrapAdd(FIELD_CENTRE_Y, dy), variant,
                   kBulletSpin);
    SendSlimBullet(OBJ_BULLET_4, step, c, WrapSub(FIELD_CENTRE_X, dx), WrapSub(FIELD_CENTRE_Y, dy), variant,
                   kBulletSpin);
    SendSlimBullet(OBJ_BULLET_4, step, c, WrapAdd(FIELD_CENTRE_X, ex), WrapAdd(FIELD_CENTRE_Y, ey), variant,
                   kBulletSpin);
    SendSlimBullet(OBJ_BULLET_4, step, c, WrapSub(FIELD_CENTRE_X, ex), WrapSub(FIELD_CENTRE_Y, ey), variant,
                   kBulletSpin);
    a = (a + 10) % 360;
    e = (e + 10) % 360;
    variant = 4 - variant;
  }
}

// Attack 3: every 20 updates a fan of eight toward a wide circle around the
// middle of the field, turning with the clock, in one of six colours.
void FireFan(ObjectSlot& b, const BossPoint& c) {
  const int clock = b.stateTimer;
  if (!IsMultiple(clock, 20)) return;
  PlaySound(b.fireSound);
  const int variant = SafeMod(SafeDiv(clock, 20), 6);
  int a = 359 - Degrees(clock);
  for (int k = 0; k < 8; ++k) {
    SendBullet(OBJ_BULLET_4, HalfBulletStep(), c, AlongX(FIELD_CENTRE_X, a, 1600.0),
               AlongY(FIELD_CENTRE_Y, a, 1600.0), variant, kBulletSpin);
    a = (a + 45) % 360;
  }
}

// Attack 4: two curtains sweep across the field, three rows from the left
// edge and, 40 updates later, two rows from the right; each stops at the
// far edge until the next cycle of 120.
struct CurtainRow {
  int y, variant;
};
constexpr CurtainRow kLeftCurtain[] = {{192, 6}, {960, 8}, {1728, 9}};
constexpr CurtainRow kRightCurtain[] = {{576, 7}, {1344, 10}};

void FireCurtains(ObjectSlot& b, const BossPoint& c) {
  const int t = SafeMod(b.stateTimer, 120);
  const int sweep = WrapMul(8, gBulletSpeed);
  if (t < 70) {
    if (t == 0) {
      b.save0 = 0;
      PlaySound(SE_BEAM);
    }
    for (const CurtainRow& row : kLeftCurtain) {
      SendSlimBullet(OBJ_BULLET_4, gBulletSpeed, c, b.save0, row.y, row.variant, -1);
    }
    if (b.save0 < FIELD_WIDTH) b.save0 = WrapAdd(b.save0, sweep);
  }
  if (t >= 40 && t < 110) {
    if (t == 40) {
      b.save1 = FIELD_WIDTH;
      PlaySound(SE_BEAM);
    }
    for (const CurtainRow& row : kRightCurtain) {
      SendSlimBullet(OBJ_BULLET_4, gBulletSpeed, c, b.save1, row.y, row.variant, -1);
    }
    if (b.save1 > 0) b.save1 = WrapSub(b.save1, sweep);
  }
}

// Attack 5: every 300 updates a beam falls on the player.
void FireBeam(const ObjectSlot& b, const BossPoint& c) {
  if (!IsMultiple(b.stateTimer, 300)) return;
  PlaySound(SE_PRISMBURST);
  SendBeam(c);
}

// Attack 6: bursts of six ground bullets, 8 frames apart, each toward the
// ground line in one of eight random columns, where it raises a pillar.
void FirePillars(ObjectSlot& b, const BossPoint& c) {
  const int phase = SafeMod(b.frameCount, AtLeastTwo(WrapMul(12, WrapSub(16, gBulletSpeed))));
  if (phase < 0 || phase > 40 || phase % 8 != 0) return;
  const int column = GetRandomUpTo(8);
  const int x = WrapMul(320, column);
  const int z = gPlayerSnapshot.z;
  const int bullet = SpawnObjectToward(OBJ_STEERED_BULLET, HalfBulletStep(), c.x, c.y, c.z, x, FIELD_HEIGHT, z);
  if (ObjectSlot* s = SlotAt(bullet)) {
    s->hitClass = HIT_CLASS_NONE;
    s->save0 = x;
    s->save1 = FIELD_HEIGHT;
    s->save2 = z;
    s->scale = 0.5;
    s->spriteSpin = 0;
    StartBossScript(bullet, 12, 90);
  }
  PlaySound(b.fireSound);
}

// Attack 7: every 300 updates a beam that turns toward the player at full
// size.
void FireTurningBeam(const ObjectSlot& b, const BossPoint& c) {
  if (!IsMultiple(b.stateTimer, 300)) return;
  if (ObjectSlot* beam = SlotAt(SendBeam(c))) beam->state = 10;
  PlaySound(SE_PRISMBURST);
}

// ---------------------------------------------------------------- phase changes

const Boss18Change* ChangeFrom(int state) {
  for (const Boss18Change& change : kChanges) {
    if (change.fromState == state) return &change;
  }
  return nullptr;
}

// The magic circle that stands behind the boss from attack 5 on.
void SpawnBoss18Circle(int slot) {
  const BossPoint c = BossCentre(slot);
  SpawnBossMagicCircle(slot, c, c.z, 2, 1, 4.0);
}

void RunBoss18Change(int slot, const Boss18Change& change) {
  ObjectSlot& b = gObjectSlots[slot];
  const int next = change.fromState + 1;
  const BossAttack* attack = BossAttackRow(gBoss18Attacks, AttackOfState(next));
  if (attack == nullptr) return;
  // The cut-in comes last and gets its own frames, so it is made here.
  const PhaseChange full{.boss = BOSS18_ROW,
                         .nextAttack = AttackOfState(next),
                         .bullets = change.converted,
                         .restoreHitPoints = false,
                         .nextState = next,
                         .patternClock = PATTERN_CLOCK_NONE,
                         .patternClockValue = 0,
                         .removePrevious = next > BOSS18_ARMS,
                         .titlePicture = attack->titlePicture,
                         .cutInMotion = -1,
                         .cutInSide = 0,
                         .phaseClock = kOpeningWait,
                         .magicCircle = false,
                         .circleSpin = 0,
                         .circleFrameBase = 0,
                         .circleScale = 1.0,
                         .ownSetUp = change.magicCircle ? SpawnBoss18Circle : nullptr};
  RunFullPhaseChange(slot, full);
  SettleScreenShake();  // the beams of attack 5 are gone
  b.hitPoints = SafeDiv(WrapMul(b.maxHitPoints, change.hitPointsTimes), change.hitPointsOver);
  if (ObjectSlot* cutIn = SlotAt(SpawnCutIn(attack->cutInMotion, attack->cutInSide))) cutIn->frameBase = 1;
  if (change.frameCountToZero) b.frameCount = 0;
  if (change.scriptStep >= 0) StartBossScript(slot, 12, change.scriptStep);
  if (change.ringSwings) b.subState = kRingStep;
  for (int j = 0; j < SHOOTER_COUNT; ++j) {
    if (ObjectSlot* s = Shooter(j)) s->state = change.shooterState;
  }
}

// ---------------------------------------------------------------- the end

// The seventh attack broken: the fight ends, the completion is counted,
// the player is disarmed and a pickup falls toward the player.
void EndFight(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  CaptureBossAttack();
  ConvertObjectsToEffect(OBJ_BOSS18_DESCENDER, OBJ_BULLET_5);
  SettleScreenShake();
  b.guard = GUARD_BOUNCE_BLINK;
  b.state = BOSS18_PICKUP_WAIT;
  b.stateTimer = kOpeningWait;
  RemoveAllOfType(OBJ_ORBITING_SPARKS);
  RemoveAllOfType(OBJ_MAGIC_CIRCLE);
  RemoveAttackBackdropAndTitle();
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  StartBossScript(slot, 12, 70);
  b.frameBase = kBeatenFrameBase;
  b.subState = kRingStep;
  for (int j = 0; j < SHOOTER_COUNT; ++j) {
    if (Shooter(j) != nullptr) RemoveBossObject(gBossWork[SHOOTER_ROW][j]);
    gBossWork[SHOOTER_ROW][j] = -1;
  }
  PlaySound(SE_WRECK_END);
  // Counted here, once per beaten last boss, whether the run is played or
  // played back; it reaches the save file the next time that is written.
  if (gDifficulty >= 0 && gDifficulty < DIFFICULTY_COUNT) {
    gSaveData.completions[gDifficulty] = WrapAdd(gSaveData.completions[gDifficulty], 1);
  }
  const ObjectSlot* cursor = SlotAt(gAimCursorSlot);
  if (cursor != nullptr && (cursor->typeCode == OBJ_AIM_CURSOR_STICK || cursor->typeCode == OBJ_AIM_CURSOR_PAD)) {
    RemoveBossObject(gAimCursorSlot);
  }
  // The freed slot may go to any later object: nothing may move it as the cursor.
  gAimCursorSlot = -1;
  gAimX = 640;
  gAimY = 960;
  gPlayerControl[CONTROL_FIRE_DISABLED] = 1;
  const int pickup =
      SpawnObjectToward(OBJ_HOMING_PICKUP, 1, c.x, c.y, c.z, FIELD_CENTRE_X, FIELD_CENTRE_Y, gPlayerPlaneZ);
  if (ObjectSlot* p = SlotAt(pickup)) {
    p->velX = 0;
    PlaySound(SE_METAL_KAN);
    gStageWork[STAGE_WORK_BOSS18_PICKUP] = pickup;
  } else {
    gStageWork[STAGE_WORK_BOSS18_PICKUP] = -1;
  }
}

// Once the pickup has reached the player: the last title and the cut-in.
void WaitForPickup(ObjectSlot& b) {
  if (SlotOfType(gStageWork[STAGE_WORK_BOSS18_PICKUP], OBJ_HOMING_PICKUP) != nullptr) return;
  gStageWork[STAGE_WORK_BOSS18_PICKUP] = -1;
  b.guard = GUARD_BOUNCE_BLINK;
  b.state = BOSS18_LAST_TITLE;
  b.stateTimer = kOpeningWait;
  PlaySound(SE_SPELL);
  SpawnAttackBackdrop();
  const int title = CreateObject(OBJ_ATTACK_TITLE, ImageSetFor(OBJ_ATTACK_TITLE).width / 2 + 64, 960,
                                 kLastTitlePicture);
  if (ObjectSlot* t = SlotAt(title)) t->state = 10;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = title;
  // Made here rather than as the attacks' cut-ins: it shows also with
  // cut-ins switched off.
  if (ObjectSlot* cutIn = SlotAt(CreateObject(OBJ_CUT_IN, 2000, 960, 100))) {
    cutIn->velX = -24;
    cutIn->velY = 0;
    cutIn->velZ = 0;
  }
}

// A circle around the player: it grows to `size` and holds, turning by
// `spin`, at the offsets from the player's corner. Its slot or -1.
int SpawnPlayerCircle(int size, int spin, int dx, int dy, int dz) {
  const int circle = CreateObject(OBJ_MAGIC_CIRCLE, 0, 0, 10);
  ObjectSlot* s = SlotAt(circle);
  if (s == nullptr) return -1;
  const ObjectSlot* player = SlotAt(gInputSlot);
  s->timer = 3;
  s->state = gInputSlot;
  s->subState = player != nullptr ? player->typeCode : OBJ_NONE;
  s->frameBase = 1;
  s->bossSlot = size;
  s->spriteSpin = spin;
  s->save0 = dx;
  s->save1 = dy;
  s->save2 = dz;
  return circle;
}

// After the last title: the player's own beam flies at the boss, ringed by
// two circles, the second leaning toward the boss.
void FirePlayerBeam(ObjectSlot& b, const BossPoint& c) {
  if (!RunAttackClock(b)) return;
  b.state = BOSS18_PLAYER_BEAM;
  b.stateTimer = 0;
  PlaySound(SE_PRISMBURST);
  const BossPoint aim = PlayerAimPoint();
  SpawnObjectToward(OBJ_BOSS18_DESCENDER, 20, aim.x, aim.y, WrapAdd(aim.z, 1), c.x, c.y, c.z);
  const ObjectSlot* player = SlotAt(gInputSlot);
  const ImageSet& set = ImageSetFor(player != nullptr ? player->typeCode : OBJ_NONE);
  const int halfW = set.width / 2;
  const int halfH = set.height / 2;
  gStageWork[STAGE_WORK_BOSS18_CIRCLE_0] = SpawnPlayerCircle(1, 358, halfW, halfH, 0);
  const int depth = WrapSub(c.z, gPlayerSnapshot.z);
  const int ox = SafeDiv(WrapMul(5, WrapSub(c.x, aim.x)), depth);
  const int oy = SafeDiv(WrapMul(5, WrapSub(c.y, aim.y)), depth);
  gStageWork[STAGE_WORK_BOSS18_CIRCLE_1] = SpawnPlayerCircle(3, 4, WrapAdd(halfW, ox), WrapAdd(halfH, oy), 5);
}

// The beam strikes for 240 updates; then the boss's hit points are gone
// and the circles shrink away.
void StrikeWithPlayerBeam(ObjectSlot& b) {
  if (!RunAttackClock(b, kPlayerBeamUpdates)) return;
  b.hitPoints = 0;
  b.state = BOSS18_FINISHED;
  for (int k : {STAGE_WORK_BOSS18_CIRCLE_0, STAGE_WORK_BOSS18_CIRCLE_1}) {
    if (ObjectSlot* circle = SlotOfType(gStageWork[k], OBJ_MAGIC_CIRCLE)) circle->timer = 4;
  }
}

// ---------------------------------------------------------------- attack states

void RunAttack(int slot, const BossPoint& c) {
  ObjectSlot& b = gObjectSlots[slot];
  PlaceShooters(b, c);
  if (!RunAttackClock(b)) return;
  if (b.state != BOSS18_AIMED) b.guard = GUARD_NONE;
  switch (b.state) {
    case BOSS18_AIMED: FireAimed(b, c); break;
    case BOSS18_ARMS: FireArms(b, c); break;
    case BOSS18_FAN: FireFan(b, c); break;
    case BOSS18_CURTAINS: FireCurtains(b, c); break;
    case BOSS18_BEAMS: FireBeam(b, c); break;
    case BOSS18_PILLARS: FirePillars(b, c); break;
    case BOSS18_TURNING_BEAMS: FireTurningBeam(b, c); break;
    default: break;
  }
  if (b.state == BOSS18_TURNING_BEAMS) {
    if (BossPhaseThresholdReached(b)) EndFight(slot, c);
    return;
  }
  const Boss18Change* change = ChangeFrom(b.state);
  if (change != nullptr && b.hitPoints < b.maxHitPoints / change->divisor) RunBoss18Change(slot, *change);
}

}  // namespace

const BossAttackList gBoss18Attacks{
    .boss = BOSS18_ROW, .rows = kBoss18AttackRows, .count = static_cast<int>(std::size(kBoss18AttackRows))};

int UpdateBoss18(int slot) {
  const ObjectSlot* self = SlotAt(slot);
  if (self == nullptr) return -1;
  if (self->typeCode != OBJ_BOSS18) {
    // Beaten at the end of the player's beam: its attack was captured long
    // before, and nothing of its own is left to clear.
    RemoveAttackBackdropAndTitle();
    LeaveBossWreck(slot);
    return -1;
  }
  if (BossHoldsForPlayerDown()) return -1;
  ObjectSlot& b = gObjectSlots[slot];
  const BossPoint c = BossCentre(slot);
  switch (b.state) {
    case BOSS18_ARRIVED: Boss18Arrive(slot, c); break;
    case BOSS18_PICKUP_WAIT: WaitForPickup(b); break;
    case BOSS18_LAST_TITLE: FirePlayerBeam(b, c); break;
    case BOSS18_PLAYER_BEAM: StrikeWithPlayerBeam(b); break;
    default: RunBossAttackOfState(gBoss18Attacks, slot, c); break;
  }
  return 0;
}
