// The flying player: steering, clamps, poses and their short animations, the
// start hold, the distance score, the pan, the horizon, the lock-on search
// and the two fire buttons.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "actors/services.h"
#include "core/config.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::SilentMonoWav;

// The player's sprite: 256 x 256 field units, so its centre is 128 from its
// top-left corner and it stands on the ground at y 1664.
constexpr int kW = 256;
constexpr int kH = 256;
// The field is 1920 units high and positions are top-left corners, so a standing player has y 1664
// and its centre at 1792.
constexpr int kGroundY = 1920 - kH;
constexpr int kGroundCentreY = 1920 - kH / 2;

// A short, silent 16-bit mono WAV, enough to tell whether an effect started.

class PlayerTest : public world_fixture::PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    // The size has to be known before a player is made, because CreateObject turns the centre it
    // is given into a corner by subtracting half of it. The edge clamps and the horizon depend on
    // it too.
    ImageSetAt(OBJ_PLAYER_FLYING)->width = kW;
    ImageSetAt(OBJ_PLAYER_FLYING)->height = kH;
    std::memset(gShotImageSets, 0, sizeof(gShotImageSets));
    gShotImageSets[1].width = 64;
    gShotImageSets[1].height = 64;
    gShotImageSets[1].boxRight = 64;
    gShotImageSets[1].boxBottom = 64;
    world_fixture::ResetPlayerTables();
    // Fire A is read from entry 0 and fire B from entry 1, so the tests press BTN_1 for single
    // shots and BTN_2 for automatic fire.
    gButtonMap[0] = BTN_1;
    gButtonMap[1] = BTN_2;
    // The distance score grows with the scroll speed, so 0 keeps the score still unless a test
    // sets a speed.
    gScrollSpeedZ = 0;
    gScore = 0;
    gShotType = 1;
    gShotCooldown = 10;
    gHitState = 0;
    gFreezeFlag = 0;
    gPanSpeedX = 0;
    gCameraX = gCameraY = 0;
    gAimCursorSlot = -1;
    gInputSlot = -1;
    world_fixture::ClearSoundHandles();
    // wav_ is a member with an initializer, so it is filled before SetUp runs and can be written
    // here.
    ASSERT_EQ(WritePlainFile("effect.wav", wav_.data(), static_cast<int>(wav_.size())), 0);
    // Both effects load the same file but get a handle each, so a test can tell which of the two
    // was started.
    for (int e : {SE_LOCK_ON, SE_PLAYER_SHOT}) {
      gSoundHandles[e] = LoadSound("effect.wav", 3, -1);
      ASSERT_GE(gSoundHandles[e], 0);
    }
  }
  void TearDown() override { world_fixture::ClearSoundHandles(); }

  // A flying player centred on (cx, cy) that owns the input; the aim point
  // sits on its centre so that it stands still unless a test moves it.
  int MakePlayer(int cx, int cy, int mode = 0, int pose = 0) {
    const int slot = CreateObject(OBJ_PLAYER_FLYING, cx, cy, 0);
    EXPECT_GE(slot, 0);
    ObjectSlot& s = gObjectSlots[slot];
    EXPECT_EQ(s.x, cx - kW / 2);
    EXPECT_EQ(s.y, cy - kH / 2);
    // In these tests mode is the subState (0 free flight, 1 held, 3 tripped, 6 pinned) and pose is
    // the state, which picks the picture shown.
    s.subState = mode;
    s.state = pose;
    gInputSlot = slot;
    gAimX = cx;
    gAimY = cy;
    return slot;
  }
  int MakeCursor() {
    // The cursor starts at a known place away from the players, so a test can tell whether an
    // update moved it.
    gAimCursorSlot = CreateObject(OBJ_AIM_CURSOR_PAD, 1280, 1912, 0);
    EXPECT_GE(gAimCursorSlot, 0);
    return gAimCursorSlot;
  }
  // An enemy that qualifies for the lock: drawn last frame at (sx, sy).
  int MakeTarget(int slot, int sx, int sy, int z) {
    ObjectSlot& o = world_fixture::PlaceObject(slot, OBJ_ENEMY_1, 0, 0, z);
    o.hitClass = HIT_CLASS_ENEMY;
    o.guard = GUARD_NONE;
    o.lockState = 1;
    // The lock search compares these drawn positions, not x and y, which stay 0 here on purpose.
    o.screenX = sx;
    o.screenY = sy;
    return slot;
  }
  static int ShotsInFlight() {
    // A record is in use exactly when its shotType is not 0, so each comparison adds 0 or 1.
    int n = 0;
    for (const PlayerShot& s : gPlayerShots) n += s.shotType != 0;
    return n;
  }
  static bool Playing(int effect) { return CheckSoundPlaying(gSoundHandles[effect]) == 1; }
  static void StopEffects() {
    // An effect started earlier could still be playing, so tests stop both before checking that an
    // update did or did not start one.
    for (int e : {SE_LOCK_ON, SE_PLAYER_SHOT}) StopSoundHandle(gSoundHandles[e]);
  }
  static ObjectSlot& S(int slot) { return gObjectSlots[slot]; }

  ScratchDir dir_;
  std::vector<unsigned char> wav_ = SilentMonoWav();
};

