// The player's state that the core, the actors and the menus share: the
// pool of the four lock-on shots with their targets, the copy of the
// player's slot, the control words with their press latches, the aim point,
// the input owner kept while the continue prompt holds the input, and the
// field's edges.
#pragma once

#include <cstdint>

#include "core/object.h"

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
int ClearPlayerShots();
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
// The field's edges in field units: left, top, right, bottom; [3] is the
// ground line (1920).
extern int gFieldBounds[4];
// The player's shot type and fire cool-down, set by the player-record reset.
extern int gShotType;
extern int gShotCooldown;
