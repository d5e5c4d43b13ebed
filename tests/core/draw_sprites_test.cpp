// Projected sprite draws: the shared projection, the lock-on point, the
// floor shadow and the members of the family, with the player shots.
#include "core/draw_sprites.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/update_pass.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::FillImageSet;
using world_fixture::FloatProject;
using world_fixture::SetMetrics;

// Checks how world objects and player shots are projected into sprite and shadow commands.
// Positions are in eighths of a pixel and shrink towards the vanishing point by a depth scale that
// is 1 at z 40, the player plane, and 0.5 at z 80. Tests place one object in slot 3, call a draw
// with index 3 and compare the queued commands, along with the lock-on fields that the shadowed
// draws write back to the object. Commands pile up until the list is cleared.
class DrawSpritesTest : public world_fixture::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Frame n of this set gets handle 500 + n and its shadow image is 77. The metrics are width
    // 256, height 192 and centre (128, 96); the final 128 is the base for the shadow's height.
    FillImageSet(*ImageSetAt(kSet), 500, 77, SetMetrics{256, 192, 128, 96, 128});
    // The shot records are global, so they are emptied here; a leftover record with a valid type
    // would add commands to DrawPlayerShots.
    for (PlayerShot& shot : gPlayerShots) shot = PlayerShot{};
    FillImageSet(gShotImageSets[1], 700, 78, SetMetrics{64, 64, 0, 0, 100});
  }
  static constexpr int kSet = 121;
  // Slot 3 is reused on every call and fields such as lockState, scale and hitShape are not reset,
  // so loops that depend on them must set them again.
  ObjectSlot& Object(int x, int y, int z) {
    ObjectSlot& s = gObjectSlots[3];
    s.typeCode = OBJ_ENEMY_2;
    s.imageSet = kSet;
    s.x = x;
    s.y = y;
    s.z = z;
    return s;
  }
};

TEST_F(DrawSpritesTest, OnThePlayerPlaneTheSpriteLandsUnscaledOnLayer1060) {
  ObjectSlot& s = Object(400, 800, 40);
  DrawSprite3DWithShadow(3);
  ASSERT_GE(gDrawCommandCount, 1);
  const DrawCommand& c = Cmd(0);
  EXPECT_EQ(c.kind, DRAW_IMAGE_ROTATED_ABOUT);
  EXPECT_EQ(c.layer, 1060);
  // The command is placed at the sprite's centre, (400 + 128) / 8 = 66, and turns about the pivot
  // (16, 12), which is that same centre in pixels.
  EXPECT_EQ(c.x, (400 + 128) / 8);
  EXPECT_EQ(c.y, (800 + 96) / 8);
  EXPECT_EQ(c.x2, 128 / 8);
  EXPECT_EQ(c.y2, 96 / 8);
  EXPECT_DOUBLE_EQ(c.scale, 1.0);
  EXPECT_EQ(c.handle, 500);
  EXPECT_EQ(c.depth, 40);
  EXPECT_EQ(c.transFlag, 1);
  EXPECT_EQ(c.noShake, 0);
  EXPECT_EQ(s.lockState, 1);
  // For a box object the lock-on point is the projected centre plus the scaled centre offset: 400
  // + 128 + 128 = 656, the right edge of a sprite 256 wide.
  EXPECT_EQ(s.screenX, 400 + 128 + 128);
  EXPECT_EQ(s.screenY, 800 + 96 + 96);
}

// Depth 39 is just short of the plane at 40, the first depth these object draws accept. The marker
// 1234 shows that a refused draw also leaves the lock-on point alone.
TEST_F(DrawSpritesTest, BehindThePlayerPlaneNothingIsQueuedOrRecorded) {
  ObjectSlot& s = Object(400, 800, 39);
  s.screenX = 1234;
  for (auto draw : {DrawSprite3D, DrawSprite3DWithShadow, DrawGrowingBeam}) {
    draw(3);
  }
  DrawBlendedSprite3D(3, 255, 1);
  DrawBlendedSprite3DWithShadow(3, 255, 1);
  // State 1 is one in which the fade spawner does draw, so the depth alone must stop it here.
  s.state = 1;
  DrawFadeSpawner(3, 100);
  EXPECT_EQ(gDrawCommandCount, 0);
  EXPECT_EQ(s.screenX, 1234);
  EXPECT_EQ(s.lockState, 0);
}

