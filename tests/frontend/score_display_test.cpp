// The score watcher: the shown high score, the extend caption timer and the
// thirty extra-life thresholds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/config.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::SilentMonoWav;

// The thresholds as the design lists them, written out independently.
const int kThresholds[30] = {
    100000,  250000,  450000,  700000,  1000000, 1300000, 1600000, 1900000, 2200000, 2500000,
    2800000, 3100000, 3400000, 3700000, 4000000, 4300000, 4600000, 4900000, 5200000, 5500000,
    6000000, 6500000, 7000000, 7500000, 8000000, 8500000, 9000000, 9500000, 10000000, 11000000,
};

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ClearObjectSlots();
    gFreeSlotCursor = 0;
    SetDefaultHighScores();
    gDifficulty = 1;
    gScore = 0;
    gLives = 2;
    world_fixture::ClearSoundHandles();
    const std::vector<unsigned char> wav = SilentMonoWav();
    ASSERT_EQ(WritePlainFile("hud_extend.wav", wav.data(), static_cast<int>(wav.size())), 0);
    gSoundHandles[SE_EXTEND] = LoadSound("hud_extend.wav", 3, -1);
    ASSERT_GE(gSoundHandles[SE_EXTEND], 0);
    hud_ = CreateObject(OBJ_HUD, 0, 0, 0);
    ASSERT_GE(hud_, 0);
  }
  void TearDown() override { world_fixture::ClearSoundHandles(); }

  ObjectSlot& Hud() { return gObjectSlots[hud_]; }
  // One update; true when the extend sound started in it.
  bool Step() {
    StopSoundHandle(gSoundHandles[SE_EXTEND]);
    UpdateHud(hud_);
    return CheckSoundPlaying(gSoundHandles[SE_EXTEND]) == 1;
  }

  ScratchDir dir_;
  int hud_ = -1;
};

TEST_F(HudTest, CreatedWithTheTopScoreOfTheDifficulty) {
  EXPECT_EQ(Hud().scoreValue, 12000);
  EXPECT_EQ(Hud().state, 0);
  EXPECT_EQ(Hud().stateTimer, 0);
  EXPECT_EQ(Hud().layer, 1900);
}

// Every threshold: equal gives nothing, one more gives exactly one life with
// the sound and a fresh caption, and further frames at that score give none.
TEST_F(HudTest, EachThresholdGivesOneLifeOnlyWhenPassed) {
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    gScore = kThresholds[i];
    const int lives = gLives;
    EXPECT_FALSE(Step());
    EXPECT_EQ(gLives, lives);
    EXPECT_EQ(Hud().state, i);

    gScore = kThresholds[i] + 1;
    EXPECT_TRUE(Step());
    EXPECT_EQ(gLives, lives + 1);
    EXPECT_EQ(Hud().state, i + 1);
    EXPECT_EQ(Hud().stateTimer, 120);
    EXPECT_FALSE(Step());
    EXPECT_EQ(gLives, lives + 1);
    EXPECT_EQ(Hud().stateTimer, 119);
  }
  // After the thirtieth no score gives more.
  gScore = 2000000000;
  for (int f = 0; f < 5; ++f) EXPECT_FALSE(Step());
  EXPECT_EQ(gLives, 32);
  EXPECT_EQ(Hud().state, 30);
}

TEST_F(HudTest, AJumpPastThreeThresholdsGivesThreeLivesOverThreeFrames) {
  gScore = 460000;
  for (int f = 0; f < 3; ++f) {
    Hud().stateTimer = 50;
    EXPECT_TRUE(Step()) << f;
    EXPECT_EQ(gLives, 3 + f);
    EXPECT_EQ(Hud().stateTimer, 120);
  }
  EXPECT_FALSE(Step());
  EXPECT_EQ(gLives, 5);
  EXPECT_EQ(Hud().state, 3);
}

TEST_F(HudTest, CaptionTimerRunsDownToZero) {
  Hud().stateTimer = 2;
  Step();
  EXPECT_EQ(Hud().stateTimer, 1);
  Step();
  Step();
  EXPECT_EQ(Hud().stateTimer, 0);
}

TEST_F(HudTest, ExtendsSwitchedOffOrOutOfRangeGiveNothing) {
  for (int state : {30, 31, 1000, -1, -100000}) {
    Hud().state = state;
    gScore = 50000000;
    EXPECT_FALSE(Step()) << state;
    EXPECT_EQ(gLives, 2);
    EXPECT_EQ(Hud().state, state);
  }
}

TEST_F(HudTest, AfterAContinueTheFirstThresholdCountsAgain) {
  gScore = 300000;
  Step();
  Step();
  EXPECT_EQ(Hud().state, 2);
  const int lives = gLives;
  // The continue: score 0, extends from the first threshold.
  gScore = 0;
  Hud().state = 0;
  gScore = 100000;
  EXPECT_FALSE(Step());
  gScore = 100001;
  EXPECT_TRUE(Step());
  EXPECT_EQ(gLives, lives + 1);
}

TEST_F(HudTest, ShownHighScoreFallsBackToTheTopAfterAScoreReset) {
  gScore = 50000;
  Step();
  EXPECT_EQ(Hud().scoreValue, 50000);
  gScore = 0;
  Step();
  EXPECT_EQ(Hud().scoreValue, 12000);
  gScore = 11000;
  Step();
  EXPECT_EQ(Hud().scoreValue, 12000);
  gScore = 12500;
  Step();
  EXPECT_EQ(Hud().scoreValue, 12500);
  gScore = 40000;
  Step();
  EXPECT_EQ(Hud().scoreValue, 40000);
}

TEST_F(HudTest, ShownHighScoreFollowsTheTableOfTheDifficulty) {
  gHighScores[2][0] = 777777;
  gDifficulty = 2;
  gScore = 1000;
  Step();
  // Below the table's top the value only rises with the score.
  EXPECT_EQ(Hud().scoreValue, 12000);
  Hud().scoreValue = 900000;
  Step();
  EXPECT_EQ(Hud().scoreValue, 777777);
  // An out-of-range difficulty leaves the shown value to the score alone.
  gDifficulty = 9;
  Hud().scoreValue = 5;
  Step();
  EXPECT_EQ(Hud().scoreValue, 1000);
}

}  // namespace
