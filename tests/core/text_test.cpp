// Bitmap text: the converter with its escapes and limits, the glyph rows,
// the wrapping text box and the right-aligned and zero-padded numbers.
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display_list.h"
#include "core/scene.h"

namespace {

// Packs font set and glyph into one number that Queued can take apart again: set 6, glyph 43
// becomes 10643. This works only while glyph indexes stay below 100.
int FakeHandle(int fontSet, int glyph) { return 10000 + fontSet * 100 + glyph; }

// One drawn glyph as the tests compare it. The equality lets whole vectors be checked at once, and
// the stream operator makes a failed comparison readable.
struct Placed {
  int x, y, fontSet, glyph;
  bool operator==(const Placed& o) const {
    return x == o.x && y == o.y && fontSet == o.fontSet && glyph == o.glyph;
  }
};
std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "{" << p.x << "," << p.y << " set " << p.fontSet << " glyph " << p.glyph << "}";
}

// Fills the glyph table with fake handles, so the tests need no loaded images, and empties the
// display list. Drawing only queues commands, which Queued turns back into positions, sets and
// glyphs. Commands pile up within a test until ClearDisplayList is called.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int f = 0; f < GLYPH_FONT_SETS; ++f) {
      for (int g = 0; g < GLYPHS_PER_SET; ++g) gGlyphImages[f][g] = FakeHandle(f, g);
    }
    ResetDrawCommand();
    ClearDisplayList();
  }
  // The glyphs queued so far, decoded from the fake handles.
  std::vector<Placed> Queued() {
    std::vector<Placed> out;
    for (int i = 0; i < gDrawCommandCount; ++i) {
      const DrawCommand& c = gDrawCommands[i];
      // Only meaningful for fake handles. A handle of -1 would decode to nonsense, so the test of
      // missing font sets reads the command directly.
      int h = c.handle - 10000;
      out.push_back({c.x, c.y, h / 100, h % 100});
    }
    return out;
  }
};

// Space comes first, then the digits from 1 and the capitals from 11, so a digit d has glyph d +
// 1. The '@' must stay out of the order, since a character without a glyph is what starts an
// escape.
TEST_F(TextTest, GlyphOrder) {
  EXPECT_EQ(std::string(kGlyphOrder).size(), 60u);
  EXPECT_EQ(GlyphIndexOf(' '), 0);
  EXPECT_EQ(GlyphIndexOf('0'), 1);
  EXPECT_EQ(GlyphIndexOf('9'), 10);
  EXPECT_EQ(GlyphIndexOf('A'), 11);
  EXPECT_EQ(GlyphIndexOf('Z'), 36);
  EXPECT_EQ(GlyphIndexOf('-'), GLYPH_MINUS);
  EXPECT_EQ(GlyphIndexOf('l'), 57);
  EXPECT_EQ(GlyphIndexOf('@'), -1);
  EXPECT_EQ(GlyphIndexOf('a'), -1);
}

TEST_F(TextTest, ConvertWithFontEscapes) {
  TextBox box;
  ResetTextBox(box);
  // "@2" switches to font set 2 for the glyphs after it and "@ " ends the text. The result counts
  // the stored entries with the end mark: three glyphs and the -1 make 4.
  EXPECT_EQ(ConvertTextToGlyphs(box, "AB@2C@ "), 4);
  EXPECT_EQ(box.glyphs[0], 11);
  EXPECT_EQ(box.glyphs[1], 12);
  EXPECT_EQ(box.glyphs[2], 13);
  EXPECT_EQ(box.glyphs[3], -1);
  EXPECT_EQ(box.fontSets[0], 0);
  EXPECT_EQ(box.fontSets[1], 0);
  EXPECT_EQ(box.fontSets[2], 2);

  EXPECT_EQ(ConvertTextToGlyphs(box, "@ "), 1);
  EXPECT_EQ(box.glyphs[0], -1);

  // A character missing from the order also starts an escape.
  EXPECT_EQ(ConvertTextToGlyphs(box, "Aa9B@ "), 3);
  EXPECT_EQ(box.glyphs[1], 12);
  EXPECT_EQ(box.fontSets[1], 9);
}

