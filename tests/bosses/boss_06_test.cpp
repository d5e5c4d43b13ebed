// Boss 6: its arrival, the line of shot points, the circling minions, the
// minions on the elliptical path and the ones it sends out, the phase
// changes between them, the visitor's fans and its leaving at half hit
// points, the deaths near and far; the first form's hand-over and the
// satellites' punches. The random draws are checked against the generator
// seeded the same way.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/integer.h"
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

using boss_fixture::ExpectArrivalSparks;
using boss_fixture::ExpectCaptured;
using boss_fixture::kAim;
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
// The velocity a bullet gets when sent from `from` toward `to` at the
// bullet speed (made and freed again).
Velocity AimedFrom(const BossPoint& from, const BossPoint& to) {
  const int ref = SpawnObjectToward(OBJ_BULLET_4, gBulletSpeed, from.x, from.y, from.z, to.x, to.y, to.z);
  if (ref < 0) return {0, 0, 0};
  const Velocity v{gObjectSlots[ref].velX, gObjectSlots[ref].velY, gObjectSlots[ref].velZ};
  gObjectSlots[ref].typeCode = 0;
  return v;
}
Velocity VelocityOf(int slot) {
  const ObjectSlot& s = gObjectSlots[slot];
  return {s.velX, s.velY, s.velZ};
}

// The minion column i of the boss work table.
int& Holder(int i) { return gBossWork[BOSS_WORK_SLOTS][2 + i]; }

class BossSixTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    savedCutInMode = gCutInMode;
    gCutInMode = 1;
    MakeBoss(OBJ_BOSS06, UpdateBoss06, 1280, 700, 200);
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][1], boss);
  }
  void TearDown() override { gCutInMode = savedCutInMode; }
  // Boss 6 in an attack state with its clocks as the state starts them.
  void Enter(int state, int attack, int frameCount = 0) {
    EnterAttack(6, attack, state, 0);
    B().frameCount = frameCount;
  }
  int savedCutInMode = 0;
};

// ---------------------------------------------------------------- arrival and attack 1

TEST_F(BossSixTest, TheArrivalStartsTheLineAttack) {
  B().state = 2;
  B().frameCount = 77;
  B().stateTimer = 12;
  UpdateBoss06(boss);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().scriptIndex, 45);
  EXPECT_EQ(B().scriptStep, 19);
  EXPECT_EQ(B().scriptWait, 1);
  EXPECT_EQ(Timer().save1, 6);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(Timer().timer, (3 + 8 - 1) * 60);
  ExpectArrivalSparks(boss, OBJ_BOSS06);
}

