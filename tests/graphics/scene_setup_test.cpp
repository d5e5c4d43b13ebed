// The cutting engine of the scene set-ups and the title scene's graphics.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/scene.h"
#include "graphics/scene_setup.h"
#include "graphics/services.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// Marks a field as not written. Zero and -1 would not do, because a missing sheet gives sizes of 0
// and handles of -1 as real results.
const int kSentinel = -7777;

// Covers every ImageSet field the tests compare, so a kSentinel found after a fill proves that the
// fill left that field alone.
void FillSentinel(ImageSet& s) {
  for (int& f : s.frames) f = kSentinel;
  s.shadowHandle = kSentinel;
  s.width = s.height = s.centred = kSentinel;
  s.boxLeft = s.boxTop = s.boxRight = s.boxBottom = kSentinel;
  s.centreX = s.centreY = s.radius = s.shadowHeight = kSentinel;
}

// The sizes are preset to -1 so that a failed query cannot leave the previous image's numbers in w
// and h and let a later comparison pass by chance.
bool Size(int handle, int& w, int& h) {
  w = h = -1;
  return GetImageSize(handle, &w, &h) == 0;
}

// The engine writes into global tables, so the tests borrow set 150 and strip [2][3] and put both
// back afterwards. The globals are saved before the sheet is made because gtest runs TearDown even
// when the ASSERT in SetUp fails, and it must then have real values to restore.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    savedMode_ = gCutInMode;
    saved_ = gImageSets[150];
    savedStrips_ = gAttackNameStrips[2][3];
    FillSentinel(gImageSets[150]);
    sheet_ = MakeGraph(600, 400);
    ASSERT_GE(sheet_, 0);
  }
  void TearDown() override {
    gImageSets[150] = saved_;
    gAttackNameStrips[2][3] = savedStrips_;
    gCutInMode = savedMode_;
    DeleteAllImages(0);
  }
  int sheet_ = -1;
  int savedMode_ = 0;
  int savedStrips_ = 0;
  ImageSet saved_{};
};

// Used in the frame column of a cut row, where it sends the cell to shadowHandle instead of to an
// entry of frames.
const int S = CUT_SHADOW;

