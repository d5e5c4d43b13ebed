// Movement scripts 40-79: the enemies of the later stages, the paths of the
// bosses 1 to 7, their minions and bullets, and the scripted player forms of
// the bonus stages. Written once at start-up, script after script and step
// after step; operands a step does not use are 0.
#include "actors/move_scripts.h"
#include "core/sound.h"

namespace {

int sScript = 0;  // the script the rows below write into

void S(int step, int opcode, int wait, int a2 = 0, int a3 = 0, int a4 = 0, int a5 = 0,
       int a6 = 0, int a7 = 0, int a8 = 0, int a9 = 0, int a10 = 0) {
  SetMoveStep(sScript, step, opcode, wait, a2, a3, a4, a5, a6, a7, a8, a9, a10);
}

// Shorthands for the rows that recur in nearly every script.
void Motion(int step, int wait, int heading, int speed, int turn, int spriteAngle = -1,
            int spin = 0) {
  S(step, OP_SET_MOTION, wait, heading, speed, turn, spriteAngle, spin);
}
void Stop(int step, int wait) { Motion(step, wait, 0, 0, 0); }
void Depth(int step, int wait, int v) { S(step, OP_SET_DEPTH_SPEED, wait, v); }
void FlyTo(int step, int wait, int x, int y, int z, int v) {
  S(step, OP_FLY_TO_POINT, wait, x, y, z, v);
}
void WaitFor(int step, int kind, int value) { S(step, OP_SET_WAIT_CONDITION, 999, kind, value); }
void Fire(int step, int wait) { S(step, OP_FIRE_AT_PLAYER, wait, 0, 0); }
void Sound(int step) { S(step, OP_PLAY_SCRIPT_SOUND, 0); }
void Delay(int step) { S(step, OP_DELAY, 0, 0); }
void Jump(int step, int script, int target) { S(step, OP_JUMP, 0, script, target); }
void Guard(int step, int wait, int guard) { S(step, OP_SET_GUARD, wait, guard, 0); }
void State(int step, int wait, int state) { S(step, OP_SET_STATE, wait, state, -1, -1); }
// Heading steering toward target by stepSize every frame; the other channels kept.
void SteerHeading(int step, int wait, int target, int stepSize) {
  S(step, OP_SET_STEERING, wait, 1, target, stepSize, -2, 0, 0, -2, 0, 0);
}
// Speed steering toward target by stepSize every frame; the other channels kept.
void SteerSpeed(int step, int wait, int target, int stepSize) {
  S(step, OP_SET_STEERING, wait, -2, 0, 0, 1, target, stepSize, -2, 0, 0);
}
void Anim(int step, int wait, int frames, int period, int firstFrame) {
  S(step, OP_SET_ANIMATION, wait, 0, frames, period, firstFrame, 1);
}

// First half of a boss entrance: onto the field centre at depth 44 and back
// onto it (4 steps).
void EntranceFirstHalf(int first) {
  FlyTo(first + 0, 0, 1280, 960, 44, 4);
  WaitFor(first + 1, WAIT_Z_LE_CLAMP, 44);
  FlyTo(first + 2, 0, 1280, 960, 44, 4);
  WaitFor(first + 3, WAIT_Z_GE_CLAMP, 44);
}

// The whole boss entrance (12 steps): the first half, 120 frames still, to
// the attack position, 60 frames still, the state step (first + 10) and the
// guard step (first + 11), which holds for 999 frames.
void BossEntrance(int first, int x, int y, int z, int state, int guard) {
  EntranceFirstHalf(first);
  Stop(first + 4, 0);
  Depth(first + 5, 120, 0);
  FlyTo(first + 6, 0, x, y, z, 4);
  WaitFor(first + 7, WAIT_Z_GE_CLAMP, z);
  Stop(first + 8, 0);
  Depth(first + 9, 60, 0);
  State(first + 10, 0, state);
  Guard(first + 11, 999, guard);
}

// Two half swings of a pendulum (3 steps): the speed steered down to 0, the
// heading flipped at the stop, the speed steered back up to topSpeed.
void SwingPair(int first, int topSpeed, int stepSize, int flippedHeading) {
  const int frames = topSpeed / stepSize;
  SteerSpeed(first + 0, frames, 0, stepSize);
  Motion(first + 1, 0, flippedHeading, 0, 0);
  SteerSpeed(first + 2, frames, topSpeed, stepSize);
}

// ---------------------------------------------------------------- 40-49

void Script40() {
  // Entries 0, 20: up, three shots, down. Entries 40, 60: sideways, three
  // shots, up, three more.
  for (int e = 0; e < 4; ++e) {
    const int first = e * 20;
    const bool left = (e == 0 || e == 2);  // the entries that start at x 0
    Sound(first);
    FlyTo(first + 1, 0, left ? 0 : 2560, 1760, 160, 8);
    WaitFor(first + 2, WAIT_Z_GE, 160);
    Depth(first + 3, 10, 0);
    int s = first + 4;
    if (e < 2) {
      Motion(s++, 0, 0, 60, 0, 0, 0);
      for (int i = 0; i < 3; ++i) Fire(s++, 20);
      Motion(s++, 60, 180, 60, 0);
    } else {
      Motion(s++, 0, e == 2 ? 90 : 270, 60, 0, 0, 0);
      for (int i = 0; i < 3; ++i) Fire(s++, 20);
      Motion(s++, 0, 0, 60, 0);
      for (int i = 0; i < 3; ++i) Fire(s++, 20);
    }
    FlyTo(s++, 200, left ? -8000 : 5440, 0, 1000, 6);
    Delay(s);
  }
}

void Script41() {
  static const int kTargets[4][3] = {{140, 140, 140}, {220, 220, 220}, {0, 90, 0}, {0, 270, 0}};
  for (int e = 0; e < 4; ++e) {
    const int first = e * 20;
    const bool left = (e == 0 || e == 2);
    Sound(first);
    FlyTo(first + 1, 0, left ? 80 : 2480, 1760, 160, 8);
    WaitFor(first + 2, WAIT_Z_LE, 160);
    Depth(first + 3, 0, 0);
    Motion(first + 4, 0, left ? 40 : 320, 60, 0, 0, 0);
    SteerHeading(first + 5, 30, kTargets[e][0], 1);
    Fire(first + 6, 0);
    SteerHeading(first + 7, 30, kTargets[e][1], 1);
    Fire(first + 8, 0);
    SteerHeading(first + 9, 30, kTargets[e][2], 1);
    FlyTo(first + 10, 200, left ? -8000 : 5440, 0, 1000, 6);
    Delay(first + 11);
  }
}

void Script42() {
  // Twelve entries: sound, heading at speed 50, jump to a swerve.
  static const int kEntries[12][3] = {  // entry, heading, swerve
      {0, 0, 70},   {3, 0, 80},   {6, 315, 70},  {9, 315, 80},  {12, 45, 70},  {15, 45, 80},
      {20, 0, 75},  {23, 0, 85},  {26, 315, 75}, {29, 315, 85}, {32, 45, 75},  {35, 45, 85}};
  for (const auto& e : kEntries) {
    Sound(e[0]);
    Motion(e[0] + 1, 0, e[1], 50, 0);
    Jump(e[0] + 2, 42, e[2]);
  }
  // Swerves: two heading-steering legs, state 2, sideways at speed 40.
  static const int kSwerves[4][6] = {  // first step, target, frames, target, frames, heading
      {70, 90, 30, 270, 40, 270},
      {75, 90, 30, 270, 40, 90},
      {80, 60, 40, 300, 40, 270},
      {85, 300, 40, 60, 40, 90}};
  for (const auto& w : kSwerves) {
    SteerHeading(w[0], w[2], w[1], 1);
    SteerHeading(w[0] + 1, w[4], w[3], 1);
    State(w[0] + 2, 1, 2);
    Motion(w[0] + 3, 60, w[5], 40, 0);
    Jump(w[0] + 4, 42, 90);
  }
  Fire(90, 20);
  Fire(91, 20);
  Fire(92, 20);
  FlyTo(93, 150, 1280, 960, 1000, 8);
  Delay(94);
}

void Script43() {
  // Entry 0: boss entrance; guard 1 and state 1 again every 999 frames.
  BossEntrance(0, 1280, -800, 200, 1, 1);
  Jump(12, 43, 10);
  // Entry 20: patrol down and up.
  Motion(20, 100, 180, 16, 0);
  Motion(21, 100, 0, 16, 0);
  Jump(22, 43, 20);
  // Entry 23: back to depth 202, vulnerable, patrol. (Entries 23 and 30
  // fly back at depth speed 4: this table's choice.)
  FlyTo(23, 0, 1280, -800, 202, 4);
  WaitFor(24, WAIT_Z_GE, 202);
  Guard(25, 0, 0);
  Stop(26, 0);
  Depth(27, 0, 0);
  Jump(28, 43, 20);
  // Entry 30: back to depth 200, shots bounce, state 4, patrol.
  FlyTo(30, 0, 1280, -800, 200, 4);
  WaitFor(31, WAIT_Z_GE, 200);
  Guard(32, 0, 1);
  Stop(33, 0);
  Depth(34, 0, 0);
  State(35, 0, 4);
  Jump(36, 43, 20);
  // Entries 40, 55, 70, 85: the lunges.
  static const int kLunges[4][3] = {{40, 4, 170}, {55, 8, 190}, {70, 12, 90}, {85, 16, 270}};
  for (const auto& l : kLunges) {
    const int f = l[0];
    Guard(f, 0, 0);
    WaitFor(f + 1, WAIT_Z_LE_CLAMP, 40);
    Stop(f + 2, 0);
    S(f + 3, OP_SET_ANIMATION, 0, 0, 4, 0, l[1], 1);
    S(f + 4, OP_SET_COUNTERS, 0, -99, 10);
    S(f + 5, OP_PLAY_SOUND, 0, SE_SWING, 0);
    Depth(f + 6, 10, 0);
    Motion(f + 7, 0, l[2], 150, 0);
    SteerSpeed(f + 8, 40, 0, 6);
    Motion(f + 9, 0, 0, 0, 0, 0, 0);
    Jump(f + 10, 43, 30);
  }
}

void Script44() {
  // Nine entries toward a 3 x 3 grid of points, then step 90.
  static const int kX[3] = {0, 1280, 2560};
  static const int kY[3] = {1440, 1680, 1920};
  for (int k = 0; k < 9; ++k) {
    const int first = k * 5;
    FlyTo(first, 0, kX[k % 3], kY[k / 3], 0, 4);
    WaitFor(first + 1, WAIT_Z_LE, 100);
    Jump(first + 2, 44, 90);
  }
  Guard(90, 0, 0);
  Depth(91, 0, 0);
  Stop(92, 240);
  S(93, OP_ARM_FIRE, 0, -1, 110, 0, 0);  // fire off; the bullet type is this table's choice
  Motion(94, 100, 0, 100, 0);
  Delay(95);
}

void Script45() {
  // Entry 0: boss entrance with state 2; guard 0 and state 2 every 999 frames.
  BossEntrance(0, 1280, -1600, 200, 2, 0);
  Jump(12, 45, 10);
  // Entry 20: a pentagram of dashes.
  static const int kHeadings[5] = {198, 54, 270, 126, 342};
  for (int i = 0; i < 5; ++i) {
    const int f = 20 + i * 4;
    Motion(f, 0, kHeadings[i], 220, 0);
    SteerSpeed(f + 1, 50, 0, 6);
    Motion(f + 2, 12, -1, 0, 0, 0, 30);
    Motion(f + 3, 60, 0, 0, 0, 0, 0);
  }
  Jump(40, 45, 20);
}

void Script46() {
  FlyTo(0, 0, 1280, 960, 0, 4);
  WaitFor(1, WAIT_Z_LE_CLAMP, 80);
  Depth(2, 0, 0);
  Stop(3, 80);
  State(4, 0, 1);
  Guard(5, 0, 0);
  Motion(6, 0, 270, 16, 1);
  Depth(7, 100, 2);
  Depth(8, 100, 0);
  Depth(9, 100, -2);
  Depth(10, 100, 0);
  Jump(11, 46, 7);
}

void Script47() {
  // Entries 0 and 40: seven dashes in the middle of the field.
  struct Visit {
    int first, state;
    int headings[7];
    int speeds[7];
  };
  static const Visit kVisits[2] = {
      {0, 10, {90, 270, 90, 270, 90, 270, 90}, {170, 260, 260, 260, 260, 260, 260}},
      {40, 20, {70, 250, 290, 110, 70, 250, 290}, {170, 170, 170, 170, 170, 170, 170}}};
  for (const Visit& v : kVisits) {
    const int f = v.first;
    Sound(f);
    FlyTo(f + 1, 0, 1280, 960, 160, 8);
    WaitFor(f + 2, WAIT_Z_LE_CLAMP, 160);
    Depth(f + 3, 0, 0);
    Guard(f + 4, 0, 0);
    State(f + 5, 0, v.state);
    Motion(f + 6, 30, 0, 0, 0, 0, 0);
    for (int i = 0; i < 7; ++i) {
      Motion(f + 7 + i * 2, 0, v.headings[i], v.speeds[i], 0);
      SteerSpeed(f + 8 + i * 2, 100, 0, 6);
    }
    State(f + 21, 0, 99);
    FlyTo(f + 22, 200, 1280, 1200, 1000, 6);
    Delay(f + 23);
  }
  // Entry 90: leave.
  FlyTo(90, 200, 1280, 1200, 1000, 6);
  Delay(91);
}

void Script48() {
  S(0, OP_PLAY_SCRIPT_SOUND, 0);
  S(1, OP_FLY_TO_POINT, 0, 1280, 1920, 0, 4);
  S(2, OP_SET_WAIT_CONDITION, 999, 10, 120);
  S(3, OP_REVERSE, 0);
  S(4, OP_FIRE_AT_PLAYER, 999, 0, 0);
  S(5, OP_DELAY, 0);
}

// The last leg of a landing of script 49 (7 steps): toward (1280, y, 0) at
// depth speed 2; state 1 at depth <= 90; at depth <= 40 depth speed 0 and a
// stop, held, passing the state step again every 999 frames.
void LandOnPlane(int first, int y) {
  FlyTo(first, 0, 1280, y, 0, 2);
  WaitFor(first + 1, WAIT_Z_LE, 90);
  State(first + 2, 0, 1);
  WaitFor(first + 3, WAIT_Z_LE, 40);
  Depth(first + 4, 0, 0);
  Stop(first + 5, 999);
  Jump(first + 6, sScript, first + 2);
}

void Script49() {
  // Entry 0: the free-flight form flies in circling, lands on the plane.
  FlyTo(0, 0, 1280, 1920, 0, 4);
  Motion(1, 0, 270, 16, 3);
  WaitFor(2, WAIT_Z_LE, 200);
  Stop(3, 0);
  LandOnPlane(4, 1920);  // steps 4-10
  // Entry 50: departure, for ever.
  FlyTo(50, 60, 0, 1120, 200, 2);
  FlyTo(51, 60, 2560, 1920, 400, 2);
  FlyTo(52, 999, 1280, 1920, 2000, 4);
  Jump(53, 49, 50);
  // Entry 60: as entry 0 on y 1632, without the circling (and so without
  // the stop that ends it).
  FlyTo(60, 0, 1280, 1632, 0, 4);
  WaitFor(61, WAIT_Z_LE, 200);
  LandOnPlane(62, 1632);  // steps 62-68
  // Entry 70: the vehicle's landing at the end of the final stage.
  FlyTo(70, 0, -1280, 1632, 0, 2);
  WaitFor(71, WAIT_Z_LE, 200);
  FlyTo(72, 0, 2400, 1632, 0, 1);
  WaitFor(73, WAIT_Z_LE, 80);
  State(74, 0, 50);
  WaitFor(75, WAIT_Z_LE, 40);
  Depth(76, 0, 0);
  Stop(77, 9999);  // hold
  Jump(78, 49, 77);
  // Entry 80: the vehicle's departure, then entry 90.
  FlyTo(80, 60, -2400, 1632, 200, 1);
  FlyTo(81, 60, 4960, 1632, 400, 1);
  FlyTo(82, 999, 1280, 1632, 2000, 2);
  Jump(83, 49, 90);
  // Entry 90: departure, for ever.
  FlyTo(90, 60, 0, 1632, 200, 2);
  FlyTo(91, 60, 2560, 1632, 400, 2);
  FlyTo(92, 999, 1280, 1632, 2000, 4);
  Jump(93, 49, 90);
}

// ---------------------------------------------------------------- 50-59

void Script50() {
  // Entries 0 and 10: slide at depth 400, heading kept.
  for (int e = 0; e < 2; ++e) {
    const int f = e * 10;
    const int heading = e == 0 ? 90 : 270;
    Depth(f, 0, 0);
    Stop(f + 1, 0);
    WaitFor(f + 2, WAIT_Z_LE, 400);
    Motion(f + 3, 42, heading, 32, 0);
    Motion(f + 4, 999, heading, 0, 0);
    Delay(f + 5);
  }
  // Entry 20: facing right, standing.
  Depth(20, 0, 0);
  Motion(21, 999, 90, 0, 0);
  Delay(22);
  // Entries 30, 40 (at depth 600) and 50, 60 (at depth 400).
  static const int kSlides[4][3] = {{30, 600, 90}, {40, 600, 270}, {50, 400, 90}, {60, 400, 270}};
  for (const auto& d : kSlides) {
    const int f = d[0];
    Depth(f, 0, 0);
    Stop(f + 1, 0);
    WaitFor(f + 2, WAIT_Z_LE, d[1]);
    Motion(f + 3, 29, d[2], 32, 0);
    S(f + 4, OP_PLAY_SOUND, 0, SE_BOSU18_B, 0);
    Stop(f + 5, 999);
    Delay(f + 6);
  }
}

void Script51() {
  // Entry 0: homing.
  S(0, OP_TURN_TOWARD_PLAYER, 4, 6);
  Jump(1, 51, 0);
  // Entry 10: stop, end.
  Depth(10, 0, 0);
  Stop(11, 10);
  Delay(12);
  // Entry 50: hang on the player's plane, fade out.
  WaitFor(50, WAIT_Z_LE_CLAMP, 44);
  Depth(51, 0, 0);
  Stop(52, 300);
  S(53, OP_SET_FADE, 32, 255, 0, 8, 1);
  Delay(54);
}

void Script52() {
  // Entry 0: up.
  WaitFor(0, WAIT_Z_LE_CLAMP, 40);
  Depth(1, 0, 0);
  Motion(2, 180, 0, 20, 0);
  Delay(3);
  // Entries 10-60: sideways or up.
  static const int kMoves[6][4] = {  // entry, heading, speed, frames
      {10, 270, 8, 340}, {20, 270, 16, 170}, {30, 90, 8, 340},
      {40, 90, 16, 170}, {50, 0, 8, 250},    {60, 0, 16, 140}};
  for (const auto& m : kMoves) {
    WaitFor(m[0], WAIT_Z_LE, 40);
    Depth(m[0] + 1, 0, 0);
    Motion(m[0] + 2, m[3], m[1], m[2], 0);
    Delay(m[0] + 3);
  }
  // Entry 70: back to the saved position, stand.
  WaitFor(70, WAIT_Z_LE, 40);
  Depth(71, 0, 0);
  S(72, OP_RESTORE_POSITION, 0);
  Stop(73, 600);
  Delay(74);
  // Entries 80 and 90: a side step, then on with the saved motion.
  for (int e = 0; e < 2; ++e) {
    const int f = 80 + e * 10;
    WaitFor(f, WAIT_Z_LE, 100);
    S(f + 1, OP_SAVE_MOTION, 0);
    Depth(f + 2, 0, 0);
    Motion(f + 3, 60, e == 0 ? 90 : 270, 20, 0);
    S(f + 4, OP_RESTORE_MOTION, 0);
    Stop(f + 5, 400);
    Delay(f + 6);
  }
}

void Script53() {
  // Entry 0: guard 2, boss entrance with state 2; guard 0 and state 2 every 999 frames.
  Guard(0, 0, 2);
  BossEntrance(1, 1280, -2400, 400, 2, 0);
  Jump(13, 53, 11);
  // Entry 20: circling while bobbing between depths 200 and 600.
  Motion(20, 0, 90, 40, 1);
  Depth(21, 0, 2);
  WaitFor(22, WAIT_Z_GE_CLAMP, 600);
  Depth(23, 0, -2);
  WaitFor(24, WAIT_Z_LE_CLAMP, 200);
  Jump(25, 53, 21);
}

void Script54() {
  // Entry 0: a pendulum at speed 360, for ever. Two half swings per
  // steering step on the way in and out, as script 9 has: this table's
  // choice.
  Sound(0);
  Motion(1, 0, 90, 360, 0);
  int s = 2;
  int heading = 90;
  auto pair = [&](int top, int stepSize) {
    heading = heading == 90 ? 270 : 90;
    SwingPair(s, top, stepSize, heading);
    s += 3;
  };
  Depth(s++, 0, -2);
  pair(360, 6);
  pair(360, 8);
  pair(360, 10);
  Depth(s++, 0, 0);
  for (int i = 0; i < 4; ++i) pair(360, 10);
  Depth(s++, 0, 2);
  pair(360, 10);
  pair(360, 8);
  pair(360, 6);
  Jump(s, 54, 2);  // step 35
  // Entry 36: one cycle at speed 480, then entry 0's loop.
  s = 36;
  heading = 90;
  Sound(s++);
  Motion(s++, 0, 90, 480, 0);
  Depth(s++, 0, -2);
  pair(480, 8);
  pair(480, 10);
  pair(480, 12);
  Depth(s++, 0, 2);
  pair(480, 12);
  pair(480, 10);
  pair(480, 8);
  Jump(s, 54, 1);  // step 58: back to speed 360 first
}

void Script55() {
  static const int kX[3] = {1280, -6720, 9280};
  for (int e = 0; e < 3; ++e) {
    const int f = e * 20;
    Sound(f);
    FlyTo(f + 1, 0, 1280, 1920, 0, 8);
    WaitFor(f + 2, WAIT_Z_LE, 20);
    Depth(f + 3, 0, 0);
    Stop(f + 4, 60);
    FlyTo(f + 5, 120, kX[e], -4000, 1000, 2);
    Fire(f + 6, 0);
    FlyTo(f + 7, 320, kX[e], -4000, 1000, 6);
    Delay(f + 8);
  }
}

void Script56() {
  Sound(0);
  FlyTo(1, 0, -1200, 1200, 160, 8);
  WaitFor(2, WAIT_Z_LE_CLAMP, 160);
  Depth(3, 0, 0);
  Stop(4, 30);
  int s = 5;
  for (int cycle = 0; cycle < 2; ++cycle) {
    Motion(s++, 0, 60, 260, 0);
    SteerSpeed(s++, 0, 0, 6);
    Fire(s++, 10);
    Fire(s++, 10);
    Fire(s++, 100);
    S(s++, OP_MIRROR, 0);
    Motion(s++, 0, 180, 190, 0);
    SteerSpeed(s++, 0, 0, 6);
    Fire(s++, 10);
    Fire(s++, 10);
    Fire(s++, 100);
  }
  FlyTo(s++, 200, 2560, 1200, 0, 4);  // step 27
  Delay(s);
}

void Script57() {
  // Entries 0 and 20: sideways, a U-turn downward with a shot, away.
  for (int e = 0; e < 2; ++e) {
    const int f = e * 20;
    const int side = e == 0 ? 90 : 270;
    const int turn = e == 0 ? 3 : -3;
    Sound(f);
    Motion(f + 1, 60, side, 80, 0);
    Motion(f + 2, 30, side, 80, turn);
    Motion(f + 3, 0, 180, 80, turn);
    Fire(f + 4, 30);
    Motion(f + 5, 180, e == 0 ? 270 : 90, 80, 0);
    Delay(f + 6);
  }
  // Entries 40 and 60: sideways, a shot, a slow turn, away.
  for (int e = 0; e < 2; ++e) {
    const int f = 40 + e * 20;
    const int side = e == 0 ? 90 : 270;
    Sound(f);
    Motion(f + 1, 60, side, 80, 0);
    Fire(f + 2, 0);
    Motion(f + 3, 50, side, 80, e == 0 ? -1 : 1);
    Motion(f + 4, 180, e == 0 ? 40 : 320, 80, 0);
    Delay(f + 5);
  }
}

void Script58() {
  static const int kMoves[3][2] = {{0, 20}, {120, 80}, {240, 80}};  // heading, speed
  for (int e = 0; e < 3; ++e) {
    const int f = e * 30;
    Sound(f);
    FlyTo(f + 1, 0, 1280, 1600, 0, 8);
    WaitFor(f + 2, WAIT_Z_LE, 100);
    Stop(f + 3, 0);
    Depth(f + 4, 0, 0);
    Motion(f + 5, 40, kMoves[e][0], kMoves[e][1], 0);
    Stop(f + 6, 20);
    int s = f + 7;
    for (int round = 0; round < 2; ++round) {
      Anim(s++, 8, 1, 10, 1);
      Anim(s++, 8, 1, 10, 2);
      Guard(s++, 0, 0);
      Anim(s++, 20, 1, 10, 3);
      Fire(s++, 20);
      Guard(s++, 0, 2);
      Anim(s++, 8, 1, 10, 2);
      Anim(s++, 8, 1, 10, 1);
      Anim(s++, round == 0 ? 60 : 30, 1, 10, 0);
    }
    Depth(s++, 130, 8);  // step f + 25
    Delay(s);
  }
}

void Script59() {
  // Step 0: rises into the distance and falls back toward the player.
  static const int kDepthSpeeds[9] = {6, 4, 2, 0, -2, -4, -6, -8, -10};
  for (int i = 0; i < 9; ++i) Depth(i, i == 8 ? 999 : 10, kDepthSpeeds[i]);
  // Entry 10: straight up at 80; entries 12-82: twelve headings at 10, 11, 12.
  Motion(10, 0, 0, 80, 0);
  Jump(11, 59, 0);
  for (int k = 0; k < 36; ++k) {
    const int f = 12 + k * 2;
    Motion(f, 0, (k % 12) * 30, 10 + k / 12, 0);
    Jump(f + 1, 59, 0);
  }
}

// ---------------------------------------------------------------- 60-69

void Script60() {
  // Entry 0: boss entrance; guard 0 and state 1 every 999 frames.
  BossEntrance(0, 1280, -5600, 400, 1, 0);
  Jump(12, 60, 10);
  // Entry 20: a triangle at speed 60.
  Motion(20, 120, 210, 60, 0);
  Motion(21, 120, 90, 60, 0);
  Motion(22, 119, 330, 60, 0);
  S(23, OP_SET_POSITION, 0, 1280, -5600, 400);
  Jump(24, 60, 20);
}

void Script61() {
  // Entry 0: a swoop, for ever.
  FlyTo(0, 0, 1280, 960, 780, 2);
  WaitFor(1, WAIT_Z_LE, 780);
  Depth(2, 0, -4);
  Motion(3, 30, 100, 120, -6);
  SteerHeading(4, 20, 220, 4);
  SteerHeading(5, 30, 290, 4);
  SteerHeading(6, 20, 100, 5);
  SteerHeading(7, 60, 130, 5);
  SteerHeading(8, 25, 350, 8);
  Depth(9, 0, 4);
  SteerHeading(10, 10, 180, 8);
  SteerHeading(11, 20, 100, 4);
  SteerHeading(12, 60, 80, 4);
  SteerHeading(13, 40, 270, 8);
  SteerHeading(14, 50, 160, 4);
  FlyTo(15, 0, 1280, 960, 780, 2);
  WaitFor(16, WAIT_Z_GE, 780);
  Jump(17, 61, 2);
  // Entries 30 and 60: zig-zags toward the player and back.
  static const int kSpeedsIn[6] = {300, 600, 600, 500, 400, 300};
  static const int kSpeedsOut[6] = {300, 400, 500, 600, 600, 300};
  for (int e = 0; e < 2; ++e) {
    const int f = 30 + e * 30;
    const int x = e == 0 ? 0 : 2560;
    const int y = e == 0 ? 1920 : -800;
    const int h1 = e == 0 ? 60 : 240;
    const int h2 = e == 0 ? 300 : 120;
    FlyTo(f, 0, x, y, 760, 2);
    WaitFor(f + 1, WAIT_Z_LE, 760);
    S(f + 2, OP_SET_POSITION, 0, x, y, 760);
    Depth(f + 3, 0, -4);
    for (int i = 0; i < 6; ++i) {
      Motion(f + 4 + i, 30, i % 2 == 0 ? h1 : h2, kSpeedsIn[i], i % 2 == 0 ? 2 : -2);
    }
    Depth(f + 10, 0, 4);
    for (int i = 0; i < 6; ++i) {
      Motion(f + 11 + i, 30, i % 2 == 0 ? h1 : h2, kSpeedsOut[i], i % 2 == 0 ? 2 : -2);
    }
    Jump(f + 17, 61, f + 2);
  }
}

void Script62() {
  // One pass: from 'first', toward (x1, y, 200), mirror, fire, toward
  // (x2, y, 120), mirror, fire, toward (x3, y, 0); 'mirrorFirst' starts with
  // a mirror, 'riseFirst'/'riseSecond' give the speeds of the up-and-down
  // moves while firing (0: stand 30 frames and fire 20, 20, 60 apart). The
  // 50 frames of the way down after the second point are this table's choice.
  struct Pass {
    int first;
    bool mirrorFirst;
    int x1, x2, x3;
    int rise1, rise2;
  };
  static const Pass kPasses[4] = {{0, false, 6680, -1000, 2560, 0, 0},
                                  {20, true, -4120, 3560, 0, 0, 0},
                                  {40, false, 6680, -1000, 2560, 100, 50},
                                  {70, true, -4120, 3560, 0, 100, 50}};
  for (const Pass& p : kPasses) {
    int s = p.first;
    if (p.mirrorFirst) S(s++, OP_MIRROR, 0);
    Sound(s++);
    for (int leg = 0; leg < 2; ++leg) {
      const int rise = leg == 0 ? p.rise1 : p.rise2;
      if (leg == 0) {
        FlyTo(s++, 0, p.x1, 1920, 200, 4);
        WaitFor(s++, WAIT_Z_LE, 200);
      } else {
        FlyTo(s++, 0, p.x2, 1920, 120, 2);
        WaitFor(s++, WAIT_Z_LE, 120);
      }
      S(s++, OP_MIRROR, 0);
      if (rise == 0) {
        Stop(s++, 0);
        Depth(s++, 30, 0);
        Fire(s++, 20);
        Fire(s++, 20);
        Fire(s++, 60);
      } else {
        Depth(s++, 0, 0);
        Motion(s++, 0, 0, rise, 0);
        Fire(s++, 20);
        Fire(s++, 20);
        Fire(s++, 10);
        Motion(s++, 50, 180, rise, 0);
      }
    }
    FlyTo(s++, 60, p.x3, 1920, 0, 4);
    Delay(s);  // entry 20's delay is step 39: it runs on into entry 40
  }
}

void Script63() {
  static const int kTargets[2][4] = {{180, 90, 0, 90}, {0, 270, 180, 270}};
  for (int e = 0; e < 2; ++e) {
    const int f = e * 20;
    Sound(f);
    Motion(f + 1, 30, e == 0 ? 90 : 270, 80, 0);
    int s = f + 2;
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 4; ++i) SteerHeading(s++, 30, kTargets[e][i], 3);
      if (round == 0) Fire(s++, 0);
    }
    Delay(s);
  }
}

