// The floor object: the three ways of changing the floor and ceiling
// colours with their truncating steps, the ceiling band and the checker
// phase.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "actors/services.h"
#include "core/floor_render.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "tests/support/world_fixture.h"

namespace {

using Colour = std::array<int, 3>;

// Copying the three channels into an array lets one check compare a whole colour and print it when
// it fails.
Colour Floor() { return {gFloorColour[0], gFloorColour[1], gFloorColour[2]}; }
Colour Ceiling() { return {gCeilingColour[0], gCeilingColour[1], gCeilingColour[2]}; }
// The target must have room for three ints, as the global colour arrays do.
void SetColour(int* out, const Colour& c) {
  for (int i = 0; i < 3; ++i) out[i] = c[i];
}

// The fixture starts with nothing to do: colours equal to their targets, steps of 0, the ceiling
// band retracted, no pan and no scroll. A change seen in a test is then caused by what the test
// itself set.
class FloorTest : public world_fixture::WorldTest {
 protected:
  static constexpr int kSlot = 0;
  void SetUp() override {
    WorldTest::SetUp();
    floor_ = &world_fixture::PlaceObject(kSlot, OBJ_FLOOR, 0, 0, 0);
    gPanSpeedX = 0;
    gScrollSpeedZ = 0;
    gHorizonY = 230;
    gCeilingMode = 0;
    // In mode 0 a negative row is the resting position, so the band does not move.
    gCeilingY = -1;
    SetColour(gFloorColour, {50, 50, 50});
    SetColour(gFloorColourTarget, {50, 50, 50});
    SetColour(gCeilingColour, {100, 255, 100});
    SetColour(gCeilingColourTarget, {100, 255, 100});
    for (int i = 0; i < 3; ++i) gFloorColourStep[i] = gCeilingColourStep[i] = 0.0;
  }
  void TearDown() override {
    gPanSpeedX = 0;
    gScrollSpeedZ = 0;
    world_fixture::ClearObjectSlots();
  }
  // One call of UpdateFloor is one frame, so the counts in the tests are frame counts.
  void Update(int frames = 1) {
    for (int i = 0; i < frames; ++i) UpdateFloor(kSlot);
  }
  ObjectSlot* floor_ = nullptr;
};

TEST_F(FloorTest, NewTargetsFadeBothColoursDownToNearBlackAndUpInSixteenFramesEach) {
  SetColour(gFloorColour, {100, 100, 100});
  SetColour(gFloorColourTarget, {100, 100, 100});
  // A difference of 1 in a single channel is enough, and it sends the floor through the fade too,
  // although the floor's target has not changed.
  SetColour(gCeilingColourTarget, {100, 255, 101});   // only the ceiling asks for a change
  Update();
  EXPECT_EQ(floor_->subState, 1) << "the idle state notices the difference";
  EXPECT_EQ(Floor(), (Colour{100, 100, 100})) << "nothing moves in that frame";
  // Down: each frame loses the whole fraction.
  std::vector<int> red;
  for (int frame = 1; frame <= 15; ++frame) {
    Update();
    red.push_back(gFloorColour[0]);
    EXPECT_EQ(floor_->subState, 1) << frame;
  }
  // The step is -100 / 15 = -6.67 and the sum is truncated each time: 93.33 gives 93, then 86.33
  // gives 86. The loss is thus 7 a frame.
  EXPECT_EQ(std::vector<int>(red.begin(), red.begin() + 4), (std::vector<int>{93, 86, 79, 72}));
  Update();
  EXPECT_EQ(floor_->subState, 2);
  EXPECT_EQ(floor_->stateTimer, 0);
  EXPECT_EQ(Floor(), (Colour{0, 0, 1}));
  EXPECT_EQ(Ceiling(), (Colour{0, 0, 1}));
  // Up: each frame gains only the whole part; the last frame snaps.
  red.clear();
  for (int frame = 1; frame <= 15; ++frame) {
    Update();
    red.push_back(gFloorColour[0]);
    EXPECT_EQ(floor_->subState, 2) << frame;
  }
  // Going up, 6.67 gives 6 and 12.67 gives 12, a gain of 6 a frame. Fifteen frames reach 90 at
  // most, so the snap in the sixteenth is needed to arrive at 100.
  EXPECT_EQ(std::vector<int>(red.begin(), red.begin() + 4), (std::vector<int>{6, 12, 18, 24}));
  EXPECT_LT(gFloorColour[0], 100);
  Update();
  EXPECT_EQ(floor_->subState, 0);
  EXPECT_EQ(Floor(), (Colour{100, 100, 100}));
  EXPECT_EQ(Ceiling(), (Colour{100, 255, 101}));
  Update(5);
  EXPECT_EQ(floor_->subState, 0) << "targets reached: idle";
}

TEST_F(FloorTest, IdleStatesWatchForChanges) {
  struct Case {
    const char* name;
    int subState;
    Colour floorTarget;
    int expectSubState;
  } cases[] = {
      {"targets equal to the colours", 0, {50, 50, 50}, 0},
      {"7 with equal targets", 7, {50, 50, 50}, 7},
      {"-1 with equal targets", -1, {50, 50, 50}, -1},
      {"0 with a new target", 0, {50, 51, 50}, 1},
      {"7 behaves like 0", 7, {50, 51, 50}, 1},
  };
  for (const Case& c : cases) {
    SetColour(gFloorColour, {50, 50, 50});
    SetColour(gFloorColourTarget, c.floorTarget);
    floor_->subState = c.subState;
    // The 9 here and the 0.5 below are marker values: they survive if the state stays idle and are
    // overwritten when a fade starts.
    floor_->stateTimer = 9;
    for (int i = 0; i < 3; ++i) gFloorColourStep[i] = 0.5;
    Update();
    EXPECT_EQ(floor_->subState, c.expectSubState) << c.name;
    EXPECT_EQ(Floor(), (Colour{50, 50, 50})) << c.name;
    if (c.expectSubState == 1) {
      EXPECT_EQ(floor_->stateTimer, 0) << c.name;
      // The steps lead to near black (0, 0, 1) rather than to the target, in fifteenths of the
      // distance: -50 / 15 for red, -49 / 15 for blue.
      EXPECT_EQ(gFloorColourStep[0], RMul(-50.0, 1.0 / 15.0)) << c.name;
      EXPECT_EQ(gFloorColourStep[2], RMul(-49.0, 1.0 / 15.0)) << c.name << ": blue toward 1";
      EXPECT_EQ(gCeilingColourStep[1], RMul(-255.0, 1.0 / 15.0)) << c.name;
    } else {
      EXPECT_EQ(gFloorColourStep[0], 0.5) << c.name << ": the steps stay";
      EXPECT_EQ(floor_->stateTimer, 9) << c.name;
    }
  }
}

TEST_F(FloorTest, BlendRunsSixtyOneFramesOnTheStraightLine) {
  SetColour(gFloorColour, {0, 200, 10});
  SetColour(gFloorColourTarget, {120, 80, 10});
  floor_->subState = 3;
  Update();
  EXPECT_EQ(floor_->subState, 4);
  // During a blend the step arrays hold the starting colours, not steps. Each frame is worked out
  // from them, so truncation errors do not add up.
  EXPECT_EQ(gFloorColourStep[0], 0.0);
  EXPECT_EQ(gFloorColourStep[1], 200.0);
  EXPECT_EQ(Floor(), (Colour{0, 200, 10}));
  // The starting frame, t = 0 to 58 here and the last frame with t = 59 make 61 frames.
  for (int t = 0; t < 59; ++t) {
    Update();
    const int r = RToInt(RAdd(0.0, RMul(RMul(120.0, t), 1.0 / 60.0)));
    const int g = RToInt(RAdd(200.0, RMul(RMul(-120.0, t), 1.0 / 60.0)));
    EXPECT_EQ(gFloorColour[0], r) << t;
    EXPECT_EQ(gFloorColour[1], g) << t;
    EXPECT_EQ(gFloorColour[2], 10) << t;
    EXPECT_EQ(floor_->subState, 4) << t;
  }
  // 120 * 58 / 60 = 116. Even t = 59 would reach just 118, so the end needs the snap to 120.
  EXPECT_EQ(gFloorColour[0], 116) << "t = 58";
  Update();   // t = 59 and the snap
  EXPECT_EQ(floor_->subState, 0);
  EXPECT_EQ(floor_->stateTimer, 0);
  EXPECT_EQ(Floor(), (Colour{120, 80, 10}));
}

TEST_F(FloorTest, ABlendToTheCurrentColoursStillTakesItsSixtyOneFrames) {
  floor_->subState = 3;
  // There is no early exit when start and target are equal; state 4 lasts until frame 61.
  for (int frame = 1; frame <= 61; ++frame) {
    Update();
    EXPECT_EQ(Floor(), (Colour{50, 50, 50})) << frame;
    EXPECT_EQ(Ceiling(), (Colour{100, 255, 100})) << frame;
    EXPECT_EQ(floor_->subState, frame < 61 ? 4 : 0) << frame;
  }
}

TEST_F(FloorTest, ABlendReadsItsTargetsEveryFrameAndAFadeEndsOnTheTargetsOfItsLastFrame) {
  SetColour(gFloorColour, {0, 0, 0});
  SetColour(gFloorColourTarget, {60, 0, 0});
  floor_->subState = 3;
  Update(31);   // start, then t = 0..29
  EXPECT_EQ(gFloorColour[0], 29);
  SetColour(gFloorColourTarget, {0, 0, 0});
  Update();     // t = 30 toward the new target
  // The line is drawn anew from the stored start 0 to the new target 0, so red drops from 29 to 0
  // in one frame.
  EXPECT_EQ(gFloorColour[0], 0);
  Update(29);
  EXPECT_EQ(floor_->subState, 0);
  EXPECT_EQ(gFloorColour[0], 0);

  // A fade-out/fade-in snaps to the targets current when it ends.
  SetColour(gFloorColourTarget, {90, 90, 90});
  Update();
  ASSERT_EQ(floor_->subState, 1);
  // Sixteen frames down and four up; the twelve after the change of target complete the sixteen
  // up. The steps still belong to the old target, and the snap reads the new one.
  Update(20);
  SetColour(gFloorColourTarget, {30, 40, 50});
  Update(12);
  EXPECT_EQ(floor_->subState, 0);
  EXPECT_EQ(Floor(), (Colour{30, 40, 50}));
}

TEST_F(FloorTest, TheRunStartFadeInEndsOnTheTargets) {
  // The run start sets the steps, state 2 and counter 0 itself.
  SetColour(gFloorColour, {50, 50, 50});
  SetColour(gFloorColourTarget, {100, 170, 100});
  for (int i = 0; i < 3; ++i) {
    gFloorColourStep[i] = RMul(static_cast<double>(gFloorColourTarget[i] - gFloorColour[i]), 1.0 / 15.0);
  }
  floor_->subState = 2;
  floor_->stateTimer = 0;
  Update();
  EXPECT_EQ(gFloorColour[0], RToInt(RAdd(50.0, gFloorColourStep[0])));
  // With the call above this makes the sixteen frames of a fade up, the last of which snaps.
  Update(15);
  EXPECT_EQ(floor_->subState, 0);
  EXPECT_EQ(Floor(), (Colour{100, 170, 100}));
}

TEST_F(FloorTest, ABlendCounterPastItsEndStillEndsTheBlend) {
  SetColour(gFloorColourTarget, {80, 80, 80});
  floor_->subState = 4;
  // At t = 500 the line would be at 50 + 30 * 500 / 60 = 300. The end test must therefore accept
  // any counter past the end, not just the exact last value.
  floor_->stateTimer = 500;
  for (int i = 0; i < 3; ++i) gFloorColourStep[i] = 50.0;
  Update();
  EXPECT_EQ(floor_->subState, 0);
  EXPECT_EQ(Floor(), (Colour{80, 80, 80}));
}

TEST_F(FloorTest, CeilingBand) {
  struct Case {
    const char* name;
    int mode, horizon, startY;
    std::vector<int> rows;   // gCeilingY after each frame
  } cases[] = {
      {"retracts by 2 until negative", 0, 230, 5, {3, 1, -1, -1, -1}},
      {"from row 1 to -1, then stays", 0, 230, 1, {-1, -1}},
      {"row 0 still retracts", 0, 230, 0, {-2, -2}},
      {"follows the horizon 2 rows a frame, then snaps", 1, 150, 139, {141, 143, 144, 144}},
      {"from above as well", 1, 150, 148, {146, 144, 144}},
      {"a difference of 1 snaps", 1, 150, 145, {144}},
      {"an unknown mode leaves it", 2, 150, 20, {20, 20}},
  };
  for (const Case& c : cases) {
    gCeilingMode = c.mode;
    gHorizonY = c.horizon;
    gCeilingY = c.startY;
    std::vector<int> rows;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      Update();
      rows.push_back(gCeilingY);
    }
    EXPECT_EQ(rows, c.rows) << c.name;
  }
  // From row 101 toward 144: 21 frames of 2 rows to 143, then the snap.
  gCeilingMode = 1;
  gHorizonY = 150;
  gCeilingY = 101;
  Update(21);
  EXPECT_EQ(gCeilingY, 143);
  Update();
  EXPECT_EQ(gCeilingY, 144);
}

