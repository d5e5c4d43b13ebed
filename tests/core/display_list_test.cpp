// The display list: queueing, the sort order, execution with stereo passes,
// shake, screen-fixed commands and clipping.
#include "core/display_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/real.h"
#include "core/screen.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// Colours are plain 0xRRGGBB; Pixel() masks off the top byte so that they compare equal.
const uint32_t kRed = 0xFF0000;
const uint32_t kGreen = 0x00FF00;

// The command indices in key order after the sort.
std::vector<int> SortedIndices() {
  // Sorts the global key array in place. The commands themselves stay where they were queued, and
  // each key leads back to its command by index.
  SortOrderKeys(gDisplayKeys, gDisplayKeyCount);
  std::vector<int> out;
  for (int i = 0; i < gDisplayKeyCount; ++i) out.push_back(OrderKeyIndex(gDisplayKeys[i]));
  return out;
}

// The list, the shake and the stereo mode are globals, so they are reset before and after each
// test to keep one test from changing the next.
class DisplayListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDrawCommand();
    ClearDisplayList();
    gShakeX = 0;
    gShakeY = 0;
    gStereoMode = 0;
    gFarZ = 1000;
  }
  void TearDown() override {
    gStereoMode = 0;
    gShakeX = 0;
    gShakeY = 0;
    ClearDisplayList();
  }
};

TEST_F(DisplayListTest, KeysOrderByLayerThenQueueOrderNegativeLayersFirst) {
  QueueImage(6, 0, 0, 1, 1, 0, -1, 0);   // 0
  QueueImage(5, 0, 0, 2, 1, 0, -1, 0);   // 1
  QueueImage(6, 0, 0, 3, 1, 0, -1, 0);   // 2
  QueueImage(-1, 0, 0, 4, 1, 0, -1, 0);  // 3
  QueueImage(-300, 0, 0, 5, 1, 0, -1, 0); // 4
  QueueImage(5, 0, 0, 6, 1, 0, -1, 0);   // 5
  QueueImage(0, 0, 0, 7, 1, 0, -1, 0);   // 6
  // The layers in queue order are 6, 5, 6, -1, -300, 5, 0. Equal layers keep their queue order, so
  // 1 comes before 5 and 0 before 2.
  EXPECT_EQ(SortedIndices(), (std::vector<int>{4, 3, 6, 1, 5, 0, 2}));
  // 2999 is the last index of a full list. Even that must not lift a key above the first key of
  // the next layer.
  EXPECT_LT(MakeOrderKey(-1, 2999), MakeOrderKey(0, 0));
  EXPECT_LT(MakeOrderKey(-2, 2999), MakeOrderKey(-1, 0));
  // The layer sits above the low 16 bits and the index within them: layer 1060 with index 7 gives
  // 69468167.
  EXPECT_EQ(MakeOrderKey(1100 - 40, 7), 1060 * 65536 + 7);
  EXPECT_EQ(OrderKeyIndex(MakeOrderKey(-5, 1234)), 1234);
}

TEST_F(DisplayListTest, SortIsStableOverAFullList) {
  // 7919 leaves 7 when divided by 23, so the layers run -11, -4, 3, 10, -6 and so on. All 23
  // layers from -11 to 11 recur, which gives many ties, and the handle records the queue position.
  for (int i = 0; i < DRAW_COMMAND_LIMIT; ++i) QueueImage((i * 7919) % 23 - 11, 0, 0, i, 1, 0, -1, 0);
  std::vector<int> order = SortedIndices();
  ASSERT_EQ(order.size(), static_cast<size_t>(DRAW_COMMAND_LIMIT));
  for (size_t i = 1; i < order.size(); ++i) {
    const DrawCommand& a = gDrawCommands[order[i - 1]];
    const DrawCommand& b = gDrawCommands[order[i]];
    // Within one layer the indices must rise. A sort that compared layers alone could swap equal
    // ones and change which picture covers which.
    ASSERT_TRUE(a.layer < b.layer || (a.layer == b.layer && order[i - 1] < order[i])) << i;
  }
}

