// Boss 9: the arrival with its sparks, the widening rings around the
// remembered player position, the pairs of steered bullets on the wide
// ring, the two fans toward one random height, the fire periods by bullet
// speed, the phase changes (hit points refilled only into the second
// attack, no opening wait of the third), the death and the hold while the
// player is down. The draws are checked against the generator seeded the
// same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/spawn.h"
#include "platform/platform.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using boss_fixture::ExpectArrivalSparks;
using boss_fixture::kAim;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::SlotsOfType;
using boss_fixture::TakeAll;
using boss_fixture::Velocity;
using boss_fixture::VelocityOf;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;

constexpr uint32_t kSeed = 20261227;

// The point at `radius` from (x, y) toward angle a, each part truncated.
BossPoint Around(const BossPoint& p, int radius, int a, int z) {
  return {p.x + RToInt(RMul(gSinTable[a], radius)), p.y - RToInt(RMul(gCosTable[a], radius)), z};
}

class BossNineTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    MakeBoss(OBJ_BOSS09, UpdateBoss09, 1280, 900, 400);
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], boss);
  }
  // Boss 9 in an attack state, its clocks as a phase change leaves them.
  void Enter(int state, int attack) {
    EnterAttack(9, attack, state, 0);
    B().frameCount = state == 6 ? 1 : 0;
  }
  // The frame counts (after the update) at which `type` objects appeared
  // within n updates.
  std::vector<int> FiredAt(int type, int n) {
    std::vector<int> at;
    for (int i = 0; i < n; ++i) {
      const int before = CountOfType(type);
      Run(1);
      if (CountOfType(type) > before) at.push_back(B().frameCount);
    }
    return at;
  }
};

TEST_F(BossNineTest, ArrivesWithSparksAndRemembersWhereThePlayerIs) {
  B().state = 1;
  B().frameCount = 333;
  UpdateBoss09(boss);
  EXPECT_EQ(Timer().save1, 9);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().save0, kAim.x);
  EXPECT_EQ(B().save1, kAim.y);
  EXPECT_EQ(B().save2, kAim.z);
  ASSERT_NO_FATAL_FAILURE(ExpectArrivalSparks(boss, OBJ_BOSS09));
  for (int s : SlotsOfType(OBJ_ORBITING_SPARKS)) {
    EXPECT_EQ(gObjectSlots[s].z, 400);
  }
}

TEST_F(BossNineTest, RingsWidenAroundWherePlayerWasAtTheFirstRing) {
  B().state = 1;
  UpdateBoss09(boss);
  // The player moves before the first ring: that ring goes around where
  // it is then; it moves again and the later rings stay on that point.
  world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 900, 1300, 40);
  const BossPoint first{900, 1300, 40};
  struct Ring {
    int at, count, radius, firstAngle;
  };
  const Ring rings[] = {{60, 6, 200, 0}, {70, 8, 400, 0}, {80, 12, 600, 0}, {90, 18, 800, 15}, {100, 24, 1000, 0}};
  int done = 0;
  for (const Ring& r : rings) {
    SCOPED_TRACE(r.at);
    Run(r.at - done - 1);
    EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
    Run(1);
    done = r.at;
    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_5);
    ASSERT_EQ(static_cast<int>(bullets.size()), r.count);
    for (int i = 0; i < r.count; ++i) {
      const int a = r.firstAngle + 360 / r.count * i;
      const ObjectSlot& s = gObjectSlots[bullets[i]];
      EXPECT_EQ(VelocityOf(bullets[i]), VelocityToward(OBJ_BULLET_5, 3, Centre(), Around(first, r.radius, a, 40)))
          << "angle " << a;
      EXPECT_EQ(s.frameBase, 3);
      EXPECT_EQ(s.x, 1280);
      EXPECT_EQ(s.z, 400);
    }
    TakeAll(OBJ_BULLET_5);
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 2000, 500, 40);
  }
  EXPECT_EQ(B().save0, 900);
  EXPECT_EQ(B().save1, 1300);
  // The first ring's targets: (0, -200), (173, -100), (173, 100), (0, 200), ...
  const BossPoint want = Around(first, 200, 60, 40);
  EXPECT_EQ(want.x, 1073);
  EXPECT_EQ(want.y, 1200);
  // The next cycle aims at where the player is by then.
  Run(79);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 6);
  EXPECT_EQ(B().save0, 2000);
  EXPECT_EQ(B().save1, 500);
}

TEST_F(BossNineTest, TheHalfStepIsAtLeastOne) {
  struct Case {
    int bulletSpeed, zStep;
  } cases[] = {{1, 1}, {2, 1}, {3, 1}, {6, 3}, {7, 3}, {12, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bulletSpeed);
    TakeAll(OBJ_BULLET_5);
    Enter(4, 1);
    B().save0 = kAim.x;
    B().save1 = kAim.y;
    B().save2 = kAim.z;
    gBulletSpeed = k.bulletSpeed;
    B().frameCount = 69;
    Run(1);
    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_5);
    ASSERT_EQ(bullets.size(), 8u);
    EXPECT_EQ(gObjectSlots[bullets[0]].velZ, -k.zStep);
  }
}

