// Boss 10 and its first form: the ring shooter's rings while it approaches,
// the companions that stop and break up from the front once it is gone,
// the hand-over to boss 10 with its circle; boss 10's arrival, the line and
// ring of aimed bullets, the decoys and the stream with their draws in
// order, the dashes' afterimages and hazards and the slow triple shots,
// the phase changes, its death, and the boss that comes at once on its
// dashing step and never arrives. The random draws are checked against the
// generator seeded the same way.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/integer.h"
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
using world_fixture::CountOfType;

constexpr uint32_t kSeed = 20261227;

// How an object was sent: velocity, heading and speed.
struct Flight {
  int vx, vy, vz, heading, speed;
  bool operator==(const Flight&) const = default;
};
Flight FlightOf(int slot) {
  const ObjectSlot& s = gObjectSlots[slot];
  return {s.velX, s.velY, s.velZ, s.heading, s.speed};
}
// The flight an object of the type gets when sent from `from` toward `to`
// with the depth step (made and freed again).
Flight FlightToward(int type, int zStep, const BossPoint& from, const BossPoint& to) {
  const int ref = SpawnObjectToward(type, zStep, from.x, from.y, from.z, to.x, to.y, to.z);
  if (ref < 0) return {};
  const Flight f = FlightOf(ref);
  gObjectSlots[ref].typeCode = 0;
  return f;
}

// ---------------------------------------------------------------- first form

class RingShooterTest : public boss_fixture::BossWorldTest {
 protected:
  void SetUp() override {
    BossWorldTest::SetUp();
    StartBossAttack(10, 0);
    leader = CreateObject(OBJ_RING_SHOOTER, 1500, 700, 500);
    ASSERT_GE(leader, 0);
    gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = leader;
    int previous = leader;
    for (int i = 0; i < 4; ++i) {
      companions[i] = CreateObject(OBJ_RING_SHOOTER_COMPANION, 1500, 700, 500);
      ASSERT_GE(companions[i], 0);
      gObjectSlots[companions[i]].save2 = previous;
      gObjectSlots[companions[i]].velX = 30;
      gObjectSlots[companions[i]].speed = 30;
      previous = companions[i];
    }
  }
  ObjectSlot& L() { return gObjectSlots[leader]; }
  ObjectSlot& C(int i) { return gObjectSlots[companions[i]]; }
  // One update of the whole snake, the frame counts advancing as in the
  // update pass.
  void Step() {
    for (int slot : {leader, companions[0], companions[1], companions[2], companions[3]}) {
      gObjectSlots[slot].frameCount += 1;
      UpdateBoss10FirstForm(slot);
    }
  }
  // A destroyed object leaves its slot as UpdateEnemy does: type code 0,
  // the rest of the record as it was.
  static void Destroy(int slot) { gObjectSlots[slot].typeCode = 0; }
  int leader = -1;
  int companions[4] = {-1, -1, -1, -1};
};

