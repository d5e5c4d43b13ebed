// Boss 8 and its first form: the first form's shots and pose, its hand-over
// (shot down, or gone beyond the spawn depth), the boss's arrival, the
// rings, lattice, crosses, bursting groups, pinwheel and parallel volleys
// of its six attacks, the dressing of each change (circle, backdrop, title,
// stage-bound effect), the withdrawal after attack 2 in stage 9 and the
// recall, the death, the player-down hold, and a whole fight that leaves
// the random generator untouched.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using boss_fixture::ExpectArrivalSparks;
using boss_fixture::ExpectCaptured;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::SlotsOfType;
using boss_fixture::TakeAll;
using world_fixture::CountOfType;

constexpr uint32_t kSeed = 20261227;

struct Velocity {
  int x, y, z;
  bool operator==(const Velocity&) const = default;
};
// The velocity an object of the type gets when sent from `from` toward
// `to` with the depth step (made and freed again).
Velocity VelocityToward(int type, int zStep, const BossPoint& from, const BossPoint& to) {
  const int ref = SpawnObjectToward(type, zStep, from.x, from.y, from.z, to.x, to.y, to.z);
  if (ref < 0) return {0, 0, 0};
  const Velocity v{gObjectSlots[ref].velX, gObjectSlots[ref].velY, gObjectSlots[ref].velZ};
  gObjectSlots[ref].typeCode = 0;
  return v;
}
Velocity VelocityOf(int slot) {
  const ObjectSlot& s = gObjectSlots[slot];
  return {s.velX, s.velY, s.velZ};
}

// The player's image set has no size: the aim point is its position.
constexpr int kPx = 1200, kPy = 1000, kPz = 40;

class BossEightTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    gSpawnZ = 800;
    gStageNumber = 9;
    MakeBoss(OBJ_BOSS08, UpdateBoss08, 1280, 900, 400);
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][1], boss);
  }
  // Boss 8 in a state with its clocks set; the next Run(1) advances both.
  void Enter(int state, int stateTimer, int frameCount) {
    B().state = state;
    B().stateTimer = stateTimer;
    B().frameCount = frameCount;
  }
  // The dressing objects of the running attack, by stage entry.
  static const ObjectSlot* Dressing(int entry, int type) {
    const ObjectSlot* s = SlotAt(gStageWork[entry]);
    return s != nullptr && s->typeCode == type ? s : nullptr;
  }
  // Runs n updates, clearing the bullets every ten so the table never fills.
  void RunClearing(int n) {
    for (int i = 0; i < n; i += 10) {
      Run(10);
      for (int type : {OBJ_BULLET_5, OBJ_STEERED_BULLET, OBJ_BOSS_FLASH, OBJ_BULLET_1}) TakeAll(type);
    }
  }
};

// ---------------------------------------------------------------- first form

class FirstFormTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    gSpawnZ = 800;
    form = CreateObject(OBJ_BOSS08_FIRST_FORM, 1280, 960, 600);
    ASSERT_GE(form, 0);
  }
  ObjectSlot& F() { return gObjectSlots[form]; }
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      F().frameCount += 1;
      UpdateBoss08FirstForm(form);
    }
  }
  int form = -1;
};

TEST_F(FirstFormTest, FiresThreeAimedShotsAMinuteWhileFarOff) {
  // Beats 10, 20 and 30 of every 60 frames, while deeper than 140.
  std::vector<int> firedAt;
  for (int f = 0; f < 120; ++f) {
    Run(1);
    if (TakeAll(OBJ_BULLET_1) > 0) firedAt.push_back(F().frameCount);
  }
  EXPECT_EQ(firedAt, (std::vector<int>{10, 20, 30, 70, 80, 90}));
  EXPECT_EQ(F().timer, 120);
  // The shot flies from the form's point toward the player at the bullet speed.
  F().frameCount = 9;
  Run(1);
  const std::vector<int> shots = SlotsOfType(OBJ_BULLET_1);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(VelocityOf(shots[0]),
            VelocityToward(OBJ_BULLET_1, 6, BossPoint{1280, 960, 600}, BossPoint{kPx, kPy, kPz}));
  TakeAll(OBJ_BULLET_1);
  // Not at depth 140 or nearer, nor while it poses.
  F().z = 140;
  F().frameCount = 9;
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  F().z = 600;
  F().state = 1;
  F().frameCount = 9;
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
}

