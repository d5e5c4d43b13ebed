// Stages 3 and 4 played by the test pilot on the headless host: stage 3
// through boss 3 into stage 4, stage 4 through boss 4's first form and
// boss 4 into stage 5. On the way a screenshot of each boss in one of its
// attacks is saved when a moment with the boss in sight comes. Stage 4's
// corner formation, out of the player's reach, does not hold up its boss
// fight.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"
#include "tools/pilot.h"

namespace {

using play_through::AttackWatch;
using play_through::PlayThroughTest;
using play_through::BossInSight;
using play_through::CornerWatch;
using play_through::Snapshot;
using play_through::StageLog;

const ObjectSlot* CurrentBoss(int type) {
  const ObjectSlot* b = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
  return b != nullptr && b->typeCode == type ? b : nullptr;
}

TEST_F(PlayThroughTest, StagesThreeAndFourThroughTheirBossesIntoStageFive) {
  StartRunAtStage(3, 1);
  // Boss 3's minions are obstacles: straight shots bring them down.
  SetPilot(PilotOptions{.keepLives = true, .obstacleTarget = OBJ_BOSS03_MINION});

  // Boss 3: the minions, the crosses, the throws and the freezing scatter.
  // The scatter is shot while its bullets fly, once the player is not in
  // front of the boss.
  Snapshot scatter{"boss03_attack3"};
  StageLog three;
  {
    AttackWatch watch;
    const int frames = RunFramesUntil(
        [&] {
          watch.Look(OBJ_BOSS03, 3, three);
          const ObjectSlot* b = CurrentBoss(OBJ_BOSS03);
          scatter.TakeIf(b != nullptr && b->state == 6 && b->timer >= 160 && BossInSight(*b));
          return gStageNumber == 4;
        },
        kStageFrameLimit);
    EXPECT_GE(frames, 0) << "stage 3 did not end";
  }
  ExpectStagePlayed(3, three, {0, 1, 2, 3});

  // Boss 4: the first form's chain (attack 0) hands over to the boss, which
  // sweeps, turns its bar and lets its steered bullets go. The bar is shot
  // once it has turned a while and the player is not in front of it.
  Snapshot bar{"boss04_attack2"};
  StageLog four;
  CornerWatch corners;
  SetPilot(PilotOptions{.keepLives = true});
  {
    AttackWatch watch;
    const int frames = RunFramesUntil(
        [&] {
          watch.Look(OBJ_BOSS04, 4, four);
          corners.Look();
          const ObjectSlot* b = CurrentBoss(OBJ_BOSS04);
          bar.TakeIf(b != nullptr && b->state == 5 && b->stateTimer >= 300 && BossInSight(*b));
          return gStageNumber == 5;
        },
        kStageFrameLimit);
    EXPECT_GE(frames, 0) << "stage 4 did not end";
  }
  ExpectStagePlayed(4, four, {0, 1, 2, 3});
  corners.ExpectCameAndWent();
}

}  // namespace
