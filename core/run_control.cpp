// Starting and ending runs and stages.
#include "core/run_control.h"

#include "core/player_state.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/real.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"

// Holds the run-wide state and moves the game between the title, a new run and the next stage.
// StartStage either rebuilds the object table through BuildNewRun or just raises the stage count,
// then loads the scene and derives the level parameters. The stage-flow object has to exist before
// the scene switch, because the boss scenes choose their sheet from its sub-state. gStageNumber
// selects the scene while gStageReached drives the difficulty curve, so the two can differ within
// a run.
int gStageNumber = 1;
int gStageReached = 1;
int gDifficulty = DEFAULT_DIFFICULTY;
int gDefaultDifficulty = DEFAULT_DIFFICULTY;
int gMissFlag = 0;
int gScore = 0;
int gLives = 2;
int gContinues = 9;
int gStartContinues = 9;
int gFireInterval = 60;
int gBulletSpeed = 3;
int gScrollSpeedZ = 6;
int gDefaultScrollSpeedZ = 6;
int gNewRunStarts = 0;

// A negative value means that no object is held. CreateObject can fail, so check a slot before
// using it as an index.
int gStageFlowSlot = -1;
int gScoreWatcherSlot = -1;
int gAttackTimerSlot = -1;
int gBackgroundSlots[3] = {-1, -1, -1};
int gAimCursorSlot = -1;
int gInputSlot = -1;

// The difficulty is added on top of this base: stage count 7 gives 4 at difficulty 1 and 5 at
// difficulty 2.
const int kBulletSpeedBase[LEVEL_TABLE_SIZE] = {3, 3, 3, 3, 3, 3, 3, 4, 4, 4,
                                                4, 4, 4, 5, 5, 5, 5, 5, 5, 3};
const int kScrollSpeedTable[LEVEL_TABLE_SIZE] = {5, 5, 5, 6, 6, 7, 4, 6, 7, 7,
                                                 9, 7, 7, 5, 8, 10, 8, 9, 8, 5};

int ComputeLevelParameters() {
  // One difficulty step weighs as much as nine stages: difficulty 2 at stage count 10 gives level
  // 28 and a fire interval of 42. The cap of 50 holds the interval at 20 or more.
  int level = 9 * gDifficulty + gStageReached;
  if (level > 50) level = 50;
  gFireInterval = 70 - level;
  if (gFireInterval < 10) gFireInterval = 10;
  // A run started directly at stage 98 or 99 has that number as its stage count, which lies beyond
  // the tables, so it takes the fixed values.
  if (gStageReached >= 0 && gStageReached < LEVEL_TABLE_SIZE) {
    gBulletSpeed = kBulletSpeedBase[gStageReached];
    gScrollSpeedZ = kScrollSpeedTable[gStageReached];
  } else {
    gBulletSpeed = 3;
    gScrollSpeedZ = 5;
  }
  gBulletSpeed += gDifficulty - 1;
  return 0;
}

// Leaves the objects, the stage count and the difficulty alone. Callers run it first and then
// overwrite the values they want different.
int ResetRun() {
  gHitState = 0;
  gPlayerControl[CONTROL_FIRE_DISABLED] = 0;
  gFreezeFlag = 0;
  gScore = 0;
  gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  gPlayerControl[CONTROL_LOCK_TIMER] = 0;
  gPanSpeedX = 0;
  gPanSpeedY = 0;
  gScrollSpeedZ = gDefaultScrollSpeedZ;
  gVanishX = 160;
  gHorizonY = 230;
  gShakeX = 0;
  gShakeY = 0;
  gCeilingMode = 0;
  gCeilingY = -1;
  const int floorColour[3] = {50, 50, 50};
  const int floorTarget[3] = {100, 170, 100};
  for (int c = 0; c < 3; ++c) {
    gFloorColour[c] = floorColour[c];
    gFloorColourTarget[c] = floorTarget[c];
    gFloorColourStep[c] = 0.0;
  }
  // Colour and target start equal, so the difference from which BuildNewRun derives the ceiling
  // step is zero straight after this reset.
  const int ceilingColour[3] = {100, 255, 100};
  for (int c = 0; c < 3; ++c) {
    gCeilingColour[c] = ceilingColour[c];
    gCeilingColourTarget[c] = ceilingColour[c];
    gCeilingColourStep[c] = 0.0;
  }
  gShadowFactor = 0.1;
  gAimX = 160;
  gAimY = 239;
  gLives = 2;
  gContinues = gStartContinues;
  return 0;
}

