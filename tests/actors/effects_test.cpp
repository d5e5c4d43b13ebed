// The short-lived effects: lifetimes, the order and count of the random
// draws of the wreck and the orbiting sparks, the fade arithmetic, growth
// phases and the freeze and player-down rules of each type.
#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::PlaceObject;
using world_fixture::CountOfType;

// A short silent WAV, loaded into an effect slot, shows whether it was played.
using world_fixture::SilentStereoWav;

// Fixture for the effect updates: it starts the headless platform once for the suite and gives
// each test known values for the globals the updates read. The slot table is global, so TearDown
// empties it and releases the lock-on for the next test.
class EffectsTest : public world_fixture::WorldTest {
 protected:
  static void SetUpTestSuite() { StartHeadlessPlatform(); }
  void SetUp() override {
    WorldTest::SetUp();
    gFreeSlotCursor = 0;
    gHitState = 0;
    gFreezeFlag = 0;
    gPanSpeedX = gPanSpeedY = 0;
    gScrollSpeedZ = 0;
    // Together these give the depth window the lifetime tables rely on: debris and explosions are
    // freed below 40 and beyond 1000, while bullets may come as near as 0.
    gFarZ = 1000;
    gPlayerPlaneZ = 40;
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    world_fixture::FillEveryImageSet({.width = 64, .height = 64});
  }
  void TearDown() override {
    gHitState = 0;
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
    world_fixture::ClearObjectSlots();
  }
  // One frame of the update pass for one slot: age it, then update it.
  static int Step(int (*update)(int), int slot) {
    ObjectSlot& s = gObjectSlots[slot];
    // The age goes up before the update runs, so a test that sets frameCount to 7 has its object
    // act on frame 8, and a limit of 180 frames is passed by a preset of 180, not 179. After 65535
    // the count returns to 0.
    s.frameCount = (s.frameCount + 1) % 65536;
    return update(slot);
  }
  static bool Alive(int slot, int type) { return gObjectSlots[slot].typeCode == type; }
};

// Sound effects 4 and 5 loaded with a silent clip, so a test can see each play.
class EffectSoundTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    const std::vector<unsigned char> wav = SilentStereoWav(44100);
    ASSERT_EQ(WritePlainFile("clip.wav", wav.data(), static_cast<int>(wav.size())), 0);
    for (int index : {SE_WRECK_END, SE_EXPLOSION}) {
      saved_[index] = gSoundHandles[index];
      gSoundHandles[index] = LoadSound("clip.wav", 3, -1);
      ASSERT_GE(gSoundHandles[index], 0);
    }
  }
  void TearDown() override {
    for (int index : {SE_WRECK_END, SE_EXPLOSION}) {
      StopSoundHandle(gSoundHandles[index]);
      gSoundHandles[index] = saved_[index];
    }
    EffectsTest::TearDown();
  }
  // Whether the effect played since the last call (and silences it again).
  static bool Played(int index) {
    const bool playing = CheckSoundPlaying(gSoundHandles[index]) == 1;
    StopSoundHandle(gSoundHandles[index]);
    return playing;
  }
  ScratchDir dir_;
  int saved_[100] = {};
};

// ---------------------------------------------------------------- boss wreck
TEST_F(EffectSoundTest, WreckThrowsDebrisPairsEveryEighthFrameAndEndsInItsHundredTwentyFirstUpdate) {
  gFreeSlotCursor = 10;
  const int wreck = CreateObject(OBJ_BOSS_WRECK, 1200, 900, 300);
  ASSERT_EQ(wreck, 10);
  ASSERT_EQ(gObjectSlots[wreck].frameCount, 1);
  // Only the wreck starts its search at slot 10. With the cursor back at 0 the debris take slots 0
  // to 9 and then 11 upward, so slot order equals creation order, which the replay below needs.
  gFreeSlotCursor = 0;
  gPlayerControl[CONTROL_LOCK_TARGET] = wreck;
  SeedRandom(1234);
  int debris = 0;
  for (int update = 1; update <= 121; ++update) {
    Step(UpdateBossWreck, wreck);
    const int now = CountOfType(OBJ_DEBRIS);
    // The wreck is created at frame 1 and aged before each update, so update 7 sees frame 8. Pairs
    // follow at updates 7, 15 and so on to 119, fifteen pairs or 30 debris. Update 121 ends the
    // wreck and throws nothing.
    const bool pair = update <= 120 && gObjectSlots[wreck].frameCount % 8 == 0;
    EXPECT_EQ(now - debris, pair ? 2 : 0) << update;
    EXPECT_EQ(Played(SE_EXPLOSION), pair) << update;
    EXPECT_EQ(Played(SE_WRECK_END), update == 121) << update;
    EXPECT_EQ(Alive(wreck, OBJ_BOSS_WRECK), update <= 120) << update;
    if (update <= 120) {
      EXPECT_EQ(gObjectSlots[wreck].timer, update);
      EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], wreck);
    }
    debris = now;
  }
  EXPECT_EQ(debris, 30);
  // The wreck's end lets go of the lock-on that named it.
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);

  // Four draws per debris, frame, x, y, z in that order: replaying the
  // sequence gives every debris its fields, in slot (creation) order.
  SeedRandom(1234);
  int checked = 0;
  for (int slot = 0; slot < OBJECT_SLOT_COUNT; ++slot) {
    const ObjectSlot& d = gObjectSlots[slot];
    // Other types are passed over before any draw, as one extra number would shift the fields of
    // the debris after it.
    if (d.typeCode != OBJ_DEBRIS) continue;
    // Each draw has its own statement because C++ leaves the order of function arguments open, and
    // the order here must match the wreck's. A draw of 0 gives a velocity of -32, 1 gives 0 and 2
    // gives 32.
    const int frameBase = GetRandomUpTo(3);
    const int velX = GetRandomUpTo(2) * 32 - 32;
    const int velY = GetRandomUpTo(2) * 32 - 32;
    const int velZ = GetRandomUpTo(2) - 1;
    EXPECT_EQ(d.frameBase, frameBase) << slot;
    EXPECT_EQ(d.velX, velX) << slot;
    EXPECT_EQ(d.velY, velY) << slot;
    EXPECT_EQ(d.velZ, velZ) << slot;
    EXPECT_EQ(d.z, 300);
    ++checked;
  }
  EXPECT_EQ(checked, 30);
}

