// The stage-flow controller (set-up, start wait, timeline, boss fight, the
// layers' sink, hand-over, the special stages, the clear records) and the
// backdrop layers that it drives.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/timeline_files.h"
#include "core/update_pass.h"
#include "stages/services.h"
#include "stages/stage_flow.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::CountOfType;

// Fixed object slots for the fixture. Tests put their own objects in slot 20 and above so that
// these stay untouched; slot 0 is left free and serves the horizon strip in the layer tests.
enum { HALF_SLOT = 1, FULL_SLOT = 2, FLOW_SLOT = 3, FLOOR_SLOT = 4 };

// The stand-in event script: records every call and answers from a table.
struct EventCall {
  // Arguments of one call to the event runner. The flow passes a timeline record's code, x and y
  // and gives 0 for z, which OneRecordPerFrameAndOnlyNonZeroCodes checks.
  int code, x, y, z;
};
std::vector<EventCall> gCalls;
// Indexed by event code. -1 means that the event returned no slot and the timeline simply goes on;
// a value such as 42 is taken by the flow as the slot of a boss that has just arrived.
int gAnswer[64];

// The call is recorded before the lookup, so a code outside 0 to 63 still shows up in gCalls
// although it answers -1.
int FakeEvents(int code, int x, int y, int z) {
  gCalls.push_back({code, x, y, z});
  return code >= 0 && code < 64 ? gAnswer[code] : -1;
}

// Resets the slot first, so nothing of an earlier object leaks into a test. The image set equals
// the type, which is why LayerTest can set a layer's picture size through gImageSets[type]. The
// default hit class keeps an object out of the boss-fight wait; pass a class to make the fight
// wait for it. The returned reference lets callers set further fields on the same line.
ObjectSlot& Place(int slot, int type, int hitClass = HIT_CLASS_NONE) {
  ObjectSlot& s = ResetObjectSlot(gObjectSlots[slot]);
  s.typeCode = type;
  s.imageSet = type;
  s.hitClass = hitClass;
  return s;
}

// Builds a small world of two backdrop layers, the flow object and a floor, with the event script
// replaced by FakeEvents. A test picks a stage and a sub-state, fills gTimeline and gAnswer, then
// steps frames and reads the globals and object fields that the flow writes.
class StageFlowTest : public ::testing::Test {
 protected:
  // Several tests call this again at the top of a loop to start each case from the same world. It
  // sets the stage number back to 2 and clears the timeline and the answers, so a case must set
  // its own values after the call.
  void SetUp() override {
    StartHeadlessPlatform();
    std::memset(gImageSets, 0, sizeof(gImageSets));
    ClearObjectsExcept(-1);
    ForgetCornerFormation();
    // With no answer set, played records start no boss fight. A test that wants one fills in the
    // code it uses.
    for (int& a : gAnswer) a = -1;
    gCalls.clear();
    SetStageEventRunner(FakeEvents);
    // Entries 1 and 2 are how the flow finds the half-speed and full-speed layers; an entry of -1
    // stands for a layer that does not exist.
    gBackgroundSlots[0] = -1;
    gBackgroundSlots[1] = HALF_SLOT;
    gBackgroundSlots[2] = FULL_SLOT;
    Place(HALF_SLOT, OBJ_HALF_SPEED_LAYER);
    Place(FULL_SLOT, OBJ_FULL_SPEED_LAYER);
    Place(FLOW_SLOT, OBJ_STAGE_FLOW).frameCount = 1;
    Place(FLOOR_SLOT, OBJ_FLOOR);
    gFloorSlot = FLOOR_SLOT;
    gStageFlowSlot = FLOW_SLOT;
    gStageNumber = 2;
    gStageReached = 1;
    gDifficulty = 1;
    gHitState = 0;
    gReplayState = REPLAY_OFF;
    gMissFlag = 0;
    gVoicesOn = 0;
    gScrollSpeedZ = 6;
    gFireInterval = 40;
    gBulletSpeed = 3;
    // -1 stands for no request, so a test can tell that a track was asked for. The fade target
    // starts at 100 for the same reason: the start of a boss fight sets it to 0.
    gMusicRequest = -1;
    gMusicFadeTarget = 100;
    gCeilingMode = 7;   // a value no flow writes
    gTimelineIndex = 0;
    std::memset(gTimeline, 0, sizeof(gTimeline));
    world_fixture::ClearWorkTables();
    // -1 marks a stage as locked, while 0 means open but not yet cleared.
    for (int& c : gStageClears) c = -1;
  }
  // The runner is global, so the fake is taken out again before tests outside this fixture run.
  void TearDown() override { SetStageEventRunner(nullptr); }

  static ObjectSlot& Flow() { return gObjectSlots[FLOW_SLOT]; }
  static ObjectSlot& Half() { return gObjectSlots[HALF_SLOT]; }
  static ObjectSlot& Full() { return gObjectSlots[FULL_SLOT]; }
  // One frame as the update pass runs it: the frame counter first.
  static int Step() {
    // The counter goes up before the flow runs, so a test that wants the flow to see frame 60
    // presets 59. It wraps from 65535 to 0.
    Flow().frameCount = (Flow().frameCount + 1) % 65536;
    return UpdateStageFlow(FLOW_SLOT);
  }
  // Calls one stage's flow directly instead of going through UpdateStageFlow, for tests that check
  // what that function itself returns.
  static int StepStage(int (*flow)(int)) {
    Flow().frameCount = (Flow().frameCount + 1) % 65536;
    return flow(FLOW_SLOT);
  }
  // Jumps straight into a phase. The sub-states used here are 0 for set-up, 99 for the start wait,
  // 1 for the timeline, 2 for the fight and 3 for the sinking layers, with 10 to 12 added by the
  // special stages. Leaving out the timer restarts the phase's count from 0.
  static void SetState(int sub, int timer = 0) {
    Flow().subState = sub;
    Flow().stateTimer = timer;
  }
  static int LiveObjects() {
    int n = 0;
    for (const ObjectSlot& s : gObjectSlots) n += s.typeCode != 0;
    return n;
  }
  // Returns the first slot that holds the type, or null when there is none, so callers assert on
  // the pointer before reading through it.
  static const ObjectSlot* FindType(int type) {
    for (const ObjectSlot& s : gObjectSlots) {
      if (s.typeCode == type) return &s;
    }
    return nullptr;
  }
  ScratchDir dir_;   // no timeline or music files: every load falls back
};

