// The flows of the two bonus stages: the set-up that waits for the player
// and makes the craft, the music, the start wait, stage 6's timeline of one
// record per frame, stage 13's timeline by distance at every scroll speed
// with its relative events and anchors, the end of a replay's playback at
// flow frame 3061, and the end of the stage once the tally has gone.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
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
using world_fixture::PlaceObject;

enum { HALF_SLOT = 1, FULL_SLOT = 2, FLOW_SLOT = 3, PLAYER_SLOT = 10 };

// The stand-in event script: records every call with the frame it came in
// and answers from a table.
struct EventCall {
  int frame, code, x, y, z;
  bool operator==(const EventCall&) const = default;
};
std::vector<EventCall> gCalls;
int gFrame = 0;
int gAnswer[64];

int FakeEvents(int code, int x, int y, int z) {
  gCalls.push_back({gFrame, code, x, y, z});
  return code >= 0 && code < 64 ? gAnswer[code] : -1;
}

void PrintTo(const EventCall& c, std::ostream* os) {
  *os << "{frame " << c.frame << ", code " << c.code << ", " << c.x << ", " << c.y << ", z " << c.z
      << "}";
}

class BonusFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ClearObjectSlots();
    world_fixture::ClearImageSets();
    world_fixture::ClearWorkTables();
    gFreeSlotCursor = 0;
    for (int& a : gAnswer) a = -1;
    gCalls.clear();
    gFrame = 0;
    SetStageEventRunner(FakeEvents);
    gBackgroundSlots[0] = -1;
    gBackgroundSlots[1] = HALF_SLOT;
    gBackgroundSlots[2] = FULL_SLOT;
    PlaceObject(HALF_SLOT, OBJ_HALF_SPEED_LAYER, 0, 0, 0);
    PlaceObject(FULL_SLOT, OBJ_FULL_SPEED_LAYER, 0, 0, 0);
    PlaceObject(FLOW_SLOT, OBJ_STAGE_FLOW, 0, 0, 0).frameCount = 1;
    gStageFlowSlot = FLOW_SLOT;
    gInputSlot = -1;
    gStageNumber = 6;
    gStageReached = 6;
    gHitState = 0;
    gReplayState = REPLAY_OFF;
    gMissFlag = 0;
    gVoicesOn = 0;
    gScrollSpeedZ = 6;
    gSpawnZ = 800;
    gMusicRequest = -1;
    gTimelineIndex = 0;
    std::memset(gTimeline, 0, sizeof(gTimeline));
    for (int& c : gStageClears) c = -1;
  }
  void TearDown() override { SetStageEventRunner(nullptr); }

  static ObjectSlot& Flow() { return gObjectSlots[FLOW_SLOT]; }
  static ObjectSlot& Half() { return gObjectSlots[HALF_SLOT]; }
  static ObjectSlot& Full() { return gObjectSlots[FULL_SLOT]; }
  // One frame as the update pass runs the flow (its frame count first).
  static int Step() {
    Flow().frameCount = (Flow().frameCount + 1) % 65536;
    const int result = UpdateStageFlow(FLOW_SLOT);
    ++gFrame;
    return result;
  }
  static void SetState(int sub, int timer = 0) {
    Flow().subState = sub;
    Flow().stateTimer = timer;
  }
  static const ObjectSlot* FindType(int type) {
    for (const ObjectSlot& s : gObjectSlots) {
      if (s.typeCode == type) return &s;
    }
    return nullptr;
  }
  ScratchDir dir_;  // no timeline or music files
};

