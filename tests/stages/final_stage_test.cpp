// The final stage's flow and stage 98's: the set-up and start wait, the
// bosses made in their order with their fields, companions, music and title
// cards, the wait after each fight with its counter, the floor pulse, the
// interlude with the vehicle, and what a full object table or a missing
// input owner does. The bosses are never updated here: a test ends a fight
// by freeing every object the fight left.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "core/view.h"
#include "stages/services.h"
#include "stages/stage_flow.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;
using world_fixture::FirstOfType;

enum { HALF_SLOT = 1, FULL_SLOT = 2, FLOW_SLOT = 3, FLOOR_SLOT = 4, PLAYER_SLOT = 5, TIMER_SLOT = 6,
       FIXED_SLOTS = 7 };

ObjectSlot& Place(int slot, int type, int hitClass = HIT_CLASS_NONE) {
  ObjectSlot& s = ResetObjectSlot(gObjectSlots[slot]);
  s.typeCode = type;
  s.imageSet = type;
  s.hitClass = hitClass;
  return s;
}

bool IsFixedSlot(int i) { return i >= HALF_SLOT && i < FIXED_SLOTS; }

// Ends a fight: every object but the fixed ones is freed.
void EndFight() {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (!IsFixedSlot(i)) ResetObjectSlot(gObjectSlots[i]);
  }
}

class FinalStageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartHeadlessPlatform(); }
  void SetUp() override {
    std::memset(gImageSets, 0, sizeof(gImageSets));
    ClearObjectsExcept(-1);
    world_fixture::ClearWorkTables();
    Place(HALF_SLOT, OBJ_HALF_SPEED_LAYER);
    Place(FULL_SLOT, OBJ_FULL_SPEED_LAYER);
    Place(FLOW_SLOT, OBJ_STAGE_FLOW).frameCount = 1;  // off the pulse's 60-frame beat
    Place(FLOOR_SLOT, OBJ_FLOOR);
    Place(PLAYER_SLOT, OBJ_PLAYER_FLYING).subState = 1;
    Place(TIMER_SLOT, OBJ_ATTACK_TIMER);
    gBackgroundSlots[0] = -1;
    gBackgroundSlots[1] = HALF_SLOT;
    gBackgroundSlots[2] = FULL_SLOT;
    gFloorSlot = FLOOR_SLOT;
    gStageFlowSlot = FLOW_SLOT;
    gInputSlot = PLAYER_SLOT;
    gAttackTimerSlot = TIMER_SLOT;
    gStageNumber = 18;
    gStageReached = 18;
    gDifficulty = 1;
    gHitState = 0;
    gVoicesOn = 0;
    gSpawnZ = 800;
    gMusicRequest = -1;
    gMusicFadeTarget = 100;
    gCeilingMode = 7;
    gTimelineIndex = 55;
  }

  static ObjectSlot& Flow() { return gObjectSlots[FLOW_SLOT]; }
  // One frame of the flow of the current stage; its result.
  static int Step() {
    return gStageNumber == 98 ? RunBossRushFlow(FLOW_SLOT) : RunFinalStageFlow(FLOW_SLOT);
  }
  static void SetState(int sub, int timer = 0) {
    Flow().subState = sub;
    Flow().stateTimer = timer;
  }
  // Fills every free slot but `leave` of them with an unclassed object.
  static void FillTableLeaving(int leave) {
    std::vector<int> free;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      if (gObjectSlots[i].typeCode == 0) free.push_back(i);
    }
    for (size_t k = static_cast<size_t>(leave); k < free.size(); ++k) {
      gObjectSlots[free[k]].typeCode = OBJ_DEBRIS;
    }
  }
  // The title cards in slot order: (number, frames).
  static std::vector<std::pair<int, int>> Cards() {
    std::vector<std::pair<int, int>> out;
    for (const ObjectSlot& s : gObjectSlots) {
      if (s.typeCode == OBJ_STAGE_CAPTION) out.push_back({s.state, s.stateTimer});
    }
    return out;
  }

  ScratchDir dir_;  // no stage or image files: every load falls back
};

