// A full update and draw pass with every one of the 300 slots in use: the
// update dispatch, the depth sort of the draw-order list and every object's
// draw queued into the display list (the list is not executed here).
#include <benchmark/benchmark.h>

#include "actors/services.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/update_pass.h"

namespace {

void FillTable() {
  for (int n = 0; n < IMAGE_SET_COUNT; ++n) {
    ImageSet* set = ImageSetAt(n);
    for (int f = 0; f < 63; ++f) set->frames[f] = 1 + f;
    set->shadowHandle = 99;
    set->width = 256;
    set->height = 256;
    set->centreX = 128;
    set->centreY = 128;
    set->shadowHeight = 128;
  }
  // A play field's mix: enemies and scenery with shadows, bullets, blended
  // effects, flat sprites and a few multi-part figures.
  const int kinds[] = {OBJ_ENEMY_2,  OBJ_ENEMY_1,   OBJ_BULLET_1,      OBJ_BULLET_5,
                       OBJ_OBSTACLE_1, OBJ_DEBRIS,  OBJ_EXPLOSION,     OBJ_ITEM,
                       OBJ_FLAT_SPRITE_A, OBJ_BOSS01, OBJ_BOSS06_FIRST_FORM, OBJ_ENEMY_5};
  for (int slot = 0; slot < OBJECT_SLOT_COUNT; ++slot) {
    ObjectSlot& s = ResetObjectSlot(gObjectSlots[slot]);
    s.typeCode = kinds[slot % 12];
    s.imageSet = s.typeCode;
    s.x = 200 + (slot * 97) % 2200;
    s.y = 300 + (slot * 61) % 1500;
    s.z = 40 + (slot * 37) % 700;
    s.spriteAngle = slot % 360;
    s.hitShape = slot % 3 == 0 ? HIT_SHAPE_CIRCLE : HIT_SHAPE_BOX;
  }
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    gPlayerShots[i].shotType = 1;
    gPlayerShots[i].x = 1000 + 100 * i;
    gPlayerShots[i].y = 1200;
    gPlayerShots[i].z = 60 + 40 * i;
  }
}

void BM_UpdateAndDrawFullTable(benchmark::State& state) {
  gVanishX = 160;
  gHorizonY = 120;
  gShadowFactor = 0.9;
  gPlayerPlaneZ = 40;
  BuildDepthScaleTable();
  FillTable();
  int commands = 0;
  for (auto _ : state) {
    ClearDisplayList();
    UpdateObjects();
    SortOrderKeys(gDrawOrderList, gDrawOrderCount);
    DrawObjects();
    DrawPlayerShots();
    commands = gDrawCommandCount;
    benchmark::DoNotOptimize(gDrawCommands);
  }
  state.counters["commands"] = commands;
  state.counters["objects"] = OBJECT_SLOT_COUNT;
}
BENCHMARK(BM_UpdateAndDrawFullTable);

}  // namespace

BENCHMARK_MAIN();
