// Scripts 40-79 of the movement-script table: their shape (steps, opcodes,
// entries), the steps the bosses and flows start or react to, and the
// scripts written out step by step.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "actors/move_scripts.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

class MoveScripts40To79 : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(gMoveScripts, 0, sizeof gMoveScripts);
    BuildMoveScripts40To79();
  }
  void TearDown() override { std::memset(gMoveScripts, 0, sizeof gMoveScripts); }

  static const MoveStep& At(int script, int step) { return gMoveScripts[script][step]; }
  static int Arg(int script, int step, int n) { return gMoveScripts[script][step].args[n - 2]; }
};

struct Shape {
  int script;
  int steps;
  std::vector<int> opcodes;
  std::vector<int> entries;
};

// Listed steps, opcodes used and entry steps of every script.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> kShapes = {
      {40, 50, {1, 8, 9, 54, 60, 69, 70}, {0, 20, 40, 60}},
      {41, 48, {1, 8, 9, 54, 60, 67, 69, 70}, {0, 20, 40, 60}},
      {42, 61, {1, 9, 54, 67, 69, 70, 71, 100}, {0, 3, 6, 9, 12, 15, 20, 23, 26, 29, 32, 35}},
      {43, 73, {1, 8, 9, 53, 60, 61, 67, 68, 71, 72, 100}, {0, 20, 23, 30, 40, 55, 70, 85}},
      {44, 33, {1, 8, 9, 53, 54, 56, 60, 100}, {0, 5, 10, 15, 20, 25, 30, 35, 40}},
      {45, 34, {1, 8, 9, 53, 60, 67, 71, 100}, {0, 20}},
      {46, 12, {1, 8, 9, 53, 60, 71, 100}, {0}},
      {47, 50, {1, 8, 9, 53, 54, 60, 67, 70, 71}, {0, 40, 90}},
      {48, 6, {9, 10, 54, 60, 69, 70}, {0}},
      {49, 41, {1, 8, 9, 60, 71, 100}, {0, 50, 60, 70, 80, 90}},
      {50, 43, {1, 8, 54, 60, 68}, {0, 10, 20, 30, 40, 50, 60}},
      {51, 10, {1, 7, 8, 11, 54, 60, 100}, {0, 10, 50}},
      {52, 47, {1, 8, 54, 60, 73, 75, 76}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {53, 20, {1, 8, 9, 53, 60, 71, 100}, {0, 20}},
      {54, 59, {1, 8, 67, 70, 100}, {0, 36}},
      {55, 27, {1, 8, 9, 54, 60, 69, 70}, {0, 20, 40}},
      {56, 29, {1, 3, 8, 9, 54, 60, 67, 69, 70}, {0}},
      {57, 26, {1, 54, 69, 70}, {0, 20, 40, 60}},
      {58, 81, {1, 8, 9, 53, 54, 60, 61, 69, 70}, {0, 30, 60}},
      {59, 83, {1, 8, 100}, {}},  // entries checked separately
      {60, 18, {1, 8, 9, 53, 60, 71, 74, 100}, {0, 20}},
      {61, 54, {1, 8, 9, 60, 67, 74, 100}, {0, 30, 60}},
      {62, 82, {1, 3, 8, 9, 54, 60, 69, 70}, {0, 20, 40, 70}},
      {63, 32, {1, 54, 67, 69, 70}, {0, 20}},
      {64, 52, {1, 8, 9, 53, 61, 67, 69, 100}, {0, 30, 60}},
      {65, 58, {1, 8, 9, 53, 60, 67, 70, 71, 100}, {0, 30, 60, 80}},
      {66, 25, {8, 9, 54, 60, 67, 69, 70}, {0, 20, 40, 50}},
      {67, 27, {1, 8, 9, 54, 60, 69, 70}, {0, 20, 40}},
      {68, 26, {1, 8, 9, 53, 60, 61, 70, 71, 100}, {0, 8, 50}},
      {69, 40, {1, 8, 9, 54, 60, 69, 70}, {0, 20, 40, 60}},
      {70, 37, {1, 3, 8, 9, 54, 60, 61, 67, 69, 70}, {0, 90}},
      {71, 44, {1, 8, 54, 67, 69, 70}, {0, 20, 40, 60}},
      {72, 24, {8, 9, 54, 60, 69, 70}, {0, 20}},
      {73, 32, {1, 8, 9, 53, 54, 56, 60, 71, 100}, {0, 90}},
      {74, 40, {1, 8, 9, 54, 60, 67, 69, 70}, {0, 20, 40, 60}},
      {75, 12, {1, 9, 54, 69, 70}, {0, 20}},
      {76, 56, {1, 8, 54, 60, 67, 69, 70}, {0, 20, 40, 60}},
      {77, 15, {1, 9, 54, 69, 70}, {0, 10}},
      {78, 24, {1, 9, 54, 69, 70}, {0, 20, 40, 60}},
      {79, 62, {1, 3, 8, 9, 54, 60, 69, 70}, {0, 20, 40, 70}},
  };
  return kShapes;
}

