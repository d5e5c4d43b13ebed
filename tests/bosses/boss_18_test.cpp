// Boss 18: the arrival with its four shooters and their out-of-step fire
// counters, the shooter ring (radius by attack, the quarter-turn places,
// lost shooters, the player's plane as the nearest depth), the opening wait
// of every attack, the seven patterns and their periods, the phase changes
// as a table, the end of the fight (the completion counted per difficulty
// and also during playback, the player disarmed, the pickup), the wait for
// the pickup, the last title and cut-in, the player's beam with its two
// circles, the boss's end, the hold while the player is down, and the
// completion count through playdata.dat. The draws are checked against the
// generator seeded the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "platform/internal.h"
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

// Tests that check random numbers seed the generator with this, take the draws they expect, seed
// it again with the same value and then run the boss. Both runs start from one state, so a
// missing, extra or reordered draw in the boss shows up as a different number.
constexpr uint32_t kSeed = 20261227;

// Attack states 4..10 are attacks 1..7.
enum { AIMED = 4, ARMS = 5, FAN = 6, CURTAINS = 7, BEAMS = 8, PILLARS = 9, TURNING = 10 };

// Fixture with one boss 18 and no player object. The helpers set a state, a clock and hit points
// straight into the boss's slot and then run single updates, so a test can reach a given point of
// the fight without playing up to it.
class BossEighteenTest : public boss_fixture::OneBossTest {
 protected:
  // Tests with a table of cases call this again at the top of each round, so it has to give the
  // same start whatever the last case left behind in the save data, the control flags and the
  // slots it names. A setting of the case itself must therefore be written after the call.
  void SetUp() override {
    OneBossTest::SetUp();
    gCutInMode = 2;
    for (int& c : gPlayerControl) c = 0;
    // Has to follow the loop above, which has just set this entry to 0 along with the others; -1
    // is the value for no target.
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    std::memset(&gSaveData, 0, sizeof gSaveData);
    gInputSlot = -1;
    gAimCursorSlot = -1;
    // Bullets with a hit circle, so that the halved ones show.
    world_fixture::SetSetSize(OBJ_BULLET_4, 64, 64);
    MakeBoss(OBJ_BOSS18, UpdateBoss18, 1280, 960, 120);
    // The boss finds its place through the work table as well as through the slot index the tests
    // hold, so both must name the same slot before a test starts.
    ASSERT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], boss);
  }
  // The arrival update: the shooters are made.
  void Arrive() {
    // State 1 lasts for one update: the same update that makes the shooters also moves the boss on
    // to attack 1 with its clock at -60. Tests that need the ring call this before Enter.
    B().state = 1;
    Run(1);
  }
  // Boss 18 in an attack state with its clock at `clock` (after the next
  // update's step it is clock + 1).
  void Enter(int state, int clock = -1) { EnterAttack(18, state - 3, state, clock); }
  // For this boss the columns of the row hold slot indices, -1 for a place without a shooter.
  // Other bosses keep type codes in the same row, so a value found there before the arrival means
  // nothing.
  int ShooterSlot(int j) { return gBossWork[BOSS_WORK_TYPES][j]; }
  // Indexes the slot table without a check, so it may be used only while the column is known to
  // hold a shooter and not -1.
  ObjectSlot& Shooter(int j) { return gObjectSlots[ShooterSlot(j)]; }
  // The new objects of a type made by one update.
  std::vector<int> MadeBy(int type, int updates = 1) {
    // New objects are told from old ones by slot number alone. A slot that is emptied and filled
    // again with the same type during the updates would count as old, and an object that comes and
    // goes within them is not seen. Tests that fire repeatedly therefore clear the type with
    // TakeAll between calls.
    const std::vector<int> before = SlotsOfType(type);
    Run(updates);
    std::vector<int> made;
    for (int s : SlotsOfType(type)) {
      bool old = false;
      for (int b : before) old = old || b == s;
      if (!old) made.push_back(s);
    }
    return made;
  }
  // The hit radius a freshly made bullet of type 113 has.
  int FullBulletRadius() {
    // Makes a throwaway bullet, reads its radius and empties the slot again, so it must be called
    // before the list of new bullets is taken. The value depends on the sprite size given in
    // SetUp.
    const int ref = CreateObject(OBJ_BULLET_4, 0, 0, 100);
    const int r = gObjectSlots[ref].hitY2;
    gObjectSlots[ref].typeCode = 0;
    return r;
  }
  // The player as an object that owns the input, with a sprite of w x h.
  int PlacePlayer(int x, int y, int w, int h) {
    // The size is set before the object is made, and it decides where the middle of the player
    // lies: at x 1200 with a width of 160 the middle is 1200 + 80 = 1280.
    world_fixture::SetSetSize(OBJ_PLAYER_FLYING, w, h);
    const int p = CreateObject(OBJ_PLAYER_FLYING, x, y, 40);
    EXPECT_GE(p, 0);
    gObjectSlots[p].x = x;
    gObjectSlots[p].y = y;
    gObjectSlots[p].z = 40;
    gInputSlot = p;
    // A copy of the whole slot, taken after the position is written. Later changes to the player's
    // slot do not reach the snapshot unless it is copied again.
    gPlayerSnapshot = gObjectSlots[p];
    return p;
  }
  // The seventh attack broken in the next update.
  void BreakSeventhAttack() {
    // Puts the clock at 6, so the next update works at clock 7: past the opening wait, during
    // which the phase test does not run, and between two beams, which come at 0 and 300. The 25
    // hit points are one below the threshold. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    Arrive();
    Enter(TURNING, 6);
    B().hitPoints = 25;
    Run(1);
    ASSERT_EQ(B().state, 11);
  }
  // The running attack's backdrop (behind every 3D object) and its title
  // with the picture, as the stage work table holds them; the title's slot.
  static int ExpectBackdropAndTitle(int picture) {
    // Returns -1 when the table names no title, since there is nothing to read a picture from.
    // Callers must check the result before they use it as an index.
    const ObjectSlot* backdrop = SlotAt(gStageWork[STAGE_WORK_ATTACK_BACKDROP]);
    EXPECT_TRUE(backdrop != nullptr && backdrop->typeCode == OBJ_SCREEN_FADE && backdrop->layer == 20);
    const int title = gStageWork[STAGE_WORK_ATTACK_TITLE];
    const ObjectSlot* t = SlotAt(title);
    if (t == nullptr || t->typeCode != OBJ_ATTACK_TITLE) return -1;
    EXPECT_EQ(t->frameBase, picture);
    return title;
  }
};

// ---------------------------------------------------------------- arrival

TEST_F(BossEighteenTest, ArrivalPlacesFourShootersWithCountersFromTheDrawsInOrder) {
  // Takes the four waits the shooters should get and a fifth number after them. The fifth is
  // compared at the end of the test: it matches only if the arrival drew exactly four times.
  SeedRandom(kSeed);
  int wait[4];
  for (int& w : wait) w = GetRandomUpTo(120);
  const int next = GetRandomUpTo(120);
  SeedRandom(kSeed);
  // A value the arrival has to overwrite; without it the check for 0 below could pass on a count
  // that was 0 from the start.
  B().frameCount = 777;
  Arrive();
  EXPECT_EQ(B().state, AIMED);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().save0, kAim.x);
  EXPECT_EQ(B().save1, kAim.y);
  EXPECT_EQ(B().save2, 0);
  EXPECT_EQ(Timer().save1, 18);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
  ASSERT_EQ(CountOfType(OBJ_BOSS18_SHOOTER), 4);
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    const ObjectSlot& s = Shooter(j);
    EXPECT_EQ(s.typeCode, OBJ_BOSS18_SHOOTER);
    // Each fire counter starts at minus its draw, less the 60 updates of the boss's own opening
    // wait: a draw of 45 gives -105. Different draws keep the four from firing together.
    EXPECT_EQ(s.stateTimer, -wait[j] - 60);
    EXPECT_EQ(s.frameBase, j);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(s.spriteSpin, 0);
    EXPECT_EQ(s.alpha, 255);
    EXPECT_EQ(s.scale, 1.0);
    EXPECT_EQ(s.x, 1280);
    EXPECT_EQ(s.y, 960);
    EXPECT_EQ(s.z, 120);
  }
  // One draw per shooter and no other.
  EXPECT_EQ(GetRandomUpTo(120), next);
}