TEST_F(BossSixTest, TheLineFiresFromEachPointInTurnFromClockSixty) {
  struct Case {
    int frame;  // frameCount mod 100 of the update
    int dx;     // the shot point, or 0 for none
  };
  const Case cases[] = {{0, 800},   {8, -800}, {16, 1600}, {24, -1600}, {32, 2400},
                        {40, -2400}, {4, 0},   {48, 0},    {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    TakeAll(OBJ_BULLET_4);
    Enter(4, 1);
    B().stateTimer = 59;
    B().frameCount = 300 + c.frame;
    UpdateBoss06(boss);
    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_4);
    if (c.dx == 0) {
      EXPECT_TRUE(bullets.empty());
      continue;
    }
    ASSERT_EQ(bullets.size(), 1u);
    const ObjectSlot& s = gObjectSlots[bullets[0]];
    EXPECT_EQ(s.frameBase, 6);
    const BossPoint from{1280 + c.dx, 700, 200};
    EXPECT_EQ(s.x, from.x);
    EXPECT_EQ(s.y, from.y);
    EXPECT_EQ(VelocityOf(bullets[0]), AimedFrom(from, kAim));
  }
  // Before clock 60 the line is quiet.
  TakeAll(OBJ_BULLET_4);
  Enter(4, 1);
  B().stateTimer = 58;
  B().frameCount = 300;
  UpdateBoss06(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
}

// ---------------------------------------------------------------- attack 2

TEST_F(BossSixTest, HalfHitPointsBringEightIntangibleMinionsAndTheCircle) {
  Enter(4, 1);
  CreateObject(OBJ_BULLET_4, 0, 0, 300);
  B().hitPoints = 17;  // half of 34 is not below half
  Run(1);
  EXPECT_EQ(B().state, 4);
  B().hitPoints = 16;
  const RunningAttack one = Running();
  Run(1);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 34});
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);

  const std::vector<int> minions = SlotsOfType(OBJ_BOSS06_MINION);
  ASSERT_EQ(minions.size(), 8u);
  for (int j = 0; j < 8; ++j) {
    SCOPED_TRACE(j);
    ASSERT_EQ(Holder(j), minions[j]);
    const ObjectSlot& m = gObjectSlots[minions[j]];
    EXPECT_EQ(m.x, 1280);
    EXPECT_EQ(m.y, 700);
    EXPECT_EQ(m.z, 200);
    EXPECT_EQ(m.frameBase, 0);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.guard, GUARD_INTANGIBLE);
    EXPECT_EQ(m.hitPoints, 1);
    EXPECT_EQ(m.save0, boss);
    EXPECT_EQ(m.save1, OBJ_BOSS06);
    EXPECT_EQ(m.save2, j);
    EXPECT_EQ(m.scriptIndex, 0);
    EXPECT_EQ(m.scriptStep, -1);
    EXPECT_EQ(m.scriptWait, 1);
  }
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& c = gObjectSlots[circles[0]];
  EXPECT_EQ(c.z, 201);
  EXPECT_EQ(c.frameBase, 1);
  EXPECT_EQ(c.scale, 5.0);
  EXPECT_EQ(c.spriteSpin, 2);
  EXPECT_EQ(c.state, boss);
  EXPECT_EQ(c.save2, 1);
  // The minions and the circle come before the burst ring and the staging.
  const std::vector<int> rings = SlotsOfType(OBJ_BURST_RING);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_GT(rings[0], circles[0]);
  EXPECT_GT(circles[0], minions[7]);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);
  const std::vector<int> cutIns = SlotsOfType(OBJ_CUT_IN);
  ASSERT_EQ(cutIns.size(), 1u);
  EXPECT_EQ(gObjectSlots[cutIns[0]].state, 1);
}

TEST_F(BossSixTest, CirclingMinionsTurnADegreeAFrame) {
  Enter(4, 1);
  B().hitPoints = 0;  // below half: straight into attack 2
  Run(1);
  ASSERT_EQ(B().state, 5);
  B().hitPoints = 34;
  Run(1);  // clock 1
  EXPECT_EQ(B().guard, GUARD_NONE);
  struct Case {
    int clock;
    int j;
  };
  const Case cases[] = {{1, 0}, {1, 3}, {1, 7}, {300, 2}, {359, 7}, {400, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clock << " " << c.j);
    B().stateTimer = c.clock - 1;
    B().frameCount = 1;  // no burst
    B().z = 260;
    Run(1);
    const int angle = (c.clock % 360 + 45 * (c.j + 1)) % 360;
    const ObjectSlot& m = gObjectSlots[Holder(c.j)];
    EXPECT_EQ(m.x, RToInt(RAdd(1280.0, RMul(gSinTable[angle], 1200.0))));
    EXPECT_EQ(m.y, RToInt(RSub(700.0, RMul(gCosTable[angle], 1200.0))));
    EXPECT_EQ(m.z, 260);
  }
  // The sum is truncated once: at clock 180 the first minion stands at 225
  // degrees, 848.5 left of the centre: 431, where truncating the offset
  // first would give 432.
  B().stateTimer = 179;
  Run(1);
  EXPECT_EQ(gObjectSlots[Holder(0)].x, 431);
  EXPECT_EQ(gObjectSlots[Holder(0)].y, 1548);
  // A minion that is gone is skipped; its slot taken by another type is
  // left alone.
  const int gone = Holder(1);
  gObjectSlots[gone].typeCode = OBJ_BULLET_1;
  gObjectSlots[gone].x = 5;
  Run(1);
  EXPECT_EQ(gObjectSlots[gone].x, 5);
}

