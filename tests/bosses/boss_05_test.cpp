// Boss 5: riding on its carrier, the dismount with the magic circle, the
// arrival, the descenders from both edges, the steered bullets, the trail
// emitters and the phase changes between them; the arm's elbow and hand
// drifting by their draws and laying the links on the line, the hand's
// bullets and obstacles, the collapse of the arm; the trail emitter's
// copies. The random draws are checked against the generator seeded the
// same way.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "core/update_pass.h"
#include "core/view.h"
#include "platform/platform.h"
#include "tests/support/boss_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using boss_fixture::kAim;
using boss_fixture::Running;
using boss_fixture::RunningAttack;
using boss_fixture::SlotsOfType;
using boss_fixture::TakeAll;
using boss_fixture::Velocity;
using boss_fixture::VelocityOf;
using boss_fixture::VelocityToward;
using world_fixture::CountOfType;

// An arbitrary seed. Tests seed the generator, draw the expected values themselves, seed again
// with the same number and then let the boss draw, so both the count and the order of its draws
// must match.
constexpr uint32_t kSeed = 20261226;

class BossFiveTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    MakeBoss(OBJ_BOSS05, UpdateBoss05, 1280, 900, 400);
    // The carrier registers under BOSS_WORK_BOSS and the arm links use columns 2 to 11, so the
    // tests rely on boss 5 holding column 1 of the same row.
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][1], boss);
  }
  // Boss 5 in an attack state, its clocks at the values a phase change leaves.
  void Enter(int state, int attack) {
    // The last phase change leaves the frame counter at 1 and the one into state 5 leaves it at 0.
    // Entering state 6 with 0 would shift every expected firing frame by one.
    EnterAttack(5, attack, state, 0);
    B().frameCount = state == 6 ? 1 : 0;
  }
};

// ---------------------------------------------------------------- carrier phase

TEST_F(BossFiveTest, RidesOnTheCarrierWhileItLives) {
  // Creating the large enemy is enough to register it as the carrier; the assert makes sure of
  // that, because the boss finds the slot to follow through this entry.
  const int carrier = CreateObject(OBJ_LARGE_ENEMY, 1000, 0, 640);
  ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], carrier);
  ObjectSlot& c = gObjectSlots[carrier];
  c.x = -300;
  c.y = 1200;
  c.z = 610;
  UpdateBoss05(boss);
  EXPECT_EQ(B().state, 0);
  EXPECT_EQ(B().x, -300 + 512);
  EXPECT_EQ(B().y, 1200 + 688);
  EXPECT_EQ(B().z, 610);
  // While the player is down it stays behind.
  c.x = 0;
  // The carrier has just moved to 0, so a boss that still followed would land on 512. It must keep
  // the 212 of the frame before.
  gHitState = 2;
  UpdateBoss05(boss);
  EXPECT_EQ(B().x, 212);
}

TEST_F(BossFiveTest, DismountsWithItsCircleWhenTheCarrierIsGone) {
  StartBossAttack(5, 0);
  const int carrier = CreateObject(OBJ_LARGE_ENEMY, 1000, 0, 640);
  UpdateBoss05(boss);
  for (int i = 0; i < 3; ++i) CreateObject(OBJ_BULLET_3, 100 * i, 0, 300);
  CreateObject(OBJ_BULLET_1, 0, 0, 300);
  gCeilingMode = 1;
  // The position is saved before the carrier goes, since the circle has to appear where the boss
  // was riding at that moment.
  const int x = B().x, y = B().y, z = B().z;

  // Clearing the type is the whole signal: the boss notices the loss by reading the carrier's slot
  // on its own next update.
  gObjectSlots[carrier].typeCode = 0;  // shot down
  UpdateBoss05(boss);
  EXPECT_EQ(B().state, 1);
  EXPECT_EQ(B().stateTimer, 0);
  EXPECT_EQ(B().scriptIndex, 53);
  EXPECT_EQ(B().scriptStep, -1);
  EXPECT_EQ(B().scriptWait, 1);
  EXPECT_EQ(gCeilingMode, 0);
  // The hand's bullets pop, others stay.
  EXPECT_EQ(CountOfType(OBJ_BULLET_3), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 1);
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& m = gObjectSlots[circles[0]];
  EXPECT_EQ(m.x, x);
  EXPECT_EQ(m.y, y);
  EXPECT_EQ(m.z, z + 1);
  EXPECT_EQ(m.spriteSpin, 356);
  // The circle uses its state field for the slot of its owner and subState for the owner's type,
  // so neither is a phase number here.
  EXPECT_EQ(m.state, boss);
  EXPECT_EQ(m.subState, OBJ_BOSS05);
  EXPECT_EQ(m.save0, 0);
  EXPECT_EQ(m.save1, 0);
  EXPECT_EQ(m.save2, 1);
  EXPECT_EQ(m.scale, 1.0);
  EXPECT_EQ(m.timer, 0);
  // State 1 only waits for the script.
  UpdateBoss05(boss);
  // Creating the circle belongs to the step from state 0 to 1. A second update in state 1 must not
  // add another one.
  EXPECT_EQ(B().state, 1);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 1);
}

