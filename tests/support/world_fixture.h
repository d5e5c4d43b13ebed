// Shared set-up and read-back helpers of the game's tests: an empty object
// table and display list, the field's projection, image sets and font sets
// filled with recognisable handles, object counts by type, the work tables,
// the angle tables, small WAV files and sound-handle helpers, player shots and
// the player's snapshot, base fixtures, and readers of the queued commands and
// glyphs. Header only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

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

// ---------------------------------------------------------------- object table
// The number of live objects of a type.
inline int CountOfType(int type) {
  int n = 0;
  for (const ObjectSlot& s : gObjectSlots) n += s.typeCode == type;
  return n;
}

// The number of live objects of a type in the state.
inline int CountOfTypeInState(int type, int state) {
  int n = 0;
  for (const ObjectSlot& s : gObjectSlots) n += s.typeCode == type && s.state == state;
  return n;
}

// The first slot holding an object of the type, or -1.
inline int FirstOfType(int type) {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gObjectSlots[i].typeCode == type) return i;
  }
  return -1;
}

// A new object of the type at (x, y, z), failing the test when the table
// had no room; its slot or -1.
inline int MakeObject(int type, int x, int y, int z) {
  const int slot = CreateObject(type, x, y, z);
  EXPECT_GE(slot, 0);
  return slot;
}

// One update pass over an empty draw order.
inline void UpdatePassFrame() {
  ClearDrawOrderList();
  UpdateObjects();
}

// Fills every free slot with an object of the given (harmless) type.
inline void FillFreeSlots(int type) {
  for (ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == 0) s.typeCode = type;
  }
}

// Every word of the boss work table and the stage work table set to -1.
inline void ClearWorkTables() {
  for (auto& row : gBossWork) {
    for (int& v : row) v = -1;
  }
  for (int& v : gStageWork) v = -1;
}

// ---------------------------------------------------------------- image sets
// Clears every image set.
inline void ClearImageSets() {
  for (int n = 0; n < IMAGE_SET_COUNT; ++n) *ImageSetAt(n) = ImageSet{};
}

// Gives an image set its width and height.
inline void SetSetSize(int set, int w, int h) {
  ImageSetAt(set)->width = w;
  ImageSetAt(set)->height = h;
}

// ---------------------------------------------------------------- angle tables
// The sine and cosine tables of whole degrees, built as the game builds them.
inline void BuildAngleTables() {
  const double kDegree = 0.017453292522222223;
  for (int i = 0; i < 180; ++i) gSinTable[i] = std::sin(RMul(static_cast<double>(i), kDegree));
  for (int i = 0; i < 180; ++i) gSinTable[i + 180] = -gSinTable[i];
  for (int i = 0; i < 360; ++i) gCosTable[i] = gSinTable[(i + 90) % 360];
}

// ---------------------------------------------------------------- sounds
// A short, silent 16-bit mono WAV (half a second at 22050 Hz), enough to
// tell whether an effect started.
inline std::vector<unsigned char> SilentMonoWav() { return PcmWav(1, 22050, std::vector<int>(22050, 0)); }

// A 16-bit stereo WAV of a square wave, frames long at 44100 Hz.
inline std::vector<unsigned char> SquareStereoWav(int frames) {
  std::vector<int> samples;
  for (int f = 0; f < frames; ++f) samples.insert(samples.end(), 2, ((f / 40) % 2) ? 9000 : -9000);
  return PcmWav(2, 44100, samples);
}

// A silent 16-bit stereo WAV, frames long at 44100 Hz.
inline std::vector<unsigned char> SilentStereoWav(int frames) {
  return PcmWav(2, 44100, std::vector<int>(static_cast<size_t>(frames) * 2, 0));
}

// Forgets every loaded sound effect.
inline void ClearSoundHandles() {
  for (int& h : gSoundHandles) h = -1;
}

// Stops every loaded sound effect.
inline void StopAllSounds() {
  for (int h : gSoundHandles) if (h >= 0) StopSoundHandle(h);
}

// Whether the sound effect of the index is playing.
inline bool SoundPlaying(int index) { return CheckSoundPlaying(gSoundHandles[index]) == 1; }

// ---------------------------------------------------------------- common worlds
// A flying player shot in record i (already past its first update), its box
// given by its image set.
inline PlayerShot& PlaceFlyingShot(int i, int x, int y, int z, int velZ, int damage = 1) {
  PlayerShot& s = gPlayerShots[i];
  ResetPlayerShot(s);
  s.shotType = 1;
  s.x = x;
  s.y = y;
  s.z = z;
  s.velZ = velZ;
  s.state = 1;
  s.damage = damage;
  return s;
}

// The player's last form as the enemies read it: a fresh slot of the type at
// (x, y, z).
inline void SetPlayerSnapshot(int type, int x, int y, int z) {
  gPlayerSnapshot = ObjectSlot{};
  gPlayerSnapshot.typeCode = type;
  gPlayerSnapshot.x = x;
  gPlayerSnapshot.y = y;
  gPlayerSnapshot.z = z;
}

// The tables the player's objects read, emptied: no objects, shots or draw
// order, the stage work and player control words cleared (control word 0
// -1: nobody has the input), stage 1, difficulty 1, no buttons down.
inline void ResetPlayerTables() {
  ClearObjectsExcept(-1);
  ClearPlayerShots();
  ClearDrawOrderList();
  for (int& v : gStageWork) v = -1;
  for (int& v : gPlayerControl) v = 0;
  gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  gStageNumber = 1;
  gDifficulty = 1;
  gPadBits = 0;
}

// The field as the flying objects' steps see it: an empty object table and
// draw order, the angle tables, empty image sets, no hit or pan, control word
// 0 at -1, the ground at 1920, the player's plane at 40, the far plane at
// 1000, a scroll of 6 and no player snapshot.
inline void ResetFlightWorld() {
  ClearObjectSlots();
  ClearDrawOrderList();
  BuildAngleTables();
  ClearImageSets();
  gHitState = 0;
  for (int& c : gPlayerControl) c = 0;
  gPlayerControl[CONTROL_LOCK_TARGET] = -1;
  gFieldBounds[3] = 1920;
  gPlayerPlaneZ = 40;
  gFarZ = 1000;
  gPanSpeedX = gPanSpeedY = 0;
  gScrollSpeedZ = 6;
  std::memset(&gPlayerSnapshot, 0, sizeof gPlayerSnapshot);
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

// WorldTest on the headless host with the start-up tables built and every
// image set empty: the base of the player's tests.
class PlayerWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    StartHeadlessPlatform();
    WorldTest::SetUp();
    InitStartupTables();
    ClearImageSets();
  }
};

}  // namespace world_fixture