TEST_F(PlayerTest, OnlyTheInputOwnerActs) {
  const int slot = MakePlayer(1280, 960);
  // The aim is moved off the centre so that a player that did act would move and fail the
  // comparison.
  gAimX = 2000;
  gInputSlot = slot + 1;
  // The pattern shows whether the snapshot was written. An update by a slot that does not own the
  // input must leave it alone.
  std::memset(&gPlayerSnapshot, 0x5A, sizeof(gPlayerSnapshot));
  const ObjectSlot before = S(slot);
  EXPECT_EQ(UpdatePlayer(slot), -1);
  EXPECT_EQ(std::memcmp(&before, &S(slot), sizeof(ObjectSlot)), 0);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(&gPlayerSnapshot)[0], 0x5A);
  // Slots just outside either end of the table are refused with -1, the same result as for a slot
  // that does not own the input.
  EXPECT_EQ(UpdatePlayer(-1), -1);
  EXPECT_EQ(UpdatePlayer(OBJECT_SLOT_COUNT), -1);
}

TEST_F(PlayerTest, StepsTowardTheAimPoint) {
  struct Case {
    const char* name;
    int mode, cx, cy, aimX, aimY, prevVelY;
    int velX, velY, x, y;
  };
  // A step is at most 48 long. At 500 right and 500 up it is split into 33.9 each way, stored as
  // 33 and -33, and an aim only 10 away gives a step of 10. The pinned case adds 1 to the old fall
  // speed: 7 becomes 8, and y goes from 832 to 840.
  const Case cases[] = {
      {"aim on the centre", 0, 1280, 960, 1280, 960, 0, 0, 0, 1152, 832},
      {"far right", 0, 1280, 960, 2400, 960, 0, 48, 0, 1200, 832},
      {"far up", 0, 1280, 960, 1280, 100, 0, 0, -48, 1152, 784},
      {"close: reaches it", 0, 1280, 960, 1290, 960, 0, 10, 0, 1162, 832},
      {"diagonal", 0, 1280, 960, 1780, 460, 0, 33, -33, 1185, 799},
      {"hold slides along the ground", 1, 1000, kGroundCentreY, 1500, 0, 0, 48, 0, 920, kGroundY},
      {"hold pulls down to the ground", 1, 1280, 1000, 1280, 0, 0, 0, 48, 1152, 920},
      {"tripped stands still", 3, 1280, 960, 2400, 100, 0, 0, 0, 1152, 832},
      {"pinned falls with gravity", 6, 1280, 960, 1280, 100, 7, 0, 8, 1152, 840},
      {"pinned keeps falling on the ground", 6, 1280, kGroundCentreY, 1280, 100, 30, 0, 31, 1152, kGroundY},
      {"clamped at the left", 0, 130, 960, 0, 960, 0, -48, 0, 0, 832},
      {"clamped at the top", 0, 1280, 130, 1280, 0, 0, 0, -48, 1152, 0},
      {"clamped at the right", 0, 2430, 960, 2560, 960, 0, 48, 0, 2560 - kW, 832},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjectsExcept(-1);
    // Held and pinned players start in the standing pose. A pinned player on the ground in pose 0
    // would begin the landing cycle instead.
    const int slot = MakePlayer(c.cx, c.cy, c.mode, c.mode == 1 || c.mode == 6 ? 1 : 0);
    S(slot).velY = c.prevVelY;
    gAimX = c.aimX;
    gAimY = c.aimY;
    EXPECT_EQ(UpdatePlayer(slot), 0);
    // The clamps change the position only. At the left edge x goes from 2 to 0 while velX still
    // reads -48, and a pinned player on the ground keeps gaining fall speed.
    EXPECT_EQ(S(slot).velX, c.velX);
    EXPECT_EQ(S(slot).velY, c.velY);
    EXPECT_EQ(S(slot).x, c.x);
    EXPECT_EQ(S(slot).y, c.y);
  }
}

