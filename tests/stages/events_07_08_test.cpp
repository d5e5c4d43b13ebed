// The timeline event scripts of stages 7 and 8: the obstacle rows spaced by
// the sprite widths of each stage's own sheet, the formations and single
// enemies with their scripts, which codes take the pan shift, the codes
// stage 8 shares with stage 7, boss 6's visits and first form, boss 7 and
// its rider, and how a full object table cuts every piece short.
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

using event_fixture::Field;
using event_fixture::kGround;
using event_fixture::kH;
using event_fixture::kTimerSlot;
using event_fixture::kW;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;

// Every test here starts from stage 7 on a fresh object table. Tests that run several events call
// SetUp again before each one, so slot numbers, boss entries and stage entries from one case can't
// leak into the next.
class Stage0708EventsTest : public event_fixture::EventScriptTest {
 protected:
  // The base SetUp has to run first, as the two settings below are laid over its defaults. gFarZ
  // becomes 1000, the depth at which the expected boss position of stage 7 code 48 is reckoned.
  void SetUp() override {
    EventScriptTest::SetUp();
    gFarZ = 1000;
    gStageNumber = 7;
  }
  // Any stage other than 7 goes to the stage 8 script. Run leaves gStageNumber alone, so a test
  // that depends on that global being 8 must set it itself, after SetUp.
  static int Run(int stage, int code, int x, int y) {
    return stage == 7 ? RunStage07Events(code, x, y) : RunStage08Events(code, x, y);
  }
};

// Expected ground obstacles in creation order, at y 0 and depth 800. A repeated x stands for two
// separate objects on one spot, not for one.
std::vector<Obj> Ground(int type, std::initializer_list<int> xs) {
  std::vector<Obj> out;
  for (int x : xs) out.push_back(Plain(type, x, 0, 800));
  return out;
}

// The expected columns are literals worked out from the sheet widths. With width 568 the half is
// 284, the row step is 568 + 2512 = 3080 and the row starts at -284 - 2 * 3080 = -6444.
TEST_F(Stage0708EventsTest, ObstacleRowsStandWhereTheStageSheetsPutThem) {
  event_fixture::UseStageSheetSets(7);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_2].width, 568);  // row step 3080, row start -6444
  event_fixture::UseStageSheetSets(8);
  // These checks guard the literals below: if a sheet's width changes, the test stops here instead
  // of reporting every column as wrong.
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_2].width, 568);
  // Half of 432 is 216, so stage 8's outer posts stand at -2560 - 216 = -2776 and 5120 + 216 =
  // 5336.
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_6].width, 432);
  struct Case {
    int stage, code;
    std::vector<Obj> objects;
  };
  const int g = OBJ_OBSTACLE_2;
  const int t = OBJ_OBSTACLE_6;
  // Codes 2 and 3 put their left obstacle at -2560 less the half width and their right one at 5120
  // plus it, so the gap between them grows with the sprite. The middle one of stage 7 code 3 is at
  // 1280 - 284 = 996.
  const Case cases[] = {
      {7, 2, Ground(g, {-2844, 5404})},
      {7, 3, Ground(g, {-2844, 996, 5404})},
      {7, 4, Ground(g, {356, 1636})},
      // Seven, the first two on one spot.
      {7, 5, Ground(g, {-6444, -6444, -3364, -284, 2796, 5876, 8956})},
      {8, 2, Ground(g, {-2844, 5404})},
      {8, 3, Ground(t, {-2776, 5336})},
      // The last post is put at + half width, the six before it at - half.
      {8, 4, Ground(t, {-2776, -1496, -216, 1064, 2344, 3624, 5336})},
      // Six, one at each row step.
      {8, 5, Ground(g, {-6444, -3364, -284, 2796, 5876, 8956})},
  };
  for (const Case& c : cases) {
    SetUp();
    // The sheet widths go in after SetUp and before the event, because the script reads the widths
    // at the moment it places the row.
    event_fixture::UseStageSheetSets(c.stage);
    gPanSpeedX = 2;  // the rows stand on fixed columns, whatever the pan
    EXPECT_EQ(Run(c.stage, c.code, 200, 150), -1);
    ExpectObjects(c.objects, "stage " + std::to_string(c.stage) + " code " + std::to_string(c.code));
  }
}