TEST_F(FirstFormTest, ItsFirstShotRaisesASlowBulletSpeedForGood) {
  const int cases[][2] = {{-4, 3}, {0, 3}, {2, 3}, {3, 3}, {7, 7}};
  for (const auto& [before, after] : cases) {
    gBulletSpeed = before;
    F().frameCount = 11;  // no shot on this beat: no change
    Run(1);
    EXPECT_EQ(gBulletSpeed, before);
    F().frameCount = 19;
    Run(1);
    EXPECT_EQ(gBulletSpeed, after) << "from " << before;
  }
}

TEST_F(FirstFormTest, ThePoseValueRisesToTheMiddleOfThePose) {
  // |60 - timer| / 4 + 1 while |60 - timer| < 64, else 0 (timer after the count).
  const int cases[][2] = {{0, 16}, {59, 1}, {60, 1}, {63, 1}, {64, 2}, {120, 16}, {123, 16},
                          {124, 0}, {-4, 0}, {-3, 16}};
  F().state = 1;
  for (const auto& [timer, value] : cases) {
    F().timer = timer - 1;
    Run(1);
    EXPECT_EQ(F().timer, timer);
    EXPECT_EQ(F().subState, value) << "timer " << timer;
  }
}

TEST_F(FirstFormTest, ShotDownItLeavesTheBossAboveItsCentre) {
  StartBossAttack(8, 0);
  Timer().timer = 600;  // 10 s left: 66000
  Timer().save0 = 300;
  CreateObject(OBJ_BULLET_1, 0, 0, 300);
  gBossWork[0][0] = 77;
  const int x = F().x, y = F().y;
  F().typeCode = 0;  // shot down at depth 600
  EXPECT_EQ(UpdateBoss08FirstForm(form), -1);
  EXPECT_EQ(gScore, 66000);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  const std::vector<int> bosses = SlotsOfType(OBJ_BOSS08);
  ASSERT_EQ(bosses.size(), 1u);
  const ObjectSlot& b = gObjectSlots[bosses[0]];
  // The first form's set has no size here: its centre is its corner.
  EXPECT_EQ(b.x, x);
  EXPECT_EQ(b.y, y - 264);
  EXPECT_EQ(b.z, 600);
  EXPECT_EQ(b.scriptIndex, 39);
  EXPECT_EQ(b.scriptStep, -1);
  EXPECT_EQ(b.scriptWait, 1);
  EXPECT_EQ(gBossWork[0][0], bosses[0]);
  EXPECT_EQ(gBossWork[0][1], bosses[0]);
  EXPECT_EQ(gAttackBest[1][8][0], 300);
}

TEST_F(FirstFormTest, GoneBeyondTheSpawnDepthItPaysAndRecordsNothing) {
  StartBossAttack(8, 0);
  Timer().timer = 600;
  Timer().save0 = 300;
  gAttackBest[1][8][0] = 0;
  F().z = 801;
  F().typeCode = 0;
  UpdateBoss08FirstForm(form);
  EXPECT_EQ(gScore, 0);
  EXPECT_EQ(gAttackBest[1][8][0], 0);
  EXPECT_EQ(Timer().timer, -1);
  EXPECT_EQ(CountOfType(OBJ_BOSS08), 1);  // the boss follows all the same
  // At the spawn depth itself it was still in the field.
  SetUp();
  StartBossAttack(8, 0);
  F().z = 800;
  F().typeCode = 0;
  const RunningAttack zero = Running();
  UpdateBoss08FirstForm(form);
  ExpectCaptured(zero);
}

TEST_F(FirstFormTest, NoBossFollowsWhenTheTableIsFull) {
  StartBossAttack(8, 0);
  gBossWork[0][0] = 77;
  F().typeCode = 0;
  world_fixture::FillFreeSlots(OBJ_DEBRIS);
  EXPECT_EQ(UpdateBoss08FirstForm(form), -1);
  EXPECT_EQ(CountOfType(OBJ_BOSS08), 0);
  EXPECT_EQ(gBossWork[0][0], 77);
  EXPECT_EQ(Timer().timer, 0);  // captured all the same
}

