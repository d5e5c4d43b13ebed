// The movement-script table, scripts 0-39: the steps given in full, the
// shape of every script (its steps and opcodes), the entry steps that stage
// events and bosses start, and runs of the routines whose flow others rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "actors/move_scripts.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

constexpr int kSlot = 20;
constexpr int kEnemy = OBJ_ENEMY_1;

class MoveScriptsTest : public world_fixture::WorldTest {
 protected:
  static void SetUpTestSuite() {
    StartHeadlessPlatform();
    InitStartupTables();
    std::memset(gMoveScripts, 0, sizeof(gMoveScripts));
    BuildMoveScripts();
  }
  void SetUp() override {
    WorldTest::SetUp();
    world_fixture::FillImageSet(*ImageSetAt(kEnemy), 1000, 0, world_fixture::SetMetrics{64, 64});
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 1280, 960, 40);
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    gBulletSpeed = 6;
  }
  void TearDown() override { world_fixture::ClearObjectSlots(); }

  // An object of the scratch type running `script` from `entry` next call.
  static ObjectSlot& Start(int script, int entry, int z = 800) {
    ObjectSlot& s = world_fixture::PlaceObject(kSlot, kEnemy, 1000, 900, z);
    s.scriptIndex = script;
    s.scriptStep = entry - 1;
    s.scriptWait = 1;
    s.speed = 1;
    s.fireCountdown = -1;
    s.bulletType = -1;  // shots of these runs make nothing
    return s;
  }

  // A boss (circle-shaped) on `script` from step 0, run until its entrance
  // sets state 1, for at most 3000 frames.
  static ObjectSlot& EnterBoss(int script) {
    ObjectSlot& s = Start(script, 0, 800);
    s.hitShape = HIT_SHAPE_CIRCLE;
    for (int frames = 0; s.state != 1 && frames < 3000 && Frame(); ++frames) {
    }
    return s;
  }

  // One frame of a plain mover: the script, then turn, acceleration and
  // the move. False once the object has ended.
  static bool Frame() {
    ObjectSlot& s = gObjectSlots[kSlot];
    if (s.typeCode == 0) return false;
    RunMoveScript(kSlot);
    if (s.typeCode == 0) return false;
    // Speed steering, as the enemy step does it.
    if (s.speedSteerPeriod > 0) {
      if (s.frameCount % s.speedSteerPeriod == 0) {
        const int gap = s.speedSteerTarget - s.speed;
        if (gap == 0) {
          s.accel = 0;
          s.speedSteerPeriod = -1;
        } else {
          const int size = gap < 0 ? -gap : gap;
          s.accel = Sign(gap) * (size < s.speedSteerStep ? size : s.speedSteerStep);
        }
      } else {
        s.accel = 0;
      }
    }
    ++s.frameCount;
    s.heading = NormalizeAngle(s.heading + s.turnRate);
    s.speed += s.accel;
    if (s.speed < 0) s.speed = 0;
    const int h = NormalizeAngle(s.heading);
    s.velX = RToInt(RMul(static_cast<double>(s.speed), gSinTable[h]));
    s.velY = RToInt(RMul(-gCosTable[h], static_cast<double>(s.speed)));
    if (s.mirrored != 0) s.velX = -s.velX;
    s.x += s.velX;
    s.y += s.velY;
    s.z += s.velZ;
    return true;
  }

  // Runs up to `frames` frames, recording every (script, step) that ran.
  struct Trace {
    std::vector<std::pair<int, int>> steps;  // in order, repeats collapsed
    int frames = 0;                          // frames run while alive
    bool ended = false;
    bool Visited(int script, int step) const {
      for (const auto& p : steps) {
        if (p.first == script && p.second == step) return true;
      }
      return false;
    }
  };
  static Trace RunFor(int frames) {
    Trace t;
    const ObjectSlot& s = gObjectSlots[kSlot];
    for (int f = 0; f < frames; ++f) {
      const std::pair<int, int> before{s.scriptIndex, s.scriptStep};
      if (!Frame()) {
        t.ended = true;
        break;
      }
      ++t.frames;
      const std::pair<int, int> now{s.scriptIndex, s.scriptStep};
      if (now != before) t.steps.push_back(now);
    }
    return t;
  }
};

const MoveStep& At(int script, int step) { return gMoveScripts[script][step]; }

