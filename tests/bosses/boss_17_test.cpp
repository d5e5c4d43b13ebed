// Boss 17 and the time stop: the arrival, the sweeping stream of knives
// with its minions, the stop cycle of attacks 2 and 3 with the draws in
// their order and what they place, the column and the hail of the stage-17
// fight, the phase changes, the hold while the player is down; through the
// update pass: what the stop freezes and when it lets go, a player hit as
// time stops (who gets up again, or hands over, and the stop goes on), and
// every way out of the fight leaving time running.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/spawn.h"
#include "core/update_pass.h"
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

constexpr uint32_t kSeed = 20261227;

class BossSeventeenTest : public boss_fixture::OneBossTest {
 protected:
  void SetUp() override {
    OneBossTest::SetUp();
    gStageNumber = 18;
    gCutInMode = 1;
    MakeBoss(OBJ_BOSS17, UpdateBoss17, 1280, 960, 400);
  }
  // Its centre (not its position, as for the other bosses).
  BossPoint Centre() { return BossCentre(boss); }
  // Boss 17 in a state of its attack, at `clock`.
  void Enter(int state, int attack, int clock) {
    EnterAttack(17, attack, state, clock);
    B().frameCount = 0;
  }
  // The boss moved to slot `to`, standing still under the update pass; the
  // next objects are made from slot `cursor` on.
  void MoveBossTo(int to, int cursor) {
    gObjectSlots[to] = gObjectSlots[boss];
    gObjectSlots[boss].typeCode = 0;
    boss = to;
    gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = to;
    B().scriptWait = 0;  // no movement script
    gFreeSlotCursor = cursor;
  }
};

TEST_F(BossSeventeenTest, ArrivesWithSparksAWideCircleAndTheSweepAtTheLeftEdge) {
  B().state = 1;
  B().frameCount = 77;
  UpdateBoss17(boss);
  EXPECT_EQ(Timer().save1, 17);
  EXPECT_EQ(Timer().save2, 1);
  EXPECT_EQ(B().state, 4);
  EXPECT_EQ(B().stateTimer, -60);
  EXPECT_EQ(B().frameCount, 0);
  EXPECT_EQ(B().save0, 0);
  EXPECT_EQ(B().save1, kAim.y);
  EXPECT_EQ(B().save2, 1);
  EXPECT_EQ(CountOfType(OBJ_ORBITING_SPARKS), 4);
  const std::vector<int> circles = SlotsOfType(OBJ_MAGIC_CIRCLE);
  ASSERT_EQ(circles.size(), 1u);
  const ObjectSlot& c = gObjectSlots[circles[0]];
  EXPECT_EQ(c.z, 400);
  EXPECT_EQ(c.scale, 2.0);
  EXPECT_EQ(c.spriteSpin, 0);
  EXPECT_EQ(c.state, boss);
  EXPECT_EQ(c.save2, 1);
}

TEST_F(BossSeventeenTest, TheStreamSweepsTheWidthAndTakesThePlayersHeightAtEachEnd) {
  B().state = 1;
  UpdateBoss17(boss);
  Run(59);
  EXPECT_EQ(CountOfType(OBJ_BOSS17_BULLET), 0);  // the opening wait
  // Knife targets, one every 6 updates from clock 0: across and back; the
  // player moves after the first knife, and the height changes only at the
  // turn.
  std::vector<BossPoint> want;
  for (int x = 0; x <= 2560; x += 320) want.push_back({x, 1000, 40});
  for (int x = 2560; x >= 0; x -= 320) want.push_back({x, 600, 40});
  want.push_back({0, 1500, 40});
  std::vector<int> knives;
  for (size_t k = 0; k < want.size(); ++k) {
    if (k == 1) world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 300, 600, 40);
    if (k == 10) world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 300, 1500, 40);
    Run(k == 0 ? 1 : 6);
    const std::vector<int> now = SlotsOfType(OBJ_BOSS17_BULLET);
    ASSERT_EQ(now.size(), k + 1) << k;
    knives.push_back(now.back());
  }
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(VelocityOf(knives[k]), VelocityToward(OBJ_BOSS17_BULLET, 6, Centre(), want[k]));
    EXPECT_EQ(gObjectSlots[knives[k]].frameBase, 6);
  }
}