TEST_F(DisplayListTest, ListHoldsThreeThousandCommands) {
  for (int i = 0; i < DRAW_COMMAND_LIMIT - 1; ++i) ASSERT_EQ(QueueBox(1, 0, 0, 8, 8, kRed, 1, -1, 0), 0);
  EXPECT_EQ(QueueBox(1, 0, 0, 8, 8, kRed, 1, -1, 0), 0);  // the 3000th
  EXPECT_EQ(gDrawCommandCount, DRAW_COMMAND_LIMIT);
  EXPECT_EQ(QueueImage(2, 0, 0, 77, 1, 0, -1, 0), -1);    // the 3001st is refused
  EXPECT_EQ(QueueFloor(2, 0, 0, 0, 0), -1);
  EXPECT_EQ(gDrawCommandCount, DRAW_COMMAND_LIMIT);
  EXPECT_EQ(gDisplayKeyCount, DRAW_COMMAND_LIMIT);
  // Handle 77 belongs to the refused image alone, so finding it would mean that a full list had
  // overwritten one of its entries.
  for (int i = 0; i < DRAW_COMMAND_LIMIT; ++i) ASSERT_NE(gDrawCommands[i].handle, 77);
  ClearDisplayList();
  EXPECT_EQ(gDrawCommandCount, 0);
  // Clearing makes room again, and the same call that was refused now succeeds.
  EXPECT_EQ(QueueImage(2, 0, 0, 77, 1, 0, -1, 0), 0);
}

TEST_F(DisplayListTest, QueueFunctionsConvertFieldUnitsAndDegrees) {
  QueueImage(3, -7, -8, 11, 1, 1, 500, 1);
  const DrawCommand& a = gDrawCommands[0];
  EXPECT_EQ(a.kind, DRAW_IMAGE);
  // Eight field units make one pixel, and the division truncates toward zero: -7 gives 0 and -8
  // gives -1. Rounding down would turn -7 into -1.
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, -1);
  EXPECT_EQ(a.handle, 11);
  EXPECT_EQ(a.turnFlag, 1);
  EXPECT_EQ(a.depth, 500);
  EXPECT_EQ(a.noShake, 1);
  EXPECT_EQ(a.scale, 1.0);
  EXPECT_EQ(a.angle, 0.0);
  EXPECT_EQ(a.blendParam, 255);

  QueueImageRotatedAbout(4, 80, 160, 17, 33, 2.5, 90.0, 12, 0, 0, -1, 0);
  const DrawCommand& b = gDrawCommands[1];
  EXPECT_EQ(b.kind, DRAW_IMAGE_ROTATED_ABOUT);
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.y, 20);
  // The rotation centre is converted too: 17 / 8 gives 2 and 33 / 8 gives 4.
  EXPECT_EQ(b.x2, 2);
  EXPECT_EQ(b.y2, 4);
  EXPECT_EQ(b.scale, 2.5);
  // The comparison is exact, so the expected value repeats the order of the multiplications: 90
  // times pi first, then 1/180, about 1.5708. Another grouping could differ in the last bit.
  EXPECT_EQ(b.angle, RMul(RMul(90.0, 3.141592654), 1.0 / 180.0));

  QueueCircle(5, 40, 48, 23, kGreen, 1, -1, 0);
  EXPECT_EQ(gDrawCommands[2].kind, DRAW_CIRCLE);
  // A circle keeps its radius in angle, in whole pixels (23 / 8 gives 2), and its colour in
  // handle.
  EXPECT_EQ(gDrawCommands[2].angle, 2.0);
  EXPECT_EQ(gDrawCommands[2].handle, static_cast<int>(kGreen));
  EXPECT_EQ(gDrawCommands[2].transFlag, 1);

  QueueBlendMode(11, 1, 128);
  EXPECT_EQ(gDrawCommands[3].kind, DRAW_SET_BLEND_MODE);
  // For this kind transFlag carries the blend mode and handle its strength.
  EXPECT_EQ(gDrawCommands[3].transFlag, 1);
  EXPECT_EQ(gDrawCommands[3].handle, 128);
  EXPECT_EQ(gDrawCommands[3].depth, -1);

  QueueClipRect(7, 0, 0, 2559, 1592, 1);
  EXPECT_EQ(gDrawCommands[4].kind, DRAW_SET_CLIP_RECT);
  // The corners are converted like positions: 2559 / 8 gives 319 and 1592 / 8 gives 199.
  EXPECT_EQ(gDrawCommands[4].x2, 319);
  EXPECT_EQ(gDrawCommands[4].y2, 199);
  EXPECT_EQ(gDrawCommands[4].handle, 0);
  EXPECT_EQ(gDrawCommands[4].depth, -1);

  QueueFloor(10, 47, 230, 39, 0);
  EXPECT_EQ(gDrawCommands[5].kind, DRAW_FLOOR);
  // Floor values are stored as given, without the division by 8.
  EXPECT_EQ(gDrawCommands[5].x, 47);
  EXPECT_EQ(gDrawCommands[5].y, 230);
  EXPECT_EQ(gDrawCommands[5].x2, 39);
  EXPECT_EQ(gDrawCommands[5].handle, -1);
  EXPECT_EQ(gDrawCommands[5].depth, -1);

  QueueBlendImage(8, 8, 8, 13, 1, 0, -1, 100, 2, 0);
  EXPECT_EQ(gDrawCommands[6].kind, DRAW_BLEND_IMAGE);
  EXPECT_EQ(gDrawCommands[6].blendParam, 100);
  EXPECT_EQ(gDrawCommands[6].blendMode, 2);
}

