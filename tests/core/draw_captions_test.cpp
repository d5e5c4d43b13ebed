// Caption, tally and attack-title draws.
#include "core/draw_captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/display_list.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/text.h"
#include "frontend/services.h"
#include "tests/support/world_fixture.h"

namespace {

using world_fixture::Glyph;

// Fills slot 6 with a caption object, runs its draw, and turns the queued commands back into rows
// of glyphs that can be compared by position, count and spacing. Glyph images get handles from a
// base of their own, which lets the tests tell text from ordinary pictures in the same queue. Row
// positions are in pixels while the object's x and y are in eighths, so the default 1280, 960 is
// the point 160, 120.
class DrawCaptionsTest : public world_fixture::WorldTest {
 protected:
  // A glyph's font is (handle - 100000) / 100, and ordinary handles, set number times 100 plus
  // frame, have to stay below this base for the tests to separate the two.
  static constexpr int kGlyphBase = 100000;
  void SetUp() override {
    WorldTest::SetUp();
    world_fixture::FillGlyphImages(kGlyphBase);
    world_fixture::FillEveryImageSet(world_fixture::SetMetrics{0, 0, 160, 80, 0}, false);
    for (int i = 0; i < 5; ++i) gStageWork[i] = 0;
  }
  // Writes only the fields below, so anything else a test has set in slot 6 stays until that test
  // changes it.
  ObjectSlot& Caption(int type, int state, int x = 1280, int y = 960) {
    ObjectSlot& s = gObjectSlots[6];
    s.typeCode = type;
    s.imageSet = type;
    s.state = state;
    s.x = x;
    s.y = y;
    s.layer = 1901;
    return s;
  }
  static std::vector<Glyph> Glyphs() { return world_fixture::QueuedGlyphs(kGlyphBase); }
  // Rows of glyphs: y -> (first x, count, spacing).
  using Row = world_fixture::GlyphRow;
  static std::vector<Row> Rows() { return world_fixture::GlyphRows(Glyphs()); }
};

TEST_F(DrawCaptionsTest, StageCardsCentreTheirRowsOnTheObject) {
  struct Case {
    int card;
    std::vector<Row> rows;
  };
  const int h = 160, i = 120;
  // Each row is y, first x, glyph count, spacing. The first x is 160 less half the row's width,
  // rounded down: 13 glyphs at 15 make 195, so the row starts at 160 - 97. Card 9 is 23 * 14 = 322
  // wide and starts at -1, just off the screen.
  const Case cases[] = {
      {1, {{i - 44, 104, 7, 16}, {i - 10, 72, 11, 16}}},
      {4, {{i - 44, 104, 7, 16}, {i - 10, h - 96, 12, 16}}},
      {6, {{i - 44, h - 40, 5, 16}, {i - 10, h - 40, 5, 16}}},
      {13, {{i - 44, h - 40, 5, 16}, {i - 10, h - 40, 5, 16}}},
      {8, {{i - 44, 104, 7, 16}, {i - 10, h - 97, 13, 15}, {i + 20, h - 90, 12, 15}}},
      {9, {{i - 44, 104, 7, 16}, {i - 10, h - 161, 23, 14}}},
      {14, {{i - 44, h - 64, 8, 16}, {i - 10, h - 56, 7, 16}, {i + 20, h - 104, 13, 16}}},
      {16, {{i - 44, h - 64, 8, 16}, {i - 10, h - 154, 22, 14}}},
      {99, {{i - 44, h - 120, 15, 16}, {i - 10, h - 56, 7, 16}}},
      // Generic cards.
      {0, {{i - 44, h - 72, 8, 18}, {i, h - 99, 11, 18}}},
      {19, {{i - 44, h - 72, 8, 18}, {i, h - 99, 11, 18}}},
      {106, {{i - 44, h - 72, 8, 18}, {i, h - 99, 11, 18}}},
      {113, {{i - 44, h - 72, 8, 18}, {i, h - 99, 11, 18}}},
      {-5, {{i - 44, h - 72, 8, 18}, {i, h - 99, 11, 18}}},
  };
  for (const Case& c : cases) {
    ClearDisplayList();
    Caption(OBJ_STAGE_CAPTION, c.card);
    EXPECT_EQ(DrawStageCaption(6), 0);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), c.rows.size()) << c.card;
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r].y, c.rows[r].y) << c.card << " row " << r;
      EXPECT_EQ(rows[r].firstX, c.rows[r].firstX) << c.card << " row " << r;
      EXPECT_EQ(rows[r].count, c.rows[r].count) << c.card << " row " << r;
      EXPECT_EQ(rows[r].spacing, c.rows[r].spacing) << c.card << " row " << r;
    }
    for (const Glyph& g : Glyphs()) {
      EXPECT_EQ(g.font, 6);
      EXPECT_EQ(g.layer, 1901);
    }
  }
}

