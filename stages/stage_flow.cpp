// The stage-flow controller: one object runs every stage of a run. It sets
// a stage up (colours, timeline, music section, caption, voice), lets the
// backdrop layers rise, plays the timeline one record per frame, runs the
// boss fight until nothing that collides is left, sinks the layers, counts
// the clear and hands over to the next stage.
#include "actors/services.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/input.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/sound.h"
#include "core/timeline_files.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "stages/stage_flow.h"

const int gStageMusicPos[STAGE_MUSIC_SECTIONS] = {0, 1100000, 3303800, 4402000, 5525500};

namespace {

// Forgets the enemies of the corner formation that are gone (shot down,
// or their slot freed). Run before anything of a frame's flow can make an
// object, so a slot freed by one of them and taken by a new enemy of the
// same type is never mistaken for it.
void ForgetGoneCornerEnemies() {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gCornerFormation[i] != 0 && gObjectSlots[i].typeCode != gCornerFormation[i]) gCornerFormation[i] = 0;
  }
}

// Whether a classed object is left that the fight waits for: any but the
// corner formation's enemies, which nothing can take away.
bool AnyFoughtObject() {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    const ObjectSlot& s = gObjectSlots[i];
    if (s.typeCode != 0 && s.hitClass != HIT_CLASS_NONE && !IsCornerEnemy(i)) return true;
  }
  return false;
}

// At the end of a fight the corner formation's enemies still there are
// taken away without a trace: no explosion, no score, and the player's
// lock-on lets go of them.
void RemoveCornerEnemies() {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (!IsCornerEnemy(i)) continue;
    if (gPlayerControl[CONTROL_LOCK_TARGET] == i) gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    gObjectSlots[i].typeCode = 0;
    gCornerFormation[i] = 0;
  }
}

StageEventRunner gEventRunner = nullptr;

enum { FLOW_AGAIN = 10, FLOW_AFTER_MID = 11, FLOW_STAGE_BOSS = 12 };
enum { LAST_TIMELINE_RECORD = TIMELINE_EVENT_COUNT - 1 };

// What differs per stage. A ceiling value of -1 leaves gCeilingMode alone.
struct FlowStage {
  int floor[3];
  int ceiling[3];
  int section;        // index into gStageMusicPos
  int bossTrack;
  int ceilingAtRise;
  int ceilingAtBoss;
};

// Rows 1..17 (row 0 unused; the bonus stages 6 and 13 have their own flows).
const FlowStage kFlowStages[18] = {
    {{0, 0, 0}, {0, 0, 0}, 0, BGM_MAIN, -1, -1},
    {{100, 170, 100}, {100, 170, 100}, 0, BGM_BOSS01, -1, -1},
    {{50, 50, 100}, {50, 50, 100}, 1, BGM_BOSS02, -1, -1},
    {{120, 230, 255}, {120, 230, 255}, 2, BGM_BOSS03, -1, -1},
    {{255, 10, 10}, {255, 10, 10}, 3, BGM_BOSS04, -1, -1},
    {{100, 100, 100}, {150, 150, 50}, 4, BGM_BOSS05, 1, -1},
    {{50, 150, 250}, {50, 150, 250}, 0, BGM_BONUS, -1, -1},
    {{255, 255, 255}, {255, 255, 255}, 0, BGM_BOSS06, -1, -1},
    {{122, 134, 142}, {122, 134, 142}, 1, BGM_BOSS07, -1, -1},
    {{130, 200, 130}, {130, 200, 130}, 2, BGM_BOSS08, -1, -1},
    {{200, 140, 100}, {200, 140, 100}, 4, BGM_BOSS09, 1, 0},
    {{88, 93, 2}, {88, 93, 2}, 0, BGM_BOSS10, 0, 0},
    {{200, 200, 200}, {200, 200, 200}, 1, BGM_BOSS11, 0, 0},
    {{250, 250, 150}, {250, 250, 150}, 0, BGM_BONUS, -1, -1},
    {{255, 189, 206}, {255, 189, 206}, 2, BGM_BOSS12, 0, 0},
    {{0, 188, 236}, {0, 188, 236}, 3, BGM_BOSS13, 1, 0},
    {{255, 118, 100}, {255, 188, 100}, 4, BGM_BOSS14, -1, 0},
    {{106, 47, 21}, {126, 57, 31}, 0, BGM_BOSS15, -1, 0},
};