TEST_F(RingShooterTest, FiresRingsOnlyWhileApproachingBeyondDepth100) {
  struct Case {
    int velZ, z, frameCount;  // frameCount before the update
    bool fires;
    int frameBase;
  };
  const Case cases[] = {
      {-4, 500, 49, true, 0},  {-4, 500, 50, false, 0}, {-4, 101, 99, true, 0},
      {-4, 100, 99, false, 0}, {0, 500, 49, false, 0},  {4, 500, 49, false, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    L().velZ = c.velZ;
    L().z = c.z;
    L().frameCount = c.frameCount;
    L().frameCount += 1;
    UpdateBoss10FirstForm(leader);
    SCOPED_TRACE("velZ " + std::to_string(c.velZ) + " z " + std::to_string(c.z) + " frame " +
                 std::to_string(c.frameCount + 1));
    EXPECT_EQ(L().frameBase, c.frameBase);
    const std::vector<int> ring = SlotsOfType(OBJ_BULLET_2);
    ASSERT_EQ(ring.size(), c.fires ? 8u : 0u);
    if (!c.fires) continue;
    // The ring opens around the leader's own point, each offset truncated
    // by itself: sin 45 * 500 = 353.55 -> 353, -cos 45 * 500 -> -353.
    const BossPoint from{1500, 700, c.z};
    for (int k = 0; k < 8; ++k) {
      const int a = 45 * k;
      const int dx = static_cast<int>(RMul(gSinTable[a], 500.0));
      const int dy = static_cast<int>(RMul(-gCosTable[a], 500.0));
      ObjectSlot& b = gObjectSlots[ring[k]];
      EXPECT_EQ(b.x, 1500);
      EXPECT_EQ(b.z, c.z);
      const Flight got = FlightOf(ring[k]);
      b.typeCode = 0;
      EXPECT_EQ(got, FlightToward(OBJ_BULLET_2, 6, from, BossPoint{1500 + dx, 700 + dy, 40})) << a;
      b.typeCode = OBJ_BULLET_2;
    }
  }
}

TEST_F(RingShooterTest, ACompanionShotFirstChangesNothingUntilTheLeaderGoes) {
  Destroy(companions[1]);
  for (int i = 0; i < 20; ++i) Step();
  for (int i : {0, 2, 3}) {
    EXPECT_EQ(C(i).timer, 0) << i;
    EXPECT_EQ(C(i).speed, 30) << i;
  }
  // The leader goes: the first companion and the one behind the gap count
  // at once; they go at the 7th update.
  Destroy(leader);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = -1;  // no hand-over in this test
  for (int n = 1; n <= 7; ++n) {
    Step();
    SCOPED_TRACE(n);
    EXPECT_EQ(C(0).timer, n);
    EXPECT_EQ(C(2).timer, n);
    EXPECT_EQ(C(3).timer, 0);
    EXPECT_EQ(C(0).hitPoints, n == 7 ? 0 : 50);
    EXPECT_EQ(C(2).hitPoints, n == 7 ? 0 : 50);
  }
  for (int i : {0, 2, 3}) {
    EXPECT_EQ(C(i).velX, 0);
    EXPECT_EQ(C(i).speed, 0);
    EXPECT_EQ(C(i).scriptIndex, 0);
    EXPECT_EQ(C(i).scriptStep, -1);
    EXPECT_EQ(C(i).scriptWait, 999);
  }
}

TEST_F(RingShooterTest, TheStoppedSnakeFallsApartFromTheFront) {
  // Let UpdateEnemy destroy each companion whose hit points reach 0.
  Destroy(leader);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = -1;
  std::vector<int> goneAt(4, -1);
  for (int f = 1; f <= 40; ++f) {
    for (int i = 0; i < 4; ++i) {
      if (C(i).typeCode != 0 && C(i).hitPoints <= 0) {
        Destroy(companions[i]);
        goneAt[i] = f;
      }
    }
    Step();
  }
  EXPECT_EQ(goneAt, (std::vector<int>{8, 15, 22, 29}));
}

TEST_F(RingShooterTest, TheLeadersEndHandsOverToBossTen) {
  gObjectSlots[CreateObject(OBJ_BULLET_2, 0, 0, 300)].frameCount = 5;
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = 41;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = 42;
  Destroy(leader);
  const RunningAttack zero = Running();
  UpdateBoss10FirstForm(leader);
  ExpectCaptured(zero);
  EXPECT_EQ(CountOfType(OBJ_BULLET_2), 0);  // the rings popped
  const std::vector<int> boss = SlotsOfType(OBJ_BOSS10);
  ASSERT_EQ(boss.size(), 1u);
  const ObjectSlot& b = gObjectSlots[boss[0]];
  EXPECT_EQ(b.x, 1500);
  EXPECT_EQ(b.y, 700);
  EXPECT_EQ(b.z, 500);
  EXPECT_EQ(b.scriptIndex, 26);
  EXPECT_EQ(b.scriptStep, -1);
  EXPECT_EQ(b.scriptWait, 1);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], boss[0]);
  const std::vector<int> circle = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circle.size(), 1u);
  const ObjectSlot& m = gObjectSlots[circle[0]];
  EXPECT_EQ(m.x, 1500);
  EXPECT_EQ(m.z, 500);
  EXPECT_EQ(m.state, boss[0]);
  EXPECT_EQ(m.subState, OBJ_BOSS10);
  EXPECT_EQ(m.spriteSpin, 355);
  EXPECT_EQ(m.save2, 1);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], -1);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], -1);
  // The companions now find no ring shooter and stop.
  Step();
  EXPECT_EQ(C(0).speed, 0);
  EXPECT_EQ(C(0).timer, 1);
}

