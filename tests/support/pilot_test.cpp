// The test pilot's choices: which enemy it aims at, how it presses the pad
// toward it, when it steps aside, and how it holds the fire buttons.
#include "tests/support/pilot.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/input.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::PlaceObject;

class PilotTest : public world_fixture::PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    world_fixture::ResetPlayerTables();
    world_fixture::SetSetSize(OBJ_PLAYER_FLYING, 320, 544);
    world_fixture::SetPlayerSnapshot(OBJ_PLAYER_FLYING, 1120, 688, 40);  // centre (1280, 960)
    gAimX = 1280;
    gAimY = 960;
    gInvertAimY = 0;
    SetPilot(PilotOptions{});
  }
  void TearDown() override { StopPilot(); }
  // A lockable enemy whose draw recorded it at (sx, sy).
  static ObjectSlot& Enemy(int slot, int sx, int sy, int guard = GUARD_NONE, int lock = 1) {
    ObjectSlot& s = PlaceObject(slot, OBJ_ENEMY_1, sx, sy, 600);
    s.hitClass = HIT_CLASS_ENEMY;
    s.guard = guard;
    s.lockState = lock;
    s.screenX = sx;
    s.screenY = sy;
    return s;
  }
  static int Directions() { return PilotInput() & (BTN_UP | BTN_DOWN | BTN_LEFT | BTN_RIGHT); }
};

TEST_F(PilotTest, AimsAtTheNearestLockableEnemyBeforeAnyOther) {
  EXPECT_EQ(PilotTarget(), -1);
  Enemy(5, 2000, 960, GUARD_BOUNCE_BLINK);       // guarded: last choice
  EXPECT_EQ(PilotTarget(), 5);
  Enemy(6, 1900, 960, GUARD_NONE, 2);            // a shot is homing on it
  EXPECT_EQ(PilotTarget(), 6);
  Enemy(7, 300, 960);                            // lockable, far
  EXPECT_EQ(PilotTarget(), 7);
  Enemy(8, 1280, 400);                           // lockable, nearer the cursor
  EXPECT_EQ(PilotTarget(), 8);
  Enemy(3, 1280, 1520);                          // as near: the lower slot
  EXPECT_EQ(PilotTarget(), 3);
  ObjectSlot& notEnemy = Enemy(1, 1280, 960);
  notEnemy.hitClass = HIT_CLASS_ITEM;            // items and unseen objects are no targets
  Enemy(2, 1281, 960, GUARD_NONE, 0);
  EXPECT_EQ(PilotTarget(), 3);
}

TEST_F(PilotTest, PressesTowardTheTargetOutsideTheDeadBand) {
  struct Case { int sx, sy, bits; };
  const Case cases[] = {
      {1280, 960, 0},           {1300, 940, 0},           {1400, 960, BTN_RIGHT},
      {1000, 960, BTN_LEFT},    {1280, 1200, BTN_DOWN},   {1280, 700, BTN_UP},
      {1500, 500, BTN_RIGHT | BTN_UP},
  };
  for (const Case& c : cases) {
    Enemy(10, c.sx, c.sy);
    EXPECT_EQ(Directions(), c.bits) << c.sx << "," << c.sy;
  }
  gInvertAimY = 1;  // the cursor moves up on the down press
  Enemy(10, 1280, 1200);
  EXPECT_EQ(Directions(), BTN_UP);
}

TEST_F(PilotTest, StepsOutOfTheWayOfAHazardBeforeAiming) {
  Enemy(10, 1280, 400);
  ASSERT_EQ(Directions(), BTN_UP);
  // A bullet that reaches the plane in 10 frames just left of the centre:
  // the player moves right, the shorter way out.
  world_fixture::SetSetSize(OBJ_BULLET_1, 64, 64);
  ObjectSlot& b = PlaceObject(20, OBJ_BULLET_1, 1240, 960, 90);
  b.hitClass = HIT_CLASS_HAZARD;
  b.hitShape = HIT_SHAPE_CIRCLE;
  b.velZ = -5;
  EXPECT_EQ(Directions(), BTN_RIGHT);
  // Out of the look-ahead, or moving away: ignored.
  b.z = 40 + 5 * 60;
  EXPECT_EQ(Directions(), BTN_UP);
  b.z = 90;
  b.velZ = 2;
  EXPECT_EQ(Directions(), BTN_UP);
  // With dodging off it only aims.
  b.velZ = -5;
  SetPilot(PilotOptions{.dodge = false});
  EXPECT_EQ(Directions(), BTN_UP);
}

TEST_F(PilotTest, HoldsFireBAndPressesFireAOnlyWithALock) {
  gButtonMap[0] = 0x10;
  gButtonMap[1] = 0x20;
  EXPECT_EQ(PilotInput() & 0x30, 0x20);
  gPlayerControl[0] = 4;  // a lock is held: fire A too
  EXPECT_EQ(PilotInput() & 0x30, 0x30);
  gPlayerControl[2] = 1;  // its latch is taken: released for a frame
  EXPECT_EQ(PilotInput() & 0x30, 0x20);
  // A fire-B latch left without a cool-down (a new run) waits for a release.
  gPlayerControl[3] = 1;
  gPlayerControl[6] = 0;
  EXPECT_EQ(PilotInput() & 0x30, 0);
  gPlayerControl[6] = 5;
  EXPECT_EQ(PilotInput() & 0x30, 0x20);
  SetPilot(PilotOptions{.fire = false});
  EXPECT_EQ(PilotInput() & 0x30, 0);
}

TEST_F(PilotTest, TopsUpTheLivesOnlyWhenAsked) {
  gLives = 0;
  PilotStep();
  EXPECT_EQ(gLives, 0);
  SetPilot(PilotOptions{.keepLives = true, .lives = 3});
  PilotStep();
  EXPECT_EQ(gLives, 3);
  StopPilot();
  gLives = 0;
  PilotStep();
  EXPECT_EQ(gLives, 0);
}

}  // namespace