// ---------------------------------------------------------------- set-up
// Without a player that owns the input the set-up waits; then it pins the
// player, sets the colours, the timeline and the caption, makes the craft
// on its entry script and clears the item counters (stage 13 also the
// platform bands).
TEST_F(BonusFlowTest, SetUpWaitsForThePlayerThenMakesTheCraft) {
  struct Case {
    int stage;
    int colour[3];
    int craft, craftY, entryStep;
  };
  const Case cases[] = {
      {6, {50, 150, 250}, OBJ_PLAYER_FREE_FLIGHT, 960, 0},
      {13, {250, 250, 150}, OBJ_PLAYER_VEHICLE, 1920 - 288, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    SetUp();
    gStageNumber = c.stage;
    world_fixture::SetSetSize(OBJ_PLAYER_VEHICLE, 976, 576);
    for (int i : {1, 2, 3, 4, 30, 31, 32, 40}) gStageWork[i] = 77;
    gTimelineIndex = 55;
    for (int owner : {-1, 300, 5000}) {
      gInputSlot = owner;
      Step();
      EXPECT_EQ(Flow().subState, 0);
    }
    EXPECT_EQ(CountOfType(OBJ_STAGE_CAPTION), 0);
    EXPECT_EQ(gTimelineIndex, 55);

    ObjectSlot& player = PlaceObject(PLAYER_SLOT, OBJ_PLAYER_FLYING, 1000, 1500, 0);
    player.subState = 1;
    player.stateTimer = 120;
    player.guard = GUARD_INTANGIBLE;
    player.velY = 40;
    gInputSlot = PLAYER_SLOT;
    Flow().stateTimer = 12;
    Step();
    EXPECT_EQ(player.subState, 6);  // pinned to the ground
    EXPECT_EQ(player.stateTimer, 0);
    EXPECT_EQ(player.guard, GUARD_NONE);
    EXPECT_EQ(player.velY, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(gFloorColourTarget[i], c.colour[i]);
      EXPECT_EQ(gCeilingColourTarget[i], c.colour[i]);
    }
    EXPECT_EQ(gTimelineIndex, 0);
    const ObjectSlot* caption = FindType(OBJ_STAGE_CAPTION);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->state, c.stage);
    const int craft = world_fixture::FirstOfType(c.craft);
    ASSERT_GE(craft, 0);
    const ObjectSlot& k = gObjectSlots[craft];
    EXPECT_EQ(k.x, 1280);
    EXPECT_EQ(k.y, c.craftY);
    EXPECT_EQ(k.z, 800);
    EXPECT_EQ(k.scriptIndex, 49);
    EXPECT_EQ(k.scriptStep, c.entryStep - 1);
    EXPECT_EQ(k.scriptWait, 1);
    EXPECT_EQ(gStageWork[STAGE_WORK_BONUS_FORM], craft);
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(gStageWork[i], 0) << i;
    for (int i : {30, 31, 32}) EXPECT_EQ(gStageWork[i], c.stage == 13 ? -1 : 77) << i;
    EXPECT_EQ(gStageWork[STAGE_WORK_VEHICLE_MARK], c.stage == 13 ? 0 : 77);
    EXPECT_EQ(Flow().subState, 99);
    EXPECT_EQ(Flow().stateTimer, 0);
    EXPECT_EQ(gMusicRequest, -1);  // no music file: no request
    EXPECT_EQ(Half().state, 0);    // the layers wait for the start wait
  }
}

TEST_F(BonusFlowTest, SetUpWithAFullTableKeepsTheOldCraftEntry) {
  PlaceObject(PLAYER_SLOT, OBJ_PLAYER_FLYING, 0, 0, 0);
  gInputSlot = PLAYER_SLOT;
  gStageWork[STAGE_WORK_BONUS_FORM] = 123;
  world_fixture::FillFreeSlots(OBJ_EXPLOSION);
  Step();
  EXPECT_EQ(Flow().subState, 99);
  EXPECT_EQ(gStageWork[STAGE_WORK_BONUS_FORM], 123);
  EXPECT_EQ(gStageWork[STAGE_WORK_ITEMS_LEFT], 0);
}

// The bonus music from its start, its request and loop point; the heard
// flag only outside replay playback.
TEST(BonusFlowMusicTest, SetUpLoadsTheBonusMusic) {
  struct Case {
    int stage, replayState;
    bool heard;
  };
  const Case cases[] = {{6, REPLAY_OFF, true},
                        {13, REPLAY_OFF, true},
                        {6, REPLAY_RECORDING, true},
                        {6, REPLAY_PLAYBACK_START, false},
                        {13, REPLAY_PLAYING, false}};
  StartHeadlessPlatform();
  ScratchDir dir(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 100 + c.replayState);
    world_fixture::ClearObjectSlots();
    world_fixture::ClearWorkTables();
    gBackgroundSlots[1] = gBackgroundSlots[2] = -1;
    PlaceObject(FLOW_SLOT, OBJ_STAGE_FLOW, 0, 0, 0);
    PlaceObject(PLAYER_SLOT, OBJ_PLAYER_FLYING, 0, 0, 0);
    gInputSlot = PLAYER_SLOT;
    gHitState = 0;
    gStageNumber = c.stage;
    gReplayState = c.replayState;
    gMusicRequest = -1;
    gMusicHandles[0] = -1;
    gTrackHeard[BGM_BONUS] = 0;
    UpdateStageFlow(FLOW_SLOT);
    EXPECT_NE(gMusicHandles[0], -1);
    EXPECT_EQ(gMusicRequest, BGM_BONUS);
    EXPECT_EQ(gTrackHeard[BGM_BONUS], c.heard ? 1 : 0);
  }
  gReplayState = REPLAY_OFF;
}