TEST_F(PlayerTest, RunStartHoldsOnTheGroundFor120Frames) {
  const int cursor = MakeCursor();
  // As a new run makes it: centred on the ground line, held for 120 frames.
  const int slot = CreateObject(OBJ_PLAYER_FLYING, 1280, 1920, 0);
  ASSERT_GE(slot, 0);
  S(slot).subState = 1;
  // The timer drops by one per update, and the update that brings it to 0 ends both the hold and
  // the guard.
  S(slot).stateTimer = 120;
  S(slot).guard = GUARD_BOUNCE_BLINK;
  gInputSlot = slot;
  gAimX = 1280;
  gAimY = 100;   // up: ignored while held
  UpdatePlayer(slot);
  // Centred on y 1920 the corner would be at 1792, so this first update already has to lift the
  // player to the ground position.
  EXPECT_EQ(S(slot).y, kGroundY);
  EXPECT_EQ(S(slot).state, 1);
  gAimX = 1600;
  // Frame 1 ran above, so the loop ends after 119 updates with one count left on the timer. The
  // 320 units to the new aim take only seven steps of up to 48.
  for (int frame = 2; frame <= 119; ++frame) {
    UpdatePlayer(slot);
    ASSERT_EQ(S(slot).subState, 1) << frame;
    ASSERT_EQ(S(slot).y, kGroundY) << frame;
    ASSERT_EQ(S(slot).state, 1) << frame;
  }
  EXPECT_EQ(S(slot).x + kW / 2, 1600);   // slid along the ground to gAimX
  EXPECT_EQ(S(slot).guard, GUARD_BOUNCE_BLINK);
  EXPECT_EQ(S(slot).stateTimer, 1);
  UpdatePlayer(slot);   // frame 120 ends the hold
  EXPECT_EQ(S(slot).subState, 0);
  EXPECT_EQ(S(slot).stateTimer, 0);
  EXPECT_EQ(S(slot).guard, GUARD_NONE);
  // The cursor is put on the player's centre as control returns. It supplies the aim point, so
  // left elsewhere it would pull the player away at once.
  EXPECT_EQ(S(cursor).x, 1600);
  EXPECT_EQ(S(cursor).y, kGroundCentreY);
  // The snapshot is the whole slot as this update left it.
  EXPECT_EQ(std::memcmp(&gPlayerSnapshot, &S(slot), sizeof(ObjectSlot)), 0);
}

TEST_F(PlayerTest, InvulnerabilityEndsWithoutEndingFreeFlight) {
  const int cursor = MakeCursor();
  const int slot = MakePlayer(1000, 900);
  // The same timer that runs the start hold also times the guard in free flight. From 2, the first
  // update leaves 1 and keeps the guard, and the second reaches 0 and drops it.
  S(slot).stateTimer = 2;
  S(slot).guard = GUARD_BOUNCE_BLINK;
  UpdatePlayer(slot);
  EXPECT_EQ(S(slot).guard, GUARD_BOUNCE_BLINK);
  UpdatePlayer(slot);
  EXPECT_EQ(S(slot).guard, GUARD_NONE);
  EXPECT_EQ(S(slot).subState, 0);
  // Only the end of the start hold places the cursor.
  EXPECT_EQ(S(cursor).x, 1280);
  EXPECT_EQ(S(cursor).y, 1912);
}

