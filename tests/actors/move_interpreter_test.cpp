// The movement-script interpreter: step timing, waits and conditions, jumps
// and end steps, and the effect of every opcode on the object's slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "actors/move_scripts.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/spawn.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::FillImageSet;
using world_fixture::PlaceObject;
using world_fixture::SetMetrics;

// The slot the object under test always takes; tests that search for spawned objects compare
// against it to skip the object itself.
constexpr int kSlot = 10;
constexpr int kEnemy = OBJ_ENEMY_1;   // image set 64 x 32
constexpr int kPlayer = OBJ_PLAYER_FLYING;  // image set 80 x 40
// The jump tests also write to the two scripts after this one, so all three numbers have to lie
// inside the table, whose valid numbers end at 99.
constexpr int kScript = 50;           // the scratch script of these tests

// Fixture for driving the interpreter by hand. A test writes steps with Step or Mark, arms the
// object with Start, then calls Run once for each simulated frame and reads the slot. Script
// table, slots, player snapshot and bullet speed are globals, so SetUp has to put them in a known
// state before each test.
class MoveInterpreterTest : public world_fixture::WorldTest {
 protected:
  static void SetUpTestSuite() { StartHeadlessPlatform(); }

  void SetUp() override {
    WorldTest::SetUp();
    InitStartupTables();
    // An all-zero step acts as an end step, so clearing the table means that a script running past
    // the steps a test wrote frees its object. The clear follows InitStartupTables so that nothing
    // written there can remain in the table.
    std::memset(gMoveScripts, 0, sizeof(gMoveScripts));
    FillImageSet(*ImageSetAt(kEnemy), 1000, 0, SetMetrics{64, 32});
    FillImageSet(*ImageSetAt(kPlayer), 2000, 0, SetMetrics{80, 40});
    // The player stands at (1000, 900) with depth 40. With its 80 x 40 image its centre is (1040,
    // 920), and many expected headings depend on which of the two points an opcode uses.
    world_fixture::SetPlayerSnapshot(kPlayer, 1000, 900, 40);
    // A value of -1 means that no object is locked; the end-step tests rely on this to see whether
    // a lock was released.
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    // Pursuit with argument -2 and both fire opcodes take their speed from here, so their expected
    // values are computed with 6. SpawnChild sets its own value.
    gBulletSpeed = 6;
  }
  void TearDown() override {
    std::memset(gMoveScripts, 0, sizeof(gMoveScripts));
    world_fixture::ClearObjectSlots();
  }

  // A live enemy at (x, y, z) that will run step `step` of kScript next call.
  ObjectSlot& Start(int step, int x = 0, int y = 0, int z = 500, int delay = 1) {
    ObjectSlot& s = PlaceObject(kSlot, kEnemy, x, y, z);
    s.scriptIndex = kScript;
    // The slot remembers the last step that ran, and the interpreter advances before it executes.
    // Storing step - 1 makes `step` the next one, so Start(0) leaves -1 here.
    s.scriptStep = step - 1;
    // The delay counts calls: 1 lets the step run in the next call, 3 in the third. Zero or less
    // means that no script is running.
    s.scriptWait = delay;
    // An armed condition would be tested in the next call and could cut the delay short.
    s.waitKind = 0;
    return s;
  }
  static void Step(int step, int opcode, int wait, std::vector<int> args = {}) {
    // Arguments left out become 0, not -1. This matters for opcodes where -1 keeps the old value:
    // a 0 is written to the slot. The vector is passed by value, so the caller's list is not
    // changed.
    args.resize(9, 0);
    SetMoveStep(kScript, step, opcode, wait, args[0], args[1], args[2], args[3], args[4], args[5],
                args[6], args[7], args[8]);
  }
  // A marker step: state := value.
  static void Mark(int step, int wait, int value) { Step(step, OP_SET_STATE, wait, {value, -1, -1}); }
  // Returns 0 while the script is still waiting, and -1 when a step was reached in this call or
  // when no script is running.
  static int Run() { return RunMoveScript(kSlot); }
  static ObjectSlot& Obj() { return gObjectSlots[kSlot]; }
};

// ---------------------------------------------------------------- timing

TEST_F(MoveInterpreterTest, WaitsDecideWhenTheNextStepRuns) {
  struct Case {
    int wait;
    int framesUntilSecond;  // calls after the first one
  };
  // A wait belongs to the step that carries it and delays the step after it. With 0 both steps run
  // in one call; with 60 the second runs in the sixtieth call after the first.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{60, 60}}) {
    SCOPED_TRACE(c.wait);
    std::memset(gMoveScripts, 0, sizeof(gMoveScripts));
    Mark(0, c.wait, 1);
    Mark(1, 9999, 2);
    Start(0);
    // For wait 0 this call has already run step 1 as well, so the loop below is skipped and calls
    // stays 0.
    EXPECT_EQ(Run(), -1);  // step 0 ran
    int calls = 0;
    // The limit of 200 ends the loop if step 1 is never reached, so a broken wait shows up as a
    // failed count and not as a hang.
    while (Obj().state != 2 && calls < 200) {
      EXPECT_EQ(Obj().state, 1);
      // With wait 60, the calls made while `calls` is 0 to 58 only count down and return 0. The
      // call made at 59 runs step 1 and returns -1.
      EXPECT_EQ(Run(), calls + 1 < c.framesUntilSecond ? 0 : -1);
      ++calls;
    }
    EXPECT_EQ(calls, c.framesUntilSecond);
    EXPECT_EQ(Obj().scriptStep, 1);
    EXPECT_EQ(Obj().scriptWait, 9999);
  }
}

TEST_F(MoveInterpreterTest, StartDelayCountsCallsAndScriptOneStartsInFirstUpdate) {
  Mark(0, 9999, 7);
  // With a delay of 3 the first two calls return 0 and leave the state alone, and the third runs
  // step 0.
  Start(0, 0, 0, 500, 3);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Obj().state, 0);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Obj().state, 7);

  // CreateObject starts script 1 at step 0 with a delay of 1.
  const int slot = CreateObject(kEnemy, 100, 100, 800);
  ASSERT_TRUE(IsValidSlot(slot));
  ObjectSlot& e = gObjectSlots[slot];
  EXPECT_EQ(e.scriptIndex, 1);
  EXPECT_EQ(e.scriptStep, -1);
  EXPECT_EQ(e.scriptWait, 1);
  // Writing the step after the object exists still works, because the slot holds only script
  // number, step and wait; the step itself is read from the table when it runs.
  SetMoveStep(1, 0, OP_SET_STATE, 5, 33, -1, -1, 0, 0, 0, 0, 0, 0);
  RunMoveScript(slot);
  EXPECT_EQ(e.state, 33);
  EXPECT_EQ(e.scriptStep, 0);
}