TEST_F(EffectSoundTest, WreckWithAFullTableStillDrawsFourNumbersPerDebrisAndSounds) {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) PlaceObject(i, OBJ_FLAT_SPRITE_A, 0, 0, 100);
  const int wreck = 42;
  // The wreck takes over one of the filled slots, so no slot is free for debris. Frame 7 is aged
  // to 8, a frame on which a pair is due.
  PlaceObject(wreck, OBJ_BOSS_WRECK, 1200, 900, 300).frameCount = 7;
  SeedRandom(99);
  Step(UpdateBossWreck, wreck);
  EXPECT_EQ(CountOfType(OBJ_DEBRIS), 0);
  EXPECT_TRUE(Played(SE_EXPLOSION));
  const int next = GetRandomUpTo(1000000);
  SeedRandom(99);
  // The wreck draws with limits of 3 and 2 while this loop uses 3 throughout. The comparison
  // relies on a call moving the sequence on by the same amount whatever its limit.
  for (int i = 0; i < 8; ++i) GetRandomUpTo(3);
  EXPECT_EQ(next, GetRandomUpTo(1000000)) << "exactly eight draws";
}

TEST_F(EffectSoundTest, WreckStandsStillWhileThePlayerIsDownAndZeroesItsVelocity) {
  const int wreck = 3;
  ObjectSlot& w = PlaceObject(wreck, OBJ_BOSS_WRECK, 1200, 900, 300);
  w.frameCount = 7;
  // Frame 7 and timer 120 make both a debris pair and the end of the wreck due in this update, so
  // the checks show that the player-down return comes before either.
  w.timer = 120;
  w.velX = 5;
  w.velY = 6;
  w.velZ = 7;
  gHitState = 2;
  SeedRandom(5);
  EXPECT_EQ(Step(UpdateBossWreck, wreck), -1);
  EXPECT_EQ(w.timer, 120);
  EXPECT_EQ(w.velX, 5);
  EXPECT_EQ(CountOfType(OBJ_DEBRIS), 0);
  EXPECT_FALSE(Played(SE_EXPLOSION));
  const int next = GetRandomUpTo(1000000);
  SeedRandom(5);
  EXPECT_EQ(next, GetRandomUpTo(1000000)) << "no draws while the player is down";

  gHitState = 0;
  w.timer = 0;
  w.frameCount = 0;   // aged to 1: no debris this frame
  Step(UpdateBossWreck, wreck);
  EXPECT_EQ(w.velX, 0);
  EXPECT_EQ(w.velY, 0);
  EXPECT_EQ(w.velZ, 0);
  EXPECT_EQ(w.z, 300);
  EXPECT_FALSE(Played(SE_EXPLOSION));
}

// ---------------------------------------------------------------- debris
TEST_F(EffectsTest, DebrisLifetimes) {
  // Alpha drops by 4 in each update and the debris goes once it is 0 or less. From 255, update 63
  // leaves 3 and update 64 removes it; from 5, the first update leaves 1. The age limit works on
  // the aged count, so a preset of 179 passes as 180 and goes one update later.
  struct Case {
    const char* name;
    int alpha, z, frameCount;
    int removedIn;   // the update that frees it
  } cases[] = {
      {"alpha 255 fades in 64 updates", 255, 300, 0, 64},
      {"alpha 4 goes at once", 4, 300, 0, 1},
      {"alpha 5 lasts two updates", 5, 300, 0, 2},
      {"older than 180 frames", 255, 300, 180, 1},
      {"180 frames is still young", 255, 300, 179, 2},
      {"in front of the player plane", 255, 39, 0, 1},
      {"beyond the far limit", 255, 1001, 0, 1},
      {"on the far limit stays", 255, 1000, 0, 64},
  };
  for (const Case& c : cases) {
    const int slot = 7;
    ObjectSlot& d = PlaceObject(slot, OBJ_DEBRIS, 100, 100, c.z);
    d.alpha = c.alpha;
    d.frameCount = c.frameCount;
    d.animPeriod = 2;
    d.animFrames = 4;
    int update = 0;
    while (Alive(slot, OBJ_DEBRIS) && update < 500) {
      ++update;
      Step(UpdateDebris, slot);
    }
    EXPECT_EQ(update, c.removedIn) << c.name;
  }
}

