// The timeline event script of stage 12: gates and pillars placed by the
// sizes of stage 12's own sheet, three gates and three ground obstacles as
// three runs of one code, the formations and single enemies with their
// scripts and fields (some in front of the player's plane), the codes
// shared with stage 11, boss 11 at once with its circle and its serpent
// first form, and how a full object table cuts them short.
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
#include "tests/support/world_fixture.h"

namespace {

using event_fixture::Circle;
using event_fixture::FadeSpawner;
using event_fixture::Field;
using event_fixture::kTimerSlot;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;
using world_fixture::CountOfType;

class Stage12EventsTest : public event_fixture::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    event_fixture::UseStageSheetSets(12);
    gFarZ = 1000;
    gStageNumber = 12;
  }
  // Where the factory stands an obstacle that it puts on the ground line.
  static int GroundY(int type) { return 1920 - gImageSets[type].height; }
};

// A gate whose beam starts at bx: the beam and its two pillars.
std::vector<Obj> Gate(int bx) {
  return {Plain(OBJ_OBSTACLE_3, bx, -696, 800), Plain(OBJ_OBSTACLE_2, bx + 624, -8, 800),
          Plain(OBJ_OBSTACLE_2, bx + 2768, -8, 800)};
}

std::vector<Obj> Join(std::initializer_list<std::vector<Obj>> parts) {
  std::vector<Obj> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(Stage12EventsTest, GatesPillarsAndGroundObstaclesFollowTheStageSheet) {
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_2].width, 352);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_2].height, 1888);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_3].width, 3712);
  const int ground1 = GroundY(OBJ_OBSTACLE_1);
  struct Case {
    int code, panX;
    std::vector<Obj> objects;
  };
  // Pixel (200, 150): eventX 320. Pan 3 at scroll 6 shifts by -3040.
  const Case cases[] = {
      // The beam spans eventX -+ 1856; the pillars stand at eventX - 1232
      // and eventX + 912 from y -8.
      {3, 0, Gate(320 - 1856)},
      {3, 3, Gate(-2720 - 1856)},
      // Three gates 6400 apart, the pan shift the same for all three.
      {5, 0, Join({Gate(320 - 1856), Gate(-6080 - 1856), Gate(6720 - 1856)})},
      {5, 3, Join({Gate(-2720 - 1856), Gate(-9120 - 1856), Gate(3680 - 1856)})},
      // Pillars and beams at fixed columns, whatever the pan.
      {6, 3,
       {Plain(OBJ_OBSTACLE_2, -2736, 32, 800), Plain(OBJ_OBSTACLE_3, -3880, -1112, 800),
        Plain(OBJ_OBSTACLE_2, 4944, 32, 800), Plain(OBJ_OBSTACLE_3, 3800, -1112, 800)}},
      {1, 0, {Plain(OBJ_OBSTACLE_1, 320, ground1, 800)}},
      {1, 3, {Plain(OBJ_OBSTACLE_1, -2720, ground1, 800)}},
      {2, 0, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)}},
      {4, 0, {Plain(OBJ_OBSTACLE_5, 320, GroundY(OBJ_OBSTACLE_5), 800)}},
      {8, 0, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)}},
      // Three ground obstacles 1600 apart.
      {9, 0,
       {Plain(OBJ_OBSTACLE_1, 320, ground1, 800), Plain(OBJ_OBSTACLE_1, -1280, ground1, 800),
        Plain(OBJ_OBSTACLE_1, 1920, ground1, 800)}},
  };
  for (const Case& c : cases) {
    SetUp();
    gPanSpeedX = c.panX;
    EXPECT_EQ(RunStage12Events(c.code, 200, 150), -1);
    ExpectObjects(c.objects, "code " + std::to_string(c.code) + " pan " + std::to_string(c.panX));
  }
}

TEST_F(Stage12EventsTest, GatesTakeOddSheetSizes) {
  // Half widths truncate toward zero: 3711 gives 1855.
  gImageSets[OBJ_OBSTACLE_3].width = 3711;
  RunStage12Events(3, 200, 150);
  ExpectObjects(Gate(320 - 1855), "code 3");
  SetUp();
  gImageSets[OBJ_OBSTACLE_2].width = 351;  // half 175
  gImageSets[OBJ_OBSTACLE_2].height = 1000;
  RunStage12Events(6, 0, 0);
  ExpectObjects({Plain(OBJ_OBSTACLE_2, -2735, 920, 800), Plain(OBJ_OBSTACLE_3, -3879, -224, 800),
                 Plain(OBJ_OBSTACLE_2, 4945, 920, 800), Plain(OBJ_OBSTACLE_3, 3801, -224, 800)},
                "code 6");
}