bool IsMidBossStage(int stage) { return stage == 14 || stage == 16 || stage == 17; }

// The type code of the object in a slot, 0 for a number that names no slot.
int TypeAt(int slot) {
  const ObjectSlot* s = SlotAt(slot);
  return s == nullptr ? 0 : s->typeCode;
}

// The stage boss or its first form of a mid-boss stage.
bool IsStageBossType(int stage, int type) {
  switch (stage) {
    case 14: return type == OBJ_BOSS12 || type == OBJ_BOSS12_FIRST_FORM;
    case 16: return type == OBJ_BOSS14 || type == OBJ_BOSS14_FIRST_FORM;
    case 17: return type == OBJ_BOSS15 || type == OBJ_BOSS15_FIRST_FORM;
    default: return false;
  }
}

// The scrolling layer i (1 or 2), or nullptr when its slot holds no layer.
ObjectSlot* Layer(int i) {
  ObjectSlot* s = SlotAt(gBackgroundSlots[i]);
  if (s == nullptr) return nullptr;
  const int want = i == 1 ? OBJ_HALF_SPEED_LAYER : OBJ_FULL_SPEED_LAYER;
  return s->typeCode == want ? s : nullptr;
}

void SetUpStage(ObjectSlot& flow, int stage, const FlowStage& info) {
  if (stage == 1) SetBackdropLayersState(LAYER_RISING);
  for (int c = 0; c < 3; ++c) {
    gFloorColourTarget[c] = info.floor[c];
    gCeilingColourTarget[c] = info.ceiling[c];
  }
  LoadStageDataFromArchive(gStageNumber);
  gTimelineIndex = 0;
  int section = info.section;
  if (section < 0 || section >= STAGE_MUSIC_SECTIONS) section = 0;
  LoadFlowMusic("music\\QV_main.ogg", gStageMusicPos[section], BGM_MAIN);
  CreateObject(OBJ_STAGE_CAPTION, 1280, 960, gStageNumber);
  if (stage == 1) {
    flow.subState = FLOW_TIMELINE;
  } else {
    flow.subState = FLOW_START_WAIT;
    flow.stateTimer = 0;
  }
  if (stage == 14) {
    const int fx = CreateObject(OBJ_STAGE_BOUND_EFFECT, 1280, -10400, 500);
    if (ObjectSlot* e = SlotAt(fx)) {
      e->subState = gStageNumber;
      e->scale = 24.0;
      e->alpha = 120;
      e->blendMode = 1;
    }
  }
  if (gVoicesOn) {
    PlaySound(stage == 1 ? SE_VOICE_WELCOME : SE_VOICE_GREAT);
  }
}

void StartStageBossMusic(const FlowStage& info) {
  StartMusicFadeOut();
  gMusicRequest = info.bossTrack;
}

void BeginBossFight(ObjectSlot& flow, int bossSlot, const FlowStage& info, int nextState) {
  flow.bossSlot = bossSlot;
  StartStageBossMusic(info);
  if (info.ceilingAtBoss >= 0) gCeilingMode = info.ceilingAtBoss;
  flow.subState = nextState;
  flow.stateTimer = 0;
}

void StepScrollDown(const ObjectSlot& flow, int floorValue) {
  if (flow.frameCount % 10 == 0 && gScrollSpeedZ > floorValue) gScrollSpeedZ -= 1;
}
void StepScrollUp(const ObjectSlot& flow) {
  if (flow.frameCount % 10 == 0 && gScrollSpeedZ < flow.save2) gScrollSpeedZ += 1;
}

void TimelineState(ObjectSlot& flow, int stage, const FlowStage& info) {
  const int result = PlayTimelineRecord();
  if (result == -1) return;
  if (IsMidBossStage(stage)) {
    flow.bossSlot = result;
    flow.subState = FLOW_FIGHT;
    flow.stateTimer = 0;
    if (IsStageBossType(stage, TypeAt(result))) {
      StartStageBossMusic(info);
      flow.subState = FLOW_STAGE_BOSS;
    }
    if (stage == 14) flow.save2 = gScrollSpeedZ;
    return;
  }
  if (stage == 9) flow.save2 = gScrollSpeedZ;
  BeginBossFight(flow, result, info, stage == 10 ? int{FLOW_AGAIN} : int{FLOW_FIGHT});
}

