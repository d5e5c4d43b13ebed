// Bitmap text and numbers, queued on the display list glyph by glyph.
#pragma once

// The glyph order (a glyph index is a position in it): a space first and last.
inline constexpr char kGlyphOrder[61] =
    " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!?.:$+-*/();][#e_urdl@ ";
static_assert(sizeof(kGlyphOrder) == 61, "60 characters and the terminator");

enum {
  GLYPH_BLANK = 0,
  GLYPH_DIGIT_0 = 1,     // digit d is glyph d + 1
  GLYPH_LETTER_A = 11,   // A-Z are 11..36
  GLYPH_MINUS = 43,
  GLYPH_COUNT = 58,      // glyphs 0..57
  GLYPH_ESCAPE = 58,     // '@'
};
enum { GLYPH_BUFFER_SIZE = 50, TEXT_BOX_GLYPHS = 500 };

// A text box: 1005 ints.
struct TextBox {
  int advanceX;          // distance between glyphs, pixels
  int lineHeight;        // distance between lines, pixels
  int glyphsPerLine;     // glyphs per line before wrapping
  int reserved3;         // 10 after a reset, not used by the drawing
  int reserved4;         // 0 after a reset
  int glyphs[TEXT_BOX_GLYPHS];    // glyph indices; -1 marks the end
  int fontSets[TEXT_BOX_GLYPHS];  // the font set of each glyph
};
static_assert(sizeof(TextBox) == 1005 * 4, "TextBox is 1005 ints");

extern TextBox gTextBox;
extern int gGlyphBuffer[GLYPH_BUFFER_SIZE];

// Glyph index of a character (0..57), or -1 when the order lacks it.
int GlyphIndexOf(char c);
// The glyph of a character at compile time, for glyph tables written as
// their text (GlyphOf('Q')): 0..57, or -1 when the font lacks it.
constexpr int GlyphOf(char c) {
  for (int i = 0; i < GLYPH_COUNT; ++i) {
    if (kGlyphOrder[i] == c) return i;
  }
  return -1;
}
// A glyph index as the font has it (0..57); anything else becomes the blank.
inline int ValidGlyph(int glyph) { return glyph >= 0 && glyph < GLYPH_COUNT ? glyph : GLYPH_BLANK; }

void ResetTextBox(TextBox& box);
// Glyphs stored plus one (the end mark), or -1 after 500 steps without the end escape.
int ConvertTextToGlyphs(TextBox& box, const char* text);
int DrawGlyphText(int layer, int count, int x, int y, int spacing, int fontSet);
int DrawBlendedGlyphText(int layer, int count, int x, int y, int spacing, int fontSet,
                         int blendParam, int blendMode);
int DrawTextBox(TextBox& box, int layer, int count, int x, int y);
// Writes exactly `count` glyphs of `text` into the glyph buffer (count held
// to 0..50; characters the font lacks and the rest of a short or null text
// become blanks); the count written.
int FillGlyphBuffer(const char* text, int count);
// A caption: FillGlyphBuffer, then DrawGlyphText (or DrawBlendedGlyphText)
// of those glyphs. Use it for every fixed text of a screen instead of a
// hand-made glyph array.
int DrawCaption(int layer, const char* text, int count, int x, int y, int spacing, int fontSet);
int DrawBlendedCaption(int layer, const char* text, int count, int x, int y, int spacing,
                       int fontSet, int blendParam, int blendMode);
int DrawNumber(int layer, int value, int digits, int x, int y, int spacing, int fontSet);
int DrawZeroPaddedNumber(int layer, int value, int digits, int x, int y, int spacing, int fontSet);
int DrawBlendedNumber(int layer, int value, int digits, int x, int y, int spacing, int fontSet,
                      int blendParam, int blendMode);
