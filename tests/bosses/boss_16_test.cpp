// Boss 16: the fades before its attacks, the rotating lines of stage 16's
// mid-boss attack and their turn by the bullet speed, the arrival with its
// eight bullets sent out, the tilted lines of attack 1, the phase changes
// that make the boss's bullets shootable again and clear them, the bursts
// of attack 2 and the spawner period of attack 3, the death; and the boss's
// own bullets and turret spawners: hover, homing, the stop when hit on the
// way out, the rebirth from random points (checked against the generator
// seeded the same way) and the turret a spawner becomes.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/spawn.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using boss_fixture::kAim;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::SlotsOfType;
using boss_fixture::VelocityOf;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;
using world_fixture::FirstOfType;

// One seed replays the same sequence twice: a test seeds once to work out the expected draws, then
// seeds again before the code under test makes them.
constexpr uint32_t kSeed = 20261227;

// The boss is circle-shaped: its centre is its position.
constexpr BossPoint kCentre{1280, 900, 300};

// Each test sets up one moment of the fight, runs a few updates and reads the object table. Boss
// 16 is built anew at kCentre for each test, so expected bullet paths can be computed from that
// constant.
class BossSixteenTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    MakeBoss(OBJ_BOSS16, UpdateBoss16, kCentre.x, kCentre.y, kCentre.z);
  }
  // The boss in an attack state whose clock reaches `clock` in the next update.
  void Enter(int state, int attack, int clock) {
    // The clock is stored one lower because the next update advances it before the attack acts:
    // Enter(4, 1, 0) stores -1 and the first Run(1) works at clock 0.
    EnterAttack(16, attack, state, clock - 1);
    B().alpha = 255;
  }
};

// The (dx, dy) of pair i of a line tilted by a, radius r.
BossPoint Offset(int i, int a, double r) {
  // Angle 0 is a vertical line and 90 a horizontal one: i = 1, r = 200 gives (0, -200) at 0
  // degrees and (200, 0) at 90. The other half of a line is the same offset negated, so callers
  // pass i from 1 to 5.
  return {RToInt(RMul(RMul(static_cast<double>(i), gSinTable[a]), r)),
          RToInt(RMul(RMul(static_cast<double>(-i), gCosTable[a]), r)), 0};
}

// ---------------------------------------------------------------- fades and attack 4

TEST_F(BossSixteenTest, MidBossFadesOutAndInThenStagesItsRotatingLines) {
  B().state = 50;
  B().alpha = 255;
  // The fade takes 8 off alpha per update: 255 - 31 * 8 = 7. The 32nd step would give -1, so it is
  // held at 0 and ends the fade-out.
  Run(31);
  EXPECT_EQ(B().state, 50);
  EXPECT_EQ(B().alpha, 7);
  EXPECT_EQ(B().blendMode, 1);
  EXPECT_EQ(B().frameBase, 4);  // still its arrival look
  Run(1);
  EXPECT_EQ(B().state, 51);
  EXPECT_EQ(B().alpha, 0);
  // The look changes in the update that reaches alpha 0, so the switch of frames is not visible.
  EXPECT_EQ(B().frameBase, 0);
  EXPECT_EQ(B().animFrames, 4);
  EXPECT_EQ(B().animPeriod, 4);

  // Fading in mirrors fading out: 31 steps of 8 reach 248, and the 32nd would pass 255, so it is
  // held there and the attack begins.
  Run(31);
  EXPECT_EQ(B().state, 51);
  // The timer already carries boss 16 and attack 4 during the fade-in, one step before the title
  // and backdrop appear.
  EXPECT_EQ(Timer().save1, 16);
  EXPECT_EQ(Timer().save2, 4);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  // A stale value is planted so that the zero expected below proves a reset; the lines must start
  // from angle 0.
  B().save2 = 77;
  Run(1);
  EXPECT_EQ(B().state, 52);
  EXPECT_EQ(B().alpha, 255);
  EXPECT_EQ(B().blendMode, 0);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().save2, 0);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 2);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_BACKDROP], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_BACKDROP]].typeCode, OBJ_SCREEN_FADE);

  // The opening: 60 updates guarded and quiet.
  Run(59);
  // After 59 updates the clock has gone from -60 to -1, still inside the opening. The next one
  // reaches 0 and lifts the guard.
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(B().save2, 0);
  Run(1);
  EXPECT_EQ(B().guard, GUARD_NONE);
}

