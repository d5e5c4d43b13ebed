// Whole-game soak: the test pilot plays the whole game on the headless host,
// without pixels, from the program's start through the title, every stage,
// the final stage's eighteen bosses and the epilogue to the high-score
// entry, dodging all the way (the lives kept topped up), and watches that
// every fight ends.
//
//   qv_soak [--clock MS] [--wait FRAMES] [--difficulty D] [--stall FRAMES]
//           [--stages N] [--trail FILE] <data folder>
//
// --clock sets the virtual clock the game seeds its generator from when it
// starts (default the pilot's), --wait the frames the title menu stands
// idle before the run is started (under the 600 that start the attract
// demo; every frame draws one number), so runs with other values meet
// other random draws. --difficulty (0 to 2, default the settings') is the
// one the options screen would have set. --stages N ends the run when
// stage N + 1 starts (a short soak; by default the whole game). A fight is
// the time from the arrival of a boss or mid-boss (the stage flow takes it
// from the timeline) to the fight's end (nothing classed is left and the
// flow goes on). A stall is a phase of the stage flow (its state, and so each fight) that
// stays unchanged for --stall frames (default 20000): the soak prints what
// is still in the way, takes it off the table so the run goes on, and fails
// at the end.
//
// Prints one "fight" line per fight, one "stall" report per stall, and a
// last "run" line: the frames played, the misses, the stalls and how it
// ended. Exit status: 0 the run reached the high-score entry (or the stage
// after the last one asked for) without a stall, 1 it stalled or stopped,
// 2 bad arguments or data. --trail FILE also writes the state hash of every
// frame from the run's first frame on (a hash file as qv_verify writes it),
// so two builds can be held against each other with qv_verify --compare.
// tools/soak.sh runs it for many seeds at once and sums the runs up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "actors/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "stages/stage_flow.h"
#include "tools/pilot.h"
#include "tools/replay_check.h"

namespace {

// The flow states of the stage template that its own header keeps to
// itself: the timeline after a mid-boss (stage 9: the boss's return), and
// the stage boss after a mid-boss.
enum { FLOW_AFTER_MID_STATE = 11, FLOW_STAGE_BOSS_STATE = 12 };
// The final stage's boss states: 2n - 1 makes boss n, 2n waits for its fight.
enum { FINAL_STAGE = 18, FINAL_BOSS_STATES = 36, BONUS_STAGE_A = 6, BONUS_STAGE_B = 13 };
// The frames from the epilogue to the high-score entry, with room to spare.
constexpr int kRollFrameLimit = 40000;
// The title's idle frames from which the attract demo would start.
constexpr int kAttractIdle = 600;
// The options screen offers the difficulties 0 to 2.
constexpr int kHardestChoice = 2;

struct Options {
  int clockMs = PILOT_START_CLOCK;
  int wait = 0;
  int difficulty = -1;
  int stall = 20000;
  int stages = FINAL_STAGE;
  std::string trail;
  std::string data;
};

const ObjectSlot* Flow() {
  const ObjectSlot* flow = SlotAt(gStageFlowSlot);
  return flow != nullptr && flow->typeCode == OBJ_STAGE_FLOW ? flow : nullptr;
}

// The boss of the stage; 0 for the bonus stages and for the final stage,
// whose bosses come in turn.
int BossOfStage(int stage) {
  static const int kBoss[18] = {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11, 0, 12, 13, 14, 15, 0};
  return stage >= 1 && stage <= 18 ? kBoss[stage - 1] : 0;
}

// How the pilot flies boss n: dodging everywhere within reach of its
// target, aiming at boss 3's minions (which record no lock-on point), at
// boss 6 (which leaves unless driven off) and at boss 17 (whose minions
// would draw the aim away) first, riding the bonus crafts onto the items.
PilotOptions SoakPilot(int boss) {
  PilotOptions p{.keepInReach = true, .keepLives = true, .collectItems = true};
  if (boss == 3) p.obstacleTarget = OBJ_BOSS03_MINION;
  if (boss == 6) p.preferredTarget = OBJ_BOSS06;
  if (boss == 15 || boss == 17) p.preferredTarget = OBJ_BOSS17;
  return p;
}

// The fight the flow is in, as a number (stage * 100 + part), or 0 for
// none: part 1 the mid-boss or stage 9's first fight, 2 the stage boss, in
// the final stage boss n's number.
int FightOf(int stage, const ObjectSlot* flow) {
  if (flow == nullptr || stage == BONUS_STAGE_A || stage == BONUS_STAGE_B) return 0;
  const int state = flow->subState;
  if (stage == FINAL_STAGE) return state >= 1 && state <= FINAL_BOSS_STATES ? stage * 100 + (state + 1) / 2 : 0;
  if (stage < 1 || stage > 17) return 0;
  const bool midBossStage = stage == 14 || stage == 16 || stage == 17;
  if (state == FLOW_FIGHT) return stage * 100 + (midBossStage || stage == 9 ? 1 : 2);
  if (state == FLOW_STAGE_BOSS_STATE || (stage == 9 && state == FLOW_AFTER_MID_STATE)) return stage * 100 + 2;
  return 0;
}

std::string FightName(int fight) {
  const int stage = fight / 100;
  const int part = fight % 100;
  char name[64];
  if (stage == FINAL_STAGE) {
    std::snprintf(name, sizeof name, "stage 18 boss %d", part);
  } else if (part == 1) {
    std::snprintf(name, sizeof name, "stage %d %s", stage, stage == 9 ? "first fight" : "mid-boss");
  } else {
    std::snprintf(name, sizeof name, "stage %d boss %d", stage, BossOfStage(stage));
  }
  return name;
}

// What keeps a fight from ending (the objects with a hit class: every one
// that is not a hazard, and how many hazards, with the last one's type)
// and where the player is.
void ReportStall(int stage, const ObjectSlot* flow, int frames) {
  std::printf("stall: stage %d, flow state %d unchanged for %d frames\n", stage, flow ? flow->subState : -1,
              frames);
  const FieldPoint player = ImageBoxCentre(gPlayerSnapshot);
  std::printf("stall: player centre (%d, %d), aim (%d, %d), pilot target %d, lock %d\n", player.x, player.y,
              gAimX, gAimY, PilotTarget(), gPlayerControl[CONTROL_LOCK_TARGET]);
  int hazards = 0;
  int hazardType = 0;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    const ObjectSlot& s = gObjectSlots[i];
    if (s.typeCode == 0 || s.hitClass == HIT_CLASS_NONE) continue;
    if (s.hitClass == HIT_CLASS_HAZARD) {
      hazards += 1;
      hazardType = s.typeCode;
      continue;
    }
    std::printf("stall:   slot %d type %d class %d state %d sub %d guard %d lock %d at (%d, %d, %d) "
                "vel (%d, %d, %d) screen (%d, %d) hp %d script %d step %d\n",
                i, s.typeCode, s.hitClass, s.state, s.subState, s.guard, s.lockState, s.x, s.y, s.z, s.velX,
                s.velY, s.velZ, s.screenX, s.screenY, s.hitPoints, s.scriptIndex, s.scriptStep);
  }
  if (hazards > 0) std::printf("stall:   and %d hazards (the last of type %d)\n", hazards, hazardType);
}

