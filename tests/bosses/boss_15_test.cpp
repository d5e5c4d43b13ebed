// Boss 15 and its two-chain first form: the heads' shots, the followers
// that halt and fall apart, the hand-over after the second head; the boss's
// arrival, the sweep with its random point (x drawn before y), the orbiting
// turrets (their waits drawn one per turret as each is made) and their
// quarters, the widening turret rings on the ground, the phase changes and
// the death.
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
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using boss_fixture::LeaveFree;
using boss_fixture::SlotsOfType;
using boss_fixture::TakeAll;
using boss_fixture::Velocity;
using boss_fixture::VelocityOf;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;

// Tests seed with this value twice: once to draw the expected random numbers themselves, then
// again to rewind the generator so the boss update draws the same ones.
constexpr uint32_t kSeed = 20261227;

// ---------------------------------------------------------------- first form

class ChainsTest : public boss_fixture::BossWorldTest {
 protected:
  // Two chains of a head and `followers` members, linked as the stage
  // script links them, all at (1000, 1000, 300), scripts not started.
  void MakeChains(int followers) {
    // The attack is started before the chains exist, so the hand-over test has an attack timer to
    // advance and to see ended.
    StartBossAttack(15, 0);
    for (int c = 0; c < 2; ++c) {
      chain[c].clear();
      const int head = CreateObject(OBJ_BOSS15_FIRST_FORM, 1000, 1000, 300);
      ASSERT_GE(head, 0);
      gObjectSlots[head].guard = GUARD_NONE;
      // Entries 0 and 1 of this work row hold the slots of the two heads.
      gBossWork[BOSS_WORK_SLOTS][c] = head;
      chain[c].push_back(head);
      for (int i = 0; i < followers; ++i) {
        const int s = CreateObject(OBJ_BOSS15_FIRST_FORM, 1000, 1000, 300);
        ASSERT_GE(s, 0);
        ObjectSlot& o = gObjectSlots[s];
        // State 1 makes the object a follower instead of a head. It stores its head in save0 and
        // the member directly before it in save2. With two followers, member 1 has the head in
        // both fields, while member 2 has the head in save0 and member 1 in save2.
        o.state = 1;
        o.frameBase = 2;
        o.save0 = head;
        o.save2 = chain[c].back();
        chain[c].push_back(s);
      }
    }
    // Entry 2 counts the heads still to be destroyed. Each destroyed head takes one off, and boss
    // 15 is made when it reaches 0.
    gBossWork[BOSS_WORK_SLOTS][2] = 2;
  }
  // The first index picks the chain, the second the member, where 0 is the head. The reference
  // goes straight into the object table, so writes change the live object.
  ObjectSlot& M(int c, int i) { return gObjectSlots[chain[c][i]]; }
  std::vector<int> chain[2];
};

// Both the firing beat and the speed limit are covered here. Frame counts 90 and 100 leave 10 and
// 20 when divided by 80, so they fire, while -70 leaves -70 and does not. A shot adds 1 to a
// bullet speed below 5, so 4 becomes 5, but 5 and 8 stay as they are.
TEST_F(ChainsTest, HeadFiresTwiceInEightyFramesAndRaisesTheBulletSpeedToFive) {
  MakeChains(0);
  struct Case {
    int frameCount, z, speedBefore;
    bool fires;
    int speedAfter;
  } cases[] = {
      {10, 300, 3, true, 4}, {20, 300, 4, true, 5}, {90, 300, 5, true, 5},
      {100, 300, 8, true, 8},   // a faster stage keeps its speed
      {10, 101, 2, true, 3},
      {0, 300, 3, false, 3},    // only beats 10 and 20 of 80
      {30, 300, 3, false, 3},
      {10, 100, 3, false, 3},   // not from depth 100 or nearer
      {-70, 300, 3, false, 3},  // the remainder keeps the dividend's sign
  };
  for (const Case& c : cases) {
    ObjectSlot& head = M(0, 0);
    head.frameCount = c.frameCount;
    head.z = c.z;
    gBulletSpeed = c.speedBefore;
    EXPECT_EQ(UpdateBoss15FirstForm(chain[0][0]), 0);
    const std::string at = std::to_string(c.frameCount) + " z " + std::to_string(c.z);
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_1);
    ASSERT_EQ(shots.size(), c.fires ? 1u : 0u) << at;
    EXPECT_EQ(gBulletSpeed, c.speedAfter) << at;
    if (c.fires) {
      // Sent at the raised speed from the head toward the player, keeping
      // the bullet's own picture.
      const ObjectSlot& b = gObjectSlots[shots[0]];
      EXPECT_EQ(b.frameBase, 0) << at;
      // The expected velocity uses the speed after the shot, so the raise has to come before the
      // bullet is aimed. With 3 before, the bullet must already fly at 4.
      EXPECT_EQ(VelocityOf(shots[0]), VelocityToward(OBJ_BULLET_1, c.speedAfter, {1000, 1000, c.z}, PlayerAimPoint()))
          << at;
    }
    // Bullets are removed after each row, otherwise the next row's count would include them.
    TakeAll(OBJ_BULLET_1);
  }
}

