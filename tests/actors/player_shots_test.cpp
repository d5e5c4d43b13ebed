// The player-shot pool: firing, the lock-on hand-over, movement, range,
// animation, homing on a linked target and the frame of a down player.
#include "actors/player_shots.h"

#include <gtest/gtest.h>

#include <cstring>

#include "actors/services.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

// The type code given to the targets in these tests. A link stores slot and type code together, so
// tests use kEnemy + 1 for a slot that something else has taken over.
constexpr int kEnemy = OBJ_ENEMY_1;

// Each test starts with empty object slots, an empty pool, the player up and no lock held. Only
// shot type 1 has a size, and every collision box is zero, so homing aims at bare positions unless
// a test fills in the boxes.
class PlayerShotsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartHeadlessPlatform();
    InitStartupTables();
  }
  void SetUp() override {
    world_fixture::ClearObjectSlots();
    gPlayerPlaneZ = 40;
    gSpawnZ = 800;
    gShotSpeedZ = 40;
    gHitState = 0;
    // -1 means no lock. Firing consumes whatever lock stands here, so a leftover value could link
    // the first shot of a test to a target it did not ask for.
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    for (ImageSet& s : gShotImageSets) s = ImageSet{};
    for (int n = 0; n < IMAGE_SET_COUNT; ++n) gImageSets[n] = ImageSet{};
    // The odd width makes the rounding of the half width visible: 81 / 2 is 40, so a shot fired at
    // x 1000 is stored at 960.
    gShotImageSets[1].width = 81;
    gShotImageSets[1].height = 40;
    ClearPlayerShots();
  }
  void TearDown() override {
    // The pool, the image sets and the lock are globals that outlive the fixture object, so they
    // are put back for whichever test runs next.
    ClearPlayerShots();
    for (ImageSet& s : gShotImageSets) s = ImageSet{};
    for (int n = 0; n < IMAGE_SET_COUNT; ++n) gImageSets[n] = ImageSet{};
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  }

  // A lockable enemy in `slot`.
  static ObjectSlot& PlaceEnemy(int slot, int x, int y, int z) {
    ObjectSlot& s = world_fixture::PlaceObject(slot, kEnemy, x, y, z);
    s.hitClass = HIT_CLASS_ENEMY;
    // lockState 1 means free to be locked on. It becomes 2 while a linked shot homes on the
    // object, and a link counts only in that state.
    s.lockState = 1;
    return s;
  }

  // A flying shot (already past its first update) in record i.
  static PlayerShot& PlaceFlyingShot(int i, int x, int y, int z, int velZ) {
    return world_fixture::PlaceFlyingShot(i, x, y, z, velZ);
  }
};

TEST_F(PlayerShotsTest, ResetAndClearGiveFreeRecordsWithoutLinks) {
  PlayerShot s;
  // Every byte starts as a non-zero pattern, so a field that the reset failed to write would not
  // read as its default.
  std::memset(&s, 0x5A, sizeof s);
  ResetPlayerShot(s);
  EXPECT_EQ(s.shotType, 0);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.z, 0);
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.damage, 0);
  EXPECT_EQ(s.animFrame, 0);
  // The animation defaults are not zero: one frame, period 4, looping. The loop flag matters
  // because a shot that does not loop is freed when its animation ends.
  EXPECT_EQ(s.animFrames, 1);
  EXPECT_EQ(s.animPeriod, 4);
  EXPECT_EQ(s.animLoop, 1);

  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    gPlayerShots[i].shotType = 1;
    // The links live in an array parallel to the records. Both are filled with non-default values
    // because ClearPlayerShots has to reset both.
    gShotTargets[i] = SlotRef{i + 5, kEnemy};
  }
  EXPECT_EQ(ClearPlayerShots(), 0);
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    EXPECT_EQ(gPlayerShots[i].shotType, 0);
    EXPECT_EQ(gPlayerShots[i].animPeriod, 4);
    EXPECT_EQ(gShotTargets[i].slot, -1);
    EXPECT_EQ(gShotTargets[i].typeCode, 0);
  }
}