TEST_F(BossSeventeenTest, FourIntangibleMinionsEvery360WithTheirOwnFireWaits) {
  SeedRandom(kSeed);
  std::vector<int> waits;
  for (int i = 0; i < 8; ++i) waits.push_back(GetRandomUpTo(30) + 30);
  SeedRandom(kSeed);
  Enter(4, 1, -1);
  B().frameCount = 1;  // no knife in the same update
  std::vector<int> minions;
  for (int round = 0; round < 2; ++round) {
    Run(1);
    const std::vector<int> all = SlotsOfType(OBJ_ENEMY_1);
    ASSERT_EQ(all.size(), 4u * (round + 1));
    minions.insert(minions.end(), all.end() - 4, all.end());
    Run(359);
    EXPECT_EQ(CountOfType(OBJ_ENEMY_1), 4 * (round + 1));
  }
  const int steps[4] = {50, 55, 60, 65};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const ObjectSlot& m = gObjectSlots[minions[i]];
    EXPECT_EQ(m.x, Centre().x);
    EXPECT_EQ(m.z, 400);
    EXPECT_EQ(m.guard, GUARD_INTANGIBLE);  // shots pass through
    EXPECT_EQ(m.fireCountdown, waits[i]);
    EXPECT_EQ(m.animFrames, 1);
    EXPECT_EQ(m.animPeriod, 900);
    EXPECT_EQ(m.animLoop, 1);
    EXPECT_EQ(m.scriptIndex, 14);
    EXPECT_EQ(m.scriptStep, steps[i % 4] - 1);
  }
}

TEST_F(BossSeventeenTest, AMinionThatCannotBeMadeLeavesTheOthersAndDrawsNothing) {
  Enter(4, 1, -1);
  B().frameCount = 1;
  world_fixture::FillFreeSlots(OBJ_BULLET_POP);
  // Room for two.
  const std::vector<int> pops = SlotsOfType(OBJ_BULLET_POP);
  gObjectSlots[pops[10]].typeCode = 0;
  gObjectSlots[pops[20]].typeCode = 0;
  SeedRandom(kSeed);
  GetRandomUpTo(30);
  GetRandomUpTo(30);
  const int next = GetRandomUpTo(1000);
  SeedRandom(kSeed);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_ENEMY_1), 2);
  EXPECT_EQ(GetRandomUpTo(1000), next);
}

// The draws of one stop cycle, in their order: the spray's point for each
// of t 0..59, then for each of t 120..149 the knife's point and depth (and
// in attack 3 the second knife's point, depth and target).
struct CycleDraws {
  std::vector<BossPoint> spray;
  struct Knife {
    int x, y, d;
  };
  std::vector<Knife> first, second;
  std::vector<BossPoint> secondTarget;
  int after = 0;
};

CycleDraws DrawCycle(bool secondKnife) {
  CycleDraws c;
  SeedRandom(kSeed);
  for (int t = 0; t < 60; ++t) {
    const int x = GetRandomUpTo(7680);
    const int y = GetRandomUpTo(3840);
    c.spray.push_back({x - 2560, y - 1920, 40});
  }
  for (int t = 120; t < 150; ++t) {
    const int x = GetRandomUpTo(7680);
    const int y = GetRandomUpTo(3840);
    const int d = GetRandomUpTo(150);
    c.first.push_back({x - 2560, y - 1920, d});
    if (!secondKnife) continue;
    const int x2 = GetRandomUpTo(7680);
    const int y2 = GetRandomUpTo(3840);
    const int d2 = GetRandomUpTo(100);
    const int tx = GetRandomUpTo(2560);
    const int ty = GetRandomUpTo(1920);
    c.second.push_back({x2 - 2560, y2 - 1920, d2});
    c.secondTarget.push_back({tx, ty, 40});
  }
  c.after = GetRandomUpTo(1000);
  return c;
}