// Guards against columns that are right for the real sheets only. An odd width also shows the
// rounding: 301 / 2 must give 150, so the outer obstacles of stage 7 code 3 stand at -2560 - 150 =
// -2710 and 5120 + 150 = 5270.
TEST_F(Stage0708EventsTest, RowsFollowOddSpriteWidths) {
  // Half widths truncate: 301 gives 150 and a row step of 2813.
  gImageSets[OBJ_OBSTACLE_2].width = 301;
  gImageSets[OBJ_OBSTACLE_6].width = 101;  // half 50
  RunStage07Events(3, 0, 0);
  ExpectObjects(Ground(OBJ_OBSTACLE_2, {-2710, 1130, 5270}), "stage 7 code 3");
  // A new SetUp before each event keeps the earlier obstacles out of the comparison; the width
  // under test is then written again.
  SetUp();
  gImageSets[OBJ_OBSTACLE_2].width = 301;
  RunStage08Events(5, 0, 0);
  ExpectObjects(Ground(OBJ_OBSTACLE_2, {-5776, -2963, -150, 2663, 5476, 8289}), "stage 8 code 5");
  SetUp();
  gImageSets[OBJ_OBSTACLE_6].width = 101;
  RunStage08Events(3, 0, 0);
  ExpectObjects(Ground(OBJ_OBSTACLE_6, {-2610, 5170}), "stage 8 code 3");
}

