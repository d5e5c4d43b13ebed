// The BMP reader: a table of valid crafted files, one per format, and a
// table of damaged files that must all be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the low 16 bits of v, low byte first, so 0x0103 becomes 03 01. A write that would not fit
// is dropped without a sign, so a wrong offset leaves the buffer as it was.
void Put16(Bytes& b, size_t at, uint32_t v) {
  if (at + 2 > b.size()) return;
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
// Same order and same silent drop as Put16, for four bytes. A negative number cast to uint32_t
// keeps its two's complement pattern: -2 is stored as FE FF FF FF.
void Put32(Bytes& b, size_t at, uint32_t v) {
  if (at + 4 > b.size()) return;
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Describes one file for Build; the defaults give an uncompressed 24-bit picture of 3x2 with a
// 40-byte header. Nothing checks the fields against each other, which lets the damaged cases
// describe files that contradict themselves.
struct BmpSpec {
  int infoSize = 40;
  int width = 3, height = 2;   // negative height = top-down
  int bpp = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> palette;   // 0x00RRGGBB
  // Written as it stands and not derived from palette.size(), so the two can disagree. For an
  // 8-bit picture 0 stands for 256 entries.
  int clrUsed = 0;
  std::vector<uint32_t> masks;     // written after a 40-byte header, or inside larger ones
  Bytes pixels;                    // exactly as stored in the file
};

// Lays out the 14-byte file header, the info header, any separate masks, the palette and then the
// pixels, working out the offsets before filling anything in. For Spec8 the palette starts at 54,
// the pixels at 54 + 6 * 4 = 78, and with two 4-byte rows the file is 86 bytes long.
Bytes Build(const BmpSpec& s) {
  // Palette entries take three bytes after the 12-byte core header and four after the larger ones.
  const int entry = s.infoSize == 12 ? 3 : 4;
  // Only the 40-byte header needs extra room for masks. In a larger header they lie inside the
  // header itself, so adding room there would shift the palette and the pixels.
  size_t maskBytes = (s.infoSize == 40 && !s.masks.empty()) ? s.masks.size() * 4 : 0;
  size_t paletteAt = 14 + size_t(s.infoSize) + maskBytes;
  size_t pixelsAt = paletteAt + s.palette.size() * size_t(entry);
  Bytes b(pixelsAt + s.pixels.size(), 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, uint32_t(b.size()));
  Put32(b, 10, uint32_t(pixelsAt));
  Put32(b, 14, uint32_t(s.infoSize));
  if (s.infoSize == 12) {
    // The core header holds 16-bit sizes, so its fields sit at other offsets than below, and it
    // has no place for compression, masks or a colour count; those spec fields are ignored here.
    Put16(b, 18, uint32_t(s.width));
    Put16(b, 20, uint32_t(s.height));
    Put16(b, 22, 1);
    Put16(b, 24, uint32_t(s.bpp));
  } else {
    Put32(b, 18, uint32_t(s.width));
    Put32(b, 22, uint32_t(s.height));
    Put16(b, 26, 1);
    Put16(b, 28, uint32_t(s.bpp));
    Put32(b, 30, s.compression);
    Put32(b, 34, uint32_t(s.pixels.size()));
    Put32(b, 46, uint32_t(s.clrUsed));
    // Offset 54 is 14 + 40: just past a 40-byte header, or within a 108-byte one. The same write
    // therefore serves both layouts.
    for (size_t i = 0; i < s.masks.size(); ++i) Put32(b, 54 + 4 * i, s.masks[i]);
  }
  for (size_t i = 0; i < s.palette.size(); ++i) {
    uint32_t c = s.palette[i];
    size_t at = paletteAt + i * size_t(entry);
    // Entries are stored blue, green, red. The fourth byte of a 4-byte entry keeps the zero the
    // buffer was filled with.
    b[at] = uint8_t(c);
    b[at + 1] = uint8_t(c >> 8);
    b[at + 2] = uint8_t(c >> 16);
  }
  // An empty vector may return a null data(), which memcpy must not be given even for zero bytes.
  if (!s.pixels.empty()) std::memcpy(b.data() + pixelsAt, s.pixels.data(), s.pixels.size());
  return b;
}

// Rows of bytes, each padded to a multiple of four.
Bytes Rows(const std::vector<Bytes>& rows) {
  // Padding by the total length works because every row starts on a multiple of four: a 9-byte row
  // grows to 12, and the next one begins there.
  Bytes out;
  for (const Bytes& r : rows) {
    out.insert(out.end(), r.begin(), r.end());
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

// The 3x2 picture most cases describe: top row red, green, blue; bottom row
// white, black, 0x102030.
const std::vector<uint32_t> kPicture = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x102030};
// Ordered differently from kPicture, so the indices matter: 1, 2, 3 give the top row and 4, 0, 5
// the bottom one.
const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x102030};

// 0x102030 becomes 30 20 10. Its three channels differ, so a reader that swaps any two of them
// gives a wrong picture, which white or black would not show.
Bytes Bgr(uint32_t c) { return {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)}; }
// Joins without padding. That is enough for whole 32-bit rows, whose length is a multiple of four
// anyway; other depths go through Rows.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The bottom row comes first, as a positive height demands. Each row is 9 bytes of colour and 3 of
// padding, so the pixels take 24 bytes and the file 78.
BmpSpec Spec24() {
  BmpSpec s;
  s.pixels = Rows({Cat({Bgr(0xFFFFFF), Bgr(0x000000), Bgr(0x102030)}), Cat({Bgr(0xFF0000), Bgr(0x00FF00), Bgr(0x0000FF)})});
  return s;
}
// One index byte per pixel, bottom row first. Several palette and RLE8 cases start from this and
// replace a field or the pixels.
BmpSpec Spec8() {
  BmpSpec s;
  s.bpp = 8;
  s.palette = kPalette;
  s.clrUsed = 6;
  s.pixels = Rows({{4, 0, 5}, {1, 2, 3}});
  return s;
}
// Two pixels share a byte, the left one in the high half: 0x40 0x50 reads as 4, 0, 5 and an unused
// half byte.
BmpSpec Spec4() {
  BmpSpec s;
  s.bpp = 4;
  s.palette = kPalette;
  s.clrUsed = 6;
  s.pixels = Rows({{0x40, 0x50}, {0x12, 0x30}});
  return s;
}
// Keeps the palette and count of Spec8 and replaces only the compression and the pixel stream,
// whose codes are pairs of count and value, with a zero count as the escape.
BmpSpec SpecRle8() {
  BmpSpec s = Spec8();
  s.compression = 1;
  // Bottom row: runs of one 4, one 0 and one 5; end of line. Top row: three
  // absolute pixels 1, 2, 3 padded to a whole word; end of picture.
  s.pixels = {1, 4, 1, 0, 1, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1};
  return s;
}
// As SpecRle8, but counts are in pixels, not bytes: the absolute count 3 covers two data bytes
// with one half byte unused.
BmpSpec SpecRle4() {
  BmpSpec s = Spec4();
  s.compression = 2;
  // Bottom row: absolute 3 pixels 4 0 5 (two bytes, padded to a word);
  // top row: a run of 2 alternating 1, 2, then a run of one 3.
  s.pixels = {0, 3, 0x40, 0x50, 0, 0, 2, 0x12, 1, 0x33, 0, 1};
  return s;
}

// One row of the table of files that must decode, with the exact result as 0x00RRGGBB values.
struct ValidCase {
  std::string name;
  std::function<BmpSpec()> make;
  int width, height;
  std::vector<uint32_t> want;   // row-major, top row first
};

std::vector<ValidCase> ValidCases() {
  std::vector<ValidCase> v;
  v.push_back({"24-bit", Spec24, 3, 2, kPicture});
  v.push_back({"24-bit top-down", [] {
                 BmpSpec s = Spec24();
                 // Rows are now stored in reading order, while the expected height stays a
                 // positive 2: the sign tells only the direction.
                 s.height = -2;
                 s.pixels = Rows({Cat({Bgr(0xFF0000), Bgr(0x00FF00), Bgr(0x0000FF)}),
                                  Cat({Bgr(0xFFFFFF), Bgr(0x000000), Bgr(0x102030)})});
                 return s;
               }, 3, 2, kPicture});
  // The bytes added to the header stay zero, and Build moves the pixels from 54 to 14 + 108 = 122.
  // A reader that assumes a 40-byte header would take header bytes for pixels.
  v.push_back({"24-bit v4 header", [] { BmpSpec s = Spec24(); s.infoSize = 108; return s; }, 3, 2, kPicture});
  v.push_back({"24-bit v5 header", [] { BmpSpec s = Spec24(); s.infoSize = 124; return s; }, 3, 2, kPicture});
  v.push_back({"32-bit, alpha byte ignored", [] {
                 BmpSpec s;
                 s.bpp = 32;
                 // The fourth byte is deliberately not zero: if it leaked into the result, the
                 // comparison with kPicture would fail.
                 auto px = [](uint32_t c) { return Bytes{uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0x7F}; };
                 s.pixels = Cat({px(0xFFFFFF), px(0x000000), px(0x102030), px(0xFF0000), px(0x00FF00), px(0x0000FF)});
                 return s;
               }, 3, 2, kPicture});
  v.push_back({"32-bit bit fields", [] {
                 BmpSpec s;
                 s.bpp = 32;
                 s.compression = 3;
                 // These masks are the reverse of the usual 32-bit order, so a reader that ignored
                 // them would swap red and blue.
                 s.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};   // stored R, G, B in byte order
                 auto px = [](uint32_t c) { return Bytes{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0}; };
                 s.pixels = Cat({px(0xFFFFFF), px(0x000000), px(0x102030), px(0xFF0000), px(0x00FF00), px(0x0000FF)});
                 return s;
               }, 3, 2, kPicture});
  v.push_back({"16-bit 555", [] {
                 BmpSpec s;
                 s.bpp = 16;
                 // Five-bit channels are stretched to the full range: 16 becomes 132 (0x84), where
                 // a plain shift by three would give 128, and 31 becomes 255.
                 s.width = 2;
                 s.height = 1;
                 // 0x7C00 pure red; 0x0210: green 16 -> 132, blue 16 -> 132.
                 s.pixels = Rows({{0x00, 0x7C, 0x10, 0x02}});
                 return s;
               }, 2, 1, {0xFF0000, 0x008484}});
  v.push_back({"16-bit 565 bit fields", [] {
                 BmpSpec s;
                 s.bpp = 16;
                 s.compression = 3;
                 s.width = 2;
                 s.height = 1;
                 s.masks = {0xF800, 0x07E0, 0x001F};
                 // 0x07E0 full green; 0x0400: green 32 -> 130.
                 s.pixels = Rows({{0xE0, 0x07, 0x00, 0x04}});
                 return s;
               }, 2, 1, {0x00FF00, 0x008200}});
  v.push_back({"16-bit bit fields in a v4 header", [] {
                 BmpSpec s;
                 // The masks lie within the header here and Build adds no room after it. The pixel
                 // 0xF81F has red and blue at 31 and green at 0, hence 0xFF00FF.
                 s.infoSize = 108;
                 s.bpp = 16;
                 s.compression = 3;
                 s.width = 1;
                 s.height = 1;
                 s.masks = {0xF800, 0x07E0, 0x001F};
                 s.pixels = Rows({{0x1F, 0xF8}});
                 return s;
               }, 1, 1, {0xFF00FF}});
  v.push_back({"8-bit", Spec8, 3, 2, kPicture});
  v.push_back({"8-bit, full 256 palette by count 0", [] {
                 BmpSpec s = Spec8();
                 s.clrUsed = 0;
                 // The six real entries keep their places and grey fills 6 to 255, so the same
                 // indices still give kPicture. The palette now takes 1024 bytes, which a count of
                 // 0 calls for.
                 s.palette.resize(256, 0x777777);
                 return s;
               }, 3, 2, kPicture});
  v.push_back({"8-bit index past the palette is black", [] {
                 BmpSpec s = Spec8();
                 // Index 200 is beyond the six entries. It replaces the pixel that is black in
                 // kPicture, so the expected picture need not change.
                 s.pixels = Rows({{4, 200, 5}, {1, 2, 3}});
                 return s;
               }, 3, 2, kPicture});
  v.push_back({"4-bit", Spec4, 3, 2, kPicture});
  v.push_back({"1-bit", [] {
                 BmpSpec s;
                 s.bpp = 1;
                 s.width = 10;
                 s.height = 1;
                 s.palette = {0x000000, 0xFFFFFF};
                 s.clrUsed = 2;
                 // The highest bit is the leftmost pixel. Ten pixels need two bytes, and the low
                 // six bits of 0xC0 are not part of the picture.
                 s.pixels = Rows({{0xA5, 0xC0}});   // 1010 0101 11
                 return s;
               }, 10, 1, {0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}});
  v.push_back({"RLE8", SpecRle8, 3, 2, kPicture});
  v.push_back({"RLE4", SpecRle4, 3, 2, kPicture});
  v.push_back({"RLE8 delta leaves black", [] {
                 BmpSpec s = Spec8();
                 s.compression = 1;
                 // Skip two pixels and one row, then a run of one 5 at (2, top row).
                 s.pixels = {0, 2, 2, 1, 1, 5, 0, 1};
                 return s;
               }, 3, 2, {0, 0, 0x102030, 0, 0, 0}});
  // Runs that pass the row end are cut there, as common image tools write
  // rows whose width is not a multiple of 4 (padding encoded as pixels).
  v.push_back({"RLE8 rows padded to 4 pixels, as image tools write them", [] {
                 BmpSpec s = Spec8();
                 s.compression = 1;
                 // Bottom row: 4, 0, then a run of two 5s (the second is padding);
                 // top row: four absolute pixels 1, 2, 3 and a padding 0.
                 s.pixels = {1, 4, 1, 0, 2, 5, 0, 0, 0, 4, 1, 2, 3, 0, 0, 1};
                 return s;
               }, 3, 2, kPicture});
  v.push_back({"RLE8 run past the row is cut", [] {
                 BmpSpec s = SpecRle8();
                 // The row holds three pixels, so the fourth of the run is dropped and does not
                 // wrap into the top row, which stays black.
                 s.pixels = {4, 1, 0, 1};
                 return s;
               }, 3, 2, {0, 0, 0, 0xFF0000, 0xFF0000, 0xFF0000}});
  v.push_back({"RLE8 absolute past the row is cut, the next row goes on", [] {
                 BmpSpec s = SpecRle8();
                 // Five absolute pixels are read, plus one byte to complete the word, but only
                 // three are kept. The dropped ones must still be consumed, or 4, 5 would be taken
                 // for a code. After the end of line, a run of one 3 sets the top left pixel.
                 s.pixels = {0, 5, 1, 2, 3, 4, 5, 0, 0, 0, 1, 3, 0, 1};
                 return s;
               }, 3, 2, {0x0000FF, 0, 0, 0xFF0000, 0x00FF00, 0x0000FF}});
  v.push_back({"RLE8 run after a full row stays cut", [] {
                 BmpSpec s = SpecRle8();
                 // A full row does not move on by itself: the run of two 4s has no end-of-line
                 // code before it, so it is dropped.
                 s.pixels = {3, 2, 2, 4, 0, 1};
                 return s;
               }, 3, 2, {0, 0, 0, 0x00FF00, 0x00FF00, 0x00FF00}});
  v.push_back({"RLE4 run past the row is cut", [] {
                 BmpSpec s = SpecRle4();
                 // The two halves of 0x12 alternate as 1, 2, 1, 2, 1, and the first three are
                 // kept: red, green, red.
                 s.pixels = {5, 0x12, 0, 1};
                 return s;
               }, 3, 2, {0, 0, 0, 0xFF0000, 0x00FF00, 0xFF0000}});
  v.push_back({"OS/2 core header 8-bit", [] {
                 BmpSpec s = Spec8();
                 // This header has no colour count, so the 6 never reaches the file. The palette
                 // is the 18 bytes between offset 26 and the pixels at 44, so the reader must
                 // accept fewer than 256 entries.
                 s.infoSize = 12;
                 return s;
               }, 3, 2, kPicture});
  v.push_back({"OS/2 core header 24-bit", [] { BmpSpec s = Spec24(); s.infoSize = 12; return s; }, 3, 2, kPicture});
  return v;
}