TEST_F(BossEighteenTest, AFullTableStopsTheShootersAndLeavesTheirColumnsEmpty) {
  struct Case {
    int freeSlots, shooters;
  };
  // The arrival also makes four orbiting sparks, and the numbers fit those taking their slots
  // first: 8 free slots leave 4 for shooters, 6 leave 2, 5 leave 1, and with 4 or fewer no shooter
  // is made.
  const Case cases[] = {{8, 4}, {6, 2}, {5, 1}, {4, 0}, {2, 0}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.freeSlots);
    // An earlier boss's type codes are still in the row.
    for (int j = 0; j < 4; ++j) gBossWork[BOSS_WORK_TYPES][j] = 175 + j;
    world_fixture::FillFreeSlots(OBJ_BOSS_SCENERY);
    int freed = 0;
    for (int i = OBJECT_SLOT_COUNT - 1; i >= 0 && freed < c.freeSlots; --i) {
      // The boss and the attack timer must keep their slots, as the test reads both after the
      // arrival. They are passed over without being counted as freed.
      if (i == boss || i == gAttackTimerSlot) continue;
      gObjectSlots[i].typeCode = 0;
      ++freed;
    }
    SeedRandom(kSeed);
    std::vector<int> draws;
    // Five draws for at most four shooters, so that the entry at index c.shooters exists even when
    // all four are made. That entry is the next number the generator should give, which shows that
    // a shooter that could not be made used up no draw.
    for (int k = 0; k < 5; ++k) draws.push_back(GetRandomUpTo(120));
    SeedRandom(kSeed);
    Arrive();
    EXPECT_EQ(CountOfType(OBJ_BOSS18_SHOOTER), c.shooters);
    for (int j = 0; j < 4; ++j) {
      if (j < c.shooters) {
        EXPECT_EQ(Shooter(j).stateTimer, -draws[j] - 60);
      } else {
        EXPECT_EQ(ShooterSlot(j), -1) << j;
      }
    }
    // The stopped creation drew nothing.
    EXPECT_EQ(GetRandomUpTo(120), draws[c.shooters]);
    EXPECT_EQ(B().state, AIMED);
    EXPECT_EQ(Timer().save2, 1);
  }
}

// ---------------------------------------------------------------- the ring

TEST_F(BossEighteenTest, RingRadiusGrowsSwingsAndSettlesByAttack) {
  // The boss's timer holds the ring radius in thousandths (1000 is 800 units) and subState the
  // step added to it in an update.
  struct Case {
    int state, timer, subState, timerAfter, subStateAfter;
  };
  // Attacks 1 and 2 grow by 50 and stop at 1000: 980 + 50 is cut to 1000. Attacks 3, 6 and 7 swing
  // between 0 and 2000 and turn at the ends: 1990 + 20 is cut to 2000 and the step becomes -20,
  // while 10 - 20 is cut to 0 and the step becomes 20. Attacks 4 and 5 settle on 1000 with a step
  // of 0, even from 1500 in a single update.
  const Case cases[] = {
      {AIMED, 0, 0, 50, 50},        {AIMED, 980, 7, 1000, 50},      {ARMS, 1000, -20, 1000, 50},
      {FAN, 500, 20, 520, 20},      {FAN, 1990, 20, 2000, -20},     {FAN, 2000, -20, 1980, -20},
      {FAN, 10, -20, 0, 20},        {CURTAINS, 1500, 20, 1000, 0},  {CURTAINS, 990, 20, 1000, 0},
      {BEAMS, 1000, 0, 1000, 0},    {PILLARS, 600, 20, 620, 20},    {TURNING, 5, -20, 0, 20},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE("state " + std::to_string(c.state) + " timer " + std::to_string(c.timer));
    Arrive();
    // Clock -100 keeps the attack in its opening wait, so the ring is seen moving without the
    // pattern or a phase change taking part.
    Enter(c.state, -100);
    B().timer = c.timer;
    B().subState = c.subState;
    Run(1);
    EXPECT_EQ(B().timer, c.timerAfter);
    EXPECT_EQ(B().subState, c.subStateAfter);
  }
}

TEST_F(BossEighteenTest, ShootersStandAQuarterTurnApartEvenDuringTheOpeningWait) {
  struct Case {
    int frameCount;  // after the update
    int bossZ;
    BossPoint at[4];
  };
  // Radius 1.0 (800); sin 45 x 800 = 565.69.
  const Case cases[] = {
      {360, 120, {{2080, 960, 120}, {1280, 1760, 120}, {480, 960, 120}, {1280, 160, 120}}},
      {45, 120, {{1845, 1525, 120}, {715, 1525, 120}, {715, 395, 120}, {1845, 395, 120}}},
      {0, 30, {{2080, 960, 40}, {1280, 1760, 40}, {480, 960, 40}, {1280, 160, 40}}},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.frameCount);
    Arrive();
    Enter(CURTAINS, -100);
    B().timer = 1000;
    B().subState = 0;
    B().z = c.bossZ;
    // The update adds one to frameCount before it places the shooters, and the count is the angle
    // in degrees of shooter 0. Starting one lower makes the table's value the angle in use.
    B().frameCount = c.frameCount - 1;
    Run(1);
    EXPECT_LT(B().stateTimer, 0);
    for (int j = 0; j < 4; ++j) {
      // The offset is cut toward zero before it is added to the centre. At 45 degrees 565.69
      // becomes 565, so the right side is 1280 + 565 = 1845 and the left side 1280 - 565 = 715,
      // not the 714 that cutting the finished sum would give.
      EXPECT_EQ(Shooter(j).x, c.at[j].x) << j;
      EXPECT_EQ(Shooter(j).y, c.at[j].y) << j;
      // The depth is the boss's own, but not less than 40, the player's plane: a boss at 30 still
      // has its ring at 40.
      EXPECT_EQ(Shooter(j).z, c.at[j].z) << j;
    }
  }
}

TEST_F(BossEighteenTest, ARingThatLostShootersKeepsTheOthersAtTheirAngles) {
  Arrive();
  Enter(CURTAINS, -100);
  B().timer = 1000;
  B().subState = 0;
  // Becomes 360 in the update, a full turn, so shooter 0 must stand straight to the right at 1280
  // + 800 = 2080.
  B().frameCount = 359;
  const int gone = ShooterSlot(1);
  gObjectSlots[gone].typeCode = 0;
  // Column 2's slot now holds another object, column 3 names no slot at all.
  const int taken = ShooterSlot(2);
  gObjectSlots[taken].typeCode = OBJ_BULLET_5;
  // A marker: if the ring trusted the index without looking at the type in the slot, it would move
  // this bullet and the 5 would be gone.
  gObjectSlots[taken].x = 5;
  gBossWork[BOSS_WORK_TYPES][3] = 5000;
  const int first = ShooterSlot(0);
  Run(1);
  EXPECT_EQ(ShooterSlot(0), first);
  EXPECT_EQ(gObjectSlots[first].x, 2080);
  EXPECT_EQ(gObjectSlots[first].y, 960);
  // A column is set to -1 once it no longer names a living shooter, whether the slot is empty,
  // reused or outside the table. Columns are not closed up, since the column number gives the
  // angle; moving a survivor into a gap would make it jump a quarter turn.
  EXPECT_EQ(ShooterSlot(1), -1);
  EXPECT_EQ(ShooterSlot(2), -1);
  EXPECT_EQ(ShooterSlot(3), -1);
  EXPECT_EQ(gObjectSlots[taken].x, 5);
}

