// Screen, HUD and prompt draws.
#include "core/draw_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/display_list.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/text.h"
#include "frontend/services.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::Glyph;

// Runs the HUD, title, table and prompt draws on prepared state and checks the commands they
// queue, without rendering a pixel. A test fills object slot 4 and a few globals, calls the draw
// with index 4, then reads the display list through Cmd, Glyphs, DigitsOnRow or ImagesAt. The list
// keeps growing from draw to draw, so a test clears it before a draw whose commands it checks by
// position or count. SetUp gives images, fonts and colours known handles, so a handle tells which
// image was chosen.
class DrawHudTest : public world_fixture::WorldTest {
 protected:
  // Handles from here up belong to font glyphs, and ImagesAt relies on that to leave them out. The
  // font follows from (handle - 10000) / 100, so 10800 to 10899 belong to font 8.
  static constexpr int kGlyphBase = 10000;
  void SetUp() override {
    WorldTest::SetUp();
    world_fixture::FillGlyphImages(kGlyphBase);
    world_fixture::FillEveryImageSet(world_fixture::SetMetrics{0, 0, 40, 24, 0}, false);
    gLives = 2;
    gScore = 0;
    gStageNumber = 1;
    gFramesPerSecond = 60;
    // Each palette entry gets its own value, so a draw that picks the wrong index fails: colour 5
    // is 0x105.
    for (int i = 0; i < 8; ++i) gColours[i] = 0x100 + i;
  }
  // Every call hands back the same slot 4 and sets just the type and the image set. Other fields
  // keep what an earlier part of the test wrote, so set each field the next draw depends on.
  ObjectSlot& Object(int type) {
    ObjectSlot& s = gObjectSlots[4];
    s.typeCode = type;
    s.imageSet = type;
    return s;
  }
  // The glyph commands queued so far (pixels, screen-fixed images of the font).
  static std::vector<Glyph> Glyphs() { return world_fixture::QueuedGlyphs(kGlyphBase); }
  // The digits drawn on row y (left to right) as a string.
  static std::string DigitsOnRow(int y, int minX = -1000, int maxX = 1000) {
    return world_fixture::DigitsInRow(Glyphs(), y, minX, maxX);
  }
  // The x positions come back in queue order, so the expected lists fix the drawing order as well.
  // Commands are told apart from glyphs by handle alone; their kind is not looked at.
  static std::vector<int> ImagesAt(int y) {
    std::vector<int> xs;
    for (int i = 0; i < gDrawCommandCount; ++i) {
      if (gDrawCommands[i].handle < kGlyphBase && gDrawCommands[i].y == y) xs.push_back(gDrawCommands[i].x);
    }
    return xs;
  }
};

// Ten-icons sit on row 218 from x 8 in steps of 8, and one-icons on row 227 in steps of 7. The
// ones start where the next ten would be: with 25 lives two tens end at 16, so the ones begin at 8
// + 2 * 8 = 24.
TEST_F(DrawHudTest, LifeIconsCountTensThenOnes) {
  ObjectSlot& s = Object(OBJ_HUD);
  s.layer = 1900;
  const struct {
    int lives, livesAfter;
    std::vector<int> tens, ones;
  } cases[] = {
      {25, 25, {8, 16}, {24, 31, 38, 45, 52}},
      {100, 99, {8, 16, 24, 32, 40, 48, 56, 64, 72}, {80, 87, 94, 101, 108, 115, 122, 129, 136}},
      {0, 0, {}, {}},
      {-3, -3, {}, {}},
      {10, 10, {8}, {}},
  };
  for (const auto& c : cases) {
    ClearDisplayList();
    gLives = c.lives;
    DrawHud(4);
    // DrawHud writes its upper cap back to the global, so 100 lives become 99. There is no
    // matching lower clamp: -3 stays -3 and draws no icon.
    EXPECT_EQ(gLives, c.livesAfter);
    EXPECT_EQ(ImagesAt(218), c.tens) << c.lives;
    EXPECT_EQ(ImagesAt(227), c.ones) << c.lives;
  }
  // Icons are frames 2 and 3 of the HUD's set, screen-fixed.
  ClearDisplayList();
  // Eleven lives give exactly one icon on each row. That matters because the loop assigns the
  // flags instead of accumulating them, so the last command on a row would decide.
  gLives = 11;
  DrawHud(4);
  bool sawTen = false, sawOne = false;
  for (int i = 0; i < gDrawCommandCount; ++i) {
    const DrawCommand& c = Cmd(i);
    if (c.y == 218) sawTen = c.handle == OBJ_HUD * 100 + 2 && c.noShake == 1 && c.layer == 1900;
    if (c.y == 227) sawOne = c.handle == OBJ_HUD * 100 + 3;
  }
  EXPECT_TRUE(sawTen);
  EXPECT_TRUE(sawOne);
}