TEST_F(EffectsTest, DebrisFromTheFactoryFadesByFourAndSpinsAndAnimatesWhileThePlayerIsDown) {
  const int slot = CreateObject(OBJ_DEBRIS, 1000, 1000, 300);
  ASSERT_GE(slot, 0);
  ObjectSlot& d = gObjectSlots[slot];
  ASSERT_EQ(d.alpha, 255);
  d.animFrames = 4;
  Step(UpdateDebris, slot);
  EXPECT_EQ(d.alpha, 251);
  EXPECT_EQ(d.spriteAngle, 30);
  EXPECT_EQ(d.animFrame, 1) << "created at frame 1, aged to 2";
  gHitState = 2;
  // -1 here only says that the update returned early; the debris is still in its slot. Spin and
  // animation come before that return, the fade after it.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Step(UpdateDebris, slot), -1);
  EXPECT_EQ(d.alpha, 251) << "no fading while the player is down";
  EXPECT_EQ(d.spriteAngle, (30 * 13) % 360);
  EXPECT_EQ(d.frameCount, 14);
  EXPECT_EQ(d.animFrame, 3) << "frames 4, 6, ..., 14: six more advances of a four-frame loop";
}

// ---------------------------------------------------------------- death explosion
TEST_F(EffectsTest, ExplosionFallsToTheGroundAndMovesWithTheWorld) {
  ImageSetAt(OBJ_EXPLOSION)->height = 64;
  const int slot = 20;
  ObjectSlot& e = PlaceObject(slot, OBJ_EXPLOSION, 500, 1000, 300);
  e.animFrames = 7;
  e.animPeriod = 3;
  gPanSpeedX = -3;
  gScrollSpeedZ = 6;
  Step(UpdateDeathExplosion, slot);
  // The first update falls 800 and the second covers only the remaining 88, because the ground for
  // a sprite 64 high is 1920 - 32 = 1888. A pan of -3 moves x by -24, and the scroll of 6 is taken
  // off z.
  EXPECT_EQ(e.y, 1800);
  EXPECT_EQ(e.x, 476);
  EXPECT_EQ(e.z, 294);
  Step(UpdateDeathExplosion, slot);
  EXPECT_EQ(e.y, 1888);
  Step(UpdateDeathExplosion, slot);
  EXPECT_EQ(e.y, 1888);
  EXPECT_EQ(e.animFrame, 1);

  // It runs on while the player is down (pan and scroll are 0 then).
  gHitState = 2;
  gPanSpeedX = 0;
  gScrollSpeedZ = 0;
  Step(UpdateDeathExplosion, slot);
  EXPECT_EQ(e.frameCount, 4);
  EXPECT_TRUE(Alive(slot, OBJ_EXPLOSION));
}

TEST_F(EffectsTest, ExplosionLifetimes) {
  // The scroll is applied before the depth test: from 46 the explosion arrives at 40, the player
  // plane itself, and stays, while from 45 it arrives at 39 and goes.
  struct Case {
    const char* name;
    int z, scroll, frameCount;
    bool survives;
  } cases[] = {
      {"young and in range", 300, 6, 0, true},
      {"scrolled past the player plane", 45, 6, 0, false},
      {"reaches the player plane", 46, 6, 0, true},
      {"beyond the far limit", 1001, 0, 0, false},
      {"181st frame", 300, 0, 180, false},
      {"180th frame", 300, 0, 179, true},
  };
  for (const Case& c : cases) {
    ObjectSlot& e = PlaceObject(5, OBJ_EXPLOSION, 0, 0, c.z);
    e.frameCount = c.frameCount;
    gScrollSpeedZ = c.scroll;
    Step(UpdateDeathExplosion, 5);
    EXPECT_EQ(Alive(5, OBJ_EXPLOSION), c.survives) << c.name;
  }
}

// ---------------------------------------------------------------- spark
TEST_F(EffectsTest, SparkMovesTurnsAndFallsEveryFourthFrame) {
  // Gravity acts on frame 4 after the move: four steps of -20 take y from 1000 to 920, and only
  // then does velY become -17. The heading passes 360 and wraps, 350 + 60 giving 50.
  ObjectSlot& s = PlaceObject(9, OBJ_SPARK, 1000, 1000, 100);
  s.velX = 10;
  s.velY = -20;
  s.gravity = 3;
  s.heading = 350;
  s.turnRate = 15;
  for (int i = 0; i < 4; ++i) Step(UpdateSpark, 9);
  EXPECT_EQ(s.x, 1040);
  EXPECT_EQ(s.y, 920);
  EXPECT_EQ(s.velY, -17);
  EXPECT_EQ(s.heading, (350 + 60) % 360);
}

TEST_F(EffectsTest, SparkLeavesTheViewWithAMargin) {
  gCameraX = 1000;
  gCameraY = 500;
  // The view is 2560 by 1920 with a margin of 128 on each side, edges included. Measured from the
  // camera, x may run from -128 to 2688 and y from -128 to 2048. The last two cases test the age
  // limit of 480 frames.
  struct Case { int x, y, frameCount; bool survives; } cases[] = {
      {1000 - 128, 500, 0, true},  {1000 - 129, 500, 0, false}, {1000 + 2688, 500, 0, true},
      {1000 + 2689, 500, 0, false}, {1500, 500 - 128, 0, true},  {1500, 500 - 129, 0, false},
      {1500, 500 + 2048, 0, true},  {1500, 500 + 2049, 0, false}, {1500, 900, 479, true},
      {1500, 900, 480, false},
  };
  for (const auto& c : cases) {
    ObjectSlot& s = PlaceObject(9, OBJ_SPARK, c.x, c.y, 100);
    s.frameCount = c.frameCount;
    Step(UpdateSpark, 9);
    EXPECT_EQ(Alive(9, OBJ_SPARK), c.survives) << c.x << "," << c.y << " frame " << c.frameCount;
  }
}