TEST_F(Stage12EventsTest, FormationsAndSingleEnemies) {
  // Pixel (200, 150): planeX 320, eventY 240. P(px, py; z) =
  // (1280 + (px - 1280) z / 40, 1920 + (py - 1920) z / 40).
  struct Case {
    int code;
    std::vector<Obj> objects;
  };
  const std::vector<std::pair<Field, int>> lowRunner = {{&ObjectSlot::scriptSound, SE_APPEAR_G},
                                                        {&ObjectSlot::fireSound, SE_SHOT_D}};
  auto spinner = [](int x, int y, int z, int step, int frameBase) {
    return One(OBJ_ENEMY_6, x, y, z, 76, step,
               {{&ObjectSlot::frameBase, frameBase}, {&ObjectSlot::animFrames, 1},
                {&ObjectSlot::spriteSpin, 330}, {&ObjectSlot::bulletType, OBJ_BULLET_2}});
  };
  std::vector<Obj> corners;
  const int cornerXY[4][2] = {{-16320, -20480}, {-16320, -4480}, {18880, -4480}, {18880, -20480}};
  for (int i = 0; i < 4; ++i) corners.push_back(One(OBJ_ENEMY_8, cornerXY[i][0], cornerXY[i][1], 800, 69, 20 * i));
  std::vector<Obj> circled;
  const int circledSteps[4] = {0, 36, 24, 12};
  for (int i = 0; i < 4; ++i) {
    circled.push_back(One(OBJ_ENEMY_5, cornerXY[i][0], cornerXY[i][1], 800, 35, circledSteps[i],
                          {{&ObjectSlot::fireCountdown, 60}}));
    circled.push_back(Circle(cornerXY[i][0], cornerXY[i][1], 800, 2 * i, OBJ_ENEMY_5));
  }
  const Case cases[] = {
      {7, {One(OBJ_ENEMY_1, 320, 240, 800, 66, 50, {{&ObjectSlot::bulletType, OBJ_BULLET_1}})}},
      // No magic circles on this stage's corner formation.
      {10, corners},
      {11, {One(OBJ_ENEMY_4, 960, 240, 800, 48, 0)}},
      {12, Row(OBJ_ENEMY_4, 3, 16880, -6080, 800, 48, 0, 70)},
      // The trio comes at depth 400, later into its script.
      {13,
       {One(OBJ_ENEMY_4, -7520, -17280, 400, 77, 10), One(OBJ_ENEMY_4, 1280, -17280, 400, 77, 10),
        One(OBJ_ENEMY_4, 10080, -17280, 400, 77, 10)}},
      // Nearer than the player's plane: depth 1, 5 and 0.
      {14, {One(OBJ_ENEMY_5, 2660, 1870, 1, 74, 40)}},
      {15, {One(OBJ_ENEMY_5, -100, 1870, 1, 74, 60)}},
      {72, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 20)}},
      {73, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 30)}},
      {74, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 0)}},
      {77, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 30)}},
      {47, {One(OBJ_ENEMY_4, 2400, 400, 0, 40, 0)}},
      {48, {One(OBJ_ENEMY_4, 160, 400, 0, 40, 20)}},
      {16, {spinner(-3520, -6480, 200, 60, 0)}},
      {17, {spinner(-2560, -4800, 160, 40, 1)}},
      {18, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 20)}},
      {19, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 0)}},
      // One low runner each, not a row.
      {20, {One(OBJ_ENEMY_7, -26320, 1920, 800, 22, 0, lowRunner)}},
      {21, {One(OBJ_ENEMY_7, 28880, 1920, 800, 22, 30, lowRunner)}},
      {26, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 40, 20)},
      {27, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 60, 20)},
      {30, {One(OBJ_ENEMY_4, -8320, -4480, 800, 67, 0)}},
      {32, {One(OBJ_ENEMY_4, 10880, -4480, 800, 67, 40)}},
      {33, {FadeSpawner(320, 240, 100)}},
      {39, {FadeSpawner(320, 240, 400)}},
      {40,
       {One(OBJ_ENEMY_5, 320, 240, 800, 0, 90,
            {{&ObjectSlot::bulletType, OBJ_BULLET_2}, {&ObjectSlot::fireSound, SE_ENEMY_SHOT}})}},
      {70, circled},
  };
  for (const Case& c : cases) {
    const auto run = [&] {
      gPanSpeedX = 3;  // none of these takes the pan shift
      return RunStage12Events(c.code, 200, 150);
    };
    ExpectPlainEvent(run, c.objects, "code " + std::to_string(c.code));
  }
}

TEST_F(Stage12EventsTest, GroundLevelEnemiesComeAtTheTimelinesDepth) {
  // The event's y is a depth: 40 is the player's plane, 200 five times as
  // far; everything stands on the ground line.
  struct Case {
    int code, y, x, type, step;
  } cases[] = {{22, 40, 320, OBJ_ENEMY_5, 40}, {22, 200, -3520, OBJ_ENEMY_5, 40}, {23, 200, -3520, OBJ_ENEMY_4, 60}};
  for (const Case& c : cases) {
    SetUp();
    RunStage12Events(c.code, 200, c.y);
    std::vector<Obj> want = {One(c.type, c.x, 1920, c.y, 71, c.step, {{&ObjectSlot::scriptSound, SE_APPEAR_H}})};
    for (int i = 0; i < 4; ++i) want.push_back(One(OBJ_DRIFTING_EFFECT, c.x, 1920, c.y, 28, 10 * i));
    ExpectObjects(want, "code " + std::to_string(c.code) + " y " + std::to_string(c.y));
  }
}