TEST_F(DrawHudTest, ScoresStageAndFrameRate) {
  ObjectSlot& s = Object(OBJ_HUD);
  s.layer = 1900;
  s.scoreValue = 1234567;
  gScore = 987654321;
  gStageNumber = 18;
  gFramesPerSecond = 59;
  DrawHud(4);
  // Both scores share row 2, so the x window separates them: the object's scoreValue lies between
  // 52 and 200, and gScore starts at 249 or later.
  EXPECT_EQ(DigitsOnRow(2, 52, 200), "1234567");
  EXPECT_EQ(DigitsOnRow(2, 249, 320), "987654321");
  EXPECT_EQ(DigitsOnRow(230, 290, 320), "18");
  EXPECT_EQ(DigitsOnRow(220, 290, 320), "59");
  // For these stage numbers neither the stage on row 230 nor the frame rate on row 220 may appear,
  // so no glyph at all is allowed on the two rows.
  for (int stage : {98, 99, 90}) {
    ClearDisplayList();
    gStageNumber = stage;
    DrawHud(4);
    for (const Glyph& g : Glyphs()) {
      EXPECT_NE(g.y, 230) << stage;
      EXPECT_NE(g.y, 220) << stage;
    }
  }
  // The extend notice shows while its timer runs.
  ClearDisplayList();
  s.stateTimer = 5;
  DrawHud(4);
  int notice = 0;
  // Each match adds 1 to the count; the notice is seven glyphs of font 3 on row 208.
  for (const Glyph& g : Glyphs()) notice += g.y == 208 && g.font == 3;
  EXPECT_EQ(notice, 7);
}

TEST_F(DrawHudTest, TheAttackBannerSizesItsBonus) {
  ObjectSlot& s = Object(OBJ_ATTACK_TIMER);
  s.layer = 1900;
  s.stateTimer = 10;
  s.y = 800;  // row 100
  s.alpha = 128;
  s.blendMode = 1;
  // The start moves left by about half the 11 pixel digit pitch for each extra digit, which keeps
  // the number centred near x 160: 138 + 4 * 11 / 2 = 160 and 127 + 6 * 11 / 2 = 160.
  const struct { int bonus, digits, x; } cases[] = {
      {9999, 4, 138}, {10000, 5, 133}, {99999, 5, 133}, {100000, 6, 127},
      {999999, 6, 127}, {1000000, 7, 122},
  };
  for (const auto& c : cases) {
    ClearDisplayList();
    s.state = c.bonus;
    DrawAttackTimer(4);
    std::vector<int> xs;
    for (int i = 0; i < gDrawCommandCount; ++i) {
      const DrawCommand& d = Cmd(i);
      // The bonus row lies 16 pixels below the banner's own row: y 800 is in eighths of a pixel,
      // so 800 / 8 + 16 = 116.
      if (d.y == 116) {
        xs.push_back(d.x);
        EXPECT_EQ(d.kind, DRAW_BLEND_IMAGE);
        EXPECT_EQ(d.blendParam, 128);
        EXPECT_EQ((d.handle - 10000) / 100, 8);
      }
    }
    // This must stop the test, because the next checks dereference max_element and min_element,
    // which is undefined for an empty list.
    ASSERT_FALSE(xs.empty()) << c.bonus;
    // Right-aligned in d places from x: the rightmost digit sits at x + (d - 1) * 11.
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), c.x + (c.digits - 1) * 11) << c.bonus;
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), c.x) << c.bonus;
    EXPECT_EQ(DigitsOnRow(116), std::to_string(c.bonus));
  }
  // The failure notice instead of the bonus.
  ClearDisplayList();
  // The state field holds either the bonus or -1 for failure. The notice then starts on the
  // banner's own row 100, not on the bonus row.
  s.state = -1;
  DrawAttackTimer(4);
  std::vector<Glyph> g = Glyphs();
  ASSERT_EQ(g.size(), 6u);
  EXPECT_EQ(g[0].x, 136);
  EXPECT_EQ(g[0].y, 100);
  EXPECT_EQ(g[0].font, 9);
}

