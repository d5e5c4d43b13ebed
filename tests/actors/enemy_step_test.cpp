// The generic enemy step, the world-object step and the depth step: the stop
// on the player's plane, death and scoring, steering, the polar velocity,
// the ground clamp, aimed fire, the depth range and the player-down freeze.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "actors/move_scripts.h"
#include "actors/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::PlaceObject;
using world_fixture::SquareStereoWav;
using world_fixture::CountOfType;
using world_fixture::FirstOfType;
using world_fixture::SetSetSize;
using world_fixture::StopAllSounds;
using world_fixture::SoundPlaying;

constexpr int kEnemy = OBJ_ENEMY_1;   // 64 x 64
constexpr int kScenery = OBJ_OBSTACLE_1;
// The slot lies inside the table, and tests that fill the whole table put the object under test
// here afterwards, replacing the scenery that was in it.
constexpr int kSlot = 20;
constexpr int kFireSound = SE_ENEMY_SHOT;
constexpr int kDamageSound = SE_HIT_DAMAGE;

// A typical test places one object in kSlot, sets the fields the step reads, calls the step and
// then looks at the slot, the score, the target lock, the sounds and the spawned objects. Much of
// that state is global and outlasts a test, so SetUp puts it back to known values first.
class StepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    world_fixture::ResetFlightWorld();
    // The expected positions below are worked out from these sizes. A 64 x 64 box has its centre
    // 32 right of and below its corner, and the 160 x 160 player has it at +80, so changing a size
    // here breaks the numbers in several tests.
    SetSetSize(kEnemy, 64, 64);
    SetSetSize(kScenery, 80, 120);
    SetSetSize(OBJ_EXPLOSION, 64, 48);
    SetSetSize(OBJ_GROUND_EXPLOSION, 96, 32);
    SetSetSize(OBJ_PLAYER_FLYING, 160, 160);
    gFreezeFlag = 0;
    gScore = 1000;
    // At 40 units a step, a shot from depth 440 reaches the player at depth 40 in 10 steps. The 90
    // below is what a fire countdown is reloaded with after it runs out.
    gBulletSpeed = 40;
    gFireInterval = 90;
    gCameraX = gCameraY = 0;
    world_fixture::ClearSoundHandles();
    ASSERT_EQ(WritePlainFile("effect.wav", wav_.data(), static_cast<int>(wav_.size())), 0);
    // The braced list needs a single element type, hence int{...} around two of the codes. A
    // failed ASSERT in SetUp is fatal, so the test body does not run with a sound missing.
    for (int i : {int{SE_EXPLOSION}, kFireSound, kDamageSound, int{SE_HIT_NO_DAMAGE}}) {
      gSoundHandles[i] = LoadSound("effect.wav", 3, -1);
      ASSERT_GE(gSoundHandles[i], 0);
    }
  }
  void TearDown() override {
    world_fixture::ClearSoundHandles();
  }

  // An enemy with no script, standing still far away, box-shaped.
  static ObjectSlot& Enemy(int x = 500, int y = 300, int z = 500) {
    // The reference points into the object table, so a test reads the step's changes through it,
    // even after the step has freed the slot.
    ObjectSlot& s = PlaceObject(kSlot, kEnemy, x, y, z);
    s.hitClass = HIT_CLASS_ENEMY;
    s.hitPoints = 3;
    s.speed = 0;
    s.accel = 0;
    s.animPeriod = 0;
    // A negative countdown neither counts nor fires, so a test that wants a shot sets its own. In
    // the same way the zero speed and animPeriod above keep the enemy still unless a test asks for
    // more.
    s.fireCountdown = -1;
    return s;
  }
  static ObjectSlot& Scenery(int x = 500, int y = 300, int z = 500) {
    ObjectSlot& s = PlaceObject(kSlot, kScenery, x, y, z);
    s.hitClass = HIT_CLASS_OBSTACLE;
    // Period 1 advances the animation in every step, which the player-down test relies on.
    s.animPeriod = 1;
    return s;
  }

  std::vector<unsigned char> wav_ = SquareStereoWav(44100);
  ScratchDir dir_;
};

// ---------------------------------------------------------------- the depth step

