// The timeline event script of stage 10, on the image sets its own scene
// switch cuts: the walls of columns and pillars (where every piece stands,
// which lower pieces slide, no gap across the wall, odd sizes, a full
// table), the formations and single enemies with their scripts and fields,
// which codes follow the pan, the fade spawners' seven depths, the minion
// whose slot starts the boss music, the dropper with its sparks, boss 9,
// and the codes that make nothing.
#include <gtest/gtest.h>

#include <algorithm>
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

using event_fixture::FadeSpawner;
using event_fixture::Field;
using event_fixture::kTimerSlot;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;

class Stage10EventsTest : public event_fixture::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    event_fixture::UseStageSheetSets(10);
    gFarZ = 1000;
    gStageNumber = 10;
  }
  static int W(int type) { return gImageSets[type].width; }
  static int H(int type) { return gImageSets[type].height; }
  // Where the factory puts an object of a ground type: on the ground line.
  static int Ground(int type) { return 1920 - H(type); }
};

// ---------------------------------------------------------------- walls

// The 28 objects of a wall with the stage sheet, shifted by `shift`:
// top piece, lower piece for each of the twelve columns, then the pillars.
// slide[block][i] is the stored step of column i's lower piece on script
// 50, or 0 for a piece without a script.
// Lower pieces without a slide keep the factory's script fields.
std::vector<Obj> StageTenWall(int shift, const int (&slide)[3][4]) {
  ObjectSlot still{};
  ResetObjectSlot(still);
  const int probe = CreateObject(OBJ_STATIC_OBSTACLE, 0, 0, 800);
  if (probe >= 0) {
    still = gObjectSlots[probe];
    gObjectSlots[probe].typeCode = 0;
    gFreeSlotCursor = 0;
  }
  const int columns[3][4] = {
      {-576, 2208, 352, 1280}, {3704, 6488, 4632, 5560}, {-4856, -2072, -3928, -3000}};
  const int frames[4] = {1, 0, 0, 1};
  std::vector<Obj> out;
  for (int b = 0; b < 3; ++b) {
    for (int i = 0; i < 4; ++i) {
      out.push_back(Plain(OBJ_OBSTACLE_3, columns[b][i] + shift, 0, 800));
      std::vector<std::pair<Field, int>> fields = {{&ObjectSlot::frameBase, frames[i]},
                                                   {&ObjectSlot::hitX1, 0},
                                                   {&ObjectSlot::hitY1, 0},
                                                   {&ObjectSlot::hitX2, 928},
                                                   {&ObjectSlot::hitY2, 1640}};
      if (slide[b][i] != 0) {
        out.push_back({OBJ_STATIC_OBSTACLE, columns[b][i] + shift, 280, 800, 50, slide[b][i], 1, fields});
      } else {
        fields.push_back({&ObjectSlot::scriptIndex, still.scriptIndex});
        fields.push_back({&ObjectSlot::scriptStep, still.scriptStep});
        fields.push_back({&ObjectSlot::scriptWait, still.scriptWait});
        out.push_back(Plain(OBJ_STATIC_OBSTACLE, columns[b][i] + shift, 280, 800, fields));
      }
    }
  }
  for (int x : {-5424, -1144, 3136, 7416}) out.push_back(Plain(OBJ_OBSTACLE_2, x + shift, 0, 800));
  return out;
}

