// Cut-in pictures: the sides and modes of the spawn and the motions of the
// update.
#include <gtest/gtest.h>

#include "bosses/services.h"
#include "core/config.h"
#include "core/object.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;

// Creates cut-in pictures with SpawnCutIn(motion, side) and steps them with UpdateCutIn, checking
// place, speed, scale and alpha at the updates where the motion changes. The spawn reads
// gCutInMode, so a test sets the mode before it spawns; the mode is shared configuration and is
// put back to 2 around each test. The motion is stored in state, which the update then follows, so
// the screen motions are tested by writing state directly.
class CutInTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartHeadlessPlatform(); }
  void SetUp() override {
    ClearObjectsExcept(-1);
    gCutInMode = 2;
  }
  void TearDown() override { gCutInMode = 2; }
};

TEST_F(CutInTest, OffCreatesNothing) {
  gCutInMode = 0;
  EXPECT_EQ(SpawnCutIn(0, 6), -1);
  EXPECT_EQ(CountOfType(OBJ_CUT_IN), 0);
}

TEST_F(CutInTest, SidesByMode) {
  // In mode 1 sides 0 to 7 run clockwise from the bottom edge, and the picture moves inward from
  // there. In mode 2 it enters level at y 960: from the left in the rows with sides 0 and 3, from
  // the right in those with 4 and 7. Motions 0 and 4 start at speed 24, motions 1 to 3 at 8.
  struct Case {
    int mode, motion, side, x, y, velX, velY;
  } cases[] = {
      {1, 0, 0, 1280, 1680, 0, -24},   {1, 1, 1, 560, 1680, 8, -8},  {1, 2, 2, 560, 960, 8, 0},
      {1, 3, 3, 560, 240, 8, 8},       {1, 4, 4, 1280, 240, 0, 24},  {1, 0, 5, 2320, 240, -24, 24},
      {1, 1, 6, 2320, 960, -8, 0},     {1, 4, 7, 2320, 1680, -24, -24},
      {2, 0, 4, 2320, 960, -24, 0},    {2, 0, 0, 560, 960, 24, 0},   {2, 1, 3, 560, 960, 8, 0},
      {2, 4, 7, 2320, 960, -24, 0},
  };
  for (const Case& c : cases) {
    gCutInMode = c.mode;
    const int slot = SpawnCutIn(c.motion, c.side);
    ASSERT_GE(slot, 0);
    const ObjectSlot& s = gObjectSlots[slot];
    EXPECT_EQ(s.x, c.x) << c.mode << " " << c.side;
    EXPECT_EQ(s.y, c.y) << c.mode << " " << c.side;
    EXPECT_EQ(s.z, 100);
    EXPECT_EQ(s.velX, c.velX) << c.mode << " " << c.side;
    EXPECT_EQ(s.velY, c.velY) << c.mode << " " << c.side;
    EXPECT_EQ(s.state, c.motion);
    EXPECT_DOUBLE_EQ(s.scale, c.mode == 1 ? 3.0 : 1.0);
    EXPECT_EQ(s.alpha, 0);
    EXPECT_EQ(s.layer, 30);
  }
  EXPECT_EQ(SpawnCutIn(0, 8), -1);
  EXPECT_EQ(SpawnCutIn(0, -1), -1);
}

TEST_F(CutInTest, FullTableGivesMinusOne) {
  for (ObjectSlot& s : gObjectSlots) s.typeCode = OBJ_DEBRIS;
  EXPECT_EQ(SpawnCutIn(0, 6), -1);
}

TEST_F(CutInTest, BossCutInGlidesBurstsAndGoesAtItsNinetySixthUpdate) {
  const int slot = SpawnCutIn(0, 6);
  ASSERT_GE(slot, 0);
  const ObjectSlot& s = gObjectSlots[slot];
  int x = 2320;
  for (int u = 1; u <= 95; ++u) {
    UpdateCutIn(slot);
    // The speed changes before the move, so update 1 already moves by -23. It brakes by 1 per
    // update to -8 at update 16, glides until 80, then stops: 2320 - 248 - 512 leaves x at 1560.
    const int expectVel = u <= 16 ? -24 + u : (u <= 80 ? -8 : 0);
    x += expectVel;
    ASSERT_EQ(s.velX, expectVel) << u;
    ASSERT_EQ(s.x, x) << u;
    if (u == 32) {
      EXPECT_EQ(s.alpha, 128);
    }
    if (u == 81) {
      EXPECT_DOUBLE_EQ(s.scale, 2.0);
    }
    ASSERT_EQ(s.typeCode, OBJ_CUT_IN) << u;
  }
  // Alpha 128 less fifteen steps of 8, for updates 81 to 95, is 8; the next step reaches 0 and
  // removes the picture.
  EXPECT_EQ(s.alpha, 8);
  UpdateCutIn(slot);
  EXPECT_EQ(s.typeCode, 0);
}

