// Run and stage control: level parameters, the new run's objects, the next
// stage, the ending roll, the return to the title and the two resets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "tests/support/test_support.h"

namespace {

// Sets the globals that a run start reads, so each test begins from stage 1, difficulty 1, an
// empty object table and no replay. The tests change a few of them, call a control function and
// compare the globals it leaves.
class RunControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    std::memset(gImageSets, 0, sizeof(gImageSets));
    // The player is placed by its image size. Width 160 and height 96 give the offsets of 80 and
    // 48 that the new-run test expects.
    gImageSets[OBJ_PLAYER_FLYING].width = 160;
    gImageSets[OBJ_PLAYER_FLYING].height = 96;
    ClearObjectsExcept(-1);
    ClearDrawOrderList();
    gStageNumber = 1;
    gDifficulty = 1;
    gDefaultDifficulty = 1;
    gAnalogAim = 0;
    gReplayState = REPLAY_OFF;
    gRunning = 1;
    gInputSlot = -1;
  }
  // One test puts its own handlers into the global update table, and they must not reach the tests
  // after it.
  void TearDown() override { ResetUpdateTable(); }
};

// The level L is 9 times the difficulty plus the stage, capped at 50, and the fire interval is 70
// - L: difficulty 2 at stage 5 gives 23 and 47. Difficulty 5 at stage 19 would be 64, so 50 and 20
// result.
TEST_F(RunControlTest, LevelParametersFromDifficultyAndStageCount) {
  struct Case { int difficulty, stage, fire, bullet, scroll; };
  const Case cases[] = {
      {2, 5, 47, 4, 7},    // L 23
      {2, 18, 34, 6, 8},   // L 36
      {0, 1, 69, 2, 5},    // L 1
      {1, 6, 55, 3, 4},    // the first bonus stage scrolls slowly
      {1, 19, 42, 3, 5},   // the ending roll's entry
      {1, 20, 41, 3, 5},   // outside the tables
      {0, -1, 71, 2, 5},   // below the tables: no lower bound on the level
      {5, 19, 20, 7, 5},   // the level is capped at 50
      {1, 1000, 20, 3, 5},
  };
  for (const Case& c : cases) {
    gDifficulty = c.difficulty;
    // The level follows gStageReached and not gStageNumber; the two part ways at the ending roll,
    // where the number is 99 and the count 19.
    gStageReached = c.stage;
    EXPECT_EQ(ComputeLevelParameters(), 0);
    EXPECT_EQ(gFireInterval, c.fire) << c.difficulty << "/" << c.stage;
    EXPECT_EQ(gBulletSpeed, c.bullet) << c.difficulty << "/" << c.stage;
    EXPECT_EQ(gScrollSpeedZ, c.scroll) << c.difficulty << "/" << c.stage;
  }
}

// Stages 1 to 18 and the special numbers 98 and 99 map to stage + 9. The other numbers tried here,
// on both sides of those ranges, fall back to scene 10, that of stage 1.
TEST_F(RunControlTest, SceneOfEachStage) {
  struct Case { int stage, scene; };
  for (const Case& c : {Case{1, 10}, Case{9, 18}, Case{17, 26}, Case{18, 27}, Case{98, 107},
                        Case{99, 108}, Case{0, 10}, Case{19, 10}, Case{-3, 10}, Case{97, 10}}) {
    EXPECT_EQ(SceneOfStage(c.stage), c.scene) << c.stage;
  }
}