void ExpectStep(int script, int step, int opcode, int wait, std::vector<int> args) {
  SCOPED_TRACE(testing::Message() << "script " << script << " step " << step);
  args.resize(9, 0);
  const MoveStep& m = At(script, step);
  EXPECT_EQ(m.opcode, opcode);
  EXPECT_EQ(m.wait, wait);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m.args[i], args[i]) << "arg" << i + 2;
}

// ---------------------------------------------------------------- given in full

TEST_F(MoveScriptsTest, ScriptsZeroOneAndThirtyThreeAsGiven) {
  struct Row {
    int script, step, opcode, wait;
    std::vector<int> args;
  };
  const std::vector<Row> rows = {
      {0, 0, OP_SET_MOTION, 9999, {-1, 0, 0, -1, 0}}, {0, 1, OP_JUMP, 0, {0, 0}},
      {0, 10, OP_SET_MOTION, 999, {0, 0, 0, -1, 0}},  {0, 11, OP_JUMP, 0, {10, 0}},
      {0, 20, OP_SET_MOTION, 0, {0, 10, 0, -1, 0}},   {0, 21, OP_SET_DEPTH_SPEED, 9999, {0}},
      {0, 22, OP_JUMP, 0, {20, 0}},                   {0, 30, OP_SET_MOTION, 0, {0, 45, 0, -1, 0}},
      {0, 31, OP_SET_DEPTH_SPEED, 9999, {1}},         {0, 32, OP_JUMP, 0, {20, 0}},
      {0, 90, OP_SET_MOTION, 0, {0, 0, 0, -1, 0}},    {0, 91, OP_SET_DEPTH_SPEED, 9999, {-9}},
      {0, 92, OP_JUMP, 0, {90, 0}},
      {1, 0, OP_FLY_TO_POINT, 0, {1280, 960, 0, 4}},  {1, 1, OP_SET_WAIT_CONDITION, 999, {12, 41}},
      {1, 2, OP_SET_DEPTH_SPEED, 0, {0}},             {1, 3, OP_SET_MOTION, 999, {0, 0, 0, -1, 0}},
      {1, 4, OP_JUMP, 0, {1, 3}},
      {1, 10, OP_FLY_TO_POINT, 0, {1280, 1920, 0, 1}}, {1, 11, OP_SET_WAIT_CONDITION, 999, {10, 70}},
      {1, 12, OP_SET_DEPTH_SPEED, 0, {0}},            {1, 13, OP_SET_MOTION, 180, {0, 0, 0, -1, 0}},
      {1, 14, OP_SET_STATE, 0, {1, -1, -1}},          {1, 15, OP_SET_MOTION, 180, {90, 8, 0, -1, 0}},
      {1, 16, OP_SET_MOTION, 180, {270, 8, 0, -1, 0}}, {1, 17, OP_SET_MOTION, 180, {270, 8, 0, -1, 0}},
      {1, 18, OP_SET_MOTION, 180, {90, 8, 0, -1, 0}}, {1, 19, OP_JUMP, 0, {1, 13}},
      {1, 50, OP_FLY_TO_POINT, 0, {1280, 960, 0, 4}}, {1, 51, OP_SET_WAIT_CONDITION, 999, {12, 100}},
      {1, 52, OP_SET_DEPTH_SPEED, 0, {0}},            {1, 53, OP_SET_MOTION, 999, {0, 0, 0, -1, 0}},
      {1, 54, OP_JUMP, 0, {1, 3}},
      {33, 0, OP_PLAY_SCRIPT_SOUND, 0, {}},           {33, 1, OP_FLY_TO_POINT, 0, {-1600, -800, 200, 8}},
      {33, 2, OP_SET_WAIT_CONDITION, 999, {11, 200}}, {33, 3, OP_SET_DEPTH_SPEED, 30, {0}},
      {33, 4, OP_JUMP, 0, {33, 90}},
      {33, 10, OP_PLAY_SCRIPT_SOUND, 0, {}},          {33, 11, OP_FLY_TO_POINT, 0, {4800, -800, 200, 8}},
      {33, 12, OP_SET_WAIT_CONDITION, 999, {11, 200}}, {33, 13, OP_SET_DEPTH_SPEED, 30, {0}},
      {33, 14, OP_JUMP, 0, {33, 90}},
      {33, 20, OP_PLAY_SCRIPT_SOUND, 0, {}},          {33, 21, OP_FLY_TO_POINT, 0, {4800, 1600, 200, 8}},
      {33, 22, OP_SET_WAIT_CONDITION, 999, {11, 200}}, {33, 23, OP_SET_DEPTH_SPEED, 30, {0}},
      {33, 24, OP_JUMP, 0, {33, 90}},
      {33, 30, OP_PLAY_SCRIPT_SOUND, 0, {}},          {33, 31, OP_FLY_TO_POINT, 0, {-1600, 1600, 200, 8}},
      {33, 32, OP_SET_WAIT_CONDITION, 999, {11, 200}}, {33, 33, OP_SET_DEPTH_SPEED, 30, {0}},
      {33, 34, OP_JUMP, 0, {33, 90}},
      {33, 90, OP_FIRE_AT_PLAYER, 0, {0, 0}},         {33, 91, OP_SET_DEPTH_SPEED, 60, {2}},
      {33, 92, OP_FIRE_AT_PLAYER, 60, {0, 0}},        {33, 93, OP_FIRE_AT_PLAYER, 60, {0, 0}},
      {33, 94, OP_SET_DEPTH_SPEED, 60, {8}},          {33, 95, OP_DELAY, 0, {}},
  };
  for (const Row& r : rows) ExpectStep(r.script, r.step, r.opcode, r.wait, r.args);
}