// ---------------------------------------------------------------- set-up and start wait
TEST_F(FinalStageTest, SetUpShowsTheStageCardAndTheFirstBossComesSixtyFramesLater) {
  gFloorColourTarget[0] = 1;
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Flow().subState, 99);
  EXPECT_EQ(Flow().stateTimer, 0);
  EXPECT_EQ(gTimelineIndex, 0);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(gFloorColourTarget[c], 255);
    EXPECT_EQ(gCeilingColourTarget[c], 255);
  }
  ASSERT_EQ(Cards().size(), 1u);
  EXPECT_EQ(Cards()[0], std::make_pair(18, 120));
  for (int f = 1; f < 60; ++f) Step();
  EXPECT_EQ(Flow().subState, 99);
  EXPECT_EQ(gObjectSlots[HALF_SLOT].state, 0);
  EXPECT_EQ(gCeilingMode, 7);
  Step();  // frame 60: the layers rise and the order begins
  EXPECT_EQ(Flow().subState, 1);
  EXPECT_EQ(Flow().timer, 1);
  EXPECT_EQ(Flow().stateTimer, 0);
  EXPECT_EQ(gObjectSlots[HALF_SLOT].state, LAYER_RISING);
  EXPECT_EQ(gObjectSlots[FULL_SLOT].state, LAYER_RISING);
  EXPECT_EQ(gCeilingMode, 0);
  EXPECT_EQ(CountOfType(OBJ_BOSS01), 0);
  Step();  // the next frame makes boss 1
  EXPECT_EQ(CountOfType(OBJ_BOSS01), 1);
  EXPECT_EQ(Flow().subState, 2);
}

TEST_F(FinalStageTest, OnlyTheFinalStageGreetsWithAVoice) {
  const std::vector<unsigned char> wav = world_fixture::SilentMonoWav();
  ASSERT_EQ(WritePlainFile("voice.wav", wav.data(), static_cast<int>(wav.size())), 0);
  const struct {
    int stage, voicesOn;
    bool heard;
  } cases[] = {{18, 1, true}, {18, 0, false}, {98, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " voices " << c.voicesOn);
    SetUp();
    world_fixture::ClearSoundHandles();
    gSoundHandles[SE_VOICE_GREAT] = LoadSound("voice.wav", 3, -1);
    ASSERT_GE(gSoundHandles[SE_VOICE_GREAT], 0);
    gStageNumber = c.stage;
    gVoicesOn = c.voicesOn;
    Step();
    EXPECT_EQ(Flow().subState, 99);
    EXPECT_EQ(world_fixture::SoundPlaying(SE_VOICE_GREAT), c.heard);
    world_fixture::ClearSoundHandles();
  }
}

TEST_F(FinalStageTest, StageEighteenAndNinetyEightRunTheirOwnFlows) {
  for (int stage : {18, 98}) {
    SCOPED_TRACE(stage);
    SetUp();
    gStageNumber = stage;
    SetState(99, 59);
    EXPECT_EQ(UpdateStageFlow(FLOW_SLOT), 0);
    EXPECT_EQ(Flow().subState, 1);
    UpdateStageFlow(FLOW_SLOT);
    EXPECT_EQ(CountOfType(OBJ_BOSS01), 1);
    ASSERT_EQ(Flow().subState, 2);
    EndFight();
    UpdateStageFlow(FLOW_SLOT);
    EXPECT_EQ(Flow().subState, stage == 18 ? 31 : 3);
  }
}

// ---------------------------------------------------------------- the order of the bosses
struct BossRow {
  int state, type, x, y, dz, script, step, bossState, card, track, stageReached;
};

