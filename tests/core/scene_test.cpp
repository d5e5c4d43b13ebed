// Scene switch and common graphics: the cut rectangles of the system sheet,
// the sizes of the image sets, the title picture by country, the boss-sheet
// choice and a switch without any files.
#include "core/scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/integer.h"
#include "core/object.h"
#include "core/run_control.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

// A 24-bit BMP whose every pixel encodes its own position (never black).
std::vector<uint8_t> PositionBmp(int w, int h) {
  // BMP rows are padded to a multiple of four bytes. A width of 10 needs 30 bytes, and (30 + 3) &
  // ~3 gives 32.
  int rowBytes = (w * 3 + 3) & ~3;
  int dataBytes = rowBytes * h;
  std::vector<uint8_t> b(54 + dataBytes, 0);
  // BMP header fields are little-endian, so the lowest byte goes first whatever the byte order of
  // the host.
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  // The pixels start after the 14-byte file header and the 40-byte info header, hence 54.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  put32(34, static_cast<uint32_t>(dataBytes));
  for (int y = 0; y < h; ++y) {
    // A positive height in the header means the rows are stored bottom up, so picture row 0 goes
    // into the last row of the data.
    uint8_t* row = &b[54 + (h - 1 - y) * rowBytes];
    for (int x = 0; x < w; ++x) {
      // x sits in bits 10 to 22, y in bits 0 to 9, and bit 23 keeps even (0,0) from being black.
      // Pixel (295,793) becomes 0x849F19. Rows from 1024 on would spill into the x bits, so an
      // expected rectangle has to end at row 1023 or above.
      uint32_t c = 0x800000u | (static_cast<uint32_t>(x) << 10) | static_cast<uint32_t>(y);
      row[3 * x + 0] = static_cast<uint8_t>(c);
      row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(c >> 16);
    }
  }
  return b;
}

void WriteBmp(const char* path, int w, int h) {
  std::vector<uint8_t> b = PositionBmp(w, h);
  // A fatal assertion in a helper leaves only the helper. The calling test runs on and fails later
  // at the picture that could not be loaded.
  ASSERT_EQ(WritePlainFile(path, b.data(), static_cast<int>(b.size())), 0) << path;
}

struct Rect {
  int x, y, w, h;
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
// GoogleTest prints the two rectangles of a failed comparison through this operator.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
}

// The rectangle of the source picture that an image shows, read back by
// drawing it at the top-left of the screen.
Rect CutRect(int handle) {
  int w = -1, h = -1;
  // No expected rectangle has negative coordinates, so a handle without an image fails the
  // comparison instead of stopping the test.
  if (GetImageSize(handle, &w, &h) != 0) return {-1, -1, -1, -1};
  SetDrawTarget(DRAW_TARGET_BACK);
  // A clip rectangle left over from a scene switch could cut off the corner pixels that are
  // decoded below.
  ResetClipRect();
  ClearDrawTarget();
  DrawImage(0, 0, handle, 0);
  int sw = 0, sh = 0;
  const uint32_t* px = HeadlessBackBuffer(&sw, &sh);
  uint32_t c = px[0] & 0xFFFFFF;
  // Undoes the packing of PositionBmp: 13 bits of x above 10 bits of y, with the marker bit 23
  // masked away. The size comes from the image itself, not from the pixels.
  Rect r{static_cast<int>((c >> 10) & 0x1FFF), static_cast<int>(c & 0x3FF), w, h};
  // The far corner can be read only when the whole image fits on the back buffer. For a larger
  // image just the top-left corner and the size are checked.
  if (w <= sw && h <= sh) {
    uint32_t last = px[(h - 1) * sw + (w - 1)] & 0xFFFFFF;
    int lx = static_cast<int>((last >> 10) & 0x1FFF), ly = static_cast<int>(last & 0x3FF);
    // The last pixel must lie w - 1 and h - 1 further on in the source. A 65x32 cut at (295,793)
    // has to end at (359,824); a scaled or patched image does not.
    if (lx != r.x + w - 1 || ly != r.y + h - 1) return {-2, -2, w, h};  // not one rectangle
  }
  return r;
}

