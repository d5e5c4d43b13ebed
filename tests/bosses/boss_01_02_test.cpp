// Bosses 1 and 2: boss 1's streams and part, boss 2's arrival, shield,
// phase changes and attack patterns.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;

using boss_fixture::ExpectCaptured;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::TakeAll;

using BossesOneTwoTest = boss_fixture::OneBossTest;

// ---------------------------------------------------------------- boss 1

class BossOneTest : public BossesOneTwoTest {
 protected:
  // The image size is set before the boss is made because the attack test places the boss's centre
  // at half of it: 2912 / 2 = 1456 across and 1400 / 2 = 700 down from its x and y.
  void SetUp() override {
    BossesOneTwoTest::SetUp();
    gImageSets[OBJ_BOSS01].width = 2912;
    gImageSets[OBJ_BOSS01].height = 1400;
    StartBossAttack(1, 1);
    // A failed ASSERT leaves only the function it stands in, so the call is wrapped to stop SetUp
    // as well when MakeBoss fails. The part's slot is read afterwards and must hold a live part,
    // since the tests index gObjectSlots with it directly.
    ASSERT_NO_FATAL_FAILURE(MakeBoss(OBJ_BOSS01, UpdateBoss01, 0, 0, 400));
    part = gStageWork[3];
    ASSERT_GE(part, 0);
    ASSERT_EQ(gObjectSlots[part].typeCode, OBJ_BOSS01_PART);
    ASSERT_EQ(gBossWork[0][0], boss);
  }
  int part = -1;
};

// Each update raises the bullet speed by one while it is below 5 and leaves higher values alone,
// so 4 becomes 5 but 9 stays 9. The boss also shifts by eight units for each unit of pan: a pan of
// -3 moves x by -24.
TEST_F(BossOneTest, RaisesBulletSpeedAndMovesWithThePan) {
  struct Case {
    int before, after;
  } cases[] = {{2, 3}, {4, 5}, {5, 5}, {9, 9}};
  for (const Case& c : cases) {
    gBulletSpeed = c.before;
    UpdateBoss01(boss);
    EXPECT_EQ(gBulletSpeed, c.after);
  }
  const int x = B().x;
  gPanSpeedX = -3;
  UpdateBoss01(boss);
  EXPECT_EQ(B().x, x - 24);
}

// The odd frame comes first and must leave nothing, so the two scenery objects counted after frame
// 4 can only come from that one update.
TEST_F(BossOneTest, LeavesSceneryOnEvenFrames) {
  B().frameCount = 3;
  UpdateBoss01(boss);
  EXPECT_EQ(CountOfType(OBJ_BOSS_SCENERY), 0);
  B().frameCount = 4;
  UpdateBoss01(boss);
  EXPECT_EQ(CountOfType(OBJ_BOSS_SCENERY), 2);
}

// Runs the whole attack one update at a time. The part's own fireCountdown is parked at -1 while
// the boss fires and comes back as 77 at the end, so 77 serves as a marker that the old value was
// kept and not merely reset.
TEST_F(BossOneTest, AttackFiresTwinStreamsAndReturnsToScript) {
  gObjectSlots[part].fireCountdown = 77;
  B().state = 1;
  B().stateTimer = 0;
  const BossPoint c{B().x + 1456, B().y + 700, 400};
  int bullets = 0;
  int firstClock = -1, lastClock = -1;
  // The clock goes up by one per update, and the state drops back to 0 when it reaches 260. The
  // bound of 260 stops the loop if the attack fails to end.
  for (int i = 0; i < 260 && B().state == 1; ++i) {
    B().frameCount = 1;  // no scenery in the way
    UpdateBoss01(boss);
    if (i == 0) {
      EXPECT_EQ(gObjectSlots[part].fireCountdown, -1);
    }
    for (int s = 0; s < OBJECT_SLOT_COUNT; ++s) {
      ObjectSlot& o = gObjectSlots[s];
      if (o.typeCode != OBJ_BULLET_2) continue;
      EXPECT_EQ(o.y, c.y);
      EXPECT_TRUE(o.x == c.x - 1200 || o.x == c.x + 1200) << o.x;
      EXPECT_EQ(o.velZ, -9);
      EXPECT_EQ(o.velX, 0);
    }
    // The new bullets are counted and removed on each update, so n is what this update fired and
    // not a running total.
    const int n = TakeAll(OBJ_BULLET_2);
    if (n > 0) {
      EXPECT_EQ(n, 2);
      if (firstClock < 0) firstClock = B().stateTimer;
      lastClock = B().stateTimer;
    }
    bullets += n;
  }
  // Two bullets on each clock from 60 to 199 inclusive: 140 clocks times 2 is 280. A gap in the
  // streams would lower the total even if the first and last clocks were right.
  EXPECT_EQ(bullets, 280);
  EXPECT_EQ(firstClock, 60);
  EXPECT_EQ(lastClock, 199);
  EXPECT_EQ(B().state, 0);
  EXPECT_EQ(B().stateTimer, 260);
  EXPECT_EQ(B().scriptIndex, 73);
  EXPECT_EQ(B().scriptStep, 89);
  EXPECT_EQ(B().scriptWait, 1);
  EXPECT_EQ(gObjectSlots[part].fireCountdown, 77);
}

