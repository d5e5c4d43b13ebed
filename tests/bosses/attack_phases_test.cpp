// Timed boss attacks: time limits, the capture bonus, failures, best times
// and the attack timer's counting and result display.
#include <gtest/gtest.h>

#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/update_pass.h"
#include "tests/support/test_support.h"

namespace {

class AttackPhasesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartHeadlessPlatform(); }
  void SetUp() override {
    ClearObjectsExcept(-1);
    ResetUpdateTable();
    gFreezeFlag = 0;
    gHitState = 0;
    gDifficulty = 1;
    gReplayState = REPLAY_OFF;
    gScore = 0;
    for (auto& d : gAttackBest)
      for (auto& b : d)
        for (int& a : b) a = 0;
    gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
    ASSERT_GE(gAttackTimerSlot, 0);
  }
  ObjectSlot& T() { return gObjectSlots[gAttackTimerSlot]; }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) UpdateAttackTimer(gAttackTimerSlot);
  }
};

TEST_F(AttackPhasesTest, TimeLimitFollowsTableAndDifficulty) {
  struct Case {
    int boss, attack, difficulty, frames;
  } cases[] = {
      {2, 0, 1, 840}, {2, 0, 0, 900}, {2, 0, 2, 780}, {1, 1, 1, 1380},
      {18, 7, 0, 2280}, {15, 0, 2, 2520}, {9, 0, 1, 420}, {8, 7, 1, 420},
  };
  for (const Case& c : cases) {
    gDifficulty = c.difficulty;
    T().save0 = 77;
    StartBossAttack(c.boss, c.attack);
    EXPECT_EQ(T().timer, c.frames) << c.boss << "/" << c.attack;
    EXPECT_EQ(T().save0, 0);
    EXPECT_EQ(T().save1, c.boss);
    EXPECT_EQ(T().save2, c.attack);
  }
}