// Plays the whole order from the start wait, ending every fight as soon as
// its boss is made, and checks each boss against its row.
void PlayOrder(const std::vector<BossRow>& rows, bool rush) {
  ObjectSlot& flow = gObjectSlots[FLOW_SLOT];
  flow.subState = 99;
  flow.stateTimer = 59;
  flow.timer = 0;
  for (const BossRow& r : rows) {
    SCOPED_TRACE(r.state);
    if (flow.subState == 99) {
      RunFinalStageFlow(FLOW_SLOT);  // the start wait's last frame
    } else {
      rush ? RunBossRushFlow(FLOW_SLOT) : RunFinalStageFlow(FLOW_SLOT);
    }
    ASSERT_EQ(flow.subState, r.state);
    gStageWork[0] = gStageWork[1] = gStageWork[2] = 77;
    gStageReached = 3;
    const int result = rush ? RunBossRushFlow(FLOW_SLOT) : RunFinalStageFlow(FLOW_SLOT);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(flow.subState, r.state + 1);
    EXPECT_EQ(flow.stateTimer, 0);
    const ObjectSlot* boss = SlotAt(flow.bossSlot);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->typeCode, r.type);
    EXPECT_EQ(boss->x, r.x);
    if (r.type != OBJ_BOSS01) { EXPECT_EQ(boss->y, r.y); }  // boss 1 stands on the ground
    EXPECT_EQ(boss->z, 800 + r.dz);
    EXPECT_EQ(boss->scriptIndex, r.script);
    EXPECT_EQ(boss->scriptStep, r.step - 1);
    EXPECT_EQ(boss->scriptWait, 1);
    if (r.bossState >= 0) { EXPECT_EQ(boss->state, r.bossState); }
    EXPECT_EQ(gMusicRequest, r.track);
    EXPECT_EQ(gStageReached, rush ? r.stageReached : 3);
    EXPECT_EQ(gStageWork[0], -1);
    EXPECT_EQ(gStageWork[1], -1);
    const bool lastTwo = r.type == OBJ_BOSS17 || r.type == OBJ_BOSS18;
    EXPECT_EQ(gStageWork[2], lastTwo ? -1 : 77);
    std::vector<int> cards;
    for (const ObjectSlot& s : gObjectSlots) {
      if (s.typeCode == OBJ_STAGE_CAPTION) {
        cards.push_back(s.state);
        EXPECT_EQ(s.stateTimer, 320);
        EXPECT_EQ(s.x, 1280);
        EXPECT_EQ(s.y, 960);
      }
    }
    EXPECT_EQ(cards, std::vector<int>{r.card});
    // The fight is over: the next frame takes the next entry of the order.
    EndFight();
  }
  rush ? RunBossRushFlow(FLOW_SLOT) : RunFinalStageFlow(FLOW_SLOT);
  EXPECT_EQ(flow.subState, 37);
  // Stage 98's order reads all its entries, the final stage's all but the last.
  EXPECT_EQ(flow.timer, rush ? 20 : 19);
}

TEST_F(FinalStageTest, TheEighteenBossesComeInTheFinalOrder) {
  const std::vector<BossRow> rows = {
      {1, OBJ_BOSS01, 1280, 0, 0, 73, 0, -1, 101, BGM_BOSS01, 0},
      {31, OBJ_BOSS16, 1280, 960, -80, 16, 10, -1, 118, BGM_BOSS16, 0},
      {3, OBJ_BOSS02, 1280, 0, 0, 68, 50, 2, 102, BGM_BOSS02, 0},
      {17, OBJ_BOSS09, 1280, 960, -80, 30, 0, -1, 110, BGM_BOSS09, 0},
      {5, OBJ_BOSS03, 1280, 0, 0, 65, 80, 99, 103, BGM_BOSS03, 0},
      {7, OBJ_BOSS04, 1280, 0, 0, 60, 0, -1, 104, BGM_BOSS04, 0},
      {25, OBJ_BOSS13, 1280, 960, -80, 25, 10, 3, 115, BGM_BOSS13, 0},
      {9, OBJ_BOSS05, 1280, 0, 0, 53, 0, 1, 105, BGM_BOSS05, 0},
      {27, OBJ_BOSS14, 1280, 960, -80, 17, 0, -1, 116, BGM_BOSS14, 0},
      {23, OBJ_BOSS12, 1280, 960, -80, 19, 0, -1, 114, BGM_BOSS12, 0},
      {21, OBJ_BOSS11, 1280, 960, -80, 21, 0, -1, 112, BGM_BOSS11, 0},
      {19, OBJ_BOSS10, 1280, 960, -80, 26, 0, -1, 111, BGM_BOSS10, 0},
      {13, OBJ_BOSS07, 1280, 960, -80, 43, 0, -1, 108, BGM_BOSS07, 0},
      {29, OBJ_BOSS15, 1280, 960, -80, 15, 0, -1, 117, BGM_BOSS15, 0},
      {33, OBJ_BOSS17, 1280, 960, -80, 14, 0, 0, 119, BGM_BOSS17, 0},
      {11, OBJ_BOSS06, 1280, 0, 0, 45, 0, -1, 107, BGM_BOSS06, 0},
      {15, OBJ_BOSS08, 1280, 960, -80, 39, 0, -1, 109, BGM_BOSS08, 0},
      {35, OBJ_BOSS18, 1280, 960, -80, 12, 0, 0, 120, BGM_BOSS18, 0},
  };
  PlayOrder(rows, false);
  EXPECT_EQ(gFinalBossOrder[19], 1);  // never read: the interlude leaves the table first
}