TEST_F(StepTest, DepthStepStopsOnThePlaneWithTheSameFraction) {
  struct Case {
    int z, velX, velY, velZ;
    int result, x, y, endZ, offPlane;
  };
  // The plane is at z 40. Result 0 means the step was cut short on the plane, 1 that the full step
  // was taken, and -1 that velZ is 0 on the plane; x and y still move in that last case. From 45
  // with velZ -10 the fraction is 5 / 10, so velX 7 adds 3 and velY -9 adds -4, giving 103 and
  // 196.
  const Case cases[] = {
      {45, 7, -9, -10, 0, 103, 196, 40, 0},       // half the step: trunc(3.5), trunc(-4.5)
      {50, 10, -10, -10, 0, 110, 190, 40, 0},     // exactly onto the plane: the whole step
      {41, 1000, -999, -1000, 0, 101, 200, 40, 0},  // a thousandth: 1 and trunc(-0.999)
      {100, 5, 6, -10, 1, 105, 206, 90, 1},      // still in front
      {40, 5, 6, -10, 1, 105, 206, 30, 1},       // from the plane onward: a full step behind it
      {40, 5, 6, 0, -1, 105, 206, 40, 0},        // resting on the plane
      {30, 5, 6, 10, 1, 105, 206, 40, 1},        // reaches the plane from behind, still moving
      {45, 5, 6, 5, 1, 105, 206, 50, 1},         // moving away
  };
  for (const Case& c : cases) {
    ObjectSlot& s = PlaceObject(kSlot, kEnemy, 100, 200, c.z);
    s.velX = c.velX;
    s.velY = c.velY;
    s.velZ = c.velZ;
    // The flag starts as the opposite of the expected value, so a step that forgets to write it
    // fails.
    s.offPlane = 1 - c.offPlane;
    EXPECT_EQ(MoveObjectInDepth(kSlot), c.result) << c.z << " " << c.velZ;
    EXPECT_EQ(s.x, c.x) << c.z << " " << c.velZ;
    EXPECT_EQ(s.y, c.y) << c.z << " " << c.velZ;
    EXPECT_EQ(s.z, c.endZ) << c.z << " " << c.velZ;
    EXPECT_EQ(s.offPlane, c.offPlane) << c.z << " " << c.velZ;
  }
  // An object at 45 with velZ -10 is on the plane for one frame, then behind it.
  ObjectSlot& s = PlaceObject(kSlot, kEnemy, 0, 0, 45);
  s.velZ = -10;
  EXPECT_EQ(MoveObjectInDepth(kSlot), 0);
  // Starting on the plane does not count as crossing it. Otherwise the object would stop at 40
  // again in each step and never get behind the player.
  EXPECT_EQ(MoveObjectInDepth(kSlot), 1);
  EXPECT_EQ(s.z, 30);
  EXPECT_EQ(s.offPlane, 1);
  // A slot number outside the table is left alone.
  EXPECT_EQ(MoveObjectInDepth(-1), 1);
  EXPECT_EQ(MoveObjectInDepth(OBJECT_SLOT_COUNT), 1);
}

// ---------------------------------------------------------------- the enemy step

TEST_F(StepTest, EnemyFreezesCompletelyWhileThePlayerIsDown) {
  // Both player-down states are crossed with a living and a dead enemy, because even an enemy at 0
  // hit points must wait with its explosion and score until the freeze is over.
  for (int hitState : {2, 3}) {
    for (int hp : {3, 0}) {
      StopAllSounds();
      world_fixture::ClearObjectSlots();
      ObjectSlot& s = Enemy();
      s.hitPoints = hp;
      // From here on each part of the step gets something to do: a pending sound, a shot due this
      // frame, movement, animation, a script wait and a turn. A part that runs before the freeze
      // check therefore leaves a trace.
      s.soundRequest = 2;
      s.damageSound = kDamageSound;
      s.fireCountdown = 1;
      s.bulletType = OBJ_BULLET_1;
      s.speed = 10;
      s.accel = 3;
      s.animPeriod = 1;
      s.animFrames = 4;
      s.scriptWait = 5;
      s.velZ = -10;
      s.headingSteerPeriod = 1;
      s.headingSteerTarget = 90;
      s.headingSteerStep = 5;
      const ObjectSlot before = s;
      gHitState = hitState;
      // The result -1 does not mean that the slot was freed; the frozen enemy keeps it.
      EXPECT_EQ(UpdateEnemy(kSlot), -1);
      // Comparing the whole slot covers fields that this test does not name, including ones added
      // later.
      EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0) << hitState << " " << hp;
      EXPECT_EQ(CountOfType(OBJ_EXPLOSION) + CountOfType(OBJ_BULLET_1), 0);
      EXPECT_FALSE(SoundPlaying(kDamageSound));
      EXPECT_EQ(gScore, 1000);
    }
  }
}