// Argument order: size, centred flag, box left, top, right and bottom, centre, radius. The checks
// are not fatal, so one call reports every wrong field, but the reported line is in here and not
// at the caller.
void ExpectSizes(const ImageSet& s, int w, int h, int centred, int l, int t, int r, int b, int cx,
                 int cy, int radius) {
  EXPECT_EQ(s.width, w);
  EXPECT_EQ(s.height, h);
  EXPECT_EQ(s.centred, centred);
  EXPECT_EQ(s.boxLeft, l);
  EXPECT_EQ(s.boxTop, t);
  EXPECT_EQ(s.boxRight, r);
  EXPECT_EQ(s.boxBottom, b);
  EXPECT_EQ(s.centreX, cx);
  EXPECT_EQ(s.centreY, cy);
  EXPECT_EQ(s.radius, radius);
}

class SceneTest : public ::testing::Test {
 protected:
  // The locale override is global to the headless host. Without this reset the country set by one
  // test would choose the title picture in the next.
  void TearDown() override {
    HeadlessSetLocale(nullptr);
    EndPlatform();
  }
};

TEST_F(SceneTest, SwitchWithoutAnyFiles) {
  ScratchDir dir;
  StartHeadlessPlatform();
  // Stale sizes are planted first, so that the zeros expected below prove that the switch writes
  // them and does not merely leave them alone.
  gImageSets[OBJ_LOGO].width = 123;
  gImageSets[OBJ_LOGO].height = 45;
  gImageSets[OBJ_BURST_RING].width = 55;
  // With no flow slot BossSceneSubState gives 0, for which BossSheetForSubState chooses sheet 1.
  gStageFlowSlot = -1;
  SwitchScene(SCENE_LOGO);
  EXPECT_EQ(gLoadedScene, SCENE_LOGO);
  // Pictures that failed to load have no size, now and after another switch.
  for (int pass = 0; pass < 2; ++pass) {
    ExpectSizes(gImageSets[OBJ_LOGO], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The centred flag stays 1 although the picture is missing: it belongs to the set and is not
    // derived from the picture's size.
    ExpectSizes(gImageSets[OBJ_BURST_RING], 0, 0, 1, 0, 0, 0, 0, 0, 0, 0);
    SwitchScene(SCENE_LOGO);
  }
  // A negative handle marks an image that does not exist. The indices below include the last strip
  // of each table, so a load that gives up halfway is noticed too.
  EXPECT_LT(gImageSets[OBJ_LOGO].frames[0], 0);
  EXPECT_LT(gGlyphImages[0][0], 0);
  EXPECT_LT(gFloorStrips[1][219], 0);
  EXPECT_LT(gAttackNameStrips[17][7], 0);
  EXPECT_LT(gImageSets[OBJ_TITLE_MENU].frames[0], 0);
  // The fixed sizes of the common sets do not depend on the pictures.
  EXPECT_EQ(gImageSets[OBJ_DEBRIS].width, 488);
  EXPECT_EQ(gShotImageSets[1].width, 520);
  // Every scene switches without files.
  for (int scene : std::vector<int>{SCENE_TITLE, 10, 15, 22, 25, 26, SCENE_STAGE18, SCENE_STAGE98, SCENE_STAGE99, 5,
                    -1, 500}) {
    // The scene number is recorded as requested, even for -1 and 500; it is not clamped or
    // refused.
    SwitchScene(scene);
    EXPECT_EQ(gLoadedScene, scene);
  }
}

TEST_F(SceneTest, CommonSheetIsCutAsGiven) {
  ScratchDir dir;
  MakeFolder("image");
  MakeFolder("LOGO");
  // The sheet must reach past the outermost cuts. Several end exactly at column 1024, such as x
  // 953 with width 71, and the lowest end at row 1024, such as y 1012 with height 12.
  WriteBmp("image\\QV_system.bmp", 1024, 1030);
  // Eight columns of 161 pixels make 1288 and eighteen rows of 14 make 252, so the last attack
  // name ends exactly in the picture's corner.
  WriteBmp("image\\QV_spellcardlist.bmp", 1288, 252);
  WriteBmp("image\\QV_magiccircle_big1.bmp", 16, 24);
  WriteBmp("LOGO\\logo_rqn.bmp", 30, 21);
  // CutRect needs the larger screen: the floor strips are 512 pixels wide, and on a 320-pixel
  // screen their far ends could not be checked.
  SetScreenMode(640, 480, 32, 60);
  SetEmulate320x240(0);
  StartHeadlessPlatform();
  gImageSets[OBJ_PLAYER_FLYING].shadowHeight = 77;  // not written by the common graphics
  SwitchScene(SCENE_LOGO);

  struct Case { const char* what; int handle; Rect rect; };
  const ImageSet* sets = gImageSets;
  const ImageSet& player = sets[OBJ_PLAYER_FLYING];
  // Several rectangles follow a grid. Font 5 glyph 57 is at x 57 * 7 = 399 and y 969 + 5 * 9 =
  // 1014. Player frames run down columns of four, 41 apart across and 69 down: frame 39 is column
  // 9, row 3, at (369,648). Frames 40 to 43 form a fifth row, and 44 to 47 reuse column 6 from the
  // bottom up. Floor strip [half][n] is source row half * 220 + n.
  const Case cases[] = {
      {"font 0 glyph 0", gGlyphImages[0][0], {0, 969, 7, 9}},
      {"font 5 glyph 57", gGlyphImages[5][57], {399, 1014, 7, 9}},
      {"font 6 glyph 0", gGlyphImages[6][0], {1, 794, 16, 21}},
      {"font 6 glyph 38", gGlyphImages[6][38], {217, 840, 16, 21}},
      {"font 6 glyph 39", gGlyphImages[6][39], {275, 794, 16, 21}},
      {"font 6 glyph 42", gGlyphImages[6][42], {362, 793, 16, 21}},
      {"font 7 glyph 0", gGlyphImages[7][0], {1, 794, 16, 21}},
      {"font 7 glyph 1", gGlyphImages[7][1], {834, 60, 16, 21}},
      {"font 7 glyph 40", gGlyphImages[7][40], {996, 129, 16, 21}},
      {"font 7 glyph 42", gGlyphImages[7][42], {996, 129, 16, 21}},
      {"font 8 glyph 47", gGlyphImages[8][47], {1013, 183, 11, 15}},
      {"font 9 glyph 0", gGlyphImages[9][0], {833, 199, 11, 15}},
      {"font 9 glyph 17", gGlyphImages[9][17], {845, 215, 11, 15}},
      {"title menu", sets[OBJ_TITLE_MENU].frames[0], {0, 863, 220, 103}},
      {"hud 0", sets[OBJ_HUD].frames[0], {442, 1012, 27, 12}},
      {"hud 1", sets[OBJ_HUD].frames[1], {470, 1012, 42, 12}},
      {"hud 2", sets[OBJ_HUD].frames[2], {407, 1005, 8, 19}},
      {"hud 3", sets[OBJ_HUD].frames[3], {416, 1014, 7, 10}},
      {"debris 3", sets[OBJ_DEBRIS].frames[3], {414, 647, 61, 61}},
      {"explosion 2", sets[OBJ_EXPLOSION].frames[2], {413, 838, 99, 63}},
      {"ground explosion 3", sets[OBJ_GROUND_EXPLOSION].frames[3], {885, 344, 123, 240}},
      {"pop 1", sets[OBJ_BULLET_POP].frames[1], {953, 808, 71, 71}},
      {"player 0", player.frames[0], {0, 441, 40, 68}},
      {"player 1", player.frames[1], {0, 510, 40, 68}},
      {"player 4", player.frames[4], {41, 441, 40, 68}},
      {"player 39", player.frames[39], {369, 648, 40, 68}},
      {"player 40", player.frames[40], {0, 717, 40, 68}},
      {"player 43", player.frames[43], {123, 717, 40, 68}},
      {"player 27", player.frames[27], {246, 648, 40, 68}},
      {"player 44", player.frames[44], {246, 648, 40, 68}},
      {"player 45", player.frames[45], {246, 579, 40, 68}},
      {"player 46", player.frames[46], {246, 510, 40, 68}},
      {"player 47", player.frames[47], {246, 441, 40, 68}},
      {"player shadow", player.shadowHandle, {235, 796, 40, 16}},
      {"hat", sets[OBJ_PLAYER_HAT].frames[0], {410, 441, 59, 12}},
      {"shot 0", gShotImageSets[1].frames[0], {295, 793, 65, 32}},
      {"shot 3", gShotImageSets[1].frames[3], {295, 898, 65, 32}},
      {"shot shadow", gShotImageSets[1].shadowHandle, {295, 933, 65, 19}},
      {"floor strip 0", gFloorStrips[0][0], {0, 0, 512, 1}},
      {"floor strip 219", gFloorStrips[0][219], {0, 219, 512, 1}},
      {"floor strip 220", gFloorStrips[1][0], {0, 220, 512, 1}},
      {"floor strip 439", gFloorStrips[1][219], {0, 439, 512, 1}},
      {"attack name 0 0", gAttackNameStrips[0][0], {0, 0, 161, 14}},
      {"attack name 17 7", gAttackNameStrips[17][7], {1127, 238, 161, 14}},
      {"attack name 3 2", gAttackNameStrips[3][2], {322, 42, 161, 14}},
  };
  for (const Case& c : cases) EXPECT_EQ(CutRect(c.handle), c.rect) << c.what;
  // Glyphs a font set does not have are empty.
  EXPECT_LT(gGlyphImages[8][48], 0);
  // A font can have gaps in the middle: glyphs 39 and 42 of font 6 were cut above, but 40 does not
  // exist.
  EXPECT_LT(gGlyphImages[6][40], 0);

  // Sizes are in game units, eight to a picture pixel: a 61-pixel cut gives 488. A centred set has
  // its box spread evenly around the origin, here 244 each way.
  ExpectSizes(sets[OBJ_DEBRIS], 488, 488, 1, -244, -244, 244, 244, 244, 244, 244);
  // Here the box ends at the last unit inside, 791 for a width of 792, while the player's box
  // below ends at the full 320. Changing one convention to match the other fails these checks.
  ExpectSizes(sets[OBJ_EXPLOSION], 792, 504, 0, 0, 0, 791, 503, 396, 252, 396);
  ExpectSizes(sets[OBJ_GROUND_EXPLOSION], 984, 1920, 0, 0, 0, 983, 1919, 492, 960, 492);
  ExpectSizes(sets[OBJ_BULLET_POP], 568, 568, 1, -284, -284, 284, 284, 284, 284, 284);
  // The radius is half the height for the player, 272 of 544, but half the width for the
  // explosions, even for the ground explosion, which is taller than wide.
  ExpectSizes(player, 320, 544, 0, 0, 0, 320, 544, 160, 272, 272);
  ExpectSizes(sets[OBJ_PLAYER_HAT], 472, 96, 1, -236, -48, 236, 48, 236, 48, 236);
  // The shot's box reaches a third of the picture beyond each side: 520 / 3 truncates to 173, so
  // it runs from -173 to 520 + 173 = 693. Vertically 256 / 3 gives 85.
  ExpectSizes(gShotImageSets[1], 520, 256, 0, -173, -85, 693, 341, 260, 128, 260);
  // The shadow cut is 19 pixels high, and 19 * 8 = 152.
  EXPECT_EQ(gShotImageSets[1].shadowHeight, 152);
  // The dying player is a copy of the whole record, kept fields included.
  EXPECT_EQ(std::memcmp(&sets[OBJ_PLAYER_DYING], &player, sizeof(ImageSet)), 0);
  // The value planted before the switch arrives in the copy, so the copy carries over fields that
  // the common graphics never fill in.
  EXPECT_EQ(sets[OBJ_PLAYER_DYING].shadowHeight, 77);
  // Sizes read from the pictures.
  ExpectSizes(sets[OBJ_BURST_RING], 128, 192, 1, -64, -96, 64, 96, 64, 96, 64);
  // The 30x21 picture written above gives 240x168, so changing the size in WriteBmp changes every
  // number in this line.
  ExpectSizes(sets[OBJ_LOGO], 240, 168, 0, 0, 0, 240, 168, 120, 84, 84);
  EXPECT_EQ(CutRect(sets[OBJ_LOGO].frames[0]), (Rect{0, 0, 30, 21}));
  // The screen mode was set by this test itself, and the fixture's TearDown names no mode, so the
  // smaller one is put back here.
  SetScreenMode(320, 240, 32, 60);
}

TEST_F(SceneTest, TitlePictureFollowsTheCountry) {
  ScratchDir dir;
  MakeFolder("image");
  // The two pictures differ in width, which is how the loop below tells which file was loaded.
  WriteBmp("image\\QV_title_alpha.bmp", 10, 10);
  WriteBmp("image\\QV_title_english.bmp", 20, 20);
  StartHeadlessPlatform();
  struct { const char* locale; int width; } cases[] = {
      {"ja_JP.UTF-8", 10}, {"en_US.UTF-8", 20}, {"de_DE", 20}, {"C", 20}, {"", 20},
  };
  for (auto c : cases) {
    HeadlessSetLocale(c.locale);
    // The locale is changed while the platform runs, so the country has to be looked up again at
    // each switch and not once at the start.
    SwitchScene(SCENE_TITLE);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(gImageSets[2].frames[0], &w, &h), 0) << c.locale;
    EXPECT_EQ(w, c.width) << c.locale;
  }
}