// ---------------------------------------------------------------- depth movers
TEST_F(EffectsTest, PopEffectEndsWhenItsAnimationWrapsAndNeverMoves) {
  const int slot = CreateObject(OBJ_BULLET_POP, 800, 800, 200);
  ASSERT_GE(slot, 0);
  ObjectSlot& p = gObjectSlots[slot];
  ASSERT_EQ(p.animFrames, 4);
  ASSERT_EQ(p.animPeriod, 3);
  ASSERT_EQ(p.animLoop, 0);
  ASSERT_EQ(p.hitClass, HIT_CLASS_NONE);
  // The velocities are not zero, so the unchanged position below proves that the update ignores
  // them for this object.
  p.velX = 40;
  p.velY = 40;
  p.velZ = -5;
  const int x = p.x, y = p.y, z = p.z;
  int update = 0;
  int result = 0;
  while (Alive(slot, OBJ_BULLET_POP) && update < 100) {
    ++update;
    result = Step(UpdateDepthMover, slot);
    if (Alive(slot, OBJ_BULLET_POP)) {
      EXPECT_EQ(p.animFrame, p.frameCount / 3) << update;
      EXPECT_EQ(p.x, x);
      EXPECT_EQ(p.y, y);
      EXPECT_EQ(p.z, z);
    }
  }
  // Created at frame 1, it shows frame 3 up to frame 11 and wraps at 12.
  EXPECT_EQ(update, 11);
  EXPECT_EQ(result, -1);
}

TEST_F(EffectsTest, BulletMovesAsTheDepthStepMovesItAndSpins) {
  // A twin run through the depth step alone is the reference.
  for (int frame = 0; frame < 3; ++frame) {
    ObjectSlot& b = PlaceObject(30, OBJ_BULLET_1, 1000, 800, 400);
    b.hitClass = HIT_CLASS_HAZARD;
    b.velX = 12;
    b.velY = -7;
    b.velZ = -6;
    b.spriteSpin = -45;
    b.spriteAngle = 10;
    b.animFrames = 1;
    b.animPeriod = 4;
    b.frameCount = frame;
    ObjectSlot& twin = gObjectSlots[31];
    // The copy is made before either object moves. The twin then takes the depth step alone and
    // the bullet the full update, so equal positions show that the update adds no motion of its
    // own.
    twin = b;
    MoveObjectInDepth(31);
    Step(UpdateDepthMover, 30);
    EXPECT_EQ(b.x, twin.x);
    EXPECT_EQ(b.y, twin.y);
    EXPECT_EQ(b.z, twin.z);
    EXPECT_EQ(b.offPlane, twin.offPlane);
    // 10 - 45 stays at -35 and is not turned into 325, unlike the angle of the orbiting sparks,
    // where 5 - 10 becomes 355.
    EXPECT_EQ(b.spriteAngle, -35) << "the remainder keeps the sign";
    EXPECT_TRUE(Alive(30, OBJ_BULLET_1));
  }
}

TEST_F(EffectsTest, DepthMoverLifetimesAndPlayerDown) {
  // A bullet is freed below depth 0, beyond gFarZ or after frame 600. While the player is down
  // these checks are skipped, so the last two cases survive with values that would otherwise end
  // them.
  struct Case {
    const char* name;
    int type, z, velZ, frameCount, hitState;
    bool survives;
  } cases[] = {
      {"bullet in range", OBJ_BULLET_2, 500, 0, 0, 0, true},
      {"bullet behind the camera", OBJ_BULLET_2, -1, 0, 0, 0, false},
      {"bullet at depth 0", OBJ_BULLET_2, 0, 0, 0, 0, true},
      {"bullet beyond the far limit", OBJ_BULLET_6, 1001, 0, 0, 0, false},
      {"601st frame", OBJ_BOSS17_BULLET, 500, 0, 600, 0, false},
      {"600th frame", OBJ_BOSS17_BULLET, 500, 0, 599, 0, true},
      {"601st frame while the player is down", OBJ_BULLET_3, 500, 0, 600, 2, true},
      {"out of depth while the player is down", OBJ_BULLET_3, 1001, 0, 0, 2, true},
  };
  for (const Case& c : cases) {
    ObjectSlot& b = PlaceObject(12, c.type, 1000, 1000, c.z);
    b.hitClass = HIT_CLASS_HAZARD;
    b.velZ = c.velZ;
    b.frameCount = c.frameCount;
    b.spriteSpin = 10;
    b.animFrames = 2;
    b.animPeriod = 1;
    gHitState = c.hitState;
    Step(UpdateDepthMover, 12);
    EXPECT_EQ(Alive(12, c.type), c.survives) << c.name;
    if (c.hitState >= 2) {
      EXPECT_EQ(b.spriteAngle, 10) << c.name << ": spins while the player is down";
      EXPECT_EQ(b.animFrame, 1) << c.name << ": animates while the player is down";
      EXPECT_EQ(b.z, c.z) << c.name << ": no motion while the player is down";
    }
  }
}