TEST_F(FirstFormTest, HoldsWhileThePlayerIsDown) {
  gHitState = 2;
  F().frameCount = 9;
  EXPECT_EQ(UpdateBoss08FirstForm(form), -1);
  EXPECT_EQ(F().timer, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  // The hand-over still runs.
  F().typeCode = 0;
  UpdateBoss08FirstForm(form);
  EXPECT_EQ(CountOfType(OBJ_BOSS08), 1);
}

// ---------------------------------------------------------------- arrival and attack 1

TEST_F(BossEightTest, ArrivesAndStartsAttackOneWithItsSparks) {
  B().state = 1;
  Run(1);
  EXPECT_EQ(B().state, 2);
  EXPECT_EQ(Timer().timer, 0);  // nothing started yet
  Run(1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(Timer().save1, 8);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(Timer().timer, (2 + 7) * 60);
  ExpectArrivalSparks(boss, OBJ_BOSS08);
}

TEST_F(BossEightTest, AttackOneFiresRingsAroundThePlayer) {
  struct Case {
    int beat, count, variant;
  };
  // After the 60-frame opening: one aimed, then rings of twelve.
  const Case cases[] = {{0, 1, 2}, {4, 12, 3}, {8, 12, 2}, {12, 12, 3}, {16, 12, 2},
                        {1, 0, 0},  {20, 0, 0},  {24, 0, 0}};
  for (const Case& c : cases) {
    Enter(4, 100, c.beat - 1 + 30);
    Run(1);
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_5);
    ASSERT_EQ(static_cast<int>(shots.size()), c.count) << "beat " << c.beat;
    for (int s : shots) {
      EXPECT_EQ(gObjectSlots[s].frameBase, c.variant);
      EXPECT_EQ(gObjectSlots[s].spriteSpin, 0);
    }
    TakeAll(OBJ_BULLET_5);
  }
  // Nothing before the clock reaches 60.
  Enter(4, 58, 29);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  // The first ring's bullet at 90 degrees goes 800 right of the player;
  // the second ring starts at 15 degrees, 1600 out.
  Enter(4, 100, 3);
  Run(1);
  std::vector<int> ring = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(ring.size(), 12u);
  EXPECT_EQ(VelocityOf(ring[3]), VelocityToward(OBJ_BULLET_5, 6, Centre(), BossPoint{kPx + 800, kPy, kPz}));
  EXPECT_EQ(VelocityOf(ring[6]), VelocityToward(OBJ_BULLET_5, 6, Centre(), BossPoint{kPx, kPy + 800, kPz}));
  TakeAll(OBJ_BULLET_5);
  Enter(4, 100, 7);
  Run(1);
  ring = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(ring.size(), 12u);
  const int dx = RToInt(RMul(1600.0, gSinTable[15]));
  const int dy = RToInt(RMul(1600.0, gCosTable[15]));
  EXPECT_EQ(VelocityOf(ring[0]), VelocityToward(OBJ_BULLET_5, 6, Centre(), BossPoint{kPx + dx, kPy - dy, kPz}));
}

TEST_F(BossEightTest, IntoAttackTwoWithCircleBackdropTitleAndEffect) {
  StartBossAttack(8, 1);
  Enter(4, 100, 40);
  CreateObject(OBJ_BULLET_4, 0, 0, 300);
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  B().hitPoints = 16;
  const RunningAttack one = Running();
  Run(1);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 34});
  EXPECT_EQ(B().frameCount, 23);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);
  const ObjectSlot* circle = SlotAt(B().subState);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->typeCode, OBJ_MAGIC_CIRCLE);
  EXPECT_EQ(circle->z, 401);
  EXPECT_EQ(circle->scale, 2.0);
  EXPECT_EQ(circle->frameBase, 1);
  EXPECT_EQ(circle->spriteSpin, 2);
  EXPECT_EQ(circle->state, boss);
  EXPECT_EQ(circle->subState, OBJ_BOSS08);
  EXPECT_EQ(circle->save2, 1);
  const ObjectSlot* backdrop = Dressing(STAGE_WORK_ATTACK_BACKDROP, OBJ_SCREEN_FADE);
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->layer, 20);
  ASSERT_NE(Dressing(STAGE_WORK_ATTACK_TITLE, OBJ_ATTACK_TITLE), nullptr);
  const ObjectSlot* effect = Dressing(STAGE_WORK_ATTACK_EFFECT, OBJ_STAGE_BOUND_EFFECT);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->x, 1280);
  EXPECT_EQ(effect->y, 960);
  EXPECT_EQ(effect->z, 500);
  EXPECT_EQ(effect->state, 1);
  EXPECT_EQ(effect->layer, 25);
  EXPECT_EQ(effect->spriteSpin, 359);
  EXPECT_EQ(effect->subState, 9);
  EXPECT_EQ(effect->scale, 1.8);
  EXPECT_EQ(effect->alpha, 64);
}