TEST_F(Stage10EventsTest, WallsStandWhereTheStageSheetPutsThemAndOnlySomeColumnsSlide) {
  ASSERT_EQ(W(OBJ_OBSTACLE_2), 568);
  ASSERT_EQ(W(OBJ_OBSTACLE_3), 928);
  ASSERT_EQ(H(OBJ_OBSTACLE_3), 280);
  ASSERT_EQ(W(OBJ_STATIC_OBSTACLE), 928);
  ASSERT_EQ(H(OBJ_STATIC_OBSTACLE), 1640);
  // The lower pieces are stored as step - 1; columns in the order k = -2,
  // +1, -1, 0 of each block (centre, right, left).
  struct Case {
    int code;
    int shift;  // with pan 3 at scroll 6: -3040
    int slide[3][4];
  };
  const Case cases[] = {
      {4, 0, {{0, 0, 59, 49}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {60, -3040, {{0, 0, 39, 29}, {0, 0, 39, 29}, {0, 0, 39, 29}}},
      {61, -3040, {{0, 39, 39, 0}, {0, 39, 39, 0}, {0, 39, 39, 0}}},
      {62, -3040, {{29, 0, 0, 29}, {29, 0, 0, 29}, {29, 0, 0, 29}}},
      {63, -3040, {{29, 39, 0, 0}, {29, 39, 0, 0}, {29, 39, 0, 0}}},
  };
  for (const Case& c : cases) {
    SetUp();
    gPanSpeedX = 3;
    EXPECT_EQ(RunStage10Events(c.code, 200, 150), -1);
    ExpectObjects(StageTenWall(c.shift, c.slide), "code " + std::to_string(c.code));
  }
}

TEST_F(Stage10EventsTest, AWallLeavesNoGapAcrossItsWidth) {
  RunStage10Events(4, 0, 0);
  // The spans of the lower pieces and the pillars, from left to right.
  std::vector<std::pair<int, int>> spans;
  for (int slot : Created()) {
    const ObjectSlot& s = gObjectSlots[slot];
    if (s.typeCode == OBJ_STATIC_OBSTACLE || s.typeCode == OBJ_OBSTACLE_2) {
      spans.push_back({s.x, s.x + W(s.typeCode)});
    }
  }
  ASSERT_EQ(spans.size(), 16u);
  std::sort(spans.begin(), spans.end());
  EXPECT_EQ(spans.front().first, -5424);
  int reach = spans.front().second;
  for (const auto& [left, right] : spans) {
    EXPECT_LE(left, reach) << "gap before " << left;
    reach = std::max(reach, right);
  }
  EXPECT_EQ(reach, 7984);
  // Every column fills the field from the top to the ground line.
  EXPECT_EQ(H(OBJ_OBSTACLE_3) + H(OBJ_STATIC_OBSTACLE), 1920);
}

TEST_F(Stage10EventsTest, WallsMeasureTopAndLowerPiecesEachByTheirOwnWidth) {
  // Odd sizes, every one different: pillar 51, top piece 101 x 33, lower
  // piece 90 x 77. Block span 51 + 404 = 455: bases 1280, 1735, 825.
  gImageSets[OBJ_OBSTACLE_2].width = 51;
  gImageSets[OBJ_OBSTACLE_3].width = 101;
  gImageSets[OBJ_OBSTACLE_3].height = 33;
  gImageSets[OBJ_STATIC_OBSTACLE].width = 90;
  gImageSets[OBJ_STATIC_OBSTACLE].height = 77;
  RunStage10Events(4, 0, 0);
  const std::vector<int> made = Created();
  ASSERT_EQ(made.size(), 28u);
  std::vector<int> tops, lowers, pillars;
  for (int slot : made) {
    const ObjectSlot& s = gObjectSlots[slot];
    if (s.typeCode == OBJ_OBSTACLE_3) tops.push_back(s.x);
    if (s.typeCode == OBJ_STATIC_OBSTACLE) {
      lowers.push_back(s.x);
      EXPECT_EQ(s.y, 33);
      EXPECT_EQ(s.hitX2, 90);
      EXPECT_EQ(s.hitY2, 77);
    }
    if (s.typeCode == OBJ_OBSTACLE_2) pillars.push_back(s.x);
  }
  EXPECT_EQ(tops, (std::vector<int>{1078, 1381, 1179, 1280, 1533, 1836, 1634, 1735, 623, 926, 724, 825}));
  EXPECT_EQ(lowers, (std::vector<int>{1100, 1370, 1190, 1280, 1555, 1825, 1645, 1735, 645, 915, 735, 825}));
  // 1280 - 102 - 540, 1280 - 51 - 180, 1280 + 180, 1280 + 51 + 540.
  EXPECT_EQ(pillars, (std::vector<int>{638, 1049, 1460, 1871}));
}

TEST_F(Stage10EventsTest, AFullTableStopsAWallInTheMiddle) {
  // The wall's types in the order of creation.
  std::vector<int> order;
  for (int i = 0; i < 12; ++i) {
    order.push_back(OBJ_OBSTACLE_3);
    order.push_back(OBJ_STATIC_OBSTACLE);
  }
  for (int i = 0; i < 4; ++i) order.push_back(OBJ_OBSTACLE_2);
  // With n free slots the first n are made: a top piece without its lower
  // piece (n odd, below 24) ends the wall, and so does a missing pillar.
  for (int n : {0, 1, 3, 24, 25, 27, 28}) {
    SetUp();
    FillTable(n);
    EXPECT_EQ(RunStage10Events(60, 200, 150), -1);
    EXPECT_EQ(CreatedTypes(), std::vector<int>(order.begin(), order.begin() + n)) << n << " free";
  }
}

// ---------------------------------------------------------------- enemies

TEST_F(Stage10EventsTest, FormationsAndSingleEnemies) {
  // The event at pixel (200, 150): eventX = planeX = 320, eventY = 240.
  // P(400, 800; 800) = (-16320, -20480), P(400, 1600; 800) y = -4480,
  // P(2160, .) x = 18880; P(2400, 800; 800) = (23680, -20480).
  const int w102 = W(OBJ_OBSTACLE_2);
  const int w105 = W(OBJ_OBSTACLE_5);
  auto circle = [](int x, int y, int parentSlot, int parentType) {
    return Plain(OBJ_MAGIC_CIRCLE, x, y, 800,
                 {{&ObjectSlot::state, parentSlot}, {&ObjectSlot::subState, parentType},
                  {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0}, {&ObjectSlot::save2, 1}});
  };
  const int cornerXY[4][2] = {{-16320, -20480}, {-16320, -4480}, {18880, -4480}, {18880, -20480}};
  auto corners = [&](int script, const int (&steps)[4], std::vector<std::pair<Field, int>> fields) {
    std::vector<Obj> out;
    for (int i = 0; i < 4; ++i) {
      out.push_back(One(OBJ_ENEMY_5, cornerXY[i][0], cornerXY[i][1], 800, script, steps[i], fields));
      out.push_back(circle(cornerXY[i][0], cornerXY[i][1], 2 * i, OBJ_ENEMY_5));
    }
    return out;
  };
  std::vector<Obj> casters;
  for (int i = 0; i < 3; ++i) {
    casters.push_back(One(OBJ_ENEMY_1, 1280, -10880, 800, 58, 30 * i,
                          {{&ObjectSlot::guard, GUARD_BOUNCE_BLINK},
                           {&ObjectSlot::animFrame, 0},
                           {&ObjectSlot::animFrames, 1},
                           {&ObjectSlot::bulletType, OBJ_BULLET_2},
                           {&ObjectSlot::hitSound, SE_HIT_NO_DAMAGE},
                           {&ObjectSlot::damageSound, -1},
                           {&ObjectSlot::scriptSound, SE_APPEAR_C},
                           {&ObjectSlot::fireSound, SE_SHOT_C}}));
    casters.push_back(circle(1280, -10880, 2 * i, OBJ_ENEMY_1));
  }
  const std::vector<std::pair<Field, int>> runner = {{&ObjectSlot::scriptSound, SE_APPEAR_G},
                                                     {&ObjectSlot::fireSound, SE_SHOT_D}};
  const std::vector<std::pair<Field, int>> frame0 = {{&ObjectSlot::frameBase, 0}};
  const std::vector<std::pair<Field, int>> fires60 = {{&ObjectSlot::fireCountdown, 60}};
  // The dropper leaves another of its kind; its sparks start near the
  // player's plane and place themselves around it.
  std::vector<Obj> dropper = {One(OBJ_DROPPER_ENEMY, 23680, -20480, 800, 31, 0,
                                  {{&ObjectSlot::groundExplosion, OBJ_DROPPER_ENEMY}})};
  for (int i = 0; i < 4; ++i) {
    dropper.push_back(
        Plain(OBJ_ORBITING_SPARKS, 2660, 1870, 1, {{&ObjectSlot::state, 0}, {&ObjectSlot::subState, 134}}));
  }
  struct Case {
    int code;
    std::vector<Obj> objects;
  };
  const Case cases[] = {
      {1, {Plain(OBJ_OBSTACLE_1, 320, Ground(OBJ_OBSTACLE_1), 800)}},
      {2, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)}},
      // -2560 - 284 and 5120 + 284.
      {3, {Plain(OBJ_OBSTACLE_2, -2844, 0, 800), Plain(OBJ_OBSTACLE_2, 5404, 0, 800)}},
      // A gap of two widths between the second and the third.
      {6, {Plain(OBJ_OBSTACLE_2, 320 - w102, 0, 800), Plain(OBJ_OBSTACLE_2, 320, 0, 800),
           Plain(OBJ_OBSTACLE_2, 320 + 3 * w102, 0, 800)}},
      {8, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)}},
      {9, {Plain(OBJ_OBSTACLE_5, 320, Ground(OBJ_OBSTACLE_5), 800)}},
      {10, corners(69, {0, 20, 40, 60}, {})},
      {11, {One(OBJ_ENEMY_4, 960, 240, 800, 48, 0)}},
      {12, Row(OBJ_ENEMY_4, 3, 16880, -6080, 800, 48, 0, 70)},
      {13, {One(OBJ_ENEMY_4, -16320, -36480, 800, 77, 0), One(OBJ_ENEMY_4, 1280, -36480, 800, 77, 0),
            One(OBJ_ENEMY_4, 18880, -36480, 800, 77, 0)}},
      {14, Row(OBJ_ENEMY_4, 4, 2660, 1870, 1, 72, 20, 30)},
      {15, Row(OBJ_ENEMY_4, 4, -100, 1870, 1, 72, 0, 30)},
      // P(320, 240; 200) = (-3520, -6480), all six there.
      {16, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 0, 20)},
      {17, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 20, 20)},
      {18, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 20)}},
      {19, {One(OBJ_ENEMY_5, 320, 240, 800, 66, 0)}},
      {20, Row(OBJ_ENEMY_7, 3, -26320, 1920, 800, 62, 40, 70, runner)},
      {21, Row(OBJ_ENEMY_7, 3, 28880, 1920, 800, 62, 70, 70, runner)},
      {22, {One(OBJ_ENEMY_5, -3520, -6480, 200, 71, 0)}},
      {23, {One(OBJ_ENEMY_5, -3520, -6480, 200, 71, 20)}},
      {24, casters},
      {26, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 40, 20)},
      {27, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 60, 20)},
      // P(1280, 1280), P(300, 1280), P(2260, 1280) at 800.
      {28, {One(OBJ_ENEMY_7, 1280, -10880, 800, 55, 0, frame0), One(OBJ_ENEMY_7, -18320, -10880, 800, 55, 20, frame0),
            One(OBJ_ENEMY_7, 20880, -10880, 800, 55, 40, frame0)}},
      {30, {One(OBJ_ENEMY_4, -8320, -4480, 800, 67, 0)}},
      {31, {One(OBJ_ENEMY_4, 1280, -4480, 800, 67, 20)}},
      {32, {One(OBJ_ENEMY_4, 10880, -4480, 800, 67, 40)}},
      {40, {One(OBJ_ENEMY_5, 320, 240, 800, 0, 10,
                {{&ObjectSlot::bulletType, OBJ_BULLET_2}, {&ObjectSlot::fireSound, SE_ENEMY_SHOT},
                 {&ObjectSlot::velZ, -6}})}},
      {45, {One(OBJ_ENEMY_4, 23680, -12480, 800, 41, 0)}},
      {46, {One(OBJ_ENEMY_4, -21120, -12480, 800, 41, 20)}},
      // In front of the player's plane.
      {47, {One(OBJ_ENEMY_4, 2400, 400, 0, 40, 0)}},
      {48, {One(OBJ_ENEMY_4, 160, 400, 0, 40, 20)}},
      {52, dropper},
      {70, corners(35, {0, 36, 24, 12}, fires60)},
      {71, corners(35, {48, 84, 72, 60}, fires60)},
      {72, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 20)}},
      {73, {One(OBJ_ENEMY_5, 1280, 1600, 5, 34, 30)}},
      {74, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 0)}},
      {75, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 10)}},
      {76, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 20)}},
      {77, {One(OBJ_ENEMY_4, 320, 240, 5, 33, 30)}},
      {80, {Plain(OBJ_OBSTACLE_5, 320, Ground(OBJ_OBSTACLE_5), 800)}},
      {81, {Plain(OBJ_OBSTACLE_5, -2560, Ground(OBJ_OBSTACLE_5), 800),
            Plain(OBJ_OBSTACLE_5, 5120 - w105, Ground(OBJ_OBSTACLE_5), 800)}},
      {82, {Plain(OBJ_OBSTACLE_5, -2560, Ground(OBJ_OBSTACLE_5), 800),
            Plain(OBJ_OBSTACLE_5, 5120 - w105, Ground(OBJ_OBSTACLE_5), 800)}},
  };
  ASSERT_EQ(w105, 432);  // code 82's second obstacle at 4688
  for (const Case& c : cases) {
    ExpectPlainEvent([&] { return RunStage10Events(c.code, 200, 150); }, c.objects,
                     "code " + std::to_string(c.code));
  }
}

