// The two bonus stages, 6 and 13: no enemies and no boss. The player boards
// a craft (the free-flight craft on stage 6, the ground vehicle on stage 13)
// and collects the items that the timeline places; the closing event brings
// the tally, which pays for them and ends the stage once it has removed
// itself. Stage 6 plays its timeline one record per frame. Stage 13 steps
// it by the distance travelled, one record per 15 depth units, and builds
// its road of platforms, the items on them and the decorations beside them;
// a relative event is placed from the object the last event made.
#include "actors/services.h"
#include "core/config.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/timeline_files.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "stages/services.h"
#include "stages/stage_flow.h"

namespace {

// The flying player's mode that pins it to the ground until the craft takes
// it aboard.
enum { PLAYER_MODE_PINNED = 6 };
// The craft's movement script and its entries.
enum { CRAFT_SCRIPT = 49, CRAFT_STATE_LEAVING = 4 };
// Stage 13: depth units travelled per timeline record, and the depth of each
// of the three bands in front of the player's plane in which a platform
// registers for the vehicle.
enum { RECORD_DEPTH = 15, PLATFORM_BAND_DEPTH = 15, PLATFORM_BANDS = 3 };
// Event codes: the closing event, and the offset of stage 13's relative ones.
enum { EVENT_TALLY = 50, RELATIVE_EVENT_OFFSET = 50 };
// A bonus stage played back from a replay fades out at this flow frame and
// ends the playback after the next one.
enum { REPLAY_FADE_FRAME = 3000, REPLAY_END_FRAME = 3060 };

struct BonusStage {
  int colour[3];  // floor and ceiling
  int formType;   // the craft the player boards
  int entryStep;  // where the craft's script starts its flight in
  int exitStep;   // and its departure with the tally
};

const BonusStage kStage06 = {{50, 150, 250}, OBJ_PLAYER_FREE_FLIGHT, 0, 50};
const BonusStage kStage13 = {{250, 250, 150}, OBJ_PLAYER_VEHICLE, 60, 90};

const BonusStage& BonusStageFor(int stage) { return stage == 13 ? kStage13 : kStage06; }

int TypeAt(int slot) {
  const ObjectSlot* s = SlotAt(slot);
  return s == nullptr ? 0 : s->typeCode;
}

// ---------------------------------------------------------------- set-up
void SetUpBonusStage(ObjectSlot& flow, int stage) {
  // The player is between forms: wait until one owns the input.
  ObjectSlot* owner = SlotAt(gInputSlot);
  if (owner == nullptr) return;
  owner->subState = PLAYER_MODE_PINNED;
  owner->stateTimer = 0;
  owner->guard = GUARD_NONE;
  owner->velY = 0;

  const BonusStage& info = BonusStageFor(stage);
  for (int c = 0; c < 3; ++c) {
    gFloorColourTarget[c] = info.colour[c];
    gCeilingColourTarget[c] = info.colour[c];
  }
  LoadStageDataFromArchive(gStageNumber);
  gTimelineIndex = 0;
  const int music = LoadFlowMusic("music\\QV_bonus.ogg", 0, BGM_BONUS);
  if (music != -1 && !IsReplayPlayback()) gTrackHeard[BGM_BONUS] = 1;
  CreateObject(OBJ_STAGE_CAPTION, FIELD_CENTRE_X, FIELD_CENTRE_Y, gStageNumber);

  const int formY = stage == 13 ? WrapSub(FIELD_HEIGHT, ImageSetFor(OBJ_PLAYER_VEHICLE).height / 2)
                                : FIELD_CENTRE_Y;
  const int form = CreateObject(info.formType, FIELD_CENTRE_X, formY, gSpawnZ);
  if (ObjectSlot* f = SlotAt(form)) {
    StartMoveScript(*f, CRAFT_SCRIPT, info.entryStep, 1);
    gStageWork[STAGE_WORK_BONUS_FORM] = form;
  }

  for (int k = 0; k < 3; ++k) gStageWork[STAGE_WORK_ITEMS_KIND_0 + k] = 0;
  gStageWork[STAGE_WORK_ITEMS_LEFT] = 0;
  if (stage == 13) {
    for (int b = 0; b < PLATFORM_BANDS; ++b) gStageWork[STAGE_WORK_PLATFORM_BAND_0 + b] = -1;
    gStageWork[STAGE_WORK_VEHICLE_MARK] = 0;
  }

  flow.subState = FLOW_START_WAIT;
  flow.stateTimer = 0;
  if (gVoicesOn) PlaySound(SE_VOICE_GREAT);
}

// ---------------------------------------------------------------- replays
// A replay of a bonus stage fades out at flow frame 3000 and goes back to
// the title after frame 3060. True when it has ended (the flow is gone).
bool EndReplayPlayback(int flowSlot, ObjectSlot& flow) {
  if (!IsReplayPlayback()) return false;
  if (flow.frameCount == REPLAY_FADE_FRAME) {
    // From transparent toward 240, 4 a frame.
    if (ObjectSlot* fade = SlotAt(CreateObject(OBJ_SCREEN_FADE, 0, 4, 240))) {
      fade->colour = static_cast<int32_t>(gColours[5]);
    }
  }
  if (flow.frameCount <= REPLAY_END_FRAME) return false;
  DeleteAllImages(0);
  ClearObjectsExcept(flowSlot);
  ClearPlayerShots();
  gFrameCounter = 0;
  PlayMusicTrack(BGM_STOP, 1);
  ReturnToTitle(1);
  flow.typeCode = OBJ_NONE;
  return true;
}

// ---------------------------------------------------------------- timelines
void BeginTally(ObjectSlot& flow, int tallySlot) {
  flow.bossSlot = tallySlot;
  flow.subState = FLOW_FIGHT;
  flow.stateTimer = 0;
}

// Stage 6: one record per frame; only the closing event answers.
void Stage06Timeline(ObjectSlot& flow) {
  const int result = PlayTimelineRecord();
  if (result != -1) BeginTally(flow, result);
}

// Where a relative event starts from: the anchor's x (a platform's centre)
// and y. Before any event has made an anchor it is the field's centre, so
// a relative event lands where the same absolute one would.
void AnchorPoint(const ObjectSlot& flow, int& ax, int& ay) {
  const ObjectSlot* a = SlotAt(flow.save2);
  if (a == nullptr) {
    ax = FIELD_CENTRE_X;
    ay = FIELD_CENTRE_Y;
    return;
  }
  ax = a->x;
  if (a->typeCode == OBJ_PLATFORM) ax = WrapAdd(ax, ImageSetFor(OBJ_PLATFORM).width / 2);
  ay = a->y;
}

// Stage 13: every record whose distance (15 depth units each) the flow
// passes in this frame's scroll, each set back in depth by the part of the
// scroll that lay beyond it, so records keep their spacing at any speed.
void Stage13Timeline(ObjectSlot& flow) {
  const int speed = gScrollSpeedZ;
  int tally = -1;
  for (int i = 0; i < speed; ++i) {
    const int d = WrapAdd(flow.z, i);
    if (!IsMultiple(d, RECORD_DEPTH)) continue;
    const int record = d / RECORD_DEPTH;
    if (record < 0) continue;  // behind the start of the road
    gTimelineIndex = record;
    if (record >= TIMELINE_EVENT_COUNT) break;
    const TimelineEvent& e = gTimeline[record];
    if (e.code == 0) continue;
    const int z = WrapAdd(WrapSub(gSpawnZ, speed), i);
    int result = -1;
    if (e.code <= RELATIVE_EVENT_OFFSET) {
      result = RunFlowEvent(e.code, WrapSub(WrapMul(8, e.x), FIELD_CENTRE_X),
                            WrapSub(WrapMul(8, e.y), FIELD_CENTRE_Y), z);
    } else {
      int ax = 0;
      int ay = 0;
      AnchorPoint(flow, ax, ay);
      result = RunFlowEvent(e.code - RELATIVE_EVENT_OFFSET,
                            WrapSub(WrapAdd(ax, WrapMul(8, e.x)), FIELD_WIDTH),
                            WrapSub(WrapAdd(ay, WrapMul(8, e.y)), FIELD_HEIGHT), z);
    }
    if (result == -1) continue;
    if (TypeAt(result) == OBJ_BONUS_TALLY) {
      tally = result;
      break;
    }
    flow.save2 = result;
  }
  flow.z = WrapAdd(flow.z, speed);
  if (tally != -1) BeginTally(flow, tally);
}

// ---------------------------------------------------------------- the flow
int RunBonusFlow(int flowSlot, int stage) {
  ObjectSlot* fp = SlotAt(flowSlot);
  if (fp == nullptr) return 0;
  ObjectSlot& flow = *fp;
  if (gHitState > 0) return -1;
  switch (flow.subState) {
    case FLOW_SETUP: SetUpBonusStage(flow, stage); break;
    case FLOW_START_WAIT:
      // Stage 13's distance counter starts with the road.
      if (RunStartWait(flow) && stage == 13) flow.x = flow.y = flow.z = 0;
      break;
    case FLOW_TIMELINE:
      if (EndReplayPlayback(flowSlot, flow)) break;
      if (stage == 13) {
        Stage13Timeline(flow);
      } else {
        Stage06Timeline(flow);
      }
      break;
    case FLOW_FIGHT: RunFinalFight(flow, stage); break;
    case FLOW_SINKING: RunLayersSinking(flowSlot, flow, stage); break;
    case FLOW_HAND_OVER: HandOverStage(flowSlot, flow, stage); break;
    default: break;
  }
  return 0;
}

// ---------------------------------------------------------------- events
// One item of kind 0..2, counted as placed; its slot, or -1.
int PlaceItem(int kind, int x, int y, int z) {
  const int slot = CreateObject(OBJ_ITEM, x, y, z);
  ObjectSlot* item = SlotAt(slot);
  if (item == nullptr) return -1;
  item->state = kind;
  item->frameBase = kind;
  gStageWork[STAGE_WORK_ITEMS_LEFT] = WrapAdd(gStageWork[STAGE_WORK_ITEMS_LEFT], 1);
  return slot;
}

// The closing event: the tally, and the craft (when it is still the bonus
// form) sets off with the riding figure hopping down. The tally's slot, or
// -1 (and the craft flies on).
int StartTally(const BonusStage& info) {
  const int tally = CreateObject(OBJ_BONUS_TALLY, 0, 0, 0);
  if (tally < 0) return -1;
  // The form may be missing (the table was full) or have been lost since.
  ObjectSlot* form = SlotAt(gStageWork[STAGE_WORK_BONUS_FORM]);
  if (form != nullptr && form->typeCode == info.formType) {
    form->state = CRAFT_STATE_LEAVING;
    StartMoveScript(*form, CRAFT_SCRIPT, info.exitStep, 1);
  }
  return tally;
}

// A decoration (a post, a sign): no hit class, picture `picture`.
ObjectSlot* PlaceDecoration(int x, int picture) {
  ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_1, x, 0, gSpawnZ));
  if (o == nullptr) return nullptr;
  o->hitClass = HIT_CLASS_NONE;
  o->frameBase = picture;
  return o;
}

