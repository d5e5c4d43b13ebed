// The floor renderer: depth stripes, row placement, the ceiling band, the
// shake without stereo shift, and the tile map's animation guard.
#include "core/floor_render.h"

#include <gtest/gtest.h>

#include "core/display_list.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

const uint32_t kBase = 0xFF0000;    // marker of strip set 0
const uint32_t kStripe = 0x00FF00;  // marker of strip set 1

class FloorBandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gPlayerPlaneZ = 40;
    gFarZ = 1000;
    gDepthSquared = 0;
    BuildDepthScaleTable();
  }
};

TEST_F(FloorBandTest, TwentyOneStripesApproachWithThePhase) {
  int band[220];
  ComputeFloorBands(0, band);
  EXPECT_EQ(band[9], 0);
  EXPECT_EQ(band[10], 1);  // 880 .. 861: row 10 alone
  EXPECT_EQ(band[109], 0);
  for (int r = 110; r <= 144; ++r) EXPECT_EQ(band[r], 1) << r;  // 80 .. 61
  for (int r = 145; r < 220; ++r) EXPECT_EQ(band[r], 0) << r;

  ComputeFloorBands(30, band);
  EXPECT_EQ(band[175], 0);
  for (int r = 176; r < 220; ++r) EXPECT_EQ(band[r], 1) << r;  // 50 .. 31, cut at 219
}

class FloorScreenTest : public FloorBandTest {
 protected:
  void Start(int width, int height) {
    SetScreenMode(width, height, 32, 60);
    SetEmulate320x240(0);
    StartHeadlessPlatform();
    SetDrawTarget(DRAW_TARGET_BACK);
    // Strips whose only visible pixel sits at x 96: a row drawn at x lands
    // its marker at x + 96.
    for (int set = 0; set < 2; ++set) {
      for (int i = 0; i < 220; ++i) {
        int strip = MakeGraph(512, 1);
        SetDrawTarget(strip);
        PlotPixel(96, 0, set == 0 ? kBase : kStripe);
        gFloorStrips[set][i] = strip;
      }
    }
    SetDrawTarget(DRAW_TARGET_BACK);
    ResetClipRect();
    ClearDrawTarget();
    gFloorColour[0] = gFloorColour[1] = gFloorColour[2] = 255;
    gCeilingColour[0] = gCeilingColour[1] = gCeilingColour[2] = 255;
    gCeilingY = -1;
    gVanishX = 160;
    gShakeX = gShakeY = 0;
    gStereoMode = 0;
    ResetDrawCommand();
    ClearDisplayList();
  }
  void TearDown() override {
    gStereoMode = 0;
    gShakeX = gShakeY = 0;
    gCeilingY = -1;
    gVanishX = 160;
    ClearDisplayList();
    EndPlatform();
    SetScreenMode(320, 240, 32, 60);
  }
  uint32_t Pixel(int x, int y) {
    int w = 0, h = 0;
    const uint32_t* px = HeadlessBackBuffer(&w, &h);
    if (px == nullptr || x < 0 || y < 0 || x >= w || y >= h) return 0xDEADBEEF;
    return px[y * w + x] & 0xFFFFFF;
  }
  int MarkersAbove(int row) {
    int n = 0;
    for (int y = 0; y < row; ++y) {
      for (int x = 0; x < 320; ++x) n += Pixel(x, y) != 0;
    }
    return n;
  }
};

TEST_F(FloorScreenTest, RowsSpreadFromTheHorizonWithTheCheckerPhase) {
  Start(320, 240);
  RenderFloor(47, 20, 0, 0, 0);  // horizon 20: row i on screen row 20 + i
  EXPECT_EQ(Pixel(0, 20), kBase);       // row 0 at x -96
  EXPECT_EQ(Pixel(3, 30), kStripe);     // row 10 (x -93.9): the first stripe
  EXPECT_EQ(Pixel(2, 29), kBase);       // row 9 (x -94.1)
  EXPECT_EQ(Pixel(47, 239), kBase);     // row 219 at x -49
  EXPECT_EQ(Pixel(0, 239), 0u);
  EXPECT_EQ(MarkersAbove(20), 0);
}

TEST_F(FloorScreenTest, LowHorizonAndNoCeiling) {
  Start(320, 240);
  RenderFloor(0, 230, 0, 0, 0);
  EXPECT_EQ(MarkersAbove(230), 0);
  for (int y = 230; y < 240; ++y) EXPECT_NE(Pixel(0, y), 0u) << y;
  // The brightness is white again afterwards.
  SetDrawTarget(DRAW_TARGET_BACK);
  DrawImage(-96, 0, gFloorStrips[1][0], 1);
  EXPECT_EQ(Pixel(0, 0), kStripe);
}

TEST_F(FloorScreenTest, BrightnessTintsTheFloor) {
  Start(320, 240);
  gFloorColour[0] = 128;
  gFloorColour[1] = 128;
  gFloorColour[2] = 128;
  RenderFloor(0, 20, 0, 0, 0);
  uint32_t p = Pixel(0, 20);
  EXPECT_GT(p >> 16, 0x70u);
  EXPECT_LT(p >> 16, 0x90u);
}

