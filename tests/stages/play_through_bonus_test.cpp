// The bonus stages 6 and 13 played by the test pilot on the headless host,
// from StartStage to the start of the next stage: the craft is boarded,
// every item the timeline places is collected (or one is let pass), the
// tally counts them and gives the perfect bonus (or marks the miss), and
// the next stage starts in the same run. The tally is saved as screenshots
// while it counts and while it shows the perfect bonus.
#include <gtest/gtest.h>

#include <string>

#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/pilot.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"

namespace {

using play_through::PlayThroughTest;

// What one bonus stage showed, frame by frame.
struct BonusLog {
  bool boarded = false;        // the craft owned the input
  int itemsMade = -1;          // items placed, counted when the tally came
  int itemsLeft = -1;          // of them not collected by then
  bool perfect = false;        // the tally reached its perfect caption
  int scoreAtVerdict = 0;      // how the verdict frame changed the score
  int livesAtVerdict = 0;      // and the lives
  bool missFlagAfter = false;  // the miss flag when the tally had gone
};

const ObjectSlot* FindType(int type) {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == type) return &s;
  }
  return nullptr;
}

int CollectedItems() {
  return gStageWork[STAGE_WORK_ITEMS_KIND_0] + gStageWork[STAGE_WORK_ITEMS_KIND_1] +
         gStageWork[STAGE_WORK_ITEMS_KIND_2];
}

class BonusPlayThroughTest : public PlayThroughTest {
 protected:
  // Plays the running bonus stage until the next one starts; saves the
  // tally's screenshots when `shots` is set.
  static BonusLog PlayBonusStage(int stage, int craftType, bool shots) {
    BonusLog log;
    int lastState = -1;
    int lastScore = gScore;
    int lastLives = gLives;
    play_through::Snapshot counting{"bonus_tally_counting"};
    play_through::Snapshot perfect{"bonus_tally_perfect"};
    const int frames = RunFramesUntil(
        [&] {
          const ObjectSlot* owner = SlotAt(gInputSlot);
          if (owner != nullptr && owner->typeCode == craftType) log.boarded = true;
          const ObjectSlot* tally = FindType(OBJ_BONUS_TALLY);
          if (tally != nullptr) {
            if (log.itemsMade < 0) {
              log.itemsLeft = gStageWork[STAGE_WORK_ITEMS_LEFT];
              log.itemsMade = log.itemsLeft + CollectedItems();
            }
            if (tally->state == 9 && lastState == 4) {
              log.perfect = true;
              log.scoreAtVerdict = gScore - lastScore;
              log.livesAtVerdict = gLives - lastLives;
            }
            if (shots) {
              counting.TakeIf(tally->state == 2 && gStageWork[STAGE_WORK_ITEMS_KIND_1] <= 5);
              perfect.TakeIf(tally->state == 9 && tally->frameCount >= 30);
            }
            lastState = tally->state;
          } else if (lastState >= 0 && gStageNumber == stage) {
            log.missFlagAfter = gMissFlag != 0;
          }
          lastScore = gScore;
          lastLives = gLives;
          return gStageNumber == stage + 1;
        },
        kStageFrameLimit);
    EXPECT_GE(frames, 0) << "stage " << stage << " did not end";
    return log;
  }

  // A stage played twice: with every item collected the tally gives the
  // perfect bonus and the stage counts as cleared; with one let pass it marks
  // the miss and the clear is not counted. Either way the next stage follows.
  static void PlayBothWays(int stage, int craft, bool shots) {
    for (int leave : {0, 1}) {
      SCOPED_TRACE("leaving " + std::to_string(leave));
      for (int& clears : gStageClears) clears = -1;
      StartRunAtStage(stage, 1);
      SetPilot(PilotOptions{.keepLives = true, .collectItems = true, .itemsToLeave = leave});
      const BonusLog log = PlayBonusStage(stage, craft, shots && leave == 0);
      const bool perfect = leave == 0;
      EXPECT_TRUE(log.boarded);
      EXPECT_GT(log.itemsMade, 10);
      EXPECT_EQ(log.itemsLeft, leave);
      EXPECT_EQ(log.perfect, perfect);
      if (perfect) {
        // The verdict frame: the bonus, the player's distance score, one life.
        EXPECT_GE(log.scoreAtVerdict, 100000);
        EXPECT_LE(log.scoreAtVerdict, 100000 + 20);
        EXPECT_EQ(log.livesAtVerdict, 1);
      }
      EXPECT_EQ(log.missFlagAfter, !perfect);
      EXPECT_EQ(gStageClears[stage - 1], perfect ? 1 : -1);
      ExpectNextStageStarted(stage);
      // The riding figure hopped off: the flying player owns the input again.
      const ObjectSlot* owner = SlotAt(gInputSlot);
      ASSERT_NE(owner, nullptr);
      EXPECT_EQ(owner->typeCode, OBJ_PLAYER_FLYING);
    }
  }
};

TEST_F(BonusPlayThroughTest, StageSixFreeFlightThroughTheItemsIntoStageSeven) {
  PlayBothWays(6, OBJ_PLAYER_FREE_FLIGHT, true);
}

TEST_F(BonusPlayThroughTest, StageThirteenVehicleOverThePlatformsIntoStageFourteen) {
  PlayBothWays(13, OBJ_PLAYER_VEHICLE, false);
}

}  // namespace