// ---------------------------------------------------------------- the lattice

TEST_F(BossEightTest, TheLatticeLinesTwoSquaresAtThePlayersDepth) {
  Enter(5, 69, 1);
  const int plainRadius = gObjectSlots[CreateObject(OBJ_STEERED_BULLET, 0, 0, 0)].hitY2;
  TakeAll(OBJ_STEERED_BULLET);
  Run(1);
  const std::vector<int> lattice = SlotsOfType(OBJ_STEERED_BULLET);
  ASSERT_EQ(lattice.size(), 56u);
  // Targets in the order made, with the sprite angle and the first frame.
  struct Target {
    int x, y, angle, frame;
  };
  std::vector<Target> want;
  for (int i = -5; i <= 5; ++i) {
    want.push_back({1280 - 168 * i, 36, 90, i % 4});
    want.push_back({1280 - 168 * i, 1884, 270, i % 4});
    want.push_back({356, 960 + 168 * i, 0, i % 4});
    want.push_back({2204, 960 + 168 * i, 180, i % 4});
  }
  for (int j = -1; j <= 1; ++j) {
    want.push_back({1280 - 168 * j, 708, 90, j});
    want.push_back({1280 - 168 * j, 1212, 270, j});
    want.push_back({1028, 960 + 168 * j, 0, j});
    want.push_back({1532, 960 + 168 * j, 180, j});
  }
  for (size_t k = 0; k < want.size(); ++k) {
    const ObjectSlot& s = gObjectSlots[lattice[k]];
    SCOPED_TRACE(k);
    EXPECT_EQ(s.save0, want[k].x);
    EXPECT_EQ(s.save1, want[k].y);
    EXPECT_EQ(s.save2, kPz);
    EXPECT_EQ(s.spriteAngle, want[k].angle);
    EXPECT_EQ(s.animFrame, want[k].frame);
    EXPECT_EQ(s.animFrames, 4);
    EXPECT_EQ(s.frameBase, 4);
    EXPECT_EQ(s.animPeriod, 2);
    EXPECT_EQ(s.spriteSpin, 0);
    EXPECT_EQ(s.hitY2, plainRadius / 2);
    EXPECT_EQ(s.scriptIndex, 52);
    EXPECT_EQ(s.scriptStep, 69);
  }
  // i = -3 starts three frames below the cycle 4..7.
  EXPECT_EQ(gObjectSlots[lattice[8]].animFrame, -3);
  EXPECT_EQ(VelocityOf(lattice[0]), VelocityToward(OBJ_STEERED_BULLET, 2, Centre(), BossPoint{2120, 36, kPz}));
}

