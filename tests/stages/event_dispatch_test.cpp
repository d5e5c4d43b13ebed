// Timeline event dispatch: the script chosen per stage number, each stage's
// events sent to its own script, nothing placed by any stage while the
// scroll stands, the placement values every script starts from, the field's
// edge tables and the start of a movement script.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "core/view.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/event_fixture.h"
#include "tests/support/test_support.h"

namespace {

using event_fixture::kTimerSlot;

class EventDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    std::memset(gImageSets, 0, sizeof(gImageSets));
    ClearObjectsExcept(-1);
    gSpawnZ = 800;
    gPlayerPlaneZ = 40;
    gPanSpeedX = 0;
    gScrollSpeedZ = 6;
    gStageNumber = 1;
  }
  void TearDown() override { gStageNumber = 1; }
  static int LiveObjects() {
    int n = 0;
    for (const ObjectSlot& s : gObjectSlots) n += s.typeCode != 0;
    return n;
  }
};

TEST_F(EventDispatchTest, PlacementValues) {
  struct Case {
    int pan, scroll, spawnZ, x, y;
    int panShift, eventX, eventY, planeX;
  };
  const Case cases[] = {
      {0, 6, 800, 160, 120, 0, 0, 0, 0},
      {3, 6, 800, 160, 120, -3040, -3040, 0, 0},     // -8 * (760 * 3 / 6)
      {-1, 7, 800, 160, 0, 864, 864, -960, 0},      // 760 * -1 / 7 truncates to -108
      {2, -4, 800, 0, 300, 3040, 1760, 1440, -1280}, // a negative scroll turns the shift round
      {1, 6, 1000, 10, 10, -1280, -2480, -880, -1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan * 100 + c.scroll);
    gPanSpeedX = c.pan;
    gScrollSpeedZ = c.scroll;
    gSpawnZ = c.spawnZ;
    EventPlacement p{};
    ASSERT_TRUE(ComputeEventPlacement(c.x, c.y, p));
    EXPECT_EQ(p.panShift, c.panShift);
    EXPECT_EQ(p.eventX, c.eventX);
    EXPECT_EQ(p.eventY, c.eventY);
    EXPECT_EQ(p.planeX, c.planeX);
    EXPECT_EQ(p.spawnZ, c.spawnZ);
  }
}

TEST_F(EventDispatchTest, NoPlacementWhileTheScrollStands) {
  gScrollSpeedZ = 0;
  gPanSpeedX = 5;
  EventPlacement p{1, 2, 3, 4, 5};
  EXPECT_FALSE(ComputeEventPlacement(160, 120, p));
  EXPECT_EQ(p.panShift, 1);   // untouched
  EXPECT_EQ(p.eventX, 2);
}

TEST_F(EventDispatchTest, PlacementOfExtremeValuesWrapsInThirtyTwoBits) {
  gPanSpeedX = 3000000;   // 760 * 3000000 does not fit in 32 bits
  gScrollSpeedZ = 1;
  EventPlacement p{};
  ASSERT_TRUE(ComputeEventPlacement(INT_MAX, INT_MIN, p));
  const int32_t product = static_cast<int32_t>(760u * 3000000u);
  EXPECT_EQ(p.panShift, static_cast<int32_t>(static_cast<uint32_t>(product) * static_cast<uint32_t>(-8)));
  // The one overflowing quotient (INT_MIN / -1) does not trap.
  gSpawnZ = INT_MIN;
  gPlayerPlaneZ = 0;
  gPanSpeedX = 1;
  gScrollSpeedZ = -1;
  EXPECT_TRUE(ComputeEventPlacement(0, 0, p));
  EXPECT_EQ(p.panShift, 0);   // INT_MIN * -8 wraps to 0
}

TEST_F(EventDispatchTest, ProjectedPointOfTheDefaultDepths) {
  int x = 0, y = 0;
  ProjectToDepth(400, 800, 800, x, y);
  EXPECT_EQ(x, -16320);
  EXPECT_EQ(y, -20480);
}

TEST_F(EventDispatchTest, EdgeTablesFollowTheRaysFromThePlayerPlane) {
  for (int k = 0; k < EDGE_DEPTHS; ++k) {
    SCOPED_TRACE(k);
    const int z = 200 * (k + 1);
    EXPECT_EQ(gEdgeLeftX[k], 1280 - z * 1280 / 40);
    EXPECT_EQ(gEdgeRightX[k], 1280 + z * 1280 / 40);
    EXPECT_EQ(gEdgeTopY[k], 1760 - 44 * z);
    EXPECT_EQ(gEdgeBottomY[k], 1920);
    EXPECT_EQ(gLowFlightY[k], -1000 - 1500 * k);
  }
}

