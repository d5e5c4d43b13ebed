// Starting and ending runs and stages: the new-run and next-stage starts,
// the return to the title, the two resets of run-wide state and the level
// parameters derived from the difficulty and the stage count.
#pragma once

// ---------------------------------------------------------------- run-wide state
extern int gStageNumber;          // 1..18, 98 boss rush, 99 ending roll; set before StartStage
extern int gStageReached;         // stage count of the run; index of the level tables
extern int gDifficulty;           // 0..2 (read from the configuration: check before indexing)
extern int gDefaultDifficulty;    // the options' choice, restored at the title
extern int gMissFlag;             // cleared at every stage start
extern int gScore;
extern int gLives;                // spare lives
extern int gContinues;            // continues left
extern int gStartContinues;       // continues of a new run (9)
extern int gFireInterval;         // level parameters
extern int gBulletSpeed;
extern int gScrollSpeedZ;
extern int gDefaultScrollSpeedZ;  // scroll speed after a run reset (6)

// Slot holders filled by StartStage (and the title's input owner).
extern int gStageFlowSlot;
extern int gScoreWatcherSlot;
extern int gAttackTimerSlot;
extern int gBackgroundSlots[3];
extern int gAimCursorSlot;
extern int gInputSlot;            // the object that owns the input; -1 none

// The level tables, indexed by the stage count 0..19.
enum { LEVEL_TABLE_SIZE = 20 };
extern const int kBulletSpeedBase[LEVEL_TABLE_SIZE];
extern const int kScrollSpeedTable[LEVEL_TABLE_SIZE];

// Counts the new runs StartStage has begun: the update pass ends early when
// an update started a recorded run or a playback.
extern int gNewRunStarts;

// newRun non-zero: a new run at gStageNumber; 0: the next stage of the
// running run, flowSlot being the calling stage-flow controller. 0.
int StartStage(int flowSlot, int newRun);
// noIntroWait 0: the title waits 240 frames before it takes input. 0.
int ReturnToTitle(int noIntroWait);
int ResetRun();
int ResetPlayerRecord();
int ComputeLevelParameters();
// The scene of a stage number: 10..27 for 1..18, 107 for 98, 108 for 99, else 10.
int SceneOfStage(int stage);