TEST_F(BossEightTest, AttackTwoAimsBetweenItsLattices) {
  // Clock t: the lattice at t % 700 == 70; aimed shots every 8 frames once
  // t % 700 is past 180.
  struct Case {
    int t, lattice, aimed;
  };
  const Case cases[] = {{70, 56, 0}, {770, 56, 0}, {184, 0, 1}, {176, 0, 0}, {188, 0, 0},
                        {696, 0, 1}, {704, 0, 0}, {888, 0, 1}, {71, 0, 0}};
  for (const Case& c : cases) {
    Enter(5, c.t - 1, 1);
    Run(1);
    EXPECT_EQ(TakeAll(OBJ_STEERED_BULLET), c.lattice) << c.t;
    EXPECT_EQ(TakeAll(OBJ_BULLET_5), c.aimed) << c.t;
    EXPECT_EQ(B().guard, GUARD_NONE);
  }
  Enter(5, 58, 1);
  B().guard = GUARD_BOUNCE_BLINK;
  Run(1);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);  // still the opening wait
}

// ---------------------------------------------------------------- withdrawal and recall

TEST_F(BossEightTest, InStageNineItWithdrawsAfterAttackTwoAndIsCalledBack) {
  StartBossAttack(8, 1);
  Enter(4, 100, 40);
  B().hitPoints = 16;
  Run(1);
  const int circle = B().subState;
  CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  Enter(5, 300, 40);
  B().hitPoints = 16;
  Run(1);
  EXPECT_EQ(B().state, BOSS08_WAITING);
  EXPECT_EQ(B().frameBase, 8);
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(B().hitPoints, 34);
  EXPECT_EQ(B().scriptIndex, 39);
  EXPECT_EQ(B().scriptStep, 19);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
  EXPECT_EQ(gObjectSlots[circle].typeCode, 0);
  for (int entry : {0, 1, 2}) EXPECT_EQ(gStageWork[entry], -1) << entry;
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  EXPECT_EQ(CountOfType(OBJ_STAGE_BOUND_EFFECT), 0);
  // No attack runs while it is away.
  EXPECT_EQ(Timer().timer, 0);
  EXPECT_EQ(Timer().save2, 2);
  Run(500);
  EXPECT_EQ(B().state, BOSS08_WAITING);
  EXPECT_EQ(Timer().save2, 2);
  // The stage flow calls it back: attack 3 starts while it returns.
  B().state = BOSS08_RECALLED;
  Run(1);
  EXPECT_EQ(B().state, BOSS08_WAITING);
  EXPECT_EQ(B().frameBase, 0);
  EXPECT_EQ(B().scriptIndex, 39);
  EXPECT_EQ(B().scriptStep, 29);
  EXPECT_EQ(Timer().save2, 3);
  EXPECT_EQ(Timer().timer, (10 + 7) * 60);
}

TEST_F(BossEightTest, ElsewhereAttackThreeFollowsAttackTwoAtOnce) {
  gStageNumber = 18;
  StartBossAttack(8, 2);
  Enter(5, 300, 40);
  B().hitPoints = 16;
  const RunningAttack two = Running();
  Run(1);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 34});
  EXPECT_EQ(B().frameCount, 1);
  // No new circle, title, backdrop or ring with it.
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 0);
}

// ---------------------------------------------------------------- attacks 3 to 6

TEST_F(BossEightTest, AttackThreeFiresCrossesAfterItsOpening) {
  struct Case {
    int beat, count;
  };
  const Case cases[] = {{0, 1}, {4, 4}, {8, 4}, {12, 0}, {2, 0}};
  for (const Case& c : cases) {
    Enter(6, 200, 29 + c.beat);
    Run(1);
    EXPECT_EQ(TakeAll(OBJ_BULLET_5), c.count) << c.beat;
  }
  Enter(6, 118, 29);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  Enter(6, 200, 33);
  Run(1);
  const std::vector<int> shots = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(VelocityOf(shots[1]), VelocityToward(OBJ_BULLET_5, 6, Centre(), BossPoint{kPx - 300, kPy + 300, kPz}));
}