TEST_F(PlayerShotsTest, FindFreeTakesTheFirstFreeRecord) {
  EXPECT_EQ(FindFreePlayerShot(), 0);
  gPlayerShots[0].shotType = 1;
  gPlayerShots[2].shotType = 1;
  // With records 0 and 2 taken the search returns the gap at 1, not the record after the last one
  // used. Once 1 is taken it returns 3, and with all four taken -1.
  EXPECT_EQ(FindFreePlayerShot(), 1);
  gPlayerShots[1].shotType = 1;
  EXPECT_EQ(FindFreePlayerShot(), 3);
  gPlayerShots[3].shotType = 1;
  EXPECT_EQ(FindFreePlayerShot(), -1);
}

TEST_F(PlayerShotsTest, FiringFillsTheRecord) {
  // The position passed in is the centre of the shot, while the record keeps the top-left corner,
  // hence the half width and half height subtracted below.
  ASSERT_EQ(FirePlayerShot(1, 1000, 2000, 0, 48, 1, 0), 0);
  const PlayerShot& s = gPlayerShots[0];
  EXPECT_EQ(s.shotType, 1);
  EXPECT_EQ(s.x, 1000 - 40);  // half of 81, truncated
  EXPECT_EQ(s.y, 2000 - 20);
  EXPECT_EQ(s.z, 40);
  EXPECT_EQ(s.spriteAngle, 0);
  EXPECT_EQ(s.angleFlip, 0);
  EXPECT_EQ(s.frameCount, 0);
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.velZ, 40);
  EXPECT_EQ(s.mirrored, 0);
  EXPECT_EQ(s.damage, 1);
  EXPECT_EQ(s.animFrame, 0);
  EXPECT_EQ(s.animFrames, 4);
  EXPECT_EQ(s.animPeriod, 1);
  EXPECT_EQ(s.animLoop, 1);
  // No lock was held, so the link of the record is set to none instead of being left as it was.
  EXPECT_EQ(gShotTargets[0].slot, -1);
  EXPECT_EQ(FirePlayerShot(1, 0, 0, 0, 48, 1, 1), 1);
  EXPECT_EQ(gPlayerShots[1].mirrored, 1);
}

// Heading 0 points up, towards negative y, and angles grow clockwise, so 90 points right. Mirror 1
// negates the sideways part only.
TEST_F(PlayerShotsTest, FiringVelocityFollowsHeadingAndMirror) {
  struct Case {
    int angle, mirror, speed, velX, velY;
  };
  // Parts are truncated toward zero: at 45 degrees 48 * 0.707 = 33.9 gives 33 and -33. Angles
  // outside 0 to 359 wrap: 400 acts as 40, giving 30.85 and -36.77, stored as 30 and -36, and -90
  // acts as 270.
  const Case cases[] = {
      {0, 0, 48, 0, -48},    {90, 0, 48, 48, 0},     {180, 0, 48, 0, 48},
      {270, 0, 48, -48, 0},  {45, 0, 48, 33, -33},   {135, 0, 48, 33, 33},
      {45, 1, 48, -33, -33}, {90, 1, 48, -48, 0},    {0, 1, 48, 0, -48},
      {400, 0, 48, 30, -36}, {-90, 0, 48, -48, 0},   {-45, 1, 48, 33, -33},
      {45, 0, 0, 0, 0},      {45, 2, 48, 33, -33},   // only 1 mirrors
  };
  for (const Case& c : cases) {
    // Emptying the pool puts each case's shot in record 0. Without it the fifth case would find
    // the pool full.
    ClearPlayerShots();
    ASSERT_EQ(FirePlayerShot(1, 0, 0, c.angle, c.speed, 1, c.mirror), 0);
    EXPECT_EQ(gPlayerShots[0].velX, c.velX) << "angle " << c.angle << " mirror " << c.mirror;
    EXPECT_EQ(gPlayerShots[0].velY, c.velY) << "angle " << c.angle << " mirror " << c.mirror;
  }
}