// P(x, y; z) in these numbers scales the distance from (1280, 1920) by z / 40. For P(400, 0; 800)
// the factor is 20, so x = 1280 - 880 * 20 = -16320 and y = 1920 - 1920 * 20 = -36480. At depth
// 200 the factor is 5.
TEST_F(Stage0708EventsTest, FormationsAndSingleEnemies) {
  // The event at pixel (200, 150): eventX = planeX = 320, eventY = 240.
  // P(400, 0; 800) = (-16320, -36480), P(2160, 0; 800) x = 18880;
  // P(800, 1600; 800) = (-8320, -4480), P(1760, .) x = 10880;
  // P(2400, 1200; 800) = (23680, -12480), P(160, .) x = -21120;
  // P(320, 240; 200) = (-3520, -6480); P(1280, 1280; 800) = (1280, -10880).
  struct Case {
    int stage, code;
    std::vector<Obj> objects;
  };
  // Codes 6, 7 and 8 make the same object and differ in its state alone, 0, 1 and 2.
  auto tracker = [](int state) {
    // Centred on the point.
    return Plain(OBJ_PLAYER_TRACKER, 320 - kW / 2, 240 - kH / 2, 800, {{&ObjectSlot::state, state}});
  };
  // Stage 7's low runners keep their own sounds (stage 4's get others).
  const std::vector<std::pair<Field, int>> ownSounds = {{&ObjectSlot::scriptSound, SE_APPEAR_D},
                                                        {&ObjectSlot::fireSound, SE_SHOT_D}};
  // Code 28's three enemies must start with frameBase 0, so the field is named in the expected
  // object to have it compared.
  const std::vector<std::pair<Field, int>> frame0 = {{&ObjectSlot::frameBase, 0}};
  // Each circle follows the enemy made just before it.
  auto circle = [](int x, int y, int parentSlot, int parentType) {
    // The state field holds the slot of the enemy the circle belongs to and subState holds that
    // enemy's type, so the expected slot depends on the order of creation.
    return Plain(OBJ_MAGIC_CIRCLE, x, y, 800,
                 {{&ObjectSlot::state, parentSlot}, {&ObjectSlot::subState, parentType},
                  {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0}, {&ObjectSlot::save2, 1}});
  };
  // The four corners go upper left, lower left, lower right, upper right, since y grows downwards.
  // Each enters script 69 twenty steps after the one before: 0, 20, 40, 60.
  std::vector<Obj> corners;
  const int cornerXY[4][2] = {{-16320, -20480}, {-16320, -4480}, {18880, -4480}, {18880, -20480}};
  for (int i = 0; i < 4; ++i) {
    corners.push_back(One(OBJ_ENEMY_5, cornerXY[i][0], cornerXY[i][1], 800, 69, 20 * i));
    // Enemies and circles alternate from slot 0, so enemy i sits in slot 2 * i and its circle in
    // the slot after it. The third circle therefore names slot 4.
    corners.push_back(circle(cornerXY[i][0], cornerXY[i][1], 2 * i, OBJ_ENEMY_5));
  }
  // The three casters share one point and differ in where they enter script 58: steps 0, 30 and
  // 60.
  std::vector<Obj> casters;
  for (int i = 0; i < 3; ++i) {
    casters.push_back(One(OBJ_ENEMY_1, 1280, -10880, 800, 58, 30 * i,
                          {{&ObjectSlot::guard, GUARD_BOUNCE_BLINK}, {&ObjectSlot::bulletType, OBJ_BULLET_2}}));
    casters.push_back(circle(1280, -10880, 2 * i, OBJ_ENEMY_1));
  }
  // The last two numbers of a Row are the first member's script step and the increase per member.
  // Stage 7 code 14 gives its four enemies steps 20, 50, 80 and 110.
  const Case cases[] = {
      {7, 1, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)}},
      {7, 6, {tracker(0)}},
      {7, 7, {tracker(1)}},
      {7, 8, {tracker(2)}},
      {7, 9, {Plain(OBJ_OBSTACLE_5, 320, kGround, 800)}},
      {7, 11, {One(OBJ_ENEMY_4, 960, 240, 800, 48, 0)}},
      {7, 12, Row(OBJ_ENEMY_4, 3, 16880, -6080, 800, 48, 0, 70)},
      {7, 13, {One(OBJ_ENEMY_4, -16320, -36480, 800, 77, 0), One(OBJ_ENEMY_4, 1280, -36480, 800, 77, 0),
               One(OBJ_ENEMY_4, 18880, -36480, 800, 77, 0)}},
      // Near the player's plane.
      {7, 14, Row(OBJ_ENEMY_4, 4, 2660, 1870, 1, 72, 20, 30)},
      {7, 15, Row(OBJ_ENEMY_4, 4, -100, 1870, 1, 72, 0, 30)},
      {7, 16, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 0, 20)},
      {7, 27, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 60, 20)},
      {7, 18, {One(OBJ_DROPPER_ENEMY, 2660, 1870, 1, 70, 0)}},
      {7, 19, {One(OBJ_ENEMY_1, 320, 240, 800, 66, 0)}},
      {7, 20, Row(OBJ_ENEMY_7, 3, -26320, 1920, 800, 62, 0, 70, ownSounds)},
      {7, 21, Row(OBJ_ENEMY_7, 3, 28880, 1920, 800, 62, 20, 70, ownSounds)},
      {7, 22, {One(OBJ_ENEMY_6, -3520, -6480, 200, 71, 0)}},
      {7, 23, {One(OBJ_ENEMY_6, -3520, -6480, 200, 71, 20)}},
      {7, 24, casters},
      {7, 28, {One(OBJ_ENEMY_7, 1280, -10880, 800, 55, 0, frame0),
               One(OBJ_ENEMY_7, -18320, -10880, 800, 55, 20, frame0),
               One(OBJ_ENEMY_7, 20880, -10880, 800, 55, 40, frame0)}},
      {7, 30, {One(OBJ_ENEMY_4, -8320, -4480, 800, 67, 0)}},
      {7, 31, {One(OBJ_ENEMY_4, 1280, -4480, 800, 67, 20)}},
      {7, 32, {One(OBJ_ENEMY_4, 10880, -4480, 800, 67, 40)}},
      {8, 10, corners},
      {8, 45, {One(OBJ_ENEMY_4, 23680, -12480, 800, 41, 0)}},
      {8, 46, {One(OBJ_ENEMY_4, -21120, -12480, 800, 41, 20)}},
      // In front of the player's plane.
      {8, 47, {One(OBJ_ENEMY_4, 2400, 400, 0, 40, 0)}},
      {8, 48, {One(OBJ_ENEMY_4, 160, 400, 0, 40, 20)}},
  };
  for (const Case& c : cases) {
    ExpectPlainEvent([&] { return Run(c.stage, c.code, 200, 150); }, c.objects,
                     "stage " + std::to_string(c.stage) + " code " + std::to_string(c.code));
  }
}