void Script64() {
  struct Circle {
    int first, moveHeading, startHeading;
    int targets[4];
    int legFrames, afterShot;
    bool guard;
  };
  static const Circle kCircles[3] = {{0, 0, 90, {180, 270, 360, 90}, 60, 30, true},
                                     {30, 120, 210, {300, 30, 120, 210}, 30, 60, false},
                                     {60, 240, 330, {60, 150, 240, 330}, 90, 0, false}};
  for (const Circle& c : kCircles) {
    int s = c.first;
    Anim(s++, 60, 2, 4, 0);
    Anim(s++, 60, 2, 2, 0);
    Anim(s++, 0, 1, 0, 0);
    FlyTo(s++, 50, 1280, 0, 140, 2);
    Depth(s++, 30, 0);
    Motion(s++, 20, c.moveHeading, 80, 0);
    Stop(s++, 20);
    if (c.guard) Guard(s++, 0, 0);
    Motion(s++, 0, c.startHeading, 30, 0);
    const int loop = s;
    for (int i = 0; i < 4; ++i) {
      SteerHeading(s++, c.legFrames, c.targets[i], 1);
      Fire(s++, c.afterShot);
    }
    Jump(s, 64, loop);
  }
}

void Script65() {
  // Entry 0: boss 3 swings in, to depth 44, state 1 every 999 frames. The
  // depth speed turns to -2 after the first two half swings: this table's
  // choice.
  Sound(0);
  Depth(1, 0, -4);
  Motion(2, 0, 90, 400, 0);
  SwingPair(3, 400, 8, 270);
  Depth(6, 0, -2);
  SwingPair(7, 400, 16, 90);
  SwingPair(10, 400, 20, 270);
  SteerSpeed(13, 20, 0, 20);
  Stop(14, 0);
  Depth(15, 20, 0);
  FlyTo(16, 0, 1280, 960, 44, 2);
  WaitFor(17, WAIT_Z_LE_CLAMP, 44);
  Stop(18, 0);
  Depth(19, 60, 0);
  State(20, 999, 1);
  Jump(21, 65, 20);
  // Entry 30: a slow circle.
  Stop(30, 0);
  Depth(31, 120, 0);
  FlyTo(32, 50, 1280, 0, 140, 2);
  Depth(33, 30, 0);
  Motion(34, 20, 0, 80, 0);
  Stop(35, 20);
  Motion(36, 0, 90, 30, 0);
  SteerHeading(37, 90, 180, 1);
  SteerHeading(38, 90, 270, 1);
  SteerHeading(39, 90, 360, 1);
  SteerHeading(40, 90, 90, 1);
  Jump(41, 65, 37);
  // Entry 60: the circle while moving in depth.
  FlyTo(60, 0, 1280, 0, 200, 2);
  WaitFor(61, WAIT_Z_GE_CLAMP, 200);
  Stop(62, 0);
  Depth(63, 30, 0);
  Motion(64, 20, 0, 80, 0);
  Stop(65, 20);
  Guard(66, 0, 0);
  Motion(67, 0, 90, 30, 0);
  Depth(68, 0, 2);
  SteerHeading(69, 90, 180, 1);
  SteerHeading(70, 90, 270, 1);
  Depth(71, 0, -2);
  SteerHeading(72, 90, 360, 1);
  SteerHeading(73, 90, 90, 1);
  Jump(74, 65, 68);
  // Entry 80: the boss rush's arrival, state 3, then entry 60.
  Guard(80, 0, 2);
  EntranceFirstHalf(81);
  Stop(85, 0);
  Depth(86, 120, 0);
  State(87, 999, 3);
  Jump(88, 65, 60);
}

