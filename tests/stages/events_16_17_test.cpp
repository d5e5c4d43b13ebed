// The timeline event scripts of stages 16 and 17: the tall obstacle kept
// above the ground line and the dropping bullet boxed by the sizes of stage
// 16's own sheet, the formations and single enemies with their scripts and
// fields, the codes stage 17 shares with stage 16, the bosses and mid-bosses
// with what rides on them, the two first forms (boss 14's six heads with
// their one random draw each, boss 15's two chains), the horizon picture,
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
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/event_fixture.h"
#include "tests/support/test_support.h"

namespace {

using event_fixture::Field;
using event_fixture::kAny;
using event_fixture::kGround;
using event_fixture::kTimerSlot;
using event_fixture::kW;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;

using Fields = std::vector<std::pair<Field, int>>;

// Base of the tests below, which feed event codes to a stage's script and compare the object
// table, the work entries and the attack timer with literal values. Tests that loop over cases
// call SetUp() again to give each one a fresh start, so whatever a case needs beyond the defaults
// (stage 17, sheet sizes, a filled table) has to be written after that call.
class Stage1617EventsTest : public event_fixture::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    // Written after the base set-up, so nothing there can override these two. Bosses 16 and 17 are
    // expected at this depth of 1000, while bosses 14 and 15 come at 800.
    gFarZ = 1000;
    gStageNumber = 16;
  }
  // Picks the script only: 16 goes to stage 16's function and any other number to stage 17's.
  // gStageNumber is not touched, so a case that wants 17 there must write it itself.
  static int Run(int stage, int code, int x, int y) {
    return stage == 16 ? RunStage16Events(code, x, y) : RunStage17Events(code, x, y);
  }
  // The attack the timer was started on: {boss, attack}, {-7, -7} for none.
  static std::pair<int, int> StartedAttack() {
    return {gObjectSlots[kTimerSlot].save1, gObjectSlots[kTimerSlot].save2};
  }
};

const Fields kBullet2 = {{&ObjectSlot::bulletType, OBJ_BULLET_2}};
const Fields kAnimated = {{&ObjectSlot::animFrames, 2}, {&ObjectSlot::animPeriod, 2}, {&ObjectSlot::animLoop, 1}};

// Takes `a` by value, so the shared constants can be extended without being changed. A field named
// in both lists stays in twice, with a's entry first.
Fields With(Fields a, const Fields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Four at the corners of a rectangle, entering `script` at their own steps.
std::vector<Obj> Corners(int type, const int (&xy)[4][2], const int (&steps)[4], int script, const Fields& f) {
  // Corner i takes steps[i], so the two arrays must be kept in the same order. With `rect` and
  // `loop0` the second object is the lower left corner entering at step 36. The depth is fixed at
  // 800 for all four.
  std::vector<Obj> out;
  for (int i = 0; i < 4; ++i) out.push_back(One(type, xy[i][0], xy[i][1], 800, script, steps[i], f));
  return out;
}

TEST_F(Stage1617EventsTest, StageSixteenSheetSizesPlaceTheTallObstacleAndTheDroppingBullet) {
  // The sizes are asserted before use because every literal position below is worked out from
  // them. If the sheet changes, these lines fail first and tell why the positions no longer fit.
  event_fixture::UseStageSheetSets(16);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_6].height, 944);
  ASSERT_EQ(gImageSets[OBJ_STEERED_BULLET].width, 568);
  ASSERT_EQ(gImageSets[OBJ_STEERED_BULLET].height, 1880);
  struct Case {
    int y;  // event pixel row
    int objectY;
  };
  // eventY 968 + 944 stays above 1920; 976 reaches it exactly and 984
  // would pass it: both stand on the ground line at 1920 - 944.
  const Case cases[] = {{150, 240}, {241, 968}, {242, 976}, {243, 976}, {400, 976}};
  // An event row becomes 8 * y - 960 field units: 150 gives 240, 241 gives 968, and 400 would give
  // 2240 but is held at 976. The sheet sizes are loaded again in each round because SetUp() has
  // just run.
  for (const Case& c : cases) {
    SetUp();
    event_fixture::UseStageSheetSets(16);
    EXPECT_EQ(RunStage16Events(2, 200, c.y), -1);
    ExpectObjects({Plain(OBJ_OBSTACLE_6, 320, c.objectY, 800, kAnimated)}, "row " + std::to_string(c.y));
  }
  // Half its picture left of the plane column, the box the middle three
  // fifths of the picture's width: 568 / 5 = 113, 4 * 568 / 5 = 454.
  SetUp();
  event_fixture::UseStageSheetSets(16);
  gPanSpeedX = 3;  // the bullet keeps to the plane column
  EXPECT_EQ(RunStage16Events(5, 200, 150), -1);
  // The x is 320 - 284 = 36, where 284 is half of 568, and the pan of 3 leaves it there. The hit
  // box is narrowed in width only; in height it covers the whole picture, from 0 to 1880.
  ExpectObjects({One(OBJ_STEERED_BULLET, 320 - 284, -34600, 800, 32, 90,
                     With(kAnimated, {{&ObjectSlot::spriteAngle, 180},
                                      {&ObjectSlot::spriteSpin, 0},
                                      {&ObjectSlot::guard, GUARD_BOUNCE_BLINK},
                                      {&ObjectSlot::hitClass, HIT_CLASS_ENEMY},
                                      {&ObjectSlot::hitShape, HIT_SHAPE_BOX},
                                      {&ObjectSlot::hitX1, 113},
                                      {&ObjectSlot::hitY1, 0},
                                      {&ObjectSlot::hitX2, 454},
                                      {&ObjectSlot::hitY2, 1880}}))},
                "code 5");
}

