// The timeline event scripts of stages 1 to 4: what each event code creates,
// where, with which movement script and fields, what it returns, and how a
// full object table cuts formations and chains short.
#include <gtest/gtest.h>

#include <climits>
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
using event_fixture::kAny;
using event_fixture::kGround;
using event_fixture::kH;
using event_fixture::kTimerSlot;
using event_fixture::kW;
using event_fixture::Obj;
using event_fixture::One;
using event_fixture::Plain;
using event_fixture::Row;

using StageEventsTest = event_fixture::EventScriptTest;

// A case pairs one event with the whole list of objects it must leave behind in an empty table.
// Objects an event makes as companions, such as a boss's shield, belong in the list too.
struct EventCase {
  int stage, code;
  std::vector<Obj> objects;
};

// The event is at pixel (200, 150): eventX = planeX = 320, eventY = 240
// with no pan. P(400, 800; 800) = (-16320, -20480); P(400, 1600; 800) =
// (-16320, -4480); P(2160, .; 800) x = 18880; P(., 0; 800) y = -36480;
// P(800, 1600; 800) = (-8320, -4480), P(1760, 1600; 800) x = 10880;
// P(320, 240; 200) = (-3520, -6480).
const std::vector<EventCase>& Cases() {
  // The table is built by a lambda run once, on the first call, and later calls return the same
  // vector. The P(x, y; z) values above spread a point away from (1280, 1920) by z / 40. For
  // P(400, 800; 800) the factor is 20, so x = 1280 + (400 - 1280) * 20 = -16320 and y = 1920 +
  // (800 - 1920) * 20 = -20480.
  static const std::vector<EventCase> cases = [] {
    std::vector<EventCase> c;
    auto add = [&](int stage, int code, std::vector<Obj> objs) { c.push_back({stage, code, objs}); };
    // The first list is taken by value, so the append works on a copy and leaves the caller's list
    // as it was.
    auto concat = [](std::vector<Obj> a, const std::vector<Obj>& b) {
      a.insert(a.end(), b.begin(), b.end());
      return a;
    };
    // Code 13 expects the same three enemies in stages 2, 3 and 4: one at the centre column 1280
    // and one 17600 to each side, all starting script 77 at step 0.
    const std::vector<Obj> trio = {One(OBJ_ENEMY_5, -16320, -36480, 800, 77, 0),
                                   One(OBJ_ENEMY_5, 1280, -36480, 800, 77, 0),
                                   One(OBJ_ENEMY_5, 18880, -36480, 800, 77, 0)};
    // Code 4 of stages 2, 3 and 4. The first obstacle stands at the event's own x, 320, and the
    // others 1280 to either side: 320 - 1280 = -960 and 320 + 1280 = 1600.
    const std::vector<Obj> obstacleRow = {Plain(OBJ_OBSTACLE_2, 320, 0, 800),
                                          Plain(OBJ_OBSTACLE_2, -960, 0, 800),
                                          Plain(OBJ_OBSTACLE_2, 1600, 0, 800)};

    // Stage 1: spawnLeftX -25120, spawnRightX 27680, spawnTopY -12480.
    add(1, 1, {Plain(OBJ_OBSTACLE_5, 320, kGround, 800)});
    add(1, 2, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)});
    add(1, 3, {Plain(OBJ_OBSTACLE_1, 320, kGround, 800)});
    // A chain of three: the two smaller offsets are taken from one base point, giving x = 862 and
    // 3006, both at y = -696 + 688 = -8. The large obstacle comes first, so a nearly full table
    // keeps it and drops the others.
    add(1, 4, {Plain(OBJ_OBSTACLE_3, 320 - kW / 2, -696, 800),
               Plain(OBJ_OBSTACLE_2, 238 + 624, -696 + 688, 800),
               Plain(OBJ_OBSTACLE_2, 238 + 2768, -696 + 688, 800)});
    add(1, 5, {Plain(OBJ_OBSTACLE_8, 320, kGround, 800)});
    // The last three numbers of a row are the script, its first step and the frames between
    // members. With a gap of 20 the members wait 1, 21, 41 and so on, up to 101 for the sixth.
    // Codes 10 and 11 share script 78 but enter it at step 0 from the right edge and at step 20
    // from the left.
    add(1, 10, Row(OBJ_ENEMY_4, 6, 27680, -12480, 800, 78, 0, 20));
    add(1, 11, Row(OBJ_ENEMY_4, 6, -25120, -12480, 800, 78, 20, 20));
    add(1, 12, Row(OBJ_ENEMY_3, 4, 1280, -2000, 800, 76, 20, 30));
    add(1, 13, Row(OBJ_ENEMY_3, 4, 1280, -2000, 800, 76, 0, 30));
    add(1, 14, Row(OBJ_ENEMY_2, 4, 2660, 1870, 1, 74, 20, 30));
    add(1, 15, Row(OBJ_ENEMY_2, 4, -100, 1870, 1, 74, 0, 30));
    // Four enemies, one in each corner of a rectangle, share script 69 but enter it 20 steps
    // apart, so each corner has its own section of the script. They are no row: none waits for
    // another.
    add(1, 16, {One(OBJ_ENEMY_1, -16320, -20480, 800, 69, 0),
                One(OBJ_ENEMY_1, -16320, -4480, 800, 69, 20),
                One(OBJ_ENEMY_1, 18880, -4480, 800, 69, 40),
                One(OBJ_ENEMY_1, 18880, -20480, 800, 69, 60)});
    // The boss stands on the ground and brings its part along.
    add(1, 20, {One(OBJ_BOSS01, 1280, kGround, 800, 73, 0),
                {OBJ_BOSS01_PART, 1280 + 1464, kGround + 448, 790, 0, -1, 1}});

    // Stage 2: spawnLeftX -25920.
    add(2, 1, {Plain(OBJ_OBSTACLE_5, 320, kGround, 800)});
    add(2, 2, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)});
    add(2, 3, {Plain(OBJ_OBSTACLE_1, 320, kGround, 800)});
    add(2, 4, obstacleRow);
    add(2, 5, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)});
    add(2, 10, Row(OBJ_ENEMY_4, 6, 27680, -12480, 800, 75, 0, 30));
    add(2, 11, Row(OBJ_ENEMY_4, 6, -25920, -12480, 800, 75, 20, 30));
    add(2, 12, Row(OBJ_ENEMY_5, 4, 1280, -2000, 800, 76, 20, 30));
    add(2, 13, trio);
    add(2, 14, Row(OBJ_ENEMY_5, 4, 2660, 1870, 1, 72, 20, 30));
    add(2, 15, Row(OBJ_ENEMY_5, 4, -100, 1870, 1, 72, 0, 30));
    // In stage 2 the boss brings its shield and two side guns.
    add(2, 20, {One(OBJ_BOSS02, 1280, 0, 800, 68, 0), Plain(OBJ_BOSS02_SHIELD, 1280, 0, 799),
                Plain(OBJ_ENEMY_4, 1280, 0, 800), Plain(OBJ_ENEMY_4, 1280, 0, 800)});

    // Stage 3.
    add(3, 1, {Plain(OBJ_OBSTACLE_5, 320, kGround, 800)});
    add(3, 2, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)});
    add(3, 3, {Plain(OBJ_OBSTACLE_2, 320, 0, 800)});
    add(3, 4, obstacleRow);
    // The same obstacle as code 3 of stages 1 and 2, but here it must also carry a guard. Stage 4
    // repeats this under its own code 5.
    add(3, 5, {Plain(OBJ_OBSTACLE_1, 320, kGround, 800, {{&ObjectSlot::guard, GUARD_BOUNCE_BLINK}})});
    // Codes 10 to 12 place one enemy each in the left, centre and right columns, 9600 apart, and
    // each column starts script 67 at its own step: 0, 20 or 40.
    add(3, 10, {One(OBJ_ENEMY_4, -8320, -4480, 800, 67, 0)});
    add(3, 11, {One(OBJ_ENEMY_4, 1280, -4480, 800, 67, 20)});
    add(3, 12, {One(OBJ_ENEMY_4, 10880, -4480, 800, 67, 40)});
    add(3, 13, trio);
    add(3, 14, Row(OBJ_ENEMY_5, 4, 2660, 1870, 1, 72, 20, 30));
    add(3, 15, Row(OBJ_ENEMY_5, 4, -100, 1870, 1, 72, 0, 30));
    add(3, 16, {One(OBJ_ENEMY_6, -3520, -6480, 200, 71, 0)});
    add(3, 17, {One(OBJ_ENEMY_6, -3520, -6480, 200, 71, 20)});
    {
      // Each spark keeps the slot of the enemy it circles in state and that enemy's type in
      // subState. The expected 0 is a slot number: the enemy is made first in an empty table and
      // so gets slot 0.
      const std::vector<std::pair<Field, int>> orbit = {{&ObjectSlot::state, 0},
                                                        {&ObjectSlot::subState, OBJ_DROPPER_ENEMY}};
      // The enemy and its four sparks all start at the same point, so the sparks' expected
      // position is simply the enemy's.
      add(3, 18, concat({One(OBJ_DROPPER_ENEMY, 2660, 1870, 1, 70, 0)},
                        std::vector<Obj>(4, Plain(OBJ_ORBITING_SPARKS, 2660, 1870, 1, orbit))));
    }
    add(3, 19, {One(OBJ_ENEMY_1, 320, 240, 800, 66, 0)});
    add(3, 50, {One(OBJ_BOSS03, 1280, 0, 800, 65, 0)});

    // Stage 4: edges at depth 800 left -24320, right 26880, bottom 1920;
    // at depth 400 left -11520, right 14080, top -15840.
    add(4, 1, {Plain(OBJ_CRAWLER_SPAWNER, 320 - kW / 2, kGround, 800)});
    add(4, 2, {Plain(OBJ_OBSTACLE_6, 320, 240, 800)});
    add(4, 3, {Plain(OBJ_OBSTACLE_2, 320, 0, 800,
                     {{&ObjectSlot::animFrames, 2}, {&ObjectSlot::animPeriod, 2},
                      {&ObjectSlot::animLoop, 1}})});
    add(4, 4, obstacleRow);
    add(4, 5, {Plain(OBJ_OBSTACLE_1, 320, kGround, 800, {{&ObjectSlot::guard, GUARD_BOUNCE_BLINK}})});
    // Codes 11 and 12 are mirror images: both rows start 15600 from the centre column 1280, at
    // -14320 and 16880, and differ in the mirrored flag and in the step where script 66 is
    // entered. Their members follow 70 frames apart, with waits of 1, 71 and 141.
    add(4, 11, Row(OBJ_ENEMY_7, 3, -14320, -6080, 800, 66, 40, 70,
                   {{&ObjectSlot::frameBase, 2}, {&ObjectSlot::mirrored, 0}}));
    add(4, 12, Row(OBJ_ENEMY_7, 3, 16880, -6080, 800, 66, 20, 70,
                   {{&ObjectSlot::frameBase, 2}, {&ObjectSlot::mirrored, 1}}));
    add(4, 13, trio);
    add(4, 14, Row(OBJ_ENEMY_5, 4, 2660, 1870, 1, 72, 20, 30));
    add(4, 15, Row(OBJ_ENEMY_5, 4, -100, 1870, 1, 72, 0, 30));
    add(4, 16, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 63, 0, 20));
    add(4, 17, Row(OBJ_ENEMY_6, 6, -3520, -6480, 200, 63, 20, 20));
    add(4, 18, {One(OBJ_DROPPER_ENEMY, 2660, 1870, 1, 70, 0)});
    add(4, 19, {One(OBJ_ENEMY_1, 320, 240, 800, 66, 0)});
    {
      const std::vector<std::pair<Field, int>> sounds = {{&ObjectSlot::scriptSound, 33},
                                                         {&ObjectSlot::fireSound, 28}};
      // Both rows start 2000 outside the field's side edges at depth 800, level with its bottom:
      // -24320 - 2000 = -26320 on the left and 26880 + 2000 = 28880 on the right.
      add(4, 20, Row(OBJ_ENEMY_7, 3, -26320, 1920, 800, 62, 0, 70, sounds));
      add(4, 21, Row(OBJ_ENEMY_7, 3, 28880, 1920, 800, 62, 20, 70, sounds));
    }
    add(4, 22, {One(OBJ_ENEMY_6, -3520, -6480, 200, 71, 0)});
    add(4, 23, {One(OBJ_ENEMY_6, -3520, -6480, 200, 71, 20)});
    // The corner formation stands exactly on the field's edges at depth 400, for example 1280 -
    // 400 * 1280 / 40 = -11520 on the left. It is the only event in this table whose enemies are
    // remembered as corner enemies.
    add(4, 49, {One(OBJ_ENEMY_7, -11520, -15840, 400, 0, 0),
                One(OBJ_ENEMY_7, -11520, 1920, 400, 0, 0),
                One(OBJ_ENEMY_7, 14080, -15840, 400, 0, 0),
                One(OBJ_ENEMY_7, 14080, 1920, 400, 0, 0)});
    return c;
  }();
  return cases;
}