// ---------------------------------------------------------------- shape of every script

TEST_F(MoveScriptsTest, EveryScriptHasItsStepsOpcodesAndEntries) {
  struct Shape {
    int script;
    int steps;  // written steps other than explicit end steps
    std::set<int> opcodes;
    std::vector<int> entries;
  };
  const std::vector<Shape> shapes = {
      {0, 13, {1, 8, 100}, {0, 10, 20, 30, 90}},
      {1, 20, {1, 8, 9, 60, 71, 100}, {0, 10, 50}},
      {2, 8, {1, 2, 50, 54}, {0}},   // + one explicit end
      {3, 24, {1, 2, 50, 54}, {0}},  // + one explicit end
      {4, 16, {1, 50, 51, 54}, {0}},  // + one explicit end
      {5, 5, {4, 50, 53, 54, 100}, {0}},
      {6, 13, {1, 4, 50, 53, 54, 55, 56, 57, 59}, {0}},  // + one explicit end
      {7, 12, {1, 50, 51, 54, 100}, {0}},
      {8, 19, {5, 6, 50, 54, 58, 100}, {0}},
      {9, 59, {1, 8, 67, 70, 100}, {0, 36}},
      {10, 20, {2, 9, 60, 100}, {0}},
      {11, 48, {1, 8, 9, 54, 60}, {0, 10, 20, 30, 40, 50, 60, 70, 80}},
      {12, 53, {1, 8, 9, 11, 53, 54, 60, 62, 68, 71, 73, 74, 100}, {0, 40, 50, 60, 70, 90}},
      {13, 48, {1, 8, 9, 54, 60, 69, 70}, {0, 20, 40, 60}},
      {14, 39, {1, 8, 9, 11, 53, 54, 60, 70, 71, 74, 100}, {0, 50, 55, 60, 65, 80}},
      {15, 28, {1, 8, 9, 53, 60, 71, 74, 100}, {0, 90}},
      {16, 36, {1, 8, 9, 53, 60, 70, 71, 74, 100}, {0, 10, 20}},
      {17, 32, {1, 8, 9, 11, 53, 54, 60, 71, 74, 100}, {0, 90, 95}},
      {18, 22, {1, 8, 9, 60, 100}, {0}},
      {19, 34, {1, 8, 9, 53, 54, 60, 70, 71, 73, 100}, {0, 50, 90}},
      {20, 37, {1, 8, 9, 60, 67, 74, 100}, {0}},
      {21, 22, {1, 8, 9, 53, 60, 71, 74, 100}, {0}},
      {22, 39, {1, 3, 8, 9, 54, 60, 69, 70}, {0, 30}},
      {23, 62, {1, 8, 12, 54, 60, 75, 76, 100}, {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95}},
      {24, 34, {1, 3, 8, 9, 54, 69, 70}, {0, 20, 40}},
      {25, 93, {1, 3, 8, 9, 53, 60, 61, 67, 68, 71, 74, 100}, {0, 10, 30}},
      {26, 91, {1, 8, 9, 53, 60, 61, 67, 68, 71, 74, 100}, {0, 30}},
      {27, 16, {1, 8, 9, 60, 100}, {0}},
      {28, 35, {1, 11, 54, 61, 63, 67}, {0, 10, 20, 30, 40, 90}},
      {29, 86, {1, 8, 9, 53, 54, 60, 61, 69, 70, 74}, {0}},
      {30, 22, {1, 8, 9, 53, 60, 71, 74, 100}, {0}},
      {31, 51, {1, 8, 9, 54, 60, 69, 70}, {0}},
      {32, 11, {1, 8, 9, 54, 69, 70, 100}, {0, 90}},
      {33, 26, {8, 9, 54, 60, 69, 70, 100}, {0, 10, 20, 30}},
      {34, 24, {1, 8, 9, 54, 56, 60, 70}, {0, 10, 20, 30}},
      {35, 88, {1, 8, 9, 54, 56, 60, 70}, {0, 12, 24, 36, 48, 60, 72, 84}},
      {36, 71, {1, 8, 9, 53, 54, 60, 61, 71, 72, 100}, {0}},
      {37, 55, {1, 3, 67, 74, 100}, {0}},
      {38, 24, {1, 54, 60}, {0, 5, 10, 15, 20, 25, 30, 35}},
      {39, 51, {1, 8, 9, 53, 60, 61, 71, 100}, {0, 20, 30, 50}},
  };
  ASSERT_EQ(shapes.size(), 40u);
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(testing::Message() << "script " << sh.script);
    int written = 0;
    std::set<int> used;
    for (int step = 0; step < MOVE_SCRIPT_STEPS; ++step) {
      const MoveStep& m = At(sh.script, step);
      if (m.opcode == 0) {
        EXPECT_EQ(m.wait, 0) << "step " << step;
        continue;
      }
      ++written;
      used.insert(m.opcode);
      if (m.opcode == OP_JUMP) {
        EXPECT_GE(m.args[0], 0);
        EXPECT_LT(m.args[0], MOVE_SCRIPT_COUNT);
        EXPECT_GE(m.args[1], 0);
        EXPECT_LT(m.args[1], MOVE_SCRIPT_STEPS);
      }
      if (m.opcode == OP_SET_WAIT_CONDITION) {
        EXPECT_EQ(m.wait, 999) << "step " << step;
      }
      EXPECT_GE(m.wait, 0);
    }
    EXPECT_EQ(written, sh.steps);
    EXPECT_EQ(used, sh.opcodes);
    for (int e : sh.entries) EXPECT_NE(At(sh.script, e).opcode, 0) << "entry " << e;
  }
}