// The twelve codes are six pairs, and the second of a pair enters 20 steps later. Code 38 is 33 +
// 2 * 2 + 1, so k is 2 and m is 1, and it enters at 3 * 2 + 20 = 26.
TEST_F(Stage0708EventsTest, AfterimageMinionsEnterTheirScriptByCode) {
  // Code 33 + 2k + m enters at 3k + 20m; not projected, at depth 200.
  const int steps[12] = {0, 20, 3, 23, 6, 26, 9, 29, 12, 32, 15, 35};
  for (int code = 33; code <= 44; ++code) {
    SetUp();
    // SetUp puts the stage number back to 7, so it has to be set to 8 again for each code.
    gStageNumber = 8;
    EXPECT_EQ(RunStage08Events(code, 200, 150), -1);
    ExpectObjects({One(OBJ_AFTERIMAGE_MINION, 320, 240, 200, 42, steps[code - 33],
                       {{&ObjectSlot::bulletType, OBJ_BULLET_2},
                        {&ObjectSlot::fireSound, SE_ENEMY_SHOT},
                        {&ObjectSlot::save2, OBJ_ENEMY_5}})},
                  "code " + std::to_string(code));
  }
}

// The pan shift is 760 * 3 / 6 = 380 pixels, or 3040 plane units at 8 to the pixel, so pixel 200
// gives 320 - 3040 = -2720. Codes that keep 320 here must go on ignoring the pan.
TEST_F(Stage0708EventsTest, OnlySomeCodesFollowThePan) {
  // Pan 3 at scroll 6: eventX -2720, planeX 320.
  struct Case {
    int stage, code;
    int x;  // of the first object made
  };
  // The -kW / 2 belongs to the trackers, which are centred on the event point; the shift is
  // applied to the point itself. Stage 7 code 11 triples the unshifted x, giving 960.
  const Case cases[] = {
      {7, 1, -2720},           {7, 9, -2720},      {7, 6, -2720 - kW / 2},
      {8, 6, -2720 - kW / 2},  {7, 11, 3 * 320},   {7, 19, 320},
      {8, 33, 320},            {8, 44, 320},
  };
  for (const Case& c : cases) {
    ExpectFirstXUnderPan([&] { Run(c.stage, c.code, 200, 150); }, c.x,
                         "stage " + std::to_string(c.stage) + " code " + std::to_string(c.code));
  }
}

// Codes 3, 4, 5 and 10 are left out because stage 8 builds its own pieces for them. Code 48
// differs too: it is boss 6's visit in stage 7 and a single enemy in stage 8.
TEST_F(Stage0708EventsTest, StageEightPlaysTheSharedCodesAsStageSeven) {
  for (int code : {1, 2, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 30,
                   31, 32}) {
    // Only the stage 8 run sets the stage number, so the comparison also covers anything in the
    // shared code that looks at it.
    const auto eight = [&] {
      gStageNumber = 8;
      return RunStage08Events(code, 200, 150);
    };
    ExpectSameAs([&] { RunStage07Events(code, 200, 150); }, eight, "code " + std::to_string(code));
  }
}

