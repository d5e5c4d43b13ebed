// What the game core uses of the stage flows: the stage-flow controller,
// the background layers, the steered ship and the timeline events. Every
// update function takes the slot index of the object being updated; its
// result is not used by the update pass.
#pragma once

#include "core/timeline_files.h"

struct ObjectSlot;

int UpdateStageFlow(int slot);
int UpdateHorizonStrip(int slot);
int UpdateHalfSpeedLayer(int slot);
int UpdateFullSpeedLayer(int slot);
// The player ship: steered in eight directions by the direction bits at its
// own speed and kept inside the field, one shot per press of the mapped shot
// button (logical button 0), its slot copied into gPlayerSnapshot every
// frame; it turns into the continue prompt (its type code changes in place)
// once the snapshot's hit points are below 1. Only the input owner moves;
// -1 for any other slot. No stage creates one.
int UpdatePlayerShip(int slot);
// The update of a bonus-stage platform, after its world step: while it is
// in one of the three 15-unit depth bands in front of the player's plane it
// registers its slot for the vehicle (gStageWork entry
// STAGE_WORK_PLATFORM_BAND_0 + band).
int UpdatePlatform(int slot);
// Runs one timeline event; the slot of the object it made, or -1.
int RunStageEvent(int code, int x, int y, int z);

// The timeline scripts of stages 1 to 4: runs event `code` of `stage` at
// (x, y); the slot of the object it made, or -1.
int RunStageEvents01To04(int stage, int code, int x, int y);

// ---------------------------------------------------------------- stage flow
// The play-head of gTimeline, gTimelineIndex, is declared in core/timeline_files.h.
// Start positions (samples) of the five sections of the main stage music.
enum { STAGE_MUSIC_SECTIONS = 5 };
extern const int gStageMusicPos[STAGE_MUSIC_SECTIONS];
// Counts a clear of stage 1..20 and may unlock the next stage.
void RecordStageClear(int stage);
// One frame of a stage's flow: -1 when it stood still (player down), else 0.
int RunStage01Flow(int flowSlot);
int RunStage02Flow(int flowSlot);
int RunStage03Flow(int flowSlot);
int RunStage04Flow(int flowSlot);
int RunStage05Flow(int flowSlot);
int RunStage07Flow(int flowSlot);
int RunStage08Flow(int flowSlot);
int RunStage09Flow(int flowSlot);
int RunStage10Flow(int flowSlot);
int RunStage11Flow(int flowSlot);
int RunStage12Flow(int flowSlot);
int RunStage14Flow(int flowSlot);
int RunStage15Flow(int flowSlot);
int RunStage16Flow(int flowSlot);
int RunStage17Flow(int flowSlot);
// The bonus stages, the final stage, the boss rush and the ending roll.
int RunStage06Flow(int flowSlot);
int RunStage13Flow(int flowSlot);
// The final stage (18) sends the eighteen bosses in the order of
// gFinalBossOrder, each after the previous fight has left nothing classed,
// then the interlude (white flashes, the vehicle driving off, two title
// cards) and the epilogue; stage 98 does the same in the order of
// gBossRushOrder. -1 when the frame did nothing (player down, or no input
// owner for the vehicle), else 0.
int RunFinalStageFlow(int flowSlot);
int RunBossRushFlow(int flowSlot);
// The flow states that start the bosses, in order of play: state 2n - 1
// makes boss n and state 2n waits for the end of its fight; 37 begins the
// interlude; 50 (stage 98 only) brings boss 7 back. The last entry of
// gFinalBossOrder is never read.
enum { BOSS_ORDER_LENGTH = 20 };
extern const int gFinalBossOrder[BOSS_ORDER_LENGTH];
extern const int gBossRushOrder[BOSS_ORDER_LENGTH];
// The epilogue that closes stages 18 and 98: one frame of the flow's state
// (flow subState 40 to 43, 93 or 94), entered at 40 once the vehicle has
// gone; its last state starts stage 99. Called by the final-stage flow only
// while the player is not down.
int RunEndingRollFlow(int flowSlot);

// ---------------------------------------------------------------- epilogue
// The last states of the final stage's flow (and the boss rush's): the
// spare lives paid out, page 1 and page 2 standing, the fade to black, the
// layers sinking and the hand-over to the ending roll.
enum {
  EPILOGUE_BONUS = 40,
  EPILOGUE_PAGE_1 = 41,
  EPILOGUE_PAGE_2 = 42,
  EPILOGUE_DARK = 43,
  EPILOGUE_SINKING = 93,
  EPILOGUE_HAND_OVER = 94,
};
bool IsEpilogueState(int subState);
// Runs one frame of the epilogue for the flow object in flowSlot (the
// caller has already stood still while the player is down): false, doing
// nothing, when its subState is not an epilogue state. The last state
// counts the clear of gStageNumber and starts stage 99.
bool RunEpilogueState(int flowSlot);
// The text of epilogue page 0 or 1 as the text box converts it; stage 98
// has its own first page. nullptr for any other page.
const char* EpiloguePageText(int page, int stage);

