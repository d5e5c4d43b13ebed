// The floor renderer and the tile-map renderer.
#include "core/floor_render.h"

#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/scene.h"
#include "platform/platform.h"


TileCell gTileMap[TILE_MAP_SIZE][TILE_MAP_SIZE];
int gTileImages[TILE_FRAMES][TILE_GROUPS][TILES_PER_GROUP];
int gTileFrame = 0;
int gTilePeriod = 0;

namespace {

// Row 220 lies at the player's plane and rows shrink toward 0 with distance: with the plane at 40
// and plain scaling, depth 80 falls on about row 110.
inline int RowOfDepth(int z) {
  return RToInt(RMul(220.0, GetDepthScale(static_cast<double>(gPlayerPlaneZ), z)));
}

// Screen x of floor row i.
int FloorRowX(int i, int phaseX, int offsetX) {
  double along = RDiv(static_cast<double>(i * phaseX), 220.0);
  double vanish = RDiv(static_cast<double>((220 - i) * (gVanishX - 160)), 220.0);
  return RToInt(RAdd(RAdd(RSub(along, 96.0), vanish), static_cast<double>(offsetX)));
}

}  // namespace

// Walks from far to near in steps of 40, marking a stripe 20 deep each time, so marked and
// unmarked stripes alternate. With the plane at 40 and plain scaling, depths 100 to 81 mark rows
// from about 88 to 108. A moving phaseZ shifts the stripes along the floor.
void ComputeFloorBands(int phaseZ, int band[220]) {
  for (int i = 0; i < 220; ++i) band[i] = 0;
  int zA = gFarZ - phaseZ - 120;
  int zB = zA - 19;
  int marked = 0;
  while (zA > gPlayerPlaneZ) {
    int r1 = RowOfDepth(zA);
    int r2 = RowOfDepth(zB);
    if (r1 < 0) r1 = 0;
    // Nearer stripes would only fall further below the last row, so the walk can end here.
    if (r1 >= 220) break;
    if (r2 < 0) {
      zA -= 40;
      zB -= 40;
      continue;
    }
    if (r2 > 219) r2 = 219;
    for (int r = r1; r <= r2; ++r) band[r] = 1;
    zA -= 40;
    zB -= 40;
    if (++marked >= 10002) break;
  }
}

void RenderFloor(int phaseX, int horizonY, int phaseZ, int offsetX, int offsetY) {
  int band[220];
  ComputeFloorBands(phaseZ, band);
  SetDrawBrightness(gFloorColour[0], gFloorColour[1], gFloorColour[2]);
  for (int i = 0; i < 220; ++i) {
    int x = FloorRowX(i, phaseX, offsetX);
    // The 220 strips are spread over the space from the horizon to row 240: with horizonY 100,
    // strip 110 lands at 100 + 70 = 170.
    double down = RDiv(static_cast<double>(i * (240 - horizonY)), 220.0);
    int y = RToInt(RAdd(RAdd(static_cast<double>(horizonY), down), static_cast<double>(offsetY)));
    DrawImage(x, y, gFloorStrips[band[i]][i], 1);
  }
  // A negative gCeilingY means no ceiling. Otherwise the same strips and bands are drawn upside
  // down, from row h at the far end up toward row 0.
  if (gCeilingY >= 0) {
    int h = gCeilingY + 5;
    SetDrawBrightness(gCeilingColour[0], gCeilingColour[1], gCeilingColour[2]);
    for (int i = 0; i < 220; ++i) {
      int x = FloorRowX(i, phaseX, offsetX);
      double up = RDiv(static_cast<double>(i * h), 220.0);
      int y = RToInt(RAdd(RSub(static_cast<double>(h), up), static_cast<double>(offsetY)));
      DrawImage(x, y, gFloorStrips[band[i]][i], 1);
    }
  }
  // Brightness is shared drawing state; left unset, the floor or ceiling tint would colour the
  // images drawn next.
  SetDrawBrightness(255, 255, 255);
}

void RenderTileMap(int x, int y) {
  int a = (x + 1920) % 1920;
  int b = (y + 334) % 334;
  // Starting up to 7 pixels off the left and top edges gives smooth scrolling between tiles: a =
  // 13 starts at -5 with map column 1. Columns wrap at 240, whereas rows run on past the wrapped
  // start without wrapping.
  int firstColumn = -(a % 8);
  int firstRow = -(b % 8);
  int mapX = (a / 8 + 240) % 240;
  for (int sx = firstColumn; sx <= firstColumn + 328; sx += 8) {
    int mapY = b / 8;
    for (int sy = firstRow; sy <= firstRow + 248; sy += 8) {
      if (mapX >= 0 && mapX < TILE_MAP_SIZE && mapY >= 0 && mapY < TILE_MAP_SIZE) {
        const TileCell& cell = gTileMap[mapX][mapY];
        if (cell.group != 0 || cell.index != 0) {
          int f = gTileFrame;
          if (f >= 0 && f < TILE_FRAMES && cell.group >= 0 && cell.group < TILE_GROUPS &&
              cell.index >= 0 && cell.index < TILES_PER_GROUP) {
            DrawImage(sx, sy, gTileImages[f][cell.group][cell.index], 1);
          }
        }
      }
      ++mapY;
    }
    mapX = (mapX + 1) % 240;
  }
  // A period of 0 (or less) means the tiles do not animate.
  if (gTilePeriod > 0 && IsMultiple(gFrameCounter, gTilePeriod)) gTileFrame = (gTileFrame + 1) % 4;
}

void ClearTileMap() {
  for (auto& column : gTileMap) {
    for (TileCell& cell : column) cell = TileCell{0, 0};
  }
}

int DrawFloor(int slot) {
  const ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;
  QueueFloor(s->layer, s->x, s->y, s->z, 0);
  // The pair leaves the layer between them, s->layer + 2, at half blend and then restores the
  // plain mode.
  QueueBlendMode(s->layer + 1, 1, 128);
  QueueBlendMode(s->layer + 3, 0, 0);
  return 0;
}