TEST_F(PlayerTest, BankingPoseFollowsTheCentreColumn) {
  struct Case { int cx, startPose, pose; };
  // The level pose covers centre columns 852 to 1704. To its left lie pose 3 down to 426 and then
  // pose 2, to its right pose 4 up to 2130 and then pose 5. The starting pose does not matter: 5
  // goes straight to 0 at column 1704.
  const Case cases[] = {
      {1280, 0, 0}, {852, 0, 0}, {851, 0, 3}, {426, 3, 3}, {425, 0, 2}, {1704, 5, 0},
      {1705, 0, 4}, {2130, 2, 4}, {2131, 0, 5},
  };
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    const int slot = MakePlayer(c.cx, 900, 0, c.startPose);
    UpdatePlayer(slot);
    EXPECT_EQ(S(slot).state, c.pose) << c.cx;
    EXPECT_EQ(S(slot).subState, 0) << c.cx;
  }
}

TEST_F(PlayerTest, TakeOffAndLandingPlayOneShortCycle) {
  struct Case {
    const char* name;
    int mode, pose, cy;
    int shortMode, shortPose;   // during the 24 frames
    int endMode, endPose;       // after them
  };
  // Both short cycles last 4 animation frames of 6 updates, 24 in all. The pinned case shows the
  // landing pose without a change of mode, so the player does not slip out of being pinned.
  const Case cases[] = {
      {"standing pose in the air takes off", 0, 1, 900, 4, 6, 0, 0},
      {"level pose on the ground lands", 0, 0, kGroundCentreY, 5, 11, 0, 1},
      {"pinned on the ground lands but stays pinned", 6, 0, kGroundCentreY, 6, 11, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearObjectsExcept(-1);
    const int slot = MakePlayer(1280, c.cy, c.mode, c.pose);
    // A leftover timer value has to be reset when the cycle starts. Otherwise the animation frame
    // would not follow frame / 6 from the first update.
    S(slot).timer = 77;
    for (int frame = 1; frame <= 23; ++frame) {
      UpdatePlayer(slot);
      ASSERT_EQ(S(slot).subState, c.shortMode) << frame;
      ASSERT_EQ(S(slot).state, c.shortPose) << frame;
      ASSERT_EQ(S(slot).animPeriod, 6) << frame;
      ASSERT_EQ(S(slot).animFrame, frame / 6) << frame;
    }
    // The 24th update would step to animation frame 4, so the cycle ends here and the normal
    // period of 4 comes back.
    UpdatePlayer(slot);
    EXPECT_EQ(S(slot).subState, c.endMode);
    EXPECT_EQ(S(slot).state, c.endPose);
    EXPECT_EQ(S(slot).animPeriod, 4);
    EXPECT_EQ(S(slot).animFrame, 0);
  }
}

TEST_F(PlayerTest, PinnedPlayerNeverTakesOff) {
  // In free flight the same standing pose in the air would start a take-off, as the test above
  // shows. Mode 6 has to rule that out on every update while the player falls.
  const int slot = MakePlayer(1280, 900, 6, 1);
  for (int i = 0; i < 5; ++i) UpdatePlayer(slot);
  EXPECT_EQ(S(slot).subState, 6);
  EXPECT_EQ(S(slot).state, 1);
}

TEST_F(PlayerTest, TrippedPlayerStandsStillFor24FramesThenStandsWithTheCursorOnIt) {
  const int cursor = MakeCursor();
  const int slot = MakePlayer(1000, 900, 3, 0);
  // As the hit test leaves it.
  S(slot).timer = 0;
  S(slot).animFrame = 0;
  S(slot).animPeriod = 6;
  // The aim lies far away on both axes, so a tripped player that still followed it would leave its
  // place in the first update.
  gAimX = 2400;
  gAimY = 100;
  for (int frame = 1; frame <= 23; ++frame) {
    UpdatePlayer(slot);
    ASSERT_EQ(S(slot).x, 1000 - kW / 2) << frame;
    ASSERT_EQ(S(slot).y, 900 - kH / 2) << frame;
    ASSERT_EQ(S(slot).state, 10) << frame;
    ASSERT_EQ(S(slot).subState, 3) << frame;
  }
  UpdatePlayer(slot);
  // The player is back in free flight but in the standing pose, even in the air. Steering works
  // again from the next update, which is why the cursor has to be moved now.
  EXPECT_EQ(S(slot).subState, 0);
  EXPECT_EQ(S(slot).state, 1);
  EXPECT_EQ(S(slot).animPeriod, 4);
  EXPECT_EQ(S(cursor).x, 1000);
  EXPECT_EQ(S(cursor).y, 900);
  // The cursor's next update makes that the aim point: the player stays.
  UpdateAimCursorDigital(cursor);
  UpdatePlayer(slot);
  EXPECT_EQ(S(slot).x, 1000 - kW / 2);
  EXPECT_EQ(S(slot).y, 900 - kH / 2);
}

TEST_F(PlayerTest, DistanceScoreIsDoubledOnTheGround) {
  struct Case { int scroll, cy, gain; };
  // Each update adds the scroll speed, and twice that on the ground: 6 becomes 12. A negative
  // speed adds nothing, so flying backwards does not cost points.
  const Case cases[] = {{6, 900, 6}, {6, kGroundCentreY, 12}, {0, 900, 0}, {-3, kGroundCentreY, 0}};
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    // The pose is matched to the height so that no take-off or landing cycle starts during the
    // update being measured.
    const int slot = MakePlayer(1280, c.cy, 0, c.cy == 900 ? 0 : 1);
    gScrollSpeedZ = c.scroll;
    gScore = 1000;
    UpdatePlayer(slot);
    EXPECT_EQ(gScore, 1000 + c.gain) << c.scroll << " " << c.cy;
  }
}