TEST_F(BossSixTest, BurstsOfTheLastTwoAttacksComeFourInEverySixtyFrames) {
  struct Case {
    int state;
    int clock;  // before the update
    int frame;  // frameCount of the update
    bool fires;
  };
  const Case cases[] = {{5, 59, 60, true},  {5, 59, 64, true},  {5, 59, 72, true},  {5, 59, 76, false},
                        {5, 58, 60, false}, {5, 59, 62, false}, {6, 59, 64, true},  {6, 59, 68, true},
                        {6, 58, 64, false}, {6, 59, 61, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.clock << " " << c.frame);
    TakeAll(OBJ_BULLET_4);
    for (int i = 0; i < 10; ++i) Holder(i) = -1;
    Enter(c.state, c.state - 3);
    B().stateTimer = c.clock;
    B().frameCount = c.frame;
    gBulletSpeed = 15;  // attack 3 sends a minion every third frame: not on these
    UpdateBoss06(boss);
    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_4);
    ASSERT_EQ(bullets.size(), c.fires ? 1u : 0u);
    if (!c.fires) continue;
    EXPECT_EQ(gObjectSlots[bullets[0]].frameBase, 3);
    EXPECT_EQ(VelocityOf(bullets[0]), AimedFrom(Centre(), kAim));
  }
}

// ---------------------------------------------------------------- attack 3

TEST_F(BossSixTest, TheSecondHalfKillsTheCirclersAndPutsTenShootableMinionsOnThePath) {
  Enter(4, 1);
  B().hitPoints = 0;
  Run(1);
  ASSERT_EQ(B().state, 5);
  std::vector<int> circlers;
  for (int j = 0; j < 8; ++j) circlers.push_back(Holder(j));
  const int oldBackdrop = gStageWork[STAGE_WORK_ATTACK_BACKDROP];
  const int oldTitle = gStageWork[STAGE_WORK_ATTACK_TITLE];
  B().hitPoints = 16;
  const RunningAttack two = Running();
  Run(1);
  ASSERT_EQ(B().state, 6);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 16});  // fought on the half left
  EXPECT_EQ(B().frameCount, 1);
  for (int s : circlers) EXPECT_EQ(gObjectSlots[s].hitPoints, 0);
  EXPECT_NE(gObjectSlots[oldBackdrop].typeCode, OBJ_SCREEN_FADE);
  EXPECT_NE(gObjectSlots[oldTitle].typeCode, OBJ_ATTACK_TITLE);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 1);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const ObjectSlot& m = gObjectSlots[Holder(k)];
    ASSERT_EQ(m.typeCode, OBJ_BOSS06_MINION);
    EXPECT_EQ(m.hitPoints, 2);
    EXPECT_EQ(m.maxHitPoints, 2);
    EXPECT_EQ(m.guard, GUARD_NONE);
    EXPECT_EQ(m.frameBase, 2);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.save0, boss);
    EXPECT_EQ(m.save1, OBJ_BOSS06);
    EXPECT_EQ(m.save2, k);
    EXPECT_EQ(m.scriptIndex, 0);
  }
  // The circlers die under the generic step; the new minions do not.
  for (int s : circlers) UpdateEnemy(s);
  for (int s : circlers) EXPECT_NE(gObjectSlots[s].typeCode, OBJ_BOSS06_MINION);
  EXPECT_EQ(CountOfType(OBJ_BOSS06_MINION), 10);
}

