// Shared set-up and read-back helpers of the tests of the update pass and
// the draw functions: an empty object table and display list, the field's
// projection, image sets and font sets filled with recognisable handles, and
// readers of the queued commands and glyphs. Header only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/scene.h"

namespace world_fixture {

// ---------------------------------------------------------------- set-up
// Frees every object slot.
inline void ClearObjectSlots() {
  for (ObjectSlot& s : gObjectSlots) ResetObjectSlot(s);
}

// The projection of the field: vanishing point at column 160 and row
// horizonY, the camera at the origin, the player's plane at depth 40 and the
// depth table built for it.
inline void SetUpProjection(int horizonY = 230, double shadowFactor = 0.1) {
  gVanishX = 160;
  gHorizonY = horizonY;
  gShadowFactor = shadowFactor;
  gCameraX = gCameraY = 0;
  gPlayerPlaneZ = 40;
  BuildDepthScaleTable();
}

// Sizes given to an image set (field units unless a test says otherwise).
struct SetMetrics {
  int width = 0;
  int height = 0;
  int centreX = 0;
  int centreY = 0;
  int shadowHeight = 0;
};

// Clears the set and gives frame f the handle firstFrame + f.
inline void FillImageSet(ImageSet& set, int firstFrame, int shadowHandle, const SetMetrics& m) {
  set = ImageSet{};
  for (int f = 0; f < 63; ++f) set.frames[f] = firstFrame + f;
  set.shadowHandle = shadowHandle;
  set.width = m.width;
  set.height = m.height;
  set.centreX = m.centreX;
  set.centreY = m.centreY;
  set.shadowHeight = m.shadowHeight;
}

// Every image set n: frame f has the handle n * 100 + f and (withShadow) the
// shadow image n * 100 + 99, so a queued handle tells set and frame apart.
inline void FillEveryImageSet(const SetMetrics& m, bool withShadow = true) {
  for (int n = 0; n < IMAGE_SET_COUNT; ++n) {
    FillImageSet(*ImageSetAt(n), n * 100, withShadow ? n * 100 + 99 : 0, m);
  }
}

// Glyph g of font set f gets the handle base + f * 100 + g.
inline void FillGlyphImages(int base) {
  for (int f = 0; f < GLYPH_FONT_SETS; ++f) {
    for (int g = 0; g < GLYPHS_PER_SET; ++g) gGlyphImages[f][g] = base + f * 100 + g;
  }
}

// A freshly reset slot holding a live object of the given type, its image
// set numbered by the type, at (x, y, z).
inline ObjectSlot& PlaceObject(int slot, int type, int x, int y, int z) {
  ObjectSlot& s = ResetObjectSlot(gObjectSlots[slot]);
  s.typeCode = type;
  s.imageSet = type;
  s.x = x;
  s.y = y;
  s.z = z;
  return s;
}

// ---------------------------------------------------------------- read-back
inline const DrawCommand& Cmd(int i) { return gDrawCommands[i]; }

// The number of queued commands of one kind.
inline int CountKind(int kind) {
  int n = 0;
  for (int i = 0; i < gDrawCommandCount; ++i) n += gDrawCommands[i].kind == kind;
  return n;
}

// A queued glyph image, told apart by the handles of FillGlyphImages.
struct Glyph {
  int layer, x, y, font, glyph;
};

// The glyph commands queued so far, for glyph handles made with FillGlyphImages (base).
inline std::vector<Glyph> QueuedGlyphs(int base) {
  std::vector<Glyph> out;
  for (int i = 0; i < gDrawCommandCount; ++i) {
    const DrawCommand& c = gDrawCommands[i];
    if (c.handle < base || c.handle >= base + GLYPH_FONT_SETS * 100) continue;
    out.push_back({c.layer, c.x, c.y, (c.handle - base) / 100, (c.handle - base) % 100});
  }
  return out;
}

// The glyphs on row y between minX and maxX, left to right, as digits
// (glyph d + 1 is the digit d). With digitsOnly, glyphs that are not digits
// are left out; otherwise every glyph is written the same way.
inline std::string DigitsInRow(const std::vector<Glyph>& glyphs, int y, int minX = -1000,
                               int maxX = 1000, bool digitsOnly = true) {
  std::vector<Glyph> row;
  for (const Glyph& g : glyphs) {
    if (g.y != y || g.x < minX || g.x > maxX) continue;
    if (digitsOnly && (g.glyph < 1 || g.glyph > 10)) continue;
    row.push_back(g);
  }
  std::sort(row.begin(), row.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
  std::string out;
  for (const Glyph& g : row) out += static_cast<char>('0' + g.glyph - 1);
  return out;
}

// Rows of glyphs in the order first met: y, first x, count and spacing.
struct GlyphRow {
  int y, firstX, count, spacing;
};
inline std::vector<GlyphRow> GlyphRows(const std::vector<Glyph>& glyphs) {
  std::vector<GlyphRow> rows;
  for (const Glyph& g : glyphs) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const GlyphRow& r) { return r.y == g.y; });
    if (it == rows.end()) {
      rows.push_back({g.y, g.x, 1, 0});
    } else {
      if (it->count == 1) it->spacing = g.x - it->firstX;
      it->firstX = std::min(it->firstX, g.x);
      ++it->count;
    }
  }
  return rows;
}

// An independent single-precision oracle of the projection v - (v - p) * d.
inline int FloatProject(int v, int p, float d) {
  const float r = static_cast<float>(v) - static_cast<float>(v - p) * d;
  return static_cast<int>(r);
}

// ---------------------------------------------------------------- base fixture
// An empty object table and display list and the field's projection
// (horizon row 230, shadow factor 0.1); tests add their own image sets.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearObjectSlots();
    ClearDisplayList();
    SetUpProjection();
  }
  static const DrawCommand& Cmd(int i) { return world_fixture::Cmd(i); }
  static int Count(int kind) { return CountKind(kind); }
};

}  // namespace world_fixture