TEST_F(StepTest, EnemyDiesBeforeItsScriptRuns) {
  struct Case {
    int hitPoints, hitShape, score, lockSlot, lockAfter;
  };
  // Zero and negative hit points both count as dead. The lock is set to -1 when it points at the
  // dying enemy's own slot; a lock on slot 7 or no lock at all is left as it is.
  const Case cases[] = {
      {0, HIT_SHAPE_BOX, 300, kSlot, -1},
      {-5, HIT_SHAPE_BOX, 0, 7, 7},            // no score, lock on another object kept
      {0, HIT_SHAPE_CIRCLE, 1200, -1, -1},
  };
  for (const Case& c : cases) {
    StopAllSounds();
    world_fixture::ClearObjectSlots();
    gScore = 1000;
    gPlayerControl[CONTROL_LOCK_TARGET] = c.lockSlot;
    ObjectSlot& s = Enemy(600, 400, 300);
    s.hitPoints = c.hitPoints;
    s.hitShape = c.hitShape;
    s.scoreValue = c.score;
    s.soundRequest = 2;
    s.damageSound = kDamageSound;
    // This wait is the witness for the script: it must still be 5 afterwards.
    s.scriptWait = 5;
    EXPECT_EQ(UpdateEnemy(kSlot), -1);
    EXPECT_EQ(s.typeCode, 0);
    EXPECT_EQ(s.scriptWait, 5) << "the script must not run";
    EXPECT_EQ(s.x, 600);
    EXPECT_EQ(gScore, 1000 + c.score);
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], c.lockAfter);
    EXPECT_TRUE(SoundPlaying(SE_EXPLOSION));
    EXPECT_FALSE(SoundPlaying(kDamageSound)) << "no pending hit sound for a dead enemy";
    // Explosion made at (centre x, centre y - 48/2); its factory centres its 64 x 48 sprite there.
    const int cx = c.hitShape == HIT_SHAPE_CIRCLE ? 600 : 632;
    // A circle's x and y are already its centre, while a box's are its top left corner, so half of
    // 64 is added: 400 + 32 = 432.
    const int cy = c.hitShape == HIT_SHAPE_CIRCLE ? 400 : 432;
    const int e = FirstOfType(OBJ_EXPLOSION);
    ASSERT_GE(e, 0);
    EXPECT_EQ(gObjectSlots[e].x, cx - 32);
    // The box case ends at 432 - 48 = 384 and the circle case at 400 - 48 = 352.
    EXPECT_EQ(gObjectSlots[e].y, cy - 24 - 24);
    EXPECT_EQ(gObjectSlots[e].z, 300);
  }
}

TEST_F(StepTest, EnemyDeathWithAFullTableStillScores) {
  // Every slot is taken, and the enemy then replaces the scenery in kSlot. No explosion appears
  // although the enemy's own slot ends up free, so the explosion has to be requested before the
  // slot is released.
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) PlaceObject(i, kScenery, 0, 0, 500);
  ObjectSlot& s = Enemy();
  s.hitPoints = 0;
  s.scoreValue = 50;
  EXPECT_EQ(UpdateEnemy(kSlot), -1);
  EXPECT_EQ(s.typeCode, 0);
  EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 0);
  EXPECT_EQ(gScore, 1050);
  EXPECT_TRUE(SoundPlaying(SE_EXPLOSION));
}

TEST_F(StepTest, LivingEnemyPlaysItsPendingHitSound) {
  ObjectSlot& s = Enemy();
  s.soundRequest = 2;
  s.damageSound = kDamageSound;
  EXPECT_EQ(UpdateEnemy(kSlot), 0);
  EXPECT_TRUE(SoundPlaying(kDamageSound));
  // Clearing the request makes the sound play once instead of starting again in each frame.
  EXPECT_EQ(s.soundRequest, 0);
}

TEST_F(StepTest, EnemyEndedByItsScriptIsAnimatedButNotMoved) {
  // An empty script: its first step ends the object.
  std::memset(gMoveScripts[99], 0, sizeof gMoveScripts[99]);
  ObjectSlot& s = Enemy(500, 300, 440);
  s.scriptIndex = 99;
  // With the wait at 1 the script moves on in this frame, from step -1 to the empty first step,
  // and that ends the enemy.
  s.scriptStep = -1;
  s.scriptWait = 1;
  s.waitKind = 0;
  // 6 is a multiple of the period 3, so the animation goes from frame 1 to 2 in the same step that
  // ends the enemy. Alpha likewise gains its 30 and reaches 130.
  s.frameCount = 6;
  s.animPeriod = 3;
  s.animFrames = 4;
  s.animFrame = 1;
  s.alpha = 100;
  s.alphaTarget = 200;
  s.alphaStep = 30;
  s.speed = 10;
  s.heading = 90;
  s.velZ = -10;
  s.fireCountdown = 1;
  s.bulletType = OBJ_BULLET_1;
  // A player in front of the enemy and a countdown of 1 would give a shot. That no bullet appears
  // is therefore due to the script's end, which leaves the step before movement, countdown and
  // fire.
  gPlayerSnapshot.typeCode = OBJ_PLAYER_FLYING;
  gPlayerSnapshot.z = 40;
  EXPECT_EQ(UpdateEnemy(kSlot), -1);
  EXPECT_EQ(s.typeCode, 0);
  EXPECT_EQ(s.animFrame, 2);
  EXPECT_EQ(s.alpha, 130);
  EXPECT_EQ(s.x, 500);
  EXPECT_EQ(s.z, 440);
  EXPECT_EQ(s.fireCountdown, 1);
  EXPECT_EQ(s.speed, 10);
  EXPECT_EQ(CountOfType(OBJ_BULLET_1), 0);
}