TEST_F(BossEightTest, AttackFourSendsBurstingGroupsAndLaterAimedShots) {
  Enter(7, 199, 1);
  Run(1);
  const std::vector<int> groups = SlotsOfType(OBJ_STEERED_BULLET);
  ASSERT_EQ(groups.size(), 72u);
  for (int g = 0; g < 9; ++g) {
    for (int k = 0; k < 8; ++k) {
      const ObjectSlot& s = gObjectSlots[groups[8 * g + k]];
      EXPECT_EQ(s.scriptIndex, 38);
      EXPECT_EQ(s.scriptStep, 5 * k - 1);
      EXPECT_EQ(s.frameBase, 2);
      EXPECT_EQ(s.spriteAngle, 0);
    }
  }
  // Group 3 toward (px + 1600, py - 1600) at depth 100, not the player's.
  EXPECT_EQ(VelocityOf(groups[24]),
            VelocityToward(OBJ_STEERED_BULLET, 6, Centre(), BossPoint{kPx + 1600, kPy - 1600, 100}));
  TakeAll(OBJ_STEERED_BULLET);
  struct Case {
    int t, groups, aimed;
  };
  const Case cases[] = {{210, 0, 0}, {3200, 72, 0}, {3210, 0, 1}, {3220, 72, 1}, {3215, 0, 0}};
  for (const Case& c : cases) {
    Enter(7, c.t - 1, 1);
    Run(1);
    EXPECT_EQ(TakeAll(OBJ_STEERED_BULLET), c.groups) << c.t;
    EXPECT_EQ(TakeAll(OBJ_BULLET_5), c.aimed) << c.t;
  }
}

TEST_F(BossEightTest, AttackFivePinwheelPeriodFollowsTheBulletSpeed) {
  struct Case {
    int bulletSpeed, period;
  };
  const Case cases[] = {{6, 17}, {20, 3}, {21, 2}, {22, 2}, {40, 2}, {1, 22}};
  for (const Case& c : cases) {
    gBulletSpeed = c.bulletSpeed;
    std::vector<int> firedAt;
    for (int t = 181; t <= 181 + 2 * c.period && t < 700; ++t) {
      Enter(8, t - 1, 1);
      Run(1);
      if (TakeAll(OBJ_BULLET_5) > 0) firedAt.push_back(t);
    }
    ASSERT_GE(firedAt.size(), 2u) << c.bulletSpeed;
    EXPECT_EQ(firedAt[1] - firedAt[0], c.period) << c.bulletSpeed;
  }
}

TEST_F(BossEightTest, AttackFivePinwheelHasFourBendingArms) {
  gBulletSpeed = 6;
  Enter(8, 186, 1);  // t 187 = 11 x 17
  Run(1);
  const std::vector<int> shots = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(shots.size(), 29u);
  EXPECT_EQ(VelocityOf(shots[0]), VelocityToward(OBJ_BULLET_5, 6, Centre(), BossPoint{1280, 960, kPz}));
  // Arm a starts at 187 degrees, arm b at 277; each ring turns back 10.
  int a = 187;
  int b = 277;
  for (int i = 1; i <= 7; ++i) {
    const int k = 1 + 4 * (i - 1);
    const double r = 360.0 * i;
    const int ua = RToInt(RMul(r, gSinTable[a]));
    const int va = RToInt(RMul(-r, gCosTable[a]));
    const int ub = RToInt(RMul(r, gSinTable[b]));
    const int vb = RToInt(RMul(-r, gCosTable[b]));
    SCOPED_TRACE(i);
    EXPECT_EQ(VelocityOf(shots[k]), VelocityToward(OBJ_BULLET_5, 6, Centre(), BossPoint{1280 + ua, 960 + va, kPz}));
    EXPECT_EQ(VelocityOf(shots[k + 1]),
              VelocityToward(OBJ_BULLET_5, 6, Centre(), BossPoint{1280 - ua, 960 - va, kPz}));
    EXPECT_EQ(VelocityOf(shots[k + 3]),
              VelocityToward(OBJ_BULLET_5, 6, Centre(), BossPoint{1280 - ub, 960 - vb, kPz}));
    EXPECT_EQ(gObjectSlots[shots[k]].frameBase, 0);
    EXPECT_EQ(gObjectSlots[shots[k + 2]].frameBase, 1);
    a = (a + 350) % 360;
    b = (b + 350) % 360;
  }
  TakeAll(OBJ_BULLET_5);
  // Its lattice comes at t % 700 == 70.
  Enter(8, 769, 1);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 56);
}