TEST_F(Stage10EventsTest, FadeSpawnersStandAtSevenDepths) {
  for (int code = 33; code <= 39; ++code) {
    SetUp();
    gPanSpeedX = 3;  // they take the unshifted x
    EXPECT_EQ(RunStage10Events(code, 200, 150), -1);
    ExpectObjects({FadeSpawner(320, 240, 100 + 50 * (code - 33))}, "code " + std::to_string(code));
  }
}

TEST_F(Stage10EventsTest, OnlySomeCodesFollowThePan) {
  // Pan 3 at scroll 6: the shift is -3040. Pixel (200, 150): planeX 320,
  // eventX -2720.
  struct Case {
    int code;
    int x;  // of the first object made
  };
  const Case cases[] = {
      {1, -2720},  {2, -2720},  {8, -2720},   {9, -2720},      {80, -2720},
      {11, 960},   {18, 320},   {19, 320},    {33, 320},       {39, 320},   {40, 320},
      {74, 320},   {77, 320},   {3, -2844},   {82, -2560},     {81, -2560 - 3040},
      {4, -576},   {60, -576 - 3040},
  };
  for (const Case& c : cases) {
    ExpectFirstXUnderPan([&] { RunStage10Events(c.code, 200, 150); }, c.x,
                         "code " + std::to_string(c.code));
  }
  // The minion too (the factory centres it on the point).
  SetUp();
  gPanSpeedX = 3;
  const int minion = RunStage10Events(51, 200, 150);
  ASSERT_GE(minion, 0);
  EXPECT_EQ(gObjectSlots[minion].x, 320 - W(OBJ_BOUNCING_MINION) / 2);
}