// With two frames of period 1, the first update shows frame 1 and the second wraps, which frees
// the bullet. Both updates return -1, so only Alive tells them apart.
TEST_F(EffectsTest, NonLoopingBulletEndsAtTheEndOfItsAnimationEvenWhileThePlayerIsDown) {
  ObjectSlot& b = PlaceObject(12, OBJ_BULLET_6, 1000, 1000, 500);
  b.animFrames = 2;
  b.animPeriod = 1;
  b.animLoop = 0;
  gHitState = 2;
  EXPECT_EQ(Step(UpdateDepthMover, 12), -1);
  EXPECT_TRUE(Alive(12, OBJ_BULLET_6));
  EXPECT_EQ(Step(UpdateDepthMover, 12), -1);
  EXPECT_FALSE(Alive(12, OBJ_BULLET_6));
}

// ---------------------------------------------------------------- text boxes, captions, movers
TEST_F(EffectsTest, TextBoxesRevealGlyphsAndOnlyTheInPlayBoxGoesWithThePlayer) {
  ObjectSlot& timed = PlaceObject(1, OBJ_TIMED_TEXT_BOX, 0, 0, 0);
  ObjectSlot& inPlay = PlaceObject(2, OBJ_IN_PLAY_TEXT_BOX, 0, 0, 0);
  for (ObjectSlot* s : {&timed, &inPlay}) {
    s->speed = 3;
    s->subState = 4;   // four glyphs
  }
  timed.stateTimer = 100;
  for (int update = 1; update <= 15; ++update) {
    Step(UpdateTimedTextBox, 1);
    Step(UpdateInPlayTextBox, 2);
    // speed is the number of frames per glyph, so with 3 the fourth glyph appears in update 12 and
    // update 15 adds none.
    const int shown = update / 3 < 4 ? update / 3 : 4;
    EXPECT_EQ(timed.state, shown) << update;
    EXPECT_EQ(inPlay.state, shown) << update;
  }
  EXPECT_EQ(timed.stateTimer, 85);
  gHitState = 2;
  EXPECT_EQ(Step(UpdateInPlayTextBox, 2), -1);
  EXPECT_FALSE(Alive(2, OBJ_IN_PLAY_TEXT_BOX));
  Step(UpdateTimedTextBox, 1);
  EXPECT_TRUE(Alive(1, OBJ_TIMED_TEXT_BOX));
  EXPECT_EQ(timed.stateTimer, 84);
}

TEST_F(EffectsTest, CountdownObjectsEndWhenTheirTimerRunsOut) {
  // The timer is lowered first and the object freed when nothing is left, so a timer of 120 lasts
  // 120 updates. A timer of 0 goes in its first update instead of running on below zero.
  struct Case {
    const char* name;
    int type;
    int (*update)(int);
    int stateTimer;
    int removedIn;
  } cases[] = {
      {"stage caption", OBJ_STAGE_CAPTION, UpdateTimedCaption, 120, 120},
      {"respawn caption", OBJ_RESPAWN_CAPTION, UpdateTimedCaption, 120, 120},
      {"caption with no time left", OBJ_STAGE_CAPTION, UpdateTimedCaption, 0, 1},
      {"timed text box", OBJ_TIMED_TEXT_BOX, UpdateTimedTextBox, 3, 3},
      {"flat box", OBJ_FLAT_BOX, UpdateLinearMover, 5, 5},
      {"flat image", OBJ_FLAT_IMAGE, UpdateLinearMover, 60, 60},
  };
  for (const Case& c : cases) {
    ObjectSlot& s = PlaceObject(4, c.type, 0, 0, 0);
    s.stateTimer = c.stateTimer;
    s.speed = 1;
    int update = 0;
    while (Alive(4, c.type) && update < 1000) {
      ++update;
      c.update(4);
    }
    EXPECT_EQ(update, c.removedIn) << c.name;
  }
}

TEST_F(EffectsTest, LinearMoverMovesUntilTheUpdateThatEndsIt) {
  ObjectSlot& s = PlaceObject(4, OBJ_FLAT_BOX, 100, 200, 0);
  s.stateTimer = 3;
  s.velX = 5;
  s.velY = -8;
  Step(UpdateLinearMover, 4);
  Step(UpdateLinearMover, 4);
  EXPECT_EQ(s.x, 110);
  EXPECT_EQ(s.y, 184);
  Step(UpdateLinearMover, 4);
  EXPECT_FALSE(Alive(4, OBJ_FLAT_BOX));
  // The slot is global storage, so its fields can still be read after the object is freed. Timer 3
  // gives two moves, 100 + 2 * 5 = 110, and the third update frees the box before moving it.
  EXPECT_EQ(s.x, 110) << "the last update does not move";
}

