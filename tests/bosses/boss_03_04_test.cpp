// Bosses 3 and 4: boss 3's minions, crosses, falling objects and freezing
// scatter; the falling object; boss 4's first-form chain and its hand-over;
// boss 4's column sweep, turning bar and steered bullets. The random draws
// are checked against the generator seeded the same way.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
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

using boss_fixture::ExpectCaptured;
using boss_fixture::kAim;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::SlotsOfType;
using boss_fixture::TakeAll;
using boss_fixture::Velocity;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;

// Tests seed with this value, make the draws they expect, then seed again before running the boss.
// The same seed repeats the same sequence, so the number itself is not an expected result.
constexpr uint32_t kSeed = 20261226;

class BossesThreeFourTest : public boss_fixture::BossWorldTest {};

// ---------------------------------------------------------------- boss 3

class BossThreeTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeBoss(OBJ_BOSS03, UpdateBoss03, 1280, 900, 400));
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], boss);
  }
  // Boss 3 in a given attack state, its clocks at 0.
  void Enter(int state, int attack) {
    // Starts the timed attack, then places the boss directly in the state that belongs to it.
    // State 6 begins with its timer at 1, as the real phase change leaves it, and frameCount 1
    // keeps clear of the throws, which come on multiples of 20.
    StartBossAttack(3, attack);
    B().state = state;
    B().stateTimer = 0;
    B().timer = state == 6 ? 1 : 0;
    B().frameCount = 1;
  }
};

// The three minions appear at the boss's own x and y, two units of depth nearer. A started script
// holds the entry less one, so steps -1, 29 and 59 mean entries 0, 30 and 60 of script 64, which
// puts each minion thirty entries further on.
TEST_F(BossThreeTest, ArrivalSendsThreeMinionsOnTheirOwnCircles) {
  B().state = 1;
  UpdateBoss03(boss);
  EXPECT_EQ(B().state, 2);
  EXPECT_EQ(B().scriptIndex, 65);
  EXPECT_EQ(B().scriptStep, 29);
  EXPECT_EQ(Timer().save1, 3);
  EXPECT_EQ(Timer().save2, 0);
  const int steps[3] = {-1, 29, 59};
  for (int col = 1; col <= 3; ++col) {
    const int m = gBossWork[BOSS_WORK_SLOTS][col];
    ASSERT_GE(m, 0) << col;
    EXPECT_EQ(gBossWork[BOSS_WORK_TYPES][col], OBJ_BOSS03_MINION);
    const ObjectSlot& o = gObjectSlots[m];
    EXPECT_EQ(o.typeCode, OBJ_BOSS03_MINION);
    EXPECT_EQ(o.x, 1280);
    EXPECT_EQ(o.y, 900);
    EXPECT_EQ(o.z, 398);
    EXPECT_EQ(o.scriptIndex, 64);
    EXPECT_EQ(o.scriptStep, steps[col - 1]);
    EXPECT_EQ(o.frameCount, 0);
  }
}

// The phase hangs on the minion in column 1 alone. Losing column 2 or 3 leaves the boss in state 2
// and the others at 30 hit points; losing column 1 moves it to state 3 and zeroes the other two.
TEST_F(BossThreeTest, OnlyTheFirstMinionEndsTheMinionPhase) {
  struct Case {
    int killed;       // column of the minion removed
    int stateAfter;
    int othersHp;     // hit points of the other live minions afterwards
  } cases[] = {{2, 2, 30}, {3, 2, 30}, {1, 3, 0}};
  for (const Case& c : cases) {
    // Everything is cleared between cases, including the timer and the boss, so both are made
    // again. The first update then creates the minions, and the second one notices the missing
    // minion.
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    boss = CreateObject(OBJ_BOSS03, 1280, 900, 400);
    B().state = 1;
    UpdateBoss03(boss);
    gObjectSlots[gBossWork[BOSS_WORK_SLOTS][c.killed]].typeCode = 0;
    UpdateBoss03(boss);
    EXPECT_EQ(B().state, c.stateAfter) << c.killed;
    for (int col = 1; col <= 3; ++col) {
      if (col == c.killed) continue;
      EXPECT_EQ(gObjectSlots[gBossWork[BOSS_WORK_SLOTS][col]].hitPoints, c.othersHp) << c.killed << " " << col;
    }
  }
}

// With no free slot the minions cannot be made, and the links must become -1 instead of keeping
// the previous fight's slot. If the old link stayed, the boss would find a live object there and
// wait for it. With no first minion the same update goes straight on to state 3.
TEST_F(BossThreeTest, MinionsThatCouldNotBeMadeDoNotHoldThePhase) {
  // An old link of the previous fight names a live object of its type.
  const int old = CreateObject(OBJ_BOSS02_SHIELD, 0, 0, 300);
  gBossWork[BOSS_WORK_SLOTS][1] = old;
  gBossWork[BOSS_WORK_TYPES][1] = OBJ_BOSS02_SHIELD;
  world_fixture::FillFreeSlots(OBJ_BULLET_POP);
  B().state = 1;
  UpdateBoss03(boss);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][1], -1);
  EXPECT_EQ(gObjectSlots[old].typeCode, OBJ_BOSS02_SHIELD);
  EXPECT_EQ(B().state, 3);
}

// State 3 lasts one update: it clears the minions' bullets, scores attack 0 and starts the
// crosses. This change shows sparks but no backdrop, unlike the later ones.
TEST_F(BossThreeTest, LightChangeIntoTheCrosses) {
  Enter(3, 0);
  const int minionShot = CreateObject(OBJ_BULLET_2, 0, 0, 300);
  B().guard = GUARD_NONE;
  const RunningAttack zero = Running();
  UpdateBoss03(boss);
  EXPECT_EQ(gObjectSlots[minionShot].typeCode, 0);
  ExpectPhaseChange(zero, {.attack = 1, .state = 4, .hitPoints = 34});
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().scriptIndex, 65);
  EXPECT_EQ(B().scriptStep, 59);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
}