TEST_F(BossNineTest, BelowHalfTheRingsEndAndThePairsBeginRefilled) {
  Enter(4, 1);
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  B().hitPoints = 26;  // half of 52 is not below half
  Run(1);
  EXPECT_EQ(B().state, 4);
  B().hitPoints = 25;
  B().frameCount = 500;
  const RunningAttack one = Running();
  Run(1);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 52});
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 1);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);
  const int backdrop = gStageWork[STAGE_WORK_ATTACK_BACKDROP];
  ASSERT_GE(backdrop, 0);
  EXPECT_EQ(gObjectSlots[backdrop].typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(gObjectSlots[backdrop].layer, 20);
  const int title = gStageWork[STAGE_WORK_ATTACK_TITLE];
  ASSERT_GE(title, 0);
  EXPECT_EQ(gObjectSlots[title].frameBase, 0);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
}

TEST_F(BossNineTest, PairsGoToAWideRingAroundThePlayerAfterTheOpeningWait) {
  Enter(5, 2);
  // Clock 1..59: guarded, nothing fired (frame 44 is a fire beat).
  Run(59);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
  // Bullet speed 6: every (17 - 6) * 4 = 44 frames.
  EXPECT_EQ(FiredAt(OBJ_STEERED_BULLET, 30), (std::vector<int>{88}));
  EXPECT_EQ(B().guard, GUARD_NONE);
  const std::vector<int> bullets = SlotsOfType(OBJ_STEERED_BULLET);
  ASSERT_EQ(bullets.size(), 24u);
  for (int k = 0; k < 24; ++k) {
    const int a = 30 * (k / 2);
    const ObjectSlot& s = gObjectSlots[bullets[k]];
    // At depth 100, not the player's.
    EXPECT_EQ(VelocityOf(bullets[k]), VelocityToward(OBJ_STEERED_BULLET, 3, Centre(), Around(kAim, 1200, a, 100)))
        << k;
    EXPECT_EQ(s.scriptIndex, 52);
    EXPECT_EQ(s.scriptStep, k % 2 == 0 ? 79 : 89);
    EXPECT_EQ(s.frameBase, 3);
    EXPECT_EQ(s.spriteSpin, 10);
  }
}

TEST_F(BossNineTest, FirePeriodsFollowTheBulletSpeed) {
  struct Case {
    int state, attack, bulletSpeed, period;
  } cases[] = {
      {5, 2, 6, 44}, {5, 2, 15, 8}, {5, 2, 16, 4}, {5, 2, 17, 2}, {5, 2, 25, 2},
      {6, 3, 6, 60}, {6, 3, 14, 12}, {6, 3, 15, 6}, {6, 3, 16, 2}, {6, 3, 30, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.state) + " at speed " + std::to_string(k.bulletSpeed));
    TakeAll(OBJ_STEERED_BULLET);
    Enter(k.state, k.attack);
    gBulletSpeed = k.bulletSpeed;
    B().stateTimer = 59;
    B().frameCount = 0;
    std::vector<int> want;
    for (int f = k.period; f <= 3 * k.period; f += k.period) want.push_back(f);
    EXPECT_EQ(FiredAt(OBJ_STEERED_BULLET, 3 * k.period), want);
  }
}

TEST_F(BossNineTest, TheFansFollowOnTheHalfLeftWithoutAnOpeningWait) {
  Enter(5, 2);
  RunFullPhaseChange(boss, PhaseChange{.boss = 9, .nextAttack = 2, .bullets = Bullets(), .nextState = 5});
  const int oldTitle = gStageWork[STAGE_WORK_ATTACK_TITLE];
  const int oldBackdrop = gStageWork[STAGE_WORK_ATTACK_BACKDROP];
  ASSERT_GE(oldTitle, 0);
  ASSERT_GE(oldBackdrop, 0);
  Run(90);
  ASSERT_GT(CountOfType(OBJ_STEERED_BULLET), 0);
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  B().hitPoints = 20;
  const RunningAttack two = Running();
  Run(1);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 20, .stateTimer = 91});  // clock kept from attack 2
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 1);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
  const int title = gStageWork[STAGE_WORK_ATTACK_TITLE];
  ASSERT_GE(title, 0);
  EXPECT_EQ(gObjectSlots[title].frameBase, 1);
  // Hurt and firing from the next update on: the first volley at frame
  // count 60 (bullet speed 6).
  Run(1);
  EXPECT_EQ(B().guard, GUARD_NONE);
  EXPECT_EQ(FiredAt(OBJ_STEERED_BULLET, 60), (std::vector<int>{60}));
  // No further phase change, however low it gets.
  B().hitPoints = 1;
  Run(100);
  EXPECT_EQ(B().state, 6);
}

