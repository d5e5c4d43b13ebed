// The final stage: no timeline is played. The flow sends all eighteen
// bosses one after another, each in the graphics of its own stage with its
// own music and title card, and waits after each fight until nothing that
// can collide is left; the longer a fight lasts, the more often and the
// faster the enemies fire. After the last boss come white flashes, the
// player's ground vehicle driving off, two title cards and one last
// scripted object, and then the epilogue. Stage 98 runs the same machine
// with the bosses in number order, boss 7 once more between bosses 15 and
// 16, and each fight's level parameters taken from the stage in which its
// boss is met.
#include "actors/services.h"
#include "bosses/services.h"
#include "core/config.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/timeline_files.h"
#include "core/update_pass.h"
#include "core/view.h"
#include "stages/services.h"
#include "stages/stage_flow.h"

const int gFinalBossOrder[BOSS_ORDER_LENGTH] = {1,  31, 3,  17, 5,  7,  25, 9,  27, 23,
                                                21, 19, 13, 29, 33, 11, 15, 35, 37, 1};
const int gBossRushOrder[BOSS_ORDER_LENGTH] = {1,  3,  5,  7,  9,  11, 13, 15, 17, 19,
                                               21, 23, 25, 27, 29, 50, 31, 33, 35, 37};

namespace {

enum {
  STATE_INTERLUDE = 37,
  STATE_VEHICLE = 38,
  STATE_DRIVE = 39,
  STATE_EPILOGUE = 40,
  STATE_LAST_FIGHT = 36,
  STATE_ENCORE = 50,  // stage 98: boss 7 once more
};
constexpr int kLeave = -1;  // a field the creation's default is kept for
constexpr int kCardFrames = 320;

// An object that comes with a boss: linked to it by its slot (state) and
// type code (subState) and placed by its offsets save0..save2.
struct FinalCompanion {
  int type;
  bool atBoss;  // at the boss's own position (y + dy); else at the boss's placement point
  int dy;
  int spriteSpin, alpha, animPeriod;  // kLeave keeps the default
  int save0, save1, save2;
  bool afterCard;     // made after the title card, else at once with the boss
  bool bossWorkSlot;  // its slot goes to gBossWork row 0, column 1
};

enum {
  COMP_NONE = -1,
  COMP_BOSS16_PART,
  COMP_BOSS13_CIRCLE,
  COMP_BOSS13_PART,
  COMP_BOSS05_CIRCLE,
  COMP_BOSS14_ATTACHED,
  COMP_CIRCLE,
  COMP_BOSS07_ATTACHED,
  COMPANION_KINDS
};
const FinalCompanion kCompanions[COMPANION_KINDS] = {
    {OBJ_FADING_ATTACHED_PART, true, -160, kLeave, 200, kLeave, 0, 0, 1, false, true},
    {OBJ_MAGIC_CIRCLE, true, 0, 355, kLeave, kLeave, 0, 0, 1, true, false},
    {OBJ_FADING_ATTACHED_PART, true, -160, kLeave, 200, kLeave, 0, -160, 1, true, false},
    {OBJ_MAGIC_CIRCLE, false, 0, 356, kLeave, kLeave, 0, 0, 1, false, false},
    {OBJ_ATTACHED_OBJECT, false, 0, kLeave, kLeave, 2, 0, -400, 0, false, false},
    {OBJ_MAGIC_CIRCLE, false, 0, 355, kLeave, kLeave, 0, 0, 1, false, false},
    {OBJ_ATTACHED_OBJECT, false, 0, kLeave, kLeave, 2, 200, -400, 5, false, false},
};

// One boss of the sequence. Placement (x, y, gSpawnZ + dz); script n from
// step s. The rush columns say what stage 98 does differently.
struct FinalBoss {
  int state;
  int boss;
  int type;
  int x, y, dz;
  int script, step;
  int bossState, bossStateTimer, guard;  // kLeave keeps the default
  bool opensAttack;                      // the flow starts the boss's opening attack before the create
  bool recordBoss;                       // gBossWork row 0, column 0 := the boss
  int companions[2];
  bool flashAfterCard;
  int track, card;
  int rushStage;                         // stage 98: gStageReached
  int rushStep, rushState;               // stage 98's script step and state; kLeave: as above
  bool rushFastBullets;                  // stage 98: gBulletSpeed := 5
};

// The bosses in the order the final stage plays them.
const FinalBoss kFinalBosses[18] = {
    {1, 1, OBJ_BOSS01, 1280, 0, 0, 73, 0, kLeave, kLeave, kLeave, true, false,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS01, 101, 1, kLeave, kLeave, false},
    {31, 16, OBJ_BOSS16, 1280, 960, -80, 16, 10, kLeave, kLeave, kLeave, false, true,
     {COMP_BOSS16_PART, COMP_NONE}, false, BGM_BOSS16, 118, 16, 0, kLeave, false},
    {3, 2, OBJ_BOSS02, 1280, 0, 0, 68, 50, 2, kLeave, kLeave, false, false,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS02, 102, 2, kLeave, kLeave, false},
    {17, 9, OBJ_BOSS09, 1280, 960, -80, 30, 0, kLeave, kLeave, kLeave, false, false,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS09, 110, 10, kLeave, kLeave, false},
    {5, 3, OBJ_BOSS03, 1280, 0, 0, 65, 80, 99, 0, kLeave, false, false,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS03, 103, 3, kLeave, kLeave, false},
    {7, 4, OBJ_BOSS04, 1280, 0, 0, 60, 0, kLeave, kLeave, kLeave, false, false,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS04, 104, 4, kLeave, kLeave, true},
    {25, 13, OBJ_BOSS13, 1280, 960, -80, 25, 10, 3, kLeave, kLeave, false, true,
     {COMP_BOSS13_CIRCLE, COMP_BOSS13_PART}, false, BGM_BOSS13, 115, 15, kLeave, kLeave, false},
    {9, 5, OBJ_BOSS05, 1280, 0, 0, 53, 0, 1, 0, 2, false, false,
     {COMP_BOSS05_CIRCLE, COMP_NONE}, false, BGM_BOSS05, 105, 5, kLeave, kLeave, false},
    {27, 14, OBJ_BOSS14, 1280, 960, -80, 17, 0, kLeave, kLeave, kLeave, false, true,
     {COMP_BOSS14_ATTACHED, COMP_NONE}, false, BGM_BOSS14, 116, 16, kLeave, kLeave, false},
    {23, 12, OBJ_BOSS12, 1280, 960, -80, 19, 0, kLeave, kLeave, kLeave, false, false,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS12, 114, 14, kLeave, kLeave, false},
    {21, 11, OBJ_BOSS11, 1280, 960, -80, 21, 0, kLeave, kLeave, kLeave, false, false,
     {COMP_CIRCLE, COMP_NONE}, false, BGM_BOSS11, 112, 12, kLeave, kLeave, false},
    {19, 10, OBJ_BOSS10, 1280, 960, -80, 26, 0, kLeave, kLeave, kLeave, false, false,
     {COMP_CIRCLE, COMP_NONE}, false, BGM_BOSS10, 111, 11, kLeave, kLeave, false},
    {13, 7, OBJ_BOSS07, 1280, 960, -80, 43, 0, kLeave, kLeave, kLeave, false, false,
     {COMP_BOSS07_ATTACHED, COMP_NONE}, false, BGM_BOSS07, 108, 8, kLeave, kLeave, false},
    {29, 15, OBJ_BOSS15, 1280, 960, -80, 15, 0, kLeave, kLeave, kLeave, false, true,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS15, 117, 17, kLeave, kLeave, false},
    {33, 17, OBJ_BOSS17, 1280, 960, -80, 14, 0, 0, kLeave, kLeave, false, true,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS17, 119, 17, 80, 50, false},
    {11, 6, OBJ_BOSS06, 1280, 0, 0, 45, 0, kLeave, kLeave, kLeave, false, false,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS06, 107, 7, kLeave, kLeave, false},
    {15, 8, OBJ_BOSS08, 1280, 960, -80, 39, 0, kLeave, kLeave, kLeave, false, false,
     {COMP_NONE, COMP_NONE}, false, BGM_BOSS08, 109, 9, kLeave, kLeave, false},
    {35, 18, OBJ_BOSS18, 1280, 960, -80, 12, 0, 0, kLeave, kLeave, false, true,
     {COMP_NONE, COMP_NONE}, true, BGM_BOSS18, 120, 18, kLeave, kLeave, false},
};

// Stage 98's further fight: stage 14's event 52 brings boss 7 back.
enum { ENCORE_EVENT = 52, ENCORE_STAGE = 14 };
const FinalBoss kEncore = {STATE_ENCORE, 7, OBJ_BOSS07, 0, 0, 0, 0, 0, kLeave, kLeave, kLeave, 0,
                           false, {COMP_NONE, COMP_NONE}, false, BGM_BOSS07, 108, ENCORE_STAGE,
                           kLeave, kLeave, false};

// The floor's colours, one every 60 frames: during the fight with boss 18,
// and otherwise.
const int kDarkReds[3][3] = {{155, 100, 100}, {200, 55, 0}, {100, 0, 0}};
const int kPale[3][3] = {{255, 200, 200}, {200, 255, 200}, {200, 200, 255}};

const FinalBoss* BossOfState(int state, bool rush) {
  if (rush && state == STATE_ENCORE) return &kEncore;
  for (const FinalBoss& b : kFinalBosses) {
    if (b.state == state) return &b;
  }
  return nullptr;
}

// The next entry of the order: subState := order[timer], timer + 1. An index
// beyond the table begins the interlude.
void OrderStep(ObjectSlot& flow, bool rush) {
  const int* order = rush ? gBossRushOrder : gFinalBossOrder;
  if (flow.timer >= 0 && flow.timer < BOSS_ORDER_LENGTH) {
    flow.subState = order[flow.timer];
  } else {
    flow.subState = STATE_INTERLUDE;
  }
  flow.timer = WrapAdd(flow.timer, 1);
  flow.stateTimer = 0;
}

// A title card at the middle of the field, shown `frames` frames (0: the
// card's own 120).
void ShowCard(int card, int frames) {
  ObjectSlot* c = SlotAt(CreateObject(OBJ_STAGE_CAPTION, FIELD_CENTRE_X, FIELD_CENTRE_Y, card));
  if (c != nullptr && frames > 0) c->stateTimer = frames;
}

// A white flash over the field that clears in 128 frames; its slot or -1.
int WhiteFlash() {
  const int slot = CreateObject(OBJ_SCREEN_FADE, 255, -2, 0);
  if (ObjectSlot* f = SlotAt(slot)) {
    f->layer = 1898;
    f->colour = static_cast<int32_t>(gColours[0]);
  }
  return slot;
}

void RemoveFade(int slot) {
  ObjectSlot* f = SlotAt(slot);
  if (f != nullptr && f->typeCode == OBJ_SCREEN_FADE) f->typeCode = 0;
}

void SpawnCompanion(const FinalCompanion& c, const FinalBoss& row, int bossSlot) {
  const ObjectSlot* boss = SlotAt(bossSlot);
  if (boss == nullptr || boss->typeCode != row.type) return;
  int x = row.x;
  int y = row.y;
  int z = WrapAdd(gSpawnZ, row.dz);
  if (c.atBoss) {
    x = boss->x;
    y = WrapAdd(boss->y, c.dy);
    z = boss->z;
  }
  const int slot = CreateObject(c.type, x, y, z);
  ObjectSlot* o = SlotAt(slot);
  if (o == nullptr) return;
  if (c.animPeriod != kLeave) o->animPeriod = c.animPeriod;
  o->state = bossSlot;
  o->subState = row.type;
  if (c.spriteSpin != kLeave) o->spriteSpin = c.spriteSpin;
  if (c.alpha != kLeave) o->alpha = c.alpha;
  o->save0 = c.save0;
  o->save1 = c.save1;
  o->save2 = c.save2;
  if (c.bossWorkSlot) gBossWork[BOSS_WORK_SLOTS][1] = slot;
}

void SpawnCompanions(const FinalBoss& row, int bossSlot, bool afterCard) {
  for (int kind : row.companions) {
    if (kind < 0 || kind >= COMPANION_KINDS) continue;
    if (kCompanions[kind].afterCard == afterCard) SpawnCompanion(kCompanions[kind], row, bossSlot);
  }
}

// Makes the boss of the row with its fields and the companions that come
// with it; its slot or -1.
int SpawnFinalBoss(const FinalBoss& row, bool rush) {
  if (rush && row.state == STATE_ENCORE) return RunStage14Events(ENCORE_EVENT, 0, 0);
  const int slot = CreateObject(row.type, row.x, row.y, WrapAdd(gSpawnZ, row.dz));
  ObjectSlot* boss = SlotAt(slot);
  if (boss == nullptr) return -1;
  const int bossState = rush && row.rushState != kLeave ? row.rushState : row.bossState;
  if (bossState != kLeave) boss->state = bossState;
  if (row.bossStateTimer != kLeave) boss->stateTimer = row.bossStateTimer;
  if (row.guard != kLeave) boss->guard = row.guard;
  StartMoveScript(*boss, row.script, rush && row.rushStep != kLeave ? row.rushStep : row.step, 1);
  if (row.recordBoss) gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  SpawnCompanions(row, slot, false);
  return slot;
}

void SwitchToFinalScene() {
  gRequestedScene = gStageNumber + 9;
  SwitchScene(gRequestedScene);
}

// A boss state: the boss's graphics, fresh level parameters, the boss, its
// music and title card. Runs again next frame while the boss cannot be made.
void BossState(ObjectSlot& flow, const FinalBoss& row, bool rush) {
  SwitchToFinalScene();
  if (rush) gStageReached = row.rushStage;
  ComputeLevelParameters();
  if (rush && row.rushFastBullets) gBulletSpeed = 5;
  if (row.opensAttack) StartOpeningBossAttack(row.boss);
  const int slot = SpawnFinalBoss(row, rush);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  if (row.boss >= 17) gStageWork[2] = -1;
  if (SlotAt(slot) == nullptr) return;
  flow.bossSlot = slot;
  StartMusicFadeOut();
  gMusicRequest = row.track;
  if (row.boss == 1) gCeilingMode = 0;
  flow.subState += 1;
  flow.stateTimer = 0;
  ShowCard(row.card, kCardFrames);
  SpawnCompanions(row, slot, true);
  if (row.flashAfterCard) flow.save2 = WhiteFlash();
}

void SetUpFinalStage(ObjectSlot& flow, bool rush) {
  for (int c = 0; c < 3; ++c) {
    gFloorColourTarget[c] = 255;
    gCeilingColourTarget[c] = 255;
  }
  LoadStageDataFromArchive(gStageNumber);
  CreateObject(OBJ_STAGE_CAPTION, FIELD_CENTRE_X, FIELD_CENTRE_Y, gStageNumber);
  flow.stateTimer = 0;
  if (!rush && gVoicesOn == 1) PlaySound(SE_VOICE_GREAT);
  gTimelineIndex = 0;
  flow.subState = FLOW_START_WAIT;
}

void StartWait(ObjectSlot& flow, bool rush) {
  flow.stateTimer += 1;
  if (flow.stateTimer < 60) return;
  SetBackdropLayersState(LAYER_RISING);
  gCeilingMode = 0;
  OrderStep(flow, rush);
}

// The player's ground vehicle drives off under the epilogue music; false
// while there is no input owner or no room for the vehicle.
bool VehicleState(ObjectSlot& flow) {
  SwitchToFinalScene();
  ComputeLevelParameters();
  ObjectSlot* owner = SlotAt(gInputSlot);
  if (owner == nullptr) return false;
  owner->subState = 6;
  owner->stateTimer = 0;
  owner->guard = 0;
  const int y = WrapSub(FIELD_HEIGHT, ImageSetFor(OBJ_PLAYER_VEHICLE).height / 2);
  const int slot = CreateObject(OBJ_PLAYER_VEHICLE, FIELD_CENTRE_X, y, gSpawnZ);
  if (ObjectSlot* v = SlotAt(slot)) {
    v->hitClass = HIT_CLASS_OBSTACLE;
    StartMoveScript(*v, 49, 70, 1);
  }
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = slot;
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  gAimX = FIELD_CENTRE_X;
  gAimY = FIELD_CENTRE_Y;
  if (SlotAt(slot) == nullptr) return true;
  flow.bossSlot = slot;
  PlayMusicTrack(BGM_EPILOGUE, 1);
  flow.subState = STATE_DRIVE;
  flow.stateTimer = 0;
  ShowCard(121, 180);
  ShowCard(99, 0);
  return true;
}

// Once the vehicle has gone: the last scripted object, then the epilogue.
void DriveState(ObjectSlot& flow) {
  if (AnyClassedObject()) return;
  flow.subState = STATE_EPILOGUE;
  flow.stateTimer = 0;
  ObjectSlot* o = SlotAt(CreateObject(OBJ_ENEMY_1, FIELD_CENTRE_X, -1000, WrapSub(gSpawnZ, 80)));
  if (o == nullptr) return;
  o->animFrame = 0;
  o->animFrames = 1;
  StartMoveScript(*o, 12, 40, 1);
}

int RunSequence(int flowSlot, bool rush) {
  ObjectSlot* fp = SlotAt(flowSlot);
  if (fp == nullptr) return 0;
  ObjectSlot& flow = *fp;
  if (flow.subState == STATE_LAST_FIGHT) {
    PulseFloor(flow, kDarkReds, 3);
  } else {
    PulseFloor(flow, kPale, 3);
  }
  if (gHitState > 0) return -1;
  const int state = flow.subState;
  if (state == FLOW_SETUP) {
    SetUpFinalStage(flow, rush);
  } else if (state == FLOW_START_WAIT) {
    StartWait(flow, rush);
  } else if (state == STATE_INTERLUDE) {
    flow.stateTimer += 1;
    if (flow.stateTimer >= 60) {
      flow.subState = STATE_VEHICLE;
      flow.stateTimer = 0;
      flow.save2 = WhiteFlash();
    }
  } else if (state == STATE_VEHICLE) {
    if (!VehicleState(flow)) return -1;
  } else if (state == STATE_DRIVE) {
    DriveState(flow);
  } else if (IsEpilogueState(state)) {
    RunEpilogueState(flowSlot);
  } else if (const FinalBoss* boss = BossOfState(state, rush)) {
    BossState(flow, *boss, rush);
  } else if (BossOfState(state - 1, rush) != nullptr) {
    // The wait after a boss: until its fight has left nothing classed.
    if (!FightStep(flow, 18)) return 0;
    if (state == STATE_LAST_FIGHT) RemoveFade(flow.save2);
    OrderStep(flow, rush);
  }
  return 0;
}

}  // namespace

int RunFinalStageFlow(int flowSlot) { return RunSequence(flowSlot, false); }
int RunBossRushFlow(int flowSlot) { return RunSequence(flowSlot, true); }