// The crosses alternate diagonal and upright arms around the player, at 4 and 8 within each 60
// clocks, with one shot at the centre on 0. Nothing comes before clock 121, so the centre shot due
// at 120 is missing and the first beat is 124.
TEST_F(BossThreeTest, CrossesFireAtTheirBeatsAndOpenTheGuard) {
  Enter(4, 1);
  B().guard = GUARD_BOUNCE_BLINK;
  const BossPoint c{1280, 900, 400};
  struct Beat {
    int clock;
    std::vector<std::pair<int, int>> offsets;
  } beats[] = {{124, {{-300, -300}, {-300, 300}, {300, -300}, {300, 300}}},
               {128, {{0, -500}, {0, 500}, {-500, 0}, {500, 0}}},
               {180, {{0, 0}}},
               {184, {{-300, -300}, {-300, 300}, {300, -300}, {300, 300}}}};
  int next = 0;
  for (int i = 0; i < 185; ++i) {
    UpdateBoss03(boss);
    const int clock = B().stateTimer;
    EXPECT_EQ(B().guard, clock >= 121 ? GUARD_NONE : GUARD_BOUNCE_BLINK) << clock;
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_4);
    if (shots.empty()) continue;
    ASSERT_LT(next, 4) << clock;
    const Beat& b = beats[next++];
    EXPECT_EQ(clock, b.clock);
    ASSERT_EQ(shots.size(), b.offsets.size());
    // Shots are compared by position in the list, so the offsets above must stay in the order in
    // which the boss fires them. Each expected velocity is worked out from the boss's centre to
    // the player's point plus the offset.
    for (size_t k = 0; k < shots.size(); ++k) {
      const ObjectSlot& o = gObjectSlots[shots[k]];
      const BossPoint to{kAim.x + b.offsets[k].first, kAim.y + b.offsets[k].second, kAim.z};
      const Velocity v = VelocityToward(OBJ_BULLET_4, gBulletSpeed, c, to);
      EXPECT_EQ(o.velX, v.x) << clock << " " << k;
      EXPECT_EQ(o.velY, v.y) << clock << " " << k;
      EXPECT_EQ(o.frameBase, 1);
    }
    TakeAll(OBJ_BULLET_4);
  }
  EXPECT_EQ(next, 4);
}

// Half of 34 is 17, and the change needs fewer: 17 stays and 16 moves on. The timer is set to 55
// first to show that the change clears it, since the throws use it to count their own length.
TEST_F(BossThreeTest, HalfHitPointsChangeIntoTheThrows) {
  Enter(4, 1);
  B().hitPoints = 17;
  UpdateBoss03(boss);
  EXPECT_EQ(B().state, 4);
  const int cross = CreateObject(OBJ_BULLET_4, 0, 0, 300);
  B().hitPoints = 16;
  B().timer = 55;
  const RunningAttack one = Running();
  UpdateBoss03(boss);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 34});
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(B().timer, 0);
  EXPECT_EQ(gObjectSlots[cross].typeCode, 0);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_BACKDROP], 0);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);
}

// Each throw makes two draws, sideways and then depth. Swapping them, or adding a draw in between,
// would shift the values of the later throws too, so all six are drawn ahead and compared by
// throw.
TEST_F(BossThreeTest, ThrowsDrawTwiceEachInOrderAndFlyFromThem) {
  Enter(5, 2);
  gPlayerPlaneZ = 40;
  // The draws the throws must make: sideways, then depth, per object.
  SeedRandom(kSeed);
  int sideways[3], away[3];
  for (int k = 0; k < 3; ++k) {
    sideways[k] = GetRandomUpTo(64);
    away[k] = GetRandomUpTo(2);
  }
  SeedRandom(kSeed);
  std::vector<int> thrown;
  std::vector<int> bornAt;
  // The test sets frameCount itself, from 2 to 60. Throws come at 20, 40 and 60, while the boss's
  // timer counts the 59 updates made.
  for (int frame = 2; frame <= 60; ++frame) {
    B().frameCount = frame;
    UpdateBoss03(boss);
    EXPECT_EQ(B().guard, GUARD_NONE);
    for (int s : SlotsOfType(OBJ_FALLING_OBJECT)) {
      // Thrown objects stay in the table, so slots already noted are skipped and only the new one
      // is recorded with its frame.
      if (std::find(thrown.begin(), thrown.end(), s) != thrown.end()) continue;
      thrown.push_back(s);
      bornAt.push_back(frame);
    }
  }
  ASSERT_EQ(thrown.size(), 3u);
  EXPECT_EQ(bornAt, (std::vector<int>{20, 40, 60}));
  EXPECT_EQ(B().timer, 59);
  for (int k = 0; k < 3; ++k) {
    const ObjectSlot& o = gObjectSlots[thrown[k]];
    EXPECT_EQ(o.velX, sideways[k] - 32) << k;
    EXPECT_EQ(o.velY, -140) << k;
    EXPECT_EQ(o.velZ, -away[k]) << k;
  }
  // Ten updates of flight move the first object by its own draws.
  ObjectSlot& first = gObjectSlots[thrown[0]];
  const int x0 = first.x, z0 = first.z;
  EXPECT_EQ(x0, 1280);
  EXPECT_EQ(z0, 399);
  for (int i = 0; i < 10; ++i) UpdateFallingObject(thrown[0]);
  EXPECT_EQ(first.x, x0 + 10 * (sideways[0] - 32));
  EXPECT_EQ(first.z, z0 - 10 * away[0]);
  // The speed gains 4 after each move, so ten moves add 4 * (0 + 1 + ... + 9) = 180 to the climb
  // of 1400, and y ends at 900 - 1400 + 180 = -320.
  EXPECT_EQ(first.y, 900 - 10 * 140 + 4 * (10 * 11 / 2 - 10));
}