// Fills the object table and the work arrays with leftovers first, so that a value the start
// forgets to reset shows up as stale.
TEST_F(RunControlTest, NewRunBuildsItsObjectsInSlotsZeroToTen) {
  // Leftovers of the previous screen.
  for (int i = 0; i < 40; ++i) CreateObject(OBJ_ENEMY_1, 0, 0, 0);
  gStageWork[5] = 3;
  gBossWork[40][40] = 3;
  RememberCornerEnemy(20);  // a corner formation enemy of the last run
  gScore = 5000;
  gLives = 0;
  gStartContinues = 4;
  gStageNumber = 5;
  gDifficulty = 2;
  gMissFlag = 1;
  // Player words the last run left running (fire B's cool-down above all).
  for (int i = 0; i < PLAYER_CONTROL_COUNT; ++i) gPlayerControl[i] = 7;

  // The 1 asks for a new run, which rebuilds the objects; with 0 the call moves on to the next
  // stage. There is no flow object yet, hence -1.
  EXPECT_EQ(StartStage(-1, 1), 0);

  // The creation order fixes the slot numbers, and the slot globals checked below point into this
  // order. A new object in the middle would shift those behind it.
  const int types[] = {OBJ_FLOOR, OBJ_PAUSE, OBJ_HORIZON_STRIP, OBJ_HALF_SPEED_LAYER,
                       OBJ_FULL_SPEED_LAYER, OBJ_AIM_CURSOR_PAD, OBJ_PLAYER_FLYING, OBJ_STAGE_FLOW,
                       OBJ_HUD, OBJ_ATTACK_TIMER, OBJ_SCREEN_FADE};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(gObjectSlots[i].typeCode, types[i]) << "slot " << i;
  for (int i = 11; i < OBJECT_SLOT_COUNT; ++i) EXPECT_EQ(gObjectSlots[i].typeCode, 0) << i;

  EXPECT_EQ(gFloorSlot, 0);
  EXPECT_EQ(gObjectSlots[0].subState, 2);
  EXPECT_EQ(gObjectSlots[0].stateTimer, 0);
  EXPECT_EQ(gBackgroundSlots[0], 2);
  EXPECT_EQ(gBackgroundSlots[1], 3);
  EXPECT_EQ(gBackgroundSlots[2], 4);
  EXPECT_EQ(gAimCursorSlot, 5);
  EXPECT_EQ(gObjectSlots[5].x, 1280);
  EXPECT_EQ(gObjectSlots[5].y, 1912);

  const ObjectSlot& player = gObjectSlots[6];
  EXPECT_EQ(gInputSlot, 6);
  EXPECT_EQ(player.subState, 1);
  EXPECT_EQ(player.stateTimer, 120);   // held on the ground line
  // The image is centred on x 1280 and y 1920: 1280 - 160 / 2 is 1200 and 1920 - 96 / 2 is 1872.
  EXPECT_EQ(player.x, 1280 - 80);
  EXPECT_EQ(player.y, 1920 - 48);
  EXPECT_EQ(player.z, 40);
  EXPECT_EQ(player.layer, 1100);

  EXPECT_EQ(gStageFlowSlot, 7);
  EXPECT_EQ(gObjectSlots[7].subState, 0);
  EXPECT_EQ(gScoreWatcherSlot, 8);
  EXPECT_EQ(gAttackTimerSlot, 9);
  const ObjectSlot& fade = gObjectSlots[10];
  // The fade starts at 255 with a step of -4; the ending roll uses -2 instead.
  EXPECT_EQ(fade.state, 255);
  EXPECT_EQ(fade.stateTimer, -4);
  EXPECT_EQ(fade.subState, 0);

  for (int i = 0; i < 64; ++i) EXPECT_EQ(gStageWork[i], -1) << i;
  for (int r = 0; r < 64; ++r) {
    // The whole 64 by 64 table is set to -1, whereas ResetPlayerRecord resets just its first 10
    // rows and columns.
    for (int c = 0; c < 64; ++c) ASSERT_EQ(gBossWork[r][c], -1) << r << "," << c;
  }
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) EXPECT_EQ(gCornerFormation[i], 0) << i;
  // These three words start at 1 while their neighbours start at 0, so a plain clear of the array
  // would be wrong.
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(gPlayerControl[i], 1) << i;
  // Every other word of the run starts at 0; the music room's latch is left.
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  for (int i : {1, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16}) EXPECT_EQ(gPlayerControl[i], 0) << i;
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_MUSIC_CURSOR], 7);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(gCeilingColourStep[c], 0.0);

  EXPECT_EQ(gStageReached, 5);
  EXPECT_EQ(gFrameCounter, 0);
  EXPECT_EQ(gScore, 0);
  EXPECT_EQ(gLives, 2);
  // Continues are copied from gStartContinues, while lives get a fixed 2.
  EXPECT_EQ(gContinues, 4);
  EXPECT_EQ(gMissFlag, 0);
  // Stage 5 + 9.
  EXPECT_EQ(gRequestedScene, 14);
  EXPECT_EQ(gLoadedScene, 14);   // switched at once
  // Difficulty 2 at stage 5 is level 23, and 70 - 23 is 47.
  EXPECT_EQ(gFireInterval, 47);
  EXPECT_EQ(gBulletSpeed, 4);
  EXPECT_EQ(gScrollSpeedZ, 7);
}