TEST_F(DrawCaptionsTest, NameCardsShowOneRowOfTheNameCaption) {
  // Caption codes drop behind the card numbers, because 106 and 113 are generic cards without a
  // name: 105 gives 5, 107 gives 6, 112 gives 11 and 114 gives 12.
  const struct { int card, code, offset; } cases[] = {
      {101, 1, 88}, {105, 5, 152}, {107, 6, 128}, {112, 11, 96}, {114, 12, 128}, {121, 19, 128},
  };
  for (const auto& c : cases) {
    ClearDisplayList();
    Caption(OBJ_STAGE_CAPTION, c.card);
    DrawStageCaption(6);
    // The length is asked of the caption table itself, so a reworded name does not break the
    // count; 0 means the code has no caption.
    const int count = WriteNameCaption(c.code, 0);
    const std::vector<Row> rows = Rows();
    if (count == 0) {
      EXPECT_TRUE(rows.empty()) << c.card;  // an unknown caption leaves the row empty
      continue;
    }
    ASSERT_EQ(rows.size(), 1u) << c.card;
    EXPECT_EQ(rows[0].y, 120 + 80);
    EXPECT_EQ(rows[0].firstX, 160 - c.offset);
    EXPECT_EQ(rows[0].count, count);
  }
}

TEST_F(DrawCaptionsTest, TheRespawnCaptionIgnoresSelectorAndPosition) {
  std::vector<std::vector<int>> seen;
  for (int selector : {-1, 0, 7}) {
    ClearDisplayList();
    // Each selector also moves the object, to x = -300, 0 and 2100, so one loop covers both inputs
    // that must have no effect.
    ObjectSlot& s = Caption(OBJ_RESPAWN_CAPTION, selector, 300 * selector, 50);
    s.layer = 1902;
    DrawRespawnCaption(6);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].y, 60);
    // The starts fit glyphs 7 pixels apart centred on 160: 7 * 7 = 49, half of it is 24, and 160 -
    // 24 = 136.
    EXPECT_EQ(rows[0].firstX, 136);
    EXPECT_EQ(rows[0].count, 7);
    EXPECT_EQ(rows[1].y, 80);
    EXPECT_EQ(rows[1].firstX, 83);
    EXPECT_EQ(rows[1].count, 22);
    EXPECT_EQ(rows[2].y, 100);
    EXPECT_EQ(rows[2].firstX, 90);
    EXPECT_EQ(rows[2].count, 20);
    std::vector<int> handles;
    for (int i = 0; i < gDrawCommandCount; ++i) {
      handles.push_back(Cmd(i).handle);
      EXPECT_EQ(Cmd(i).layer, 1902);
      EXPECT_EQ((Cmd(i).handle - 100000) / 100, 4);
    }
    seen.push_back(handles);
  }
  // Equal handle lists mean the same glyphs in the same order, which the row counts alone would
  // not show.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
}