void Script66() {
  // Entry 0: a dive that pulls up.
  Sound(0);
  FlyTo(1, 0, 1280, 1600, 0, 8);
  WaitFor(2, WAIT_Z_LE, 200);
  Depth(3, 0, -6);
  S(4, OP_SET_STEERING, 10, 1, 0, 2, 1, 200, 3, -2, 0, 0);
  Depth(5, 10, -4);
  Depth(6, 699, -2);
  Delay(7);
  // Entries 20 and 40: toward a side, one shot.
  for (int e = 0; e < 2; ++e) {
    const int f = 20 + e * 20;
    Sound(f);
    FlyTo(f + 1, 50, e == 0 ? 0 : 2560, 1600, 0, 6);
    Fire(f + 2, 999);
    Delay(f + 3);
  }
  // Entry 50: 60 frames toward the point, one shot, then as entry 0.
  Sound(50);
  FlyTo(51, 60, 1280, 1600, 0, 8);
  Fire(52, 0);
  WaitFor(53, WAIT_Z_LE, 200);
  Depth(54, 0, -6);
  S(55, OP_SET_STEERING, 10, 1, 0, 2, 1, 200, 3, -2, 0, 0);
  Depth(56, 10, -4);
  Depth(57, 699, -2);
  Delay(58);
}

