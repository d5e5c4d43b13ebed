// The timeline event script of stage 9: the ground rows and charm obstacles
// placed by the sizes of the stage's own sheet, its own formations and the
// codes it plays as stages 7 and 8 do, which codes take the pan shift, the
// two boss events, the red floor, the recall marker, the codes it ignores,
// and how a full object table cuts every piece short.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/view.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/event_fixture.h"
#include "tests/support/test_support.h"

namespace {

using event_fixture::Field;
using event_fixture::kTimerSlot;
using event_fixture::kW;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;

class Stage09EventsTest : public event_fixture::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    gFarZ = 1000;
    gStageNumber = 9;
  }
};

std::vector<Obj> Ground(std::initializer_list<int> xs) {
  std::vector<Obj> out;
  for (int x : xs) out.push_back(Plain(OBJ_OBSTACLE_2, x, 0, 800));
  return out;
}

// A charm obstacle at (x, y) with the fields that follow from a w x h set.
Obj Charm(int x, int y, int halfW, int halfH, int reach) {
  return Plain(OBJ_OBSTACLE_3, x, y, 800,
               {{&ObjectSlot::animFrame, 0}, {&ObjectSlot::animFrames, 8}, {&ObjectSlot::animPeriod, 3},
                {&ObjectSlot::hitShape, HIT_SHAPE_CIRCLE}, {&ObjectSlot::hitX1, halfW},
                {&ObjectSlot::hitY1, halfH}, {&ObjectSlot::hitX2, reach}, {&ObjectSlot::hitY2, halfW}});
}

TEST_F(Stage09EventsTest, RowsAndCharmsStandWhereTheStageSheetPutsThem) {
  event_fixture::UseStageSheetSets(9);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_2].width, 376);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_3].width, 960);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_3].height, 960);
  struct Case {
    int code;
    std::vector<Obj> objects;
  };
  // Pixel (200, 150): planeX 320, eventY 240. The rows of three are a
  // whole width apart around the unshifted x; the gate pair half a width
  // outside the field.
  const Case cases[] = {
      {3, Ground({-2748, 5308})},
      {4, Ground({-56, 320, 696})},
      {5, Ground({-808, 320, 696})},
      {6, Ground({-56, 320, 1448})},
      // Resting on the ground, hanging from the top, at the event height.
      {7, {Charm(320, 1440, 480, 480, 536)}},
      {25, {Charm(320, 480, 480, 480, 536)}},
      {29, {Charm(320, 240, 480, 480, 536)}},
  };
  for (const Case& c : cases) {
    SetUp();
    event_fixture::UseStageSheetSets(9);
    gPanSpeedX = 2;  // none of these follows the pan
    EXPECT_EQ(RunStage09Events(c.code, 200, 150), -1);
    ExpectObjects(c.objects, "code " + std::to_string(c.code));
  }
}

TEST_F(Stage09EventsTest, OddSizesTruncate) {
  // Width 301: half 150, so the pair stands at -2710 and 5270; a 301 x 203
  // charm reaches GetDistance(0, 0, 150, 203) / 2 = 252 / 2 = 126.
  gImageSets[OBJ_OBSTACLE_2].width = 301;
  gImageSets[OBJ_OBSTACLE_3].width = 301;
  gImageSets[OBJ_OBSTACLE_3].height = 203;
  RunStage09Events(3, 0, 0);
  ExpectObjects(Ground({-2710, 5270}), "code 3");
  SetUp();
  gImageSets[OBJ_OBSTACLE_3].width = 301;
  gImageSets[OBJ_OBSTACLE_3].height = 203;
  RunStage09Events(7, 200, 150);
  ExpectObjects({Charm(320, 1920 - 101, 150, 101, 126)}, "code 7");
}