TEST_F(EventDispatchTest, ScriptChosenByStageNumber) {
  struct Case {
    int stageNumber, script;
  };
  const Case cases[] = {{1, 1},   {2, 2},   {4, 4},   {5, 5},   {6, 6},   {12, 12},
                        {13, 13}, {14, 14}, {17, 17}, {18, 0},  {98, 0},  {99, 99},
                        {0, 1},   {19, 1},  {-7, 1},  {97, 1},  {100, 1}, {INT_MIN, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(EventScriptStageOf(c.stageNumber), c.script) << c.stageNumber;
  }
}

TEST_F(EventDispatchTest, StagesWithoutEventsCreateNothing) {
  for (int stage : {18, 98}) {
    SCOPED_TRACE(stage);
    gStageNumber = stage;
    for (int code : {1, 10, 53, 99}) EXPECT_EQ(RunStageEvent(code, 160, 120, 0), -1);
    EXPECT_EQ(LiveObjects(), 0);
  }
}

TEST_F(EventDispatchTest, UnknownCodeCreatesNothing) {
  for (int stage : {0, 1, 2, 3, 4, 19}) {
    SCOPED_TRACE(stage);
    gStageNumber = stage;
    EXPECT_EQ(RunStageEvent(0x7fffff, 160, 120, 0), -1);
    EXPECT_EQ(RunStageEvent(-5, 160, 120, 0), -1);
    EXPECT_EQ(LiveObjects(), 0);
  }
}

// Events dispatched in the world of the event-script tests.
class DispatchedEventTest : public event_fixture::EventScriptTest {};

// Each stage's events go to its own script: a code the stage's script
// handles in its own way makes that stage's objects.
TEST_F(DispatchedEventTest, EachStageSendsItsEventsToItsOwnScript) {
  struct Case {
    int stage, code, result;
    int first;  // the type of the first object made (0: none)
    int made;   // how many objects it made
  };
  const Case cases[] = {
      {5, 50, 0, OBJ_LARGE_ENEMY, 12},
      {7, 50, 0, OBJ_BOSS06_FIRST_FORM, 3},
      {8, 50, 0, OBJ_BOSS07, 2},
      {9, 62, 999, 0, 0},
      {9, 72, -1, OBJ_ENEMY_5, 1},
      {10, 50, 0, OBJ_BOSS09, 1},
      {11, 51, 0, OBJ_RING_SHOOTER, 8},
      {12, 51, 0, OBJ_BOSS11_FIRST_FORM, 17},
      {14, 52, 0, OBJ_BOSS07, 6},
      {15, 50, 0, OBJ_BOSS13, 2},
      {16, 7, -1, OBJ_ENEMY_1, 1},
      {17, 33, -1, OBJ_ENEMY_4, 1},
  };
  for (const Case& c : cases) {
    const std::string what = "stage " + std::to_string(c.stage) + " code " + std::to_string(c.code);
    SetUp();
    gStageNumber = c.stage;
    EXPECT_EQ(RunStageEvent(c.code, 200, 150, 0), c.result) << what;
    const std::vector<int> types = CreatedTypes();
    ASSERT_EQ(types.size(), static_cast<size_t>(c.made)) << what;
    if (c.made > 0) {
      EXPECT_EQ(types[0], c.first) << what;
    }
  }
  gStageNumber = 1;
}

// While the scroll stands no stage's event does anything: every code, the
// boss events and the markers included, answers -1 and makes nothing,
// starts no attack, writes no boss or stage work, draws no random number
// and changes neither the floor's blend nor the colours asked for. (The
// vehicle's stage, 13, places its items and platforms straight at their
// field points, the world moving or not.)
TEST_F(DispatchedEventTest, NoStagePlacesAnythingWhileTheScrollStands) {
  for (int stage : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17}) {
    for (int code = -1; code <= 100; ++code) {
      const std::string what = "stage " + std::to_string(stage) + " code " + std::to_string(code);
      SetUp();
      gStageNumber = stage;
      gScrollSpeedZ = 0;
      const int floorSlot = CreateObject(OBJ_FLOOR, 0, 0, 0);
      ASSERT_GE(floorSlot, 0);
      gObjectSlots[floorSlot].subState = 0;
      for (int& c : gFloorColourTarget) c = 7;
      for (int& c : gCeilingColourTarget) c = 7;
      const uint64_t draws = GetRandomPosition().draws;
      EXPECT_EQ(RunStageEvent(code, 200, 150, 0), -1) << what;
      EXPECT_EQ(Created(), std::vector<int>{floorSlot}) << what;
      EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7) << what;
      EXPECT_EQ(gObjectSlots[kTimerSlot].save2, -7) << what;
      EXPECT_TRUE(std::all_of(std::begin(gStageWork), std::end(gStageWork), [](int v) { return v == 77; }))
          << what;
      for (const auto& row : gBossWork) {
        EXPECT_TRUE(std::all_of(std::begin(row), std::end(row), [](int v) { return v == -1; })) << what;
      }
      EXPECT_EQ(GetRandomPosition().draws, draws) << what;
      EXPECT_EQ(gObjectSlots[floorSlot].subState, 0) << what;
      for (int c : gFloorColourTarget) EXPECT_EQ(c, 7) << what;
      for (int c : gCeilingColourTarget) EXPECT_EQ(c, 7) << what;
      if (HasFailure()) return;  // one stage and code is enough to show it
    }
  }
  gStageNumber = 1;
}