TEST_F(BossSixTest, PathMinionsRideTheEllipseSixPointsApart) {
  Enter(6, 3, 1);
  for (int k = 0; k < 10; ++k) Holder(k) = CreateObject(OBJ_BOSS06_MINION, 0, 0, 0);
  struct Case {
    int clock;  // before the update
    int i;
  };
  const Case cases[] = {{0, 0}, {0, 9}, {7, 4}, {59, 0}, {125, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clock << " " << c.i);
    B().stateTimer = c.clock;
    B().frameCount = 1;
    UpdateBoss06(boss);
    const int r = (c.clock % 60 + 6 * (c.i + 1)) % 60;
    const ObjectSlot& m = gObjectSlots[Holder(c.i)];
    EXPECT_EQ(m.x, 1280 + gBossWork[BOSS_WORK_PATH_X][r]);
    EXPECT_EQ(m.y, 700);
    EXPECT_EQ(m.z, 200 + gBossWork[BOSS_WORK_PATH_Z][r]);
    EXPECT_EQ(B().stateTimer, c.clock + 1);
  }
  // The path is 1600 wide and 30 deep: a quarter round is the far right.
  EXPECT_EQ(gBossWork[BOSS_WORK_PATH_X][15], 1600);
  EXPECT_EQ(gBossWork[BOSS_WORK_PATH_Z][0], -30);
  EXPECT_EQ(gBossWork[BOSS_WORK_PATH_Z][30], 30);
  // A shot-down minion's column is let go; an empty one is left alone.
  gObjectSlots[Holder(3)].typeCode = 0;
  Holder(5) = -1;
  const int other = CreateObject(OBJ_BULLET_1, 9, 9, 9);
  Holder(6) = other;  // a slot reused by something else
  UpdateBoss06(boss);
  EXPECT_EQ(Holder(3), -1);
  EXPECT_EQ(Holder(5), -1);
  EXPECT_EQ(Holder(6), -1);
  EXPECT_EQ(gObjectSlots[other].x, 9);
}

TEST_F(BossSixTest, SentMinionsFollowTheBulletSpeed) {
  struct Case {
    int speed;
    int period;
  };
  const Case cases[] = {{6, 30}, {1, 45}, {15, 3}, {16, 2}, {40, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    gBulletSpeed = c.speed;
    TakeAll(OBJ_BOSS06_MINION);
    for (int i = 0; i < 10; ++i) Holder(i) = -1;
    Enter(6, 3, 1);
    B().stateTimer = 59;  // the sending starts with the next update
    std::vector<int> sent, want;
    for (int f = 2; f <= 92; ++f) {
      const int before = CountOfType(OBJ_BOSS06_MINION);
      Run(1);
      if (CountOfType(OBJ_BOSS06_MINION) > before) sent.push_back(f);
      if (f % c.period == 0) want.push_back(f);
      TakeAll(OBJ_BULLET_4);
    }
    EXPECT_EQ(sent, want);
  }
}

TEST_F(BossSixTest, SentMinionsDrawTheirPathAfterTheirOwnCreationDraw) {
  // Each minion draws its fire countdown when it is made and then its path.
  SeedRandom(kSeed);
  const int fire1 = GetRandomUpTo(gFireInterval);
  const int entry1 = GetRandomUpTo(8);
  const int fire2 = GetRandomUpTo(gFireInterval);
  const int entry2 = GetRandomUpTo(8);
  SeedRandom(kSeed);
  const int swapped1 = GetRandomUpTo(8);  // its path, had the path been drawn first
  ASSERT_NE(entry1 % 3, swapped1 % 3) << "the seed must tell the orders apart";

  for (int i = 0; i < 10; ++i) Holder(i) = -1;
  Enter(6, 3, 1);
  B().stateTimer = 59;
  B().frameCount = 29;
  SeedRandom(kSeed);
  Run(1);  // frame 30: the first minion
  const std::vector<int> first = SlotsOfType(OBJ_BOSS06_MINION);
  ASSERT_EQ(first.size(), 1u);
  // Twins of the first, started by hand on the entry of each order.
  const int flier = first[0];
  const int right = 250;
  const int wrong = 251;
  gObjectSlots[right] = gObjectSlots[flier];
  gObjectSlots[wrong] = gObjectSlots[flier];
  StartBossScript(right, 44, 5 * entry1);
  StartBossScript(wrong, 44, 5 * swapped1);
  Run(30);  // frame 60: the second
  const std::vector<int> sent = SlotsOfType(OBJ_BOSS06_MINION);
  ASSERT_EQ(sent.size(), 4u);  // the two twins included
  const int second = sent[0] == flier ? sent[1] : sent[0];
  struct Want {
    int slot, fire, entry;
  };
  for (const Want& w : {Want{flier, fire1, entry1}, Want{second, fire2, entry2}}) {
    SCOPED_TRACE(w.slot);
    const ObjectSlot& m = gObjectSlots[w.slot];
    EXPECT_EQ(m.fireCountdown, w.fire + 60);
    EXPECT_EQ(m.scriptIndex, 44);
    EXPECT_EQ(m.scriptStep, 5 * w.entry - 1);
    EXPECT_EQ(m.frameBase, 2);
    EXPECT_EQ(m.guard, GUARD_NONE);
    EXPECT_EQ(m.state, 1);
    EXPECT_EQ(m.x, 1280);
    EXPECT_EQ(m.z, 200);
  }
  // The first flies where its entry leads, not where the other order's would.
  for (int f = 0; f < 60; ++f) {
    for (int s : {flier, right, wrong}) {
      gObjectSlots[s].frameCount += 1;
      UpdateEnemy(s);
    }
  }
  const ObjectSlot& a = gObjectSlots[flier];
  EXPECT_EQ(a.x, gObjectSlots[right].x);
  EXPECT_EQ(a.y, gObjectSlots[right].y);
  EXPECT_EQ(a.z, gObjectSlots[right].z);
  EXPECT_NE(a.x, gObjectSlots[wrong].x);
  // Toward the grid column of its entry: left, middle or right of the boss.
  const int column = entry1 % 3;
  EXPECT_EQ(a.x < 1280, column == 0);
  EXPECT_EQ(a.x > 1280, column == 2);
}

TEST_F(BossSixTest, AFullTableEndsTheUpdateAfterTheFailedMinion) {
  for (int i = 0; i < 10; ++i) Holder(i) = -1;
  Enter(6, 3, 0);
  B().stateTimer = 59;
  B().frameCount = 59;  // frame 60: a minion is due, and a burst
  world_fixture::FillFreeSlots(OBJ_BULLET_1);
  SeedRandom(kSeed);
  const int first = GetRandomUpTo(1000);
  SeedRandom(kSeed);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(B().stateTimer, 60);
  // Nothing was drawn: no minion was made, so no path either.
  EXPECT_EQ(GetRandomUpTo(1000), first);
  // With room again the same frame sends a minion and fires.
  TakeAll(OBJ_BULLET_1);
  B().frameCount = 59;
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BOSS06_MINION), 1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 1);
}

