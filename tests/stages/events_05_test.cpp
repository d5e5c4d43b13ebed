// The timeline event script of stage 5: the walls built from the sprite
// widths, the formations it shares with stage 4, the circled enemies, the
// boss group with its arm links and the slot exchange that puts the carrier
// before the boss, and how a full object table cuts every piece short.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "actors/services.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "stages/services.h"
#include "tests/support/event_fixture.h"
#include "tests/support/test_support.h"

namespace {

using event_fixture::Field;
using event_fixture::kH;
using event_fixture::kTimerSlot;
using event_fixture::kW;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;

// Ground obstacles 512 wide and pillars 256 wide: half width 256, row step
// 3024; the other sets are 165 x 97.
// The pillar columns these widths give.
constexpr int kColC = 232, kColR1 = 3256, kColL1 = -2792, kColR2 = 6280, kColL2 = -5816;
constexpr int kColD = 744, kColD1 = 3768;
constexpr int kUpper = 184, kLower = 960;

class Stage05EventsTest : public event_fixture::EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    gImageSets[OBJ_OBSTACLE_2].width = 512;
    gImageSets[OBJ_OBSTACLE_7].width = 256;
    gStageNumber = 5;
  }
};

// The ground row at these widths: the first two on one spot.
std::vector<Obj> GroundRow() {
  std::vector<Obj> out;
  for (int x : {-6304, -6304, -3280, -256, 2768, 5792, 8816}) out.push_back(Plain(OBJ_OBSTACLE_2, x, 0, 800));
  return out;
}

// Pillars of a run: `count` at one height from x, 256 apart.
std::vector<Obj> PillarRun(int x, int y, int count, int type = OBJ_OBSTACLE_7) {
  std::vector<Obj> out;
  for (int i = 0; i < count; ++i) out.push_back(Plain(type, x + 256 * i, y, 800));
  return out;
}

// `count` column pairs from x, 256 apart, upper pillar first.
std::vector<Obj> Pairs(int x, int count, int type = OBJ_OBSTACLE_7,
                       std::vector<std::pair<Field, int>> fields = {}) {
  std::vector<Obj> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(Plain(type, x + 256 * i, kUpper, 800, fields));
    out.push_back(Plain(type, x + 256 * i, kLower, 800, fields));
  }
  return out;
}