TEST_F(BossFiveTest, TheArrivalStartsTheDescenders) {
  // Stale slot numbers, so that the -1 expected below proves a reset. These two entries hold the
  // left and the right descender, and -1 means that side has none out.
  gBossWork[1][0] = 17;
  gBossWork[1][1] = 18;
  B().state = 2;
  // Another leftover value; the arrival has to bring the frame counter back to 0 itself.
  B().frameCount = 77;
  UpdateBoss05(boss);
  EXPECT_EQ(B().state, 50);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().scriptIndex, 53);
  EXPECT_EQ(B().scriptStep, 19);
  EXPECT_EQ(Timer().save1, 5);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
  EXPECT_EQ(gBossWork[1][0], -1);
  EXPECT_EQ(gBossWork[1][1], -1);
}

// ---------------------------------------------------------------- attack 1

TEST_F(BossFiveTest, DescendersComeFromEachEdgeOnTheirOwnBeat) {
  // Going through the arrival rather than Enter gives the real starting clock of -60 and two empty
  // holders.
  B().state = 2;
  UpdateBoss05(boss);
  ASSERT_EQ(B().state, 50);
  // The start point is recorded now because the boss is moved by hand further down, while the left
  // descender's velocity was worked out from here.
  const BossPoint c{B().x, B().y, B().z};
  // The opening wait: the clock climbs from -60, nothing is sent before 0.
  Run(59);
  EXPECT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 0);
  EXPECT_EQ(B().stateTimer, -1);
  // Clock 0 sends the left one, toward the left edge at the aim's height.
  Run(1);
  ASSERT_EQ(B().stateTimer, 0);
  const int l = gBossWork[1][0];
  ASSERT_GE(l, 0);
  EXPECT_EQ(gBossWork[1][1], -1);
  const ObjectSlot& d = gObjectSlots[l];
  EXPECT_EQ(d.typeCode, OBJ_BOSS18_DESCENDER);
  EXPECT_EQ(d.state, 50);
  // Bullet speed 6 times 15, so 90.
  EXPECT_EQ(d.speed, 6 * 15);
  EXPECT_EQ(d.frameBase, 0);
  EXPECT_EQ(d.alpha, 100);
  EXPECT_EQ(d.blendMode, 1);
  EXPECT_EQ(B().save0, 0);
  EXPECT_EQ(B().save1, kAim.y);
  // The depth step is three times the bullet speed.
  EXPECT_EQ(VelocityOf(l), VelocityToward(OBJ_BOSS18_DESCENDER, 18, c, BossPoint{0, kAim.y, 40}));
  // The start of its chain follows the boss.
  B().x += 40;
  // Takes the clock from 0 to 19, one frame short of the right side's turn. The boss was shifted
  // by 40 in between, and save0 to save2 of the descender must show the new place.
  Run(19);
  EXPECT_EQ(gBossWork[1][1], -1);
  EXPECT_EQ(d.save0, B().x);
  EXPECT_EQ(d.save1, B().y);
  EXPECT_EQ(d.save2, B().z);
  // Clock 20 sends the right one, toward the right edge.
  Run(1);
  const int r = gBossWork[1][1];
  ASSERT_GE(r, 0);
  EXPECT_EQ(gObjectSlots[r].state, 55);
  EXPECT_EQ(B().save0, 2560);
  // The right one starts from where the boss is now, so the earlier point cannot be used for its
  // expected velocity.
  const BossPoint moved{B().x, B().y, B().z};
  EXPECT_EQ(VelocityOf(r), VelocityToward(OBJ_BOSS18_DESCENDER, 18, moved, BossPoint{2560, kAim.y, 40}));
  // While both are out nothing more is sent.
  Run(80);
  EXPECT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 2);
}