TEST_F(BossSixTest, MinionsThatFindNoRoomLeaveTheirColumnsEmpty) {
  // Columns left over from the satellites and an earlier attack must not
  // be taken for minions of the new one.
  struct Case {
    int fromState;
    int room;  // free slots when the phase changes
  };
  for (const Case& c : {Case{4, 3}, Case{5, 4}, Case{4, 0}}) {
    SCOPED_TRACE(testing::Message() << c.fromState << " " << c.room);
    ClearObjectsExcept(-1);
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    boss = CreateObject(OBJ_BOSS06, 1280, 700, 200);
    const int stale = CreateObject(OBJ_BOSS06_MINION, 0, 0, 0);
    for (int i = 0; i < 10; ++i) Holder(i) = stale;
    Enter(c.fromState, c.fromState - 3);
    B().hitPoints = 0;
    world_fixture::FillFreeSlots(OBJ_BULLET_1);
    for (int k = 0; k < c.room; ++k) gObjectSlots[OBJECT_SLOT_COUNT - 1 - k].typeCode = 0;
    UpdateBoss06(boss);
    ASSERT_EQ(B().state, c.fromState + 1);
    const int count = c.fromState == 4 ? 8 : 10;
    for (int i = 0; i < count; ++i) {
      if (i < c.room) {
        EXPECT_EQ(gObjectSlots[Holder(i)].typeCode, OBJ_BOSS06_MINION) << i;
        EXPECT_NE(Holder(i), stale) << i;
      } else {
        EXPECT_EQ(Holder(i), -1) << i;
      }
    }
  }
}

// ---------------------------------------------------------------- the visits

