// The timeline event script of stage 11: the topped obstacles placed by
// the sizes of stage 11's own sheet, the pan shift that only some codes
// take, the formations and single enemies with their scripts and fields,
// the ground-level enemies at the timeline's depth, the fade spawners'
// depths, the codes shared with stage 10, boss 10 at once and its
// first form with the chain of companions, the dropper that begins no boss
// phase, and how a full object table cuts every piece short.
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
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/event_fixture.h"
#include "tests/support/test_support.h"

namespace {

using event_fixture::Circle;
using event_fixture::FadeSpawner;
using event_fixture::Field;
using event_fixture::kTimerSlot;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;

class Stage11EventsTest : public event_fixture::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    gFarZ = 1000;
    gStageNumber = 11;
  }
};

// What a fresh top piece's factory box is (codes 5 and 6 keep it).
struct Box {
  int x1, y1, x2, y2;
};
Box FactoryTopBox() {
  const int slot = CreateObject(OBJ_OBSTACLE_3, 0, 0, 800);
  const ObjectSlot s = gObjectSlots[slot];
  gObjectSlots[slot].typeCode = 0;
  return {s.hitX1, s.hitY1, s.hitX2, s.hitY2};
}

std::vector<std::pair<Field, int>> BoxFields(const Box& b) {
  return {{&ObjectSlot::hitX1, b.x1}, {&ObjectSlot::hitY1, b.y1}, {&ObjectSlot::hitX2, b.x2},
          {&ObjectSlot::hitY2, b.y2}};
}

TEST_F(Stage11EventsTest, ToppedObstaclesStandOnTheGroundLineOfTheStageSheet) {
  event_fixture::UseStageSheetSets(11);
  // The sheet's set 102 takes the width of its 1x1 shadow cell: 8, half 4.
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_2].width, 8);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_2].height, 1544);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_3].width, 2232);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_3].height, 1520);
  const Box whole = FactoryTopBox();
  // Only code 3 narrows the top's box to its middle.
  const Box narrow{558, 506, 1674, 1013};
  auto topped = [](int x, const Box& box) {
    return std::vector<Obj>{Plain(OBJ_OBSTACLE_2, x, 376, 800),
                            Plain(OBJ_OBSTACLE_3, x - 1144, -768, 800, BoxFields(box))};
  };
  auto pair = [&](int left, int right) {
    std::vector<Obj> out = topped(left, whole);
    for (const Obj& o : topped(right, whole)) out.push_back(o);
    return out;
  };
  struct Case {
    int code, panX;
    std::vector<Obj> objects;
  };
  // Pixel (200, 150): planeX 320. Pan 3 at scroll 6 shifts by -3040.
  const Case cases[] = {
      {3, 0, topped(320 - 4, narrow)},
      {3, 3, topped(-2720 - 4, narrow)},
      {5, 0, pair(-2564, 5116)},
      {5, 3, pair(-3040 - 2564, -3040 + 5116)},
      // Code 6 never takes the shift: the same as code 5 without a pan.
      {6, 0, pair(-2564, 5116)},
      {6, 3, pair(-2564, 5116)},
  };
  for (const Case& c : cases) {
    SetUp();
    event_fixture::UseStageSheetSets(11);
    gPanSpeedX = c.panX;
    EXPECT_EQ(RunStage11Events(c.code, 200, 150), -1);
    ExpectObjects(c.objects, "code " + std::to_string(c.code) + " pan " + std::to_string(c.panX));
  }
}