// The left side goes at clocks 0 and 40, the right at 20 and 60. A lost descender is not replaced
// at once but on the next turn of its own side.
TEST_F(BossFiveTest, AGoneDescenderIsSentAgainFromItsOwnSide) {
  struct Case {
    int side;       // 0 left, 1 right
    int nextClock;  // the clock at which the next one of that side goes
  } cases[] = {{0, 40}, {1, 60}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.side);
    TakeAll(OBJ_BOSS18_DESCENDER);
    Enter(50, 1);
    // One frame before clock 0, which skips the opening wait.
    B().stateTimer = -1;
    gBossWork[1][0] = gBossWork[1][1] = -1;
    Run(21);  // clocks 0 .. 20: both out
    ASSERT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 2);
    // The holder still names the emptied slot after this. The boss clears it to -1 on its next
    // update, at clock 21, and without that the side would stay blocked.
    gObjectSlots[gBossWork[1][k.side]].typeCode = 0;
    Run(1);  // the holder is freed
    EXPECT_EQ(gBossWork[1][k.side], -1);
    EXPECT_GE(gBossWork[1][1 - k.side], 0);
    while (B().stateTimer < k.nextClock - 1) Run(1);
    // Still one at clock 39 for the left case or 59 for the right. The right case also passes
    // clock 40, where the left side has its turn but is still occupied.
    EXPECT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 1);
    Run(1);
    EXPECT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 2);
    EXPECT_GE(gBossWork[1][k.side], 0);
  }
}

// Three times the bullet speed with a floor of 1: speed 1 gives 3 and 6 gives 18, while 0 gives 0
// and -2 gives -6, both raised to 1.
TEST_F(BossFiveTest, TheDescendersDepthStepIsAtLeastOne) {
  struct Case {
    int bulletSpeed, depthStep;
  } cases[] = {{0, 1}, {-2, 1}, {1, 3}, {6, 18}};
  for (const Case& k : cases) {
    TakeAll(OBJ_BOSS18_DESCENDER);
    Enter(50, 1);
    B().stateTimer = -1;
    gBossWork[1][0] = gBossWork[1][1] = -1;
    gBulletSpeed = k.bulletSpeed;
    const BossPoint c{B().x, B().y, B().z};
    Run(1);
    ASSERT_GE(gBossWork[1][0], 0) << k.bulletSpeed;
    EXPECT_EQ(VelocityOf(gBossWork[1][0]),
              VelocityToward(OBJ_BOSS18_DESCENDER, k.depthStep, c, BossPoint{0, kAim.y, 40}))
        << k.bulletSpeed;
  }
}

TEST_F(BossFiveTest, HalfHitPointsEndTheDescenders) {
  Enter(50, 1);
  B().stateTimer = -1;
  gBossWork[1][0] = gBossWork[1][1] = -1;
  Run(1);
  ASSERT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 1);
  // The boundary is strict: 17 of 34 keeps the attack running and 16 ends it.
  B().hitPoints = 17;  // half of 34 is not below half
  Run(1);
  EXPECT_EQ(B().state, 50);
  B().hitPoints = 16;
  // The running attack has to be captured before the frame that ends it, as ExpectPhaseChange
  // compares against it afterwards.
  const RunningAttack one = Running();
  Run(1);
  ExpectPhaseChange(one, {.attack = 2, .state = 5, .hitPoints = 34});
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 0);
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_ATTACK_TITLE]].frameBase, 0);
  EXPECT_GE(gStageWork[STAGE_WORK_ATTACK_BACKDROP], 0);
}

// ---------------------------------------------------------------- attacks 2 and 3