TEST_F(BossSixTest, TheVisitorFansAcrossOrDownOnItsBeat) {
  struct Case {
    int state;
    int frame;  // frameCount mod 120
    int d;
    int variant;
  };
  const Case cases[] = {{10, 0, 800, 5},   {10, 12, -400, 5}, {10, 16, -800, 5}, {10, 60, -800, 3},
                        {10, 76, 800, 3},  {20, 4, 400, 5},   {20, 68, 0, 3},    {20, 72, 400, 3},
                        {10, 20, 0, -1},   {20, 80, 0, -1},   {10, 2, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.frame);
    TakeAll(OBJ_BULLET_4);
    B().state = c.state;
    B().stateTimer = 5;
    B().frameCount = 240 + c.frame;
    UpdateBoss06(boss);
    EXPECT_EQ(B().stateTimer, 5);  // the visitor keeps no clock
    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_4);
    if (c.variant < 0) {
      EXPECT_TRUE(bullets.empty());
      continue;
    }
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(gObjectSlots[bullets[0]].frameBase, c.variant);
    BossPoint to = kAim;
    (c.state == 10 ? to.x : to.y) += c.d;
    EXPECT_EQ(VelocityOf(bullets[0]), AimedFrom(Centre(), to));
  }
}

TEST_F(BossSixTest, TheVisitorLeavesAtHalfHitPointsForHalfItsScore) {
  StartBossAttack(6, 5);
  B().state = 10;
  B().guard = GUARD_NONE;
  B().frameCount = 1;
  B().hitPoints = 17;
  UpdateBoss06(boss);
  EXPECT_EQ(B().state, 10);
  const int left = Timer().timer;
  B().hitPoints = 16;
  UpdateBoss06(boss);
  EXPECT_EQ(B().state, 99);
  EXPECT_EQ(B().guard, GUARD_INTANGIBLE);
  EXPECT_EQ(B().scriptIndex, 47);
  EXPECT_EQ(B().scriptStep, 89);
  EXPECT_EQ(B().scriptWait, 1);
  const int s = left / 60;
  EXPECT_EQ(gScore, 1000 * (s + 1) * (s + 2) / 2 + 50000);
  EXPECT_EQ(Timer().timer, 0);
  EXPECT_GT(Timer().stateTimer, 0);
  // Leaving, it does nothing more.
  B().frameCount = 0;
  UpdateBoss06(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(gScore, 1000 * (s + 1) * (s + 2) / 2 + 50000);
}

// ---------------------------------------------------------------- deaths

TEST_F(BossSixTest, DeathNearOrFarDecidesTheWreckAndTheCapture) {
  struct Case {
    int z;
    bool wreck;
    bool recorded;
  };
  const Case cases[] = {{799, true, true}, {800, false, true}, {801, false, false}, {1001, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    TakeAll(OBJ_BOSS_WRECK);
    TakeAll(OBJ_BOSS06_MINION);
    gAttackBest[1][6][2] = 0;
    gScore = 0;
    boss = CreateObject(OBJ_BOSS06, 1280, 700, c.z);
    ASSERT_GE(boss, 0);
    StartBossAttack(6, 2);
    Timer().save0 = 300;
    const int minion = CreateObject(OBJ_BOSS06_MINION, 0, 0, 100);
    const int bullet = CreateObject(OBJ_BULLET_4, 0, 0, 100);
    const int other = CreateObject(OBJ_BULLET_1, 0, 0, 100);
    B().typeCode = 0;  // removed
    const RunningAttack two = Running();
    UpdateBoss06(boss);
    EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), c.wreck ? 1 : 0);
    EXPECT_EQ(gAttackBest[1][6][2], c.recorded ? 300 : 0);
    if (c.recorded) {
      ExpectCaptured(two);
    } else {
      EXPECT_EQ(gScore, 0);
    }
    EXPECT_EQ(Timer().timer, c.recorded ? 0 : -1);
    EXPECT_EQ(gObjectSlots[minion].hitPoints, 0);
    EXPECT_NE(gObjectSlots[bullet].typeCode, OBJ_BULLET_4);
    EXPECT_EQ(gObjectSlots[other].typeCode, OBJ_BULLET_1);
    gObjectSlots[other].typeCode = 0;
    TakeAll(gObjectSlots[bullet].typeCode);
  }
}