TEST_F(EventDispatchTest, StartMoveScriptStoresTheStepBeforeTheFirst) {
  ObjectSlot& s = ResetObjectSlot(gObjectSlots[7]);
  s.typeCode = OBJ_ENEMY_1;
  StartMoveScript(7, 43, 20, 5);
  EXPECT_EQ(s.scriptIndex, 43);
  EXPECT_EQ(s.scriptStep, 19);
  EXPECT_EQ(s.scriptWait, 5);
  StartMoveScript(7, 9, 0, 1);
  EXPECT_EQ(s.scriptStep, -1);   // step 0 first
  StartMoveScript(-1, 9, 0, 1);  // a failed creation's -1 writes nothing
  StartMoveScript(OBJECT_SLOT_COUNT, 9, 0, 1);
  EXPECT_EQ(s.scriptIndex, 9);
}

// Slots of every live object of a type, in slot order (creation order on an
// empty table).
std::vector<int> SlotsOf(int type) {
  std::vector<int> out;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gObjectSlots[i].typeCode == type) out.push_back(i);
  }
  return out;
}

TEST_F(EventDispatchTest, RowAndTrailMembersWaitInTurn) {
  EXPECT_EQ(SpawnRow(OBJ_ENEMY_4, 3, 100, 200, 300, 78, 20, 30), 3);
  const std::vector<int> row = SlotsOf(OBJ_ENEMY_4);
  ASSERT_EQ(row.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const ObjectSlot& o = gObjectSlots[row[i]];
    EXPECT_EQ(o.scriptIndex, 78);
    EXPECT_EQ(o.scriptStep, 19);
    EXPECT_EQ(o.scriptWait, 30 * i + 1) << i;
  }

  const int leader = CreateObject(OBJ_ENEMY_5, 0, 0, 500);
  ASSERT_GE(leader, 0);
  EXPECT_EQ(SpawnTrail(leader, OBJ_ENEMY_5, 4, 0, 0, 500, 10, 0, 4,
                       [](ObjectSlot& o, int i) { o.frameBase = i; }),
            4);
  const std::vector<int> trail = SlotsOf(OBJ_ENEMY_5);
  ASSERT_EQ(trail.size(), 5u);
  for (int i = 1; i <= 4; ++i) {
    const ObjectSlot& o = gObjectSlots[trail[i]];
    EXPECT_EQ(o.save2, trail[i - 1]) << "follows the one made before it";
    EXPECT_EQ(o.scriptWait, 4 * i + 1) << i;
    EXPECT_EQ(o.frameBase, i);
  }
}

TEST_F(EventDispatchTest, SpawnersStopAtTheFirstFailedCreation) {
  // Leave exactly two free slots.
  int left = 2;
  for (ObjectSlot& o : gObjectSlots) {
    if (o.typeCode == 0 && left-- <= 0) o.typeCode = OBJ_SPARK;
  }
  EXPECT_EQ(SpawnRow(OBJ_ENEMY_4, 6, 0, 0, 800, 1, 0, 10), 2);
  EXPECT_EQ(SpawnRow(OBJ_ENEMY_4, 6, 0, 0, 800, 1, 0, 10), 0);
  EXPECT_EQ(SpawnTrail(0, OBJ_ENEMY_5, 3, 0, 0, 800, 1, 0, 4), 0);
  for (int& v : gStageWork) v = 77;
  EXPECT_EQ(SpawnBoss(OBJ_BOSS02, 800, 68), -1);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], 77) << "nothing written without the boss";
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], 77);
  EXPECT_EQ(SpawnScripted(OBJ_ENEMY_1, 0, 0, 800, 1, 0), nullptr);
  EXPECT_EQ(SpawnProjected(OBJ_ENEMY_1, 0, 0, 800), nullptr);
}

}  // namespace
