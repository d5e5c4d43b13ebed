// Stage 14 played by the test pilot on the headless host: its crowned poles
// and formations, boss 7 back as the mid-boss with its sweeps and spiral,
// then boss 12's walking giant, whose core hands over to boss 12 with its
// crosses, sweeping lines and grid while the world scrolls backward; the
// clear and the start of stage 15.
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
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

TEST_F(PlayThroughTest, StageFourteenThroughBossSevenAndBossTwelveIntoStageFifteen) {
  StartRunAtStage(14, 1);
  SetPilot(PilotOptions{.keepLives = true});
  Snapshot giant{"boss12_first_form"};
  StageLog midBoss;
  StageLog fourteen;
  AttackWatch midWatch;
  AttackWatch watch;
  bool giantSeen = false;
  bool reversed = false;
  bool standing = false;
  const int frames = RunFramesUntil(
      [&] {
        midWatch.Look(OBJ_BOSS07, 7, midBoss);
        watch.Look(OBJ_BOSS12, 12, fourteen);
        const bool giantNow = CountOfType(OBJ_BOSS12_FIRST_FORM) >= 40;
        giantSeen = giantSeen || giantNow;
        fourteen.bossSeen = fourteen.bossSeen || giantNow;
        const bool bossNow = CountOfType(OBJ_BOSS12) > 0;
        reversed = reversed || (bossNow && gScrollSpeedZ < 0);
        const ObjectSlot* core = SlotAt(gBossWork[BOSS_WORK_SLOTS][8]);
        giant.TakeIf(giantNow && core != nullptr && core->typeCode == OBJ_BOSS12_FIRST_FORM && core->z < 200 &&
                     CountOfType(OBJ_BULLET_2) >= 3);
        // From boss 12 on the pilot stands and shoots, as in stage 8.
        if (bossNow && !standing) {
          standing = true;
          SetPilot(PilotOptions{.dodge = false, .keepLives = true});
        }
        return gStageNumber == 15;
      },
      kStageFrameLimit);
  EXPECT_GE(frames, 0) << "stage 14 did not end";
  EXPECT_TRUE(midBoss.bossSeen);
  EXPECT_EQ(midBoss.attacks, (std::vector<int>{4, 5}));
  for (size_t i = 0; i < midBoss.outcomes.size(); ++i) {
    EXPECT_NE(midBoss.outcomes[i], 0) << "boss 7's attack " << midBoss.attacks[i] << " ran out";
  }
  EXPECT_TRUE(giantSeen);
  EXPECT_TRUE(reversed);
  ExpectStagePlayed(14, fourteen, {0, 1, 2, 3});
}

}  // namespace