// Works on the saved player record, not on an object in the table. Positions are in field units,
// so 7680, 960 is pixel 960, 120.
int ResetPlayerRecord() {
  ResetObjectSlot(gPlayerSnapshot);
  gPlayerSnapshot.x = 7680;
  gPlayerSnapshot.y = 960;
  gPlayerSnapshot.layer = 100;
  gPlayerSnapshot.mirrored = 0;
  gPlayerSnapshot.dormant = 0;
  gPlayerSnapshot.velX = 0;
  gPlayerSnapshot.velY = 0;
  gPlayerSnapshot.speed = 12;
  gHitState = 0;
  // Unlike BuildNewRun, this sets the three button latches to 0 and makes no exception for the
  // music room's latch.
  for (int i = CONTROL_LATCH_BUTTON_0; i < PLAYER_CONTROL_COUNT; ++i) gPlayerControl[i] = 0;
  gShotType = 1;
  gShotCooldown = 10;
  gCameraX = 0;
  gCameraY = 0;
  gPanSpeedX = 0;
  gPanSpeedY = 0;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) gBossWork[r][c] = -1;
  }
  return 0;
}

int ReturnToTitle(int noIntroWait) {
  ResetRun();
  for (int i = 0; i < MUSIC_HANDLE_COUNT; ++i) {
    if (CheckSoundPlaying(gMusicHandles[i]) == 1) StopSoundHandle(gMusicHandles[i]);
  }
  for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) {
    if (CheckSoundPlaying(gSoundHandles[i]) == 1) StopSoundHandle(gSoundHandles[i]);
  }
  gFrameCounter = 0;
  gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
  gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  gPlayerControl[CONTROL_LATCH_BUTTON_2] = 1;
  gVanishX = 160;
  // Replaces the horizon of 230 and the default scroll speed that ResetRun has just written, so it
  // has to stay below that call.
  gHorizonY = 160;
  gScrollSpeedZ = 2;
  CreateObject(OBJ_FLOOR, 0, 0, 0);
  gInputSlot = CreateObject(OBJ_TITLE_MENU, 0, 0, 0);
  // Without the menu no object would own the input, so a failed creation clears gRunning. The
  // timer is written only for a valid slot.
  if (gInputSlot < 0) {
    gRunning = 0;
  } else if (noIntroWait == 0) {
    gObjectSlots[gInputSlot].timer = 240;
  }
  gReplayState = REPLAY_OFF;
  gDifficulty = gDefaultDifficulty;
  // Undoes the dead zone that BuildNewRun takes from gStickDeadZone when the stick aims the run.
  SetPadDeadZone(PAD_1_WITH_KEYBOARD, 0.5);
  return 0;
}

int SceneOfStage(int stage) {
  if (stage >= 1 && stage <= 18) return stage + 9;
  if (stage == 98) return SCENE_STAGE98;
  if (stage == 99) return SCENE_STAGE99;
  return SCENE_STAGE01;
}

