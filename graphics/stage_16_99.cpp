// The last graphics set-ups: boss 16's fight from stage 16's second sheet
// (a boss part only), stage 17 with its two bosses 17 and 15, the final stage
// and the ending roll. The final stage splits the other way round from the
// stage template: what every scene of it needs (backdrop, the player's
// vehicle and carried forms, the epilogue's picture) comes first and is
// always filled, the last boss's part only when asked for. The ending roll
// cuts its player frames and banner letters from a second handle of the
// common sheet. The groups shared with other stages live in shared_cuts.h.
#include "graphics/scene_setup.h"
#include "graphics/services.h"
#include "graphics/shared_cuts.h"
#include "platform/platform.h"

namespace {

// Cut rows: set, frame, x, y, w, h, count, stepX, stepY; Cell(set, frame, x,
// y, w, h) for a single cell.
const int S = CUT_SHADOW;
const char* const kCircle7 = "image\\QV_magiccircle7.bmp";

// ------------------------------------------------- stage 16's second sheet
// Sets 122 and 189 are cut from the same cells; frame 62 of set 188 is the
// fade spawner's picture, frames 4-61 stay as they were.
const SetRow kStage16SecondSetsA[] = {CentredSet(113)};
const CutRow kStage16SecondCutsA[] = {
    Cell(113, 0, 466, 757, 45, 45),
    Cell(113, 1, 370, 828, 45, 45),
    Cell(113, 2, 370, 734, 45, 45),
    Cell(113, 3, 370, 780, 45, 45),
    Cell(113, S, 418, 780, 45, 22),
};
const SetRow kStage16SecondSetsB[] = {StripSet(118)};
const CutRow kStage16SecondCutsB[] = {
    {118, 0, 15, 2, 161, 14, 3, 0, 1},  // strips [15][2], [15][3], [15][4]
};
const SetRow kStage16SecondSetsC[] = {CentredSet(122)};
const CutRow kStage16SecondCutsC[] = {
    {122, 0, 224, 750, 71, 92, 2, 72, 0},
    {122, 2, 224, 843, 71, 92, 2, 72, 0},
    Cell(122, S, 440, 574, 71, 25),
};
const SetRow kStage16SecondSetsD[] = {
    CentredSet(178), CentredSet(181), CentredSet(182), CentredSet(188), CentredSet(189),
    CutInSet(195, "image\\QV_cutin_Tamsk.bmp"),
};
const CutRow kStage16SecondCutsD[] = {
    Cell(178, 0, 196, 939, 78, 78),
    Cell(178, S, 275, 939, 78, 19),
    {181, 0, 0, 780, 54, 72, 4, 55, 0},
    {182, 0, 0, 853, 54, 72, 4, 55, 0},
    {182, 4, 0, 926, 54, 72, 3, 55, 0},
    Cell(182, S, 418, 805, 54, 21),
    {188, 0, 0, 558, 82, 62, 2, 0, 63},
    {188, 2, 83, 558, 82, 62, 2, 0, 63},
    Cell(188, 62, 166, 621, 82, 62),
    Cell(188, S, 0, 684, 82, 25),
    {189, 0, 224, 750, 71, 92, 2, 72, 0},
    {189, 2, 224, 843, 71, 92, 2, 72, 0},
    Cell(189, S, 440, 574, 71, 25),
    Cell(195, 0, 0, 853, 54, 72),
};
const SetGroup kStage16SecondGroups[] = {
    kBullet110To112Group,
    Group(kStage16SecondSetsA, kStage16SecondCutsA),
    kBullet114SmallLowShadowGroup,
    Group(kStage16SecondSetsB, kStage16SecondCutsB),
    kBoss119Group,
    Group(kStage16SecondSetsC, kStage16SecondCutsC),
    kRedCirclesGroup,
    Group(kStage16SecondSetsD, kStage16SecondCutsD),
};

// ---------------------------------------------------------------- stage 17
const SetRow kStage17BossSetsA[] = {CentredSet(110)};
const CutRow kStage17BossCutsA[] = {
    {110, 0, 403, 4, 54, 54, 2, 0, 110},
    Cell(110, S, 458, 114, 54, 17),
};
// Frames 1 and 3 of set 113 are two cuts of one cell; set 115 is 5 pixels
// shorter than its cells.
const SetRow kStage17BossSetsB[] = {CentredSet(113)};
const CutRow kStage17BossCutsB[] = {
    Cell(113, 0, 466, 757, 45, 45),
    Cell(113, 1, 370, 828, 45, 45),
    Cell(113, 2, 370, 734, 45, 45),
    Cell(113, 3, 370, 828, 45, 45),
    Cell(113, S, 418, 780, 45, 22),
};
// Set 120 is the first white circle over a 1x1 shadow; set 142 loads that
// picture once more. Frames 0-1 of set 118 are boss 15's titles, 2-4 boss
// 17's. The cut-in holds both bosses and is measured on boss 17's frame 1.
const SetRow kStage17BossSetsC[] = {
    TopLeftSet(115, 0, 5),
    StripSet(118),
};
const CutRow kStage17BossCutsC[] = {
    {115, 0, 440, 333, 71, 240, 2, -72, 0},
    Cell(115, S, 440, 574, 71, 25),
    {118, 0, 14, 2, 161, 14, 2, 0, 1},  // strips [14][2], [14][3]
    Cell(118, 2, 16, 5, 161, 14),  // [16][5]
    {118, 3, 16, 2, 161, 14, 2, 0, 1},  // [16][2], [16][3]
};
const SetRow kStage17BossSetsD[] = {ShadowHeightOnly(PictureSet(120, kCircle1w))};
const CutRow kStage17BossCutsD[] = {Cell(120, S, 0, 333, 1, 1)};
const SetRow kStage17BossSetsE[] = {
    CentredSet(175), CentredSet(178), CentredSet(183), CentredSet(184), CentredSet(185), CentredSet(186),
    CutInSet(195, "image\\QV_cutin_Velquine.bmp", "image\\QV_cutin_Ondrel.bmp", 1),
};
const CutRow kStage17BossCutsE[] = {
    Cell(175, 0, 1, 822, 194, 194),
    Cell(178, 0, 274, 780, 93, 93),
    Cell(178, 1, 367, 595, 93, 93),
    Cell(178, S, 274, 756, 93, 23),
    {183, 0, 196, 951, 78, 72, 4, 79, 0},
    Cell(183, S, 385, 756, 78, 23),
    {184, 0, 286, 876, 54, 72, 4, 57, 0},
    Cell(184, S, 418, 805, 54, 21),
    {185, 0, 370, 733, 21, 21, 6, 24, 0},
    {185, 6, 370, 711, 21, 21, 6, 24, 0},
    {185, 12, 370, 689, 21, 21, 6, 24, 0},
    Cell(185, S, 490, 816, 21, 11),
    Cell(186, 0, 235, 624, 131, 131),
    Cell(195, 0, 196, 951, 78, 72),  // boss 15's first frame
    Cell(195, 1, 286, 876, 54, 72),  // boss 17's first frame
};
const SetGroup kStage17BossGroups[] = {
    Group(kStage17BossSetsA, kStage17BossCutsA),
    kBullet111To112Group,
    Group(kStage17BossSetsB, kStage17BossCutsB),
    kBullet114SmallLowShadowGroup,
    Group(kStage17BossSetsC, kStage17BossCutsC),
    kBoss119Group,
    Group(kStage17BossSetsD, kStage17BossCutsD),
    kWhiteCirclesGroup,
    Group(kStage17BossSetsE, kStage17BossCutsE),
};

// Sets 102, 103 and 104 are 5 pixels shorter than their cells; 102 takes its
// width from a narrower shadow, 104 keeps its frame's width over a 1x1
// shadow. Frames 2 and 3 of set 122 repeat frame 0's cell.
const SetRow kStage17SetsA[] = {
    TopLeftSet(101),  TopLeftSet(102, 0, 5), TopLeftSet(103, 0, 5), ShadowHeightOnly(TopLeftSet(104, 0, 5)),
    TopLeftSet(105),  TopLeftSet(106),       CentredSet(122),
};
const CutRow kStage17CutsA[] = {
    Cell(101, 0, 439, 333, 73, 240),
    Cell(101, S, 235, 593, 73, 20),
    Cell(102, 0, 321, 0, 81, 242),
    Cell(102, S, 440, 574, 71, 25),
    Cell(103, 0, 461, 333, 51, 332),
    Cell(103, S, 461, 666, 51, 22),
    Cell(104, 0, 166, 541, 293, 51),
    Cell(104, S, 166, 541, 1, 1),
    Cell(105, 0, 458, 132, 54, 36),
    Cell(105, S, 458, 114, 54, 17),
    Cell(106, 0, 458, 169, 54, 36),
    Cell(106, S, 458, 114, 54, 17),
    Cell(122, 0, 0, 468, 68, 77),
    Cell(122, 1, 69, 468, 68, 77),
    Cell(122, 2, 0, 468, 68, 77),
    Cell(122, 3, 0, 468, 68, 77),
    Cell(122, S, 440, 574, 71, 25),
};
const SetRow kStage17SetsB[] = {CentredSet(125)};
const CutRow kStage17CutsB[] = {
    Cell(125, 0, 103, 333, 109, 109),
    Cell(125, S, 103, 443, 109, 24),
};
const SetRow kStage17SetsC[] = {CentredSet(187)};
const CutRow kStage17CutsC[] = {
    {187, 0, 213, 333, 112, 103, 2, 113, 0},
    {187, 2, 213, 437, 112, 103, 2, 113, 0},
    Cell(187, S, 161, 778, 112, 30),
};
const SetGroup kStage17Groups[] = {
    kBackdropGroup, Group(kStage17SetsA, kStage17CutsA), kStage123Group,
    kStage124Group, Group(kStage17SetsB, kStage17CutsB), kStage126Group,
    Group(kStage17SetsC, kStage17CutsC),
};

// ------------------------------------------------------------ final stage
// Always filled: the backdrop, the vehicle, then (set 38 between these
// groups, sharing handles with set 34) the epilogue's picture on set 120.
const SetRow kStage18Sets49[] = {CentredSet(49)};
const CutRow kStage18Cuts49[] = {
    {49, 0, 513, 879, 122, 72, 4, 123, 0},
    {49, 4, 513, 952, 122, 72, 2, 123, 0},
    Cell(49, S, 759, 952, 122, 23),
};
const SetGroup kStage18GroupsBefore[] = {kBackdropGroup, Group(kStage18Sets49, kStage18Cuts49)};
const CutRow kStage18CarriedCut = {38, 1, 513, 604, 40, 68, 4, 0, 67};
const SetRow kStage18Sets120[] = {ShadowHeightOnly(CentredSet(120))};
const CutRow kStage18Cuts120[] = {
    Cell(120, 0, 832, 0, 152, 116),
    Cell(120, S, 832, 0, 1, 1),
};
const SetGroup kStage18GroupsAfter[] = {Group(kStage18Sets120, kStage18Cuts120)};

// The last boss's part: its own backdrop from the cells at x 512 first.
const CutRow kLastBossBackdropCuts[] = {
    Cell(7, 0, 512, 0, 320, 240),
    Cell(8, 0, 512, 243, 512, 46),
    Cell(9, 0, 512, 292, 512, 40),
};
const SetRow kLastBossSetsA[] = {ShadowHeightOnly(CentredSet(110))};
const CutRow kLastBossCutsA[] = {
    {110, 0, 418, 685, 21, 21, 4, 24, 0},
    Cell(110, S, 490, 816, 1, 1),
};
const SetRow kLastBossSetsB[] = {CentredSet(113)};
const CutRow kLastBossCutsB[] = {
    {113, 0, 34, 780, 45, 45, 6, 48, 0},
    {113, 6, 34, 828, 45, 45, 6, 48, 0},
    Cell(113, S, 418, 780, 45, 22),
};
// Set 115 is measured on its first circle and keeps its width over a 1x1
// shadow. Set 118's frames 0-5 are the last boss's titles; frame 10, cut
// after the strips are measured, is the title of its closing cut-in.
const SetRow kLastBossSetsC[] = {
    ShadowHeightOnly(PictureSet(115, kCircle1w, kCircle2w, 0)),
    StripSet(118),
};
const CutRow kLastBossCutsC[] = {
    Cell(115, S, 0, 333, 1, 1),
    {118, 0, 17, 2, 161, 14, 6, 0, 1},  // strips [17][2] to [17][7]
};
const SetRow kLastBossSetsD[] = {CutOnlySet(118)};
const CutRow kLastBossCutsD[] = {Cell(118, 10, 0, 682, 160, 13)};
// Frame 0 of the cut-in is the closing picture in every cut-in mode, frame 1
// the attacks' cut-in; the set is measured on frame 0.
const SetRow kLastBossSetsE[] = {
    PictureSet(142, kCircle1w, kCircle7, 1),
    CentredSet(190),
    CentredSet(191),
    CentredSet(192),
    ShadowHeightOnly(CentredSet(193)),
    CentredSet(194),
    FixedPictureCutInSet(195, "image\\QV_cutin_Odelle2.bmp", "image\\QV_cutin_Odelle.bmp"),
};
const CutRow kLastBossCutsE[] = {
    {190, 0, 286, 876, 54, 72, 4, 57, 0},
    {190, 4, 286, 951, 54, 72, 4, 57, 0},
    Cell(190, S, 418, 805, 54, 21),
    Cell(191, 0, 321, 334, 190, 190),
    Cell(191, S, 321, 525, 190, 38),
    {192, 0, 1, 876, 73, 73, 2, 74, 0},
    {192, 2, 1, 950, 73, 73, 2, 74, 0},
    Cell(192, S, 149, 1005, 73, 18),
    Cell(193, 0, 333, 0, 34, 240),
    Cell(193, 1, 368, 0, 34, 240),
    Cell(193, 2, 322, 564, 34, 240),
    Cell(193, 3, 357, 564, 34, 240),
    Cell(193, 4, 322, 564, 34, 240),
    Cell(193, 5, 368, 0, 34, 240),
    Cell(193, 6, 333, 0, 34, 240),
    Cell(193, S, 333, 0, 1, 1),
    {194, 0, 418, 709, 21, 21, 4, 24, 0},
    {194, 4, 418, 733, 21, 21, 4, 24, 0},
    Cell(194, S, 490, 816, 21, 11),
    Cell(195, 1, 513, 333, 320, 240),
};
const SetGroup kLastBossGroups[] = {
    Group(kBackdropSets, kLastBossBackdropCuts),
    Group(kLastBossSetsA, kLastBossCutsA),
    kBullet111To112Group,
    Group(kLastBossSetsB, kLastBossCutsB),
    kBullet114SmallLowShadowGroup,
    Group(kLastBossSetsC, kLastBossCutsC),
    Group(kLastBossSetsD, kLastBossCutsD),
    kBoss119Group,
    Group(kLastBossSetsE, kLastBossCutsE),
};

// ------------------------------------------------------------ ending roll
// From the second handle of the common sheet: the player's frames of set 34
// again, centred and measured on frame 47, and the banner letters, measured
// on the first 16x21 letter before the small 7x9 ones are cut.
const SetRow kEndingSets[] = {CentredSet(128, 47), CentredSet(196)};
const CutRow kEndingCuts[] = {
    {128, 0, 0, 441, 40, 68, 4, 0, 69},  // ten columns of four
    {128, 4, 41, 441, 40, 68, 4, 0, 69},
    {128, 8, 82, 441, 40, 68, 4, 0, 69},
    {128, 12, 123, 441, 40, 68, 4, 0, 69},
    {128, 16, 164, 441, 40, 68, 4, 0, 69},
    {128, 20, 205, 441, 40, 68, 4, 0, 69},
    {128, 24, 246, 441, 40, 68, 4, 0, 69},
    {128, 28, 287, 441, 40, 68, 4, 0, 69},
    {128, 32, 328, 441, 40, 68, 4, 0, 69},
    {128, 36, 369, 441, 40, 68, 4, 0, 69},
    {128, 40, 0, 717, 40, 68, 4, 41, 0},
    {128, 44, 246, 648, 40, 68, 4, 0, -69},
    Cell(128, S, 235, 796, 40, 16),
    {196, 0, 1, 794, 16, 21, 13, 18, 0},  // three rows of thirteen
    {196, 13, 1, 817, 16, 21, 13, 18, 0},
    {196, 26, 1, 840, 16, 21, 13, 18, 0},
    Cell(196, 39, 275, 794, 16, 21),
};
// The small letters: cells 11, 13, 15-19, 22-25, 28-30, 33, 46 and 47 of
// the 7x9 row at y 969.
const SetRow kEndingLateSets[] = {CutOnlySet(196)};
const CutRow kEndingLateCuts[] = {
    Cell(196, 40, 7 * 11, 969, 7, 9),
    Cell(196, 41, 7 * 13, 969, 7, 9),
    {196, 42, 7 * 15, 969, 7, 9, 5, 7, 0},
    {196, 47, 7 * 22, 969, 7, 9, 4, 7, 0},
    {196, 51, 7 * 28, 969, 7, 9, 3, 7, 0},
    Cell(196, 54, 7 * 33, 969, 7, 9),
    {196, 55, 7 * 46, 969, 7, 9, 2, 7, 0},
};
const SetGroup kEndingGroups[] = {
    Group(kEndingSets, kEndingCuts),
    Group(kEndingLateSets, kEndingLateCuts),
};

}  // namespace

void SetUpStage16SecondGraphics() {
  int sheet = LoadImageFile("image\\QV_STAGE16_2.bmp", 0);
  FillSetGroups(sheet, kStage16SecondGroups);
}

void SetUpStage17Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE17.bmp", bossOnly, kStage17BossGroups, kStage17Groups);
}

void SetUpStage18Graphics(int skipLastBoss) {
  int sheet = LoadImageFile("image\\QV_STAGE18.bmp", 0);
  FillSetGroups(sheet, kStage18GroupsBefore);
  FillCarriedPlayerSet(sheet, kStage18CarriedCut);
  FillSetGroups(sheet, kStage18GroupsAfter);
  if (skipLastBoss != 0) return;
  FillSetGroups(sheet, kLastBossGroups);
}

void SetUpStage99Graphics(int /*unused*/) {
  int sheet = LoadImageFile("image\\QV_STAGE99.bmp", 0);
  FillSetGroups(sheet, &kBackdropGroup, 1);
  int system = LoadImageFile("image\\QV_system.bmp", 0);
  FillSetGroups(system, kEndingGroups);
}