// The bullet speed starts at 3 because a normal update would raise it to 4, so an unchanged 3
// shows that the update stopped before that step as well as before the clock.
TEST_F(BossOneTest, HoldsWhilePlayerDown) {
  B().state = 1;
  B().stateTimer = 5;
  gBulletSpeed = 3;
  gHitState = 2;
  UpdateBoss01(boss);
  EXPECT_EQ(B().stateTimer, 5);
  EXPECT_EQ(gBulletSpeed, 3);
}

// The part is placed from the boss's position on each update: 100 + 1464, 200 + 448 and 300 - 20.
// The saved depth differs from the drawn one, 299 against 280. Once the boss's slot is empty, the
// same update removes the part.
TEST_F(BossOneTest, PartRidesOnBossAndGoesWithIt) {
  B().x = 100;
  B().y = 200;
  B().z = 300;
  UpdateBoss01Part(part);
  const ObjectSlot& p = gObjectSlots[part];
  EXPECT_EQ(p.x, 1564);
  EXPECT_EQ(p.y, 648);
  EXPECT_EQ(p.z, 280);
  EXPECT_EQ(p.save0, 1564);
  EXPECT_EQ(p.save1, 648);
  EXPECT_EQ(p.save2, 299);
  B().typeCode = 0;
  UpdateBoss01Part(part);
  EXPECT_EQ(gObjectSlots[part].typeCode, 0);
}

// Setting typeCode to 0 by hand imitates a kill, and the next boss update then runs the death
// procedure. With s whole seconds left the bonus is 1000 * (s + 1) * (s + 2) / 2, here 300000.
// Bullets of type 4 are not among those this boss clears.
TEST_F(BossOneTest, DeathCapturesAndClearsBulletsWithoutWreck) {
  const int b1 = CreateObject(OBJ_BULLET_1, 10, 10, 100);
  const int b2 = CreateObject(OBJ_BULLET_2, 10, 10, 100);
  const int b4 = CreateObject(OBJ_BULLET_4, 10, 10, 100);
  B().typeCode = 0;
  UpdateBoss01(boss);
  EXPECT_EQ(gScore, 1000 * 24 * 25 / 2);  // 1380 frames left: 23 s
  EXPECT_EQ(gObjectSlots[b1].typeCode, 0);
  EXPECT_EQ(gObjectSlots[b2].typeCode, 0);
  EXPECT_EQ(gObjectSlots[b4].typeCode, OBJ_BULLET_4);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 0);
}

// ---------------------------------------------------------------- boss 2

class BossTwoTest : public BossesOneTwoTest {
 protected:
  // The stage number must be set before the boss is made, because it decides whether the shield
  // and side parts exist: stage 2 gives them, stage 18 leaves the link at -1.
  void Create(int stage) {
    gStageNumber = stage;
    gImageSets[OBJ_BOSS02_SHIELD].width = 800;
    ASSERT_NO_FATAL_FAILURE(MakeBoss(OBJ_BOSS02, UpdateBoss02, 1280, 900, 300));
    ASSERT_EQ(gBossWork[0][0], boss);
  }
};

// One update in state 1 does the whole arrival: it starts attack 0 with 840 frames (14 seconds),
// drops the guard of all three parts and gives both side parts a countdown of 30.
TEST_F(BossTwoTest, ArrivalInStageTwoOpensThePartsAndStartsAttackZero) {
  Create(2);
  const int shield = gBossWork[0][1];
  const int left = gBossWork[0][2];
  const int right = gBossWork[0][3];
  ASSERT_GE(shield, 0);
  ASSERT_GE(left, 0);
  ASSERT_GE(right, 0);
  B().state = 1;
  UpdateBoss02(boss);
  EXPECT_EQ(B().state, 2);
  EXPECT_EQ(Timer().save1, 2);
  EXPECT_EQ(Timer().save2, 0);
  EXPECT_EQ(Timer().timer, 840);
  for (int p : {shield, left, right}) EXPECT_EQ(gObjectSlots[p].guard, GUARD_NONE);
  EXPECT_EQ(gObjectSlots[left].fireCountdown, 30);
  EXPECT_EQ(gObjectSlots[right].fireCountdown, 30);
  // The side parts ride 150 pixels either side.
  B().x = 2000;
  // The parts follow only when the boss updates, so the new x needs a second call. 2000 - 1200 and
  // 2000 + 1200 give 800 and 3200, at eight units to the pixel. The shield sits one unit of depth
  // nearer than the boss.
  UpdateBoss02(boss);
  EXPECT_EQ(gObjectSlots[left].x, 800);
  EXPECT_EQ(gObjectSlots[right].x, 3200);
  EXPECT_EQ(gObjectSlots[shield].z, 299);
}