// ---------------------------------------------------------------- attacks

TEST_F(BossEighteenTest, EveryAttackWaitsUntilItsClockReachesZero) {
  struct Case {
    int state, firedType;
    bool guardOff;
  };
  const Case cases[] = {
      {AIMED, OBJ_BULLET_4, false}, {ARMS, OBJ_BULLET_4, true},          {FAN, OBJ_BULLET_4, true},
      {CURTAINS, OBJ_BULLET_4, true}, {BEAMS, OBJ_BOSS18_DESCENDER, true}, {PILLARS, OBJ_STEERED_BULLET, true},
      {TURNING, OBJ_BOSS18_DESCENDER, true},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.state);
    Arrive();
    // Two updates from zero: the first brings the clock to -1, where nothing may happen, and the
    // second to 0, where the attack fires.
    Enter(c.state, -2);
    B().frameCount = -2;  // attack 6 fires on frameCount 0
    Run(1);
    EXPECT_EQ(B().stateTimer, -1);
    EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
    EXPECT_EQ(CountOfType(c.firedType), 0);
    Run(1);
    EXPECT_EQ(B().stateTimer, 0);
    EXPECT_GT(CountOfType(c.firedType), 0);
    // Attack 1 keeps the guard up after its wait is over; the other six drop it in the update the
    // clock reaches 0.
    EXPECT_EQ(B().guard, c.guardOff ? GUARD_NONE : GUARD_BOUNCE_BLINK);
    // Far below every threshold, the phase test too waits for the clock.
    B().hitPoints = 1;
    // Sets the clock back to repeat the two steps with 1 hit point: the boss must stay in its
    // state at -1 and leave it at 0.
    B().stateTimer = -2;
    Run(1);
    EXPECT_EQ(B().state, c.state);
    Run(1);
    EXPECT_NE(B().state, c.state);
  }
}

TEST_F(BossEighteenTest, AttackOneAimsEveryThirtyUpdatesAtWhereThePlayerIsThen) {
  Arrive();
  Enter(AIMED, -1);
  const std::vector<int> first = MadeBy(OBJ_BULLET_4);
  ASSERT_EQ(first.size(), 1u);
  const BossPoint c = Centre();
  EXPECT_EQ(VelocityOf(first[0]), VelocityToward(OBJ_BULLET_4, 3, c, kAim));
  EXPECT_EQ(gObjectSlots[first[0]].frameBase, 0);
  EXPECT_EQ(gObjectSlots[first[0]].spriteSpin, 5);
  world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 400, 300, 40);
  // Clocks 1 to 29, after the first shot at clock 0. The player has already moved, so the shot at
  // clock 30 shows that the aim is taken afresh and not kept from the first.
  EXPECT_TRUE(MadeBy(OBJ_BULLET_4, 29).empty());
  const std::vector<int> second = MadeBy(OBJ_BULLET_4);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(VelocityOf(second[0]), VelocityToward(OBJ_BULLET_4, 3, Centre(), BossPoint{400, 300, 40}));
  // The aim point is kept in save0 and save1. The depth is not: save2 stays 0 although the bullet
  // flies to depth 40.
  EXPECT_EQ(B().save0, 400);
  EXPECT_EQ(B().save1, 300);
  EXPECT_EQ(B().save2, 0);
}

TEST_F(BossEighteenTest, AttackTwoCurlsTwoCrossingArmsAroundTheMiddle) {
  Arrive();
  Enter(ARMS, -1);
  // The amount the boss has on entering attack 2, well above the 17 down to which the attack
  // lasts, so the update fires and does not change the phase.
  B().hitPoints = 34;
  const int full = FullBulletRadius();
  // The radius must be at least 2, or half of it would come out as 0 in whole numbers and the
  // halving checked below would say little.
  ASSERT_GT(full, 1);
  const std::vector<int> made = MadeBy(OBJ_BULLET_4);
  // One bullet toward the middle and seven steps of four, two opposite points on each of the two
  // arms: 1 + 7 x 4 = 29.
  ASSERT_EQ(made.size(), 29u);
  const BossPoint c = Centre();
  // The first toward the middle, whole; then pairs of opposite points.
  EXPECT_EQ(VelocityOf(made[0]), VelocityToward(OBJ_BULLET_4, 3, c, BossPoint{1280, 960, 40}));
  EXPECT_EQ(gObjectSlots[made[0]].hitY2, full);
  EXPECT_EQ(gObjectSlots[made[0]].frameBase, 0);
  // Step 1 at clock 0: a = 359, b = 269. sin 359 x 360 = -6.28,
  // -cos 359 x 360 = -359.95; sin 269 x 360 = -359.95, -cos 269 x 360 = 6.28.
  const BossPoint firstStep[4] = {{1274, 601, 40}, {1286, 1319, 40}, {921, 966, 40}, {1639, 954, 40}};
  // The offsets are again cut toward zero before they are added: 960 - 359 = 601 and, opposite,
  // 960 + 359 = 1319. The second arm is a quarter turn behind, which gives 1280 - 359 = 921 and
  // 960 + 6 = 966.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(VelocityOf(made[1 + k]), VelocityToward(OBJ_BULLET_4, 3, c, firstStep[k])) << k;
  }
  for (int n = 1; n < 29; ++n) {
    const ObjectSlot& s = gObjectSlots[made[n]];
    // Leaves out the bullet at index 0. Indices 1 to 4 are step 0 with picture 1, 5 to 8 step 1
    // with picture 3, and so on by turns.
    const int step = (n - 1) / 4;  // 0..6
    EXPECT_EQ(s.frameBase, step % 2 == 0 ? 1 : 3) << n;
    EXPECT_EQ(s.hitY2, full / 2) << n;
    EXPECT_EQ(s.spriteSpin, 5) << n;
  }
}

TEST_F(BossEighteenTest, FirePeriodsFollowTheBulletSpeed) {
  struct Case {
    int state, bulletSpeed;
    std::vector<int> firesAt;  // clocks (attacks 2) or frame counts (attack 6) within 0..49
  };
  // The gaps of attack 2 fit 23 minus the bullet speed, held at 2 or more: 6 gives 17, 20 gives 3,
  // 21 gives 2 and 40 still gives 2. Attack 6 fires every 8 frames at speeds 6 and 14 and every 2
  // at 16 and 30. Speed 15 lies between them, with gaps of 8 and 4 by turns, a pattern that
  // repeats after 12.
  const Case cases[] = {
      {ARMS, 6, {0, 17, 34}},
      {ARMS, 20, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48}},
      {ARMS, 21, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48}},
      {ARMS, 40, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48}},
      {PILLARS, 6, {0, 8, 16, 24, 32, 40}},
      {PILLARS, 14, {0, 8, 16, 24, 32, 40, 48}},
      {PILLARS, 15, {0, 8, 12, 20, 24, 32, 36, 44, 48}},
      {PILLARS, 16, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48}},
      {PILLARS, 30, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48}},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE("state " + std::to_string(c.state) + " speed " + std::to_string(c.bulletSpeed));
    gBulletSpeed = c.bulletSpeed;
    Arrive();
    Enter(c.state, -1);
    // Attack 6 goes by frameCount and attack 2 by the clock. Both start at -1, so the loop's t is
    // the value either of them has during that update.
    B().frameCount = -1;
    const int type = c.state == ARMS ? OBJ_BULLET_4 : OBJ_STEERED_BULLET;
    std::vector<int> at;
    for (int t = 0; t < 50; ++t) {
      if (!MadeBy(type).empty()) at.push_back(t);
      // Without this the bullets of up to 25 volleys would pile up and could fill the slot table,
      // and a volley that could not be made would look like a missed period.
      TakeAll(type);
    }
    EXPECT_EQ(at, c.firesAt);
  }
}