// When no object can be made the generator must stay where it was, so the next draw equals the
// first one after seeding. The timer at 1 shows that the update did run.
TEST_F(BossThreeTest, AThrowThatFindsTheTableFullDrawsNothing) {
  Enter(5, 2);
  world_fixture::FillFreeSlots(OBJ_BULLET_POP);
  SeedRandom(kSeed);
  const int expectedNext = GetRandomUpTo(1000);
  SeedRandom(kSeed);
  B().frameCount = 20;
  UpdateBoss03(boss);
  EXPECT_EQ(GetRandomUpTo(1000), expectedNext);
  EXPECT_EQ(B().timer, 1);
}

// The timer is counted up before it is tested: 3599 becomes 3600 and stays, while 3600 becomes
// 3601 and ends the attack. Hit points work as in the attack before, with 17 staying and 16
// changing.
TEST_F(BossThreeTest, ThrowsEndAtHalfHitPointsOrAfter3600Updates) {
  struct Case {
    int hp, timerBefore, stateAfter;
  } cases[] = {{34, 3599, 5}, {34, 3600, 6}, {17, 10, 5}, {16, 10, 6}};
  for (const Case& c : cases) {
    Enter(5, 2);
    B().hitPoints = c.hp;
    B().timer = c.timerBefore;
    B().frameCount = 7;  // no throw
    UpdateBoss03(boss);
    EXPECT_EQ(B().state, c.stateAfter) << c.hp << " " << c.timerBefore;
  }
}

// Goes through the real change into attack 2 first, so that a backdrop and a title exist for the
// next change to remove. Both a flying object and a landed one (state 2) must go, and the stale 77
// in the tracked bullet's entry must become -1.
TEST_F(BossThreeTest, ChangeIntoTheScatterPopsFallingAndLandedObjects) {
  Enter(4, 1);
  B().hitPoints = 10;
  UpdateBoss03(boss);  // into attack 2: backdrop and title
  const int oldBackdrop = gStageWork[STAGE_WORK_ATTACK_BACKDROP];
  const int oldTitle = gStageWork[STAGE_WORK_ATTACK_TITLE];
  ASSERT_GE(oldBackdrop, 0);
  const int flying = CreateObject(OBJ_FALLING_OBJECT, 1000, 1000, 300);
  const int landed = CreateObject(OBJ_FALLING_OBJECT, 1000, 1000, 300);
  gObjectSlots[landed].state = 2;
  gStageWork[STAGE_WORK_BOSS03_BULLET] = 77;
  B().hitPoints = 16;
  B().frameCount = 7;
  const RunningAttack two = Running();
  UpdateBoss03(boss);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 34});
  EXPECT_EQ(B().timer, 1);
  EXPECT_EQ(gStageWork[STAGE_WORK_BOSS03_BULLET], -1);
  EXPECT_EQ(gObjectSlots[flying].typeCode, 0);
  EXPECT_EQ(gObjectSlots[landed].typeCode, 0);
  EXPECT_NE(gObjectSlots[oldBackdrop].typeCode, OBJ_SCREEN_FADE);
  EXPECT_NE(gObjectSlots[oldTitle].typeCode, OBJ_ATTACK_TITLE);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 1);
}

// Difficulties 0 to 3 give 2, 3, 5 and 7 bullets, and a value outside that range falls back to
// one. A volley is due when the timer reaches 120, so each case starts at 119.
TEST_F(BossThreeTest, VolleySizeFollowsTheDifficulty) {
  struct Case {
    int difficulty, bullets;
  } cases[] = {{0, 2}, {1, 3}, {2, 5}, {3, 7}, {4, 1}, {-1, 1}};
  for (const Case& c : cases) {
    Enter(6, 3);
    gDifficulty = c.difficulty;
    B().timer = 119;
    UpdateBoss03(boss);
    EXPECT_EQ(TakeAll(OBJ_BULLET_4), c.bullets) << c.difficulty;
  }
}

// Each bullet takes its three draws together: target x, target y, then variant. The targets spread
// well past the screen centre, since 1280 and 960 are taken off draws of up to 5120 and 2880. The
// first bullet of this volley becomes the tracked one that later decides the freeze.
TEST_F(BossThreeTest, VolleyDrawsThreeTimesPerBulletAndAimsByThem) {
  Enter(6, 3);
  gDifficulty = 1;
  const BossPoint c{1280, 900, 400};
  SeedRandom(kSeed);
  struct Draw {
    int tx, ty, variant;
  } draws[3];
  for (Draw& d : draws) {
    d.tx = GetRandomUpTo(5120) - 1280;
    d.ty = GetRandomUpTo(2880) - 960;
    d.variant = GetRandomUpTo(6);
  }
  std::vector<Velocity> expected;
  for (const Draw& d : draws) {
    expected.push_back(VelocityToward(OBJ_BULLET_4, gBulletSpeed, c, {d.tx, d.ty, 40}));
  }
  SeedRandom(kSeed);
  B().timer = 119;
  UpdateBoss03(boss);
  EXPECT_EQ(B().guard, GUARD_NONE);
  const std::vector<int> shots = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(gStageWork[STAGE_WORK_BOSS03_BULLET], shots[0]);
  for (int k = 0; k < 3; ++k) {
    const ObjectSlot& o = gObjectSlots[shots[k]];
    EXPECT_EQ(o.velX, expected[k].x) << k;
    EXPECT_EQ(o.velY, expected[k].y) << k;
    EXPECT_EQ(o.velZ, expected[k].z) << k;
    EXPECT_EQ(o.frameBase, draws[k].variant) << k;
  }
  // Later volleys of the cycle do not move the tracked bullet.
  B().timer = 123;
  UpdateBoss03(boss);
  EXPECT_EQ(gStageWork[STAGE_WORK_BOSS03_BULLET], shots[0]);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 6);
}