// The last follower of a three-member chain is watched. Losing its head stops it, but its
// countdown waits until its own predecessor is gone too, so a chain breaks up from the front, one
// link after another.
TEST_F(ChainsTest, FollowersHaltOnlyWithoutTheirHeadAndGoSevenFramesAfterThePredecessor) {
  MakeChains(2);
  struct Case {
    bool headGone, predecessorGone;
    int timerBefore;
    bool halted;
    int timerAfter;
    bool destroyed;
  } cases[] = {
      {false, false, 0, false, 0, false},
      {false, true, 0, false, 0, false},  // a gap behind a living head: keeps going
      {true, false, 0, true, 0, false},   // stands still, no countdown
      {true, true, 0, true, 1, false},
      {true, true, 6, true, 7, true},
  };
  for (const Case& c : cases) {
    // Each row needs a fresh world, because an update can zero the speed and script fields and, in
    // the last row, the hit points.
    SetUp();
    MakeChains(2);
    ObjectSlot& f = M(0, 2);
    f.velX = 5;
    f.velY = 6;
    f.velZ = -7;
    f.speed = 100;
    f.scriptIndex = 61;
    f.scriptStep = 3;
    f.scriptWait = 4;
    f.timer = c.timerBefore;
    // A type code of 0 marks a slot as gone. Member 0 is the head and member 1 the predecessor
    // stored in the tested follower's save2.
    if (c.headGone) M(0, 0).typeCode = 0;
    if (c.predecessorGone) M(0, 1).typeCode = 0;
    EXPECT_EQ(UpdateBoss15FirstForm(chain[0][2]), 0);
    const std::string at = std::to_string(c.headGone) + std::to_string(c.predecessorGone) + " " +
                           std::to_string(c.timerBefore);
    EXPECT_EQ(f.velZ, c.halted ? 0 : -7) << at;
    EXPECT_EQ(f.speed, c.halted ? 0 : 100) << at;
    EXPECT_EQ(f.scriptIndex, c.halted ? 0 : 61) << at;
    // A halted follower has its script index cleared and its script wait set to 999, so both its
    // own movement and its script stop. One that still has its head keeps all the values set
    // above.
    EXPECT_EQ(f.scriptWait, c.halted ? 999 : 4) << at;
    EXPECT_EQ(f.timer, c.timerAfter) << at;
    // Destruction shows as hit points of 0, reached when the timer goes from 6 to 7. At 0 to 1 the
    // follower is still whole.
    EXPECT_EQ(f.hitPoints == 0, c.destroyed) << at;
  }
}

TEST_F(ChainsTest, NothingRisesAboveTheTopRow) {
  MakeChains(1);
  // Smaller y is higher up. The limit applies to heads and followers alike, whether they are one
  // unit or thousands past it.
  for (const int y : {-801, -5000}) {
    M(1, 1).y = y;
    M(1, 0).y = y;
    UpdateBoss15FirstForm(chain[1][0]);
    UpdateBoss15FirstForm(chain[1][1]);
    EXPECT_EQ(M(1, 0).y, -800);
    EXPECT_EQ(M(1, 1).y, -800);
  }
  M(1, 0).y = -800;
  M(1, 0).y = -799;
  UpdateBoss15FirstForm(chain[1][0]);
  // A head just inside the limit is not pulled to it.
  EXPECT_EQ(M(1, 0).y, -799);
}