// ---------------------------------------------------------------- on the framebuffer

class DisplayListScreenTest : public DisplayListTest {
 protected:
  // Each test calls this itself, before it draws or reads pixels, because the tests need different
  // screen sizes.
  void Start(int width, int height) {
    SetScreenMode(width, height, 32, 60);
    SetEmulate320x240(0);
    StartHeadlessPlatform();
    SetDrawTarget(DRAW_TARGET_BACK);
    ResetClipRect();
    ClearDrawTarget();
  }
  void TearDown() override {
    // This override replaces the base version, so the base has to be called by hand or the shake
    // and stereo globals would leak into later tests.
    DisplayListTest::TearDown();
    EndPlatform();
    SetScreenMode(320, 240, 32, 60);
  }
  uint32_t Pixel(int x, int y) {
    int w = 0, h = 0;
    const uint32_t* px = HeadlessBackBuffer(&w, &h);
    // A read outside the picture gives a value with its top byte set. Masked pixels never have
    // that, so such a read cannot pass an equality check by accident.
    if (px == nullptr || x < 0 || y < 0 || x >= w || y >= h) return 0xDEADBEEF;
    return px[y * w + x] & 0xFFFFFF;
  }
  int Width() {
    int w = 0, h = 0;
    HeadlessBackBuffer(&w, &h);
    return w;
  }
};

TEST_F(DisplayListScreenTest, BoxCornersAreInclusive) {
  Start(640, 480);
  ASSERT_EQ(Width(), 640);
  // The far corner is 2559 / 8 = 319 and 1919 / 8 = 239, and that pixel is still filled while 320
  // and 240 are not.
  QueueBox(1, 0, 0, 2559, 1919, kRed, 1, -1, 0);
  FlushDisplayList();
  EXPECT_EQ(Pixel(0, 0), kRed);
  EXPECT_EQ(Pixel(319, 239), kRed);
  EXPECT_EQ(Pixel(320, 100), 0u);
  EXPECT_EQ(Pixel(100, 240), 0u);
}

TEST_F(DisplayListScreenTest, LaterLayersCoverEarlierOnes) {
  Start(320, 240);
  QueueBox(6, 0, 0, 80, 80, kGreen, 1, -1, 0);  // queued first, drawn last
  QueueBox(5, 0, 0, 80, 80, kRed, 1, -1, 0);
  QueueBox(7, 16, 16, 24, 24, kRed, 1, -1, 0);
  QueueBox(7, 16, 16, 24, 24, kGreen, 1, -1, 0);  // same layer: queue order
  FlushDisplayList();
  // Only layers 5 and 6 reach (0, 0). At (2, 2) the two boxes of layer 7 lie on top as well, and
  // the one queued second wins.
  EXPECT_EQ(Pixel(0, 0), kGreen);
  EXPECT_EQ(Pixel(2, 2), kGreen);
}