// From 200 on, the freeze waits until the tracked bullet is at depth 40 or nearer. Without a
// tracked bullet it comes at exactly 200, so a timer already past that point does not freeze. On
// the freeze the timer jumps to 1000, the scroll stops and the bullets lose their speed.
TEST_F(BossThreeTest, FreezeWaitsForTheTrackedBulletOrComesAt200) {
  struct Case {
    bool tracked;     // the tracked bullet was made
    int trackedZ;     // its depth when timer reaches 200 and beyond
    int timerBefore;
    bool freezes;
  } cases[] = {
      {false, 0, 199, true},    // untracked: at 200
      {false, 0, 200, false},   // untracked: only exactly at 200
      {true, 41, 199, false},   // tracked bullet still in front of the plane
      {true, 40, 199, true},    // on the plane
      {true, 40, 198, false},   // before 200 never
      {true, 12, 400, true},    // passed the plane later
  };
  for (const Case& c : cases) {
    Enter(6, 3);
    const int shot = CreateObject(OBJ_BULLET_4, 0, 0, c.trackedZ);
    gObjectSlots[shot].velX = 5;
    gStageWork[STAGE_WORK_BOSS03_BULLET] = c.tracked ? shot : -1;
    gScrollSpeedZ = 4;
    B().timer = c.timerBefore;
    UpdateBoss03(boss);
    if (c.freezes) {
      EXPECT_EQ(B().timer, 1000) << c.timerBefore;
      EXPECT_EQ(gScrollSpeedZ, 0);
      EXPECT_EQ(gStageWork[STAGE_WORK_BOSS03_BULLET], -1);
      EXPECT_EQ(gObjectSlots[shot].velX, 0);
      EXPECT_EQ(gObjectSlots[shot].frameBase, 7);
      EXPECT_GE(CountOfType(OBJ_BURST_RING), 1);
    } else {
      EXPECT_EQ(B().timer, c.timerBefore + 1) << c.timerBefore;
      EXPECT_EQ(gScrollSpeedZ, 4);
      EXPECT_EQ(gObjectSlots[shot].velX, 5);
    }
    // The cases share one world, so bullets and burst rings are cleared away, and the timer and
    // boss are made again for the next case.
    ClearObjectsExcept(-1);
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    boss = CreateObject(OBJ_BOSS03, 1280, 900, 400);
  }
}

// The release comes at 1100 and draws x and then y for each type 4 bullet, going up through the
// slots, with 16 taken off each draw. The type 5 bullet between them must neither move nor use up
// a draw, or the second bullet's values would shift.
TEST_F(BossThreeTest, ReleaseDrawsTwicePerBulletInSlotOrderThenTheCycleClears) {
  Enter(6, 3);
  const int a = CreateObject(OBJ_BULLET_4, 500, 600, 300);
  const int other = CreateObject(OBJ_BULLET_5, 500, 600, 300);
  const int b = CreateObject(OBJ_BULLET_4, 700, 800, 200);
  ASSERT_LT(a, b);
  SeedRandom(kSeed);
  // Declarations in one statement are evaluated from left to right, so x is drawn before y, as the
  // release does it.
  const int ax = GetRandomUpTo(32), ay = GetRandomUpTo(32);
  const int bx = GetRandomUpTo(32), by = GetRandomUpTo(32);
  SeedRandom(kSeed);
  gScrollSpeedZ = 0;
  B().timer = 1099;
  UpdateBoss03(boss);
  EXPECT_EQ(gScrollSpeedZ, 1);
  EXPECT_EQ(gObjectSlots[a].velX, ax - 16);
  EXPECT_EQ(gObjectSlots[a].velY, ay - 16);
  EXPECT_EQ(gObjectSlots[b].velX, bx - 16);
  EXPECT_EQ(gObjectSlots[b].velY, by - 16);
  EXPECT_EQ(gObjectSlots[a].velZ, -2);
  EXPECT_EQ(gObjectSlots[b].frameBase, 7);
  EXPECT_EQ(gObjectSlots[other].velX, 0);
  // Released bullets fly off by their draws.
  for (int i = 0; i < 5; ++i) UpdateDepthMover(b);
  EXPECT_EQ(gObjectSlots[b].x, 700 + 5 * (bx - 16));
  EXPECT_EQ(gObjectSlots[b].y, 800 + 5 * (by - 16));
  EXPECT_EQ(gObjectSlots[b].z, 190);
  // The cycle ends at 1260 and starts again.
  B().timer = 1259;
  UpdateBoss03(boss);
  EXPECT_EQ(B().timer, 0);
  EXPECT_EQ(gScrollSpeedZ, 4);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(gObjectSlots[other].typeCode, OBJ_BULLET_5);
}

