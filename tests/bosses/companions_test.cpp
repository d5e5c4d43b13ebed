// Boss companions: magic circles, flashes, attached objects, stage-bound
// effects, fading parts and banner letters.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/services.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/update_pass.h"
#include "tests/support/test_support.h"
#include "tests/support/world_fixture.h"

namespace {

// Places a parent and a dependent object by hand in fixed slots, calls the dependent's update
// function directly and reads the slot afterwards. For objects built with Linked, state is the
// parent's slot, subState the type expected there, and save0 to save2 the offset from it. An ended
// object shows as typeCode 0, while its other fields can still be read. Hit state, far limit and
// lock-on are globals shared by the tests, so SetUp puts them back before each one.
class CompanionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartHeadlessPlatform(); }
  void SetUp() override {
    ClearObjectsExcept(-1);
    gHitState = 0;
    gFarZ = 1000;
    gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  }
  static int Place(int slot, int type, int x, int y, int z) {
    world_fixture::PlaceObject(slot, type, x, y, z);
    return slot;
  }
  // An object of `type` in slot 50 linked to the parent in slot 10.
  static ObjectSlot& Linked(int type, int parentType) {
    ObjectSlot& s = gObjectSlots[Place(50, type, 0, 0, 0)];
    s.state = 10;
    s.subState = parentType;
    // The offset from the parent: one at (1000, 800, 300) puts this object at (1016, 792, 301).
    s.save0 = 16;
    s.save1 = -8;
    s.save2 = 1;
    s.scale = 1.0;
    // The animation loops so that the object outlives it; with animLoop 0 running past the last
    // frame ends the object.
    s.animFrames = 4;
    s.animPeriod = 4;
    s.animLoop = 1;
    return s;
  }
};

TEST_F(CompanionsTest, MagicCircleFollowsAndPulsesInsideItsBand) {
  Place(10, OBJ_BOSS07, 1000, 800, 300);
  ObjectSlot& c = Linked(OBJ_MAGIC_CIRCLE, OBJ_BOSS07);
  c.spriteSpin = -5;
  c.timer = 1;
  double lo = 10, hi = 0;
  int flips = 0, mode = 1;
  for (int i = 0; i < 200; ++i) {
    UpdateMagicCircle(50);
    // The pulse direction is kept in timer, so a change of its value between two updates counts as
    // one turn of the pulse.
    if (c.timer != mode) ++flips;
    mode = c.timer;
    if (i > 0) {
      lo = std::min(lo, c.scale);
      hi = std::max(hi, c.scale);
    }
  }
  EXPECT_EQ(c.x, 1016);
  EXPECT_EQ(c.y, 792);
  EXPECT_EQ(c.z, 301);
  // 200 updates of -5 make -1000 degrees; 1000 % 360 is 280, so the angle ends at 80. The outer %
  // 360 keeps a full turn at 0 instead of 360.
  EXPECT_EQ(c.spriteAngle, (360 - (200 * 5) % 360) % 360);
  EXPECT_GE(lo, 0.979);
  EXPECT_LE(hi, 1.321);
  EXPECT_GE(flips, 6);
  EXPECT_EQ(c.typeCode, OBJ_MAGIC_CIRCLE);
}

TEST_F(CompanionsTest, MagicCircleGrowsToItsTargetAndShrinksAway) {
  Place(10, OBJ_BOSS07, 0, 0, 300);
  ObjectSlot& c = Linked(OBJ_MAGIC_CIRCLE, OBJ_BOSS07);
  c.timer = 3;
  // In mode 3 bossSlot carries the scale to grow to, not a slot number. The circle must land on
  // exactly 2.0 and then drop to mode 0.
  c.bossSlot = 2;
  for (int i = 0; i < 60; ++i) UpdateMagicCircle(50);
  EXPECT_DOUBLE_EQ(c.scale, 2.0);
  EXPECT_EQ(c.timer, 0);
  // Mode 4 shrinks it to nothing without any parent change.
  c.timer = 4;
  c.scale = 0.1;
  for (int i = 0; i < 10 && c.typeCode != 0; ++i) UpdateMagicCircle(50);
  EXPECT_EQ(c.typeCode, 0);
}

