// Stage 9 played by the test pilot on the headless host: its ground rows,
// charm obstacles and formations, boss 8's first form and the boss it
// leaves behind, which withdraws after its second attack while the stage
// goes on and is called back by the marker event; its attacks in order,
// the clear and the start of stage 10. On the way a screenshot of the
// stage on its own graphics and one of boss 8 in an attack are saved.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "platform/platform.h"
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

const ObjectSlot* FirstOfType(int type) {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == type) return &s;
  }
  return nullptr;
}

TEST_F(PlayThroughTest, StageNineThroughBossEightIntoStageTen) {
  StartRunAtStage(9, 1);
  // Boss 8 fills the field with bullets aimed at the player: a pilot that
  // steps out of every one of them seldom stays on target long enough to
  // bring a phase down in time, so this one takes its hits (each fails the
  // running attack) and keeps shooting.
  SetPilot(PilotOptions{.dodge = false, .keepLives = true});
  Snapshot scenery{"stage09_play"};
  StageLog nine;
  AttackWatch watch;
  bool firstFormSeen = false;
  bool charmSeen = false;
  // The flow's states in the order they came, each once.
  std::vector<int> flowStates;
  int withdrawnFrames = 0;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS08, 8, nine);
        firstFormSeen = firstFormSeen || FirstOfType(OBJ_BOSS08_FIRST_FORM) != nullptr;
        const ObjectSlot* charm = FirstOfType(OBJ_OBSTACLE_3);
        charmSeen = charmSeen || charm != nullptr;
        const ObjectSlot* flow = SlotAt(gStageFlowSlot);
        if (flow != nullptr && gStageNumber == 9 &&
            (flowStates.empty() || flowStates.back() != flow->subState)) {
          flowStates.push_back(flow->subState);
        }
        const ObjectSlot* b = FirstOfType(OBJ_BOSS08);
        if (b != nullptr && b->state == BOSS08_WAITING && flow != nullptr && flow->subState == 10) {
          ++withdrawnFrames;
        }
        // The stage's own sky and blocks with a charm obstacle on its way in.
        scenery.TakeIf(gStageNumber == 9 && charm != nullptr && charm->z < 500 && charm->lockState != 0 &&
                       CountOfType(OBJ_OBSTACLE_2) > 0);
        return gStageNumber == 10;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 9 did not end";
  EXPECT_TRUE(firstFormSeen);
  EXPECT_TRUE(charmSeen);
  EXPECT_TRUE(scenery.taken);
  // Timeline, fight, timeline again while the boss is away, the fight
  // after the recall, the layers' sink.
  if (!flowStates.empty() && flowStates.front() == 0) flowStates.erase(flowStates.begin());
  EXPECT_EQ(flowStates, (std::vector<int>{99, 1, 2, 10, 11, 3}));
  EXPECT_GT(withdrawnFrames, 300);
  ExpectStagePlayed(9, nine, {0, 1, 2, 3, 4, 5, 6});
}

// The screenshot of boss 8 in its fifth attack: the pilot plays up to it,
// then lets go and the player flies to the lower left, out of the boss's
// way, while the pinwheel spreads.
TEST_F(PlayThroughTest, BossEightInItsPinwheelAttack) {
  StartRunAtStage(9, 1);
  SetPilot(PilotOptions{.dodge = false, .keepLives = true});
  const auto boss = [] { return FirstOfType(OBJ_BOSS08); };
  const int reached = RunFramesUntil(
      [&] {
        const ObjectSlot* b = boss();
        return b != nullptr && b->state == 8 && gHitState == 0;
      },
      kStageFrameLimit);
  ASSERT_GE(reached, 0) << "attack 5 never came";
  StopPilot();
  const int lowerLeft = BTN_LEFT | (gInvertAimY == 1 ? BTN_UP : BTN_DOWN);
  Snapshot pinwheel{"boss08_attack5"};
  const int frames = RunFramesUntil(
      [&] {
        HeadlessSetPadBits(lowerLeft);
        const ObjectSlot* b = boss();
        if (b == nullptr || b->state != 8) return true;
        pinwheel.TakeIf(b->stateTimer > 200 && BossInSight(*b) && CountOfType(OBJ_RESPAWN_CAPTION) == 0 &&
                        CountOfType(OBJ_BULLET_5) >= 29);
        return pinwheel.taken;
      },
      2000);
  EXPECT_GE(frames, 0);
  EXPECT_TRUE(pinwheel.taken);
}

}  // namespace