// Without parts the links are -1, and the arrival must not write through them. An unrelated enemy
// stands by to show that its position, guard and countdown stay as they were.
TEST_F(BossTwoTest, FinalStageBossHasNoParts) {
  Create(18);
  EXPECT_EQ(gBossWork[0][1], -1);
  const int other = CreateObject(OBJ_ENEMY_4, 5, 5, 5);
  const int guardBefore = gObjectSlots[other].guard;
  const int countdownBefore = gObjectSlots[other].fireCountdown;
  B().state = 1;
  UpdateBoss02(boss);
  EXPECT_EQ(B().state, 2);
  EXPECT_EQ(Timer().save2, 0);
  EXPECT_EQ(gObjectSlots[other].x, 5);
  EXPECT_EQ(gObjectSlots[other].guard, guardBefore);
  EXPECT_EQ(gObjectSlots[other].fireCountdown, countdownBefore);
}

// Follows the chain of calls when the shield falls. The shield's update removes it, releases the
// lock, zeroes the side parts' hit points and sets the boss to state 3. The parts then die in the
// enemy step, and the boss's next update makes the phase change.
TEST_F(BossTwoTest, ShieldDownDestroysSidePartsAndStartsAttackOne) {
  Create(2);
  B().state = 1;
  UpdateBoss02(boss);
  const int shield = gBossWork[0][1];
  const int left = gBossWork[0][2];
  const int right = gBossWork[0][3];
  gPlayerControl[CONTROL_LOCK_TARGET] = shield;
  const int oldBullet = CreateObject(OBJ_BULLET_3, 0, 0, 100);
  gObjectSlots[shield].hitPoints = 0;
  UpdateBoss02Shield(shield);
  EXPECT_EQ(gObjectSlots[shield].typeCode, 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  EXPECT_EQ(gObjectSlots[left].hitPoints, 0);
  EXPECT_EQ(gObjectSlots[right].hitPoints, 0);
  EXPECT_EQ(B().state, 3);
  // The enemy step pays the side parts' scores.
  const int scoreBefore = gScore;
  UpdateEnemy(left);
  UpdateEnemy(right);
  EXPECT_EQ(gObjectSlots[left].typeCode, 0);
  EXPECT_EQ(gObjectSlots[right].typeCode, 0);
  EXPECT_GT(gScore, scoreBefore);
  // The next boss update: light phase change into attack 1.
  for (int i = 0; i < 10; ++i) UpdateAttackTimer(gAttackTimerSlot);
  // The attack must be read before the boss update, because the change puts attack 1 in its place.
  // Ten ticks leave 830 of the 840 frames, and 830 / 60 is 13 whole seconds.
  const RunningAttack zero = Running();
  ASSERT_EQ(zero.timeLeft / 60, 13);  // a bonus of 1000 * 14 * 15 / 2
  UpdateBoss02(boss);
  ExpectCaptured(zero);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(gObjectSlots[oldBullet].typeCode, 0);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().scriptIndex, 68);
  EXPECT_EQ(B().scriptStep, 7);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);  // light change: no backdrop
}

// From 20 hit points up the shield is opaque; below that alpha is 255 * hp / 20 cut to a whole
// number, so 19 gives 242 and 1 gives 12. Below 10 the shield also switches the boss's frameBase
// to 4, which is why each case sets it back to 0 first.
TEST_F(BossTwoTest, ShieldFadesWithItsHitPoints) {
  Create(2);
  const int shield = gBossWork[0][1];
  ObjectSlot& s = gObjectSlots[shield];
  ASSERT_EQ(s.maxHitPoints, 30);
  struct Case {
    int hp, alpha, bossFrameBase;
  } cases[] = {{30, 255, 0}, {20, 255, 0}, {19, 242, 0}, {10, 127, 0}, {9, 114, 4}, {1, 12, 4}};
  for (const Case& c : cases) {
    B().frameBase = 0;
    s.hitPoints = c.hp;
    s.z = 299;
    s.velZ = 0;
    UpdateBoss02Shield(shield);
    EXPECT_EQ(s.alpha, c.alpha) << c.hp;
    EXPECT_EQ(B().frameBase, c.bossFrameBase) << c.hp;
  }
  const int angle = s.spriteAngle;
  UpdateBoss02Shield(shield);
  EXPECT_EQ(s.spriteAngle, (angle + 45) % 360);
  // Without its boss the shield goes.
  B().typeCode = 0;
  UpdateBoss02Shield(shield);
  EXPECT_EQ(s.typeCode, 0);
}