// ---------------------------------------------------------------- screen fade
TEST_F(EffectsTest, ScreenFadeArithmetic) {
  // Each update adds the step, limits alpha to 0 to 255 and then compares it with the target. From
  // 255 by -8 the sixteenth update gives 127, past 128, so alpha is set to 128 and the step to 0.
  // A target outside 0 to 255 is never reached, so the step stays: 250 + 50 is cut to 255, still
  // short of 300.
  struct Case {
    const char* name;
    int alpha, step, target;
    int updates;
    int endAlpha, endStep;
  } cases[] = {
      {"down by 8 to 128", 255, -8, 128, 16, 128, 0},
      {"down by 8, one update short", 255, -8, 128, 15, 135, -8},
      {"step 0 never changes", 77, 0, 200, 50, 77, 0},
      {"up by 10 to 255", 0, 10, 255, 26, 255, 0},
      {"up to a target above 255 stays at 255", 100, 50, 300, 3, 250, 50},
      {"... and clamps", 100, 50, 300, 4, 255, 50},
      {"down to a target below 0 clamps to 0", 10, -4, -20, 3, 0, -4},
      {"a target already passed snaps at once", 50, 5, 20, 1, 20, 0},
  };
  for (const Case& c : cases) {
    // For a fade the three position arguments carry alpha, step and target, which the factory
    // stores in state, stateTimer and subState.
    const int slot = CreateObject(OBJ_SCREEN_FADE, c.alpha, c.step, c.target);
    ASSERT_GE(slot, 0);
    ObjectSlot& f = gObjectSlots[slot];
    ASSERT_EQ(f.state, c.alpha);
    ASSERT_EQ(f.stateTimer, c.step);
    ASSERT_EQ(f.subState, c.target);
    for (int i = 0; i < c.updates; ++i) Step(UpdateScreenFade, slot);
    EXPECT_EQ(f.state, c.endAlpha) << c.name;
    EXPECT_EQ(f.stateTimer, c.endStep) << c.name;
    EXPECT_TRUE(Alive(slot, OBJ_SCREEN_FADE)) << c.name << ": a fade never ends itself";
    f.typeCode = 0;
  }
}

TEST_F(EffectsTest, ScreenFadeStopsExactlyOnItsTargetAndStaysThere) {
  const int slot = CreateObject(OBJ_SCREEN_FADE, 255, -8, 128);
  ASSERT_GE(slot, 0);
  ObjectSlot& f = gObjectSlots[slot];
  for (int update = 1; update <= 40; ++update) {
    Step(UpdateScreenFade, slot);
    EXPECT_EQ(f.state, update < 16 ? 255 - 8 * update : 128) << update;
  }
}

// ---------------------------------------------------------------- burst ring
TEST_F(EffectsTest, BurstRingGrowsInThreePhasesThenFades) {
  const int slot = CreateObject(OBJ_BURST_RING, 1280, 960, 200);
  ASSERT_GE(slot, 0);
  ObjectSlot& r = gObjectSlots[slot];
  ASSERT_EQ(r.scale, 0.0);
  ASSERT_EQ(r.alpha, 200);
  const int spin = r.spriteSpin;
  std::vector<int> phaseLengths;
  int inPhase = 0;
  int lastState = 0;
  int update = 0;
  // An update that changes the state counts towards the phase it ends, and the freeing update
  // towards the last one, so the lengths add up to all 108 updates.
  while (Alive(slot, OBJ_BURST_RING) && update < 1000) {
    ++update;
    Step(UpdateBurstRing, slot);
    ++inPhase;
    if (!Alive(slot, OBJ_BURST_RING) || r.state != lastState) {
      phaseLengths.push_back(inPhase);
      inPhase = 0;
      if (Alive(slot, OBJ_BURST_RING)) {
        EXPECT_EQ(r.state, lastState + 1);
        EXPECT_EQ(r.frameBase, r.state);
        EXPECT_EQ(r.frameCount, 0);
        lastState = r.state;
      }
    }
  }
  // In the game's single-precision arithmetic 0.1 added 19 times to the
  // 8.1000023 left by the second phase already passes 10 (10.0000095).
  EXPECT_EQ(phaseLengths, (std::vector<int>{15, 7, 19, 67}));
  EXPECT_EQ(r.spriteAngle, (spin * update) % 360);
}

TEST_F(EffectsTest, BurstRingInAnUnknownStateOnlySpins) {
  // State 5 matches no phase. Alpha 1 and 300 updates would show any fading or ending, yet only
  // the angle changes: 300 spins of 2 make 600, or 240.
  ObjectSlot& r = PlaceObject(6, OBJ_BURST_RING, 0, 0, 100);
  r.state = 5;
  r.scale = 2.0;
  r.alpha = 1;
  r.spriteSpin = 2;
  for (int i = 0; i < 300; ++i) Step(UpdateBurstRing, 6);
  EXPECT_TRUE(Alive(6, OBJ_BURST_RING));
  EXPECT_EQ(r.scale, 2.0);
  EXPECT_EQ(r.alpha, 1);
  EXPECT_EQ(r.state, 5);
  EXPECT_EQ(r.spriteAngle, 600 % 360);
}