// Step ranges that the bosses of stages 15 to 18 and the grid bullets rely
// on: each range is written through, and the step after it is not.
TEST_F(MoveScriptsTest, RoutineStepRangesOthersRelyOn) {
  struct Range {
    int script, first, last;
    bool followedByGap;
  };
  const Range ranges[] = {
      {12, 0, 24, true},  {12, 40, 44, true}, {12, 50, 54, true}, {12, 60, 64, true},
      {12, 70, 74, true}, {12, 90, 97, true}, {14, 0, 18, true},  {14, 50, 52, true},
      {14, 55, 57, true}, {14, 60, 62, true}, {14, 65, 67, true}, {14, 80, 87, true},
      {15, 0, 24, true},  {15, 90, 92, true}, {16, 0, 7, true},   {16, 10, 37, true},
      {17, 0, 25, true},  {19, 50, 57, true}, {19, 90, 95, true}, {39, 50, 61, true},
  };
  for (const Range& r : ranges) {
    SCOPED_TRACE(testing::Message() << "script " << r.script << " steps " << r.first << "-"
                                    << r.last);
    for (int step = r.first; step <= r.last; ++step) EXPECT_NE(At(r.script, step).opcode, 0) << step;
    if (r.followedByGap) {
      EXPECT_EQ(At(r.script, r.last + 1).opcode, 0);
    }
  }
  // The arrivals end with the state step and guard 0.
  for (int script : {12, 14, 15, 17, 19, 21, 26, 30, 39}) {
    SCOPED_TRACE(script);
    ExpectStep(script, 10, OP_SET_STATE, 0, {1, -1, -1});
    ExpectStep(script, 11, OP_SET_GUARD, 0, {0, 0});
  }
  ExpectStep(25, 20, OP_SET_STATE, 0, {10, -1, -1});
  ExpectStep(16, 5, OP_SET_STATE, 0, {50, -1, -1});
  ExpectStep(16, 17, OP_SET_STATE, 0, {40, -1, -1});
  ExpectStep(14, 85, OP_SET_STATE, 0, {51, -1, -1});
  ExpectStep(19, 54, OP_SET_STATE, 0, {10, -1, 0});
  ExpectStep(26, 91, OP_JUMP, 0, {25, 30});
  ExpectStep(39, 61, OP_JUMP, 0, {37, 0});
  ExpectStep(0, 92, OP_JUMP, 0, {90, 0});
}