// After a stall: every object in the way is taken off the table (a boss
// that keeps firing would otherwise hold the next fight too), so the fight
// ends and the run goes on to meet the rest of the game. This writes game
// state no input could; the soak only does it to go on looking.
void TakeAwayTheClassedObjects() {
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != 0 && s.hitClass != HIT_CLASS_NONE) s.typeCode = 0;
  }
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--clock") == 0 && hasValue) {
      o.clockMs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--wait") == 0 && hasValue) {
      o.wait = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--difficulty") == 0 && hasValue) {
      o.difficulty = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--stages") == 0 && hasValue) {
      o.stages = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--stall") == 0 && hasValue) {
      o.stall = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--trail") == 0 && hasValue) {
      o.trail = argv[++i];
    } else if (argv[i][0] != '-' && o.data.empty()) {
      o.data = argv[i];
    } else {
      return false;
    }
  }
  return !o.data.empty() && o.wait >= 0 && o.wait < kAttractIdle && o.stall > 0 && o.difficulty >= -1 &&
         o.difficulty <= kHardestChoice && o.stages >= 1 && o.stages <= FINAL_STAGE;
}

// From the program's start to the run's first frame: the logo and the
// title's intro run out by themselves, the menu stands idle for `wait`
// frames, then its first entry starts the run. False when it did not.
bool StartFromTheTitle(int wait) {
  StartPadTaps();
  for (int f = 0; f < 2000 && !(InputOwnerType() == OBJ_TITLE_MENU && gObjectSlots[gInputSlot].state == 1); ++f) {
    RunMainLoopFrame();
  }
  for (int f = 0; f < wait; ++f) RunMainLoopFrame();
  TapPad(BTN_1, 1);
  RunMainLoopFrame();
  RunMainLoopFrame();
  StopPadTaps();
  return gStageNumber == 1 && InputOwnerType() == OBJ_PLAYER_FLYING;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: qv_soak [--clock MS] [--wait FRAMES 0..599] [--difficulty 0..2] [--stall FRAMES] "
                 "[--stages 1..18] [--trail FILE] <data folder>\n");
    return 2;
  }
  // The trail is written after the scratch folder is left; a relative name
  // means the folder the soak was started in.
  if (!o.trail.empty()) o.trail = std::filesystem::absolute(o.trail).string();
  const std::string scratch = EnterScratchFolder(o.data);
  if (scratch.empty()) {
    std::fprintf(stderr, "qv_soak: cannot make a scratch folder for %s\n", o.data.c_str());
    return 2;
  }
  StartHeadlessGame(o.clockMs);
  gSkipRaster = 1;
  if (o.difficulty >= 0) {
    gDifficulty = o.difficulty;
    gDefaultDifficulty = o.difficulty;
  }
  if (!StartFromTheTitle(o.wait)) {
    std::printf("run clock %d wait %d: the title did not start a run\n", o.clockMs, o.wait);
    EndPlatform();
    LeaveScratchFolder(scratch);
    return 2;
  }

  long frames = 0;
  int misses = 0;
  int lastHitState = 0;
  int phase = -1;  // stage * 1000 + flow state
  long phaseSince = 0;
  int fight = 0;
  long fightSince = 0;
  bool fightStalled = false;
  int boss = -1;
  int stalls = 0;
  HashTrail trail;
  bool stopped = false;
  bool shortRun = false;
  const char* ending = "reached the epilogue";
  while (true) {
    const ObjectSlot* flow = Flow();
    const int stage = gStageNumber;
    if (stage == FINAL_STAGE && flow != nullptr && flow->subState == EPILOGUE_BONUS) break;
    if (stage > o.stages && stage <= FINAL_STAGE) {
      ending = "reached the last stage asked for";
      shortRun = true;
      break;
    }
    if (gRunning == 0 || stage < 1 || stage > FINAL_STAGE) {
      ending = "stopped before the epilogue";
      stopped = true;
      break;
    }
    const int nowPhase = stage * 1000 + (flow != nullptr ? flow->subState : -1);
    if (nowPhase != phase) {
      phase = nowPhase;
      phaseSince = frames;
    }
    const int nowFight = FightOf(stage, flow);
    if (nowFight != fight) {
      if (fight != 0) {
        std::printf("fight %s: %ld frames%s\n", FightName(fight).c_str(), frames - fightSince,
                    fightStalled ? ", stalled" : "");
      }
      fight = nowFight;
      fightSince = frames;
      fightStalled = false;
    }
    if (frames - phaseSince >= o.stall) {
      fightStalled = fight != 0;
      ReportStall(stage, flow, static_cast<int>(frames - phaseSince));
      TakeAwayTheClassedObjects();
      phaseSince = frames;
      stalls += 1;
    }
    const int nowBoss = stage == FINAL_STAGE ? (fight != 0 ? fight % 100 : boss) : BossOfStage(stage);
    if (nowBoss != boss) {
      boss = nowBoss;
      SetPilot(SoakPilot(boss));
    }
    misses += gHitState == 1 && lastHitState != 1;
    lastHitState = gHitState;
    PilotStep();
    RunMainLoopFrame();
    if (!o.trail.empty()) AppendFrameHash(trail);
    ++frames;
  }
  if (!stopped && !shortRun) {
    // The epilogue pays out the lives, the roll runs to game over; the
    // pilot lets the lives go and holds its fire.
    SetPilot(PilotOptions{.fire = false});
    const int toEntry = RunFramesUntil(
        [] { return InputOwnerType() == OBJ_NAME_ENTRY || InputOwnerType() == OBJ_HIGH_SCORE_TABLE; }, kRollFrameLimit);
    if (toEntry < 0) {
      ending = "reached the epilogue but not the high-score entry";
      stopped = true;
    } else {
      frames += toEntry;
      ending = "reached the high-score entry";
    }
  }
  const int status = stopped || stalls > 0 ? 1 : 0;
  StopPilot();
  std::printf("run clock %d wait %d difficulty %d: %ld frames, %d misses, %d stalls, %s (stage %d)\n",
              o.clockMs, o.wait, gDefaultDifficulty, frames, misses, stalls, ending, gStageNumber);
  EndPlatform();
  gSkipRaster = 0;
  LeaveScratchFolder(scratch);
  if (!o.trail.empty() && !WriteHashFile(o.trail, trail)) {
    std::fprintf(stderr, "qv_soak: cannot write %s\n", o.trail.c_str());
    return 2;
  }
  return status;
}