TEST_F(BossFiveTest, SteeredBulletsDrawTheirTargetsInOrder) {
  // Only the x of each target is random; y 1792 and depth 40 are fixed. The three draws made here
  // must be the first three the boss makes, so a draw during the opening wait would spoil them
  // all.
  Enter(5, 2);
  const BossPoint c{B().x, B().y, B().z};
  SeedRandom(kSeed);
  int targetX[3];
  for (int& t : targetX) t = GetRandomUpTo(2560);
  SeedRandom(kSeed);
  // Clock 1..59: the opening wait, guarded, nothing sent, nothing drawn.
  Run(59);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
  // From clock 60 every 40th frame (bullet speed 6) sends one.
  std::vector<int> sentAt;
  // These 101 frames cover frame counts 60 to 160. Count 40 was also a multiple of the period but
  // fell in the opening wait, so the first bullet leaves at 80.
  for (int i = 0; i < 101; ++i) {
    const int before = CountOfType(OBJ_STEERED_BULLET);
    Run(1);
    if (CountOfType(OBJ_STEERED_BULLET) > before) sentAt.push_back(B().frameCount);
  }
  EXPECT_EQ(B().guard, GUARD_NONE);
  EXPECT_EQ(sentAt, (std::vector<int>{80, 120, 160}));
  const std::vector<int> bullets = SlotsOfType(OBJ_STEERED_BULLET);
  ASSERT_EQ(bullets.size(), 3u);
  // Pairs the k-th bullet in the slot list with the k-th draw, which relies on the list giving the
  // bullets in the order they were sent.
  for (int k = 0; k < 3; ++k) {
    const ObjectSlot& s = gObjectSlots[bullets[k]];
    EXPECT_EQ(VelocityOf(bullets[k]), VelocityToward(OBJ_STEERED_BULLET, 6, c, BossPoint{targetX[k], 1792, 40}))
        << k;
    EXPECT_EQ(s.scriptIndex, 52);
    EXPECT_EQ(s.scriptStep, -1);
  }
}

// The target is drawn before it is known whether a slot is free. If a failed creation skipped the
// draw, the random sequence would depend on how full the table is.
TEST_F(BossFiveTest, AFullTableStillDrawsTheSteeredTarget) {
  Enter(5, 2);
  B().stateTimer = 60;
  world_fixture::FillFreeSlots(OBJ_BULLET_POP);
  SeedRandom(kSeed);
  // Stands for the one draw the boss is expected to make. The value drawn after it is the marker
  // compared at the end.
  GetRandomUpTo(2560);
  const int next = GetRandomUpTo(1000);
  SeedRandom(kSeed);
  // The next frame is 40, a firing frame at bullet speed 6, and the clock is already past the
  // opening wait.
  B().frameCount = 39;
  Run(1);
  EXPECT_EQ(GetRandomUpTo(1000), next);
}

// The state 5 periods fit 64 minus four times the speed, the state 6 ones 32 minus twice the
// speed, both with a floor of 2. Speed 14 gives 8 and 4; speed 16 would give 0 and is held at 2.
TEST_F(BossFiveTest, FirePeriodsFollowTheBulletSpeed) {
  struct Case {
    int state, attack, bulletSpeed, period;
  } cases[] = {
      {5, 2, 6, 40}, {5, 2, 14, 8}, {5, 2, 15, 4}, {5, 2, 16, 2}, {5, 2, 20, 2},
      {6, 3, 6, 20}, {6, 3, 14, 4}, {6, 3, 15, 2}, {6, 3, 16, 2}, {6, 3, 30, 2},
  };
  // Indexed by boss state, so the zeros before entry 5 are filler that no case reads.
  const int type[7] = {0, 0, 0, 0, 0, OBJ_STEERED_BULLET, OBJ_TRAIL_EMITTER};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.state) + " at speed " + std::to_string(k.bulletSpeed));
    TakeAll(OBJ_STEERED_BULLET);
    TakeAll(OBJ_TRAIL_EMITTER);
    Enter(k.state, k.attack);
    gBulletSpeed = k.bulletSpeed;
    // The first frame run takes the clock to 60, where firing is allowed, and the frame counter to
    // 1. The shots then fall on exact multiples of the period.
    B().stateTimer = 59;
    B().frameCount = 0;
    std::vector<int> sentAt;
    for (int i = 0; i < 3 * k.period; ++i) {
      const int before = CountOfType(type[k.state]);
      Run(1);
      if (CountOfType(type[k.state]) > before) sentAt.push_back(B().frameCount);
    }
    std::vector<int> want;
    for (int f = k.period; f <= 3 * k.period; f += k.period) want.push_back(f);
    EXPECT_EQ(sentAt, want);
  }
}

