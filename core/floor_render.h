// The floor renderer (the DRAW_FLOOR command) and the tile-map renderer.
#pragma once

#include "core/view.h"  // the colours, ceiling row and vanishing point it draws with

enum { TILE_MAP_SIZE = 800, TILE_GROUPS = 16, TILES_PER_GROUP = 36, TILE_FRAMES = 4 };
struct TileCell {
  signed char group;            // 0..15
  signed char index;            // 0..35; 0/0 = empty
};
extern TileCell gTileMap[TILE_MAP_SIZE][TILE_MAP_SIZE];
extern int gTileImages[TILE_FRAMES][TILE_GROUPS][TILES_PER_GROUP];
extern int gTileFrame;          // 0..3
extern int gTilePeriod;         // frames per animation step; 0 or less = no animation

// The draw function of OBJ_FLOOR.
int DrawFloor(int slot);
void RenderFloor(int phaseX, int horizonY, int phaseZ, int offsetX, int offsetY);
void RenderTileMap(int x, int y);
void ClearTileMap();
// Which strip set (0 or 1) each of the 220 floor rows uses for a depth phase.
void ComputeFloorBands(int phaseZ, int band[220]);