std::vector<Obj> Join(std::initializer_list<std::vector<Obj>> parts) {
  std::vector<Obj> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(Stage05EventsTest, WallsStandWhereTheSpriteWidthsPutThem) {
  struct Case {
    int code;
    std::vector<Obj> objects;
  };
  const std::vector<std::pair<Field, int>> script69 = {
      {&ObjectSlot::scriptIndex, 50}, {&ObjectSlot::scriptStep, 9}, {&ObjectSlot::scriptWait, 1}};
  const std::vector<std::pair<Field, int>> script70 = {
      {&ObjectSlot::scriptIndex, 50}, {&ObjectSlot::scriptStep, -1}, {&ObjectSlot::scriptWait, 1}};
  const Case cases[] = {
      {5, GroundRow()},
      // Pairs(2) after a pair: four pairs in all.
      {6, Join({GroundRow(), Pairs(kColC, 4), Pairs(kColR2, 4), Pairs(kColL2, 4)})},
      {7, Join({GroundRow(), Pairs(kColR1, 4), Pairs(kColR2, 4)})},
      {8, Join({GroundRow(), Pairs(kColL1, 4), Pairs(kColL2, 4)})},
      {9, Join({GroundRow(), Pairs(kColD, 2), Pairs(kColD1, 2)})},
      {10, Join({GroundRow(), Pairs(kColC, 2), Pairs(kColL1, 2)})},
      // Run(2) after a pillar: four pillars in all.
      {41, Join({GroundRow(), PillarRun(kColL1, kUpper, 4), PillarRun(kColR1, kUpper, 4)})},
      {42, Join({GroundRow(), PillarRun(kColL1, kLower, 4), PillarRun(kColR1, kLower, 4)})},
      {43, Join({GroundRow(), PillarRun(kColR2, kUpper, 4), PillarRun(kColC, kUpper, 4)})},
      {44, Join({GroundRow(), PillarRun(kColL2, kLower, 4), PillarRun(kColC, kLower, 4)})},
      {45, Join({GroundRow(), PillarRun(kColR1, kUpper, 4), PillarRun(kColL1, kLower, 4)})},
      {46, Join({GroundRow(), PillarRun(kColL1, kUpper, 4), PillarRun(kColR1, kLower, 4)})},
      {47, Join({GroundRow(), PillarRun(kColC, kUpper, 4), PillarRun(kColR1, kUpper, 4), Pairs(kColR2, 4)})},
      {48, Join({GroundRow(), PillarRun(kColC, kLower, 4), PillarRun(kColL1, kLower, 4), Pairs(kColL2, 4)})},
      {69, Join({GroundRow(), Pairs(kColD, 2, OBJ_STATIC_OBSTACLE, script69),
                 Pairs(kColD1, 2, OBJ_STATIC_OBSTACLE, script69)})},
      {70, Join({GroundRow(), Pairs(kColC, 2, OBJ_STATIC_OBSTACLE, script70),
                 Pairs(kColL1, 2, OBJ_STATIC_OBSTACLE, script70)})},
      // Code 2's pair; codes 3 and 4 add twelve pillars from 256 - 2584.
      {2, {{OBJ_OBSTACLE_2, -2816, 0, 800}, {OBJ_OBSTACLE_2, 5376, 0, 800}}},
      {3, Join({{{OBJ_OBSTACLE_2, -2816, 0, 800}, {OBJ_OBSTACLE_2, 5376, 0, 800}},
                PillarRun(-2328, kLower, 12)})},
      {4, Join({{{OBJ_OBSTACLE_2, -2816, 0, 800}, {OBJ_OBSTACLE_2, 5376, 0, 800}},
                PillarRun(-2328, kUpper, 12)})},
      {1, {{OBJ_OBSTACLE_2, 320, 0, 800}}},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(RunStage05Events(c.code, 200, 150), -1) << c.code;
    ExpectObjects(c.objects, "code " + std::to_string(c.code));
    EXPECT_EQ(gStageWork[0], 77) << c.code;
  }
}

TEST_F(Stage05EventsTest, WallsFollowOtherSpriteWidths) {
  // Odd widths: half width truncates, columns move with both widths.
  gImageSets[OBJ_OBSTACLE_2].width = 301;  // half 150, row step 2813
  gImageSets[OBJ_OBSTACLE_7].width = 100;
  RunStage05Events(9, 0, 0);
  // colC = 126, colD = 326, colD1 = 3139; the row starts at -150 - 5626.
  ExpectObjects({{OBJ_OBSTACLE_2, -5776, 0, 800}, {OBJ_OBSTACLE_2, -5776, 0, 800},
                 {OBJ_OBSTACLE_2, -2963, 0, 800}, {OBJ_OBSTACLE_2, -150, 0, 800},
                 {OBJ_OBSTACLE_2, 2663, 0, 800}, {OBJ_OBSTACLE_2, 5476, 0, 800},
                 {OBJ_OBSTACLE_2, 8289, 0, 800},
                 {OBJ_OBSTACLE_7, 326, kUpper, 800}, {OBJ_OBSTACLE_7, 326, kLower, 800},
                 {OBJ_OBSTACLE_7, 426, kUpper, 800}, {OBJ_OBSTACLE_7, 426, kLower, 800},
                 {OBJ_OBSTACLE_7, 3139, kUpper, 800}, {OBJ_OBSTACLE_7, 3139, kLower, 800},
                 {OBJ_OBSTACLE_7, 3239, kUpper, 800}, {OBJ_OBSTACLE_7, 3239, kLower, 800}},
                "widths 301 and 100");
}

TEST_F(Stage05EventsTest, AFullTableCutsWallsShort) {
  struct Case {
    int code, freeSlots;
    std::vector<int> types;
  };
  const int g = OBJ_OBSTACLE_2;
  const int p = OBJ_OBSTACLE_7;
  const Case cases[] = {
      // No ground row: nothing else either.
      {9, 0, {}},
      {41, 0, {}},
      // A ground row cut short; the pillars find no room.
      {9, 3, {g, g, g}},
      // The row and one upper pillar: its lower partner fails, nothing follows.
      {9, 8, {g, g, g, g, g, g, g, p}},
      {41, 9, {g, g, g, g, g, g, g, p, p}},
      // Code 3 without room for its second ground obstacle makes no pillars.
      {3, 1, {g}},
      {3, 2, {g, g}},
      {3, 7, {g, g, p, p, p, p, p}},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    EXPECT_EQ(RunStage05Events(c.code, 200, 150), -1);
    EXPECT_EQ(CreatedTypes(), c.types) << "code " << c.code << " with " << c.freeSlots << " free";
  }
}

TEST_F(Stage05EventsTest, SharedCodesBuildWhatStageFourBuilds) {
  for (int code : {11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 49}) {
    const auto four = [&] {
      gStageNumber = 4;
      RunStageEvents01To04(4, code, 200, 150);
    };
    ExpectSameAs(
        four, [&] { return RunStage05Events(code, 200, 150); }, "code " + std::to_string(code));
  }
}

TEST_F(Stage05EventsTest, FormationsAndCircledEnemies) {
  // The event at pixel (200, 150): planeX 320, eventY 240;
  // P(320, 240; 200) = (-3520, -6480); P(1280, 1280; 800) = (1280, -10880);
  // P(300, 1280; 800) x = -18320, P(2260, .) x = 20880; P(0, 0; 800) = (-24320, -36480).
  struct Case {
    int code;
    std::vector<Obj> objects;
  };
  const std::vector<std::pair<Field, int>> caster = {
      {&ObjectSlot::guard, GUARD_BOUNCE_BLINK}, {&ObjectSlot::animFrame, 0},
      {&ObjectSlot::animFrames, 1},             {&ObjectSlot::bulletType, OBJ_BULLET_2},
      {&ObjectSlot::hitSound, 11},              {&ObjectSlot::damageSound, -1},
      {&ObjectSlot::scriptSound, 25},           {&ObjectSlot::fireSound, 26}};
  // Each circle follows the object made just before it, one depth unit behind.
  auto circle = [](int x, int y, int parentSlot, int parentType) {
    return Plain(OBJ_MAGIC_CIRCLE, x, y, 800,
                 {{&ObjectSlot::state, parentSlot}, {&ObjectSlot::subState, parentType},
                  {&ObjectSlot::save0, 0}, {&ObjectSlot::save1, 0}, {&ObjectSlot::save2, 1}});
  };
  std::vector<Obj> casters;
  for (int i = 0; i < 3; ++i) {
    casters.push_back(One(OBJ_ENEMY_1, 1280, -10880, 800, 58, 30 * i, caster));
    casters.push_back(circle(1280, -10880, 2 * i, OBJ_ENEMY_1));
  }
  const std::vector<std::pair<Field, int>> frame0 = {{&ObjectSlot::frameBase, 0}};
  const Case cases[] = {
      {16, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 0, 20)},
      {17, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 20, 20)},
      {26, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 40, 20)},
      {27, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 57, 60, 20)},
      {24, casters},
      {28, {One(OBJ_ENEMY_7, 1280, -10880, 800, 55, 0, frame0),
            One(OBJ_ENEMY_7, -18320, -10880, 800, 55, 20, frame0),
            One(OBJ_ENEMY_7, 20880, -10880, 800, 55, 40, frame0)}},
      {60, {One(OBJ_DROPPER_ENEMY, -24320, -36480, 800, 56, 0, {{&ObjectSlot::hitPoints, 20}}),
            circle(-24320, -36480, 0, OBJ_DROPPER_ENEMY)}},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(RunStage05Events(c.code, 200, 150), -1) << c.code;
    ExpectObjects(c.objects, "code " + std::to_string(c.code));
    EXPECT_EQ(gStageWork[0], 77) << c.code;
  }
}