// ---------------------------------------------------------------- boss phase

TEST_F(Stage10EventsTest, TheMinionsSlotIsReturnedButItIsNoBoss) {
  const int slot = RunStage10Events(51, 200, 150);
  ASSERT_GE(slot, 0);
  ExpectObjects({Plain(OBJ_BOUNCING_MINION, 320 - W(OBJ_BOUNCING_MINION) / 2, 240 - H(OBJ_BOUNCING_MINION) / 2, 720,
                       {{&ObjectSlot::scriptIndex, 0}})},
                "minion");
  EXPECT_EQ(gObjectSlots[slot].typeCode, OBJ_BOUNCING_MINION);
  // Nothing of a boss event: no attack, the stage entries untouched.
  EXPECT_EQ(gStageWork[0], 77);
  EXPECT_EQ(gStageWork[1], 77);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);
}

TEST_F(Stage10EventsTest, BossNineComesOnItsEntryScriptAndStartsNoAttack) {
  const int slot = RunStage10Events(50, 200, 150);
  ASSERT_EQ(slot, 0);
  ExpectObjects({One(OBJ_BOSS09, 1280, 960, 720, 30, 0)}, "boss");
  EXPECT_EQ(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS], slot);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);  // boss 9 starts its own
}

TEST_F(Stage10EventsTest, BossPhaseEventsWithAFullTable) {
  struct Case {
    int code, freeSlots;
    int result;
    std::vector<int> types;
    int stageWork;  // entries 0 and 1 afterwards
  };
  // The free slots are the last ones before the timer: 299 - freeSlots on.
  const Case cases[] = {
      {50, 0, -1, {}, 77},
      {50, 1, 298, {OBJ_BOSS09}, -1},
      {51, 0, -1, {}, 77},
      {51, 1, 298, {OBJ_BOUNCING_MINION}, 77},
      // A big enemy, but nothing to wait for.
      {52, 0, -1, {}, 77},
      {52, 3, -1, {OBJ_DROPPER_ENEMY, OBJ_ORBITING_SPARKS, OBJ_ORBITING_SPARKS}, 77},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    SCOPED_TRACE(std::to_string(c.code) + " with " + std::to_string(c.freeSlots) + " free");
    EXPECT_EQ(RunStage10Events(c.code, 200, 150), c.result);
    EXPECT_EQ(CreatedTypes(), c.types);
    EXPECT_EQ(gStageWork[0], c.stageWork);
    EXPECT_EQ(gStageWork[1], c.stageWork);
  }
}

