// The test pilot's choices: which enemy it aims at, how it presses the pad
// toward it, when it steps aside, and how it holds the fire buttons.
#include "tools/pilot.h"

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
  // A 64-unit round bullet at (1240, 960), 50 units in front of the
  // player's plane and 5 nearer every frame: it reaches the plane in 10
  // frames, just left of the player's centre.
  static ObjectSlot& Bullet() {
    world_fixture::SetSetSize(OBJ_BULLET_1, 64, 64);
    ObjectSlot& b = PlaceObject(20, OBJ_BULLET_1, 1240, 960, 90);
    b.hitClass = HIT_CLASS_HAZARD;
    b.hitShape = HIT_SHAPE_CIRCLE;
    b.velZ = -5;
    return b;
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

TEST_F(PilotTest, APreferredTypeComesFirstWhileItCanBeHurt) {
  SetPilot(PilotOptions{.preferredTarget = OBJ_BOSS06});
  Enemy(3, 1280, 1000);                          // the nearest plain enemy
  ObjectSlot& boss = Enemy(9, 300, 300, GUARD_BOUNCE_BLINK);
  boss.typeCode = OBJ_BOSS06;
  EXPECT_EQ(PilotTarget(), 3);                   // guarded: no preference
  boss.guard = GUARD_NONE;
  EXPECT_EQ(PilotTarget(), 9);                   // far, but preferred
  boss.lockState = 2;
  EXPECT_EQ(PilotTarget(), 9);                   // even with a shot homing on it
  SetPilot(PilotOptions{});
  EXPECT_EQ(PilotTarget(), 3);                   // without the option, nearest first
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
  ObjectSlot& b = Bullet();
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

TEST_F(PilotTest, KeepsItsTargetInReachWhileItDodges) {
  gPlayerSnapshot.speed = 48;
  Enemy(10, 1280, 400);
  ObjectSlot& b = Bullet();
  // The bullet reaches the plane in 10 frames beside the player: stepping
  // right is the shorter way out, but on the way to the enemy the player is
  // clear of it by then.
  EXPECT_EQ(Directions(), BTN_RIGHT);
  SetPilot(PilotOptions{.keepInReach = true});
  EXPECT_EQ(Directions(), BTN_UP);
  // A bullet between the two, a little left: the way to the enemy meets
  // it, so the player goes up and right around it, as near the enemy as
  // that leaves it; the plain dodge steps back down, away from both.
  b.x = 1270;
  b.y = 700;
  EXPECT_EQ(Directions(), BTN_UP | BTN_RIGHT);
  SetPilot(PilotOptions{});
  EXPECT_EQ(Directions(), BTN_DOWN);
  // With nothing to aim at it stays as near where it is as it can.
  SetPilot(PilotOptions{.keepInReach = true});
  gObjectSlots[10].typeCode = 0;
  b.x = 1240;
  b.y = 960;
  EXPECT_EQ(Directions(), BTN_RIGHT);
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

// Riding a bonus craft: the item that arrives first is the goal, the craft
// is pressed toward it or braked in time, the vehicle pans the item to the
// middle, and the first items asked for are kept clear of. Off by default.
TEST_F(PilotTest, RidesTheBonusCraftOntoTheSoonestItem) {
  ObjectSlot& craft = PlaceObject(4, OBJ_PLAYER_FREE_FLIGHT, 1280, 960, 40);
  gInputSlot = 4;
  ObjectSlot& far = PlaceObject(20, OBJ_ITEM, 2000, 960, 700);
  far.hitClass = HIT_CLASS_ITEM;
  ObjectSlot& near = PlaceObject(21, OBJ_ITEM, 600, 1400, 300);
  near.hitClass = HIT_CLASS_ITEM;
  PlaceObject(22, OBJ_ITEM, 1280, 960, 40).hitClass = HIT_CLASS_ITEM;  // on the plane: passed
  EXPECT_EQ(Directions(), 0);  // not asked to collect: no enemy, no press
  SetPilot(PilotOptions{.collectItems = true});
  EXPECT_EQ(PilotItemTarget(), 21);
  struct Case {
    int velX, velY, bits;
  };
  const Case cases[] = {
      {0, 0, BTN_LEFT | BTN_DOWN},     // at rest: toward it
      {-60, 0, BTN_RIGHT | BTN_DOWN},  // 680 short at 60 a frame: brake
      {-30, 60, BTN_LEFT | BTN_UP},    // coming down too fast: brake
  };
  for (const Case& c : cases) {
    craft.velX = c.velX;
    craft.velY = c.velY;
    EXPECT_EQ(Directions(), c.bits) << c.velX << "," << c.velY;
  }
  craft.velX = craft.velY = 0;
  craft.x = 600;
  craft.y = 1400;
  EXPECT_EQ(Directions(), 0);  // on it, at rest

  // The vehicle: the item left of the middle comes right when the steering
  // value falls (left); at a pan already fast enough it eases off.
  craft.typeCode = OBJ_PLAYER_VEHICLE;
  craft.x = 1280;
  craft.velX = 0;
  EXPECT_EQ(Directions(), BTN_LEFT);
  craft.velX = -30;  // carries the world 120 a frame to the right
  EXPECT_EQ(Directions(), BTN_RIGHT);

  // Letting the first item pass: it stays the one watched, kept out on its
  // own side, until it has passed; then the next is collected.
  craft.typeCode = OBJ_PLAYER_FREE_FLIGHT;
  craft.x = 1280;
  craft.y = 960;
  craft.velX = craft.velY = 0;
  SetPilot(PilotOptions{.collectItems = true, .itemsToLeave = 1});
  EXPECT_EQ(PilotItemTarget(), 21);
  EXPECT_EQ(Directions(), BTN_RIGHT | BTN_DOWN);  // toward 600 + 1200
  near.z = 35;
  EXPECT_EQ(PilotItemTarget(), 20);
  EXPECT_EQ(Directions(), BTN_RIGHT);
}

}  // namespace