TEST_F(BossEightTest, AttackSixFiresParallelVolleysAmongItsAfterimages) {
  Enter(9, 89, 1);
  B().animFrame = 2;
  B().frameBase = 0;
  B().mirrored = 1;
  Run(1);  // t 90: opened, an afterimage, no volley (90 % 16 != 0)
  EXPECT_EQ(B().guard, GUARD_NONE);
  const std::vector<int> flashes = SlotsOfType(OBJ_BOSS_FLASH);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(gObjectSlots[flashes[0]].animFrame, 2);
  EXPECT_EQ(gObjectSlots[flashes[0]].mirrored, 1);
  EXPECT_EQ(gObjectSlots[flashes[0]].x, B().x);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  Run(6);  // t 96
  EXPECT_EQ(CountOfType(OBJ_BOSS_FLASH), 7);
  const std::vector<int> volley = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(volley.size(), 10u);
  const int angles[10] = {0, 0, 20, 20, 40, 40, 340, 340, 320, 320};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(gObjectSlots[volley[k]].spriteAngle, angles[k]) << k;
    EXPECT_EQ(gObjectSlots[volley[k]].frameBase, 2) << k;
  }
  // (288, -184): from the centre plus the offset to the player plus it.
  EXPECT_EQ(gObjectSlots[volley[3]].x, B().x + 288);
  EXPECT_EQ(VelocityOf(volley[3]),
            VelocityToward(OBJ_BULLET_5, 6, BossPoint{B().x + 288, B().y - 184, B().z},
                           BossPoint{kPx + 288, kPy - 184, kPz}));
  // The colour switches every 128 frames; nothing in the opening.
  const int colours[][2] = {{128, 3}, {240, 3}, {256, 2}, {400, 3}};
  for (const auto& [t, variant] : colours) {
    TakeAll(OBJ_BULLET_5);
    Enter(9, t - 1, 1);
    Run(1);
    const std::vector<int> v = SlotsOfType(OBJ_BULLET_5);
    ASSERT_EQ(v.size(), 10u) << t;
    EXPECT_EQ(gObjectSlots[v[0]].frameBase, variant) << t;
  }
  TakeAll(OBJ_BULLET_5);
  TakeAll(OBJ_BOSS_FLASH);
  Enter(9, 63, 1);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS_FLASH), 0);
  // No phase change in the last attack.
  B().hitPoints = 1;
  Enter(9, 100, 1);
  Run(1);
  EXPECT_EQ(B().state, 9);
}

TEST_F(BossEightTest, TheLaterChangesGrowTheCircleAndReplaceTheDressing) {
  struct Case {
    int fromState, toState, attack, frameBase;
    double scale;
    bool newCircle;
    int hitPointsAfter;
  };
  const Case cases[] = {
      {6, 7, 4, 1, 3.0, true, 34},
      {7, 8, 5, 2, 4.0, false, 34},
      {8, 9, 6, 3, 5.0, false, 16},  // fought on the half that is left
  };
  int circle = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toState);
    Enter(c.fromState, 10, 40);
    B().hitPoints = 16;
    Run(1);
    EXPECT_EQ(B().state, c.toState);
    EXPECT_EQ(Timer().save2, c.attack);
    EXPECT_EQ(B().hitPoints, c.hitPointsAfter);
    EXPECT_EQ(B().frameCount, 1);
    EXPECT_EQ(B().stateTimer, 0);
    if (c.newCircle) circle = B().subState;
    EXPECT_EQ(B().subState, circle);
    ASSERT_EQ(gObjectSlots[circle].typeCode, OBJ_MAGIC_CIRCLE);
    EXPECT_EQ(gObjectSlots[circle].scale, c.scale);
    EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 1);
    // One backdrop, title and effect at a time.
    EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
    EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
    EXPECT_EQ(CountOfType(OBJ_STAGE_BOUND_EFFECT), 1);
    ASSERT_NE(Dressing(STAGE_WORK_ATTACK_TITLE, OBJ_ATTACK_TITLE), nullptr);
    ASSERT_NE(Dressing(STAGE_WORK_ATTACK_EFFECT, OBJ_STAGE_BOUND_EFFECT), nullptr);
  }
  // Into the last attack it closes in for its dashes.
  EXPECT_EQ(B().scriptIndex, 39);
  EXPECT_EQ(B().scriptStep, 49);
}

