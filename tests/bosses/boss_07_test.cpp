// Boss 7: the arrival with its sparks, attack 0's side volleys and the
// dashes picked by the generator, the sword swings and their frame timing,
// the fans of attack 1, the turning steered bullets of attack 2, the fans of
// volleys of attack 3, stage 14's sweeps and spiral ring, the phase changes
// between them and the death with its wreck turned about the swing's pivot.
// The dash draws are checked against the generator seeded the same way, and
// the boss's flight to the drawn point through its movement script.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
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
using boss_fixture::kAim;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::SlotsOfType;
using boss_fixture::TakeAll;
using boss_fixture::Velocity;
using boss_fixture::VelocityOf;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;

// A test seeds with this, draws the values it expects, then seeds again so that the boss meets the
// same sequence. The picks are computed in this way and not written out as literals, so the tables
// indexed by a pick stay right under another seed.
constexpr uint32_t kSeed = 20261227;

class BossSevenTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    gCutInMode = 2;
    MakeBoss(OBJ_BOSS07, UpdateBoss07, 1280, 960, 200);
    // The boss must stand in this entry of the boss table before a test drives it. A fatal failure
    // inside SetUp also keeps the test body from running on a boss that was not registered.
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][1], boss);
  }
  // Boss 7 in an attack state with its clocks as given.
  void Enter(int state, int attack, int stateTimer, int frameCount) {
    // The argument order changes here: Enter takes state before attack, EnterAttack takes attack
    // before state.
    EnterAttack(7, attack, state, stateTimer);
    // Run moves both clocks on before the patterns read them, so a test passes one less than the
    // frame it wants: a frameCount of -1 followed by Run(1) is judged at 0. A direct call of
    // UpdateBoss07 moves stateTimer but leaves frameCount where it is.
    B().frameCount = frameCount;
  }
  // Whether the last update started a swing (timer 10 on the first frame).
  bool SwingStarted() const {
    const ObjectSlot& b = gObjectSlots[boss];
    // A zero animPeriod marks a swing in progress, and its first frame counts down from 10. The
    // next update lowers the timer, so this holds for just the one update that began the swing,
    // and the tests can list swings by asking after each Run(1).
    return b.animPeriod == 0 && b.timer == 10 && b.animFrame == 0;
  }
};

// ---------------------------------------------------------------- arrival

TEST_F(BossSevenTest, ArrivalStartsAttackZeroWithFourSparks) {
  B().state = 1;
  // A value other than zero, so that the reset to 0 below is seen to happen.
  B().frameCount = 321;
  UpdateBoss07(boss);
  // Arrival takes two updates: the first moves state 1 to 2 and makes no sparks, the second starts
  // the attack and makes them. Running both before looking would hide that order.
  EXPECT_EQ(B().state, 2);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 0);
  UpdateBoss07(boss);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().scriptIndex, 43);
  EXPECT_EQ(B().scriptStep, 19);
  EXPECT_EQ(B().scriptWait, 1);
  EXPECT_EQ(Timer().save1, 7);
  EXPECT_EQ(Timer().save2, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectArrivalSparks(boss, OBJ_BOSS07));
  for (int s : SlotsOfType(OBJ_ORBITING_SPARKS)) {
    EXPECT_EQ(gObjectSlots[s].x, 1280);
    EXPECT_EQ(gObjectSlots[s].y, 960);
  }
  // Entering and waiting do nothing.
  for (int state : {0, 99}) {
    B().state = state;
    B().stateTimer = 5;
    Run(100);
    EXPECT_EQ(B().state, state);
    EXPECT_EQ(B().stateTimer, 5);
  }
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
}

// ---------------------------------------------------------------- attack 0