TEST_F(StepTest, EnemyAnimationAlwaysLoopsAndAlphaStopsOnTarget) {
  struct Case {
    int frameCount, period, frame, frames, alpha, target, step;
    int frameAfter, alphaAfter;
  };
  // The frame advances when frameCount is a multiple of the period: 8 % 4 is 0, while 9 % 4 is 1.
  // In C++ 9 % -3 is 0 too, which is why a period of -3 advances. The range check runs in either
  // case, so frame 6 of 4 falls back to 0. Alpha moves by its step and is cut at the target: 190 +
  // 30 gives 200, and 110 - 30 gives 100.
  const Case cases[] = {
      {8, 4, 2, 4, 100, 200, 30, 3, 130},
      {8, 4, 3, 4, 190, 200, 30, 0, 200},    // wraps; alpha stops exactly on the target
      {9, 4, 3, 4, 200, 100, 30, 3, 170},    // not a period frame; fading down
      {9, 4, 6, 4, 110, 100, 30, 0, 100},    // out of range without advancing: back to 0
      {9, 0, 2, 4, 100, 200, 0, 2, 100},     // period 0 never advances; step 0 never fades
      {9, -3, 2, 4, 100, 200, -5, 3, 100},   // a negative period counts; a negative step does not
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Enemy();
    s.frameCount = c.frameCount;
    s.animPeriod = c.period;
    s.animFrame = c.frame;
    s.animFrames = c.frames;
    s.alpha = c.alpha;
    s.alphaTarget = c.target;
    s.alphaStep = c.step;
    EXPECT_EQ(UpdateEnemy(kSlot), 0);
    EXPECT_EQ(s.animFrame, c.frameAfter) << c.frameCount << " " << c.period << " " << c.frame;
    EXPECT_EQ(s.alpha, c.alphaAfter) << c.alpha << " " << c.target << " " << c.step;
  }
}

TEST_F(StepTest, EnemySteeringChannels) {
  enum { HEADING, ANGLE, SPEED };
  struct Case {
    int channel, value, target, step, period, frameCount, output;
    int outputAfter, periodAfter, valueAfter;
  };
  // All three channels follow one rule. On a frame that is a multiple of a positive period, the
  // rate becomes the step toward the target, or the remainder if that is smaller; between such
  // frames it is 0. A period of 0 or less leaves the rate alone. The rate is then added to the
  // value, so heading 350 with target 10 turns by +3 to 353, because +20 is shorter than -340. The
  // period becomes -1 on a period frame that finds the target already reached, not on the frame
  // that reaches it.
  const Case cases[] = {
      {HEADING, 10, 10, 3, 4, 8, 5, 0, -1, 10},     // target reached: switched off
      {HEADING, 10, 20, 3, 4, 8, 5, 3, 4, 13},
      {HEADING, 10, 11, 3, 4, 8, 5, 1, 4, 11},      // the last degree only
      {HEADING, 350, 10, 3, 4, 8, 0, 3, 4, 353},    // the shorter way round
      {HEADING, 10, 350, 3, 4, 8, 0, -3, 4, 7},
      {HEADING, 10, 20, 3, 4, 9, 5, 0, 4, 10},      // between period frames: no turn
      {HEADING, 10, 20, 3, -1, 8, 5, 5, -1, 15},    // off: a constant turn stays
      {HEADING, 10, 20, 3, 0, 8, 7, 7, 0, 17},
      {ANGLE, 100, 90, 4, 1, 7, 0, -4, 1, 96},
      {ANGLE, 90, 90, 4, 1, 7, 9, 0, -1, 90},
      {ANGLE, 100, 90, 4, 2, 7, 9, 0, 2, 100},
      {SPEED, 10, 16, 4, 2, 4, 0, 4, 2, 14},
      {SPEED, 10, 12, 4, 2, 4, 0, 2, 2, 12},
      {SPEED, 10, 2, 4, 2, 4, 0, -4, 2, 6},
      {SPEED, 10, 10, 4, 2, 4, 3, 0, -1, 10},
      {SPEED, 10, 16, 4, 2, 5, 3, 0, 2, 10},
      {SPEED, 10, 16, 4, -1, 4, 3, 3, -1, 13},
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Enemy();
    s.frameCount = c.frameCount;
    s.noGroundClamp = 1;
    // The pointers let one set of checks serve all three channels, whose fields have different
    // names.
    int* value = nullptr;
    int* output = nullptr;
    int* period = nullptr;
    switch (c.channel) {
      case HEADING:
        value = &s.heading; output = &s.turnRate; period = &s.headingSteerPeriod;
        s.headingSteerTarget = c.target; s.headingSteerStep = c.step;
        break;
      case ANGLE:
        value = &s.spriteAngle; output = &s.spriteSpin; period = &s.angleSteerPeriod;
        s.angleSteerTarget = c.target; s.angleSteerStep = c.step;
        break;
      default:
        value = &s.speed; output = &s.accel; period = &s.speedSteerPeriod;
        s.speedSteerTarget = c.target; s.speedSteerStep = c.step;
        break;
    }
    *value = c.value;
    *output = c.output;
    *period = c.period;
    EXPECT_EQ(UpdateEnemy(kSlot), 0);
    // Indexed by the channel enum, so the order must match HEADING, ANGLE, SPEED.
    const char* names[] = {"heading", "angle", "speed"};
    EXPECT_EQ(*output, c.outputAfter) << names[c.channel] << " " << c.value << "->" << c.target;
    EXPECT_EQ(*period, c.periodAfter) << names[c.channel] << " " << c.value << "->" << c.target;
    EXPECT_EQ(*value, c.valueAfter) << names[c.channel] << " " << c.value << "->" << c.target;
  }
}