TEST_F(CompanionsTest, MagicCircleWithoutParentShrinksTenFrames) {
  Place(10, OBJ_ENEMY_1, 0, 0, 300);  // the parent's slot reused by another type
  ObjectSlot& c = Linked(OBJ_MAGIC_CIRCLE, OBJ_BOSS07);
  gPlayerControl[CONTROL_LOCK_TARGET] = 50;
  int updates = 0;
  // The limit of 20 keeps a circle that never ends from hanging the test. From scale 1.0 the tenth
  // update removes it, and the lock-on it held goes back to -1.
  while (c.typeCode != 0 && updates < 20) {
    UpdateMagicCircle(50);
    ++updates;
  }
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(gPlayerControl[CONTROL_LOCK_TARGET], -1);
}

TEST_F(CompanionsTest, MagicCircleTurnsButHoldsWhilePlayerDown) {
  Place(10, OBJ_BOSS07, 1000, 800, 300);
  ObjectSlot& c = Linked(OBJ_MAGIC_CIRCLE, OBJ_BOSS07);
  c.spriteSpin = 7;
  c.x = 5;
  // With the player down the spin still advances by 7, but x keeps its own 5 instead of jumping to
  // the parent's 1000 + 16.
  gHitState = 2;
  UpdateMagicCircle(50);
  EXPECT_EQ(c.spriteAngle, 7);
  EXPECT_EQ(c.x, 5);
  gHitState = 0;
  UpdateMagicCircle(50);
  EXPECT_EQ(c.x, 1016);
}

TEST_F(CompanionsTest, MagicCircleLeavingDepthRangeIsRemoved) {
  // The parent itself is still at the far limit of 1000; the circle's depth offset of 1 takes it
  // to 1001, which is beyond it.
  Place(10, OBJ_BOSS07, 0, 0, 1000);
  Linked(OBJ_MAGIC_CIRCLE, OBJ_BOSS07);
  UpdateMagicCircle(50);
  EXPECT_EQ(gObjectSlots[50].typeCode, 0);
}

TEST_F(CompanionsTest, FlashLivesFifteenUpdates) {
  for (int type : {OBJ_BOSS07_FLASH, OBJ_BOSS_FLASH}) {
    ObjectSlot& f = gObjectSlots[Place(20, type, 3, 4, 100)];
    // The life of fifteen updates is counted from an alpha of 240, for both flash types, and the
    // flash stays where it was placed.
    f.alpha = 240;
    int updates = 0;
    while (f.typeCode != 0 && updates < 30) {
      UpdateBossFlash(20);
      ++updates;
    }
    EXPECT_EQ(updates, 15);
    EXPECT_EQ(f.x, 3);
  }
}

TEST_F(CompanionsTest, AttachedObjectFollowsAndGoesWithItsParent) {
  Place(10, OBJ_BOSS12, 100, 200, 300);
  ObjectSlot& a = Linked(OBJ_ATTACHED_OBJECT, OBJ_BOSS12);
  gHitState = 2;  // no hold for attached objects
  UpdateAttachedObject(50);
  EXPECT_EQ(a.x, 116);
  EXPECT_EQ(a.y, 192);
  EXPECT_EQ(a.z, 301);
  // The slot is still in use, but by another boss type. The link compares types, so this counts as
  // the parent being gone.
  gObjectSlots[10].typeCode = OBJ_BOSS13;
  UpdateAttachedObject(50);
  EXPECT_EQ(a.typeCode, 0);
}

TEST_F(CompanionsTest, OneShotAnimationEndsTheObject) {
  Place(10, OBJ_BOSS12, 100, 200, 300);
  ObjectSlot& a = Linked(OBJ_ATTACHED_OBJECT, OBJ_BOSS12);
  // Two frames of one update each: the first update shows frame 1, the second runs past the end
  // and removes the object.
  a.animLoop = 0;
  a.animFrames = 2;
  a.animPeriod = 1;
  UpdateAttachedObject(50);
  EXPECT_EQ(a.animFrame, 1);
  UpdateAttachedObject(50);
  EXPECT_EQ(a.typeCode, 0);
  // A looping one wraps instead.
  ObjectSlot& b = Linked(OBJ_GROWING_BEAM, OBJ_BOSS12);
  b.animFrames = 2;
  b.animPeriod = 1;
  UpdateAttachedObject(50);
  UpdateAttachedObject(50);
  EXPECT_EQ(b.animFrame, 0);
  EXPECT_EQ(b.typeCode, OBJ_GROWING_BEAM);
  // A zero period never divides.
  b.animPeriod = 0;
  UpdateAttachedObject(50);
  EXPECT_EQ(b.typeCode, OBJ_GROWING_BEAM);
}