TEST_F(MoveInterpreterTest, NoScriptRunningReturnsMinusOneAndChangesNothing) {
  // Step 0 is ready to run, so a call that wrongly treated a wait of 0 or less as expired would
  // show up as state 1.
  Mark(0, 5, 1);
  for (int wait : {0, -1, -50}) {
    ObjectSlot& s = Start(0, 0, 0, 500, wait);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(s.scriptWait, wait);
    EXPECT_EQ(s.scriptStep, -1);
    EXPECT_EQ(s.state, 0);
  }
}

TEST_F(MoveInterpreterTest, StepNinetyNineWrapsToStepZero) {
  Mark(0, 9999, 11);
  Mark(99, 0, 99);
  // Start(99) stores 98. The first advance reaches step 99, whose wait of 0 makes the interpreter
  // advance again in the same call; 99 is followed by 0, so state 99 is overwritten by 11.
  Start(99);
  Run();
  EXPECT_EQ(Obj().state, 11);
  EXPECT_EQ(Obj().scriptStep, 0);
  EXPECT_EQ(Obj().typeCode, kEnemy);
}

TEST_F(MoveInterpreterTest, StepHundredOrMoreNeverRunsAgain) {
  Mark(0, 1, 1);
  ObjectSlot& s = Start(0);
  // Forcing 100 into the slot goes past the wrap, which applies only when stepping on from 99. The
  // delay still counts down from 1 to 0, but no step is read, so the object is neither changed nor
  // freed.
  s.scriptStep = 100;
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(s.scriptWait, 0);
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.typeCode, kEnemy);
  // The wait is now 0, so this call finds a stopped script.
  EXPECT_EQ(Run(), -1);
}

// ---------------------------------------------------------------- jumps and ends

TEST_F(MoveInterpreterTest, JumpToStepZeroRunsTargetAtOnce) {
  // Step always writes to kScript, so the steps of another script are written directly.
  SetMoveStep(kScript + 1, 0, OP_SET_STATE, 40, 9, -1, -1, 0, 0, 0, 0, 0, 0);
  Step(0, OP_JUMP, 0, {kScript + 1, 0});
  Start(0);
  Run();
  EXPECT_EQ(Obj().state, 9);
  EXPECT_EQ(Obj().scriptIndex, kScript + 1);
  EXPECT_EQ(Obj().scriptStep, 0);
  // The 40 comes from the target step, which ran in the same call because the jump's own wait is
  // 0.
  EXPECT_EQ(Obj().scriptWait, 40);
}

TEST_F(MoveInterpreterTest, JumpWithWaitSetsStepBeforeTarget) {
  // With a non-zero wait the target does not run yet. The jump stores target step - 1, so that the
  // normal advance lands on the target after 5 calls: target 0 gives -1, and target 40 below gives
  // 39.
  Step(3, OP_JUMP, 5, {kScript + 2, 0});
  Start(3);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Obj().scriptIndex, kScript + 2);
  EXPECT_EQ(Obj().scriptStep, -1);
  EXPECT_EQ(Obj().scriptWait, 5);
  // The second jump stays within its own script; Start puts scriptIndex back to kScript, which the
  // first jump had changed.
  Step(7, OP_JUMP, 2, {kScript, 40});
  Start(7);
  Run();
  EXPECT_EQ(Obj().scriptIndex, kScript);
  EXPECT_EQ(Obj().scriptStep, 39);
}

TEST_F(MoveInterpreterTest, EndStepsFreeTheSlotAndKeepTheCounters) {
  struct Case {
    const char* name;
    int opcode;  // written at step 1; 0 with written=false leaves it unwritten
    bool written;
  };
  // Step 0 has wait 0, so each case reaches its ending step in the first call. An explicit end, a
  // zeroed step and an opcode the interpreter does not know must all end the same way.
  for (const Case c : {Case{"explicit end", OP_END, true}, Case{"unwritten step", OP_END, false},
                       Case{"unknown opcode", 13, true}, Case{"unknown opcode 99", 99, true}}) {
    SCOPED_TRACE(c.name);
    std::memset(gMoveScripts, 0, sizeof(gMoveScripts));
    Mark(0, 0, 1);
    // The wait of 7 must not reach the slot: scriptWait is expected to stay at the 0 left by step
    // 0.
    if (c.written) Step(1, c.opcode, 7);
    Start(0);
    // Freeing a locked object has to release the lock, or the player's control data would go on
    // naming an empty slot.
    gPlayerControl[CONTROL_LOCK_TARGET] = kSlot;
    EXPECT_EQ(Run(), -1);
    // Only the type code marks the slot as free. The other fields keep their last values and can
    // still be read, which ArmFireDrawsOneRandomNumberEveryTime uses too.
    EXPECT_EQ(Obj().typeCode, 0);
    EXPECT_EQ(Obj().state, 1);        // step 0 ran before
    EXPECT_EQ(Obj().scriptStep, 0);   // not advanced past the ending step
    EXPECT_EQ(Obj().scriptWait, 0);
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  }
}

TEST_F(MoveInterpreterTest, EndLeavesAnotherLockOnTarget) {
  // No step is written here, so the first call meets an empty step and ends the object at once.
  Start(0);
  gPlayerControl[CONTROL_LOCK_TARGET] = kSlot + 1;
  Run();
  EXPECT_EQ(Obj().typeCode, 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], kSlot + 1);
}

TEST_F(MoveInterpreterTest, ScriptNumbersOutsideTheTableReadAsEmpty) {
  // Valid script numbers run from 0 to 99, so 100 is the first one past the end. A script outside
  // the table acts like an empty step and frees the object.
  for (int script : {-1, 100, 5000}) {
    SCOPED_TRACE(script);
    ObjectSlot& s = Start(0);
    s.scriptIndex = script;
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(s.typeCode, 0);
  }
  // A jump out of the table ends the object in the same call.
  Step(0, OP_JUMP, 0, {150, 0});
  Start(0);
  Run();
  EXPECT_EQ(Obj().typeCode, 0);
}