void Script67() {
  static const int kX[3] = {800, 1280, 1760};
  for (int e = 0; e < 3; ++e) {
    const int f = e * 20;
    Sound(f);
    FlyTo(f + 1, 0, kX[e], 1600, 0, 8);
    WaitFor(f + 2, WAIT_Z_LE, 200);
    Fire(f + 3, 0);
    Stop(f + 4, 0);
    Depth(f + 5, 20, -6);
    Depth(f + 6, 20, -4);
    Depth(f + 7, 699, -2);
    Delay(f + 8);
  }
}

void Script68() {
  // Entry 0: boss 2 arrives; state 1 and guard 0 every 999 frames.
  Sound(0);
  FlyTo(1, 0, 1280, 960, 0, 4);
  WaitFor(2, WAIT_Z_LE_CLAMP, 100);
  Stop(3, 0);
  Depth(4, 60, 0);
  State(5, 0, 1);
  Guard(6, 999, 0);
  Jump(7, 68, 5);
  // Entry 8: out to depth 200, circling.
  FlyTo(8, 0, 1280, 1920, 200, 2);
  WaitFor(9, WAIT_Z_GE_CLAMP, 200);
  Stop(10, 0);
  Depth(11, 30, 0);
  Motion(12, 0, 270, 36, 1);
  Guard(13, 999, 0);
  Jump(14, 68, 13);
  // Entry 50: the boss rush's arrival, state 3, then entry 8.
  Guard(50, 0, 2);
  EntranceFirstHalf(51);
  Stop(55, 0);
  Depth(56, 60, 0);
  Anim(57, 60, 4, 4, 4);
  Guard(58, 0, 0);
  State(59, 0, 3);
  Jump(60, 68, 8);
}

