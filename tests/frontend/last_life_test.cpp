// The last life lost in a real stage 1 run: the world stays stopped under the
// continue prompt, and a continued run takes up the pan and the scroll of the
// moment of the fall only at its respawn; a run that ends in the game over
// (no continue left, or the countdown run out) lets the stage go on behind
// the game-over screens from the moment the game over takes the input.
#include <gtest/gtest.h>

#include "actors/services.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace {

int InputType() { return IsValidSlot(gInputSlot) ? gObjectSlots[gInputSlot].typeCode : -1; }

// One frame with `bits` held on the pad.
void Frame(int bits = 0) {
  HeadlessSetPadBits(bits);
  RunMainLoopFrame();
}

class LastLifeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessGame();
    gSkipRaster = 1;
    StartRunAtStage(1, 1);
    for (int f = 0; f < 90; ++f) Frame();
  }
  void TearDown() override {
    gSkipRaster = 0;
    HeadlessSetPadBits(0);
    EndPlatform();
  }

  // A hazard laid on the player with no life left: the frames until the
  // fallen player hands the input on. The slot of the fallen player stays.
  void LoseTheLastLife(int continues) {
    gLives = 0;
    gContinues = continues;
    player_ = gInputSlot;
    ASSERT_EQ(InputType(), OBJ_PLAYER_FLYING);
    ObjectSlot& p = gObjectSlots[player_];
    p.guard = GUARD_NONE;
    const int bullet = CreateObject(OBJ_BULLET_1, p.x, p.y, gPlayerPlaneZ);
    ASSERT_GE(bullet, 0);
    gObjectSlots[bullet].velX = gObjectSlots[bullet].velY = gObjectSlots[bullet].velZ = 0;
    panAtFall_ = gPanSpeedX;
    scrollAtFall_ = gScrollSpeedZ;
    for (int f = 0; f < 600 && InputType() == OBJ_PLAYER_FLYING; ++f) Frame();
    ASSERT_EQ(gObjectSlots[player_].typeCode, OBJ_PLAYER_DYING);
    ASSERT_EQ(gObjectSlots[player_].save0, panAtFall_);
    ASSERT_EQ(gObjectSlots[player_].save1, scrollAtFall_);
    ASSERT_NE(panAtFall_ | scrollAtFall_, 0) << "the run must be moving when the player falls";
    for (int f = 0; f < 600 && InputType() == OBJ_PLAYER_DYING; ++f) {
      EXPECT_EQ(gPanSpeedX, 0);
      EXPECT_EQ(gScrollSpeedZ, 0);
      Frame();
    }
  }
  bool SpeedsOfTheFall() const { return gPanSpeedX == panAtFall_ && gScrollSpeedZ == scrollAtFall_; }
  bool Stopped() const { return gPanSpeedX == 0 && gScrollSpeedZ == 0; }

  ScratchDir dir_{true};
  int player_ = -1;
  int panAtFall_ = 0, scrollAtFall_ = 0;
};

TEST_F(LastLifeTest, UnderThePromptTheWorldWaitsAndTheContinueTakesItUpAtTheRespawn) {
  LoseTheLastLife(2);
  ASSERT_EQ(InputType(), OBJ_CONTINUE_PROMPT);
  const int floorX = gObjectSlots[gFloorSlot].x, floorZ = gObjectSlots[gFloorSlot].z;
  for (int f = 0; f < 200; ++f) {
    Frame();
    ASSERT_TRUE(Stopped()) << "prompt frame " << f;
  }
  EXPECT_EQ(gObjectSlots[gFloorSlot].x, floorX);
  EXPECT_EQ(gObjectSlots[gFloorSlot].z, floorZ);
  // The continue: the input goes back to the fallen player, who comes back
  // at its next update with the pan and the scroll of the moment of the fall.
  Frame(BTN_1);
  ASSERT_EQ(gInputSlot, player_);
  for (int f = 0; f < 2 && gObjectSlots[player_].typeCode == OBJ_PLAYER_DYING; ++f) {
    EXPECT_TRUE(Stopped());
    Frame();
  }
  EXPECT_EQ(gObjectSlots[player_].typeCode, OBJ_PLAYER_FLYING);
  EXPECT_EQ(gLives, 3 - 1);
  EXPECT_TRUE(SpeedsOfTheFall()) << gPanSpeedX << " " << gScrollSpeedZ;
}

TEST_F(LastLifeTest, WithNoContinueLeftTheGameOverLetsTheStageRunOn) {
  LoseTheLastLife(0);
  ASSERT_EQ(InputType(), OBJ_GAME_OVER);
  EXPECT_TRUE(SpeedsOfTheFall()) << gPanSpeedX << " " << gScrollSpeedZ;
}

TEST_F(LastLifeTest, TheCountdownRunOutLetsTheStageRunOnBehindTheGameOver) {
  LoseTheLastLife(1);
  ASSERT_EQ(InputType(), OBJ_CONTINUE_PROMPT);
  for (int f = 0; f < 700 && InputType() == OBJ_CONTINUE_PROMPT; ++f) {
    ASSERT_TRUE(Stopped()) << "prompt frame " << f;
    Frame();
  }
  ASSERT_EQ(InputType(), OBJ_GAME_OVER);
  EXPECT_TRUE(SpeedsOfTheFall()) << gPanSpeedX << " " << gScrollSpeedZ;
}

}  // namespace