// At 1050 the boss is between the freeze at 1000 and the release at 1100, so the scroll stands at
// 0. The normal end of the cycle will no longer come, so the death procedure itself has to put the
// scroll back to 4.
TEST_F(BossThreeTest, DeathDuringTheFreezeRestoresTheScroll) {
  Enter(6, 3);
  B().timer = 1050;
  gScrollSpeedZ = 0;
  const int shot = CreateObject(OBJ_BULLET_4, 0, 0, 300);
  B().typeCode = 0;
  UpdateBoss03(boss);
  EXPECT_EQ(gScrollSpeedZ, 4);
  EXPECT_EQ(gObjectSlots[shot].typeCode, 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

TEST_F(BossThreeTest, HoldsWhileThePlayerIsDown) {
  Enter(6, 3);
  B().timer = 500;
  gHitState = 2;
  UpdateBoss03(boss);
  EXPECT_EQ(B().timer, 500);
}

// ---------------------------------------------------------------- falling object

class FallingObjectTest : public BossesThreeFourTest {
 protected:
  void SetUp() override {
    BossesThreeFourTest::SetUp();
    world_fixture::SetSetSize(OBJ_FALLING_OBJECT, 400, 300);
  }
};

// Flies one object from throw to landing. It starts centred on the given point at a tenth of its
// size: half of 40 taken from 1280 is 1260, and half of 30 taken from 900 is 885. State 1 means
// falling and state 2 landed.
TEST_F(FallingObjectTest, RisesFallsGrowsAndLandsAsAnObstacle) {
  const int o = CreateObject(OBJ_FALLING_OBJECT, 1280, 900, 300);
  ASSERT_GE(o, 0);
  ObjectSlot& s = gObjectSlots[o];
  EXPECT_EQ(s.x, 1260);
  EXPECT_EQ(s.y, 885);
  s.velY = -140;
  s.velZ = -1;
  int turnedAt = -1;
  int landedAt = -1;
  for (int i = 1; i <= 200 && landedAt < 0; ++i) {
    ++s.frameCount;
    UpdateFallingObject(o);
    if (turnedAt < 0 && s.state == 1) turnedAt = i;
    if (s.state == 2) landedAt = i;
  }
  EXPECT_EQ(turnedAt, 35);  // velY -140 + 4 per update reaches 0
  ASSERT_GT(landedAt, 0);
  // The object rests with its lower edge on the ground at 1920, so its top is its full height of
  // 300 above that. Speeds are cleared, and from here only the scroll moves it.
  EXPECT_EQ(s.y, 1920 - 300);
  EXPECT_EQ(s.velX, 0);
  EXPECT_EQ(s.velY, 0);
  EXPECT_EQ(s.velZ, 0);
  EXPECT_EQ(s.scale, 1.0);
  EXPECT_EQ(s.frameBase, 1);
  EXPECT_EQ(s.guard, GUARD_BOUNCE_BLINK);
  // Landed, it is a world object: it stays past 600 updates and scrolls.
  s.frameCount = 700;
  // The same age of 700 would remove an object still in flight, so staying here shows that landing
  // lifts the limit.
  const int z = s.z;
  UpdateFallingObject(o);
  EXPECT_EQ(s.typeCode, OBJ_FALLING_OBJECT);
  EXPECT_EQ(s.z, z - gScrollSpeedZ);
}

// The object is put straight into its fall, so high up that it cannot land and have its scale set
// by the landing. Nine updates bring it to full size, and a tenth must leave it unchanged.
TEST_F(FallingObjectTest, ScaleGrowsByTenthsWhileFalling) {
  const int o = CreateObject(OBJ_FALLING_OBJECT, 1280, 0, 300);
  ObjectSlot& s = gObjectSlots[o];
  s.state = 1;
  s.velY = 0;
  s.y = -100000;  // far above the ground
  double last = s.scale;
  int updates = 0;
  while (s.scale < 1.0 && updates < 20) {
    UpdateFallingObject(o);
    EXPECT_GT(s.scale, last);
    last = s.scale;
    ++updates;
  }
  EXPECT_EQ(updates, 9);
  UpdateFallingObject(o);
  EXPECT_EQ(s.scale, last);
}

// The limits belong to the range: depths 0 and 1000 and age 600 stay, while -1, 1001 and 601 go.
// Moving upward keeps the object from landing during the check. One that goes must also release
// the player's lock, while one that stays keeps it.
TEST_F(FallingObjectTest, GoesOutsideTheDepthRangeOrAfter600Updates) {
  struct Case {
    int z, frameCount;
    bool stays;
  } cases[] = {{300, 600, true}, {300, 601, false}, {0, 10, true},
               {-1, 10, false},  {1000, 10, true},  {1001, 10, false}};
  for (const Case& c : cases) {
    const int o = CreateObject(OBJ_FALLING_OBJECT, 1280, 0, c.z);
    ObjectSlot& s = gObjectSlots[o];
    s.frameCount = c.frameCount;
    s.velY = -100;
    gPlayerControl[CONTROL_LOCK_TARGET] = o;
    UpdateFallingObject(o);
    EXPECT_EQ(s.typeCode == OBJ_FALLING_OBJECT, c.stays) << c.z << " " << c.frameCount;
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET] == o, c.stays);
    s.typeCode = 0;
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  }
}

// ---------------------------------------------------------------- boss 4 first form

class BossFourChainTest : public BossesThreeFourTest {
 protected:
  // The leader and `members` members as the stage script links them.
  void MakeChain(int members) {
    // The leader comes first and is the one linked as the boss. Each member keeps the slot of the
    // one before it in save2, which ties the chain together, and waits four frames longer than
    // that one: 5, 9, 13 and so on.
    StartBossAttack(4, 0);
    chain.clear();
    const int leader = CreateObject(OBJ_BOSS04_FIRST_FORM, 1000, 800, 300);
    ASSERT_GE(leader, 0);
    gObjectSlots[leader].guard = GUARD_NONE;
    StartBossScript(leader, 10, 0);
    gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = leader;
    chain.push_back(leader);
    for (int i = 1; i <= members; ++i) {
      const int m = CreateObject(OBJ_BOSS04_FIRST_FORM, 1000, 800, 300);
      ASSERT_GE(m, 0);
      StartBossScript(m, 10, 0);
      gObjectSlots[m].scriptWait = 4 * i + 1;
      gObjectSlots[m].state = 1;
      gObjectSlots[m].save2 = chain.back();
      chain.push_back(m);
    }
  }
  std::vector<int> chain;
};

// The leader's slot is already empty when its update runs, but its position is still there to be
// read. The hand-over creates the real boss at that spot, puts it in the work table in the
// leader's place, scores attack 0 and stops the timer.
TEST_F(BossFourChainTest, KillingTheLeaderCreatesTheBossAtItsCentre) {
  MakeChain(3);
  for (int i = 0; i < 10; ++i) UpdateAttackTimer(gAttackTimerSlot);
  const int shot = CreateObject(OBJ_BULLET_1, 0, 0, 200);
  ObjectSlot& leader = gObjectSlots[chain[0]];
  leader.x = 1500;
  leader.y = 700;
  leader.z = 250;
  leader.typeCode = 0;
  const RunningAttack zero = Running();
  UpdateBoss04FirstForm(chain[0]);
  const int boss = gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS];
  ASSERT_GE(boss, 0);
  const ObjectSlot& b = gObjectSlots[boss];
  EXPECT_EQ(b.typeCode, OBJ_BOSS04);
  EXPECT_EQ(b.x, 1500);
  EXPECT_EQ(b.y, 700);
  EXPECT_EQ(b.z, 250);
  EXPECT_EQ(b.scriptIndex, 60);
  EXPECT_EQ(b.scriptStep, -1);
  EXPECT_EQ(b.hitPoints, 34);
  EXPECT_EQ(b.guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(gObjectSlots[shot].typeCode, 0);
  EXPECT_EQ(Timer().timer, 0);
  ExpectCaptured(zero);
}