TEST_F(MoveScripts40To79, EveryScriptHasItsStepsOpcodesAndEntries) {
  for (const Shape& sh : Shapes()) {
    SCOPED_TRACE("script " + std::to_string(sh.script));
    int written = 0;
    std::set<int> used;
    for (int st = 0; st < MOVE_SCRIPT_STEPS; ++st) {
      if (At(sh.script, st).opcode == OP_END) {
        // An unwritten step is all zero.
        EXPECT_EQ(At(sh.script, st).wait, 0) << "step " << st;
        continue;
      }
      ++written;
      used.insert(At(sh.script, st).opcode);
    }
    EXPECT_EQ(written, sh.steps);
    EXPECT_EQ(used, std::set<int>(sh.opcodes.begin(), sh.opcodes.end()));
    for (int e : sh.entries) EXPECT_NE(At(sh.script, e).opcode, OP_END) << "entry " << e;
  }
}

TEST_F(MoveScripts40To79, OnlyScripts40To79AreWritten) {
  for (int sc = 0; sc < MOVE_SCRIPT_COUNT; ++sc) {
    if (sc >= 40 && sc <= 79) continue;
    for (int st = 0; st < MOVE_SCRIPT_STEPS; ++st) {
      const MoveStep& m = At(sc, st);
      ASSERT_EQ(m.opcode, 0) << sc << ":" << st;
      ASSERT_EQ(m.wait, 0) << sc << ":" << st;
    }
  }
}

// Wait conditions always carry the long wait and a kind of the table; jumps
// land on written steps; from every written step the chain of steps run in
// one call reaches a step that waits (no endless loop of zero waits).
TEST_F(MoveScripts40To79, ConditionsJumpsAndLoopsAreSound) {
  for (int sc = 40; sc <= 79; ++sc) {
    for (int st = 0; st < MOVE_SCRIPT_STEPS; ++st) {
      const MoveStep& m = At(sc, st);
      SCOPED_TRACE(std::to_string(sc) + ":" + std::to_string(st));
      if (m.opcode == OP_SET_WAIT_CONDITION) {
        EXPECT_EQ(m.wait, 999);
        EXPECT_GE(m.args[0], WAIT_Z_LE);
        EXPECT_LE(m.args[0], WAIT_X_GE);
      }
      if (m.opcode == OP_JUMP) {
        ASSERT_GE(m.args[0], 0);
        ASSERT_LT(m.args[0], MOVE_SCRIPT_COUNT);
        ASSERT_GE(m.args[1], 0);
        ASSERT_LT(m.args[1], MOVE_SCRIPT_STEPS);
        if (m.args[0] >= 40 && m.args[0] <= 79) {
          EXPECT_NE(At(m.args[0], m.args[1]).opcode, OP_END) << "jump to an empty step";
        } else {
          EXPECT_EQ(m.args[0], 0);  // the shared holding routine
          EXPECT_EQ(m.args[1], 0);
        }
      }
      if (m.opcode == OP_END) continue;
      EXPECT_GE(m.wait, 0);
      // Follow the zero-wait chain.
      int s = sc, p = st;
      int guard = 0;
      while (At(s, p).wait == 0 && At(s, p).opcode != OP_END && guard < 200) {
        const MoveStep& c = At(s, p);
        if (c.opcode == OP_JUMP) {
          s = c.args[0];
          p = c.args[1];
          if (s < 40 || s > 79) break;  // script 0 step 0 holds with a long wait
        } else {
          p = (p + 1) % MOVE_SCRIPT_STEPS;
        }
        ++guard;
      }
      EXPECT_LT(guard, 200) << "endless chain of zero waits";
    }
  }
}

// ---------------------------------------------------------------- given in full

struct Row {
  int step, opcode, wait;
  std::vector<int> args;
};

