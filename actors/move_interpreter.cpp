// The movement-script interpreter: the script table, the step writer, the
// wait conditions and every opcode. RunMoveScript only writes fields; the
// generic enemy step turns them into movement.
#include <cstdint>

#include "actors/move_scripts.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "platform/platform.h"

// Runs movement scripts: a table of steps, each an opcode, a wait and nine arguments, that drive
// the fields of an object slot. The table must be filled through SetMoveStep first; a step left
// unwritten stays zero, which reads as OP_END. Each RunMoveScript call tests the armed wait
// condition, counts scriptWait down and, at zero, passes steps to RunStep until one sets a nonzero
// wait, ends the object or the step limit is reached. The slot keeps the place in the script:
// scriptStep names the step already run, so the next one is a step higher.
MoveStep gMoveScripts[MOVE_SCRIPT_COUNT][MOVE_SCRIPT_STEPS];

namespace {

// More steps than this in one call can only mean a loop of steps with no
// wait; the call then gives up and the script stops running.
constexpr int kMaxStepsPerCall = MOVE_SCRIPT_COUNT * MOVE_SCRIPT_STEPS;

// A step outside the table reads as an unwritten step: OP_END with wait 0.
const MoveStep kEmptyStep = {};

// Because of the empty step, a jump to a script number outside the table ends the object through
// OP_END.
const MoveStep& StepAt(int script, int step) {
  if (script < 0 || script >= MOVE_SCRIPT_COUNT || step < 0 || step >= MOVE_SCRIPT_STEPS) {
    return kEmptyStep;
  }
  return gMoveScripts[script][step];
}

FieldPoint PlayerPosition() { return {gPlayerSnapshot.x, gPlayerSnapshot.y}; }

// Step 1 of a call: fires the armed wait condition when its test holds.
void TestWaitCondition(ObjectSlot& s) {
  const FieldPoint p = PlayerPosition();
  bool fires = false;
  switch (s.waitKind) {
    case WAIT_PLAYER_Y_LE: fires = s.y <= p.y; break;
    case WAIT_PLAYER_Y_GE: fires = s.y >= p.y; break;
    case WAIT_PLAYER_X_GE: fires = s.x >= p.x; break;
    case WAIT_PLAYER_X_LE: fires = s.x <= p.x; break;
    // A mirrored object gets the opposite sideways test, so one script serves both directions.
    case WAIT_PLAYER_X_LE_MIRRORED: fires = s.mirrored != 0 ? s.x >= p.x : s.x <= p.x; break;
    case WAIT_PLAYER_X_GE_MIRRORED: fires = s.mirrored != 0 ? s.x <= p.x : s.x >= p.x; break;
    case WAIT_Z_LE: fires = s.z <= s.waitValue; break;
    case WAIT_Z_GE: fires = s.z >= s.waitValue; break;
    // The clamp kinds also put the object exactly on the limit: with waitValue 45, a step from 47
    // to 43 is corrected to 45. velZ is left alone, so the script must stop the depth motion
    // itself.
    case WAIT_Z_LE_CLAMP:
      fires = s.z <= s.waitValue;
      if (fires) s.z = s.waitValue;
      break;
    case WAIT_Z_GE_CLAMP:
      fires = s.z >= s.waitValue;
      if (fires) s.z = s.waitValue;
      break;
    case WAIT_X_LE: fires = s.x <= s.waitValue; break;
    case WAIT_X_GE: fires = s.x >= s.waitValue; break;
    case WAIT_Y_LE: fires = s.y <= s.waitValue; break;
    case WAIT_Y_GE: fires = s.y >= s.waitValue; break;
    default: break;  // no condition
  }
  // A wait of 1 is counted down to 0 later in the same call, so the next step runs at once,
  // however much of the old wait was left. Clearing waitKind makes a condition fire only once.
  if (fires) {
    s.scriptWait = 1;
    s.waitKind = 0;
  }
}

void EndObject(int slot, ObjectSlot& s) {
  // Drops the player's lock on this slot, so that it does not stay on an object that has ended.
  if (gPlayerControl[CONTROL_LOCK_TARGET] == slot) gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  s.typeCode = 0;
}

// Picks a planar speed that covers the distance in the time the depth change takes. From z 780 to
// 44 at depth speed 4, dz is -736, velZ -4 and frames 184; a planar distance of 1840 then gives
// speed 10. The sign of the depth speed argument is ignored, since dz decides the direction.
void FlyToPoint(ObjectSlot& s, const MoveStep& st) {
  const int tx = st.args[0];
  const int ty = st.args[1];
  const int tz = st.args[2];
  const int64_t dz = static_cast<int64_t>(tz) - s.z;
  // velZ = Sign(dz) * |arg5|
  const int64_t magnitude = st.args[3] < 0 ? -static_cast<int64_t>(st.args[3]) : st.args[3];
  const int64_t vz = dz > 0 ? magnitude : (dz < 0 ? -magnitude : 0);
  s.velZ = SaturateInt(vz);
  const FieldPoint c = ObjectCentre(s);
  // With no depth change or a depth speed of 0 there is no flight time to divide by, so the object
  // moves toward the point at speed 1.
  if (s.velZ == 0) {
    s.heading = GetAngleToPoint(c.x, c.y, tx, ty);
    s.turnRate = 0;
    s.speed = 1;
    s.accel = 0;
    return;
  }
  int64_t frames = dz / s.velZ;
  // A depth gap smaller than one frame's step divides to 0; it counts as one frame to keep the
  // next division valid.
  if (frames == 0) frames = 1;
  s.heading = GetAngleToPoint(c.x, c.y, tx, ty);
  s.turnRate = 0;
  s.speed = SaturateInt(GetDistance(c.x, c.y, tx, ty) / frames);
  s.accel = 0;
  // A mirrored object stores the reflected heading, 90 as 270; the remainder turns 360 back into
  // 0.
  if (s.mirrored == 1) s.heading = (360 - s.heading) % 360;
}

// A depthSpeed of 0 changes nothing, -1 keeps the current depth speed without its sign, and -2
// takes gBulletSpeed. turnRate and accel keep their values, unlike in FlyToPoint.
void PursuePlayer(ObjectSlot& s, int depthSpeed) {
  if (depthSpeed == 0) return;
  int speedZ = depthSpeed;
  if (depthSpeed == -1) speedZ = s.velZ < 0 ? -s.velZ : s.velZ;
  if (depthSpeed == -2) speedZ = gBulletSpeed;
  const FieldPoint c = ObjectCentre(s);
  const FieldPoint q = ImageBoxCentre(gPlayerSnapshot);
  int vz = 0;
  int heading = 0;
  int speed = 0;
  // The results go into locals, so a nonzero return leaves the object's motion as it was.
  if (ComputePolarStepVelocity(speedZ, c.x, c.y, s.z, q.x, q.y, gPlayerSnapshot.z, vz, heading,
                               speed) != 0) {
    return;
  }
  s.velX = 0;
  s.velY = 0;
  s.velZ = vz;
  s.heading = heading;
  s.speed = speed;
}

void SpawnChild(ObjectSlot& parent, const MoveStep& st) {
  const int type = st.args[0];
  const int angle = st.args[1];
  const int speed = st.args[2];
  const int divisor = st.args[3];
  const int childAngle = st.args[4];
  const int childSpin = st.args[5];
  int ox = 0;
  int oy = 0;
  // The spawn offset turns with the parent's sprite, so the child appears at the same spot on the
  // picture at any angle.
  RotateVector(st.args[6], st.args[7], parent.spriteAngle, ox, oy);
  const FieldPoint c = ObjectCentre(parent);
  const int slot = CreateObject(type, SaturateInt(static_cast<int64_t>(c.x) + ox),
                                SaturateInt(static_cast<int64_t>(c.y) + oy), parent.z);
  ObjectSlot* child = SlotAt(slot);
  if (child == nullptr) return;
  const int a = angle == -1 ? parent.spriteAngle : angle;
  child->heading = a;
  child->mirrored = parent.mirrored;
  // A child angle of -1 ties the sprite to the heading; any other value fixes its starting angle
  // separately.
  if (childAngle == -1) {
    child->spriteAngle = a;
    child->followHeading = 1;
  } else {
    child->spriteAngle = childAngle;
    child->followHeading = 0;
  }
  child->spriteSpin = childSpin;
  const int i = NormalizeAngle(a);
  // Speed -1 means gBulletSpeed divided by the divisor, and only the velocities are written, not
  // child->speed. A divisor of 0 leaves the velocities as CreateObject set them.
  if (speed == -1) {
    if (divisor == 0) return;
    const double bullet = static_cast<double>(gBulletSpeed);
    child->velX = RToInt(RDiv(RMul(bullet, gSinTable[i]), divisor));
    child->velY = RToInt(RDiv(RMul(-gCosTable[i], bullet), divisor));
  } else {
    child->speed = speed;
    // Heading 0 points up and 90 right: speed 10 gives velY -10 at heading 0 and velX 10 at
    // heading 90.
    child->velX = RToInt(RMul(static_cast<double>(speed), gSinTable[i]));
    child->velY = RToInt(RMul(-gCosTable[i], static_cast<double>(speed)));
  }
  if (parent.mirrored != 0) child->velX = -child->velX;
}

// Carries out one step; false when the step ended the object.
bool RunStep(int slot, ObjectSlot& s, const MoveStep& st) {
  const int32_t* a = st.args;  // a[0] is arg2
  switch (st.opcode) {
    case OP_SET_MOTION:
      // A negative heading keeps the current motion and a negative sprite angle keeps the sprite,
      // so a step with both at -1 is a pure wait.
      if (a[0] >= 0) {
        s.heading = a[0];
        s.speed = a[1];
        s.turnRate = a[2];
        s.accel = 0;
      }
      if (a[3] >= 0) {
        s.spriteAngle = a[3];
        s.spriteSpin = a[4];
      }
      return true;
    case OP_SET_TURN:
      s.turnRate = a[0];
      return true;
    case OP_MIRROR:
      // Flips between 0 and 1 and reverses velX with it; the MIRROR_IF opcodes set the flag
      // outright and leave velX alone.
      s.mirrored = 1 - s.mirrored;
      s.velX = -s.velX;
      return true;
    case OP_AIM_AT_PLAYER: {
      const FieldPoint c = ObjectCentre(s);
      const FieldPoint p = PlayerPosition();
      s.heading = GetAngleToPoint(c.x, c.y, p.x, p.y);
      s.turnRate = 0;
      s.speed = a[0];
      s.accel = 0;
      return true;
    }
    case OP_FACE_PLAYER_SIDE: {
      const int w = ImageSetFor(s.typeCode).width;
      // Compares the object's middle with the player's stored x: x 1000 and width 400 against 1100
      // gives 1200 > 1100, so 270 (left). A tie goes right. The next line reflects the heading for
      // a mirrored object.
      s.heading = static_cast<int64_t>(s.x) + w / 2 > gPlayerSnapshot.x ? 270 : 90;
      if (s.mirrored != 0) s.heading = 360 - s.heading;
      s.turnRate = 0;
      s.speed = a[0];
      s.accel = 0;
      return true;
    }
    case OP_FACE_PLAYER_LEVEL: {
      const int h = ImageSetFor(s.typeCode).height;
      s.heading = static_cast<int64_t>(s.y) + h / 2 > gPlayerSnapshot.y ? 0 : 180;
      s.turnRate = 0;
      s.speed = a[0];
      s.accel = 0;
      return true;
    }
    case OP_TURN_TOWARD_PLAYER: {
      const FieldPoint q = ImageBoxCentre(gPlayerSnapshot);
      const int target = GetAngleToPoint(s.x, s.y, q.x, q.y);
      if (s.mirrored == 0) {
        s.turnRate = a[0] * GetTurnDirection(s.heading, target);
      } else {
        // 360 - heading is the reflected heading the turn is judged by; the result is negated
        // because reflection also reverses the sense of turning. The rate is chosen once and stays
        // until another step changes it.
        s.turnRate = -(a[0] * GetTurnDirection(360 - s.heading, target));
      }
      return true;
    }
    case OP_SET_DEPTH_SPEED:
      s.velZ = a[0];
      return true;
    case OP_FLY_TO_POINT:
      FlyToPoint(s, st);
      return true;
    case OP_REVERSE:
      s.heading = (s.heading + 180) % 360;
      s.velX = -s.velX;
      s.velY = -s.velY;
      s.velZ = -s.velZ;
      return true;
    case OP_SET_FADE:
      // -1 keeps a field, so a step can change one part of the fade alone.
      if (a[0] != -1) s.alpha = a[0];
      if (a[1] != -1) s.alphaTarget = a[1];
      if (a[2] != -1) s.alphaStep = a[2];
      if (a[3] != -1) s.blendMode = a[3];
      return true;
    case OP_PURSUE_PLAYER:
      PursuePlayer(s, a[0]);
      return true;
    case OP_SET_LAYER:
      s.layer = a[0];
      return true;
    case OP_MIRROR_IF_RIGHT:
      s.mirrored = s.x > gPlayerSnapshot.x ? 1 : 0;
      return true;
    case OP_MIRROR_IF_LEFT:
      s.mirrored = s.x > gPlayerSnapshot.x ? 0 : 1;
      return true;
    case OP_SET_GUARD:
      s.guard = a[0];
      s.offPlane = a[1];
      return true;
    case OP_DELAY:
      // The pause comes from the step's own wait; this value is only stored.
      s.spare79 = a[0];
      return true;
    case OP_DELAY_2:
      s.spare87 = a[0];
      return true;
    case OP_ARM_FIRE: {
      // One draw every time, also for a range of 0: replays count on it.
      const int extra = GetRandomUpTo(a[3]);
      s.fireCountdown = SaturateInt(static_cast<int64_t>(a[0]) + extra);
      s.bulletType = a[1];
      s.fireParam = a[2];
      return true;
    }
    case OP_SET_BLINK:
      // A period of 0 is stored as 1.
      s.blinkPeriod = a[0] == 0 ? 1 : a[0];
      return true;
    case OP_SET_ACCEL:
      s.accel = a[0];
      return true;
    case OP_SET_GROUND_CLAMP:
      s.noGroundClamp = a[0];
      return true;
    case OP_SET_WAIT_CONDITION:
      // The first test comes at the start of the next call, so this step needs a wait above 0 to
      // hold the script. That wait is also a time limit: when it runs out the script goes on, and
      // the condition stays armed until it fires or is replaced.
      s.waitKind = a[0];
      s.waitValue = a[1];
      return true;
    case OP_SET_ANIMATION:
      s.animFrame = a[0];
      s.animFrames = a[1];
      s.animPeriod = a[2];
      s.frameBase = a[3];
      s.animLoop = a[4];
      return true;
    case OP_SPAWN_CHILD:
      SpawnChild(s, st);
      return true;
    case OP_SET_VITALS:
      if (a[0] != -1) s.hitPoints = a[0];
      if (a[1] != -1) s.maxHitPoints = a[1];
      if (a[2] != -1) s.hitClass = a[2];
      if (a[3] != -1) s.offPlane = a[3];
      if (a[4] != -1) s.followHeading = a[4];
      return true;
    case OP_SET_GRAVITY:
      s.gravity = a[0];
      return true;
    case OP_SET_SOUNDS:
      s.hitSound = a[0];
      s.damageSound = a[1];
      s.scriptSound = a[2];
      return true;
    case OP_FIRE_AT_ANGLE: {
      const FieldPoint c = ObjectCentre(s);
      const int made = SpawnChildAtAngle(slot, gBulletSpeed, c.x, c.y, a[0], a[1], a[2]);
      // The sound needs both a created shot and a fireSound other than -1.
      if (made != -1 && s.fireSound != -1) PlaySound(s.fireSound);
      return true;
    }
    case OP_SET_STEERING:
      // -2 leaves a channel untouched, while -1 is stored as its period. The arguments -2, 0, 0,
      // 1, 0, 5, -2, 0, 0 change only the speed channel, to period 1, target 0 and step 5.
      if (a[0] > -2) {
        s.headingSteerPeriod = a[0];
        s.headingSteerTarget = a[1];
        s.headingSteerStep = a[2];
      }
      if (a[3] > -2) {
        s.speedSteerPeriod = a[3];
        s.speedSteerTarget = a[4];
        s.speedSteerStep = a[5];
      }
      if (a[6] > -2) {
        s.angleSteerPeriod = a[6];
        s.angleSteerTarget = a[7];
        s.angleSteerStep = a[8];
      }
      return true;
    case OP_PLAY_SOUND:
      if (a[1] == 0) {
        PlaySound(a[0]);
      } else {
        const ImageSet& set = ImageSetFor(s.typeCode);
        PlaySoundAt(a[0], s.x, s.y, set.width, set.height);
      }
      return true;
    case OP_FIRE_AT_PLAYER: {
      const FieldPoint c = ObjectCentre(s);
      const FieldPoint q = ImageBoxCentre(gPlayerSnapshot);
      // Uses the bulletType that OP_ARM_FIRE stored, and a[0] and a[1] shift the aim point away
      // from the player's centre.
      const int made = SpawnObjectToward(s.bulletType, gBulletSpeed, c.x, c.y, s.z,
                                         SaturateInt(static_cast<int64_t>(q.x) + a[0]),
                                         SaturateInt(static_cast<int64_t>(q.y) + a[1]),
                                         gPlayerSnapshot.z);
      if (made != -1 && s.fireSound != -1) PlaySound(s.fireSound);
      return true;
    }
    case OP_PLAY_SCRIPT_SOUND:
      PlaySound(s.scriptSound);
      return true;
    case OP_SET_STATE:
      if (a[0] != -1) s.state = a[0];
      if (a[1] != -1) s.subState = a[1];
      if (a[2] != -1) s.stateTimer = a[2];
      return true;
    case OP_SET_COUNTERS:
      // The keep value here is -99, so -1 can be written to these counters.
      if (a[0] != -99) s.frameCount = a[0];
      if (a[1] != -99) s.timer = a[1];
      return true;
    case OP_RESTORE_POSITION:
      s.x = s.save0;
      s.y = s.save1;
      s.z = s.save2;
      return true;
    case OP_SET_POSITION:
      s.x = a[0];
      s.y = a[1];
      s.z = a[2];
      return true;
    case OP_SAVE_MOTION:
      // save0 to save2 are the same fields OP_RESTORE_POSITION reads as x, y and z, so saving the
      // motion overwrites a position kept there. Turn rate and acceleration are not saved.
      s.save0 = s.heading;
      s.save1 = s.speed;
      s.save2 = s.velZ;
      return true;
    case OP_RESTORE_MOTION:
      s.heading = s.save0;
      s.speed = s.save1;
      s.velZ = s.save2;
      return true;
    case OP_JUMP:
      return true;  // the step loop moves to the target
    case OP_END:
    // An unknown opcode ends the object just as OP_END does.
    default:
      EndObject(slot, s);
      return false;
  }
}

}  // namespace