TEST(DecodeBmp, ValidFilesOfEveryFormat) {
  for (const ValidCase& c : ValidCases()) {
    // Adds the case name to failure messages, since every case goes through the same lines.
    SCOPED_TRACE(c.name);
    Bytes file = Build(c.make());
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // A refused file ends the whole test, so later cases do not run. The checks below let the loop
    // go on.
    ASSERT_TRUE(DecodeBmp(file.data(), int64_t(file.size()), px, &w, &h));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(px, c.want);
  }
}

// Holds finished bytes, not a BmpSpec, because much of the damage is done to the file after Build.
struct BadCase {
  std::string name;
  std::function<Bytes()> make;
};

// Works on its own copy and returns it, so calls can be nested. The offsets passed in suit the
// 40-byte layout: 10 pixel offset, 14 header size, 18 width, 22 height, 30 compression, 46 colour
// count.
Bytes Patch32(Bytes b, size_t at, uint32_t v) {
  Put32(b, at, v);
  return b;
}
// keep must not exceed the size, or resize would lengthen the file with zeros.
Bytes Cut(Bytes b, size_t keep) {
  b.resize(keep);
  return b;
}

// Where a case patches a valid file, the rest of that file stays intact, so the refusal can be
// traced to the changed field.
std::vector<BadCase> BadCases() {
  std::vector<BadCase> v;
  v.push_back({"empty", [] { return Bytes{}; }});
  v.push_back({"just the magic", [] { return Bytes{'B', 'M'}; }});
  v.push_back({"wrong magic", [] { Bytes b = Build(Spec24()); b[0] = 'X'; return b; }});
  v.push_back({"header cut short", [] { return Cut(Build(Spec24()), 30); }});
  // The byte removed is padding of the last row, not colour: a row counts as present only with its
  // padding.
  v.push_back({"pixels cut short", [] { Bytes b = Build(Spec24()); return Cut(b, b.size() - 1); }});
  v.push_back({"palette cut short", [] { return Cut(Build(Spec8()), 14 + 40 + 10); }});
  v.push_back({"zero width", [] { return Patch32(Build(Spec24()), 18, 0); }});
  v.push_back({"zero height", [] { return Patch32(Build(Spec24()), 22, 0); }});
  v.push_back({"negative width", [] { return Patch32(Build(Spec24()), 18, uint32_t(-3)); }});
  v.push_back({"huge width", [] { return Patch32(Build(Spec24()), 18, 16385); }});
  v.push_back({"huge height", [] { return Patch32(Build(Spec24()), 22, 0x7FFFFFFF); }});
  // The lowest 32-bit integer has no positive counterpart, so negating it to get the row count
  // would overflow.
  v.push_back({"most negative height", [] { return Patch32(Build(Spec24()), 22, 0x80000000u); }});
  v.push_back({"too many pixels", [] {
                 Bytes b = Patch32(Build(Spec24()), 18, 16384);
                 return Patch32(b, 22, 16384);
               }});
  v.push_back({"bits per pixel 7", [] { Bytes b = Build(Spec24()); Put16(b, 28, 7); return b; }});
  v.push_back({"bits per pixel 0", [] { Bytes b = Build(Spec24()); Put16(b, 28, 0); return b; }});
  v.push_back({"unknown header size", [] { return Patch32(Build(Spec24()), 14, 41); }});
  v.push_back({"header size past the file", [] { return Patch32(Build(Spec24()), 14, 124); }});
  v.push_back({"unknown compression", [] { return Patch32(Build(Spec24()), 30, 4); }});
  v.push_back({"RLE8 on 24-bit", [] { return Patch32(Build(Spec24()), 30, 1); }});
  v.push_back({"bit fields on 8-bit", [] { return Patch32(Build(Spec8()), 30, 3); }});
  v.push_back({"palette count above 2^bpp", [] { return Patch32(Build(Spec8()), 46, 257); }});
  v.push_back({"palette count huge", [] { return Patch32(Build(Spec4()), 46, 0xFFFFFFFFu); }});
  // Zero calls for 256 entries, or 1024 bytes, and the whole file has 86.
  v.push_back({"palette count 0 means 256, not in the file", [] { return Patch32(Build(Spec8()), 46, 0); }});
  v.push_back({"pixel offset past the end", [] { Bytes b = Build(Spec24()); return Patch32(b, 10, uint32_t(b.size())); }});
  v.push_back({"pixel offset inside the header", [] { return Patch32(Build(Spec24()), 10, 20); }});
  // Adding the 24 bytes of pixels to this offset in 32 bits wraps round to 8, which would look
  // like a position inside the file.
  v.push_back({"pixel offset huge", [] { return Patch32(Build(Spec24()), 10, 0xFFFFFFF0u); }});
  v.push_back({"bit-field masks missing", [] {
                 BmpSpec s;
                 s.bpp = 32;
                 s.compression = 3;
                 s.width = 1;
                 s.height = 1;
                 Bytes b = Build(s);   // no masks, no pixels: 54 bytes
                 return b;
               }});
  v.push_back({"RLE8 rows past the picture", [] {
                 BmpSpec s = SpecRle8();
                 // Two end-of-line codes leave both rows behind, so the run of one would land in a
                 // third row.
                 s.pixels = {0, 0, 0, 0, 1, 1, 0, 1};
                 return Build(s);
               }});
  v.push_back({"RLE8 end-of-line past the picture", [] {
                 BmpSpec s = SpecRle8();
                 // Here no pixel is written outside: the third end-of-line code alone is enough
                 // for a refusal.
                 s.pixels = {0, 0, 0, 0, 0, 0, 0, 1};
                 return Build(s);
               }});
  v.push_back({"RLE8 delta out of the picture", [] {
                 BmpSpec s = SpecRle8();
                 s.pixels = {0, 2, 5, 0, 0, 1};
                 return Build(s);
               }});
  v.push_back({"RLE8 delta cut short", [] {
                 BmpSpec s = SpecRle8();
                 s.pixels = {0, 2, 1};
                 return Build(s);
               }});
  v.push_back({"RLE8 absolute cut short", [] {
                 BmpSpec s = SpecRle8();
                 s.pixels = {0, 3, 1, 2};
                 return Build(s);
               }});
  v.push_back({"RLE8 without end of picture", [] {
                 BmpSpec s = SpecRle8();
                 // Both rows are complete, yet the stream stops without the code 0, 1, so the file
                 // is still refused.
                 s.pixels = {3, 1, 0, 0, 3, 2};
                 return Build(s);
               }});
  v.push_back({"RLE picture far larger than its data", [] {
                 BmpSpec s = SpecRle8();
                 s.width = 16384;
                 s.height = 4096;
                 // The stream is well formed, as a picture may end at once. Only weighing 16384 *
                 // 4096 = 67108864 pixels against two bytes of data can refuse it.
                 s.pixels = {0, 1};
                 return Build(s);
               }});
  v.push_back({"core header without palette room", [] {
                 BmpSpec s = Spec8();
                 s.infoSize = 12;
                 s.palette.clear();
                 return Build(s);
               }});
  return v;
}