TEST_F(BossEighteenTest, AttackThreeSendsAFanOfEightInSixColours) {
  Arrive();
  Enter(FAN, -1);
  const BossPoint c = Centre();
  struct Volley {
    int clock, variant;
  };
  // A volley comes every 20 clocks and takes the next of six pictures: clock 100 is volley 5 with
  // picture 5, and clock 120 is volley 6, back at picture 0.
  const Volley volleys[] = {{0, 0}, {20, 1}, {100, 5}, {120, 0}};
  int clock = 0;
  for (const Volley& v : volleys) {
    SCOPED_TRACE(v.clock);
    // Here clock is the next clock value to be run. After the volley at 0 it is 1, so Run(19)
    // covers 1 to 19 and the MadeBy below is exactly clock 20. The bullets of volleys in between
    // are cleared before it.
    Run(v.clock - clock);
    TakeAll(OBJ_BULLET_4);
    const std::vector<int> made = MadeBy(OBJ_BULLET_4);
    clock = v.clock + 1;
    ASSERT_EQ(made.size(), 8u);
    for (int s : made) {
      EXPECT_EQ(gObjectSlots[s].frameBase, v.variant);
      EXPECT_EQ(gObjectSlots[s].spriteSpin, 5);
    }
    if (v.clock == 0) {
      // a = 359: sin x 1600 = -27.92, cos x 1600 = 1599.76; a = 44: 1111.45, 1150.93.
      EXPECT_EQ(VelocityOf(made[0]), VelocityToward(OBJ_BULLET_4, 3, c, BossPoint{1253, -639, 40}));
      EXPECT_EQ(VelocityOf(made[1]), VelocityToward(OBJ_BULLET_4, 3, c, BossPoint{2391, -190, 40}));
    }
    TakeAll(OBJ_BULLET_4);
  }
}

TEST_F(BossEighteenTest, CurtainsSweepFromBothEdgesAndStopThereUntilTheNextCycle) {
  gBulletSpeed = 5;  // a sweep of 40 per update meets the edges exactly
  Arrive();
  Enter(CURTAINS, -1);
  const int full = FullBulletRadius();
  std::vector<int> leftX;
  std::vector<int> rightX;
  std::vector<int> counts;
  for (int t = 0; t <= 120; ++t) {
    // Read before the update, because the update aims at these positions and then moves them on.
    // Read afterwards they would be one step of 40 ahead of the bullets just made.
    const int left = B().save0;
    const int right = B().save1;
    const std::vector<int> made = MadeBy(OBJ_BULLET_4);
    counts.push_back(static_cast<int>(made.size()));
    const BossPoint c = Centre();
    if (t == 0 || t == 64 || t == 120) {
      // At 64 the left curtain has crossed the full width (64 x 40 = 2560) and the right one is
      // under way, so five bullets are made, the left curtain's three first. At 120 the cycle
      // starts again from x 0.
      ASSERT_EQ(made.size(), t == 64 ? 5u : 3u) << t;
      const int x = t == 64 ? 2560 : 0;
      const int ys[3] = {192, 960, 1728};
      const int variants[3] = {6, 8, 9};
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(VelocityOf(made[k]), VelocityToward(OBJ_BULLET_4, 5, c, BossPoint{x, ys[k], 40})) << t;
        EXPECT_EQ(gObjectSlots[made[k]].frameBase, variants[k]);
        EXPECT_EQ(gObjectSlots[made[k]].hitY2, full / 2);
      }
    }
    if (t == 40 || t == 104) {
      // At 40 after the left curtain's three, at 104 alone.
      const size_t first = t == 40 ? 3 : 0;
      ASSERT_EQ(made.size(), first + 2) << t;
      const int x = t == 40 ? 2560 : 0;
      EXPECT_EQ(VelocityOf(made[first]), VelocityToward(OBJ_BULLET_4, 5, c, BossPoint{x, 576, 40})) << t;
      EXPECT_EQ(VelocityOf(made[first + 1]), VelocityToward(OBJ_BULLET_4, 5, c, BossPoint{x, 1344, 40})) << t;
      EXPECT_EQ(gObjectSlots[made[first]].frameBase, 7);
      EXPECT_EQ(gObjectSlots[made[first + 1]].frameBase, 10);
      EXPECT_EQ(gObjectSlots[made[first + 1]].hitY2, full / 2);
    }
    // In the update that starts a sweep the position is set to the edge first, so what save0 holds
    // before it is left over from earlier; the known edge is put in its place. The same goes for
    // save1 at 40 in the next line.
    if (t < 70) leftX.push_back(t == 0 ? 0 : left);
    if (t >= 40 && t < 110) rightX.push_back(t == 40 ? 2560 : right);
    TakeAll(OBJ_BULLET_4);
  }
  // Three rows for updates 0..69, two for 40..109, none for 110..119.
  for (int t = 0; t <= 120; ++t) {
    const int m = t % 120;
    // For example, update 20 makes 3 bullets, update 50 makes 3 + 2 = 5, update 80 makes 2 and
    // update 115 none.
    const int expected = (m < 70 ? 3 : 0) + (m >= 40 && m < 110 ? 2 : 0);
    EXPECT_EQ(counts[t], expected) << t;
  }
  ASSERT_EQ(leftX.size(), 70u);
  // The position is held at the far edge from 64 to 69, where adding on would give 2600 and more;
  // the curtain goes on firing there until its 70 updates are over.
  for (int t = 0; t < 70; ++t) EXPECT_EQ(leftX[t], t < 64 ? 40 * t : 2560) << t;
  ASSERT_EQ(rightX.size(), 70u);
  for (int k = 0; k < 70; ++k) EXPECT_EQ(rightX[k], k < 64 ? 2560 - 40 * k : 0) << k;
}

TEST_F(BossEighteenTest, BeamsFallOnThePlayerEveryThreeHundredUpdates) {
  struct Case {
    int state, beamState;
  };
  // The two attacks share the type and the timing of the beam and differ in the state it starts
  // in, 0 for attack 5 and 10 for attack 7.
  for (const Case& c : {Case{BEAMS, 0}, Case{TURNING, 10}}) {
    SetUp();
    SCOPED_TRACE(c.state);
    Arrive();
    Enter(c.state, -1);
    const std::vector<int> first = MadeBy(OBJ_BOSS18_DESCENDER);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(gObjectSlots[first[0]].state, c.beamState);
    EXPECT_EQ(VelocityOf(first[0]), VelocityToward(OBJ_BOSS18_DESCENDER, 6, Centre(), kAim));
    TakeAll(OBJ_BOSS18_DESCENDER);
    EXPECT_TRUE(MadeBy(OBJ_BOSS18_DESCENDER, 299).empty());
    EXPECT_EQ(MadeBy(OBJ_BOSS18_DESCENDER).size(), 1u);
  }
}

