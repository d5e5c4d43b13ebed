// Stage 5 played by the test pilot on the headless host: its walls and
// formations, the carrier with boss 5 riding it, boss 5's descenders,
// steered bullets and trail emitters, the clear and the start of stage 6.
// On the way a screenshot of boss 5 sweeping its descenders is saved.
#include <gtest/gtest.h>

#include <vector>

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
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

// Boss 5 while gBossWork's boss column names it.
const ObjectSlot* Boss05() {
  const ObjectSlot* b = SlotAt(gBossWork[BOSS_WORK_SLOTS][1]);
  return b != nullptr && b->typeCode == OBJ_BOSS05 ? b : nullptr;
}

// A descender of attack 1 that has reached the player's plane at full size
// and sweeps.
bool DescenderSweeping() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BOSS18_DESCENDER && (s.state == 51 || s.state == 56) &&
        s.hitClass == HIT_CLASS_HAZARD) {
      return true;
    }
  }
  return false;
}

TEST_F(PlayThroughTest, StageFiveThroughBossFiveIntoStageSix) {
  StartRunAtStage(5, 1);
  SetPilot(PilotOptions{.keepLives = true});
  Snapshot sweep{"boss05_attack1"};
  Snapshot trails{"boss05_attack3"};
  bool carrierSeen = false;
  StageLog five;
  AttackWatch watch;
  play_through::CornerWatch corners;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS05, 5, five);
        corners.Look();
        for (const ObjectSlot& s : gObjectSlots) carrierSeen = carrierSeen || s.typeCode == OBJ_LARGE_ENEMY;
        const ObjectSlot* b = Boss05();
        // Taken while the boss shows clear of the player's figure.
        sweep.TakeIf(b != nullptr && b->state == 50 && BossInSight(*b) && DescenderSweeping());
        trails.TakeIf(b != nullptr && b->state == 6 && b->stateTimer > 180 && CountOfType(OBJ_TRAIL_EMITTER) >= 20);
        return gStageNumber == 6;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 5 did not end";
  EXPECT_TRUE(carrierSeen);
  EXPECT_TRUE(sweep.taken);
  ExpectStagePlayed(5, five, {0, 1, 2, 3});
  corners.ExpectCameAndWent();
}

}  // namespace