// ---------------------------------------------------------------- start wait
TEST_F(BonusFlowTest, StartWaitRaisesTheLayersAndStageThirteenStartsItsRoad) {
  for (int stage : {6, 13}) {
    SCOPED_TRACE(stage);
    SetUp();
    gStageNumber = stage;
    gTimeline[0] = {1, 0, 0};
    SetState(99);
    Flow().x = 5;
    Flow().y = 6;
    Flow().z = 7;
    for (int f = 0; f < 59; ++f) Step();
    EXPECT_EQ(Flow().subState, 99);
    Step();
    EXPECT_EQ(Flow().subState, 1);
    EXPECT_EQ(Half().state, 1);
    EXPECT_EQ(Full().state, 1);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(Flow().x, stage == 13 ? 0 : 5);
    EXPECT_EQ(Flow().y, stage == 13 ? 0 : 6);
    EXPECT_EQ(Flow().z, stage == 13 ? 0 : 7);
  }
}

// ---------------------------------------------------------------- stage 6
TEST_F(BonusFlowTest, StageSixPlaysOneRecordPerFrameUntilTheTally) {
  SetState(1);
  gMusicRequest = 9;
  gTimeline[0] = {1, 160, 100};
  gTimeline[2] = {4, 7, 8};
  gTimeline[3] = {50, 0, 0};
  gAnswer[50] = 41;
  for (int f = 0; f < 3; ++f) Step();
  EXPECT_EQ(Flow().subState, 1);
  Step();
  const std::vector<EventCall> expected = {{0, 1, 160, 100, 0}, {2, 4, 7, 8, 0}, {3, 50, 0, 0, 0}};
  EXPECT_EQ(gCalls, expected);
  EXPECT_EQ(Flow().subState, 2);
  EXPECT_EQ(Flow().bossSlot, 41);
  EXPECT_EQ(Flow().stateTimer, 0);
  EXPECT_EQ(gMusicRequest, 9);  // the music goes on
}

// ---------------------------------------------------------------- stage 13
// Record k fires in the frame in which the distance passes 15 k, at
// (8x - 1280, 8y - 960) and depth gSpawnZ - speed + i, where i is how far
// into the frame's scroll 15 k lay; several records can fire in one frame.
TEST_F(BonusFlowTest, StageThirteenRecordsFireByDistanceAtEveryScrollSpeed) {
  const int records[] = {0, 1, 2, 3, 7, 8, 40};
  for (int speed : {1, 4, 5, 6, 14, 15, 16, 29, 31, 45}) {
    SCOPED_TRACE(speed);
    SetUp();
    gStageNumber = 13;
    gScrollSpeedZ = speed;
    SetState(1);
    Flow().z = 0;
    std::vector<EventCall> expected;
    for (int k : records) {
      gTimeline[k] = {10, k, 100 + k};
      const int frame = 15 * k / speed;
      const int i = 15 * k - frame * speed;
      expected.push_back({frame, 10, 8 * k - 1280, 8 * (100 + k) - 960, 800 - speed + i});
    }
    const int frames = 15 * 40 / speed + 3;
    for (int f = 0; f < frames; ++f) Step();
    EXPECT_EQ(gCalls, expected);
    EXPECT_EQ(Flow().z, frames * speed);
    EXPECT_EQ(gTimelineIndex, (frames * speed - 1) / 15);
    EXPECT_EQ(Flow().subState, 1);
  }
  // At 6 a frame record 1 fires as the distance goes from 12 to 18, three
  // units back from the spawn depth.
  SetUp();
  gStageNumber = 13;
  SetState(1);
  gTimeline[1] = {10, 0, 0};
  for (int f = 0; f < 3; ++f) Step();
  ASSERT_EQ(gCalls.size(), 1u);
  EXPECT_EQ(gCalls[0].frame, 2);
  EXPECT_EQ(gCalls[0].z, 800 - 3);
}

// A stopped or backward scroll plays nothing; the counter follows the scroll.
TEST_F(BonusFlowTest, StageThirteenStandsWithoutScroll) {
  for (int speed : {0, -3}) {
    SCOPED_TRACE(speed);
    SetUp();
    gStageNumber = 13;
    gScrollSpeedZ = speed;
    SetState(1);
    Flow().z = 30;
    gTimeline[2] = {10, 0, 0};
    for (int f = 0; f < 5; ++f) Step();
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(Flow().z, 30 + 5 * speed);
  }
}

