// Flat sprite and figure draws: camera-relative sprites, ship sprites with
// their shadows, the backdrop layers, the player's flat forms and figures.
#include "core/draw_flat.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/screen.h"
#include "tests/support/world_fixture.h"

namespace {

// Puts one object in slot 9, calls a flat draw on it, and compares the queued commands with pixel
// values worked out from the slot's fields. Flat sprites are shifted by the camera and take their
// layer from the object, whereas the player figures built in depth get their layers from z.
// Shadows and exhausts follow the body in the queue, so command 0 is the body or its first part.
// Stereo mode, camera and horizon are globals that a draw reads, so a test sets them before the
// call.
class DrawFlatTest : public world_fixture::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    gStereoMode = 0;
    world_fixture::FillEveryImageSet(world_fixture::SetMetrics{160, 240, 80, 120, 128});
  }
  // Differs from the type code on purpose, so that a handle of 1505 can only have come from the
  // imageSet field.
  static constexpr int kSet = 15;
  // Sets just these fields of slot 9. A second call in the same test changes the type but keeps
  // what was set before, such as mirrored or frameCount.
  ObjectSlot& Object(int type, int x = 800, int y = 640) {
    ObjectSlot& s = gObjectSlots[9];
    s.typeCode = type;
    s.imageSet = type == OBJ_FLAT_ENEMY_A ? kSet : type;
    s.x = x;
    s.y = y;
    s.layer = 300;
    return s;
  }
};

TEST_F(DrawFlatTest, FlatSpritesAreQueuedRelativeToTheCamera) {
  ObjectSlot& s = Object(OBJ_FLAT_ENEMY_A);
  s.animFrame = 2;
  s.frameBase = 3;
  s.mirrored = 1;
  gCameraX = 80;
  // A negative camera position moves the sprite down: (640 + 16) / 8 = 82, while x becomes (800 -
  // 80) / 8 = 90.
  gCameraY = -16;
  DrawSprite2D(9);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).kind, DRAW_IMAGE);
  EXPECT_EQ(Cmd(0).layer, 300);
  EXPECT_EQ(Cmd(0).x, (800 - 80) / 8);
  EXPECT_EQ(Cmd(0).y, (640 + 16) / 8);
  EXPECT_EQ(Cmd(0).handle, kSet * 100 + 5);
  EXPECT_EQ(Cmd(0).turnFlag, 1);
  EXPECT_EQ(Cmd(0).depth, -1);
  // A circle sprite turns about the set's centre at its scale.
  ClearDisplayList();
  s.hitShape = HIT_SHAPE_CIRCLE;
  s.scale = 1.5;
  s.spriteAngle = 10;
  DrawSprite2D(9);
  EXPECT_EQ(Cmd(0).kind, DRAW_IMAGE_ROTATED_ABOUT);
  EXPECT_EQ(Cmd(0).x2, 10);
  EXPECT_DOUBLE_EQ(Cmd(0).scale, 1.5);
  EXPECT_DOUBLE_EQ(Cmd(0).angle, DegreesToRadians(350));
  // The blended form always rotates, about the corner for box objects.
  ClearDisplayList();
  s.hitShape = 0;
  // Blend strength and mode come from the arguments here, not from the slot.
  DrawBlendedSprite2D(9, 60, 2);
  EXPECT_EQ(Cmd(0).kind, DRAW_BLEND_IMAGE_ROTATED_ABOUT);
  EXPECT_EQ(Cmd(0).x2, 0);
  EXPECT_EQ(Cmd(0).blendParam, 60);
  EXPECT_EQ(Cmd(0).blendMode, 2);
}

TEST_F(DrawFlatTest, ImageObjectsBlinkWithTheirOwnPeriod) {
  ObjectSlot& s = Object(OBJ_FLAT_IMAGE, 20, 30);  // pixels
  s.imageHandle = 4242;
  s.blinkPeriod = 3;
  std::vector<int> drawn;
  for (int fc = 0; fc < 7; ++fc) {
    ClearDisplayList();
    s.frameCount = fc;
    DrawImageObject(9);
    if (gDrawCommandCount > 0) drawn.push_back(fc);
  }
  // Drawn when frameCount divides evenly by the period, so 3 shows one frame and hides two.
  EXPECT_EQ(drawn, (std::vector<int>{0, 3, 6}));
  ClearDisplayList();
  s.frameCount = 3;
  // Applied like the camera of a flat sprite, this would move the image 100 pixels to the left.
  gCameraX = 800;  // not camera-relative
  DrawImageObject(9);
  EXPECT_EQ(Cmd(0).x, 20);
  EXPECT_EQ(Cmd(0).y, 30);
  EXPECT_EQ(Cmd(0).handle, 4242);
  // A period of 0 or less does not divide: always drawn.
  for (int period : {0, -4}) {
    ClearDisplayList();
    s.blinkPeriod = period;
    s.frameCount = 5;
    DrawImageObject(9);
    EXPECT_EQ(gDrawCommandCount, 1) << period;
  }
}

