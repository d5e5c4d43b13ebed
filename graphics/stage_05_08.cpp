// Graphics of stages 5 to 8: the boss stages 5, 7 and 8 (boss part, then
// with bossOnly 0 the stage part) and the bonus stage 6 (stage part only).
#include "graphics/scene_setup.h"
#include "graphics/shared_cuts.h"
#include "graphics/services.h"
#include "platform/platform.h"

namespace {

// Cut rows: set, frame, x, y, w, h, count, stepX, stepY.
const int S = CUT_SHADOW;

// ---------------------------------------------------------------- stage 5
const SetRow kStage05BossSetsA[] = {StripSet(118)};
const CutRow kStage05BossCutsA[] = {
    {118, 0, 4, 2, 161, 14, 2, 0, 1},  // strips [4][2], [4][3]
};
const SetRow kStage05BossSetsB[] = {
    PictureSet(142, kCircle1w), CentredSet(143), TopLeftSet(144), CentredSet(145), CentredSet(146),
    CentredSet(191),            CutInSet(195, "image\\QV_cutin_Ismenda.bmp"),
};
// Set 142 has no row because it is a picture set and takes nothing from the sheet. Set 146 steps
// left, from x 418 to 370. Frame 0 of set 191 is the same cell as set 110, and set 195 reuses
// frame 0 of set 143, so those cells serve two sets each.
const CutRow kStage05BossCutsB[] = {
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
const SetGroup kStage05BossGroups[] = {
    kBullet110To112Group, kBullet113Group, kBullet114Group, kBullet115Group,
    Group(kStage05BossSetsA, kStage05BossCutsA), kBoss119Group,
    Group(kStage05BossSetsB, kStage05BossCutsB),
};

const SetRow kStage05SetsA[] = {TopLeftSet(101), TopLeftSet(102, 0, 5)};
// These are the rows of stage 4 except that set 102 has one frame here instead of two.
const CutRow kStage05CutsA[] = {
    {101, 0, 296, 333, 71, 240, 1, 0, 0},
    {101, S, 368, 574, 71, 25, 1, 0, 0},
    {102, 0, 440, 333, 71, 240, 1, 0, 0},
    {102, S, 440, 574, 71, 25, 1, 0, 0},
};
const SetRow kStage05SetsB[] = {TopLeftSet(107), CentredSet(120)};
// The four frames of set 120 need two rows: three are stacked at y 333, 418 and 503, while the
// fourth stands apart at (251, 436), directly above the shadow.
const CutRow kStage05CutsB[] = {
    {107, 0, 359, 333, 80, 97, 1, 0, 0},
    {107, S, 359, 431, 80, 14, 1, 0, 0},
    {120, 0, 166, 333, 84, 84, 3, 0, 85},
    {120, 3, 251, 436, 84, 84, 1, 0, 0},
    {120, S, 251, 521, 84, 16, 1, 0, 0},
};
const SetRow kStage05SetsC[] = {TopLeftSet(147)};
// Set 147 is cut from the same two cells as set 107. If the picture moves on the sheet, both pairs
// of rows must change together.
const CutRow kStage05CutsC[] = {
    {147, 0, 359, 333, 80, 97, 1, 0, 0},
    {147, S, 359, 431, 80, 14, 1, 0, 0},
};
// Set 134 gets only its four-frame row at y 951 here, because the row above it, at y 876, holds
// the frames of set 143.
const SetGroup kStage05Groups[] = {
    kBackdropGroup, Group(kStage05SetsA, kStage05CutsA),
    kStage105Group, Group(kStage05SetsB, kStage05CutsB),
    kStage123Group, kStage124Group,
    kStage125Group, kStage126Group,
    kStage134RowGroup, Group(kStage05SetsC, kStage05CutsC),
};

// ---------------------------------------------------------------- stage 6
// Set 38 sits between these two groups; it shares handles with set 34.
const SetRow kStage06Sets37[] = {CentredSet(37)};
// The second row stops after two cells: a third would start at x 2 * 123 = 246, where the shadow
// lies.
const CutRow kStage06Cuts37[] = {
    {37, 0, 0, 879, 122, 72, 4, 123, 0},
    {37, 4, 0, 952, 122, 72, 2, 123, 0},
    {37, S, 246, 952, 122, 23, 1, 0, 0},
};
// The list is cut in two because set 38 is not filled through a group but by FillCarriedPlayerSet,
// which has to run between them.
const SetGroup kStage06GroupsBefore[] = {kBackdropGroup, Group(kStage06Sets37, kStage06Cuts37)};
const SetGroup kStage06GroupsAfter[] = {kStage117Group, kStage123Group};

// ---------------------------------------------------------------- stage 7
const SetRow kStage07BossSetsA[] = {StripSet(118)};
const CutRow kStage07BossCutsA[] = {
    {118, 0, 5, 2, 161, 14, 2, 0, 1},  // strips [5][2], [5][3]
};
const SetRow kStage07BossSetsB[] = {
    CentredSet(148), CentredSet(152), CutInSet(195, "image\\QV_cutin_Corvel.bmp"),
};
const CutRow kStage07BossCutsB[] = {
    {148, 0, 286, 876, 54, 72, 4, 57, 0},
    {148, S, 418, 805, 54, 21, 1, 0, 0},
    {152, 0, 286, 951, 45, 45, 4, 48, 0},
    {152, S, 418, 780, 45, 22, 1, 0, 0},
    {195, 0, 286, 876, 54, 72, 1, 0, 0},
};
// The white-circles group carries a null cut list with count 0: its set 142 is made from two
// picture files, where stage 5 names just one.
const SetGroup kStage07BossGroups[] = {
    kBullet110To112Group, kBullet113Group, kBullet114Group, kBullet115Group,
    Group(kStage07BossSetsA, kStage07BossCutsA), kBoss119Group,
    kWhiteCirclesGroup, Group(kStage07BossSetsB, kStage07BossCutsB),
};

const SetRow kStage07SetsA[] = {CentredSet(149), CentredSet(150), TopLeftSet(151)};
// Set 149 ends up with a size that no single cell has: 127 high from frame 0 and 239 wide from the
// shadow, which is as wide as frame 4. Set 150 steps left through x 325, 279 and 233. Set 151
// repeats the cells of the tall post, set 105.
const CutRow kStage07CutsA[] = {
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
const SetGroup kStage07Groups[] = {
    kBackdropGroup, kLateStageSideGroup, kStage105TallGroup, kStage123Group,
    kStage124Group, kStage126Group,      Group(kStage07SetsA, kStage07CutsA),
};

// ---------------------------------------------------------------- stage 8
const SetRow kStage08BossSetsA[] = {StripSet(118)};
// The second indices run 2, 7, 3, which no single step can produce, so each strip has a row of its
// own with count 1.
const CutRow kStage08BossCutsA[] = {
    {118, 0, 6, 2, 161, 14, 1, 0, 0},  // strips [6][2], [6][7], [6][3]
    {118, 1, 6, 7, 161, 14, 1, 0, 0},
    {118, 2, 6, 3, 161, 14, 1, 0, 0},
};
const SetRow kStage08BossSetsB[] = {
    CentredSet(153), CentredSet(172), CutInSet(195, "image\\QV_cutin_Hadrie.bmp"),
};
// Frames 4-11 have three different heights but share a bottom edge: 951 + 72, 923 + 100 and 949 +
// 74 all give 1023. Frames 12-19 are two columns of wider cells, stepping 75 down from y 335.
// Frames 20-59 are not filled here. Set 195 takes the cell of frame 12, not frame 0, so its
// picture is 111 wide. Set 172 has no shadow row.
const CutRow kStage08BossCutsB[] = {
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
const SetGroup kStage08BossGroups[] = {
    kBullet110To112Group,
    kBullet113Group,
    kBullet114Group,
    kBullet115SmallGroup,
    Group(kStage08BossSetsA, kStage08BossCutsA),
    kBoss119Group,
    kWhiteCirclesGroup,
    Group(kStage08BossSetsB, kStage08BossCutsB),
};

const SetRow kStage08SetsA[] = {TopLeftSet(106)};
// This is the lower part of the tall post of set 105: it starts 22 rows further down, at y 55
// instead of 33, and ends on the same row, since 55 + 58 = 33 + 80. Both use one shadow.
const CutRow kStage08CutsA[] = {
    {106, 0, 458, 55, 54, 58, 1, 0, 0},
    {106, S, 458, 114, 54, 17, 1, 0, 0},
};
const SetRow kStage08SetsB[] = {CentredSet(155)};
// The shadow starts at the same corner as that of sets 101 and 102 but is cut 72 wide, one pixel
// more, to match the frames of set 155.
const CutRow kStage08CutsB[] = {
    {155, 0, 286, 635, 72, 72, 3, 75, 0},
    {155, S, 403, 215, 72, 25, 1, 0, 0},
};
const SetGroup kStage08Groups[] = {
    kBackdropGroup, kLateStageSideGroup, kStage105TallGroup, Group(kStage08SetsA, kStage08CutsA), kStage123Group,
    kStage124Group, kStage126Group,      Group(kStage08SetsB, kStage08CutsB),
};

}  // namespace

void SetUpStage05Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE05.bmp", bossOnly, kStage05BossGroups, kStage05Groups);
}

// SetUpStageSheet is not used here, as it takes one boss list and one stage list, while this stage
// has no boss list and needs a separate call for set 38 in the middle.
void SetUpStage06Graphics(int bossOnly) {
  int sheet = LoadImageFile("image\\QV_STAGE06.bmp", 0);
  // With no boss part, a nonzero bossOnly ends the set-up with the sheet loaded and no set filled
  // from it.
  if (bossOnly != 0) return;
  FillSetGroups(sheet, kStage06GroupsBefore);
  // The cut starts at frame 1 and steps 67 down, so frames 1-4 come from y 446, 513, 580 and 647;
  // the row itself does not cover frame 0.
  FillCarriedPlayerSet(sheet, kCarriedPlayerCut);
  FillSetGroups(sheet, kStage06GroupsAfter);
}

void SetUpStage07Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE07.bmp", bossOnly, kStage07BossGroups, kStage07Groups);
}

void SetUpStage08Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE08.bmp", bossOnly, kStage08BossGroups, kStage08Groups);
}
