// Stage 11 played by the test pilot on the headless host: its topped
// obstacles, fade spawners and formations, boss 10's first form (the ring
// shooter and its companions), which hands over to boss 10 when the ring
// shooter is destroyed, boss 10's three attacks, the clear and the start of
// stage 12. On the way a frame of the stage and one of boss 10 dashing are
// saved.
#include <gtest/gtest.h>

#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"
#include "tools/pilot.h"

namespace {

using play_through::AttackWatch;
using play_through::BossInSight;
using play_through::ObstacleNearWithEnemies;
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

TEST_F(PlayThroughTest, StageElevenThroughBossTenIntoStageTwelve) {
  StartRunAtStage(11, 1);
  // The pilot dodges boss 10's streams: the boss's lap brings it back to
  // where it began, so it stays within the cursor's reach however long the
  // fight lasts.
  SetPilot(PilotOptions{.keepLives = true});
  Snapshot scenery{"stage11_frame"};
  Snapshot dashes{"boss10_attack3"};
  bool snakeSeen = false;
  bool leaderBefore = false;
  bool handedOver = false;  // boss 10 came in the frame the ring shooter went
  StageLog eleven;
  AttackWatch watch;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS10, 10, eleven);
        const int leaders = CountOfType(OBJ_RING_SHOOTER);
        snakeSeen = snakeSeen || (leaders == 1 && CountOfType(OBJ_RING_SHOOTER_COMPANION) == 7);
        if (leaderBefore && leaders == 0 && CountOfType(OBJ_BOSS10) == 1) handedOver = true;
        leaderBefore = leaders == 1;
        scenery.TakeIf(gStageNumber == 11 && ObstacleNearWithEnemies(OBJ_OBSTACLE_3, 70, 120));
        const ObjectSlot* b = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
        const bool boss = b != nullptr && b->typeCode == OBJ_BOSS10;
        dashes.TakeIf(boss && b->state == 6 && b->stateTimer > 200 && BossInSight(*b) &&
                      CountOfType(OBJ_BOSS_FLASH) >= 5);
        return gStageNumber == 12;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 11 did not end";
  EXPECT_TRUE(snakeSeen);
  EXPECT_TRUE(handedOver);
  EXPECT_TRUE(scenery.taken);
  EXPECT_TRUE(dashes.taken);
  ExpectStagePlayed(11, eleven, {0, 1, 2, 3});
}

}  // namespace