TEST_F(DrawSpritesTest, ABoxSpriteAtHalfScaleRecordsItsLowerRightCorner) {
  // Width 256, centreX 128, z = 80 (d = 0.5), x - camera = V.
  const int v = gVanishX * 8;
  ObjectSlot& s = Object(v, 1000, 80);
  DrawSprite3DWithShadow(3);
  // The anchor lies on the vanishing line and so projects to itself; the centre offset is halved
  // to 64. The recorded corner adds another halved 64, giving v + 128.
  EXPECT_EQ(Cmd(0).x, (v + 64) / 8);
  EXPECT_DOUBLE_EQ(Cmd(0).scale, 0.5);
  EXPECT_EQ(s.screenX, v + 128);
  // A circle object records the projected anchor itself.
  s.hitShape = HIT_SHAPE_CIRCLE;
  DrawSprite3DWithShadow(3);
  EXPECT_EQ(s.screenX, v);
}

TEST_F(DrawSpritesTest, ProjectionRoundsLikeTheGame) {
  // Compare with single-precision float arithmetic over many depths and points.
  const int v = gVanishX * 8;
  int checked = 0;
  for (int z = 41; z < 900; z += 7) {
    // The expected value uses the scale narrowed to float, while ProjectPoint receives the double.
    // The results must still agree after truncation to an integer, where a tiny difference could
    // move a point by one.
    const float d = static_cast<float>(GetDepthScale(40.0, z));
    for (int px = -3000; px <= 6000; px += 333) {
      int sx = 0, sy = 0;
      ProjectPoint(px, px + 17, GetDepthScale(40.0, z), sx, sy);
      ASSERT_EQ(sx, FloatProject(v, px, d)) << z << " " << px;
      ASSERT_EQ(sy, FloatProject(gHorizonY * 8, px + 17, d)) << z << " " << px;
      ++checked;
    }
  }
  // Guards against loop bounds that hardly run: these give 123 depths times 28 points, 3444 pairs.
  EXPECT_GT(checked, 1000);
}

TEST_F(DrawSpritesTest, LockOnPointsAndShadowRowsRoundLikeTheGame) {
  // The lock-on point decides which enemy a replay locks on to: compare with
  // single-precision float arithmetic.
  const float v = static_cast<float>(gVanishX * 8), h = static_cast<float>(gHorizonY * 8);
  for (int z = 40; z < 120; z += 3) {
    for (int x = 0; x < 2560; x += 211) {
      ClearDisplayList();
      ObjectSlot& s = Object(x, 1500, z);
      DrawSprite3DWithShadow(3);
      const float d = static_cast<float>(GetDepthScale(40.0, z));
      // The centre is projected and truncated first, and only then is the scaled offset added and
      // truncated again below. Doing both in one step could give a value that differs by one.
      const int sx = static_cast<int>(v - static_cast<float>(v - (x + 128)) * d);
      const int sy = static_cast<int>(h - static_cast<float>(h - (1500 + 96)) * d);
      ASSERT_EQ(s.screenX, static_cast<int>(static_cast<float>(sx) + d * 128.0f)) << z << " " << x;
      ASSERT_EQ(s.screenY, static_cast<int>(static_cast<float>(sy) + d * 96.0f)) << z << " " << x;
      // The shadow's top row: D + d (1920 - y) - sh d / 2 with sh = trunc(128 x 0.1).
      const int top = static_cast<int>(h - static_cast<float>(h - 1500) * d);
      // At z 70 the top is 1645, so the row is 1645 + 240 - 3.4, truncated to 1881, and the shadow
      // is queued. At z 73 it is 1879, below the limit of 1880, and the sprite stays alone.
      const float row = static_cast<float>(top) + d * static_cast<float>(1920 - 1500) -
                        12.0f * d * 0.5f;
      if (static_cast<int>(row) >= gHorizonY * 8 + 40) {
        ASSERT_EQ(gDrawCommandCount, 2) << z << " " << x;
        ASSERT_EQ(Cmd(1).y, static_cast<int>(row) / 8) << z << " " << x;
      } else {
        ASSERT_EQ(gDrawCommandCount, 1) << z << " " << x;
      }
    }
  }
}

