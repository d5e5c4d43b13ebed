// Graphics of stages 5 to 8: the boss stages 5, 7 and 8 (boss part, then
// with bossOnly 0 the stage part) and the bonus stage 6 (stage part only).
#include "graphics/scene_setup.h"
#include "graphics/services.h"
#include "platform/platform.h"

namespace {

// Cut rows: set, frame, x, y, w, h, count, stepX, stepY.
const int S = CUT_SHADOW;

const char* const kCircle1w = "image\\QV_magiccircle1w.bmp";
const char* const kCircle2w = "image\\QV_magiccircle2w.bmp";

// The flying player's set, filled by the common graphics.
const int kFlyingPlayerSet = 34;

// ---------------------------------------------------------------- stage 5
const SetRow kStage05BossSets[] = {
    CentredSet(110), CentredSet(111), CentredSet(112), CentredSet(113), CentredSet(114),
    CentredSet(115), StripSet(118),   CentredSet(119), PictureSet(142, kCircle1w),
    CentredSet(143), TopLeftSet(144), CentredSet(145), CentredSet(146), CentredSet(191),
    CutInSet(195, "image\\QV_cutin_Ismenda.bmp"),
};
const CutRow kStage05BossCuts[] = {
    {110, 0, 403, 114, 54, 54, 1, 0, 0},
    {110, S, 458, 114, 54, 17, 1, 0, 0},
    {111, 0, 403, 4, 54, 54, 1, 0, 0},
    {111, S, 458, 114, 54, 17, 1, 0, 0},
    {112, 0, 403, 59, 54, 54, 1, 0, 0},
    {112, S, 458, 114, 54, 17, 1, 0, 0},
    {113, 0, 34, 828, 45, 45, 8, 48, 0},
    {113, 8, 418, 828, 21, 21, 4, 48, 0},
    {113, 12, 418, 876, 21, 21, 4, 48, 0},
    {113, S, 418, 780, 45, 22, 1, 0, 0},
    {114, 0, 34, 780, 45, 45, 8, 48, 0},
    {114, S, 418, 780, 45, 22, 1, 0, 0},
    {115, 0, 466, 757, 45, 45, 1, 0, 0},
    {115, S, 418, 780, 45, 22, 1, 0, 0},
    {118, 0, 4, 2, 161, 14, 2, 0, 1},  // strips [4][2], [4][3]
    {119, 0, 458, 4, 27, 27, 1, 0, 0},
    {143, 0, 286, 876, 54, 72, 4, 57, 0},
    {143, S, 418, 805, 54, 21, 1, 0, 0},
    {144, 0, 131, 876, 128, 147, 1, 0, 0},
    {144, S, 0, 1004, 128, 19, 1, 0, 0},
    {145, 0, 81, 876, 47, 33, 2, 0, 34},
    {145, S, 81, 978, 47, 15, 1, 0, 0},
    {146, 0, 418, 732, 45, 45, 2, -48, 0},
    {146, S, 418, 780, 45, 22, 1, 0, 0},
    {191, 0, 403, 114, 54, 54, 1, 0, 0},
    {191, 1, 458, 59, 54, 54, 1, 0, 0},
    {191, S, 458, 132, 54, 17, 1, 0, 0},
    {195, 0, 286, 876, 54, 72, 1, 0, 0},
};
const SetRow kStage05Sets[] = {
    BackdropSet(7),  BackdropSet(8),  BackdropSet(9),  TopLeftSet(101), TopLeftSet(102, 0, 5),
    TopLeftSet(105), TopLeftSet(107), CentredSet(120), CentredSet(123), CentredSet(124),
    CentredSet(125), CentredSet(126), CentredSet(134), TopLeftSet(147),
};
const CutRow kStage05Cuts[] = {
    {7, 0, 0, 0, 320, 240, 1, 0, 0},
    {8, 0, 0, 243, 512, 46, 1, 0, 0},
    {9, 0, 0, 292, 512, 40, 1, 0, 0},
    {101, 0, 296, 333, 71, 240, 1, 0, 0},
    {101, S, 368, 574, 71, 25, 1, 0, 0},
    {102, 0, 440, 333, 71, 240, 1, 0, 0},
    {102, S, 440, 574, 71, 25, 1, 0, 0},
    {105, 0, 447, 205, 65, 35, 1, 0, 0},
    {105, S, 447, 186, 65, 18, 1, 0, 0},
    {107, 0, 359, 333, 80, 97, 1, 0, 0},
    {107, S, 359, 431, 80, 14, 1, 0, 0},
    {120, 0, 166, 333, 84, 84, 3, 0, 85},
    {120, 3, 251, 436, 84, 84, 1, 0, 0},
    {120, S, 251, 521, 84, 16, 1, 0, 0},
    {123, 0, 0, 558, 82, 62, 2, 0, 63},
    {123, S, 0, 684, 82, 25, 1, 0, 0},
    {124, 0, 83, 558, 82, 77, 2, 0, 78},
    {124, S, 0, 684, 82, 25, 1, 0, 0},
    {125, 0, 0, 333, 109, 109, 1, 0, 0},
    {125, S, 0, 443, 109, 24, 1, 0, 0},
    {126, 0, 0, 468, 68, 77, 2, 69, 0},
    {126, 2, 166, 600, 68, 77, 2, 0, 78},
    {126, S, 166, 756, 68, 21, 1, 0, 0},
    {134, 0, 286, 951, 54, 72, 4, 57, 0},
    {134, S, 418, 805, 54, 21, 1, 0, 0},
    {147, 0, 359, 333, 80, 97, 1, 0, 0},
    {147, S, 359, 431, 80, 14, 1, 0, 0},
};

// ---------------------------------------------------------------- stage 6
// Set 38 sits between these two groups; it shares handles with set 34.
const SetRow kStage06SetsBefore[] = {BackdropSet(7), BackdropSet(8), BackdropSet(9), CentredSet(37)};
const CutRow kStage06CutsBefore[] = {
    {7, 0, 0, 0, 320, 240, 1, 0, 0},
    {8, 0, 0, 243, 512, 46, 1, 0, 0},
    {9, 0, 0, 292, 512, 40, 1, 0, 0},
    {37, 0, 0, 879, 122, 72, 4, 123, 0},
    {37, 4, 0, 952, 122, 72, 2, 123, 0},
    {37, S, 246, 952, 122, 23, 1, 0, 0},
};
const CutRow kStage06CarriedPlayerCut = {38, 1, 362, 446, 40, 68, 4, 0, 67};
const SetRow kStage06SetsAfter[] = {CentredSet(117), CentredSet(123)};
const CutRow kStage06CutsAfter[] = {
    {117, 0, 34, 828, 45, 45, 7, 48, 0},
    {117, S, 418, 780, 45, 22, 1, 0, 0},
    {123, 0, 0, 558, 82, 62, 2, 0, 63},
    {123, S, 0, 684, 82, 25, 1, 0, 0},
};

// ---------------------------------------------------------------- stage 7
const SetRow kStage07BossSets[] = {
    CentredSet(110), CentredSet(111), CentredSet(112), CentredSet(113), CentredSet(114),
    CentredSet(115), StripSet(118),   CentredSet(119), PictureSet(142, kCircle1w, kCircle2w, 1),
    CentredSet(148), CentredSet(152), CutInSet(195, "image\\QV_cutin_Corvel.bmp"),
};
const CutRow kStage07BossCuts[] = {
    {110, 0, 403, 114, 54, 54, 1, 0, 0},
    {110, S, 458, 114, 54, 17, 1, 0, 0},
    {111, 0, 403, 4, 54, 54, 1, 0, 0},
    {111, S, 458, 114, 54, 17, 1, 0, 0},
    {112, 0, 403, 59, 54, 54, 1, 0, 0},
    {112, S, 458, 114, 54, 17, 1, 0, 0},
    {113, 0, 34, 828, 45, 45, 8, 48, 0},
    {113, 8, 418, 828, 21, 21, 4, 48, 0},
    {113, 12, 418, 876, 21, 21, 4, 48, 0},
    {113, S, 418, 780, 45, 22, 1, 0, 0},
    {114, 0, 34, 780, 45, 45, 8, 48, 0},
    {114, S, 418, 780, 45, 22, 1, 0, 0},
    {115, 0, 466, 757, 45, 45, 1, 0, 0},
    {115, S, 418, 780, 45, 22, 1, 0, 0},
    {118, 0, 5, 2, 161, 14, 2, 0, 1},  // strips [5][2], [5][3]
    {119, 0, 458, 4, 27, 27, 1, 0, 0},
    {148, 0, 286, 876, 54, 72, 4, 57, 0},
    {148, S, 418, 805, 54, 21, 1, 0, 0},
    {152, 0, 286, 951, 45, 45, 4, 48, 0},
    {152, S, 418, 780, 45, 22, 1, 0, 0},
    {195, 0, 286, 876, 54, 72, 1, 0, 0},
};
const SetRow kStage07Sets[] = {
    BackdropSet(7),  BackdropSet(8),  BackdropSet(9),  TopLeftSet(101), TopLeftSet(102, 0, 5),
    TopLeftSet(105), CentredSet(123), CentredSet(124), CentredSet(126), CentredSet(149),
    CentredSet(150), TopLeftSet(151),
};
const CutRow kStage07Cuts[] = {
    {7, 0, 0, 0, 320, 240, 1, 0, 0},
    {8, 0, 0, 243, 512, 46, 1, 0, 0},
    {9, 0, 0, 292, 512, 40, 1, 0, 0},
    {101, 0, 331, 0, 71, 240, 1, 0, 0},
    {101, S, 403, 215, 71, 25, 1, 0, 0},
    {102, 0, 331, 0, 71, 240, 1, 0, 0},
    {102, S, 403, 215, 71, 25, 1, 0, 0},
    {105, 0, 458, 33, 54, 80, 1, 0, 0},
    {105, S, 458, 114, 54, 17, 1, 0, 0},
    {123, 0, 0, 558, 82, 62, 2, 0, 63},
    {123, S, 0, 684, 82, 25, 1, 0, 0},
    {124, 0, 83, 558, 82, 77, 2, 0, 78},
    {124, S, 0, 684, 82, 25, 1, 0, 0},
    {126, 0, 0, 468, 68, 77, 2, 69, 0},
    {126, 2, 166, 600, 68, 77, 2, 0, 78},
    {126, S, 166, 756, 68, 21, 1, 0, 0},
    // Five cells of different sizes: height from frame 0, width from the shadow.
    {149, 0, 167, 876, 116, 127, 1, 0, 0},
    {149, 1, 0, 876, 164, 144, 1, 0, 0},
    {149, 2, 209, 333, 161, 108, 1, 0, 0},
    {149, 3, 371, 333, 141, 162, 1, 0, 0},
    {149, 4, 273, 496, 239, 183, 1, 0, 0},
    {149, S, 273, 680, 239, 63, 1, 0, 0},
    {150, 0, 325, 442, 45, 40, 3, -46, 0},
    {150, S, 227, 483, 45, 24, 1, 0, 0},
    {151, 0, 458, 33, 54, 80, 1, 0, 0},
    {151, S, 458, 114, 54, 17, 1, 0, 0},
};

// ---------------------------------------------------------------- stage 8
const SetRow kStage08BossSets[] = {
    CentredSet(110), CentredSet(111), CentredSet(112), CentredSet(113), CentredSet(114),
    CentredSet(115), StripSet(118),   CentredSet(119), PictureSet(142, kCircle1w, kCircle2w, 1),
    CentredSet(153), CentredSet(172), CutInSet(195, "image\\QV_cutin_Hadrie.bmp"),
};
const CutRow kStage08BossCuts[] = {
    {110, 0, 403, 114, 54, 54, 1, 0, 0},
    {110, S, 458, 114, 54, 17, 1, 0, 0},
    {111, 0, 403, 4, 54, 54, 1, 0, 0},
    {111, S, 458, 114, 54, 17, 1, 0, 0},
    {112, 0, 403, 59, 54, 54, 1, 0, 0},
    {112, S, 458, 114, 54, 17, 1, 0, 0},
    {113, 0, 34, 828, 45, 45, 8, 48, 0},
    {113, 8, 418, 828, 21, 21, 4, 48, 0},
    {113, 12, 418, 876, 21, 21, 4, 48, 0},
    {113, S, 418, 780, 45, 22, 1, 0, 0},
    {114, 0, 34, 780, 45, 45, 8, 48, 0},
    {114, S, 418, 780, 45, 22, 1, 0, 0},
    {115, 0, 418, 828, 21, 21, 4, 24, 0},
    {115, 4, 418, 852, 21, 21, 4, 24, 0},
    {115, S, 490, 815, 21, 10, 1, 0, 0},
    {118, 0, 6, 2, 161, 14, 1, 0, 0},  // strips [6][2], [6][7], [6][3]
    {118, 1, 6, 7, 161, 14, 1, 0, 0},
    {118, 2, 6, 3, 161, 14, 1, 0, 0},
    {119, 0, 458, 4, 27, 27, 1, 0, 0},
    {153, 0, 286, 876, 54, 72, 4, 57, 0},
    {153, 4, 286, 951, 54, 72, 1, 0, 0},
    {153, 5, 1, 923, 54, 100, 1, 0, 0},
    {153, 6, 58, 949, 54, 74, 1, 0, 0},
    {153, 7, 343, 951, 54, 72, 2, 57, 0},
    {153, 9, 172, 923, 54, 100, 1, 0, 0},
    {153, 10, 115, 949, 54, 74, 1, 0, 0},
    {153, 11, 457, 951, 54, 72, 1, 0, 0},
    {153, 12, 400, 335, 111, 72, 4, 0, 75},
    {153, 16, 286, 335, 111, 72, 4, 0, 75},
    {153, 60, 229, 951, 30, 31, 2, 0, 32},  // the two side parts
    {153, S, 418, 805, 54, 21, 1, 0, 0},
    {172, 0, 0, 436, 27, 27, 4, 28, 0},
    {195, 0, 400, 335, 111, 72, 1, 0, 0},
};
const SetRow kStage08Sets[] = {
    BackdropSet(7),  BackdropSet(8),  BackdropSet(9),  TopLeftSet(101), TopLeftSet(102, 0, 5),
    TopLeftSet(105), TopLeftSet(106), CentredSet(123), CentredSet(124), CentredSet(126),
    CentredSet(155),
};
const CutRow kStage08Cuts[] = {
    {7, 0, 0, 0, 320, 240, 1, 0, 0},
    {8, 0, 0, 243, 512, 46, 1, 0, 0},
    {9, 0, 0, 292, 512, 40, 1, 0, 0},
    {101, 0, 331, 0, 71, 240, 1, 0, 0},
    {101, S, 403, 215, 71, 25, 1, 0, 0},
    {102, 0, 331, 0, 71, 240, 1, 0, 0},
    {102, S, 403, 215, 71, 25, 1, 0, 0},
    {105, 0, 458, 33, 54, 80, 1, 0, 0},
    {105, S, 458, 114, 54, 17, 1, 0, 0},
    {106, 0, 458, 55, 54, 58, 1, 0, 0},
    {106, S, 458, 114, 54, 17, 1, 0, 0},
    {123, 0, 0, 558, 82, 62, 2, 0, 63},
    {123, S, 0, 684, 82, 25, 1, 0, 0},
    {124, 0, 83, 558, 82, 77, 2, 0, 78},
    {124, S, 0, 684, 82, 25, 1, 0, 0},
    {126, 0, 0, 468, 68, 77, 2, 69, 0},
    {126, 2, 166, 600, 68, 77, 2, 0, 78},
    {126, S, 166, 756, 68, 21, 1, 0, 0},
    {155, 0, 286, 635, 72, 72, 3, 75, 0},
    {155, S, 403, 215, 72, 25, 1, 0, 0},
};

// Set 38, the carried player: frame 0 and the shadow are set 34's handles;
// frames 1-4 are stage cells; the height is measured on frame 4, the width
// and shadow height on the shared shadow.
void FillCarriedPlayerSet(int sheet) {
  ImageSet* carried = ImageSetAt(38);
  const ImageSet& flying = ImageSetFor(kFlyingPlayerSet);
  if (carried == nullptr) return;
  carried->frames[0] = flying.frames[24];
  CutRun(*carried, kStage06CarriedPlayerCut, sheet);
  carried->shadowHandle = flying.shadowHandle;
  MeasureImageSet(*carried, 4, true, SHAPE_CENTRED, RADIUS_HALF_WIDTH, 0);
}

}  // namespace

void SetUpStage05Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE05.bmp", bossOnly, kStage05BossSets, kStage05BossCuts,
                  kStage05Sets, kStage05Cuts);
}

void SetUpStage06Graphics(int bossOnly) {
  int sheet = LoadImageFile("image\\QV_STAGE06.bmp", 0);
  if (bossOnly != 0) return;
  FillImageSets(sheet, kStage06SetsBefore, kStage06CutsBefore);
  FillCarriedPlayerSet(sheet);
  FillImageSets(sheet, kStage06SetsAfter, kStage06CutsAfter);
}

void SetUpStage07Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE07.bmp", bossOnly, kStage07BossSets, kStage07BossCuts,
                  kStage07Sets, kStage07Cuts);
}

void SetUpStage08Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE08.bmp", bossOnly, kStage08BossSets, kStage08BossCuts,
                  kStage08Sets, kStage08Cuts);
}