TEST(DecodeBmp, DamagedFilesAreRefused) {
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.name);
    Bytes file = c.make();
    // Starting values that no decode of these files would give, so a write to the sizes or a
    // resize of px before the refusal shows up below.
    std::vector<uint32_t> px = {1, 2, 3};
    int w = -7, h = -7;
    EXPECT_FALSE(DecodeBmp(file.data(), int64_t(file.size()), px, &w, &h));
    EXPECT_EQ(w, -7);   // outputs untouched on failure
    EXPECT_EQ(px.size(), 3u);
  }
}

TEST(DecodeBmp, EveryTruncationOfAValidFileIsSafe) {
  // Each prefix of each valid file either decodes or is refused; never a
  // read past the prefix (the sanitizer builds watch this).
  for (const ValidCase& c : ValidCases()) {
    Bytes file = Build(c.make());
    for (size_t n = 0; n < file.size(); ++n) {
      // Each prefix gets a vector of its own, so that its memory ends at n. Passing file.data()
      // with a smaller length would hide an overread, as the bytes beyond are still valid memory.
      Bytes part(file.begin(), file.begin() + long(n));
      std::vector<uint32_t> px;
      int w = 0, h = 0;
      if (DecodeBmp(part.data(), int64_t(part.size()), px, &w, &h)) {
        EXPECT_EQ(px.size(), size_t(w) * size_t(h));
      }
    }
  }
}