TEST_F(CutInTest, ScaleThreeStillGrowsAfterFrameEighty) {
  gCutInMode = 1;
  const int slot = SpawnCutIn(0, 3);
  ObjectSlot& s = gObjectSlots[slot];
  for (int u = 0; u < 81; ++u) UpdateCutIn(slot);
  // The burst adds 1 to the starting scale, here 3.0 from mode 1, and does not set a fixed 2.0.
  EXPECT_DOUBLE_EQ(s.scale, 4.0);
  // On a diagonal side only the sideways speed stops.
  EXPECT_EQ(s.velX, 0);
  EXPECT_EQ(s.velY, 8);
}

TEST_F(CutInTest, DriftNeverBrakes) {
  gCutInMode = 1;
  const int slot = SpawnCutIn(1, 1);
  ObjectSlot& s = gObjectSlots[slot];
  for (int u = 1; u <= 81; ++u) UpdateCutIn(slot);
  EXPECT_EQ(s.x, 560 + 81 * 8);
  EXPECT_EQ(s.y, 1680 - 81 * 8);
  EXPECT_EQ(s.alpha, 124);
  // Alpha 124 falls by 4 per update, so 31 more updates bring it to 0.
  for (int u = 0; u < 31; ++u) UpdateCutIn(slot);
  EXPECT_EQ(s.typeCode, 0);
}

TEST_F(CutInTest, FlyOffSpeedsUpEachMovingAxis) {
  gCutInMode = 1;
  const int slot = SpawnCutIn(4, 7);
  ObjectSlot& s = gObjectSlots[slot];
  for (int u = 0; u < 80; ++u) UpdateCutIn(slot);
  EXPECT_EQ(s.velX, -8);
  EXPECT_EQ(s.velY, -8);
  // Up to update 80 the speed has braked from -24 to -8; from update 81 it gains 1 per update in
  // its own direction.
  UpdateCutIn(slot);
  EXPECT_EQ(s.velX, -9);
  EXPECT_EQ(s.velY, -9);
  const int horizontal = SpawnCutIn(4, 2);
  for (int u = 0; u < 85; ++u) UpdateCutIn(horizontal);
  // An axis that starts at rest must stay at rest. The moving one has had five speed-ups since
  // update 80: 8 + 5 = 13.
  EXPECT_EQ(gObjectSlots[horizontal].velY, 0);
  EXPECT_EQ(gObjectSlots[horizontal].velX, 13);
}

TEST_F(CutInTest, ScreenMotions) {
  const int held = CreateObject(OBJ_CUT_IN, 0, 0, 100);
  gObjectSlots[held].state = 10;
  UpdateCutIn(held);
  EXPECT_EQ(gObjectSlots[held].typeCode, 0);  // alpha 0: gone at once

  const int slide = CreateObject(OBJ_CUT_IN, 0, 0, 100);
  ObjectSlot& s = gObjectSlots[slide];
  s.state = 10;
  s.alpha = 255;
  s.velX = 5;
  // The 141st update stops the slide before moving, so 140 moves of 5 count.
  for (int u = 0; u < 141; ++u) UpdateCutIn(slide);
  EXPECT_EQ(s.x, 140 * 5);
  EXPECT_EQ(s.velX, 0);
  for (int u = 0; u < 120; ++u) UpdateCutIn(slide);
  // 261 updates in all, and alpha has lost a single step of 4: the fade has only just begun.
  EXPECT_EQ(s.alpha, 251);

  const int stay = CreateObject(OBJ_CUT_IN, 0, 0, 100);
  gObjectSlots[stay].state = 11;
  for (int u = 0; u < 500; ++u) UpdateCutIn(stay);
  // 63 steps of 4 make 252; one more would pass 255, so it stays there.
  EXPECT_EQ(gObjectSlots[stay].alpha, 252);
  EXPECT_EQ(gObjectSlots[stay].typeCode, OBJ_CUT_IN);

  const int other = CreateObject(OBJ_CUT_IN, 0, 0, 100);
  gObjectSlots[other].state = 7;
  gObjectSlots[other].velY = 3;
  UpdateCutIn(other);
  // A state that names no motion still moves by its velocity, but its timer does not run.
  EXPECT_EQ(gObjectSlots[other].timer, 0);
  EXPECT_EQ(gObjectSlots[other].y, 3);
}

}  // namespace