// From depth 900 on the scale is 0, so V - (V - x) * 0 is V for any x and the sprite lands on
// (gVanishX, gHorizonY) at size 0. It is still queued, but its shadow is not.
TEST_F(DrawSpritesTest, FarSpritesCollapseToTheVanishingPoint) {
  for (int z : {900, 950, 5000}) {
    ClearDisplayList();
    Object(200, 300, z);
    DrawSprite3DWithShadow(3);
    ASSERT_GE(gDrawCommandCount, 1) << z;
    EXPECT_EQ(Cmd(0).x, gVanishX);
    EXPECT_EQ(Cmd(0).y, gHorizonY);
    EXPECT_DOUBLE_EQ(Cmd(0).scale, 0.0);
    EXPECT_EQ(gDrawCommandCount, 1) << "a shadow of no size on the horizon is not queued";
  }
}

TEST_F(DrawSpritesTest, ShadowsFollowTheGroundLineAndStopNearTheHorizon) {
  struct Case {
    int y, z;
    bool shadow;
  };
  const Case cases[] = {
      {1000, 40, true},   // on the plane: row 1920 - 6.4 / 2
      {1920, 40, true},   // on the ground line
      {1921, 40, false},  // below the ground line
      {1000, 70, true},   // ground line at 1840 + 80 * 40/70, shadow row 1882 >= 1880
      {1000, 80, false},  // shadow row 1877: less than five pixels below the horizon
      {1000, 600, false},
  };
  for (const Case& c : cases) {
    ClearDisplayList();
    Object(400, c.y, c.z);
    DrawSprite3DWithShadow(3);
    // The sprite itself is queued in every case here, so a count of 1 means that the shadow was
    // left out.
    const bool queued = gDrawCommandCount == 2;
    EXPECT_EQ(queued, c.shadow) << c.y << " " << c.z;
    if (!queued) continue;
    const DrawCommand& sh = Cmd(1);
    EXPECT_EQ(sh.kind, DRAW_IMAGE_STRETCHED);
    // DrawFloor turns half blending on at layer 11 and off at layer 13, so shadows have to be on
    // layer 12 to fall between the two.
    EXPECT_EQ(sh.layer, 12);
    EXPECT_EQ(sh.handle, 77);
    EXPECT_EQ(sh.depth, c.z);
  }
  // On the plane with factor 0.1: sh = trunc(12.8) = 12, the top row 6 above the ground.
  ClearDisplayList();
  Object(400, 1000, 40);
  DrawSprite3DWithShadow(3);
  ASSERT_EQ(gDrawCommandCount, 2);
  EXPECT_EQ(Cmd(1).x, 400 / 8);
  // Integer division applies after the offset in eighths: 1914 / 8 = 239 and, twelve units lower,
  // 1926 / 8 = 240.
  EXPECT_EQ(Cmd(1).y, (1920 - 6) / 8);
  EXPECT_EQ(Cmd(1).x2, (400 + 256) / 8);
  EXPECT_EQ(Cmd(1).y2, (1920 - 6 + 12) / 8);
}