TEST_F(Stage05EventsTest, CircledEnemiesStopAtTheFirstFailure) {
  struct Case {
    int code, freeSlots;
    std::vector<int> types;
  };
  const int e = OBJ_ENEMY_1;
  const int m = OBJ_MAGIC_CIRCLE;
  const Case cases[] = {
      {24, 1, {e}},           // no circle: no second caster
      {24, 3, {e, m, e}},     // the second caster has no circle
      {24, 5, {e, m, e, m, e}},
      {60, 1, {OBJ_DROPPER_ENEMY}},
      {60, 0, {}},
      {28, 2, {OBJ_ENEMY_7, OBJ_ENEMY_7}},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    RunStage05Events(c.code, 200, 150);
    EXPECT_EQ(CreatedTypes(), c.types) << "code " << c.code << " with " << c.freeSlots << " free";
  }
}

TEST_F(Stage05EventsTest, BossGroupBuildsTheCarrierTheArmAndTheRider) {
  const int carrier = RunStage05Events(50, 200, 150);
  ASSERT_EQ(carrier, 0);
  // The attack of the carrier phase starts with the event.
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 5);
  EXPECT_EQ(gObjectSlots[kTimerSlot].save2, 0);

  const std::vector<int> got = Created();
  ASSERT_EQ(got.size(), 12u);
  const ObjectSlot& c = gObjectSlots[0];
  EXPECT_EQ(c.typeCode, OBJ_LARGE_ENEMY);
  EXPECT_EQ(c.x, 1280 - kW / 2);  // centred on x, standing on the ground
  EXPECT_EQ(c.y, 1920 - kH);
  EXPECT_EQ(c.z, 640);
  EXPECT_EQ(c.scriptIndex, 9);
  EXPECT_EQ(c.scriptStep, -1);
  EXPECT_EQ(c.scriptWait, 1);
  EXPECT_EQ(c.guard, GUARD_NONE);
  EXPECT_EQ(gBossWork[0][0], 0);

  // Links 2..11: the elbow at 6, the hand at 11; each names the one before.
  for (int k = 2; k <= 11; ++k) {
    const int slot = k - 1;
    const ObjectSlot& link = gObjectSlots[slot];
    SCOPED_TRACE(k);
    EXPECT_EQ(link.typeCode, OBJ_BOSS05_MINION);
    EXPECT_EQ(link.x, 1280);
    EXPECT_EQ(link.y, 960);
    EXPECT_EQ(link.z, 800);
    EXPECT_EQ(link.state, k == 6 ? 1 : k == 11 ? 2 : 0);
    EXPECT_EQ(link.frameBase, k == 11 ? 0 : 1);
    EXPECT_EQ(link.save2, slot - 1);
    EXPECT_EQ(gBossWork[0][k], slot);
  }

  const ObjectSlot& b = gObjectSlots[11];
  EXPECT_EQ(b.typeCode, OBJ_BOSS05);
  EXPECT_EQ(b.x, 1280);
  EXPECT_EQ(b.y, 0);
  EXPECT_EQ(b.z, 780);
  EXPECT_EQ(b.scriptIndex, 0);
  EXPECT_EQ(b.scriptStep, -1);
  EXPECT_EQ(b.scriptWait, 1);
  EXPECT_EQ(b.guard, GUARD_INTANGIBLE);
  EXPECT_EQ(gBossWork[0][1], 11);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