// A successful shot resets the lock to -1 in every case, but links to the slot only if the index
// is inside the table, the slot is in use and its class is HIT_CLASS_ENEMY. Only then does
// lockState go from 1 to 2.
TEST_F(PlayerShotsTest, FiringTakesOverTheLockOfAnEnemyOnly) {
  struct Case {
    const char* what;
    int lock;      // gPlayerControl[CONTROL_LOCK_TARGET]
    int type;      // type code of slot 7
    int hitClass;  // class of slot 7
    bool linked;
  };
  const Case cases[] = {
      {"enemy", 7, kEnemy, HIT_CLASS_ENEMY, true},
      {"freed slot", 7, 0, HIT_CLASS_ENEMY, false},
      {"obstacle", 7, OBJ_OBSTACLE_1, HIT_CLASS_OBSTACLE, false},
      {"boss part", 7, kEnemy, HIT_CLASS_BOSS_PART, false},
      {"no lock", -1, kEnemy, HIT_CLASS_ENEMY, false},
      {"lock past the table", 300, kEnemy, HIT_CLASS_ENEMY, false},
  };
  for (const Case& c : cases) {
    ClearPlayerShots();
    ObjectSlot& t = PlaceEnemy(7, 0, 0, 400);
    // PlaceEnemy makes a target that qualifies. Type and class are then overwritten, so that each
    // case spoils at most one condition.
    t.typeCode = c.type;
    t.hitClass = c.hitClass;
    gPlayerControl[CONTROL_LOCK_TARGET] = c.lock;
    // The unlinked cases expect this entry to be wiped to -1 and 0, so a new shot cannot inherit
    // the target of the shot that used the record before it.
    gShotTargets[0] = SlotRef{3, 99};  // left over from an earlier shot
    ASSERT_EQ(FirePlayerShot(1, 0, 0, 0, 48, 1, 0), 0) << c.what;
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1) << c.what;
    if (c.linked) {
      EXPECT_EQ(gShotTargets[0].slot, 7) << c.what;
      EXPECT_EQ(gShotTargets[0].typeCode, c.type) << c.what;
      EXPECT_EQ(t.lockState, 2) << c.what;
    } else {
      EXPECT_EQ(gShotTargets[0].slot, -1) << c.what;
      EXPECT_EQ(gShotTargets[0].typeCode, 0) << c.what;
      // A target that was refused keeps lockState 1. Marking it 2 without a shot linked to it
      // would leave it unavailable with nothing to release it.
      EXPECT_EQ(t.lockState, 1) << c.what;
    }
  }
}

TEST_F(PlayerShotsTest, FourLinksToFourEnemies) {
  for (int i = 0; i < 4; ++i) {
    PlaceEnemy(10 + i, 0, 0, 400);
    // The lock has to be set again before each shot, because the shot before it consumed it. Shot
    // i lands in record i, and its link is entry i of gShotTargets.
    gPlayerControl[CONTROL_LOCK_TARGET] = 10 + i;
    ASSERT_EQ(FirePlayerShot(1, 0, 0, 0, 48, 1, 0), i);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gShotTargets[i].slot, 10 + i);
    EXPECT_EQ(gObjectSlots[10 + i].lockState, 2);
    EXPECT_TRUE(ShotLinkValid(i));
  }
}

TEST_F(PlayerShotsTest, FullPoolChangesNothingNotEvenTheLock) {
  // The four shots get different x positions, so a record overwritten by the refused fifth shot
  // would show in the comparison.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(FirePlayerShot(1, 100 * i, 0, 0, 48, 1, 0), i);
  PlaceEnemy(7, 0, 0, 400);
  gPlayerControl[CONTROL_LOCK_TARGET] = 7;
  PlayerShot before[PLAYER_SHOT_COUNT];
  // The copy is made with memcpy because the check below compares raw bytes, including any padding
  // between the fields.
  std::memcpy(before, gPlayerShots, sizeof before);
  EXPECT_EQ(FirePlayerShot(1, 0, 0, 0, 48, 1, 0), -1);
  EXPECT_EQ(std::memcmp(before, gPlayerShots, sizeof before), 0);
  // The lock may be consumed only after a free record has been found. Otherwise a refused shot
  // would cost the player the lock and leave the enemy without a shot.
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 7);
  EXPECT_EQ(gObjectSlots[7].lockState, 1);
}