TEST_F(BossFiveTest, TheLastAttackIsFoughtOnTheHalfLeft) {
  Enter(5, 2);
  // Reaches attack 2 through a complete phase change, so that a real title and backdrop exist for
  // the next change to remove.
  RunFullPhaseChange(boss, PhaseChange{.boss = 5, .nextAttack = 2, .bullets = Bullets(), .nextState = 5});
  ASSERT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  // Brings the boss to firing frame 40, so one steered bullet is in flight when the phase changes
  // and its removal can be checked.
  B().stateTimer = 60;
  B().frameCount = 39;
  Run(1);
  ASSERT_EQ(CountOfType(OBJ_STEERED_BULLET), 1);
  B().hitPoints = 10;
  const RunningAttack two = Running();
  Run(1);
  // The hit points stay at 10 here, unlike the change into attack 2, which refilled them to 34.
  ExpectPhaseChange(two, {.attack = 3, .state = 6, .hitPoints = 10});
  EXPECT_EQ(B().frameCount, 1);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 0);
  // The earlier title and backdrop go; the new title shows picture 1.
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 1);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 1);
  const int title = gStageWork[STAGE_WORK_ATTACK_TITLE];
  ASSERT_GE(title, 0);
  EXPECT_EQ(gObjectSlots[title].frameBase, 1);
  // No further phase change, however low it gets.
  B().hitPoints = 1;
  Run(100);
  EXPECT_EQ(B().state, 6);
}

TEST_F(BossFiveTest, TrailEmittersAreSentAtThePlayer) {
  Enter(6, 3);
  const BossPoint c{B().x, B().y, B().z};
  // The next frame has clock 60 and frame count 20, the first shot of state 6 at bullet speed 6.
  B().stateTimer = 59;
  B().frameCount = 19;
  Run(1);
  const std::vector<int> emitters = SlotsOfType(OBJ_TRAIL_EMITTER);
  ASSERT_EQ(emitters.size(), 1u);
  const ObjectSlot& e = gObjectSlots[emitters[0]];
  EXPECT_EQ(e.state, 0);
  EXPECT_EQ(e.speed, 32);
  EXPECT_EQ(e.scriptIndex, 51);
  EXPECT_EQ(e.scriptStep, -1);
  EXPECT_EQ(e.hitClass, HIT_CLASS_HAZARD);
  EXPECT_EQ(e.x, c.x);
  EXPECT_EQ(e.z, c.z);
  const Velocity v = VelocityOf(emitters[0]);
  // Aimed with a depth step of 4, not with the bullet speed as the steered bullets are.
  const Velocity want = VelocityToward(OBJ_TRAIL_EMITTER, 4, c, kAim);
  EXPECT_EQ(v.z, want.z);
  EXPECT_EQ(v.x, want.x);
  EXPECT_EQ(v.y, want.y);
}

TEST_F(BossFiveTest, DeathPopsEveryTrailObject) {
  Enter(6, 3);
  for (int i = 0; i < 4; ++i) CreateObject(OBJ_TRAIL_EMITTER, 100 * i, 0, 300);
  CreateObject(OBJ_STEERED_BULLET, 0, 0, 300);
  // Death is also read from the cleared type: this update pops the trail emitters, leaves the
  // steered bullet alone and puts out the wreck.
  B().typeCode = 0;
  UpdateBoss05(boss);
  EXPECT_EQ(CountOfType(OBJ_TRAIL_EMITTER), 0);
  EXPECT_EQ(CountOfType(OBJ_STEERED_BULLET), 1);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
}

TEST_F(BossFiveTest, NothingAdvancesWhileThePlayerIsDown) {
  Enter(6, 3);
  B().stateTimer = 100;
  // One frame short of a shot with the opening wait long over, so any advance of the counters
  // would send an emitter and show up in the count.
  B().frameCount = 19;
  gHitState = 2;
  Run(1);
  EXPECT_EQ(B().stateTimer, 100);
  EXPECT_EQ(CountOfType(OBJ_TRAIL_EMITTER), 0);
}

// ---------------------------------------------------------------- the arm