// The timer counts frames, and 61 / 60 leaves one whole second, padded to "01". The digits go on
// layer 1905, between the command that turns half blending on at 1904 and the one that turns it
// off at 1906.
TEST_F(DrawHudTest, TheAttackSecondsAreHalfBlended) {
  ObjectSlot& s = Object(OBJ_ATTACK_TIMER);
  s.layer = 1900;
  s.timer = 61;
  DrawAttackTimer(4);
  EXPECT_EQ(DigitsOnRow(14), "01");
  // -1 means not found. The ASSERT_GE checks below have to come before Cmd(on) and Cmd(off), or a
  // missing command would index the list with -1.
  int on = -1, off = -1;
  for (int i = 0; i < gDrawCommandCount; ++i) {
    if (Cmd(i).kind != DRAW_SET_BLEND_MODE) continue;
    if (Cmd(i).layer == 1904) on = i;
    if (Cmd(i).layer == 1906) off = i;
  }
  ASSERT_GE(on, 0);
  ASSERT_GE(off, 0);
  EXPECT_EQ(Cmd(on).transFlag, 1);
  EXPECT_EQ(Cmd(on).handle, 128);
  EXPECT_EQ(Cmd(off).transFlag, 0);
  for (const Glyph& g : Glyphs()) {
    if (g.y == 14) {
      EXPECT_EQ(g.layer, 1905);
      EXPECT_EQ(g.font, 6);
    }
  }
  // The caption above the seconds starts at 146.
  bool caption = false;
  for (const Glyph& g : Glyphs()) caption |= g.y == 2 && g.x == 146;
  EXPECT_TRUE(caption);
}