TEST_F(Stage09EventsTest, OwnFormationsAndSingleEnemies) {
  // Every set 165 x 97; pixel (200, 150): planeX = eventX = 320, eventY 240.
  const std::vector<std::pair<Field, int>> runnerSounds = {{&ObjectSlot::scriptSound, SE_APPEAR_G},
                                                           {&ObjectSlot::fireSound, SE_SHOT_D}};
  // The corners P(400, 800; 800), P(400, 1600; 800), P(2160, 1600; 800),
  // P(2160, 800; 800); each circle follows the enemy made just before it.
  auto corners = [](int script, const int (&steps)[4], std::vector<std::pair<Field, int>> fields) {
    const int xy[4][2] = {{-16320, -20480}, {-16320, -4480}, {18880, -4480}, {18880, -20480}};
    std::vector<Obj> out;
    for (int i = 0; i < 4; ++i) {
      out.push_back(One(OBJ_ENEMY_5, xy[i][0], xy[i][1], 800, script, steps[i], fields));
      out.push_back(Plain(OBJ_MAGIC_CIRCLE, xy[i][0], xy[i][1], 800,
                          {{&ObjectSlot::state, 2 * i}, {&ObjectSlot::subState, OBJ_ENEMY_5},
                           {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0}, {&ObjectSlot::save2, 1}}));
    }
    return out;
  };
  const std::vector<std::pair<Field, int>> holdShot = {{&ObjectSlot::fireCountdown, 60}};
  struct Case {
    int code;
    std::vector<Obj> objects;
  };
  const Case cases[] = {
      {1, {Plain(OBJ_OBSTACLE_1, 320, event_fixture::kGround, 800)}},  // stands on the ground
      {2, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)}},
      {8, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)}},
      {18, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 20)}},
      {19, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 0)}},
      {20, Row(OBJ_ENEMY_7, 3, -26320, 1920, 800, 62, 40, 70, runnerSounds)},
      {21, Row(OBJ_ENEMY_7, 3, 28880, 1920, 800, 62, 70, 70, runnerSounds)},
      {10, corners(69, {0, 20, 40, 60}, {})},
      {70, corners(35, {0, 36, 24, 12}, holdShot)},
      {71, corners(35, {48, 84, 72, 60}, holdShot)},
      // Just in front of the player's plane.
      {72, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 20)}},
      {73, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 30)}},
      {74, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 0)}},
      {75, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 10)}},
      {77, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 30)}},
  };
  for (const Case& c : cases) {
    ExpectPlainEvent([&] { return RunStage09Events(c.code, 200, 150); }, c.objects,
                     "code " + std::to_string(c.code));
  }
}

TEST_F(Stage09EventsTest, SharedCodesPlayAsInStagesSevenAndEight) {
  struct Case {
    int stage;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {7, {9, 11, 12, 13, 14, 15, 16, 17, 22, 23, 24, 26, 27, 28, 30, 31, 32}},
      {8, {10, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48}},
  };
  for (const Case& c : cases) {
    for (int code : c.codes) {
      const auto before = [&] {
        gStageNumber = c.stage;
        c.stage == 7 ? RunStage07Events(code, 200, 150) : RunStage08Events(code, 200, 150);
      };
      ExpectSameAs(
          before, [&] { return RunStage09Events(code, 200, 150); },
          "code " + std::to_string(code) + " as in stage " + std::to_string(c.stage));
    }
  }
}

TEST_F(Stage09EventsTest, OnlySomeCodesFollowThePan) {
  // Pan 3 at scroll 6: eventX -2720, planeX 320.
  struct Case {
    int code;
    int x;  // of the first object made
  };
  const Case cases[] = {
      {1, -2720}, {2, -2720},        {8, -2720},  {9, -2720},  {4, 320 - kW},  {5, 320 - 3 * kW},
      {6, 320 - kW}, {7, 320},       {25, 320},   {29, 320},   {11, 3 * 320},  {18, 320},
      {19, 320},  {33, 320},         {74, 320},
      // Projected from the unshifted point: P(320, 240; 200).
      {16, -3520}, {22, -3520},
  };
  for (const Case& c : cases) {
    ExpectFirstXUnderPan([&] { RunStage09Events(c.code, 200, 150); }, c.x,
                         "code " + std::to_string(c.code));
  }
}

TEST_F(Stage09EventsTest, ThreeTimesTheUnshiftedEventX) {
  const int cases[][2] = {{160, 0}, {200, 960}, {0, -3840}};
  for (const auto& [pixelX, x] : cases) {
    SetUp();
    gPanSpeedX = 3;
    RunStage09Events(11, pixelX, 150);
    ExpectObjects({One(OBJ_ENEMY_4, x, 240, 800, 48, 0)}, "pixel x " + std::to_string(pixelX));
  }
}

TEST_F(Stage09EventsTest, BossEightComesAtOnceOrAsItsFirstForm) {
  // At once: no attack is started here, the factory names the boss in the
  // boss column 1 and column 0 keeps what it held.
  gBossWork[0][0] = 123;
  EXPECT_EQ(RunStage09Events(50, 200, 150), 0);
  ExpectObjects({One(OBJ_BOSS08, 1280, 960, 720, 39, 0)}, "boss");
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);
  EXPECT_EQ(gBossWork[0][1], 0);
  EXPECT_EQ(gBossWork[0][0], 123);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(gStageWork[2], 77);

  // The first form, centred on the point, with its attack 0 running.
  SetUp();
  EXPECT_EQ(RunStage09Events(51, 200, 150), 0);
  ExpectObjects({One(OBJ_BOSS08_FIRST_FORM, 1280 - kW / 2, 960 - event_fixture::kH / 2, 720, 36, 0)},
                "first form");
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 8);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 0);
  EXPECT_EQ(gObjectSlots[kTimerSlot].timer, (19 + 8 - 1) * 60);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);

  // A full table: -1 and the stage entries kept; the first form's attack
  // has started all the same.
  for (int code : {50, 51}) {
    SetUp();
    FillTable(0);
    EXPECT_EQ(RunStage09Events(code, 200, 150), -1) << code;
    EXPECT_EQ(gStageWork[0], 77) << code;
    EXPECT_EQ(gStageWork[1], 77) << code;
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, code == 51 ? 8 : -7) << code;
  }
}