TEST_F(RingShooterTest, AHandOverWithoutRoomLeavesTheStageEntries) {
  struct Case {
    int freeSlots;  // after the leader's own slot is freed
    int bosses, circles;
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    SetUp();
    gStageWork[STAGE_WORK_ATTACK_BACKDROP] = 41;
    gStageWork[STAGE_WORK_ATTACK_TITLE] = 42;
    world_fixture::FillFreeSlots(OBJ_DEBRIS);
    Destroy(leader);
    if (c.freeSlots == 0) gObjectSlots[leader].typeCode = OBJ_EXPLOSION;  // the slot went to another
    UpdateBoss10FirstForm(leader);
    SCOPED_TRACE(c.freeSlots);
    EXPECT_EQ(CountOfType(OBJ_BOSS10), c.bosses);
    EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), c.circles);
    EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], 41);
    EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], 42);
  }
}

TEST_F(RingShooterTest, ADestroyedCompanionHandsNothingOver) {
  Destroy(companions[2]);
  UpdateBoss10FirstForm(companions[2]);
  EXPECT_EQ(CountOfType(OBJ_BOSS10), 0);
  EXPECT_EQ(Timer().stateTimer, 0);
}

TEST_F(RingShooterTest, NothingAdvancesWhileThePlayerIsDown) {
  gHitState = 2;
  Destroy(leader);
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = -1;
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(C(0).timer, 0);
  EXPECT_EQ(C(0).speed, 30);
  // The hand-over itself is not held.
  SetUp();
  gHitState = 2;
  Destroy(leader);
  UpdateBoss10FirstForm(leader);
  EXPECT_EQ(CountOfType(OBJ_BOSS10), 1);
}

// ---------------------------------------------------------------- boss 10

class BossTenTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    world_fixture::SetSetSize(OBJ_BULLET_6, 40, 20);
    MakeBoss(OBJ_BOSS10, UpdateBoss10, 1280, 900, 400);
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], boss);
  }
  // Boss 10 in an attack state with its clock at `clock`.
  void Enter(int state, int attack, int clock) { EnterAttack(10, attack, state, clock); }
};

TEST_F(BossTenTest, TheArrivalStartsTheLineAndRing) {
  B().state = 1;
  B().frameCount = 77;
  Run(1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(Timer().save1, 10);
  EXPECT_EQ(Timer().save2, 1);
  // No sparks and no circle of its own.
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 0);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
}

TEST_F(BossTenTest, TheLineAndTheRingComeOnTheirBeats) {
  struct Case {
    int clock;  // after the update
    int dx, dy;  // target offset from the aim point
    int variant;
    bool fires;
  };
  // The ring is computed in floating point from the aim point and then
  // truncated: 1000 - 565.69 -> 434 (not 1000 - 565 = 435).
  const Case cases[] = {
      {90, 800, 0, 0, true},    {94, 400, 0, 0, true},     {98, 0, 0, 0, true},
      {102, -400, 0, 0, true},  {106, -800, 0, 0, true},   {120, 0, -800, 1, true},
      {124, 565, -566, 1, true}, {128, 800, 0, 1, true},   {136, 0, 800, 1, true},
      {140, -566, 565, 1, true}, {148, -566, -566, 1, true}, {91, 0, 0, 0, false},
      {110, 0, 0, 0, false},    {150, 0, 0, 0, false},
      // The opening wait: clock 30 would be a ring beat.
      {30, 0, 0, 0, false},     {180, 800, 0, 0, true},
  };
  for (const Case& c : cases) {
    SetUp();
    // One step from the boss's depth to the player's: the velocity is the
    // whole way to the target.
    gBulletSpeed = 360;
    Enter(4, 1, c.clock - 1);
    Run(1);
    SCOPED_TRACE(c.clock);
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_4);
    ASSERT_EQ(shots.size(), c.fires ? 1u : 0u);
    if (!c.fires) continue;
    ObjectSlot& s = gObjectSlots[shots[0]];
    EXPECT_EQ(s.frameBase, c.variant);
    EXPECT_EQ(s.spriteSpin, 0);
    EXPECT_EQ(s.velX, kAim.x + c.dx - 1280);
    EXPECT_EQ(s.velY, kAim.y + c.dy - 900);
    EXPECT_EQ(s.velZ, -360);
  }
}