// Both events run on one table without a reset, so a single list covers the two objects. An
// obstacle's top is 1920 less its height: obstacle 1 fills the full 1920 and starts at 0, obstacle
// 5 with 288 starts at 1632.
TEST_F(Stage1617EventsTest, StageSeventeenObstaclesStandOnTheGroundLine) {
  event_fixture::UseStageSheetSets(17);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_1].height, 1920);
  ASSERT_EQ(gImageSets[OBJ_OBSTACLE_5].height, 288);
  gStageNumber = 17;
  RunStage17Events(1, 200, 150);
  RunStage17Events(2, 200, 150);
  ExpectObjects({Plain(OBJ_OBSTACLE_1, 320, 0, 800), Plain(OBJ_OBSTACLE_5, 320, 1920 - 288, 800)},
                "codes 1 and 2");
}

TEST_F(Stage1617EventsTest, FormationsAndSingleEnemies) {
  // The event at pixel (200, 150): eventX = planeX = 320, eventY = 240.
  // P(px, py; z) = (1280 + (px - 1280) z / 40, 1920 + (py - 1920) z / 40):
  // P(400, 0; 800) = (-16320, -36480), P(2160, 0; 800) x = 18880;
  // P(400, 800; 800) = (-16320, -20480), P(., 1600; 800) y = -4480,
  // P(2160, .) x = 18880; P(320, 240; 200) = (-3520, -6480);
  // P(320, 240; 160) = (-2560, -4800).
  struct Case {
    int stage, code;
    std::vector<Obj> objects;
  };
  // Shared by codes 20 and 21 of both stages, which differ between the stages only in the enemy
  // type.
  const Fields lowRunner = {{&ObjectSlot::bulletType, OBJ_BULLET_2},
                            {&ObjectSlot::scriptSound, SE_APPEAR_G},
                            {&ObjectSlot::fireSound, SE_SHOT_D}};
  // For code 12, the row that starts on the right at x 16880; its counterpart from the left, code
  // 11, carries the bullet field alone.
  const Fields mirrored = With(kBullet2, {{&ObjectSlot::mirrored, 1}});
  const Fields looper = With(kBullet2, {{&ObjectSlot::fireCountdown, 60}});
  const Fields spinner = With(kBullet2, {{&ObjectSlot::animFrames, 1}, {&ObjectSlot::spriteSpin, 330}});
  const Fields tough = {{&ObjectSlot::hitPoints, 3},
                        {&ObjectSlot::maxHitPoints, 3},
                        {&ObjectSlot::hitSound, SE_HIT_NO_DAMAGE},
                        {&ObjectSlot::damageSound, SE_HIT_DAMAGE}};
  // Here the event is expected to leave the bullet type alone, so the value is the one the enemy
  // type starts with: bullet 1 for enemy 3 and bullet 3 for enemy 6. Stage 17's codes 30 and 31
  // differ from its codes 22 and 23 in this field only.
  const Fields factoryBullet3 = {{&ObjectSlot::bulletType, OBJ_BULLET_1}};
  const Fields factoryBullet6 = {{&ObjectSlot::bulletType, OBJ_BULLET_3}};
  // The corners go round the rectangle: upper left, lower left, lower right, upper right. `tall`
  // goes column by column instead and reaches down to the ground line at 1920, so the step arrays
  // of one do not fit the other.
  const int rect[4][2] = {{-16320, -20480}, {-16320, -4480}, {18880, -4480}, {18880, -20480}};
  const int tall[4][2] = {{-16320, -20480}, {-16320, 1920}, {18880, -20480}, {18880, 1920}};
  // Read with the order of `rect`, these put the corners 12 steps apart: upper left 0, upper right
  // 12, lower right 24, lower left 36. `loop1` is the same pattern moved on by 48 steps, so codes
  // 70 and 71 differ in nothing but the entry step.
  const int loop0[4] = {0, 36, 24, 12};
  const int loop1[4] = {48, 84, 72, 60};
  const int tallSteps[4] = {0, 20, 40, 60};
  // Three abreast in the far distance. Pixel column 1280 is the centre of the projection and stays
  // at 1280 at any depth, while 400 and 2160 are spread to -16320 and 18880.
  auto trio = [&](int type) {
    return std::vector<Obj>{One(type, -16320, -36480, 800, 77, 0, kBullet2),
                            One(type, 1280, -36480, 800, 77, 0, kBullet2),
                            One(type, 18880, -36480, 800, 77, 0, kBullet2)};
  };
  const int e1 = OBJ_ENEMY_1, e3 = OBJ_ENEMY_3, e4 = OBJ_ENEMY_4, e6 = OBJ_ENEMY_6, e7 = OBJ_ENEMY_7;
  // Stage 17's codes 13, 16, 17, 20 to 23, 26, 27, 70 and 71 repeat stage 16's rows with another
  // enemy type, which is why they are listed here and not in the test of the shared codes. A
  // change to one of these formations has to be made in both rows.
  const Case cases[] = {
      // Centred on the event column, on the ground line.
      {16, 1, {Plain(OBJ_CRAWLER_SPAWNER, 320 - kW / 2, kGround, 800)}},
      {16, 3, {Plain(OBJ_OBSTACLE_2, 320, 0, 800, kAnimated)}},
      {16, 4, {Plain(OBJ_OBSTACLE_2, 320, 0, 800), Plain(OBJ_OBSTACLE_2, -960, 0, 800),
               Plain(OBJ_OBSTACLE_2, 1600, 0, 800)}},
      {16, 7, {One(e1, 320, 240, 800, 66, 50, kBullet2)}},
      {16, 11, Row(e1, 3, -14320, -6080, 800, 66, 40, 70, kBullet2)},
      {16, 12, Row(e1, 3, 16880, -6080, 800, 66, 20, 70, mirrored)},
      {16, 13, trio(e1)},
      // Eight crossing at depth 1.
      {16, 14, Row(e3, 8, 2660, 1870, 1, 72, 20, 30, kBullet2)},
      {16, 15, Row(e3, 8, -100, 1870, 1, 72, 0, 30, kBullet2)},
      {16, 16, Row(e3, 6, -3520, -6480, 200, 63, 0, 20, kBullet2)},
      {16, 17, Row(e3, 6, -3520, -6480, 200, 63, 20, 20, kBullet2)},
      {16, 19, {One(e1, 320, 240, 800, 66, 0, kBullet2)}},
      {16, 20, Row(e3, 3, -26320, 1920, 800, 62, 0, 70, lowRunner)},
      {16, 21, Row(e3, 3, 28880, 1920, 800, 62, 20, 70, lowRunner)},
      {16, 22, {One(e3, -3520, -6480, 200, 71, 0, kBullet2)}},
      {16, 23, {One(e3, -3520, -6480, 200, 71, 20, kBullet2)}},
      {16, 26, Row(e3, 6, -3520, -6480, 200, 57, 40, 20, kBullet2)},
      {16, 27, Row(e3, 6, -3520, -6480, 200, 57, 60, 20, kBullet2)},
      {16, 49, {One(e7, -11520, -15840, 400, 0, 0), One(e7, -11520, 1920, 400, 0, 0),
                One(e7, 14080, -15840, 400, 0, 0), One(e7, 14080, 1920, 400, 0, 0)}},
      {16, 70, Corners(e3, rect, loop0, 35, looper)},
      {16, 71, Corners(e3, rect, loop1, 35, looper)},
      // Depth 5, in front of the player's plane; 72 and 73 keep the
      // factory's bullet.
      {16, 72, {One(e3, 1280, 1600, 5, 34, 20, factoryBullet3)}},
      {16, 73, {One(e3, 1280, 1600, 5, 34, 30, factoryBullet3)}},
      {16, 74, {One(e3, 320, 240, 5, 33, 0, kBullet2)}},
      {16, 75, {One(e3, 320, 240, 5, 33, 10, kBullet2)}},
      {16, 76, {One(e3, 320, 240, 5, 33, 20, kBullet2)}},
      {16, 77, {One(e3, 320, 240, 5, 33, 30, kBullet2)}},
      {17, 5, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)}},
      // Twice stage 16's spacing.
      {17, 8, {Plain(OBJ_OBSTACLE_2, 320, 0, 800), Plain(OBJ_OBSTACLE_2, -2240, 0, 800),
               Plain(OBJ_OBSTACLE_2, 2880, 0, 800)}},
      {17, 13, trio(e4)},
      {17, 16, Row(e6, 6, -3520, -6480, 200, 63, 0, 20, kBullet2)},
      {17, 17, Row(e6, 6, -3520, -6480, 200, 63, 20, 20, kBullet2)},
      {17, 20, Row(e7, 3, -26320, 1920, 800, 62, 0, 70, lowRunner)},
      {17, 21, Row(e7, 3, 28880, 1920, 800, 62, 20, 70, lowRunner)},
      {17, 22, {One(e6, -3520, -6480, 200, 71, 0, kBullet2)}},
      {17, 23, {One(e6, -3520, -6480, 200, 71, 20, kBullet2)}},
      {17, 26, Row(e6, 6, -3520, -6480, 200, 57, 40, 20, kBullet2)},
      {17, 27, Row(e6, 6, -3520, -6480, 200, 57, 60, 20, kBullet2)},
      {17, 28, {One(e6, -3520, -6480, 200, 76, 60, With(spinner, {{&ObjectSlot::frameBase, 0}}))}},
      {17, 29, {One(e6, -2560, -4800, 160, 76, 40, spinner)}},
      {17, 30, {One(e6, -3520, -6480, 200, 71, 0, factoryBullet6)}},
      {17, 31, {One(e6, -3520, -6480, 200, 71, 20, factoryBullet6)}},
      {17, 32, Corners(e4, tall, tallSteps, 13, tough)},
      // Low fliers at gLowFlightY[3].
      {17, 33, {One(e4, -26320, -5500, 800, 79, 0)}},
      {17, 34, {One(e4, 28880, -5500, 800, 79, 20)}},
      {17, 35, {One(e4, -26320, -5500, 800, 79, 40)}},
      {17, 36, {One(e4, 28880, -5500, 800, 79, 70)}},
      {17, 70, Corners(e4, rect, loop0, 35, looper)},
      {17, 71, Corners(e4, rect, loop1, 35, looper)},
  };
  for (const Case& c : cases) {
    SetUp();
    gStageNumber = c.stage;
    EXPECT_EQ(Run(c.stage, c.code, 200, 150), -1);
    ExpectObjects(c.objects, "stage " + std::to_string(c.stage) + " code " + std::to_string(c.code));
    // 77 is what this entry holds as long as no event has written it; the boss events put -1
    // there. Finding it unchanged shows that an ordinary formation does not begin a boss phase.
    EXPECT_EQ(gStageWork[0], 77);
    EXPECT_EQ(StartedAttack(), std::make_pair(-7, -7));  // no boss attack
  }
}