// The turn per update is the bullet speed divided by 4 in whole numbers, but at least 1, and the
// angle wraps at 360. Speed 3 gives 0, raised to 1; speed 14 gives 3; at speed 8, 359 + 2 wraps to
// 1 and 358 + 2 to exactly 0.
TEST_F(BossSixteenTest, RotatingLinesTurnByAQuarterOfTheBulletSpeed) {
  struct Case {
    int bulletSpeed;
    int angleBefore;
    int angleAfter;
  };
  const Case cases[] = {
      {1, 0, 1}, {3, 0, 1}, {4, 0, 1}, {7, 10, 11}, {8, 10, 12}, {14, 10, 13}, {8, 359, 1}, {8, 358, 0},
  };
  for (const Case& c : cases) {
    Enter(52, 4, 0);
    gBulletSpeed = c.bulletSpeed;
    B().save2 = c.angleBefore;
    // Lines are made on frame counts divisible by 16. Starting from 0 the update runs at count 1,
    // so the turn can be checked by itself.
    B().frameCount = 0;  // no lines in this update
    Run(1);
    EXPECT_EQ(B().save2, c.angleAfter) << c.bulletSpeed << " " << c.angleBefore;
    EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  }
}

TEST_F(BossSixteenTest, RotatingLinesAreElevenBulletsOnEitherSideTurningOppositeWays) {
  Enter(52, 4, 0);
  gBulletSpeed = 8;
  // Speed 8 turns the angle by 2 before the lines are made, so the bullets of this update already
  // use 30, not 28.
  B().save2 = 28;  // a = 30 after the turn
  B().frameCount = 15;
  Run(1);
  const std::vector<int> made = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(made.size(), 22u);
  const int a = 30;
  // The second line runs against the first: a = 30 gives 359 - 120 = 239, and a = 32 gives 237.
  // Taking the remainder first keeps b within 0 to 359, a valid index for the sine and cosine
  // tables.
  const int b = 359 - (a + 90) % 360;
  struct Line {
    int fromX, toX, angle, variant;
  };
  // The line centres start 640 to either side of the boss, at x 640 and 1920, and aim at those
  // same x values, so the middle bullet of each line does not drift sideways.
  const Line lines[2] = {{kCentre.x - 640, 640, a, 0}, {kCentre.x + 640, 1920, b, 1}};
  int k = 0;
  for (const Line& line : lines) {
    // The expected order is the centre, then each pair as plus and minus the offset, 1 + 2 * 5 =
    // 11 bullets. It has to match the order of the slots, since bullets are compared by position
    // in the list.
    std::vector<BossPoint> d{{0, 0, 0}};
    for (int i = 1; i <= 5; ++i) {
      const BossPoint o = Offset(i, line.angle, 200.0);
      d.push_back(o);
      d.push_back({-o.x, -o.y, 0});
    }
    for (const BossPoint& o : d) {
      // k moves on here, so the checks below reach the same bullet as made[k - 1] and the failure
      // messages count from 1.
      const ObjectSlot& s = gObjectSlots[made[k++]];
      const BossPoint from{line.fromX + o.x, kCentre.y + o.y, kCentre.z};
      EXPECT_EQ(s.x, from.x) << k;
      EXPECT_EQ(s.y, from.y) << k;
      // Start and target are shifted by the same offset, so a line keeps its tilt and length as it
      // flies.
      EXPECT_EQ(VelocityOf(made[k - 1]),
                VelocityToward(OBJ_BULLET_5, 2, from, BossPoint{line.toX + o.x, 960 + o.y, kAim.z}))
          << k;
      EXPECT_EQ(s.hitY2, 160);
      EXPECT_EQ(s.frameBase, line.variant);
    }
  }
  // The next lines sixteen frames later.
  Run(15);
  // The frame count is now 31; one more update makes it 32 and brings the next 22 bullets.
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 22);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 44);
}