TEST_F(TextTest, ConvertLimits) {
  TextBox box;
  ResetTextBox(box);
  std::string many(500, 'A');
  // Planted in the last entry, so that the 11 found there later proves the converter really wrote
  // up to the end.
  box.glyphs[500 - 1] = 123;
  EXPECT_EQ(ConvertTextToGlyphs(box, many.c_str()), -1);
  EXPECT_EQ(box.glyphs[499], 11);  // what was stored stays, without an end mark

  // The longest text that fits: 499 glyphs leave exactly one of the 500 entries for the end mark.
  std::string fits(499, 'B');
  fits += "@ ";
  EXPECT_EQ(ConvertTextToGlyphs(box, fits.c_str()), 500);
  EXPECT_EQ(box.glyphs[499], -1);

  // Escapes count as steps: 250 font changes and 250 glyphs use up the 500.
  std::string escapes;
  // Only 250 glyphs are stored, so the box is half empty, yet no step is left to read the end
  // escape and the conversion fails.
  for (int i = 0; i < 250; ++i) escapes += "@1C";
  escapes += "@ ";
  EXPECT_EQ(ConvertTextToGlyphs(box, escapes.c_str()), -1);

  // A text that ends without its end escape is closed where it ends.
  EXPECT_EQ(ConvertTextToGlyphs(box, "AB"), 3);
  EXPECT_EQ(box.glyphs[2], -1);
  // Here the text breaks off inside an escape, after the '@'. It is closed like the one above,
  // with two glyphs and the end mark.
  EXPECT_EQ(ConvertTextToGlyphs(box, "AB@"), 3);
  EXPECT_EQ(box.glyphs[2], -1);
}

TEST_F(TextTest, ResetTextBoxValues) {
  TextBox box;
  // A stale value that the reset has to overwrite. The defaults of 7, 9 and 10 are the spacing
  // that the wrapping test below relies on.
  box.advanceX = 99;
  ResetTextBox(box);
  EXPECT_EQ(box.advanceX, 7);
  EXPECT_EQ(box.lineHeight, 9);
  EXPECT_EQ(box.glyphsPerLine, 10);
  EXPECT_EQ(box.reserved3, 10);
  EXPECT_EQ(box.reserved4, 0);
  EXPECT_EQ(box.glyphs[0], -1);
  EXPECT_EQ(box.fontSets[0], 0);
}

// The row advances by the given 16 for each glyph, from 10 to 26 and 42, and never wraps. Glyph 0,
// the space, is queued like any other.
TEST_F(TextTest, GlyphTextIsOneScreenFixedRow) {
  gGlyphBuffer[0] = 11;
  gGlyphBuffer[1] = 0;
  gGlyphBuffer[2] = 43;
  DrawGlyphText(1901, 3, 10, 20, 16, 6);
  EXPECT_EQ(Queued(), (std::vector<Placed>{{10, 20, 6, 11}, {26, 20, 6, 0}, {42, 20, 6, 43}}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gDrawCommands[i].layer, 1901);
    EXPECT_EQ(gDrawCommands[i].kind, DRAW_IMAGE);
    EXPECT_EQ(gDrawCommands[i].noShake, 1);
    EXPECT_EQ(gDrawCommands[i].transFlag, 1);
    EXPECT_EQ(gDrawCommands[i].depth, -1);
  }
  ClearDisplayList();
  // Draws from the glyph buffer filled above, this time as a blended image.
  DrawBlendedGlyphText(1905, 1, 0, 0, 7, 0, 128, 1);
  EXPECT_EQ(gDrawCommands[0].kind, DRAW_BLEND_IMAGE);
  EXPECT_EQ(gDrawCommands[0].blendParam, 128);
  EXPECT_EQ(gDrawCommands[0].blendMode, 1);
  EXPECT_EQ(gDrawCommands[0].noShake, 1);
}

TEST_F(TextTest, TextBoxWrapsAndStopsAtTheEndMark) {
  TextBox& box = gTextBox;
  ResetTextBox(box);
  std::string text;
  for (int i = 0; i < 25; ++i) text += static_cast<char>('A' + i % 26);
  text += "@ ";
  ASSERT_EQ(ConvertTextToGlyphs(box, text.c_str()), 26);
  // The limit of 100 lies above the 25 letters, so the end mark stops the drawing. Glyph 24 falls
  // on the third line, fifth column: x is 5 + 4 * 7 = 33 and y is 6 + 2 * 9 = 24.
  DrawTextBox(box, 1902, 100, 5, 6);
  std::vector<Placed> q = Queued();
  ASSERT_EQ(q.size(), 25u);
  EXPECT_EQ(q[0], (Placed{5, 6, 0, 11}));
  EXPECT_EQ(q[9], (Placed{5 + 9 * 7, 6, 0, 20}));
  EXPECT_EQ(q[10], (Placed{5, 15, 0, 21}));
  EXPECT_EQ(q[20], (Placed{5, 24, 0, 31}));
  EXPECT_EQ(q[24], (Placed{5 + 4 * 7, 24, 0, 35}));

  ClearDisplayList();
  DrawTextBox(box, 1902, 12, 0, 0);  // the revealed count limits the glyphs
  EXPECT_EQ(gDrawCommandCount, 12);
}

