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
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace {

using play_through::BonusLog;
using play_through::PlayThroughTest;

// A stage played twice: with every item collected the tally gives the
// perfect bonus and the stage counts as cleared; with one let pass it marks
// the miss and the clear is not counted. Either way the next stage follows.
class BonusPlayThroughTest : public PlayThroughTest {
 protected:
  static void PlayBothWays(int stage, int craft, bool shots) {
    for (int leave : {0, 1}) {
      SCOPED_TRACE("leaving " + std::to_string(leave));
      for (int& clears : gStageClears) clears = -1;
      StartRunAtStage(stage, 1);
      SetPilot(PilotOptions{.keepLives = true, .collectItems = true, .itemsToLeave = leave});
      const BonusLog log = PlayBonusStage(stage, craft, shots && leave == 0);
      ExpectBonusStagePlayed(stage, log, leave);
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