TEST_F(Stage05EventsTest, BossGroupWithAFullTable) {
  struct Case {
    int freeSlots;
    int result;         // the carrier's slot, or -1
    int links;          // arm links made
    bool boss;          // boss 5 made (and the stage entries cleared)
  };
  // The free slots are the last ones before the timer: 299 - freeSlots on.
  const Case cases[] = {
      {0, -1, 0, false},
      {1, 298, 0, false},
      {5, 294, 4, false},
      {11, 288, 10, false},
      {12, 287, 10, true},
  };
  for (const Case& c : cases) {
    SetUp();
    FillTable(c.freeSlots);
    SCOPED_TRACE(c.freeSlots);
    EXPECT_EQ(RunStage05Events(50, 200, 150), c.result);
    // The attack starts whatever is made.
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 5);
    int links = 0;
    for (int slot : Created()) links += gObjectSlots[slot].typeCode == OBJ_BOSS05_MINION;
    EXPECT_EQ(links, c.links);
    EXPECT_EQ(gBossWork[0][0], c.result);
    EXPECT_EQ(gBossWork[0][1] >= 0, c.boss);
    EXPECT_EQ(gStageWork[0], c.boss ? -1 : 77);
    EXPECT_EQ(gStageWork[1], c.boss ? -1 : 77);
  }
}