TEST_F(StepTest, EnemyPolarVelocityMirrorAndSpriteAngle) {
  struct Case {
    int heading, turnRate, mirrored, follow, spriteAngle, spin, speed;
    int velX, velY, headingAfter, spriteAfter;
  };
  // Heading 0 points up and 90 to the right, with y growing downward. The turn is applied before
  // the velocity is worked out: 350 + 20 wraps to 10, and speed 10 then gives 1.7 and -9.8,
  // truncated to 1 and -9. Mirroring flips velX alone and leaves the heading as it is. One full
  // circle is added or taken off at most, so -400 becomes -40.
  const Case cases[] = {
      {90, 0, 1, 1, 0, 0, 10, -10, 0, 90, 90},     // mirrored: moves left, drawn at 90
      {90, 0, 0, 1, 0, 0, 10, 10, 0, 90, 90},
      {0, 0, 0, 0, 358, 5, 10, 0, -10, 0, 3},
      {180, 0, 1, 0, 0, -5, 10, 0, 10, 180, 355},
      {45, 0, 0, 0, 0, 0, 100, 70, -70, 45, 0},
      {350, 20, 0, 1, 0, 0, 10, 1, -9, 10, 10},    // heading wraps past 360
      // A turn larger than a full circle leaves the heading negative; it
      // still points the same way (320 degrees).
      {0, -400, 0, 0, 0, 0, 10, -6, -7, -40, 0},
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Enemy(1000, 300, 500);
    s.heading = c.heading;
    s.turnRate = c.turnRate;
    s.mirrored = c.mirrored;
    // With followHeading set the sprite angle is taken from the heading; without it the angle
    // changes by its own spin, as in 358 + 5, which wraps to 3.
    s.followHeading = c.follow;
    s.spriteAngle = c.spriteAngle;
    s.spriteSpin = c.spin;
    s.speed = c.speed;
    s.noGroundClamp = 1;
    EXPECT_EQ(UpdateEnemy(kSlot), 0);
    EXPECT_EQ(s.velX, c.velX) << c.heading << " " << c.mirrored;
    EXPECT_EQ(s.velY, c.velY) << c.heading << " " << c.mirrored;
    EXPECT_EQ(s.heading, c.headingAfter) << c.heading << " " << c.turnRate;
    EXPECT_EQ(s.spriteAngle, c.spriteAfter) << c.heading << " " << c.mirrored;
    EXPECT_EQ(s.x, 1000 + c.velX);
    EXPECT_EQ(s.y, 300 + c.velY);
  }
}

TEST_F(StepTest, EnemySpeedAndAcceleration) {
  struct Case {
    int speed, accel, moved, speedAfter;
  };
  const Case cases[] = {
      {10, -20, 10, 0},   // moves with the speed before the acceleration, never below 0
      {10, 5, 10, 15},
      {0, 3, 0, 3},
      {7, -7, 7, 0},
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Enemy(1000, 300, 500);
    // Heading 90 puts the whole speed into x, so the distance moved shows which speed the step
    // used.
    s.heading = 90;
    s.speed = c.speed;
    s.accel = c.accel;
    EXPECT_EQ(UpdateEnemy(kSlot), 0);
    EXPECT_EQ(s.x - 1000, c.moved) << c.speed << " " << c.accel;
    EXPECT_EQ(s.speed, c.speedAfter) << c.speed << " " << c.accel;
  }
}

TEST_F(StepTest, EnemyStopsOnThePlaneThroughTheDepthStep) {
  ObjectSlot& s = Enemy(1000, 300, 45);
  s.heading = 90;
  s.speed = 7;
  s.velZ = -10;
  // Starting at 1 shows that the 0 below was written by the step.
  s.offPlane = 1;
  EXPECT_EQ(UpdateEnemy(kSlot), 0);
  EXPECT_EQ(s.z, 40);
  EXPECT_EQ(s.offPlane, 0);
  // Half of the depth step is left before the plane, so the sideways velocity 7 is halved as well
  // and truncated to 3.
  EXPECT_EQ(s.x, 1003);
  // UpdateEnemy returns 0 for both the stop on the plane and the full step behind it; the depth
  // step's own result is not passed on.
  EXPECT_EQ(UpdateEnemy(kSlot), 0);
  EXPECT_EQ(s.z, 30);
  EXPECT_EQ(s.offPlane, 1);
}