TEST_F(BossTenTest, HalfHitPointsBringTheDecoys) {
  Enter(4, 1, 70);
  CreateObject(OBJ_BULLET_4, 0, 0, 300);
  B().hitPoints = 25;  // below 52 / 2
  const RunningAttack one = Running();
  Run(1);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 52});
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);
  // 26 is not below half: no change.
  SetUp();
  Enter(4, 1, 70);
  B().hitPoints = 26;
  Run(1);
  EXPECT_EQ(B().state, 4);
}

TEST_F(BossTenTest, DecoysDrawTargetVariantAndSpinInOrder) {
  // u = 62: the first decoy beat after the opening wait of 60.
  Enter(5, 2, 61);
  SeedRandom(kSeed);
  const int ty = GetRandomUpTo(1920);
  const int tx = GetRandomUpTo(2560);
  const int variant = GetRandomUpTo(1);
  const int spin = GetRandomUpTo(9);
  const int next = GetRandomUpTo(1000);
  SeedRandom(kSeed);
  Run(1);
  EXPECT_EQ(B().guard, GUARD_NONE);
  const std::vector<int> decoys = SlotsOfType(OBJ_STEERED_BULLET);
  ASSERT_EQ(decoys.size(), 1u);
  ObjectSlot& d = gObjectSlots[decoys[0]];
  EXPECT_EQ(d.hitClass, HIT_CLASS_NONE);
  EXPECT_EQ(d.frameBase, variant);
  EXPECT_EQ(d.spriteSpin, spin + 1);
  EXPECT_EQ(d.scriptIndex, 51);
  EXPECT_EQ(d.scriptStep, 49);
  EXPECT_EQ(GetRandomUpTo(1000), next);
  const Flight got = FlightOf(decoys[0]);
  d.typeCode = 0;
  EXPECT_EQ(got, FlightToward(OBJ_STEERED_BULLET, 6, Centre(), BossPoint{tx, ty, 36}));
}

TEST_F(BossTenTest, AFailedDecoyDrawsOnlyItsTarget) {
  Enter(5, 2, 63);
  world_fixture::FillFreeSlots(OBJ_DEBRIS);
  SeedRandom(kSeed);
  GetRandomUpTo(1920);
  GetRandomUpTo(2560);
  const int next = GetRandomUpTo(1000);
  SeedRandom(kSeed);
  Run(1);  // clock 64
  EXPECT_EQ(GetRandomUpTo(1000), next);
}

TEST_F(BossTenTest, DecoysAndTheStreamKeepToTheirSpans) {
  struct Case {
    int clock;  // after the update
    int decoys, stream;
  };
  const Case cases[] = {
      {59, 0, 0},  // opening wait
      {60, 0, 0},  {61, 0, 0},  {62, 1, 0},  {178, 1, 0}, {180, 0, 0}, {662, 1, 0},
      {240, 0, 0}, {244, 0, 1}, {245, 0, 0}, {536, 0, 1}, {540, 0, 0}, {844, 0, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    Enter(5, 2, c.clock - 1);
    Run(1);
    SCOPED_TRACE(c.clock);
    EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), c.decoys);
    EXPECT_EQ(CountOfType(OBJ_BULLET_3), c.stream);
    EXPECT_EQ(B().guard, c.clock >= 60 ? GUARD_NONE : GUARD_BOUNCE_BLINK);
    for (int slot : SlotsOfType(OBJ_BULLET_3)) {
      EXPECT_EQ(gObjectSlots[slot].spriteSpin, 5);
      EXPECT_EQ(gObjectSlots[slot].frameBase, 0);
    }
  }
}