TEST(LoadImageFromMemory, MakesAnImageOfTheFile) {
  RendererStart(320, 240);
  Bytes file = Build(Spec8());
  int img = LoadImageFromMemory(file.data(), int(file.size()));
  ASSERT_GE(img, 0);
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(img, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  // Clears what was drawn before, so the pixels checked below come from this DrawImage.
  ClearDrawTarget();
  DrawImage(0, 0, img, 0);
  int bw = 0, bh = 0;
  const uint32_t* px = RendererBack(&bw, &bh);
  EXPECT_EQ(px[0], 0xFF0000u);
  // The back buffer is read as rows of bw pixels, so this is column 2 of row 1, the bottom right
  // pixel of the picture.
  EXPECT_EQ(px[bw + 2], 0x102030u);
  Bytes bad = Cut(file, 20);
  EXPECT_EQ(LoadImageFromMemory(bad.data(), int(bad.size())), -1);
  EXPECT_EQ(LoadImageFromMemory(nullptr, 10), -1);
  DeleteImage(img, 0);
}

TEST(LoadImageFile, ReadsGamePathsAndRefusesBadFiles) {
  ScratchDir dir;
  std::filesystem::create_directory("Image");
  Bytes good = Build(Spec24());
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before anything loads it. The names differ in case and separator from those asked for
  // below.
  std::ofstream("Image/Sheet.bmp", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), long(good.size()));
  Bytes bad = Cut(good, 40);
  std::ofstream("Image/broken.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), long(bad.size()));
  int img = LoadImageFile("image\\sheet.bmp", 0);
  ASSERT_GE(img, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetImageSize(img, &w, &h), 0);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(LoadImageFile("image\\broken.bmp", 0), -1);
  EXPECT_EQ(LoadImageFile("image\\missing.bmp", 0), -1);
  EXPECT_EQ(LoadImageFile("", 0), -1);
  DeleteImage(img, 0);
}

// Large pictures of one path, each written over the last and loaded after
// every image has been deleted, as a scene switch does: a new picture is
// built in the memory a released one leaves, so every pixel must come from
// the new file (the pixels an RLE delta skips stay black, not the old
// picture's), and a file changed on disk is never shown as it was.
BmpSpec Large(int bpp, int height) {
  // At a width of 256, rows of 8-bit (256 bytes) and 24-bit (768 bytes) pixels are multiples of
  // four, so callers fill pixels without padding.
  BmpSpec s;
  s.width = 256;
  s.height = height;
  s.bpp = bpp;
  return s;
}

BmpSpec LargePlain24(uint8_t seed) {
  BmpSpec s = Large(24, 256);
  s.pixels.resize(size_t(256) * 256 * 3);
  // The value wraps modulo 256. Seeds 0 and 1 differ in every byte, so anything left from the
  // other picture is noticed.
  for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = uint8_t(i * 7 + seed);
  return s;
}

BmpSpec LargeRle8WithSkips() {
  BmpSpec s = Large(8, 256);
  s.compression = 1;
  s.palette = {0x000000, 0x123456, 0xABCDEF};
  s.clrUsed = 3;
  // Row 0: 255 + 1 pixels; a delta skips to (16, 100); a short run; sixty
  // empty rows (data enough for the size); end.
  s.pixels = {255, 1, 1, 2, 0, 0, 0, 2, 16, 99, 8, 2};
  for (int i = 0; i < 60; ++i) s.pixels.insert(s.pixels.end(), {0, 0});
  s.pixels.insert(s.pixels.end(), {0, 1});
  return s;
}

BmpSpec LargePlain8(int height) {
  BmpSpec s = Large(8, height);
  s.palette = {0x0000FF, 0x00FF00};
  s.clrUsed = 2;
  s.pixels.resize(size_t(256) * size_t(height));
  // Three pixels of one colour, then three of the other. 256 is not a multiple of six, so the
  // pattern shifts from row to row and a misplaced row shows.
  for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = uint8_t((i / 3) & 1);
  return s;
}

TEST(LoadImageFile, EachLoadShowsTheFileAsItIsNow) {
  ScratchDir dir;
  std::filesystem::create_directory("image");
  RendererStart(320, 240);
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"white 24-bit", Build(LargePlain24(0))},
      {"RLE8 with skipped pixels", Build(LargeRle8WithSkips())},
      {"other 24-bit bytes", Build(LargePlain24(1))},
      {"same 24-bit bytes again", Build(LargePlain24(1))},
      {"taller 8-bit", Build(LargePlain8(512))},
      {"8-bit in a taller one's memory", Build(LargePlain8(256))},
      {"RLE8 in an 8-bit one's memory", Build(LargeRle8WithSkips())},
  };
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    // Must come before the next load, so that the memory of the last picture is free to be used
    // again.
    DeleteAllImages(0);
    std::ofstream("image/sheet.bmp", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), long(file.size()));
    std::vector<uint32_t> want;
    int w = 0, h = 0;
    // The expected pixels come from the same decoder, run on the bytes in memory. The test thus
    // judges the way from disk to image, and the format tables above judge the decoding.
    ASSERT_TRUE(DecodeBmp(file.data(), int64_t(file.size()), want, &w, &h));
    // A second picture of the same file, live beside the first.
    for (int copy = 0; copy < 2; ++copy) {
      const int img = LoadImageFile("image\\sheet.bmp", 0);
      ASSERT_GE(img, 0);
      ImageView v;
      ASSERT_TRUE(LookupImage(img, &v));
      ASSERT_EQ(v.width, w);
      ASSERT_EQ(v.height, h);
      // With a pitch equal to the width the rows follow each other without gaps, which the single
      // std::equal over the whole picture relies on.
      ASSERT_EQ(v.pitch, w);
      EXPECT_TRUE(std::equal(want.begin(), want.end(), v.pixels));
    }
  }
  DeleteAllImages(0);
}

}  // namespace
