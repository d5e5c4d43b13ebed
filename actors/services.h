// What the game core uses of the actors: the movement-script table, the
// player shots and their lock-on links, the hit tests, the player forms and
// aim cursors, the generic enemy and world-object steps, the effects and the
// floor object. Every update function takes the slot index of the object
// being updated; its result is not used by the update pass.
#pragma once

#include <cstdint>

#include "core/object.h"
#include "core/view.h"

// ---------------------------------------------------------------- movement scripts
// One step of a movement script: opcode (0 ends the object), wait (frames
// until the next step; 0 = at once), and nine operands arg2 .. arg10.
struct MoveStep {
  int32_t opcode;
  int32_t wait;
  int32_t args[9];   // arg2 .. arg10
};
static_assert(sizeof(MoveStep) == 11 * 4, "a script step is 11 ints");

enum { MOVE_SCRIPT_COUNT = 100, MOVE_SCRIPT_STEPS = 100 };
// [script 0..99][step 0..99]; all zero until BuildMoveScripts fills it.
extern MoveStep gMoveScripts[MOVE_SCRIPT_COUNT][MOVE_SCRIPT_STEPS];

int BuildMoveScripts();
void SetMoveStep(int script, int step, int opcode, int wait, int arg2, int arg3, int arg4,
                 int arg5, int arg6, int arg7, int arg8, int arg9, int arg10);
// 0 while the object is still waiting, -1 otherwise.
int RunMoveScript(int slot);

// ---------------------------------------------------------------- player shots
// One record of the shot pool, 34 ints; only the named ones carry meaning.
struct PlayerShot {
  int32_t shotType;      // 0  index into gShotImageSets; 0 = free record
  int32_t spare1;        // 1
  int32_t spare2;        // 2
  int32_t x;             // 3  left edge of the sprite box, field units
  int32_t y;             // 4  top edge of the sprite box
  int32_t z;             // 5  depth
  int32_t spriteAngle;   // 6  drawn rotation, degrees
  int32_t angleFlip;     // 7  1 = drawn at 360 - spriteAngle
  int32_t spare8;        // 8
  int32_t frameCount;    // 9  updates lived, modulo 65536
  int32_t state;         // 10 0 new, 1 flying, 2 bounced
  int32_t velX;          // 11
  int32_t velY;          // 12
  int32_t velZ;          // 13
  int32_t spare14[11];   // 14..24
  int32_t mirrored;      // 25 turn flag of the draw
  int32_t damage;        // 26 0 = not tested
  int32_t spare27;       // 27
  int32_t animFrame;     // 28
  int32_t animFrames;    // 29
  int32_t animPeriod;    // 30
  int32_t animLoop;      // 31
  int32_t spare32;       // 32
  int32_t spare33;       // 33
};
static_assert(sizeof(PlayerShot) == 34 * 4, "a player shot is 34 ints");

enum { PLAYER_SHOT_COUNT = 4 };
extern PlayerShot gPlayerShots[PLAYER_SHOT_COUNT];
// The object each shot is homing on; {-1, 0} = none.
extern SlotRef gShotTargets[PLAYER_SHOT_COUNT];

void ResetPlayerShot(PlayerShot& shot);
int FindFreePlayerShot();
int FirePlayerShot(int type, int x, int y, int angle, int speed, int damage, int mirror);
int ClearPlayerShots();
// -1 while the player is down (nothing moved), else 0.
int UpdatePlayerShots();

// ---------------------------------------------------------------- hit tests
// Sorts gDrawOrderList (stable, ascending) and tests each shot.
int TestShotHits();
int TestShotAgainstObjects(int shot, int boxLeft, int boxTop, int boxRight, int boxBottom,
                           int shotZ, int shotVelX, int shotVelY, int shotVelZ);
// 0 after a test, -1 when the player cannot be hit this frame.
int TestPlayerHits();
// 0 landed on the player plane this step, -1 resting on it, 1 an ordinary step.
int MoveObjectInDepth(int slot);