// ---------------------------------------------------------------- set-up and start wait
TEST_F(StageFlowTest, SetUpPerStage) {
  // Expected results of one set-up frame. Stage 1 goes straight to the timeline and raises its
  // layers at once; the other stages listed enter the start wait with the layers still down.
  struct Case {
    int stage;
    int floor[3], ceiling[3];
    int subState;
    bool layersRise;
  };
  const Case cases[] = {
      {1, {100, 170, 100}, {100, 170, 100}, 1, true},
      {2, {50, 50, 100}, {50, 50, 100}, 99, false},
      {5, {100, 100, 100}, {150, 150, 50}, 99, false},
      {16, {255, 118, 100}, {255, 188, 100}, 99, false},
      {17, {106, 47, 21}, {126, 57, 31}, 99, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    ClearObjectsExcept(-1);
    // The previous case may have raised the layers, created a caption and changed the flow's
    // state, so the world is rebuilt. The stage number has to be set after this call, because
    // SetUp writes 2 into it.
    SetUp();
    gStageNumber = c.stage;
    gTimeline[10] = {5, 1, 2};   // a missing timeline file leaves every record zero
    // The play-head and the timer below start at values other than 0, so the zeros expected later
    // prove that set-up cleared them.
    gTimelineIndex = 77;
    Flow().stateTimer = 30;
    EXPECT_EQ(UpdateStageFlow(FLOW_SLOT), 0);
    EXPECT_EQ(Flow().subState, c.subState);
    if (c.subState == 99) {
      EXPECT_EQ(Flow().stateTimer, 0);
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(gFloorColourTarget[i], c.floor[i]);
      EXPECT_EQ(gCeilingColourTarget[i], c.ceiling[i]);
    }
    EXPECT_EQ(Half().state, c.layersRise ? 1 : 0);
    EXPECT_EQ(Full().state, c.layersRise ? 1 : 0);
    EXPECT_EQ(gTimelineIndex, 0);
    EXPECT_EQ(gTimeline[10].code, 0);
    const ObjectSlot* caption = FindType(OBJ_STAGE_CAPTION);
    ASSERT_NE(caption, nullptr);
    // The caption carries its stage number in its state field.
    EXPECT_EQ(caption->state, c.stage);
    EXPECT_EQ(gMusicRequest, -1);    // the music did not load: no request
    EXPECT_EQ(gCeilingMode, 7);
    EXPECT_EQ(CountOfType(OBJ_STAGE_BOUND_EFFECT), 0);
  }
}

TEST_F(StageFlowTest, StageFourteenSetUpMakesItsEffect) {
  // Stage 14 is the one whose set-up also makes a stage-bound effect; the cases of SetUpPerStage
  // check that their stages make none. The effect keeps the stage number in its subState.
  gStageNumber = 14;
  UpdateStageFlow(FLOW_SLOT);
  const ObjectSlot* fx = FindType(OBJ_STAGE_BOUND_EFFECT);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->subState, 14);
  EXPECT_EQ(fx->x, 1280);
  EXPECT_EQ(fx->z, 500);
  EXPECT_DOUBLE_EQ(fx->scale, 24.0);
  EXPECT_EQ(fx->alpha, 120);
  EXPECT_EQ(fx->blendMode, 1);
}

TEST_F(StageFlowTest, SetUpWithAFullTableCreatesNothingAndGoesOn) {
  // Fills each free slot so that no object can be created. Stage 14 is used because its set-up
  // would make both a caption and an effect; failing to make either must not keep the flow from
  // reaching the start wait.
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gObjectSlots[i].typeCode == 0) Place(i, OBJ_EXPLOSION);
  }
  gStageNumber = 14;
  UpdateStageFlow(FLOW_SLOT);
  EXPECT_EQ(Flow().subState, 99);
  EXPECT_EQ(CountOfType(OBJ_STAGE_CAPTION), 0);
  EXPECT_EQ(CountOfType(OBJ_STAGE_BOUND_EFFECT), 0);
}

TEST(StageFlowMusicTest, SetUpLoadsTheMainMusicAndRequestsIt) {
  // Runs without the fixture, whose scratch directory has no music files. With ScratchDir(true)
  // the load succeeds, so the handle leaves -1 and the request for the main track follows. The
  // freshly reset flow slot has sub-state 0, so one update runs the set-up.
  StartHeadlessPlatform();
  ScratchDir dir(true);
  ClearObjectsExcept(-1);
  Place(FLOW_SLOT, OBJ_STAGE_FLOW);
  gBackgroundSlots[1] = gBackgroundSlots[2] = -1;
  gHitState = 0;
  gStageNumber = 3;
  gMusicRequest = -1;
  gMusicHandles[0] = -1;
  UpdateStageFlow(FLOW_SLOT);
  EXPECT_NE(gMusicHandles[0], -1);
  EXPECT_EQ(gMusicRequest, BGM_MAIN);
}