TEST_F(MoveInterpreterTest, LoopWithoutAnyWaitDoesNotHang) {
  Mark(0, 0, 1);
  Step(1, OP_JUMP, 0, {kScript, 0});
  Start(0);
  // Neither step has a wait, so the loop never gives control back by itself. The interpreter has
  // to give up within one call, leaving the object alive and its script stopped with a wait of 0.
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Obj().typeCode, kEnemy);
  EXPECT_EQ(Obj().scriptWait, 0);  // the script has stopped
  EXPECT_EQ(Run(), -1);
}

// ---------------------------------------------------------------- wait conditions

TEST_F(MoveInterpreterTest, ClampedDepthConditionCutsTheLongWait) {
  // The wait of 999 is only the upper limit; the condition can end it sooner.
  Step(0, OP_SET_WAIT_CONDITION, 999, {WAIT_Z_LE_CLAMP, 41});
  Mark(1, 9999, 5);
  ObjectSlot& s = Start(0, 0, 0, 60);
  Run();
  EXPECT_EQ(s.waitKind, WAIT_Z_LE_CLAMP);
  EXPECT_EQ(s.scriptWait, 999);
  int calls = 0;
  while (s.state != 5 && calls < 100) {
    s.z -= 4;  // the enemy step moving it in
    Run();
    ++calls;
  }
  // 60 -> 56 ... 44 -> 40: fires in the call where it first stands at 40.
  EXPECT_EQ(calls, 5);
  // The depth has passed the limit by one, from 44 to 40, and the clamp puts it back to exactly
  // 41.
  EXPECT_EQ(s.z, 41);
  // Firing disarms the condition and runs the next step in the same call. That step's own wait
  // then replaces what was left of the 999.
  EXPECT_EQ(s.waitKind, 0);
  EXPECT_EQ(s.scriptStep, 1);
  EXPECT_EQ(s.scriptWait, 9999);
}

TEST_F(MoveInterpreterTest, ConditionIsTestedOnlyFromTheNextCall) {
  // The condition is tested at the start of a call, before steps run. One set by a step is
  // therefore first tested in the following call, even if it already holds.
  Step(0, OP_SET_WAIT_CONDITION, 999, {WAIT_Z_LE, 1000});  // holds at once
  Mark(1, 9999, 5);
  ObjectSlot& s = Start(0, 0, 0, 500);
  Run();
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.waitKind, WAIT_Z_LE);
  Run();
  EXPECT_EQ(s.state, 5);
}

TEST_F(MoveInterpreterTest, ConditionThatNeverFiresLetsTheWaitRunOutAndStaysArmed) {
  Step(0, OP_SET_WAIT_CONDITION, 999, {WAIT_Z_LE, 100});
  Mark(1, 500, 1);
  Mark(2, 9999, 2);
  ObjectSlot& s = Start(0, 0, 0, 500);
  Run();
  // The wait starts at 999. These 998 calls bring it down to 1, and the next one brings it to 0
  // and runs step 1.
  for (int i = 0; i < 998; ++i) EXPECT_EQ(Run(), 0);
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(s.state, 1);  // exactly 999 calls later
  // Running out of time does not disarm the condition. It stays in the slot and also applies to
  // the wait of the next step, so a script that relies on the timeout has to expect it.
  EXPECT_EQ(s.waitKind, WAIT_Z_LE);
  // These ten calls use up only a small part of the 500, so step 2 below can only be reached
  // through the condition.
  for (int i = 0; i < 10; ++i) Run();
  EXPECT_EQ(s.state, 1);
  s.z = 100;  // the armed condition now ends the 500-frame wait early
  Run();
  EXPECT_EQ(s.state, 2);
  EXPECT_EQ(s.waitKind, 0);
}

TEST_F(MoveInterpreterTest, ConditionFiringWithoutRunningScriptRestartsIt) {
  Mark(4, 9999, 3);
  // The delay of 0 means a stopped script. The condition is tested all the same, and since depth
  // 500 is at least 400 it starts step 4 in this call.
  ObjectSlot& s = Start(4, 0, 0, 500, 0);
  s.waitKind = WAIT_Z_GE;
  s.waitValue = 400;
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(s.state, 3);
  EXPECT_EQ(s.waitKind, 0);
}

TEST_F(MoveInterpreterTest, EveryWaitKind) {
  // The object is at (500, 600, 300), the player at (1000, 900).
  struct Case {
    int kind;
    int value;
    int mirrored;
    bool fires;
  };
  // The player kinds compare the object with the player: y 600 is at most 900, so Y_LE fires. The
  // MIRRORED kinds swap their comparison when the mirror flag is not zero, so X_LE_MIRRORED no
  // longer fires for x 500 against 1000. Plain limits include the equal value. Unknown kinds never
  // fire, even with a value as large as 10000.
  const Case cases[] = {
      {WAIT_PLAYER_Y_LE, 0, 0, true},           {WAIT_PLAYER_Y_GE, 0, 0, false},
      {WAIT_PLAYER_X_GE, 0, 0, false},          {WAIT_PLAYER_X_LE, 0, 0, true},
      {WAIT_PLAYER_X_LE_MIRRORED, 0, 0, true},  {WAIT_PLAYER_X_LE_MIRRORED, 0, 1, false},
      {WAIT_PLAYER_X_GE_MIRRORED, 0, 0, false}, {WAIT_PLAYER_X_GE_MIRRORED, 0, 1, true},
      {WAIT_PLAYER_X_LE_MIRRORED, 0, 5, false},  // any non-zero mirror flag
      {WAIT_Z_LE, 300, 0, true},                {WAIT_Z_LE, 299, 0, false},
      {WAIT_Z_GE, 300, 0, true},                {WAIT_Z_GE, 301, 0, false},
      {WAIT_Z_LE_CLAMP, 301, 0, true},          {WAIT_Z_GE_CLAMP, 301, 0, false},
      {WAIT_X_LE, 500, 0, true},                {WAIT_X_LE, 499, 0, false},
      {WAIT_X_GE, 500, 0, true},                {WAIT_X_GE, 501, 0, false},
      {WAIT_Y_LE, 600, 0, true},                {WAIT_Y_LE, 599, 0, false},
      {WAIT_Y_GE, 600, 0, true},                {WAIT_Y_GE, 601, 0, false},
      {0, 0, 0, false},  {-3, 0, 0, false}, {7, 10000, 0, false}, {8, 10000, 0, false},
      {9, 10000, 0, false}, {18, 10000, 0, false},
  };
  Mark(1, 9999, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value << " mirrored "
                                    << c.mirrored);
    // With a wait of 50, a single call can reach step 1 only if the condition fires, so the state
    // tells the two outcomes apart.
    ObjectSlot& s = Start(1, 500, 600, 300, 50);
    s.mirrored = c.mirrored;
    s.waitKind = c.kind;
    s.waitValue = c.value;
    Run();
    EXPECT_EQ(s.state, c.fires ? 1 : 0);
    // A condition that fires is cleared, while one that does not, unknown kinds included, stays as
    // it was.
    EXPECT_EQ(s.waitKind, c.fires ? 0 : c.kind);
  }
  // Kind 12 clamps to the value: the object at 300 is set to 301.
  ObjectSlot& s = Start(1, 500, 600, 300, 50);
  s.waitKind = WAIT_Z_LE_CLAMP;
  s.waitValue = 301;
  Run();
  EXPECT_EQ(s.z, 301);
  // Start uses the same slot again, so s and t name the same object. Depth 300 is at or beyond 299
  // and is pulled back to it.
  ObjectSlot& t = Start(1, 500, 600, 300, 50);
  t.waitKind = WAIT_Z_GE_CLAMP;
  t.waitValue = 299;
  Run();
  EXPECT_EQ(t.z, 299);
}