// ---------------------------------------------------------------- final-stage attacks

TEST_F(BossSixteenTest, FadeInStartsTheSecondApproachUnderItsScript) {
  B().state = 41;
  // One step of 8 would reach 258, so alpha is held at 255 and the fade-in finishes within this
  // single update.
  B().alpha = 250;
  B().save2 = 5;
  Run(1);
  EXPECT_EQ(B().state, 0);
  EXPECT_EQ(B().alpha, 255);
  EXPECT_EQ(B().blendMode, 0);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().save2, 0);
  EXPECT_EQ(B().scriptIndex, 16);
  EXPECT_EQ(B().scriptStep, 19);
  EXPECT_EQ(B().scriptWait, 1);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);  // no title before attack 1
}

TEST_F(BossSixteenTest, ArrivalSendsEightBulletsOutAroundTheBoss) {
  // State 1 lasts a single update: it stages the arrival and goes straight to attack 1 with the
  // clock at -60.
  B().state = 1;
  Run(1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(Timer().save1, 16);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 0);
  const int circle = FirstOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_GE(circle, 0);
  EXPECT_EQ(gObjectSlots[circle].z, kCentre.z);
  EXPECT_EQ(gObjectSlots[circle].scale, 4.0);
  EXPECT_EQ(gObjectSlots[circle].spriteSpin, 355);
  // The aim point is stored on the boss at arrival, before the first line is fired.
  EXPECT_EQ(B().save0, kAim.x);
  EXPECT_EQ(B().save1, kAim.y);
  const std::vector<int> made = SlotsOfType(OBJ_BOSS16_BULLET);
  ASSERT_EQ(made.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    // The targets lie on an ellipse at depth 100, 2400 wide and 1600 high from its middle, which
    // is 800 above the boss. For i = 0 the target is (1280, -1500), for i = 4 it is (1280, 1700).
    const int a = 45 * i;
    const BossPoint to{kCentre.x + RToInt(RMul(gSinTable[a], 2400.0)),
                       kCentre.y - RToInt(RMul(gCosTable[a], 1600.0)) - 800, 100};
    EXPECT_EQ(VelocityOf(made[i]), VelocityToward(OBJ_BOSS16_BULLET, 1, kCentre, to)) << i;
    // State 2 is the flight outwards, with its own look at frame 2; a bullet in this state stops
    // when hit or on reaching depth 100.
    EXPECT_EQ(gObjectSlots[made[i]].state, 2);
    EXPECT_EQ(gObjectSlots[made[i]].frameBase, 2);
  }
}

TEST_F(BossSixteenTest, AttackOneLinesAreTiltedByTheClockThroughTheAimPoint) {
  Enter(4, 1, 0);
  Run(1);  // clock 0: a line at angle 0
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 11);
  // Clocks 1 to 31 add nothing; the next line is due at clock 32.
  Run(31);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 11);
  // The player moves just before the line is due, which shows that the aim is taken afresh for
  // each line and not kept from the one before.
  world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 900, 700, 40);
  boss_fixture::TakeAll(OBJ_BULLET_4);
  Run(1);  // clock 32
  EXPECT_EQ(B().save0, 900);
  EXPECT_EQ(B().save1, 700);
  const std::vector<int> made = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(made.size(), 11u);
  std::vector<BossPoint> to{{900, 700, 40}};
  for (int i = 1; i <= 5; ++i) {
    // The clock itself is the tilt in degrees, so this line stands at 32. Its targets are 400
    // apart, twice the spacing of the rotating lines.
    const BossPoint o = Offset(i, 32, 400.0);
    to.push_back({900 + o.x, 700 + o.y, 40});
    to.push_back({900 - o.x, 700 - o.y, 40});
  }
  for (size_t k = 0; k < made.size(); ++k) {
    // Unlike the rotating lines, these bullets share one start, the boss's centre. Only their
    // targets form a line, so they fan out on the way.
    EXPECT_EQ(VelocityOf(made[k]), VelocityToward(OBJ_BULLET_4, 2, kCentre, to[k])) << k;
    EXPECT_EQ(gObjectSlots[made[k]].frameBase, 3);
    EXPECT_EQ(gObjectSlots[made[k]].spriteSpin, 10);
  }
}