void ExpectRows(int script, const std::vector<Row>& rows) {
  int written = 0;
  for (int st = 0; st < MOVE_SCRIPT_STEPS; ++st) {
    if (gMoveScripts[script][st].opcode != 0) ++written;
  }
  EXPECT_EQ(written, static_cast<int>(rows.size()));
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(script) + ":" + std::to_string(r.step));
    const MoveStep& m = gMoveScripts[script][r.step];
    EXPECT_EQ(m.opcode, r.opcode);
    EXPECT_EQ(m.wait, r.wait);
    for (int i = 0; i < 9; ++i) {
      const int want = i < static_cast<int>(r.args.size()) ? r.args[i] : 0;
      EXPECT_EQ(m.args[i], want) << "arg" << i + 2;
    }
  }
}

TEST_F(MoveScripts40To79, Script48IsTheTurnBackEnemy) {
  ExpectRows(48, {{0, OP_PLAY_SCRIPT_SOUND, 0, {}},
                  {1, OP_FLY_TO_POINT, 0, {1280, 1920, 0, 4}},
                  {2, OP_SET_WAIT_CONDITION, 999, {10, 120}},
                  {3, OP_REVERSE, 0, {}},
                  {4, OP_FIRE_AT_PLAYER, 999, {0, 0}},
                  {5, OP_DELAY, 0, {}}});
}

TEST_F(MoveScripts40To79, Script73IsBossOnesPath) {
  std::vector<Row> rows = {
      {0, OP_FLY_TO_POINT, 0, {-768, 1344, 200, 6}},
      {1, OP_SET_WAIT_CONDITION, 999, {10, 200}},
      {2, OP_SET_MOTION, 0, {0, 0, 0, -1, 0}},
      {3, OP_SET_DEPTH_SPEED, 0, {0}},
      {4, OP_ARM_FIRE, 0, {-1, 110, 0, 0}},
      {5, OP_SET_GUARD, 0, {0, 0}},
  };
  // Steps 6-21: twice back and forth, receding to 600 and approaching to 100.
  const int xs[4] = {3000, -700, 3000, -700};
  for (int leg = 0; leg < 4; ++leg) {
    const int f = 6 + leg * 4;
    rows.push_back({f, OP_FLY_TO_POINT, 0, {xs[leg], 1344, 600, 4}});
    rows.push_back({f + 1, OP_SET_WAIT_CONDITION, 999, {11, 600}});
    rows.push_back({f + 2, OP_FLY_TO_POINT, 0, {xs[leg], 1344, 100, 4}});
    rows.push_back({f + 3, OP_SET_WAIT_CONDITION, 999, {10, 100}});
  }
  rows.push_back({22, OP_FLY_TO_POINT, 0, {1280, 1344, 300, 4}});
  rows.push_back({23, OP_SET_WAIT_CONDITION, 999, {11, 300}});
  rows.push_back({24, OP_SET_MOTION, 0, {0, 0, 0, -1, 0}});
  rows.push_back({25, OP_SET_DEPTH_SPEED, 0, {0}});
  rows.push_back({26, OP_SET_STATE, 0, {1, -1, 0}});
  rows.push_back({27, OP_JUMP, 0, {0, 0}});
  rows.push_back({90, OP_FLY_TO_POINT, 0, {-700, 1344, 100, 4}});
  rows.push_back({91, OP_SET_WAIT_CONDITION, 999, {10, 100}});
  rows.push_back({92, OP_JUMP, 0, {73, 6}});
  rows.push_back({93, OP_DELAY, 0, {}});
  ExpectRows(73, rows);
}

// ---------------------------------------------------------------- steps the bosses rely on

struct Relied {
  int script, step, opcode, arg2;
};

TEST_F(MoveScripts40To79, StateAndGuardStepsOfTheBosses) {
  const std::vector<Relied> kRelied = {
      // boss 1
      {73, 5, OP_SET_GUARD, 0},   {73, 26, OP_SET_STATE, 1},
      // boss 2
      {68, 5, OP_SET_STATE, 1},   {68, 6, OP_SET_GUARD, 0},   {68, 13, OP_SET_GUARD, 0},
      {68, 59, OP_SET_STATE, 3},
      // boss 3
      {65, 20, OP_SET_STATE, 1},  {65, 87, OP_SET_STATE, 3},
      // boss 4
      {60, 10, OP_SET_STATE, 1},  {60, 11, OP_SET_GUARD, 0},
      // boss 5
      {53, 0, OP_SET_GUARD, 2},   {53, 11, OP_SET_STATE, 2},  {53, 12, OP_SET_GUARD, 0},
      // boss 6 and its visits
      {45, 10, OP_SET_STATE, 2},  {47, 5, OP_SET_STATE, 10},  {47, 21, OP_SET_STATE, 99},
      {47, 45, OP_SET_STATE, 20}, {47, 61, OP_SET_STATE, 99},
      // boss 7: state 1 on arrival (shots bounce), state 4 after a lunge
      {43, 10, OP_SET_STATE, 1},  {43, 11, OP_SET_GUARD, 1},  {43, 35, OP_SET_STATE, 4},
      // script 46 (boss 6's first form)
      {46, 4, OP_SET_STATE, 1},   {46, 5, OP_SET_GUARD, 0},
  };
  for (const Relied& r : kRelied) {
    SCOPED_TRACE(std::to_string(r.script) + ":" + std::to_string(r.step));
    EXPECT_EQ(At(r.script, r.step).opcode, r.opcode);
    EXPECT_EQ(Arg(r.script, r.step, 2), r.arg2);
  }
  // Boss 1 also sets its clock to 0 with state 1.
  EXPECT_EQ(Arg(73, 26, 4), 0);
  // State steps keep the sub-state (and elsewhere the clock).
  EXPECT_EQ(Arg(68, 5, 3), -1);
  EXPECT_EQ(Arg(65, 87, 3), -1);
}