// ---------------------------------------------------------------- the corner formation
// Event 49 of stages 4, 5, 16 and 17 holds four enemies at the corners of
// the view at depth 400 on a script that never moves them: the player can
// neither lock on to them nor reach them with straight shots, and only a
// homing shot aimed past them at another enemy may bring one down. So the
// event remembers them, slot by slot, with the type code each one was made
// with (0 where it made none), and the stage flow's fights do not wait for
// them: a fight ends when nothing classed is left but they, and then takes
// them away without a trace (no explosion, no score). The memory is
// gCornerFormation (core/object.h).
// Remembers the object in the slot (0..299) as one of the formation.
void RememberCornerEnemy(int slot);
// True while the slot (any number) still holds the formation's enemy made there.
bool IsCornerEnemy(int slot);
// Forgets every remembered enemy, as a new run does.
void ForgetCornerFormation();

// ---------------------------------------------------------------- event placement
// The visible field's edges at depths 200, 400, 600, 800, 1000 (index 0..4),
// and the low flight rows at the same depths.
enum { EDGE_DEPTHS = 5 };
extern const int gEdgeLeftX[EDGE_DEPTHS];
extern const int gEdgeRightX[EDGE_DEPTHS];
extern const int gEdgeTopY[EDGE_DEPTHS];
extern const int gEdgeBottomY[EDGE_DEPTHS];
extern const int gLowFlightY[EDGE_DEPTHS];
// Where an event at timeline pixel (x, y) places its objects.
struct EventPlacement {
  int panShift;   // sideways shift that the pan adds while a spawn travels to the player plane
  int eventX;     // 8x - 1280 + panShift
  int eventY;     // 8y - 960
  int planeX;     // 8x - 1280
  int spawnZ;     // gSpawnZ
};
// The common prologue of every event script: false (nothing may be placed)
// while gScrollSpeedZ is 0, else fills `out`. P(px, py; z) is ProjectToDepth
// (core/spawn.h).
bool ComputeEventPlacement(int x, int y, EventPlacement& out);
// A stage's event script: event `code` at timeline pixel (x, y), placed at
// `p`; returns what the event returns (a boss slot, else -1).
using PlacedEventScript = int (*)(int code, int x, int y, const EventPlacement& p);
// Places an event at (x, y) and runs `script` on it: -1 (nothing spawns)
// while there is no scroll, else what `script` returns.
int RunPlacedEvent(PlacedEventScript script, int code, int x, int y);
// Starts movement script `script` at step `step`, `wait` frames from now
// (scriptIndex := script, scriptStep := step - 1, scriptWait := wait);
// nothing for a slot outside 0..299.
void StartMoveScript(int slot, int script, int step, int wait);
void StartMoveScript(ObjectSlot& o, int script, int step, int wait);

// ---------------------------------------------------------------- event spawners
// The building blocks of the event scripts. Every spawner stops at the first
// creation that fails (the object table is full): the objects made before
// it stay, no later one is made and the failed one's fields are not written.
// Extra fields of each member of a row, set after its script is started.
using EventMemberSetup = void (*)(ObjectSlot&);
// `count` objects of `type` at one point (x, y, z), member i (0..count-1)
// running script `script` from `step` after waitStep * i + 1 frames; setup
// (if given) then runs on the member. The number of members made.
int SpawnRow(int type, int count, int x, int y, int z, int script, int step, int waitStep,
             EventMemberSetup setup = nullptr);
// Member setup of the low runners: they appear and fire with the low sounds.
void SetLowRunnerSounds(ObjectSlot& o);
// One object at the player-plane point (px, py) carried to depth z
// (ProjectToDepth); its slot record, or nullptr.
ObjectSlot* SpawnProjected(int type, int px, int py, int z);
// Three objects of `type` at depth z from the player-plane points (400, 0),
// (1280, 0), (2160, 0), in that order, each running script 77 from `step`
// after 1 frame.
void SpawnProjectedTrio(int type, int z, int step = 0);
// A row of three of `type` at height 0 and depth z, `spacing` apart: the
// first at x, the second `spacing` left of the first, the third twice that
// right of the second (each placed from where the previous one actually
// stands).
void SpawnObstacleRow(int type, int x, int z, int spacing = 1280);
// One object running script `script` from `step` after 1 frame; its slot
// record, or nullptr.
ObjectSlot* SpawnScripted(int type, int x, int y, int z, int script, int step);
// A boss event: the boss at (1280, 0, z) running script `script` from step
// 0 after 1 frame; once it exists the stage-start carrier and the attack
// title are forgotten (gStageWork entries STAGE_WORK_ATTACK_BACKDROP and
// STAGE_WORK_ATTACK_TITLE := -1). The boss's slot, or -1 (nothing written).
int SpawnBoss(int type, int z, int script);
// The same at (x, y, z).
int SpawnBossAt(int type, int x, int y, int z, int script);
// Extra fields of follower i (1..count) of a trail.
using TrailMemberSetup = void (*)(ObjectSlot&, int i);
// A trail of `count` followers of `type` behind the object in leaderSlot,
// all at (x, y, z): follower i (1..count) runs script `script` from `step`
// after waitStep * i + 1 frames and gets save2 := the slot made just before
// it (the leader's for follower 1), the slot it follows; setup (if given)
// then runs on it. The number of followers made.
int SpawnTrail(int leaderSlot, int type, int count, int x, int y, int z, int script, int step,
               int waitStep, TrailMemberSetup setup = nullptr);