TEST_F(MoveInterpreterTest, PlayerConditionsUseStoredPositionNotCentre) {
  Mark(1, 9999, 1);
  // x 1020 lies between the player's stored x 1000 and its centre x 1040:
  // kind 3 (x >= P.x) fires only when compared with the stored position.
  ObjectSlot& s = Start(1, 1020, 600, 300, 50);
  s.waitKind = WAIT_PLAYER_X_GE;
  Run();
  EXPECT_EQ(s.state, 1);
}

// ---------------------------------------------------------------- opcodes

struct OpCase {
  const char* name;
  int opcode;
  std::vector<int> args;
  // Changes the object after Start has placed it, so it can also override the position; nullptr
  // means that no preparation is needed.
  std::function<void(ObjectSlot&)> before;
  std::function<void(const ObjectSlot&)> check;
};

// Each opcode runs alone as step 0. `before` puts in old values that differ from the expected
// ones, so that a write, or a field deliberately kept, can be seen; `check` reads the slot after
// one call.
TEST_F(MoveInterpreterTest, OpcodeEffects) {
  // The object: (400, 300, 500), image 64 x 32 so its centre is (432, 316).
  // The player at (1000, 900), centre (1040, 920), depth 40.
  const std::vector<OpCase> cases = {
      {"set motion", OP_SET_MOTION, {45, 12, 3, 90, 5},
       [](ObjectSlot& s) { s.accel = 7; },
       [](const ObjectSlot& s) {
         // Giving a heading also resets accel, here from 7 to 0, although the step has no argument
         // for it.
         EXPECT_EQ(s.heading, 45); EXPECT_EQ(s.speed, 12); EXPECT_EQ(s.turnRate, 3);
         EXPECT_EQ(s.accel, 0); EXPECT_EQ(s.spriteAngle, 90); EXPECT_EQ(s.spriteSpin, 5);
       }},
      {"set motion keeps both groups", OP_SET_MOTION, {-1, 12, 3, -1, 5},
       [](ObjectSlot& s) { s.heading = 10; s.speed = 2; s.turnRate = 1; s.accel = 7;
                           s.spriteAngle = 20; s.spriteSpin = 4; },
       [](const ObjectSlot& s) {
         // A heading of -1 skips its whole group, so speed 12 and turn rate 3 are ignored and
         // accel is not reset. A sprite angle of -1 skips the spin of 5 in the same way.
         EXPECT_EQ(s.heading, 10); EXPECT_EQ(s.speed, 2); EXPECT_EQ(s.turnRate, 1);
         EXPECT_EQ(s.accel, 7); EXPECT_EQ(s.spriteAngle, 20); EXPECT_EQ(s.spriteSpin, 4);
       }},
      {"set turn", OP_SET_TURN, {-4}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.turnRate, -4); }},
      {"mirror", OP_MIRROR, {}, [](ObjectSlot& s) { s.velX = 9; s.mirrored = 0; },
       [](const ObjectSlot& s) { EXPECT_EQ(s.mirrored, 1); EXPECT_EQ(s.velX, -9); }},
      {"aim at player", OP_AIM_AT_PLAYER, {10},
       [](ObjectSlot& s) { s.turnRate = 3; s.accel = 2; s.mirrored = 1; },
       [](const ObjectSlot& s) {
         // The aim goes from the object's centre to the player's stored position, not to the
         // player's centre. Turning toward the player uses the opposite pair of points.
         EXPECT_EQ(s.heading, GetAngleToPoint(432, 316, 1000, 900));  // never mirrored
         EXPECT_EQ(s.turnRate, 0); EXPECT_EQ(s.speed, 10); EXPECT_EQ(s.accel, 0);
       }},
      {"face player side, left of it", OP_FACE_PLAYER_SIDE, {30}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.heading, 90); EXPECT_EQ(s.speed, 30); }},
      {"face player side, mirrored", OP_FACE_PLAYER_SIDE, {30},
       [](ObjectSlot& s) { s.mirrored = 1; s.x = 980; },  // 980 + 32 > 1000
       [](const ObjectSlot& s) { EXPECT_EQ(s.heading, 90); }},  // 360 - 270
      {"face player level, above it", OP_FACE_PLAYER_LEVEL, {30},
       [](ObjectSlot& s) { s.mirrored = 1; },
       [](const ObjectSlot& s) { EXPECT_EQ(s.heading, 180); EXPECT_EQ(s.accel, 0); }},
      {"face player level, below it", OP_FACE_PLAYER_LEVEL, {30},
       [](ObjectSlot& s) { s.y = 890; },  // 890 + 16 > 900
       [](const ObjectSlot& s) { EXPECT_EQ(s.heading, 0); }},
      {"turn toward player", OP_TURN_TOWARD_PLAYER, {3},
       [](ObjectSlot& s) { s.heading = 0; },
       [](const ObjectSlot& s) {
         const int a = GetAngleToPoint(400, 300, 1040, 920);
         // The argument is a rate without direction; GetTurnDirection supplies the sign for the
         // turn from the current heading to the player.
         EXPECT_EQ(s.turnRate, 3 * GetTurnDirection(0, a));
         EXPECT_EQ(s.turnRate, 3);
       }},
      {"turn toward player, mirrored", OP_TURN_TOWARD_PLAYER, {3},
       [](ObjectSlot& s) { s.heading = 300; s.mirrored = 1; },
       [](const ObjectSlot& s) {
         const int a = GetAngleToPoint(400, 300, 1040, 920);
         // For a mirrored object the turn is worked out on the mirrored heading, 360 - 300 = 60,
         // and the sign of the result is then negated before it is stored.
         EXPECT_EQ(s.turnRate, -(3 * GetTurnDirection(60, a)));
       }},
      {"depth speed", OP_SET_DEPTH_SPEED, {-7}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.velZ, -7); }},
      {"reverse", OP_REVERSE, {},
       [](ObjectSlot& s) { s.heading = 270; s.velX = 3; s.velY = -4; s.velZ = 5; },
       [](const ObjectSlot& s) {
         // Half a turn from 270 is 450, which wraps to 90. The three velocity components are
         // negated as well, so the reversal does not wait for them to be worked out again.
         EXPECT_EQ(s.heading, 90); EXPECT_EQ(s.velX, -3); EXPECT_EQ(s.velY, 4);
         EXPECT_EQ(s.velZ, -5);
       }},
      {"fade", OP_SET_FADE, {255, -1, 4, 1},
       [](ObjectSlot& s) { s.alphaTarget = 77; },
       [](const ObjectSlot& s) {
         // Only the target was given as -1, so it keeps 77 while the other three are written.
         EXPECT_EQ(s.alpha, 255); EXPECT_EQ(s.alphaTarget, 77); EXPECT_EQ(s.alphaStep, 4);
         EXPECT_EQ(s.blendMode, 1);
       }},
      {"layer", OP_SET_LAYER, {90}, nullptr, [](const ObjectSlot& s) { EXPECT_EQ(s.layer, 90); }},
      {"mirror if right, left of player", OP_MIRROR_IF_RIGHT, {},
       [](ObjectSlot& s) { s.mirrored = 1; },
       [](const ObjectSlot& s) { EXPECT_EQ(s.mirrored, 0); }},
      {"mirror if right, right of player", OP_MIRROR_IF_RIGHT, {},
       [](ObjectSlot& s) { s.x = 1001; }, [](const ObjectSlot& s) { EXPECT_EQ(s.mirrored, 1); }},
      {"mirror if left, left of player", OP_MIRROR_IF_LEFT, {}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.mirrored, 1); }},
      {"mirror if left, on player", OP_MIRROR_IF_LEFT, {}, [](ObjectSlot& s) { s.x = 1000; },
       [](const ObjectSlot& s) { EXPECT_EQ(s.mirrored, 1); }},
      {"guard", OP_SET_GUARD, {2, 1}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.guard, 2); EXPECT_EQ(s.offPlane, 1); }},
      {"delay", OP_DELAY, {5}, nullptr, [](const ObjectSlot& s) { EXPECT_EQ(s.spare79, 5); }},
      {"delay 2", OP_DELAY_2, {6}, nullptr, [](const ObjectSlot& s) { EXPECT_EQ(s.spare87, 6); }},
      {"blink", OP_SET_BLINK, {3}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.blinkPeriod, 3); }},
      {"blink 0 stores 1", OP_SET_BLINK, {0}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.blinkPeriod, 1); }},
      {"accel", OP_SET_ACCEL, {-1}, nullptr, [](const ObjectSlot& s) { EXPECT_EQ(s.accel, -1); }},
      {"ground clamp", OP_SET_GROUND_CLAMP, {1}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.noGroundClamp, 1); }},
      {"wait condition", OP_SET_WAIT_CONDITION, {14, -2560}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.waitKind, 14); EXPECT_EQ(s.waitValue, -2560); }},
      {"animation", OP_SET_ANIMATION, {1, 2, 4, 6, 1}, nullptr,
       [](const ObjectSlot& s) {
         EXPECT_EQ(s.animFrame, 1); EXPECT_EQ(s.animFrames, 2); EXPECT_EQ(s.animPeriod, 4);
         EXPECT_EQ(s.frameBase, 6); EXPECT_EQ(s.animLoop, 1);
       }},
      {"vitals", OP_SET_VITALS, {5, -1, 0, 1, -1},
       [](ObjectSlot& s) { s.maxHitPoints = 50; s.hitClass = 2; s.followHeading = 1; },
       [](const ObjectSlot& s) {
         // Each argument stands alone: -1 keeps the old maximum of 50 and the old followHeading,
         // while 0 is a real value and replaces hit class 2.
         EXPECT_EQ(s.hitPoints, 5); EXPECT_EQ(s.maxHitPoints, 50); EXPECT_EQ(s.hitClass, 0);
         EXPECT_EQ(s.offPlane, 1); EXPECT_EQ(s.followHeading, 1);
       }},
      {"gravity", OP_SET_GRAVITY, {2}, nullptr, [](const ObjectSlot& s) { EXPECT_EQ(s.gravity, 2); }},
      {"sounds", OP_SET_SOUNDS, {11, 12, 13}, nullptr,
       [](const ObjectSlot& s) {
         EXPECT_EQ(s.hitSound, 11); EXPECT_EQ(s.damageSound, 12); EXPECT_EQ(s.scriptSound, 13);
       }},
      {"steering, all groups", OP_SET_STEERING, {1, 210, 2, -1, 0, 4, 8, 90, 3}, nullptr,
       [](const ObjectSlot& s) {
         // The three groups are heading, speed and sprite angle, each with period, target and
         // step. A period of -1, as in the speed group, is stored like any other value and does
         // not mean keep.
         EXPECT_EQ(s.headingSteerPeriod, 1); EXPECT_EQ(s.headingSteerTarget, 210);
         EXPECT_EQ(s.headingSteerStep, 2); EXPECT_EQ(s.speedSteerPeriod, -1);
         EXPECT_EQ(s.speedSteerTarget, 0); EXPECT_EQ(s.speedSteerStep, 4);
         EXPECT_EQ(s.angleSteerPeriod, 8); EXPECT_EQ(s.angleSteerTarget, 90);
         EXPECT_EQ(s.angleSteerStep, 3);
       }},
      {"steering keeps groups of -2", OP_SET_STEERING, {-2, 1, 1, 1, 0, 6, -5, 1, 1},
       [](ObjectSlot& s) { s.headingSteerPeriod = 9; s.angleSteerTarget = 44; },
       [](const ObjectSlot& s) {
         // A period of -2 skips all three fields of its group, so the heading target stays 0
         // although 1 was given. The angle group shows that -5 skips its group too.
         EXPECT_EQ(s.headingSteerPeriod, 9); EXPECT_EQ(s.headingSteerTarget, 0);
         EXPECT_EQ(s.speedSteerPeriod, 1); EXPECT_EQ(s.speedSteerStep, 6);
         EXPECT_EQ(s.angleSteerTarget, 44);
       }},
      {"state", OP_SET_STATE, {3, -1, 0},
       [](ObjectSlot& s) { s.subState = 8; s.stateTimer = 9; },
       [](const ObjectSlot& s) {
         EXPECT_EQ(s.state, 3); EXPECT_EQ(s.subState, 8); EXPECT_EQ(s.stateTimer, 0);
       }},
      {"counters", OP_SET_COUNTERS, {-99, 0},
       [](ObjectSlot& s) { s.frameCount = 17; s.timer = 5; },
       [](const ObjectSlot& s) { EXPECT_EQ(s.frameCount, 17); EXPECT_EQ(s.timer, 0); }},
      {"counters, -1 is a value", OP_SET_COUNTERS, {-1, 4}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.frameCount, -1); EXPECT_EQ(s.timer, 4); }},
      {"restore position", OP_RESTORE_POSITION, {},
       [](ObjectSlot& s) { s.save0 = 1; s.save1 = 2; s.save2 = 3; },
       [](const ObjectSlot& s) { EXPECT_EQ(s.x, 1); EXPECT_EQ(s.y, 2); EXPECT_EQ(s.z, 3); }},
      {"set position", OP_SET_POSITION, {-6400, 1200, 200}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.x, -6400); EXPECT_EQ(s.y, 1200); EXPECT_EQ(s.z, 200); }},
      {"save motion", OP_SAVE_MOTION, {},
       [](ObjectSlot& s) { s.heading = 90; s.speed = 16; s.velZ = -4; },
       [](const ObjectSlot& s) {
         EXPECT_EQ(s.save0, 90); EXPECT_EQ(s.save1, 16); EXPECT_EQ(s.save2, -4);
       }},
      {"restore motion", OP_RESTORE_MOTION, {},
       [](ObjectSlot& s) { s.save0 = 270; s.save1 = 22; s.save2 = 2; },
       [](const ObjectSlot& s) {
         EXPECT_EQ(s.heading, 270); EXPECT_EQ(s.speed, 22); EXPECT_EQ(s.velZ, 2);
       }},
      {"play script sound", OP_PLAY_SCRIPT_SOUND, {}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.typeCode, kEnemy); }},
      {"play sound", OP_PLAY_SOUND, {5, 1}, nullptr,
       [](const ObjectSlot& s) { EXPECT_EQ(s.typeCode, kEnemy); }},
  };
  for (const OpCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(gMoveScripts, 0, sizeof(gMoveScripts));
    // The wait of 77 keeps the call from going on to the empty step 1, which would free the object
    // before the checks.
    Step(0, c.opcode, 77, c.args);
    ObjectSlot& s = Start(0, 400, 300, 500);
    // This has to follow Start, which places the object anew and would undo the preparation.
    if (c.before) c.before(s);
    EXPECT_EQ(Run(), -1);
    c.check(s);
    EXPECT_EQ(s.typeCode, kEnemy);
    EXPECT_EQ(s.scriptStep, 0);
    EXPECT_EQ(s.scriptWait, 77);
  }
}