TEST_F(BossEighteenTest, GroundBulletsGoToColumnsDrawnInOrderAndRaisePillars) {
  Arrive();
  Enter(PILLARS, -1);
  B().frameCount = -1;
  SeedRandom(kSeed);
  std::vector<int> columns;
  // Six bursts fall within the 41 updates below, at frame counts 0, 8, 16, 24, 32 and 40. The
  // seventh draw shows afterwards that each burst took one number and no more.
  for (int k = 0; k < 7; ++k) columns.push_back(GetRandomUpTo(8));
  SeedRandom(kSeed);
  std::vector<int> made;
  for (int t = 0; t <= 40; ++t) {
    for (int s : MadeBy(OBJ_STEERED_BULLET)) made.push_back(s);
  }
  ASSERT_EQ(made.size(), 6u);
  const BossPoint c = Centre();
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const ObjectSlot& s = gObjectSlots[made[k]];
    const int x = 320 * columns[k];
    // The bullet carries its target in save0 to save2: 320 times the drawn column, so column 3 is
    // x 960, at y 1920 on the player's plane.
    EXPECT_EQ(s.save0, x);
    EXPECT_EQ(s.save1, 1920);
    EXPECT_EQ(s.save2, 40);
    EXPECT_EQ(VelocityOf(made[k]), VelocityToward(OBJ_STEERED_BULLET, 3, c, BossPoint{x, 1920, 40}));
    EXPECT_EQ(s.hitClass, HIT_CLASS_NONE);
    EXPECT_EQ(s.scale, 0.5);
    EXPECT_EQ(s.spriteSpin, 0);
    EXPECT_EQ(s.scriptIndex, 12);
    EXPECT_EQ(s.scriptStep, 89);
    EXPECT_EQ(s.scriptWait, 1);
  }
  EXPECT_EQ(GetRandomUpTo(8), columns[6]);
  // With the table full each burst still draws its column.
  TakeAll(OBJ_STEERED_BULLET);
  world_fixture::FillFreeSlots(OBJ_BOSS_SCENERY);
  SeedRandom(kSeed);
  // The next update has frame count 120, which is 15 x 8 and fires; the eight after it end at 128,
  // which fires again. Two draws are used up though no bullet could be made, so the next number is
  // the third of the list. Drawing only on success would make the sequence depend on how full the
  // table is.
  B().frameCount = 119;
  Run(1);
  Run(8);
  EXPECT_EQ(GetRandomUpTo(8), columns[2]);
}

// ---------------------------------------------------------------- phase changes

TEST_F(BossEighteenTest, PhaseChangesAsATable) {
  struct Case {
    // keepAt is the lowest number of hit points at which the attack goes on; one less ends it. A
    // scriptStep of -1 means that the change leaves the boss's script where it is.
    int from, keepAt, hitPointsAfter, title, scriptStep, shooterState, subStateAfter;
    std::vector<int> converted;
    bool circle, frameCountReset, removesPrevious;
  };
  // The changes out of attacks 2 to 6 set the ring's step to 20, over the 50 or 0 that the ring of
  // attacks 2 and 4 would leave. The change out of attack 1 leaves the step alone, so the 50 of
  // that attack's ring is what remains.
  const Case cases[] = {
      {AIMED, 26, 34, 0, -1, 0, 50, {OBJ_BULLET_4, OBJ_BULLET_5}, false, true, false},
      {ARMS, 17, 52, 1, 50, 2, 20, {OBJ_BULLET_4, OBJ_BULLET_5}, false, false, true},
      {FAN, 26, 52, 2, 60, 1, 20, {OBJ_BULLET_4, OBJ_BULLET_5}, false, false, true},
      {CURTAINS, 26, 52, 3, 50, 2, 20, {OBJ_BULLET_4, OBJ_BULLET_5}, true, false, true},
      {BEAMS, 26, 52, 4, 60, 1, 20, {OBJ_BOSS18_DESCENDER, OBJ_BULLET_5}, false, false, true},
      {PILLARS, 26, 52, 5, 50, 1, 20, {OBJ_BOSS18_SHORT_PART, OBJ_BULLET_5, OBJ_STEERED_BULLET}, false, false,
       true},
  };
  // One object of each of these types is placed before the change, so that the count afterwards is
  // 0 for a type the change clears and 1 for a type it leaves. A bullet fired by the attack itself
  // would spoil this.
  const int candidates[] = {OBJ_BULLET_4, OBJ_BULLET_5, OBJ_STEERED_BULLET, OBJ_BOSS18_DESCENDER,
                            OBJ_BOSS18_SHORT_PART};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.from);
    Arrive();
    // 115 is no multiple of 30, 17 or 20, lies in the rest of the curtains (110 to 119) and
    // between two beams.
    Enter(c.from, 114);     // the next clock, 115, fires nothing in any attack
    B().frameCount = 99;    // nor does frame count 100 in attack 6
    B().subState = 20;
    B().timer = 1000;
    B().scriptIndex = 12;
    B().scriptStep = 20;
    for (int type : candidates) ASSERT_GE(CreateObject(type, 100, 100, 300), 0);
    // Stand for the backdrop and title of the running attack. If the change removes them, only the
    // new pair is left and the counts below are 1. The change out of attack 1 does not remove
    // them, which gives 2.
    gStageWork[STAGE_WORK_ATTACK_BACKDROP] = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
    gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, 7);
    B().hitPoints = c.keepAt;
    Run(1);
    ASSERT_EQ(B().state, c.from) << "not below the threshold yet";
    B().hitPoints = c.keepAt - 1;
    // The first update moved the clock to 115, so it is set back for the second one to run at 115
    // too. The frame count is not set back and reaches 101 after the two updates.
    B().stateTimer = 114;
    // Taken before the update, because the change replaces the running attack and the values to
    // compare with would be gone.
    const RunningAttack ended = Running();
    Run(1);
    // State s is attack s - 3, so the attack that follows is s - 2: leaving state 4 starts attack
    // 2 in state 5.
    ExpectPhaseChange(ended, {.attack = c.from - 2, .state = c.from + 1, .hitPoints = c.hitPointsAfter,
                              .stateTimer = -120});
    EXPECT_EQ(B().subState, c.subStateAfter);
    EXPECT_EQ(B().frameCount, c.frameCountReset ? 0 : 101);
    if (c.scriptStep >= 0) {
      EXPECT_EQ(B().scriptIndex, 12);
      // The script is left one step before the one the table names, with a wait of 1.
      EXPECT_EQ(B().scriptStep, c.scriptStep - 1);
      EXPECT_EQ(B().scriptWait, 1);
    } else {
      EXPECT_EQ(B().scriptStep, 20);
    }
    for (int type : candidates) {
      bool converted = false;
      for (int t : c.converted) converted = converted || t == type;
      EXPECT_EQ(CountOfType(type), converted ? 0 : 1) << type;
    }
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Shooter(j).state, c.shooterState) << j;
    EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);
    const int title = ExpectBackdropAndTitle(c.title);
    ASSERT_GE(title, 0);
    EXPECT_EQ(gObjectSlots[title].x, 1920);
    EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), c.removesPrevious ? 1 : 2);
    EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), c.removesPrevious ? 1 : 2);
    const std::vector<int> cutIns = SlotsOfType(OBJ_CUT_IN);
    ASSERT_EQ(cutIns.size(), 1u);
    EXPECT_EQ(gObjectSlots[cutIns[0]].frameBase, 1);
    EXPECT_EQ(gObjectSlots[cutIns[0]].x, 560);  // side 2: in from the left
    const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
    ASSERT_EQ(circles.size(), c.circle ? 1u : 0u);
    if (c.circle) {
      const ObjectSlot& m = gObjectSlots[circles[0]];
      EXPECT_EQ(m.scale, 4.0);
      EXPECT_EQ(m.spriteSpin, 2);
      EXPECT_EQ(m.frameBase, 1);
      // The circle keeps its owner's slot in state and the owner's type in subState.
      EXPECT_EQ(m.state, boss);
      EXPECT_EQ(m.subState, OBJ_BOSS18);
      EXPECT_EQ(m.z, B().z);
      EXPECT_EQ(m.save2, 1);
      // Made before the burst ring, so it takes the lower free slot.
      EXPECT_LT(circles[0], SlotsOfType(OBJ_BURST_RING)[0]);
    }
  }
}

