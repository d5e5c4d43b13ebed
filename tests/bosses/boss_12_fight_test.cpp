// Boss 12 fought by the test pilot in stage 14's scene on the headless host:
// brought in by its movement script, its crosses, sweeping lines and grid
// started in order and each captured or failed, the scroll run down to -1
// during the grid, the glow behind it, and the wreck at its end. A
// screenshot of the grid is saved on the way.
#include <gtest/gtest.h>

#include "bosses/boss_frame.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"
#include "tools/pilot.h"

namespace {

using play_through::AttackWatch;
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

TEST_F(PlayThroughTest, BossTwelveFightsItsThreeAttacksInStageFourteen) {
  StartRunAtStage(14, 1);
  SetPilot(PilotOptions{.dodge = false, .keepLives = true});
  // The stage under way on its own sheet, then boss 12 as the stage's boss
  // event brings it.
  ASSERT_GE(RunFramesUntil([] { return gLoadedScene == SCENE_STAGE14 && gScrollSpeedZ > 0; }, 2000), 0);
  RunFramesUntil([] { return false; }, 300);  // five seconds into the stage
  const int boss = CreateObject(OBJ_BOSS12, 1280, 960, gSpawnZ - 80);
  ASSERT_GE(boss, 0);
  StartBossScript(boss, 19, 0);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;

  Snapshot grid{"boss12_attack3"};
  Snapshot sweeps{"boss12_attack2"};
  StageLog log;
  AttackWatch watch;
  bool glowSeen = false;
  int lowestScroll = 99;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS12, 12, log);
        const ObjectSlot* b = SlotAt(boss);
        const bool alive = b != nullptr && b->typeCode == OBJ_BOSS12;
        glowSeen = glowSeen || CountOfType(OBJ_GROWING_BEAM) > 0;
        if (alive && b->state == 6 && gScrollSpeedZ < lowestScroll) lowestScroll = gScrollSpeedZ;
        sweeps.TakeIf(alive && b->state == 5 && CountOfType(OBJ_BULLET_2) >= 30);
        grid.TakeIf(alive && b->state == 6 && CountOfType(OBJ_STEERED_BULLET) >= 40);
        return log.bossSeen && !alive;
      },
      20000);
  EXPECT_GE(frames, 0) << "boss 12 was not brought down";
  EXPECT_EQ(log.attacks, (std::vector<int>{1, 2, 3}));
  for (size_t i = 0; i < log.outcomes.size(); ++i) {
    EXPECT_NE(log.outcomes[i], 0) << "attack " << log.attacks[i] << " ran out";
  }
  EXPECT_TRUE(glowSeen);
  EXPECT_EQ(lowestScroll, -1);
  EXPECT_EQ(CountOfType(OBJ_BOSS_WRECK), 1);
  EXPECT_TRUE(grid.taken);
  EXPECT_TRUE(sweeps.taken);
}

}  // namespace
