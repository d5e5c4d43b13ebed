// One frame of each of stages 9 to 18 and of the ending roll on its own
// graphics set, played on the headless host from the placeholder assets: the
// stage is started as a new run, and a few of its obstacles, enemies and its
// boss are posed in the field; the frame is saved under <build>/screenshots/.
// The final stage's frame is taken in the last boss's scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

struct Pose {
  int type, x, y, z, frame;
};

struct StageShot {
  int stage;
  std::vector<Pose> poses;
  int flowSubState = -1;  // when set, the scene is switched again at this sub-state of the flow
};

const std::vector<StageShot>& Shots() {
  static const std::vector<StageShot> shots = {
      {9,
       {{OBJ_OBSTACLE_1, -300, 0, 110, 0},
        {OBJ_OBSTACLE_3, 2500, 700, 110, 2},
        {OBJ_ENEMY_4, 300, 1200, 60, 0},
        {OBJ_ENEMY_7, 2100, 400, 60, 1},
        {OBJ_BOSS08_FIRST_FORM, 600, -300, 90, 0}}},
      {10,
       {{OBJ_STATIC_OBSTACLE, -400, 300, 110, 0},
        {OBJ_ENEMY_5, 500, 1100, 60, 0},
        {OBJ_DROPPER_ENEMY, 2000, 1000, 60, 2},
        {OBJ_BOUNCING_MINION, 2500, -200, 100, 1},
        {OBJ_BOSS09, 1200, 200, 80, 0}}},
      {11,
       {{OBJ_OBSTACLE_3, -900, -100, 120, 0},
        {OBJ_ENEMY_1, 700, 1200, 60, 1},
        {OBJ_ENEMY_8, 2100, 1100, 60, 0},
        {OBJ_RING_SHOOTER, 1700, -100, 100, 0},
        {OBJ_RING_SHOOTER_COMPANION, 2900, 200, 90, 0},
        {OBJ_BOSS10, 900, 200, 80, 3}}},
      {12,
       {{OBJ_OBSTACLE_1, 2900, 0, 110, 0},
        {OBJ_OBSTACLE_3, -1500, 1000, 120, 0},
        {OBJ_ENEMY_6, 300, 900, 60, 1},
        {OBJ_BOSS_SCENERY, 2300, 1400, 60, 2},
        {OBJ_BOSS11_FIRST_FORM, 900, -100, 100, 0},
        {OBJ_BOSS11, 1900, 300, 80, 1}}},
      {13,
       {{OBJ_OBSTACLE_1, -300, 0, 110, 2},
        {OBJ_PLATFORM, 400, 1500, 90, 1},
        {OBJ_ITEM, 1700, 900, 60, 3},
        {OBJ_ITEM, 2400, 600, 80, 5}}},
      {14,
       {{OBJ_STATIC_OBSTACLE, -400, 300, 110, 1},
        {OBJ_ENEMY_8, 500, 1100, 60, 0},
        {OBJ_AFTERIMAGE_MINION, 2100, 900, 60, 1},
        {OBJ_BOSS07, 2500, 200, 90, 12},
        {OBJ_BOSS12, 1200, 300, 80, 0}}},
      {15,
       {{OBJ_OBSTACLE_4, -500, 400, 110, 1},
        {OBJ_OBSTACLE_7, 600, 1100, 60, 2},
        {OBJ_BOSS13_MINION, 2000, 1000, 60, 1},
        {OBJ_SIDE_EXTENDING_PART, 2300, 0, 100, 1},
        {OBJ_BOSS13, 1100, 300, 80, 0}}},
      {16,
       {{OBJ_OBSTACLE_2, -400, 0, 110, 1},
        {OBJ_ENEMY_3, 500, 1100, 60, 2},
        {OBJ_CRAWLER, 2000, 1100, 60, 4},
        {OBJ_BOSS16, 2400, 300, 90, 5},
        {OBJ_BOSS14, 1100, 300, 80, 0}}},
      {17,
       {{OBJ_OBSTACLE_3, -700, -300, 120, 0},
        {OBJ_ENEMY_6, 400, 1100, 60, 0},
        {OBJ_TURRET, 2100, 1100, 60, 1},
        {OBJ_BOSS15_FIRST_FORM, 2400, 0, 100, 2},
        {OBJ_BOSS17, 1100, 300, 80, 1}}},
      {18,
       {{OBJ_BOSS18_SHORT_PART, 200, 0, 100, 2},
        {OBJ_BOSS18_DESCENDER, 2300, 200, 100, 0},
        {OBJ_BOSS18_SHOOTER, 500, 1100, 60, 1},
        {OBJ_HOMING_PICKUP, 1700, 1300, 60, 4},
        {OBJ_BOSS18, 1300, 300, 80, 0}},
       35},
      {99,
       {{OBJ_ENEMY_9, 700, 1300, 60, 24},
        {OBJ_ENEMY_9, 1900, 1300, 60, 44}}},
  };
  return shots;
}

class StageSceneShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHostKind(HOST_HEADLESS);
    ASSERT_EQ(StartGame(), 0);
  }
  void TearDown() override { EndPlatform(); }
  ScratchDir dir_{true};
};

TEST_F(StageSceneShotTest, OneFrameOfEachStageOnItsSet) {
  std::set<std::vector<uint32_t>> frames;
  for (const StageShot& shot : Shots()) {
    SCOPED_TRACE("stage " + std::to_string(shot.stage));
    gStageNumber = shot.stage;
    StartStage(-1, 1);
    EXPECT_EQ(gLoadedScene, SceneOfStage(shot.stage));
    // Past the fade-in and the stage's caption.
    for (int i = 0; i < 300; ++i) RunMainLoopFrame();
    if (shot.flowSubState >= 0) {
      ObjectSlot* flow = SlotAt(gStageFlowSlot);
      ASSERT_NE(flow, nullptr);
      flow->subState = shot.flowSubState;
      SwitchScene(SceneOfStage(shot.stage));
    }
    for (const Pose& p : shot.poses) {
      const int slot = CreateObject(p.type, p.x, p.y, p.z);
      ASSERT_GE(slot, 0) << p.type;
      ObjectSlot& s = gObjectSlots[slot];
      s.x = p.x;
      s.y = p.y;
      s.z = p.z;
      // Posed for the picture: no script, no motion, no fire.
      s.frameBase = p.frame;
      s.animFrame = 0;
      s.animFrames = 1;
      s.scriptWait = 1000;
      s.speed = 0;
      s.accel = 0;
      s.velX = s.velY = s.velZ = 0;
      s.fireCountdown = 1000;
    }
    RunMainLoopFrame();
    char name[32];
    std::snprintf(name, sizeof name, "stage%02d_graphics", shot.stage);
    std::printf("saved %s\n", SaveHeadlessScreenshot(name).c_str());
    int w = 0, h = 0;
    const uint32_t* px = HeadlessBackBuffer(&w, &h);
    ASSERT_NE(px, nullptr);
    std::vector<uint32_t> frame(px, px + w * h);
    // A picture of many colours, and each stage's differs.
    std::set<uint32_t> colours(frame.begin(), frame.end());
    EXPECT_GT(colours.size(), 20u);
    EXPECT_TRUE(frames.insert(frame).second);
  }
}

}  // namespace