TEST_F(PlayerTest, PanRunsFromPlusTenToMinusTen) {
  // (2560 - 256) / 2 = 1152 field units of travel each side of the middle.
  struct Case { int cx, pan; };
  // The pan is the offset from the middle times -10 / 1152, truncated toward zero. An offset of
  // -1151 gives 9.99, stored as 9. 116 gives -1.007, stored as -1, and 115 gives -0.998, stored as
  // 0.
  const Case cases[] = {{1280, 0}, {kW / 2, 10}, {2560 - kW / 2, -10}, {1280 - 1151, 9},
                        {1280 + 116, -1}, {1280 + 115, 0}};
  for (const Case& c : cases) {
    ClearObjectsExcept(-1);
    const int slot = MakePlayer(c.cx, 900);
    // 99 lies outside the range of the pan, so the cases that expect 0 show that the value was
    // really written.
    gPanSpeedX = 99;
    UpdatePlayer(slot);
    EXPECT_EQ(gPanSpeedX, c.pan) << c.cx;
  }
}

TEST_F(PlayerTest, HorizonFollowsTheCentreRowTwoPixelsAtATime) {
  const int slot = MakePlayer(1280, 900);
  struct Case { int centreY, horizon, after; };
  // Target row ((cy - 128) / 8) * 110 / 208 + 110: 110 at the top, 220 on the ground.
  const Case cases[] = {
      {kH / 2, 230, 228}, {kH / 2, 111, 110}, {kH / 2, 110, 110}, {kGroundCentreY, 219, 220},
      {kGroundCentreY, 230, 228}, {kGroundCentreY, 100, 102}, {960, 150, 152}, {0, 104, 102},
  };
  for (const Case& c : cases) {
    gHorizonY = c.horizon;
    FollowHorizon(slot, c.centreY);
    EXPECT_EQ(gHorizonY, c.after) << c.centreY << " from " << c.horizon;
    // The factor is 1 with the horizon at 110 and falls to 20 / 130 at 220. The expected value is
    // computed as float and then widened, because a division in double would differ in the last
    // digits.
    EXPECT_EQ(gShadowFactor, static_cast<double>(static_cast<float>(240 - c.after) / 130.0f));
  }
  // The centre row 960 aims at 110 + (832 / 8) * 110 / 208 = 165.
  gHorizonY = 166;
  FollowHorizon(slot, 960);
  EXPECT_EQ(gHorizonY, 165);
  // A sprite as tall as the screen leaves the horizon where it is.
  ImageSetAt(OBJ_PLAYER_FLYING)->height = 1920;
  // The divisor 208 is (1920 - 256) / 8, the player's vertical travel. With a height of 1920 it
  // would be 0, so the horizon must be left alone before the division.
  gHorizonY = 200;
  FollowHorizon(slot, 960);
  EXPECT_EQ(gHorizonY, 200);
  // A slot outside the table has no sprite height to work with, so the call changes nothing.
  FollowHorizon(-1, 960);
  EXPECT_EQ(gHorizonY, 200);
}