TEST_F(MoveInterpreterTest, FlyToPoint) {
  // Centre (432, 316) at depth 500 toward (1280, 960) at depth 100, step 4:
  // 100 frames, heading and speed from the centre.
  const int heading = GetAngleToPoint(432, 316, 1280, 960);
  const int distance = GetDistance(432, 316, 1280, 960);
  struct Case {
    const char* name;
    // Hit shape 1 makes the flight start from the stored position; the other cases use shape 0 and
    // start from the image centre.
    int hitShape, mirrored, z, targetZ, depthSpeed;
    int velZ, heading, speed;
  };
  const int circleHeading = GetAngleToPoint(400, 300, 1280, 960);
  // The number of frames is the depth difference divided by the step: 400 / 4 = 100, or 400 / 8 =
  // 50. Speed is the distance divided by that. A difference of 2 with step 4 gives no whole frame,
  // and the speed is then the full distance. With no depth speed or no difference, the speed is 1
  // and the heading is not mirrored, although the flag is 1.
  const Case cases[] = {
      {"approach", 0, 0, 500, 100, 4, -4, heading, distance / 100},
      {"negative step is a magnitude", 0, 0, 500, 100, -4, -4, heading, distance / 100},
      {"recede", 0, 0, 100, 500, 8, 8, heading, distance / 50},
      {"mirrored", 0, 1, 500, 100, 4, -4, (360 - heading) % 360, distance / 100},
      {"mirror flag other than 1", 0, 2, 500, 100, 4, -4, heading, distance / 100},
      {"shorter than one step", 0, 0, 500, 498, 4, -4, heading, distance},
      {"depth speed 0", 0, 1, 500, 100, 0, 0, heading, 1},
      {"already at depth", 0, 1, 500, 500, 4, 0, heading, 1},
      {"circle flies from its position", 1, 0, 500, 100, 4, -4, circleHeading,
       GetDistance(400, 300, 1280, 960) / 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(0, OP_FLY_TO_POINT, 9, {1280, 960, c.targetZ, c.depthSpeed});
    ObjectSlot& s = Start(0, 400, 300, c.z);
    s.hitShape = c.hitShape;
    // Only a flag of exactly 1 mirrors the heading here; the case with 2 flies unmirrored. The
    // mirrored wait conditions, by contrast, accept any non-zero flag.
    s.mirrored = c.mirrored;
    // Turn rate and acceleration start non-zero to show that each case clears them, including
    // those with no depth movement.
    s.turnRate = 5;
    s.accel = 3;
    Run();
    EXPECT_EQ(s.velZ, c.velZ);
    EXPECT_EQ(s.heading, c.heading);
    EXPECT_EQ(s.speed, c.speed);
    EXPECT_EQ(s.turnRate, 0);
    EXPECT_EQ(s.accel, 0);
  }
}

TEST_F(MoveInterpreterTest, PursuePlayer) {
  // From the centre (432, 316, 500) to the player's centre (1040, 920, 40).
  int vz = 0, heading = 0, speed = 0;
  // The expected motion comes from the shared helper, which returns 0 on success. Asserting that
  // first keeps a failed setup from comparing against zeros.
  ASSERT_EQ(ComputePolarStepVelocity(4, 432, 316, 500, 1040, 920, 40, vz, heading, speed), 0);
  int bvz = 0, bheading = 0, bspeed = 0;
  // Step 6 equals the bullet speed from SetUp and gives the expected result for argument -2.
  ASSERT_EQ(ComputePolarStepVelocity(6, 432, 316, 500, 1040, 920, 40, bvz, bheading, bspeed), 0);
  struct Case {
    const char* name;
    int arg, velZ;
    bool moves;
    int wantVz, wantHeading, wantSpeed;
  };
  // A positive argument is the step itself, -1 takes the size of the current depth speed, so -4
  // gives the same result as step 4, and -2 takes the bullet speed. A step of 0, given directly or
  // through a depth speed of 0, leaves the motion alone.
  const Case cases[] = {
      {"given step", 4, 0, true, vz, heading, speed},
      {"current depth speed", -1, -4, true, vz, heading, speed},
      {"bullet speed", -2, 0, true, bvz, bheading, bspeed},
      {"zero does nothing", 0, 3, false, 0, 0, 0},
      {"current depth speed 0 fails", -1, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(0, OP_PURSUE_PLAYER, 9, {c.arg});
    ObjectSlot& s = Start(0, 400, 300, 500);
    // These old values tell success from failure: a successful pursuit clears velX and velY and
    // leaves the motion to heading and speed, while a failed one keeps all five fields.
    s.velX = 5;
    s.velY = 6;
    s.velZ = c.velZ;
    s.heading = 123;
    s.speed = 45;
    Run();
    if (c.moves) {
      EXPECT_EQ(s.velX, 0);
      EXPECT_EQ(s.velY, 0);
      EXPECT_EQ(s.velZ, c.wantVz);
      EXPECT_EQ(s.heading, c.wantHeading);
      EXPECT_EQ(s.speed, c.wantSpeed);
    } else {
      EXPECT_EQ(s.velX, 5);
      EXPECT_EQ(s.velY, 6);
      EXPECT_EQ(s.velZ, c.velZ);
      EXPECT_EQ(s.heading, 123);
      EXPECT_EQ(s.speed, 45);
    }
  }
  // The player nearer than one step: no change.
  gPlayerSnapshot.z = 498;
  Step(0, OP_PURSUE_PLAYER, 9, {4});
  ObjectSlot& s = Start(0, 400, 300, 500);
  s.heading = 123;
  Run();
  EXPECT_EQ(s.heading, 123);
}

TEST_F(MoveInterpreterTest, ArmFireDrawsOneRandomNumberEveryTime) {
  for (int range : {0, 30}) {
    SCOPED_TRACE(range);
    SeedRandom(1234);
    // The same seed is used twice: first to record what the four steps should draw, then to run
    // the script. Any extra or missing draw would shift the values that follow.
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(GetRandomUpTo(range));
    // This is the fifth draw from the seed. Getting the same number after the script proves that
    // it drew exactly four times, even with range 0 or a countdown of -1.
    const int after = GetRandomUpTo(1000);

    SeedRandom(1234);
    Step(0, OP_ARM_FIRE, 0, {60, 111, 7, range});
    Step(1, OP_ARM_FIRE, 0, {-1, 112, 0, range});
    Step(2, OP_ARM_FIRE, 0, {10, 113, 0, range});
    Step(3, OP_ARM_FIRE, 50, {0, 114, 0, range});
    ObjectSlot& s = Start(0);
    Run();
    EXPECT_EQ(s.bulletType, 114);
    // The first term is the countdown given in step 3, and the fourth draw is added to it.
    EXPECT_EQ(s.fireCountdown, 0 + expected[3]);
    EXPECT_EQ(GetRandomUpTo(1000), after);  // exactly four draws

    SeedRandom(1234);
    Start(0);
    // Ending after step 0 keeps the later steps from overwriting its values. The object is freed,
    // but the fields checked below are still readable.
    Step(1, OP_END, 0);
    Run();
    EXPECT_EQ(Obj().fireCountdown, 60 + expected[0]);
    EXPECT_EQ(Obj().bulletType, 111);
    EXPECT_EQ(Obj().fireParam, 7);
    std::memset(gMoveScripts, 0, sizeof(gMoveScripts));
  }
}

TEST_F(MoveInterpreterTest, SpawnChild) {
  struct Case {
    const char* name;
    // An angle of -1 takes the parent's sprite angle, and a sprite angle of -1 makes the child's
    // sprite follow its heading. A speed of -1 means bullet speed over the divisor, or the
    // velocity set by the factory if the divisor is 0.
    int angle, speed, divisor, spriteAngle, spin, offX, offY;
    int parentAngle, parentMirrored;
  };
  const Case cases[] = {
      {"speed given", 90, 10, 0, 30, 4, 0, 0, 0, 0},
      {"parent's sprite angle, follows heading", -1, 10, 0, -1, 0, 0, 0, 45, 0},
      {"bullet speed over divisor", 180, -1, 2, 0, 0, 0, 0, 0, 0},
      {"keeps factory velocity", 90, -1, 0, 0, 0, 0, 0, 0, 0},
      {"mirrored parent", 90, 10, 0, 0, 0, 0, 0, 0, 1},
      {"offset turned by sprite angle", 0, 0, 1, 0, 0, 100, 0, 90, 0},
  };
  gBulletSpeed = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a bullet from an earlier case could be found by the search below and taken for
    // the new child.
    world_fixture::ClearObjectSlots();
    Step(0, OP_SPAWN_CHILD, 3, {OBJ_BULLET_2, c.angle, c.speed, c.divisor, c.spriteAngle, c.spin,
                                c.offX, c.offY});
    ObjectSlot& p = Start(0, 400, 300, 500);
    p.spriteAngle = c.parentAngle;
    p.mirrored = c.parentMirrored;
    // The factory's own velocity of the child type, for the "keeps" case.
    const int probe = CreateObject(OBJ_BULLET_2, 0, 0, 0);
    ASSERT_TRUE(IsValidSlot(probe));
    const int factoryVelX = gObjectSlots[probe].velX;
    const int factoryVelY = gObjectSlots[probe].velY;
    // The probe has the same type as the child, so it must be gone before the script runs, or the
    // search could pick it instead.
    ResetObjectSlot(gObjectSlots[probe]);
    Run();
    int child = -1;
    for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
      if (i != kSlot && gObjectSlots[i].typeCode == OBJ_BULLET_2) child = i;
    }
    ASSERT_NE(child, -1);
    const ObjectSlot& k = gObjectSlots[child];
    const int a = c.angle == -1 ? c.parentAngle : c.angle;
    int ox = 0, oy = 0;
    // The offset turns with the parent's sprite angle, not with the child's angle: in the last
    // case (100, 0) is turned by 90 although the child's angle is 0.
    RotateVector(c.offX, c.offY, c.parentAngle, ox, oy);
    EXPECT_EQ(k.x, 432 + ox);
    EXPECT_EQ(k.y, 316 + oy);
    EXPECT_EQ(k.z, 500);
    EXPECT_EQ(k.heading, a);
    EXPECT_EQ(k.mirrored, c.parentMirrored);
    EXPECT_EQ(k.spriteAngle, c.spriteAngle == -1 ? a : c.spriteAngle);
    EXPECT_EQ(k.followHeading, c.spriteAngle == -1 ? 1 : 0);
    EXPECT_EQ(k.spriteSpin, c.spin);
    int vx = 0, vy = 0;
    if (c.speed == -1 && c.divisor == 0) {
      vx = factoryVelX;
      vy = factoryVelY;
    } else if (c.speed == -1) {
      // The expected value goes through the same operations in the same order, multiply, divide,
      // then convert, so rounding cannot differ. At angle 180 the y part is 9 / 2 = 4.5 before the
      // conversion.
      vx = RToInt(RDiv(RMul(9.0, gSinTable[a]), c.divisor));
      vy = RToInt(RDiv(RMul(-gCosTable[a], 9.0), c.divisor));
    } else {
      EXPECT_EQ(k.speed, c.speed);
      vx = RToInt(RMul(static_cast<double>(c.speed), gSinTable[a]));
      // The cosine is negated because y grows downward: angle 0 points up and gives a negative
      // velY.
      vy = RToInt(RMul(-gCosTable[a], static_cast<double>(c.speed)));
    }
    // A mirrored parent reverses the child's horizontal velocity, while its heading is still
    // checked against the unmirrored angle above.
    if (c.parentMirrored != 0 && !(c.speed == -1 && c.divisor == 0)) vx = -vx;
    EXPECT_EQ(k.velX, vx);
    EXPECT_EQ(k.velY, vy);
    EXPECT_EQ(p.scriptWait, 3);
  }
}