// ---------------------------------------------------------------- the player
// A 90-int copy of the controlled player form's slot, written at the end of
// each of its updates; everything else reads the player through it.
extern ObjectSlot gPlayerSnapshot;
// Shared player control words, shared with the menus; index them by these
// names. A press latch is 0 when free and 1 once a press was taken: it acts
// again only after the bits that clear it were released.
enum {
  CONTROL_LOCK_TARGET = 0,         // the lock-on target slot, -1 none
  CONTROL_LOCK_TIMER = 1,          // the lock hold counter
  CONTROL_LATCH_BUTTON_0 = 2,      // latch of logical button 0 / BTN_1: fire A; the menus' BTN_1 actions
  CONTROL_LATCH_BUTTON_1 = 3,      // latch of logical button 1 / BTN_2: fire B; the menus' cursor moves
  CONTROL_LATCH_BUTTON_2 = 4,      // latch of logical button 2: pause; the menus' left/right changes
  CONTROL_FIRE_B_COOLDOWN = 6,     // frames until fire B may shoot again
  CONTROL_FIRE_DISABLED = 9,       // non-zero: neither fire button fires
  CONTROL_LATCH_MUSIC_CURSOR = 10, // the music room's cursor moves
  PLAYER_CONTROL_COUNT = 17,
};
extern int gPlayerControl[PLAYER_CONTROL_COUNT];
// The aim point, field units, written by the aim cursor.
extern int gAimX;
extern int gAimY;
// The input owner saved while the continue prompt holds the input: the
// fallen player's slot, given the input back when the player continues.
extern int gSavedInputSlot;
// Puts the aim cursor object (gAimCursorSlot) at (x, y), field units.
void PlaceAimCursor(int x, int y);

int UpdatePlayer(int slot);
// One player shot from (cx, cy), the centre of the firing form `s`, outward
// from the vanishing point raised by 80 field units; its sound when it left.
void FireOneShot(const ObjectSlot& s, int cx, int cy);
void FollowHorizon(int slot, int centreY);
int FindLockOnTarget(int x, int y, int planeZ);
int UpdateDyingPlayer(int slot);
int UpdateDroppedHat(int slot);
int UpdateCarriedPlayer(int slot);
int UpdateFreeFlightPlayer(int slot);
int UpdatePlayerVehicle(int slot);
int UpdateAimCursorDigital(int slot);
int UpdateAimCursorAnalog(int slot);

// ---------------------------------------------------------------- generic steps
// 0 after a complete step; -1 when the player is down, or the object was
// destroyed or ended by its script in this step.
int UpdateEnemy(int slot);
// 0 after a complete step; -1 when the player is down, a non-looping
// animation ended or the object was destroyed.
int UpdateWorldObject(int slot);
// The field's edges in field units: left, top, right, bottom; [3] is the
// ground line (1920).
extern int gFieldBounds[4];

// ---------------------------------------------------------------- effects and timed objects
int UpdateSpark(int slot);
int UpdateBossWreck(int slot);
int UpdateDebris(int slot);
int UpdateDeathExplosion(int slot);
int UpdateDepthMover(int slot);
int UpdateScreenFade(int slot);
int UpdateTimedCaption(int slot);
int UpdateLinearMover(int slot);
int UpdateTimedTextBox(int slot);
int UpdateInPlayTextBox(int slot);
int UpdateBurstRing(int slot);
int UpdateAttackTitle(int slot);
int UpdateOrbitingSparks(int slot);

// ---------------------------------------------------------------- floor
int UpdateFloor(int slot);

// The view values the player forms and the floor object write (pan, horizon,
// shadow factor, floor and ceiling colours) live in core/view.h.
// The player's shot type and fire cool-down, set by the player-record reset.
extern int gShotType;
extern int gShotCooldown;