class BossFiveArmTest : public boss_fixture::BossWorldTest {
 protected:
  // Builds the arm by hand: a carrier and ten links in columns 2 to 11, each tied to the one
  // before it.
  void SetUp() override {
    BossWorldTest::SetUp();
    carrier = CreateObject(OBJ_LARGE_ENEMY, 0, 0, 600);
    ASSERT_GE(carrier, 0);
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], carrier);
    gObjectSlots[carrier].x = 1000;
    gObjectSlots[carrier].y = 1500;
    for (int column = 2; column <= 11; ++column) {
      const int slot = CreateObject(OBJ_BOSS05_MINION, 1280, 960, 800);
      ASSERT_GE(slot, 0);
      ObjectSlot& l = gObjectSlots[slot];
      // State 1 makes the elbow in column 6, state 2 the hand in column 11, and state 0 a plain
      // link.
      l.state = column == 6 ? 1 : column == 11 ? 2 : 0;
      // save2 names the slot this link hangs on, the carrier for column 2. Columns must be filled
      // in ascending order, because each link reads the entry stored just before it.
      l.save2 = column == 2 ? carrier : gBossWork[BOSS_WORK_SLOTS][column - 1];
      gBossWork[BOSS_WORK_SLOTS][column] = slot;
    }
  }
  ObjectSlot& Link(int column) { return gObjectSlots[gBossWork[BOSS_WORK_SLOTS][column]]; }
  // One frame of the arm: every link in slot order, frame counters advanced.
  void Frame() {
    // Ascending order matters: a link sees in the same frame that the one before it has gone.
    // Slots that no longer hold a link are skipped, since an explosion may have taken them over.
    for (int column = 2; column <= 11; ++column) {
      const int slot = gBossWork[BOSS_WORK_SLOTS][column];
      if (gObjectSlots[slot].typeCode != OBJ_BOSS05_MINION) continue;
      gObjectSlots[slot].frameCount += 1;
      UpdateBoss05Minion(slot);
    }
  }
  int carrier = -1;
};

TEST_F(BossFiveArmTest, ElbowAndHandDriftByTheirDrawsInOrder) {
  // Each 60 frames the elbow draws x then y, then the hand does; the
  // drift runs for 30 frames and stops, within 400 of the anchor.
  SeedRandom(kSeed);
  int drift[2][2][2];  // [period][elbow, hand][x, y]
  for (auto& period : drift) {
    for (auto& joint : period) {
      // Two separate statements fix the order of the draws, x before y. Inside one expression the
      // compiler could choose the order.
      const int dx = GetRandomUpTo(180);
      const int dy = GetRandomUpTo(180);
      joint[0] = dx - 90;
      joint[1] = dy - 90;
    }
  }
  SeedRandom(kSeed);
  // Frame adds 1 before updating, so the first update sees count 0, the frame on which the joints
  // draw.
  for (int column = 2; column <= 11; ++column) Link(column).frameCount = -1;
  int offset[2][2] = {{0, 0}, {0, 0}};
  for (int period = 0; period < 2; ++period) {
    for (int f = 0; f < 60; ++f) {
      Frame();
      for (int j = 0; j < 2; ++j) {
        for (int a = 0; a < 2; ++a) {
          // The limit is applied on each step and carried over. A drift of 20 reaches 400 on the
          // 20th step and stays there, and the next period starts from that 400.
          if (f < 30) offset[j][a] = ClampInt(offset[j][a] + drift[period][j][a], -400, 400);
        }
      }
    }
    SCOPED_TRACE(period);
    const ObjectSlot& elbow = Link(6);
    const ObjectSlot& hand = Link(11);
    EXPECT_EQ(elbow.save0, offset[0][0]);
    EXPECT_EQ(elbow.save1, offset[0][1]);
    // The elbow's anchor is the carrier's position plus 512 and 120. The hand has no such offset
    // and is measured from the elbow itself.
    EXPECT_EQ(elbow.x, 1000 + 512 + offset[0][0]);
    EXPECT_EQ(elbow.y, 1500 + 120 + offset[0][1]);
    EXPECT_EQ(elbow.z, 594);
    EXPECT_EQ(hand.x, elbow.x + offset[1][0]);
    EXPECT_EQ(hand.y, elbow.y + offset[1][1]);
    EXPECT_EQ(hand.z, 589);
    EXPECT_EQ(elbow.velX, 0);  // stopped since frame 30
  }
}