TEST_F(BossSevenTest, AttackZeroFiresItsVolleysFromBothSidesAfterSixtyFrames) {
  Enter(4, 0, 0, 7);  // no dash falls in the frames below
  Run(59);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  Run(1);  // clock 60
  // The right-hand volley starts 800 beside the boss. It sends one bullet at the player and four
  // at the corners of a square 280 away on both axes. Results are matched by position, so the
  // order of this table is the firing order.
  const BossPoint right{1280 + 800, 960, 200};
  const Velocity toRight[5] = {
      VelocityToward(OBJ_BULLET_4, 6, right, kAim),
      VelocityToward(OBJ_BULLET_4, 6, right, {kAim.x - 280, kAim.y - 280, 40}),
      VelocityToward(OBJ_BULLET_4, 6, right, {kAim.x + 280, kAim.y - 280, 40}),
      VelocityToward(OBJ_BULLET_4, 6, right, {kAim.x - 280, kAim.y + 280, 40}),
      VelocityToward(OBJ_BULLET_4, 6, right, {kAim.x + 280, kAim.y + 280, 40}),
  };
  std::vector<int> first = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(first.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const ObjectSlot& s = gObjectSlots[first[i]];
    EXPECT_EQ(s.x, right.x) << i;
    EXPECT_EQ(s.frameBase, 0) << i;
    EXPECT_EQ(VelocityOf(first[i]), toRight[i]) << i;
  }
  Run(7);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 5);
  Run(1);  // clock 68
  // The left-hand volley follows eight frames after the right one, at clock 68 against 60. Its
  // five targets form an upright cross with arms of 500 instead of a square, and its bullets carry
  // frameBase 1.
  const BossPoint left{1280 - 800, 960, 200};
  const BossPoint toLeft[5] = {kAim, {kAim.x, kAim.y - 500, 40}, {kAim.x, kAim.y + 500, 40},
                               {kAim.x - 500, kAim.y, 40}, {kAim.x + 500, kAim.y, 40}};
  int k = 0;
  for (int s : SlotsOfType(OBJ_BULLET_4)) {
    // The five bullets from the right are still in the table, so they are passed over by their
    // frameBase of 0. The bound on k below protects the index into toLeft if too many were fired.
    if (gObjectSlots[s].frameBase != 1) continue;
    ASSERT_LT(k, 5);
    EXPECT_EQ(gObjectSlots[s].x, left.x);
    EXPECT_EQ(VelocityOf(s), VelocityToward(OBJ_BULLET_4, 6, left, toLeft[k])) << k;
    ++k;
  }
  EXPECT_EQ(k, 5);
  // Every 30 frames the pair again.
  Run(30);
  // Starting from clock 0, volleys fall at 60, 68, 90 and 98, five bullets each. The frame count
  // runs from 7 to 105 meanwhile: it meets 60 at clock 53, still inside the opening, and would
  // next reach 120 at clock 113, so no dash interrupts them.
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 20);
  EXPECT_EQ(B().state, 4);
}

// The seeded generator picks every dash: its target beside or above the
// player, its entry in script 43, and the flight that follows.
TEST_F(BossSevenTest, DashesFollowTheDrawsOnePerSixtyFrames) {
  // The three tables share the drawn number as index. Picks 0 and 1 aim 400 above the player and
  // 160 to the left or right; picks 2 and 3 aim level with the player and 400 to the side.
  static const int kDX[4] = {-160, 160, -400, 400};
  static const int kDY[4] = {-400, -400, 0, 0};
  static const int kStep[4] = {40, 55, 70, 85};
  SeedRandom(kSeed);
  int picks[6];
  for (int& p : picks) p = GetRandomUpTo(3);
  SeedRandom(kSeed);

  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    // Back from the last dash: 60 frames of the clock, the pattern clock at
    // a multiple of 60 on the 60th.
    Enter(4, 0, 0, 60 * n);
    // The start point shifts with each round, up to (1780, 710) in the last, so a heading or speed
    // left over from an earlier dash would not match the new expectation.
    B().x = 1280 + 100 * n;
    B().y = 960 - 50 * n;
    B().z = 200;
    Run(59);
    EXPECT_EQ(B().state, 4);
    Run(1);
    ASSERT_EQ(B().state, 3);
    const int p = picks[n];
    int vz = 0, heading = 0, speed = 0;
    ASSERT_EQ(ComputePolarStepVelocity(6, B().x, B().y, 200, kAim.x + kDX[p], kAim.y + kDY[p], 40, vz,
                                       heading, speed),
              0);
    // Sideways motion is held as heading and speed, with the plain x and y velocities at zero.
    // Only the depth velocity is given directly.
    EXPECT_EQ(B().velX, 0);
    EXPECT_EQ(B().velY, 0);
    EXPECT_EQ(B().velZ, vz);
    EXPECT_EQ(B().heading, heading);
    EXPECT_EQ(B().speed, speed);
    EXPECT_EQ(B().scriptIndex, 43);
    // The stored step is one below the script entry and the wait is 1, so pick 2, whose entry is
    // 70, shows 69 here.
    EXPECT_EQ(B().scriptStep, kStep[p] - 1);
    EXPECT_EQ(B().scriptWait, 1);
  }
  // Six dashes drew six numbers and nothing else.
  const int next = GetRandomUpTo(1000000);
  SeedRandom(kSeed);
  for (int i = 0; i < 6; ++i) GetRandomUpTo(3);
  EXPECT_EQ(GetRandomUpTo(1000000), next);
}