TEST_F(BossSeventeenTest, TheStopCyclePlacesWhatItsDrawsSayInTheirOrder) {
  struct Case {
    int state, attack;
    bool secondKnife;
  } cases[] = {{5, 2, false}, {6, 3, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    TakeAll(OBJ_BULLET_5);
    TakeAll(OBJ_BOSS17_BULLET);
    TakeAll(OBJ_BURST_RING);
    gFreeSlotCursor = 0;  // made in slot order
    const CycleDraws draws = DrawCycle(k.secondKnife);
    SeedRandom(kSeed);
    Enter(k.state, k.attack, -1);
    // t 0..59: the spray, time running.
    Run(60);
    EXPECT_EQ(B().guard, GUARD_NONE);
    EXPECT_EQ(gFreezeFlag, 0);
    EXPECT_EQ(CountOfType(OBJ_BURST_RING), 0);
    // t 60: time stops, with a burst ring at the boss.
    Run(1);
    EXPECT_EQ(gFreezeFlag, 1);
    const std::vector<int> rings = SlotsOfType(OBJ_BURST_RING);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(gObjectSlots[rings[0]].x, B().x);
    EXPECT_EQ(gObjectSlots[rings[0]].z, B().z);
    // t 61..179: the knives are laid out in 120..149; time runs on at 180.
    Run(119);
    EXPECT_EQ(gFreezeFlag, 1);
    EXPECT_EQ(CountOfType(OBJ_BOSS17_BULLET), k.secondKnife ? 60 : 30);
    Run(1);
    EXPECT_EQ(gFreezeFlag, 0);
    EXPECT_EQ(CountOfType(OBJ_BURST_RING), 2);
    // Nothing more till the cycle ends.
    Run(239);
    EXPECT_EQ(CountOfType(OBJ_BULLET_5), 60);
    EXPECT_EQ(GetRandomUpTo(1000), draws.after);

    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_5);
    ASSERT_EQ(bullets.size(), 60u);
    for (int t = 0; t < 60; ++t) {
      SCOPED_TRACE(t);
      const ObjectSlot& s = gObjectSlots[bullets[t]];
      EXPECT_EQ(VelocityOf(bullets[t]), VelocityToward(OBJ_BULLET_5, 3, Centre(), draws.spray[t]));
      EXPECT_EQ(s.frameBase, 3);
      EXPECT_EQ(s.spriteSpin, 5);
    }
    const std::vector<int> knives = SlotsOfType(OBJ_BOSS17_BULLET);
    const int per = k.secondKnife ? 2 : 1;
    for (int i = 0; i < 30; ++i) {
      SCOPED_TRACE(i);
      for (int n = 0; n < per; ++n) {
        const ObjectSlot& s = gObjectSlots[knives[per * i + n]];
        const CycleDraws::Knife& at = n == 0 ? draws.first[i] : draws.second[i];
        const BossPoint from{at.x, at.y, 400 - at.d + 50};
        const BossPoint to = n == 0 ? kAim : draws.secondTarget[i];
        EXPECT_EQ(s.x, from.x);
        EXPECT_EQ(s.y, from.y);
        EXPECT_EQ(s.z, from.z);
        const Velocity v = VelocityOf(knives[per * i + n]);
        EXPECT_EQ(v, VelocityToward(OBJ_BOSS17_BULLET, 1, from, to));
        // Drawn from one step behind.
        EXPECT_EQ(s.save0, from.x - v.x);
        EXPECT_EQ(s.save1, from.y - v.y);
        EXPECT_EQ(s.save2, from.z - v.z);
        EXPECT_EQ(s.frameBase, n == 0 ? 0 : 12);
      }
    }
  }
}