TEST_F(ChainsTest, TheSecondHeadHandsOverAtItsOwnCentre) {
  MakeChains(1);
  // Ten timer frames pass first, so the attack is under way when the heads fall. The timer must
  // stay above 0 after the first head and read 0 after the second.
  for (int i = 0; i < 10; ++i) UpdateAttackTimer(gAttackTimerSlot);
  // A follower's destruction counts nothing.
  M(0, 1).typeCode = 0;
  // An update on a slot with type code 0 does the object's end-of-life work and returns -1. For a
  // follower that must leave the count of heads at 2.
  EXPECT_EQ(UpdateBoss15FirstForm(chain[0][1]), -1);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][2], 2);
  // The first head: one left, nothing made, the attack runs on.
  M(0, 0).x = 700;
  M(0, 0).typeCode = 0;
  EXPECT_EQ(UpdateBoss15FirstForm(chain[0][0]), -1);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][2], 1);
  EXPECT_EQ(CountOfType(OBJ_BOSS15), 0);
  EXPECT_GT(Timer().timer, 0);
  // The second head: its bullets pop, the attack is captured, boss 15 comes
  // in on its script where this head was.
  const int shot = CreateObject(OBJ_BULLET_1, 0, 0, 200);
  ObjectSlot& head = M(1, 0);
  // These coordinates differ from the common start of (1000, 1000, 300) and from the first head's
  // x of 700, so the boss's position shows which head it was taken from.
  head.x = 1500;
  head.y = 1700;
  head.z = 260;
  head.typeCode = 0;
  EXPECT_EQ(UpdateBoss15FirstForm(chain[1][0]), -1);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][2], 0);
  EXPECT_NE(gObjectSlots[shot].typeCode, OBJ_BULLET_1);
  EXPECT_EQ(Timer().timer, 0);
  int boss = -1;
  // The helper hands the new boss's slot back through the last argument. It starts as -1, so the
  // check below fails if no boss was found.
  boss_fixture::ExpectBossTookOver(OBJ_BOSS15, {1500, 1700, 260}, 15, 52, boss);
  ASSERT_GE(boss, 0);
  // Stage 17's horizon picture rises again.
  const std::vector<int> pictures = SlotsOfType(OBJ_HORIZON_PICTURE);
  ASSERT_EQ(pictures.size(), 1u);
  // The stage's work entry must name the new picture's slot, not just any picture in the table.
  EXPECT_EQ(gStageWork[STAGE_WORK_HORIZON_PICTURE], pictures[0]);
}

TEST_F(ChainsTest, HandOverWithAFullTableMakesNoBoss) {
  MakeChains(0);
  gBossWork[BOSS_WORK_SLOTS][2] = 1;
  M(0, 0).typeCode = 0;
  LeaveFree(0);
  EXPECT_EQ(UpdateBoss15FirstForm(chain[0][0]), -1);
  EXPECT_EQ(CountOfType(OBJ_BOSS15), 0);
  // The count still drops to 0 when the boss cannot be created, so the hand-over is not tried
  // again by way of this counter.
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][2], 0);
  // With one free slot the boss takes it and the picture finds no room.
  SetUp();
  MakeChains(0);
  gBossWork[BOSS_WORK_SLOTS][2] = 1;
  M(0, 0).typeCode = 0;
  // This fixes the order of creation: the boss is made before the horizon picture, so a single
  // free slot goes to the boss.
  LeaveFree(1);
  UpdateBoss15FirstForm(chain[0][0]);
  EXPECT_EQ(CountOfType(OBJ_BOSS15), 1);
  EXPECT_EQ(CountOfType(OBJ_HORIZON_PICTURE), 0);
}

TEST_F(ChainsTest, HeldWhileThePlayerIsDown) {
  MakeChains(0);
  // Frame count 10 at depth 300 would fire, and y of -900 would be pulled to -800. Seeing neither
  // happen shows the update returns before both steps.
  M(0, 0).frameCount = 10;
  M(0, 0).y = -900;
  gHitState = 2;
  EXPECT_EQ(UpdateBoss15FirstForm(chain[0][0]), -1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  EXPECT_EQ(M(0, 0).y, -900);
}

// ---------------------------------------------------------------- boss 15

class BossFifteenTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeBoss(OBJ_BOSS15, UpdateBoss15, 1280, 800, 400));
    // The boss's slot is entered in the work table by hand, since these tests create the boss
    // directly and not through the first form's hand-over.
    gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = boss;
    // The guard starts off, so a test that finds it on knows a phase change raised it.
    B().guard = GUARD_NONE;
  }
  // In attack `state` with the clock about to become `clock`.
  void Enter(int state, int clock) {
    // The update advances the clock before it looks at it, so the stored value is one lower.
    // Enter(4, 30) stores 29 and the next update acts on 30.
    B().state = state;
    B().stateTimer = clock - 1;
  }
};