TEST_F(BossSixteenTest, IntoAttackTwoEveryBulletOfTheBossIsShootableAgain) {
  Enter(4, 1, 1);  // clock 1: no line in this update
  // One flying out, one hit and stopped, one reborn and homing.
  struct Own {
    int state, hitPoints, guard, frameBase;
  };
  // Each row is a different stage of a bullet's life, with hit points, guard and look to match.
  // The phase change has to bring all three to the same hovering state.
  const Own own[] = {{2, 2, GUARD_NONE, 2}, {1, 1, GUARD_INTANGIBLE, 0}, {3, 1, GUARD_NONE, 0}};
  std::vector<int> slots;
  for (const Own& o : own) {
    const int s = CreateObject(OBJ_BOSS16_BULLET, 1000, 900, 120);
    ASSERT_GE(s, 0);
    gObjectSlots[s].state = o.state;
    gObjectSlots[s].hitPoints = o.hitPoints;
    gObjectSlots[s].guard = o.guard;
    gObjectSlots[s].frameBase = o.frameBase;
    slots.push_back(s);
  }
  CreateObject(OBJ_BULLET_4, 1000, 900, 200);
  // The change needs fewer than half of 36 hit points: 18 stays in attack 1, 17 moves on. Attack 2
  // then starts with the full 36 again.
  B().hitPoints = 18;
  Run(1);
  EXPECT_EQ(B().state, 4);
  B().hitPoints = 17;
  Run(1);
  EXPECT_EQ(B().state, 5);
  EXPECT_EQ(B().hitPoints, 36);
  EXPECT_EQ(B().stateTimer, -120);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(Timer().save2, 2);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 1);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);
  // The bullets stay in their slots and are reset in place: one hit point, no guard, hovering.
  // Without the guard reset, the one stopped earlier would still let shots pass.
  for (int s : slots) {
    const ObjectSlot& o = gObjectSlots[s];
    ASSERT_EQ(o.typeCode, OBJ_BOSS16_BULLET);
    EXPECT_EQ(o.hitPoints, 1);
    EXPECT_EQ(o.state, 0);
    EXPECT_EQ(o.guard, GUARD_NONE);
    EXPECT_EQ(o.frameBase, 0);
  }
}

TEST_F(BossSixteenTest, AttackTwoFiresBurstsOfFourAndHandsOverOnTheHalfLeft) {
  Enter(5, 2, 0);
  Run(60);
  EXPECT_EQ(B().guard, GUARD_NONE);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 4);
  for (int s : SlotsOfType(OBJ_BULLET_4)) {
    EXPECT_EQ(VelocityOf(s), VelocityToward(OBJ_BULLET_4, gBulletSpeed, kCentre, kAim));
  }
  // Enter sets only state and clock, so the dressing is staged by hand to give the phase change an
  // old title to remove.
  StageBossAttack(boss, 0, false);  // the backdrop and title of attack 2
  CreateObject(OBJ_BOSS16_BULLET, 1000, 900, 120);
  CreateObject(OBJ_FADE_SPAWNER, 1000, 900, 120);
  const int turret = CreateObject(OBJ_TURRET, 1000, 900, 40);
  B().hitPoints = 17;
  // The running attack is recorded before the update, because the comparison afterwards needs the
  // state that the change overwrites.
  const RunningAttack two = Running();
  Run(1);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 17, .stateTimer = -120});  // not restored
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS16_BULLET), 0);
  EXPECT_EQ(CountOfType(OBJ_FADE_SPAWNER), 0);
  // Turrets outlive the change, while the boss's bullets and the fade spawners that would bring
  // them back are removed together.
  EXPECT_EQ(gObjectSlots[turret].typeCode, OBJ_TURRET);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);  // the previous title went first
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 1);
}