TEST_F(CompanionsTest, StageBoundEffectEndsWithItsStage) {
  ObjectSlot& e = gObjectSlots[Place(30, OBJ_STAGE_BOUND_EFFECT, 0, 0, 0)];
  // For this type subState is the stage number it belongs to. It lives while gStageNumber is 14
  // and ends in the first update that sees 15.
  e.subState = 14;
  e.spriteSpin = 1;
  e.spriteAngle = 359;
  e.animFrames = 1;
  e.animPeriod = 60;
  e.animLoop = 1;
  gStageNumber = 14;
  UpdateStageBoundEffect(30);
  EXPECT_EQ(e.spriteAngle, 0);
  EXPECT_EQ(e.typeCode, OBJ_STAGE_BOUND_EFFECT);
  gStageNumber = 15;
  UpdateStageBoundEffect(30);
  EXPECT_EQ(e.typeCode, 0);
}

TEST_F(CompanionsTest, FadingPartShrinksAwayWithoutParent) {
  Place(10, OBJ_BOSS15, 100, 200, 300);
  ObjectSlot& f = Linked(OBJ_FADING_ATTACHED_PART, OBJ_BOSS15);
  f.scale = 5.0;
  UpdateFadingAttachedPart(50);
  EXPECT_EQ(f.x, 116);
  gObjectSlots[10].typeCode = 0;
  int updates = 0;
  while (f.typeCode != 0 && updates < 100) {
    UpdateFadingAttachedPart(50);
    ++updates;
  }
  // 50 steps of 0.1 in single precision leave a sliver above 0 for one more.
  EXPECT_GE(updates, 50);
  EXPECT_LE(updates, 51);
  // While the player is down it neither follows nor shrinks.
  Place(10, OBJ_BOSS15, 100, 200, 300);
  ObjectSlot& g = Linked(OBJ_FADING_ATTACHED_PART, OBJ_BOSS15);
  gHitState = 2;
  UpdateFadingAttachedPart(50);
  EXPECT_EQ(g.x, 0);
}

TEST_F(CompanionsTest, BannerLetterCopiesItsCarrier) {
  ObjectSlot& c = gObjectSlots[Place(10, OBJ_BANNER_CARRIER, 100, 200, 50)];
  c.heading = 90;
  c.scale = 2.5;
  c.spriteAngle = 12;
  c.alpha = 77;
  c.blendMode = 2;
  ObjectSlot& l = gObjectSlots[Place(60, OBJ_BANNER_LETTER, 0, 0, 0)];
  // A letter keeps its carrier's slot in subState, unlike the linked objects above that keep it in
  // state. The offsets give 100 - 68 = 32 and 200 + 8 = 208.
  l.subState = 10;
  l.save0 = -68;
  l.save1 = 8;
  l.save2 = 0;
  UpdateBannerLetter(60);
  EXPECT_EQ(l.x, 32);
  EXPECT_EQ(l.y, 208);
  EXPECT_EQ(l.z, 50);
  EXPECT_EQ(l.heading, 90);
  EXPECT_DOUBLE_EQ(l.scale, 2.5);
  EXPECT_EQ(l.spriteAngle, 12);
  EXPECT_EQ(l.alpha, 77);
  EXPECT_EQ(l.blendMode, 2);
  c.typeCode = 0;
  UpdateBannerLetter(60);
  EXPECT_EQ(l.typeCode, 0);
  // A carrier slot number out of range counts as gone.
  ObjectSlot& m = gObjectSlots[Place(61, OBJ_BANNER_LETTER, 0, 0, 0)];
  m.subState = 4000;
  UpdateBannerLetter(61);
  EXPECT_EQ(m.typeCode, 0);
}

}  // namespace