// Through the update pass: the movement script carries the boss to the
// drawn point on the player's plane, swings and brings it back to attack 0.
TEST_F(BossSevenTest, TheDashFliesToTheDrawnPointAndBack) {
  SeedRandom(kSeed);
  const int pick = GetRandomUpTo(3);
  SeedRandom(kSeed);
  static const int kDX[4] = {-160, 160, -400, 400};
  static const int kDY[4] = {-400, -400, 0, 0};
  Enter(4, 0, 59, 59);
  B().scriptIndex = 43;
  B().scriptStep = 20;
  // The long wait and the zeroed velocities hold the boss still, so the motion seen below comes
  // from the dash, which replaces the script position when both clocks reach 60.
  B().scriptWait = 999;
  B().velX = B().velY = B().velZ = 0;
  B().speed = 0;
  world_fixture::UpdatePassFrame();
  ASSERT_EQ(B().state, 3);
  int flashes = 0;
  bool swung = false;
  int reachedX = 0, reachedY = 0;
  // The limit of 600 passes ends the loop if the script fails to hand the boss back, and the
  // checks after it then report the state.
  for (int f = 0; f < 600 && B().state == 3; ++f) {
    const int before = CountOfType(OBJ_BOSS07_FLASH);
    world_fixture::UpdatePassFrame();
    if (B().typeCode != OBJ_BOSS07) break;
    // This counts passes in which the number of flashes rose. When an old flash goes in the same
    // pass as a new one appears the number stays level, so the total is a lower bound and is
    // tested only against a minimum.
    if (CountOfType(OBJ_BOSS07_FLASH) > before) ++flashes;
    if (B().z <= 40 && !swung) {
      // Overwritten on each pass at the player's depth until the swing has been seen. The flag is
      // set further down, so the pass in which the swing appears is still recorded and the last
      // value is the place where the boss struck.
      reachedX = B().x;
      reachedY = B().y;
    }
    // The swing belongs to the pick: base 4 for pick 0, 8 for 1, 12 for 2 and 16 for 3.
    if (B().animPeriod == 0 && B().frameBase == 4 * (pick + 1)) swung = true;
    if (B().state == 3) {
      // The clock is held at zero through the dash, so attack 0 resumes with a full 60-frame
      // opening. The state is tested first because the last pass may already have handed control
      // back.
      EXPECT_EQ(B().stateTimer, 0);
    }
  }
  ASSERT_EQ(B().typeCode, OBJ_BOSS07);
  EXPECT_EQ(B().state, 4);  // set by the script at depth 200
  EXPECT_EQ(B().z, 200);
  EXPECT_TRUE(swung);
  EXPECT_GT(flashes, 10);
  // Within a step's rounding of the drawn point.
  EXPECT_NEAR(reachedX, kAim.x + kDX[pick], 40);
  EXPECT_NEAR(reachedY, kAim.y + kDY[pick], 40);
}

TEST_F(BossSevenTest, TheDashCopiesTheBossIntoFadingFlashes) {
  Enter(3, 0, 45, 0);
  B().frameBase = 8;
  B().animFrame = 2;
  B().animPeriod = 0;
  // Fifty frames outlast the three updates, so the swing stays on frame 2 and the copied pose can
  // be compared with fixed numbers.
  B().timer = 50;
  Run(3);
  EXPECT_EQ(B().stateTimer, 0);
  const std::vector<int> flashes = SlotsOfType(OBJ_BOSS07_FLASH);
  ASSERT_EQ(flashes.size(), 3u);
  const ObjectSlot& f = gObjectSlots[flashes[0]];
  EXPECT_EQ(f.x, B().x);
  EXPECT_EQ(f.z, B().z);
  EXPECT_EQ(f.frameBase, 8);
  EXPECT_EQ(f.animFrame, 2);
  EXPECT_EQ(f.animPeriod, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
}

// At the player's depth no dash can start: the draw is made, the dash and
// the phase test wait for the next frame.
TEST_F(BossSevenTest, ARefusedDashHoldsThePhaseTestForAFrame) {
  Enter(4, 0, 59, 59);
  B().z = 40;
  // Ten is below half of 34, so the phase test would pass at once if it were reached. That the
  // state stays 4 for this frame shows that a due dash is handled first and ends the frame's work
  // even when it cannot start.
  B().hitPoints = 10;
  SeedRandom(kSeed);
  Run(1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().hitPoints, 10);
  EXPECT_EQ(B().scriptIndex, 1);
  Run(1);
  EXPECT_EQ(B().state, 5);
  // One number was drawn.
  const int next = GetRandomUpTo(1000000);
  SeedRandom(kSeed);
  GetRandomUpTo(3);
  EXPECT_EQ(GetRandomUpTo(1000000), next);
}

TEST_F(BossSevenTest, AttackZeroChangesIntoAttackOneWithoutStaging) {
  Enter(4, 0, 59, 7);
  B().hitPoints = 17;  // half of 34 is not below half
  Run(1);
  EXPECT_EQ(B().state, 4);
  ASSERT_EQ(CountOfType(OBJ_BULLET_4), 5);
  // A bullet of the next attack's kind is planted to show that the change clears attack 0's own
  // bullets and leaves this one alone.
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  B().hitPoints = 16;
  // Taken before the update that ends the attack, because the change replaces the running attack's
  // values with those of the next one.
  const RunningAttack zero = Running();
  Run(1);
  ExpectPhaseChange(zero, {.attack = 1, .state = 5, .hitPoints = 34});
  // With 23 frames counted at clock 0, the 60-frame opening ends at frame 83, seven frames before
  // attack 1's first swing at frame 90.
  EXPECT_EQ(B().frameCount, 23);
  EXPECT_EQ(B().scriptIndex, 43);
  EXPECT_EQ(B().scriptStep, 22);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 1);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], -1);
}

// ---------------------------------------------------------------- swings