// A member's death must leave the leader linked and the timer running. The dead members stay dead
// from one round to the next, so the last round has only the leader left.
TEST_F(BossFourChainTest, KillingAMemberDoesNotStartTheBoss) {
  MakeChain(3);
  for (int killed : {1, 2, 3}) {
    gObjectSlots[chain[killed]].typeCode = 0;
    UpdateBoss04FirstForm(chain[killed]);
    EXPECT_EQ(CountOfType(OBJ_BOSS04), 0) << killed;
    EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], chain[0]);
    EXPECT_GT(Timer().timer, 0);
  }
}

TEST_F(BossFourChainTest, MembersHaltAndExplodeSevenFramesApart) {
  MakeChain(4);
  // The last of the four members waits 17 frames, so thirty passes have all of them moving before
  // the leader is killed. Otherwise the speeds of 0 checked below would prove nothing.
  for (int i = 0; i < 30; ++i) UpdateObjects();  // the members start moving
  gObjectSlots[chain[0]].hitPoints = 0;
  std::vector<int> goneAt(chain.size(), -1);
  for (int frame = 1; frame <= 60; ++frame) {
    UpdateObjects();
    for (size_t k = 0; k < chain.size(); ++k) {
      // A freed slot can be taken by another object at once, so the test looks for the loss of the
      // first-form type and not for an empty slot.
      if (goneAt[k] < 0 && gObjectSlots[chain[k]].typeCode != OBJ_BOSS04_FIRST_FORM) goneAt[k] = frame;
    }
    if (frame == 1) {
      for (size_t k = 1; k < chain.size(); ++k) {
        const ObjectSlot& m = gObjectSlots[chain[k]];
        EXPECT_EQ(m.velX, 0);
        EXPECT_EQ(m.speed, 0);
        EXPECT_EQ(m.scriptIndex, 0);
        EXPECT_EQ(m.scriptWait, 999);
      }
    }
  }
  EXPECT_EQ(CountOfType(OBJ_BOSS04), 1);
  // The leader goes at once; every member seven frames after the one before.
  EXPECT_EQ(goneAt[0], 1);
  // With the leader gone at frame 1, the members go at 8, 15, 22 and 29, well inside the 60 frames
  // watched.
  for (size_t k = 1; k < chain.size(); ++k) EXPECT_EQ(goneAt[k] - goneAt[k - 1], 7) << k;
}

// Shots come at multiples of 8 up to 32, and frame 128 fires as frame 8 does, which fits a cycle
// of 120. The leader must also be approaching (velZ below 0) and far enough away: depth 300 fires
// and 100 does not. Each shot raises the bullet speed by one, so it is reset for every case.
TEST_F(BossFourChainTest, LeaderFiresFourShotsPerCycleWhileApproaching) {
  MakeChain(0);
  ObjectSlot& leader = gObjectSlots[chain[0]];
  struct Case {
    int frameCount, velZ, z;
    bool fires;
    int frameBase;
  } cases[] = {{8, -2, 300, true, 0},   {16, -2, 300, true, 0},  {32, -2, 300, true, 0},
               {40, -2, 300, false, 0}, {128, -2, 300, true, 0}, {120, -2, 300, false, 0},
               {12, -2, 300, false, 0}, {8, -2, 100, false, 0},  {8, 0, 300, false, 0},
               {8, 2, 300, false, 1}};
  for (const Case& c : cases) {
    leader.frameCount = c.frameCount;
    leader.velZ = c.velZ;
    leader.z = c.z;
    gBulletSpeed = 3;
    UpdateBoss04FirstForm(chain[0]);
    EXPECT_EQ(TakeAll(OBJ_BULLET_1), c.fires ? 1 : 0) << c.frameCount << " " << c.velZ << " " << c.z;
    EXPECT_EQ(gBulletSpeed, c.fires ? 4 : 3);
    EXPECT_EQ(leader.frameBase, c.frameBase);
  }
}

// A pan of 2 moves a member by 16. The second call, with the player down, must not add another 16,
// yet the leader's hand-over still has to run then, or the fight would be left without a boss.
TEST_F(BossFourChainTest, MovesWithThePanAndHoldsWhileThePlayerIsDown) {
  MakeChain(1);
  gPanSpeedX = 2;
  const int x = gObjectSlots[chain[1]].x;
  UpdateBoss04FirstForm(chain[1]);
  EXPECT_EQ(gObjectSlots[chain[1]].x, x + 16);
  gHitState = 2;
  UpdateBoss04FirstForm(chain[1]);
  EXPECT_EQ(gObjectSlots[chain[1]].x, x + 16);
  // The hand-over still happens while the player is down.
  gObjectSlots[chain[0]].typeCode = 0;
  UpdateBoss04FirstForm(chain[0]);
  EXPECT_EQ(CountOfType(OBJ_BOSS04), 1);
}

// ---------------------------------------------------------------- boss 4

class BossFourTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeBoss(OBJ_BOSS04, UpdateBoss04, 1280, 900, 400));
  }
  const BossPoint kCentre{1280, 900, 400};
};

// This boss skips the minion phase: its arrival goes straight to attack 1 in state 4. The frame
// count is set to 120, the point in the 240-frame sweep where the way back begins.
TEST_F(BossFourTest, ArrivalStartsTheSweep) {
  B().state = 1;
  UpdateBoss04(boss);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().frameCount, 120);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(B().scriptIndex, 60);
  EXPECT_EQ(B().scriptStep, 19);
  EXPECT_EQ(Timer().save1, 4);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
}