// ---------------------------------------------------------------- attack title
TEST_F(EffectsTest, AttackTitleZoomsHoldsAndParks) {
  // Both titles share one update and differ in their state numbers. The upper one climbs from 960
  // to 192 in 12 steps; a thirteenth would give 128, past 160, so it parks there. The lower one
  // sinks to 1664 in 11 steps, and the twelfth would give 1728, past 1680. Both end in state 3.
  struct Case {
    const char* name;
    int startState, startY;
    int holdState, slideState, parkY, slideUpdates;
  } cases[] = {
      {"upper title: 960 moves 12 times by 64, then parks", 0, 960, 1, 2, 160, 13},
      {"lower title: 960 moves 11 times by 64, then parks", 10, 960, 11, 12, 1680, 12},
  };
  for (const Case& c : cases) {
    const int slot = CreateObject(OBJ_ATTACK_TITLE, 1280, c.startY, 2);
    ASSERT_GE(slot, 0);
    ObjectSlot& t = gObjectSlots[slot];
    ASSERT_EQ(t.scale, 5.0);
    t.state = c.startState;
    t.y = c.startY;
    int update = 0;
    while (t.state == c.startState && update < 1000) {
      ++update;
      Step(UpdateAttackTitle, slot);
    }
    EXPECT_EQ(update, 41) << c.name << ": the zoom";
    EXPECT_EQ(t.state, c.holdState);
    EXPECT_EQ(t.scale, 1.0);
    EXPECT_EQ(t.frameCount, 0);
    update = 0;
    while (t.state == c.holdState && update < 1000) {
      ++update;
      Step(UpdateAttackTitle, slot);
    }
    EXPECT_EQ(update, 121) << c.name << ": the hold ends when frameCount reaches 121";
    EXPECT_EQ(t.state, c.slideState);
    EXPECT_EQ(t.y, c.startY) << c.name << ": the slide starts in the next update";
    update = 0;
    while (t.state == c.slideState && update < 1000) {
      ++update;
      Step(UpdateAttackTitle, slot);
    }
    EXPECT_EQ(update, c.slideUpdates) << c.name;
    EXPECT_EQ(t.state, 3);
    EXPECT_EQ(t.y, c.parkY);
    for (int i = 0; i < 500; ++i) Step(UpdateAttackTitle, slot);
    EXPECT_TRUE(Alive(slot, OBJ_ATTACK_TITLE)) << c.name << ": only its boss removes it";
    EXPECT_EQ(t.y, c.parkY);
    EXPECT_EQ(t.scale, 1.0);
    t.typeCode = 0;
  }
}

// ---------------------------------------------------------------- orbiting sparks
class OrbitingSparksTest : public EffectsTest {
 protected:
  static constexpr int kParent = 50;
  static constexpr int kSparks = 60;
  // Sparks keep the parent's slot number in state and its type in subState. An update compares
  // that type with the slot's present occupant, which is how it notices that the parent has gone.
  // save0, save1 and save2 hold the offset from the parent.
  ObjectSlot& MakeSparks() {
    PlaceObject(kParent, OBJ_BOSS05, 1000, 800, 300);
    ObjectSlot& s = PlaceObject(kSparks, OBJ_ORBITING_SPARKS, 0, 0, 0);
    s.state = kParent;
    s.subState = OBJ_BOSS05;
    s.animFrames = 1;
    s.animPeriod = 4;
    s.spriteSpin = 10;
    return s;
  }
};

TEST_F(OrbitingSparksTest, SpringPullsTheOffsetBackAndAKickDrawsThreeNumbersXYZ) {
  ObjectSlot& s = MakeSparks();
  s.save0 = 100;
  s.save1 = -50;
  s.save2 = 3;
  s.velX = 1;
  s.velY = -1;
  s.velZ = 0;
  s.frameCount = 3;   // aged to 4: x, y and z springs all act
  SeedRandom(77);
  Step(UpdateOrbitingSparks, kSparks);
  // velX 1 - 1 = 0, velY -1 + 1 = 0, velZ 0 - 1 = -1: no kick.
  EXPECT_EQ(s.velX, 0);
  EXPECT_EQ(s.velY, 0);
  EXPECT_EQ(s.velZ, -1);
  // The springs change the velocity first, then the velocity moves the offset, and the offset is
  // added to the parent: for z, 3 - 1 = 2 and 300 + 2 = 302, while x stays at 1000 + 100.
  EXPECT_EQ(s.save0, 100);
  EXPECT_EQ(s.save2, 2);
  EXPECT_EQ(s.x, 1100);
  EXPECT_EQ(s.y, 750);
  EXPECT_EQ(s.z, 302);
  EXPECT_EQ(s.spriteAngle, 10);

  // An odd frame with everything at rest: no spring, all three zero, a kick.
  s.save0 = s.save1 = s.save2 = 0;
  s.velX = s.velY = s.velZ = 0;
  s.frameCount = 4;   // aged to 5
  SeedRandom(77);
  // The expected kick is drawn from the same seed, with a fourth number kept to prove the count;
  // the seed is then set again so the update sees the same sequence.
  const int kickX = GetRandomUpTo(80) - 40;
  const int kickY = GetRandomUpTo(80) - 40;
  const int kickZ = GetRandomUpTo(8) - 4;
  const int after = GetRandomUpTo(1000000);
  SeedRandom(77);
  Step(UpdateOrbitingSparks, kSparks);
  EXPECT_EQ(s.velX, kickX);
  EXPECT_EQ(s.velY, kickY);
  EXPECT_EQ(s.velZ, kickZ);
  EXPECT_EQ(s.save0, kickX);
  EXPECT_EQ(s.x, 1000 + kickX);
  EXPECT_EQ(s.z, 300 + kickZ);
  EXPECT_EQ(GetRandomUpTo(1000000), after) << "exactly three draws per kick";
}

TEST_F(OrbitingSparksTest, VelocitiesAreClampedAndNegativeSpinsStayInRange) {
  ObjectSlot& s = MakeSparks();
  s.velX = 90;
  s.velY = -90;
  s.velZ = 9;
  s.spriteAngle = 5;
  s.spriteSpin = -10;
  s.frameCount = 0;
  Step(UpdateOrbitingSparks, kSparks);   // frame 1: no spring
  // A velocity is held within 32 either way on x and y and within 3 on z. The angle 5 - 10 = -5 is
  // wrapped to 355.
  EXPECT_EQ(s.velX, 32);
  EXPECT_EQ(s.velY, -32);
  EXPECT_EQ(s.velZ, 3);
  EXPECT_EQ(s.spriteAngle, 355);
}