TEST_F(PlayerTest, LockOnChoosesTheNearestQualifyingEnemy) {
  enum Change { NONE, FREE, GUARDED, NOT_ENEMY, NOT_DRAWN, HOMED_ON, AT_80, AT_79 };
  struct Case { const char* name; Change change; int expected; };
  const Case cases[] = {
      {"a qualifying enemy", NONE, 7},
      {"free slot", FREE, -1},
      {"guarded", GUARDED, -1},
      {"not an enemy", NOT_ENEMY, -1},
      {"not drawn last frame", NOT_DRAWN, -1},
      {"a shot homes on it", HOMED_ON, -1},
      {"exactly 80 away", AT_80, -1},
      {"79 away", AT_79, 7},
  };
  for (const Case& c : cases) {
    world_fixture::ClearObjectSlots();
    // The base target matches the aim position exactly and qualifies in every way. Each case then
    // changes one property, so the result can be traced to that property.
    MakeTarget(7, 1000, 900, 300);
    ObjectSlot& o = S(7);
    switch (c.change) {
      case FREE: o.typeCode = 0; break;
      case GUARDED: o.guard = GUARD_BOUNCE; break;
      case NOT_ENEMY: o.hitClass = HIT_CLASS_OBSTACLE; break;
      case NOT_DRAWN: o.lockState = 0; break;
      case HOMED_ON: o.lockState = 2; break;
      // The reach of 80 is exclusive: 80 away is refused, while 79 away is still taken.
      case AT_80: o.screenX = 1080; break;
      case AT_79: o.screenY = 979; break;
      case NONE: break;
    }
    EXPECT_EQ(FindLockOnTarget(1000, 900, 40), c.expected) << c.name;
  }

  world_fixture::ClearObjectSlots();
  // All three lie 10 from the aim at the same depth and are made out of slot order, so neither
  // distance nor order of creation can explain why slot 9 wins.
  MakeTarget(20, 1010, 900, 500);
  MakeTarget(9, 1000, 910, 500);
  MakeTarget(30, 990, 900, 500);
  EXPECT_EQ(FindLockOnTarget(1000, 900, 40), 9) << "same depth: the lower slot";
  // Slot 40 is a single unit nearer in depth, 499 against 500, and wins although its slot number
  // is higher.
  MakeTarget(40, 1000, 890, 499);
  EXPECT_EQ(FindLockOnTarget(1000, 900, 40), 40) << "nearer in depth wins";
  // Seen from depth 40 this target is 99999 away. The comparison is strict, so a target at that
  // distance is not chosen even when it is the only one left.
  MakeTarget(50, 1000, 900, 99999 + 40);
  S(40).typeCode = S(9).typeCode = S(20).typeCode = S(30).typeCode = 0;
  EXPECT_EQ(FindLockOnTarget(1000, 900, 40), -1) << "depth 99999 is never better";
}