TEST_F(BossSeventeenTest, TheStopsDepthStepsAreAtLeastOne) {
  struct Case {
    int bulletSpeed, spray, knife;
  } cases[] = {{1, 1, 1}, {3, 1, 1}, {4, 2, 1}, {7, 3, 1}, {8, 4, 2}, {13, 6, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bulletSpeed);
    TakeAll(OBJ_BULLET_5);
    TakeAll(OBJ_BOSS17_BULLET);
    gBulletSpeed = k.bulletSpeed;
    Enter(5, 2, -1);
    Run(1);
    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_5);
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(gObjectSlots[bullets[0]].velZ, -k.spray);
    B().stateTimer = 119;
    Run(1);
    const std::vector<int> knives = SlotsOfType(OBJ_BOSS17_BULLET);
    ASSERT_EQ(knives.size(), 1u);
    EXPECT_EQ(gObjectSlots[knives[0]].velZ, -k.knife);
  }
}

TEST_F(BossSeventeenTest, TheColumnSweepsTheHeightAndTakesThePlayersColumnAtEachTurn) {
  B().state = 50;
  UpdateBoss17(boss);
  EXPECT_EQ(B().save0, kAim.x);
  EXPECT_EQ(B().save1, 0);
  EXPECT_EQ(B().save2, 1);
  // The script's state step; the clock is 0 from the creation.
  B().state = 51;
  B().frameCount = 3;
  std::vector<BossPoint> want;
  for (int y = 0; y <= 1920; y += 320) want.push_back({1200, y, 40});
  for (int y = 1920; y >= 0; y -= 320) want.push_back({500, y, 40});
  want.push_back({2000, 0, 40});
  std::vector<int> knives;
  for (size_t k = 0; k < want.size(); ++k) {
    if (k == 1) world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 500, 200, 40);
    if (k == 8) world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 2000, 200, 40);
    Run(k == 0 ? 1 : 4);
    if (k == 0) { EXPECT_EQ(B().guard, GUARD_NONE); }
    const std::vector<int> now = SlotsOfType(OBJ_BOSS17_BULLET);
    ASSERT_EQ(now.size(), k + 1) << k;
    knives.push_back(now.back());
  }
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(VelocityOf(knives[k]), VelocityToward(OBJ_BOSS17_BULLET, 3, Centre(), want[k]));
    EXPECT_EQ(gObjectSlots[knives[k]].frameBase, 0);
  }
}

TEST_F(BossSeventeenTest, TheHailDrawsSixNumbersForThreeSlowBulletsEvenWithoutRoom) {
  SeedRandom(kSeed);
  int r[6];
  const int ranges[6] = {7680, 3840, 5120, 1920, 2560, 1920};
  for (int i = 0; i < 6; ++i) r[i] = GetRandomUpTo(ranges[i]);
  const int after = GetRandomUpTo(1000);
  const BossPoint targets[3] = {{r[0] - 2560, r[1] - 1920, 40}, {r[2] - 1280, r[3], 40}, {r[4], r[5], 40}};
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    TakeAll(OBJ_BULLET_5);
    TakeAll(OBJ_BULLET_POP);
    Enter(52, 5, 0);
    B().frameCount = 7;
    if (full) world_fixture::FillFreeSlots(OBJ_BULLET_POP);
    SeedRandom(kSeed);
    Run(1);
    EXPECT_EQ(B().guard, GUARD_NONE);
    EXPECT_EQ(GetRandomUpTo(1000), after);
    const std::vector<int> bullets = SlotsOfType(OBJ_BULLET_5);
    ASSERT_EQ(bullets.size(), full ? 0u : 3u);
    for (size_t i = 0; i < bullets.size(); ++i) {
      EXPECT_EQ(VelocityOf(bullets[i]), VelocityToward(OBJ_BULLET_5, 1, Centre(), targets[i])) << i;
      EXPECT_EQ(gObjectSlots[bullets[i]].frameBase, 1);
    }
  }
  // Every 8 updates.
  TakeAll(OBJ_BULLET_POP);
  TakeAll(OBJ_BULLET_5);
  Run(7);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
  Run(1);
  EXPECT_EQ(CountOfType(OBJ_BULLET_5), 3);
}