// Twelve columns of six bullets, one every 15 frames. The way out covers columns 0 to 5 and the
// way back starts at 8, where 5 is passed over: 150 fires column 6 and 165 fires column 4. The
// clock starts at 119 so that the first update is already past the opening.
TEST_F(BossFourTest, SweepFiresColumnsOutAndBackWithoutColumnFive) {
  StartBossAttack(4, 1);
  B().state = 4;
  B().stateTimer = 119;
  B().frameCount = 0;
  gBulletSpeed = 12;
  std::vector<std::pair<int, int>> fired;  // (offset, column)
  for (int i = 0; i < 240; ++i) {
    UpdateBoss04(boss);
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_5);
    if (!shots.empty()) {
      ASSERT_EQ(shots.size(), 6u);
      int column = -1;
      // The column is not stored anywhere, so it is found by comparing the first bullet's sideways
      // speed with that of a shot at the top of each column, 360 units apart.
      for (int c = 0; c <= 8 && column < 0; ++c) {
        const Velocity v = VelocityToward(OBJ_BULLET_5, gBulletSpeed, kCentre, {c * 360, 0, 40});
        if (v.x == gObjectSlots[shots[0]].velX) column = c;
      }
      for (int k = 0; k < 6; ++k) {
        const Velocity v =
            VelocityToward(OBJ_BULLET_5, gBulletSpeed, kCentre, {column * 360, k * 360, 40});
        EXPECT_EQ(gObjectSlots[shots[k]].velX, v.x);
        EXPECT_EQ(gObjectSlots[shots[k]].velY, v.y);
        EXPECT_EQ(gObjectSlots[shots[k]].frameBase, 4);
      }
      fired.push_back({B().frameCount % 240, column});
      TakeAll(OBJ_BULLET_5);
    }
    // Counted up after the check, so the recorded frame is the one the boss saw when it fired.
    ++B().frameCount;
  }
  const std::vector<std::pair<int, int>> expected = {
      {0, 0},   {15, 1},  {30, 2},  {45, 3},  {60, 4},  {75, 5},
      {120, 8}, {135, 7}, {150, 6}, {165, 4}, {180, 3}, {195, 2}};
  EXPECT_EQ(fired, expected);
}

// Frame 0 of the cycle is a firing frame, so an empty result at clock 1 comes from the opening
// wait alone. At clock 120 the same frame fires its six bullets and the guard drops.
TEST_F(BossFourTest, SweepWaitsItsOpening) {
  StartBossAttack(4, 1);
  B().state = 4;
  B().stateTimer = 0;
  B().guard = GUARD_BOUNCE_BLINK;
  B().frameCount = 0;
  UpdateBoss04(boss);  // clock 1, frame 0 of the cycle
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  B().stateTimer = 119;
  UpdateBoss04(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 6);
  EXPECT_EQ(B().guard, GUARD_NONE);
}

// The step is half the bullet speed in whole numbers, but at least 1, so that the bar keeps
// turning at speed 0. Starting at 358 also checks the wrap: with a step of 4 it goes to 362, which
// is 2.
TEST_F(BossFourTest, BarTurnsByHalfTheBulletSpeed) {
  struct Case {
    int bulletSpeed, step;
  } cases[] = {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {6, 3}, {9, 4}};
  for (const Case& c : cases) {
    B().state = 5;
    B().stateTimer = 200;
    B().save2 = 358;
    B().frameCount = 3;
    gBulletSpeed = c.bulletSpeed;
    UpdateBoss04(boss);
    EXPECT_EQ(B().save2, (358 + c.step) % 360) << c.bulletSpeed;
  }
}

// The bar turns before it fires: 27 plus half of 12 is 33, and the bullets must use the new angle.
// One bullet goes to the screen centre at 1280, 960 and three pairs to points 400, 800 and 1200
// units either side of it.
TEST_F(BossFourTest, BarOfSevenThroughTheCentreAtTheTurnedAngle) {
  StartBossAttack(4, 2);
  B().state = 5;
  B().stateTimer = 119;
  B().save2 = 27;
  B().frameCount = 16;
  gBulletSpeed = 12;
  UpdateBoss04(boss);
  const int a = 33;
  EXPECT_EQ(B().save2, a);
  const std::vector<int> middle = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(middle.size(), 1u);
  const Velocity vc = VelocityToward(OBJ_BULLET_4, gBulletSpeed, kCentre, {1280, 960, 40});
  EXPECT_EQ(gObjectSlots[middle[0]].velX, vc.x);
  EXPECT_EQ(gObjectSlots[middle[0]].velY, vc.y);
  EXPECT_EQ(gObjectSlots[middle[0]].frameBase, 0);
  const std::vector<int> arms = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(arms.size(), 6u);
  for (int i = 1; i <= 3; ++i) {
    const int dx = RToInt(RMul(RMul(i, gSinTable[a]), 400.0));
    const int dy = RToInt(RMul(RMul(-i, gCosTable[a]), 400.0));
    const BossPoint ends[2] = {{1280 + dx, 960 + dy, 40}, {1280 - dx, 960 - dy, 40}};
    for (int e = 0; e < 2; ++e) {
      // Bullets come in pairs from the inside out, plus side first, so pair i starts at index (i -
      // 1) * 2. The variant grows with the distance, and the sprite is turned to lie along the bar
      // without spinning.
      const ObjectSlot& o = gObjectSlots[arms[(i - 1) * 2 + e]];
      const Velocity v = VelocityToward(OBJ_BULLET_5, gBulletSpeed, kCentre, ends[e]);
      EXPECT_EQ(o.velX, v.x) << i << " " << e;
      EXPECT_EQ(o.velY, v.y) << i << " " << e;
      EXPECT_EQ(o.frameBase, i);
      EXPECT_EQ(o.spriteAngle, a);
      EXPECT_EQ(o.spriteSpin, 0);
    }
  }
  // Only on every 16th frame.
  TakeAll(OBJ_BULLET_4);
  TakeAll(OBJ_BULLET_5);
  B().frameCount = 17;
  UpdateBoss04(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
}

// Both changes come at 16 of 34 hit points, below half. The first restores all 34, while the
// second leaves 16 for the last attack. Each change clears the running attack's bullets, and the
// second also replaces the backdrop and title made by the first.
TEST_F(BossFourTest, PhaseChangesRestoreOnceThenFightOnTheHalf) {
  StartBossAttack(4, 1);
  B().state = 4;
  B().stateTimer = 10;
  B().hitPoints = 16;
  const int column = CreateObject(OBJ_BULLET_5, 0, 0, 300);
  const RunningAttack one = Running();
  UpdateBoss04(boss);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 34});
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().save2, 0);
  EXPECT_EQ(gObjectSlots[column].typeCode, 0);
  const int backdrop = gStageWork[STAGE_WORK_ATTACK_BACKDROP];
  ASSERT_GE(backdrop, 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);

  const int b4 = CreateObject(OBJ_BULLET_4, 0, 0, 300);
  const int b5 = CreateObject(OBJ_BULLET_5, 0, 0, 300);
  B().hitPoints = 16;
  const RunningAttack two = Running();
  UpdateBoss04(boss);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 16});
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(gObjectSlots[b4].typeCode, 0);
  EXPECT_EQ(gObjectSlots[b5].typeCode, 0);
  EXPECT_NE(gObjectSlots[backdrop].typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 1);
}