// The stick cursor needs both the analogue option and a replay state of off; any other combination
// tried gets the pad cursor.
TEST_F(RunControlTest, AimCursorByAnalogueOptionAndReplayStateAtTheCall) {
  struct Case { int analog, replay, cursor; };
  const Case cases[] = {
      {0, REPLAY_OFF, OBJ_AIM_CURSOR_PAD},
      {1, REPLAY_OFF, OBJ_AIM_CURSOR_STICK},
      // A run that is recorded reads the stick as the replay holds it: as
      // directions of the pad word, through the pad cursor.
      {1, REPLAY_RECORD_START, OBJ_AIM_CURSOR_PAD},
      {1, REPLAY_RECORDING, OBJ_AIM_CURSOR_PAD},
      {1, REPLAY_PLAYBACK_START, OBJ_AIM_CURSOR_PAD},
      {1, REPLAY_PLAYING, OBJ_AIM_CURSOR_PAD},
      {0, REPLAY_PLAYING, OBJ_AIM_CURSOR_PAD},
  };
  for (const Case& c : cases) {
    gAnalogAim = c.analog;
    gReplayState = c.replay;
    StartStage(-1, 1);
    ASSERT_TRUE(IsValidSlot(gAimCursorSlot));
    EXPECT_EQ(gObjectSlots[gAimCursorSlot].typeCode, c.cursor) << c.analog << "/" << c.replay;
    EXPECT_EQ(gReplayState, c.replay);   // the start itself leaves the replay state alone
  }
}

// Going on to the next stage must leave the objects, the score and the player's position alone. Of
// the flow object only subState returns to 0, and its state stays.
TEST_F(RunControlTest, NextStageKeepsTheObjectsAndRestartsTheFlow) {
  gStageNumber = 1;
  StartStage(-1, 1);
  const int flow = gStageFlowSlot;
  const int extra = CreateObject(OBJ_ENEMY_1, 10, 20, 300);
  gObjectSlots[flow].subState = 9;
  gObjectSlots[flow].state = 4;
  gObjectSlots[6].x = 777;
  gMissFlag = 1;
  gScore = 12345;
  gStageNumber = 2;
  const int count = gDrawOrderCount;

  EXPECT_EQ(StartStage(flow, 0), 0);

  // The count goes up by one with each such call and is not copied from gStageNumber.
  EXPECT_EQ(gStageReached, 2);
  EXPECT_EQ(gObjectSlots[flow].subState, 0);
  EXPECT_EQ(gObjectSlots[flow].state, 4);
  EXPECT_EQ(gObjectSlots[extra].typeCode, OBJ_ENEMY_1);
  EXPECT_EQ(gObjectSlots[6].x, 777);
  EXPECT_EQ(gScore, 12345);
  EXPECT_EQ(gMissFlag, 0);
  // The scene does come from gStageNumber: 2 + 9.
  EXPECT_EQ(gRequestedScene, 11);
  EXPECT_EQ(gLoadedScene, 11);
  // Difficulty 1 at stage 2 is level 11, and 70 - 11 is 59.
  EXPECT_EQ(gFireInterval, 59);
  EXPECT_EQ(gBulletSpeed, 3);
  EXPECT_EQ(gScrollSpeedZ, 5);
  EXPECT_EQ(gDrawOrderCount, count);   // nothing new was made

  // A flow slot outside the table is not written.
  StartStage(-1, 0);
  StartStage(300, 0);
  // Two more calls raise the count from 2 to 4, though gStageNumber is still 2 and both flow slots
  // were invalid.
  EXPECT_EQ(gStageReached, 4);
}