TEST_F(SceneTest, PlaceholderAssetsLoadEveryScene) {
  ScratchDir dir(true);
  StartHeadlessPlatform();
  SwitchScene(SCENE_LOGO);
  int w = 0, h = 0;
  // A missing logo is taken to mean that the placeholder pictures were never made, which skips the
  // test rather than failing it.
  if (GetImageSize(gImageSets[OBJ_LOGO].frames[0], &w, &h) != 0) {
    GTEST_SKIP() << "placeholder assets not generated";
  }
  EXPECT_EQ(gImageSets[OBJ_LOGO].width, w * 8);
  EXPECT_EQ(gImageSets[OBJ_LOGO].height, h * 8);
  EXPECT_EQ(GetImageSize(gGlyphImages[0][0], &w, &h), 0);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 9);
  EXPECT_EQ(GetImageSize(gFloorStrips[1][219], &w, &h), 0);
  EXPECT_EQ(w, 512);
  EXPECT_GT(gImageSets[OBJ_BURST_RING].width, 0);
  EXPECT_EQ(GetImageSize(gAttackNameStrips[17][7], &w, &h), 0);
  for (int scene : std::vector<int>{SCENE_TITLE, 10, 15, 22, 25, 26, SCENE_STAGE18, SCENE_STAGE98,
                                    SCENE_STAGE99}) {
    SwitchScene(scene);
    EXPECT_EQ(gLoadedScene, scene);
    // The shared font must still be there after each switch: freeing the old scene's images may
    // not take the common ones along.
    EXPECT_EQ(GetImageSize(gGlyphImages[6][0], &w, &h), 0) << scene;
  }
}