// The last records fire; the distance of record 5000 stops the frame's
// records with the play-head on 5000, and later frames play nothing.
TEST_F(BonusFlowTest, StageThirteenRoadEndsWithTheTimeline) {
  gStageNumber = 13;
  gScrollSpeedZ = 40;
  SetState(1);
  Flow().z = 74970;  // record 4998
  gTimeline[4998] = {10, 1, 1};
  gTimeline[4999] = {20, 2, 2};
  gTimeline[0] = {30, 3, 3};  // never reached again
  Step();
  ASSERT_EQ(gCalls.size(), 2u);
  EXPECT_EQ(gCalls[0].code, 10);
  EXPECT_EQ(gCalls[1].code, 20);
  EXPECT_EQ(gCalls[1].z, 800 - 40 + 15);
  EXPECT_EQ(gTimelineIndex, 5000);
  Step();
  EXPECT_EQ(gCalls.size(), 2u);
  EXPECT_EQ(Flow().z, 74970 + 80);
}

// Codes above 50 are placed from the anchor, the object the last answering
// event made: an item's x, a platform's centre; before any anchor exists
// they land where the same absolute event would.
TEST_F(BonusFlowTest, StageThirteenRelativeEventsStartFromTheAnchor) {
  struct Case {
    int anchorType;  // 0: save2 names no slot
    int anchorSlot;
    int x, y;  // the anchor's position
    int expectX, expectY;
  };
  enum { DX = 8 * 330, DY = 8 * 250 };
  const Case cases[] = {
      {0, -1, 0, 0, DX - 1280, DY - 960},
      {0, 300, 0, 0, DX - 1280, DY - 960},
      {OBJ_ITEM, 20, 1000, 700, 1000 + DX - 2560, 700 + DY - 1920},
      {OBJ_PLATFORM, 20, 300, 1600, 300 + 1280 + DX - 2560, 1600 + DY - 1920},
      {OBJ_OBSTACLE_1, 20, -50, 60, -50 + DX - 2560, 60 + DY - 1920},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchorType * 1000 + c.anchorSlot);
    SetUp();
    gStageNumber = 13;
    world_fixture::SetSetSize(OBJ_PLATFORM, 2560, 504);
    if (c.anchorType != 0) PlaceObject(c.anchorSlot, c.anchorType, c.x, c.y, 500);
    Flow().save2 = c.anchorSlot;
    Flow().z = 0;
    SetState(1);
    gTimeline[0] = {61, 330, 250};
    gAnswer[11] = 44;
    Step();
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].code, 11);
    EXPECT_EQ(gCalls[0].x, c.expectX);
    EXPECT_EQ(gCalls[0].y, c.expectY);
    EXPECT_EQ(gCalls[0].z, 800 - 6);
    EXPECT_EQ(Flow().save2, 44);  // the new anchor
  }
}

// Every answering event but the tally becomes the anchor; the tally ends
// the frame's records at once and the stage waits for it.
TEST_F(BonusFlowTest, StageThirteenTallyEndsTheRoad) {
  gStageNumber = 13;
  gScrollSpeedZ = 46;  // records 0 to 3 in one frame
  SetState(1);
  Flow().z = 0;
  Flow().save2 = -1;
  gTimeline[0] = {1, 0, 0};   // an item: the anchor
  gTimeline[1] = {4, 0, 0};   // answers nothing: the anchor stays
  gTimeline[2] = {50, 0, 0};  // the tally
  gTimeline[3] = {10, 0, 0};  // not played
  gAnswer[1] = 40;
  gAnswer[50] = 41;
  PlaceObject(40, OBJ_ITEM, 0, 0, 800);
  PlaceObject(41, OBJ_BONUS_TALLY, 0, 0, 0);
  Step();
  ASSERT_EQ(gCalls.size(), 3u);
  EXPECT_EQ(gCalls[2].code, 50);
  EXPECT_EQ(Flow().save2, 40);
  EXPECT_EQ(Flow().bossSlot, 41);
  EXPECT_EQ(Flow().subState, 2);
  EXPECT_EQ(Flow().stateTimer, 0);
  EXPECT_EQ(Flow().z, 46);
  EXPECT_EQ(gTimelineIndex, 2);
}