TEST_F(Stage05EventsTest, TheCarrierTakesTheLowerSlotWhenTheBossLandsBelowIt) {
  // Free: slots 5 and 200..210; the cursor stands at 200, so the carrier
  // and the ten links fill 200..210 and the boss wraps round to slot 5.
  FillTable(0);
  ResetObjectSlot(gObjectSlots[5]);
  for (int i = 200; i <= 210; ++i) ResetObjectSlot(gObjectSlots[i]);
  gFreeSlotCursor = 200;
  const int returned = RunStage05Events(50, 200, 150);
  EXPECT_EQ(returned, 200);
  EXPECT_EQ(gObjectSlots[5].typeCode, OBJ_LARGE_ENEMY);
  EXPECT_EQ(gObjectSlots[5].z, 640);
  EXPECT_EQ(gObjectSlots[5].scriptIndex, 9);
  EXPECT_EQ(gObjectSlots[200].typeCode, OBJ_BOSS05);
  EXPECT_EQ(gObjectSlots[200].z, 780);
  EXPECT_EQ(gObjectSlots[200].guard, GUARD_INTANGIBLE);
  EXPECT_EQ(gBossWork[0][0], 5);
  EXPECT_EQ(gBossWork[0][1], 200);
  // Nothing else is renumbered: the first link still names slot 200,
  // which now holds the boss.
  EXPECT_EQ(gObjectSlots[201].typeCode, OBJ_BOSS05_MINION);
  EXPECT_EQ(gObjectSlots[201].save2, 200);
  EXPECT_EQ(gBossWork[0][2], 201);
  EXPECT_EQ(gStageWork[0], -1);

  // In the usual order nothing moves.
  SetUp();
  EXPECT_EQ(RunStage05Events(50, 0, 0), 0);
  EXPECT_EQ(gObjectSlots[0].typeCode, OBJ_LARGE_ENEMY);
  EXPECT_EQ(gObjectSlots[11].typeCode, OBJ_BOSS05);
}

TEST_F(Stage05EventsTest, UnlistedCodesCreateNothing) {
  for (int code : {0, 25, 29, 40, 51, 61, 68, 71, -1}) {
    SetUp();
    EXPECT_EQ(RunStage05Events(code, 200, 150), -1) << code;
    EXPECT_TRUE(Created().empty()) << code;
  }
}

TEST_F(Stage05EventsTest, OnlyTheSingleObstacleFollowsThePan) {
  // 760 * 3 / 6 = 380: the shift is -3040. Code 1 takes it; the walls
  // stand on fixed columns.
  gPanSpeedX = 3;
  RunStage05Events(1, 160, 120);
  ASSERT_EQ(Created().size(), 1u);
  EXPECT_EQ(gObjectSlots[0].x, -3040);
  SetUp();
  gPanSpeedX = 3;
  RunStage05Events(5, 160, 120);
  EXPECT_EQ(gObjectSlots[0].x, -6304);
  // The formations from the timeline's x take the unshifted plane x.
  SetUp();
  gPanSpeedX = 3;
  RunStage05Events(16, 160, 120);
  EXPECT_EQ(gObjectSlots[0].x, 1280 - 5 * 1280);  // P(0, 0; 200)
}

}  // namespace