TEST_F(BossFifteenTest, ArrivalStartsTheSweepWithSparksAndAWideCircle) {
  B().state = 1;
  EXPECT_EQ(UpdateBoss15(boss), 0);
  // Arrival goes from state 1 to the sweep, state 4. The clock is exactly -60 afterwards, so it is
  // not advanced in the frame that sets it.
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(Timer().save1, 15);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(B().save0, 1200);
  EXPECT_EQ(B().save1, 1000);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& c = gObjectSlots[circles[0]];
  EXPECT_EQ(c.z, 400);
  EXPECT_EQ(c.scale, 4.0);
  EXPECT_EQ(c.spriteSpin, 2);
  EXPECT_EQ(c.save2, 1);
  // The opening wait: the clock reaches 0 in the 60th frame.
  for (int i = 0; i < 59; ++i) UpdateBoss15(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
  UpdateBoss15(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 1);
}

TEST_F(BossFifteenTest, SweepTargetsTheAimPointThenARandomPointXBeforeY) {
  const BossPoint from{1280, 800, 400};
  const int pz = gPlayerSnapshot.z;
  // Half the bullet speed for the first four, at least 1.
  struct Speed {
    // The step is half the bullet speed in whole numbers, raised to 1 if it comes out as 0: 7
    // gives 3, while 1 and 0 both give 1.
    int bulletSpeed, step;
  } speeds[] = {{6, 3}, {7, 3}, {1, 1}, {0, 1}};
  for (const Speed& s : speeds) {
    gBulletSpeed = s.bulletSpeed;
    Enter(4, 30);
    UpdateBoss15(boss);
    const std::vector<int> shot = SlotsOfType(OBJ_BULLET_1);
    ASSERT_EQ(shot.size(), 1u) << s.bulletSpeed;
    EXPECT_EQ(gObjectSlots[shot[0]].frameBase, 1);
    EXPECT_EQ(VelocityOf(shot[0]), VelocityToward(OBJ_BULLET_1, s.step, from, {1200 - 640, 1000, pz}))
        << s.bulletSpeed;
    TakeAll(OBJ_BULLET_1);
  }
  gBulletSpeed = 6;
  SeedRandom(kSeed);
  // These two draws must match the boss's in order and range, x first. Swapping them would give
  // both coordinates different values from the same seed.
  const int x = GetRandomUpTo(7680) - 2560;
  const int y = GetRandomUpTo(3840) - 1920;
  SeedRandom(kSeed);
  struct Beat {
    int clock, type, dx, dy;
  } beats[] = {
      {60, OBJ_BULLET_1, -640, 0}, {64, OBJ_BULLET_1, 0, 0},     {68, OBJ_BULLET_1, 640, 0},
      {72, OBJ_BULLET_1, 1280, 0}, {76, OBJ_BULLET_4, 640, 0},   {80, OBJ_BULLET_4, 0, 0},
      {84, OBJ_BULLET_4, -640, 0}, {88, OBJ_BULLET_4, -1280, 0},
  };
  // A wrong target is left in save0 on purpose. The first beat expects x at 1200 - 640, so it has
  // to set the target anew and not reuse what was stored.
  B().save0 = 0;
  for (const Beat& beat : beats) {
    Enter(4, beat.clock);
    UpdateBoss15(boss);
    // The random point: drawn at the fifth beat only.
    const int baseX = beat.type == OBJ_BULLET_1 ? 1200 : x;
    const int baseY = beat.type == OBJ_BULLET_1 ? 1000 : y;
    const int zStep = beat.type == OBJ_BULLET_1 ? 3 : 1;
    const std::vector<int> shot = SlotsOfType(beat.type);
    ASSERT_EQ(shot.size(), 1u) << beat.clock;
    EXPECT_EQ(VelocityOf(shot[0]), VelocityToward(beat.type, zStep, from, {baseX + beat.dx, baseY, pz}))
        << beat.clock;
    EXPECT_EQ(B().save2, 0);
    TakeAll(beat.type);
    // Off-beat frames fire nothing.
    Enter(4, beat.clock + 1);
    UpdateBoss15(boss);
    EXPECT_EQ(CountOfType(OBJ_BULLET_1) + CountOfType(OBJ_BULLET_4), 0) << beat.clock + 1;
  }
  EXPECT_EQ(B().save0, x);
  EXPECT_EQ(B().save1, y);
  // No further draws were made.
  SeedRandom(kSeed);
  GetRandomUpTo(7680);
  GetRandomUpTo(3840);
  // This is the third number of the sequence. After the boss has run its fifth beat from the same
  // seed, the next draw must equal it, which proves that beat consumed exactly two numbers.
  const int next = GetRandomUpTo(1000000);
  SeedRandom(kSeed);
  Enter(4, 76);
  UpdateBoss15(boss);
  EXPECT_EQ(GetRandomUpTo(1000000), next);
}

TEST_F(BossFifteenTest, IntoTheOrbitWithFourTurretsEachDrawingItsWait) {
  const int shot = CreateObject(OBJ_BULLET_1, 0, 0, 200);
  // 25 is under half of the 52 hit points the boss gets back below. Clock 1 is not a firing beat,
  // so the update shows the phase change alone.
  B().hitPoints = 25;
  Enter(4, 1);
  SeedRandom(kSeed);
  std::vector<int> waits;
  // One draw per turret, in creation order. A draw made elsewhere before or between them would
  // shift the later waits and fail the timer checks.
  for (int i = 0; i < 4; ++i) waits.push_back(GetRandomUpTo(120));
  SeedRandom(kSeed);
  UpdateBoss15(boss);
  EXPECT_NE(gObjectSlots[shot].typeCode, OBJ_BULLET_1);
  EXPECT_EQ(B().state, 5);
  EXPECT_EQ(B().stateTimer, -120);
  EXPECT_EQ(B().hitPoints, 52);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(Timer().save2, 2);
  for (int i = 0; i < 4; ++i) {
    const ObjectSlot* t = SlotAt(gBossWork[1][i]);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->typeCode, OBJ_TURRET) << i;
    EXPECT_EQ(t->state, 50) << i;
    EXPECT_EQ(t->alpha, 200) << i;
    EXPECT_EQ(t->scale, 0.0) << i;
    // Each turret's clock starts 60 frames plus its own wait below 0. A wait of 30, for example,
    // gives -90.
    EXPECT_EQ(t->stateTimer, -waits[i] - 60) << i;
  }
}