// The boss fires at 0, 4, 8 and 12 within each 60 clocks, but only from clock 121, so the beat at
// 120 is skipped. With 50 hit points the change needs fewer than half: 25 stays in state 4 and 24
// goes on to state 5 with all 50 restored.
TEST_F(BossTwoTest, AttackOneAimedBurstsAndFullChangeIntoAttackTwo) {
  Create(18);
  B().state = 4;
  B().stateTimer = 0;
  StartBossAttack(2, 1);
  int fired = 0;
  for (int i = 0; i < 180; ++i) {
    UpdateBoss02(boss);
    const int clock = B().stateTimer;
    const int n = TakeAll(OBJ_BULLET_4);
    const int k = clock % 60;
    const bool expected = clock >= 121 && (k == 0 || k == 4 || k == 8 || k == 12);
    EXPECT_EQ(n, expected ? 1 : 0) << clock;
    fired += n;
  }
  EXPECT_EQ(fired, 4);  // clocks 124, 128, 132 and 180
  B().hitPoints = 25;
  UpdateBoss02(boss);
  EXPECT_EQ(B().state, 4);
  B().hitPoints = 24;
  const RunningAttack one = Running();
  UpdateBoss02(boss);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 50});
  EXPECT_EQ(B().frameCount, 76);
  ASSERT_GE(gStageWork[1], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[1]].frameBase, 0);
}

// Two diagonals cross at the player: clocks 90 to 106 run from +800,+800 to -800,-800, and clocks
// 120 to 136 run from -800,+800 to +800,-800, in steps of 400 every four clocks. The second
// variant number tells the two strokes apart.
TEST_F(BossTwoTest, AttackTwoCrossPatternAndChangeOnTheRemainingHalf) {
  Create(18);
  B().state = 5;
  B().stateTimer = 0;
  B().guard = GUARD_BOUNCE_BLINK;
  const BossPoint aim{1200, 1000, 40};  // player image set has no size
  struct Shot {
    int clock, dx, dy, variant;
  } expected[] = {{90, 800, 800, 1},   {94, 400, 400, 1},     {98, 0, 0, 1},
                  {102, -400, -400, 1}, {106, -800, -800, 1}, {120, -800, 800, 6},
                  {124, -400, 400, 6},  {128, 0, 0, 6},       {132, 400, -400, 6},
                  {136, 800, -800, 6}};
  int next = 0;
  for (int i = 0; i < 140; ++i) {
    UpdateBoss02(boss);
    if (B().stateTimer == 60) {
      EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
    }
    if (B().stateTimer == 61) {
      EXPECT_EQ(B().guard, GUARD_NONE);
    }
    for (int s = 0; s < OBJECT_SLOT_COUNT; ++s) {
      ObjectSlot& o = gObjectSlots[s];
      if (o.typeCode != OBJ_BULLET_4) continue;
      ASSERT_LT(next, 10);
      const Shot& e = expected[next];
      EXPECT_EQ(B().stateTimer, e.clock);
      EXPECT_EQ(o.frameBase, e.variant);
      // The bullet reaches its target point at the player's depth.
      const int n = (300 - aim.z) / o.velZ * -1;
      EXPECT_NEAR(o.x + o.velX * n, aim.x + e.dx, n);
      EXPECT_NEAR(o.y + o.velY * n, aim.y + e.dy, n);
      o.typeCode = 0;
      ++next;
    }
  }
  EXPECT_EQ(next, 10);
  StartBossAttack(2, 2);
  // 20 is again below half of 50, but this change keeps what is left, so attack 3 is fought on the
  // remaining 20.
  B().hitPoints = 20;
  const RunningAttack two = Running();
  UpdateBoss02(boss);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 20});  // not restored
  EXPECT_EQ(B().frameCount, 1);
  ASSERT_GE(gStageWork[1], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[1]].frameBase, 1);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
}