TEST_F(Stage10EventsTest, AFullTableCutsFormationsShort) {
  struct Case {
    int code, freeSlots;
    std::vector<int> types;
  };
  const int m = OBJ_MAGIC_CIRCLE;
  const int e5 = OBJ_ENEMY_5;
  const Case cases[] = {
      {3, 1, {OBJ_OBSTACLE_2}},
      {6, 2, {OBJ_OBSTACLE_2, OBJ_OBSTACLE_2}},
      {81, 1, {OBJ_OBSTACLE_5}},
      {20, 2, {OBJ_ENEMY_7, OBJ_ENEMY_7}},
      {70, 3, {e5, m, e5}},
      {71, 6, {e5, m, e5, m, e5, m}},
      {24, 1, {OBJ_ENEMY_1}},
      {33, 0, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    EXPECT_EQ(RunStage10Events(c.code, 200, 150), -1);
    EXPECT_EQ(CreatedTypes(), c.types) << "code " << c.code << " with " << c.freeSlots << " free";
  }
}

TEST_F(Stage10EventsTest, UnlistedCodesMakeNothing) {
  for (int code : {0, 5, 7, 25, 29, 41, 42, 43, 44, 49, 53, 59, 64, 69, 78, 79, 83, 100, -1}) {
    EXPECT_EQ(RunStage10Events(code, 200, 150), -1) << code;
    EXPECT_TRUE(Created().empty()) << code;
  }
}

}  // namespace