// Scores start 69 pixels right of the table's x and have eight places 7 pixels apart, so the
// nine-digit 123456789 shows as 99999999. Rows begin 31 pixels below the table's y and are 14
// apart.
TEST_F(DrawHudTest, TheHighScoreTableCapsScoresAndBlinksTheNameCursor) {
  ObjectSlot& s = Object(OBJ_NAME_ENTRY);
  s.x = 44;
  s.y = 49;
  s.layer = 1910;
  s.subState = 1;
  gHighScores[1][0] = 123456789;
  gHighScores[1][1] = 5;
  gHighScoreNames[1][0][0] = 11;
  gHighScoreNames[1][0][1] = 99;  // not a glyph: drawn blank
  gNewRankIndex = 2;
  gNameEntryGlyphs[4] = 3;  // after three entered glyphs
  gNameEntryChoice = 0;
  DrawHighScoreTable(4);
  EXPECT_EQ(DigitsOnRow(49 + 31, 44 + 69, 44 + 69 + 8 * 7), "99999999");
  EXPECT_EQ(DigitsOnRow(49 + 31 + 14, 44 + 69, 44 + 69 + 8 * 7), "5");
  // The clip edge at row 200 and its reset.
  int clips = 0;
  // The table at layer 1910 sets its clip one layer below itself, with the last visible row at
  // 199, and restores the full height to 239 two layers above.
  for (int i = 0; i < gDrawCommandCount; ++i) {
    if (Cmd(i).kind != DRAW_SET_CLIP_RECT) continue;
    ++clips;
    if (Cmd(i).layer == 1909) {
      EXPECT_EQ(Cmd(i).y2, 199);
    }
    if (Cmd(i).layer == 1912) {
      EXPECT_EQ(Cmd(i).y2, 239);
    }
  }
  EXPECT_EQ(clips, 2);
  // The cursor glyph shows in frames 0..7 of every 16.
  const int cursorX = 44 + 181 + 24, cursorY = 49 + 31 + 28;
  for (int fc = 0; fc < 16; ++fc) {
    ClearDisplayList();
    s.frameCount = fc;
    DrawHighScoreTable(4);
    bool cursor = false;
    for (const Glyph& g : Glyphs()) {
      if (g.x == cursorX && g.y == cursorY) {
        cursor = true;
        EXPECT_EQ(g.glyph, gNameEntryAlphabet[0]);
      }
    }
    EXPECT_EQ(cursor, fc < 8) << fc;
  }
  // A table number outside 0..3 shows no rows; the high-score table has no cursor.
  ClearDisplayList();
  s.subState = 7;
  s.typeCode = OBJ_HIGH_SCORE_TABLE;
  // Frame 0 is a frame in which the cursor would be lit, so its absence here cannot come from the
  // blinking.
  s.frameCount = 0;
  DrawHighScoreTable(4);
  EXPECT_EQ(DigitsOnRow(49 + 31, 44 + 69, 44 + 69 + 8 * 7), "");
  for (const Glyph& g : Glyphs()) EXPECT_FALSE(g.x == cursorX && g.y == cursorY);
}

// Title state 2 draws nothing, state 0 queues one opaque image on layer 1, and state 1 uses
// another image on layer 1900 with a number at the top right. The later parts reuse the same slot
// under other types.
TEST_F(DrawHudTest, TitleBackdropFadeAndBoxes) {
  ObjectSlot& t = Object(OBJ_TITLE_MENU);
  t.state = 2;
  DrawTitleScreen(4);
  EXPECT_EQ(gDrawCommandCount, 0);
  t.state = 0;
  DrawTitleScreen(4);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).layer, 1);
  EXPECT_EQ(Cmd(0).handle, 200);
  EXPECT_EQ(Cmd(0).transFlag, 0);
  ClearDisplayList();
  t.state = 1;
  DrawTitleScreen(4);
  EXPECT_EQ(Cmd(0).layer, 1900);
  EXPECT_EQ(Cmd(0).handle, 300);
  EXPECT_EQ(DigitsOnRow(0, 289, 320), "101");

  ClearDisplayList();
  ObjectSlot& sky = Object(OBJ_SKY_BACKDROP);
  // This y is in whole pixels, unlike the positions in eighths used elsewhere: the box starts at
  // row 200 and fills down to row 239.
  sky.y = 200;
  DrawSkyBackdrop(4);
  ASSERT_EQ(gDrawCommandCount, 2);
  EXPECT_EQ(Cmd(0).kind, DRAW_IMAGE_ROTATED);
  EXPECT_EQ(Cmd(0).layer, 0);
  EXPECT_EQ(Cmd(0).x, 160);
  EXPECT_EQ(Cmd(0).y, 120);
  EXPECT_EQ(Cmd(1).kind, DRAW_BOX);
  EXPECT_EQ(Cmd(1).layer, 1);
  EXPECT_EQ(Cmd(1).handle, static_cast<int>(gColours[5]));
  EXPECT_EQ(Cmd(1).y, 200);
  EXPECT_EQ(Cmd(1).x2, 319);
  EXPECT_EQ(Cmd(1).y2, 239);

  // Both ends of the opacity range still queue all three commands, blend on, box and blend off, so
  // there is no shortcut for an invisible or a solid fade. The box reaches one pixel past each
  // screen edge, from -1 to 320 and 240.
  for (int opacity : {0, 255}) {
    ClearDisplayList();
    ObjectSlot& f = Object(OBJ_SCREEN_FADE);
    f.layer = 1998;
    f.state = opacity;
    f.colour = 0x123456;
    DrawScreenFade(4);
    ASSERT_EQ(gDrawCommandCount, 3);
    EXPECT_EQ(Cmd(0).layer, 1997);
    EXPECT_EQ(Cmd(0).handle, opacity);
    EXPECT_EQ(Cmd(0).transFlag, 1);
    EXPECT_EQ(Cmd(1).x, -1);
    EXPECT_EQ(Cmd(1).y, -1);
    EXPECT_EQ(Cmd(1).x2, 320);
    EXPECT_EQ(Cmd(1).y2, 240);
    EXPECT_EQ(Cmd(1).noShake, 1);
    EXPECT_EQ(Cmd(1).handle, 0x123456);
    EXPECT_EQ(Cmd(2).layer, 1999);
    EXPECT_EQ(Cmd(2).transFlag, 0);
  }

  ClearDisplayList();
  ObjectSlot& b = Object(OBJ_FLAT_BOX);
  b.x = 10;
  b.y = 20;
  // The hit box fields act as a size in pixels here, added to the position: 10 + 30 = 40 and 20 +
  // 5 = 25.
  b.hitX2 = 30;
  b.hitY2 = 5;
  b.layer = 500;
  DrawBoxObject(4);
  EXPECT_EQ(Cmd(0).x, 10);
  EXPECT_EQ(Cmd(0).y, 20);
  EXPECT_EQ(Cmd(0).x2, 40);
  EXPECT_EQ(Cmd(0).y2, 25);
  EXPECT_EQ(Cmd(0).transFlag, 1);
}