TEST_F(Stage11EventsTest, FormationsAndSingleEnemies) {
  // The event at pixel (200, 150): eventX = planeX = 320, eventY = 240.
  // The corners P(400, 800; 800) = (-16320, -20480), P(400, 1600; 800) =
  // (-16320, -4480), P(2160, ...) x = 18880; P(2400, 1888; 800) =
  // (23680, 1280).
  const int cornerXY[4][2] = {{-16320, -20480}, {-16320, -4480}, {18880, -4480}, {18880, -20480}};
  std::vector<Obj> tough;
  for (int i = 0; i < 4; ++i) {
    tough.push_back(One(OBJ_ENEMY_8, cornerXY[i][0], cornerXY[i][1], 800, 69, 20 * i,
                        {{&ObjectSlot::hitPoints, 5}, {&ObjectSlot::maxHitPoints, 5}}));
  }
  auto circledCorners = [&](const int (&steps)[4]) {
    std::vector<Obj> out;
    for (int i = 0; i < 4; ++i) {
      out.push_back(One(OBJ_ENEMY_5, cornerXY[i][0], cornerXY[i][1], 800, 35, steps[i],
                        {{&ObjectSlot::fireCountdown, 60}}));
      out.push_back(Circle(cornerXY[i][0], cornerXY[i][1], 800, 2 * i, OBJ_ENEMY_5));
    }
    return out;
  };
  const std::vector<std::pair<Field, int>> lowRunner = {{&ObjectSlot::scriptSound, SE_APPEAR_G},
                                                        {&ObjectSlot::fireSound, SE_SHOT_D}};
  const std::vector<std::pair<Field, int>> shooter = {{&ObjectSlot::bulletType, OBJ_BULLET_2},
                                                      {&ObjectSlot::fireSound, SE_ENEMY_SHOT}};
  struct Case {
    int code;
    std::vector<Obj> objects;
  };
  const Case cases[] = {
      // The factory stands it on the ground line.
      {1, {Plain(OBJ_OBSTACLE_1, 320, event_fixture::kGround, 800)}},
      {2, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)}},
      {7, {One(OBJ_ENEMY_1, 320, 240, 800, 66, 50)}},
      {8, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)}},
      {10, tough},
      {18, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 20)}},
      {19, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 0)}},
      {20, Row(OBJ_ENEMY_7, 3, -26320, 1920, 800, 62, 40, 70, lowRunner)},
      {21, Row(OBJ_ENEMY_7, 3, 28880, 1920, 800, 62, 70, 70, lowRunner)},
      {40, {One(OBJ_ENEMY_5, 320, 240, 800, 0, 90, shooter)}},
      {70, circledCorners({0, 36, 24, 12})},
      {71, circledCorners({48, 84, 72, 60})},
      // Just in front of the player's plane.
      {72, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 20)}},
      {73, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 30)}},
      {74, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 0)}},
      {75, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 10)}},
      {77, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 30)}},
  };
  for (const Case& c : cases) {
    ExpectPlainEvent([&] { return RunStage11Events(c.code, 200, 150); }, c.objects,
                     "code " + std::to_string(c.code));
  }
  // Obstacles 4 and 9 are the same single obstacle as each other.
  SetUp();
  RunStage11Events(4, 200, 150);
  const std::vector<ObjectSlot> four = CreatedRecords();
  SetUp();
  RunStage11Events(9, 200, 150);
  const std::vector<ObjectSlot> nine = CreatedRecords();
  ASSERT_EQ(four.size(), 1u);
  ASSERT_EQ(nine.size(), 1u);
  EXPECT_EQ(four[0].typeCode, OBJ_OBSTACLE_5);
  ExpectSameRecords(nine, four, "code 9");
}

TEST_F(Stage11EventsTest, GroundLevelEnemiesComeAtTheDepthTheTimelineGives) {
  // The event's y is a depth: y 200 carries the plane point (320, 1920) to
  // depth 200, (-3520, 1920); y 600 to (-13120, 1920). Not 8y - 960.
  struct Case {
    int code, y;
    int type, step, x;
  };
  const Case cases[] = {
      {22, 200, OBJ_ENEMY_5, 40, -3520},
      {23, 200, OBJ_ENEMY_4, 60, -3520},
      {22, 600, OBJ_ENEMY_5, 40, -13120},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(RunStage11Events(c.code, 200, c.y), -1);
    std::vector<Obj> want = {One(c.type, c.x, 1920, c.y, 71, c.step, {{&ObjectSlot::scriptSound, SE_APPEAR_H}})};
    for (int i = 0; i < 4; ++i) want.push_back(One(OBJ_DRIFTING_EFFECT, c.x, 1920, c.y, 28, 10 * i));
    ExpectObjects(want, "code " + std::to_string(c.code) + " y " + std::to_string(c.y));
  }
}