TEST_F(MoveScriptsTest, ScriptsEightyToNinetyNineAreEmpty) {
  for (int script = 80; script < MOVE_SCRIPT_COUNT; ++script) {
    for (int step = 0; step < MOVE_SCRIPT_STEPS; ++step) {
      const MoveStep& m = At(script, step);
      ASSERT_EQ(m.opcode, 0) << script << "/" << step;
      ASSERT_EQ(m.wait, 0);
      for (int a : m.args) ASSERT_EQ(a, 0);
    }
  }
}

// Every loop of scripts 0-39 contains a step that waits: following the
// steps from any written step without waiting never meets the same step
// twice.
TEST_F(MoveScriptsTest, NoLoopWithoutAWait) {
  for (int script = 0; script < 40; ++script) {
    for (int step = 0; step < MOVE_SCRIPT_STEPS; ++step) {
      if (At(script, step).opcode == 0) continue;
      int sc = script;
      int st = step;
      std::set<std::pair<int, int>> seen;
      while (true) {
        const MoveStep& m = At(sc, st);
        if (m.opcode == 0 || m.wait != 0) break;
        ASSERT_TRUE(seen.insert({sc, st}).second) << script << "/" << step;
        if (m.opcode == OP_JUMP) {
          sc = m.args[0];
          st = m.args[1];
        } else {
          st = (st + 1) % MOVE_SCRIPT_STEPS;
        }
      }
    }
  }
}

// ---------------------------------------------------------------- runs

TEST_F(MoveScriptsTest, UnwrittenStepEndsTheObjectInTheSameCall) {
  Start(85, 0);
  RunMoveScript(kSlot);
  EXPECT_EQ(gObjectSlots[kSlot].typeCode, 0);
  Start(1, 30);  // nothing written there
  RunMoveScript(kSlot);
  EXPECT_EQ(gObjectSlots[kSlot].typeCode, 0);
}

TEST_F(MoveScriptsTest, ScriptOneEntryZeroStopsAtDepthFortyOneAndHolds) {
  ObjectSlot& s = Start(1, 0);
  s.x = -2000;
  s.y = -1000;
  const Trace t = RunFor(2000);
  EXPECT_FALSE(t.ended);
  EXPECT_EQ(s.z, 41);
  EXPECT_EQ(s.velZ, 0);
  EXPECT_EQ(s.speed, 0);
  EXPECT_EQ(s.scriptIndex, 1);
  EXPECT_EQ(s.scriptStep, 3);
  // The centre came most of the way to the field centre (the truncated
  // speeds and the stop before depth 0 leave it short).
  const int before = GetDistance(-1968, -968, 1280, 960);
  EXPECT_LT(GetDistance(s.x + 32, s.y + 32, 1280, 960), before / 4);
}

TEST_F(MoveScriptsTest, ScriptZeroEntryNinetyEndsWhenItsLongWaitRunsOut) {
  ObjectSlot& s = Start(0, 90, 800);
  const Trace t = RunFor(20000);
  EXPECT_TRUE(t.ended);
  EXPECT_EQ(t.frames, 9999);  // the first frame runs steps 90-91, then 9999 frames
  // The jump into the empty script 90 ended it at that script's step 0.
  EXPECT_EQ(s.scriptIndex, 90);
  EXPECT_EQ(s.scriptStep, -1);
}

TEST_F(MoveScriptsTest, ScriptThirtyThreeEntryTenContinuesAtNinety) {
  Start(33, 10, 40);
  const Trace t = RunFor(2000);
  // Each frame records the step it stopped on: 12 (the wait for depth 200),
  // 13 (30 frames still), then through the jump straight to 91.
  ASSERT_GE(t.steps.size(), 3u);
  EXPECT_EQ(t.steps[0], std::make_pair(33, 12));
  EXPECT_EQ(t.steps[1], std::make_pair(33, 13));
  EXPECT_EQ(t.steps[2], std::make_pair(33, 91));
  EXPECT_FALSE(t.Visited(33, 15));
  EXPECT_FALSE(t.Visited(33, 22));
  EXPECT_TRUE(t.Visited(33, 94));
  EXPECT_TRUE(t.ended);
}