TEST_F(RunControlTest, EndingRollSwitchesToItsSceneWithASlowFade) {
  gStageNumber = 18;
  StartStage(-1, 1);
  const int flow = gStageFlowSlot;
  gStageNumber = 99;
  // Emptying the draw list leaves the fade as its one entry, so it can be found below without
  // knowing its slot.
  ClearDrawOrderList();
  StartStage(flow, 0);
  // The run began at stage 18 and the count moved on by one; the 99 selects only the scene, 99 +
  // 9.
  EXPECT_EQ(gStageReached, 19);
  EXPECT_EQ(gRequestedScene, 108);
  EXPECT_EQ(gLoadedScene, 108);
  ASSERT_EQ(gDrawOrderCount, 1);
  const ObjectSlot& fade = gObjectSlots[OrderKeyIndex(gDrawOrderList[0])];
  EXPECT_EQ(fade.typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(fade.state, 255);
  // Half the step of a new run's fade, so it takes about twice as long.
  EXPECT_EQ(fade.stateTimer, -2);
  EXPECT_EQ(gBulletSpeed, 3);
  EXPECT_EQ(gScrollSpeedZ, 5);
}

// Calls StartStage from inside the update pass, as the menus do.
int StartRunFromUpdate(int /*slot*/) {
  StartStage(-1, 1);
  return 0;
}
int gFlowUpdates = 0;
int CountFlowUpdate(int /*slot*/) {
  ++gFlowUpdates;
  return 0;
}

// A start called from an object's handler clears the table while the pass is walking it. The pass
// has to carry on into the slots just filled, so the new objects get their first update in the
// same frame.
TEST_F(RunControlTest, StartInsideTheUpdatePassLetsThePassReachTheNewObjects) {
  GetUpdateRow(OBJ_STAGE_SELECT_MENU)->first = StartRunFromUpdate;
  // With no second handler, the counter sees the one call of the first handler and no more.
  GetUpdateRow(OBJ_STAGE_SELECT_MENU)->second = nullptr;
  GetUpdateRow(OBJ_STAGE_FLOW)->first = CountFlowUpdate;
  GetUpdateRow(OBJ_STAGE_FLOW)->second = nullptr;
  gFlowUpdates = 0;
  // The menu must be in slot 0, ahead of the flow object that will land in slot 7; otherwise the
  // pass would already be beyond it.
  ASSERT_EQ(CreateObject(OBJ_STAGE_SELECT_MENU, 0, 0, 0), 0);
  UpdateObjects();
  EXPECT_EQ(gFlowUpdates, 1);
  // Slots 7 and 10 were both made during the pass and show the same count, so the pass went on to
  // the last new object.
  EXPECT_EQ(gObjectSlots[gStageFlowSlot].frameCount, 2);
  EXPECT_EQ(gObjectSlots[10].typeCode, OBJ_SCREEN_FADE);
  EXPECT_EQ(gObjectSlots[10].frameCount, 2);
}

TEST_F(RunControlTest, ReturnToTitleWithAndWithoutTheIntroWait) {
  for (int noWait : {0, 1}) {
    // ReturnToTitle does not empty the table itself, as the test with a full table shows, so the
    // slot numbers below depend on this call.
    ClearObjectsExcept(-1);
    gReplayState = REPLAY_PLAYING;
    gDifficulty = 3;
    gDefaultDifficulty = 2;
    gScore = 99;
    gFrameCounter = 500;
    // Both scene numbers start out equal. Afterwards they must differ, which is what makes the
    // main loop load the title scene.
    gRequestedScene = 14;
    gLoadedScene = 14;
    EXPECT_EQ(ReturnToTitle(noWait), 0);
    EXPECT_EQ(gObjectSlots[0].typeCode, OBJ_FLOOR);
    EXPECT_EQ(gObjectSlots[1].typeCode, OBJ_TITLE_MENU);
    EXPECT_EQ(gInputSlot, 1);
    // The argument decides only the menu's timer: 240 with the wait, 0 without it.
    EXPECT_EQ(gObjectSlots[1].timer, noWait ? 0 : 240) << noWait;
    EXPECT_EQ(gReplayState, REPLAY_OFF);
    // The difficulty of the run left behind is replaced by gDefaultDifficulty, so a replay's
    // setting does not stay on.
    EXPECT_EQ(gDifficulty, 2);
    EXPECT_EQ(gScore, 0);
    EXPECT_EQ(gFrameCounter, 0);
    EXPECT_EQ(gVanishX, 160);
    EXPECT_EQ(gHorizonY, 160);
    EXPECT_EQ(gScrollSpeedZ, 2);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(gPlayerControl[i], 1);
    EXPECT_EQ(gRequestedScene, SCENE_TITLE);   // switched by the main loop next frame
    EXPECT_EQ(gLoadedScene, SCENE_NONE);
    EXPECT_EQ(gRunning, 1);
  }
}

TEST_F(RunControlTest, ReturnToTitleWithoutRoomForTheMenuEndsTheProgram) {
  // A nonzero type code marks a slot as taken, so the menu finds no room. Without a menu nothing
  // could take input, and clearing gRunning ends the main loop.
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) gObjectSlots[i].typeCode = OBJ_ENEMY_1;
  ReturnToTitle(0);
  EXPECT_EQ(gInputSlot, -1);
  EXPECT_EQ(gRunning, 0);
}