TEST_F(BossFifteenTest, OrbitTurretsStopAtTheFirstFailedCreation) {
  // How many objects the phase change makes besides its turrets.
  B().hitPoints = 25;
  Enter(4, 1);
  const int before = OBJECT_SLOT_COUNT - CountOfType(0);
  UpdateBoss15(boss);
  // Used slots are the table size minus those with type code 0. The growth during the phase
  // change, less the four turrets, is what the other new objects need. If usage went from 10 to
  // 20, this would be 6.
  const int staging = OBJECT_SLOT_COUNT - CountOfType(0) - before - 4;
  SetUp();
  gBossWork[1][2] = boss;  // an old entry is not kept
  B().hitPoints = 25;
  Enter(4, 1);
  // The staging and two turrets find room.
  LeaveFree(staging + 2);
  UpdateBoss15(boss);
  EXPECT_EQ(CountOfType(OBJ_TURRET), 2);
  // The turrets come after the other objects, so the third creation is the one that fails. Entries
  // 2 and 3 must read -1, or the orbit would go on to move whatever those slots hold.
  EXPECT_EQ(gBossWork[1][2], -1);
  EXPECT_EQ(gBossWork[1][3], -1);
}

TEST_F(BossFifteenTest, OrbitTurretsStandAQuarterApartAndAGoneOneLeavesItsQuarterEmpty) {
  B().state = 5;
  B().stateTimer = 20;  // base angle 10
  B().timer = 4000;     // r = 4.05 after this frame's step
  std::vector<int> turrets;
  for (int i = 0; i < 4; ++i) {
    turrets.push_back(CreateObject(OBJ_TURRET, 0, 0, 0));
    gBossWork[1][i] = turrets.back();
  }
  gObjectSlots[turrets[2]].typeCode = 0;  // shot down
  UpdateBoss15(boss);
  EXPECT_EQ(B().timer, 4050);
  EXPECT_EQ(gBossWork[1][2], -1);
  const double r = RMul(4050.0, 0.001);
  // Turret i stands at the base angle plus 90 times (i + 1), wrapped at 360. The clock becomes 21
  // and half of it is 10, giving 100, 190, 280 and, from 370, 10.
  const int angles[] = {100, 190, 280, 10};
  for (int j : {0, 1, 3}) {
    const ObjectSlot& t = gObjectSlots[turrets[j]];
    const int a = angles[j];
    // The radius is scaled by 800 for x and by 15 for depth, so at 4.05 the factors are 3240 and
    // 60.75. The expected value repeats the same nesting of real-number helpers, because another
    // order could round differently.
    EXPECT_EQ(t.x, RToInt(RAdd(1280.0, RMul(RMul(gSinTable[a], r), 800.0)))) << j;
    // Height does not follow the angle: turrets 0 and 2 stay 480 above the boss and 1 and 3 stay
    // 480 below.
    EXPECT_EQ(t.y, j % 2 == 0 ? 800 - 480 : 800 + 480) << j;
    int z = RToInt(RSub(400.0, RMul(RMul(gCosTable[a], r), 15.0)));
    EXPECT_EQ(t.z, z < 40 ? 40 : z) << j;
  }
  // The slot taken by something else afterwards is not moved.
  const int other = turrets[2];
  // The lost turret's entry was set to -1 in the previous update. Without that, the orbit would
  // drag along any new object that reuses the slot.
  world_fixture::PlaceObject(other, OBJ_BULLET_1, 5, 5, 5);
  UpdateBoss15(boss);
  EXPECT_EQ(gObjectSlots[other].x, 5);
}