TEST_F(Stage1617EventsTest, OnlyTheGroundObjectsFollowThePan) {
  // Pan 3 at scroll 6: eventX -2720, planeX 320.
  struct Case {
    int stage, code;
    int x;  // of the first object made
  };
  // Codes 1 and 5 are both shifted left by half a picture, but from different columns: the spawner
  // from the panned event column, the bullet from the plane column. The half width is kW / 2 here
  // and not 284, because this test does not load stage 16's sheet.
  const Case cases[] = {
      {16, 1, -2720 - kW / 2}, {16, 2, -2720}, {16, 3, -2720}, {16, 4, -2720}, {17, 1, -2720},
      {17, 5, -2720},          {17, 8, -2720}, {16, 7, 320},   {16, 19, 320},  {16, 74, 320},
      {16, 5, 320 - kW / 2},
  };
  for (const Case& c : cases) {
    ExpectFirstXUnderPan([&] { Run(c.stage, c.code, 200, 150); }, c.x,
                         "stage " + std::to_string(c.stage) + " code " + std::to_string(c.code));
  }
}

TEST_F(Stage1617EventsTest, StageSeventeenPlaysTheSharedCodesAsStageSixteen) {
  // Each code runs once through either script at the same pixel and the results are compared with
  // each other, so no expected positions are needed here. Stage 16's rows in the tables above pin
  // the values themselves. The stage number is set inside the lambda so that it applies to the
  // second run only.
  for (int code : {3, 4, 7, 11, 12, 14, 15, 19, 49, 72, 73, 74, 75, 76, 77}) {
    const auto seventeen = [&] {
      gStageNumber = 17;
      return RunStage17Events(code, 210, 140);
    };
    ExpectSameAs([&] { RunStage16Events(code, 210, 140); }, seventeen,
                 "code " + std::to_string(code));
  }
}