TEST_F(MoveInterpreterTest, SpawnAndFireWithFullTableContinueTheScript) {
  // Every slot is filled first, and Start then replaces the spark in kSlot with the enemy, so no
  // slot is free for a child or a bullet.
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) PlaceObject(i, OBJ_SPARK, 0, 0, 0);
  Step(0, OP_SPAWN_CHILD, 0, {OBJ_BULLET_2, 0, 5, 1, 0, 0, 0, 0});
  Step(1, OP_FIRE_AT_PLAYER, 0, {0, 0});
  Step(2, OP_FIRE_AT_ANGLE, 0, {90, 0, 0});
  Mark(3, 40, 8);
  ObjectSlot& s = Start(0, 400, 300, 500);
  s.bulletType = OBJ_BULLET_2;
  // The first three steps have wait 0 and fail to spawn. The marker in step 3 must still be
  // reached in this same call.
  Run();
  EXPECT_EQ(s.state, 8);
  EXPECT_EQ(s.scriptStep, 3);
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (i != kSlot) {
      // No spark may have been replaced to make room for a bullet.
      EXPECT_EQ(gObjectSlots[i].typeCode, OBJ_SPARK);
    }
  }
}

TEST_F(MoveInterpreterTest, FireAtPlayerAimsFromTheCentreAtThePlayerCentre) {
  // The two arguments are added to the player's centre: 1040 + 100 = 1140 and 920 - 200 = 720,
  // which is the target passed to the direct spawn below.
  Step(0, OP_FIRE_AT_PLAYER, 5, {100, -200});
  ObjectSlot& s = Start(0, 400, 300, 500);
  // The fire step names no type; it spawns the one stored in the slot, normally put there by the
  // arm-fire step.
  s.bulletType = OBJ_BULLET_2;
  Run();
  int bullet = -1;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gObjectSlots[i].typeCode == OBJ_BULLET_2) bullet = i;
  }
  ASSERT_NE(bullet, -1);
  // The same spawn made directly lands in the same fields.
  ObjectSlot got = gObjectSlots[bullet];
  // The fields were copied by value just above, so the slot can be emptied here without losing the
  // result to compare.
  ResetObjectSlot(gObjectSlots[bullet]);
  const int again = SpawnObjectToward(OBJ_BULLET_2, 6, 432, 316, 500, 1140, 720, 40);
  ASSERT_TRUE(IsValidSlot(again));
  EXPECT_EQ(gObjectSlots[again].x, got.x);
  EXPECT_EQ(gObjectSlots[again].y, got.y);
  EXPECT_EQ(gObjectSlots[again].velX, got.velX);
  EXPECT_EQ(gObjectSlots[again].velY, got.velY);
  EXPECT_EQ(gObjectSlots[again].velZ, got.velZ);
}

TEST_F(MoveInterpreterTest, FireAtAngleSpawnsTheBulletTypeAtTheCentre) {
  Step(0, OP_FIRE_AT_ANGLE, 5, {90, 0, 0});
  ObjectSlot& s = Start(0, 400, 300, 500);
  s.bulletType = OBJ_BULLET_2;
  Run();
  int bullet = -1;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gObjectSlots[i].typeCode == OBJ_BULLET_2) bullet = i;
  }
  ASSERT_NE(bullet, -1);
  EXPECT_EQ(gObjectSlots[bullet].heading, 90);
  // The step gives no speed, so the 6 is the bullet speed from SetUp.
  EXPECT_EQ(gObjectSlots[bullet].velX, RToInt(RMul(6.0, gSinTable[90])));
}

}  // namespace