// Every boss keeps its attacks in its own file; the base seconds must stay
// these, attack by attack.
TEST_F(AttackPhasesTest, EveryAttackKeepsItsBaseSeconds) {
  static const int kSeconds[20][8] = {
      {0, 0, 0, 0, 0, 0, 0, 0},      {0, 16, 0, 0, 0, 0, 0, 0},     {7, 4, 6, 5, 0, 0, 0, 0},
      {13, 7, 4, 10, 0, 0, 0, 0},    {15, 6, 20, 4, 0, 0, 0, 0},    {20, 3, 4, 6, 0, 0, 0, 0},
      {9, 3, 5, 20, 8, 7, 0, 0},     {12, 3, 9, 3, 8, 4, 0, 0},     {19, 2, 6, 10, 15, 12, 10, 0},
      {0, 5, 8, 8, 0, 0, 0, 0},      {11, 5, 9, 30, 0, 0, 0, 0},    {24, 8, 9, 25, 0, 0, 0, 0},
      {27, 7, 16, 8, 0, 0, 0, 0},    {30, 5, 17, 22, 0, 0, 0, 0},   {22, 5, 7, 15, 0, 0, 0, 0},
      {36, 5, 20, 14, 0, 0, 0, 0},   {0, 4, 8, 4, 15, 0, 0, 0},     {0, 11, 8, 10, 9, 5, 0, 0},
      {0, 8, 17, 9, 10, 10, 10, 30}, {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (int boss = 0; boss < 20; ++boss) {
    for (int attack = 0; attack < 8; ++attack) {
      EXPECT_EQ(BossAttackSeconds(boss, attack), kSeconds[boss][attack]) << boss << "/" << attack;
    }
  }
  EXPECT_EQ(BossAttackSeconds(-1, 0), 0);
  EXPECT_EQ(BossAttackSeconds(20, 0), 0);
  EXPECT_EQ(BossAttackSeconds(18, -1), 0);
  EXPECT_EQ(BossAttackSeconds(18, 8), 0);
}

// The attack table finds each boss's own list, which carries its boss
// number (the attack timer records it with the attack), no more attacks
// than the best-time table holds, and an opening that is one of its
// attacks.
TEST_F(AttackPhasesTest, EveryBossListIsItsOwn) {
  const BossAttackList* lists[18] = {
      &gBoss01Attacks, &gBoss02Attacks, &gBoss03Attacks, &gBoss04Attacks, &gBoss05Attacks, &gBoss06Attacks,
      &gBoss07Attacks, &gBoss08Attacks, &gBoss09Attacks, &gBoss10Attacks, &gBoss11Attacks, &gBoss12Attacks,
      &gBoss13Attacks, &gBoss14Attacks, &gBoss15Attacks, &gBoss16Attacks, &gBoss17Attacks, &gBoss18Attacks,
  };
  EXPECT_EQ(gAttackTable[0], nullptr);
  EXPECT_EQ(gAttackTable[19], nullptr);
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(gAttackTable[i + 1], lists[i]) << i + 1;
    const BossAttackList& list = *lists[i];
    EXPECT_EQ(list.boss, i + 1);
    EXPECT_GE(list.count, 1) << i + 1;
    EXPECT_LE(list.count, 8) << i + 1;
    if (list.opening >= 0) {
      EXPECT_NE(BossAttackRow(list, list.opening), nullptr) << i + 1;
    }
    EXPECT_EQ(BossAttackRow(list, -1), nullptr);
    EXPECT_EQ(BossAttackRow(list, list.count), nullptr);
  }
}

// The stage brings a boss in with the attack its own list opens with; a
// boss that starts its first attack itself, or no boss, starts nothing.
TEST_F(AttackPhasesTest, OpeningAttackComesFromTheBossesList) {
  gDifficulty = 0;
  struct Case {
    int boss, attack, seconds;
  } cases[] = {{1, 1, 16}, {4, 0, 15}, {5, 0, 20}, {6, 0, 9}, {7, 4, 8}, {8, 0, 19}, {10, 0, 11}, {11, 0, 24}, {12, 0, 27}, {14, 0, 22}, {15, 0, 36}, {17, 4, 9}};
  for (const Case& c : cases) {
    StartOpeningBossAttack(c.boss);
    EXPECT_EQ(T().timer, (c.seconds + 8) * 60) << c.boss;
    EXPECT_EQ(T().save1, c.boss);
    EXPECT_EQ(T().save2, c.attack) << c.boss;
  }
  for (int boss : {-1, 0, 2, 3, 9, 13, 16, 19, 20}) {
    T().timer = 5;
    T().save1 = 1;
    StartOpeningBossAttack(boss);
    EXPECT_EQ(T().timer, 5) << boss;
    EXPECT_EQ(T().save1, 1) << boss;
  }
}

// Boss 6's two visits to stage 7 start attacks 4 and 5 of its list.
TEST_F(AttackPhasesTest, Boss06VisitsStartTheirOwnAttacks) {
  gDifficulty = 2;
  StartBoss06Visit(0);
  EXPECT_EQ(T().timer, (8 + 6) * 60);
  EXPECT_EQ(T().save2, 4);
  StartBoss06Visit(1);
  EXPECT_EQ(T().timer, (7 + 6) * 60);
  EXPECT_EQ(T().save2, 5);
  for (int visit : {-1, 2}) {
    T().timer = 5;
    StartBoss06Visit(visit);
    EXPECT_EQ(T().timer, 5) << visit;
  }
}

TEST_F(AttackPhasesTest, CaptureBonusBySecondsLeft) {
  struct Case {
    int framesLeft, bonus;
  } cases[] = {
      {1, 1000}, {59, 1000}, {60, 3000}, {179, 6000}, {300, 21000},
      {600, 66000}, {1200, 231000}, {43 * 60 + 5, 990000},
  };
  for (const Case& c : cases) {
    gScore = 500;
    StartBossAttack(3, 1);
    T().timer = c.framesLeft;
    CaptureBossAttack();
    EXPECT_EQ(gScore, 500 + c.bonus) << c.framesLeft;
    EXPECT_EQ(T().state, c.bonus);
    EXPECT_EQ(T().stateTimer, 240);
    EXPECT_EQ(T().timer, 0);
    EXPECT_EQ(T().alpha, 0);
    EXPECT_EQ(T().y, 408);
    EXPECT_EQ(T().velY, -4);
  }
}

TEST_F(AttackPhasesTest, CaptureRecordsElapsedFramesAsBestTime) {
  StartBossAttack(4, 2);
  Tick(100);
  CaptureBossAttack();
  EXPECT_EQ(gAttackBest[1][4][2], 100);
  EXPECT_EQ(gAttackBest[0][4][2], 0);
  // A slower capture keeps the record, an equal one too, a faster one replaces it.
  StartBossAttack(4, 2);
  Tick(150);
  CaptureBossAttack();
  EXPECT_EQ(gAttackBest[1][4][2], 100);
  StartBossAttack(4, 2);
  Tick(100);
  CaptureBossAttack();
  EXPECT_EQ(gAttackBest[1][4][2], 100);
  StartBossAttack(4, 2);
  Tick(99);
  CaptureBossAttack();
  EXPECT_EQ(gAttackBest[1][4][2], 99);
}

TEST_F(AttackPhasesTest, ReplayPlaybackPaysBonusButKeepsRecords) {
  for (int state : {REPLAY_PLAYBACK_START, REPLAY_PLAYING}) {
    gReplayState = state;
    gScore = 0;
    gAttackBest[1][2][0] = 0;
    StartBossAttack(2, 0);
    Tick(40);
    CaptureBossAttack();
    EXPECT_EQ(gAttackBest[1][2][0], 0);
    EXPECT_EQ(gScore, 1000 * 14 * 15 / 2);  // 800 frames left: 13 s
    EXPECT_EQ(T().stateTimer, 240);
  }
  gReplayState = REPLAY_RECORDING;
  StartBossAttack(2, 0);
  Tick(40);
  CaptureBossAttack();
  EXPECT_EQ(gAttackBest[1][2][0], 40);
}

TEST_F(AttackPhasesTest, FailedAttackPaysAndRecordsNothing) {
  gAttackBest[1][2][1] = 0;
  StartBossAttack(2, 1);
  Tick(10);
  FailBossAttack();
  EXPECT_EQ(T().timer, -1);
  EXPECT_EQ(T().state, -1);
  EXPECT_EQ(T().stateTimer, 240);
  EXPECT_EQ(T().alpha, 0);
  EXPECT_EQ(T().y, 168);
  EXPECT_EQ(T().velY, 4);
  Tick(5);
  CaptureBossAttack();
  EXPECT_EQ(gScore, 0);
  EXPECT_EQ(gAttackBest[1][2][1], 0);
  EXPECT_EQ(T().state, -1);  // the failure caption goes on
  EXPECT_EQ(T().timer, -1);
  // The failure display slides down to 288 in 30 frames and lasts 240.
  Tick(25);
  EXPECT_EQ(T().y, 288);
  EXPECT_EQ(T().velY, 0);
  Tick(300);
  EXPECT_EQ(T().y, 288);
  EXPECT_EQ(T().stateTimer, 0);
  // A second failure without a running attack does nothing.
  FailBossAttack();
  EXPECT_EQ(T().stateTimer, 0);
}

TEST_F(AttackPhasesTest, RunOutAttackRecordsBestTimeOnly) {
  gDifficulty = 2;
  StartBossAttack(9, 0);  // 6 seconds
  Tick(360);
  EXPECT_EQ(T().timer, 0);
  Tick(20);
  gAttackBest[2][9][0] = 500;
  CaptureBossAttack();
  EXPECT_EQ(gAttackBest[2][9][0], 380);
  EXPECT_EQ(gScore, 0);
  EXPECT_EQ(T().stateTimer, 0);
}

TEST_F(AttackPhasesTest, ResultDisplaySlidesInAndFades) {
  StartBossAttack(2, 2);
  CaptureBossAttack();
  Tick(1);
  EXPECT_EQ(T().y, 404);
  EXPECT_EQ(T().alpha, 8);
  Tick(29);
  EXPECT_EQ(T().y, 288);
  EXPECT_EQ(T().velY, 0);
  EXPECT_EQ(T().alpha, 240);
  Tick(2);
  EXPECT_EQ(T().alpha, 255);
  // A new attack keeps the display going and shows its own limit at once.
  StartBossAttack(2, 3);
  EXPECT_EQ(T().timer, 720);
  EXPECT_EQ(T().stateTimer, 240 - 32);
  EXPECT_EQ(T().state, 1000 * 14 * 15 / 2);  // 780 frames left: 13 s
  Tick(208);
  EXPECT_EQ(T().stateTimer, 0);
  EXPECT_EQ(T().timer, 512);
}

TEST_F(AttackPhasesTest, ElapsedCountGoesOnAfterTheAttackEnds) {
  StartBossAttack(1, 1);
  Tick(3);
  CaptureBossAttack();
  Tick(4);
  EXPECT_EQ(T().save0, 7);
  EXPECT_EQ(T().timer, 0);
}

TEST_F(AttackPhasesTest, TimerRunsWhilePlayerDownAndStopsInTimeStop) {
  StartBossAttack(2, 0);
  gHitState = 2;
  UpdateObjects();
  EXPECT_EQ(T().timer, 839);
  gHitState = 0;
  gFreezeFlag = 1;
  UpdateObjects();
  EXPECT_EQ(T().timer, 839);
  EXPECT_EQ(T().save0, 1);
  gFreezeFlag = 0;
}

TEST_F(AttackPhasesTest, MissingTimerObjectMakesEveryOperationIdle) {
  ObjectSlot before = T();
  const int slot = gAttackTimerSlot;
  for (int bad : {-1, 300, 12345}) {
    gAttackTimerSlot = bad;
    StartBossAttack(2, 0);
    CaptureBossAttack();
    FailBossAttack();
    UpdateAttackTimer(bad);
  }
  // The slot reused by another type.
  gAttackTimerSlot = slot;
  T().typeCode = OBJ_BULLET_1;
  StartBossAttack(2, 0);
  UpdateAttackTimer(slot);
  EXPECT_EQ(T().timer, before.timer);
  EXPECT_EQ(T().save0, before.save0);
  EXPECT_EQ(gScore, 0);
}

TEST_F(AttackPhasesTest, OutOfRangeNumbersTouchNothing) {
  StartBossAttack(20, 0);
  StartBossAttack(-1, 0);
  StartBossAttack(2, 8);
  EXPECT_EQ(T().timer, 0);
  // Corrupt boss or attack numbers in the timer, or a bad difficulty, are
  // never used as indices; the bonus is still paid.
  StartBossAttack(2, 0);
  T().save1 = 99;
  CaptureBossAttack();
  EXPECT_GT(gScore, 0);
  StartBossAttack(2, 0);
  gDifficulty = 7;
  CaptureBossAttack();
  gDifficulty = 1;
  EXPECT_EQ(gAttackBest[1][2][0], 0);
}

}  // namespace