// ---------------------------------------------------------------- replays
// While a replay plays back, the timeline state fades the screen at flow
// frame 3000 and after frame 3060 returns to the title, the flow removing
// itself; nothing of the kind outside playback or after the tally came.
TEST_F(BonusFlowTest, ReplayPlaybackEndsAfterFlowFrame3060) {
  struct Case {
    int stage, replayState, subState, frame;  // frame: the flow's count in the step
    bool fade, ends;
  };
  const Case cases[] = {
      {6, REPLAY_PLAYBACK_START, 1, 3000, true, false},
      {13, REPLAY_PLAYING, 1, 3000, true, false},
      {6, REPLAY_PLAYING, 1, 2999, false, false},
      {6, REPLAY_PLAYING, 1, 3060, false, false},
      {6, REPLAY_PLAYING, 1, 3061, false, true},
      {13, REPLAY_PLAYING, 1, 3500, false, true},
      {6, REPLAY_OFF, 1, 3000, false, false},
      {6, REPLAY_OFF, 1, 3061, false, false},
      {13, REPLAY_RECORDING, 1, 3061, false, false},
      {6, REPLAY_PLAYING, 2, 3061, false, false},    // the tally is counting
      {13, REPLAY_PLAYING, 99, 3061, false, false},  // still in the start wait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 100000 + c.replayState * 10000 + c.frame);
    SetUp();
    gStageNumber = c.stage;
    gReplayState = c.replayState;
    SetState(c.subState);
    Flow().frameCount = c.frame - 1;
    PlaceObject(50, OBJ_ITEM, 0, 0, 500).hitClass = HIT_CLASS_ITEM;
    gFrameCounter = 77;
    Step();
    const ObjectSlot* fade = FindType(OBJ_SCREEN_FADE);
    if (c.fade) {
      ASSERT_NE(fade, nullptr);
      EXPECT_EQ(fade->state, 0);
      EXPECT_EQ(fade->stateTimer, 4);
      EXPECT_EQ(fade->subState, 240);
      EXPECT_EQ(static_cast<uint32_t>(fade->colour), gColours[5]);
    } else if (!c.ends) {
      EXPECT_EQ(fade, nullptr);
    }
    EXPECT_EQ(Flow().typeCode, c.ends ? OBJ_NONE : OBJ_STAGE_FLOW);
    EXPECT_EQ(gObjectSlots[50].typeCode, c.ends ? OBJ_NONE : OBJ_ITEM);
    EXPECT_EQ(CountOfType(OBJ_TITLE_MENU), c.ends ? 1 : 0);
    EXPECT_EQ(gFrameCounter, c.ends ? 0 : 77);
    if (c.ends) {
      EXPECT_EQ(gReplayState, REPLAY_OFF);
    }
  }
  gReplayState = REPLAY_OFF;
}

TEST_F(BonusFlowTest, PlayerDownHoldsTheRoadAndTheReplayEnd) {
  gStageNumber = 13;
  gHitState = 2;
  gReplayState = REPLAY_PLAYING;
  SetState(1);
  Flow().z = 0;
  Flow().frameCount = 3100;
  gTimeline[0] = {10, 0, 0};
  EXPECT_EQ(RunStage13Flow(FLOW_SLOT), -1);
  Flow().frameCount += 1;
  EXPECT_EQ(RunStage06Flow(FLOW_SLOT), -1);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(Flow().z, 0);
  EXPECT_EQ(Flow().typeCode, OBJ_STAGE_FLOW);
  gReplayState = REPLAY_OFF;
}

// ---------------------------------------------------------------- the end
// The stage waits for the tally and every classed object, sinks the
// layers, counts the clear unless the tally marked a miss, and starts the
// stage after it.
TEST_F(BonusFlowTest, StageEndsOnceTheTallyHasGone) {
  struct Case {
    int stage, missFlag, clears, next;
  };
  const Case cases[] = {{6, 0, 1, 7}, {6, 1, -1, 7}, {13, 0, 1, 14}, {13, 1, -1, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 10 + c.missFlag);
    SetUp();
    gStageNumber = c.stage;
    gStageReached = c.stage;
    SetState(2);
    PlaceObject(41, OBJ_BONUS_TALLY, 0, 0, 0).hitClass = 2;
    PlaceObject(42, OBJ_ITEM, 0, 0, 100).hitClass = HIT_CLASS_ITEM;
    Step();
    EXPECT_EQ(Flow().subState, 2);
    gObjectSlots[41].typeCode = 0;
    Step();
    EXPECT_EQ(Flow().subState, 2);
    gObjectSlots[42].typeCode = 0;
    Step();
    EXPECT_EQ(Flow().subState, 3);
    EXPECT_EQ(Half().state, 3);
    gMissFlag = c.missFlag;
    Half().state = Full().state = 4;
    Step();
    EXPECT_EQ(gStageClears[c.stage - 1], c.clears);
    EXPECT_EQ(gStageNumber, c.next);
    EXPECT_EQ(gStageReached, c.stage + 1);
    EXPECT_EQ(Flow().subState, 0);
  }
}

}  // namespace