// What stage 13 puts with a platform.
enum { WITH_NOTHING, WITH_ITEM, WITH_GROUND_ITEM, WITH_POSTS };

struct PlatformEvent {
  int code;
  int picture;  // the platform's frameBase
  int with;
  int a;  // the item's kind, or the left post's picture
  int b;  // the right post's picture
};

const PlatformEvent kPlatformEvents[] = {
    {10, 0, WITH_NOTHING, 0, 0}, {11, 0, WITH_ITEM, 0, 0},        {12, 0, WITH_ITEM, 1, 0},
    {13, 0, WITH_ITEM, 2, 0},    {15, 0, WITH_POSTS, 0, 0},       {16, 0, WITH_POSTS, 1, 1},
    {20, 1, WITH_NOTHING, 0, 0}, {21, 1, WITH_ITEM, 0, 0},        {22, 1, WITH_ITEM, 1, 0},
    {23, 1, WITH_ITEM, 2, 0},    {25, 1, WITH_POSTS, 0, 0},       {26, 1, WITH_POSTS, 1, 1},
    {30, 2, WITH_NOTHING, 0, 0}, {31, 2, WITH_ITEM, 0, 0},        {32, 2, WITH_ITEM, 1, 0},
    {33, 2, WITH_ITEM, 2, 0},    {34, 2, WITH_GROUND_ITEM, 2, 0}, {35, 2, WITH_POSTS, 0, 0},
    {36, 2, WITH_POSTS, 1, 1},   {38, 2, WITH_POSTS, 2, 3},
};

