// The image sets that stage 13 plays with, cut from its placeholder sheet
// with the cells and measures its graphics set-up will use (that set-up
// loads nothing yet): the backdrop (7, 8, 9), the vehicle (49), the carried
// figure (38, which shares frame 0 and the shadow with set 34), the posts
// (101), the items (117) and the platforms (171). Tests call it after the
// stage's scene is loaded. Header only.
#pragma once

#include "core/scene.h"
#include "graphics/scene_setup.h"
#include "platform/platform.h"

namespace bonus_sets {

inline void CutStage13Sets() {
  static const SetRow kSets[] = {
      BackdropSet(7),  BackdropSet(8),  BackdropSet(9),  CentredSet(49),
      TopLeftSet(101), CentredSet(117), TopLeftSet(171),
  };
  static const CutRow kCuts[] = {
      {7, 0, 0, 0, 320, 240, 1, 0, 0},     {8, 0, 0, 243, 512, 46, 1, 0, 0},
      {9, 0, 0, 292, 512, 40, 1, 0, 0},    {49, 0, 0, 879, 122, 72, 4, 123, 0},
      {49, 4, 0, 952, 122, 72, 2, 123, 0}, {49, CUT_SHADOW, 246, 952, 122, 23, 1, 0, 0},
      {101, 0, 322, 0, 46, 240, 4, 47, 0}, {101, CUT_SHADOW, 418, 780, 46, 22, 1, 0, 0},
      {117, 0, 34, 828, 45, 45, 7, 48, 0}, {117, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
      {171, 0, 0, 333, 320, 63, 4, 0, 64}, {171, CUT_SHADOW, 0, 589, 320, 39, 1, 0, 0},
  };
  const int sheet = LoadImageFile("image\\QV_STAGE13.bmp", 0);
  FillImageSets(sheet, kSets, kCuts);
  // The carried figure: frame 0 and the shadow are the flying player's.
  ImageSet& carried = *ImageSetAt(OBJ_PLAYER_CARRIED);
  const ImageSet& flying = ImageSetFor(OBJ_PLAYER_FLYING);
  carried.frames[0] = flying.frames[24];
  CutRun(carried, CutRow{38, 1, 362, 446, 40, 68, 4, 0, 67}, sheet);
  carried.shadowHandle = flying.shadowHandle;
  MeasureImageSet(carried, CentredSet(38, 4), true);
}

}  // namespace bonus_sets