TEST_F(Stage11EventsTest, FadeSpawnersStandAtSevenDepths) {
  for (int code = 33; code <= 39; ++code) {
    SetUp();
    gPanSpeedX = 3;  // not shifted
    EXPECT_EQ(RunStage11Events(code, 200, 150), -1);
    ExpectObjects({FadeSpawner(320, 240, 100 + 50 * (code - 33))}, "code " + std::to_string(code));
  }
}

TEST_F(Stage11EventsTest, OnlySomeCodesFollowThePan) {
  // Pan 3 at scroll 6: shift -3040; pixel (200, 150): planeX 320, eventX -2720.
  struct Case {
    int code;
    int x;  // of the first object made
  };
  const Case cases[] = {
      {1, -2720}, {2, -2720}, {4, -2720}, {8, -2720}, {9, -2720},
      {7, 320},   {18, 320},  {19, 320},  {40, 320},  {74, 320},  {11, 3 * 320},
  };
  for (const Case& c : cases) {
    ExpectFirstXUnderPan([&] { RunStage11Events(c.code, 200, 150); }, c.x,
                         "code " + std::to_string(c.code));
  }
}

TEST_F(Stage11EventsTest, SharedCodesPlayAsInStageTen) {
  struct Case {
    int code;       // of stage 11
    int stage10;    // the code of stage 10 it plays
  };
  std::vector<Case> cases = {{4, 9}};
  for (int code : {1, 2, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 24, 26, 27, 28, 30, 31, 32,
                   33, 34, 35, 36, 37, 38, 39, 45, 46, 47, 48, 70, 71, 72, 73, 74, 75, 76, 77}) {
    cases.push_back({code, code});
  }
  for (const Case& c : cases) {
    const auto there = [&] {
      gStageNumber = 10;
      RunStage10Events(c.stage10, 200, 150);
    };
    ExpectSameAs(
        there, [&] { return RunStage11Events(c.code, 200, 150); },
        "code " + std::to_string(c.code));
  }
}

TEST_F(Stage11EventsTest, BossTenComesAtOnceWithItsTurningCircle) {
  EXPECT_EQ(RunStage11Events(50, 200, 150), 0);
  // Step 30 of its script: no arrival, no attack started here.
  ExpectObjects({One(OBJ_BOSS10, 1280, 960, 720, 26, 30), Circle(1280, 960, 800, 0, OBJ_BOSS10, 355)},
                "boss 10");
  EXPECT_EQ(gBossWork[0][0], 0);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);
}

TEST_F(Stage11EventsTest, TheRingShooterLeadsAChainOfSevenCompanions) {
  EXPECT_EQ(RunStage11Events(51, 200, 150), 0);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 10);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 0);
  std::vector<Obj> want = {One(OBJ_RING_SHOOTER, 1280, 960, 800, 27, 0)};
  for (int i = 0; i < 7; ++i) {
    // Companion i waits 4i + 5 and follows the slot made before it.
    want.push_back({OBJ_RING_SHOOTER_COMPANION, 1280, 960, 800, 27, -1, 4 * i + 5, {{&ObjectSlot::save2, i}}});
  }
  ExpectObjects(want, "first form");
  EXPECT_EQ(gBossWork[0][0], 0);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