// The measuring rule: the measured frame gives the height, the last image
// measured (the shadow) the width; box, centre and radius follow.
TEST_F(EngineTest, MeasuringRuleByShapeAndRadius) {
  // Expected sizes are eight times the pixel sizes, except for the backdrop. In the first case the
  // 54x17 shadow gives width 54 * 8 = 432 and shadowHeight 17 * 8 = 136, while frame 0 gives
  // height 63 * 8 = 504. The trimmed case takes 5 pixels off first: (241 - 5) * 8 = 1888. cutCount
  // keeps the zeroed spare rows of cuts out of the fill.
  struct Case {
    const char* name;
    SetRow row;
    CutRow cuts[3];
    int cutCount;
    int width, height, shadowHeight, centred, box[4], radius;
  } cases[] = {
      {"centred, shadow narrower", CentredSet(150),
       {{150, 0, 0, 0, 58, 63, 2, 59, 0}, {150, S, 0, 100, 54, 17, 1, 0, 0}}, 2,
       432, 504, 136, 1, {-216, -252, 216, 252}, 216},
      {"top-left, no shadow, half height", TopLeftSet(150),
       {{150, 0, 0, 0, 320, 16, 5, 0, 17}}, 1,
       2560, 128, kSentinel, 0, {0, 0, 2560, 128}, 1280},
      {"trimmed height", TopLeftSet(150, 0, 5),
       {{150, 0, 0, 0, 44, 241, 1, 0, 0}, {150, S, 50, 0, 44, 16, 1, 0, 0}}, 2,
       352, 1888, 128, 0, {0, 0, 352, 1888}, 176},
      {"measured on frame 1", TopLeftSet(150, 1),
       {{150, 0, 0, 0, 71, 240, 1, 0, 0}, {150, 1, 100, 0, 71, 226, 1, 0, 0},
        {150, S, 200, 0, 71, 25, 1, 0, 0}}, 3,
       568, 1808, 200, 0, {0, 0, 568, 1808}, 284},
      {"backdrop in pixels", BackdropSet(150), {{150, 0, 0, 0, 320, 240, 1, 0, 0}}, 1,
       320, 240, kSentinel, kSentinel, {kSentinel, kSentinel, kSentinel, kSentinel}, kSentinel},
      {"top-left, box inset by 160", InsetBoxSet(150, 160),
       {{150, 0, 0, 0, 198, 99, 1, 0, 0}, {150, 4, 0, 100, 41, 47, 1, 0, 0},
        {150, S, 0, 150, 198, 42, 1, 0, 0}}, 3,
       1584, 792, 336, 0, {160, 160, 1424, 632}, 792},
      {"1x1 shadow measured for its height only", ShadowHeightOnly(CentredSet(150)),
       {{150, 0, 0, 0, 285, 45, 2, 0, 46}, {150, S, 0, 0, 1, 1, 1, 0, 0}}, 2,
       2280, 360, 8, 1, {-1140, -180, 1140, 180}, 1140},
      {"1x1 shadow gives the width too", TopLeftSet(150, 0, 5),
       {{150, 0, 0, 0, 24, 198, 1, 0, 0}, {150, S, 30, 0, 1, 1, 1, 0, 0}}, 2,
       8, 1544, 8, 0, {0, 0, 8, 1544}, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh fill for each case, the backdrop would show the box and radius of the case
    // before it, not kSentinel.
    FillSentinel(gImageSets[150]);
    FillImageSets(sheet_, &c.row, 1, c.cuts, c.cutCount);
    const ImageSet& s = gImageSets[150];
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.shadowHeight, c.shadowHeight);
    EXPECT_EQ(s.centred, c.centred);
    EXPECT_EQ(s.boxLeft, c.box[0]);
    EXPECT_EQ(s.boxTop, c.box[1]);
    EXPECT_EQ(s.boxRight, c.box[2]);
    EXPECT_EQ(s.boxBottom, c.box[3]);
    EXPECT_EQ(s.radius, c.radius);
    // A backdrop gets its frame, width and height but no centre, so its centre fields must still
    // hold the sentinel.
    if (c.row.shape != SHAPE_BACKDROP) {
      EXPECT_EQ(s.centreX, c.width / 2);
      EXPECT_EQ(s.centreY, c.height / 2);
    } else {
      EXPECT_EQ(s.centreX, kSentinel);
      EXPECT_NE(s.frames[0], kSentinel);
      EXPECT_EQ(s.frames[1], kSentinel);
    }
  }
  // Radius from the height where the table says h/2.
  SetRow halfHeight = TopLeftSet(150);
  // A 320x137 strip tells the two radius rules apart: half the height is 548, half the width would
  // be 1280.
  halfHeight.radius = RADIUS_HALF_HEIGHT;
  CutRow strip = {150, 0, 0, 0, 320, 137, 1, 0, 0};
  FillImageSets(sheet_, &halfHeight, 1, &strip, 1);
  EXPECT_EQ(gImageSets[150].radius, 137 * 4);
}

// Runs fill consecutive frames with stepped rectangles; a frame named alone
// is written alone and the others keep their values; frames past 62 are
// not written anywhere.
TEST_F(EngineTest, RunsAndLoneFrames) {
  SetRow row = CentredSet(150);
  // The first run steps 31 pixels to the right for each 30-pixel cell, so its three cells lie at x
  // = 10, 41 and 72 and go to frames 0 to 2.
  CutRow cuts[] = {
      {150, 0, 10, 20, 30, 40, 3, 31, 0},
      {150, 62, 0, 0, 7, 9, 1, 0, 0},
      {150, 61, 0, 0, 5, 5, 4, 6, 0},  // 61 only; 62..64 would overflow
  };
  FillImageSets(sheet_, &row, 1, cuts, 3);
  const ImageSet& s = gImageSets[150];
  int w = 0, h = 0;
  for (int f = 0; f < 3; ++f) {
    ASSERT_TRUE(Size(s.frames[f], w, h)) << f;
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 40);
  }
  for (int f = 3; f < 61; ++f) EXPECT_EQ(s.frames[f], kSentinel) << f;
  // The run of four starts at 61 and so names 61 to 64. Frames 61 and 62 get their cells; 63 and
  // 64 lie past the end of the array and are dropped.
  ASSERT_TRUE(Size(s.frames[61], w, h));
  EXPECT_EQ(w, 5);
  ASSERT_TRUE(Size(s.frames[62], w, h));
  EXPECT_EQ(w, 5);  // the run's second cell overwrote the lone 7x9 cell
  EXPECT_EQ(s.shadowHandle, kSentinel);  // not touched by the overflow
}