// The interval is 10 less the bullet speed, but at least 2, so speed 7 gives 3 and speed 15 still
// gives 2. The 36 frames divide evenly by each interval in the table, which makes the expected
// count exact.
TEST_F(BossFourTest, SteeredBulletIntervalFollowsTheBulletSpeed) {
  struct Case {
    int bulletSpeed, interval;
  } cases[] = {{1, 9}, {6, 4}, {7, 3}, {8, 2}, {9, 2}, {15, 2}};
  for (const Case& c : cases) {
    B().state = 6;
    gBulletSpeed = c.bulletSpeed;
    std::vector<int> at;
    for (int f = 1; f <= 36; ++f) {
      B().frameCount = f;
      UpdateBoss04(boss);
      if (TakeAll(OBJ_STEERED_BULLET) > 0) at.push_back(f);
    }
    ASSERT_FALSE(at.empty()) << c.bulletSpeed;
    EXPECT_EQ(at[0], c.interval) << c.bulletSpeed;
    EXPECT_EQ(static_cast<int>(at.size()), 36 / c.interval) << c.bulletSpeed;
  }
}

// At speed 6 a bullet comes every 4 frames, so twelve frames give three, each using one draw. The
// draw picks an entry two steps apart from the next, starting at 10, and the stored step is one
// less because a started script holds the entry before it.
TEST_F(BossFourTest, SteeredBulletsStartOnAHeadingEntryByOneDrawEach) {
  B().state = 6;
  gBulletSpeed = 6;
  SeedRandom(kSeed);
  int entry[3];
  for (int& e : entry) e = GetRandomUpTo(36);
  SeedRandom(kSeed);
  std::vector<int> bullets;
  for (int f = 1; f <= 12; ++f) {
    B().frameCount = f;
    UpdateBoss04(boss);
    for (int s : SlotsOfType(OBJ_STEERED_BULLET)) {
      if (std::find(bullets.begin(), bullets.end(), s) == bullets.end()) bullets.push_back(s);
    }
  }
  ASSERT_EQ(bullets.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const ObjectSlot& o = gObjectSlots[bullets[k]];
    EXPECT_EQ(o.scriptIndex, 59);
    EXPECT_EQ(o.scriptStep, 10 + 2 * entry[k] - 1) << k;
    EXPECT_EQ(o.x, 1280);
    EXPECT_EQ(o.y, 900);
  }
  // Flown by the enemy step, each bullet keeps to a twin started on the
  // entry its draw chose.
  const int twin = CreateObject(OBJ_STEERED_BULLET, 1280, 900, 400);
  StartBossScript(twin, 59, 10 + 2 * entry[0]);
  for (int i = 0; i < 40; ++i) {
    UpdateEnemy(bullets[0]);
    UpdateEnemy(twin);
  }
  EXPECT_EQ(gObjectSlots[bullets[0]].x, gObjectSlots[twin].x);
  EXPECT_EQ(gObjectSlots[bullets[0]].y, gObjectSlots[twin].y);
  EXPECT_EQ(gObjectSlots[bullets[0]].z, gObjectSlots[twin].z);
}

TEST_F(BossFourTest, EveryEntryOfTheSteeredBulletsSetsAHeading) {
  // Entries 10..82: each sets a motion before the script loops to its
  // depth steps, so no bullet flies straight at the player.
  for (int e = 0; e <= 36; ++e) {
    const int s = CreateObject(OBJ_STEERED_BULLET, 1280, 900, 400);
    StartBossScript(s, 59, 10 + 2 * e);
    UpdateEnemy(s);
    const ObjectSlot& o = gObjectSlots[s];
    EXPECT_GT(o.speed, 0) << e;
    if (e == 0) {
      EXPECT_EQ(o.heading, 0);
      EXPECT_EQ(o.speed, 80);
    } else {
      // Entries 1 to 36 form three rings of twelve headings, 30 degrees apart, at speeds 10, 11
      // and 12. Entry 14, for example, gives heading 30 at speed 11. Entry 0 stands apart, with
      // heading 0 at speed 80.
      EXPECT_EQ(o.heading, ((e - 1) % 12) * 30) << e;
      EXPECT_EQ(o.speed, 10 + (e - 1) / 12) << e;
    }
    gObjectSlots[s].typeCode = 0;
  }
}

// In its last attack the boss fires only steered bullets, and its death clears that type, leaving
// a type 4 bullet in flight. The timer at 0 shows that the attack was closed by the same update.
TEST_F(BossFourTest, DeathClearsSteeredBulletsAndLeavesAWreck) {
  StartBossAttack(4, 3);
  const int steered = CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  const int other = CreateObject(OBJ_BULLET_4, 0, 0, 300);
  B().state = 6;
  B().typeCode = 0;
  UpdateBoss04(boss);
  EXPECT_EQ(gObjectSlots[steered].typeCode, 0);
  EXPECT_EQ(gObjectSlots[other].typeCode, OBJ_BULLET_4);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  EXPECT_EQ(Timer().timer, 0);
}

}  // namespace