// Each cycle of 160 clocks has rings of twelve at 60, 100 and 140, each with its own variant. The
// aimed shots fall at 20 to 26 within a cycle and are left out the first time round, so the first
// 160 updates must give none and the next 30 give four.
TEST_F(BossTwoTest, AttackThreeRingsAndDeathCapturesIt) {
  Create(18);
  B().state = 6;
  B().stateTimer = 0;
  int ringBullets[3] = {0, 0, 0};
  int aimed = 0;
  for (int i = 0; i < 160; ++i) {
    UpdateBoss02(boss);
    const int t = B().stateTimer % 160;
    const int n5 = CountOfType(OBJ_BULLET_5);
    if (n5 > 0) {
      const int which = t == 60 ? 0 : t == 100 ? 1 : t == 140 ? 2 : -1;
      ASSERT_GE(which, 0) << t;
      ringBullets[which] = n5;
      const int variant[3] = {1, 0, 3};
      for (const ObjectSlot& o : gObjectSlots) {
        if (o.typeCode == OBJ_BULLET_5) {
          EXPECT_EQ(o.frameBase, variant[which]);
        }
      }
    }
    TakeAll(OBJ_BULLET_5);
    aimed += TakeAll(OBJ_BULLET_4);
  }
  EXPECT_EQ(ringBullets[0], 12);
  EXPECT_EQ(ringBullets[1], 12);
  EXPECT_EQ(ringBullets[2], 12);
  EXPECT_EQ(aimed, 0);  // clock 160: t 0; the aimed shots come at 180..186
  for (int i = 0; i < 30; ++i) {
    UpdateBoss02(boss);
    aimed += TakeAll(OBJ_BULLET_4);
  }
  EXPECT_EQ(aimed, 4);
  // Killed on the half it kept: the death procedure captures attack 3.
  StartBossAttack(2, 3);
  // Five ticks bring the timer from 720 to 715, so the recorded best for this attack is the 5
  // frames used.
  for (int i = 0; i < 5; ++i) UpdateAttackTimer(gAttackTimerSlot);
  const int bullet = CreateObject(OBJ_BULLET_5, 0, 0, 100);
  B().typeCode = 0;
  UpdateBoss02(boss);
  EXPECT_EQ(gScore, 1000 * 12 * 13 / 2);  // 715 frames left: 11 s
  EXPECT_EQ(gAttackBest[1][2][3], 5);
  EXPECT_EQ(gObjectSlots[bullet].typeCode, 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

// The kill is made by the full update pass here and not by clearing typeCode. With 720 frames or
// fewer left, the time bonus is at most 1000 * 13 * 14 / 2 = 91000, so a score above 100000 shows
// that the boss's own value was paid too.
TEST_F(BossTwoTest, UpdatePassKillsOnlyWhileThePlayerIsUp) {
  Create(18);
  B().state = 6;
  B().hitPoints = 0;
  StartBossAttack(2, 3);
  gHitState = 2;
  UpdateObjects();
  EXPECT_EQ(B().typeCode, OBJ_BOSS02);  // the enemy step stands still
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 0);
  gHitState = 0;
  UpdateObjects();
  EXPECT_NE(B().typeCode, OBJ_BOSS02);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  EXPECT_EQ(Timer().timer, 0);  // captured in the same frame
  EXPECT_GT(gScore, 100000);    // score value and time bonus
}

// Starting at clock 59 makes the single update land on 60, the first ring. Its targets lie 800
// units from the player at every 30 degrees, with angle 0 straight up because the cosine is
// negated. The cast drops the fraction, and a rounded point could give another heading.
TEST_F(BossTwoTest, RingPointsUseTruncatedSineAndCosine) {
  Create(18);
  B().state = 6;
  B().stateTimer = 59;
  gBulletSpeed = 12;  // no step cap: the first step is exact
  UpdateBoss02(boss);
  ASSERT_EQ(CountOfType(OBJ_BULLET_5), 12);
  int matched = 0;
  for (const ObjectSlot& o : gObjectSlots) {
    if (o.typeCode != OBJ_BULLET_5) continue;
    for (int a = 0; a < 360; a += 30) {
      const int tx = 1200 + static_cast<int>(RMul(gSinTable[a], 800));
      const int ty = 1000 + static_cast<int>(RMul(-gCosTable[a], 800));
      // The heading is measured from the boss at 1280, 900. The break lets each bullet count once,
      // even if two targets happen to share a heading.
      if (GetAngleToPoint(1280, 900, tx, ty) == o.heading) {
        ++matched;
        break;
      }
    }
  }
  EXPECT_EQ(matched, 12);
}

}  // namespace