TEST_F(StageFlowTest, StartWaitLastsSixtyFramesAndSetsTheCeiling) {
  // A ceiling of 7 is the seeded value and means that the stage leaves the mode alone, as stages 2
  // and 17 do.
  struct Case {
    int stage, ceiling;
  };
  const Case cases[] = {{2, 7}, {5, 1}, {10, 1}, {11, 0}, {14, 0}, {15, 1}, {17, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    gStageNumber = c.stage;
    gCeilingMode = 7;
    // State 4 is a layer that has sunk to the horizon, as the stage before leaves it. The end of
    // the wait has to turn it to 1, which makes it rise again.
    Half().state = Full().state = 4;
    SetState(99);
    // After 59 steps the timer is one short and nothing may have changed; the 60th step switches
    // the sub-state, the layers and the ceiling together.
    for (int f = 0; f < 59; ++f) Step();
    EXPECT_EQ(Flow().subState, 99);
    EXPECT_EQ(Half().state, 4);
    Step();
    EXPECT_EQ(Flow().subState, 1);
    EXPECT_EQ(Half().state, 1);
    EXPECT_EQ(Full().state, 1);
    EXPECT_EQ(gCeilingMode, c.ceiling);
    EXPECT_TRUE(gCalls.empty());   // no record is played in the wait
  }
}

// ---------------------------------------------------------------- timeline
TEST_F(StageFlowTest, OneRecordPerFrameAndOnlyNonZeroCodes) {
  SetState(1);
  // Record 1 stays zero. The three frames therefore use up three records but make two calls, and
  // the play-head ends on 3.
  gTimeline[0] = {3, 160, 120};
  gTimeline[2] = {9, -5, 7};
  for (int f = 0; f < 3; ++f) Step();
  ASSERT_EQ(gCalls.size(), 2u);
  EXPECT_EQ(gCalls[0].code, 3);
  EXPECT_EQ(gCalls[0].x, 160);
  EXPECT_EQ(gCalls[0].y, 120);
  EXPECT_EQ(gCalls[0].z, 0);
  EXPECT_EQ(gCalls[1].code, 9);
  EXPECT_EQ(gTimelineIndex, 3);
  EXPECT_EQ(Flow().subState, 1);
}

TEST_F(StageFlowTest, PlayHeadStopsOnTheLastRecord) {
  SetState(1);
  // Frame 1 plays the empty record 4998, and frames 2 to 4 each play record 4999, which gives
  // three calls while the index stays at 4999.
  gTimelineIndex = 4998;
  gTimeline[4999] = {4, 1, 1};
  for (int f = 0; f < 4; ++f) Step();
  EXPECT_EQ(gCalls.size(), 3u);   // record 4999 again every frame
  EXPECT_EQ(gTimelineIndex, 4999);
  gTimelineIndex = 123456;        // a play-head left out of range is pulled back
  Step();
  EXPECT_EQ(gTimelineIndex, 4999);
  EXPECT_EQ(gCalls.size(), 4u);
}

TEST_F(StageFlowTest, PlayerDownHoldsEverything) {
  gHitState = 2;
  SetState(1);
  gTimeline[0] = {4, 1, 1};
  // While gHitState is not 0 the stage's flow returns -1 and leaves play-head and timers where
  // they are; once it is 0 again the flow returns 0.
  EXPECT_EQ(StepStage(RunStage02Flow), -1);
  EXPECT_EQ(gTimelineIndex, 0);
  EXPECT_TRUE(gCalls.empty());
  SetState(99, 10);
  StepStage(RunStage02Flow);
  EXPECT_EQ(Flow().stateTimer, 10);
  Place(20, OBJ_BOSS02, HIT_CLASS_ENEMY);
  // One frame short of the 3600 at which the fire interval is halved. The held frame must leave
  // both timer and interval alone, and the first frame after the player is back then takes the
  // interval from 40 to 20. The boss in slot 20 keeps the fight from ending meanwhile.
  SetState(2, 3599);
  StepStage(RunStage02Flow);
  EXPECT_EQ(Flow().stateTimer, 3599);
  EXPECT_EQ(gFireInterval, 40);
  gHitState = 0;
  EXPECT_EQ(StepStage(RunStage02Flow), 0);
  EXPECT_EQ(gFireInterval, 20);
}

TEST_F(StageFlowTest, ReturnedSlotStartsTheBossFight) {
  // The tracks do not follow the stage numbers: stage 8 asks for BGM_BOSS07 and stage 15 for
  // BGM_BOSS13. A ceiling of 7 again means untouched.
  struct Case {
    int stage, track, ceiling;
  };
  const Case cases[] = {{1, BGM_BOSS01, 7}, {2, BGM_BOSS02, 7}, {8, BGM_BOSS07, 7},
                        {11, BGM_BOSS10, 0}, {15, BGM_BOSS13, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    gStageNumber = c.stage;
    gCeilingMode = 7;
    gMusicFadeTarget = 100;
    SetState(1, 55);
    gTimelineIndex = 0;
    gTimeline[0] = {12, 0, 0};
    // Slot 42 holds no object. These stages take the returned number as it is, and the fight's own
    // check first runs on the next frame; otherwise the empty field would end the fight at once.
    gAnswer[12] = 42;
    Step();
    EXPECT_EQ(Flow().bossSlot, 42);
    EXPECT_EQ(Flow().subState, 2);
    EXPECT_EQ(Flow().stateTimer, 0);
    EXPECT_EQ(gMusicRequest, c.track);
    EXPECT_EQ(gMusicFadeTarget, 0);
    EXPECT_EQ(gCeilingMode, c.ceiling);
  }
}

// ---------------------------------------------------------------- boss fight
TEST_F(StageFlowTest, LongFightHalvesTheFireIntervalAndRaisesTheBulletSpeed) {
  // A classed object that stays alive, so that the fight lasts through all 18002 frames.
  Place(20, OBJ_BOSS02, HIT_CLASS_ENEMY);
  SetState(2);
  gFireInterval = 40;
  // Each cycle is 7201 frames long: the interval is halved at timer 3600, and at 7201 the bullet
  // speed goes up by 1 and the timer returns to 0. Traced through, the interval becomes 20 at
  // frame 3600 and 10 at 10801, and the speed becomes 4 at 7201 and 5 at 14402. At frame 18002,
  // 3600 into the third cycle, the interval is already at its floor of 10.
  for (int f = 1; f <= 3599; ++f) Step();
  EXPECT_EQ(gFireInterval, 40);
  Step();   // frame 3600
  EXPECT_EQ(gFireInterval, 20);
  for (int f = 3601; f <= 7200; ++f) Step();
  EXPECT_EQ(gBulletSpeed, 3);
  Step();   // frame 7201 ends the first cycle
  EXPECT_EQ(gBulletSpeed, 4);
  EXPECT_EQ(Flow().stateTimer, 0);
  for (int f = 7202; f <= 10801; ++f) Step();
  EXPECT_EQ(gFireInterval, 10);   // 3600 into the second cycle
  for (int f = 10802; f <= 18002; ++f) Step();
  EXPECT_EQ(gFireInterval, 10);   // never below 10
  EXPECT_EQ(gBulletSpeed, 5);
  EXPECT_EQ(Flow().subState, 2);
}

TEST_F(StageFlowTest, StageOneFightRunsShorterCycles) {
  gStageNumber = 1;
  Place(20, OBJ_BOSS01, HIT_CLASS_ENEMY);
  // Stage 1 halves the interval at timer 1800 and ends its cycle at 3601, so each SetState here
  // starts one frame before the event it checks.
  SetState(2, 1799);
  Step();
  EXPECT_EQ(gFireInterval, 20);
  SetState(2, 3600);
  Step();
  EXPECT_EQ(gBulletSpeed, 4);
  EXPECT_EQ(Flow().stateTimer, 0);
}

TEST_F(StageFlowTest, FightEndsOnlyWhenNothingClassedIsLeft) {
  SetState(2);
  Place(30, OBJ_BULLET_1, HIT_CLASS_HAZARD);
  Place(31, OBJ_OBSTACLE_2, HIT_CLASS_OBSTACLE);
  Place(32, OBJ_EXPLOSION);                          // no hit class
  ResetObjectSlot(gObjectSlots[33]).hitClass = 2;    // a freed slot with a stale class
  Step();
  EXPECT_EQ(Flow().subState, 2);
  // Clearing the type code alone frees a slot; its hit class stays behind. The flow must therefore
  // look at the type before it trusts the class.
  gObjectSlots[30].typeCode = 0;
  Step();
  EXPECT_EQ(Flow().subState, 2);
  gObjectSlots[31].typeCode = 0;
  Step();
  EXPECT_EQ(Flow().subState, 3);
  EXPECT_EQ(Half().state, 3);
  EXPECT_EQ(Full().state, 3);
}

// The corner formation (event 49) holds four enemies where the player can
// never reach them. Every fight of the flow (a stage's boss fight, a
// mid-boss fight and the stage boss's after it, the final stage's wait
// after each boss) waits for everything classed but them, and when it ends
// takes them away without a trace: no explosion, no score, and a lock-on
// naming one lets go.
TEST_F(StageFlowTest, FightsDoNotWaitForTheCornerFormationAndTakeItAway) {
  // The sub-state a finished fight leads to depends on the stage: ordinary stages sink their
  // layers, the mid-boss stages go on to 11, and the final stage moves to the next entry of its
  // boss order.
  struct Case {
    const char* what;
    int stage, state, stateAfter;
  };
  const Case cases[] = {
      {"stage 4's boss fight", 4, FLOW_FIGHT, FLOW_SINKING},
      {"stage 5's boss fight", 5, FLOW_FIGHT, FLOW_SINKING},
      {"stage 16's mid-boss fight", 16, FLOW_FIGHT, 11},
      {"stage 17's mid-boss fight", 17, FLOW_FIGHT, 11},
      {"stage 17's stage boss fight", 17, 12, FLOW_SINKING},
      {"the final stage's wait after boss 1", 18, 2, gFinalBossOrder[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearObjectsExcept(-1);
    SetUp();
    gStageNumber = c.stage;
    SetState(c.state);
    Flow().timer = 1;  // the final stage: boss 1's wait is the order's first
    for (int slot = 40; slot < 44; ++slot) {
      // The score value would show up in gScore if the enemies were removed as ordinary kills; the
      // score must still be 1000 afterwards.
      Place(slot, OBJ_ENEMY_7, HIT_CLASS_ENEMY).scoreValue = 300;
      RememberCornerEnemy(slot);
    }
    Place(50, OBJ_BOSS01, HIT_CLASS_ENEMY);
    // Slot 41 is one of the four formation slots, so the lock-on names an enemy that is about to
    // be removed.
    gPlayerControl[CONTROL_LOCK_TARGET] = 41;
    gScore = 1000;
    Step();
    EXPECT_EQ(Flow().subState, c.state) << "the boss is still there";
    for (int slot = 40; slot < 44; ++slot) EXPECT_TRUE(IsCornerEnemy(slot)) << slot;
    gObjectSlots[50].typeCode = 0;
    // Counted after the boss has been taken out, so the drop during the next step must be exactly
    // the four formation enemies. Anything created in that frame would make the difference
    // smaller.
    const int before = LiveObjects();
    Step();
    EXPECT_EQ(Flow().subState, c.stateAfter);
    for (int slot = 40; slot < 44; ++slot) {
      EXPECT_EQ(gObjectSlots[slot].typeCode, 0) << slot;
      EXPECT_FALSE(IsCornerEnemy(slot)) << slot;
    }
    EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 0);
    EXPECT_EQ(gScore, 1000);
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
    EXPECT_EQ(LiveObjects(), before - 4) << "nothing made in their place";
  }
  // SetUp does not reset the lock-on, so it is put back here in case a failed check left it on
  // slot 41.
  gPlayerControl[CONTROL_LOCK_TARGET] = -1;
}

// Only the enemy the formation made in a slot is left out of the wait: once
// it is shot down, a new enemy of the same type in that slot (the timeline
// keeps sending them) is waited for, also when the slot was freed while the
// player was down.
TEST_F(StageFlowTest, AnEnemyThatTakesAFreedCornerSlotIsWaitedFor) {
  for (const bool playerDown : {false, true}) {
    SCOPED_TRACE(playerDown ? "freed while the player was down" : "freed in play");
    ClearObjectsExcept(-1);
    SetUp();
    gStageNumber = 4;
    SetState(FLOW_FIGHT);
    // The boss keeps the fight going while slot 40 is emptied and filled again.
    Place(50, OBJ_BOSS04, HIT_CLASS_ENEMY);
    Place(40, OBJ_ENEMY_7, HIT_CLASS_ENEMY);
    RememberCornerEnemy(40);
    gObjectSlots[40].typeCode = 0;  // shot down, its explosion gone
    // With the player down the flow is held, yet this one step, in which slot 40 is empty, must
    // still make it forget the formation enemy. The new enemy has the same slot and type, so those
    // two alone could not tell it from the old one.
    gHitState = playerDown ? 1 : 0;
    Step();
    gHitState = 0;
    Place(40, OBJ_ENEMY_7, HIT_CLASS_ENEMY);
    EXPECT_FALSE(IsCornerEnemy(40));
    gObjectSlots[50].typeCode = 0;  // the boss is beaten
    Step();
    EXPECT_EQ(Flow().subState, FLOW_FIGHT);
    EXPECT_EQ(gObjectSlots[40].typeCode, OBJ_ENEMY_7);
  }
}

TEST_F(StageFlowTest, HandOverWaitsForBothLayersThenStartsTheNextStage) {
  gStageNumber = 4;
  SetState(3);
  // One layer has arrived at the horizon and the other is still sinking, so the hand-over must
  // wait another frame.
  Half().state = 4;
  Full().state = 3;
  Step();
  EXPECT_EQ(Flow().subState, 3);
  EXPECT_EQ(gStageNumber, 4);
  Full().state = 4;
  Flow().bossSlot = 17;
  Step();
  EXPECT_EQ(gStageNumber, 5);
  // gStageReached goes up along with the stage number. Sub-state 0 then makes the next frame run
  // the set-up of stage 5.
  EXPECT_EQ(gStageReached, 2);
  EXPECT_EQ(Flow().subState, 0);
  EXPECT_EQ(Flow().bossSlot, 17);        // the other fields stay
  // Stage n is recorded at index n - 1. The entry was -1, and a first clear counts from 0, so it
  // becomes 1.
  EXPECT_EQ(gStageClears[3], 1);
  EXPECT_EQ(gObjectSlots[FLOW_SLOT].typeCode, OBJ_STAGE_FLOW);
}

TEST_F(StageFlowTest, MissingLayerDoesNotHoldTheStage) {
  // Slot 2 still holds a layer in state 0, but the flow looks layers up through this table. An
  // entry of -1 counts as arrived, so stage 2 hands over to stage 3.
  gBackgroundSlots[2] = -1;
  Half().state = 4;
  SetState(3);
  Step();
  EXPECT_EQ(gStageNumber, 3);
}

// ---------------------------------------------------------------- clears
TEST_F(StageFlowTest, RecordStageClear) {
  // The before and after fields describe the cleared stage's own count and the entry of the stage
  // that follows it. The fifth clear opens the next stage by turning its -1 into 0; an entry that
  // is already open keeps its count. A miss or a replay being played back records nothing.
  struct Case {
    const char* what;
    int stage, before, nextBefore, replay, miss;
    int after, nextAfter;
  };
  const Case cases[] = {
      {"locked stage counts from 0", 3, -1, -1, REPLAY_OFF, 0, 1, -1},
      {"fifth clear unlocks the next", 3, 4, -1, REPLAY_OFF, 0, 5, 0},
      {"next already open", 3, 4, 2, REPLAY_OFF, 0, 5, 2},
      {"sixth clear keeps the next", 3, 5, 0, REPLAY_OFF, 0, 6, 0},
      {"count stops at 999", 3, 999, 0, REPLAY_OFF, 0, 999, 0},
      {"miss", 3, 4, -1, REPLAY_OFF, 1, 4, -1},
      {"replay playback", 3, 4, -1, REPLAY_PLAYING, 0, 4, -1},
      {"recording counts", 3, 4, -1, REPLAY_RECORDING, 0, 5, 0},
      {"stage 18 unlocks 19", 18, 4, -1, REPLAY_OFF, 0, 5, 0},
      {"stage 19 unlocks nothing", 19, 4, -1, REPLAY_OFF, 0, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int& v : gStageClears) v = -1;
    gStageClears[c.stage - 1] = c.before;
    gStageClears[c.stage] = c.nextBefore;
    gReplayState = c.replay;
    gMissFlag = c.miss;
    RecordStageClear(c.stage);
    EXPECT_EQ(gStageClears[c.stage - 1], c.after);
    EXPECT_EQ(gStageClears[c.stage], c.nextAfter);
  }
  gReplayState = REPLAY_OFF;
  gMissFlag = 0;
  for (int& v : gStageClears) v = 3;
  // Stage 20 uses the last entry, so there is no next stage to open. Stages 0 and 21 lie outside
  // the table and must change nothing; the loop below stops before index 19 because that entry has
  // just gone from 3 to 4.
  RecordStageClear(20);
  EXPECT_EQ(gStageClears[19], 4);
  RecordStageClear(0);
  RecordStageClear(21);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(gStageClears[i], 3);
}

// ---------------------------------------------------------------- special stages
TEST_F(StageFlowTest, StageNineBossWithdrawsAndIsCalledBack) {
  gStageNumber = 9;
  // This speed is saved in save2 when the boss arrives, so that it can be restored once the boss
  // withdraws.
  gScrollSpeedZ = 6;
  SetState(1);
  Place(40, OBJ_BOSS08_FIRST_FORM, HIT_CLASS_ENEMY);
  gTimeline[0] = {20, 0, 0};
  gAnswer[20] = 40;
  Flow().frameCount = 9;
  Step();   // frame count 10
  EXPECT_EQ(Flow().subState, 2);
  EXPECT_EQ(Flow().save2, 6);
  EXPECT_EQ(gMusicRequest, BGM_BOSS08);
  // The frame counter runs from 11 to 110 and passes ten multiples of 10. Five of them bring the
  // speed from 6 down to 1 and the others must leave it there.
  for (int f = 0; f < 100; ++f) Step();
  EXPECT_EQ(gScrollSpeedZ, 1);   // slowed every 10th frame, down to 1
  EXPECT_EQ(Flow().bossSlot, 40);
  // The first form hands over to the boss.
  gObjectSlots[40].typeCode = 0;
  ObjectSlot& boss = Place(41, OBJ_BOSS08, HIT_CLASS_ENEMY);
  // The flow finds the boss that replaces the first form through this entry. Slot 41 has a hit
  // class, so the fight also goes on during the change.
  gBossWork[0][0] = 41;
  Step();
  EXPECT_EQ(Flow().bossSlot, 41);
  EXPECT_EQ(Flow().subState, 2);
  // State 99 is how the boss reports that it has withdrawn. The flow answers by resuming the
  // timeline in sub-state 10 with the boss object still in its slot.
  boss.state = 99;
  gStageReached = 8;
  Step();
  EXPECT_EQ(Flow().subState, 10);
  EXPECT_EQ(gScrollSpeedZ, kScrollSpeedTable[8]);   // level parameters recomputed
  // Resumed timeline: the next returned slot recalls the boss.
  gScrollSpeedZ = 2;
  Flow().save2 = 4;
  for (int f = 0; f < 40; ++f) Step();
  EXPECT_EQ(gScrollSpeedZ, 4);
  gTimelineIndex = 100;
  gTimeline[100] = {21, 0, 0};
  gAnswer[21] = 999;   // the recall marker names no slot
  Step();
  // State 90 is the flow's call to the waiting boss. The returned 999 is taken purely as a signal,
  // so bossSlot keeps 41.
  EXPECT_EQ(boss.state, 90);
  EXPECT_EQ(Flow().subState, 11);
  EXPECT_EQ(Flow().bossSlot, 41);
  boss.typeCode = 0;
  Step();
  EXPECT_EQ(Flow().subState, 3);
}

// A boss 8 that the timeline brings at once (no first form) is followed in
// its own slot, whatever the boss column still holds from an earlier stage.
TEST_F(StageFlowTest, StageNineFollowsABossBroughtAtOnce) {
  // The hardest case is slot 30 with an old OBJ_BOSS08 in it: type and table entry both fit, and
  // just the slot that the event returned shows which boss is meant.
  struct Case {
    int column;     // gBossWork[0][0] when the boss comes
    int staleType;  // what that slot holds (0: nothing)
  };
  const Case cases[] = {{-1, 0}, {30, 0}, {30, OBJ_BOSS07}, {30, OBJ_BOSS08}, {41, OBJ_BOSS08}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column * 1000 + c.staleType);
    ClearObjectsExcept(-1);
    SetUp();
    gStageNumber = 9;
    SetState(1);
    ObjectSlot& boss = Place(41, OBJ_BOSS08, HIT_CLASS_ENEMY);
    // The old object already has state 99. If the flow followed it by mistake, it would see a
    // withdrawn boss and leave the fight at once, which the five steps below would reveal.
    if (c.staleType != 0 && c.column != 41) Place(c.column, c.staleType, HIT_CLASS_ENEMY).state = 99;
    gBossWork[0][0] = c.column;
    gBossWork[0][1] = 41;
    gTimeline[0] = {50, 0, 0};
    gAnswer[50] = 41;
    Step();
    ASSERT_EQ(Flow().subState, 2);
    for (int f = 0; f < 5; ++f) Step();
    EXPECT_EQ(Flow().bossSlot, 41);
    EXPECT_EQ(Flow().subState, 2);
    boss.state = 99;  // withdrawn
    Step();
    EXPECT_EQ(Flow().subState, 10);
    // Writes the recall record at the current play-head, so the very next step plays it however
    // many records have gone by.
    gTimeline[gTimelineIndex] = {62, 0, 0};
    gAnswer[62] = 999;
    Step();
    EXPECT_EQ(boss.state, 90);
    EXPECT_EQ(Flow().subState, 11);
    if (c.staleType != 0 && c.column != 41) {
      EXPECT_EQ(gObjectSlots[c.column].state, 99);  // the stale one is not called
    }
  }
}

TEST_F(StageFlowTest, StageNineWithoutABossLeftBehindResumesWhenTheFieldIsClear) {
  gStageNumber = 9;
  SetState(2);
  // Slot 40 is empty and no replacement is registered. The flow drops the slot to -1 and then
  // waits for the bullet as in any other fight, but goes on to the resumed timeline in 10 instead
  // of sinking the layers.
  Flow().bossSlot = 40;   // the first form is gone, no boss could be made
  Place(50, OBJ_BULLET_1, HIT_CLASS_HAZARD);
  Step();
  EXPECT_EQ(Flow().bossSlot, -1);
  EXPECT_EQ(Flow().subState, 2);
  gObjectSlots[50].typeCode = 0;
  Step();
  EXPECT_EQ(Flow().subState, 10);
}

TEST_F(StageFlowTest, StageTenWaitsForItsBossAmongTheReturnedSlots) {
  gStageNumber = 10;
  SetState(1);
  // The flow tells the two returned slots apart by the type of the object in them: OBJ_BOSS10
  // moves it to sub-state 10, where the timeline keeps playing, and OBJ_BOSS09 starts the fight
  // proper. Music and ceiling already change at the first of them.
  Place(60, OBJ_BOSS10, HIT_CLASS_ENEMY);
  Place(61, OBJ_BOSS09, HIT_CLASS_ENEMY);
  gTimeline[0] = {30, 0, 0};
  gTimeline[1] = {30, 0, 0};
  gTimeline[2] = {31, 0, 0};
  gAnswer[30] = 60;
  gAnswer[31] = 61;
  Step();
  EXPECT_EQ(Flow().subState, 10);
  EXPECT_EQ(Flow().bossSlot, 60);
  EXPECT_EQ(gMusicRequest, BGM_BOSS09);
  EXPECT_EQ(gCeilingMode, 0);
  Step();   // another minion: ignored
  EXPECT_EQ(Flow().subState, 10);
  EXPECT_EQ(Flow().bossSlot, 60);
  Step();
  EXPECT_EQ(Flow().subState, 2);
  EXPECT_EQ(Flow().bossSlot, 61);
  EXPECT_EQ(Flow().stateTimer, 0);
}

TEST_F(StageFlowTest, MidBossStages) {
  // These stages fight twice: sub-state 2 is the mid-boss, 11 resumes the timeline and 12 is the
  // fight with the stage boss.
  struct Case {
    int stage, midType, bossType, firstFormType, track;
  };
  const Case cases[] = {
      {14, OBJ_BOSS07, OBJ_BOSS12, OBJ_BOSS12_FIRST_FORM, BGM_BOSS12},
      {16, OBJ_BOSS16, OBJ_BOSS14, OBJ_BOSS14_FIRST_FORM, BGM_BOSS14},
      {17, OBJ_BOSS17, OBJ_BOSS15, OBJ_BOSS15_FIRST_FORM, BGM_BOSS15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    ClearObjectsExcept(-1);
    SetUp();
    gStageNumber = c.stage;
    gStageReached = 10;
    gScrollSpeedZ = 3;
    gCeilingMode = 7;
    SetState(1);
    Place(70, c.midType, HIT_CLASS_ENEMY);
    gTimeline[0] = {40, 0, 0};
    // The play-head stands still during the mid-boss fight, so this record is still waiting after
    // those 40 frames and is played in sub-state 11.
    gTimeline[1] = {41, 0, 0};
    gAnswer[40] = 70;
    gAnswer[41] = 71;
    Step();
    EXPECT_EQ(Flow().subState, 2);
    EXPECT_EQ(Flow().bossSlot, 70);
    EXPECT_EQ(gMusicRequest, -1);   // the stage music goes on
    EXPECT_EQ(Flow().save2, c.stage == 14 ? 3 : 0);
    for (int f = 0; f < 40; ++f) Step();
    // Stage 14 slows down to 0, unlike stage 9, which stops at 1. Its old speed of 3 is kept in
    // save2; stages 16 and 17 do not touch the speed.
    EXPECT_EQ(gScrollSpeedZ, c.stage == 14 ? 0 : 3);   // stage 14 comes to a stop
    gObjectSlots[70].typeCode = 0;
    Step();
    EXPECT_EQ(Flow().subState, 11);
    // The end of the mid-boss fight recomputes the speed from the table entry for gStageReached,
    // which is 10 here.
    EXPECT_EQ(gScrollSpeedZ, kScrollSpeedTable[10]);
    Place(71, OBJ_ENEMY_1, HIT_CLASS_ENEMY);   // whatever comes next is the stage boss
    Step();
    EXPECT_EQ(Flow().subState, 12);
    EXPECT_EQ(Flow().bossSlot, 71);
    EXPECT_EQ(gMusicRequest, c.track);
    EXPECT_EQ(gCeilingMode, 0);
    gObjectSlots[71].typeCode = 0;
    Step();
    EXPECT_EQ(Flow().subState, 3);
    // The stage boss, or its first form, returned at once skips the mid-boss.
    for (int type : {c.bossType, c.firstFormType}) {
      // Rewinds to record 0, which now answers with slot 72. On this path the ceiling mode keeps
      // its seeded 7, whereas the way through sub-state 11 sets it to 0.
      gMusicRequest = -1;
      gCeilingMode = 7;
      SetState(1);
      gTimelineIndex = 0;
      Place(72, type, HIT_CLASS_ENEMY);
      gAnswer[40] = 72;
      Step();
      EXPECT_EQ(Flow().subState, 12);
      EXPECT_EQ(gMusicRequest, c.track);
      EXPECT_EQ(gCeilingMode, 7);
    }
  }
}

// Stage 14's world stands still for its mid-boss: scenery caught near the
// player then never leaves (behind the plane it cannot be shot, a guarded
// pole in front cannot be shot down), so the fight does not wait for it
// once the world has stopped. Everything else, and scenery while the world
// still moves or where it never stops, is waited for.
TEST_F(StageFlowTest, StoppedWorldMidBossFightDoesNotWaitForStandingScenery) {
  // The scroll field is the current speed and ends tells whether one step leaves the fight. All of
  // three things are needed to skip an object: stage 14, a speed of 0, and a hit class of obstacle
  // or item.
  struct Case {
    const char* name;
    int stage, scroll, type, hitClass, z;
    bool ends;
  };
  const Case cases[] = {
      {"block behind the plane", 14, 0, OBJ_OBSTACLE_6, HIT_CLASS_OBSTACLE, 1, true},
      {"guarded pole in front", 14, 0, OBJ_OBSTACLE_2, HIT_CLASS_OBSTACLE, 288, true},
      {"item in front", 14, 0, OBJ_ITEM, HIT_CLASS_ITEM, 200, true},
      {"world still moving", 14, 1, OBJ_OBSTACLE_6, HIT_CLASS_OBSTACLE, 1, false},
      {"a bullet", 14, 0, OBJ_BULLET_1, HIT_CLASS_HAZARD, 100, false},
      {"an enemy", 14, 0, OBJ_ENEMY_1, HIT_CLASS_ENEMY, 200, false},
      {"stage 16 keeps its scroll", 16, 0, OBJ_OBSTACLE_6, HIT_CLASS_OBSTACLE, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjectsExcept(-1);
    SetUp();
    gStageNumber = c.stage;
    SetState(2);
    Flow().save2 = 6;
    gScrollSpeedZ = c.scroll;
    // The single object on the field, so the result of the step depends on it alone. Its depth
    // varies between cases and must not matter.
    Place(70, c.type, c.hitClass).z = c.z;
    Step();
    EXPECT_EQ(Flow().subState, c.ends ? 11 : 2);
    EXPECT_EQ(gObjectSlots[70].typeCode, c.type);  // the scenery itself stays
  }
}

TEST_F(StageFlowTest, StageSixteenFloorPulsesOnTheFlowsOwnClock) {
  gStageNumber = 16;
  SetState(1);
  gHitState = 2;   // the pulse runs while the player is down too
  // The frame field is the counter before the step, so 59 is seen as 60. A pulse falls on each
  // multiple of 60 and the two colours take turns: 60 and 180 give {255, 188, 100}, 120 gives
  // {255, 100, 57}. At 61 nothing is written.
  struct Case {
    int frame;
    bool pulse;
    int colour[3];
  };
  const Case cases[] = {{59, true, {255, 188, 100}}, {119, true, {255, 100, 57}},
                        {179, true, {255, 188, 100}}, {60, false, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // The floor mark and the colour targets are cleared for each case, so that a pulse left from
    // the case before cannot pass for a new one.
    gObjectSlots[FLOOR_SLOT].subState = 0;
    for (int i = 0; i < 3; ++i) gFloorColourTarget[i] = gCeilingColourTarget[i] = 0;
    Flow().frameCount = c.frame;
    Step();
    EXPECT_EQ(gObjectSlots[FLOOR_SLOT].subState, c.pulse ? 3 : 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(gFloorColourTarget[i], c.colour[i]);
      EXPECT_EQ(gCeilingColourTarget[i], c.colour[i]);
    }
  }
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(StageFlowTest, StageSeventeenHandOverRemovesTheHorizonPicture) {
  gStageNumber = 17;
  Place(80, OBJ_HORIZON_PICTURE);
  // The stage keeps the slot of its horizon picture here, and the hand-over uses the entry to find
  // what to remove. It also sets the flow's timer back to 0 for the next stage.
  gStageWork[3] = 80;
  Flow().timer = 9;
  Half().state = Full().state = 4;
  SetState(3);
  Step();
  EXPECT_EQ(gObjectSlots[80].typeCode, 0);
  EXPECT_EQ(gStageNumber, 18);
  EXPECT_EQ(Flow().timer, 0);
  EXPECT_EQ(Flow().subState, 0);
  EXPECT_EQ(gStageClears[16], 1);
}

TEST_F(StageFlowTest, StageSeventeenHandOverKeepsAnUnrelatedObject) {
  gStageNumber = 17;
  Place(81, OBJ_HUD);   // a stale entry left by another stage
  // The entry alone is not proof of ownership: the flow must check that the slot really holds a
  // horizon picture before freeing it. This test also starts from sub-state 4, which hands over
  // just as 3 does.
  gStageWork[3] = 81;
  Half().state = Full().state = 4;
  SetState(4);
  Step();
  EXPECT_EQ(gObjectSlots[81].typeCode, OBJ_HUD);
  EXPECT_EQ(gStageNumber, 18);
}

TEST_F(StageFlowTest, OtherStageNumbersRunStageOnesFlow) {
  // Values on both sides of the valid range, including 19, the first number after the final stage.
  // A green target of 170 identifies stage 1's colours.
  for (int stage : {0, 19, -3, 50}) {
    SCOPED_TRACE(stage);
    gStageNumber = stage;
    SetState(0);
    UpdateStageFlow(FLOW_SLOT);
    EXPECT_EQ(Flow().subState, 1);   // stage 1 has no start wait
    EXPECT_EQ(gFloorColourTarget[1], 170);
  }
}

TEST_F(StageFlowTest, BadSlotIsIgnored) {
  // A slot outside the table must be turned away before anything is read from it, both by a single
  // stage's flow and by the dispatcher.
  EXPECT_EQ(RunStage02Flow(-1), 0);
  EXPECT_EQ(RunStage02Flow(OBJECT_SLOT_COUNT), 0);
  EXPECT_EQ(UpdateStageFlow(12345), 0);
}

// ---------------------------------------------------------------- backdrop layers
class LayerTest : public ::testing::Test {
 protected:
  // Gives each layer a picture size, since the rise depends on the height and the scroll on the
  // width. With a horizon of 230 and heights of 46 and 40, the raised layers stand at rows 184 and
  // 190. Object positions are in eighths of a pixel, hence the factors of 8 in the tests.
  void SetUp() override {
    std::memset(gImageSets, 0, sizeof(gImageSets));
    ClearObjectsExcept(-1);
    gImageSets[OBJ_HORIZON_STRIP].width = 320;
    gImageSets[OBJ_HORIZON_STRIP].height = 240;
    gImageSets[OBJ_HALF_SPEED_LAYER].width = 512;
    gImageSets[OBJ_HALF_SPEED_LAYER].height = 46;
    gImageSets[OBJ_FULL_SPEED_LAYER].width = 512;
    gImageSets[OBJ_FULL_SPEED_LAYER].height = 40;
    gHorizonY = 230;
    gPanSpeedX = 0;
    Place(HALF_SLOT, OBJ_HALF_SPEED_LAYER);
    Place(FULL_SLOT, OBJ_FULL_SPEED_LAYER);
  }
  // One frame of the update pass for one layer.
  static void Frame(int slot) {
    ObjectSlot& s = gObjectSlots[slot];
    // The update pass adds 1 to the counter and a rising or sinking layer adds another 1 itself,
    // so the counter moves by 2 per frame.
    s.frameCount = (s.frameCount + 1) % 65536;
    if (s.typeCode == OBJ_HALF_SPEED_LAYER) UpdateHalfSpeedLayer(slot);
    if (s.typeCode == OBJ_FULL_SPEED_LAYER) UpdateFullSpeedLayer(slot);
  }
  static ObjectSlot& Half() { return gObjectSlots[HALF_SLOT]; }
  static ObjectSlot& Full() { return gObjectSlots[FULL_SLOT]; }
};

TEST_F(LayerTest, HorizonStripSitsFivePixelsBelowTheHorizon) {
  ObjectSlot& s = Place(0, OBJ_HORIZON_STRIP);
  s.x = 99;
  UpdateHorizonStrip(0);
  EXPECT_EQ(s.x, 0);
  // With the horizon at 230 this is -5 * 8 = -40, and at 160 it is -75 * 8 = -600. The strip's x
  // is forced back to 0.
  EXPECT_EQ(s.y, (230 + 5 - 240) * 8);
  gHorizonY = 160;
  UpdateHorizonStrip(0);
  EXPECT_EQ(s.y, (160 + 5 - 240) * 8);
}

TEST_F(LayerTest, RiseTakesHalfTheHeightInFramesThenShows) {
  Half().state = 1;
  // After 22 frames the counter stands at 44, still short of the height of 46. Frame 23 reaches 46
  // and switches to state 2, whose first frame sets the counter back to 0 so that a later sink
  // starts from the top.
  for (int f = 1; f <= 22; ++f) {
    Frame(HALF_SLOT);
    EXPECT_EQ(Half().frameCount, 2 * f);
    EXPECT_EQ(Half().y, (230 - 2 * f) * 8);
    EXPECT_EQ(Half().state, 1);
  }
  Frame(HALF_SLOT);
  EXPECT_EQ(Half().state, 2);
  Frame(HALF_SLOT);
  EXPECT_EQ(Half().y, (230 - 46) * 8);
  EXPECT_EQ(Half().frameCount, 0);
  Half().state = 3;
  int frames = 0;
  // The limit of 100 keeps a layer that fails to arrive from hanging the test. The sink takes 23
  // frames, the same as the rise.
  while (Half().state == 3 && frames < 100) {
    Frame(HALF_SLOT);
    ++frames;
  }
  EXPECT_EQ(frames, 23);
  EXPECT_EQ(Half().state, 4);
  Frame(HALF_SLOT);
  EXPECT_EQ(Half().y, 230 * 8);
  EXPECT_EQ(Half().frameCount, 0);
}

TEST_F(LayerTest, SinkWhileRisingKeepsTheCounter) {
  Full().state = 1;
  for (int f = 0; f < 5; ++f) Frame(FULL_SLOT);
  EXPECT_EQ(Full().frameCount, 10);
  Full().state = 3;
  Frame(FULL_SLOT);
  EXPECT_EQ(Full().frameCount, 12);
  // The sink measures down from the full height, using whatever the counter holds: 230 - 40 + 12
  // gives row 202. Another 14 frames add 28, which brings the counter to 40.
  EXPECT_EQ(Full().y, (230 - 40 + 12) * 8);
  EXPECT_EQ(Full().state, 3);
  for (int f = 0; f < 14; ++f) Frame(FULL_SLOT);
  EXPECT_EQ(Full().state, 4);   // it reaches the horizon at counter 40
}

TEST_F(LayerTest, PanScrollsAndWrapsThePhase) {
  gPanSpeedX = -3;
  Frame(HALF_SLOT);
  Frame(FULL_SLOT);
  // x is a phase from 0 up to 8 times the picture width, here 4096. A pan of -3 moves the
  // half-speed layer by -12 and the full-speed layer by -24, so from 0 they wrap to 4084 and 4072.
  EXPECT_EQ(Half().x, 8 * 512 - 12);
  EXPECT_EQ(Full().x, 8 * 512 - 24);
  Frame(HALF_SLOT);
  EXPECT_EQ(Half().x, 8 * 512 - 24);
  gPanSpeedX = 5;
  // From 4086 a step of 5 * 4 = 20 gives 4106, which wraps to 10.
  Half().x = 8 * 512 - 10;
  Frame(HALF_SLOT);
  EXPECT_EQ(Half().x, 10);
  Full().x = -100000;   // a phase far out of range comes back into it
  Frame(FULL_SLOT);
  EXPECT_GE(Full().x, 0);
  EXPECT_LT(Full().x, 8 * 512);
}

TEST_F(LayerTest, HorizonMovesEveryLayerInTheSameFrame) {
  for (int state : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(state);
    Half().state = state;
    // The frame brings the counter to 6, which explains the 6 in the rising and sinking rows
    // below.
    Half().frameCount = 4;
    gHorizonY = 100;
    Frame(HALF_SLOT);
    // Indexed by state: at the horizon in 0 and 4, partly up in 1, fully up in 2, partly down in
    // 3. The new horizon must be used in the same frame, so y may not depend on a position kept
    // from before.
    const int expected[] = {100 * 8, (100 - 6) * 8, (100 - 46) * 8, (100 - 46 + 6) * 8, 100 * 8};
    EXPECT_EQ(Half().y, expected[state]);
  }
}

TEST_F(LayerTest, LayerWithoutAPictureStaysPut) {
  // A width of 0 leaves no range to wrap the phase in, so x becomes 0 instead of being divided by
  // the width. With a height of 0 the first rising frame already reaches the top and goes to state
  // 2.
  gImageSets[OBJ_FULL_SPEED_LAYER].width = 0;
  gImageSets[OBJ_FULL_SPEED_LAYER].height = 0;
  gPanSpeedX = 4;
  Full().x = 33;
  Full().state = 1;
  Frame(FULL_SLOT);
  EXPECT_EQ(Full().x, 0);
  EXPECT_EQ(Full().state, 2);
  EXPECT_EQ(UpdateFullSpeedLayer(-1), 0);
  EXPECT_EQ(UpdateHalfSpeedLayer(300), 0);
  EXPECT_EQ(UpdateHorizonStrip(-5), 0);
}

}  // namespace