TEST_F(BossEighteenTest, WithCutInsOffAPhaseChangeRunsEveryOtherStep) {
  gCutInMode = 0;
  Arrive();
  Enter(FAN, 114);
  // Below the 26 at which attack 3 still goes on. The title and the shooters' state show that the
  // change ran to its end with just the cut-in left out.
  B().hitPoints = 10;
  Run(1);
  EXPECT_EQ(B().state, CURTAINS);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
  EXPECT_GE(gStageWork[STAGE_WORK_ATTACK_TITLE], 0);
  EXPECT_EQ(Shooter(0).state, 1);
}

// Attack 5's beams shake the screen while they burn. When the change to
// attack 6 or the end of the fight pops them, the screen stands still at
// once, also for a beam caught while shrinking. A change that leaves a
// burning beam in place leaves its shake too.
TEST_F(BossEighteenTest, PoppedBeamsLeaveTheScreenStill) {
  struct Case {
    const char* what;
    int attack;
    int beamState;  // 1 burning, 11 an aimed one burning, 12 shrinking
    bool beamKept;
  };
  const Case cases[] = {
      {"attack 5 to 6, burning", BEAMS, 1, false},
      {"attack 5 to 6, shrinking", BEAMS, 12, false},
      {"end of the fight, burning", TURNING, 11, false},
      {"attack 4 to 5 keeps the beam", CURTAINS, 1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    Arrive();
    Enter(c.attack, 114);  // the next clock, 115, fires nothing
    const int beam = CreateObject(OBJ_BOSS18_DESCENDER, 1000, 900, 40);
    ASSERT_GE(beam, 0);
    gObjectSlots[beam].state = c.beamState;
    // As the beam's last update left it.
    gShakeX = -2;
    gShakeY = 1;
    // One below the threshold that attacks 4, 5 and 7 share, so the same value ends each of the
    // attacks in the table.
    B().hitPoints = 25;
    Run(1);
    ASSERT_EQ(B().state, c.attack + 1);
    EXPECT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), c.beamKept ? 1 : 0);
    EXPECT_EQ(gShakeX, c.beamKept ? -2 : 0);
    EXPECT_EQ(gShakeY, c.beamKept ? 1 : 0);
  }
  // The last case keeps its shake on purpose. These are globals, so without this line the screen
  // offset would carry over into whatever runs next.
  gShakeX = gShakeY = 0;
}

// ---------------------------------------------------------------- the end of the fight

TEST_F(BossEighteenTest, TheSeventhAttackEndsTheFightAndDisarmsThePlayer) {
  Arrive();
  // Made by hand so that its removal by the end of the fight can be seen; the arrival makes no
  // magic circle.
  SpawnBossMagicCircle(boss, Centre(), 120, 2, 1, 4.0);
  gAimCursorSlot = CreateObject(OBJ_AIM_CURSOR_PAD, 1280, 1912, 0);
  ASSERT_GE(gAimCursorSlot, 0);
  const int cursor = gAimCursorSlot;
  gAimX = 2000;
  gAimY = 300;
  std::vector<int> shooters;
  for (int j = 0; j < 4; ++j) shooters.push_back(ShooterSlot(j));
  Enter(TURNING, 6);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
  gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, 5);
  // The end clears the first two types and leaves the third, so one OBJ_BULLET_4 must still be
  // there below.
  for (int type : {OBJ_BOSS18_DESCENDER, OBJ_BULLET_5, OBJ_BULLET_4}) CreateObject(type, 100, 100, 300);
  gDifficulty = 2;
  gSaveData.completions[2] = 6;
  // The fight goes on at 26 and ends at 25. The two updates run at clocks 7 and 8, past the
  // opening wait and before the next beam.
  B().hitPoints = 26;
  Run(1);
  EXPECT_EQ(B().state, TURNING);
  B().hitPoints = 25;
  Run(1);
  EXPECT_EQ(B().state, 11);
  EXPECT_EQ(B().stateTimer, -120);
  EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
  // The hit points are not touched here. The boss is out of attacks but still has its 25, and they
  // go to 0 only when the player's beam has run its time.
  EXPECT_EQ(B().hitPoints, 25);
  EXPECT_EQ(B().frameBase, 4);
  EXPECT_EQ(B().subState, 20);
  EXPECT_EQ(B().scriptIndex, 12);
  EXPECT_EQ(B().scriptStep, 69);
  // Captured, and no further attack started.
  EXPECT_EQ(Timer().timer, 0);
  EXPECT_GT(Timer().stateTimer, 0);
  EXPECT_EQ(Timer().save2, 7);
  EXPECT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 1);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 0);
  EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), 0);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], -1);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], -1);
  EXPECT_EQ(CountOfType(OBJ_BOSS18_SHOOTER), 0);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(ShooterSlot(j), -1);
  EXPECT_EQ(gSaveData.completions[2], 7);
  EXPECT_EQ(gSaveData.completions[1], 0);
  EXPECT_EQ(gObjectSlots[cursor].typeCode, 0);
  // The slot index is dropped together with the cursor; left as it was, it would name whatever
  // object took the slot next.
  EXPECT_EQ(gAimCursorSlot, -1);
  EXPECT_EQ(gAimX, 640);
  EXPECT_EQ(gAimY, 960);
  EXPECT_EQ(gPlayerControl[CONTROL_FIRE_DISABLED], 1);
  const int pickup = gStageWork[STAGE_WORK_BOSS18_PICKUP];
  ASSERT_GE(pickup, 0);
  EXPECT_EQ(gObjectSlots[pickup].typeCode, OBJ_HOMING_PICKUP);
  // The pickup heads for the point 1280, 960 on the player's plane. The boss stands at the same x,
  // so there is no sideways speed and the depth is what tells the direction.
  EXPECT_EQ(gObjectSlots[pickup].velX, 0);
  EXPECT_EQ(gObjectSlots[pickup].velZ,
            VelocityToward(OBJ_HOMING_PICKUP, 1, Centre(), BossPoint{1280, 960, 40}).z);
  // Waiting for the pickup counts nothing more.
  Run(50);
  EXPECT_EQ(B().state, 11);
  EXPECT_EQ(gSaveData.completions[2], 7);
  EXPECT_EQ(gAimX, 640);
  EXPECT_EQ(gPlayerControl[CONTROL_FIRE_DISABLED], 1);
}

TEST_F(BossEighteenTest, TheCompletionIsCountedForTheDifficultyAlsoDuringPlayback) {
  struct Case {
    int difficulty, replayState;
  };
  const Case cases[] = {{0, REPLAY_OFF}, {1, REPLAY_OFF}, {3, REPLAY_OFF}, {1, REPLAY_PLAYBACK_START},
                        {2, REPLAY_PLAYBACK_START + 5}, {1, 10}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " replay " + std::to_string(c.replayState));
    gDifficulty = c.difficulty;
    gReplayState = c.replayState;
    // The counts start at 0, 10, 20 and 30, so a count added to the wrong difficulty cannot be
    // mistaken for another one: with difficulty 2 the result must be 0, 10, 21, 30.
    for (int d = 0; d < DIFFICULTY_COUNT; ++d) gSaveData.completions[d] = 10 * d;
    BreakSeventhAttack();
    for (int d = 0; d < DIFFICULTY_COUNT; ++d) {
      EXPECT_EQ(gSaveData.completions[d], 10 * d + (d == c.difficulty ? 1 : 0)) << d;
    }
  }
}