TEST_F(OrbitingSparksTest, SparksWhoseParentSlotWasReusedShrinkAwayWhileFollowingTheNewOccupant) {
  ObjectSlot& s = MakeSparks();
  s.save0 = 16;
  s.velX = 2;
  gObjectSlots[kParent].typeCode = OBJ_EXPLOSION;   // the slot now holds something else
  gPlayerControl[CONTROL_LOCK_TARGET] = kSparks;
  SeedRandom(8);
  int update = 0;
  int result = 0;
  while (Alive(kSparks, OBJ_ORBITING_SPARKS) && update < 100) {
    ++update;
    gObjectSlots[kParent].x = 1000 + update;   // the new occupant moves
    result = Step(UpdateOrbitingSparks, kSparks);
    EXPECT_EQ(s.velX, 2) << "no spring without the parent";
    EXPECT_EQ(s.save0, 16 + 2 * update);
    // The offset grows by 2 per update with no spring to stop it, and the occupant moves by 1:
    // update 1 gives 1001 + 16 + 2 = 1019. The position is written even in the update that frees
    // the sparks.
    EXPECT_EQ(s.x, 1000 + update + 16 + 2 * update);
  }
  // 1.0 less ten single-precision steps of 0.1 is already below 0 (-7.3e-8).
  EXPECT_EQ(update, 10);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
  const int next = GetRandomUpTo(1000000);
  SeedRandom(8);
  EXPECT_EQ(next, GetRandomUpTo(1000000)) << "no draws without the parent";
}

TEST_F(OrbitingSparksTest, RemovalCases) {
  struct Case {
    const char* name;
    int parentZ, save2;
    int parentSlot;
    bool survives;
  } cases[] = {
      {"in range", 300, 0, kParent, true},
      {"pushed behind the camera", 0, -1, kParent, false},
      {"at depth 0", 0, 0, kParent, true},
      {"past the far limit", 1000, 1, kParent, false},
      {"a parent number outside the table shrinks", 300, 0, 300, true},
  };
  for (const Case& c : cases) {
    ObjectSlot& s = MakeSparks();
    // Depth is the parent's z plus save2: 0 - 1 = -1 is behind the camera and 1000 + 1 is past
    // gFarZ. A removal also releases a lock-on that names the sparks.
    gObjectSlots[kParent].z = c.parentZ;
    s.state = c.parentSlot;
    s.save2 = c.save2;
    s.velX = 5;   // no kick this frame
    s.z = 500;
    gPlayerControl[CONTROL_LOCK_TARGET] = kSparks;
    Step(UpdateOrbitingSparks, kSparks);
    EXPECT_EQ(Alive(kSparks, OBJ_ORBITING_SPARKS), c.survives) << c.name;
    EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], c.survives ? kSparks : -1) << c.name;
    if (c.parentSlot == 300) {
      EXPECT_LT(s.scale, 1.0) << c.name;
      EXPECT_EQ(s.z, 500) << c.name << ": stays where it was";
    }
  }
}

TEST_F(OrbitingSparksTest, ANonLoopingAnimationEndsThem) {
  ObjectSlot& s = MakeSparks();
  s.animLoop = 0;
  s.animPeriod = 1;
  s.animFrames = 2;
  s.velX = 5;
  EXPECT_EQ(Step(UpdateOrbitingSparks, kSparks), 0);
  EXPECT_EQ(s.x, 1005);
  // Ageing to frame 2 wraps the two-frame animation. Had the sparks moved before that check, x
  // would be 1010.
  EXPECT_EQ(Step(UpdateOrbitingSparks, kSparks), -1);
  EXPECT_FALSE(Alive(kSparks, OBJ_ORBITING_SPARKS));
  EXPECT_EQ(s.x, 1005) << "the end returns before moving";
}

// ---------------------------------------------------------------- all of them
TEST_F(EffectsTest, SlotNumbersOutsideTheTableAreRefused) {
  for (auto update : {UpdateSpark, UpdateBossWreck, UpdateDebris, UpdateDeathExplosion,
                      UpdateDepthMover, UpdateScreenFade, UpdateTimedCaption, UpdateLinearMover,
                      UpdateTimedTextBox, UpdateInPlayTextBox, UpdateBurstRing, UpdateAttackTitle,
                      UpdateOrbitingSparks}) {
    // Called directly, since Step would age the slot before the update could refuse it. -1 lies
    // just below the table and OBJECT_SLOT_COUNT just past it.
    EXPECT_EQ(update(-1), -1);
    EXPECT_EQ(update(OBJECT_SLOT_COUNT), -1);
  }
}

TEST_F(EffectsTest, AZeroPeriodNeitherAnimatesNorRevealsNorCrashes) {
  ObjectSlot& d = PlaceObject(3, OBJ_DEBRIS, 0, 0, 300);
  // The period and the glyph speed act as divisors, and integer division by zero is undefined in
  // C++, so zero has to be handled before either is used.
  d.animPeriod = 0;
  d.animFrames = 4;
  Step(UpdateDebris, 3);
  EXPECT_EQ(d.animFrame, 0);
  ObjectSlot& t = PlaceObject(4, OBJ_TIMED_TEXT_BOX, 0, 0, 0);
  t.speed = 0;
  t.subState = 10;
  t.stateTimer = 10;
  Step(UpdateTimedTextBox, 4);
  EXPECT_EQ(t.state, 0);
}

}  // namespace