// Digits are queued from the ones leftward, so the first command is the rightmost one, at x +
// (places - 1) * advance: 100 + 2 * 8 = 116 for three places. Unused places stay empty, the minus
// stands directly left of the last digit drawn, and zero still shows one digit.
TEST_F(TextTest, NumbersAreRightAligned) {
  const int s = 8;
  DrawNumber(1, 1234, 3, 100, 50, s, 0);  // the 1 is dropped
  EXPECT_EQ(Queued(), (std::vector<Placed>{{116, 50, 0, 5}, {108, 50, 0, 4}, {100, 50, 0, 3}}));
  ClearDisplayList();
  DrawNumber(1, -5, 3, 100, 50, s, 0);
  EXPECT_EQ(Queued(), (std::vector<Placed>{{116, 50, 0, 6}, {108, 50, 0, GLYPH_MINUS}}));
  ClearDisplayList();
  DrawNumber(1, 0, 5, 100, 50, s, 0);
  EXPECT_EQ(Queued(), (std::vector<Placed>{{132, 50, 0, 1}}));
  ClearDisplayList();
  DrawNumber(1, -123, 3, 100, 50, s, 0);  // the minus goes left of the places
  EXPECT_EQ(Queued(), (std::vector<Placed>{
                          {116, 50, 0, 4}, {108, 50, 0, 3}, {100, 50, 0, 2}, {92, 50, 0, GLYPH_MINUS}}));
  ClearDisplayList();
  DrawNumber(1, -1234, 3, 100, 50, s, 0);  // digits dropped: no minus
  EXPECT_EQ(gDrawCommandCount, 3);
  ClearDisplayList();
  DrawNumber(1, 7, 0, 100, 50, s, 0);
  DrawNumber(1, 7, -3, 100, 50, s, 0);
  EXPECT_EQ(gDrawCommandCount, 0);
  // The smallest int has no positive counterpart, so its digits cannot be had by simply negating
  // it. It is written as a subtraction because 2147483648 does not fit an int.
  DrawNumber(1, -2147483647 - 1, 10, 0, 0, s, 0);
  EXPECT_EQ(Queued()[0], (Placed{72, 0, 0, 9}));  // ...648
}

TEST_F(TextTest, ZeroPaddedNumbers) {
  const int s = 7;
  DrawZeroPaddedNumber(1, 42, 4, 10, 0, s, 1);
  // Places left over are filled with the digit 0, which is glyph 1: 42 in four places reads 0042,
  // queued from the right.
  EXPECT_EQ(Queued(), (std::vector<Placed>{{31, 0, 1, 3}, {24, 0, 1, 5}, {17, 0, 1, 1}, {10, 0, 1, 1}}));
  ClearDisplayList();
  DrawZeroPaddedNumber(1, -42, 4, 10, 0, s, 1);
  std::vector<Placed> q = Queued();
  ASSERT_EQ(q.size(), 5u);
  // The padding fills all four places, so the minus goes one advance further left, to 10 - 7 = 3.
  EXPECT_EQ(q[4], (Placed{3, 0, 1, GLYPH_MINUS}));
  ClearDisplayList();
  DrawZeroPaddedNumber(1, 98765, 3, 0, 0, s, 1);  // higher digits dropped
  EXPECT_EQ(Queued(), (std::vector<Placed>{{14, 0, 1, 6}, {7, 0, 1, 7}, {0, 0, 1, 8}}));
  ClearDisplayList();
  DrawBlendedNumber(1906, 3, 2, 0, 0, s, 8, 128, 1);
  // The blended number is not padded: a 3 in two places queues one glyph, in the right place at x
  // = 7.
  EXPECT_EQ(gDrawCommandCount, 1);
  EXPECT_EQ(gDrawCommands[0].kind, DRAW_BLEND_IMAGE);
  EXPECT_EQ(gDrawCommands[0].x, 7);
}

TEST_F(TextTest, MissingFontSetsDrawNothing) {
  // The fixture gave each existing set a fake handle, so a -1 can only come from the check of the
  // set number. The command is still queued, just without an image.
  DrawNumber(1, 5, 1, 0, 0, 8, 12);
  EXPECT_EQ(gDrawCommands[0].handle, -1);
  TextBox box;
  ResetTextBox(box);
  ConvertTextToGlyphs(box, "@@A@ ");  // '@' as a font digit selects set 57
  DrawTextBox(box, 1, 5, 0, 0);
  // The list was not cleared in between, so the text box's glyph is the second command.
  EXPECT_EQ(gDrawCommands[1].handle, -1);
}

}  // namespace