TEST_F(DrawCaptionsTest, TheTallyShowsCountsAndValuesOfEachRow) {
  Caption(OBJ_BONUS_TALLY, 3);
  // One count has a single digit, one is zero and one has two digits, so both padding and a zero
  // row are covered.
  gStageWork[1] = 3;
  gStageWork[2] = 0;
  gStageWork[3] = 12;
  DrawBonusTally(6);
  // Images in their order: icons, symbol 4, then (after the counts) symbol 5.
  std::vector<const DrawCommand*> images;
  for (int i = 0; i < gDrawCommandCount; ++i) {
    if (Cmd(i).handle < 100000) images.push_back(&Cmd(i));
  }
  ASSERT_EQ(images.size(), 9u);
  const int frames[9] = {0, 1, 2, 4, 4, 4, 5, 5, 5};
  const int xs[9] = {8, 8, 8, 58, 58, 58, 178, 178, 178};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(images[k]->handle, OBJ_ITEM * 100 + frames[k]) << k;
    EXPECT_EQ(images[k]->x, xs[k]) << k;
    // Commands come column by column, so k % 3 is the row: 32, 82 and 132.
    EXPECT_EQ(images[k]->y, 32 + 50 * (k % 3)) << k;
    EXPECT_EQ(images[k]->noShake, 0);
    EXPECT_EQ(images[k]->layer, 1901);
  }
  // Counts at x 108 (3 places), values in six places ending where five would.
  auto number = [](int y, int minX, int maxX) {
    return world_fixture::DigitsInRow(Glyphs(), y, minX, maxX, false);
  };
  EXPECT_EQ(number(47, 108, 140), "3");
  EXPECT_EQ(number(97, 108, 140), "0");
  EXPECT_EQ(number(147, 108, 140), "12");
  EXPECT_EQ(number(47, 200, 320), "300");
  EXPECT_EQ(number(97, 200, 320), "0");
  // Each row has its own worth: 3 items make 300 in the first, 12 make 120000 in the third, which
  // needs all six places.
  EXPECT_EQ(number(147, 200, 320), "120000");
  int rightmost = 0;
  for (const Glyph& g : Glyphs()) rightmost = std::max(rightmost, g.x);
  // Six places must not push the number to the right: the last digit stays at 228 + 64 = 292 and
  // the extra one goes in front, at 212.
  EXPECT_EQ(rightmost, 228 + 4 * 16);  // on screen: the last place of five
  // The perfect-bonus caption only in state 9.
  for (int state : {3, 9}) {
    ClearDisplayList();
    Caption(OBJ_BONUS_TALLY, state);
    DrawBonusTally(6);
    int caption = 0;
    for (const Glyph& g : Glyphs()) caption += g.y == 190;
    EXPECT_EQ(caption, state == 9 ? 16 : 0) << state;
  }
}

TEST_F(DrawCaptionsTest, TheAttackTitleIsScreenFixedWithoutParallax) {
  ObjectSlot& s = Caption(OBJ_ATTACK_TITLE, 0, 1280, 800);
  s.layer = 1900;
  s.hitShape = HIT_SHAPE_CIRCLE;
  s.mirrored = 1;
  s.spriteAngle = 15;
  s.scale = 5.0;
  s.frameBase = 2;
  s.animFrame = 1;
  gCameraX = 16;
  // The -1 does not mean that nothing was drawn; one command is queued all the same.
  EXPECT_EQ(DrawAttackTitle(6), -1);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).kind, DRAW_IMAGE_ROTATED_ABOUT);
  EXPECT_EQ(Cmd(0).x, (1280 - 16) / 8);
  EXPECT_EQ(Cmd(0).y, 100);
  EXPECT_EQ(Cmd(0).x2, 20);
  EXPECT_EQ(Cmd(0).y2, 10);
  EXPECT_EQ(Cmd(0).handle, OBJ_ATTACK_TITLE * 100 + 3);
  // The sprite angle is turned the other way round: 360 - 15 = 345.
  EXPECT_DOUBLE_EQ(Cmd(0).angle, DegreesToRadians(345));
  EXPECT_EQ(Cmd(0).turnFlag, 1);
  EXPECT_DOUBLE_EQ(Cmd(0).scale, 5.0);
  EXPECT_EQ(Cmd(0).depth, -1);
  EXPECT_EQ(Cmd(0).noShake, 1);
  ClearDisplayList();
  // Without the circle shape the draw falls back to a plain image, yet the mirroring and the
  // noShake mark have to survive.
  s.hitShape = 0;
  DrawAttackTitle(6);
  ASSERT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(Cmd(0).kind, DRAW_IMAGE);
  EXPECT_EQ(Cmd(0).noShake, 1);
  EXPECT_EQ(Cmd(0).turnFlag, 1);
}

}  // namespace