TEST_F(BossEighteenTest, TheLastTitleWaitsUntilThePickupIsGone) {
  struct Case {
    const char* what;
    int entry;  // -2: the pickup made; -3: its slot now holds another object
    bool passes;
  };
  const Case cases[] = {{"pickup on its way", -2, false}, {"pickup gone", -4, true},
                        {"slot reused", -3, true},        {"no pickup", -1, true},
                        {"out of range", 9999, true}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    gCutInMode = 0;  // the last cut-in is made all the same
    world_fixture::SetSetSize(OBJ_ATTACK_TITLE, 400, 80);
    BreakSeventhAttack();
    const int pickup = gStageWork[STAGE_WORK_BOSS18_PICKUP];
    ASSERT_GE(pickup, 0);
    // Entry -4 empties the pickup's slot, -3 puts another type in it, and -1 or more is written
    // into the table in place of the slot. With -2 none of the three lines applies and the pickup
    // is still on its way.
    if (c.entry == -4) gObjectSlots[pickup].typeCode = 0;
    if (c.entry == -3) gObjectSlots[pickup].typeCode = OBJ_BULLET_1;
    if (c.entry >= -1) gStageWork[STAGE_WORK_BOSS18_PICKUP] = c.entry;
    // The clock stands at -120 after the break, yet one update is enough: state 11 waits for the
    // pickup and not for the clock.
    Run(1);
    if (!c.passes) {
      EXPECT_EQ(B().state, 11);
      EXPECT_EQ(gStageWork[STAGE_WORK_BOSS18_PICKUP], pickup);
      EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
      continue;
    }
    EXPECT_EQ(B().state, 12);
    EXPECT_EQ(B().stateTimer, -120);
    EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
    EXPECT_EQ(gStageWork[STAGE_WORK_BOSS18_PICKUP], -1);
    const int title = ExpectBackdropAndTitle(10);
    ASSERT_GE(title, 0);
    EXPECT_EQ(gObjectSlots[title].x, 264);
    EXPECT_EQ(gObjectSlots[title].y, 960);
    EXPECT_EQ(gObjectSlots[title].state, 10);
    const std::vector<int> cutIns = SlotsOfType(OBJ_CUT_IN);
    ASSERT_EQ(cutIns.size(), 1u);
    const ObjectSlot& cut = gObjectSlots[cutIns[0]];
    EXPECT_EQ(cut.x, 2000);
    EXPECT_EQ(cut.y, 960);
    EXPECT_EQ(cut.z, 100);
    EXPECT_EQ(cut.velX, -24);
    EXPECT_EQ(cut.velY, 0);
    EXPECT_EQ(cut.state, 0);
  }
}

TEST_F(BossEighteenTest, APickupThatCannotBeMadeLetsTheWaitPassAtOnce) {
  Arrive();
  Enter(TURNING, 6);
  B().hitPoints = 25;
  // Nothing the end removes frees a slot for the pickup.
  TakeAll(OBJ_BOSS18_SHOOTER);
  TakeAll(OBJ_ORBITING_SPARKS);
  world_fixture::FillFreeSlots(OBJ_BOSS_SCENERY);
  Run(1);
  EXPECT_EQ(B().state, 11);
  EXPECT_EQ(gStageWork[STAGE_WORK_BOSS18_PICKUP], -1);
  EXPECT_EQ(gPlayerControl[CONTROL_FIRE_DISABLED], 1);
  Run(1);
  EXPECT_EQ(B().state, 12);
  // The table is still full, so neither object can be made; the entries must read -1 and the state
  // goes on without them.
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], -1);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], -1);
}

TEST_F(BossEighteenTest, ThePlayersBeamStrikesForTwoHundredFortyUpdatesThenTheBossFalls) {
  const int player = PlacePlayer(1200, 1000, 160, 96);
  BreakSeventhAttack();
  // Moves the boss off the player's axis. With both at the same x the sideways offset of the
  // second circle would be 0 and would not show that it follows the line to the boss.
  B().x = 1500;
  B().z = 150;
  gObjectSlots[gStageWork[STAGE_WORK_BOSS18_PICKUP]].typeCode = 0;
  Run(1);
  ASSERT_EQ(B().state, 12);
  // The clock starts state 12 at -120. After 119 updates it is -1 and nothing has happened; the
  // next one reaches 0 and fires the beam.
  Run(119);
  EXPECT_EQ(B().state, 12);
  EXPECT_EQ(CountOfType(OBJ_BOSS18_DESCENDER), 0);
  Run(1);
  EXPECT_EQ(B().state, 13);
  EXPECT_EQ(B().stateTimer, 0);
  const std::vector<int> beams = SlotsOfType(OBJ_BOSS18_DESCENDER);
  ASSERT_EQ(beams.size(), 1u);
  const ObjectSlot& beam = gObjectSlots[beams[0]];
  // From the middle of the player's sprite, just in front of it, toward the boss.
  EXPECT_EQ(beam.x, 1280);
  EXPECT_EQ(beam.y, 1048);
  EXPECT_EQ(beam.z, 41);
  EXPECT_EQ(beam.state, 0);
  EXPECT_EQ(VelocityOf(beams[0]),
            VelocityToward(OBJ_BOSS18_DESCENDER, 20, BossPoint{1280, 1048, 41}, BossPoint{1500, 960, 150}));
  struct CircleCase {
    int entry, size, spin, dx, dy, dz;
  };
  // ox = 5 x (1500 - 1280) / 110 = 10; oy = 5 x (960 - 1048) / 110 = -4.
  const CircleCase circles[] = {{STAGE_WORK_BOSS18_CIRCLE_0, 1, 358, 80, 48, 0},
                                {STAGE_WORK_BOSS18_CIRCLE_1, 3, 4, 90, 44, 5}};
  for (const CircleCase& c : circles) {
    SCOPED_TRACE(c.entry);
    const int slot = gStageWork[c.entry];
    ASSERT_GE(slot, 0);
    const ObjectSlot& m = gObjectSlots[slot];
    EXPECT_EQ(m.typeCode, OBJ_MAGIC_CIRCLE);
    EXPECT_EQ(m.timer, 3);
    EXPECT_EQ(m.bossSlot, c.size);
    EXPECT_EQ(m.spriteSpin, c.spin);
    EXPECT_EQ(m.state, player);
    EXPECT_EQ(m.subState, OBJ_PLAYER_FLYING);
    EXPECT_EQ(m.frameBase, 1);
    EXPECT_EQ(m.save0, c.dx);
    EXPECT_EQ(m.save1, c.dy);
    EXPECT_EQ(m.save2, c.dz);
  }
  // The 240 updates are counted on the boss's clock, so the state must end on time even with the
  // beam already gone.
  TakeAll(OBJ_BOSS18_DESCENDER);
  Run(239);
  EXPECT_EQ(B().state, 13);
  EXPECT_EQ(B().hitPoints, 25);
  Run(1);
  EXPECT_EQ(B().state, 14);
  EXPECT_EQ(B().hitPoints, 0);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_BOSS18_CIRCLE_0]].timer, 4);
  EXPECT_EQ(gObjectSlots[gStageWork[STAGE_WORK_BOSS18_CIRCLE_1]].timer, 4);
  Run(3);
  // With 0 hit points the boss keeps its slot and its state for as long as only its own update
  // runs; the next test shows that UpdateEnemy is what empties the slot.
  EXPECT_EQ(B().typeCode, OBJ_BOSS18);
  EXPECT_EQ(B().state, 14);
}