TEST_F(BossSeventeenTest, PhaseChangesKeepOrRefillTheHitPointsAndDressTheNextAttack) {
  struct Case {
    std::string name;
    int state, attack, nextState, nextAttack;
    int hitPointsAfter, clockAfter, frameCountAfter, title;
    bool cutIn;
    std::vector<int> popped, kept;  // bullet types
  } cases[] = {
      {"into the stop", 4, 1, 5, 2, 52, -120, 0, 3, true,
       {OBJ_BULLET_1, OBJ_ENEMY_1, OBJ_BOSS17_BULLET}, {OBJ_BULLET_5}},
      {"into the double stop", 5, 2, 6, 3, 20, -120, 41, 4, true, {OBJ_BULLET_5, OBJ_BOSS17_BULLET},
       {OBJ_BULLET_1}},
      {"into the hail", 51, 4, 52, 5, 20, -60, 41, 2, false, {OBJ_BOSS17_BULLET}, {OBJ_BULLET_5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    boss = CreateObject(OBJ_BOSS17, 1280, 960, 400);
    Enter(k.state, k.attack, 200);
    // The running attack's dressing, as its own change left it.
    gStageWork[STAGE_WORK_ATTACK_BACKDROP] = CreateObject(OBJ_SCREEN_FADE, 255, -1, 128);
    gStageWork[STAGE_WORK_ATTACK_TITLE] = CreateObject(OBJ_ATTACK_TITLE, 1920, 1600, 3);
    gStageWork[STAGE_WORK_ATTACK_EFFECT] = CreateObject(OBJ_STAGE_BOUND_EFFECT, 1280, 960, 500);
    const bool removes = k.state == 5;
    for (int t : k.popped) CreateObject(t, 0, 0, 300);
    for (int t : k.kept) CreateObject(t, 0, 0, 300);
    B().frameCount = 40;
    B().save2 = 1;
    B().hitPoints = 20;
    const RunningAttack ended = Running();
    Run(1);
    ExpectPhaseChange(ended, {.attack = k.nextAttack, .state = k.nextState, .hitPoints = k.hitPointsAfter,
                              .stateTimer = k.clockAfter});
    EXPECT_EQ(B().frameCount, k.frameCountAfter);
    EXPECT_EQ(CountOfType(OBJ_BURST_RING), 1);
    for (int t : k.popped) EXPECT_EQ(CountOfType(t), 0) << t;
    for (int t : k.kept) EXPECT_EQ(CountOfType(t), 1) << t;
    // The old dressing goes only at the change out of the first stop.
    EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), removes ? 1 : 2);
    EXPECT_EQ(CountOfType(OBJ_ATTACK_TITLE), removes ? 1 : 2);
    EXPECT_EQ(CountOfType(OBJ_STAGE_BOUND_EFFECT), removes ? 1 : 2);
    const ObjectSlot* title = SlotAt(gStageWork[STAGE_WORK_ATTACK_TITLE]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->typeCode, OBJ_ATTACK_TITLE);
    EXPECT_EQ(title->frameBase, k.title);
    const ObjectSlot* effect = SlotAt(gStageWork[STAGE_WORK_ATTACK_EFFECT]);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->typeCode, OBJ_STAGE_BOUND_EFFECT);
    EXPECT_EQ(effect->x, 1280);
    EXPECT_EQ(effect->z, 500);
    EXPECT_EQ(effect->state, 1);
    EXPECT_EQ(effect->layer, 25);
    EXPECT_EQ(effect->subState, 18);
    EXPECT_EQ(effect->scale, 1.8);
    EXPECT_EQ(effect->alpha, 64);
    const std::vector<int> cutIns = SlotsOfType(OBJ_CUT_IN);
    ASSERT_EQ(cutIns.size(), k.cutIn ? 1u : 0u);
    if (k.cutIn) { EXPECT_EQ(gObjectSlots[cutIns[0]].frameBase, 1); }
    if (k.nextState == 52) { EXPECT_EQ(B().save2, 0); }
  }
}