// Most of these values are fixed, but the scroll speed and the continues are copied from
// gDefaultScrollSpeedZ and gStartContinues, hence the unusual 6 and 9.
TEST_F(RunControlTest, RunResetValues) {
  gHitState = 2;
  gFreezeFlag = 1;
  gPlayerControl[CONTROL_LOCK_TARGET] = 17;
  gPlayerControl[CONTROL_LOCK_TIMER] = 5;
  gPlayerControl[CONTROL_FIRE_DISABLED] = 1;
  gShakeX = 4;
  gCeilingMode = 1;
  gCeilingY = 50;
  gDefaultScrollSpeedZ = 6;
  gStartContinues = 9;
  gLives = 7;
  ResetRun();
  EXPECT_EQ(gHitState, 0);
  EXPECT_EQ(gFreezeFlag, 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TIMER], 0);
  EXPECT_EQ(gPlayerControl[CONTROL_FIRE_DISABLED], 0);
  EXPECT_EQ(gScrollSpeedZ, 6);
  EXPECT_EQ(gVanishX, 160);
  EXPECT_EQ(gHorizonY, 230);
  EXPECT_EQ(gShakeX, 0);
  EXPECT_EQ(gCeilingMode, 0);
  EXPECT_EQ(gCeilingY, -1);
  // The floor starts darker than its target, 50 against 100, 170 and 100, while the ceiling starts
  // at its target. The steps are 0, so neither colour moves until something sets one.
  const int floor[3] = {50, 50, 50}, floorTarget[3] = {100, 170, 100}, ceiling[3] = {100, 255, 100};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(gFloorColour[c], floor[c]);
    EXPECT_EQ(gFloorColourTarget[c], floorTarget[c]);
    EXPECT_EQ(gCeilingColour[c], ceiling[c]);
    EXPECT_EQ(gCeilingColourTarget[c], ceiling[c]);
    EXPECT_EQ(gFloorColourStep[c], 0.0);
    EXPECT_EQ(gCeilingColourStep[c], 0.0);
  }
  // An exact comparison of doubles works here because the value is assigned and not calculated.
  EXPECT_EQ(gShadowFactor, 0.1);
  EXPECT_EQ(gAimX, 160);
  EXPECT_EQ(gAimY, 239);
  EXPECT_EQ(gLives, 2);
  EXPECT_EQ(gContinues, 9);
}

TEST_F(RunControlTest, PlayerRecordResetStartsFromTheSlotDefaults) {
  // A byte pattern in place of zeros makes fields the reset skips recognisable: spare89 still
  // reads 0x33333333 below.
  std::memset(&gPlayerSnapshot, 0x33, sizeof(gPlayerSnapshot));
  for (auto& row : gBossWork) for (int& v : row) v = 5;
  for (int i = 0; i < PLAYER_CONTROL_COUNT; ++i) gPlayerControl[i] = 8;
  gCameraX = 3;
  gCameraY = 4;
  ResetPlayerRecord();
  EXPECT_EQ(gPlayerSnapshot.x, 7680);
  EXPECT_EQ(gPlayerSnapshot.y, 960);
  EXPECT_EQ(gPlayerSnapshot.speed, 12);
  EXPECT_EQ(gPlayerSnapshot.scale, 1.0);
  EXPECT_EQ(gPlayerSnapshot.accel, 4);
  EXPECT_EQ(gPlayerSnapshot.alpha, 255);
  EXPECT_EQ(gPlayerSnapshot.typeCode, 0);
  EXPECT_EQ(gPlayerSnapshot.layer, 100);
  EXPECT_EQ(gPlayerSnapshot.spare89, 0x33333333);
  // The lock words survive this reset; ResetRun is the one that sets them to -1 and 0.
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 8);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TIMER], 8);
  // Words 2 to 4 become 0 here as well, although a run start and the return to the title leave
  // them at 1.
  for (int i = 2; i <= 16; ++i) EXPECT_EQ(gPlayerControl[i], 0) << i;
  EXPECT_EQ(gShotType, 1);
  EXPECT_EQ(gShotCooldown, 10);
  EXPECT_EQ(gCameraX, 0);
  EXPECT_EQ(gCameraY, 0);
  for (int r = 0; r < 64; ++r) {
    for (int c = 0; c < 64; ++c) {
      // Only the first 10 rows and columns are reset; the rest keeps the 5 written above.
      ASSERT_EQ(gBossWork[r][c], (r < 10 && c < 10) ? -1 : 5) << r << "," << c;
    }
  }
}

}  // namespace