// A platform centred on x with its top at y, and what goes with it; the
// platform's slot, or -1 (then nothing else is made).
int PlacePlatform(const PlatformEvent& e, int x, int y, int z) {
  const int slot =
      CreateObject(OBJ_PLATFORM, WrapSub(x, ImageSetFor(OBJ_PLATFORM).width / 2), y, z);
  ObjectSlot* platform = SlotAt(slot);
  if (platform == nullptr) return -1;
  platform->state = 0;
  platform->frameBase = e.picture;
  const int itemHeight = ImageSetFor(OBJ_ITEM).height;
  switch (e.with) {
    case WITH_ITEM: PlaceItem(e.a, x, WrapSub(y, itemHeight), z); break;
    case WITH_GROUND_ITEM: PlaceItem(e.a, x, WrapSub(FIELD_HEIGHT, itemHeight), z); break;
    case WITH_POSTS:
      if (PlaceDecoration(WrapSub(x, FIELD_WIDTH), e.a) != nullptr) {
        PlaceDecoration(WrapAdd(x, FIELD_WIDTH), e.b);
      }
      break;
    default: break;
  }
  return slot;
}

}  // namespace

int RunStage06Flow(int flowSlot) { return RunBonusFlow(flowSlot, 6); }
int RunStage13Flow(int flowSlot) { return RunBonusFlow(flowSlot, 13); }

