// The default font: 16-pixel-high glyphs embedded at build time (8 or 16
// pixels wide), drawn from UTF-8 text in one colour under the current blend
// mode and brightness. A character the font lacks is drawn as a small
// hollow box of width 8.
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "platform/internal.h"
#include "platform/platform.h"

struct DefaultFontGlyph {
  unsigned codepoint;
  int width;
  uint16_t rows[16];
};

#include "default_font_data.inc"

namespace {

constexpr int kGlyphCount = int(sizeof kDefaultFontGlyphs / sizeof kDefaultFontGlyphs[0]);

const DefaultFontGlyph* FindGlyph(unsigned cp) {
  int lo = 0, hi = kGlyphCount - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    unsigned c = kDefaultFontGlyphs[mid].codepoint;
    if (c == cp) return &kDefaultFontGlyphs[mid];
    if (c < cp) lo = mid + 1;
    else hi = mid - 1;
  }
  return nullptr;
}

// The next code point of a UTF-8 string; a broken sequence gives U+FFFD and
// skips one byte.
unsigned NextCodePoint(const unsigned char*& s) {
  unsigned c = s[0];
  if (c < 0x80) {
    ++s;
    return c;
  }
  int n = 0;
  unsigned cp = 0;
  if ((c >> 5) == 6) { n = 2; cp = c & 0x1F; }
  else if ((c >> 4) == 14) { n = 3; cp = c & 0x0F; }
  else if ((c >> 3) == 30) { n = 4; cp = c & 0x07; }
  else {
    ++s;
    return 0xFFFD;
  }
  for (int k = 1; k < n; ++k) {
    if ((s[k] & 0xC0) != 0x80) {
      ++s;
      return 0xFFFD;
    }
    cp = (cp << 6) | (s[k] & 0x3F);
  }
  s += n;
  return cp;
}

void DrawGlyph(int x, int y, const uint16_t rows[16], int width, uint32_t colour) {
  for (int r = 0; r < 16; ++r) {
    uint16_t bits = rows[r];
    if (!bits) continue;
    for (int c = 0; c < width; ++c) {
      if (bits & (0x8000u >> c)) PlotPixel(x + c, y + r, colour);
    }
  }
}

const uint16_t kMissingGlyph[16] = {0,      0,      0x7E00, 0x4200, 0x4200, 0x4200, 0x4200, 0x4200,
                                    0x4200, 0x4200, 0x4200, 0x4200, 0x4200, 0x7E00, 0,      0};

}  // namespace

int DrawDefaultText(int x, int y, uint32_t colour, const char* text) {
  ImageView v;
  if (!RendererTargetView(&v)) return -1;
  if (!text) return -1;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  int penX = x, penY = y;
  while (*s) {
    unsigned cp = NextCodePoint(s);
    if (cp == '\n') {
      penX = x;
      penY += 16;
      continue;
    }
    if (cp < 0x20) continue;
    const DefaultFontGlyph* g = FindGlyph(cp);
    if (g) {
      DrawGlyph(penX, penY, g->rows, g->width, colour);
      penX += g->width;
    } else {
      DrawGlyph(penX, penY, kMissingGlyph, 8, colour);
      penX += 8;
    }
  }
  return 0;
}

int DrawDefaultTextFormat(int x, int y, uint32_t colour, const char* format, ...) {
  if (!format) return -1;
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  return DrawDefaultText(x, y, colour, buf);
}
