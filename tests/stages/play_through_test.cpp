// Whole stages played by the test pilot on the headless host: stage 1
// through its boss into stage 2, and stage 2 through its boss into stage 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace {

using play_through::PlayThroughTest;
using play_through::StageLog;

TEST_F(PlayThroughTest, StagesOneAndTwoThroughTheirBossesIntoStageThree) {
  StartRunAtStage(1, 1);
  SetPilot(PilotOptions{.keepLives = true});

  // Boss 1 has one timed attack, boss 2 four, each phase starting the next.
  const StageLog one = PlayStage(1, OBJ_BOSS01, 1);
  ExpectStagePlayed(1, one, {1});
  const StageLog two = PlayStage(2, OBJ_BOSS02, 2);
  ExpectStagePlayed(2, two, {0, 1, 2, 3});
  // The run goes on: stage 3's flow starts from its first state.
  EXPECT_TRUE(RunFramesUntil([] { return gTimelineIndex > 0; }, 200) >= 0);
}

}  // namespace