// Stage 9's first fight: the first form, then the boss it leaves behind,
// which withdraws while the timeline runs on. A boss the timeline brings
// at once is followed in its own slot: the boss column names only the one a
// first form left behind (else it may still name an earlier stage's boss).
void Stage09Fight(ObjectSlot& flow) {
  StepScrollDown(flow, 1);
  FightStep(flow, 9);
  const int type = TypeAt(flow.bossSlot);
  if (type == OBJ_BOSS08_FIRST_FORM) return;
  if (type != OBJ_BOSS08) flow.bossSlot = gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS];
  const ObjectSlot* boss = SlotAt(flow.bossSlot);
  const bool withdrawn = boss != nullptr && boss->typeCode == OBJ_BOSS08 && boss->state == BOSS08_WAITING;
  // No boss was left behind (the table was full) or it is gone: once nothing
  // classed is left the timeline resumes, so the stage cannot hang here.
  const bool noBoss = (boss == nullptr || boss->typeCode != OBJ_BOSS08) && !AnyClassedObject();
  if (withdrawn || noBoss) {
    flow.subState = FLOW_AGAIN;
    ComputeLevelParameters();
  }
}

// Stage 9's resumed timeline: the next returned slot calls the boss back.
void Stage09Again(ObjectSlot& flow) {
  StepScrollUp(flow);
  if (PlayTimelineRecord() == -1) return;
  ObjectSlot* boss = SlotAt(flow.bossSlot);
  if (boss != nullptr && boss->typeCode == OBJ_BOSS08) boss->state = BOSS08_RECALLED;
  flow.subState = FLOW_AFTER_MID;
  flow.stateTimer = 0;
}

// Stage 10's pre-boss timeline: only the boss's own slot starts the fight.
void Stage10PreBoss(ObjectSlot& flow) {
  const int result = PlayTimelineRecord();
  if (result == -1 || TypeAt(result) != OBJ_BOSS09) return;
  flow.bossSlot = result;
  flow.subState = FLOW_FIGHT;
  flow.stateTimer = 0;
}

// Whether the world step carries objects of the type (scenery, items,
// platforms): they move in depth only with the scroll.
bool IsWorldCarried(int type) {
  const UpdateRow* row = GetUpdateRow(type);
  return row != nullptr && (row->first == UpdateWorldObject || row->second == UpdateWorldObject);
}

// True while some classed object other than world-carried scenery is left.
bool AnyClassedObjectButScenery() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != 0 && s.hitClass != HIT_CLASS_NONE && !IsWorldCarried(s.typeCode)) return true;
  }
  return false;
}

void MidBossFight(ObjectSlot& flow, int stage) {
  if (stage == 14) StepScrollDown(flow, 0);
  const bool cleared = FightStep(flow, stage);
  // Stage 14 stops the world for its mid-boss. Scenery caught near the
  // player then stands still: behind the player's plane it can neither be
  // shot nor pass, and guarded scenery in front cannot be shot down, so
  // once the world stands still the fight does not wait for scenery; it
  // comes on when the world moves again.
  const bool stopped = stage == 14 && gScrollSpeedZ <= 0;
  if (!cleared && !(stopped && !AnyClassedObjectButScenery())) return;
  flow.subState = FLOW_AFTER_MID;
  ComputeLevelParameters();
}

void AfterMidBoss(ObjectSlot& flow, int stage, const FlowStage& info) {
  if (stage == 14) StepScrollUp(flow);
  const int result = PlayTimelineRecord();
  if (result == -1) return;
  flow.bossSlot = result;
  StartStageBossMusic(info);
  gCeilingMode = 0;
  flow.subState = FLOW_STAGE_BOSS;
  flow.stateTimer = 0;
}

// Stage 16's floor pulses between two colours every 60 frames of the flow.
void PulseStage16Floor(const ObjectSlot& flow) {
  static const int kPulse[2][3] = {{255, 100, 57}, {255, 188, 100}};
  PulseFloor(flow, kPulse, 2);
}