void Script69() {
  static const int kIn[4][2] = {{1880, 2000}, {1880, 1900}, {1280, 1900}, {1280, 1900}};
  static const int kOut[4][2] = {{0, 0}, {0, 7200}, {9600, 7200}, {9600, 0}};
  for (int e = 0; e < 4; ++e) {
    const int f = e * 20;
    Sound(f);
    FlyTo(f + 1, 0, kIn[e][0], kIn[e][1], 0, 8);
    WaitFor(f + 2, WAIT_Z_LE, 100);
    Stop(f + 3, 0);
    Depth(f + 4, 60, 0);
    Fire(f + 5, 60);
    Fire(f + 6, 60);
    Fire(f + 7, 60);
    FlyTo(f + 8, 999, kOut[e][0], kOut[e][1], 1200, 8);
    Delay(f + 9);
  }
}

// ---------------------------------------------------------------- 70-79

void Script70() {
  // Entry 0.
  Sound(0);
  Anim(1, 0, 2, 4, 4);
  FlyTo(2, 0, -1200, 1200, 140, 4);
  WaitFor(3, WAIT_Z_GE, 140);
  Depth(4, 0, 0);
  Stop(5, 0);
  Anim(6, 30, 4, 4, 0);
  Fire(7, 30);
  Fire(8, 30);
  Fire(9, 30);
  int s = 10;
  for (int i = 0; i < 3; ++i) {
    S(s++, OP_MIRROR, 0);
    Motion(s++, 0, 270, 240, 0);
    SteerSpeed(s++, 60, 0, 6);
    Fire(s++, 30);
    Fire(s++, 30);
    Fire(s++, 30);
  }
  S(28, OP_MIRROR, 0);
  Anim(29, 0, 2, 4, 4);
  FlyTo(30, 0, 1280, 1200, 1000, 4);
  WaitFor(31, WAIT_Z_GE, 800);
  Delay(32);
  // Entry 90: dropped by the dropper enemy.
  Stop(90, 0);
  Depth(91, 60, 0);
  FlyTo(92, 0, 1280, 1200, 1000, 4);
  WaitFor(93, WAIT_Z_GE, 800);
}

