// Movement scripts 0-39: the shared holding routines, the default approach,
// the enemies of the later stages and the entrances and attack patterns of
// several bosses. Every routine starts at a fixed entry step that the stage
// events and the bosses start it by.
#include "actors/move_scripts.h"
#include "core/sound.h"

namespace {

void St(int script, int step, int opcode, int wait, int a2 = 0, int a3 = 0, int a4 = 0,
        int a5 = 0, int a6 = 0, int a7 = 0, int a8 = 0, int a9 = 0, int a10 = 0) {
  SetMoveStep(script, step, opcode, wait, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

// Heading, speed and turn rate; the sprite angle is kept.
void Motion(int script, int step, int wait, int heading, int speed, int turn = 0) {
  St(script, step, OP_SET_MOTION, wait, heading, speed, turn, -1, 0);
}

// Heading, speed and turn rate with sprite angle 0 and no spin.
void MotionUpright(int script, int step, int wait, int heading, int speed, int turn = 0) {
  St(script, step, OP_SET_MOTION, wait, heading, speed, turn, 0, 0);
}

// Stop: heading 0, speed 0, then depth speed 0 (two steps, the second waits).
void Stop(int script, int step, int wait) {
  Motion(script, step, 0, 0, 0);
  St(script, step + 1, OP_SET_DEPTH_SPEED, wait, 0);
}

void FlyTo(int script, int step, int wait, int x, int y, int z, int depthSpeed) {
  St(script, step, OP_FLY_TO_POINT, wait, x, y, z, depthSpeed);
}

void WaitFor(int script, int step, int kind, int value) {
  St(script, step, OP_SET_WAIT_CONDITION, 999, kind, value);
}

void Jump(int script, int step, int toScript, int toStep) {
  St(script, step, OP_JUMP, 0, toScript, toStep);
}

// The end of a routine: the last wait ran out, the next (unwritten) step ends it.
void EndAfterWait(int script, int step) { St(script, step, OP_DELAY, 0, 0); }

// The boss entrance, steps from..from+11: to the field centre at depth
// flyDepth (depth speed 4) until depth <= clampDepth (clamped), once more
// toward the same point until depth >= clampDepth (clamped), stop 120
// frames, to the attack position until its depth (clamped), stop 60 frames,
// the given state, guard 0.
void BossEntrance(int script, int from, int flyDepth, int clampDepth, int ax, int ay, int az,
                  int state) {
  FlyTo(script, from + 0, 0, 1280, 960, flyDepth, 4);
  WaitFor(script, from + 1, WAIT_Z_LE_CLAMP, clampDepth);
  FlyTo(script, from + 2, 0, 1280, 960, flyDepth, 4);
  WaitFor(script, from + 3, WAIT_Z_GE_CLAMP, clampDepth);
  Stop(script, from + 4, 120);
  FlyTo(script, from + 6, 0, ax, ay, az, 4);
  WaitFor(script, from + 7, WAIT_Z_GE_CLAMP, az);
  Stop(script, from + 8, 60);
  St(script, from + 10, OP_SET_STATE, 0, state, -1, -1);
  St(script, from + 11, OP_SET_GUARD, 0, 0, 0);
}

// Holds the object still for ever (two steps).
void Hold(int script, int step) {
  Motion(script, step, 9999, 0, 0);
  Jump(script, step + 1, script, step);
}

// ---------------------------------------------------------------- 0-9
void Script0() {
  St(0, 0, OP_SET_MOTION, 9999, -1, 0, 0, -1, 0);
  Jump(0, 1, 0, 0);
  St(0, 10, OP_SET_MOTION, 999, 0, 0, 0, -1, 0);
  Jump(0, 11, 10, 0);
  St(0, 20, OP_SET_MOTION, 0, 0, 10, 0, -1, 0);
  St(0, 21, OP_SET_DEPTH_SPEED, 9999, 0);
  Jump(0, 22, 20, 0);
  St(0, 30, OP_SET_MOTION, 0, 0, 45, 0, -1, 0);
  St(0, 31, OP_SET_DEPTH_SPEED, 9999, 1);
  Jump(0, 32, 20, 0);
  St(0, 90, OP_SET_MOTION, 0, 0, 0, 0, -1, 0);
  St(0, 91, OP_SET_DEPTH_SPEED, 9999, -9);
  Jump(0, 92, 90, 0);
}

void Script1() {
  St(1, 0, OP_FLY_TO_POINT, 0, 1280, 960, 0, 4);
  St(1, 1, OP_SET_WAIT_CONDITION, 999, 12, 41);
  St(1, 2, OP_SET_DEPTH_SPEED, 0, 0);
  St(1, 3, OP_SET_MOTION, 999, 0, 0, 0, -1, 0);
  Jump(1, 4, 1, 3);
  St(1, 10, OP_FLY_TO_POINT, 0, 1280, 1920, 0, 1);
  St(1, 11, OP_SET_WAIT_CONDITION, 999, 10, 70);
  St(1, 12, OP_SET_DEPTH_SPEED, 0, 0);
  St(1, 13, OP_SET_MOTION, 180, 0, 0, 0, -1, 0);
  St(1, 14, OP_SET_STATE, 0, 1, -1, -1);
  St(1, 15, OP_SET_MOTION, 180, 90, 8, 0, -1, 0);
  St(1, 16, OP_SET_MOTION, 180, 270, 8, 0, -1, 0);
  St(1, 17, OP_SET_MOTION, 180, 270, 8, 0, -1, 0);
  St(1, 18, OP_SET_MOTION, 180, 90, 8, 0, -1, 0);
  Jump(1, 19, 1, 13);
  St(1, 50, OP_FLY_TO_POINT, 0, 1280, 960, 0, 4);
  St(1, 51, OP_SET_WAIT_CONDITION, 999, 12, 100);
  St(1, 52, OP_SET_DEPTH_SPEED, 0, 0);
  St(1, 53, OP_SET_MOTION, 999, 0, 0, 0, -1, 0);
  Jump(1, 54, 1, 3);
}

// A loop of one full turn, then ever faster legs bending away; ends.
void Script2() {
  St(2, 0, OP_SET_LAYER, 0, 90);
  MotionUpright(2, 1, 32, 90, 12);
  St(2, 2, OP_SET_TURN, 360, 1);
  Motion(2, 3, 50, 80, 20);
  Motion(2, 4, 50, 70, 24);
  Motion(2, 5, 50, 60, 28);
  Motion(2, 6, 9999, 50, 32);
  EndAfterWait(2, 7);
  St(2, 8, OP_END, 0);
}

// A weave of turn rates, then ever faster legs; ends.
void Script3() {
  St(3, 0, OP_SET_LAYER, 0, 90);
  Motion(3, 1, 32, 90, 12);
  St(3, 2, OP_SET_TURN, 15, 2);
  for (int leg = 0; leg < 16; ++leg) {
    const int turn = leg % 2 == 0 ? -2 : 2;
    const int wait = leg == 8 ? 120 : 30;  // the fifth -2 leg is the long one
    St(3, 3 + leg, OP_SET_TURN, wait, turn);
  }
  Motion(3, 19, 50, 280, 20);
  Motion(3, 20, 50, 290, 24);
  Motion(3, 21, 50, 300, 28);
  Motion(3, 22, 9999, 310, 32);
  EndAfterWait(3, 23);
  St(3, 24, OP_END, 0);
}

// Three hops toward the player's side, then ever faster; ends.
void Script4() {
  St(4, 0, OP_SET_LAYER, 0, 90);
  Motion(4, 1, 120, 90, 12);
  const int hopSpeeds[3] = {32, 48, 64};
  for (int i = 0; i < 3; ++i) {
    St(4, 2 + i * 3, OP_MIRROR_IF_RIGHT, 0);
    Motion(4, 3 + i * 3, 1, 5, hopSpeeds[i]);
    Motion(4, 4 + i * 3, 120, 90, 6);
  }
  Motion(4, 11, 50, 90, 20);
  Motion(4, 12, 50, 90, 24);
  Motion(4, 13, 50, 90, 28);
  Motion(4, 14, 9999, 90, 32);
  EndAfterWait(4, 15);
  St(4, 16, OP_END, 0);
}

// Homes on the player, re-aiming every 120 frames.
void Script5() {
  St(5, 0, OP_SET_GUARD, 0, 0, 0);
  St(5, 1, OP_SET_LAYER, 0, 90);
  St(5, 2, OP_AIM_AT_PLAYER, 0, 10);
  St(5, 3, OP_DELAY, 120, 0);
  Jump(5, 4, 5, 2);
}

// Blinks in intangible, then homes on the player once; ends.
void Script6() {
  Motion(6, 0, 0, 0, 0);
  St(6, 1, OP_ARM_FIRE, 0, -1, 0, 0, 0);
  St(6, 2, OP_SET_LAYER, 0, 90);
  St(6, 3, OP_SET_GUARD, 0, GUARD_INTANGIBLE, 0);
  St(6, 4, OP_SET_BLINK, 0, 3);
  St(6, 5, OP_DELAY, 60, 0);
  St(6, 6, OP_SET_BLINK, 0, 2);
  St(6, 7, OP_DELAY_2, 60, 0);
  St(6, 8, OP_SET_BLINK, 0, 1);
  St(6, 9, OP_SET_GUARD, 0, GUARD_NONE, 0);
  St(6, 10, OP_SET_GROUND_CLAMP, 0, 1);
  St(6, 11, OP_AIM_AT_PLAYER, 9999, 16);
  EndAfterWait(6, 12);
  St(6, 13, OP_END, 0);
}

// Drifts, turning toward the player's side before each leg, for ever.
void Script7() {
  St(7, 0, OP_SET_LAYER, 0, 90);
  Motion(7, 1, 0, 90, 12);
  St(7, 2, OP_DELAY, 120, 0);
  const int speeds[4] = {6, 4, 6, 4};
  for (int i = 0; i < 4; ++i) {
    St(7, 3 + i * 2, OP_MIRROR_IF_RIGHT, 0);
    Motion(7, 4 + i * 2, 120, 90, speeds[i]);
  }
  Jump(7, 11, 7, 3);
}

// Lunges toward the player's side and level in turn, slowing, for ever.
void Script8() {
  St(8, 0, OP_SET_LAYER, 0, 90);
  for (int pair = 0; pair < 4; ++pair) {
    const int s = 1 + pair * 4;
    St(8, s, OP_FACE_PLAYER_SIDE, 0, 30);
    St(8, s + 1, OP_SET_ACCEL, 60, -1);
    St(8, s + 2, OP_FACE_PLAYER_LEVEL, 0, 30);
    St(8, s + 3, OP_SET_ACCEL, 60, -1);
  }
  St(8, 17, OP_DELAY, 0, 0);
  Jump(8, 18, 8, 1);
}

// Pendulum: one swing through a stop, the speed steered to 0 by `step`
// per frame, the heading flipped, and steered back up to topSpeed.
// Writes three steps; `heading` is the heading after the flip.
void Swing(int script, int step, int heading, int topSpeed, int steerStep, int frames) {
  St(script, step, OP_SET_STEERING, frames, -2, 0, 0, 1, 0, steerStep, -2, 0, 0);
  Motion(script, step + 1, 0, heading, 0);
  St(script, step + 2, OP_SET_STEERING, frames, -2, 0, 0, 1, topSpeed, steerStep, -2, 0, 0);
}

void Script9() {
  // Entry 0: the pendulum at speed 300.
  St(9, 0, OP_PLAY_SCRIPT_SOUND, 0);
  Motion(9, 1, 0, 90, 300);
  St(9, 2, OP_SET_DEPTH_SPEED, 0, -2);
  Swing(9, 3, 270, 300, 5, 60);
  Swing(9, 6, 90, 300, 6, 50);
  Swing(9, 9, 270, 300, 10, 30);
  St(9, 12, OP_SET_DEPTH_SPEED, 0, 0);
  Swing(9, 13, 90, 300, 15, 20);
  Swing(9, 16, 270, 300, 15, 20);
  Swing(9, 19, 90, 300, 15, 20);
  Swing(9, 22, 270, 300, 15, 20);
  St(9, 25, OP_SET_DEPTH_SPEED, 0, 2);
  Swing(9, 26, 90, 300, 10, 30);
  Swing(9, 29, 270, 300, 6, 50);
  Swing(9, 32, 90, 300, 5, 60);
  Jump(9, 35, 9, 2);
  // Entry 36: one wider cycle at speed 480, then entry 0's loop at 300.
  St(9, 36, OP_PLAY_SCRIPT_SOUND, 0);
  Motion(9, 37, 0, 90, 480);
  St(9, 38, OP_SET_DEPTH_SPEED, 0, -2);
  Swing(9, 39, 270, 480, 8, 60);
  Swing(9, 42, 90, 480, 10, 48);
  Swing(9, 45, 270, 480, 12, 40);
  St(9, 48, OP_SET_DEPTH_SPEED, 0, 2);
  Swing(9, 49, 90, 480, 12, 40);
  Swing(9, 52, 270, 480, 10, 48);
  Swing(9, 55, 90, 480, 8, 60);
  Jump(9, 58, 9, 1);
}

// ---------------------------------------------------------------- 10-19
// A closed loop through space.
void Script10() {
  FlyTo(10, 0, 0, 1280, 960, 780, 2);
  WaitFor(10, 1, WAIT_Z_LE_CLAMP, 780);
  struct Leg { int x, y, z, turn, frames; };
  const Leg legs[7] = {{-4000, -2400, 460, 2, 80}, {4000, 1600, 140, 1, 80},
                       {1280, 2400, 20, -3, 30},   {-800, 1600, 220, 2, 50},
                       {800, -1600, 420, 3, 50},   {4000, -800, 620, 4, 50},
                       {-4000, 1600, 740, 3, 30}};
  for (int i = 0; i < 7; ++i) {
    FlyTo(10, 2 + i * 2, 0, legs[i].x, legs[i].y, legs[i].z, 4);
    St(10, 3 + i * 2, OP_SET_TURN, legs[i].frames, legs[i].turn);
  }
  FlyTo(10, 16, 0, 1280, -960, 780, 2);
  St(10, 17, OP_SET_TURN, 0, 0);
  WaitFor(10, 18, WAIT_Z_GE, 780);
  Jump(10, 19, 10, 2);
}

// Poses of the ending roll.
void Script11() {
  const int ys[3] = {640, 960, 1280};
  for (int e = 0; e < 6; ++e) {
    const int s = e * 10;
    FlyTo(11, s, 0, 1280, ys[e % 3], 40, 6);
    WaitFor(11, s + 1, WAIT_Z_LE_CLAMP, 40);
    Stop(11, s + 2, e < 3 ? 180 : 540);
    EndAfterWait(11, s + 4);
  }
  const int leave[3] = {0, 50, 310};
  for (int e = 0; e < 3; ++e) {
    const int s = 60 + e * 10;
    FlyTo(11, s, 0, 1280, 640, 40, 6);
    WaitFor(11, s + 1, WAIT_Z_LE_CLAMP, 40);
    Stop(11, s + 2, 180);
    Motion(11, s + 4, 60, leave[e], 60);
    EndAfterWait(11, s + 5);
  }
}

// Boss 18.
void Script12() {
  BossEntrance(12, 0, 44, 44, 1280, -2160, 200, 1);
  // The star, from the attack position.
  St(12, 12, OP_SET_POSITION, 0, 1280, -2160, 200);
  const int star[10] = {162, 90, 234, 162, 306, 234, 18, 306, 90, 18};
  for (int i = 0; i < 10; ++i) Motion(12, 13 + i, 50, star[i], 30);
  St(12, 23, OP_SET_POSITION, 0, 1280, -2160, 200);
  Jump(12, 24, 12, 13);
  // 40: down to the player plane, stand, end.
  FlyTo(12, 40, 0, 1280, 1440, 40, 3);
  WaitFor(12, 41, WAIT_Z_LE_CLAMP, 40);
  Stop(12, 42, 240);
  EndAfterWait(12, 44);
  // 50: to depth 180 and stand.
  FlyTo(12, 50, 0, 1280, 960, 180, 1);
  WaitFor(12, 51, WAIT_Z_LE_CLAMP, 180);
  St(12, 52, OP_SET_DEPTH_SPEED, 0, 0);
  Hold(12, 53);
  // 60: back to the attack position and the star.
  FlyTo(12, 60, 0, 1280, -2160, 200, 1);
  WaitFor(12, 61, WAIT_Z_GE_CLAMP, 200);
  Stop(12, 62, 60);
  Jump(12, 64, 12, 12);
  // 70: to depth 150 and stand.
  FlyTo(12, 70, 0, 1280, 960, 150, 1);
  WaitFor(12, 71, WAIT_Z_LE, 150);
  St(12, 72, OP_SET_DEPTH_SPEED, 0, 0);
  Hold(12, 73);
  // 90: the ground bullet of the defeat.
  WaitFor(12, 90, WAIT_Z_LE_CLAMP, 40);
  St(12, 91, OP_RESTORE_POSITION, 0);
  Stop(12, 92, 30);
  St(12, 94, OP_PLAY_SOUND, 0, SE_ELR, 0);
  St(12, 95, OP_SPAWN_CHILD, 30, OBJ_BOSS18_SHORT_PART, 0, 0, 1, 0, 0, 0, 0);
  St(12, 96, OP_SET_FADE, 60, 255, 0, 4, 1);
  EndAfterWait(12, 97);
}

// Four corner divers firing three times.
void Script13() {
  struct Entry { int x, y, firstHeading, exitX; };
  const Entry entries[4] = {{-400, 0, 180, -2560}, {720, 1920, 0, -2560},
                            {1840, 0, 180, 5120}, {2960, 1920, 0, 5120}};
  for (int e = 0; e < 4; ++e) {
    const int s = e * 20;
    const Entry& en = entries[e];
    St(13, s, OP_PLAY_SCRIPT_SOUND, 0);
    FlyTo(13, s + 1, 0, en.x, en.y, 100, 8);
    WaitFor(13, s + 2, WAIT_Z_LE_CLAMP, 100);
    Stop(13, s + 3, 10);
    St(13, s + 5, OP_FIRE_AT_PLAYER, 0, 0, 0);
    Motion(13, s + 6, 30, en.firstHeading, 48);
    St(13, s + 7, OP_FIRE_AT_PLAYER, 0, 0, 0);
    Motion(13, s + 8, 30, 180 - en.firstHeading, 48);
    St(13, s + 9, OP_FIRE_AT_PLAYER, 10, 0, 0);
    FlyTo(13, s + 10, 600, en.exitX, -1920, 1000, 8);
    EndAfterWait(13, s + 11);
  }
}

// Boss 17.
void Script14() {
  BossEntrance(14, 0, 45, 44, 1280, -720, 200, 1);
  St(14, 12, OP_SET_POSITION, 0, 1280, -720, 200);
  Motion(14, 13, 180, 90, 36, 2);
  Motion(14, 14, 40, 0, 36);
  Motion(14, 15, 180, 90, 50, 2);
  Motion(14, 16, 40, 180, 36);
  St(14, 17, OP_SET_POSITION, 0, 1280, -720, 200);
  Jump(14, 18, 14, 13);
  // 50, 55, 60, 65: the drifting minions of the first attack.
  const int headings[4] = {90, 130, 270, 230};
  for (int i = 0; i < 4; ++i) {
    const int s = 50 + i * 5;
    Motion(14, s, 120, headings[i], 15);
    St(14, s + 1, OP_SET_FADE, 120, 255, 0, 2, -1);
    EndAfterWait(14, s + 2);
  }
  // 80: the mid-boss entry.
  St(14, 80, OP_PLAY_SCRIPT_SOUND, 0);
  FlyTo(14, 81, 0, 1280, 960, 160, 8);
  WaitFor(14, 82, WAIT_Z_LE_CLAMP, 160);
  St(14, 83, OP_SET_DEPTH_SPEED, 0, 0);
  St(14, 84, OP_SET_GUARD, 0, 0, 0);
  St(14, 85, OP_SET_STATE, 0, 51, -1, -1);
  Hold(14, 86);
}

// Boss 15.
void Script15() {
  BossEntrance(15, 0, 45, 45, 1280, -720, 200, 1);
  struct Leg { int heading, frames; };
  const Leg legs[8] = {{0, 40},    {180, 40},  {180, 70}, {0, 70},
                       {270, 100}, {90, 100},  {90, 100}, {270, 100}};
  int s = 12;
  for (int i = 0; i < 8; ++i) {
    Motion(15, s++, legs[i].frames, legs[i].heading, 36);
    if (i % 2 == 1) St(15, s++, OP_SET_POSITION, 0, 1280, -720, 200);
  }
  Jump(15, s, 15, 12);  // step 24
  // 90: sinks and stands.
  Motion(15, 90, 140, 180, 8);
  Motion(15, 91, 9999, 0, 0);
  Jump(15, 92, 15, 91);
}

// Boss 16.
void Script16() {
  // 0: the stage-16 entry.
  St(16, 0, OP_PLAY_SCRIPT_SOUND, 0);
  FlyTo(16, 1, 0, 1280, 960, 145, 8);
  WaitFor(16, 2, WAIT_Z_LE_CLAMP, 145);
  Stop(16, 3, 30);
  St(16, 5, OP_SET_STATE, 0, 50, -1, -1);
  Hold(16, 6);
  // 10: the boss-sequence entry.
  St(16, 10, OP_PLAY_SCRIPT_SOUND, 0);
  FlyTo(16, 11, 0, 1280, 960, 45, 4);
  WaitFor(16, 12, WAIT_Z_LE_CLAMP, 45);
  FlyTo(16, 13, 0, 1280, 960, 45, 4);
  WaitFor(16, 14, WAIT_Z_GE_CLAMP, 45);
  Stop(16, 15, 30);
  St(16, 17, OP_SET_STATE, 0, 40, -1, -1);
  Hold(16, 18);
  // 20: the fight (the depth speed 4 of its fly-in is this table's choice).
  Motion(16, 20, 120, 0, 0);
  FlyTo(16, 21, 0, 1280, 1600, 200, 4);
  WaitFor(16, 22, WAIT_Z_GE_CLAMP, 200);
  Stop(16, 23, 60);
  St(16, 25, OP_SET_STATE, 0, 1, -1, -1);
  St(16, 26, OP_SET_GUARD, 0, 0, 0);
  const int diamond[8] = {45, 135, 315, 225, 315, 225, 45, 135};
  for (int i = 0; i < 4; ++i) Motion(16, 27 + i, 60, diamond[i], 55);
  St(16, 31, OP_SET_POSITION, 0, 1280, 1600, 200);
  for (int i = 4; i < 8; ++i) Motion(16, 28 + i, 60, diamond[i], 55);
  St(16, 36, OP_SET_POSITION, 0, 1280, 1600, 200);
  Jump(16, 37, 16, 27);
}

// Boss 14 and the caution banners.
void Script17() {
  BossEntrance(17, 0, 45, 45, 1280, -480, 200, 1);
  // 30, 150, 270, reset, 270, 30, 150, reset, 150, 270, 30, reset, 30, and
  // on from the second leg.
  const int seq[14] = {30, 150, 270, -1, 270, 30, 150, -1, 150, 270, 30, -1, 30, -2};
  for (int i = 0; i < 14; ++i) {
    const int s = 12 + i;
    if (seq[i] == -1) {
      St(17, s, OP_SET_POSITION, 0, 1280, -480, 200);
    } else if (seq[i] == -2) {
      Jump(17, s, 17, 13);
    } else {
      Motion(17, s, 60, seq[i], 36);
    }
  }
  // 90, 95: drift right or left, fade, end.
  Motion(17, 90, 120, 90, 4);
  St(17, 91, OP_SET_FADE, 20, -1, 0, 12, -1);
  EndAfterWait(17, 92);
  Motion(17, 95, 120, 270, 4);
  St(17, 96, OP_SET_FADE, 20, -1, 0, 12, -1);
  EndAfterWait(17, 97);
}

// Figure-eights drifting in depth.
void Script18() {
  FlyTo(18, 0, 0, 1280, 960, 780, 2);
  WaitFor(18, 1, WAIT_Z_LE, 780);
  auto leg = [](int step, int index) {
    const int headings[4] = {300, 120, 60, 240};
    const int turns[4] = {-1, -1, 1, 1};
    Motion(18, step, 60, headings[index % 4], 40, turns[index % 4]);
  };
  St(18, 2, OP_SET_DEPTH_SPEED, 0, -3);
  leg(3, 0);
  leg(4, 1);
  St(18, 5, OP_SET_DEPTH_SPEED, 0, -2);
  leg(6, 2);
  leg(7, 3);
  St(18, 8, OP_SET_DEPTH_SPEED, 0, -1);
  leg(9, 0);
  leg(10, 1);
  St(18, 11, OP_SET_DEPTH_SPEED, 0, 1);
  leg(12, 2);
  leg(13, 3);
  St(18, 14, OP_SET_DEPTH_SPEED, 0, 1);
  leg(15, 0);
  St(18, 16, OP_SET_DEPTH_SPEED, 0, -1);
  leg(17, 1);
  leg(18, 2);
  St(18, 19, OP_SET_DEPTH_SPEED, 0, 1);
  leg(20, 3);
  Jump(18, 21, 18, 8);
}

// Boss 12 and its grid bullets.
void Script19() {
  BossEntrance(19, 0, 44, 44, 1280, -480, 200, 1);
  Motion(19, 12, 45, 90, 36, 1);
  struct Leg { int heading, turn; };
  const Leg legs[6] = {{135, -1}, {315, -1}, {225, 1}, {315, -1}, {135, -1}, {45, 1}};
  for (int i = 0; i < 6; ++i) Motion(19, 13 + i, 90, legs[i].heading, 36, legs[i].turn);
  Jump(19, 19, 19, 13);
  // 50: the stage-14 entry.
  St(19, 50, OP_PLAY_SCRIPT_SOUND, 0);
  FlyTo(19, 51, 0, 1280, 0, 150, 4);
  WaitFor(19, 52, WAIT_Z_GE, 150);
  St(19, 53, OP_SET_DEPTH_SPEED, 0, 0);
  St(19, 54, OP_SET_STATE, 0, 10, -1, 0);
  St(19, 55, OP_SET_GUARD, 0, 0, 0);
  Hold(19, 56);
  // 90: the grid bullet.
  WaitFor(19, 90, WAIT_Z_LE_CLAMP, 150);
  Stop(19, 91, 0);
  St(19, 93, OP_RESTORE_POSITION, 30);
  St(19, 94, OP_SET_DEPTH_SPEED, 160, -1);
  EndAfterWait(19, 95);
}

// ---------------------------------------------------------------- 20-29
// The serpent leaping out of the ground.
void Script20() {
  FlyTo(20, 0, 0, 1280, 960, 780, 2);
  WaitFor(20, 1, WAIT_Z_LE, 780);
  auto steeringOff = [](int step) {
    St(20, step, OP_SET_STEERING, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0);
  };
  auto speedSteer = [](int step, int wait, int target, int steerStep) {
    St(20, step, OP_SET_STEERING, wait, -2, 0, 0, 1, target, steerStep, -2, 0, 0);
  };
  // Steering off and the teleport to (x, 3200, z) (2 steps).
  auto teleport = [&](int step, int x, int z) {
    steeringOff(step);
    St(20, step + 1, OP_SET_POSITION, 0, x, 3200, z);
  };
  // Depth speed, then heading, speed and turn rate (2 steps).
  auto launch = [](int step, int wait, int depthSpeed, int heading, int speed, int turn) {
    St(20, step, OP_SET_DEPTH_SPEED, 0, depthSpeed);
    Motion(20, step + 1, wait, heading, speed, turn);
  };
  // First leap.
  teleport(2, 1280, 300);
  launch(4, 0, -1, 350, 360, -3);
  speedSteer(6, 45, 0, 8);
  speedSteer(7, 45, 360, 8);
  // Second: 60 frames still at its start, then one long curve.
  teleport(8, -8000, 400);
  Stop(20, 10, 60);
  launch(12, 120, -2, 30, 300, 2);
  // Third.
  teleport(14, 6400, 250);
  launch(16, 0, -2, 355, 300, -4);
  speedSteer(18, 30, 0, 10);
  // The climb back takes 30 frames; one frame more lets the speed channel
  // see 300 and switch itself off, so that the stop holds.
  speedSteer(19, 31, 300, 10);
  Stop(20, 20, 60);
  // Fourth: speed down and up while the heading swings toward 210. The
  // speed step (10, 30 frames each way) is this table's choice.
  teleport(22, -2400, 350);
  launch(24, 0, -3, 30, 300, 2);
  St(20, 26, OP_SET_STEERING, 30, 1, 210, 2, 1, 0, 10, -2, 0, 0);
  St(20, 27, OP_SET_STEERING, 31, -2, 0, 0, 1, 300, 10, -2, 0, 0);  // as in the third
  Stop(20, 28, 60);
  // Fifth.
  teleport(30, 8000, 320);
  launch(32, 100, -3, 350, 200, -3);
  Stop(20, 34, 40);
  Jump(20, 36, 20, 2);
}

// Boss 11: triangles.
void Script21() {
  BossEntrance(21, 0, 44, 44, 1280, -800, 280, 1);
  const int seq[10] = {60, 180, 300, -1, 300, 180, 60, -1, 60, -2};
  for (int i = 0; i < 10; ++i) {
    const int s = 12 + i;
    if (seq[i] == -1) {
      St(21, s, OP_SET_POSITION, 0, 1280, -800, 280);
    } else if (seq[i] == -2) {
      Jump(21, s, 21, 13);
    } else {
      Motion(21, s, 60, seq[i], 80);
    }
  }
}

// Swoops in from one side, fires two volleys, leaves.
void Script22() {
  struct Points { int x1, y1, x2, y2, x3, y3; };
  auto routine = [](int s, const Points& p) {
    St(22, s, OP_PLAY_SCRIPT_SOUND, 0);
    FlyTo(22, s + 1, 0, p.x1, p.y1, 200, 4);
    WaitFor(22, s + 2, WAIT_Z_LE, 200);
    St(22, s + 3, OP_MIRROR, 0);
    St(22, s + 4, OP_SET_DEPTH_SPEED, 0, 0);
    Motion(22, s + 5, 0, 0, 100);
    St(22, s + 6, OP_FIRE_AT_PLAYER, 20, 0, 0);
    St(22, s + 7, OP_FIRE_AT_PLAYER, 20, 0, 0);
    St(22, s + 8, OP_FIRE_AT_PLAYER, 10, 0, 0);
    FlyTo(22, s + 9, 0, p.x2, p.y2, 120, 2);
    WaitFor(22, s + 10, WAIT_Z_LE, 120);
    St(22, s + 11, OP_MIRROR, 0);
    St(22, s + 12, OP_SET_DEPTH_SPEED, 0, 0);
    Motion(22, s + 13, 0, 180, 50);
    St(22, s + 14, OP_FIRE_AT_PLAYER, 20, 0, 0);
    St(22, s + 15, OP_FIRE_AT_PLAYER, 20, 0, 0);
    St(22, s + 16, OP_FIRE_AT_PLAYER, 10, 0, 0);
    FlyTo(22, s + 17, 60, p.x3, p.y3, 0, 2);
    EndAfterWait(22, s + 18);
  };
  routine(0, {6680, 1920, -1000, -1000, 5120, 1920});
  St(22, 30, OP_MIRROR, 0);
  routine(31, {-4120, 1920, 3560, -1000, -2560, 1920});
}

// Side-steppers that hop up or down at depth 100 and turn on the player
// from the field edges.
void Script23() {
  // 0, 5: on the player plane, move left or right, end.
  const int sideHeadings[2] = {270, 90};
  for (int i = 0; i < 2; ++i) {
    const int s = i * 5;
    WaitFor(23, s, WAIT_Z_LE_CLAMP, 40);
    St(23, s + 1, OP_SET_DEPTH_SPEED, 0, 0);
    Motion(23, s + 2, 180, sideHeadings[i], 16);
    EndAfterWait(23, s + 3);
  }
  // 10-40 up, 50-80 down, then on at entry 0 or 5.
  const int speeds[4] = {22, 18, 14, 10};
  for (int i = 0; i < 8; ++i) {
    const int s = 10 + i * 10;
    WaitFor(23, s, WAIT_Z_LE, 100);
    St(23, s + 1, OP_SAVE_MOTION, 0);
    St(23, s + 2, OP_SET_DEPTH_SPEED, 0, 0);
    Motion(23, s + 3, 60, i < 4 ? 0 : 180, speeds[i % 4]);
    St(23, s + 4, OP_RESTORE_MOTION, 0);
    Jump(23, s + 5, 23, i < 4 ? 0 : 5);
  }
  // 90, 95: from the field edges, at the player.
  WaitFor(23, 90, WAIT_X_GE, 5120);
  St(23, 91, OP_PURSUE_PLAYER, 600, -1);
  EndAfterWait(23, 92);
  WaitFor(23, 95, WAIT_X_LE, -2560);
  St(23, 96, OP_PURSUE_PLAYER, 600, -1);
  EndAfterWait(23, 97);
}

void Script24() {
  // 0
  St(24, 0, OP_PLAY_SCRIPT_SOUND, 0);
  St(24, 1, OP_SET_DEPTH_SPEED, 0, 4);
  Motion(24, 2, 50, 0, 0);
  St(24, 3, OP_FIRE_AT_PLAYER, 20, 0, 0);
  FlyTo(24, 4, 40, 1280, 0, 500, 4);
  St(24, 5, OP_SET_DEPTH_SPEED, 30, 4);
  St(24, 6, OP_SET_DEPTH_SPEED, 30, 2);
  FlyTo(24, 7, 60, 1280, 800, 200, 4);
  St(24, 8, OP_FIRE_AT_PLAYER, 600, 0, 0);
  EndAfterWait(24, 9);
  // 20
  St(24, 20, OP_PLAY_SCRIPT_SOUND, 0);
  FlyTo(24, 21, 60, 1280, 0, 500, 6);
  St(24, 22, OP_SET_DEPTH_SPEED, 0, 0);
  Motion(24, 23, 60, 0, 40);
  St(24, 24, OP_FIRE_AT_PLAYER, 0, 0, 0);
  FlyTo(24, 25, 60, 1280, 0, 300, 4);
  St(24, 26, OP_SET_DEPTH_SPEED, 0, 0);
  Motion(24, 27, 60, 0, 40);
  St(24, 28, OP_FIRE_AT_PLAYER, 0, 0, 0);
  FlyTo(24, 29, 300, 1280, 0, 100, 4);
  EndAfterWait(24, 30);
  // 40
  St(24, 40, OP_PLAY_SCRIPT_SOUND, 0);
  FlyTo(24, 41, 80, 6680, 1920, 300, 6);
  St(24, 42, OP_MIRROR, 0);
  Stop(24, 43, 20);
  St(24, 45, OP_FIRE_AT_PLAYER, 0, 0, 0);
  FlyTo(24, 46, 40, -1000, 1920, 180, 4);
  St(24, 47, OP_MIRROR, 0);
  Stop(24, 48, 20);
  St(24, 50, OP_FIRE_AT_PLAYER, 0, 0, 0);
  FlyTo(24, 51, 600, 2560, 1920, 0, 4);
  EndAfterWait(24, 52);
}

// One dash across the field: teleport to a side with that side's two
// animation frames (period 4), heading and speed, a sound; with steerFrames
// > 0 the speed channel is set to slow it by 4 per frame, else the wait of
// the sound step is the dash's length. Returns the next free step.
struct Dash { int x, y, z, heading, speed, frames; };
int WriteDash(int script, int step, const Dash& d, int sound, bool steer) {
  const int firstFrame = d.x > 1280 ? 4 : 6;
  St(script, step++, OP_SET_POSITION, 0, d.x, d.y, d.z);
  St(script, step++, OP_SET_ANIMATION, 0, 0, 2, 4, firstFrame, 1);
  Motion(script, step++, 0, d.heading, d.speed);
  if (steer) {
    St(script, step++, OP_PLAY_SOUND, 0, sound, 0);
    St(script, step++, OP_SET_STEERING, d.frames, -2, 0, 0, 1, 0, 4, -2, 0, 0);
  } else {
    St(script, step++, OP_PLAY_SOUND, d.frames, sound, 0);
  }
  return step;
}

// Boss 13.
void Script25() {
  // 0: to depth 160 and sway.
  FlyTo(25, 0, 0, 1280, 960, 0, 4);
  WaitFor(25, 1, WAIT_Z_LE_CLAMP, 160);
  Stop(25, 2, 120);
  Motion(25, 4, 120, 90, 32);
  Motion(25, 5, 240, 270, 32);
  Motion(25, 6, 240, 90, 32);
  Motion(25, 7, 240, 270, 32);
  Jump(25, 8, 25, 6);
  // 10: between attacks.
  BossEntrance(25, 10, 44, 44, 1280, -480, 200, 10);
  Motion(25, 22, 120, 90, 40);
  St(25, 23, OP_MIRROR, 240);
  Jump(25, 24, 25, 23);
  // 30: the dashes.
  const Dash first[4] = {{9600, -1600, 180, 270, 1400, 14},
                         {-6400, 1200, 200, 80, 1600, 12},
                         {9600, -800, 130, 260, 1800, 10},
                         {-6400, 800, 150, 90, 2000, 8}};
  int s = 30;
  for (const Dash& d : first) s = WriteDash(25, s, d, SE_BOSS_SHOT, true);
  // From step 50: twelve dashes at 2200; the speed channel of the fourth
  // dash stays on and keeps slowing them. Their heights and depths, and 7
  // frames from the right against 6 from the left, are this table's choice.
  const int headings[12] = {260, 90, 275, 85, 280, 90, 265, 90, 280, 80, 270, 90};
  const int ys[12] = {-1200, 400, 1600, -400, 2000, 1200, -800, 0, 2000, 1600, 960, -400};
  const int zs[12] = {180, 200, 130, 150, 180, 200, 130, 150, 180, 200, 130, 150};
  for (int i = 0; i < 12; ++i) {
    const bool right = i % 2 == 0;
    const Dash d = {right ? 9600 : -6400, ys[i], zs[i], headings[i], 2200, right ? 7 : 6};
    s = WriteDash(25, s, d, SE_HUUBI, false);
  }
  Jump(25, s, 25, 50);  // step 98
}

// Boss 10.
void Script26() {
  BossEntrance(26, 0, 44, 44, 1280, -480, 200, 1);
  // The lap: 90-frame legs at speed 36, the depth going out and back by 90
  // on alternate legs. The legs as they turn would not bring the boss back:
  // each lap would leave it about 1,200 right and 4,400 higher than it
  // began, and after a few laps it would hang far above the field where
  // the player's lock-on never reaches it, and the fight could not end. So
  // the last leg, in place of its turn from heading 270 up to 0, flies
  // straight back to the attack position the lap began at, arriving as the
  // depth comes back to 200 in the same 90 frames: every lap begins where
  // the one before began, and the other seven legs are as they were.
  struct Leg { int heading, turn; };
  const Leg legs[7] = {{0, 0}, {180, 1}, {270, 0}, {90, 0}, {0, 0}, {180, -1}, {90, 0}};
  for (int i = 0; i < 7; ++i) {
    St(26, 12 + i * 2, OP_SET_DEPTH_SPEED, 0, i % 2 == 0 ? 1 : -1);
    Motion(26, 13 + i * 2, 90, legs[i].heading, 36, legs[i].turn);
  }
  St(26, 26, OP_SET_DEPTH_SPEED, 0, -1);
  FlyTo(26, 27, 90, 1280, -480, 200, 1);
  Jump(26, 28, 26, 12);
  // 30: to depth 100 and back, then slower dashes, then script 25's. The
  // depth speed 4 of the fly-ins and the dash places (script 25's first
  // four, in turn) are this table's choice.
  St(26, 30, OP_SET_GUARD, 0, GUARD_BOUNCE_BLINK, 0);
  FlyTo(26, 31, 0, 1280, 960, 100, 4);
  WaitFor(26, 32, WAIT_Z_LE, 100);
  FlyTo(26, 33, 0, 1280, 960, 100, 4);
  WaitFor(26, 34, WAIT_Z_GE, 100);
  Motion(26, 35, 0, 0, 0);
  FlyTo(26, 36, 0, 1280, -480, 200, 4);
  WaitFor(26, 37, WAIT_Z_GE, 200);
  Stop(26, 38, 10);
  St(26, 40, OP_SET_GUARD, 0, GUARD_NONE, 0);
  const int speeds[10] = {240, 300, 480, 400, 400, 600, 800, 800, 1000, 1200};
  const int frames[10] = {60, 60, 50, 45, 40, 35, 20, 20, 18, 16};
  const Dash places[4] = {{9600, -1600, 180, 270, 0, 0},
                          {-6400, 1200, 200, 80, 0, 0},
                          {9600, -800, 130, 260, 0, 0},
                          {-6400, 800, 150, 90, 0, 0}};
  int s = 41;
  for (int i = 0; i < 10; ++i) {
    Dash d = places[i % 4];
    d.speed = speeds[i];
    d.frames = frames[i];
    s = WriteDash(26, s, d, SE_BOSS_SHOT, true);
  }
  Jump(26, s, 25, 30);  // step 91
}

// Boss 10's first form: a weaving snake. The number of legs at each depth
// speed (2, 4, 4) is this table's choice.
void Script27() {
  FlyTo(27, 0, 0, 1280, 960, 780, 2);
  WaitFor(27, 1, WAIT_Z_LE_CLAMP, 780);
  St(27, 2, OP_SET_DEPTH_SPEED, 0, -4);
  Motion(27, 3, 60, 0, 64, 6);
  Motion(27, 4, 60, 0, 64, -6);
  St(27, 5, OP_SET_DEPTH_SPEED, 0, -1);
  for (int i = 0; i < 4; ++i) Motion(27, 6 + i, 60, 0, 64, i % 2 == 0 ? 6 : -6);
  St(27, 10, OP_SET_DEPTH_SPEED, 0, 1);
  for (int i = 0; i < 4; ++i) Motion(27, 11 + i, 60, 0, 64, i % 2 == 0 ? 6 : -6);
  Jump(27, 15, 27, 5);
}

// A spinning shard that fades and slows; ends.
void Script28() {
  struct Entry { int step, heading, speed, frameBase; bool move; };
  const Entry entries[6] = {{0, 30, 30, 0, true},  {10, 60, 30, 1, true},
                            {20, 330, 30, 1, true}, {30, 300, 30, 0, true},
                            {40, 0, 0, 0, false},   {90, 0, 0, 0, true}};
  for (const Entry& e : entries) {
    int s = e.step;
    St(28, s++, OP_SET_VITALS, 0, -1, -1, HIT_CLASS_NONE, -1, -1);
    St(28, s++, OP_SET_ANIMATION, 0, 0, 1, 1, e.frameBase, 1);
    if (e.move) St(28, s++, OP_SET_MOTION, 0, e.heading, e.speed, 0, 0, 20);
    St(28, s++, OP_SET_FADE, 0, -1, 0, 6, -1);
    St(28, s++, OP_SET_STEERING, 40, -2, 0, 0, 8, 0, 1, -2, 0, 0);
    EndAfterWait(28, s);
  }
}

// Swings in and fires volleys from the left of the field.
void Script29() {
  St(29, 0, OP_PLAY_SCRIPT_SOUND, 0);
  FlyTo(29, 1, 0, 1280, 1600, 50, 8);
  WaitFor(29, 2, WAIT_Z_LE_CLAMP, 50);
  Stop(29, 3, 20);
  FlyTo(29, 5, 0, -1600, 1600, 140, 4);
  WaitFor(29, 6, WAIT_Z_GE_CLAMP, 140);
  Stop(29, 7, 60);
  int s = 9;
  auto half = [&s](int heading, int turn) {
    Motion(29, s++, 0, heading, 110, turn);
    St(29, s++, OP_SET_GUARD, 0, GUARD_NONE, 0);
    St(29, s++, OP_SET_ANIMATION, 0, 0, 4, 4, 0, 1);
    for (int shot = 0; shot < 6; ++shot) St(29, s++, OP_FIRE_AT_PLAYER, 10, 0, 0);
    St(29, s++, OP_SET_GUARD, 0, GUARD_BOUNCE_BLINK, 0);
    St(29, s++, OP_SET_ANIMATION, 0, 0, 4, 4, 4, 1);
    Motion(29, s++, 60, 0, 0);  // the depth speed is already 0
  };
  for (int cycle = 0; cycle < 3; ++cycle) {
    St(29, s++, OP_SET_POSITION, 0, -1600, 1600, 140);
    half(30, 2);
    half(330, -2);
  }
  FlyTo(29, s++, 200, 1280, 960, 500, 6);  // step 84
  EndAfterWait(29, s);
}

// ---------------------------------------------------------------- 30-39
void Script30() {
  BossEntrance(30, 0, 44, 44, -5120, 1760, 200, 1);
  St(30, 12, OP_SET_POSITION, 0, -5120, 1760, 200);
  Motion(30, 13, 90, 45, 160, 1);
  St(30, 14, OP_SET_DEPTH_SPEED, 0, 1);
  Motion(30, 15, 90, 315, 160, -1);
  St(30, 16, OP_SET_DEPTH_SPEED, 0, 0);
  Motion(30, 17, 90, 45, 160, 1);
  St(30, 18, OP_SET_DEPTH_SPEED, 0, -1);
  Motion(30, 19, 90, 315, 160, -1);
  St(30, 20, OP_SET_DEPTH_SPEED, 0, 0);
  Jump(30, 21, 30, 12);
}

// Four patterned volleys at the player.
void Script31() {
  St(31, 0, OP_PLAY_SCRIPT_SOUND, 0);
  FlyTo(31, 1, 0, 1280, 960, 160, 8);
  WaitFor(31, 2, WAIT_Z_LE_CLAMP, 160);
  Stop(31, 3, 60);
  const int offsets[11][2] = {{0, 0},      {-80, -320}, {-400, -400}, {-640, -160},
                              {-720, 200}, {-400, 720}, {0, 880},     {480, 640},
                              {800, 0},    {640, -640}, {0, -960}};
  int s = 5;
  for (int volley = 0; volley < 4; ++volley) {
    const int sign = volley % 2 == 0 ? 1 : -1;
    for (int i = 0; i < 11; ++i) {
      const int wait = (i == 10 && volley < 3) ? 60 : 3;
      St(31, s++, OP_FIRE_AT_PLAYER, wait, sign * offsets[i][0], offsets[i][1]);
    }
  }
  FlyTo(31, s++, 200, 1280, 960, 500, 6);  // step 49
  EndAfterWait(31, s);
}

void Script32() {
  St(32, 0, OP_PLAY_SCRIPT_SOUND, 0);
  Stop(32, 1, 64);
  St(32, 3, OP_FIRE_AT_PLAYER, 60, 0, 0);
  St(32, 4, OP_FIRE_AT_PLAYER, 60, 0, 0);
  St(32, 5, OP_FIRE_AT_PLAYER, 0, 0, 0);
  FlyTo(32, 6, 600, 1280, 960, 0, 2);
  EndAfterWait(32, 7);
  // 90: straight down, approaching, for ever.
  Motion(32, 90, 0, 180, 180);
  St(32, 91, OP_SET_DEPTH_SPEED, 9999, -4);
  Jump(32, 92, 32, 90);
}

void Script33() {
  const int corners[4][2] = {{-1600, -800}, {4800, -800}, {4800, 1600}, {-1600, 1600}};
  for (int e = 0; e < 4; ++e) {
    const int s = e * 10;
    St(33, s, OP_PLAY_SCRIPT_SOUND, 0);
    St(33, s + 1, OP_FLY_TO_POINT, 0, corners[e][0], corners[e][1], 200, 8);
    St(33, s + 2, OP_SET_WAIT_CONDITION, 999, 11, 200);
    St(33, s + 3, OP_SET_DEPTH_SPEED, 30, 0);
    St(33, s + 4, OP_JUMP, 0, 33, 90);
  }
  St(33, 90, OP_FIRE_AT_PLAYER, 0, 0, 0);
  St(33, 91, OP_SET_DEPTH_SPEED, 60, 2);
  St(33, 92, OP_FIRE_AT_PLAYER, 60, 0, 0);
  St(33, 93, OP_FIRE_AT_PLAYER, 60, 0, 0);
  St(33, 94, OP_SET_DEPTH_SPEED, 60, 8);
  St(33, 95, OP_DELAY, 0, 0);
}

void Script34() {
  for (int e = 0; e < 2; ++e) {
    const int s = e * 10;
    St(34, s, OP_PLAY_SCRIPT_SOUND, 0);
    FlyTo(34, s + 1, 0, 1280, 1600, 200, 6);
    WaitFor(34, s + 2, WAIT_Z_LE, 200);
    St(34, s + 3, OP_SET_DEPTH_SPEED, 0, 0);
    MotionUpright(34, s + 4, 180, 270, 80, e == 0 ? 2 : -2);
    St(34, s + 5, OP_SET_DEPTH_SPEED, 150, -8);
    EndAfterWait(34, s + 6);
  }
  for (int e = 0; e < 2; ++e) {
    const int s = 20 + e * 10;
    St(34, s, OP_PLAY_SCRIPT_SOUND, 0);
    St(34, s + 1, OP_SET_DEPTH_SPEED, 0, 4);
    St(34, s + 2, OP_ARM_FIRE, 0, 60, OBJ_BULLET_2, 0, 0);
    Motion(34, s + 3, 180, e == 0 ? 270 : 90, 100, e == 0 ? 2 : -2);
    EndAfterWait(34, s + 4);
  }
}

// Rectangle flyers.
void Script35() {
  enum { UP = 0, RIGHT = 90, DOWN = 180, LEFT = 270 };
  struct Entry { int x, y; int legs[4]; };
  const Entry entries[8] = {
      {-1600, -800, {RIGHT, DOWN, LEFT, UP}}, {4800, -800, {DOWN, LEFT, UP, RIGHT}},
      {4800, 1600, {LEFT, UP, RIGHT, DOWN}},  {-1600, 1600, {UP, RIGHT, DOWN, LEFT}},
      {-1600, -800, {DOWN, RIGHT, UP, LEFT}}, {4800, -800, {LEFT, DOWN, RIGHT, UP}},
      {4800, 1600, {UP, LEFT, DOWN, RIGHT}},  {-1600, 1600, {RIGHT, UP, LEFT, DOWN}}};
  for (int e = 0; e < 8; ++e) {
    int s = e * 12;
    const Entry& en = entries[e];
    St(35, s++, OP_PLAY_SCRIPT_SOUND, 0);
    FlyTo(35, s++, 0, en.x, en.y, 120, 8);
    WaitFor(35, s++, WAIT_Z_LE, 140);
    St(35, s++, OP_SET_DEPTH_SPEED, 0, 0);
    for (int leg : en.legs) {
      const bool horizontal = leg == LEFT || leg == RIGHT;
      MotionUpright(35, s++, horizontal ? 80 : 30, leg, 80);
    }
    St(35, s++, OP_ARM_FIRE, 0, -1, 0, 0, 0);
    FlyTo(35, s++, 200, 1280, -40000, 1000, 6);
    EndAfterWait(35, s);
  }
}

// The zig-zag approach of the stage-9 boss: one approach, a pause on the
// given state, the way back out.
void Script36() {
  const int in[4][3] = {{-18400, -9600, 600}, {12000, -1600, 400}, {-5600, -4800, 200},
                        {1280, 960, 100}};
  const int out[4][3] = {{5600, -4800, 200}, {-12000, -1600, 400}, {18400, -9600, 600},
                         {1280, 960, 800}};
  int s = 0;
  auto approach = [&s, &in]() {
    for (int i = 0; i < 4; ++i) {
      FlyTo(36, s++, 0, in[i][0], in[i][1], in[i][2], 4);
      WaitFor(36, s++, i == 3 ? WAIT_Z_LE_CLAMP : WAIT_Z_LE, in[i][2]);
    }
  };
  auto pause = [&s](int stateAfter) {
    Stop(36, s, 0);
    s += 2;
    St(36, s++, OP_SET_GUARD, 0, GUARD_NONE, 0);
    St(36, s++, OP_SET_COUNTERS, 0, -99, 0);
    St(36, s++, OP_SET_STATE, 0, 1, -1, -1);
    St(36, s++, OP_SET_ANIMATION, 120, 0, 1, 1, 0, 1);
    St(36, s++, OP_SET_ANIMATION, 0, 0, 3, 4, 0, 1);
    St(36, s++, OP_SET_GUARD, 0, GUARD_BOUNCE_BLINK, 0);
    St(36, s++, OP_SET_STATE, 0, stateAfter, -1, -1);
  };
  auto leave = [&s, &out]() {
    for (int i = 0; i < 4; ++i) {
      FlyTo(36, s++, 0, out[i][0], out[i][1], out[i][2], 4);
      WaitFor(36, s++, WAIT_Z_GE, out[i][2]);
    }
  };
  approach();
  pause(0);
  leave();
  Jump(36, s, 36, 0);  // step 25
  // Steps 26-70: a further approach ending with state 2 and a departure.
  s = 26;
  approach();
  pause(0);
  leave();
  approach();
  pause(2);
  FlyTo(36, s++, 0, 1280, -8000, 800, 4);
  WaitFor(36, s++, WAIT_Z_GE, 800);
  EndAfterWait(36, s);  // step 70
}

// Boss 8's dashes.
void Script37() {
  St(37, 0, OP_SET_POSITION, 0, 1280, -480, 200);
  int s = 1;
  auto dash = [&s](bool mirror, int heading) {
    if (mirror) St(37, s++, OP_MIRROR, 0);
    Motion(37, s++, 0, heading, 160);
    St(37, s++, OP_SET_STEERING, 30, -2, 0, 0, 1, 0, 6, -2, 0, 0);
  };
  struct D { bool m; int h; };
  const D first[10] = {{true, 150}, {false, 30},  {true, 30},  {true, 90},  {false, 150},
                       {true, 150}, {false, 90},  {true, 30},  {true, 30},  {false, 150}};
  const D second[10] = {{false, 30}, {false, 150}, {false, 90}, {true, 30}, {false, 150},
                        {true, 150}, {true, 90},   {true, 30},  {true, 30}, {false, 150}};
  for (const D& d : first) dash(d.m, d.h);
  St(37, s++, OP_SET_POSITION, 0, 1280, -480, 200);
  for (const D& d : second) dash(d.m, d.h);
  St(37, s++, OP_SET_POSITION, 0, 1280, -480, 200);
  Jump(37, s, 37, 1);  // step 54
}

// Eight ways out.
void Script38() {
  for (int e = 0; e < 8; ++e) {
    const int s = e * 5;
    WaitFor(38, s, WAIT_Z_LE, 100);
    Motion(38, s + 1, 300, e * 45, 80);
    EndAfterWait(38, s + 2);
  }
}

// Boss 8.
void Script39() {
  BossEntrance(39, 0, 44, 44, 1280, -480, 200, 1);
  Motion(39, 12, 360, 0, 36, 1);
  Motion(39, 13, 360, 0, 36, -1);
  Jump(39, 14, 39, 12);
  // 20: far circles, approaching and receding in turn. Entries 20, 30 and
  // 50 fly in at depth speed 4 and circle at speed 36 as entry 0 does: this
  // table's choice.
  St(39, 20, OP_SET_GUARD, 0, GUARD_BOUNCE_BLINK, 0);
  FlyTo(39, 21, 0, 1280, -480, 780, 4);
  WaitFor(39, 22, WAIT_Z_GE, 780);
  St(39, 23, OP_SET_DEPTH_SPEED, 0, 0);
  Motion(39, 24, 0, 270, 36, 1);
  St(39, 25, OP_SET_DEPTH_SPEED, 360, -2);
  Motion(39, 26, 0, 270, 36, 1);
  St(39, 27, OP_SET_DEPTH_SPEED, 360, 2);
  Jump(39, 28, 39, 24);
  // 30: the boss entrance with shorter pauses, then state 6.
  FlyTo(39, 30, 0, 1280, 960, 44, 4);
  WaitFor(39, 31, WAIT_Z_LE_CLAMP, 44);
  FlyTo(39, 32, 0, 1280, 960, 44, 4);
  WaitFor(39, 33, WAIT_Z_GE_CLAMP, 44);
  Stop(39, 34, 60);
  FlyTo(39, 36, 0, 1280, -480, 200, 4);
  WaitFor(39, 37, WAIT_Z_GE_CLAMP, 200);
  Stop(39, 38, 60);
  St(39, 40, OP_SET_STATE, 0, 6, -1, -1);
  St(39, 41, OP_SET_GUARD, 0, GUARD_NONE, 0);
  Motion(39, 42, 360, 0, 36, -1);
  Motion(39, 43, 360, 0, 36, 1);
  Jump(39, 44, 39, 42);
  // 50: to depth 100 and back, then the dashes of script 37.
  St(39, 50, OP_SET_GUARD, 0, GUARD_BOUNCE_BLINK, 0);
  FlyTo(39, 51, 0, 1280, 960, 100, 4);
  WaitFor(39, 52, WAIT_Z_LE_CLAMP, 100);
  FlyTo(39, 53, 0, 1280, 960, 100, 4);
  WaitFor(39, 54, WAIT_Z_GE_CLAMP, 100);
  FlyTo(39, 55, 0, 1280, -480, 200, 4);
  WaitFor(39, 56, WAIT_Z_GE, 200);
  Stop(39, 57, 10);
  St(39, 59, OP_SET_GUARD, 0, GUARD_NONE, 0);
  St(39, 60, OP_SET_ANIMATION, 0, 0, 4, 4, 4, 1);
  Jump(39, 61, 37, 0);
}

}  // namespace

void BuildMoveScripts0To39() {
  Script0();
  Script1();
  Script2();
  Script3();
  Script4();
  Script5();
  Script6();
  Script7();
  Script8();
  Script9();
  Script10();
  Script11();
  Script12();
  Script13();
  Script14();
  Script15();
  Script16();
  Script17();
  Script18();
  Script19();
  Script20();
  Script21();
  Script22();
  Script23();
  Script24();
  Script25();
  Script26();
  Script27();
  Script28();
  Script29();
  Script30();
  Script31();
  Script32();
  Script33();
  Script34();
  Script35();
  Script36();
  Script37();
  Script38();
  Script39();
}