TEST_F(PlayerShotsTest, ATypeWithoutShotImagesIsRefused) {
  PlaceEnemy(7, 0, 0, 400);
  gPlayerControl[CONTROL_LOCK_TARGET] = 7;
  // Type 0 marks a free record, so it cannot be fired. Negative types and types from
  // SHOT_IMAGE_SET_COUNT upward would index outside the shot image sets.
  for (int type : {0, -1, static_cast<int>(SHOT_IMAGE_SET_COUNT), 1000}) {
    EXPECT_EQ(FirePlayerShot(type, 0, 0, 0, 48, 1, 0), -1) << type;
  }
  // The refusal must come before anything is written: record 0 is still free and the lock is still
  // held.
  EXPECT_EQ(FindFreePlayerShot(), 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 7);
}

TEST_F(PlayerShotsTest, NewShotWaitsOneUpdateThenFliesUntilPast800) {
  // Heading 90 at speed 10 moves the shot 10 to the right per update and not at all in y.
  ASSERT_EQ(FirePlayerShot(1, 1000, 1000, 90, 10, 1, 0), 0);
  PlayerShot& s = gPlayerShots[0];
  const int x0 = s.x;
  // The first update only turns state 0 into 1 and counts the frame. Position and depth stay at
  // their starting values.
  EXPECT_EQ(UpdatePlayerShots(), 0);
  EXPECT_EQ(s.state, 1);
  EXPECT_EQ(s.frameCount, 1);
  EXPECT_EQ(s.x, x0);
  EXPECT_EQ(s.z, 40);
  int moves = 0;
  // The limit of 100 ends the loop if the shot is never freed, so the test fails instead of
  // hanging.
  while (s.shotType != 0 && moves < 100) {
    const int zBefore = s.z;
    UpdatePlayerShots();
    if (s.shotType != 0) {
      ++moves;
      EXPECT_EQ(s.z, zBefore + 40);
    } else {
      EXPECT_GT(zBefore, 800);  // ends only once it has passed 800
    }
  }
  // The range is checked before the move. From z 40, 19 moves reach 800, which is still in range,
  // and the 20th reaches 840. The next update finds 840 and frees the record without moving it.
  EXPECT_EQ(moves, 20);
  EXPECT_EQ(s.x, x0 + 20 * 10);
}

TEST_F(PlayerShotsTest, RangeEdges) {
  struct Case {
    int z;
    bool alive;
  };
  // Both ends of the range 0 to 800 are inclusive. The depth speed is 0, so the depth that is
  // checked is exactly the one in the table.
  const Case cases[] = {{800, true}, {801, false}, {0, true}, {-1, false}};
  for (const Case& c : cases) {
    ClearPlayerShots();
    PlaceFlyingShot(0, 0, 0, c.z, 0);
    UpdatePlayerShots();
    EXPECT_EQ(gPlayerShots[0].shotType != 0, c.alive) << "z " << c.z;
  }
}