TEST_F(FloorScreenTest, CeilingHangsFromTheTop) {
  Start(320, 240);
  gCeilingY = 50;  // the band's lower edge at 55
  RenderFloor(0, 120, 0, 0, 0);
  EXPECT_EQ(Pixel(0, 55), kBase);   // ceiling row 0
  EXPECT_NE(Pixel(0, 0), 0u);       // the nearest rows at the top
  for (int y = 56; y < 120; ++y) EXPECT_EQ(Pixel(0, y), 0u) << y;
  EXPECT_EQ(Pixel(0, 120), kBase);  // floor row 0 at the horizon
}

TEST_F(FloorScreenTest, VanishingPointShiftsTheFarRows) {
  Start(320, 240);
  gVanishX = 200;
  RenderFloor(0, 20, 0, 0, 0);
  EXPECT_EQ(Pixel(40, 20), kBase);  // row 0: -96 + 40
  EXPECT_EQ(Pixel(1, 239), kBase);  // row 219: -95.8 truncated to -95
}

TEST_F(FloorScreenTest, FloorCommandIsShakenButNotShiftedPerEye) {
  Start(320, 240);
  gShakeX = 3;
  gShakeY = 2;
  QueueFloor(10, 0, 20, 0, 0);
  FlushDisplayList();
  EXPECT_EQ(Pixel(3, 22), kBase);
  EndPlatform();

  Start(640, 480);
  gStereoMode = 1;
  QueueFloor(10, 0, 20, 0, 0);
  FlushDisplayList();
  EXPECT_EQ(Pixel(0, 140), kBase);    // left pass, origin (0, 120)
  EXPECT_EQ(Pixel(320, 140), kBase);  // right pass, origin (320, 120)
}

TEST_F(FloorScreenTest, TileMapDrawsCellsAndAnimatesOnlyWithAPeriod) {
  Start(320, 240);
  int tile = MakeGraph(8, 8);
  SetDrawTarget(tile);
  DrawRect(0, 0, 8, 8, kBase, 1);
  SetDrawTarget(DRAW_TARGET_BACK);
  ClearTileMap();
  gTileMap[1][2] = TileCell{1, 3};
  gTileImages[0][1][3] = tile;
  gTileFrame = 0;
  gTilePeriod = 0;
  gFrameCounter = 0;
  RenderTileMap(0, 0);
  EXPECT_EQ(Pixel(8, 16), kBase);
  EXPECT_EQ(Pixel(0, 0), 0u);
  EXPECT_EQ(gTileFrame, 0);  // period 0: no animation, no division
  gTilePeriod = 2;
  gFrameCounter = 4;
  RenderTileMap(0, 0);
  EXPECT_EQ(gTileFrame, 1);
  gFrameCounter = 5;
  RenderTileMap(-5000, -5000);  // far outside: no cell index goes out of the map
  EXPECT_EQ(gTileFrame, 1);
  ClearTileMap();
  EXPECT_EQ(gTileMap[1][2].group, 0);
  EXPECT_EQ(gTileMap[1][2].index, 0);
  gTilePeriod = 0;
}

TEST_F(FloorBandTest, DrawFloorQueuesTheFloorAndItsShadowWindow) {
  ResetDrawCommand();
  ClearDisplayList();
  ObjectSlot& s = gObjectSlots[5];
  ObjectSlot saved = s;
  s.typeCode = OBJ_FLOOR;
  s.layer = 10;
  s.x = 47;
  s.y = 230;
  s.z = 39;
  DrawFloor(5);
  ASSERT_EQ(gDrawCommandCount, 3);
  EXPECT_EQ(gDrawCommands[0].kind, DRAW_FLOOR);
  EXPECT_EQ(gDrawCommands[0].layer, 10);
  EXPECT_EQ(gDrawCommands[0].x, 47);
  EXPECT_EQ(gDrawCommands[0].y, 230);
  EXPECT_EQ(gDrawCommands[0].x2, 39);
  EXPECT_EQ(gDrawCommands[0].noShake, 0);
  EXPECT_EQ(gDrawCommands[1].kind, DRAW_SET_BLEND_MODE);
  EXPECT_EQ(gDrawCommands[1].layer, 11);
  EXPECT_EQ(gDrawCommands[1].transFlag, 1);
  EXPECT_EQ(gDrawCommands[1].handle, 128);
  EXPECT_EQ(gDrawCommands[2].layer, 13);
  EXPECT_EQ(gDrawCommands[2].transFlag, 0);
  EXPECT_EQ(gDrawCommands[2].handle, 0);
  DrawFloor(-1);
  DrawFloor(300);
  EXPECT_EQ(gDrawCommandCount, 3);
  s = saved;
  ClearDisplayList();
}

}  // namespace