TEST_F(Stage09EventsTest, TheRecallMarkerChangesNothing) {
  const int floor = 5;
  ResetObjectSlot(gObjectSlots[floor]).typeCode = OBJ_FLOOR;
  gFloorSlot = floor;
  for (int c = 0; c < 3; ++c) gFloorColourTarget[c] = 40 + c;
  EXPECT_EQ(RunStage09Events(62, 200, 150), 999);
  EXPECT_EQ(Created(), std::vector<int>{floor});
  EXPECT_EQ(gObjectSlots[floor].subState, 0);
  EXPECT_EQ(gFloorColourTarget[0], 40);
  EXPECT_EQ(gStageWork[0], 77);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);
}

TEST_F(Stage09EventsTest, TheFloorTurnsRedFromTheColoursItShows) {
  const int floor = 5;
  ResetObjectSlot(gObjectSlots[floor]).typeCode = OBJ_FLOOR;
  gFloorSlot = floor;
  for (int c = 0; c < 3; ++c) {
    gFloorColour[c] = gFloorColourTarget[c] = 130;
    gCeilingColour[c] = gCeilingColourTarget[c] = 130;
  }
  EXPECT_EQ(RunStage09Events(60, 200, 150), -1);
  EXPECT_EQ(Created(), std::vector<int>{floor});
  EXPECT_EQ(gObjectSlots[floor].subState, 3);
  for (const int* target : {gFloorColourTarget, gCeilingColourTarget}) {
    EXPECT_EQ(target[0], 255);
    EXPECT_EQ(target[1], 10);
    EXPECT_EQ(target[2], 10);
  }
  // Part way through the blend.
  for (int f = 0; f < 31; ++f) UpdateFloor(floor);
  const int red = gFloorColour[0];
  const int green = gCeilingColour[1];
  EXPECT_GT(red, 130);
  EXPECT_LT(red, 255);
  EXPECT_LT(green, 130);
  // Again: the blend starts over from the colours shown now, not from the
  // old ones, and takes its full 60 frames.
  EXPECT_EQ(RunStage09Events(60, 200, 150), -1);
  EXPECT_EQ(gObjectSlots[floor].subState, 3);
  for (int f = 0; f < 2; ++f) UpdateFloor(floor);
  EXPECT_EQ(gFloorColour[0], red);
  EXPECT_EQ(gCeilingColour[1], green);
  for (int f = 0; f < 58; ++f) UpdateFloor(floor);
  EXPECT_LT(gFloorColour[0], 255);
  UpdateFloor(floor);
  EXPECT_EQ(gFloorColour[0], 255);
  EXPECT_EQ(gCeilingColour[2], 10);
  // Without a floor object only the targets change.
  SetUp();
  gFloorSlot = 7;
  EXPECT_EQ(RunStage09Events(60, 200, 150), -1);
  EXPECT_TRUE(Created().empty());
  EXPECT_EQ(gCeilingColourTarget[0], 255);
}

TEST_F(Stage09EventsTest, UnlistedCodesMakeNothing) {
  for (int code : {0, 49, 52, 55, 59, 61, 63, 69, 78, 99, -1, 1000}) {
    SetUp();
    EXPECT_EQ(RunStage09Events(code, 200, 150), -1) << code;
    EXPECT_TRUE(Created().empty()) << code;
  }
}

TEST_F(Stage09EventsTest, AFullTableCutsChainsShort) {
  struct Case {
    int code, freeSlots;
    std::vector<int> types;
  };
  const int g = OBJ_OBSTACLE_2;
  const int e5 = OBJ_ENEMY_5;
  const int m = OBJ_MAGIC_CIRCLE;
  const Case cases[] = {
      {3, 1, {g}},
      {4, 2, {g, g}},
      {6, 0, {}},
      {7, 0, {}},
      {20, 2, {OBJ_ENEMY_7, OBJ_ENEMY_7}},
      // The second enemy is left without its circle; no further pair.
      {10, 3, {e5, m, e5}},
      {70, 3, {e5, m, e5}},
      {71, 1, {e5}},
      {70, 8, {e5, m, e5, m, e5, m, e5, m}},
      {24, 2, {OBJ_ENEMY_1, m}},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    EXPECT_EQ(RunStage09Events(c.code, 200, 150), -1);
    EXPECT_EQ(CreatedTypes(), c.types) << "code " << c.code << " with " << c.freeSlots << " free";
  }
}

}  // namespace