struct SwingCase {
  // Bases 4, 8, 12 and 16 are swings of four frames shown for 10, 4, 4 and 60 updates. Bases 0 and
  // 20 have a single timed frame of 10.
  int frameBase;
  int state;
  std::vector<int> durations;  // frames shown per swing frame
  // What the animation returns to depends on the state. States 10 and 11 settle on base 12 with
  // one frame and a period of 60; the other states tried go back to base 0 with four frames and a
  // period of 4.
  int endFrameBase, endFrames, endPeriod;
};

TEST_F(BossSevenTest, SwingFramesLastTheirTimesThenTheAnimationResumes) {
  const SwingCase cases[] = {
      {4, 0, {10, 4, 4, 60}, 0, 4, 4},   {8, 8, {10, 4, 4, 60}, 0, 4, 4},
      {12, 0, {10, 4, 4, 60}, 0, 4, 4},  {16, 99, {10, 4, 4, 60}, 0, 4, 4},
      {0, 0, {10}, 0, 4, 4},             {20, 0, {10}, 0, 4, 4},
      {12, 10, {10, 4, 4, 60}, 12, 1, 60}, {16, 11, {10, 4, 4, 60}, 12, 1, 60},
  };
  for (const SwingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "frameBase " << c.frameBase << " state " << c.state);
    B().state = c.state;
    // Far below the end of the opening, so no attack can start a new swing and restart the timer
    // during the measurement.
    B().stateTimer = -100000;  // no pattern of the state falls in these frames
    B().animFrames = 4;
    B().animFrame = 0;
    B().frameBase = c.frameBase;
    B().animPeriod = 0;
    B().timer = 10;
    std::vector<int> shown;  // the frame after each update
    for (int i = 0; i < 100 && B().animPeriod == 0; ++i) {
      // The frame is noted before the update, so the starting frame counts in full. The longest
      // swing takes 10 + 4 + 4 + 60 = 78 updates, inside the limit of 100.
      shown.push_back(B().animFrame);
      Run(1);
    }
    std::vector<int> durations;
    for (size_t i = 0; i < shown.size(); ++i) {
      // A new entry is opened whenever the shown frame differs from the one before, which turns
      // the list of frames into the length of each stretch.
      if (i == 0 || shown[i] != shown[i - 1]) durations.push_back(0);
      durations.back() += 1;
    }
    EXPECT_EQ(durations, c.durations);
    EXPECT_EQ(B().animFrame, 0);
    EXPECT_EQ(B().frameBase, c.endFrameBase);
    EXPECT_EQ(B().animFrames, c.endFrames);
    EXPECT_EQ(B().animPeriod, c.endPeriod);
  }
}

// ---------------------------------------------------------------- attack 1

TEST_F(BossSevenTest, AttackOneSwingsAndFiresFansFromBothSides) {
  Enter(5, 1, 0, 23);
  Run(36);  // frameCount 59: the opening still runs
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_FALSE(SwingStarted());
  Run(24);  // frameCount 83, clock 60
  EXPECT_EQ(B().guard, GUARD_NONE);
  Run(37);  // frameCount 120: on the way the swing and fan of 90 and 100
  // A fan follows its swing by ten frames, so the swing at 90 gives the nine bullets of frame 100,
  // and the swing just begun at 120 has fired nothing yet. They are taken away so that the next
  // fan can be counted alone.
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 9);
  TakeAll(OBJ_BULLET_5);
  EXPECT_TRUE(SwingStarted());
  EXPECT_EQ(B().frameBase, 12);
  Run(9);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  Run(1);  // frameCount 130
  std::vector<int> fan = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(fan.size(), 9u);
  const BossPoint c = Centre();
  for (int k = 0; k < 9; ++k) {
    const ObjectSlot& s = gObjectSlots[fan[k]];
    // The end bullets have their own pictures and the seven between share one. Targets run from
    // 1200 left of the player to 1200 right in steps of 300, so k = 4 goes straight at the player.
    EXPECT_EQ(s.frameBase, k == 0 ? 0 : (k == 8 ? 2 : 1)) << k;
    EXPECT_EQ(VelocityOf(fan[k]), VelocityToward(OBJ_BULLET_5, 6, c, {kAim.x - 1200 + 300 * k, kAim.y, 40}))
        << k;
  }
  TakeAll(OBJ_BULLET_5);
  Run(20);  // frameCount 150
  EXPECT_TRUE(SwingStarted());
  EXPECT_EQ(B().frameBase, 16);
  Run(10);
  fan = SlotsOfType(OBJ_BULLET_5);
  ASSERT_EQ(fan.size(), 9u);
  for (int k = 0; k < 9; ++k) {
    // The fan of frame 160 is laid from right to left, with variants 5, 4 and 3 in place of 0, 1
    // and 2.
    EXPECT_EQ(gObjectSlots[fan[k]].frameBase, k == 0 ? 5 : (k == 8 ? 3 : 4)) << k;
    EXPECT_EQ(VelocityOf(fan[k]), VelocityToward(OBJ_BULLET_5, 6, c, {kAim.x + 1200 - 300 * k, kAim.y, 40}))
        << k;
  }
}

