// What the game core uses of the actors: the movement-script table, the
// player shots and their lock-on links, the hit tests, the player forms and
// aim cursors, the generic enemy and world-object steps, the effects and the
// floor object. Every update function takes the slot index of the object
// being updated; its result is not used by the update pass.
#pragma once

#include <cstdint>

#include "core/object.h"
#include "core/player_state.h"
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
int FindFreePlayerShot();
int FirePlayerShot(int type, int x, int y, int angle, int speed, int damage, int mirror);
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
// Puts the aim cursor object (gAimCursorSlot) at (x, y), field units.
void PlaceAimCursor(int x, int y);

int UpdatePlayer(int slot);
// One player shot from (cx, cy), the centre of the firing form `s`, outward
// from the vanishing point raised by 80 field units; its sound when it left.
void FireOneShot(const ObjectSlot& s, int cx, int cy);
void FollowHorizon(int slot, int centreY);
int FindLockOnTarget(int x, int y, int planeZ);
int UpdateDyingPlayer(int slot);
// The run of the fallen player in `slot` ends in the game over: the pan and
// the scroll its fall stopped run again, so the stage goes on behind the
// game-over screens. A slot that holds no fallen player changes nothing.
void ResumeStageForGameOver(int slot);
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
// The player's shot type and fire cool-down live in core/player_state.h.