TEST_F(DrawSpritesTest, MirroredSpritesTurnTheOtherWay) {
  ObjectSlot& s = Object(400, 800, 40);
  s.spriteAngle = 30;
  s.mirrored = 1;
  DrawSprite3DWithShadow(3);
  // A mirrored sprite gets the opposite angle, 360 - 30 = 330, together with the turn flag.
  EXPECT_DOUBLE_EQ(Cmd(0).angle, DegreesToRadians(330));
  EXPECT_EQ(Cmd(0).turnFlag, 1);
  s.mirrored = 0;
  ClearDisplayList();
  DrawSprite3D(3);
  EXPECT_DOUBLE_EQ(Cmd(0).angle, DegreesToRadians(30));
  EXPECT_EQ(Cmd(0).turnFlag, 0);
}

// The shadowed draws raise lockState from 0 to 1 but must keep a 2 that is already there. The list
// is not cleared between these draws because just the object's fields are read.
TEST_F(DrawSpritesTest, LockStateOnlyRisesFromZeroToOne) {
  ObjectSlot& s = Object(400, 800, 40);
  const struct { int before, after; } cases[] = {{0, 1}, {1, 1}, {2, 2}};
  for (const auto& c : cases) {
    s.lockState = c.before;
    DrawSprite3DWithShadow(3);
    EXPECT_EQ(s.lockState, c.after);
    s.lockState = c.before;
    DrawBlendedSprite3DWithShadow(3, 10, 2);
    EXPECT_EQ(s.lockState, c.after);
  }
  // The unshadowed members leave the lock-on fields alone.
  s.lockState = 0;
  s.screenX = 5;
  DrawSprite3D(3);
  DrawBlendedSprite3D(3, 10, 2);
  EXPECT_EQ(s.lockState, 0);
  EXPECT_EQ(s.screenX, 5);
}

// Runs the draws on one object to pin down where they differ. At z 80 the object's scale 2.0 times
// the depth scale 0.5 gives 1.0, and x becomes (1280 - 440) / 8 = 105.
TEST_F(DrawSpritesTest, MembersDifferInAnchorPivotBlendAndShadow) {
  ObjectSlot& s = Object(400, 800, 80);
  s.scale = 2.0;
  s.alpha = 90;
  // DrawSprite3D: anchor (x, y), box objects turn about their corner.
  DrawSprite3D(3);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).x, (1280 - (1280 - 400) / 2) / 8);
  EXPECT_EQ(Cmd(0).x2, 0);
  EXPECT_EQ(Cmd(0).y2, 0);
  EXPECT_DOUBLE_EQ(Cmd(0).scale, 1.0);
  s.hitShape = HIT_SHAPE_CIRCLE;
  ClearDisplayList();
  DrawSprite3D(3);
  // A circle object turns about its centre, 128 / 8 = 16, where the box object above had a pivot
  // of 0.
  EXPECT_EQ(Cmd(0).x2, 128 / 8);
  s.hitShape = 0;
  // Blended: one blended command, no shadow.
  ClearDisplayList();
  DrawBlendedSprite3D(3, 90, 2);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).kind, DRAW_BLEND_IMAGE_ROTATED_ABOUT);
  EXPECT_EQ(Cmd(0).blendParam, 90);
  EXPECT_EQ(Cmd(0).blendMode, 2);
  EXPECT_EQ(Cmd(0).x2, 128 / 8);
  // Blended with shadow: blended command then the shadow.
  ClearDisplayList();
  // Back to the player plane: at z 80 the shadow row would be too close to the horizon and no
  // shadow would be queued.
  s.z = 40;
  DrawBlendedSprite3DWithShadow(3, 90, 1);
  ASSERT_EQ(gDrawCommandCount, 2);
  EXPECT_EQ(Cmd(0).blendMode, 1);
  EXPECT_EQ(Cmd(1).layer, 12);
}