TEST_F(FinalStageTest, StageNinetyEightTakesTheBossesInNumberOrderWithTheirStagesLevels) {
  gStageNumber = 98;
  const std::vector<BossRow> rows = {
      {1, OBJ_BOSS01, 1280, 0, 0, 73, 0, -1, 101, BGM_BOSS01, 1},
      {3, OBJ_BOSS02, 1280, 0, 0, 68, 50, 2, 102, BGM_BOSS02, 2},
      {5, OBJ_BOSS03, 1280, 0, 0, 65, 80, 99, 103, BGM_BOSS03, 3},
      {7, OBJ_BOSS04, 1280, 0, 0, 60, 0, -1, 104, BGM_BOSS04, 4},
      {9, OBJ_BOSS05, 1280, 0, 0, 53, 0, 1, 105, BGM_BOSS05, 5},
      {11, OBJ_BOSS06, 1280, 0, 0, 45, 0, -1, 107, BGM_BOSS06, 7},
      {13, OBJ_BOSS07, 1280, 960, -80, 43, 0, -1, 108, BGM_BOSS07, 8},
      {15, OBJ_BOSS08, 1280, 960, -80, 39, 0, -1, 109, BGM_BOSS08, 9},
      {17, OBJ_BOSS09, 1280, 960, -80, 30, 0, -1, 110, BGM_BOSS09, 10},
      {19, OBJ_BOSS10, 1280, 960, -80, 26, 0, -1, 111, BGM_BOSS10, 11},
      {21, OBJ_BOSS11, 1280, 960, -80, 21, 0, -1, 112, BGM_BOSS11, 12},
      {23, OBJ_BOSS12, 1280, 960, -80, 19, 0, -1, 114, BGM_BOSS12, 14},
      {25, OBJ_BOSS13, 1280, 960, -80, 25, 10, 3, 115, BGM_BOSS13, 15},
      {27, OBJ_BOSS14, 1280, 960, -80, 17, 0, -1, 116, BGM_BOSS14, 16},
      {29, OBJ_BOSS15, 1280, 960, -80, 15, 0, -1, 117, BGM_BOSS15, 17},
      // Stage 14's boss 7 again, in front of the player's plane.
      {50, OBJ_BOSS07, 2560, 960, 40 - 1 - 800, 19, 50, 99, 108, BGM_BOSS07, 14},
      {31, OBJ_BOSS16, 1280, 960, -80, 16, 0, -1, 118, BGM_BOSS16, 16},
      {33, OBJ_BOSS17, 1280, 960, -80, 14, 80, 50, 119, BGM_BOSS17, 17},
      {35, OBJ_BOSS18, 1280, 960, -80, 12, 0, 0, 120, BGM_BOSS18, 18},
  };
  gPlayerPlaneZ = 40;
  PlayOrder(rows, true);
}