TEST_F(BossTenTest, TheDashesAreFoughtOnTheHalfLeft) {
  Enter(5, 2, 100);
  Run(1);  // a title and a backdrop of the decoys
  const int oldTitle = gStageWork[STAGE_WORK_ATTACK_TITLE];
  CreateObject(OBJ_BULLET_3, 0, 0, 300);
  CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  CreateObject(OBJ_BULLET_4, 0, 0, 300);
  gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, 0);
  B().hitPoints = 20;
  const RunningAttack two = Running();
  Run(1);
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 20});
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(B().scriptIndex, 26);
  EXPECT_EQ(B().scriptStep, 29);
  EXPECT_EQ(CountOfType(OBJ_BULLET_3), 0);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 1);
  // The previous title is gone; the new one shows picture 1.
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_NE(gStageWork[STAGE_WORK_ATTACK_TITLE], oldTitle);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 1);
}

TEST_F(BossTenTest, TheDashLeavesAfterimagesOrHazardsByItsSpeed) {
  struct Case {
    int speed, heading;
    bool hazard;
    int angle;
  };
  const Case cases[] = {{2099, 10, false, 0}, {2100, 10, true, 100}, {2200, 300, true, 30}};
  for (const Case& c : cases) {
    SetUp();
    Enter(6, 3, 120);
    B().speed = c.speed;
    B().heading = c.heading;
    B().animFrame = 2;
    B().frameBase = 1;
    B().mirrored = 1;
    Run(1);  // clock 121: no shot beat
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(B().guard, GUARD_NONE);
    EXPECT_EQ(CountOfType(OBJ_BULLET_6), c.hazard ? 1 : 0);
    EXPECT_EQ(CountOfType(OBJ_BOSS_FLASH), c.hazard ? 0 : 1);
    if (c.hazard) {
      const ObjectSlot& h = gObjectSlots[SlotsOfType(OBJ_BULLET_6)[0]];
      EXPECT_EQ(h.x, 1280 - 20);
      EXPECT_EQ(h.y, 900 - 10);
      EXPECT_EQ(h.z, 400);
      EXPECT_EQ(h.animFrames, 14);
      EXPECT_EQ(h.animPeriod, 1);
      EXPECT_EQ(h.animLoop, 0);
      EXPECT_EQ(h.spriteAngle, c.angle);
      // Made in a later slot than the boss's: it steps to frame 0 first.
      EXPECT_EQ(h.animFrame, -1);
    } else {
      const ObjectSlot& f = gObjectSlots[SlotsOfType(OBJ_BOSS_FLASH)[0]];
      EXPECT_EQ(f.x, 1280);
      EXPECT_EQ(f.imageSet, OBJ_BOSS10);
      EXPECT_EQ(f.animFrame, 2);
      EXPECT_EQ(f.frameBase, 1);
      EXPECT_EQ(f.animPeriod, 4);
      EXPECT_EQ(f.mirrored, 1);
    }
  }
  // A hazard in a slot before the boss's shows frame 0 at once.
  SetUp();
  Enter(6, 3, 120);
  B().speed = 2100;
  const int low = boss;
  gObjectSlots[200] = B();
  B().typeCode = 0;
  boss = 200;
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = boss;
  gFreeSlotCursor = 0;
  Run(1);
  const std::vector<int> hazards = SlotsOfType(OBJ_BULLET_6);
  ASSERT_EQ(hazards.size(), 1u);
  EXPECT_EQ(hazards[0], low);
  EXPECT_EQ(gObjectSlots[hazards[0]].animFrame, 0);
}