int RunStage06Events(int code, int x, int y) {
  EventPlacement p{};
  if (!ComputeEventPlacement(x, y, p)) return -1;
  switch (code) {
    case 1:
    case 2:
    case 3: PlaceItem(code - 1, p.planeX, p.eventY, p.spawnZ); return -1;
    case EVENT_TALLY: return StartTally(kStage06);
    default: return -1;
  }
}

int RunStage13Events(int code, int x, int y, int z) {
  switch (code) {
    case 1:
    case 2:
    case 3: return PlaceItem(code - 1, x, y, gSpawnZ);
    case 5:
    case 6:
    case 7:
    case 8: PlaceDecoration(x, code - 5); return -1;
    case EVENT_TALLY: return StartTally(kStage13);
    default: break;
  }
  for (const PlatformEvent& e : kPlatformEvents) {
    if (e.code == code) return PlacePlatform(e, x, y, z);
  }
  return -1;
}

int UpdatePlatform(int slot) {
  const ObjectSlot* p = SlotAt(slot);
  // A platform that its world step has just removed no longer registers.
  if (p == nullptr || p->typeCode != OBJ_PLATFORM) return 0;
  const int band = SafeDiv(WrapSub(p->z, gPlayerPlaneZ), PLATFORM_BAND_DEPTH);
  if (band >= 0 && band < PLATFORM_BANDS) gStageWork[STAGE_WORK_PLATFORM_BAND_0 + band] = slot;
  return 0;
}