TEST_F(PlayerShotsTest, EndingByRangeReleasesAValidLinkOnly) {
  // Valid link: the target becomes lockable again; the link entry stays.
  ObjectSlot& t = PlaceEnemy(7, 0, 0, 900);
  t.lockState = 2;
  PlaceFlyingShot(0, 0, 0, 801, 40);
  gShotTargets[0] = SlotRef{7, kEnemy};
  UpdatePlayerShots();
  EXPECT_EQ(gPlayerShots[0].shotType, 0);
  EXPECT_EQ(t.lockState, 1);
  // The entry may stay because the target's lockState is now 1, which makes the link invalid, and
  // the next shot fired from this record overwrites it.
  EXPECT_EQ(gShotTargets[0].slot, 7);

  // The slot was taken by another type: its lockState is not touched.
  t.typeCode = kEnemy + 1;
  // A lockState of 2 on a slot with a new occupant says nothing about this shot. Setting it to 1
  // would free an object that this shot does not own.
  t.lockState = 2;
  PlaceFlyingShot(0, 0, 0, 801, 40);
  gShotTargets[0] = SlotRef{7, kEnemy};
  UpdatePlayerShots();
  EXPECT_EQ(gPlayerShots[0].shotType, 0);
  EXPECT_EQ(t.lockState, 2);
}

TEST_F(PlayerShotsTest, BouncedShotLivesTwentyUpdates) {
  PlayerShot& s = PlaceFlyingShot(0, 0, 0, 400, 0);
  // State 2 is a bounced shot, which ends by its age. The depth speed of 0 keeps z at 400, so the
  // range check cannot end it first.
  s.state = 2;
  s.velX = 400;
  int updates = 0;
  while (s.shotType != 0 && updates < 100) {
    UpdatePlayerShots();
    ++updates;
  }
  EXPECT_EQ(updates, 21);  // freed in the 21st update after the bounce
  // The age is checked before the move, so the 21st update frees the shot without moving it. It
  // has made 20 moves of 400, and reaching x 8000 did not end it either.
  EXPECT_EQ(s.x, 20 * 400);
}

TEST_F(PlayerShotsTest, FrameCountWrapsAt65536) {
  PlayerShot& s = PlaceFlyingShot(0, 0, 0, 400, 0);
  // The counter keeps to 0 to 65535, so the next step from the top value gives 0, not 65536.
  s.frameCount = 65535;
  UpdatePlayerShots();
  EXPECT_EQ(s.frameCount, 0);
}

TEST_F(PlayerShotsTest, Animation) {
  // Period 4, 3 frames, looping: steps on every 4th update and wraps.
  PlayerShot& s = PlaceFlyingShot(0, 0, 0, 400, 0);
  s.animPeriod = 4;
  s.animFrames = 3;
  s.animLoop = 1;
  // The first frame shows for three results only, because the step falls on updates 4, 8 and 12: 0
  // to 1, 1 to 2, then 2 back to 0.
  const int expected[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0};
  for (int want : expected) {
    UpdatePlayerShots();
    EXPECT_EQ(s.animFrame, want);
  }
  EXPECT_EQ(s.shotType, 1);

  // Not looping: the shot ends when its animation ends, keeping the lock.
  PlaceFlyingShot(1, 0, 0, 400, 0);
  // With period 1 every update steps. The first goes to frame 1, the last of two, and the second
  // runs off the end and frees the record.
  gPlayerShots[1].animPeriod = 1;
  gPlayerShots[1].animFrames = 2;
  gPlayerShots[1].animLoop = 0;
  ObjectSlot& t = PlaceEnemy(7, 0, 0, 600);
  t.lockState = 2;
  gShotTargets[1] = SlotRef{7, kEnemy};
  UpdatePlayerShots();
  EXPECT_EQ(gPlayerShots[1].shotType, 1);
  UpdatePlayerShots();
  EXPECT_EQ(gPlayerShots[1].shotType, 0);
  // This end differs from an end by range, which sets a validly linked target back to lockState 1.
  EXPECT_EQ(t.lockState, 2);

  // A period of 0 never steps (and never divides by zero).
  PlaceFlyingShot(2, 0, 0, 400, 0);
  gPlayerShots[2].animPeriod = 0;
  UpdatePlayerShots();
  EXPECT_EQ(gPlayerShots[2].animFrame, 0);
}