TEST_F(Stage12EventsTest, SharedCodesMakeWhatStageElevenMakes) {
  // The same records, field by field, with a pan running.
  const int shared[] = {1,  2,  4,  6,  7,  8,  11, 12, 18, 19, 22, 23, 24, 26, 27, 28, 30, 31, 32,
                        33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 47, 48, 70, 71, 72, 73, 74, 75, 76, 77};
  for (int code : shared) {
    const auto eleven = [&] {
      gStageNumber = 11;
      RunStage11Events(code, 240, 190);
    };
    ExpectSameAs(
        eleven, [&] { return RunStage12Events(code, 240, 190); }, "code " + std::to_string(code));
  }
}

TEST_F(Stage12EventsTest, BossElevenAtOnceWithItsCircle) {
  struct Case {
    int freeSlots;
    bool boss, circle;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {298, true, true}};
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    const int first = event_fixture::kTimerSlot - c.freeSlots;
    const int result = RunStage12Events(50, 200, 150);
    const std::string at = std::to_string(c.freeSlots) + " free";
    EXPECT_EQ(result, c.boss ? first : -1) << at;
    EXPECT_EQ(CountOfType(OBJ_BOSS11), c.boss ? 1 : 0) << at;
    EXPECT_EQ(CountOfType(OBJ_MAGIC_CIRCLE), c.circle ? 1 : 0) << at;
    if (c.boss) {
      EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], first) << at;
    }
    // The stage entries are forgotten only once the circle exists.
    EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], c.circle ? -1 : 77) << at;
    EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], c.circle ? -1 : 77) << at;
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7) << at;  // no attack started here
  }
  // The whole records with a free table.
  SetUp();
  const int slot = RunStage12Events(50, 200, 150);
  ExpectObjects({One(OBJ_BOSS11, 1280, 960, 720, 21, 0), Circle(1280, 960, 800, slot, OBJ_BOSS11, 355)},
                "code 50");
}

TEST_F(Stage12EventsTest, SerpentRisesFromBelowTheGroundOneSegmentAfterAnother) {
  const int head = RunStage12Events(51, 200, 150);
  ASSERT_EQ(head, 0);
  std::vector<Obj> want = {One(OBJ_BOSS11_FIRST_FORM, 1280, 2920, 300, 20, 0,
                               {{&ObjectSlot::guard, GUARD_INTANGIBLE}, {&ObjectSlot::frameBase, 2},
                                {&ObjectSlot::state, 0}})};
  for (int i = 1; i <= 16; ++i) {
    // Follower i waits 4i + 1 frames and follows the one made before it.
    want.push_back({OBJ_BOSS11_FIRST_FORM, 1280, 2920, 300, 20, -1, 4 * i + 1,
                    {{&ObjectSlot::guard, GUARD_INTANGIBLE}, {&ObjectSlot::frameBase, 1},
                     {&ObjectSlot::state, 1}, {&ObjectSlot::save2, i - 1}}});
  }
  ExpectObjects(want, "code 51");
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], head);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 11);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 0);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], -1);
  EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_TITLE], -1);
}

TEST_F(Stage12EventsTest, SerpentWithTheTableNearlyFull) {
  struct Case {
    int freeSlots, made, result;
  } cases[] = {{0, 0, -1}, {1, 1, 298}, {5, 5, 294}, {17, 17, 282}};
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    const int result = RunStage12Events(51, 200, 150);
    const std::string at = std::to_string(c.freeSlots) + " free";
    EXPECT_EQ(result, c.result) << at;
    EXPECT_EQ(CountOfType(OBJ_BOSS11_FIRST_FORM), c.made) << at;
    // The attack starts before any create and stays started.
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 11) << at;
    // A failed follower still lets the stage entries go; a failed head not.
    EXPECT_EQ(gStageWork[STAGE_WORK_ATTACK_BACKDROP], c.made > 0 ? -1 : 77) << at;
  }
}

TEST_F(Stage12EventsTest, AFullTableCutsGatesShort) {
  // Code 5's three runs each stop at their own failure.
  struct Case {
    int code, freeSlots, made;
  } cases[] = {{3, 2, 2}, {5, 4, 4}, {5, 8, 8}, {6, 3, 3}, {9, 2, 2}, {10, 3, 3}, {70, 3, 3}};
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    RunStage12Events(c.code, 200, 150);
    int made = 0;
    for (int slot : Created()) made += gObjectSlots[slot].typeCode != OBJ_DEBRIS;
    EXPECT_EQ(made, c.made) << c.code << " " << c.freeSlots;
  }
}

TEST_F(Stage12EventsTest, NothingForUnlistedCodes) {
  // Stage 11's dropper (52) and the other codes this stage does not know.
  for (int code : {0, 25, 29, 41, 42, 43, 44, 49, 52, 53, 60, 69, 78, 80, 99, -1}) {
    SetUp();
    EXPECT_EQ(RunStage12Events(code, 200, 150), -1) << code;
    EXPECT_TRUE(Created().empty()) << code;
  }
}

}  // namespace