void Script71() {
  for (int e = 0; e < 4; ++e) {
    const int f = e * 20;
    Sound(f);
    if (e < 2) {
      Motion(f + 1, 0, e == 0 ? 270 : 90, 120, 0);
      SteerSpeed(f + 2, 120, 0, 1);
    } else {
      Motion(f + 1, 40, 0, e == 2 ? 30 : 50, 0);
      Stop(f + 2, 20);
    }
    Fire(f + 3, 60);
    Fire(f + 4, 60);
    Fire(f + 5, 60);
    Depth(f + 6, 30, -2);
    Depth(f + 7, 30, -4);
    Depth(f + 8, 30, -6);
    Depth(f + 9, 400, -8);
    Delay(f + 10);
  }
}

void Script72() {
  for (int e = 0; e < 2; ++e) {
    const int f = e * 20;
    Sound(f);
    FlyTo(f + 1, 0, 1280, -1200, 400, 6);
    WaitFor(f + 2, WAIT_Z_GE, 200);
    Depth(f + 3, 0, 4);
    WaitFor(f + 4, WAIT_Z_GE, 300);
    Depth(f + 5, 30, 2);
    Fire(f + 6, 0);
    Depth(f + 7, 30, -2);
    Depth(f + 8, 30, -4);
    Depth(f + 9, 30, -6);
    Depth(f + 10, 600, -8);
    Delay(f + 11);
  }
}