// A set is filled only from the cut rows that follow the previous set's
// rows; a set number outside the table is skipped with its rows.
TEST_F(EngineTest, RowsBelongToTheirSetInOrder) {
  // The fixture restores set 150 only, so this test saves set 151 and puts it back itself. The
  // checks in between are EXPECTs, which do not return early and skip the restore.
  ImageSet saved151 = gImageSets[151];
  FillSentinel(gImageSets[151]);
  SetRow rows[] = {CentredSet(150), CentredSet(999), CentredSet(151)};
  CutRow cuts[] = {
      {150, 0, 0, 0, 10, 10, 1, 0, 0},
      {999, 0, 0, 0, 20, 20, 1, 0, 0},
      {151, 0, 0, 0, 30, 30, 1, 0, 0},
  };
  FillImageSets(sheet_, rows, 3, cuts, 3);
  EXPECT_EQ(gImageSets[150].width, 80);
  // 30 * 8 = 240 shows that the cut row of set 999 was passed over together with its set. Had that
  // row been used here, the width would be 160.
  EXPECT_EQ(gImageSets[151].width, 240);
  gImageSets[151] = saved151;
}

TEST_F(EngineTest, StripsComeFromTheAttackNameTable) {
  gAttackNameStrips[2][3] = MakeGraph(161, 14);
  SetRow row = StripSet(150);
  // For a strip set the x and y columns are not a position on the sheet but the two indices into
  // gAttackNameStrips, here [2][3].
  CutRow cut = {150, 0, 2, 3, 161, 14, 1, 0, 1};
  CutRow bad = {150, 1, 18, 9, 161, 14, 1, 0, 1};  // outside the table: not read
  CutRow cuts[] = {cut, bad};
  FillImageSets(sheet_, &row, 1, cuts, 2);
  const ImageSet& s = gImageSets[150];
  // The frame holds the table's own handle, not a new image cut from it.
  EXPECT_EQ(s.frames[0], gAttackNameStrips[2][3]);
  EXPECT_EQ(s.frames[1], kSentinel);
  EXPECT_EQ(s.width, 1288);
  EXPECT_EQ(s.height, 112);
  EXPECT_EQ(s.boxLeft, -644);
  EXPECT_EQ(s.boxTop, -56);
  EXPECT_EQ(s.radius, 644);
  EXPECT_EQ(s.shadowHandle, kSentinel);
}

// The cut-in: the sheet cell in modes 0 and 1; in mode 2 the picture, and a
// missing picture is not replaced by the sheet cell. Unmeasurable images
// give 0 sizes.
TEST_F(EngineTest, CutInByModeAndMissingPicture) {
  ScratchDir dir(false);
  SetRow row = CutInSet(150, "image\\QV_cutin_Nobody.bmp");
  CutRow cut = {150, 0, 286, 0, 54, 72, 1, 0, 0};
  for (int mode : {0, 1}) {
    gCutInMode = mode;
    FillImageSets(sheet_, &row, 1, &cut, 1);
    EXPECT_EQ(gImageSets[150].width, 432);
    EXPECT_EQ(gImageSets[150].height, 576);
    EXPECT_EQ(gImageSets[150].boxTop, -288);
  }
  gCutInMode = 2;
  // The set still holds the 432x576 result of mode 1, so the zeros below show that a failed load
  // overwrites old sizes and does not leave them standing.
  FillImageSets(sheet_, &row, 1, &cut, 1);
  const ImageSet& s = gImageSets[150];
  int w = 0, h = 0;
  EXPECT_FALSE(Size(s.frames[0], w, h));
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, 0);
  EXPECT_EQ(s.radius, 0);
}