TEST_F(BossFiveArmTest, LinksLieOnTheLineToTheAnchor) {
  for (int column = 2; column <= 11; ++column) Link(column).frameCount = 44;  // no draw, no stop
  ObjectSlot& elbow = Link(6);
  ObjectSlot& hand = Link(11);
  // Integer division drops the remainder. The links step by -60 from the elbow at 1815 to 1755,
  // 1695, 1635 and 1575, so column 2 ends 63 from the anchor at 1512 and not 60.
  elbow.save0 = 303;  // the fifth of -303 truncates to -60
  elbow.save1 = -200;
  hand.save0 = -7;    // a fifth of 7 is 1
  hand.save1 = 52;    // a fifth of -52 is -10
  Frame();
  EXPECT_EQ(elbow.x, 1815);
  EXPECT_EQ(elbow.y, 1420);
  struct Case {
    // Depth falls by one per column from the carrier's 600: column 2 is at 598, the elbow at 594
    // and the hand at 589.
    int column, x, y, z;
  } cases[] = {
      {5, 1755, 1460, 595}, {4, 1695, 1500, 596}, {3, 1635, 1540, 597}, {2, 1575, 1580, 598},
      {10, 1809, 1462, 590}, {9, 1810, 1452, 591}, {8, 1811, 1442, 592}, {7, 1812, 1432, 593},
  };
  EXPECT_EQ(hand.x, 1808);
  EXPECT_EQ(hand.y, 1472);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.column);
    EXPECT_EQ(Link(k.column).x, k.x);
    EXPECT_EQ(Link(k.column).y, k.y);
    EXPECT_EQ(Link(k.column).z, k.z);
  }
}

TEST_F(BossFiveArmTest, TheHandFiresInBurstsAndDropsObstaclesInTurn) {
  struct Case {
    int frame;
    bool fires;
    // Five places are used in turn, one every 30 frames, so frame 150 repeats frame 0. None of
    // them is x 0, which leaves 0 free to mean no drop.
    int dropX;  // 0: none
  } cases[] = {
      {0, false, -5120}, {4, true, 0},     {16, true, 0},      {20, false, 0},  {30, false, 10240},
      {60, false, 5120}, {90, false, -2560}, {120, false, 2560}, {124, true, 0}, {150, false, -5120},
      {17, false, 0},
  };
  ObjectSlot& hand = Link(11);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame);
    TakeAll(OBJ_BULLET_3);
    TakeAll(OBJ_OBSTACLE_2);
    hand.frameCount = k.frame;
    // Called directly instead of through Frame, which would add 1 and test the frame after the one
    // in the table.
    UpdateBoss05Minion(gBossWork[BOSS_WORK_SLOTS][11]);
    EXPECT_EQ(CountOfType(OBJ_BULLET_3), k.fires ? 1 : 0);
    const std::vector<int> drops = SlotsOfType(OBJ_OBSTACLE_2);
    ASSERT_EQ(drops.size(), k.dropX != 0 ? 1u : 0u);
    if (k.dropX != 0) {
      EXPECT_EQ(gObjectSlots[drops[0]].x, k.dropX);
      EXPECT_EQ(gObjectSlots[drops[0]].z, gSpawnZ);
    }
  }
  // The elbow and a plain link never fire.
  for (int column : {6, 3}) {
    TakeAll(OBJ_BULLET_3);
    TakeAll(OBJ_OBSTACLE_2);
    // Frames 4 and 30 are ones on which the hand fires and drops, so silence here comes from the
    // link's state and not from the timing.
    Link(column).frameCount = 4;
    UpdateBoss05Minion(gBossWork[BOSS_WORK_SLOTS][column]);
    Link(column).frameCount = 30;
    UpdateBoss05Minion(gBossWork[BOSS_WORK_SLOTS][column]);
    EXPECT_EQ(CountOfType(OBJ_BULLET_3) + CountOfType(OBJ_OBSTACLE_2), 0) << column;
  }
}