// Boss 10's lap (script 26 from step 0) begins at the attack position,
// lap after lap, at the same depth: a lap that did not close would carry
// the boss about 4,500 field units further every 720 frames, up and out of
// the player's lock-on for good. The fly-back home lands within its
// truncated speed and heading of the point, and that error does not add up.
TEST_F(MoveScriptsTest, ScriptTwentySixEntryZeroLapsBeginAtTheAttackPosition) {
  ObjectSlot& s = EnterBoss(26);
  ASSERT_EQ(s.state, 1);
  int farthest = 0;
  for (int lap = 0; lap <= 12; ++lap) {
    SCOPED_TRACE(testing::Message() << "lap " << lap);
    // The lap's first leg began in this call, from where the frame's move
    // started.
    EXPECT_EQ(s.scriptStep, 13);
    EXPECT_EQ(s.heading, 0);
    EXPECT_EQ(s.z - s.velZ, 200);
    EXPECT_LE(GetDistance(1280, -480, s.x - s.velX, s.y - s.velY), 200);
    for (int f = 0; f < 720; ++f) {
      ASSERT_TRUE(Frame());
      farthest = std::max(farthest, GetDistance(1280, -480, s.x, s.y));
    }
  }
  // The legs go out as far as they did: the straight ones are 3,240 long.
  EXPECT_GT(farthest, 3240);
  EXPECT_LT(farthest, 7000);
}

TEST_F(MoveScriptsTest, ScriptTwentySixEntryThirtyGoesOnWithScriptTwentyFiveDashes) {
  ObjectSlot& s = Start(26, 30, 800);
  Trace t = RunFor(5000);
  EXPECT_FALSE(t.ended);
  EXPECT_EQ(s.scriptIndex, 25);
  EXPECT_GE(s.scriptStep, 50);
  EXPECT_EQ(s.guard, 0);
  // For ever in the fast dashes of script 25.
  t = RunFor(3000);
  EXPECT_FALSE(t.ended);
  for (const auto& p : t.steps) {
    EXPECT_EQ(p.first, 25);
    EXPECT_GE(p.second, 49);
  }
  EXPECT_EQ(s.speedSteerStep, 4);
}

TEST_F(MoveScriptsTest, ScriptThirtySevenIsReachedFromScriptThirtyNineEntryFifty) {
  for (int script = 0; script < 40; ++script) {
    for (int step = 0; step < MOVE_SCRIPT_STEPS; ++step) {
      const MoveStep& m = At(script, step);
      if (m.opcode == OP_JUMP && m.args[0] == 37) {
        EXPECT_TRUE(script == 37 || (script == 39 && step == 61)) << script << "/" << step;
      }
    }
  }
  ObjectSlot& s = Start(39, 50, 800);
  const Trace t = RunFor(3000);
  EXPECT_FALSE(t.ended);
  EXPECT_EQ(s.scriptIndex, 37);
  EXPECT_TRUE(t.Visited(37, 3));  // the first dash after the teleport
  EXPECT_EQ(s.frameBase, 4);
  EXPECT_EQ(s.animFrames, 4);
}

TEST_F(MoveScriptsTest, ScriptNineEntryThirtySixFallsBackToSpeedThreeHundred) {
  ObjectSlot& s = Start(9, 36, 500);
  int top = 0;
  ASSERT_TRUE(Frame());
  int frames = 0;
  while (!(s.scriptIndex == 9 && s.scriptStep < 36) && frames < 2000) {
    ASSERT_TRUE(Frame());
    ++frames;
    if (s.speed > top) top = s.speed;
  }
  EXPECT_EQ(top, 480);
  EXPECT_EQ(frames, 60 + 60 + 48 + 48 + 40 + 40 + 40 + 40 + 48 + 48 + 60 + 60);
  ASSERT_EQ(s.scriptIndex, 9);
  EXPECT_EQ(s.scriptStep, 3);  // steps 1-3 of entry 0 ran in one call
  EXPECT_EQ(s.heading, 90);
  top = 0;
  for (int i = 0; i < 1500; ++i) {
    ASSERT_TRUE(Frame());
    if (s.speed > top) top = s.speed;
    EXPECT_EQ(s.scriptIndex, 9);
    EXPECT_LT(s.scriptStep, 36);
  }
  EXPECT_EQ(top, 300);
}