// The radius is kept in thousandths and grows by 50 a frame up to 5000, so from 0 it is full after
// 100 of the 120 waiting frames. The guard drops once the clock is no longer negative. The last
// row, at 301, shows this is not tied to the exact frame of 0.
TEST_F(BossFifteenTest, OrbitRadiusGrowsInTheOpeningWaitAndHoldsAtFive) {
  struct Case {
    int timerBefore, clockBefore, timerAfter;
    int guard;
  } cases[] = {
      {0, -120, 50, GUARD_BOUNCE_BLINK}, {4950, -2, 5000, GUARD_BOUNCE_BLINK},
      {4990, -1, 5000, GUARD_NONE},      {5000, 300, 5000, GUARD_NONE},
  };
  for (const Case& c : cases) {
    B().state = 5;
    B().guard = GUARD_BOUNCE_BLINK;
    B().timer = c.timerBefore;
    B().stateTimer = c.clockBefore;
    UpdateBoss15(boss);
    EXPECT_EQ(B().timer, c.timerAfter) << c.clockBefore;
    EXPECT_EQ(B().stateTimer, c.clockBefore + 1);
    EXPECT_EQ(B().guard, c.guard) << c.clockBefore;
    EXPECT_EQ(B().state, 5);
  }
}

TEST_F(BossFifteenTest, IntoTheRingsOnTheHalfLeftWithEveryTurretGone) {
  B().state = 5;
  B().stateTimer = 0;
  B().timer = 5000;
  B().hitPoints = 25;
  for (int i = 0; i < 4; ++i) gBossWork[1][i] = CreateObject(OBJ_TURRET, 0, 0, 0);
  const int bullet = CreateObject(OBJ_BULLET_4, 0, 0, 200);
  UpdateBoss15(boss);
  EXPECT_EQ(B().state, 6);
  EXPECT_EQ(B().stateTimer, -120);
  // Unlike the change into the orbit, this one does not refill the hit points: they stay at 25.
  EXPECT_EQ(B().hitPoints, 25);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(Timer().save2, 3);
  EXPECT_EQ(CountOfType(OBJ_TURRET), 0);
  EXPECT_NE(gObjectSlots[bullet].typeCode, OBJ_BULLET_4);
  // The radius left by the orbit carries over: the rings start at 5.05.
  for (int i = 0; i < 119; ++i) UpdateBoss15(boss);
  EXPECT_EQ(B().timer, 5000);
  // 119 updates took the clock from -120 to -1 with the radius unchanged. This one reaches 0,
  // where growth starts and the guard drops in the same frame.
  UpdateBoss15(boss);
  EXPECT_EQ(B().timer, 5050);
  EXPECT_EQ(B().guard, GUARD_NONE);
}