TEST_F(BossTenTest, DashShotsComeAsATripleOnADrawOfZero) {
  // Find seeds whose first draw of 0..1 is 0 and 1.
  uint32_t seeds[2] = {0, 0};
  bool found[2] = {false, false};
  for (uint32_t s = kSeed; !(found[0] && found[1]); ++s) {
    SeedRandom(s);
    const int r = GetRandomUpTo(1);
    if (!found[r]) {
      seeds[r] = s;
      found[r] = true;
    }
  }
  struct Case {
    int r, bulletSpeed;
    int screenX, screenY;
    int shots;
    int zStep;
  };
  const Case cases[] = {
      // Depth step max(1, speed / 4) + r: the triple is the slower volley.
      {0, 6, 1000, 800, 3, 1},    {1, 6, 1000, 800, 1, 2},     {1, 12, 1000, 800, 1, 4},
      {0, 12, 1000, 800, 3, 3},   {0, 3, 1000, 800, 3, 1},     {1, 3, 1000, 800, 1, 2},
      // Only while it shows strictly inside the screen.
      {0, 6, 0, 800, 0, 0},       {0, 6, 2560, 800, 0, 0},     {0, 6, 1000, 1920, 0, 0},
      {0, 6, 2559, 1919, 3, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    gBulletSpeed = c.bulletSpeed;
    Enter(6, 3, 125);  // clock 126, a multiple of 6
    B().speed = 0;
    B().screenX = c.screenX;
    B().screenY = c.screenY;
    SeedRandom(seeds[c.r]);
    Run(1);
    SCOPED_TRACE("r " + std::to_string(c.r) + " speed " + std::to_string(c.bulletSpeed) + " at " +
                 std::to_string(c.screenX) + "," + std::to_string(c.screenY));
    const std::vector<int> shots = SlotsOfType(OBJ_BULLET_3);
    ASSERT_EQ(static_cast<int>(shots.size()), c.shots);
    const BossPoint from = Centre();
    const BossPoint froms[3] = {from, {from.x + 400, from.y, from.z}, {from.x - 400, from.y, from.z}};
    const BossPoint tos[3] = {kAim, {kAim.x + 400, kAim.y, 40}, {kAim.x - 400, kAim.y, 40}};
    std::vector<Flight> got;
    for (int slot : shots) {
      got.push_back(FlightOf(slot));
      EXPECT_EQ(gObjectSlots[slot].frameBase, 0);
      gObjectSlots[slot].typeCode = 0;
    }
    for (int k = 0; k < c.shots; ++k) {
      EXPECT_EQ(got[k], FlightToward(OBJ_BULLET_3, c.zStep, froms[k], tos[k])) << k;
      EXPECT_EQ(got[k].vz, -c.zStep) << k;
    }
  }
}

TEST_F(BossTenTest, DeathPopsTheBulletsAndTakesTheHazards) {
  Enter(6, 3, 200);
  CreateObject(OBJ_BULLET_3, 0, 0, 300);
  CreateObject(OBJ_BULLET_6, 0, 0, 300);
  CreateObject(OBJ_BULLET_6, 0, 0, 300);
  CreateObject(OBJ_BULLET_4, 0, 0, 300);
  CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  B().typeCode = 0;
  UpdateBoss10(boss);
  EXPECT_EQ(CountOfType(OBJ_BULLET_3), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_6), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_POP), 1);  // the hazards leave no pop
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 1);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 1);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

TEST_F(BossTenTest, HoldsItsAttacksWhileThePlayerIsDown) {
  Enter(6, 3, 200);
  gHitState = 2;
  B().speed = 2200;
  Run(12);
  EXPECT_EQ(B().stateTimer, 200);
  EXPECT_EQ(CountOfType(OBJ_BULLET_6), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_3), 0);
}

TEST_F(BossTenTest, ABossStartedOnItsDashesNeverArrives) {
  // As stage 11's code 50 makes it: script 26 from step 30.
  StartBossScript(boss, 26, 30);
  for (int f = 0; f < 1500 && B().typeCode == OBJ_BOSS10; ++f) world_fixture::UpdatePassFrame();
  ASSERT_EQ(B().typeCode, OBJ_BOSS10);
  EXPECT_EQ(B().state, 0);
  EXPECT_EQ(Timer().save1, 0);  // no attack started
  for (int type : {OBJ_BULLET_2, OBJ_BULLET_3, OBJ_BULLET_4, OBJ_STEERED_BULLET, OBJ_BULLET_6, OBJ_BOSS_FLASH}) {
    EXPECT_EQ(CountOfType(type), 0) << type;
  }
}

}  // namespace