TEST_F(PlayerTest, LockIsHeld30FramesAndRenewedWithTheSound) {
  const int slot = MakePlayer(1000, 900);
  MakeTarget(100, 1000, 900, 400);
  // This first update finds the target, sets the timer to 30 and plays the sound. Frames 2 to 30
  // then only count down, from 29 to 1.
  UpdatePlayer(slot);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 100);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TIMER], 30);
  EXPECT_TRUE(Playing(SE_LOCK_ON));
  for (int frame = 2; frame <= 30; ++frame) {
    // The sound from the frame before is stopped first, so anything heard after the update would
    // have been started by it.
    StopEffects();
    UpdatePlayer(slot);
    ASSERT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 100) << frame;
    ASSERT_EQ(gPlayerControl[CONTROL_LOCK_TIMER], 31 - frame) << frame;
    ASSERT_FALSE(Playing(SE_LOCK_ON)) << frame;
  }
  // Frame 31 drops the hold and finds the same enemy again.
  StopEffects();
  // The timer runs out and the search runs again within the same update, so a target that still
  // qualifies is locked without a gap and the sound plays once more.
  UpdatePlayer(slot);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 100);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TIMER], 30);
  EXPECT_TRUE(Playing(SE_LOCK_ON));
  // Once the enemy no longer qualifies the lock runs out.
  S(100).lockState = 0;
  // Losing its qualification does not cancel a lock that is already held. The renewed timer of 30
  // still has 1 left after these 29 updates, and the next one drops the lock and finds nothing to
  // replace it.
  for (int frame = 1; frame <= 29; ++frame) UpdatePlayer(slot);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 100);
  UpdatePlayer(slot);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
}

TEST_F(PlayerTest, FireAShootsOncePerPress) {
  const int slot = MakePlayer(1280, 900);
  gPlayerControl[CONTROL_LATCH_BUTTON_0] = 1;   // a new run starts with the latch set
  // The first two presses are ignored because of the latch, and the release at frame 2 clears it.
  // Frames 3 and 8 are new presses and fire, while 4 and 5 are the same press held. Another button
  // pressed along with it does not matter.
  const int pads[] = {BTN_1, BTN_1, 0, BTN_1, BTN_1, BTN_1, 0, 0, BTN_1 | BTN_3};
  // Nothing here calls UpdatePlayerShots, so shots stay in the pool and the count is the number
  // fired so far.
  const int shots[] = {0, 0, 0, 1, 1, 1, 1, 1, 2};
  for (int i = 0; i < 9; ++i) {
    gPadBits = pads[i];
    UpdatePlayer(slot);
    EXPECT_EQ(ShotsInFlight(), shots[i]) << "frame " << i;
  }
}

TEST_F(PlayerTest, FireBAutoFiresEveryCooldown) {
  const int slot = MakePlayer(1280, 900);
  gShotCooldown = 10;
  std::vector<int> fired;
  gPadBits = BTN_2;
  for (int frame = 0; frame < 35; ++frame) {
    // The pool is emptied after each frame, so a rise within one update means that this update
    // fired.
    const int before = ShotsInFlight();
    UpdatePlayer(slot);
    if (ShotsInFlight() > before) fired.push_back(frame);
    ClearPlayerShots();   // keep the pool free
  }
  // The first shot comes at once and the following ones each 10 updates apart while the button
  // stays down.
  EXPECT_EQ(fired, (std::vector<int>{0, 10, 20, 30}));
  // A release clears latch and cool-down: a new press fires at once.
  gPadBits = 0;
  UpdatePlayer(slot);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_1], 0);
  EXPECT_EQ(gPlayerControl[CONTROL_FIRE_B_COOLDOWN], 0);
  gPadBits = BTN_2;
  UpdatePlayer(slot);
  EXPECT_EQ(ShotsInFlight(), 1);
  // A latch still set from the menu holds fire until a release.
  ClearPlayerShots();
  // The button is still held from the shot above. With the latch set and the cool-down at 0 no
  // shot follows, so a button held since the menu does not start automatic fire.
  gPlayerControl[CONTROL_LATCH_BUTTON_1] = 1;
  gPlayerControl[CONTROL_FIRE_B_COOLDOWN] = 0;
  UpdatePlayer(slot);
  EXPECT_EQ(ShotsInFlight(), 0);
}

