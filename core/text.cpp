// Bitmap text and numbers.
#include "core/text.h"

#include "core/display_list.h"
#include "core/scene.h"


// Turns characters and integers into glyph indices and queues one image for each glyph on the
// display list. Captions pass through the shared gGlyphBuffer: FillGlyphBuffer writes it and
// DrawGlyphRow reads it, so each fill replaces the text of the one before and must be followed by
// its own draw. Texts with wrapping and font changes are converted into a TextBox, whose -1 end
// mark stops DrawTextBox. Numbers use neither store; DrawNumberPlaces peels off their digits and
// queues them directly.
TextBox gTextBox;
int gGlyphBuffer[GLYPH_BUFFER_SIZE];

namespace {

// Position of a character in the first 59 characters of the order (0..58),
// or 59 when it is not there.
int FindInOrder(char c) {
  // The search stops before the trailing space at position 59, so a space is found at 0 and 59 is
  // free to mean "not there".
  for (int i = 0; i < 59; ++i) {
    if (kGlyphOrder[i] == c) return i;
  }
  return 59;
}

// The image of a glyph of a font set; invalid (-1) when either is out of range.
int GlyphImage(int fontSet, int glyph) {
  // A glyph or font set out of range becomes handle -1 here, which keeps the table index in
  // bounds; QueueGlyph still queues an entry with that handle.
  if (fontSet < 0 || fontSet >= GLYPH_FONT_SETS || glyph < 0 || glyph >= GLYPHS_PER_SET) return -1;
  return gGlyphImages[fontSet][glyph];
}

void QueueGlyph(int layer, int x, int y, int fontSet, int glyph, bool blended, int blendParam,
                int blendMode) {
  int handle = GlyphImage(fontSet, glyph);
  if (blended) {
    // Positions arrive in pixels and are queued multiplied by 8, so x = 10 goes in as 80.
    QueueBlendImage(layer, x * 8, y * 8, handle, 1, 0, -1, blendParam, blendMode, 1);
  } else {
    QueueImage(layer, x * 8, y * 8, handle, 1, 0, -1, 1);
  }
}

void DrawGlyphRow(int layer, int count, int x, int y, int spacing, int fontSet, bool blended,
                  int blendParam, int blendMode) {
  if (count > GLYPH_BUFFER_SIZE) count = GLYPH_BUFFER_SIZE;
  for (int i = 0; i < count; ++i) {
    QueueGlyph(layer, x + i * spacing, y, fontSet, gGlyphBuffer[i], blended, blendParam,
               blendMode);
  }
}

// Works from the last place to the left. With value 42, digits 5, x 100 and spacing 8, the 2 goes
// to x 132 and the 4 to 124, then n is 0 and an unpadded number stops. For -42 the minus follows
// at 116.
void DrawNumberPlaces(int layer, int value, int digits, int x, int y, int spacing, int fontSet,
                      bool padded, bool blended, int blendParam, int blendMode) {
  if (digits < 1) return;
  // |value| without overflow for the most negative int.
  unsigned int n = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
  int place = digits - 1;
  for (;;) {
    QueueGlyph(layer, x + place * spacing, y, fontSet, static_cast<int>(n % 10) + GLYPH_DIGIT_0,
               blended, blendParam, blendMode);
    n /= 10;
    if (padded) {
      // A padded number stops only after place 0, so 7 in three digits gives 007. An unpadded 0
      // still shows one digit, because the digit is queued before n is tested.
      if (place == 0) break;
    } else if (n == 0) {
      if (value < 0) {
        QueueGlyph(layer, x + (place - 1) * spacing, y, fontSet, GLYPH_MINUS, blended, blendParam,
                   blendMode);
      }
      return;
    }
    --place;
    if (place < 0) return;  // higher digits dropped, no minus sign
  }
  if (value < 0) {
    // The padded minus stands one step outside the field, left of place 0, and appears even when
    // higher digits were cut off.
    QueueGlyph(layer, x - spacing, y, fontSet, GLYPH_MINUS, blended, blendParam, blendMode);
  }
}

}  // namespace

int GlyphIndexOf(char c) {
  int i = FindInOrder(c);
  // Both the escape (58) and a character not found (59) give -1.
  return i < GLYPH_COUNT ? i : -1;
}

void ResetTextBox(TextBox& box) {
  box.advanceX = 7;
  box.lineHeight = 9;
  box.glyphsPerLine = 10;
  box.reserved3 = 10;
  box.reserved4 = 0;
  // The end mark in the first entry is enough to empty the box; later entries keep their old
  // contents.
  box.glyphs[0] = -1;
  box.fontSets[0] = 0;
}