// The stand-still loops of the bosses come back to their state step every
// 999 frames.
TEST_F(MoveScripts40To79, BossHoldsRepeatTheirStateStep) {
  struct Hold {
    int script, holdStep, jumpStep, target;
  };
  const Hold kHolds[] = {{43, 11, 12, 10}, {45, 11, 12, 10}, {53, 12, 13, 11}, {60, 11, 12, 10},
                         {65, 20, 21, 20}, {68, 6, 7, 5},    {68, 13, 14, 13}};
  for (const Hold& h : kHolds) {
    SCOPED_TRACE(h.script);
    EXPECT_EQ(At(h.script, h.holdStep).wait, 999);
    EXPECT_EQ(At(h.script, h.jumpStep).opcode, OP_JUMP);
    EXPECT_EQ(Arg(h.script, h.jumpStep, 2), h.script);
    EXPECT_EQ(Arg(h.script, h.jumpStep, 3), h.target);
  }
}

// Every boss entrance: to the centre at depth 44 (clamped both ways), 120
// frames still, to the attack position (clamped), 60 frames still.
TEST_F(MoveScripts40To79, BossEntrancesFollowTheSharedRoutine) {
  struct Entrance {
    int script, first, x, y, z;
  };
  const Entrance kEntrances[] = {{43, 0, 1280, -800, 200},  {45, 0, 1280, -1600, 200},
                                 {53, 1, 1280, -2400, 400}, {60, 0, 1280, -5600, 400}};
  for (const Entrance& e : kEntrances) {
    SCOPED_TRACE(e.script);
    const int f = e.first;
    EXPECT_EQ(At(e.script, f).opcode, OP_FLY_TO_POINT);
    EXPECT_EQ(Arg(e.script, f, 4), 44);
    EXPECT_EQ(Arg(e.script, f + 1, 2), WAIT_Z_LE_CLAMP);
    EXPECT_EQ(Arg(e.script, f + 1, 3), 44);
    EXPECT_EQ(Arg(e.script, f + 3, 2), WAIT_Z_GE_CLAMP);
    EXPECT_EQ(At(e.script, f + 5).opcode, OP_SET_DEPTH_SPEED);
    EXPECT_EQ(At(e.script, f + 5).wait, 120);
    EXPECT_EQ(Arg(e.script, f + 6, 2), e.x);
    EXPECT_EQ(Arg(e.script, f + 6, 3), e.y);
    EXPECT_EQ(Arg(e.script, f + 6, 4), e.z);
    EXPECT_EQ(Arg(e.script, f + 7, 2), WAIT_Z_GE_CLAMP);
    EXPECT_EQ(Arg(e.script, f + 7, 3), e.z);
    EXPECT_EQ(At(e.script, f + 9).wait, 60);
  }
  // The boss rush's half entrances of bosses 2 and 3, guarded.
  for (int sc : {65, 68}) {
    const int f = sc == 65 ? 80 : 50;
    EXPECT_EQ(At(sc, f).opcode, OP_SET_GUARD);
    EXPECT_EQ(Arg(sc, f, 2), 2);
    EXPECT_EQ(Arg(sc, f + 2, 2), WAIT_Z_LE_CLAMP);
    EXPECT_EQ(Arg(sc, f + 4, 2), WAIT_Z_GE_CLAMP);
  }
  EXPECT_EQ(At(65, 86).wait, 120);
  EXPECT_EQ(At(68, 56).wait, 60);
}