TEST_F(PlayerTest, FireDisabledBlocksBothButtonsWithoutSpendingThePress) {
  const int slot = MakePlayer(1280, 900);
  gPlayerControl[CONTROL_FIRE_DISABLED] = 1;
  gPadBits = BTN_1 | BTN_2;
  // Twelve updates are more than the cool-down of 10, so a hidden countdown for fire B would have
  // run out as well.
  for (int i = 0; i < 12; ++i) UpdatePlayer(slot);
  EXPECT_EQ(ShotsInFlight(), 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 0);
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_1], 0);
  gPlayerControl[CONTROL_FIRE_DISABLED] = 0;
  UpdatePlayer(slot);
  // The latches stayed clear while firing was disabled, so the buttons still held count as new
  // presses and both fire in the same update.
  EXPECT_EQ(ShotsInFlight(), 2);
}

TEST_F(PlayerTest, ShotLeavesTheCentreAwayFromTheRaisedVanishingPoint) {
  // The horizon already sits on the player's row 165, so it stays.
  const int slot = MakePlayer(1280, 960);
  // The shot's heading depends on the horizon. For centre row 960 the target row is 165, so
  // starting there keeps UpdatePlayer from shifting it before the shot is fired.
  gHorizonY = 165;
  gVanishX = 160;
  gPadBits = BTN_1;
  UpdatePlayer(slot);
  ASSERT_EQ(gHorizonY, 165);
  ASSERT_EQ(ShotsInFlight(), 1);
  const PlayerShot& shot = gPlayerShots[0];
  // From (1280, 1240) to (1280, 960): heading 0, distance 280, speed 254.
  EXPECT_EQ(shot.velX, 0);
  EXPECT_EQ(shot.velY, -254);
  // The shot starts at the player's centre, and half of its 64 unit size is taken off for the
  // corner.
  EXPECT_EQ(shot.x, 1280 - 32);
  EXPECT_EQ(shot.y, 960 - 32);
  EXPECT_EQ(shot.damage, 1);
  EXPECT_EQ(shot.shotType, 1);
  EXPECT_TRUE(Playing(SE_PLAYER_SHOT));
}

TEST_F(PlayerTest, FullShotPoolSpendsThePressSilentlyAndKeepsTheLock) {
  const int slot = MakePlayer(1000, 900);
  MakeTarget(100, 1000, 900, 400);
  UpdatePlayer(slot);   // locks on
  ASSERT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 100);
  // The records are filled directly, not by firing, because a shot that was fired would take over
  // the lock this test wants to keep.
  for (PlayerShot& s : gPlayerShots) {
    s.shotType = 1;
    s.state = 1;
  }
  StopEffects();
  gPadBits = BTN_1;
  UpdatePlayer(slot);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], 100);
  // The latch is set although nothing was fired. That is why the held button stays silent further
  // down even after a record has become free.
  EXPECT_EQ(gPlayerControl[CONTROL_LATCH_BUTTON_0], 1);
  EXPECT_FALSE(Playing(SE_PLAYER_SHOT));
  // A free record later: the held button does not fire again, a new press
  // fires and hands the lock to the shot.
  gPlayerShots[2].shotType = 0;
  UpdatePlayer(slot);
  EXPECT_EQ(gPlayerShots[2].shotType, 0);
  gPadBits = 0;
  // The release clears the latch, and only then does the next press count as new.
  UpdatePlayer(slot);
  gPadBits = BTN_1;
  UpdatePlayer(slot);
  EXPECT_EQ(gPlayerShots[2].shotType, 1);
  // Record 2 is the only free one, so the shot lands there and link 2 takes the target. The lock
  // is still held because only a few of its 30 frames have passed.
  EXPECT_EQ(gShotTargets[2].slot, 100);
  EXPECT_EQ(S(100).lockState, 2);
  EXPECT_TRUE(Playing(SE_PLAYER_SHOT));
}

TEST_F(PlayerTest, ShotSoundOnlyWithThePlayerInView) {
  const int slot = MakePlayer(1280, 900);
  gCameraX = 5000;   // the player's box lies outside the view
  gPadBits = BTN_1;
  UpdatePlayer(slot);
  // The view decides about the sound only: the shot itself is still fired.
  EXPECT_EQ(ShotsInFlight(), 1);
  EXPECT_FALSE(Playing(SE_PLAYER_SHOT));
}

}  // namespace