void Script73() {
  S(0, OP_FLY_TO_POINT, 0, -768, 1344, 200, 6);
  S(1, OP_SET_WAIT_CONDITION, 999, 10, 200);
  S(2, OP_SET_MOTION, 0, 0, 0, 0, -1, 0);
  S(3, OP_SET_DEPTH_SPEED, 0, 0);
  S(4, OP_ARM_FIRE, 0, -1, 110, 0, 0);
  S(5, OP_SET_GUARD, 0, 0, 0);
  S(6, OP_FLY_TO_POINT, 0, 3000, 1344, 600, 4);
  S(7, OP_SET_WAIT_CONDITION, 999, 11, 600);
  S(8, OP_FLY_TO_POINT, 0, 3000, 1344, 100, 4);
  S(9, OP_SET_WAIT_CONDITION, 999, 10, 100);
  S(10, OP_FLY_TO_POINT, 0, -700, 1344, 600, 4);
  S(11, OP_SET_WAIT_CONDITION, 999, 11, 600);
  S(12, OP_FLY_TO_POINT, 0, -700, 1344, 100, 4);
  S(13, OP_SET_WAIT_CONDITION, 999, 10, 100);
  S(14, OP_FLY_TO_POINT, 0, 3000, 1344, 600, 4);
  S(15, OP_SET_WAIT_CONDITION, 999, 11, 600);
  S(16, OP_FLY_TO_POINT, 0, 3000, 1344, 100, 4);
  S(17, OP_SET_WAIT_CONDITION, 999, 10, 100);
  S(18, OP_FLY_TO_POINT, 0, -700, 1344, 600, 4);
  S(19, OP_SET_WAIT_CONDITION, 999, 11, 600);
  S(20, OP_FLY_TO_POINT, 0, -700, 1344, 100, 4);
  S(21, OP_SET_WAIT_CONDITION, 999, 10, 100);
  S(22, OP_FLY_TO_POINT, 0, 1280, 1344, 300, 4);
  S(23, OP_SET_WAIT_CONDITION, 999, 11, 300);
  S(24, OP_SET_MOTION, 0, 0, 0, 0, -1, 0);
  S(25, OP_SET_DEPTH_SPEED, 0, 0);
  S(26, OP_SET_STATE, 0, 1, -1, 0);
  S(27, OP_JUMP, 0, 0, 0);
  S(90, OP_FLY_TO_POINT, 0, -700, 1344, 100, 4);
  S(91, OP_SET_WAIT_CONDITION, 999, 10, 100);
  S(92, OP_JUMP, 0, 73, 6);
  S(93, OP_DELAY, 0);
}