int RunFlow(int flowSlot, int stage) {
  ObjectSlot* fp = SlotAt(flowSlot);
  if (fp == nullptr || stage < 1 || stage > 17) return 0;
  ObjectSlot& flow = *fp;
  if (stage == 16) PulseStage16Floor(flow);
  if (gHitState > 0) return -1;
  const FlowStage& info = kFlowStages[stage];
  switch (flow.subState) {
    case FLOW_SETUP: SetUpStage(flow, stage, info); break;
    case FLOW_START_WAIT:
      if (RunStartWait(flow) && info.ceilingAtRise >= 0) gCeilingMode = info.ceilingAtRise;
      break;
    case FLOW_TIMELINE: TimelineState(flow, stage, info); break;
    case FLOW_FIGHT:
      if (stage == 9) {
        Stage09Fight(flow);
      } else if (IsMidBossStage(stage)) {
        MidBossFight(flow, stage);
      } else {
        RunFinalFight(flow, stage);
      }
      break;
    case FLOW_AGAIN:
      if (stage == 9) Stage09Again(flow);
      if (stage == 10) Stage10PreBoss(flow);
      break;
    case FLOW_AFTER_MID:
      if (stage == 9) RunFinalFight(flow, stage);
      if (IsMidBossStage(stage)) AfterMidBoss(flow, stage, info);
      break;
    case FLOW_STAGE_BOSS:
      if (IsMidBossStage(stage)) RunFinalFight(flow, stage);
      break;
    case FLOW_SINKING: RunLayersSinking(flowSlot, flow, stage); break;
    case FLOW_HAND_OVER: HandOverStage(flowSlot, flow, stage); break;
    default: break;
  }
  return 0;
}

}  // namespace

void SetStageEventRunner(StageEventRunner runner) { gEventRunner = runner; }

void RememberCornerEnemy(int slot) {
  if (IsValidSlot(slot)) gCornerFormation[slot] = gObjectSlots[slot].typeCode;
}

bool IsCornerEnemy(int slot) {
  return IsValidSlot(slot) && gCornerFormation[slot] != 0 && gObjectSlots[slot].typeCode == gCornerFormation[slot];
}

void ForgetCornerFormation() {
  for (int& type : gCornerFormation) type = 0;
}

bool AnyClassedObject() {
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode != 0 && s.hitClass != HIT_CLASS_NONE) return true;
  }
  return false;
}

bool FightStep(ObjectSlot& flow, int stage) {
  const int halveAt = stage == 1 ? 1800 : 3600;
  const int cycle = stage == 1 ? 3600 : 7200;
  flow.stateTimer += 1;
  if (flow.stateTimer == halveAt) {
    gFireInterval /= 2;
    if (gFireInterval < 10) gFireInterval = 10;
  }
  if (flow.stateTimer > cycle) {
    flow.stateTimer = 0;
    gBulletSpeed += 1;
  }
  if (AnyFoughtObject()) return false;
  RemoveCornerEnemies();
  return true;
}

void PulseFloor(const ObjectSlot& flow, const int (*colours)[3], int count) {
  if (colours == nullptr || count <= 0 || flow.frameCount % 60 != 0) return;
  const int k = SafeMod(flow.frameCount / 60, count);
  if (k >= 0) StartFloorColourBlend(colours[k]);
}


int RunFlowEvent(int code, int x, int y, int z) {
  return (gEventRunner ? gEventRunner : RunStageEvent)(code, x, y, z);
}

void SetBackdropLayersState(int state) {
  for (int i = 1; i <= 2; ++i) {
    if (ObjectSlot* s = Layer(i)) s->state = state;
  }
}

bool BackdropLayersHidden() {
  for (int i = 1; i <= 2; ++i) {
    const ObjectSlot* s = Layer(i);
    if (s != nullptr && s->state != LAYER_HIDDEN) return false;
  }
  return true;
}

int LoadFlowMusic(const char* file, int position, int track) {
  DeleteSound(gMusicHandles[0], 0);
  SetSoundLoadMode(2);
  const int handle = LoadSound(file, 3, -1);
  gMusicHandles[0] = handle;
  SetSoundPosition(position, handle);
  if (handle != -1) {
    gMusicRequest = track;
    if (track >= 0 && track < MUSIC_TRACK_COUNT) SetSoundLoopPoint(gTrackLoopPos[track], handle);
  }
  return handle;
}

bool RunStartWait(ObjectSlot& flow) {
  flow.stateTimer += 1;
  if (flow.stateTimer <= 59) return false;
  SetBackdropLayersState(LAYER_RISING);
  flow.subState = FLOW_TIMELINE;
  return true;
}