TEST_F(StepTest, EnemyGroundClamp) {
  struct Case {
    int hitShape, noClamp, y, yAfter;
  };
  // The lowest allowed edge is y 1920. A box hangs 64 below its y, so 1900 is pulled up to 1856; a
  // circle reaches 32 below its centre, so it stops at 1888. An object exactly on the limit or
  // above it is not moved.
  const Case cases[] = {
      {HIT_SHAPE_BOX, 0, 1900, 1856},      // full height of 64
      {HIT_SHAPE_CIRCLE, 0, 1900, 1888},   // half the height: y is the centre
      {HIT_SHAPE_BOX, 1, 1900, 1900},
      {HIT_SHAPE_BOX, 0, 1856, 1856},
      {HIT_SHAPE_CIRCLE, 0, 1800, 1800},
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Enemy(1000, c.y, 500);
    s.hitShape = c.hitShape;
    s.noGroundClamp = c.noClamp;
    EXPECT_EQ(UpdateEnemy(kSlot), 0);
    EXPECT_EQ(s.y, c.yAfter) << c.hitShape << " " << c.noClamp << " " << c.y;
  }
}

TEST_F(StepTest, EnemyAimedFireCountdown) {
  gPlayerSnapshot.typeCode = OBJ_PLAYER_FLYING;   // 160 x 160
  gPlayerSnapshot.x = 1000;
  gPlayerSnapshot.y = 800;
  gPlayerSnapshot.z = 40;
  struct Case {
    int dormant, countdown, fullTable;
    int countdownAfter, fired;
  };
  // A countdown of 1 runs out in this step, fires and is reloaded with gFireInterval. Zero and
  // negative values are both off, so 0 does not mean "fire now". The reload does not depend on the
  // bullet being created, so an enemy that finds no free slot waits another 90 frames before it
  // tries again.
  const Case cases[] = {
      {0, 1, 0, 90, 1},
      {0, 3, 0, 2, 0},
      {0, 0, 0, 0, 0},
      {0, -1, 0, -1, 0},
      {1, 1, 0, 1, 0},      // dormant: no count, no fire
      {1, 5, 0, 5, 0},
      {0, 1, 1, 90, 0},     // no slot for the bullet: reloaded, silent
  };
  for (const Case& c : cases) {
    StopAllSounds();
    world_fixture::ClearObjectSlots();
    if (c.fullTable) {
      // The enemy placed below takes over kSlot, so the table stays full.
      for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) PlaceObject(i, kScenery, 0, 0, 500);
    }
    ObjectSlot& s = Enemy(500, 300, 440);
    s.dormant = c.dormant;
    s.fireCountdown = c.countdown;
    s.bulletType = OBJ_BULLET_1;
    s.fireSound = kFireSound;
    EXPECT_EQ(UpdateEnemy(kSlot), 0);
    EXPECT_EQ(s.fireCountdown, c.countdownAfter) << c.dormant << " " << c.countdown;
    const int b = FirstOfType(OBJ_BULLET_1);
    EXPECT_EQ(b >= 0, c.fired != 0) << c.dormant << " " << c.countdown;
    EXPECT_EQ(SoundPlaying(kFireSound), c.fired != 0) << c.dormant << " " << c.countdown;
    if (b >= 0) {
      // From the enemy's centre (532, 332, 440) to the player's (1080, 880, 40)
      // in 400 / 40 = 10 steps.
      const ObjectSlot& bullet = gObjectSlots[b];
      EXPECT_EQ(bullet.x, 532);
      EXPECT_EQ(bullet.y, 332);
      EXPECT_EQ(bullet.z, 440);
      // The distance is 1080 - 532 = 548 on both axes, and 548 / 10 = 54.8 becomes 55. The aimed
      // velocity is not truncated the way the polar velocity is.
      EXPECT_EQ(bullet.velX, 55);
      EXPECT_EQ(bullet.velY, 55);
      EXPECT_EQ(bullet.velZ, -40);
    }
  }
}

TEST_F(StepTest, EnemyFiresFromItsPositionAfterTheMove) {
  gPlayerSnapshot.typeCode = OBJ_PLAYER_FLYING;
  gPlayerSnapshot.x = 1000;
  gPlayerSnapshot.y = 800;
  gPlayerSnapshot.z = 40;
  ObjectSlot& s = Enemy(500, 300, 440);
  // For a circle x is the centre, so the bullet's start shows the enemy's position directly: 500 +
  // 20 = 520.
  s.hitShape = HIT_SHAPE_CIRCLE;
  s.heading = 90;
  s.speed = 20;
  s.fireCountdown = 1;
  s.bulletType = OBJ_BULLET_1;
  EXPECT_EQ(UpdateEnemy(kSlot), 0);
  const int b = FirstOfType(OBJ_BULLET_1);
  ASSERT_GE(b, 0);
  EXPECT_EQ(gObjectSlots[b].x, 520);
  EXPECT_EQ(gObjectSlots[b].y, 300);
}