TEST_F(FloorTest, CheckerPhaseAndHorizon) {
  struct Case {
    int x, pan, expectX;
    // The phase repeats every 48 units in x and 40 in z. A negative sum gains one width before the
    // remainder: 5 - 6 = -1 gives 47, but -50 gives -2, since one width is not enough to lift it
    // above zero.
    int z, scroll, expectZ;
  } cases[] = {
      {0, -50, -2, 0, -42, -2},   // the remainder keeps the sign
      {0, -48, 0, 0, -40, 0},
      {47, 1, 0, 39, 1, 0},
      {10, 48, 10, 10, 40, 10},
      {5, -6, 47, 5, -6, 39},
      {20, 0, 20, 20, 0, 20},
  };
  for (const auto& c : cases) {
    floor_->x = c.x;
    floor_->z = c.z;
    gPanSpeedX = c.pan;
    gScrollSpeedZ = c.scroll;
    gHorizonY = 170;
    Update();
    EXPECT_EQ(floor_->x, c.expectX) << c.x << " pan " << c.pan;
    EXPECT_EQ(floor_->z, c.expectZ) << c.z << " scroll " << c.scroll;
    EXPECT_EQ(floor_->y, 170);
  }
  // Pans within one checker width a frame always keep the phase in 0..47.
  for (int pan = -48; pan <= 48; ++pan) {
    // The extreme sums are -48, which one added width lifts to 0, and 95, whose remainder is 47.
    for (int x = 0; x < 48; ++x) {
      floor_->x = x;
      gPanSpeedX = pan;
      Update();
      EXPECT_GE(floor_->x, 0);
      EXPECT_LT(floor_->x, 48);
    }
  }
}

TEST_F(FloorTest, TheFadeGoesOnWhileThePlayerIsDownWithTheCheckersStill) {
  floor_->x = 12;
  floor_->z = 7;
  SetColour(gFloorColourTarget, {0, 0, 1});
  SetColour(gCeilingColourTarget, {0, 0, 1});
  // Player down: no pan, no scroll.
  Update(17);
  // One frame to notice the new targets and sixteen down; the sixteen below bring the colours up
  // again.
  EXPECT_EQ(floor_->subState, 2);
  EXPECT_EQ(floor_->x, 12);
  EXPECT_EQ(floor_->z, 7);
  Update(16);
  EXPECT_EQ(floor_->subState, 0);
  EXPECT_EQ(Floor(), (Colour{0, 0, 1}));
}

TEST_F(FloorTest, ASlotOutsideTheTableIsIgnored) {
  // Here a bad slot number gives 0, not the -1 of the enemy and world-object steps.
  EXPECT_EQ(UpdateFloor(-1), 0);
  EXPECT_EQ(UpdateFloor(OBJECT_SLOT_COUNT), 0);
}

}  // namespace