// Script 20's stills: the second leap stands 60 frames at its start
// (-8000, 3200, 400), the third and fourth end with 60 frames and the fifth
// with 40 frames without moving. The second then curves for 120 frames at
// depth speed -2.
TEST_F(MoveScriptsTest, ScriptTwentyStandsStillWhereItSays) {
  struct Still {
    int step;    // the step the object waits on while still
    int frames;  // how long
    int x, y, z;  // where, when the leap gives it (else 0, 0, 0)
  };
  const Still stills[] = {
      {11, 60, -8000, 3200, 400}, {21, 60, 0, 0, 0}, {29, 60, 0, 0, 0}, {35, 40, 0, 0, 0}};
  ObjectSlot& s = Start(20, 0, 800);
  int frames = 0;
  for (const Still& st : stills) {
    SCOPED_TRACE(st.step);
    while (s.scriptStep != st.step && frames < 3000) {
      ASSERT_TRUE(Frame());
      ++frames;
    }
    ASSERT_EQ(s.scriptStep, st.step);
    const int x = s.x, y = s.y, z = s.z;
    if (st.x != 0) {
      EXPECT_EQ(x, st.x);
      EXPECT_EQ(y, st.y);
      EXPECT_EQ(z, st.z);
    }
    int still = 0;
    while (s.scriptStep == st.step && still < 200) {
      EXPECT_EQ(s.x, x);
      EXPECT_EQ(s.y, y);
      EXPECT_EQ(s.z, z);
      ASSERT_TRUE(Frame());
      ++still;
    }
    EXPECT_EQ(still, st.frames);
    if (st.step == 11) {
      // The second leap: heading 30 turning +2, speed 300, depth speed -2.
      ASSERT_EQ(s.scriptStep, 13);
      EXPECT_EQ(s.heading, 32);
      EXPECT_EQ(s.speed, 300);
      EXPECT_EQ(s.velZ, -2);
      int leap = 0;
      int zBefore = 0;
      while (s.scriptStep == 13 && leap < 200) {
        zBefore = s.z;
        ASSERT_TRUE(Frame());
        ++leap;
      }
      EXPECT_EQ(leap, 120);
      EXPECT_EQ(zBefore, 400 - 2 * 120);  // then the third leap took over
    }
  }
  // And round again from the first leap.
  while (s.scriptStep != 7 && frames < 5000) {
    ASSERT_TRUE(Frame());
    ++frames;
  }
  EXPECT_EQ(s.scriptStep, 7);
}

// Script 39 entry 30 flies the boss entrance with 60-frame pauses: both
// fly-ins to depth 44, so it reaches its state exactly 60 frames sooner than
// entry 0 reaches state 1 after its 120-frame pause.
TEST_F(MoveScriptsTest, ScriptThirtyNineEntryThirtyHasTheEntranceTiming) {
  int framesToState[2] = {0, 0};
  const int entries[2] = {0, 30};
  const int states[2] = {1, 6};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(entries[i]);
    ObjectSlot& s = Start(39, entries[i], 800);
    s.state = -5;
    int nearest = s.z;
    int frames = 0;
    while (s.state != states[i] && frames < 3000) {
      ASSERT_TRUE(Frame());
      ++frames;
      if (s.z < nearest) nearest = s.z;
    }
    ASSERT_EQ(s.state, states[i]);
    EXPECT_EQ(nearest, 44);
    EXPECT_EQ(s.z, 200);
    EXPECT_EQ(s.guard, 0);
    framesToState[i] = frames;
  }
  EXPECT_EQ(framesToState[1], framesToState[0] - 60);
}