TEST_F(Stage1617EventsTest, AFullTableCutsChainsShort) {
  // `types` lists what the event still manages to make, in order. Code 14 wants eight enemies, so
  // with five free slots five come; with none free the list is empty.
  struct Case {
    int stage, code, freeSlots;
    std::vector<int> types;
  };
  const int g = OBJ_OBSTACLE_2;
  const Case cases[] = {
      {16, 4, 2, {g, g}},
      {17, 8, 2, {g, g}},
      {17, 8, 0, {}},
      {16, 13, 2, {OBJ_ENEMY_1, OBJ_ENEMY_1}},
      {16, 14, 5, std::vector<int>(5, OBJ_ENEMY_3)},
      {16, 16, 3, std::vector<int>(3, OBJ_ENEMY_3)},
      {16, 49, 2, {OBJ_ENEMY_7, OBJ_ENEMY_7}},
      {16, 70, 3, std::vector<int>(3, OBJ_ENEMY_3)},
      {17, 32, 1, {OBJ_ENEMY_4}},
      {17, 71, 2, {OBJ_ENEMY_4, OBJ_ENEMY_4}},
  };
  // The table is filled after SetUp(), which would otherwise undo it. The event returns -1 whether
  // its formation is whole or cut short, so only the created objects tell the difference.
  for (const Case& c : cases) {
    SetUp();
    gStageNumber = c.stage;
    FillTable(c.freeSlots);
    EXPECT_EQ(Run(c.stage, c.code, 200, 150), -1);
    EXPECT_EQ(CreatedTypes(), c.types) << "stage " << c.stage << " code " << c.code;
  }
}