void Script74() {
  // Entries 0 and 20: a slow turn in the distance, down to the ground.
  for (int e = 0; e < 2; ++e) {
    const int f = e * 20;
    Sound(f);
    FlyTo(f + 1, 0, e == 0 ? 3360 : -800, -400, 200, 6);
    WaitFor(f + 2, WAIT_Z_GE, 200);
    Depth(f + 3, 0, 4);
    Motion(f + 4, 0, 1, 0, 1);
    Fire(f + 5, 0);
    SteerHeading(f + 6, 90, e == 0 ? 270 : 90, 1);
    Depth(f + 7, 0, 2);
    SteerHeading(f + 8, 90, 180, 1);
    Fire(f + 9, 0);
    FlyTo(f + 10, 2000, e == 0 ? 2560 : 0, 1920, 0, 6);
    Delay(f + 11);
  }
  // Entries 40 and 60: up, one shot, away high.
  for (int e = 0; e < 2; ++e) {
    const int f = 40 + e * 20;
    Sound(f);
    FlyTo(f + 1, 0, e == 0 ? 3360 : -800, 1600, 200, 5);
    WaitFor(f + 2, WAIT_Z_GE, 200);
    Depth(f + 3, 0, 3);
    Motion(f + 4, 30, 0, 100, 0);
    Fire(f + 5, 60);
    FlyTo(f + 6, 2000, e == 0 ? -8000 : 10560, -9920, 800, 6);
    Delay(f + 7);
  }
}

void Script75() {
  for (int e = 0; e < 2; ++e) {
    const int f = e * 20;
    const int heading = e == 0 ? 255 : 105;
    Sound(f);
    Motion(f + 1, 50, heading, 400, 0);
    Motion(f + 2, 30, heading, 800, 0);
    Fire(f + 3, 0);
    FlyTo(f + 4, 2000, e == 0 ? 2560 : 0, 0, 0, 6);
    Delay(f + 5);
  }
}

void Script76() {
  // Entries 0 and 20: in to depth 200, three quarter turns, recede.
  for (int e = 0; e < 2; ++e) {
    const int f = e * 20;
    Sound(f);
    Depth(f + 1, 0, -8);
    WaitFor(f + 2, WAIT_Z_LE, 200);
    Depth(f + 3, 0, 0);
    Motion(f + 4, 0, e == 0 ? 270 : 90, 30, 0);
    SteerHeading(f + 5, 90, 180, 1);
    Fire(f + 6, 0);
    SteerHeading(f + 7, 90, e == 0 ? 90 : 270, 1);
    Fire(f + 8, 0);
    SteerHeading(f + 9, 90, e == 0 ? 0 : 360, 1);
    Stop(f + 10, 0);
    Depth(f + 11, 9999, 8);
    Delay(f + 12);
  }
  // Entries 40 and 60: across to the middle, a full circle, away.
  static const int kTargets[2][4] = {{180, 90, 0, 270}, {0, 270, 180, 90}};
  for (int e = 0; e < 2; ++e) {
    const int f = 40 + e * 20;
    const int heading = e == 0 ? 270 : 90;
    Sound(f);
    Depth(f + 1, 0, 0);
    Motion(f + 2, 0, heading, 120, 0);
    WaitFor(f + 3, e == 0 ? WAIT_X_LE : WAIT_X_GE, 1280);
    Motion(f + 4, 0, heading, 60, 0);
    for (int i = 0; i < 4; ++i) {
      SteerHeading(f + 5 + i * 2, 45, kTargets[e][i], 2);
      Fire(f + 6 + i * 2, 0);
    }
    Motion(f + 13, 300, heading, 120, 0);
    Delay(f + 14);
  }
}

void Script77() {
  // Entry 0.
  Sound(0);
  Motion(1, 150, 180, 200, 0);
  Stop(2, 0);
  Fire(3, 0);
  FlyTo(4, 80, 1280, 1920, 0, 8);
  Fire(5, 0);
  Motion(6, 180, 0, 100, 0);
  Delay(7);
  // Entry 10.
  Sound(10);
  Motion(11, 60, 180, 200, 0);
  FlyTo(12, 40, 1280, 1920, 0, 4);
  FlyTo(13, 30, 1280, 1920, 0, 3);
  Fire(14, 0);
  Motion(15, 180, 0, 100, 0);
  Delay(16);
}

void Script78() {
  static const int kOut[4][3] = {{2560, 1920, 0}, {0, 1920, 0}, {320, 1600, 40}, {2240, 1600, 40}};
  for (int e = 0; e < 4; ++e) {
    const int f = e * 20;
    const int heading = (e == 0 || e == 2) ? 270 : 90;
    Sound(f);
    Motion(f + 1, 50, heading, 400, 0);
    Motion(f + 2, 30, heading, 800, 0);
    Fire(f + 3, 0);
    FlyTo(f + 4, 2000, kOut[e][0], kOut[e][1], kOut[e][2], 6);
    Delay(f + 5);
  }
}

void Script79() {
  struct Pass {
    int first;
    bool mirrorFirst;
    int x1, x2, x3;
    int drop1, drop2;  // speed of the move down while firing; 0 = stop
  };
  static const Pass kPasses[4] = {{0, false, 6680, -1000, 2560, 0, 0},
                                  {20, true, -4120, 3560, 0, 0, 0},
                                  {40, false, 6680, -1000, 2560, 100, 50},
                                  {70, true, -4120, 3560, 0, 100, 50}};
  for (const Pass& p : kPasses) {
    int s = p.first;
    if (p.mirrorFirst) S(s++, OP_MIRROR, 0);
    Sound(s++);
    FlyTo(s++, 0, p.x1, -2500, 200, 4);
    WaitFor(s++, WAIT_Z_LE, 200);
    S(s++, OP_MIRROR, 0);
    Motion(s++, 0, p.drop1 == 0 ? 0 : 180, p.drop1, 0);
    Depth(s++, 0, 0);
    Fire(s++, p.drop1 == 0 ? 0 : 20);
    FlyTo(s++, 0, p.x2, -1000, 120, 2);
    WaitFor(s++, WAIT_Z_LE, 120);
    S(s++, OP_MIRROR, 0);
    Motion(s++, 0, p.drop2 == 0 ? 0 : 180, p.drop2, 0);
    Depth(s++, 0, 0);
    Fire(s++, p.drop2 == 0 ? 0 : 20);
    FlyTo(s++, 60, p.x3, 1920, 40, 4);
    Delay(s);
  }
}

using Builder = void (*)();
const Builder kBuilders[40] = {
    Script40, Script41, Script42, Script43, Script44, Script45, Script46, Script47,
    Script48, Script49, Script50, Script51, Script52, Script53, Script54, Script55,
    Script56, Script57, Script58, Script59, Script60, Script61, Script62, Script63,
    Script64, Script65, Script66, Script67, Script68, Script69, Script70, Script71,
    Script72, Script73, Script74, Script75, Script76, Script77, Script78, Script79};

}  // namespace

void BuildMoveScripts40To79() {
  for (int i = 0; i < 40; ++i) {
    sScript = 40 + i;
    kBuilders[i]();
  }
}
