// The BMP reader: 1, 4 and 8-bit palettized (plain, RLE4, RLE8), 16-bit
// (555 or bit fields), 24-bit and 32-bit (plain or bit fields); bottom-up and
// top-down; the core (12-byte), info (40), v2/v3 (52/56), v4 (108) and v5
// (124) headers. Every size, offset, palette and run is checked against the
// file; a damaged file gives false and never reads outside the data.
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/internal.h"

namespace {

constexpr int64_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t(64) << 20;

enum { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;   // largest value of the field

  void Set(uint32_t m) {
    mask = m;
    shift = 0;
    max = 0;
    if (m == 0) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;   // holes in a mask only make max larger; values are clamped
  }
  uint32_t Get(uint32_t v) const {
    if (max == 0) return 0;
    uint64_t x = (v & mask) >> shift;
    if (x > max) x = max;
    return uint32_t((x * 255 + max / 2) / max);
  }
};

struct Header {
  int64_t width = 0, height = 0;
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = BI_RGB;
  int64_t paletteOffset = 0;
  int64_t paletteCount = 0;
  int paletteEntrySize = 4;
  int64_t pixelOffset = 0;
  Channel r, g, b;
};

// Output row of file row n (file rows run bottom-up unless top-down).
int64_t OutRow(const Header& h, int64_t n) { return h.topDown ? n : h.height - 1 - n; }

bool ReadHeader(const uint8_t* d, int64_t size, Header* h) {
  if (size < 14 + 12) return false;
  if (d[0] != 'B' || d[1] != 'M') return false;
  h->pixelOffset = Le32(d + 10);
  uint32_t infoSize = Le32(d + 14);
  if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
    return false;
  if (int64_t(14) + infoSize > size) return false;
  const uint8_t* ih = d + 14;
  int64_t rawHeight;
  if (infoSize == 12) {
    h->width = Le16(ih + 4);
    rawHeight = int16_t(Le16(ih + 6));
    h->bpp = int(Le16(ih + 10));
    h->compression = BI_RGB;
    h->paletteEntrySize = 3;
  } else {
    h->width = int32_t(Le32(ih + 4));
    rawHeight = int32_t(Le32(ih + 8));
    h->bpp = int(Le16(ih + 14));
    h->compression = Le32(ih + 16);
    h->paletteEntrySize = 4;
  }
  if (h->width <= 0 || rawHeight == 0) return false;
  h->topDown = rawHeight < 0;
  h->height = rawHeight < 0 ? -rawHeight : rawHeight;
  if (h->width > kMaxSide || h->height > kMaxSide || h->width * h->height > kMaxPixels) return false;

  switch (h->bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  switch (h->compression) {
    case BI_RGB: break;
    case BI_RLE8: if (h->bpp != 8) return false; break;
    case BI_RLE4: if (h->bpp != 4) return false; break;
    case BI_BITFIELDS: case BI_ALPHABITFIELDS: if (h->bpp != 16 && h->bpp != 32) return false; break;
    default: return false;
  }

  int64_t after = 14 + int64_t(infoSize);   // first byte after the info header
  if (h->compression == BI_BITFIELDS || h->compression == BI_ALPHABITFIELDS) {
    // The masks sit inside the larger headers, or right after the 40-byte one.
    const uint8_t* m = ih + 40;
    if (infoSize == 40) {
      int64_t extra = h->compression == BI_ALPHABITFIELDS ? 16 : 12;
      if (after + extra > size) return false;
      after += extra;
    }
    h->r.Set(Le32(m));
    h->g.Set(Le32(m + 4));
    h->b.Set(Le32(m + 8));
  } else if (h->bpp == 16) {
    h->r.Set(0x7C00);
    h->g.Set(0x03E0);
    h->b.Set(0x001F);
  } else if (h->bpp == 32) {
    h->r.Set(0xFF0000);
    h->g.Set(0x00FF00);
    h->b.Set(0x0000FF);
  }

  if (h->bpp <= 8) {
    int64_t limit = int64_t(1) << h->bpp;
    int64_t used;
    if (infoSize == 12) {
      // The core header has no count: the entries fill the gap before the pixels.
      used = h->pixelOffset > after ? (h->pixelOffset - after) / 3 : 0;
      if (used > limit) used = limit;
      if (used == 0) return false;
    } else {
      used = int64_t(Le32(ih + 32));
      if (used > limit) return false;
      if (used == 0) used = limit;
    }
    h->paletteCount = used;
    h->paletteOffset = after;
    if (h->paletteOffset + h->paletteCount * h->paletteEntrySize > size) return false;
  }
  if (h->pixelOffset < 14 + int64_t(infoSize) || h->pixelOffset >= size) return false;
  int64_t available = size - h->pixelOffset;
  if (h->compression == BI_RLE8 || h->compression == BI_RLE4) {
    // Runs give at most 255 pixels for two bytes; a picture far larger than
    // its data could ever describe is refused before anything is allocated.
    if (h->width * h->height > available * 512) return false;
  } else {
    int64_t pitch = ((h->width * h->bpp + 31) / 32) * 4;
    if (pitch * h->height > available) return false;
  }
  return true;
}

void ReadPalette(const uint8_t* d, const Header& h, uint32_t pal[256]) {
  for (int i = 0; i < 256; ++i) pal[i] = 0;
  for (int64_t i = 0; i < h.paletteCount; ++i) {
    const uint8_t* e = d + h.paletteOffset + i * h.paletteEntrySize;
    pal[i] = (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | uint32_t(e[0]);
  }
}

bool DecodePlain(const uint8_t* d, int64_t size, const Header& h, const uint32_t pal[256],
                 std::vector<uint32_t>& out) {
  int64_t pitch = ((h.width * h.bpp + 31) / 32) * 4;
  if (pitch * h.height > size - h.pixelOffset) return false;   // checked with the header too
  for (int64_t n = 0; n < h.height; ++n) {
    const uint8_t* row = d + h.pixelOffset + n * pitch;
    uint32_t* o = out.data() + size_t(OutRow(h, n)) * size_t(h.width);
    const int64_t w = h.width;
    // One loop per depth: the depth is the same for every pixel.
    switch (h.bpp) {
      case 1:
        for (int64_t x = 0; x < w; ++x) o[x] = pal[(row[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        for (int64_t x = 0; x < w; ++x) o[x] = pal[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        break;
      case 8:
        for (int64_t x = 0; x < w; ++x) o[x] = pal[row[x]];
        break;
      case 16:
        for (int64_t x = 0; x < w; ++x) {
          uint32_t v = Le16(row + x * 2);
          o[x] = (h.r.Get(v) << 16) | (h.g.Get(v) << 8) | h.b.Get(v);
        }
        break;
      case 24:
        for (int64_t x = 0; x < w; ++x) {
          const uint8_t* p = row + x * 3;
          o[x] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
        }
        break;
      default:
        for (int64_t x = 0; x < w; ++x) {
          uint32_t v = Le32(row + x * 4);
          o[x] = (h.r.Get(v) << 16) | (h.g.Get(v) << 8) | h.b.Get(v);
        }
        break;
    }
  }
  return true;
}

// RLE8 and RLE4. Pixels a delta or an early line end skips stay black.
// A run that passes the end of its row is cut at the row end: common image
// tools encode a row's padding bytes as pixels whenever the width is not a
// multiple of 4. A run below the last row, a delta that leaves the picture
// and data that end before the end-of-picture mark are faults.
bool DecodeRle(const uint8_t* d, int64_t size, const Header& h, const uint32_t pal[256],
               std::vector<uint32_t>& out) {
  const bool four = h.compression == BI_RLE4;
  int64_t pos = h.pixelOffset;
  int64_t x = 0, n = 0;   // n counts file rows
  auto put = [&](uint32_t index) {   // pixels past the row end are dropped
    if (x >= h.width) return;
    out[size_t(OutRow(h, n)) * size_t(h.width) + size_t(x)] = pal[index & 0xFF];
    ++x;
  };
  for (;;) {
    if (pos + 2 > size) return false;
    uint32_t a = d[pos], b = d[pos + 1];
    pos += 2;
    if (a > 0) {
      // A run of a pixels.
      if (n >= h.height) return false;
      for (uint32_t i = 0; i < a; ++i) put(four ? ((i & 1) ? (b & 0xF) : (b >> 4)) : b);
      continue;
    }
    if (b == 0) {   // end of line
      x = 0;
      ++n;
      if (n > h.height) return false;
      continue;
    }
    if (b == 1) return true;   // end of picture
    if (b == 2) {   // delta
      if (pos + 2 > size) return false;
      int64_t dx = d[pos], dy = d[pos + 1];
      pos += 2;
      x += dx;
      n += dy;
      if (x > h.width || n > h.height) return false;
      continue;
    }
    // Absolute mode: b literal pixels, padded to a whole 16-bit word.
    int64_t bytes = four ? (b + 1) / 2 : b;
    int64_t padded = (bytes + 1) & ~int64_t(1);
    if (pos + padded > size) return false;
    if (n >= h.height) return false;
    for (uint32_t i = 0; i < b; ++i) {
      uint32_t v = four ? ((i & 1) ? (d[pos + i / 2] & 0xF) : (d[pos + i / 2] >> 4)) : d[pos + i];
      put(v);
    }
    pos += padded;
  }
}

// The pixels of one file row of a plain 8 or 24-bit picture, decoded as
// they are read: a picture's rows are appended to it in order, so its
// storage is never cleared first.
template <int Depth>
struct RowReader {
  using iterator_category = std::random_access_iterator_tag;
  using value_type = uint32_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const uint32_t*;
  using reference = uint32_t;

  const uint8_t* row;
  const uint32_t* pal;
  std::ptrdiff_t x;

  uint32_t operator*() const {
    if constexpr (Depth == 8) {
      return pal[row[x]];
    } else {
      const uint8_t* p = row + x * 3;
      return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
    }
  }
  uint32_t operator[](std::ptrdiff_t n) const { return *(*this + n); }
  RowReader& operator++() { ++x; return *this; }
  RowReader operator++(int) { RowReader r = *this; ++x; return r; }
  RowReader& operator--() { --x; return *this; }
  RowReader operator--(int) { RowReader r = *this; --x; return r; }
  RowReader& operator+=(std::ptrdiff_t n) { x += n; return *this; }
  RowReader& operator-=(std::ptrdiff_t n) { x -= n; return *this; }
  RowReader operator+(std::ptrdiff_t n) const { RowReader r = *this; r.x += n; return r; }
  RowReader operator-(std::ptrdiff_t n) const { RowReader r = *this; r.x -= n; return r; }
  std::ptrdiff_t operator-(const RowReader& o) const { return x - o.x; }
  bool operator==(const RowReader& o) const { return x == o.x; }
  bool operator!=(const RowReader& o) const { return x != o.x; }
  bool operator<(const RowReader& o) const { return x < o.x; }
  bool operator>(const RowReader& o) const { return x > o.x; }
  bool operator<=(const RowReader& o) const { return x <= o.x; }
  bool operator>=(const RowReader& o) const { return x >= o.x; }
};

template <int Depth>
bool DecodeRows(const uint8_t* d, int64_t size, const Header& h, const uint32_t pal[256], std::vector<uint32_t>& out) {
  int64_t pitch = ((h.width * Depth + 31) / 32) * 4;
  if (pitch * h.height > size - h.pixelOffset) return false;   // checked with the header too
  out.reserve(size_t(h.width) * size_t(h.height));
  for (int64_t r = 0; r < h.height; ++r) {
    const int64_t n = h.topDown ? r : h.height - 1 - r;   // the file row shown as row r
    const RowReader<Depth> first{d + h.pixelOffset + n * pitch, pal, 0};
    out.insert(out.end(), first, first + std::ptrdiff_t(h.width));
  }
  return true;
}

}  // namespace

bool BmpPictureSize(const uint8_t* data, int64_t size, int* width, int* height) {
  if (!data || size <= 0) return false;
  Header h;
  if (!ReadHeader(data, size, &h)) return false;
  if (width) *width = int(h.width);
  if (height) *height = int(h.height);
  return true;
}

bool DecodeBmp(const uint8_t* data, int64_t size, std::vector<uint32_t>& pixels, int* width, int* height) {
  return DecodeBmp(data, size, std::vector<uint32_t>(), pixels, width, height);
}

bool DecodeBmp(const uint8_t* data, int64_t size, std::vector<uint32_t>&& storage, std::vector<uint32_t>& pixels,
               int* width, int* height) {
  if (!data || size <= 0) return false;
  Header h;
  if (!ReadHeader(data, size, &h)) return false;
  uint32_t pal[256];
  ReadPalette(data, h, pal);
  // Every path below writes each pixel or starts from all black, so what the
  // storage held before never shows.
  std::vector<uint32_t> out = std::move(storage);
  out.clear();
  bool ok;
  if (h.compression == BI_RGB && (h.bpp == 8 || h.bpp == 24)) {
    ok = h.bpp == 8 ? DecodeRows<8>(data, size, h, pal, out) : DecodeRows<24>(data, size, h, pal, out);
  } else {
    out.assign(size_t(h.width) * size_t(h.height), 0u);
    ok = (h.compression == BI_RLE8 || h.compression == BI_RLE4) ? DecodeRle(data, size, h, pal, out)
                                                                : DecodePlain(data, size, h, pal, out);
  }
  if (!ok) return false;
  pixels = std::move(out);
  if (width) *width = int(h.width);
  if (height) *height = int(h.height);
  return true;
}