TEST_F(BossSixTest, NothingAdvancesWhileThePlayerIsDown) {
  Enter(5, 2);
  for (int j = 0; j < 8; ++j) Holder(j) = CreateObject(OBJ_BOSS06_MINION, 7, 7, 7);
  B().stateTimer = 100;
  B().frameCount = 60;
  gHitState = 2;
  UpdateBoss06(boss);
  EXPECT_EQ(B().stateTimer, 100);
  EXPECT_EQ(gObjectSlots[Holder(0)].x, 7);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  // The death test still runs.
  B().typeCode = 0;
  UpdateBoss06(boss);
  EXPECT_EQ(gObjectSlots[Holder(0)].hitPoints, 0);
}

// ---------------------------------------------------------------- first form and satellites

class FirstFormTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    world_fixture::SetSetSize(OBJ_EXPLOSION, 64, 100);
    form = CreateObject(OBJ_BOSS06_FIRST_FORM, 1280, 960, 300);
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][0], form);
    left = CreateObject(OBJ_BOSS06_SATELLITE, -440, 440, -2);
    right = CreateObject(OBJ_BOSS06_SATELLITE, 480, 440, -2);
    gBossWork[BOSS_WORK_SLOTS][1] = left;
    gBossWork[BOSS_WORK_SLOTS][2] = right;
  }
  ObjectSlot& F() { return gObjectSlots[form]; }
  ObjectSlot& S(int slot) { return gObjectSlots[slot]; }
  void Step(int slot, int n = 1) {
    for (int i = 0; i < n; ++i) UpdateBoss06Satellite(slot);
  }
  int form = -1, left = -1, right = -1;
};

TEST_F(FirstFormTest, DestroyedItHandsOverToBossSixAtItsCentre) {
  StartBossAttack(6, 0);
  const int bullet = CreateObject(OBJ_BULLET_1, 0, 0, 100);
  F().x = 1000;
  F().y = 800;
  F().z = 250;
  UpdateBoss06FirstForm(form);
  EXPECT_EQ(CountOfType(OBJ_BOSS06), 0);
  F().typeCode = 0;
  const RunningAttack zero = Running();
  UpdateBoss06FirstForm(form);
  const std::vector<int> bosses = SlotsOfType(OBJ_BOSS06);
  ASSERT_EQ(bosses.size(), 1u);
  const ObjectSlot& b = gObjectSlots[bosses[0]];
  EXPECT_EQ(b.x, 1000);
  EXPECT_EQ(b.y, 800);
  EXPECT_EQ(b.z, 250);
  EXPECT_EQ(b.scriptIndex, 45);
  EXPECT_EQ(b.scriptStep, -1);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][1], bosses[0]);
  ExpectCaptured(zero);
  EXPECT_EQ(gObjectSlots[bullet].typeCode, OBJ_BULLET_1);  // no bullet pop
}

TEST_F(FirstFormTest, SatellitesRideTheFormUntilItMovesOnThenWaitTenAndForty) {
  F().x = 1300;
  F().y = 900;
  F().z = 120;
  Step(left);
  Step(right);
  EXPECT_EQ(S(left).x, 1300 - 440);
  EXPECT_EQ(S(left).y, 900 + 440);
  EXPECT_EQ(S(left).z, 118);
  EXPECT_EQ(S(right).x, 1300 + 480);
  EXPECT_EQ(S(left).state, 0);
  F().state = 1;
  Step(left);
  Step(right);
  EXPECT_EQ(S(left).state, 1);
  EXPECT_EQ(S(left).fireCountdown, 10);
  EXPECT_EQ(S(right).fireCountdown, 40);
  struct Case {
    int slot;
    int launchesAfter;  // updates in the waiting state
  };
  for (const Case& c : {Case{left, 10}, Case{right, 40}}) {
    SCOPED_TRACE(c.slot == left ? "left" : "right");
    F().x = 1310;  // it still follows while it waits
    Step(c.slot, c.launchesAfter - 1);
    EXPECT_EQ(S(c.slot).state, 1);
    EXPECT_EQ(S(c.slot).x, 1310 + (c.slot == left ? -440 : 480));
    EXPECT_EQ(S(c.slot).z, 118);
    const int x = S(c.slot).x, y = S(c.slot).y, z = S(c.slot).z;
    int vx = 0, vy = 0, vz = 0;
    ASSERT_EQ(ComputeStepVelocity(gBulletSpeed, x, y, z, kAim.x, kAim.y, kAim.z, vx, vy, vz), 0);
    Step(c.slot);
    EXPECT_EQ(S(c.slot).state, 2);
    EXPECT_EQ(S(c.slot).velX, vx);
    EXPECT_EQ(S(c.slot).velY, vy);
    EXPECT_EQ(S(c.slot).velZ, vz);
    EXPECT_EQ(S(c.slot).fireCountdown, gFireInterval);
    F().x = 1300;
  }
}