TEST_F(DisplayListScreenTest, ShakeMovesAllButScreenFixedCommands) {
  Start(320, 240);
  gShakeX = 3;
  gShakeY = -2;
  QueueBox(1, 80, 80, 80, 80, kRed, 1, -1, 0);      // shaken: (10,10) -> (13,8)
  QueueBox(1, 400, 400, 400, 400, kGreen, 1, -1, 1); // screen-fixed: stays at (50,50)
  FlushDisplayList();
  EXPECT_EQ(Pixel(13, 8), kRed);
  EXPECT_EQ(Pixel(10, 10), 0u);
  EXPECT_EQ(Pixel(50, 50), kGreen);
  // (53, 48) is where the fixed box would land if the shake were applied to it.
  EXPECT_EQ(Pixel(53, 48), 0u);
}

TEST_F(DisplayListScreenTest, StereoPassesShiftByDepth) {
  Start(640, 480);
  ASSERT_EQ(Width(), 640);
  gStereoMode = 1;
  QueueBox(1, 80, 80, 80, 80, kRed, 1, 1000, 0);     // (10,10), depth 1000
  // The three green boxes have depths that must not shift: 199, the -1 used for no depth, and 0.
  QueueBox(1, 80, 240, 80, 240, kGreen, 1, 199, 0);  // (10,30), depth 199: no shift
  QueueBox(1, 80, 320, 80, 320, kGreen, 1, -1, 0);   // (10,40)
  QueueBox(1, 80, 400, 80, 400, kGreen, 1, 0, 0);    // (10,50)
  FlushDisplayList();
  // Left pass: eye 165, origin (0,120): 5 to the right.
  EXPECT_EQ(Pixel(15, 130), kRed);
  // (10, 130) is the unshifted place. The red box stands at 10 + 5 = 15 here and at 320 + 10 - 5 =
  // 325 in the other half.
  EXPECT_EQ(Pixel(10, 130), 0u);
  // Right pass: eye 155, origin (320,120): 5 to the left.
  EXPECT_EQ(Pixel(325, 130), kRed);
  EXPECT_EQ(Pixel(330, 130), 0u);
  // Rows 30, 40 and 50 plus the origin's 120; both halves show them at x 10 from their own left
  // edge.
  for (int y : {150, 160, 170}) {
    EXPECT_EQ(Pixel(10, y), kGreen) << y;
    EXPECT_EQ(Pixel(330, y), kGreen) << y;
  }
  // The right pass runs last and leaves its eye position behind.
  EXPECT_EQ(gEyeX, 155);

  // Mode 2 swaps the eyes.
  ClearDrawTarget();
  ResetClipRect();
  gStereoMode = 2;
  // A flush does not empty the list, so the same boxes are drawn again without being queued a
  // second time.
  FlushDisplayList();
  EXPECT_EQ(Pixel(5, 130), kRed);
  EXPECT_EQ(Pixel(335, 130), kRed);
  EXPECT_EQ(gEyeX, 165);
}

TEST_F(DisplayListScreenTest, StereoPassesClipToTheirHalves) {
  Start(640, 480);
  gStereoMode = 1;
  QueueClipRect(1, 0, 0, 2559, 1592, 0);
  // The box spans -100 to 1000 pixels, more than the screen, so only the clip rectangle can bound
  // what is seen. Its rows 0 to 199 become 120 to 319 in each half.
  QueueBox(2, -800, -800, 8000, 8000, kRed, 1, -1, 0);
  FlushDisplayList();
  EXPECT_EQ(Pixel(0, 120), kRed);
  EXPECT_EQ(Pixel(319, 319), kRed);
  EXPECT_EQ(Pixel(0, 320), 0u);
  EXPECT_EQ(Pixel(0, 119), 0u);
  EXPECT_EQ(Pixel(320, 120), kRed);
  EXPECT_EQ(Pixel(639, 319), kRed);
  EXPECT_EQ(Pixel(639, 320), 0u);
  EXPECT_EQ(Pixel(320, 119), 0u);
}