// Objects already made stay when a later one fails; nothing is rolled back. A chain that pairs
// enemies with circles stops at the first missing piece, so an odd number of free slots ends on an
// enemy with no circle.
TEST_F(Stage0708EventsTest, AFullTableCutsChainsShort) {
  struct Case {
    int stage, code, freeSlots;
    std::vector<int> types;
  };
  const int g = OBJ_OBSTACLE_2;
  const int t = OBJ_OBSTACLE_6;
  const int m = OBJ_MAGIC_CIRCLE;
  const Case cases[] = {
      {7, 2, 1, {g}},
      {7, 3, 2, {g, g}},
      {7, 5, 2, {g, g}},
      {7, 5, 0, {}},
      {8, 4, 3, {t, t, t}},
      {8, 5, 4, {g, g, g, g}},
      {7, 12, 2, {OBJ_ENEMY_4, OBJ_ENEMY_4}},
      {7, 13, 1, {OBJ_ENEMY_4}},
      {7, 24, 3, {OBJ_ENEMY_1, m, OBJ_ENEMY_1}},
      // An enemy without its circle ends the corners.
      {8, 10, 1, {OBJ_ENEMY_5}},
      {8, 10, 3, {OBJ_ENEMY_5, m, OBJ_ENEMY_5}},
      {8, 10, 8, {OBJ_ENEMY_5, m, OBJ_ENEMY_5, m, OBJ_ENEMY_5, m, OBJ_ENEMY_5, m}},
      {8, 33, 0, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    // The table must be filled after SetUp, which would otherwise empty it again and give the
    // event all the room it wants.
    FillTable(c.freeSlots);
    EXPECT_EQ(Run(c.stage, c.code, 200, 150), -1);
    EXPECT_EQ(CreatedTypes(), c.types)
        << "stage " << c.stage << " code " << c.code << " with " << c.freeSlots << " free";
  }
}

// The return value is what separates a visit from a boss fight: the event makes the boss yet
// returns -1, where the first form and boss 7 return their slot.
TEST_F(Stage0708EventsTest, BossSixVisitsWithItsSparksButBeginsNoBossPhase) {
  struct Case {
    int code;
    int attack;
    int x, y;  // of the boss, depth 800
    int step;  // stored, 47 from step + 1
  };
  // Code 48: P(800, 800; 1000) = (-10720, -26080), then 1000 to the left.
  // Code 49: P(800, 800; 800) = (-8320, -20480).
  const Case cases[] = {
      {48, 4, -11720, -26080, 39},
      {49, 5, -8320, -20480, -1},
  };
  // Code 48's x comes from 1280 - 480 * 25 = -10720 at depth 1000, less 1000, which gives -11720.
  // The boss itself is still created at depth 800.
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.code);
    EXPECT_EQ(RunStage07Events(c.code, 200, 150), -1);
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 6);
    EXPECT_EQ(gObjectSlots[kTimerSlot].save2, c.attack);
    std::vector<Obj> want = {Plain(OBJ_BOSS06, c.x, c.y, 800,
                                   {{&ObjectSlot::scriptIndex, 47},
                                    {&ObjectSlot::scriptStep, c.step},
                                    {&ObjectSlot::scriptWait, 1},
                                    {&ObjectSlot::state, 99}})};
    // Four identical sparks are made after the boss and at its position, with the boss's type in
    // subState. The order matters, as the list is compared in the order of creation.
    for (int i = 0; i < 4; ++i) {
      want.push_back(Plain(OBJ_ORBITING_SPARKS, c.x, c.y, 800,
                           {{&ObjectSlot::state, 0}, {&ObjectSlot::subState, OBJ_BOSS06}}));
    }
    ExpectObjects(want, "visit");
    EXPECT_EQ(gStageWork[0], -1);
    EXPECT_EQ(gStageWork[1], -1);
  }
}

TEST_F(Stage0708EventsTest, BossSixVisitWithAFullTable) {
  struct Case {
    int freeSlots;
    int sparks;
    bool boss;
  };
  // One slot goes to the boss before any spark, so three free slots leave room for two of the four
  // sparks.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {3, 2, true}};
  for (int code : {48, 49}) {
    for (const Case& c : cases) {
      SetUp();
      FillTable(c.freeSlots);
      SCOPED_TRACE(std::to_string(code) + " with " + std::to_string(c.freeSlots) + " free");
      EXPECT_EQ(RunStage07Events(code, 200, 150), -1);
      // The attack starts whatever is made.
      EXPECT_EQ(gObjectSlots[kTimerSlot].save2, code == 48 ? 4 : 5);
      std::vector<int> want;
      if (c.boss) want.push_back(OBJ_BOSS06);
      for (int i = 0; i < c.sparks; ++i) want.push_back(OBJ_ORBITING_SPARKS);
      EXPECT_EQ(CreatedTypes(), want);
      // Forgotten once the boss exists, even when a spark failed.
      EXPECT_EQ(gStageWork[0], c.boss ? -1 : 77);
      EXPECT_EQ(gStageWork[1], c.boss ? -1 : 77);
    }
  }
}

// The return value 0 is the slot of the first form. It is made before its satellites, which on an
// empty table take slots 1 and 2.
TEST_F(Stage0708EventsTest, BossSixFirstFormComesWithTwoSatellites) {
  EXPECT_EQ(RunStage07Events(50, 200, 150), 0);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 6);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 0);
  // The satellites keep their creation arguments as offsets.
  ExpectObjects({One(OBJ_BOSS06_FIRST_FORM, 1280, 960, 720, 46, 0),
                 Plain(OBJ_BOSS06_SATELLITE, 0, 0, 0,
                       {{&ObjectSlot::save0, -440}, {&ObjectSlot::save1, 440}, {&ObjectSlot::save2, -2},
                        {&ObjectSlot::mirrored, 0}}),
                 Plain(OBJ_BOSS06_SATELLITE, 0, 0, 0,
                       {{&ObjectSlot::save0, 480}, {&ObjectSlot::save1, 440}, {&ObjectSlot::save2, -2},
                        {&ObjectSlot::mirrored, 1}})},
                "first form");
  // Boss entries 0, 1 and 2 hold slot numbers: the first form, the left satellite, the right one.
  EXPECT_EQ(gBossWork[0][0], 0);
  EXPECT_EQ(gBossWork[0][1], 1);
  EXPECT_EQ(gBossWork[0][2], 2);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