TEST_F(MoveScripts40To79, ContinuationsOfTheBossRoutines) {
  // Boss 2's rush entry continues at entry 8, boss 3's at entry 60.
  EXPECT_EQ(At(68, 60).opcode, OP_JUMP);
  EXPECT_EQ(Arg(68, 60, 2), 68);
  EXPECT_EQ(Arg(68, 60, 3), 8);
  EXPECT_EQ(At(65, 87).wait, 999);
  EXPECT_EQ(Arg(65, 88, 2), 65);
  EXPECT_EQ(Arg(65, 88, 3), 60);
  // Boss 7's lunges: held frames 4-7, 8-11, 12-15, 16-19, timer 10,
  // SE_SWING, then back at entry 30.
  const int kLunges[4][3] = {{40, 4, 170}, {55, 8, 190}, {70, 12, 90}, {85, 16, 270}};
  for (const auto& l : kLunges) {
    SCOPED_TRACE(l[0]);
    EXPECT_EQ(Arg(43, l[0] + 1, 2), WAIT_Z_LE_CLAMP);
    EXPECT_EQ(Arg(43, l[0] + 1, 3), 40);
    EXPECT_EQ(At(43, l[0] + 3).opcode, OP_SET_ANIMATION);
    EXPECT_EQ(Arg(43, l[0] + 3, 3), 4);  // four frames
    EXPECT_EQ(Arg(43, l[0] + 3, 4), 0);  // held
    EXPECT_EQ(Arg(43, l[0] + 3, 5), l[1]);
    EXPECT_EQ(At(43, l[0] + 4).opcode, OP_SET_COUNTERS);
    EXPECT_EQ(Arg(43, l[0] + 4, 2), -99);
    EXPECT_EQ(Arg(43, l[0] + 4, 3), 10);
    EXPECT_EQ(At(43, l[0] + 5).opcode, OP_PLAY_SOUND);
    EXPECT_EQ(Arg(43, l[0] + 5, 2), SE_SWING);
    EXPECT_EQ(Arg(43, l[0] + 7, 2), l[2]);
    EXPECT_EQ(Arg(43, l[0] + 7, 3), 150);
    EXPECT_EQ(Arg(43, l[0] + 10, 2), 43);
    EXPECT_EQ(Arg(43, l[0] + 10, 3), 30);
  }
  // Script 42's swerves set state 2 for one frame and meet at step 90.
  for (int f : {70, 75, 80, 85}) {
    EXPECT_EQ(At(42, f + 2).opcode, OP_SET_STATE);
    EXPECT_EQ(Arg(42, f + 2, 2), 2);
    EXPECT_EQ(At(42, f + 2).wait, 1);
    EXPECT_EQ(Arg(42, f + 4, 3), 90);
  }
}

// Boss 4's thrown objects: even entries 10-82, each a heading and speed and a
// jump to the rise-and-fall at step 0.
TEST_F(MoveScripts40To79, Script59EntriesAreEvenStepsFrom10To82) {
  for (int e = 10; e <= 82; e += 2) {
    SCOPED_TRACE(e);
    ASSERT_EQ(At(59, e).opcode, OP_SET_MOTION);
    ASSERT_EQ(At(59, e + 1).opcode, OP_JUMP);
    EXPECT_EQ(Arg(59, e + 1, 2), 59);
    EXPECT_EQ(Arg(59, e + 1, 3), 0);
    const int k = (e - 12) / 2;
    const int heading = e == 10 ? 0 : (k % 12) * 30;
    const int speed = e == 10 ? 80 : (e <= 34 ? 10 : e <= 58 ? 11 : 12);
    EXPECT_EQ(Arg(59, e, 2), heading);
    EXPECT_EQ(Arg(59, e, 3), speed);
  }
  const int kDepthSpeeds[9] = {6, 4, 2, 0, -2, -4, -6, -8, -10};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(At(59, i).opcode, OP_SET_DEPTH_SPEED);
    EXPECT_EQ(Arg(59, i, 2), kDepthSpeeds[i]);
    EXPECT_EQ(At(59, i).wait, i == 8 ? 999 : 10);
  }
  EXPECT_EQ(At(59, 9).opcode, OP_END);  // it ends after the long fall
}