TEST_F(DisplayListScreenTest, ClipIsWholeScreenAfterAStereoFlush) {
  Start(640, 480);
  gStereoMode = 1;
  QueueBox(1, 0, 0, 8, 8, kRed, 1, -1, 0);
  FlushDisplayList();
  // An overlay drawn after the flush reaches the whole screen.
  DrawRect(0, 0, 4, 4, kGreen, 1);
  DrawRect(600, 450, 640, 480, kGreen, 1);
  EXPECT_EQ(Pixel(0, 0), kGreen);
  EXPECT_EQ(Pixel(639, 479), kGreen);
}

TEST_F(DisplayListScreenTest, BlendedImagesLeaveBlendingOff) {
  Start(320, 240);
  int image = MakeGraph(4, 4);
  ASSERT_GE(image, 0);
  // The image is painted by making it the draw target. The target must go back to the back buffer
  // before the flush, or the list would be drawn into the image.
  SetDrawTarget(image);
  DrawRect(0, 0, 4, 4, kRed, 1);
  SetDrawTarget(DRAW_TARGET_BACK);
  ClearDrawTarget();
  QueueBox(0, 80, 0, 96, 16, kRed, 1, -1, 0);           // red under (10..12, 0..2)
  QueueBlendMode(1, 2, 255);                            // an additive window is opened,
  QueueBlendImage(2, 0, 0, image, 1, 0, -1, 128, 1, 0); // a blended image runs inside it,
  QueueBox(3, 80, 0, 80, 0, kGreen, 1, -1, 0);          // and what follows is not blended
  FlushDisplayList();
  EXPECT_EQ(Pixel(10, 0), kGreen);  // additive would give yellow
  // The green box is the single pixel (10, 0), so the red beneath it is still bare here.
  EXPECT_EQ(Pixel(11, 1), kRed);
  uint32_t p = Pixel(1, 1);
  // 128 of 255 over black gives a red of about 0x80; the bounds leave room for rounding.
  EXPECT_GT(p >> 16, 0x60u);       // half of red over black
  EXPECT_LT(p >> 16, 0xA0u);
}