// Reads '@' as an escape with one character after it. "AB@1C@ " stores A and B in font set 0 and C
// in font set 1, puts -1 in entry 3 and returns 4.
int ConvertTextToGlyphs(TextBox& box, const char* text) {
  if (text == nullptr) text = "";
  int count = 0;
  int font = 0;
  int steps = 0;
  const char* p = text;
  for (;;) {
    if (*p == '\0') {
      // The text ended without its end escape: close it here.
      if (count < TEXT_BOX_GLYPHS) box.glyphs[count] = -1;
      return count + 1;
    }
    int index = FindInOrder(*p);
    if (index < GLYPH_ESCAPE) {
      if (count < TEXT_BOX_GLYPHS) {
        box.glyphs[count] = index;
        box.fontSets[count] = font;
      }
      ++count;
      ++p;
    } else {
      char next = p[1];
      if (next == ' ') {
        if (count < TEXT_BOX_GLYPHS) box.glyphs[count] = -1;
        ++count;
        return count;
      }
      if (next == '\0') {
        // An escape at the very end of the text: treat it as the end mark.
        if (count < TEXT_BOX_GLYPHS) box.glyphs[count] = -1;
        return count + 1;
      }
      // The position in the order (the trailing space counts as 59).
      int position = FindInOrder(next);
      // Digits start at position 1, so subtracting 1 makes "@0" select set 0 and "@3" set 3.
      font = position - 1;
      p += 2;
    }
    ++steps;
    // A conversion that succeeds has taken at most 499 steps, so its end mark fits in the 500
    // entries. The -1 return writes no end mark.
    if (steps >= 500) return -1;
  }
}

int DrawGlyphText(int layer, int count, int x, int y, int spacing, int fontSet) {
  DrawGlyphRow(layer, count, x, y, spacing, fontSet, false, 255, 0);
  return 0;
}

int DrawBlendedGlyphText(int layer, int count, int x, int y, int spacing, int fontSet,
                         int blendParam, int blendMode) {
  DrawGlyphRow(layer, count, x, y, spacing, fontSet, true, blendParam, blendMode);
  return 0;
}

int DrawTextBox(TextBox& box, int layer, int count, int x, int y) {
  int column = 0;
  int line = 0;
  if (count > TEXT_BOX_GLYPHS) count = TEXT_BOX_GLYPHS;
  for (int i = 0; i < count; ++i) {
    int glyph = box.glyphs[i];
    if (glyph == -1) break;
    QueueGlyph(layer, x + column * box.advanceX, y + line * box.lineHeight, box.fontSets[i], glyph,
               false, 255, 0);
    ++column;
    // With 10 glyphs per line, the glyph at index 10 starts the second line at x. A glyphsPerLine
    // of 0 or less never matches, so the text stays on one line.
    if (column == box.glyphsPerLine) {
      column = 0;
      ++line;
    }
  }
  return 0;
}

int DrawNumber(int layer, int value, int digits, int x, int y, int spacing, int fontSet) {
  DrawNumberPlaces(layer, value, digits, x, y, spacing, fontSet, false, false, 255, 0);
  return 0;
}

int DrawZeroPaddedNumber(int layer, int value, int digits, int x, int y, int spacing, int fontSet) {
  DrawNumberPlaces(layer, value, digits, x, y, spacing, fontSet, true, false, 255, 0);
  return 0;
}

int DrawBlendedNumber(int layer, int value, int digits, int x, int y, int spacing, int fontSet,
                      int blendParam, int blendMode) {
  DrawNumberPlaces(layer, value, digits, x, y, spacing, fontSet, false, true, blendParam,
                   blendMode);
  return 0;
}

int FillGlyphBuffer(const char* text, int count) {
  if (count < 0) count = 0;
  if (count > GLYPH_BUFFER_SIZE) count = GLYPH_BUFFER_SIZE;
  bool ended = text == nullptr;
  for (int i = 0; i < count; ++i) {
    int glyph = GLYPH_BLANK;
    if (!ended) {
      if (text[i] == '\0') {
        // Once set, this stops later turns from reading beyond the terminator while they fill the
        // rest with blanks.
        ended = true;
      } else {
        glyph = ValidGlyph(GlyphIndexOf(text[i]));
      }
    }
    gGlyphBuffer[i] = glyph;
  }
  return count;
}

int DrawCaption(int layer, const char* text, int count, int x, int y, int spacing, int fontSet) {
  // Draw with the returned count, which is held to the buffer size, not with the caller's count.
  const int n = FillGlyphBuffer(text, count);
  return DrawGlyphText(layer, n, x, y, spacing, fontSet);
}

int DrawBlendedCaption(int layer, const char* text, int count, int x, int y, int spacing,
                       int fontSet, int blendParam, int blendMode) {
  const int n = FillGlyphBuffer(text, count);
  return DrawBlendedGlyphText(layer, n, x, y, spacing, fontSet, blendParam, blendMode);
}