// The boss code differs by stage: 20 in stages 1 and 2, 50 in stages 3 and 4. Code 20 alone does
// not tell, since in stage 4 it sends an ordinary row.
bool IsBossEvent(int stage, int code) {
  return (stage <= 2 && code == 20) || ((stage == 3 || stage == 4) && code == 50);
}

// SetUp runs again for each case, so every event meets an empty table and a boss always lands in
// slot 0. The 77 is the filler SetUp leaves in the stage work: a boss event must replace the first
// two entries with -1, and any other event must leave them alone.
TEST_F(StageEventsTest, EveryListedCodeCreatesItsObjects) {
  for (const EventCase& c : Cases()) {
    SetUp();
    gStageNumber = c.stage;
    const std::string what = "stage " + std::to_string(c.stage) + " code " + std::to_string(c.code);
    const int result = RunStageEvents01To04(c.stage, c.code, 200, 150);
    ExpectObjects(c.objects, what);
    if (IsBossEvent(c.stage, c.code)) {
      EXPECT_EQ(result, 0) << what << ": the boss's slot";
      EXPECT_EQ(gStageWork[0], -1) << what;
      EXPECT_EQ(gStageWork[1], -1) << what;
    } else {
      EXPECT_EQ(result, -1) << what;
      EXPECT_EQ(gStageWork[0], 77) << what;
      EXPECT_EQ(gStageWork[1], 77) << what;
    }
  }
}