TEST_F(Stage11EventsTest, BossEventsWithAFullTable) {
  struct Case {
    int code, freeSlots;
    int result;  // the free slots are the last ones before the timer: 299 - freeSlots on
    std::vector<int> types;
    bool forgotten;  // stage entries 0 and 1 cleared
  };
  const int c = OBJ_RING_SHOOTER_COMPANION;
  const Case cases[] = {
      {50, 0, -1, {}, false},
      // The boss without its circle: still the boss phase, entries kept.
      {50, 1, 298, {OBJ_BOSS10}, false},
      {51, 0, -1, {}, false},
      {51, 1, 298, {OBJ_RING_SHOOTER}, true},
      {51, 4, 295, {OBJ_RING_SHOOTER, c, c, c}, true},
  };
  for (const Case& k : cases) {
    SetUp();
    FillTable(k.freeSlots);
    SCOPED_TRACE("code " + std::to_string(k.code) + " with " + std::to_string(k.freeSlots) + " free");
    EXPECT_EQ(RunStage11Events(k.code, 200, 150), k.result);
    EXPECT_EQ(CreatedTypes(), k.types);
    EXPECT_EQ(gStageWork[0], k.forgotten ? -1 : 77);
    EXPECT_EQ(gStageWork[1], k.forgotten ? -1 : 77);
    // The first form's attack is started before anything is made.
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, k.code == 51 ? 10 : -7);
  }
  // The chain links stay in order when it is cut short.
  SetUp();
  FillTable(4);
  RunStage11Events(51, 200, 150);
  EXPECT_EQ(gObjectSlots[298].save2, 297);
  EXPECT_EQ(gObjectSlots[296].save2, 295);
  EXPECT_EQ(gBossWork[0][0], 295);
}

TEST_F(Stage11EventsTest, TheCircledDropperBeginsNoBossPhase) {
  EXPECT_EQ(RunStage11Events(52, 200, 150), -1);
  ExpectObjects({One(OBJ_DROPPER_ENEMY, 23680, 1280, 800, 29, 0,
                     {{&ObjectSlot::groundExplosion, OBJ_ENEMY_1},
                      {&ObjectSlot::hitPoints, 20},
                      {&ObjectSlot::maxHitPoints, 20},
                      {&ObjectSlot::frameBase, 4},
                      {&ObjectSlot::guard, GUARD_BOUNCE_BLINK},
                      {&ObjectSlot::bulletType, OBJ_BULLET_1},
                      {&ObjectSlot::scriptSound, SE_APPEAR_G}}),
                 Circle(23680, 1280, 800, 0, OBJ_DROPPER_ENEMY, 355)},
                "dropper");
  EXPECT_EQ(gStageWork[0], 77);
  EXPECT_EQ(gBossWork[0][0], -1);
}

TEST_F(Stage11EventsTest, AFullTableCutsChainsShort) {
  struct Case {
    int code, freeSlots;
    std::vector<int> types;
  };
  const int m = OBJ_MAGIC_CIRCLE;
  const int g = OBJ_OBSTACLE_2;
  const int t = OBJ_OBSTACLE_3;
  const int d = OBJ_DRIFTING_EFFECT;
  const Case cases[] = {
      {3, 1, {g}},
      {5, 1, {g}},
      // A pair without its second top.
      {5, 3, {g, t, g}},
      {6, 2, {g, t}},
      {10, 2, {OBJ_ENEMY_8, OBJ_ENEMY_8}},
      {20, 1, {OBJ_ENEMY_7}},
      {22, 3, {OBJ_ENEMY_5, d, d}},
      {23, 0, {}},
      {52, 1, {OBJ_DROPPER_ENEMY}},
      // An enemy without its circle ends the corners.
      {70, 1, {OBJ_ENEMY_5}},
      {71, 3, {OBJ_ENEMY_5, m, OBJ_ENEMY_5}},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    EXPECT_EQ(RunStage11Events(c.code, 200, 200), -1);
    EXPECT_EQ(CreatedTypes(), c.types) << "code " << c.code << " with " << c.freeSlots << " free";
  }
}

TEST_F(Stage11EventsTest, UnlistedCodesMakeNothing) {
  for (int code : {0, 25, 29, 41, 44, 49, 53, 60, 69, 78, 100, -1}) {
    SetUp();
    EXPECT_EQ(RunStage11Events(code, 200, 150), -1) << code;
    EXPECT_TRUE(Created().empty()) << code;
  }
}

}  // namespace