TEST_F(FirstFormTest, APunchReachesThePlaneReturnsAndWaitsTheFireInterval) {
  F().state = 1;
  F().z = 118;
  Step(left);   // state 1, countdown 10
  Step(left, 10);
  ASSERT_EQ(S(left).state, 2);
  int frames = 0;
  while (S(left).state == 2 && frames < 100) {
    Step(left);
    ++frames;
  }
  ASSERT_EQ(S(left).state, 3);
  EXPECT_EQ(S(left).z, gPlayerPlaneZ);
  EXPECT_EQ(frames, (116 - 40 + 5) / 6);  // 76 deep at 6 a frame, the last step cut at the plane
  // Back at 6 a frame toward the anchor, off the plane.
  const int returnFrom = S(left).z;
  Step(left);
  EXPECT_EQ(S(left).offPlane, 1);
  EXPECT_EQ(S(left).z, returnFrom + 6);
  while (S(left).state == 3 && frames < 200) {
    Step(left);
    ++frames;
  }
  ASSERT_EQ(S(left).state, 1);
  EXPECT_EQ(S(left).z, 116);
  EXPECT_EQ(S(left).fireCountdown, gFireInterval);
  Step(left, gFireInterval - 1);
  EXPECT_EQ(S(left).state, 1);
  EXPECT_EQ(S(left).x, F().x - 440);
  Step(left);
  EXPECT_EQ(S(left).state, 2);
}

TEST_F(FirstFormTest, APunchFromTooCloseNeverLaunches) {
  F().state = 1;
  F().z = 45;  // 43 deep: less than one step of 6 from the plane
  Step(left);
  Step(left, 10);
  EXPECT_EQ(S(left).state, 1);
  for (int i = 0; i < 300; ++i) Step(left);
  EXPECT_EQ(S(left).state, 1);
  EXPECT_EQ(S(left).z, 43);
}

TEST_F(FirstFormTest, AReturnThatCannotStepSnapsToTheAnchorDepth) {
  F().z = 42;  // anchor depth 40: the plane itself
  S(left).state = 3;
  S(left).x = 10;
  S(left).z = 40;
  Step(left);
  EXPECT_EQ(S(left).state, 1);
  EXPECT_EQ(S(left).z, 40);
  EXPECT_EQ(S(left).x, 10);
}

TEST_F(FirstFormTest, SatellitesExplodeWhenTheFormIsGoneAndHoldWhileThePlayerIsDown) {
  F().state = 1;
  Step(left);
  gHitState = 2;
  Step(left, 20);
  EXPECT_EQ(S(left).state, 1);
  EXPECT_EQ(S(left).fireCountdown, 10);
  gHitState = 0;
  S(left).x = 700;
  S(left).y = 1300;
  S(left).z = 90;
  F().typeCode = 0;
  Step(left);
  EXPECT_EQ(S(left).typeCode, 0);
  const std::vector<int> booms = SlotsOfType(OBJ_EXPLOSION);
  ASSERT_EQ(booms.size(), 1u);
  EXPECT_EQ(gObjectSlots[booms[0]].z, 90);
  EXPECT_EQ(gScore, 0);
  // Even while the player is down; and a form slot taken by the boss counts as gone.
  gHitState = 2;
  gObjectSlots[form].typeCode = OBJ_BOSS06;
  Step(right);
  EXPECT_EQ(S(right).typeCode, 0);
}

}  // namespace