TEST_F(BossSeventeenTest, TheOpeningWaitsHoldFireAndGuard) {
  // The hail fires on every 8th frame count, which the change leaves as it
  // was: its first volley comes a few updates after the wait.
  struct Case {
    int state, attack, clock, frameCount, firstFire;
  } cases[] = {{5, 2, -120, 0, 120}, {6, 3, -120, 41, 120}, {52, 5, -60, 41, 63}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    TakeAll(OBJ_BULLET_5);
    Enter(k.state, k.attack, k.clock);
    B().frameCount = k.frameCount;
    Run(-k.clock - 1);
    EXPECT_EQ(B().guard, GUARD_BOUNCE_BLINK);
    EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
    int updates = -k.clock - 1;
    while (CountOfType(OBJ_BULLET_5) == 0 && updates < 400) {
      Run(1);
      ++updates;
      EXPECT_EQ(B().guard, GUARD_NONE);
    }
    EXPECT_EQ(updates, k.firstFire);
  }
}

TEST_F(BossSeventeenTest, TheClockStandsStillWhileThePlayerIsDownAndGoesOnAfter) {
  // Each case one update before something is due.
  struct Case {
    int state, attack, clock, frameCount;
    int flagBefore, flagAfter;
    int type;  // what the due update makes (0: nothing)
  } cases[] = {
      {4, 1, -1, 5, 0, 0, OBJ_BOSS17_BULLET},
      {5, 2, 59, 0, 0, 1, OBJ_BURST_RING},
      {6, 3, 179, 0, 1, 0, OBJ_BURST_RING},
      {51, 4, 0, 3, 0, 0, OBJ_BOSS17_BULLET},
      {52, 5, 0, 7, 0, 0, OBJ_BULLET_5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    TakeAll(k.type);
    Enter(k.state, k.attack, k.clock);
    B().frameCount = k.frameCount;
    gFreezeFlag = k.flagBefore;
    gHitState = 2;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(UpdateBoss17(boss), -1);
    EXPECT_EQ(B().stateTimer, k.clock);
    EXPECT_EQ(gFreezeFlag, k.flagBefore);
    EXPECT_EQ(CountOfType(k.type), 0);
    gHitState = 0;
    Run(1);
    EXPECT_EQ(B().stateTimer, k.clock + 1);
    EXPECT_EQ(gFreezeFlag, k.flagAfter);
    EXPECT_GT(CountOfType(k.type), 0);
    gFreezeFlag = 0;
  }
}

// ---------------------------------------------------------------- through the update pass

// The passes in which an object changed depth, from its depths before the
// first pass (zs[0]) and after each pass (zs[p + 1]).
std::vector<int> PassesMoved(const std::vector<int>& zs) {
  std::vector<int> moved;
  for (size_t p = 1; p < zs.size(); ++p) {
    if (zs[p] != zs[p - 1]) moved.push_back(static_cast<int>(p) - 1);
  }
  return moved;
}

TEST_F(BossSeventeenTest, TheSprayMovesSixtyPassesAndTheKnivesSetOffTogether) {
  // The new objects come before or after the boss's slot.
  struct Case {
    const char* name;
    int cursor;
    int knivesFirstMove;  // the pass (by t) in which every knife first moves
  } cases[] = {{"before the boss", 2, 181}, {"after the boss", 201, 180}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearObjectsExcept(-1);
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    boss = CreateObject(OBJ_BOSS17, 1280, 960, 400);
    MoveBossTo(200, k.cursor);
    Enter(5, 2, -1);
    const int timeLimit = Timer().timer;
    // Pass t (0-based) is the boss's update with clock t.
    std::vector<int> sprayZ{400};
    int spray = -1;
    std::vector<std::vector<int>> knifeZ;
    std::vector<int> knives;
    int timerAtStop = -1;
    for (int t = 0; t <= 200; ++t) {
      UpdateObjects();
      if (t == 0) {
        const std::vector<int> s = SlotsOfType(OBJ_BULLET_5);
        ASSERT_EQ(s.size(), 1u);
        spray = s[0];
        EXPECT_EQ(spray < boss, k.cursor < 200);
      }
      if (t == 61) timerAtStop = Timer().timer;
      if (t == 179) { EXPECT_EQ(Timer().timer, timerAtStop); }  // the time limit stands still too
      sprayZ.push_back(gObjectSlots[spray].z);
      if (t == 149) {
        knives = SlotsOfType(OBJ_BOSS17_BULLET);
        ASSERT_EQ(knives.size(), 30u);
        knifeZ.assign(30, {});
        for (int i = 0; i < 30; ++i) knifeZ[i].push_back(gObjectSlots[knives[i]].z);
      }
      if (t > 149) {
        for (int i = 0; i < 30; ++i) knifeZ[i].push_back(gObjectSlots[knives[i]].z);
      }
    }
    EXPECT_LT(Timer().timer, timeLimit);
    // sprayZ[p + 1] is the depth after pass p.
    std::vector<int> moved = PassesMoved(sprayZ);
    std::vector<int> beforeRelease;
    for (int p : moved) {
      if (p < 180) beforeRelease.push_back(p);
    }
    EXPECT_EQ(beforeRelease.size(), 60u);
    EXPECT_EQ(beforeRelease.front(), k.cursor < 200 ? 1 : 0);
    std::set<int> firstMoves;
    for (int i = 0; i < 30; ++i) {
      const std::vector<int> m = PassesMoved(knifeZ[i]);
      ASSERT_FALSE(m.empty()) << i;
      firstMoves.insert(m.front() + 150);
    }
    EXPECT_EQ(firstMoves, (std::set<int>{k.knivesFirstMove}));
  }
}

// The player goes down in the very pass in which time stops: a bullet in a
// slot before the boss's was moved onto the player before the flag was set.
// The fallen player gets up (or hands over), pause stays live, and the stop
// goes on where it stood once the player is back.
TEST_F(BossSeventeenTest, APlayerHitAsTimeStopsGetsUpAndTheStopGoesOnAfter) {
  struct Case {
    const char* name;
    int lives, continues;
    int handsOverTo;  // the object that takes the input (0: the player gets up)
  } cases[] = {
      {"with a life left", 2, 1, 0},
      {"on the last life, with a continue", 0, 1, OBJ_CONTINUE_PROMPT},
      {"on the last life, without", 0, 0, OBJ_GAME_OVER},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    gHitState = 0;
    gFreezeFlag = 0;
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    const int pause = CreateObject(OBJ_PAUSE, 0, 0, 0);
    const int player = CreateObject(OBJ_PLAYER_FLYING, 1200, 1000, 40);
    ASSERT_GE(player, 0);
    gInputSlot = player;
    gObjectSlots[player].guard = GUARD_NONE;
    gObjectSlots[player].scriptWait = 0;
    gLives = k.lives;
    gContinues = k.continues;
    boss = CreateObject(OBJ_BOSS17, 1280, 960, 400);
    MoveBossTo(200, 10);
    Enter(5, 2, 59);
    // The bullet that hits, standing on the player.
    const int bullet = CreateObject(OBJ_BOSS17_BULLET, 1200, 1000, 40);
    ASSERT_LT(bullet, boss);
    gObjectSlots[bullet].velZ = 0;
    // The pass of t 60, then the player test.
    UpdateObjects();
    ASSERT_EQ(gFreezeFlag, 1);
    gObjectSlots[bullet].x = gObjectSlots[player].x;
    gObjectSlots[bullet].y = gObjectSlots[player].y;
    TestPlayerHits();
    const int playerFrames = gObjectSlots[player].frameCount;
    ASSERT_EQ(gHitState, 1);
    ASSERT_EQ(gObjectSlots[player].typeCode, OBJ_PLAYER_DYING);
    // Down: the fallen player and the pause are updated, the boss holds.
    const int pauseFrames = gObjectSlots[pause].frameCount;
    bool handedOver = false;
    int passes = 0;
    for (; passes < 3000; ++passes) {
      UpdateObjects();
      if (k.handsOverTo == 0 && gHitState == 0) break;
      const ObjectSlot* owner = SlotAt(gInputSlot);
      if (k.handsOverTo != 0 && owner != nullptr && owner->typeCode == k.handsOverTo) {
        handedOver = true;
        break;
      }
      ASSERT_EQ(B().stateTimer, 60);
      ASSERT_EQ(gFreezeFlag, 1);
    }
    ASSERT_LT(passes, 3000) << "the game stands still";
    EXPECT_GT(gObjectSlots[player].frameCount, playerFrames);
    EXPECT_EQ(gObjectSlots[pause].frameCount, pauseFrames + passes + 1);
    if (k.handsOverTo != 0) {
      EXPECT_TRUE(handedOver);
      // The screen that took the input runs on while the boss holds.
      const int owner = gInputSlot;
      const int frames = gObjectSlots[owner].frameCount;
      for (int i = 0; i < 5; ++i) UpdateObjects();
      if (gObjectSlots[owner].typeCode == k.handsOverTo) {
        EXPECT_EQ(gObjectSlots[owner].frameCount, frames + 5);
      }
      EXPECT_EQ(B().stateTimer, 60);
      continue;
    }
    // Back: the stop goes on from t 61 (in the pass of the respawn, the
    // boss's slot being after the player's) and lets go at 180.
    EXPECT_EQ(gObjectSlots[player].typeCode, OBJ_PLAYER_FLYING);
    EXPECT_EQ(B().stateTimer, 61);
    EXPECT_EQ(gFreezeFlag, 1);
    const int invulnerable = gObjectSlots[player].stateTimer;
    for (int t = 62; t < 180; ++t) {
      UpdateObjects();
      ASSERT_EQ(gFreezeFlag, 1) << t;
      ASSERT_EQ(gObjectSlots[player].stateTimer, invulnerable) << t;  // frozen again
    }
    UpdateObjects();
    EXPECT_EQ(B().stateTimer, 180);
    EXPECT_EQ(gFreezeFlag, 0);
  }
  gHitState = 0;
}

// However the fight ends, time runs again.
TEST_F(BossSeventeenTest, NoWayOutOfTheFightLeavesTimeStopped) {
  struct Case {
    const char* name;
    int state, attack;
    void (*leave)(int boss);
  } cases[] = {
      {"capture into the last attack", 5, 2,
       [](int b) {
         gObjectSlots[b].hitPoints = 10;
         gObjectSlots[b].frameCount += 1;
         UpdateBoss17(b);
       }},
      {"defeat in the first stop", 5, 2, [](int b) { gObjectSlots[b].typeCode = 0; UpdateBoss17(b); }},
      {"defeat in the double stop", 6, 3, [](int b) { gObjectSlots[b].typeCode = 0; UpdateBoss17(b); }},
      {"F12", 6, 3,
       [](int) {
         gKeyState[KEY_F12] = 1;
         EndFrame();
         gKeyState[KEY_F12] = 0;
       }},
      {"back to the title", 5, 2, [](int) { ReturnToTitle(1); }},
      {"run reset", 5, 2, [](int) { ResetRun(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    gRunning = 1;
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    boss = CreateObject(OBJ_BOSS17, 1280, 960, 400);
    gStageWork[STAGE_WORK_ATTACK_EFFECT] = CreateObject(OBJ_STAGE_BOUND_EFFECT, 1280, 960, 500);
    Enter(k.state, k.attack, 59);
    Run(1);
    ASSERT_EQ(gFreezeFlag, 1);
    CreateObject(OBJ_BULLET_5, 0, 0, 300);
    CreateObject(OBJ_BOSS17_BULLET, 0, 0, 300);
    k.leave(boss);
    EXPECT_EQ(gFreezeFlag, 0);
    if (std::string(k.name).rfind("defeat", 0) == 0) {
      EXPECT_EQ(CountOfType(OBJ_STAGE_BOUND_EFFECT), 0);
      EXPECT_EQ(CountOfType(OBJ_BULLET_5), 0);
      EXPECT_EQ(CountOfType(OBJ_BOSS17_BULLET), 0);
      const std::vector<int> wrecks = SlotsOfType(OBJ_BOSS_WRECK);
      ASSERT_EQ(wrecks.size(), 1u);
      EXPECT_EQ(gObjectSlots[wrecks[0]].imageSet, OBJ_BOSS17);
    }
  }
  gRunning = 1;
}

}  // namespace