// The routines the stage flows and bosses start by entry step and wait on.
TEST_F(MoveScriptsTest, RoutinesReachTheStatesTheirCreatorsWaitFor) {
  struct Case {
    int script, entry;
    int state;      // reached, with guard 0 when guardZero
    bool guardZero;
    int stateStep;  // the step that sets it
  };
  const Case cases[] = {
      {12, 0, 1, true, 10},  {14, 0, 1, true, 10},  {14, 80, 51, true, 85},
      {15, 0, 1, true, 10},  {16, 0, 50, false, 5}, {16, 10, 40, false, 17},
      {16, 20, 1, true, 25}, {17, 0, 1, true, 10},  {19, 0, 1, true, 10},
      {19, 50, 10, true, 54}, {21, 0, 1, true, 10}, {25, 10, 10, true, 20},
      {26, 0, 1, true, 10},  {30, 0, 1, true, 10},  {39, 0, 1, true, 10},
      {39, 30, 6, true, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "script " << c.script << " entry " << c.entry);
    EXPECT_EQ(At(c.script, c.stateStep).opcode, OP_SET_STATE);
    EXPECT_EQ(At(c.script, c.stateStep).args[0], c.state);
    ObjectSlot& s = Start(c.script, c.entry, 800);
    s.guard = GUARD_BOUNCE_BLINK;
    s.state = -5;
    int frames = 0;
    while (s.state != c.state && frames < 3000 && Frame()) ++frames;
    ASSERT_EQ(s.state, c.state);
    ASSERT_EQ(s.typeCode, kEnemy);
    // The guard step follows the state step in the same call.
    if (c.guardZero) {
      EXPECT_EQ(s.guard, 0);
    }
    // And the object stays alive for a long while after.
    const Trace t = RunFor(2000);
    EXPECT_FALSE(t.ended);
  }
}

TEST_F(MoveScriptsTest, BossEntranceArrivesAtTheAttackPosition) {
  ObjectSlot& s = EnterBoss(15);
  ASSERT_EQ(s.state, 1);
  EXPECT_EQ(s.scriptStep, 12);  // the first leg starts in the same call
  EXPECT_EQ(s.z, 200);
  EXPECT_NEAR(s.x, 1280, 100);
  EXPECT_NEAR(s.y, -720, 100);
  // Steps 12-24 loop at speed 36 with position resets.
  const Trace t = RunFor(2000);
  for (const auto& p : t.steps) {
    EXPECT_EQ(p.first, 15);
    EXPECT_GE(p.second, 11);
    EXPECT_LE(p.second, 24);
  }
  EXPECT_EQ(s.speed, 36);
}

TEST_F(MoveScriptsTest, DefeatAndMinionRoutinesEnd) {
  struct Case {
    int script, entry, z;
    int minFrames, maxFrames;
  };
  const Case cases[] = {
      {12, 90, 44, 120, 130},   // to the plane, 30 + 30 + 60 frames
      {19, 90, 152, 190, 200},  // 30 still + 160 approaching
      {14, 50, 300, 240, 241},  {14, 65, 300, 240, 241},
      {17, 90, 300, 140, 141},  {17, 95, 300, 140, 141},
      {28, 40, 300, 40, 41},    {38, 35, 104, 300, 305},
      {23, 0, 44, 180, 185},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "script " << c.script << " entry " << c.entry);
    ObjectSlot& s = Start(c.script, c.entry, c.z);
    s.velZ = -1;
    s.save0 = 1000;
    s.save1 = 900;
    s.save2 = 40;
    const Trace t = RunFor(3000);
    EXPECT_TRUE(t.ended);
    EXPECT_GE(t.frames, c.minFrames);
    EXPECT_LE(t.frames, c.maxFrames);
  }
}

TEST_F(MoveScriptsTest, ScriptTwelveDefeatSpawnsTheShortPart) {
  EXPECT_EQ(At(12, 94).opcode, OP_PLAY_SOUND);
  EXPECT_EQ(At(12, 94).args[0], SE_ELR);
  ExpectStep(12, 95, OP_SPAWN_CHILD, 30, {OBJ_BOSS18_SHORT_PART, 0, 0, 1, 0, 0, 0, 0, 0});
  ExpectStep(12, 96, OP_SET_FADE, 60, {255, 0, 4, 1});
  ObjectSlot& s = Start(12, 90, 41);
  s.velZ = -1;
  s.save0 = 500;
  s.save1 = 600;
  s.save2 = 40;
  const Trace t = RunFor(40);
  EXPECT_EQ(s.x, 500);
  EXPECT_EQ(s.y, 600);
  (void)t;
}

TEST_F(MoveScriptsTest, ScriptTwentyThreeTurnsOnThePlayerFromTheEdges) {
  for (int entry : {90, 95}) {
    SCOPED_TRACE(entry);
    ObjectSlot& s = Start(23, entry, 400);
    s.x = entry == 90 ? 4000 : -1000;
    s.heading = entry == 90 ? 90 : 270;
    s.speed = 100;
    s.velZ = -2;
    RunFor(30);
    EXPECT_NE(s.heading, entry == 90 ? 90 : 270);  // re-aimed at the player
    EXPECT_LT(s.velZ, 0);
    EXPECT_EQ(s.scriptStep, entry + 1);
  }
}

}  // namespace