TEST_F(BossFiveArmTest, TheArmCollapsesFromTheCarrierOutwardSevenFramesApart) {
  Link(6).velX = 50;
  gObjectSlots[carrier].typeCode = 0;
  // Indexed by column, hence 12 entries with the first two unused; -1 means the link is still
  // there.
  std::vector<int> goneAt(12, -1);
  for (int frame = 1; frame <= 100; ++frame) {
    Frame();
    for (int column = 2; column <= 11; ++column) {
      if (goneAt[column] < 0 && Link(column).typeCode != OBJ_BOSS05_MINION) goneAt[column] = frame;
    }
  }
  for (int column = 2; column <= 11; ++column) {
    // A link goes on the 8th update after losing its hold. Column 2 goes in frame 8, column 3
    // counts 1 in that same frame and goes in frame 15, and the hand follows in frame 71, inside
    // the 100 frames run.
    EXPECT_EQ(goneAt[column], 8 + 7 * (column - 2)) << column;
  }
  EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 10);
}

TEST_F(BossFiveArmTest, ACollapsingLinkStopsAndHoldsWhileThePlayerIsDown) {
  ObjectSlot& first = Link(2);
  first.velX = 30;
  first.speed = 12;
  gObjectSlots[carrier].typeCode = 0;
  Frame();
  EXPECT_EQ(first.velX, 0);
  EXPECT_EQ(first.speed, 0);
  EXPECT_EQ(first.timer, 1);
  // Column 2 is still a link while it counts down, so column 3 has not lost its hold and must not
  // start counting.
  EXPECT_EQ(Link(3).timer, 0);  // its link still holds
  gHitState = 2;
  Frame();
  EXPECT_EQ(first.timer, 1);
}

TEST_F(BossFiveArmTest, ADestroyedLinkExplodesAndPays) {
  ObjectSlot& l = Link(4);
  l.hitPoints = 0;
  l.scoreValue = 250;
  l.x = 700;
  l.y = 800;
  gImageSets[OBJ_EXPLOSION].height = 64;
  // The player's lock is on this very slot. It must be released to -1, or it would go on pointing
  // at whatever takes the slot next.
  gPlayerControl[CONTROL_LOCK_TARGET] = gBossWork[BOSS_WORK_SLOTS][4];
  UpdateBoss05Minion(gBossWork[BOSS_WORK_SLOTS][4]);
  EXPECT_EQ(gScore, 250);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  const std::vector<int> e = SlotsOfType(OBJ_EXPLOSION);
  ASSERT_EQ(e.size(), 1u);
  // The explosion takes the depth the link was created with.
  EXPECT_EQ(gObjectSlots[e[0]].z, 800);
  EXPECT_EQ(CountOfType(OBJ_BOSS05_MINION), 9);
}

// ---------------------------------------------------------------- trail emitter

TEST_F(BossFiveTest, AnEmitterLeavesACopyEveryUpdateACopyNone) {
  const int e = CreateObject(OBJ_TRAIL_EMITTER, 500, 600, 300);
  ASSERT_GE(e, 0);
  // Two updates must leave two copies, each at the emitter's own position.
  UpdateTrailEmitter(e);
  UpdateTrailEmitter(e);
  std::vector<int> copies;
  for (int s : SlotsOfType(OBJ_TRAIL_EMITTER)) {
    if (s != e) copies.push_back(s);
  }
  ASSERT_EQ(copies.size(), 2u);
  for (int s : copies) {
    const ObjectSlot& t = gObjectSlots[s];
    EXPECT_EQ(t.x, 500);
    EXPECT_EQ(t.y, 600);
    EXPECT_EQ(t.z, 300);
    // State 1 marks a copy, and it is what keeps a copy from making more. Updating both below must
    // leave the total at 3, the emitter and its two copies.
    EXPECT_EQ(t.state, 1);
    EXPECT_EQ(t.frameBase, 1);
    EXPECT_EQ(t.scriptIndex, 51);
    EXPECT_EQ(t.scriptStep, 9);
    EXPECT_EQ(t.hitClass, HIT_CLASS_HAZARD);
    UpdateTrailEmitter(s);
  }
  EXPECT_EQ(CountOfType(OBJ_TRAIL_EMITTER), 3);
  gHitState = 2;
  UpdateTrailEmitter(e);
  EXPECT_EQ(CountOfType(OBJ_TRAIL_EMITTER), 3);
}

}  // namespace