TEST_F(BossNineTest, EachVolleyOfFansDrawsOneHeightForBoth) {
  SeedRandom(kSeed);
  int heights[2];
  for (int& r : heights) r = GetRandomUpTo(960);
  const int after = GetRandomUpTo(1000);
  SeedRandom(kSeed);
  Enter(6, 3);
  B().stateTimer = 60;
  B().frameCount = 59;
  const int steps[7] = {10, 20, 30, 40, 30, 20, 10};
  for (int volley = 0; volley < 2; ++volley) {
    SCOPED_TRACE(volley);
    TakeAll(OBJ_STEERED_BULLET);
    EXPECT_EQ(FiredAt(OBJ_STEERED_BULLET, 60), (std::vector<int>{60 * (volley + 1)}));
    const std::vector<int> bullets = SlotsOfType(OBJ_STEERED_BULLET);
    ASSERT_EQ(bullets.size(), 14u);
    const int r = heights[volley];
    for (int i = 0; i < 7; ++i) {
      // Right fan, then left fan, for each i.
      const ObjectSlot& right = gObjectSlots[bullets[2 * i]];
      const ObjectSlot& left = gObjectSlots[bullets[2 * i + 1]];
      EXPECT_EQ(VelocityOf(bullets[2 * i]),
                VelocityToward(OBJ_STEERED_BULLET, 6, Centre(), BossPoint{2160 + 160 * i, r + 720, 40}))
          << i;
      EXPECT_EQ(VelocityOf(bullets[2 * i + 1]),
                VelocityToward(OBJ_STEERED_BULLET, 6, Centre(), BossPoint{400 - 160 * i, r + 240, 40}))
          << i;
      EXPECT_EQ(right.scriptIndex, 23);
      EXPECT_EQ(right.scriptStep, steps[i] - 1);
      EXPECT_EQ(left.scriptIndex, 23);
      EXPECT_EQ(left.scriptStep, steps[i] + 40 - 1);
      EXPECT_EQ(right.frameBase, 3);
      EXPECT_EQ(left.spriteSpin, 10);
    }
  }
  // One draw per volley, none between.
  EXPECT_EQ(GetRandomUpTo(1000), after);
}

TEST_F(BossNineTest, AFullTableStillDrawsTheVolleysHeight) {
  Enter(6, 3);
  B().stateTimer = 60;
  B().frameCount = 59;
  world_fixture::FillFreeSlots(OBJ_BULLET_POP);
  SeedRandom(kSeed);
  GetRandomUpTo(960);
  const int next = GetRandomUpTo(1000);
  SeedRandom(kSeed);
  Run(1);
  EXPECT_EQ(GetRandomUpTo(1000), next);
}

TEST_F(BossNineTest, DeathLeavesAWreckAndPopsTheSteeredBullets) {
  Enter(6, 3);
  RunFullPhaseChange(boss, PhaseChange{.boss = 9, .nextAttack = 3, .bullets = Bullets(), .nextState = 6});
  B().frameBase = 2;
  B().spriteAngle = 45;
  CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  B().typeCode = 0;
  EXPECT_EQ(UpdateBoss09(boss), -1);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 1);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  const std::vector<int> wrecks = SlotsOfType(OBJ_BOSS_WRECK);
  ASSERT_EQ(wrecks.size(), 1u);
  const ObjectSlot& w = gObjectSlots[wrecks[0]];
  EXPECT_EQ(w.x, 1280);
  EXPECT_EQ(w.y, 900);
  EXPECT_EQ(w.z, 400);
  EXPECT_EQ(w.imageSet, OBJ_BOSS09);
  EXPECT_EQ(w.frameBase, 2);
  EXPECT_EQ(w.spriteAngle, 45);
}

TEST_F(BossNineTest, NothingAdvancesWhileThePlayerIsDown) {
  // Each case one update before a fire beat of its attack.
  struct Case {
    int state, attack, beat;
  } cases[] = {{1, 1, 60}, {4, 1, 60}, {5, 2, 88}, {6, 3, 60}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    Enter(k.state, k.attack);
    B().stateTimer = 100;
    B().frameCount = k.beat - 1;
    B().hitPoints = 1;
    gHitState = 2;
    Run(1);
    EXPECT_EQ(B().state, k.state);
    EXPECT_EQ(B().stateTimer, 100);
    EXPECT_EQ(CountOfType(OBJ_BULLET_5) + CountOfType(OBJ_STEERED_BULLET) + CountOfType(OBJ_ORBITING_SPARKS), 0);
    // The death test still runs.
    B().typeCode = 0;
    EXPECT_EQ(UpdateBoss09(boss), -1);
    EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
    gHitState = 0;
    TakeAll(OBJ_BOSS_WRECK);
    B().typeCode = OBJ_BOSS09;
  }
}

}  // namespace