TEST_F(BossSevenTest, AttacksOneAndTwoEndInFullPhaseChanges) {
  Enter(5, 1, 0, 23);
  CreateObject(OBJ_BULLET_5, 0, 0, 300);
  CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  B().hitPoints = 16;
  const RunningAttack one = Running();
  Run(1);
  ExpectPhaseChange(one, {.attack = 2, .state = 6, .hitPoints = 34});
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  // A change removes the bullets of the attack that ends. The steered one belongs to attack 2, so
  // it outlives this change and goes with the next.
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 1);
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& m = gObjectSlots[circles[0]];
  // One step deeper than the boss at 200. The circle also stores the boss's slot and type in state
  // and subState, which ties it to this boss.
  EXPECT_EQ(m.z, 201);
  EXPECT_EQ(m.frameBase, 1);
  EXPECT_EQ(m.scale, 5.0);
  EXPECT_EQ(m.spriteSpin, 2);
  EXPECT_EQ(m.state, boss);
  EXPECT_EQ(m.subState, OBJ_BOSS07);
  const int firstBackdrop = gStageWork[STAGE_WORK_ATTACK_BACKDROP];
  const int firstTitle = gStageWork[STAGE_WORK_ATTACK_TITLE];
  ASSERT_GE(firstBackdrop, 0);
  ASSERT_GE(firstTitle, 0);
  EXPECT_EQ(gObjectSlots[firstTitle].frameBase, 0);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 1);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);

  // Attack 2 into 3: fought on the half that is left, no new circle.
  B().hitPoints = 16;
  // The backdrop and title of attack 2 are still up at this point. The counts of one after the
  // change show that they are replaced and do not pile up, while the circle is kept.
  const RunningAttack two = Running();
  Run(1);
  ExpectPhaseChange(two, {.attack = 3, .state = 8, .hitPoints = 16});
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 1);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 2);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 2);
  EXPECT_EQ(CountOfType(OBJ_BURST_RING), 2);
  // Attack 3 has no phase test.
  B().hitPoints = 1;
  Run(200);
  EXPECT_EQ(B().state, 8);
}

// ---------------------------------------------------------------- attack 2

struct PeriodCase {
  int bulletSpeed;
  int period;
};

TEST_F(BossSevenTest, AttackTwoPeriodHasAFloorOfTwentyTwo) {
  // The period is 80 less five frames per point of bullet speed, held at 22 or more: speed 11
  // gives 25, and speed 12 would give 20 and gets 22.
  const PeriodCase cases[] = {{0, 80}, {6, 50}, {11, 25}, {12, 22}, {20, 22}};
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.bulletSpeed);
    gBulletSpeed = c.bulletSpeed;
    Enter(6, 2, 60, 0);
    std::vector<int> swings;
    for (int f = 1; f <= 2 * c.period; ++f) {
      Run(1);
      if (SwingStarted()) swings.push_back(B().frameCount);
    }
    // One swing falls at half the period and one at its end. The half is rounded down, so a period
    // of 25 swings at 12, 25, 37 and 50.
    EXPECT_EQ(swings, (std::vector<int>{c.period / 2, c.period, c.period + c.period / 2, 2 * c.period}));
    TakeAll(OBJ_STEERED_BULLET);
  }
}

TEST_F(BossSevenTest, AttackTwoVolleysHaveOneBulletPerDepthStep) {
  for (int speed : {0, 1, 6}) {
    SCOPED_TRACE(speed);
    gBulletSpeed = speed;
    Enter(6, 2, 60, 9);
    Run(1);  // frameCount 10
    const std::vector<int> out = SlotsOfType(OBJ_STEERED_BULLET);
    ASSERT_EQ(static_cast<int>(out.size()), speed);
    const BossPoint c = Centre();
    for (int i = 0; i < speed; ++i) {
      const ObjectSlot& s = gObjectSlots[out[i]];
      // The bullets of a volley share one target and differ in depth step, from the bullet speed
      // down to 1, so speed 0 fires none. The target's x is the player's mirrored about 5120, far
      // to the right; the return volley mirrors it about -2560.
      EXPECT_EQ(VelocityOf(out[i]), VelocityToward(OBJ_STEERED_BULLET, speed - i, c, {10240 - kAim.x, kAim.y, 40}))
          << i;
      EXPECT_EQ(s.frameBase, 0);
      EXPECT_EQ(s.scriptIndex, 23);
      EXPECT_EQ(s.scriptStep, 89);
    }
    TakeAll(OBJ_STEERED_BULLET);
    const int p = speed == 0 ? 80 : (speed == 1 ? 75 : 50);
    // Volleys come ten frames after their swings. For speed 1 the period is 75, half of it rounds
    // down to 37, and the second volley is due at frame 47.
    Run(p / 2);  // frameCount p/2 + 10
    const std::vector<int> back = SlotsOfType(OBJ_STEERED_BULLET);
    ASSERT_EQ(static_cast<int>(back.size()), speed);
    for (int i = 0; i < speed; ++i) {
      EXPECT_EQ(VelocityOf(back[i]), VelocityToward(OBJ_STEERED_BULLET, speed - i, c, {-5120 - kAim.x, kAim.y, 40}))
          << i;
      EXPECT_EQ(gObjectSlots[back[i]].frameBase, 1);
      EXPECT_EQ(gObjectSlots[back[i]].scriptStep, 94);
    }
    TakeAll(OBJ_STEERED_BULLET);
  }
}

