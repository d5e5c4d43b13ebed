// The image-set groups that several stage sheets share: the same set filled
// from the same cells, in each stage that lists the group. A stage's set-up
// names these groups in its boss and stage parts between its own groups.
// Cut rows: set, frame, x, y, w, h, count, stepX, stepY.
#pragma once

#include "graphics/scene_setup.h"

// ------------------------------------------------------------------ backdrops
// The three backdrops (every stage).
inline constexpr SetRow kBackdropSets[] = {BackdropSet(7), BackdropSet(8), BackdropSet(9)};
inline constexpr CutRow kBackdropCuts[] = {
    {7, 0, 0, 0, 320, 240, 1, 0, 0},
    {8, 0, 0, 243, 512, 46, 1, 0, 0},
    {9, 0, 0, 292, 512, 40, 1, 0, 0},
};
inline constexpr SetGroup kBackdropGroup = Group(kBackdropSets, kBackdropCuts);

// ------------------------------------------------------------------ boss part
// Boss bullet sets 110-112 (stages 3, 4, 5, 7 to 12, 14, 15, 16).
inline constexpr SetRow kBullet110To112Sets[] = {CentredSet(110), CentredSet(111), CentredSet(112)};
inline constexpr CutRow kBullet110To112Cuts[] = {
    {110, 0, 403, 114, 54, 54, 1, 0, 0},
    {110, CUT_SHADOW, 458, 114, 54, 17, 1, 0, 0},
    {111, 0, 403, 4, 54, 54, 1, 0, 0},
    {111, CUT_SHADOW, 458, 114, 54, 17, 1, 0, 0},
    {112, 0, 403, 59, 54, 54, 1, 0, 0},
    {112, CUT_SHADOW, 458, 114, 54, 17, 1, 0, 0},
};
inline constexpr SetGroup kBullet110To112Group = Group(kBullet110To112Sets, kBullet110To112Cuts);

// Boss bullet sets 113-114 with their shadow on the sheet's left edge
// (stages 2, 3).
inline constexpr SetRow kBullet113To114Sets[] = {CentredSet(113), CentredSet(114)};
inline constexpr CutRow kBullet113To114EdgeShadowCuts[] = {
    {113, 0, 34, 828, 45, 45, 8, 48, 0},
    {113, 8, 418, 828, 21, 21, 4, 48, 0},
    {113, 12, 418, 876, 21, 21, 4, 48, 0},
    {113, CUT_SHADOW, 0, 876, 45, 22, 1, 0, 0},
    {114, 0, 34, 780, 45, 45, 8, 48, 0},
    {114, CUT_SHADOW, 0, 876, 45, 22, 1, 0, 0},
};
inline constexpr SetGroup kBullet113To114EdgeShadowGroup =
    Group(kBullet113To114Sets, kBullet113To114EdgeShadowCuts);

