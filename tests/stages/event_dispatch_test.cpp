// Timeline event dispatch: the script chosen per stage number, the placement
// values every script starts from, the field's edge tables and the start of
// a movement script.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "actors/services.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "stages/services.h"
#include "tests/support/test_support.h"

namespace {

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