// ---------------------------------------------------------------- bosses

TEST_F(Stage1617EventsTest, BossFourteenComesWithItsRiderAndStartsNoAttack) {
  const int boss = RunStage16Events(50, 200, 150);
  ASSERT_GE(boss, 0);
  // The rider is tied to its boss by slot number and type, held in `state` and `subState`, and
  // starts 80 nearer than the boss: 720 against 800.
  ExpectObjects({One(OBJ_BOSS14, 1280, 960, 800, 17, 0),
                 Plain(OBJ_ATTACHED_OBJECT, 1280, 960, 720,
                       {{&ObjectSlot::animPeriod, 2}, {&ObjectSlot::state, boss},
                        {&ObjectSlot::subState, OBJ_BOSS14}, {&ObjectSlot::save0, 0},
                        {&ObjectSlot::save1, -400}, {&ObjectSlot::save2, 0}})},
                "code 50");
  EXPECT_EQ(gBossWork[0][0], boss);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(StartedAttack(), std::make_pair(-7, -7));

  // Without room for the rider the boss still comes; the attack entries stay.
  SetUp();
  // One free slot goes to the boss, leaving none for the rider. The entries keep their 77, so they
  // are cleared only once the rider has been made, unlike boss 16's below.
  FillTable(1);
  const int alone = RunStage16Events(50, 200, 150);
  EXPECT_GE(alone, 0);
  EXPECT_EQ(CreatedTypes(), std::vector<int>{OBJ_BOSS14});
  EXPECT_EQ(gStageWork[0], 77);
  SetUp();
  FillTable(0);
  EXPECT_EQ(RunStage16Events(50, 200, 150), -1);
  EXPECT_EQ(gBossWork[0][0], -1);
}