TEST_F(BossEighteenTest, TheFallenBossLeavesItsBeatenWreckWithoutCapturingAgain) {
  BreakSeventhAttack();
  B().state = 14;
  B().hitPoints = 0;
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
  gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 264, 960, 10);
  // A running attack and a bullet show that nothing is captured or cleared.
  StartBossAttack(18, 7);
  CreateObject(OBJ_BULLET_5, 100, 100, 300);
  const int score = gScore;
  // Does the first half of the death: it empties the slot and adds the score. The call of
  // UpdateBoss18 below then finds the type gone, removes the backdrop and title and makes the
  // wreck, so the two have to run in this order.
  UpdateEnemy(boss);
  ASSERT_EQ(B().typeCode, 0);
  EXPECT_EQ(gScore, score + 100000);
  EXPECT_EQ(UpdateBoss18(boss), -1);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
  EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), 0);
  const std::vector<int> wrecks = SlotsOfType(OBJ_BOSS_WRECK);
  ASSERT_EQ(wrecks.size(), 1u);
  EXPECT_EQ(gObjectSlots[wrecks[0]].frameBase, 4);
  EXPECT_EQ(gObjectSlots[wrecks[0]].x, 1280);
  // A capture would have set this to 0, as it does when the seventh attack breaks.
  EXPECT_GT(Timer().timer, 0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 1);
}

TEST_F(BossEighteenTest, NothingAdvancesWhileThePlayerIsDown) {
  Arrive();
  Enter(CURTAINS, 50);
  B().timer = 500;
  B().subState = 20;
  const int x0 = Shooter(0).x;
  gHitState = 2;
  // Called directly and not through Run, so what is checked is the boss's own update. At clock 51
  // the curtains would fire if it went on.
  EXPECT_EQ(UpdateBoss18(boss), -1);
  EXPECT_EQ(B().stateTimer, 50);
  EXPECT_EQ(B().timer, 500);
  EXPECT_EQ(Shooter(0).x, x0);
  EXPECT_EQ(CountOfType(OBJ_BULLET_4), 0);
  // The death test still runs.
  B().typeCode = 0;
  EXPECT_EQ(UpdateBoss18(boss), -1);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  gHitState = 0;
}

// ---------------------------------------------------------------- playdata.dat

class CompletionSaveTest : public BossEighteenTest {
 protected:
  void SetUp() override {
    BossEighteenTest::SetUp();
    SetInjectedWriteFailure(-1);
    SetDefaultHighScores();
  }
  // Also runs when an ASSERT leaves the test early. A failure point left set would make later
  // writes fail too.
  void TearDown() override { SetInjectedWriteFailure(-1); }
  // Beats the last boss once more on the difficulty.
  void BeatOnce(int difficulty) {
    // Does not use SetUp, because that clears gSaveData and the counts have to add up over several
    // calls. The world is emptied and the timer and boss are made again by hand.
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    boss = CreateObject(OBJ_BOSS18, 1280, 960, 120);
    ASSERT_GE(boss, 0);
    gDifficulty = difficulty;
    BreakSeventhAttack();
  }
  // The four counts as the save file holds them now.
  std::vector<int> CountsOnDisk() {
    // Fills the memory with a pattern first, so that a count left in memory cannot pass for one
    // read from the file. Afterwards gSaveData holds what was loaded, and the tests go on from
    // that.
    std::memset(&gSaveData, 0x55, sizeof gSaveData);
    LoadPlayData();
    return {gSaveData.completions[0], gSaveData.completions[1], gSaveData.completions[2],
            gSaveData.completions[3]};
  }
  void WriteInts(const std::vector<int32_t>& ints, int bytes) {
    std::vector<unsigned char> raw(ints.size() * 4);
    // Encodes the full list but writes only the first bytes of it, which is how the cut files are
    // made. The length must not be more than four times the number of ints.
    EncodeInts(ints.data(), static_cast<int>(ints.size()), raw.data());
    ASSERT_EQ(WritePlainFile("playdata.dat", raw.data(), bytes), 0);
  }
  ScratchDir dir_;
};

TEST_F(CompletionSaveTest, TheCountIsSavedAndLoadedBackAfterARestart) {
  LoadPlayData();  // no file: every count 0
  EXPECT_EQ(CountsOnDisk(), (std::vector<int>{0, 0, 0, 0}));
  BeatOnce(1);
  BeatOnce(1);
  BeatOnce(3);
  ASSERT_EQ(SavePlayData(), 0);
  EXPECT_EQ(CountsOnDisk(), (std::vector<int>{0, 2, 0, 1}));
  // The program's start reads both files again.
  std::memset(&gSaveData, 0, sizeof gSaveData);
  // Reads the play data along with the configuration, as the counts show, and SaveConfig below
  // writes it in the same way.
  LoadConfig();
  EXPECT_EQ(gSaveData.completions[1], 2);
  EXPECT_EQ(gSaveData.completions[3], 1);
  BeatOnce(1);
  EXPECT_EQ(SaveConfig(), 0);
  EXPECT_EQ(CountsOnDisk(), (std::vector<int>{0, 3, 0, 1}));
}

TEST_F(CompletionSaveTest, ShortOrDamagedFilesKeepTheDefaultsAndAFailedWriteKeepsTheGoodSave) {
  struct Case {
    const char* what;
    int bytes;
    std::vector<int> loaded;
  };
  std::vector<int32_t> good(SAVE_INT_COUNT, 0);
  // The four counts are ints 3072 to 3075, four bytes each, starting at byte 12288. A file of 3074
  // x 4 = 12296 bytes holds two of them whole. One of 12294 ends halfway through the second, which
  // then counts as missing and stays 0.
  good[3072] = 3;
  good[3073] = 5;
  good[3074] = 7;
  good[3075] = 9;
  const Case cases[] = {
      {"whole", SAVE_FILE_BYTES, {3, 5, 7, 9}},
      {"cut before the counts", 100, {0, 0, 0, 0}},
      {"cut inside the counts", 3074 * 4, {3, 5, 0, 0}},
      {"cut inside one count", 3073 * 4 + 2, {3, 0, 0, 0}},
      {"empty", 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteInts(good, c.bytes);
    EXPECT_EQ(CountsOnDisk(), c.loaded);
    // The game goes on from what it read.
    BeatOnce(0);
    EXPECT_EQ(gSaveData.completions[0], c.loaded[0] + 1);
  }
  // A good save, and a write that fails part way through: the good one stays.
  WriteInts(good, SAVE_FILE_BYTES);
  LoadPlayData();
  BeatOnce(2);
  EXPECT_EQ(gSaveData.completions[2], 8);
  // The write breaks off at byte 12296, after two of the four counts. The file must still give 7
  // for the third count and not the 8 held in memory, so the old save may not be touched until the
  // new one is complete.
  SetInjectedWriteFailure(3072 * 4 + 8);
  EXPECT_EQ(SavePlayData(), 99);
  SetInjectedWriteFailure(-1);
  EXPECT_EQ(CountsOnDisk(), (std::vector<int>{3, 5, 7, 9}));
  // A random file of the right size loads and plays without harm.
  std::vector<int32_t> noise(SAVE_INT_COUNT);
  // A fixed start value gives the same noise on each run, so a failure can be repeated. The
  // arithmetic is unsigned and wraps without overflow.
  uint32_t v = 12345;
  for (int32_t& n : noise) {
    v = v * 1103515245u + 12345u;
    n = static_cast<int32_t>(v);
  }
  noise[3072] = INT32_MAX;
  WriteInts(noise, SAVE_FILE_BYTES);
  LoadPlayData();
  BeatOnce(0);
  // One more completion on the largest value wraps to the smallest, 2147483647 to -2147483648. A
  // plain signed addition would be undefined there, so the count has to be raised in a way that
  // wraps.
  EXPECT_EQ(gSaveData.completions[0], INT32_MIN);
}

}  // namespace