// Entry points that other routines run into or reach by a jump.
TEST_F(MoveScripts40To79, FallThroughsAndSharedTails) {
  // Script 62 entry 20 runs on into entry 40 instead of ending.
  EXPECT_EQ(At(62, 38).wait, 60);
  EXPECT_EQ(At(62, 39).opcode, OP_DELAY);
  EXPECT_EQ(At(62, 40).opcode, OP_PLAY_SCRIPT_SOUND);
  EXPECT_EQ(At(62, 19).opcode, OP_END);  // entry 0 ends
  // Script 44's nine entries continue at step 90.
  for (int e = 0; e <= 40; e += 5) {
    EXPECT_EQ(At(44, e + 2).opcode, OP_JUMP);
    EXPECT_EQ(Arg(44, e + 2, 3), 90);
  }
  EXPECT_EQ(At(44, 93).opcode, OP_ARM_FIRE);
  EXPECT_EQ(Arg(44, 93, 2), -1);
  // Script 49: entry 80 continues with entry 90, which loops.
  EXPECT_EQ(Arg(49, 83, 3), 90);
  EXPECT_EQ(Arg(49, 93, 3), 90);
  // Script 54's loop goes on at its depth step; entry 36 falls back into
  // entry 0's loop through the step that sets speed 360.
  EXPECT_EQ(Arg(54, 35, 3), 2);
  EXPECT_EQ(Arg(54, 58, 3), 1);
  // Script 70 entry 90 (the dropped enemy) ends at depth 800.
  EXPECT_EQ(Arg(70, 93, 2), WAIT_Z_GE);
  EXPECT_EQ(Arg(70, 93, 3), 800);
  EXPECT_EQ(At(70, 94).opcode, OP_END);
  // Script 52 entry 70 restores the saved position.
  EXPECT_EQ(At(52, 72).opcode, OP_RESTORE_POSITION);
  EXPECT_EQ(At(52, 73).wait, 600);
  // Script 51 entry 50 hangs just behind the player plane, then fades.
  EXPECT_EQ(Arg(51, 50, 3), 44);
  EXPECT_EQ(At(51, 53).opcode, OP_SET_FADE);
  EXPECT_EQ(At(51, 53).wait, 32);
}

// Spot checks of positions, speeds and frame counts in each part of the table.
TEST_F(MoveScripts40To79, SpotChecks) {
  struct Spot {
    int script, step, opcode, wait;
    std::vector<int> args;
  };
  const std::vector<Spot> kSpots = {
      {40, 1, OP_FLY_TO_POINT, 0, {0, 1760, 160, 8}},
      {41, 5, OP_SET_STEERING, 30, {1, 140, 1, -2, 0, 0, -2, 0, 0}},
      {45, 21, OP_SET_STEERING, 50, {-2, 0, 0, 1, 0, 6, -2, 0, 0}},
      {45, 22, OP_SET_MOTION, 12, {-1, 0, 0, 0, 30}},
      {50, 34, OP_PLAY_SOUND, 0, {SE_BOSU18_B, 0}},
      {53, 22, OP_SET_WAIT_CONDITION, 999, {WAIT_Z_GE_CLAMP, 600}},
      {54, 3, OP_SET_STEERING, 60, {-2, 0, 0, 1, 0, 6, -2, 0, 0}},
      {54, 39, OP_SET_STEERING, 60, {-2, 0, 0, 1, 0, 8, -2, 0, 0}},
      {58, 16, OP_SET_ANIMATION, 8, {0, 1, 10, 1, 1}},
      {60, 22, OP_SET_MOTION, 119, {330, 60, 0, -1, 0}},
      {60, 23, OP_SET_POSITION, 0, {1280, -5600, 400}},
      {61, 3, OP_SET_MOTION, 30, {100, 120, -6, -1, 0}},
      {61, 62, OP_SET_POSITION, 0, {2560, -800, 760}},
      {64, 67, OP_SET_MOTION, 0, {330, 30, 0, -1, 0}},
      {66, 4, OP_SET_STEERING, 10, {1, 0, 2, 1, 200, 3, -2, 0, 0}},
      {68, 12, OP_SET_MOTION, 0, {270, 36, 1, -1, 0}},
      {69, 68, OP_FLY_TO_POINT, 999, {9600, 0, 1200, 8}},
      {74, 66, OP_FLY_TO_POINT, 2000, {10560, -9920, 800, 6}},
      {76, 43, OP_SET_WAIT_CONDITION, 999, {WAIT_X_LE, 1280}},
      {76, 63, OP_SET_WAIT_CONDITION, 999, {WAIT_X_GE, 1280}},
      {77, 13, OP_FLY_TO_POINT, 30, {1280, 1920, 0, 3}},
      {78, 64, OP_FLY_TO_POINT, 2000, {2240, 1600, 40, 6}},
      {79, 44, OP_SET_MOTION, 0, {180, 100, 0, -1, 0}},
      {79, 84, OP_FLY_TO_POINT, 60, {0, 1920, 40, 4}},
  };
  for (const Spot& sp : kSpots) {
    SCOPED_TRACE(std::to_string(sp.script) + ":" + std::to_string(sp.step));
    const MoveStep& m = At(sp.script, sp.step);
    EXPECT_EQ(m.opcode, sp.opcode);
    EXPECT_EQ(m.wait, sp.wait);
    for (int i = 0; i < 9; ++i) {
      const int want = i < static_cast<int>(sp.args.size()) ? sp.args[i] : 0;
      EXPECT_EQ(m.args[i], want) << "arg" << i + 2;
    }
  }
  // Script 40 entry 60 leaves toward (5440, 0, 1000) and ends 200 frames later.
  EXPECT_EQ(At(40, 72).opcode, OP_FLY_TO_POINT);
  EXPECT_EQ(Arg(40, 72, 2), 5440);
  EXPECT_EQ(At(40, 72).wait, 200);
}

