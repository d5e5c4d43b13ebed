// Movement scripts: the opcodes of a script step, the wait-condition kinds
// and the builders of the script table. MoveStep, gMoveScripts,
// BuildMoveScripts, SetMoveStep and RunMoveScript are declared in
// actors/services.h.
#pragma once

#include "actors/services.h"

// Opcodes of a script step (MoveStep::opcode). The numbers are fixed: the
// script table is written in them.
enum {
  OP_END = 0,
  OP_SET_MOTION = 1,
  OP_SET_TURN = 2,
  OP_MIRROR = 3,
  OP_AIM_AT_PLAYER = 4,
  OP_FACE_PLAYER_SIDE = 5,
  OP_FACE_PLAYER_LEVEL = 6,
  OP_TURN_TOWARD_PLAYER = 7,
  OP_SET_DEPTH_SPEED = 8,
  OP_FLY_TO_POINT = 9,
  OP_REVERSE = 10,
  OP_SET_FADE = 11,
  OP_PURSUE_PLAYER = 12,
  OP_SET_LAYER = 50,
  OP_MIRROR_IF_RIGHT = 51,
  OP_MIRROR_IF_LEFT = 52,
  OP_SET_GUARD = 53,
  OP_DELAY = 54,
  OP_DELAY_2 = 55,
  OP_ARM_FIRE = 56,
  OP_SET_BLINK = 57,
  OP_SET_ACCEL = 58,
  OP_SET_GROUND_CLAMP = 59,
  OP_SET_WAIT_CONDITION = 60,
  OP_SET_ANIMATION = 61,
  OP_SPAWN_CHILD = 62,
  OP_SET_VITALS = 63,
  OP_SET_GRAVITY = 64,
  OP_SET_SOUNDS = 65,
  OP_FIRE_AT_ANGLE = 66,
  OP_SET_STEERING = 67,
  OP_PLAY_SOUND = 68,
  OP_FIRE_AT_PLAYER = 69,
  OP_PLAY_SCRIPT_SOUND = 70,
  OP_SET_STATE = 71,
  OP_SET_COUNTERS = 72,
  OP_RESTORE_POSITION = 73,
  OP_SET_POSITION = 74,
  OP_SAVE_MOTION = 75,
  OP_RESTORE_MOTION = 76,
  OP_JUMP = 100,
};

// Wait-condition kinds (ObjectSlot::waitKind). P is the player's stored
// position; the kinds 10-17 compare with waitValue.
enum {
  WAIT_NONE = 0,
  WAIT_PLAYER_Y_LE = 1,
  WAIT_PLAYER_Y_GE = 2,
  WAIT_PLAYER_X_GE = 3,
  WAIT_PLAYER_X_LE = 4,
  WAIT_PLAYER_X_LE_MIRRORED = 5,
  WAIT_PLAYER_X_GE_MIRRORED = 6,
  WAIT_Z_LE = 10,
  WAIT_Z_GE = 11,
  WAIT_Z_LE_CLAMP = 12,
  WAIT_Z_GE_CLAMP = 13,
  WAIT_X_LE = 14,
  WAIT_X_GE = 15,
  WAIT_Y_LE = 16,
  WAIT_Y_GE = 17,
};

// Writes scripts 0-39 (BuildMoveScripts calls it first).
void BuildMoveScripts0To39();
// Writes scripts 40-79 (BuildMoveScripts calls it after scripts 0-39).
void BuildMoveScripts40To79();