TEST(SceneChoice, BossSheetOfTheFlowState) {
  // Most sheets serve two neighbouring sub-states, such as 3 and 4 for sheet 2. Numbers with no
  // sheet of their own, negative and huge ones included, fall back to sheet 1, whereas 37 and 38
  // deliberately give no sheet.
  struct { int subState, sheet; } cases[] = {
      {1, 1}, {2, 1}, {3, 2}, {4, 2}, {6, 3}, {7, 4}, {10, 5}, {11, 7}, {14, 8}, {15, 9},
      {18, 10}, {19, 11}, {22, 12}, {23, 14}, {26, 15}, {27, 16}, {30, 17},
      {31, BOSS_SHEET_STAGE16_SECOND}, {32, BOSS_SHEET_STAGE16_SECOND}, {33, 17}, {34, 17},
      {35, BOSS_SHEET_FINAL_STAGE}, {36, BOSS_SHEET_FINAL_STAGE}, {37, BOSS_SHEET_NONE},
      {38, BOSS_SHEET_NONE}, {50, 14}, {51, 14}, {0, 1}, {39, 1}, {45, 1}, {49, 1}, {52, 1},
      {-3, 1}, {100000, 1},
  };
  for (auto c : cases) EXPECT_EQ(BossSheetForSubState(c.subState), c.sheet) << c.subState;
}