TEST_F(FinalStageTest, StageNinetyEightSpeedsUpBossFoursBullets) {
  struct Case {
    int stage, state, bulletSpeed;
  };
  // Difficulty 1: the stage table's speed for the stage of each boss; boss
  // 4's state sets 5 over it.
  gStageReached = 4;
  ComputeLevelParameters();
  const int stageFourSpeed = gBulletSpeed;
  ASSERT_NE(stageFourSpeed, 5);
  gStageReached = 18;
  ComputeLevelParameters();
  const int stageEighteenSpeed = gBulletSpeed;
  const Case cases[] = {{98, 7, 5}, {18, 7, stageEighteenSpeed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    SetUp();
    gStageNumber = c.stage;
    SetState(c.state);
    Step();
    EXPECT_EQ(CountOfType(OBJ_BOSS04), 1);
    EXPECT_EQ(gBulletSpeed, c.bulletSpeed);
  }
}

// ---------------------------------------------------------------- companions
TEST_F(FinalStageTest, CompanionsComeWithTheirBossOrAfterItsCard) {
  struct Expect {
    int type, x, y, z;  // z relative to the boss's (x, y: field units)
    int subState, spin, alpha, animPeriod, save0, save1, save2;
    bool afterCard;
  };
  struct Case {
    int state, bossType;
    std::vector<Expect> companions;
    int bossWork1;  // the companion recorded in gBossWork[0][1], or -1
  };
  const int z = 800;
  const Case cases[] = {
      {31, OBJ_BOSS16, {{OBJ_FADING_ATTACHED_PART, 1280, 800, z - 80, OBJ_BOSS16, 0, 200, -1, 0, 0, 1, false}}, 0},
      {25, OBJ_BOSS13,
       {{OBJ_MAGIC_CIRCLE, 1280, 960, z - 80, OBJ_BOSS13, 355, -1, -1, 0, 0, 1, true},
        {OBJ_FADING_ATTACHED_PART, 1280, 800, z - 80, OBJ_BOSS13, 0, 200, -1, 0, -160, 1, true}},
       -1},
      {9, OBJ_BOSS05, {{OBJ_MAGIC_CIRCLE, 1280, 0, z, OBJ_BOSS05, 356, -1, -1, 0, 0, 1, false}}, -1},
      {27, OBJ_BOSS14, {{OBJ_ATTACHED_OBJECT, 1280, 960, z - 80, OBJ_BOSS14, 0, -1, 2, 0, -400, 0, false}}, -1},
      {21, OBJ_BOSS11, {{OBJ_MAGIC_CIRCLE, 1280, 960, z - 80, OBJ_BOSS11, 355, -1, -1, 0, 0, 1, false}}, -1},
      {19, OBJ_BOSS10, {{OBJ_MAGIC_CIRCLE, 1280, 960, z - 80, OBJ_BOSS10, 355, -1, -1, 0, 0, 1, false}}, -1},
      {13, OBJ_BOSS07, {{OBJ_ATTACHED_OBJECT, 1280, 960, z - 80, OBJ_BOSS07, 0, -1, 2, 200, -400, 5, false}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    SetState(c.state);
    Step();
    ASSERT_EQ(Flow().subState, c.state + 1);
    const int bossSlot = Flow().bossSlot;
    ASSERT_EQ(gObjectSlots[bossSlot].typeCode, c.bossType);
    const int card = FirstOfType(OBJ_STAGE_CAPTION);
    ASSERT_GE(card, 0);
    // Companions in the order they were made (free slots are taken lowest first).
    std::vector<int> made;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      const int t = gObjectSlots[i].typeCode;
      if (t == OBJ_MAGIC_CIRCLE || t == OBJ_FADING_ATTACHED_PART || t == OBJ_ATTACHED_OBJECT) made.push_back(i);
    }
    ASSERT_EQ(made.size(), c.companions.size());
    for (size_t k = 0; k < made.size(); ++k) {
      const Expect& e = c.companions[k];
      const ObjectSlot& o = gObjectSlots[made[k]];
      EXPECT_EQ(o.typeCode, e.type) << k;
      EXPECT_EQ(o.x, e.x) << k;
      EXPECT_EQ(o.y, e.y) << k;
      EXPECT_EQ(o.z, e.z) << k;
      EXPECT_EQ(o.state, bossSlot) << k;
      EXPECT_EQ(o.subState, e.subState) << k;
      if (e.spin != 0) { EXPECT_EQ(o.spriteSpin, e.spin) << k; }
      if (e.alpha >= 0) { EXPECT_EQ(o.alpha, e.alpha) << k; }
      if (e.animPeriod >= 0) { EXPECT_EQ(o.animPeriod, e.animPeriod) << k; }
      EXPECT_EQ(o.save0, e.save0) << k;
      EXPECT_EQ(o.save1, e.save1) << k;
      EXPECT_EQ(o.save2, e.save2) << k;
      EXPECT_EQ(made[k] > card, e.afterCard) << k;
    }
    if (c.bossWork1 >= 0) { EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][1], made[c.bossWork1]); }
  }
}

TEST_F(FinalStageTest, BossesThatLeadTheirWorkTableAreRecordedThere) {
  for (int state : {31, 25, 27, 29, 33, 35}) {
    SCOPED_TRACE(state);
    SetUp();
    gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = 250;
    SetState(state);
    Step();
    ASSERT_EQ(Flow().subState, state + 1);
    EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], Flow().bossSlot);
  }
}

TEST_F(FinalStageTest, BossOneStartsItsFirstAttackAndTurnsTheCeilingOff) {
  SetState(1);
  Step();
  const ObjectSlot& t = gObjectSlots[TIMER_SLOT];
  EXPECT_EQ(t.save1, 1);
  EXPECT_EQ(t.save2, 1);
  EXPECT_GT(t.timer, 0);
  EXPECT_EQ(gCeilingMode, 0);
  // No other boss state starts an attack or touches the ceiling.
  SetUp();
  SetState(3);
  Step();
  EXPECT_EQ(gObjectSlots[TIMER_SLOT].save1, 0);
  EXPECT_EQ(gCeilingMode, 7);
}

