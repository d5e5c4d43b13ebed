// The test pilot: plays the game for the play-through tests, the demo
// recorder and the soak. It is tool code only; the game knows nothing of it.
//
// What it does, once per frame before the frame runs (PilotStep):
//   - picks the nearest lockable target (an object of
//     PilotOptions::preferredTarget's type that can be hurt comes first): an object with hit class 2
//     (HIT_CLASS_ENEMY) or of PilotOptions::obstacleTarget's type, not guarded, whose draw has
//     recorded its projected position (lockState 1), nearest to the aim cursor (gAimX, gAimY) by
//     that projected position (screenX, screenY); ties go to the lower
//     slot. When none exists it takes, in this order, a vulnerable one a
//     shot is already homing on (lockState 2), then a guarded one, then one
//     of the corner formation (held where the player can never reach it,
//     IsCornerEnemy); with no enemy at all it lets the cursor rest;
//   - first of all, when a hazard or obstacle (hit class 4 or 1) will meet
//     the player's box on the player's plane within 45 frames, it steers
//     the player out of its way instead (PilotOptions::dodge): along the
//     shorter axis, or (PilotOptions::keepInReach) to the point, of those
//     beside the target and steps around the player, that the player
//     reaches without meeting any hazard within 45 frames and that lies
//     nearest the target;
//   - presses the pad directions that move the aim cursor onto it (the
//     player follows the cursor and locks on when its centre comes within
//     reach of the target);
//   - holds fire B (the logical button 1, through gButtonMap), the auto-fire,
//     letting go for one frame when its latch is set with no cool-down
//     running (a new run starts so, and waits for a release);
//   - in the bonus stages (PilotOptions::collectItems, off by default), in
//     place of all the above while it rides a craft (the free-flight craft
//     or the vehicle owns the input): steers the craft onto the item that
//     will reach the player's plane soonest, braking in time to stop on it
//     (the free-flight craft keeps its speed; the vehicle pans the world,
//     which carries the item toward the middle), and lets the first
//     PilotOptions::itemsToLeave items it meets pass well clear of the craft;
//   - optionally (PilotOptions::keepLives) keeps gLives at least at
//     PilotOptions::lives by writing the global, so a long run does not end.
//     That writes game state the input does not hold: never use it for a
//     recorded replay.
// The input goes in through the headless host (HeadlessSetPadBits), so the
// game reads it, remaps it and records it as it would a real pad; PilotInput
// gives the bits without applying them.
//
// Typical use, in a folder holding the assets (ScratchDir dir{true}):
//
//   StartHeadlessGame();                 // the program's start-up, headless
//   StartRunAtStage(1, 1);               // stage 1, difficulty 1, new run
//   SetPilot(PilotOptions{.keepLives = true});
//   int frames = RunFramesUntil([] { return gStageNumber == 2; }, 20000);
//   ASSERT_GE(frames, 0);                // -1: the limit came first
//   StopPilot();
//   EndPlatform();
//
// The predicate of RunFramesUntil is called before every frame (and once
// more after the last), so it can also record what it sees frame by frame.
#pragma once

#include <functional>

struct ObjectSlot;

struct PilotOptions {
  bool fire = true;        // hold fire B
  bool tapFireA = true;    // and press fire A while a lock is held
  bool steer = true;       // move the aim cursor onto the target
  bool dodge = true;       // step out of the way of hazards first
  // While dodging, take the way out that meets no hazard and keeps nearest
  // the target, so the pilot stays within lock-on reach of it and fights on
  // (else it steps out along the shorter axis, away from the hazard).
  bool keepInReach = false;
  bool keepLives = false;  // keep gLives >= lives through the global
  int lives = 2;
  // A type whose objects are aimed at like enemies though they record no
  // lock-on point (obstacles that straight shots bring down, such as
  // boss 3's minions): steered at by their projected centre; 0 none.
  int obstacleTarget = 0;
  // A type aimed at before every other target while it can be hurt (a boss
  // that visits and leaves unless it is driven off in time); 0 none.
  int preferredTarget = 0;
  // Bonus stages: ride the craft onto the items instead of aiming, and let
  // this many of the first items pass.
  bool collectItems = false;
  int itemsToLeave = 0;
};

// How the pilot flies boss n (1 to 18) in the final stage's sequence, the
// lives kept topped up: as in the boss's own stage. Boss 13's stream is
// taken head-on while it flows (the boss, flowBoss, in its state 7).
PilotOptions FinalStagePilot(int boss, const ObjectSlot* flowBoss);

// Starts the pilot with the options (it acts in every PilotStep from now).
void SetPilot(const PilotOptions& options);
// Stops the pilot and releases every pad bit it held.
void StopPilot();
// Whether the pilot is flying.
bool PilotActive();
// The slot the pilot aims at now, or -1 (read from the current state).
int PilotTarget();
// The item the pilot steers the craft to now (or the one it keeps clear of
// when it is letting it pass), or -1.
int PilotItemTarget();
// The physical pad bits the pilot would hold for the next frame.
int PilotInput();
// Applies the pilot for the next frame: holds PilotInput on the headless
// host and tops up the lives when asked. Nothing while the pilot is stopped.
void PilotStep();

// Starts the game on the headless host as the program does (up to the
// logo), in the current folder, with the virtual clock set to clockMs first
// (the game seeds its generator from the clock, so equal clocks give equal
// runs). Ends a running platform first.
enum { PILOT_START_CLOCK = 5000000 };
void StartHeadlessGame(int clockMs = PILOT_START_CLOCK);
// Starts a new run at the stage with the difficulty, as a menu does
// (gStageNumber, gDifficulty, StartStage new run); no recording.
void StartRunAtStage(int stage, int difficulty);
// Presses for the menus, through the headless host's input hook: once
// StartPadTaps has put the hook in place, TapPad holds `bits` for the next
// `reads` live reads of the pad (the frame's own read and the waits for a
// release), then nothing. StopPadTaps takes the hook away.
void StartPadTaps();
void TapPad(int bits, int reads);
void StopPadTaps();
// The type code of the object that owns the input, or -1 for none.
int InputOwnerType();
// Runs whole frames (PilotStep, then the main loop's frame) until done()
// is true or frameLimit frames have run or the game stopped running. The
// number of frames run when done() became true, else -1.
int RunFramesUntil(const std::function<bool()>& done, int frameLimit);