int PlayTimelineRecord() {
  if (gTimelineIndex < 0) gTimelineIndex = 0;
  if (gTimelineIndex > LAST_TIMELINE_RECORD) gTimelineIndex = LAST_TIMELINE_RECORD;
  const TimelineEvent& e = gTimeline[gTimelineIndex];
  int result = -1;
  if (e.code != 0) result = RunFlowEvent(e.code, e.x, e.y, 0);
  if (gTimelineIndex < LAST_TIMELINE_RECORD) gTimelineIndex += 1;
  return result;
}

void RunFinalFight(ObjectSlot& flow, int stage) {
  if (!FightStep(flow, stage)) return;
  SetBackdropLayersState(LAYER_SINKING);
  flow.subState = FLOW_SINKING;
}

void RunLayersSinking(int flowSlot, ObjectSlot& flow, int stage) {
  if (!BackdropLayersHidden()) return;
  flow.subState = FLOW_HAND_OVER;
  HandOverStage(flowSlot, flow, stage);
}

void HandOverStage(int flowSlot, ObjectSlot& flow, int stage) {
  if (stage == 17) {
    // The horizon picture of the last event stays no longer than the stage.
    ObjectSlot* picture = SlotAt(gStageWork[STAGE_WORK_HORIZON_PICTURE]);
    if (picture != nullptr && picture->typeCode == OBJ_HORIZON_PICTURE) picture->typeCode = 0;
  }
  RecordStageClear(gStageNumber);
  gStageNumber = stage + 1;
  if (stage == 17) flow.timer = 0;
  StartStage(flowSlot, 0);
}

void RecordStageClear(int stage) {
  if (IsReplayPlayback()) return;
  if (stage < 1 || stage > STAGE_CLEAR_COUNT || gMissFlag) return;
  const int i = stage - 1;
  if (gStageClears[i] < 0) gStageClears[i] = 0;
  if (gStageClears[i] < STAGE_CLEARS_MAX) gStageClears[i] += 1;
  if (stage <= 18 && gStageClears[i] >= 5 && gStageClears[i + 1] < 0) gStageClears[i + 1] = 0;
}

int RunStage01Flow(int flowSlot) { return RunFlow(flowSlot, 1); }
int RunStage02Flow(int flowSlot) { return RunFlow(flowSlot, 2); }
int RunStage03Flow(int flowSlot) { return RunFlow(flowSlot, 3); }
int RunStage04Flow(int flowSlot) { return RunFlow(flowSlot, 4); }
int RunStage05Flow(int flowSlot) { return RunFlow(flowSlot, 5); }
int RunStage07Flow(int flowSlot) { return RunFlow(flowSlot, 7); }
int RunStage08Flow(int flowSlot) { return RunFlow(flowSlot, 8); }
int RunStage09Flow(int flowSlot) { return RunFlow(flowSlot, 9); }
int RunStage10Flow(int flowSlot) { return RunFlow(flowSlot, 10); }
int RunStage11Flow(int flowSlot) { return RunFlow(flowSlot, 11); }
int RunStage12Flow(int flowSlot) { return RunFlow(flowSlot, 12); }
int RunStage14Flow(int flowSlot) { return RunFlow(flowSlot, 14); }
int RunStage15Flow(int flowSlot) { return RunFlow(flowSlot, 15); }
int RunStage16Flow(int flowSlot) { return RunFlow(flowSlot, 16); }
int RunStage17Flow(int flowSlot) { return RunFlow(flowSlot, 17); }

int UpdateStageFlow(int slot) {
  ForgetGoneCornerEnemies();
  switch (gStageNumber) {
    case 2: RunStage02Flow(slot); break;
    case 3: RunStage03Flow(slot); break;
    case 4: RunStage04Flow(slot); break;
    case 5: RunStage05Flow(slot); break;
    case 6: RunStage06Flow(slot); break;
    case 7: RunStage07Flow(slot); break;
    case 8: RunStage08Flow(slot); break;
    case 9: RunStage09Flow(slot); break;
    case 10: RunStage10Flow(slot); break;
    case 11: RunStage11Flow(slot); break;
    case 12: RunStage12Flow(slot); break;
    case 13: RunStage13Flow(slot); break;
    case 14: RunStage14Flow(slot); break;
    case 15: RunStage15Flow(slot); break;
    case 16: RunStage16Flow(slot); break;
    case 17: RunStage17Flow(slot); break;
    case 18: RunFinalStageFlow(slot); break;
    case 98: RunBossRushFlow(slot); break;
    case 99: RunEndingRollFlow(slot); break;
    default: RunStage01Flow(slot); break;
  }
  return 0;
}
