// Stage 16 played by the test pilot on the headless host: its obstacles,
// dropping bullets and formations up to the mid-boss event, boss 16 fading
// in and fighting its two rotating lines until the pilot shoots it down,
// then boss 14's first form, the body with six heads, and boss 14's three
// attacks, the clear and the start of stage 17. On the way screenshots of
// boss 16's lines and of boss 14 in its turret attack are saved. The
// corner formation that comes before the mid-boss goes with its fight.
// Stage 17 with its two bosses is played in play_through_17_test.
#include <gtest/gtest.h>

#include <set>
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
using play_through::CornerWatch;
using play_through::FlowBoss;
using play_through::LiveOfType;
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;
using world_fixture::CountOfType;

TEST_F(PlayThroughTest, StageSixteenThroughBossFourteenIntoStageSeventeen) {
  StartRunAtStage(16, 1);
  SetPilot(PilotOptions{.keepLives = true});
  Snapshot turrets{"boss14_attack2"};
  Snapshot lines{"boss16_attack4"};
  std::set<int> timelineCodes;
  bool midBossMet = false;
  bool midBossDown = false;
  StageLog mid;
  AttackWatch midWatch;
  bool bodyStood = false;
  int heads = 0;
  StageLog sixteen;
  AttackWatch watch;
  CornerWatch corners;
  int cornersAtTheStageBoss = -1;  // still held when boss 14's first form comes
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS14, 14, sixteen);
        corners.Look();
        if (cornersAtTheStageBoss < 0 && FlowBoss(OBJ_BOSS14_FIRST_FORM) != nullptr) {
          cornersAtTheStageBoss = CornerWatch::Held();
        }
        midWatch.Look(OBJ_BOSS16, 16, mid);
        if (const ObjectSlot* m = FlowBoss(OBJ_BOSS16)) {
          if (m->state == 52) midBossMet = true;
          lines.TakeIf(m->state == 52 && m->stateTimer > 90 && BossInSight(*m) && CountOfType(OBJ_BULLET_5) >= 20);
        } else if (midBossMet && CountOfType(OBJ_BOSS16) == 0) {
          midBossDown = true;
        }
        if (const ObjectSlot* body = FlowBoss(OBJ_BOSS14_FIRST_FORM)) {
          if (body->subState == 10 && body->velY == 0 && body->y == 1920 - 1352) bodyStood = true;
          int n = 0;
          for (const ObjectSlot& s : gObjectSlots) n += s.typeCode == OBJ_BOSS14_FIRST_FORM && s.subState == 0;
          if (n > heads) heads = n;
        }
        const ObjectSlot* b = LiveOfType(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], OBJ_BOSS14);
        turrets.TakeIf(b != nullptr && b->state == 5 && b->stateTimer > 120 && BossInSight(*b) &&
                       CountOfType(OBJ_TURRET) >= 3);
        return gStageNumber == 17;
      },
      30000);
  EXPECT_GE(frames, 0) << "stage 16 did not end";
  EXPECT_TRUE(midBossMet);
  EXPECT_TRUE(midBossDown);
  EXPECT_TRUE(lines.taken);
  ASSERT_FALSE(mid.attacks.empty());
  for (int a : mid.attacks) EXPECT_EQ(a, 4);  // the mid-boss fights attack 4 alone
  EXPECT_TRUE(bodyStood);
  EXPECT_EQ(heads, 6);
  EXPECT_TRUE(turrets.taken);
  ExpectStagePlayed(16, sixteen, {0, 1, 2, 3});
  corners.ExpectCameAndWent();
  EXPECT_EQ(cornersAtTheStageBoss, 0) << "the mid-boss fight took the corner formation away";
}

}  // namespace
