// One run played by the test pilot on the headless host from stage 1 to the
// start of stage 16: every boss stage through its boss's attacks in order,
// boss 6's visits and stage 14's mid-boss on the way, and both bonus stages
// with every item collected, their perfect bonus and their tally, each next
// stage starting in the same run. The stage tests check that each attack is
// captured or failed; in this longer run an attack may also run out of time.
// The run plays without pixels (the same frames, only faster).
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/pilot.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"

namespace {

using play_through::PlayThroughTest;

TEST_F(PlayThroughTest, StagesOneToFifteenInOneRunIntoStageSixteen) {
  StartRunAtStage(1, 1);
  gSkipRaster = 1;  // the run plays the same without pixels, only faster
  // The pilot rides the bonus craft onto the items when one owns the input;
  // on the boss stages the flying player does, and it aims as usual.
  const PilotOptions pilot{.keepLives = true, .collectItems = true};
  SetPilot(pilot);
  ExpectStagePlayed(1, PlayStage(1, OBJ_BOSS01, 1), {1}, true);
  ExpectStagePlayed(2, PlayStage(2, OBJ_BOSS02, 2), {0, 1, 2, 3}, true);
  // Boss 3's minions are obstacles: straight shots bring them down.
  PilotOptions minions = pilot;
  minions.obstacleTarget = OBJ_BOSS03_MINION;
  SetPilot(minions);
  ExpectStagePlayed(3, PlayStage(3, OBJ_BOSS03, 3), {0, 1, 2, 3}, true);
  SetPilot(pilot);
  ExpectStagePlayed(4, PlayStage(4, OBJ_BOSS04, 4), {0, 1, 2, 3}, true);
  ExpectStagePlayed(5, PlayStage(5, OBJ_BOSS05, 5), {0, 1, 2, 3}, true);
  ExpectBonusStagePlayed(6, PlayBonusStage(6, OBJ_PLAYER_FREE_FLIGHT), 0);
  EXPECT_EQ(gStageReached, 7);
  // Boss 6's visitors must be driven off before they leave: the pilot aims
  // at boss 6 first while it can be hurt.
  PilotOptions visits = pilot;
  visits.preferredTarget = OBJ_BOSS06;
  SetPilot(visits);
  ExpectStagePlayed(7, PlayStage(7, OBJ_BOSS06, 6), {5, 4, 0, 1, 2, 3}, true);
  SetPilot(pilot);
  EXPECT_EQ(gStageReached, 8);
  ExpectStagePlayed(8, PlayStage(8, OBJ_BOSS07, 7), {0, 1, 2, 3}, true);
  // From stage 9 on the streams follow the player: a pilot that steps out
  // of them never gets a shot in, so it stands and fights.
  PilotOptions stand = pilot;
  stand.dodge = false;
  SetPilot(stand);
  ExpectStagePlayed(9, PlayStage(9, OBJ_BOSS08, 8), {0, 1, 2, 3, 4, 5, 6}, true);
  ExpectStagePlayed(10, PlayStage(10, OBJ_BOSS09, 9), {1, 2, 3}, true);
  ExpectStagePlayed(11, PlayStage(11, OBJ_BOSS10, 10), {0, 1, 2, 3}, true);
  ExpectStagePlayed(12, PlayStage(12, OBJ_BOSS11, 11), {0, 1, 2, 3}, true);
  ExpectBonusStagePlayed(13, PlayBonusStage(13, OBJ_PLAYER_VEHICLE), 0);
  EXPECT_EQ(gStageReached, 14);
  // Stage 14's mid-boss and boss 12's giant are met dodging, as is stage
  // 15 up to its boss; the bosses are fought standing. The world stands
  // still while the mid-boss fights, and a low block caught in front of the
  // player then stays there until it is shot down: the pilot aims at those
  // blocks too, or the fight would never end.
  PilotOptions blocks = pilot;
  blocks.obstacleTarget = OBJ_OBSTACLE_5;
  SetPilot(blocks);
  ExpectStagePlayed(14, PlayStage(14, OBJ_BOSS12, 12, &stand), {0, 1, 2, 3}, true);
  SetPilot(pilot);
  ExpectStagePlayed(15, PlayStage(15, OBJ_BOSS13, 13, &stand), {0, 1, 2, 3}, true);
  EXPECT_EQ(gStageReached, 16);
  gSkipRaster = 0;
}

}  // namespace
