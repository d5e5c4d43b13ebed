// Stage 15 played by the test pilot on the headless host: its column rows,
// posts, charms and formations under a floor that darkens step by step,
// boss 13's rings of minions, its walls, pillar rows and stream, the clear
// and the start of stage 16. On the way screenshots of boss 13 in its
// attacks are saved.
#include <gtest/gtest.h>

#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/view.h"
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
using world_fixture::CountOfTypeInState;

const ObjectSlot* Boss13() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BOSS13) return &s;
  }
  return nullptr;
}

TEST_F(PlayThroughTest, StageFifteenThroughBossThirteenIntoStageSixteen) {
  StartRunAtStage(15, 1);
  SetPilot(PilotOptions{.keepLives = true});
  Snapshot rings{"boss13_attack0"};
  Snapshot pillars{"boss13_attack2"};
  StageLog fifteen;
  AttackWatch watch;
  int darkest = 255;
  bool minionsSeen = false;
  bool pillarsRisen = false;
  bool braving = false;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS13, 13, fifteen);
        if (gStageNumber == 15 && gFloorColour[1] < darkest) darkest = gFloorColour[1];
        const ObjectSlot* b = Boss13();
        const int minions = CountOfType(OBJ_BOSS13_MINION);
        minionsSeen = minionsSeen || minions == 18;
        pillarsRisen = pillarsRisen || CountOfTypeInState(OBJ_SIDE_EXTENDING_PART, 2) > 0;
        int rising = 0;
        for (const ObjectSlot& s : gObjectSlots) {
          rising += s.typeCode == OBJ_SIDE_EXTENDING_PART && s.state == 1 && s.stateTimer >= 6;
        }
        // The stream follows the player wherever it goes: dodging it leaves
        // no time to shoot, so the pilot takes it head-on and shoots back.
        if (b != nullptr && b->state == 7 && !braving) {
          SetPilot(PilotOptions{.dodge = false, .keepLives = true});
          braving = true;
        }
        rings.TakeIf(b != nullptr && b->state == 1 && minions >= 12 && b->timer > 3000 && BossInSight(*b));
        pillars.TakeIf(b != nullptr && b->state == 5 && rising >= 3 && BossInSight(*b));
        return gStageNumber == 16;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 15 did not end";
  EXPECT_TRUE(minionsSeen);
  EXPECT_TRUE(pillarsRisen);
  EXPECT_TRUE(pillars.taken);
  EXPECT_EQ(darkest, 47);  // down to a quarter of the stage's own blue
  ExpectStagePlayed(15, fifteen, {0, 1, 2, 3});
}

}  // namespace