namespace {

// The objects of a new run, in the order the run builds them.
void BuildNewRun() {
  // A run begun at stage 5 therefore starts with entry 5 of the level tables, not entry 1.
  gStageReached = gStageNumber;
  gFrameCounter = 0;
  ResetRun();
  // Has to come before the first CreateObject below, or the new objects would be cleared with the
  // old ones.
  ClearObjectsExcept(-1);
  ClearPlayerShots();
  for (int i = 0; i < STAGE_WORK_COUNT; ++i) gStageWork[i] = -1;
  for (int r = 0; r < BOSS_WORK_ROWS; ++r) {
    for (int c = 0; c < BOSS_WORK_COLUMNS; ++c) gBossWork[r][c] = -1;
  }
  for (int& type : gCornerFormation) type = 0;
  gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;
  gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  gPlayerControl[CONTROL_LATCH_BUTTON_2] = 1;
  // The other player words of a run (the fire cool-downs, the vehicle's
  // latches) start at 0 in every run: a cool-down left running when the
  // last run ended would let the first shots of this one go early, and a
  // replay played after such a run would part from its recording. The
  // music room's latch is the menus' own.
  for (int i = CONTROL_LATCH_BUTTON_2 + 1; i < PLAYER_CONTROL_COUNT; ++i) {
    if (i != CONTROL_LATCH_MUSIC_CURSOR) gPlayerControl[i] = 0;
  }

  const int floor = CreateObject(OBJ_FLOOR, 0, 0, 0);
  if (floor >= 0) {
    gObjectSlots[floor].subState = 2;
    gObjectSlots[floor].stateTimer = 0;
  }
  for (int c = 0; c < 3; ++c) {
    gCeilingColourStep[c] = static_cast<double>((gCeilingColourTarget[c] - gCeilingColour[c]) / 15);
  }
  CreateObject(OBJ_PAUSE, 0, 0, 0);
  gBackgroundSlots[0] = CreateObject(OBJ_HORIZON_STRIP, 0, 0, 0);
  gBackgroundSlots[1] = CreateObject(OBJ_HALF_SPEED_LAYER, 0, 0, 0);
  gBackgroundSlots[2] = CreateObject(OBJ_FULL_SPEED_LAYER, 0, 0, 0);
  // A run that is recorded or played back aims with the pad cursor: the
  // replay holds the pad word, in which the stick counts as directions.
  if (StickAimsTheRun()) {
    // 1280, 1912 in field units is pixel 160, 239, the same aim point that ResetRun stores in
    // gAimX and gAimY.
    gAimCursorSlot = CreateObject(OBJ_AIM_CURSOR_STICK, 1280, 1912, 0);
    // The setting counts in hundredths: 50 gives the 0.5 that the title uses.
    SetPadDeadZone(PAD_1_WITH_KEYBOARD, RMul(gStickDeadZone, 0.01));
  } else {
    gAimCursorSlot = CreateObject(OBJ_AIM_CURSOR_PAD, 1280, 1912, 0);
  }
  const int player = CreateObject(OBJ_PLAYER_FLYING, 1280, 1920, 0);
  if (player >= 0) {
    gObjectSlots[player].subState = 1;
    gObjectSlots[player].stateTimer = 120;
    gInputSlot = player;
  } else {
    // The previous owner's slot was cleared with the table: nobody owns the input.
    gInputSlot = -1;
  }
  gStageFlowSlot = CreateObject(OBJ_STAGE_FLOW, 0, 0, 0);
  gScoreWatcherSlot = CreateObject(OBJ_HUD, 0, 0, 0);
  gAttackTimerSlot = CreateObject(OBJ_ATTACK_TIMER, 0, 0, 0);
  CreateObject(OBJ_SCREEN_FADE, 255, -4, 0);
}

}  // namespace

// For a next stage the caller has already set gStageNumber; only the stage count is raised here.
// For a new run the caller's flowSlot is replaced by the controller just built.
int StartStage(int flowSlot, int newRun) {
  if (newRun != 0) {
    gNewRunStarts += 1;
    BuildNewRun();
    flowSlot = gStageFlowSlot;
  } else {
    gStageReached += 1;
  }
  // Has to happen before SwitchScene: scenes 27 and 107 read this sub-state, and 0 selects the
  // first boss's sheet.
  if (IsValidSlot(flowSlot)) gObjectSlots[flowSlot].subState = 0;
  PlayMusicTrack(-1, 1);
  const int scene = SceneOfStage(gStageNumber);
  gRequestedScene = scene;
  // Sets gLoadedScene to the same number, so the requested and the loaded scene agree afterwards.
  SwitchScene(scene);
  if (gStageNumber == 99) CreateObject(OBJ_SCREEN_FADE, 255, -2, 0);
  // Needs the final stage count, and replaces the default scroll speed from ResetRun with the
  // table's value.
  ComputeLevelParameters();
  gMissFlag = 0;
  return 0;
}