TEST_F(StepTest, EnemyRemovedOutsideTheDepthRange) {
  struct Case {
    int z, velZ, lockSlot;
    bool freed;
    int lockAfter;
  };
  // Depths 0 to 1000 are kept, both ends included, so 995 + 5 stays and 995 + 6 goes. Leaving the
  // range is not a kill: the slot is freed without score or explosion, but a lock on this enemy is
  // still released.
  const Case cases[] = {
      {5, -10, kSlot, true, -1},     // behind the player
      {5, -5, kSlot, false, kSlot},  // exactly 0 stays
      {995, 5, kSlot, false, kSlot}, // exactly the far depth stays
      {995, 6, kSlot, true, -1},
      {995, 6, 3, true, 3},
  };
  for (const Case& c : cases) {
    world_fixture::ClearObjectSlots();
    gScore = 1000;
    gPlayerControl[CONTROL_LOCK_TARGET] = c.lockSlot;
    ObjectSlot& s = Enemy(500, 300, c.z);
    s.velZ = c.velZ;
    s.scoreValue = 100;
    // The result is 0 even when the slot was freed, so only typeCode tells whether the enemy still
    // exists.
    EXPECT_EQ(UpdateEnemy(kSlot), 0);
    EXPECT_EQ(s.typeCode == 0, c.freed) << c.z << " " << c.velZ;
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], c.lockAfter) << c.z << " " << c.velZ;
    EXPECT_EQ(gScore, 1000);
    EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 0);
  }
}

// ---------------------------------------------------------------- the world-object step

TEST_F(StepTest, WorldObjectWhilePlayerDownSpinsAndAnimatesOnly) {
  struct Case {
    int loop, frame, frames, spin, angle;
    bool freed;
    int frameAfter, angleAfter;
  };
  // Unlike an enemy, a world object keeps animating and spinning while the player is down. The
  // angle is brought back below 360, as in 355 + 10 = 365 to 5, but 10 - 20 stays at -10. A
  // non-looping animation that runs past frame 3 of 4 frees the slot.
  const Case cases[] = {
      {1, 0, 4, 10, 355, false, 1, 5},
      {1, 3, 4, -20, 10, false, 0, -10},   // negative spin can leave a negative angle
      {0, 3, 4, 0, 0, true, 0, 0},         // a non-looping animation still ends
  };
  for (const Case& c : cases) {
    StopAllSounds();
    world_fixture::ClearObjectSlots();
    gHitState = 2;
    // The pan and the velX set below would both move the object if the step went on.
    gPanSpeedX = 3;
    ObjectSlot& s = Scenery(500, 300, 44);
    s.animLoop = c.loop;
    s.animFrame = c.frame;
    s.animFrames = c.frames;
    s.spriteSpin = c.spin;
    s.spriteAngle = c.angle;
    s.hitPoints = 0;              // would explode if the step went on
    s.soundRequest = 2;
    s.damageSound = kDamageSound;
    s.velX = 10;
    EXPECT_EQ(UpdateWorldObject(kSlot), -1);
    EXPECT_EQ(s.typeCode == 0, c.freed);
    EXPECT_EQ(s.animFrame, c.frameAfter);
    EXPECT_EQ(s.spriteAngle, c.angleAfter);
    EXPECT_EQ(s.x, 500);
    EXPECT_EQ(s.z, 44);
    // The request is neither played nor cleared, so the sound is still pending when the player is
    // back.
    EXPECT_EQ(s.soundRequest, 2);
    EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 0);
    EXPECT_FALSE(SoundPlaying(kDamageSound));
  }
}

TEST_F(StepTest, WorldObjectMovesWithThePanAndScroll) {
  struct Case {
    int hitClass, z, velX, velY, velZ, panX, panY, scroll;
    int x, y, zAfter, offPlane;
  };
  // In the first row x gains 3 + 2 * 8 = 19, y changes by -2 - 8 = -10 and z loses the scroll of
  // 6. The next depth n that decides about a crossing is z - scroll + velZ, so 44 - 6 + 10 = 48
  // stays in front although z itself goes to 38. With n = 38 the share is 4 / 38, and velX 100
  // adds 10. An n of exactly 40 already counts as a crossing, and for n = 0 the division is
  // skipped.
  const Case cases[] = {
      // The normal path: pan 8 units per pixel, velZ ignored.
      {1, 500, 3, -2, 7, 2, -1, 6, 519, 290, 494, 1},
      {1, 44, 0, 0, 10, 0, 0, 6, 500, 300, 38, 1},     // velZ keeps the next depth in front
      {1, 40, 5, 0, 0, 0, 0, 6, 505, 300, 34, 1},      // from the plane: behind it
      // The crossing: the share (z - plane) / n with n the next depth.
      {1, 44, 100, -100, 0, 0, 0, 6, 510, 290, 40, 0},  // 400 / 38, -400 / 38
      {1, 44, 100, 0, 0, 2, 5, 6, 512, 300, 40, 0},     // (100 + 16) * 4 / 38; no vertical pan
      {1, 46, 7, 0, 0, 0, 0, 6, 501, 300, 40, 0},       // n 40: 7 * 6 / 40
      {1, 44, 100, 100, 6, 0, 0, 50, 500, 300, 40, 0},  // n 0: x and y stay
      {1, 44, 100, 0, 0, 0, 0, 60, 475, 300, 40, 0},    // n -16: 400 / -16
      {0, 44, 100, 0, 0, 0, 0, 6, 600, 300, 38, 1},     // no hit class: no stop
  };
  for (const Case& c : cases) {
    ObjectSlot& s = Scenery(500, 300, c.z);
    s.hitClass = c.hitClass;
    s.velX = c.velX;
    s.velY = c.velY;
    s.velZ = c.velZ;
    s.offPlane = 1 - c.offPlane;
    gPanSpeedX = c.panX;
    gPanSpeedY = c.panY;
    gScrollSpeedZ = c.scroll;
    EXPECT_EQ(UpdateWorldObject(kSlot), 0);
    EXPECT_EQ(s.x, c.x) << c.z << " " << c.velX << " " << c.scroll;
    EXPECT_EQ(s.y, c.y) << c.z << " " << c.velY << " " << c.scroll;
    EXPECT_EQ(s.z, c.zAfter) << c.z << " " << c.scroll;
    EXPECT_EQ(s.offPlane, c.offPlane) << c.z << " " << c.scroll;
  }
  // On the plane for one frame, then behind it.
  gPanSpeedX = gPanSpeedY = 0;
  gScrollSpeedZ = 6;
  ObjectSlot& s = Scenery(500, 300, 44);
  EXPECT_EQ(UpdateWorldObject(kSlot), 0);
  EXPECT_EQ(s.offPlane, 0);
  EXPECT_EQ(UpdateWorldObject(kSlot), 0);
  EXPECT_EQ(s.z, 34);
  EXPECT_EQ(s.offPlane, 1);
}