// Any non-zero gHitState tried here makes the update return -1 before it touches a record: no
// movement, no frame count and no end by range.
TEST_F(PlayerShotsTest, NothingMovesWhileThePlayerIsDown) {
  ASSERT_EQ(FirePlayerShot(1, 0, 0, 45, 48, 1, 0), 0);
  PlaceFlyingShot(1, 0, 0, 801, 40);  // would end by range
  gHitState = 1;
  PlayerShot before[PLAYER_SHOT_COUNT];
  std::memcpy(before, gPlayerShots, sizeof before);
  EXPECT_EQ(UpdatePlayerShots(), -1);
  gHitState = 2;
  EXPECT_EQ(UpdatePlayerShots(), -1);
  EXPECT_EQ(std::memcmp(before, gPlayerShots, sizeof before), 0);
  gHitState = 0;
  EXPECT_EQ(UpdatePlayerShots(), 0);
  // A count of 1 shows that the two frozen updates were not counted. Record 1 had its end by range
  // merely postponed and is freed now.
  EXPECT_EQ(gPlayerShots[0].frameCount, 1);
  EXPECT_EQ(gPlayerShots[1].shotType, 0);
}

// The frames left are the depth gap divided by the depth speed, (440 - 40) / 40 = 10. Each
// sideways speed is the distance from the shot's corner to the target's box centre, plus the
// shot's own box centre, divided by those frames.
TEST_F(PlayerShotsTest, HomingSteersTheLeftEdgeBesideTheTarget) {
  gImageSets[kEnemy].boxLeft = 0;
  gImageSets[kEnemy].boxTop = 0;
  gImageSets[kEnemy].boxRight = 80;
  gImageSets[kEnemy].boxBottom = 40;
  gShotImageSets[1].boxLeft = 8;
  gShotImageSets[1].boxTop = 8;
  gShotImageSets[1].boxRight = 24;
  gShotImageSets[1].boxBottom = 25;  // centre 16 (16.5 truncated)
  struct Case {
    int targetX, targetY, targetZ, velX, velY;
  };
  // In the second case x gives (-61 + 40 - 1000 + 16) / 10 = -100.5, stored as -100, and y gives
  // (1000 + 20 - 2000 + 16) / 10 = -96.4, stored as -96.
  const Case cases[] = {
      // 10 frames left: (5000 + 40 - 1000 + 16) / 10, (3000 + 20 - 2000 + 16) / 10
      {5000, 3000, 440, 405, 103},
      // toward smaller x and y: truncated toward zero
      {-61, 1000, 440, -100, -96},
      // 3 frames left (120 / 40): 4056 / 3, 1036 / 3
      {5000, 3000, 160, 1352, 345},
  };
  for (const Case& c : cases) {
    ClearPlayerShots();
    ObjectSlot& t = PlaceEnemy(7, c.targetX, c.targetY, c.targetZ);
    // The link is followed only while the target has lockState 2. With the 1 that PlaceEnemy sets
    // it would be ignored.
    t.lockState = 2;
    PlayerShot& s = PlaceFlyingShot(0, 1000, 2000, 40, 40);
    gShotTargets[0] = SlotRef{7, kEnemy};
    UpdatePlayerShots();
    EXPECT_EQ(s.velX, c.velX) << c.targetX;
    EXPECT_EQ(s.velY, c.velY) << c.targetX;
    // The new speed is set before the move and used in the same update, so the first case is
    // already at 1405.
    EXPECT_EQ(s.x, 1000 + c.velX);
    EXPECT_EQ(s.y, 2000 + c.velY);
    EXPECT_EQ(s.z, 80);
    EXPECT_EQ(t.lockState, 2);
  }
}