TEST_F(BossSixteenTest, AttackThreeSpawnsTurretSpawnersAtAPeriodOfTheBulletSpeed) {
  struct Case {
    int bulletSpeed;
    int period;
  };
  // These cases fit a period of 32 minus twice the bullet speed, but no less than 4: speed 6 gives
  // 20, 12 gives 8, 14 gives 4, and 15 would give 2 and is raised to 4.
  const Case cases[] = {{6, 20}, {12, 8}, {14, 4}, {15, 4}, {20, 4}};
  for (const Case& c : cases) {
    boss_fixture::TakeAll(OBJ_TURRET_SPAWNER);
    gBulletSpeed = c.bulletSpeed;
    Enter(6, 3, 0);
    B().hitPoints = 1;  // no phase test in this attack
    std::vector<int> at;
    // Clocks 0 to 40 are covered, both ends included: a period of 20 spawns at 0, 20 and 40, a
    // period of 8 at 0, 8, 16, 24, 32 and 40.
    for (int clock = 0; clock < 41; ++clock) {
      const int before = CountOfType(OBJ_TURRET_SPAWNER);
      Run(1);
      if (CountOfType(OBJ_TURRET_SPAWNER) != before) at.push_back(clock);
    }
    std::vector<int> expected;
    for (int clock = 0; clock < 41; clock += c.period) expected.push_back(clock);
    EXPECT_EQ(at, expected) << c.bulletSpeed;
    EXPECT_EQ(B().state, 6);
    const int s = FirstOfType(OBJ_TURRET_SPAWNER);
    ASSERT_GE(s, 0);
    EXPECT_EQ(gObjectSlots[s].state, 0);
    EXPECT_EQ(gObjectSlots[s].guard, GUARD_INTANGIBLE);
  }
}

TEST_F(BossSixteenTest, DeathClearsTheLinesAndSpawnersButLeavesItsBulletsAndTurrets) {
  Enter(52, 4, 5);
  StageBossAttack(boss, 2, false);
  const int keep[] = {CreateObject(OBJ_BOSS16_BULLET, 900, 900, 120), CreateObject(OBJ_FADE_SPAWNER, 900, 900, 120),
                      CreateObject(OBJ_TURRET, 900, 900, 40)};
  CreateObject(OBJ_BULLET_5, 900, 900, 120);
  CreateObject(OBJ_TURRET_SPAWNER, 900, 900, 120);
  // A type code of 0 marks the boss as dead. Its update sees this, clears up after the attack,
  // leaves a wreck and returns -1.
  B().typeCode = 0;
  EXPECT_EQ(UpdateBoss16(boss), -1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  EXPECT_EQ(CountOfType(OBJ_TURRET_SPAWNER), 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  for (int s : keep) EXPECT_NE(gObjectSlots[s].typeCode, 0);
}

// ---------------------------------------------------------------- own bullets and spawners

class OwnObjectTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    // The set size decides where an object rests on the ground: half of 64 is the 32 used in the
    // ground line test.
    world_fixture::SetSetSize(OBJ_BOSS16_BULLET, 64, 64);
    world_fixture::SetSetSize(OBJ_TURRET_SPAWNER, 64, 64);
  }
  static int Update(int slot, int type) {
    // The frame count is advanced here because the update functions are called directly, without
    // the update pass.
    gObjectSlots[slot].frameCount += 1;
    return type == OBJ_BOSS16_BULLET ? UpdateBoss16Bullet(slot) : UpdateTurretSpawner(slot);
  }
};

