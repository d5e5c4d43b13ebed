// The end of the game on the headless host, as if the last boss had just
// been beaten: the epilogue from its lives bonus (three lives paid out),
// both pages typed out, the fade and the layers' sink, the clear of stage
// 18, then the whole ending roll with its 54 pages, the showcase receding
// after the end mark and game over leading to the high-score entry. On the
// way a typed-out epilogue page and an ending-roll page with its enemy and
// caption are saved as screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "stages/services.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace {

using play_through::PlayThroughTest;
using play_through::Snapshot;

const ObjectSlot* FirstOf(int type) {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == type) return &s;
  }
  return nullptr;
}

// A banner letter near enough to read.
bool CaptionInView() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BANNER_LETTER && s.z < 120) return true;
  }
  return false;
}

TEST_F(PlayThroughTest, EpilogueAndEndingRollToTheHighScoreEntry) {
  StartRunAtStage(18, 1);
  // Boss 18 leaves the player disarmed: no shots fly into the roll's showcase.
  SetPilot(PilotOptions{.fire = false});
  ObjectSlot& flow = gObjectSlots[gStageFlowSlot];
  flow.subState = EPILOGUE_BONUS;
  gLives = 3;
  gScore = 1000;
  Snapshot pageShot{"epilogue_page"};
  Snapshot rollShot{"ending_roll_page"};
  std::set<int> epilogueStates;
  std::vector<int> bonusSteps;  // frames at which a life was paid
  int lastScore = gScore;
  int rollStart = -1;
  int endMarkAt = -1;
  int gameOverAt = -1;
  int pagesSeen = 0;
  int frame = 0;
  const int frames = RunFramesUntil(
      [&] {
        ++frame;
        const ObjectSlot* f = SlotAt(gStageFlowSlot);
        if (gStageNumber == 18 && f != nullptr) {
          epilogueStates.insert(f->subState);
          if (gScore - lastScore >= 100000) bonusSteps.push_back(frame);
          const ObjectSlot* box = FirstOf(OBJ_TIMED_TEXT_BOX);
          pageShot.TakeIf(f->subState == EPILOGUE_PAGE_1 && box != nullptr && box->state >= 470);
        }
        if (gStageNumber == 99 && f != nullptr && f->typeCode == OBJ_STAGE_FLOW) {
          if (rollStart < 0) rollStart = frame;
          pagesSeen = gTimelineIndex;
          if (f->subState == 2 && endMarkAt < 0) endMarkAt = frame;
          if (f->subState == 10 && gameOverAt < 0) gameOverAt = frame;
          const ObjectSlot* dropper = FirstOf(OBJ_DROPPER_ENEMY);
          rollShot.TakeIf(gTimelineIndex == 32 && dropper != nullptr && dropper->z < 100 &&
                          CaptionInView());
        }
        lastScore = gScore;
        const ObjectSlot* owner = SlotAt(gInputSlot);
        return owner != nullptr &&
               (owner->typeCode == OBJ_NAME_ENTRY || owner->typeCode == OBJ_HIGH_SCORE_TABLE);
      },
      30000);
  ASSERT_GE(frames, 0) << "the run did not reach the high-score entry";
  std::printf("epilogue and ending roll: %d frames\n", frames);
  ASSERT_EQ(bonusSteps.size(), 3u) << "three lives paid";
  EXPECT_EQ(bonusSteps[1] - bonusSteps[0], 10);
  EXPECT_EQ(bonusSteps[2] - bonusSteps[1], 10);
  EXPECT_EQ(gLives, 0);
  EXPECT_EQ(epilogueStates, (std::set<int>{40, 41, 42, 43, 93}));
  EXPECT_EQ(gStageClears[17], 1);
  EXPECT_TRUE(pageShot.taken);
  EXPECT_TRUE(rollShot.taken);
  EXPECT_EQ(pagesSeen, 55) << "every page and the end mark";
  ASSERT_GT(rollStart, 0);
  // The set-up frame runs after the first look at stage 99, the end mark
  // 19440 frames later.
  EXPECT_EQ(endMarkAt - rollStart, 19440 + 1);
  // The showcase recedes from depth 40 at 2 a frame and is gone beyond the far depth.
  EXPECT_GE(gameOverAt - endMarkAt, 481);
  const ObjectSlot* owner = SlotAt(gInputSlot);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->typeCode, OBJ_NAME_ENTRY) << "the score is a high score";
}

}  // namespace