// ---------------------------------------------------------------- attack 3

TEST_F(BossSevenTest, AttackThreeFansVolleysUnderItsSwings) {
  // Here the period is 160 less ten frames per point of bullet speed, with the same floor of 22:
  // speed 13 gives 30, and speed 14 would give 20.
  const PeriodCase periods[] = {{6, 100}, {13, 30}, {14, 22}, {30, 22}};
  for (const PeriodCase& c : periods) {
    SCOPED_TRACE(c.bulletSpeed);
    gBulletSpeed = c.bulletSpeed;
    Enter(8, 3, 60, 0);
    std::vector<int> swings;
    for (int f = 1; f <= c.period; ++f) {
      Run(1);
      if (SwingStarted()) swings.push_back(B().frameBase);
    }
    EXPECT_EQ(swings, (std::vector<int>{8, 4}));
    TakeAll(OBJ_BULLET_4);
  }
  // A volley holds one bullet per depth step from the bullet speed down to
  // 2, or one bullet with the speed's step when that is below 2.
  struct VolleyCase {
    int bulletSpeed, perVolley;
  };
  for (const VolleyCase& v : {VolleyCase{6, 5}, VolleyCase{2, 1}, VolleyCase{1, 1}}) {
    SCOPED_TRACE(v.bulletSpeed);
    gBulletSpeed = v.bulletSpeed;
    Enter(8, 3, 60, -1);
    Run(1);  // frameCount 0
    EXPECT_EQ(B().frameBase, 4);
    const std::vector<int> out = SlotsOfType(OBJ_BULLET_4);
    ASSERT_EQ(static_cast<int>(out.size()), 7 * v.perVolley);
    const BossPoint c = Centre();
    for (int volley = 0; volley < 7; ++volley) {
      // The volleys are made from right to left, so the first one found is n = 6, aimed 1200 right
      // of the player with frameBase 7.
      const int n = 6 - volley;
      const int first = out[volley * v.perVolley];
      const ObjectSlot& s = gObjectSlots[first];
      EXPECT_EQ(s.frameBase, n + 1) << volley;
      EXPECT_EQ(s.spriteSpin, 10) << volley;
      EXPECT_EQ(VelocityOf(first),
                VelocityToward(OBJ_BULLET_4, v.bulletSpeed, c, {kAim.x - 1200 + 400 * n, kAim.y, 40}))
          << volley;
    }
    TakeAll(OBJ_BULLET_4);
  }
  // At half the period the fan runs the other way.
  gBulletSpeed = 6;
  Enter(8, 3, 60, 49);
  Run(1);
  EXPECT_EQ(B().frameBase, 8);
  const std::vector<int> out = SlotsOfType(OBJ_BULLET_4);
  ASSERT_EQ(out.size(), 35u);
  const BossPoint c = Centre();
  for (int i = 0; i < 7; ++i) {
    // The bases again run from 7 down to 1 in firing order, but this fan starts on the left. Speed
    // 6 puts five bullets in a volley, so every fifth slot begins a new one.
    EXPECT_EQ(gObjectSlots[out[5 * i]].frameBase, 7 - i);
    EXPECT_EQ(VelocityOf(out[5 * i]), VelocityToward(OBJ_BULLET_4, 6, c, {kAim.x - 1200 + 400 * i, kAim.y, 40}));
  }
}

// ---------------------------------------------------------------- stage 14

TEST_F(BossSevenTest, AttackFourSweepsAimedBulletsAcrossTheField) {
  Enter(10, 4, 0, 0);
  B().guard = GUARD_NONE;  // cleared by the script that set the state
  Run(40);
  EXPECT_TRUE(SwingStarted());
  EXPECT_EQ(B().frameBase, 16);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  Run(40);  // clock 80: on the way the sweep back from the right
  EXPECT_TRUE(SwingStarted());
  EXPECT_EQ(B().frameBase, 12);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 7);
  TakeAll(OBJ_BULLET_4);
  static const int kD[7] = {-1920, -1280, -640, 0, 640, 1280, 1920};
  std::vector<int> xs;
  std::vector<int> variants;
  // Bullets stay in the table while the sweep goes on, so a slot number is enough to tell a new
  // bullet from one already checked. Removing them inside the loop would let a slot be used again
  // and its new bullet be missed.
  std::vector<bool> seen(OBJECT_SLOT_COUNT, false);
  for (int t = 81; t <= 160; ++t) {
    Run(1);
    int made = 0;
    for (int s : SlotsOfType(OBJ_BULLET_4)) {
      if (seen[s]) continue;
      seen[s] = true;
      ++made;
      xs.push_back(gObjectSlots[s].x - 1280);
      variants.push_back(gObjectSlots[s].frameBase);
      EXPECT_EQ(VelocityOf(s), VelocityToward(OBJ_BULLET_4, 6, {gObjectSlots[s].x, 960, 200}, kAim));
    }
    const int k = SafeMod(t, 80);
    // Each half of the 80-frame cycle fires seven times, four frames apart: at 10 to 34 going
    // right and at 50 to 74 coming back. The first sweep has variant 0, the return variant 1.
    const bool due = (k >= 10 && k <= 34 && k % 4 == 2) || (k >= 50 && k <= 74 && k % 4 == 2);
    EXPECT_EQ(made, due ? 1 : 0) << t;
  }
  std::vector<int> expectedX(kD, kD + 7);
  for (int i = 6; i >= 0; --i) expectedX.push_back(kD[i]);
  EXPECT_EQ(xs, expectedX);
  EXPECT_EQ(variants, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(B().guard, GUARD_NONE);
}

