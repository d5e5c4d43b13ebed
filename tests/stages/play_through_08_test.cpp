// Stage 8 played by the test pilot on the headless host: its obstacle gates
// and rows, formations and afterimage minions, then boss 7 with its rider,
// its dashes at the player, sword fans, turning steered bullets and fans of
// volleys, the clear and the start of stage 9. On the way screenshots of a
// dash and of the turning bullets are saved.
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
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

// Boss 7 while gBossWork's boss column names it.
const ObjectSlot* Boss07() {
  const ObjectSlot* b = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
  return b != nullptr && b->typeCode == OBJ_BOSS07 ? b : nullptr;
}

TEST_F(PlayThroughTest, StageEightThroughBossSevenIntoStageNine) {
  StartRunAtStage(8, 1);
  SetPilot(PilotOptions{.keepLives = true});
  Snapshot dash{"boss07_attack0_dash"};
  Snapshot turning{"boss07_attack2"};
  bool dashed = false;
  bool riderSeen = false;
  bool standing = false;
  StageLog eight;
  AttackWatch watch;
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS07, 7, eight);
        const ObjectSlot* b = Boss07();
        // From the sword fans on the pilot stands and shoots: stepping out
        // of the way of every fan and every returning steered bullet, it
        // would seldom aim and the attacks would run out.
        if (b != nullptr && b->state >= 5 && !standing) {
          standing = true;
          SetPilot(PilotOptions{.dodge = false, .keepLives = true});
        }
        dashed = dashed || (b != nullptr && b->state == 3 && b->z <= 40);
        riderSeen = riderSeen || (b != nullptr && CountOfType(OBJ_ATTACHED_OBJECT) > 0);
        dash.TakeIf(b != nullptr && b->state == 3 && b->z < 120 && BossInSight(*b));
        turning.TakeIf(b != nullptr && b->state == 6 && CountOfType(OBJ_STEERED_BULLET) >= 6);
        return gStageNumber == 9;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 8 did not end";
  EXPECT_TRUE(dashed);
  EXPECT_TRUE(riderSeen);
  EXPECT_TRUE(dash.taken);
  EXPECT_TRUE(turning.taken);
  ExpectStagePlayed(8, eight, {0, 1, 2, 3});
}

}  // namespace