TEST_F(DrawSpritesTest, FrameIndicesOutsideTheSetDrawNothing) {
  // The frame is animFrame + frameBase and must lie in 0 to 62. It is the sum that counts: 60 + 60
  // fails although each part alone would fit.
  const struct { int animFrame, frameBase; bool drawn; } cases[] = {
      {0, 62, true}, {1, 62, false}, {-1, 0, false}, {60, 60, false}, {3, 4, true},
  };
  for (const auto& c : cases) {
    ClearDisplayList();
    ObjectSlot& s = Object(400, 800, 40);
    s.animFrame = c.animFrame;
    s.frameBase = c.frameBase;
    // Needed because the slot is shared: a 1 left by a drawn case would hide whether a refused
    // frame also leaves the lock state at 0.
    s.lockState = 0;
    DrawSprite3DWithShadow(3);
    DrawSprite3D(3);
    DrawBlendedSprite3D(3, 1, 1);
    DrawGrowingBeam(3);
    EXPECT_EQ(gDrawCommandCount > 0, c.drawn) << c.animFrame << "+" << c.frameBase;
    EXPECT_EQ(s.lockState, c.drawn ? 1 : 0);
    if (c.drawn) {
      EXPECT_EQ(Cmd(0).handle, 500 + c.animFrame + c.frameBase);
    }
  }
  ImageSet frames{};
  // 42 is a marker; a failed lookup must not write to the output handle.
  int handle = 42;
  EXPECT_FALSE(ImageSetFrame(frames, 63, handle));
  EXPECT_EQ(handle, 42);
  EXPECT_TRUE(ImageSetFrame(frames, 62, handle));
}

// The image is stretched between the projected corners of the hit box. Its sides, 1280 - 160 and
// 1280 + 160, move half way towards 1280, giving 1200 and 1360, or pixels 150 and 170. Its top,
// 960, becomes 1840 - 440 = 1400, or pixel 175.
TEST_F(DrawSpritesTest, TheGrowingBeamStretchesOverItsProjectedHitBox) {
  ObjectSlot& s = Object(1280, 960, 80);
  s.hitX1 = -160;
  s.hitY1 = 0;
  s.hitX2 = 160;
  s.hitY2 = 800;
  DrawGrowingBeam(3);
  ASSERT_EQ(gDrawCommandCount, 1);
  const DrawCommand& c = Cmd(0);
  EXPECT_EQ(c.kind, DRAW_IMAGE_STRETCHED);
  EXPECT_EQ(c.layer, 1020);
  EXPECT_EQ(c.depth, 80);
  EXPECT_EQ(c.x, (1280 - 80) / 8);
  EXPECT_EQ(c.x2, (1280 + 80) / 8);
  EXPECT_EQ(c.y, (1840 - (1840 - 960) / 2) / 8);
  EXPECT_EQ(c.y2, (1840 - (1840 - 1760) / 2) / 8);
}

// State 1 queues the normal sprite and then a blended overlay, state 0 the overlay alone, and the
// other states tried here nothing. The overlay uses frame 62 and the object's scale 3.0, while the
// normal sprite ignores that scale.
TEST_F(DrawSpritesTest, TheFadeSpawnerDrawsByItsState) {
  ObjectSlot& s = Object(400, 800, 40);
  s.scale = 3.0;
  s.state = 1;
  DrawFadeSpawner(3, 120);
  ASSERT_EQ(gDrawCommandCount, 2);
  EXPECT_EQ(Cmd(0).kind, DRAW_IMAGE_ROTATED_ABOUT);
  EXPECT_DOUBLE_EQ(Cmd(0).scale, 1.0);  // the bare depth scale
  EXPECT_EQ(Cmd(1).kind, DRAW_BLEND_IMAGE_ROTATED_ABOUT);
  EXPECT_EQ(Cmd(1).handle, 500 + 62);
  EXPECT_DOUBLE_EQ(Cmd(1).scale, 3.0);
  EXPECT_EQ(Cmd(1).blendParam, 120);
  EXPECT_EQ(Cmd(1).blendMode, 1);
  EXPECT_EQ(s.lockState, 0);
  ClearDisplayList();
  s.state = 0;
  DrawFadeSpawner(3, 7);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).handle, 562);
  for (int state : {2, -1, 9}) {
    ClearDisplayList();
    s.state = state;
    DrawFadeSpawner(3, 7);
    EXPECT_EQ(gDrawCommandCount, 0) << state;
  }
}