// The periods fit 32 minus twice the bullet speed, held at 4 or more: 6 gives 20, 10 gives 12, 14
// gives 4. The radius grows on frames without a ring as well. 10950 becomes 11000 and is kept,
// while 10960 would become 11010 and goes back to 0.
TEST_F(BossFifteenTest, RingsComeEveryPeriodAndRestartAfterEleven) {
  struct Case {
    int bulletSpeed, clock, timerBefore;
    bool ring;
    int timerAfter;
  } cases[] = {
      {6, 20, 5000, true, 5050},  {6, 10, 5000, false, 5050},  // period 20
      {10, 12, 100, true, 150},   {10, 6, 100, false, 150},    // period 12
      {14, 4, 0, true, 50},       {14, 2, 0, false, 50},       // period 4 at 14 and above
      {20, 4, 0, true, 50},       {20, 8, 10950, true, 11000},
      {6, 40, 10960, true, 0},    // past 11 the ring restarts at the middle
  };
  for (const Case& c : cases) {
    gBulletSpeed = c.bulletSpeed;
    Enter(6, c.clock);
    B().timer = c.timerBefore;
    UpdateBoss15(boss);
    const std::string at = std::to_string(c.bulletSpeed) + " clock " + std::to_string(c.clock);
    EXPECT_EQ(B().timer, c.timerAfter) << at;
    const std::vector<int> ring = SlotsOfType(OBJ_TURRET);
    ASSERT_EQ(ring.size(), c.ring ? 8u : 0u) << at;
    // The ring is placed with the radius after this frame's step. In the last row that is 0, so
    // all eight turrets stand at the boss's x and depth.
    const double r = RMul(static_cast<double>(c.timerAfter), 0.001);
    for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
      const ObjectSlot& t = gObjectSlots[ring[i]];
      // The eight turrets are 45 apart, starting one step past the clock's angle, so successive
      // rings are turned against each other. At clock 20 they run 65, 110 and so on, and the last
      // wraps from 380 to 20.
      const int a = (c.clock % 360 + 45 * (i + 1)) % 360;
      EXPECT_EQ(t.x, RToInt(RAdd(1280.0, RMul(RMul(gSinTable[a], r), 800.0)))) << at << " " << i;
      EXPECT_EQ(t.y, 1920) << at;
      const int z = RToInt(RSub(400.0, RMul(RMul(gCosTable[a], r), 15.0)));
      // Depth is held at 40 or more, so the near side of a wide ring is flattened there.
      EXPECT_EQ(t.z, z < 40 ? 40 : z) << at << " " << i;
      EXPECT_EQ(t.state, 65);
      EXPECT_EQ(t.frameBase, 1);
      EXPECT_EQ(t.alpha, 200);
    }
    TakeAll(OBJ_TURRET);
  }
}

TEST_F(BossFifteenTest, ARingStopsAtTheFirstFailedTurret) {
  Enter(6, 20);
  LeaveFree(3);
  UpdateBoss15(boss);
  // Turrets already made are kept when the next one finds no slot, so a ring can be incomplete.
  EXPECT_EQ(CountOfType(OBJ_TURRET), 3);
}

TEST_F(BossFifteenTest, DeathClearsBulletsAndTurretsAndLeavesTheWreck) {
  Enter(6, 20);
  const int turret = CreateObject(OBJ_TURRET, 0, 0, 100);
  const int bullet = CreateObject(OBJ_BULLET_4, 0, 0, 100);
  // Type code 0 stands for the boss being destroyed. The next update then cleans up and returns -1
  // where a living boss returns 0.
  B().typeCode = 0;
  EXPECT_EQ(UpdateBoss15(boss), -1);
  EXPECT_NE(gObjectSlots[turret].typeCode, OBJ_TURRET);
  EXPECT_NE(gObjectSlots[bullet].typeCode, OBJ_BULLET_4);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

TEST_F(BossFifteenTest, HeldWhileThePlayerIsDown) {
  Enter(6, 20);
  gHitState = 2;
  EXPECT_EQ(UpdateBoss15(boss), -1);
  // The stored clock stays at 19, so the ring due at 20 is put off and not skipped.
  EXPECT_EQ(B().stateTimer, 19);
  EXPECT_EQ(CountOfType(OBJ_TURRET), 0);
}

}  // namespace