// Which points a kind moves: the second point of stretched images is a screen
// point (shaken), the rotation centre and the ellipse radii are not; the
// brightness values are taken as they are.
TEST_F(DisplayListScreenTest, ExecutorKindsPlaceTheirPoints) {
  Start(320, 240);
  int image = MakeGraph(4, 4);
  ASSERT_GE(image, 0);
  SetDrawTarget(image);
  DrawRect(0, 0, 4, 4, kRed, 1);
  SetDrawTarget(DRAW_TARGET_BACK);
  ClearDrawTarget();
  gShakeX = 3;
  gShakeY = 2;
  // Pixel (5, 5) lands on (8, 7).
  QueueDrawCommand(1, DRAW_PIXEL, 5, 5, -1, static_cast<int>(kRed), 0, 0, 1.0, 0.0, 0, 0, 255, 0,
                   0);
  // Ellipse at (40, 40) with radii 2: centre (43, 42), spans x 41..45 only.
  QueueDrawCommand(1, DRAW_ELLIPSE, 40, 40, -1, static_cast<int>(kGreen), 2, 2, 1.0, 0.0, 1, 0,
                   255, 0, 0);
  // Stretched over (20, 60)-(28, 64): both corners shaken, (23, 62)-(31, 66).
  QueueImageStretched(1, 160, 480, 224, 512, image, 0, -1, 0);
  // Rotated about the image's own (0, 0): the image covers (103..106, 102..105).
  QueueImageRotatedAbout(1, 800, 800, 0, 0, 1.0, 0.0, image, 0, 0, -1, 0);
  FlushDisplayList();
  EXPECT_EQ(Pixel(8, 7), kRed);
  EXPECT_EQ(Pixel(5, 5), 0u);
  EXPECT_EQ(Pixel(43, 42), kGreen);
  EXPECT_EQ(Pixel(45, 42), kGreen);
  // Had the shake been added to the radius, 2 + 3 = 5 would have stretched the ellipse to x 48 and
  // covered this point.
  EXPECT_EQ(Pixel(47, 42), 0u);
  // Covered only if the second corner moved as well; unshaken, it would end at (28, 64).
  EXPECT_EQ(Pixel(30, 65), kRed);
  EXPECT_EQ(Pixel(22, 61), 0u);
  EXPECT_EQ(Pixel(105, 104), kRed);
  // Without the shake the image would begin at (100, 100) and cover this point.
  EXPECT_EQ(Pixel(101, 101), 0u);

  // Brightness (128, 128, 128) for what follows, white again afterwards.
  ClearDisplayList();
  ClearDrawTarget();
  // The three brightness values travel in x, y and x2. State commands act in layer order like any
  // other, so layers 1 to 4 here read as set, draw, restore, draw.
  QueueDrawCommand(1, DRAW_SET_BRIGHTNESS, 128, 128, -1, -1, 128, 0, 1.0, 0.0, 1, 0, 255, 0, 0);
  QueueImage(2, 0, 0, image, 0, 0, -1, 0);
  QueueDrawCommand(3, DRAW_SET_BRIGHTNESS, 255, 255, -1, -1, 255, 0, 1.0, 0.0, 1, 0, 255, 0, 0);
  QueueImage(4, 400, 0, image, 0, 0, -1, 1);
  FlushDisplayList();
  // The shake of (3, 2) still applies to the first image, so it covers (3..6, 2..5). The second is
  // screen-fixed at x 50 and must show full red.
  uint32_t dim = Pixel(4, 3);
  EXPECT_GT(dim >> 16, 0x70u);
  EXPECT_LT(dim >> 16, 0x90u);
  EXPECT_EQ(Pixel(51, 1), kRed);

  // The executor-only blended kinds blend and then switch blending off.
  ClearDisplayList();
  ClearDrawTarget();
  // With the shake off, the positions below can be read as they stand.
  gShakeX = gShakeY = 0;
  QueueDrawCommand(1, DRAW_BLEND_IMAGE_STRETCHED, 0, 0, -1, image, 8, 8, 1.0, 0.0, 0, 0, 128, 1, 0);
  QueueDrawCommand(1, DRAW_BLEND_IMAGE_ROTATED, 22, 22, -1, image, 0, 0, 1.0, 0.0, 0, 0, 128, 1, 0);
  QueueBox(2, 80, 0, 80, 0, kGreen, 1, -1, 0);
  FlushDisplayList();
  uint32_t half = Pixel(4, 4);
  EXPECT_GT(half >> 16, 0x60u);
  EXPECT_LT(half >> 16, 0xA0u);
  uint32_t rotated = Pixel(22, 22);
  EXPECT_GT(rotated >> 16, 0x60u);
  EXPECT_LT(rotated >> 16, 0xA0u);
  // An opaque box in a later layer must come out pure green; leftover half blending would darken
  // it.
  EXPECT_EQ(Pixel(10, 0), kGreen);
  // Neither SetUp nor TearDown sets the brightness, so it is put back here.
  SetDrawBrightness(255, 255, 255);
}

TEST_F(DisplayListScreenTest, UnknownKindsAreSkipped) {
  Start(320, 240);
  QueueDrawCommand(1, 77, 0, 0, -1, -1, 0, 0, 1.0, 0.0, 1, 0, 255, 0, 0);
  // A known kind can be undrawable too: an image command with handle -1 must leave the picture
  // black, just like kind 77.
  QueueDrawCommand(1, DRAW_IMAGE, 0, 0, -1, -1, 0, 0, 1.0, 0.0, 1, 0, 255, 0, 0);
  FlushDisplayList();
  EXPECT_EQ(Pixel(0, 0), 0u);
}

}  // namespace