TEST_F(OwnObjectTest, HoverSixtyUpdatesThenHomeInOnTheSixtyFirst) {
  struct Case {
    int type;
    int guardWhileHovering;
  };
  const Case cases[] = {{OBJ_BOSS16_BULLET, GUARD_NONE}, {OBJ_TURRET_SPAWNER, GUARD_INTANGIBLE}};
  for (const Case& c : cases) {
    const int s = CreateObject(c.type, 1500, 800, 140);
    ASSERT_GE(s, 0);
    ObjectSlot& o = gObjectSlots[s];
    o.state = 0;
    for (int u = 1; u <= 60; ++u) Update(s, c.type);
    // The limit is passed, not met: at timer 60 the object still hovers, and at 61 it starts
    // homing and moves in that same update. A spawner loses its guard at that moment.
    EXPECT_EQ(o.state, 0) << c.type;
    EXPECT_EQ(o.timer, 60);
    EXPECT_EQ(o.guard, c.guardWhileHovering);
    EXPECT_EQ(o.x, 1500);
    EXPECT_EQ(o.z, 140);
    Update(s, c.type);
    EXPECT_EQ(o.timer, 61);
    EXPECT_EQ(o.state, 3);
    EXPECT_EQ(o.guard, GUARD_NONE);
    // Toward the aim point (1200, 1000) at 16 a frame, one depth unit nearer.
    EXPECT_EQ(VelocityOf(s), (boss_fixture::Velocity{-16, 16, -1}));
    EXPECT_EQ(o.z, 139);
    // Clearing the type code frees the slot, so the next case starts without this object.
    o.typeCode = 0;
  }
}

TEST_F(OwnObjectTest, ABulletHitOnItsWayOutStopsAndCannotBeHitAgain) {
  const int s = SpawnObjectToward(OBJ_BOSS16_BULLET, 1, 1280, 900, 300, 3000, 100, 100);
  ASSERT_GE(s, 0);
  ObjectSlot& o = gObjectSlots[s];
  o.state = 2;
  o.frameBase = 2;
  Update(s, OBJ_BOSS16_BULLET);
  EXPECT_EQ(o.z, 299);
  // A bullet on its way out has 2 hit points, so dropping to 1 is what tells it that it was hit
  // once. It then stops instead of exploding.
  o.hitPoints = 1;
  Update(s, OBJ_BOSS16_BULLET);
  EXPECT_EQ(o.state, 1);
  EXPECT_EQ(o.frameBase, 0);
  EXPECT_EQ(o.guard, GUARD_INTANGIBLE);
  // The copy is taken after the stopping update, so the comparison covers the update that follows
  // it.
  const ObjectSlot held = o;
  Update(s, OBJ_BOSS16_BULLET);
  EXPECT_EQ(o.x, held.x);
  EXPECT_EQ(o.y, held.y);
  EXPECT_EQ(o.z, held.z);
}

TEST_F(OwnObjectTest, ABulletFlyingOutHaltsAtDepthOneHundred) {
  const int s = CreateObject(OBJ_BOSS16_BULLET, 1280, 900, 102);
  ASSERT_GE(s, 0);
  ObjectSlot& o = gObjectSlots[s];
  o.state = 2;
  o.velX = 30;
  o.velY = -20;
  o.velZ = -1;
  // Depth goes 102, 101, 100 in two updates; the other three must change nothing. The sideways
  // speeds are cleared too, or the bullet would drift on at depth 100.
  for (int u = 0; u < 5; ++u) Update(s, OBJ_BOSS16_BULLET);
  EXPECT_EQ(o.z, 100);
  EXPECT_EQ(o.state, 2);
  EXPECT_EQ(VelocityOf(s), (boss_fixture::Velocity{0, 0, 0}));
}

TEST_F(OwnObjectTest, BothStandOnTheGroundLine) {
  for (int type : {OBJ_BOSS16_BULLET, OBJ_TURRET_SPAWNER}) {
    // The start is 30 below the ground line at 1920; the object is lifted until its lower edge
    // rests on it, at y = 1888.
    const int s = CreateObject(type, 1280, 1950, 200);
    ASSERT_GE(s, 0);
    gObjectSlots[s].state = 0;
    Update(s, type);
    EXPECT_EQ(gObjectSlots[s].y, 1920 - 32) << type;
    gObjectSlots[s].typeCode = 0;
  }
}