TEST_F(DrawFlatTest, BankFramesFollowTheBankValue) {
  // The limits belong to the milder bank on both sides: -20 is still frame 1 and -10 already
  // level, just as 10 is level and 20 still frame 3.
  const struct { int bank, frame; } cases[] = {{-21, 0}, {-20, 1}, {-11, 1}, {-10, 2}, {0, 2},
                                               {10, 2},  {11, 3},  {20, 3},  {21, 4}};
  for (const auto& c : cases) EXPECT_EQ(BankFrame(c.bank), c.frame) << c.bank;
}

TEST_F(DrawFlatTest, DirectionalSpritesShowTheirTurn) {
  // Straight up and straight down both show frame 2. A turn of up to 8 degrees takes the next
  // frame and a larger one the outermost; 352 counts as -8, so it is frame 1, and 350 as -10, so
  // it is frame 0.
  const struct { int heading, frame; } cases[] = {
      {0, 2}, {180, 2}, {5, 3}, {8, 3}, {9, 4}, {20, 4}, {355, 1}, {352, 1}, {350, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(TurnFrame(0, c.heading), c.frame) << c.heading;
    ClearDisplayList();
    ObjectSlot& s = Object(OBJ_DIRECTIONAL_ENEMY);
    s.heading = c.heading;
    DrawDirectionalSprite(9);
    ASSERT_EQ(gDrawCommandCount, 2);
    EXPECT_EQ(Cmd(0).handle, OBJ_DIRECTIONAL_ENEMY * 100 + c.frame);
    // The second command is the shadow, whose frames lie five after those of the body.
    EXPECT_EQ(Cmd(1).handle, OBJ_DIRECTIONAL_ENEMY * 100 + c.frame + 5);
  }
}

TEST_F(DrawFlatTest, ShipSpritesDropAShadowAndBurnTheirExhaust) {
  ObjectSlot& s = Object(OBJ_PLAYER_SHIP);
  s.state = 15;  // bank frame 3
  s.subState = 1;
  s.frameCount = 2;
  s.mirrored = 1;  // never mirrored
  DrawPlayerShip(9);
  ASSERT_EQ(gDrawCommandCount, 3);
  EXPECT_EQ(Cmd(0).handle, 1003);
  EXPECT_EQ(Cmd(0).layer, 300);
  EXPECT_EQ(Cmd(0).turnFlag, 0);
  EXPECT_DOUBLE_EQ(Cmd(0).angle, 0.0);
  EXPECT_EQ(Cmd(0).x2, 10);
  EXPECT_EQ(Cmd(1).handle, 1008);
  EXPECT_EQ(Cmd(1).layer, 20);
  EXPECT_EQ(Cmd(1).x, Cmd(0).x + 8);
  EXPECT_EQ(Cmd(1).y, Cmd(0).y + 8);
  // The exhaust changes every two frames between images 10 and 11 and lies one layer under the
  // ship.
  EXPECT_EQ(Cmd(2).handle, 1011);  // 10 + (2 / 2) % 2
  EXPECT_EQ(Cmd(2).layer, 299);
  EXPECT_EQ(Cmd(2).y, (640 - 152) / 8);
  // The banking ship uses set 10 whatever its field, turned 180, exhaust below.
  ClearDisplayList();
  ObjectSlot& b = Object(OBJ_BANKING_SHIP);
  // A set of 0 would give handles from 0 upwards; the expected 1000 shows that the field is
  // ignored. Bank -30 is frame 0.
  b.imageSet = 0;
  b.state = -30;
  b.subState = 1;
  b.frameCount = 0;
  DrawBankingShip(9);
  ASSERT_EQ(gDrawCommandCount, 3);
  EXPECT_EQ(Cmd(0).handle, 1000);
  EXPECT_DOUBLE_EQ(Cmd(0).angle, DegreesToRadians(180));
  EXPECT_EQ(Cmd(2).handle, 1010);
  EXPECT_EQ(Cmd(2).y, (640 + 152) / 8);
  // No exhaust outside sub-state 1.
  ClearDisplayList();
  b.subState = 0;
  DrawBankingShip(9);
  EXPECT_EQ(gDrawCommandCount, 2);
}

TEST_F(DrawFlatTest, RotorAndRotatedSprites) {
  ObjectSlot& s = Object(OBJ_ROTOR_ENEMY);
  ImageSetAt(OBJ_ROTOR_ENEMY)->frames[0] = 1;
  // Rotor sprites use the angle as it is; the 45 is not turned into 315 as it would be for a flat
  // circle sprite.
  s.spriteAngle = 45;
  s.frameCount = 5;
  DrawRotorSprite(9);
  ASSERT_EQ(gDrawCommandCount, 3);
  EXPECT_DOUBLE_EQ(Cmd(0).angle, DegreesToRadians(45));
  EXPECT_EQ(Cmd(1).layer, 20);
  EXPECT_EQ(Cmd(1).handle, OBJ_ROTOR_ENEMY * 100 + 1);
  EXPECT_EQ(Cmd(2).layer, 301);
  EXPECT_EQ(Cmd(2).x2, 12);
  EXPECT_DOUBLE_EQ(Cmd(2).angle, DegreesToRadians(60));  // (5 % 3) * 30
  ClearDisplayList();
  Object(OBJ_PAUSE).spriteAngle = 90;
  DrawRotatedSpriteWithShadow(9);
  ASSERT_EQ(gDrawCommandCount, 2);
  EXPECT_EQ(Cmd(0).handle, OBJ_PAUSE * 100);
  EXPECT_EQ(Cmd(1).handle, OBJ_PAUSE * 100 + 1);
}

TEST_F(DrawFlatTest, TheHorizonStripIsCopiedSidewaysOnlyInStereo) {
  ImageSetAt(7)->width = 320;  // pixels for the backdrop sets
  // Both stereo modes add a copy one strip width, 320 pixels, to each side.
  for (int mode : {0, 1, 2}) {
    ClearDisplayList();
    gStereoMode = mode;
    ObjectSlot& s = Object(OBJ_HORIZON_STRIP, 0, 1500);
    s.layer = 2;
    s.z = 900;
    DrawHorizonStrip(9);
    ASSERT_EQ(gDrawCommandCount, mode == 0 ? 1 : 3) << mode;
    EXPECT_EQ(Cmd(0).transFlag, 0);
    EXPECT_EQ(Cmd(0).depth, 900);
    EXPECT_EQ(Cmd(0).y, 1500 / 8);
    EXPECT_EQ(Cmd(0).handle, 700);
    if (mode != 0) {
      EXPECT_EQ(Cmd(1).x, -320);
      EXPECT_EQ(Cmd(2).x, 320);
    }
  }
}

TEST_F(DrawFlatTest, WrappingLayersAreDrawnTwiceFiveLinesLower) {
  ImageSetAt(8)->width = 320;
  ObjectSlot& s = Object(OBJ_HALF_SPEED_LAYER, 800, 1200);
  s.imageSet = 0;  // the set follows the type code
  s.z = 500;
  DrawWrappingLayer(9);
  ASSERT_EQ(gDrawCommandCount, 2);
  EXPECT_EQ(Cmd(0).handle, 800);
  EXPECT_EQ(Cmd(0).x, 100);
  EXPECT_EQ(Cmd(0).y, (1200 + 40) / 8);
  EXPECT_EQ(Cmd(0).depth, 500);
  EXPECT_EQ(Cmd(0).transFlag, 1);
  // The copy one width to the left fills the gap that opens when the layer has scrolled right.
  EXPECT_EQ(Cmd(1).x, 100 - 320);
}

TEST_F(DrawFlatTest, TheGuardedPlayerBlinksEveryTwoFrames) {
  ObjectSlot& s = Object(OBJ_PLAYER_FLYING);
  s.guard = GUARD_BOUNCE_BLINK;
  s.state = 2;
  s.animFrame = 1;
  std::vector<int> drawn;
  for (int fc = 0; fc < 8; ++fc) {
    ClearDisplayList();
    s.frameCount = fc;
    DrawPlayer(9);
    if (gDrawCommandCount > 0) drawn.push_back(fc);
  }
  // Seen when frameCount / 2 is odd: 2 and 3 give 1, 6 and 7 give 3. With the guard at 0 the
  // figure is drawn on frame 0 as well.
  EXPECT_EQ(drawn, (std::vector<int>{2, 3, 6, 7}));
  ClearDisplayList();
  s.guard = 0;
  s.frameCount = 0;
  DrawPlayer(9);
  ASSERT_EQ(gDrawCommandCount, 2);
  // Each state has four frames, so state 2 with animFrame 1 is 2 * 4 + 1 = 9, handle 3409.
  EXPECT_EQ(Cmd(0).handle, 34 * 100 + 1 + 2 * 4);
  EXPECT_EQ(Cmd(0).layer, 301);
  EXPECT_EQ(Cmd(0).kind, DRAW_IMAGE);
}

TEST_F(DrawFlatTest, PlayerFormsCastAFortyPixelShadowOnTheGroundLine) {
  ObjectSlot& s = Object(OBJ_PLAYER_DYING, 1000, 300);
  s.animFrame = 30;
  DrawDyingPlayer(9);
  ASSERT_EQ(gDrawCommandCount, 2);
  EXPECT_EQ(Cmd(0).handle, 35 * 100 + 30);
  // sh = trunc(12.8) = 12, starting 6 above the ground line.
  const DrawCommand& sh = Cmd(1);
  EXPECT_EQ(sh.kind, DRAW_IMAGE_STRETCHED);
  EXPECT_EQ(sh.layer, 12);
  EXPECT_EQ(sh.handle, 35 * 100 + 99);
  EXPECT_EQ(sh.x, 1000 / 8);
  EXPECT_EQ(sh.x2, (1000 + 320) / 8);
  // The shadow follows the object's x but not its height of 300. Its rows are 1914 / 8 = 239 to
  // 1926 / 8 = 240, across the ground line at 240.
  EXPECT_EQ(sh.y, (1920 - 6) / 8);
  EXPECT_EQ(sh.y2, (1920 - 6 + 12) / 8);
  // With the horizon low enough that the ground line is under five pixels away: none.
  ClearDisplayList();
  // 240 - 236 leaves four pixels, one fewer than a shadow needs.
  gHorizonY = 236;
  DrawDyingPlayer(9);
  EXPECT_EQ(gDrawCommandCount, 1);
}

TEST_F(DrawFlatTest, TheFreeFlightFigureIsFourPartsInDepth) {
  ObjectSlot& s = Object(OBJ_PLAYER_FREE_FLIGHT, 1280, 960);
  s.hitShape = HIT_SHAPE_CIRCLE;
  s.z = 40;
  s.frameCount = 5;
  DrawFreeFlightPlayer(9);
  ASSERT_EQ(gDrawCommandCount, 5);
  const int frames[4] = {4 + 1, 3, 1 + 1, 0};
  for (int i = 0; i < 4; ++i) {
    // The parts are layered by depths 40 to 43, although each is queued with a depth of -1.
    EXPECT_EQ(Cmd(i).layer, 1100 - 40 - i) << i;
    EXPECT_EQ(Cmd(i).handle, 3700 + frames[i]) << i;
    EXPECT_EQ(Cmd(i).depth, -1);
    EXPECT_EQ(Cmd(i).x2, 10);
  }
  EXPECT_EQ(s.lockState, 1);
  EXPECT_EQ(s.screenX, 1280);  // the last part before projection
  EXPECT_EQ(s.screenY, 960);
  EXPECT_EQ(Cmd(4).layer, 12);
  EXPECT_EQ(Cmd(4).depth, -1);
  // Behind the plane: nothing at all.
  ClearDisplayList();
  s.z = 39;
  // Cleared first, since the draw above left it at 1 and a figure behind the plane must not raise
  // it.
  s.lockState = 0;
  DrawFreeFlightPlayer(9);
  EXPECT_EQ(gDrawCommandCount, 0);
  EXPECT_EQ(s.lockState, 0);
}

TEST_F(DrawFlatTest, TheVehicleShearsAndBobsItsParts) {
  ObjectSlot& s = Object(OBJ_PLAYER_VEHICLE, 1280, 1600);
  s.hitShape = HIT_SHAPE_CIRCLE;
  s.z = 40;
  s.velX = 10;
  s.save1 = -90;
  s.frameCount = 2;  // bob 1
  // A lock that has already reached 2 must not be set back to 1 by the draw.
  s.lockState = 2;
  DrawPlayerVehicle(9);
  ASSERT_GE(gDrawCommandCount, 4);
  // The fourth part skips depth 3 and stands at 4, so depth and index have to be kept apart.
  const int depth[4] = {0, 1, 2, 4};
  const int frame[4] = {5, 3, 1, 0};
  const int rise[4] = {0, -8, 0, 8};
  for (int k = 0; k < 4; ++k) {
    const int i = depth[k];
    EXPECT_EQ(Cmd(k).layer, 1060 - i) << k;
    EXPECT_EQ(Cmd(k).handle, 4900 + frame[k]) << k;
    const int px = 1280 + (i - 2) * 2 * 10;
    // The slope multiplies before it divides: part 4 gets -90 * 4 / 3 = -120, and its bob of 8
    // lifts it further, to 1600 - 120 - 8 = 1472. Sideways, parts shift by 20 for each unit of
    // depth away from part 2.
    const int py = 1600 + (-90 * i) / 3 - rise[k];
    int sx = 0, sy = 0;
    ProjectPoint(px, py, GetDepthScale(40.0, 40 + i), sx, sy);
    EXPECT_EQ(Cmd(k).x, sx / 8) << k;
    EXPECT_EQ(Cmd(k).y, sy / 8) << k;
  }
  EXPECT_EQ(s.lockState, 2);
  EXPECT_EQ(s.screenX, 1280 + 2 * 2 * 10);  // part 4, before projection
  EXPECT_EQ(s.screenY, 1600 - 120 - 8);
}

}  // namespace