TEST_F(StepTest, WorldObjectDeath) {
  // The flag groundExplosion chooses between the two explosion types, and exactly one of them may
  // appear.
  for (int ground : {0, 1}) {
    StopAllSounds();
    world_fixture::ClearObjectSlots();
    gScore = 1000;
    gPlayerControl[CONTROL_LOCK_TARGET] = kSlot;
    // A step that moved the object before destroying it would leave z at 394.
    gScrollSpeedZ = 6;
    ObjectSlot& s = Scenery(500, 300, 400);   // 80 x 120: centre x 540, bottom 420
    s.hitPoints = 0;
    s.scoreValue = 700;
    s.groundExplosion = ground;
    s.soundRequest = 2;
    s.damageSound = kDamageSound;
    EXPECT_EQ(UpdateWorldObject(kSlot), -1);
    EXPECT_EQ(s.typeCode, 0);
    EXPECT_EQ(s.z, 400) << "destroyed before it moves";
    EXPECT_EQ(gScore, 1700);
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], kSlot) << "world objects do not touch the lock";
    EXPECT_TRUE(SoundPlaying(SE_EXPLOSION));
    EXPECT_TRUE(SoundPlaying(kDamageSound)) << "the pending sound plays whatever the hit points";
    if (ground == 0) {
      const int e = FirstOfType(OBJ_EXPLOSION);
      ASSERT_GE(e, 0);
      EXPECT_EQ(gObjectSlots[e].x, 540 - 32);
      // The explosion is based on the bottom edge, 300 + 120 = 420, where an enemy uses its
      // centre; the sprite ends up at y 372.
      EXPECT_EQ(gObjectSlots[e].y, 420 - 24 - 24);
      EXPECT_EQ(gObjectSlots[e].z, 400);
      EXPECT_EQ(CountOfType(OBJ_GROUND_EXPLOSION), 0);
    } else {
      const int e = FirstOfType(OBJ_GROUND_EXPLOSION);
      ASSERT_GE(e, 0);
      EXPECT_EQ(gObjectSlots[e].x, 540 - 48);
      EXPECT_EQ(gObjectSlots[e].z, 400);
      EXPECT_EQ(CountOfType(OBJ_EXPLOSION), 0);
    }
  }
}

TEST_F(StepTest, WorldObjectRemovedOutsideTheDepthRange) {
  struct Case {
    int z, scroll;
    bool freed;
  };
  // As for enemies, 0 and 1000 are still inside: 3 - 6 = -3 is freed and 6 - 6 = 0 stays. A
  // negative scroll moves objects away, so 995 + 6 = 1001 is freed.
  const Case cases[] = {{3, 6, true}, {6, 6, false}, {1000, 0, false}, {995, -6, true}};
  for (const Case& c : cases) {
    ObjectSlot& s = Scenery(500, 300, c.z);
    s.hitClass = HIT_CLASS_NONE;
    gScrollSpeedZ = c.scroll;
    EXPECT_EQ(UpdateWorldObject(kSlot), 0);
    EXPECT_EQ(s.typeCode == 0, c.freed) << c.z << " " << c.scroll;
  }
}

TEST_F(StepTest, StepsIgnoreSlotNumbersOutsideTheTable) {
  // Both neighbours of the valid range are tried, and one number far beyond it. These steps answer
  // -1, whereas the depth step answers 1.
  for (int slot : {-1, int{OBJECT_SLOT_COUNT}, 1 << 20}) {
    EXPECT_EQ(UpdateEnemy(slot), -1);
    EXPECT_EQ(UpdateWorldObject(slot), -1);
  }
}

}  // namespace