TEST_F(FinalStageTest, BossEighteenComesWithAWhiteFlashThatItsWaitRemoves) {
  SetState(35);
  Step();
  ASSERT_EQ(Flow().subState, 36);
  const int flash = Flow().save2;
  ASSERT_GE(flash, 0);
  const ObjectSlot& f = gObjectSlots[flash];
  EXPECT_EQ(f.typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(f.state, 255);       // opaque
  EXPECT_EQ(f.stateTimer, -2);   // clearing 2 a frame
  EXPECT_EQ(f.subState, 0);      // to clear
  EXPECT_EQ(f.layer, 1898);
  EXPECT_EQ(f.colour, static_cast<int32_t>(gColours[0]));
  EXPECT_GT(flash, FirstOfType(OBJ_STAGE_CAPTION));  // after the card
  // The fight goes on while the boss lives; the flash stays.
  Step();
  EXPECT_EQ(Flow().subState, 36);
  EXPECT_EQ(gObjectSlots[flash].typeCode, OBJ_SCREEN_FADE);
  // Boss 18 is gone (the flash has no class): the flash goes with the wait.
  gObjectSlots[Flow().bossSlot].typeCode = 0;
  for (ObjectSlot& s : gObjectSlots) {
    if (!IsFixedSlot(static_cast<int>(&s - gObjectSlots)) && s.typeCode != OBJ_SCREEN_FADE) {
      ResetObjectSlot(s);
    }
  }
  Flow().timer = 18;
  Step();
  EXPECT_EQ(gObjectSlots[flash].typeCode, 0);
  EXPECT_EQ(Flow().subState, 37);
  EXPECT_EQ(Flow().timer, 19);
}

TEST_F(FinalStageTest, LeavingTheLastWaitRemovesOnlyAFadeItKept) {
  // save2 names no fade (the flash was never made, or the slot holds
  // something else): nothing is removed.
  const struct {
    int save2, type;
  } cases[] = {{-1, 0}, {20, OBJ_DEBRIS}, {300, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save2);
    SetUp();
    if (c.type != 0) Place(c.save2, c.type);
    SetState(36);
    Flow().save2 = c.save2;
    Flow().timer = 18;
    Step();
    EXPECT_EQ(Flow().subState, 37);
    if (c.type != 0) { EXPECT_EQ(gObjectSlots[c.save2].typeCode, c.type); }
  }
}

// ---------------------------------------------------------------- the wait and its counter
TEST_F(FinalStageTest, TheWaitHalvesTheFireIntervalAndRaisesTheBulletSpeedAsTheFightGoesOn) {
  struct Case {
    int fireInterval;
    int frames;
    int fireAfter, speedAfter, timerAfter;
  };
  const Case cases[] = {
      {40, 3599, 40, 3, 3599},
      {40, 3600, 20, 3, 3600},
      {40, 7200, 20, 3, 7200},
      {40, 7201, 20, 4, 0},     // the cycle ends: one step faster, the count restarts
      {40, 10801, 10, 4, 3600}, // halved again 3600 frames into the next cycle
      {40, 14402, 10, 5, 0},
      {15, 3600, 10, 3, 3600},  // never below 10
      {10, 3600, 10, 3, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fireInterval << " after " << c.frames);
    SetUp();
    Place(40, OBJ_BOSS02, HIT_CLASS_ENEMY);
    SetState(4);
    gFireInterval = c.fireInterval;
    gBulletSpeed = 3;
    for (int f = 0; f < c.frames; ++f) Step();
    EXPECT_EQ(gFireInterval, c.fireAfter);
    EXPECT_EQ(gBulletSpeed, c.speedAfter);
    EXPECT_EQ(Flow().stateTimer, c.timerAfter);
    EXPECT_EQ(Flow().subState, 4);
  }
}

TEST_F(FinalStageTest, TheWaitLastsWhileAnythingClassedIsLeft) {
  struct Case {
    const char* what;
    int type, hitClass;
    bool holds;
  };
  const Case cases[] = {
      {"a bullet", OBJ_BULLET_1, HIT_CLASS_HAZARD, true},
      {"an item", OBJ_ITEM, HIT_CLASS_ITEM, true},
      {"an obstacle", OBJ_STATIC_OBSTACLE, HIT_CLASS_OBSTACLE, true},
      {"an effect", OBJ_DEBRIS, HIT_CLASS_NONE, false},
      {"a freed slot with a class left", 0, HIT_CLASS_ENEMY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ObjectSlot& o = Place(50, c.type);
    o.hitClass = c.hitClass;
    SetState(4, 100);
    Flow().timer = 4;
    Step();
    if (c.holds) {
      EXPECT_EQ(Flow().subState, 4);
      EXPECT_EQ(Flow().stateTimer, 101);
    } else {
      EXPECT_EQ(Flow().subState, gFinalBossOrder[4]);  // 5: boss 3
      EXPECT_EQ(Flow().timer, 5);
      EXPECT_EQ(Flow().stateTimer, 0);
    }
  }
}

TEST_F(FinalStageTest, TheNextBossStartsWithFreshLevelParameters) {
  SetState(4);
  Flow().timer = 4;
  gFireInterval = 10;
  gBulletSpeed = 9;
  Step();  // nothing classed: the order step
  ASSERT_EQ(Flow().subState, 5);
  Step();
  ASSERT_EQ(Flow().subState, 6);
  const int fire = gFireInterval, speed = gBulletSpeed;
  ComputeLevelParameters();
  EXPECT_EQ(fire, gFireInterval);
  EXPECT_EQ(speed, gBulletSpeed);
  EXPECT_NE(fire, 10);
}

TEST_F(FinalStageTest, NothingAdvancesWhileThePlayerIsDownButTheFloorPulses) {
  Place(40, OBJ_BOSS02, HIT_CLASS_ENEMY);
  SetState(4, 100);
  gHitState = 1;
  Flow().frameCount = 120;
  EXPECT_EQ(Step(), -1);
  EXPECT_EQ(Flow().stateTimer, 100);
  EXPECT_EQ(gObjectSlots[FLOOR_SLOT].subState, 3);
  EXPECT_EQ(gFloorColourTarget[0], 200);  // the third pale colour
  // Boss states and the start wait stand still too.
  for (int state : {99, 1, 37, 38}) {
    SetState(state, 59);
    EXPECT_EQ(Step(), -1) << state;
    EXPECT_EQ(Flow().subState, state);
    EXPECT_EQ(Flow().stateTimer, 59);
  }
  EXPECT_EQ(CountOfType(OBJ_BOSS01), 0);
}

TEST_F(FinalStageTest, TheFloorPulsesInDarkRedsOnlyWhileBossEighteenFights) {
  struct Case {
    int state, frameCount;
    int colour[3];  // {-1, ...}: no pulse this frame
  };
  const Case cases[] = {
      {36, 0, {155, 100, 100}}, {36, 60, {200, 55, 0}}, {36, 120, {100, 0, 0}}, {36, 180, {155, 100, 100}},
      {4, 0, {255, 200, 200}},  {4, 60, {200, 255, 200}}, {4, 120, {200, 200, 255}},
      {35, 60, {200, 255, 200}}, {37, 120, {200, 200, 255}}, {99, 180, {255, 200, 200}},
      {36, 61, {-1, 0, 0}},     {4, 59, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " frame " << c.frameCount);
    SetUp();
    Place(40, OBJ_BOSS18, HIT_CLASS_ENEMY);  // keeps the waits waiting
    SetState(c.state, 1);
    Flow().frameCount = c.frameCount;
    gHitState = 1;  // the pulse runs before the player-down test
    for (int k = 0; k < 3; ++k) gFloorColourTarget[k] = gCeilingColourTarget[k] = 7;
    Step();
    for (int k = 0; k < 3; ++k) {
      const int want = c.colour[0] < 0 ? 7 : c.colour[k];
      EXPECT_EQ(gFloorColourTarget[k], want);
      EXPECT_EQ(gCeilingColourTarget[k], want);
    }
    EXPECT_EQ(gObjectSlots[FLOOR_SLOT].subState, c.colour[0] < 0 ? 0 : 3);
  }
}

// ---------------------------------------------------------------- failures
TEST_F(FinalStageTest, ABossWithNoRoomIsTriedAgainEveryFrame) {
  SetState(5);
  FillTableLeaving(0);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Flow().subState, 5);
  EXPECT_EQ(gStageWork[0], -1);  // written before the creation is looked at
  Step();
  EXPECT_EQ(Flow().subState, 5);
  for (int i = 200; i < 210; ++i) ResetObjectSlot(gObjectSlots[i]);
  Step();
  EXPECT_EQ(Flow().subState, 6);
  EXPECT_EQ(CountOfType(OBJ_BOSS03), 1);
}

TEST_F(FinalStageTest, ABossWithNoRoomForItsCompanionOrCardStillFights) {
  struct Case {
    int state, bossType, leave;
    int companions, cards;
  };
  const Case cases[] = {
      {9, OBJ_BOSS05, 1, 0, 0},   // the boss only
      {9, OBJ_BOSS05, 2, 1, 0},   // boss and circle, no card
      {25, OBJ_BOSS13, 2, 0, 1},  // boss and card, neither companion after the card
      {25, OBJ_BOSS13, 3, 1, 1},  // the circle, not the part
      {35, OBJ_BOSS18, 2, 0, 1},  // no flash
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " with " << c.leave << " free");
    SetUp();
    SetState(c.state);
    FillTableLeaving(c.leave);
    Step();
    EXPECT_EQ(Flow().subState, c.state + 1);
    EXPECT_EQ(CountOfType(c.bossType), 1);
    EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE) + CountOfType(OBJ_FADING_ATTACHED_PART), c.companions);
    EXPECT_EQ(CountOfType(OBJ_STAGE_CAPTION), c.cards);
    if (c.state == 35) { EXPECT_EQ(Flow().save2, -1); }
  }
}