// Boss bullet set 113 in two sizes, 16 frames, shadow at (418, 780)
// (stages 4, 5, 7, 8, 11, 12, 14, 15, 16).
inline constexpr SetRow kBullet113Sets[] = {CentredSet(113)};
inline constexpr CutRow kBullet113Cuts[] = {
    {113, 0, 34, 828, 45, 45, 8, 48, 0},
    {113, 8, 418, 828, 21, 21, 4, 48, 0},
    {113, 12, 418, 876, 21, 21, 4, 48, 0},
    {113, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
};
inline constexpr SetGroup kBullet113Group = Group(kBullet113Sets, kBullet113Cuts);

// Boss bullet set 113 in eight large frames of row 780 (stages 9, 10).
inline constexpr CutRow kBullet113LargeCuts[] = {
    {113, 0, 34, 780, 45, 45, 8, 48, 0},
    {113, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
};
inline constexpr SetGroup kBullet113LargeGroup = Group(kBullet113Sets, kBullet113LargeCuts);

// Boss bullet set 114 in eight large frames (stages 4, 5, 7, 8, 11, 14).
inline constexpr SetRow kBullet114Sets[] = {CentredSet(114)};
inline constexpr CutRow kBullet114Cuts[] = {
    {114, 0, 34, 780, 45, 45, 8, 48, 0},
    {114, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
};
inline constexpr SetGroup kBullet114Group = Group(kBullet114Sets, kBullet114Cuts);

// Boss bullet set 114 in eight small frames (stages 9, 10, 12).
inline constexpr CutRow kBullet114SmallCuts[] = {
    {114, 0, 418, 828, 21, 21, 4, 24, 0},
    {114, 4, 418, 852, 21, 21, 4, 24, 0},
    {114, CUT_SHADOW, 490, 815, 21, 10, 1, 0, 0},
};
inline constexpr SetGroup kBullet114SmallGroup = Group(kBullet114Sets, kBullet114SmallCuts);

// The same small frames over a shadow a pixel lower and taller (stages 16,
// 16's second sheet, 17, 18).
inline constexpr CutRow kBullet114SmallLowShadowCuts[] = {
    {114, 0, 418, 828, 21, 21, 4, 24, 0},
    {114, 4, 418, 852, 21, 21, 4, 24, 0},
    {114, CUT_SHADOW, 490, 816, 21, 11, 1, 0, 0},
};
inline constexpr SetGroup kBullet114SmallLowShadowGroup = Group(kBullet114Sets, kBullet114SmallLowShadowCuts);

// Boss bullet sets 111-112 alone, as in the 110-112 group (stages 17, 18).
inline constexpr SetRow kBullet111To112Sets[] = {CentredSet(111), CentredSet(112)};
inline constexpr SetGroup kBullet111To112Group = {kBullet111To112Sets, 2, kBullet110To112Cuts + 2, 4};

// Boss bullet set 115 (stages 4, 5, 7).
inline constexpr SetRow kBullet115Sets[] = {CentredSet(115)};
inline constexpr CutRow kBullet115Cuts[] = {
    {115, 0, 466, 757, 45, 45, 1, 0, 0},
    {115, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
};
inline constexpr SetGroup kBullet115Group = Group(kBullet115Sets, kBullet115Cuts);

// Boss bullet set 115 on the small cells of set 114 (stages 8, 9, 10, 14, 15).
inline constexpr CutRow kBullet115SmallCuts[] = {
    {115, 0, 418, 828, 21, 21, 4, 24, 0},
    {115, 4, 418, 852, 21, 21, 4, 24, 0},
    {115, CUT_SHADOW, 490, 815, 21, 10, 1, 0, 0},
};
inline constexpr SetGroup kBullet115SmallGroup = Group(kBullet115Sets, kBullet115SmallCuts);

// Boss bullet set 115 in two cells far apart (stages 11, 12).
inline constexpr CutRow kBullet115PairCuts[] = {
    {115, 0, 458, 59, 54, 54, 1, 0, 0},
    {115, 1, 284, 716, 54, 54, 1, 0, 0},
    {115, CUT_SHADOW, 458, 114, 54, 17, 1, 0, 0},
};
inline constexpr SetGroup kBullet115PairGroup = Group(kBullet115Sets, kBullet115PairCuts);

// Boss set 119 (stages 2, 3, 4, 5, 7 to 12, 14, 15, 16).
inline constexpr SetRow kBoss119Sets[] = {CentredSet(119)};
inline constexpr CutRow kBoss119Cuts[] = {{119, 0, 458, 4, 27, 27, 1, 0, 0}};
inline constexpr SetGroup kBoss119Group = Group(kBoss119Sets, kBoss119Cuts);

// The two magic circles of set 142, measured on the second picture; no cells
// of the sheet.
inline constexpr const char* kCircle1w = "image\\QV_magiccircle1w.bmp";
inline constexpr const char* kCircle2w = "image\\QV_magiccircle2w.bmp";
inline constexpr const char* kCircle1p = "image\\QV_magiccircle1p.bmp";
inline constexpr const char* kCircle2p = "image\\QV_magiccircle2p.bmp";
inline constexpr const char* kCircle3w = "image\\QV_magiccircle3w.bmp";
inline constexpr const char* kCircle1r = "image\\QV_magiccircle1r.bmp";
inline constexpr const char* kCircle2r = "image\\QV_magiccircle2r.bmp";
// White circles (stages 7 to 10).
inline constexpr SetRow kWhiteCirclesSets[] = {PictureSet(142, kCircle1w, kCircle2w, 1)};
inline constexpr SetGroup kWhiteCirclesGroup = {kWhiteCirclesSets, 1, nullptr, 0};
// Pink circles (stages 11, 12).
inline constexpr SetRow kPinkCirclesSets[] = {PictureSet(142, kCircle1p, kCircle2p, 1)};
inline constexpr SetGroup kPinkCirclesGroup = {kPinkCirclesSets, 1, nullptr, 0};
// Red circles (stages 15, 16).
inline constexpr SetRow kRedCirclesSets[] = {PictureSet(142, kCircle1r, kCircle2r, 1)};
inline constexpr SetGroup kRedCirclesGroup = {kRedCirclesSets, 1, nullptr, 0};

// ----------------------------------------------------------------- stage part
// Frames 1-4 of the carried player's set 38 (stages 6, 13), filled by
// FillCarriedPlayerSet.
inline constexpr CutRow kCarriedPlayerCut = {38, 1, 362, 446, 40, 68, 4, 0, 67};

// Stage set 101, the narrow pillar (stages 9, 10, 11, 14).
inline constexpr SetRow kStage101Sets[] = {TopLeftSet(101)};
inline constexpr CutRow kStage101NarrowCuts[] = {
    {101, 0, 379, 0, 23, 240, 1, 0, 0},
    {101, CUT_SHADOW, 451, 215, 23, 9, 1, 0, 0},
};
inline constexpr SetGroup kStage101NarrowGroup = Group(kStage101Sets, kStage101NarrowCuts);

// Stage set 104, two blocks on a one-pixel shadow row (stages 9, 15).
inline constexpr SetRow kStage104Sets[] = {TopLeftSet(104)};
inline constexpr CutRow kStage104Cuts[] = {
    {104, 0, 395, 333, 116, 119, 2, 0, 121},
    {104, CUT_SHADOW, 278, 332, 116, 1, 1, 0, 0},
};
inline constexpr SetGroup kStage104Group = Group(kStage104Sets, kStage104Cuts);

// Stage set 105 (stages 1 to 5, 16).
inline constexpr SetRow kStage105Sets[] = {TopLeftSet(105)};
inline constexpr CutRow kStage105Cuts[] = {
    {105, 0, 447, 205, 65, 35, 1, 0, 0},
    {105, CUT_SHADOW, 447, 186, 65, 18, 1, 0, 0},
};
inline constexpr SetGroup kStage105Group = Group(kStage105Sets, kStage105Cuts);

// Stage set 105, the tall post (stages 7, 8, 9, 15).
inline constexpr CutRow kStage105TallCuts[] = {
    {105, 0, 458, 33, 54, 80, 1, 0, 0},
    {105, CUT_SHADOW, 458, 114, 54, 17, 1, 0, 0},
};
inline constexpr SetGroup kStage105TallGroup = Group(kStage105Sets, kStage105TallCuts);

// Stage set 106 (stages 2, 3, 4).
inline constexpr SetRow kStage106Sets[] = {TopLeftSet(106)};
inline constexpr CutRow kStage106Cuts[] = {
    {106, 0, 374, 333, 65, 35, 1, 0, 0},
    {106, CUT_SHADOW, 447, 186, 65, 18, 1, 0, 0},
};
inline constexpr SetGroup kStage106Group = Group(kStage106Sets, kStage106Cuts);

// Stage set 106, the block at (206, 333) (stages 9, 10).
inline constexpr CutRow kStage106BlockCuts[] = {
    {106, 0, 206, 333, 71, 65, 1, 0, 0},
    {106, CUT_SHADOW, 206, 433, 71, 20, 1, 0, 0},
};
inline constexpr SetGroup kStage106BlockGroup = Group(kStage106Sets, kStage106BlockCuts);

// Stage set 106, the flat block at (447, 187) (stages 11, 14).
inline constexpr CutRow kStage106FlatCuts[] = {
    {106, 0, 447, 187, 65, 34, 1, 0, 0},
    {106, CUT_SHADOW, 447, 222, 65, 18, 1, 0, 0},
};
inline constexpr SetGroup kStage106FlatGroup = Group(kStage106Sets, kStage106FlatCuts);

// Stage set 117, the items (stages 6, 13).
inline constexpr SetRow kStage117Sets[] = {CentredSet(117)};
inline constexpr CutRow kStage117Cuts[] = {
    {117, 0, 34, 828, 45, 45, 7, 48, 0},
    {117, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
};
inline constexpr SetGroup kStage117Group = Group(kStage117Sets, kStage117Cuts);

// Stage set 120 in four cells stacked (stages 3, 4).
inline constexpr SetRow kStage120Sets[] = {CentredSet(120)};
inline constexpr CutRow kStage120Cuts[] = {
    {120, 0, 322, 0, 71, 38, 4, 0, 41},
    {120, CUT_SHADOW, 322, 164, 71, 15, 1, 0, 0},
};
inline constexpr SetGroup kStage120Group = Group(kStage120Sets, kStage120Cuts);

// Stage set 120 in four wider cells stacked (stages 11, 12, 14).
inline constexpr CutRow kStage120WideCuts[] = {
    {120, 0, 321, 0, 81, 46, 4, 0, 47},
    {120, CUT_SHADOW, 322, 188, 81, 19, 1, 0, 0},
};
inline constexpr SetGroup kStage120WideGroup = Group(kStage120Sets, kStage120WideCuts);

// Stage set 122 (stages 2, 3, 4).
inline constexpr SetRow kStage122Sets[] = {CentredSet(122)};
inline constexpr CutRow kStage122Cuts[] = {
    {122, 0, 0, 492, 58, 63, 4, 60, 0},
    {122, CUT_SHADOW, 118, 473, 58, 16, 1, 0, 0},
};
inline constexpr SetGroup kStage122Group = Group(kStage122Sets, kStage122Cuts);

// Stage set 123 (stages 2 to 12, 14, 15, 16).
inline constexpr SetRow kStage123Sets[] = {CentredSet(123)};
inline constexpr CutRow kStage123Cuts[] = {
    {123, 0, 0, 558, 82, 62, 2, 0, 63},
    {123, CUT_SHADOW, 0, 684, 82, 25, 1, 0, 0},
};
inline constexpr SetGroup kStage123Group = Group(kStage123Sets, kStage123Cuts);

// Stage set 124 (stages 2, 3, 4, 5, 7, 8, 9, 15, 16).
inline constexpr SetRow kStage124Sets[] = {CentredSet(124)};
inline constexpr CutRow kStage124Cuts[] = {
    {124, 0, 83, 558, 82, 77, 2, 0, 78},
    {124, CUT_SHADOW, 0, 684, 82, 25, 1, 0, 0},
};
inline constexpr SetGroup kStage124Group = Group(kStage124Sets, kStage124Cuts);

// Stage set 124 with the fade spawner's picture in frame 62 alone; frames
// 2-61 keep what they held (stages 10, 11, 12, 14).
inline constexpr CutRow kStage124FadeCuts[] = {
    {124, 0, 83, 558, 82, 77, 2, 0, 78},
    {124, 62, 138, 480, 82, 77, 1, 0, 0},
    {124, CUT_SHADOW, 0, 684, 82, 25, 1, 0, 0},
};
inline constexpr SetGroup kStage124FadeGroup = Group(kStage124Sets, kStage124FadeCuts);

// Stage set 125 (stages 3, 4, 5, 16).
inline constexpr SetRow kStage125Sets[] = {CentredSet(125)};
inline constexpr CutRow kStage125Cuts[] = {
    {125, 0, 0, 333, 109, 109, 1, 0, 0},
    {125, CUT_SHADOW, 0, 443, 109, 24, 1, 0, 0},
};
inline constexpr SetGroup kStage125Group = Group(kStage125Sets, kStage125Cuts);

// Stage set 126 (stages 4, 5, 7, 8, 9, 10, 15, 16).
inline constexpr SetRow kStage126Sets[] = {CentredSet(126)};
inline constexpr CutRow kStage126Cuts[] = {
    {126, 0, 0, 468, 68, 77, 2, 69, 0},
    {126, 2, 166, 600, 68, 77, 2, 0, 78},
    {126, CUT_SHADOW, 166, 756, 68, 21, 1, 0, 0},
};
inline constexpr SetGroup kStage126Group = Group(kStage126Sets, kStage126Cuts);

// Stage set 126 in its two stacked cells only (stages 11, 12, 14).
inline constexpr CutRow kStage126PairCuts[] = {
    {126, 0, 166, 600, 68, 77, 2, 0, 78},
    {126, CUT_SHADOW, 166, 756, 68, 21, 1, 0, 0},
};
inline constexpr SetGroup kStage126PairGroup = Group(kStage126Sets, kStage126PairCuts);

// Stage set 127 (stages 11, 12, 14).
inline constexpr SetRow kStage127Sets[] = {CentredSet(127)};
inline constexpr CutRow kStage127Cuts[] = {
    {127, 0, 0, 438, 102, 92, 2, 103, 0},
    {127, CUT_SHADOW, 0, 531, 102, 26, 1, 0, 0},
};
inline constexpr SetGroup kStage127Group = Group(kStage127Sets, kStage127Cuts);

// Stage set 134 in eight cells (stages 3, 4, 16).
inline constexpr SetRow kStage134Sets[] = {CentredSet(134)};
inline constexpr CutRow kStage134Cuts[] = {
    {134, 0, 286, 602, 54, 72, 4, 57, 0},
    {134, 4, 286, 677, 54, 72, 4, 57, 0},
    {134, CUT_SHADOW, 229, 1002, 54, 21, 1, 0, 0},
};
inline constexpr SetGroup kStage134Group = Group(kStage134Sets, kStage134Cuts);

// Stage set 134 in eight cells at the sheet's left edge (stages 11, 14).
inline constexpr CutRow kStage134EdgeCuts[] = {
    {134, 0, 1, 876, 54, 72, 4, 57, 0},
    {134, 4, 1, 951, 54, 72, 4, 57, 0},
    {134, CUT_SHADOW, 418, 805, 54, 21, 1, 0, 0},
};
inline constexpr SetGroup kStage134EdgeGroup = Group(kStage134Sets, kStage134EdgeCuts);

// Stage set 134 in one row of four (stages 5, 10).
inline constexpr CutRow kStage134RowCuts[] = {
    {134, 0, 286, 951, 54, 72, 4, 57, 0},
    {134, CUT_SHADOW, 418, 805, 54, 21, 1, 0, 0},
};
inline constexpr SetGroup kStage134RowGroup = Group(kStage134Sets, kStage134RowCuts);

// Stage set 147, two tall blocks on a one-pixel shadow row (stages 10, 11, 14).
inline constexpr SetRow kStage147Sets[] = {TopLeftSet(147)};
inline constexpr CutRow kStage147Cuts[] = {
    {147, 0, 278, 369, 116, 205, 2, 117, 0},
    {147, CUT_SHADOW, 278, 332, 116, 1, 1, 0, 0},
};
inline constexpr SetGroup kStage147Group = Group(kStage147Sets, kStage147Cuts);

// Stage sets 101 and 102 of stages 7, 8 and 15: the same cells, 102 shorter.
inline constexpr SetRow kLateStageSideSets[] = {TopLeftSet(101), TopLeftSet(102, 0, 5)};
inline constexpr CutRow kLateStageSideCuts[] = {
    {101, 0, 331, 0, 71, 240, 1, 0, 0},
    {101, CUT_SHADOW, 403, 215, 71, 25, 1, 0, 0},
    {102, 0, 331, 0, 71, 240, 1, 0, 0},
    {102, CUT_SHADOW, 403, 215, 71, 25, 1, 0, 0},
};
inline constexpr SetGroup kLateStageSideGroup = Group(kLateStageSideSets, kLateStageSideCuts);

// The crawlers' spawner and the crawlers, sets 138 and 139 (stages 4, 16).
inline constexpr SetRow kCrawlerSets[] = {TopLeftSet(138), CentredSet(139)};
inline constexpr CutRow kCrawlerCuts[] = {
    {138, 0, 296, 574, 71, 25, 2, -72, 0},
    {138, CUT_SHADOW, 440, 574, 71, 25, 1, 0, 0},
    {139, 0, 152, 405, 71, 71, 2, 72, 0},
    {139, 2, 152, 405, 71, 71, 2, 72, 0},  // frames 2 and 3: new cuts of 0 and 1
    {139, 4, 152, 477, 71, 71, 2, 72, 0},
    {139, CUT_SHADOW, 440, 574, 71, 25, 1, 0, 0},
};
inline constexpr SetGroup kCrawlerGroup = Group(kCrawlerSets, kCrawlerCuts);
