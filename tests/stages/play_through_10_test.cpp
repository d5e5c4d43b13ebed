// Stage 10 played by the test pilot on the headless host: its walls of
// sliding columns, the formations and fade spawners, the minion that opens
// the boss music, boss 9's rings, steered pairs and fans, the clear and the
// start of stage 11. On the way a frame of a wall coming in on the stage's
// own graphics and one of boss 9 in an attack are saved.
#include <gtest/gtest.h>

#include <cstdio>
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

// Boss 9 while it is in the field.
const ObjectSlot* Boss09() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == OBJ_BOSS09) return &s;
  }
  return nullptr;
}

// A whole wall halfway in: all twelve lower pieces of the columns on their
// way, between depths 80 and 160.
bool WallHalfwayIn() {
  int pieces = 0;
  for (const ObjectSlot& s : gObjectSlots) {
    pieces += s.typeCode == OBJ_STATIC_OBSTACLE && s.z < 160 && s.z > 80;
  }
  return pieces >= 12;
}

TEST_F(PlayThroughTest, StageTenThroughBossNineIntoStageEleven) {
  StartRunAtStage(10, 1);
  SetPilot(PilotOptions{.keepLives = true});
  Snapshot wall{"stage10_wall"};
  Snapshot rings{"boss09_attack1"};
  StageLog ten;
  AttackWatch watch;
  bool wallSeen = false;
  bool spawnerSeen = false;
  bool musicOnMinion = false;
  int frame = 0;
  int bossFrame = -1;  // the flow took the minion's slot before the boss came
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS09, 9, ten);
        if (ten.bossSeen && bossFrame < 0) bossFrame = frame;
        ++frame;
        if (gStageNumber != 10) return true;
        const ObjectSlot* flow = SlotAt(gStageFlowSlot);
        const ObjectSlot* held = flow != nullptr ? SlotAt(flow->bossSlot) : nullptr;
        if (held != nullptr && held->typeCode == OBJ_BOUNCING_MINION && !ten.bossSeen) musicOnMinion = true;
        wallSeen = wallSeen || WallHalfwayIn();
        spawnerSeen = spawnerSeen || CountOfType(OBJ_FADE_SPAWNER) > 0;
        wall.TakeIf(WallHalfwayIn() && gLoadedScene == SceneOfStage(10));
        const ObjectSlot* b = Boss09();
        // The rings of the cycle before spread out, before the next one flies.
        rings.TakeIf(b != nullptr && b->state == 4 && b->frameCount > 120 && b->frameCount % 120 == 55 &&
                     BossInSight(*b) && CountOfType(OBJ_BULLET_5) >= 30);
        return false;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 10 did not end";
  std::printf("stage 10: %d frames, boss 9 from frame %d, %d misses; attacks", frames, bossFrame, ten.misses);
  for (size_t i = 0; i < ten.attacks.size(); ++i) std::printf(" %d:%d", ten.attacks[i], ten.outcomes[i]);
  std::printf("\n");
  EXPECT_TRUE(wallSeen);
  EXPECT_TRUE(spawnerSeen);
  EXPECT_TRUE(musicOnMinion);
  EXPECT_TRUE(wall.taken);
  EXPECT_TRUE(rings.taken);
  ExpectStagePlayed(10, ten, {1, 2, 3});
}

}  // namespace