void SetMoveStep(int script, int step, int opcode, int wait, int arg2, int arg3, int arg4,
                 int arg5, int arg6, int arg7, int arg8, int arg9, int arg10) {
  // A write outside the table is dropped silently.
  if (script < 0 || script >= MOVE_SCRIPT_COUNT || step < 0 || step >= MOVE_SCRIPT_STEPS) return;
  MoveStep& m = gMoveScripts[script][step];
  m.opcode = opcode;
  m.wait = wait;
  // The arguments are numbered from 2 in the call and from 0 in the step, so arg5 lands in
  // args[3].
  m.args[0] = arg2;
  m.args[1] = arg3;
  m.args[2] = arg4;
  m.args[3] = arg5;
  m.args[4] = arg6;
  m.args[5] = arg7;
  m.args[6] = arg8;
  m.args[7] = arg9;
  m.args[8] = arg10;
}

int BuildMoveScripts() {
  BuildMoveScripts0To39();
  BuildMoveScripts40To79();
  return 0;
}

// Returns 0 only while a wait is still counting down, and -1 in every other case, including after
// steps have run. To start a script at step k, set scriptStep to k - 1 and scriptWait to 1.
int RunMoveScript(int slot) {
  ObjectSlot* obj = SlotAt(slot);
  if (obj == nullptr) return -1;
  ObjectSlot& s = *obj;

  TestWaitCondition(s);
  // A wait of 0 or less means no script is running. A step with wait 60 is followed by the next
  // one 60 calls later.
  if (s.scriptWait <= 0) return -1;
  --s.scriptWait;
  if (s.scriptWait > 0) return 0;

  int executed = 0;
  while (s.scriptWait == 0 && s.scriptStep < MOVE_SCRIPT_STEPS) {
    // Leaves scriptWait at 0, so later calls return early unless an armed wait condition fires.
    if (++executed > kMaxStepsPerCall) break;
    int n = s.scriptStep + 1;
    // After the last step of a script, the walk goes on at step 0 of the same script.
    if (n >= MOVE_SCRIPT_STEPS) n = 0;
    const MoveStep& st = StepAt(s.scriptIndex, n);
    // The object has ended, so its script fields are not advanced.
    if (!RunStep(slot, s, st)) return -1;
    if (st.opcode == OP_JUMP) {
      s.scriptWait = st.wait;
      s.scriptIndex = st.args[0];
      // One less than the target, because the loop adds 1: a jump to step 2 stores 1, and a jump
      // to step 0 stores -1.
      s.scriptStep = st.args[1] - 1;
    } else {
      s.scriptWait = st.wait;
      s.scriptStep = n;
    }
  }
  return -1;
}