TEST(SceneChoice, FlowSlotIsCheckedBeforeItIsRead) {
  // There is no fixture here, so the globals that the test overwrites are saved by hand. The
  // checks are not fatal, so the restoring lines at the end are reached even after a failure.
  ObjectSlot saved = gObjectSlots[7];
  int savedSlot = gStageFlowSlot;
  gObjectSlots[7].typeCode = OBJ_STAGE_FLOW;
  gObjectSlots[7].subState = 9;
  gStageFlowSlot = 7;
  EXPECT_EQ(BossSceneSubState(), 9);
  gObjectSlots[7].typeCode = OBJ_HUD;  // the slot now holds something else
  EXPECT_EQ(BossSceneSubState(), 0);
  // These slots must give 0 without being used as an index. The smallest int is written as a
  // subtraction because 2147483648 alone does not fit an int.
  for (int slot : {-1, 300, 12345, -2147483647 - 1}) {
    gStageFlowSlot = slot;
    EXPECT_EQ(BossSceneSubState(), 0) << slot;
  }
  gObjectSlots[7] = saved;
  gStageFlowSlot = savedSlot;
}

TEST(SceneChoice, ImageSetAccessorIsChecked) {
  EXPECT_EQ(&ImageSetFor(26), &gImageSets[26]);
  // 199 is the last valid code. The two accessors differ beyond it: ImageSetFor still returns a
  // usable set of size 0 with no image, while ImageSetAt returns null and leaves the check to its
  // caller.
  EXPECT_EQ(ImageSetAt(199), &gImageSets[199]);
  for (int code : {200, 201, 999, -1}) {
    EXPECT_EQ(ImageSetFor(code).width, 0) << code;
    EXPECT_EQ(ImageSetFor(code).height, 0) << code;
    EXPECT_EQ(ImageSetFor(code).centreX, 0) << code;
    EXPECT_LT(ImageSetFor(code).frames[0], 0) << code;
    EXPECT_EQ(ImageSetAt(code), nullptr) << code;
  }
}