// DrawPlayerShots overwrites the animFrame of a live record with the record's index, so the 9 set
// here survives only in record 1, whose type 0 marks it as free.
TEST_F(DrawSpritesTest, EachPlayerShotShowsTheFrameOfItsRecord) {
  for (int i = 0; i < 4; ++i) {
    PlayerShot& shot = gPlayerShots[i];
    shot.shotType = (i == 1) ? 0 : 1;
    shot.x = 1000 + 100 * i;
    shot.y = 1200;
    shot.z = 40;
    shot.animFrame = 9;
    shot.spriteAngle = 20;
    shot.angleFlip = i == 3 ? 1 : 0;
    shot.mirrored = i == 3 ? 1 : 0;
  }
  DrawPlayerShots();
  // Records 0, 2 and 3, each with its shadow.
  ASSERT_EQ(gDrawCommandCount, 6);
  EXPECT_EQ(gPlayerShots[0].animFrame, 0);
  EXPECT_EQ(gPlayerShots[1].animFrame, 9);  // free record untouched
  EXPECT_EQ(gPlayerShots[2].animFrame, 2);
  EXPECT_EQ(gPlayerShots[3].animFrame, 3);
  // Each live shot queues its sprite and then its shadow, so commands 2 and 3 belong to record 2
  // and commands 4 and 5 to record 3.
  const DrawCommand& shot2 = Cmd(2);
  EXPECT_EQ(shot2.handle, 702);
  EXPECT_EQ(shot2.layer, 1060);
  // Shots carry depth -1 instead of their z, and so do their shadows.
  EXPECT_EQ(shot2.depth, -1);
  EXPECT_EQ(shot2.x, 1200 / 8);
  EXPECT_EQ(shot2.x2, 0);
  EXPECT_DOUBLE_EQ(shot2.angle, DegreesToRadians(20));
  EXPECT_DOUBLE_EQ(Cmd(4).angle, DegreesToRadians(340));
  EXPECT_EQ(Cmd(4).turnFlag, 1);
  // The shot's shadow height is not truncated: 100 x 0.1 = 10, half of it 5.
  const DrawCommand& sh = Cmd(1);
  EXPECT_EQ(sh.layer, 12);
  EXPECT_EQ(sh.handle, 78);
  EXPECT_EQ(sh.depth, -1);
  EXPECT_EQ(sh.y, (1920 - 5) / 8);
  EXPECT_EQ(sh.y2, (1920 - 5 + 10) / 8);
  // A shot type outside the sets draws nothing.
  ClearDisplayList();
  // The four shots from above are freed first, so that a command could only come from the two
  // invalid types, 10 and -1.
  for (PlayerShot& shot : gPlayerShots) shot.shotType = 0;
  gPlayerShots[0].shotType = 10;
  gPlayerShots[1].shotType = -1;
  DrawPlayerShots();
  EXPECT_EQ(gDrawCommandCount, 0);
}

// Unlike the object draws, which stop at depths below 40, shots have no such limit. The layer
// rises as z falls: 1060 at z 40 and 1090 at z 10, which fits 1100 - z.
TEST_F(DrawSpritesTest, PlayerShotsBehindThePlaneAreStillDrawn) {
  gPlayerShots[0].shotType = 1;
  gPlayerShots[0].x = 1000;
  gPlayerShots[0].y = 1000;
  gPlayerShots[0].z = 10;
  DrawPlayerShots();
  EXPECT_GE(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).layer, 1090);
}

}  // namespace