// The timer object's save1 takes the number of the boss whose attack begins and save2 the attack.
// SetUp puts -7 in both, so a -7 found afterwards shows that the event did not touch them.
TEST_F(StageEventsTest, BossEventsStartTheirAttackAndRecordTheBoss) {
  struct Case {
    int stage, code, attackBoss, attack;
  };
  // Stages 2 and 3 start no attack from the event (-7 stays).
  const Case cases[] = {{1, 20, 1, 1}, {2, 20, -7, -7}, {3, 50, -7, -7}, {4, 50, 4, 0}};
  for (const Case& c : cases) {
    SetUp();
    gStageNumber = c.stage;
    const int boss = RunStageEvents01To04(c.stage, c.code, 0, 0);
    ASSERT_EQ(boss, 0) << c.stage;
    EXPECT_EQ(gBossWork[0][0], boss) << c.stage;
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, c.attackBoss) << c.stage;
    EXPECT_EQ(gObjectSlots[kTimerSlot].save2, c.attack) << c.stage;
  }
  // Boss 1's part is registered by its creation.
  SetUp();
  gStageNumber = 1;
  RunStageEvents01To04(1, 20, 0, 0);
  EXPECT_EQ(gStageWork[3], 1);
}

// The boss is a leader and 16 followers of one type, all made at the same point. Only their waits
// draw them apart: follower i starts the script at 4 * i + 1, so the last one starts at 65. Each
// follower's save2 names the slot made just before it, which forms the chain.
TEST_F(StageEventsTest, Boss04SnakeLinksEachMemberToTheOneBefore) {
  gStageNumber = 4;
  const int leader = RunStageEvents01To04(4, 50, 0, 0);
  ASSERT_EQ(leader, 0);
  const std::vector<int> got = Created();
  ASSERT_EQ(got.size(), 17u);
  for (int i = 0; i <= 16; ++i) {
    const ObjectSlot& s = gObjectSlots[got[i]];
    EXPECT_EQ(s.typeCode, OBJ_BOSS04_FIRST_FORM) << i;
    EXPECT_EQ(s.x, 1280) << i;
    EXPECT_EQ(s.y, 960) << i;
    EXPECT_EQ(s.z, 800) << i;
    EXPECT_EQ(s.scriptIndex, 10) << i;
    EXPECT_EQ(s.scriptStep, -1) << i;
    EXPECT_EQ(s.scriptWait, i == 0 ? 1 : 4 * i + 1) << i;
    if (i == 0) {
      // Only the leader is without a guard and in state 0. The followers bounce shots and are in
      // state 1, and the fifth and eleventh use a different frame base from the rest.
      EXPECT_EQ(s.guard, GUARD_NONE);
      EXPECT_EQ(s.state, 0);
    } else {
      EXPECT_EQ(s.guard, GUARD_BOUNCE_BLINK) << i;
      EXPECT_EQ(s.state, 1) << i;
      EXPECT_EQ(s.save2, got[i - 1]) << i;
      EXPECT_EQ(s.frameBase, (i == 5 || i == 11) ? 3 : 2) << i;
    }
  }
  EXPECT_EQ(gBossWork[0][0], leader);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

// The codes lie just outside a stage's ranges or belong to another stage, such as 50 in stages 1
// and 2 or 49 in stage 3. The unchanged 77 and -7 show that no boss was set up and no attack begun
// either.
TEST_F(StageEventsTest, UnlistedCodesCreateNothing) {
  const std::pair<int, int> cases[] = {{1, 0},  {1, 6},  {1, 17}, {1, 50}, {2, 16}, {2, 50},
                                       {3, 20}, {3, 49}, {4, 10}, {4, 24}, {4, 51}, {2, -1}};
  for (const auto& [stage, code] : cases) {
    SetUp();
    gStageNumber = stage;
    EXPECT_EQ(RunStageEvents01To04(stage, code, 200, 150), -1) << stage << "/" << code;
    EXPECT_TRUE(Created().empty()) << stage << "/" << code;
    EXPECT_EQ(gStageWork[0], 77);
    EXPECT_EQ(gObjectSlots[kTimerSlot].save1, -7);
  }
}

// The script function is called directly here, because RunStageEvent would send stage 5 to a
// script of its own. Code 16 tells the scripts apart: stage 1 answers with four enemies on script
// 69, stage 2 with nothing, and stages 3 and 4 with a different enemy type.
TEST_F(StageEventsTest, OtherStageNumbersRunStageOnesScript) {
  // Stage 1's code 16 and code 20 exist nowhere else in stages 2 to 4.
  for (int stage : {0, 1, 5, 19, -3}) {
    SetUp();
    gStageNumber = stage;
    EXPECT_EQ(RunStageEvents01To04(stage, 16, 200, 150), -1) << stage;
    EXPECT_EQ(Created().size(), 4u) << stage;
    EXPECT_EQ(gObjectSlots[0].typeCode, OBJ_ENEMY_1) << stage;
    EXPECT_EQ(gObjectSlots[0].scriptIndex, 69) << stage;
  }
}

// Obstacles are placed at eventX, which includes the pan shift, while the enemies use planeX or a
// projected point, which do not. At pixel x = 160 the unshifted position is 0, so an obstacle's
// expected x is the shift itself.
TEST_F(StageEventsTest, PanShiftMovesObstaclesButNotPlaneEnemies) {
  struct Case {
    int pan, scroll, shift;
  };
  // 760 * 3 / 6 = 380 -> -3040; 760 * -1 / 7 = -108 (toward zero) -> 864.
  const Case pans[] = {{3, 6, -3040}, {-1, 7, 864}};
  for (const Case& p : pans) {
    // x = 160 puts the event at the field's centre column 0.
    struct Spawn {
      int stage, code, type, x;
    };
    const Spawn spawns[] = {{1, 1, OBJ_OBSTACLE_5, p.shift},
                            {2, 2, OBJ_OBSTACLE_6, p.shift},
                            {3, 3, OBJ_OBSTACLE_2, p.shift},
                            {4, 1, OBJ_CRAWLER_SPAWNER, p.shift - kW / 2},
                            {3, 19, OBJ_ENEMY_1, 0},
                            {4, 19, OBJ_ENEMY_1, 0},
                            // P(0, 240; 200): 1280 - 5 * 1280
                            {4, 22, OBJ_ENEMY_6, 1280 - 5 * 1280}};
    for (const Spawn& s : spawns) {
      SetUp();
      gPanSpeedX = p.pan;
      gScrollSpeedZ = p.scroll;
      gStageNumber = s.stage;
      RunStageEvents01To04(s.stage, s.code, 160, 150);
      ASSERT_EQ(Created().size(), 1u) << s.stage << "/" << s.code;
      EXPECT_EQ(gObjectSlots[0].typeCode, s.type);
      EXPECT_EQ(gObjectSlots[0].x, s.x) << s.stage << "/" << s.code << " pan " << p.pan;
    }
  }
}

// A formation ends at the first object that cannot be made; those already made stay, with the
// waits they would have had in a full formation. Three free slots for code 10 of stage 1 therefore
// give waits 1, 21 and 41. The event's answer is -1 either way.
TEST_F(StageEventsTest, AFullTableCutsChainsAndFormationsShort) {
  struct Case {
    int stage, code, freeSlots;
    std::vector<int> types;  // what gets created, in order
    std::vector<int> waits;  // their script waits (empty: not checked)
  };
  const Case cases[] = {
      {1, 4, 0, {}, {}},
      {1, 4, 1, {OBJ_OBSTACLE_3}, {}},
      {1, 4, 2, {OBJ_OBSTACLE_3, OBJ_OBSTACLE_2}, {}},
      {2, 4, 1, {OBJ_OBSTACLE_2}, {}},
      {3, 4, 2, {OBJ_OBSTACLE_2, OBJ_OBSTACLE_2}, {}},
      {1, 10, 3, {OBJ_ENEMY_4, OBJ_ENEMY_4, OBJ_ENEMY_4}, {1, 21, 41}},
      {1, 16, 2, {OBJ_ENEMY_1, OBJ_ENEMY_1}, {1, 1}},
      {2, 13, 2, {OBJ_ENEMY_5, OBJ_ENEMY_5}, {1, 1}},
      {4, 20, 2, {OBJ_ENEMY_7, OBJ_ENEMY_7}, {1, 71}},
      {4, 49, 3, {OBJ_ENEMY_7, OBJ_ENEMY_7, OBJ_ENEMY_7}, {1, 1, 1}},
      {3, 18, 0, {}, {}},
      {3, 18, 1, {OBJ_DROPPER_ENEMY}, {1}},
      {3, 18, 3, {OBJ_DROPPER_ENEMY, OBJ_ORBITING_SPARKS, OBJ_ORBITING_SPARKS}, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    gStageNumber = c.stage;
    FillTable(c.freeSlots);
    const std::string what = std::to_string(c.stage) + "/" + std::to_string(c.code) + " with " +
                             std::to_string(c.freeSlots) + " free";
    EXPECT_EQ(RunStageEvents01To04(c.stage, c.code, 200, 150), -1) << what;
    const std::vector<int> got = Created();
    ASSERT_EQ(got.size(), c.types.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(gObjectSlots[got[i]].typeCode, c.types[i]) << what;
      if (!c.waits.empty()) {
        EXPECT_EQ(gObjectSlots[got[i]].scriptWait, c.waits[i]) << what;
      }
    }
    // In a filled table the enemy may sit in any slot, so the sparks are checked against the slot
    // it really got, not against 0 as in the table of cases.
    if (c.code == 18 && !got.empty()) {
      for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(gObjectSlots[got[i]].state, got[0]);
    }
  }
}

// The corner formation's four enemies are remembered where they are made,
// in every stage that sends it, so that the fights need not wait for them;
// a full table remembers the ones made before it filled. Nothing else any
// event makes is remembered.
TEST_F(StageEventsTest, TheCornerFormationIsRememberedWhereItIsMade) {
  struct Case {
    int stage, code, freeSlots;
    size_t remembered;
  };
  // A freeSlots of -1 leaves the table empty. Codes 20 and 11 of stage 4 make the same enemy type
  // as the formation and must still not be remembered, so the type alone does not decide it.
  const Case cases[] = {
      {4, 49, -1, 4}, {5, 49, -1, 4}, {16, 49, -1, 4}, {17, 49, -1, 4}, {4, 49, 3, 3},
      {4, 49, 0, 0},  {4, 20, -1, 0}, {4, 11, -1, 0},  {3, 49, -1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gStageNumber = c.stage;
    if (c.freeSlots >= 0) FillTable(c.freeSlots);
    const std::string what = std::to_string(c.stage) + "/" + std::to_string(c.code);
    // Sent through RunStageEvent, because stages 5, 16 and 17 have scripts outside the one for
    // stages 1 to 4.
    RunStageEvent(c.code, 200, 150, 0);
    std::vector<int> remembered;
    for (int slot = 0; slot < OBJECT_SLOT_COUNT; ++slot) {
      if (IsCornerEnemy(slot)) remembered.push_back(slot);
    }
    EXPECT_EQ(remembered.size(), c.remembered) << what;
    for (int slot : remembered) {
      EXPECT_EQ(gObjectSlots[slot].typeCode, OBJ_ENEMY_7) << what;
      EXPECT_EQ(gObjectSlots[slot].z, 400) << what;
    }
    // The exact slots are compared, not just their number. Cases that remember nothing are left
    // out, since some of them do create objects.
    if (c.remembered > 0) {
      EXPECT_EQ(remembered, Created()) << what;
    }
  }
}

TEST_F(StageEventsTest, AFullTableFailsTheBossEvent) {
  // The attack is started before the boss is made, so it starts anyway;
  // nothing else is written.
  const std::pair<int, int> cases[] = {{1, 20}, {2, 20}, {3, 50}, {4, 50}};
  for (const auto& [stage, code] : cases) {
    SetUp();
    gStageNumber = stage;
    FillTable(0);
    EXPECT_EQ(RunStageEvents01To04(stage, code, 0, 0), -1) << stage;
    EXPECT_TRUE(Created().empty()) << stage;
    EXPECT_EQ(gBossWork[0][0], -1) << stage;
    EXPECT_EQ(gStageWork[0], 77) << stage;
    EXPECT_EQ(gStageWork[1], 77) << stage;
  }
  // SetUp resets the timer object for each case, so this sees only the last one. Stage 4 must stay
  // last in the list for the expected boss number 4 to hold.
  EXPECT_EQ(gObjectSlots[kTimerSlot].save1, 4);
}

// Five free slots hold the leader and four followers. The shortened boss still counts as made: its
// leader is returned and recorded, the stage work is reset, and each follower links to one that
// exists.
TEST_F(StageEventsTest, Boss04SnakeStopsAtTheFirstFailedMember) {
  gStageNumber = 4;
  FillTable(5);
  const int leader = RunStageEvents01To04(4, 50, 0, 0);
  const std::vector<int> got = Created();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(leader, got[0]);
  EXPECT_EQ(gBossWork[0][0], leader);
  for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(gObjectSlots[got[i]].save2, got[i - 1]);
  EXPECT_EQ(gStageWork[0], -1);
  EXPECT_EQ(gStageWork[1], -1);
}

}  // namespace