TEST_F(BossSevenTest, AttackFourChangesIntoTheSpiralKeepingTheOldStaging) {
  Enter(10, 4, 0, 0);
  B().maxHitPoints = 25;
  // Half is taken in whole numbers, 12 for a maximum of 25, and the test is for less than that, so
  // 12 holds and 11 changes.
  B().hitPoints = 12;  // not below half of 25
  Run(1);
  EXPECT_EQ(B().state, 10);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
  gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, 0);
  CreateObject(OBJ_BULLET_4, 0, 0, 300);
  B().hitPoints = 11;
  Run(1);
  EXPECT_EQ(B().state, 11);
  EXPECT_EQ(B().hitPoints, 11);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(Timer().save2, 5);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 1);
  // Two, because the old backdrop and title stay in the table while the stage entries move on to
  // the new ones. Hit points are also carried over at 11 and not refilled.
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 2);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 2);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 2);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  // The spiral waits 60 frames, guarded.
  Run(60);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().guard, GUARD_NONE);
  EXPECT_TRUE(SwingStarted());
  EXPECT_EQ(B().frameBase, 12);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
}

// Ten rings of eight bullets in every 40 frames, each turned and drawn in
// from the one before; the bullets aim at the player less an eighth of
// their offset.
TEST_F(BossSevenTest, AttackFiveClosesASpiralRing) {
  for (int speed : {6, 1}) {
    SCOPED_TRACE(speed);
    gBulletSpeed = speed;
    // Half the bullet speed but at least 1, since speed 1 would halve to 0 and leave the bullets
    // without depth motion.
    const int zStep = speed / 2 > 1 ? speed / 2 : 1;
    Enter(11, 5, 0, 1);
    B().guard = GUARD_NONE;
    Run(9);
    EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
    const BossPoint c = Centre();
    for (int ring = 0; ring < 10; ++ring) {
      SCOPED_TRACE(ring);
      Run(1);
      const std::vector<int> out = SlotsOfType(OBJ_BULLET_4);
      ASSERT_EQ(out.size(), 8u);
      // The offset of a ring's first bullet starts at (0, -2400) and changes by (-240, 240) per
      // ring, ending at (-2160, -240) on the tenth. The other seven are this offset turned in
      // steps of 45 degrees.
      const int rx = -240 * ring;
      const int ry = -2400 + 240 * ring;
      for (int i = 0; i < 8; ++i) {
        int ox = 0, oy = 0;
        RotateVector(rx, ry, 45 * i, ox, oy);
        const ObjectSlot& s = gObjectSlots[out[i]];
        EXPECT_EQ(s.x, c.x + ox) << i;
        EXPECT_EQ(s.y, c.y + oy) << i;
        EXPECT_EQ(s.frameBase, 0);
        EXPECT_EQ(VelocityOf(out[i]),
                  VelocityToward(OBJ_BULLET_4, zStep, {c.x + ox, c.y + oy, c.z},
                                 {kAim.x - ox / 8, kAim.y - oy / 8, 40}))
            << i;
      }
      TakeAll(OBJ_BULLET_4);
    }
    Run(30);  // clock 20..49
    EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
    Run(1);  // clock 50: the next series
    EXPECT_EQ(CountOfType(OBJ_BULLET_4), 8);
    // The saved point is already the start of the following ring: ring 0 of the new series has
    // fired, so it has moved by -240 in x and +240 in y.
    EXPECT_EQ(B().save0, c.x - 240);
    EXPECT_EQ(B().save1, c.y - 2400 + 240);
    TakeAll(OBJ_BULLET_4);
  }
}

// ---------------------------------------------------------------- death and holds

struct WreckCase {
  int frameBase, animFrame;
  int centreX, centreY;  // of image set 153 afterwards
};