// The fade spawner a rebirth draws: z, then y, then x.
struct Rebirth {
  int x, y, z;
};
Rebirth DrawRebirth() {
  // Each draw has its own statement because the order matters: drawing inside the returned braces
  // would take x first and no longer match. The sums spread x from -2560 and y from -1920, well
  // beyond the screen, and z from 100.
  const int z = GetRandomUpTo(50) + 100;
  const int y = GetRandomUpTo(3840) - 1920;
  const int x = GetRandomUpTo(7680) - 2560;
  return {x, y, z};
}

TEST_F(OwnObjectTest, ABulletShotDownOrPassedIsRebornFromRandomPointsInDrawOrder) {
  SeedRandom(kSeed);
  const Rebirth first = DrawRebirth();
  const Rebirth second = DrawRebirth();
  // If both rebirths had the same depth, a mix-up of the two could go unnoticed, so the seed is
  // checked first.
  ASSERT_NE(first.z, second.z);

  SeedRandom(kSeed);
  // Shot down: explosion, score, the object removed, then the rebirth.
  const int shot = CreateObject(OBJ_BOSS16_BULLET, 1500, 800, 140);
  gObjectSlots[shot].hitPoints = 0;
  gObjectSlots[shot].scoreValue = 0;
  // The lock is set on the bullet so that its removal can be seen to release it, back to -1.
  gPlayerControl[CONTROL_LOCK_TARGET] = shot;
  EXPECT_EQ(Update(shot, OBJ_BOSS16_BULLET), -1);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 1);
  EXPECT_EQ(CountOfType(OBJ_BOSS16_BULLET), 0);
  const int f1 = FirstOfType(OBJ_FADE_SPAWNER);
  ASSERT_GE(f1, 0);
  // Passed the player: reborn first, removed after (a slot of its own).
  const int passed = CreateObject(OBJ_BOSS16_BULLET, 1500, 800, 40);
  // State 3 is homing, and depth 40 is the player's plane, so this bullet has missed and is due to
  // be replaced.
  gObjectSlots[passed].state = 3;
  EXPECT_EQ(Update(passed, OBJ_BOSS16_BULLET), -1);
  EXPECT_EQ(gObjectSlots[passed].typeCode, 0);
  EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 1);
  std::vector<int> spawners = SlotsOfType(OBJ_FADE_SPAWNER);
  ASSERT_EQ(spawners.size(), 2u);
  // The second spawner may sit in a lower slot than the first, so it is found by being different
  // from f1 and not by its place in the list.
  const int f2 = spawners[0] == f1 ? spawners[1] : spawners[0];
  // The new spawner is made while the old bullet still holds its slot, so the two can never share
  // one.
  EXPECT_NE(f2, passed);

  const Rebirth want[2] = {first, second};
  const int made[2] = {f1, f2};
  for (int k = 0; k < 2; ++k) {
    const ObjectSlot& f = gObjectSlots[made[k]];
    EXPECT_EQ(f.x, want[k].x) << k;
    EXPECT_EQ(f.y, want[k].y) << k;
    EXPECT_EQ(f.z, want[k].z) << k;
    EXPECT_EQ(f.hitPoints, 1);
    EXPECT_EQ(f.maxHitPoints, 1);
    EXPECT_EQ(f.state, 10);
    // save2 holds the type that the spawner leaves behind when it ends.
    EXPECT_EQ(f.save2, OBJ_BOSS16_BULLET);
    EXPECT_EQ(f.imageSet, OBJ_BOSS16_BULLET);
    EXPECT_EQ(f.scriptIndex, 0);
    EXPECT_EQ(f.scriptStep, -1);
  }

  // The fade spawner fades in and out and leaves a hovering bullet with one
  // hit point at its place.
  int u = 0;
  // The cap of 100 keeps a spawner that never ends from hanging the test. Only f1 is updated,
  // which is why exactly one bullet comes back below.
  while (gObjectSlots[f1].typeCode == OBJ_FADE_SPAWNER && u < 100) {
    UpdateFadeSpawner(f1);
    ++u;
  }
  const std::vector<int> reborn = SlotsOfType(OBJ_BOSS16_BULLET);
  ASSERT_EQ(reborn.size(), 1u);
  const ObjectSlot& r = gObjectSlots[reborn[0]];
  EXPECT_EQ(r.hitPoints, 1);
  EXPECT_EQ(r.maxHitPoints, 1);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.z, first.z);
}