// A fill from an invalid sheet still writes the set: the handles become -1 and the sizes 0, so
// nothing from an earlier fill survives.
TEST_F(EngineTest, MissingSheetGivesInvalidHandlesAndZeroSizes) {
  SetRow row = CentredSet(150);
  CutRow cuts[] = {{150, 0, 0, 0, 54, 54, 2, 55, 0}, {150, S, 0, 60, 54, 17, 1, 0, 0}};
  FillImageSets(-1, &row, 1, cuts, 2);
  const ImageSet& s = gImageSets[150];
  EXPECT_EQ(s.frames[0], -1);
  EXPECT_EQ(s.frames[1], -1);
  EXPECT_EQ(s.shadowHandle, -1);
  EXPECT_EQ(s.width, 0);
  EXPECT_EQ(s.height, 0);
  EXPECT_EQ(s.shadowHeight, 0);
}

// ---------------------------------------------------------------- title scene
class TitleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    savedMode_ = gCutInMode;
    for (int n : {3, 5, 113, 195}) FillSentinel(gImageSets[n]);
  }
  void TearDown() override {
    gCutInMode = savedMode_;
    DeleteAllImages(0);
  }
  int savedMode_ = 0;
};

TEST_F(TitleSceneTest, SetsFromTheSystemSheetAndTheCutInPicture) {
  ScratchDir dir(true);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    gCutInMode = mode;
    SwitchScene(SCENE_TITLE);
    // Widths and heights are again eight times the pixels: set 3 is 320x137, giving 2560x1096.
    // Sets 3 and 5 take their radius from half the height (548 and 64), not half the width.
    struct Expect {
      int set, frames, w, h, shadowHeight, centred, radius;
    } expects[] = {
        {3, 1, 2560, 1096, kSentinel, 0, 548},
        {5, 5, 2560, 128, kSentinel, 0, 64},
        {113, 6, 360, 360, 176, 1, 180},
    };
    for (const Expect& e : expects) {
      SCOPED_TRACE(e.set);
      const ImageSet& s = gImageSets[e.set];
      int w = 0, h = 0;
      for (int f = 0; f < e.frames; ++f) {
        ASSERT_TRUE(Size(s.frames[f], w, h)) << f;
        EXPECT_EQ(w * 8, e.w);
      }
      // The entry after the last expected frame must stay unwritten. SetUp marks the sets once,
      // before the mode loop, so this holds across all three scene switches.
      EXPECT_EQ(s.frames[e.frames], kSentinel);
      EXPECT_EQ(s.width, e.w);
      EXPECT_EQ(s.height, e.h);
      EXPECT_EQ(s.shadowHeight, e.shadowHeight);
      EXPECT_EQ(s.centred, e.centred);
      EXPECT_EQ(s.radius, e.radius);
      if (e.centred) {
        EXPECT_EQ(s.boxLeft, -e.w / 2);
        EXPECT_EQ(s.boxBottom, e.h / 2);
      } else {
        EXPECT_EQ(s.boxLeft, 0);
        EXPECT_EQ(s.boxRight, e.w);
        EXPECT_EQ(s.boxBottom, e.h);
      }
    }
    // Frame sizes of the five menu captions and the bullets' shadow.
    int w = 0, h = 0;
    ASSERT_TRUE(Size(gImageSets[5].frames[4], w, h));
    EXPECT_EQ(h, 16);
    ASSERT_TRUE(Size(gImageSets[113].shadowHandle, w, h));
    EXPECT_EQ(w, 45);
    EXPECT_EQ(h, 22);
    // The cut-in picture in every mode, at its own size.
    int pw = 0, ph = 0;
    // Loaded separately to learn the picture's real size, so the checks below follow the file and
    // not fixed numbers. TearDown deletes this image with the rest.
    int picture = LoadImageFile("image\\QV_cutin_Brisca.bmp", 0);
    ASSERT_TRUE(Size(picture, pw, ph));
    const ImageSet& cutIn = gImageSets[195];
    ASSERT_TRUE(Size(cutIn.frames[0], w, h));
    EXPECT_EQ(w, pw);
    EXPECT_EQ(h, ph);
    EXPECT_EQ(cutIn.width, 8 * pw);
    EXPECT_EQ(cutIn.height, 8 * ph);
    EXPECT_EQ(cutIn.centred, 1);
    EXPECT_EQ(cutIn.boxLeft, -4 * pw);
    EXPECT_EQ(cutIn.boxBottom, 4 * ph);
    EXPECT_EQ(cutIn.radius, 4 * pw);
    EXPECT_EQ(cutIn.frames[1], kSentinel);
  }
}

}  // namespace