// Unlike a visit, the first form clears the stage entries only when all three objects exist. With
// two free slots the form and the left satellite are made, yet both entries keep 77.
TEST_F(Stage0708EventsTest, BossSixFirstFormWithAFullTable) {
  struct Case {
    int freeSlots;
    int result;           // the first form's slot, or -1
    int left, right;      // gBossWork[0][1], [0][2]
    bool forgotten;       // stage entries 0 and 1 cleared
  };
  // The free slots are the last ones before the timer: 299 - freeSlots on.
  const Case cases[] = {
      {0, -1, -1, -1, false},
      {1, 298, -1, -1, false},
      {2, 297, 298, -1, false},
      {3, 296, 297, 298, true},
  };
  // With three slots free the objects land in 296, 297 and 298, just below the timer at 299. A
  // piece that could not be made leaves -1 in its boss entry.
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    SCOPED_TRACE(c.freeSlots);
    EXPECT_EQ(RunStage07Events(50, 200, 150), c.result);
    EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 0);  // attack 0 started all the same
    EXPECT_EQ(gBossWork[0][0], c.result);
    EXPECT_EQ(gBossWork[0][1], c.left);
    EXPECT_EQ(gBossWork[0][2], c.right);
    EXPECT_EQ(gStageWork[0], c.forgotten ? -1 : 77);
    EXPECT_EQ(gStageWork[1], c.forgotten ? -1 : 77);
  }
}

// The rider is created at the boss's own point and carries 200 and -400 in save0 and save1, with
// the boss's type in subState.
TEST_F(Stage0708EventsTest, BossSevenComesWithItsRiderAndStartsNoAttack) {
  gStageNumber = 8;
  EXPECT_EQ(RunStage08Events(50, 200, 150), 0);
  ExpectObjects({One(OBJ_BOSS07, 1280, 960, 720, 43, 0),
                 Plain(OBJ_ATTACHED_OBJECT, 1280, 960, 720,
                       {{&ObjectSlot::animPeriod, 2}, {&ObjectSlot::state, 0},
                        {&ObjectSlot::subState, OBJ_BOSS07}, {&ObjectSlot::save0, 200},
                        {&ObjectSlot::save1, -400}, {&ObjectSlot::save2, 5}})},
                "boss 7");
  EXPECT_EQ(gBossWork[0][0], 0);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  // Boss 6's events write 6 here. This entry must still read -7 after boss 7 arrives, which shows
  // that no attack was started.
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);

  struct Case {
    int freeSlots;
    int result;
    std::vector<int> types;
  };
  const Case cases[] = {
      {0, -1, {}},
      {1, 298, {OBJ_BOSS07}},  // the boss phase begins without the rider
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    EXPECT_EQ(RunStage08Events(50, 200, 150), c.result) << c.freeSlots;
    EXPECT_EQ(CreatedTypes(), c.types) << c.freeSlots;
    // The stage entries depend on the boss alone: with one free slot the rider is missing, but the
    // entries are cleared to -1 all the same.
    EXPECT_EQ(gStageWork[0], c.result < 0 ? 77 : -1) << c.freeSlots;
  }
}

// Many listed codes return -1 as well, so the return value alone proves nothing; the empty list of
// created objects is the real check. Stage 7's list includes codes such as 10, 33 and 45 that only
// stage 8 answers.
TEST_F(Stage0708EventsTest, UnlistedCodesCreateNothing) {
  struct Case {
    int stage;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {7, {0, 10, 25, 29, 33, 40, 44, 45, 47, 51, 60, -1}},
      {8, {0, 25, 29, 49, 51, 60, -1}},
  };
  for (const Case& c : cases) {
    for (int code : c.codes) {
      SetUp();
      EXPECT_EQ(Run(c.stage, code, 200, 150), -1) << c.stage << " " << code;
      EXPECT_TRUE(Created().empty()) << c.stage << " " << code;
    }
  }
}

}  // namespace