TEST_F(OwnObjectTest, ASpawnerBecomesATurretAtThePlayerPlane) {
  const int s = CreateObject(OBJ_TURRET_SPAWNER, 1500, 800, 40);
  ASSERT_GE(s, 0);
  gObjectSlots[s].state = 3;
  gObjectSlots[s].guard = GUARD_NONE;
  EXPECT_EQ(UpdateTurretSpawner(s), -1);
  EXPECT_EQ(gObjectSlots[s].typeCode == OBJ_TURRET_SPAWNER, false);
  const int t = FirstOfType(OBJ_TURRET);
  ASSERT_GE(t, 0);
  EXPECT_EQ(gObjectSlots[t].x, 1500);  // where the spawner stood at the update's start
  EXPECT_EQ(gObjectSlots[t].y, 800);
  EXPECT_EQ(gObjectSlots[t].z, 40);
  EXPECT_EQ(gObjectSlots[t].state, 70);
  EXPECT_EQ(gObjectSlots[t].alpha, 100);
  // A spawner shot down explodes and leaves nothing else.
  const int shot = CreateObject(OBJ_TURRET_SPAWNER, 1500, 800, 140);
  // Shot down before reaching the plane, the spawner leaves no turret: the count of 1 below is the
  // turret made earlier.
  gObjectSlots[shot].hitPoints = 0;
  SeedRandom(kSeed);
  UpdateTurretSpawner(shot);
  EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 1);
  EXPECT_EQ(CountOfType(OBJ_FADE_SPAWNER), 0);
  EXPECT_EQ(CountOfType(OBJ_TURRET), 1);
}

TEST_F(OwnObjectTest, WithAFullTableNothingIsMadeAndTheObjectStillEnds) {
  const int bullet = CreateObject(OBJ_BOSS16_BULLET, 1500, 800, 40);
  const int spawner = CreateObject(OBJ_TURRET_SPAWNER, 1500, 800, 40);
  gObjectSlots[bullet].state = 3;
  gObjectSlots[spawner].state = 3;
  world_fixture::FillFreeSlots(OBJ_FLAT_SPRITE_A);
  EXPECT_EQ(UpdateBoss16Bullet(bullet), -1);
  EXPECT_EQ(gObjectSlots[bullet].typeCode, 0);
  EXPECT_EQ(CountOfType(OBJ_FADE_SPAWNER), 0);
  // The bullet's removal has just freed a slot, so the table is filled again; otherwise the turret
  // would find room there. That no turret appears also shows that it is tried before the spawner
  // gives up its own slot.
  world_fixture::FillFreeSlots(OBJ_FLAT_SPRITE_A);
  EXPECT_EQ(UpdateTurretSpawner(spawner), -1);
  EXPECT_EQ(gObjectSlots[spawner].typeCode, 0);
  EXPECT_EQ(CountOfType(OBJ_TURRET), 0);
}

TEST_F(BossSixteenTest, EverythingHoldsWhileThePlayerIsDown) {
  Enter(52, 4, 5);
  B().frameCount = 15;
  const int own = CreateObject(OBJ_BOSS16_BULLET, 1500, 800, 140);
  gObjectSlots[own].state = 3;
  gHitState = 2;
  EXPECT_EQ(UpdateBoss16(boss), -1);
  EXPECT_EQ(UpdateBoss16Bullet(own), -1);
  // Enter(52, 4, 5) stored 4, so 4 here means that the clock has not moved. The homing bullet
  // likewise keeps its depth of 140 instead of coming one nearer.
  EXPECT_EQ(B().stateTimer, 4);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  EXPECT_EQ(gObjectSlots[own].z, 140);
  EXPECT_EQ(gObjectSlots[own].x, 1500);
}

}  // namespace