// ---------------------------------------------------------------- the interlude
TEST_F(FinalStageTest, TheInterludeFlashesThenTheVehicleDrivesOffUnderTwoCards) {
  SetState(37);
  for (int f = 1; f < 60; ++f) Step();
  EXPECT_EQ(Flow().subState, 37);
  EXPECT_EQ(CountOfType(OBJ_SCREEN_FADE), 0);
  Step();
  ASSERT_EQ(Flow().subState, 38);
  EXPECT_EQ(Flow().stateTimer, 0);
  const ObjectSlot* flash = SlotAt(Flow().save2);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(flash->layer, 1898);
  EXPECT_EQ(flash->state, 255);
  EXPECT_EQ(flash->stateTimer, -2);

  gAimX = gAimY = 5;
  EXPECT_EQ(Step(), 0);
  ASSERT_EQ(Flow().subState, 39);
  const ObjectSlot& owner = gObjectSlots[PLAYER_SLOT];
  EXPECT_EQ(owner.subState, 6);
  EXPECT_EQ(owner.stateTimer, 0);
  EXPECT_EQ(owner.guard, 0);
  const int vehicle = FirstOfType(OBJ_PLAYER_VEHICLE);
  ASSERT_GE(vehicle, 0);
  const ObjectSlot& v = gObjectSlots[vehicle];
  EXPECT_EQ(v.x, 1280);
  // The scene switch of this state gave the vehicle's set its size.
  EXPECT_EQ(v.y, 1920 - ImageSetFor(OBJ_PLAYER_VEHICLE).height / 2);
  EXPECT_EQ(v.z, 800);
  EXPECT_EQ(v.hitClass, 1);
  EXPECT_EQ(v.scriptIndex, 49);
  EXPECT_EQ(v.scriptStep, 69);
  EXPECT_EQ(v.scriptWait, 1);
  EXPECT_EQ(Flow().bossSlot, vehicle);
  EXPECT_EQ(gStageWork[0], vehicle);
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], vehicle);
  EXPECT_EQ(gAimX, 1280);
  EXPECT_EQ(gAimY, 960);
  const std::vector<std::pair<int, int>> cards = {{121, 180}, {99, 120}};
  EXPECT_EQ(Cards(), cards);

  // The drive lasts while the vehicle (class 1) is there.
  Step();
  EXPECT_EQ(Flow().subState, 39);
  gObjectSlots[vehicle].typeCode = 0;
  Step();
  EXPECT_EQ(Flow().subState, 40);
  EXPECT_EQ(Flow().stateTimer, 0);
  const int last = FirstOfType(OBJ_ENEMY_1);
  ASSERT_GE(last, 0);
  const ObjectSlot& e = gObjectSlots[last];
  EXPECT_EQ(e.x, 1280);
  EXPECT_EQ(e.y, -1000);
  EXPECT_EQ(e.z, 800 - 80);
  EXPECT_EQ(e.animFrame, 0);
  EXPECT_EQ(e.animFrames, 1);
  EXPECT_EQ(e.scriptIndex, 12);
  EXPECT_EQ(e.scriptStep, 39);
  EXPECT_EQ(e.scriptWait, 1);
  // The white flash stays for the epilogue to remove.
  EXPECT_EQ(SlotAt(Flow().save2)->typeCode, OBJ_SCREEN_FADE);
}

TEST_F(FinalStageTest, TheVehicleWaitsForAnInputOwnerAndForRoom) {
  struct Case {
    const char* what;
    int inputSlot;
    int leave;  // free slots left (-1: all)
    int result;
    int bossWork;  // gBossWork[0][0] after the frame: -2 untouched, -1 written -1
  };
  const Case cases[] = {
      {"no input owner", -1, -1, -1, -2},
      {"input slot out of range", 300, -1, -1, -2},
      {"no room for the vehicle", PLAYER_SLOT, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gInputSlot = c.inputSlot;
    gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = -2;
    SetState(38);
    if (c.leave >= 0) FillTableLeaving(c.leave);
    EXPECT_EQ(Step(), c.result);
    EXPECT_EQ(Flow().subState, 38);
    EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], c.bossWork);
    EXPECT_EQ(CountOfType(OBJ_STAGE_CAPTION), 0);
  }
  // The same state goes on once there is an owner and room.
  SetUp();
  SetState(38);
  Step();
  EXPECT_EQ(Flow().subState, 39);
}

}  // namespace
