// Stage 16 played by the test pilot on the headless host: its obstacles,
// dropping bullets and formations up to the mid-boss event, boss 16 fading
// in and fighting its two rotating lines until the pilot shoots it down,
// then boss 14's first form, the body with six heads, and boss 14's three
// attacks, the clear and the start of stage 17. On the way screenshots of
// boss 16's lines and of boss 14 in its turret attack are saved. Stage 17
// is played likewise: its horizon picture, obstacles and formations up to
// the mid-boss event, which brings boss 17 with its attack; the test takes
// it off and plays on to the arrival of boss 15's first form, with a
// screenshot of the stage on its own sheet; the pilot breaks both chains,
// and boss 15's three attacks and the clear follow, into stage 18.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "tests/support/pilot.h"
#include "tests/support/play_through.h"
#include "tests/support/test_support.h"

namespace {

using play_through::AttackWatch;
using play_through::BossInSight;
using play_through::PlayThroughTest;
using play_through::Snapshot;
using play_through::StageLog;

const ObjectSlot* LiveOfType(int slot, int type) {
  const ObjectSlot* s = SlotAt(slot);
  return s != nullptr && s->typeCode == type ? s : nullptr;
}

// The stage flow's boss slot while it holds the type.
const ObjectSlot* FlowBoss(int type) {
  const ObjectSlot* flow = SlotAt(gStageFlowSlot);
  if (flow == nullptr || flow->typeCode != OBJ_STAGE_FLOW) return nullptr;
  return LiveOfType(flow->bossSlot, type);
}

int CountOfType(int type) {
  int n = 0;
  for (const ObjectSlot& s : gObjectSlots) n += s.typeCode == type;
  return n;
}

// Takes a mid-boss that has no fight of its own yet off the field, with
// what rides on it, once it stands still in its place.
bool TakeOffMidBoss(int type) {
  const ObjectSlot* boss = FlowBoss(type);
  if (boss == nullptr || boss->state != 50) return false;
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == type || s.typeCode == OBJ_FADING_ATTACHED_PART || s.typeCode == OBJ_MAGIC_CIRCLE) {
      s.typeCode = 0;
    }
  }
  return true;
}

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
  const int frames = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS14, 14, sixteen);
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
}

TEST_F(PlayThroughTest, StageSeventeenUpToItsMidBossAndOnToTheFirstForm) {
  StartRunAtStage(17, 1);
  SetPilot(PilotOptions{.keepLives = true});
  Snapshot field{"stage17_field"};
  bool pictureSeen = false;
  const int frames = RunFramesUntil(
      [&] {
        pictureSeen = pictureSeen || LiveOfType(gStageWork[STAGE_WORK_HORIZON_PICTURE], OBJ_HORIZON_PICTURE);
        field.TakeIf(gTimelineIndex > 600 && CountOfType(OBJ_OBSTACLE_2) + CountOfType(OBJ_OBSTACLE_1) > 0);
        return FlowBoss(OBJ_BOSS17) != nullptr;
      },
      20000);
  ASSERT_GE(frames, 0) << "stage 17 did not reach its mid-boss";
  EXPECT_TRUE(pictureSeen);
  EXPECT_TRUE(field.taken);
  EXPECT_EQ(gLoadedScene, SCENE_STAGE17);
  EXPECT_EQ(gTimelineIndex, 1501);
  const ObjectSlot* t = SlotAt(gAttackTimerSlot);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->save1, 17);  // boss 17's attack 4 runs
  EXPECT_EQ(t->save2, 4);
  // The rest of the timeline, once the mid-boss is off the field.
  ASSERT_TRUE(TakeOffMidBoss(OBJ_BOSS17));
  const int rest = RunFramesUntil([] { return FlowBoss(OBJ_BOSS15_FIRST_FORM) != nullptr; }, 20000);
  ASSERT_GE(rest, 0) << "stage 17 did not reach boss 15's first form";
  EXPECT_EQ(gTimelineIndex, 3201);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][2], 2);
  EXPECT_EQ(gStageNumber, 17);
  // Both chains broken, boss 15 and its attacks, the clear.
  StageLog seventeen;
  AttackWatch watch;
  bool pictureAgain = false;
  const int end = RunFramesUntil(
      [&] {
        watch.Look(OBJ_BOSS15, 15, seventeen);
        pictureAgain = pictureAgain || (CountOfType(OBJ_BOSS15) > 0 && CountOfType(OBJ_HORIZON_PICTURE) > 0);
        return gStageNumber == 18;
      },
      30000);
  EXPECT_GE(end, 0) << "stage 17 did not end";
  EXPECT_TRUE(pictureAgain);
  // Attack 0 (the chains) began before this watch did.
  ExpectStagePlayed(17, seventeen, {1, 2, 3});
}

}  // namespace