// An enemy crossing near the player's plane: a row of 4 of `type` at depth 1,
// 30 frames apart, running script `script`: from the right (2660, 1870) from
// step 20, else from the left (-100, 1870) from step 0.
void SpawnCrossing(int type, int fromRight, int script);
// A magic circle at (x, y, z) that follows the object in parentSlot one
// depth unit behind it (state := the slot, subState := its type code,
// offsets save0, save1, save2 := 0, 0, 1). The circle's record, or nullptr
// when there is no object in parentSlot or the table is full.
ObjectSlot* SpawnLinkedCircle(int parentSlot, int x, int y, int z);
// A boss event with the boss's magic circle: the boss at (1280, 960,
// z - 80) running script `script` from `step` after 1 frame, then its
// linked circle at (1280, 960, z) turning 5 degrees a frame backwards
// (spriteSpin 355); once the circle exists the attack backdrop and title
// are forgotten (gStageWork entries STAGE_WORK_ATTACK_BACKDROP and
// STAGE_WORK_ATTACK_TITLE := -1). The boss's slot (also when the circle
// failed), or -1.
int SpawnCircledBoss(int type, int z, int script, int step);
// An enemy of `type` at each corner of a rectangle: the player-plane points
// (400, 800), (400, 1600), (2160, 1600), (2160, 800) carried to depth z, in
// that order; with `circled` each is followed by its linked magic circle
// (SpawnLinkedCircle) at the same point. Corner i's enemy runs script
// `script` from steps[i] after 1 frame; setup (if given) then runs on it.
// Stops at the first enemy or circle not made.
enum { CIRCLED_CORNERS = 4 };
void SpawnCorners(int type, int z, int script, const int (&steps)[CIRCLED_CORNERS], bool circled,
                  EventMemberSetup setup = nullptr);
// SpawnCorners with the circles.
void SpawnCircledCorners(int type, int z, int script, const int (&steps)[CIRCLED_CORNERS],
                         EventMemberSetup setup = nullptr);

// A ground obstacle (type 102) on the ground line centred on x, then its
// top piece (type 103) topDX left of and 1144 above where the obstacle
// stands; with narrowTop the top's hit box is only its middle half across
// and middle third down. False when either could not be made.
bool SpawnToppedObstacle(int x, int z, int topDX, bool narrowTop);
// A topped obstacle (top box as made) at each side of the field, 7680
// apart from shift - 2560; the second only when the first was made whole.
void SpawnToppedPair(int shift, int z, int topDX);
// A rider of `type` on the boss in bossSlot, made at (x, y, z): it follows
// the boss (state, subState: its slot and type) by the offsets (dx, dy, dz)
// (save0, save1, save2). Its record, or null when bossSlot is outside the
// table or the table is full.
ObjectSlot* SpawnRider(int bossSlot, int type, int x, int y, int z, int dx, int dy, int dz);
// The object that rides on boss 7 (in bossSlot): made at (x, y, z), it
// places itself 200 right and 400 up of the boss and 5 behind it (save0,
// save1, save2), animating every second frame. False when there is no
// boss 7 there or the table is full.
bool SpawnBoss07Rider(int bossSlot, int x, int y, int z);
// Starts the floor object's blend (subState 3, when gFloorSlot holds the
// floor) toward `colour` for both the floor and the ceiling.
void StartFloorColourBlend(const int (&colour)[3]);

// ---------------------------------------------------------------- event scripts
// Each returns -1 or the slot of the object the flow must wait for.
// Stage 6: codes 1-3 an item of kind code - 1; 50 the tally (its slot), and
// the free-flight craft departs. Stage 13 (x, y in field units, z a depth):
// codes 1-3 an item (its slot), 5-8 a decoration, 10-38 a platform (its
// slot) with an item, a ground item or two posts, 50 the tally (its slot),
// and the vehicle departs.
int RunStage05Events(int code, int x, int y);
int RunStage06Events(int code, int x, int y);
int RunStage07Events(int code, int x, int y);
int RunStage08Events(int code, int x, int y);
int RunStage09Events(int code, int x, int y);
int RunStage10Events(int code, int x, int y);
int RunStage11Events(int code, int x, int y);
int RunStage12Events(int code, int x, int y);
int RunStage14Events(int code, int x, int y);
int RunStage15Events(int code, int x, int y);
int RunStage16Events(int code, int x, int y);
int RunStage17Events(int code, int x, int y);
int RunStage13Events(int code, int x, int y, int z);
int RunEndingRollPage(int page);
// The stage whose event script RunStageEvent runs for a stage number: 1..17,
// 99 for the ending roll, 0 for the stages without timeline events (18, 98).
int EventScriptStageOf(int stageNumber);