TEST_F(PlayerShotsTest, HomingEdgeCases) {
  // Same depth (no frames left): sideways speed stops, depth goes on.
  {
    ObjectSlot& t = PlaceEnemy(7, 5000, 5000, 200);
    t.lockState = 2;
    PlayerShot& s = PlaceFlyingShot(0, 0, 0, 200, 40);
    // Non-zero speeds make it visible that the update stops them. The depth gap is 0 here, so
    // there is no frame count to divide by.
    s.velX = 30;
    s.velY = -30;
    gShotTargets[0] = SlotRef{7, kEnemy};
    UpdatePlayerShots();
    EXPECT_EQ(s.velX, 0);
    EXPECT_EQ(s.velY, 0);
    EXPECT_EQ(s.z, 240);
    EXPECT_EQ(gShotTargets[0].slot, 7);
  }
  // No depth speed: it becomes 1 before the frames are counted.
  {
    ClearPlayerShots();
    ObjectSlot& t = PlaceEnemy(7, 1010, 0, 210);
    t.lockState = 2;
    PlayerShot& s = PlaceFlyingShot(0, 1000, 0, 200, 0);
    gShotTargets[0] = SlotRef{7, kEnemy};
    UpdatePlayerShots();
    // The speed of 1 is stored in the record, so the shot also starts to move in depth. The gap of
    // 10 then gives 10 frames, and 10 / 10 is a sideways speed of 1.
    EXPECT_EQ(s.velZ, 1);
    EXPECT_EQ(s.velX, 1);  // 10 / 10 frames
    EXPECT_EQ(s.z, 201);
  }
  // The target overtook the shot: it is lockable again, the shot flies straight.
  {
    ClearPlayerShots();
    ObjectSlot& t = PlaceEnemy(7, 5000, 5000, 150);
    t.lockState = 2;
    PlayerShot& s = PlaceFlyingShot(0, 0, 0, 200, 40);
    s.velX = 7;
    s.velY = -3;
    gShotTargets[0] = SlotRef{7, kEnemy};
    UpdatePlayerShots();
    EXPECT_EQ(t.lockState, 1);
    // Here the link entry itself is cleared, unlike an end by range, because the shot lives on and
    // must not turn back to a target behind it.
    EXPECT_EQ(gShotTargets[0].slot, -1);
    EXPECT_EQ(s.velX, 7);
    EXPECT_EQ(s.velY, -3);
    EXPECT_EQ(s.x, 7);
  }
  // A stale link (slot reused by another type, or no longer homed on) is ignored.
  for (int staleBy : {0, 1}) {
    ClearPlayerShots();
    ObjectSlot& t = PlaceEnemy(7, 5000, 5000, 400);
    t.lockState = staleBy == 0 ? 2 : 1;
    if (staleBy == 0) t.typeCode = kEnemy + 1;
    PlayerShot& s = PlaceFlyingShot(0, 0, 0, 200, 40);
    s.velX = 7;
    gShotTargets[0] = SlotRef{7, kEnemy};
    UpdatePlayerShots();
    EXPECT_EQ(s.velX, 7) << staleBy;
    EXPECT_EQ(gShotTargets[0].slot, 7) << staleBy;
  }
  // A target whose type has no image set of its own homes on its position.
  {
    ClearPlayerShots();
    ObjectSlot& t = PlaceEnemy(7, 400, 0, 240);
    t.typeCode = OBJ_FLOOR;
    t.lockState = 2;
    PlayerShot& s = PlaceFlyingShot(0, 0, 0, 200, 40);
    gShotTargets[0] = SlotRef{7, OBJ_FLOOR};
    UpdatePlayerShots();
    // One frame is left, (240 - 200) / 40, so the whole distance of 400 is covered in one update
    // with no box centre added.
    EXPECT_EQ(s.velX, 400);
  }
  // A link past the table is never valid.
  {
    ClearPlayerShots();
    PlaceFlyingShot(0, 0, 0, 200, 40);
    gShotTargets[0] = SlotRef{300, kEnemy};
    EXPECT_FALSE(ShotLinkValid(0));
    EXPECT_EQ(UpdatePlayerShots(), 0);
    // The record index is checked as well as the slot. Only 0 to 3 name a record, so -1 and 4 give
    // false instead of reading outside the links.
    EXPECT_FALSE(ShotLinkValid(-1));
    EXPECT_FALSE(ShotLinkValid(4));
  }
}

}  // namespace