TEST_F(Stage1617EventsTest, BossSixteenComesFromTheFarRightWithItsFadingPart) {
  const int boss = RunStage16Events(52, 200, 150);
  ASSERT_GE(boss, 0);
  // Boss and part share the depth of 1000, and the part sits 160 above the boss: 800 against 960.
  // The part's slot is also recorded, next to the boss's own in gBossWork[0].
  ExpectObjects({One(OBJ_BOSS16, 20480, 960, 1000, 16, 0),
                 Plain(OBJ_FADING_ATTACHED_PART, 20480, 800, 1000,
                       {{&ObjectSlot::state, boss}, {&ObjectSlot::subState, OBJ_BOSS16},
                        {&ObjectSlot::alpha, 200}, {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0},
                        {&ObjectSlot::save2, 1}})},
                "code 52");
  EXPECT_EQ(gBossWork[0][0], boss);
  EXPECT_EQ(gBossWork[0][1], Created()[1]);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(StartedAttack(), std::make_pair(-7, -7));

  // The attack entries are forgotten even without the part.
  SetUp();
  FillTable(1);
  EXPECT_GE(RunStage16Events(52, 200, 150), 0);
  EXPECT_EQ(CreatedTypes(), std::vector<int>{OBJ_BOSS16});
  EXPECT_EQ(gBossWork[0][1], -1);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

TEST_F(Stage1617EventsTest, BossFifteenAndBossSeventeen) {
  gStageNumber = 17;
  const int fifteen = RunStage17Events(50, 200, 150);
  ASSERT_GE(fifteen, 0);
  ExpectObjects({One(OBJ_BOSS15, 1280, 960, 800, 15, 0)}, "code 50");
  EXPECT_EQ(gBossWork[0][0], fifteen);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
  EXPECT_EQ(StartedAttack(), std::make_pair(-7, -7));

  // Boss 17 at the far limit with its attack 4 started first and its magic
  // circle at the spawn depth.
  SetUp();
  gStageNumber = 17;
  const int seventeen = RunStage17Events(52, 200, 150);
  ASSERT_GE(seventeen, 0);
  // The circle does not follow the boss to the far limit: it is made at 800 while the boss stands
  // at 1000. Its `state` holds the boss's slot, so the boss has to be made first.
  ExpectObjects({One(OBJ_BOSS17, 1280, 960, 1000, 14, 80, {{&ObjectSlot::state, 50}}),
                 Plain(OBJ_MAGIC_CIRCLE, 1280, 960, 800,
                       {{&ObjectSlot::state, seventeen}, {&ObjectSlot::subState, OBJ_BOSS17},
                        {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0}, {&ObjectSlot::save2, 1}})},
                "code 52");
  EXPECT_EQ(gBossWork[0][0], seventeen);
  // Boss 17 clears three entries where bosses 14, 15 and 16 are checked for two. The third one is
  // used below to tell whether the clearing was reached.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gStageWork[i], -1) << i;
  EXPECT_EQ(StartedAttack(), std::make_pair(17, 4));

  // Without its circle the boss comes but the entries stay; without the
  // boss the attack is still started.
  SetUp();
  gStageNumber = 17;
  FillTable(1);
  EXPECT_GE(RunStage17Events(52, 200, 150), 0);
  EXPECT_EQ(gStageWork[2], 77);
  SetUp();
  gStageNumber = 17;
  FillTable(0);
  EXPECT_EQ(RunStage17Events(52, 200, 150), -1);
  // The timer already runs although no boss came, so a caller cannot take a started attack as a
  // sign that the boss exists; the result of -1 is what tells. The table is still full for the
  // code 50 call that follows.
  EXPECT_EQ(StartedAttack(), std::make_pair(17, 4));
  EXPECT_EQ(RunStage17Events(50, 200, 150), -1);
}

// The picture's slot goes to gStageWork[3], apart from the entries the boss events clear, and the
// event returns -1 even on success. A caller therefore learns the slot from that entry and not
// from the result.
TEST_F(Stage1617EventsTest, TheHorizonPictureIsRecordedAndBeginsNoBossPhase) {
  gStageNumber = 17;
  EXPECT_EQ(RunStage17Events(53, 200, 150), -1);
  // x and y of the event play no part.
  ExpectObjects({One(OBJ_HORIZON_PICTURE, 480, -1920, 0, 15, 90)}, "code 53");
  const int first = Created()[0];
  EXPECT_EQ(gStageWork[3], first);
  EXPECT_EQ(RunStage17Events(53, 0, 0), -1);
  ASSERT_EQ(Created().size(), 2u);
  EXPECT_EQ(gStageWork[3], Created()[1]);  // the newest one
  EXPECT_EQ(gStageWork[0], 77);
  SetUp();
  FillTable(0);
  // A value of its own is put in first, so that a failed creation which wrote -1 over the entry
  // would show up. The earlier picture's number has to survive.
  gStageWork[3] = 5;
  EXPECT_EQ(RunStage17Events(53, 200, 150), -1);
  EXPECT_EQ(gStageWork[3], 5);
}

// ---------------------------------------------------------------- first forms

TEST_F(Stage1617EventsTest, BossFourteenFirstFormDrawsOneNumberPerHeadBetweenHeadAndNeck) {
  event_fixture::UseStageSheetSets(16);
  const ImageSet& set = gImageSets[OBJ_BOSS14_FIRST_FORM];
  const ImageSetVariant head = ImageSetVariantOf(set, 0), body = ImageSetVariantOf(set, 1),
                        link = ImageSetVariantOf(set, 2);
  ASSERT_EQ(std::make_pair(head.width, head.height), std::make_pair(568, 896));
  ASSERT_EQ(std::make_pair(body.width, body.height), std::make_pair(1784, 1352));
  ASSERT_EQ(std::make_pair(link.width, link.height), std::make_pair(568, 896));
  // The six numbers are drawn once ahead of time, then the same seed is set again so that the
  // event draws the same ones. The draw counter is read after reseeding; a difference of exactly 6
  // shows that neither the body nor the links draw anything.
  SeedRandom(1416);
  int expected[6];
  for (int& v : expected) v = GetRandomUpTo(120);
  SeedRandom(1416);
  const uint64_t before = GetRandomPosition().draws;

  const int bodySlot = RunStage16Events(51, 200, 150);
  ASSERT_GE(bodySlot, 0);
  EXPECT_EQ(GetRandomPosition().draws - before, 6u);
  EXPECT_EQ(StartedAttack(), std::make_pair(14, 0));
  // The pieces are centred by half their own size: the body at 1280 - 892 = 388, heads and links
  // at 996, 512. The body's 42 hit points are one for each part hung on it, 6 heads and 6 * 6
  // links.
  std::vector<Obj> want = {
      Plain(OBJ_BOSS14_FIRST_FORM, 1280 - 892, -15360, 100,
            {{&ObjectSlot::subState, 10}, {&ObjectSlot::frameBase, 10}, {&ObjectSlot::velY, 80},
             {&ObjectSlot::scoreValue, 10000}, {&ObjectSlot::hitPoints, 42}, {&ObjectSlot::maxHitPoints, 42}})};
  // The list follows the order of creation: the body, then each head directly followed by its six
  // links. Head a is therefore made[1 + 7 * a] and its link j comes j places later, which is also
  // how the gBossWork rows are checked below.
  for (int a = 0; a < 6; ++a) {
    want.push_back(Plain(OBJ_BOSS14_FIRST_FORM, 1280 - 284, 960 - 448, 800,
                         {{&ObjectSlot::subState, 0}, {&ObjectSlot::frameBase, 0},
                          {&ObjectSlot::guard, GUARD_BOUNCE_BLINK}, {&ObjectSlot::state, a},
                          {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0}, {&ObjectSlot::save2, -7},
                          {&ObjectSlot::hitX1, 0}, {&ObjectSlot::hitY1, 0}, {&ObjectSlot::hitX2, 568},
                          {&ObjectSlot::hitY2, 896}, {&ObjectSlot::stateTimer, -120},
                          {&ObjectSlot::frameCount, expected[a]}}));
    for (int j = 0; j < 6; ++j) {
      want.push_back(Plain(OBJ_BOSS14_FIRST_FORM, 1280 - 284, 960 - 448, 800,
                           {{&ObjectSlot::subState, 20}, {&ObjectSlot::frameBase, 20},
                            {&ObjectSlot::state, a}, {&ObjectSlot::stateTimer, j + 1}}));
    }
  }
  ExpectObjects(want, "code 51");
  const std::vector<int> made = Created();
  EXPECT_EQ(gBossWork[0][0], bodySlot);
  for (int a = 0; a < 6; ++a) {
    for (int j = 0; j <= 6; ++j) EXPECT_EQ(gBossWork[1 + a][j], made[1 + 7 * a + j]) << a << " " << j;
  }
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

TEST_F(Stage1617EventsTest, BossFourteenFirstFormWithAFullTable) {
  event_fixture::UseStageSheetSets(16);
  struct Case {
    int freeSlots;
    unsigned draws;      // one per head made
    int bodyHitPoints;   // the heads and links that came
    std::vector<int> rowLengths;  // parts made per neck row, rows 1..6
  };
  // Take 16 free slots: the body uses one, two heads with six links use 14, and the last goes to
  // the third head. That makes 3 draws and 15 hit points. The third draw happens although no link
  // follows, so the number is drawn before the neck is built.
  const Case cases[] = {
      {0, 0, 0, {}},
      // The body alone goes at its first update.
      {1, 0, 0, {0, 0, 0, 0, 0, 0}},
      // A head and three links; the second head fails and ends the arms.
      {5, 1, 4, {4, 0, 0, 0, 0, 0}},
      // Two whole necks and a head without links.
      {16, 3, 15, {7, 7, 1, 0, 0, 0}},
      {43, 6, 42, {7, 7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    SetUp();
    event_fixture::UseStageSheetSets(16);
    FillTable(c.freeSlots);
    SeedRandom(3);
    const uint64_t before = GetRandomPosition().draws;
    const int body = RunStage16Events(51, 200, 150);
    const std::string what = std::to_string(c.freeSlots) + " free";
    EXPECT_EQ(GetRandomPosition().draws - before, c.draws) << what;
    EXPECT_EQ(StartedAttack(), std::make_pair(14, 0)) << what;
    // Attack 0 is expected even here, because it is started before the body is made. The loop has
    // to leave before the checks below, which would index the object table with -1.
    if (c.freeSlots == 0) {
      EXPECT_EQ(body, -1);
      EXPECT_EQ(gStageWork[0], 77);
      continue;
    }
    ASSERT_GE(body, 0) << what;
    EXPECT_EQ(gObjectSlots[body].hitPoints, c.bodyHitPoints) << what;
    // The maximum stays at 42 however many parts came, while hitPoints counts the real ones; with
    // the body alone it is 0 of 42.
    EXPECT_EQ(gObjectSlots[body].maxHitPoints, 42) << what;
    for (int a = 0; a < 6; ++a) {
      // Counts the filled entries of a neck row up to the first negative one. The bound is tested
      // before the entry is read, so a complete row stops at 7 and does not run on into the next.
      int n = 0;
      while (n <= 6 && gBossWork[1 + a][n] >= 0) ++n;
      EXPECT_EQ(n, c.rowLengths[a]) << what << " row " << a + 1;
    }
    EXPECT_EQ(gStageWork[0], -1) << what;
  }
}

TEST_F(Stage1617EventsTest, BossFifteenFirstFormIsTwoChainsOfTen) {
  gStageNumber = 17;
  const int head = RunStage17Events(51, 200, 150);
  EXPECT_EQ(StartedAttack(), std::make_pair(15, 0));
  const std::vector<int> made = Created();
  ASSERT_EQ(made.size(), 20u);
  const int headA = made[0];
  const int headB = made[10];
  EXPECT_EQ(head, headB);  // the second chain's head, not the first's
  std::vector<Obj> want;
  // Builds the expected objects of one chain. `headFrame` is checked for the second chain only;
  // for the first one the argument is not used.
  auto chain = [&](int headSlot, int step, int headFrame, int followerFrame, bool second) {
    Fields headFields = {{&ObjectSlot::guard, GUARD_NONE}};
    if (second) {
      headFields.push_back({&ObjectSlot::frameBase, headFrame});
      headFields.push_back({&ObjectSlot::frameCount, 40});
    }
    want.push_back(One(OBJ_BOSS15_FIRST_FORM, 1280, 960, 800, 61, step, headFields));
    for (int k = 1; k <= 9; ++k) {
      // Each follower names the piece ahead of it in save2 and the head in save0. In the second
      // chain, which begins at made[10], follower 1 points to the head and follower 2 to made[11].
      const int before = k == 1 ? headSlot : made[(second ? 10 : 0) + k - 1];
      // Written out in full and not through One, because the seventh value grows along the chain:
      // 4 for the first follower, 28 for the ninth. All pieces start on the same spot.
      want.push_back({OBJ_BOSS15_FIRST_FORM, 1280, 960, 800, 61, step - 1, 3 * k + 1,
                      {{&ObjectSlot::state, 1}, {&ObjectSlot::frameBase, followerFrame},
                       {&ObjectSlot::save2, before}, {&ObjectSlot::save0, headSlot}}});
    }
  };
  chain(headA, 30, 0, 2, false);
  chain(headB, 60, 1, 3, true);
  ExpectObjects(want, "code 51");
  EXPECT_EQ(gBossWork[0][0], headA);
  EXPECT_EQ(gBossWork[0][1], headB);
  EXPECT_EQ(gBossWork[0][2], 2);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);

  struct Case {
    int freeSlots;
    int made;
    bool second;  // head B returned, the chain count written
  };
  // The second head decides the outcome. With 10 slots the first chain is complete but head B
  // fails, so head A is returned and the entries stay as they were. With 11 head B exists, and it
  // is returned and the count of 2 written even though it has no followers yet.
  const Case cases[] = {{0, 0, false}, {1, 1, false}, {10, 10, false}, {11, 11, true}, {15, 15, true}};
  for (const Case& c : cases) {
    SetUp();
    gStageNumber = 17;
    FillTable(c.freeSlots);
    const int r = RunStage17Events(51, 200, 150);
    const std::vector<int> got = Created();
    const std::string what = std::to_string(c.freeSlots) + " free";
    ASSERT_EQ(static_cast<int>(got.size()), c.made) << what;
    EXPECT_EQ(StartedAttack(), std::make_pair(15, 0)) << what;
    if (c.made == 0) {
      EXPECT_EQ(r, -1) << what;
      continue;
    }
    EXPECT_EQ(r, c.second ? got[10] : got[0]) << what;
    EXPECT_EQ(gBossWork[0][2], c.second ? 2 : -1) << what;
    EXPECT_EQ(gStageWork[0], c.second ? -1 : 77) << what;
  }
}

// ---------------------------------------------------------------- the rest

TEST_F(Stage1617EventsTest, UnlistedCodesCreateNothing) {
  // The two lists differ because some codes belong to one stage only: 8, 28, 35 and 53 do nothing
  // in stage 16 but make objects in stage 17. When a stage gains a code, take it out of that
  // stage's list here.
  const std::vector<int> quiet16 = {0, 6, 8, 9, 10, 18, 24, 25, 28, 35, 48, 53, 60, 69, 78, 99};
  const std::vector<int> quiet17 = {0, 6, 9, 10, 18, 24, 25, 37, 48, 54, 69, 78, 99};
  for (int stage : {16, 17}) {
    for (int code : stage == 16 ? quiet16 : quiet17) {
      SetUp();
      gStageNumber = stage;
      EXPECT_EQ(Run(stage, code, 200, 150), -1) << stage << " " << code;
      EXPECT_TRUE(Created().empty()) << stage << " " << code;
    }
  }
}

}  // namespace