TEST_F(DrawHudTest, SparklesTurnFourCopiesOnOddFrames) {
  ObjectSlot& s = Object(OBJ_SPARKLE);
  s.imageSet = 0;  // the set follows the type code
  s.x = 800;
  s.y = 800;
  s.layer = 600;
  s.heading = -30;
  s.frameCount = 2;
  DrawSparkle(4);
  EXPECT_EQ(gDrawCommandCount, 0);
  s.frameCount = 3;
  DrawSparkle(4);
  ASSERT_EQ(gDrawCommandCount, 5);
  // The heading -30 wraps to 330 and each copy turns 90 degrees further, modulo 360, so 330 + 90
  // gives 60.
  const int angles[4] = {330, 60, 150, 240};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Cmd(k).handle, OBJ_SPARKLE * 100);
    EXPECT_DOUBLE_EQ(Cmd(k).angle, DegreesToRadians(angles[k])) << k;
    // Copy 0 looks up (330 + 45) % 360 = 15, giving about 0.26 + 0.3 = 0.56. The absolute value
    // makes opposite copies equal in size and keeps the scale from falling below 0.3.
    const double expected = std::fabs(gSinTable[(angles[k] + 45) % 360]) + 0.3;
    EXPECT_NEAR(Cmd(k).scale, expected, 1e-6) << k;
  }
  EXPECT_EQ(Cmd(4).layer, 601);
  EXPECT_EQ(Cmd(4).handle, 3100);
  EXPECT_DOUBLE_EQ(Cmd(4).scale, 1.0);
}