// ---------------------------------------------------------------- run through the interpreter

// Runs scripts on one enemy with the real interpreter; between calls the
// object moves in depth by its depth speed (the part of the enemy step the
// depth conditions depend on).
class MoveScripts40To79Run : public world_fixture::WorldTest {
 protected:
  static constexpr int kSlot = 20;
  static void SetUpTestSuite() { StartHeadlessPlatform(); }
  void SetUp() override {
    WorldTest::SetUp();
    InitStartupTables();
    std::memset(gMoveScripts, 0, sizeof gMoveScripts);
    BuildMoveScripts();  // script 73 ends in script 0's hold
    world_fixture::FillEveryImageSet(world_fixture::SetMetrics{64, 32}, false);
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 1280, 960, 40);
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    gBulletSpeed = 6;
  }
  void TearDown() override {
    std::memset(gMoveScripts, 0, sizeof gMoveScripts);
    world_fixture::ClearObjectSlots();
  }
  static ObjectSlot& Start(int script, int entry, int z) {
    ObjectSlot& s = world_fixture::PlaceObject(kSlot, OBJ_ENEMY_1, 1280, 960, z);
    s.scriptIndex = script;
    s.scriptStep = entry - 1;
    s.scriptWait = 1;
    s.waitKind = 0;
    return s;
  }
  static ObjectSlot& Obj() { return gObjectSlots[kSlot]; }
  // One frame: the script, then the depth motion. False once the object ended.
  static bool Frame() {
    RunMoveScript(kSlot);
    if (Obj().typeCode == 0) return false;
    Obj().z += Obj().velZ;
    return true;
  }
  // One frame of the whole enemy step (script, steering, speed, move) in a
  // flight world. False once the object ended.
  static bool EnemyFrame() {
    gHitState = 0;
    gPlayerPlaneZ = 40;
    gFarZ = 1000;
    gFieldBounds[3] = 1920;
    UpdateEnemy(kSlot);
    return Obj().typeCode != 0;
  }
};

// Script 54, the pendulum at 360: each half swing steers the speed down to
// exactly 0 before the heading flips, also in the first loop after the
// faster cycle of entry 36, and the swings of the loop peak at 360.
TEST_F(MoveScripts40To79Run, Script54SwingsStopAtZeroBeforeEachFlip) {
  ObjectSlot& s = Start(54, 36, 800);
  s.hitPoints = 1;
  s.noGroundClamp = 1;
  int flips = 0;
  int loopTop = 0;
  for (int f = 0; f < 2200; ++f) {
    const int stepBefore = s.scriptStep;
    const int speedBefore = s.speed;
    ASSERT_TRUE(EnemyFrame());
    if (s.scriptStep != stepBefore && s.scriptStep > 0) {
      const MoveStep& ran = gMoveScripts[54][s.scriptStep - 1];
      if (ran.opcode == OP_SET_MOTION && ran.args[1] == 0) {  // the flip
        SCOPED_TRACE(testing::Message() << "flip at step " << s.scriptStep - 1 << ", frame " << f);
        EXPECT_EQ(speedBefore, 0);
        ++flips;
      }
    }
    if (s.scriptStep < 36 && s.speed > loopTop) loopTop = s.speed;
  }
  EXPECT_GE(flips, 12 + 10);  // entry 36's cycle and most of one loop
  EXPECT_EQ(loopTop, 360);
}

