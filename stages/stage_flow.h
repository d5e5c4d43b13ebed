// The stage-flow controller's seam: the function that runs a timeline
// record's event (RunStageEvent unless a test puts its own in place), and
// the pieces of the stage template that the bonus stages' flows share.
#pragma once

struct ObjectSlot;

using StageEventRunner = int (*)(int code, int x, int y, int z);
// nullptr restores RunStageEvent.
void SetStageEventRunner(StageEventRunner runner);

// The flow object's states (its subState) that every stage shares.
enum {
  FLOW_SETUP = 0,
  FLOW_TIMELINE = 1,
  FLOW_FIGHT = 2,
  FLOW_SINKING = 3,
  FLOW_HAND_OVER = 4,
  FLOW_START_WAIT = 99,
};
// The scrolling backdrop layers' states.
enum { LAYER_HIDDEN0 = 0, LAYER_RISING = 1, LAYER_SHOWN = 2, LAYER_SINKING = 3, LAYER_HIDDEN = 4 };

// Runs one timeline event through the seam; the event's result.
int RunFlowEvent(int code, int x, int y, int z);
// Gives both scrolling layers (gBackgroundSlots[1] and [2]) `state`; a slot
// that holds no layer is left alone.
void SetBackdropLayersState(int state);
// Both layers hidden; a missing layer cannot hold the stage back.
bool BackdropLayersHidden();
// Loads `file` into music handle 0 (kept compressed) at sample `position`;
// when it loaded, requests `track` and sets that track's loop point. The
// handle, -1 when it did not load.
int LoadFlowMusic(const char* file, int position, int track);
// The start wait: after 60 frames the layers rise and the flow goes on to
// its timeline state; true in that frame.
bool RunStartWait(ObjectSlot& flow);
// Hands the record under the play-head to the event script (z 0) and
// advances the play-head (it stays on the last record); the event's result.
int PlayTimelineRecord();
// The last fight of a stage: the fight counter (enemies fire more often and
// faster the longer it lasts) and, once nothing classed is left, the layers
// sink and the flow goes to FLOW_SINKING.
void RunFinalFight(ObjectSlot& flow, int stage);
// True while some object can still collide: a slot whose type code and hit
// class are both non-zero (boss, parts, enemies, bullets, items, obstacles,
// vehicles, text boxes).
bool AnyClassedObject();
// One frame of the boss-fight counter (flow.stateTimer): enemies fire twice
// as often from frame 3600 of every 7201-frame cycle (stage 1: frame 1800 of
// every 3601), never more often than every 10 frames, and their bullets get
// one step faster at the end of every cycle. True when nothing classed is
// left but the corner formation's enemies (which nothing can take away);
// those are then removed without a trace.
bool FightStep(ObjectSlot& flow, int stage);
// The floor pulse: when flow.frameCount is a multiple of 60, colour
// (frameCount / 60) mod count of `colours` becomes the floor's and the
// ceiling's target and the floor object (gFloorSlot) starts its blend.
void PulseFloor(const ObjectSlot& flow, const int (*colours)[3], int count);
// Waits for both layers to be hidden, then hands over at once.
void RunLayersSinking(int flowSlot, ObjectSlot& flow, int stage);
// Counts the clear and starts the next stage (StartStage).
void HandOverStage(int flowSlot, ObjectSlot& flow, int stage);