TEST_F(DrawHudTest, HitShapesAreOutlinedInWhite) {
  ObjectSlot& s = Object(OBJ_BOSS_HIT_PART);
  s.x = 800;
  s.y = 400;
  s.z = 120;
  s.layer = 1900;
  s.hitShape = HIT_SHAPE_CIRCLE;
  s.hitY2 = 80;
  DrawHitShape(4);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).kind, DRAW_CIRCLE);
  EXPECT_EQ(Cmd(0).layer, 1901);
  EXPECT_EQ(Cmd(0).handle, static_cast<int>(gColours[0]));
  // For a circle command the angle field carries the radius in pixels: hitY2 is 80 eighths, hence
  // 10.
  EXPECT_DOUBLE_EQ(Cmd(0).angle, 10.0);
  EXPECT_EQ(Cmd(0).transFlag, 0);
  EXPECT_EQ(Cmd(0).depth, 120);
  ClearDisplayList();
  s.hitShape = HIT_SHAPE_BOX_FIXED;
  s.hitX1 = -80;
  s.hitY1 = -16;
  s.hitX2 = 80;
  s.hitY2 = 16;
  DrawHitShape(4);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).kind, DRAW_BOX);
  // Box corners are position plus hit offset, then divided by 8: (800 - 80) / 8 = 90 and (400 +
  // 16) / 8 = 52.
  EXPECT_EQ(Cmd(0).x, 90);
  EXPECT_EQ(Cmd(0).y2, 52);
  EXPECT_EQ(Cmd(0).transFlag, 0);
  ClearDisplayList();
  s.hitShape = HIT_SHAPE_BOX;
  // Plain HIT_SHAPE_BOX gets no outline even though its corners are still set from the fixed box
  // above.
  DrawHitShape(4);
  EXPECT_EQ(gDrawCommandCount, 0);
}

TEST_F(DrawHudTest, PromptsShowTheirCountdownAndContinues) {
  ObjectSlot& s = Object(OBJ_CONTINUE_PROMPT);
  s.layer = 1901;
  s.timer = 545;  // 9 seconds left
  gContinues = 7;
  DrawContinuePrompt(4);
  bool countdown = false;
  for (const Glyph& g : Glyphs()) {
    if (g.x == 151 && g.y == 120) {
      countdown = true;
      // Digit glyphs are numbered one above their value, and 545 / 60 truncates to 9, so glyph 10
      // is expected.
      EXPECT_EQ(g.glyph, 10);  // the digit 9
      EXPECT_EQ(g.font, 6);
    }
  }
  EXPECT_TRUE(countdown);
  EXPECT_EQ(DigitsOnRow(155, 119, 133), "7");
  // A countdown beyond the digits draws no glyph rather than a wrong one.
  ClearDisplayList();
  // This is 200 seconds, which has no single digit glyph.
  s.timer = 60 * 200;
  DrawContinuePrompt(4);
  for (const Glyph& g : Glyphs()) EXPECT_FALSE(g.x == 151 && g.y == 120);
  ClearDisplayList();
  DrawGameOver(4);
  std::vector<Glyph> g = Glyphs();
  ASSERT_EQ(g.size(), 9u);
  EXPECT_EQ(g[0].x, 84);
  // Nine glyphs stand 18 pixels apart, so the last is at 84 + 144 = 228. The size assertion above
  // keeps this index valid.
  EXPECT_EQ(g[8].x, 84 + 8 * 18);
  EXPECT_EQ(g[0].y, 100);
}

TEST_F(DrawHudTest, CaptionsFillExactlyTheirGlyphCount) {
  // The count, not the text length, decides how many glyphs are queued: "AB" with a count of 4 is
  // padded with two blanks, at x 10, 17, 24 and 31.
  DrawCaption(900, "AB", 4, 10, 20, 7, 2);
  std::vector<Glyph> g = Glyphs();
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[0].glyph, GLYPH_LETTER_A);
  EXPECT_EQ(g[1].glyph, GLYPH_LETTER_A + 1);
  EXPECT_EQ(g[2].glyph, GLYPH_BLANK);
  EXPECT_EQ(g[3].x, 10 + 3 * 7);
  EXPECT_EQ(g[3].font, 2);
  ClearDisplayList();
  DrawCaption(900, "X", 80, 0, 0, 7, 0);  // never beyond the glyph buffer
  EXPECT_EQ(static_cast<int>(Glyphs().size()), GLYPH_BUFFER_SIZE);
}

}  // namespace