TEST_F(BossEightTest, WithoutACircleNothingIsRescaledOrRemoved) {
  // The slot the boss noted holds another boss's circle: it is not touched.
  const int other = CreateObject(OBJ_MAGIC_CIRCLE, 0, 0, 300);
  gObjectSlots[other].state = 250;
  gObjectSlots[other].subState = OBJ_ENEMY_5;
  B().subState = other;
  Enter(7, 10, 40);
  B().hitPoints = 16;
  Run(1);
  EXPECT_EQ(B().state, 8);
  EXPECT_EQ(gObjectSlots[other].scale, 1.0);
  // Nor removed at the end of attack 2.
  Enter(5, 300, 40);
  B().hitPoints = 16;
  Run(1);
  EXPECT_EQ(gObjectSlots[other].typeCode, OBJ_MAGIC_CIRCLE);
  // A full table at attack 2: no circle, the change goes on.
  SetUp();
  Enter(4, 100, 40);
  B().hitPoints = 16;
  world_fixture::FillFreeSlots(OBJ_DEBRIS);
  Run(1);
  EXPECT_EQ(B().state, 5);
  EXPECT_EQ(B().subState, -1);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(gStageWork[2], -1);
}

// ---------------------------------------------------------------- death and hold

TEST_F(BossEightTest, DeathClearsTheDressingAndLeavesAWreck) {
  Enter(6, 10, 40);
  B().hitPoints = 16;
  Run(1);
  const int backdrop = gStageWork[0];
  const int title = gStageWork[1];
  const int effect = gStageWork[2];
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  B().typeCode = 0;
  EXPECT_EQ(UpdateBoss08(boss), -1);
  ASSERT_GE(backdrop, 0);
  ASSERT_GE(title, 0);
  ASSERT_GE(effect, 0);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  EXPECT_EQ(CountOfType(OBJ_STAGE_BOUND_EFFECT), 0);
  for (int entry : {0, 1, 2}) EXPECT_EQ(gStageWork[entry], -1);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 1);  // only its main bullets go
}

TEST_F(BossEightTest, HoldsWhileThePlayerIsDown) {
  Enter(4, 100, 29);
  gHitState = 2;
  EXPECT_EQ(UpdateBoss08(boss), -1);
  EXPECT_EQ(B().stateTimer, 100);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  B().state = BOSS08_RECALLED;
  UpdateBoss08(boss);
  EXPECT_EQ(B().state, BOSS08_RECALLED);
}

// ---------------------------------------------------------------- no draws

TEST_F(BossEightTest, AWholeFightDrawsNoRandomNumbers) {
  SeedRandom(kSeed);
  const int first = GetRandomUpTo(1 << 20);
  const int second = GetRandomUpTo(1 << 20);
  SeedRandom(kSeed);
  // The first form's shots and pose, its hand-over, then every state of
  // the boss, each phase ended by a hit below half.
  const int form = CreateObject(OBJ_BOSS08_FIRST_FORM, 1280, 960, 600);
  StartBossAttack(8, 0);
  for (int f = 0; f < 240; ++f) {
    gObjectSlots[form].frameCount += 1;
    if (f == 120) gObjectSlots[form].state = 1;
    UpdateBoss08FirstForm(form);
  }
  gObjectSlots[form].typeCode = 0;
  UpdateBoss08FirstForm(form);
  B().state = 1;
  const int phaseStates[] = {4, 5, 6, 7, 8};
  Run(2);
  for (int state : phaseStates) {
    if (state == 6) {
      B().state = BOSS08_RECALLED;
      Run(1);
      B().state = 6;
    }
    ASSERT_EQ(B().state, state);
    RunClearing(800);
    B().hitPoints = 16;
    Run(1);
  }
  ASSERT_EQ(B().state, 9);
  RunClearing(400);
  B().typeCode = 0;
  UpdateBoss08(boss);
  EXPECT_EQ(GetRandomUpTo(1 << 20), first);
  EXPECT_EQ(GetRandomUpTo(1 << 20), second);
}

}  // namespace