TEST_F(BossSevenTest, DeathLeavesAWreckTurnedAboutTheSwingPivot) {
  // The pivot goes by base and frame together. Swings 4 and 8 use (216, 520) on frame 1 and (216,
  // 312) on frame 2; swings 12 and 16 use (456, 288) on the frames tried; bases 0 and 20 keep the
  // centre they had.
  const WreckCase cases[] = {
      {4, 1, 216, 520}, {8, 1, 216, 520}, {4, 2, 216, 312}, {8, 2, 216, 312},
      {12, 0, 456, 288}, {16, 3, 456, 288}, {0, 2, 11, 22}, {20, 0, 11, 22},
  };
  for (const WreckCase& w : cases) {
    SCOPED_TRACE(testing::Message() << w.frameBase << "+" << w.animFrame);
    // The death writes to the image set shared by the boss's type, so the centre is put back for
    // each case. Otherwise the last two rows would find the pivot of the swing before them.
    gImageSets[OBJ_BOSS07].centreX = 11;
    gImageSets[OBJ_BOSS07].centreY = 22;
    ClearObjectsExcept(gAttackTimerSlot);
    boss = CreateObject(OBJ_BOSS07, 1280, 960, 200);
    ASSERT_GE(boss, 0);
    Enter(8, 3, 100, 5);
    B().frameBase = w.frameBase;
    B().animFrame = w.animFrame;
    B().animPeriod = 0;
    B().spriteAngle = 30;
    gStageWork[STAGE_WORK_ATTACK_BACKDROP] = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
    gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, 2);
    for (int type : {OBJ_BULLET_1, OBJ_BULLET_4, OBJ_BULLET_5, OBJ_STEERED_BULLET}) {
      CreateObject(type, 0, 0, 300);
    }
    B().typeCode = 0;  // shot down by the enemy step
    const RunningAttack three = Running();
    EXPECT_EQ(UpdateBoss07(boss), -1);
    ExpectCaptured(three);
    EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
    EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
    EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
    EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
    EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
    EXPECT_EQ(CountOfType(OBJ_BULLET_5), 1);
    EXPECT_EQ(CountOfType(OBJ_BULLET_POP), 1);  // only the 113 pops
    const std::vector<int> wrecks = SlotsOfType(OBJ_BOSS_WRECK);
    ASSERT_EQ(wrecks.size(), 1u);
    const ObjectSlot& wr = gObjectSlots[wrecks[0]];
    EXPECT_EQ(wr.frameBase, w.frameBase);
    EXPECT_EQ(wr.animPeriod, 0);
    EXPECT_EQ(wr.spriteAngle, 30);
    EXPECT_EQ(gImageSets[OBJ_BOSS07].centreX, w.centreX);
    EXPECT_EQ(gImageSets[OBJ_BOSS07].centreY, w.centreY);
    // The capture pays into the score, so it is cleared to let the next case be measured from
    // zero.
    gScore = 0;
  }
}

TEST_F(BossSevenTest, NothingAdvancesWhileThePlayerIsDown) {
  // Frame 30 is one on which attack 1 swings, and a direct call does not move the frame count. The
  // same swing is therefore due in both calls below, and the hold alone decides whether it starts.
  Enter(5, 1, 70, 30);
  B().animPeriod = 0;
  B().timer = 5;
  gHitState = 2;
  EXPECT_EQ(UpdateBoss07(boss), -1);
  EXPECT_EQ(B().stateTimer, 70);
  EXPECT_EQ(B().timer, 5);
  EXPECT_FALSE(SwingStarted());
  gHitState = 0;
  EXPECT_EQ(UpdateBoss07(boss), 0);
  EXPECT_EQ(B().stateTimer, 71);
  EXPECT_TRUE(SwingStarted());
}

// With a full table every attack goes on without the objects it could not
// make, and the phase changes leave no backdrop or title behind.
TEST_F(BossSevenTest, AFullTableLosesOnlyTheObjects) {
  world_fixture::FillFreeSlots(OBJ_DEBRIS);
  const int filled = CountOfType(OBJ_DEBRIS);
  Enter(4, 0, 59, 59);
  Run(1);  // volleys and a dash
  EXPECT_EQ(B().state, 3);
  Run(5);  // flashes
  // Set by hand because Run updates the boss without its movement script, which is what would
  // bring it back from the dash.
  B().state = 4;
  B().stateTimer = 60;
  B().hitPoints = 10;
  Run(1);
  EXPECT_EQ(B().state, 5);
  for (int state : {5, 6}) {
    B().stateTimer = 60;
    Run(120);
    B().hitPoints = 10;
    Run(1);
    // State 5 leads to 6, but attack 2's state 6 leads to 8, so the next state is not simply one
    // higher.
    EXPECT_EQ(B().state, state + 1 == 7 ? 8 : 6);
    EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], -1);
    EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], -1);
  }
  Run(300);
  Enter(10, 4, 0, 0);
  Run(100);
  Enter(11, 5, 0, 1);
  Run(100);
  // The filler count is unchanged, so nothing was pushed out of the table to make room for a
  // bullet, flash or effect.
  EXPECT_EQ(CountOfType(OBJ_DEBRIS), filled);
}

}  // namespace