TEST(ObjectCentre, CircleAtItsPositionElseTheMiddleOfItsTypesBox) {
  ImageSet saved = gImageSets[OBJ_ENEMY_1];
  gImageSets[OBJ_ENEMY_1].width = 320;
  // The odd height shows that the half is truncated: 161 / 2 counts as 80, so a box at y 200 has
  // its middle at 280.
  gImageSets[OBJ_ENEMY_1].height = 161;
  struct Case {
    int shape, x, y, wantX, wantY;
  };
  // In the last case x is 2147483547, and adding 160 passes the largest int by 60, which lands 59
  // above the smallest one.
  const Case cases[] = {
      {HIT_SHAPE_BOX, 100, 200, 260, 280},
      {HIT_SHAPE_CIRCLE, 100, 200, 100, 200},
      {HIT_SHAPE_SLOPE_2, -1000, -80, -840, 0},
      // Far off the field the sum wraps like every game int.
      {HIT_SHAPE_BOX, 2147483647 - 100, 2147483647, -2147483647 - 1 + 59, -2147483647 - 1 + 79},
  };
  for (const Case& c : cases) {
    ObjectSlot s{};
    s.typeCode = OBJ_ENEMY_1;
    s.hitShape = c.shape;
    s.x = c.x;
    s.y = c.y;
    const FieldPoint centre = ObjectCentre(s);
    EXPECT_EQ(centre.x, c.wantX) << c.shape << " at " << c.x;
    EXPECT_EQ(centre.y, c.wantY) << c.shape << " at " << c.x;
    // The aim point ignores the hit shape.
    const FieldPoint box = ImageBoxCentre(s);
    // WrapAdd is needed in the test as well, because a plain signed overflow is undefined in C++.
    EXPECT_EQ(box.x, WrapAdd(c.x, 160));
    EXPECT_EQ(box.y, WrapAdd(c.y, 80));
  }
  ObjectSlot unknown{};
  unknown.typeCode = 4000;  // no image set: a box of size 0
  unknown.x = 5;
  unknown.y = 6;
  EXPECT_EQ(ObjectCentre(unknown).x, 5);
  EXPECT_EQ(ObjectCentre(unknown).y, 6);
  gImageSets[OBJ_ENEMY_1] = saved;
}

}  // namespace