// Script 49's landings: each reaches its state on the way in and then holds
// on the player plane with no motion, passing the state step again after
// each long wait.
TEST_F(MoveScripts40To79Run, Script49LandingsReachTheirStateAndHold) {
  struct Case {
    int entry, state, stateStep;
  };
  for (const Case c : {Case{0, 1, 6}, Case{60, 1, 64}, Case{70, 50, 74}}) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(gMoveScripts[49][c.stateStep].opcode, OP_SET_STATE);
    ObjectSlot& s = Start(49, c.entry, 800);
    s.state = -5;
    int frames = 0;
    while (s.state != c.state && frames < 2000 && Frame()) ++frames;
    ASSERT_EQ(s.state, c.state);
    EXPECT_LE(s.z, 90);
    while (s.velZ != 0 && frames < 3000 && Frame()) ++frames;
    EXPECT_LE(s.z, 40);
    EXPECT_EQ(s.speed, 0);
    s.state = -5;
    for (int f = 0; f < 1001 && Frame(); ++f) {
    }
    ASSERT_NE(s.typeCode, 0);
    EXPECT_EQ(s.velZ, 0);
    if (c.entry != 70) {
      EXPECT_EQ(s.state, 1);  // passed the state step again
    }
  }
}

// Script 48 turns back at the first depth at or below 120, not clamped.
TEST_F(MoveScripts40To79Run, Script48TurnsBackAtTheFirstDepthAtOrBelow120) {
  struct Case {
    int startZ, turnZ;
  };
  for (const Case c : {Case{802, 118}, Case{800, 120}, Case{801, 117}}) {
    SCOPED_TRACE(c.startZ);
    Start(48, 0, c.startZ);
    int frames = 0;
    while (Obj().scriptStep < 3 && frames < 1000 && Frame()) ++frames;
    ASSERT_EQ(Obj().scriptStep, 4);  // reversed and fired in the same call
    EXPECT_EQ(Obj().velZ, 4);
    EXPECT_EQ(Obj().z, c.turnZ + 4);  // moved once after the turn
    EXPECT_EQ(Obj().scriptWait, 999);
  }
}

// Script 40 started at depth 0 recedes to 160 first; started at 800 its
// first wait fires at once and it stops its depth motion a frame later.
TEST_F(MoveScripts40To79Run, Script40FirstWaitDependsOnTheStartDepth) {
  Start(40, 0, 0);
  int frames = 0;
  while (Obj().scriptStep < 3 && frames < 100 && Frame()) ++frames;
  EXPECT_EQ(Obj().scriptStep, 3);
  EXPECT_EQ(Obj().velZ, 0);
  EXPECT_EQ(frames, 21);  // 20 frames at +8 to depth 160, the next call stops it
  EXPECT_EQ(Obj().z, 160);

  Start(40, 0, 800);
  ASSERT_TRUE(Frame());  // fly-in; velZ -8
  EXPECT_EQ(Obj().scriptStep, 2);
  EXPECT_EQ(Obj().velZ, -8);
  ASSERT_TRUE(Frame());  // depth >= 160 already: depth speed 0
  EXPECT_EQ(Obj().scriptStep, 3);
  EXPECT_EQ(Obj().velZ, 0);
}

// Boss 1's path: vulnerable after the fly-in, twice back and forth, state 1
// with clock 0, then the shared hold of script 0.
TEST_F(MoveScripts40To79Run, Script73RunsToTheHold) {
  Start(73, 0, 800);
  Obj().guard = 2;
  Obj().stateTimer = 77;
  int frames = 0;
  bool sawGuard0 = false;
  while (Obj().scriptIndex == 73 && frames < 5000 && Frame()) {
    ++frames;
    if (Obj().scriptStep >= 5 && Obj().guard == 0) sawGuard0 = true;
  }
  EXPECT_TRUE(sawGuard0);
  ASSERT_NE(Obj().typeCode, 0);
  EXPECT_EQ(Obj().scriptIndex, 0);
  EXPECT_EQ(Obj().scriptStep, 0);
  EXPECT_EQ(Obj().state, 1);
  EXPECT_EQ(Obj().stateTimer, 0);
  EXPECT_EQ(Obj().velZ, 0);
  EXPECT_EQ(Obj().bulletType, 110);
  EXPECT_LT(Obj().fireCountdown, 0);  // aimed fire off
}

// Script 62 entered at 20 runs on into entry 40 when its last wait ends.
TEST_F(MoveScripts40To79Run, Script62Entry20ContinuesWithEntry40) {
  Start(62, 20, 800);
  int frames = 0;
  while (Obj().scriptStep < 40 && frames < 3000 && Frame()) ++frames;
  ASSERT_NE(Obj().typeCode, 0);
  EXPECT_EQ(Obj().scriptIndex, 62);
  EXPECT_GE(Obj().scriptStep, 40);

  // Entry 0 ends instead.
  Start(62, 0, 800);
  frames = 0;
  while (frames < 3000 && Frame()) ++frames;
  EXPECT_EQ(Obj().typeCode, 0);
  EXPECT_LT(frames, 3000);
}

}  // namespace
