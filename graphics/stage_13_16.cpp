// Graphics of stages 13 to 16: the bonus stage 13 (stage part only, with the
// player's vehicle and carried forms) and the boss stages 14, 15 and 16,
// bosses 12 to 14 (boss part, then with bossOnly 0 the stage part). The first
// forms of bosses 12 and 14 keep variant records in their frames area. The
// groups shared with other stages live in shared_cuts.h.
#include "graphics/scene_setup.h"
#include "graphics/services.h"
#include "graphics/shared_cuts.h"
#include "platform/platform.h"

namespace {

// Cut rows: set, frame, x, y, w, h, count, stepX, stepY; Cell(set, frame, x,
// y, w, h) for a single cell. In a set of variant records frame 10v is
// variant v's first frame and 10v + 9 its shadow.
const int S = CUT_SHADOW;

// ---------------------------------------------------------------- stage 13
// Set 38 sits between these two groups; it shares handles with set 34.
const SetRow kStage13Sets49[] = {CentredSet(49)};
const CutRow kStage13Cuts49[] = {
    {49, 0, 0, 879, 122, 72, 4, 123, 0},
    {49, 4, 0, 952, 122, 72, 2, 123, 0},
    Cell(49, S, 246, 952, 122, 23),
};
const SetGroup kStage13GroupsBefore[] = {kBackdropGroup, Group(kStage13Sets49, kStage13Cuts49)};
const SetRow kStage13Sets101[] = {TopLeftSet(101)};
const CutRow kStage13Cuts101[] = {
    {101, 0, 322, 0, 46, 240, 4, 47, 0},
    Cell(101, S, 418, 780, 46, 22),
};
const SetRow kStage13Sets171[] = {TopLeftSet(171)};
const CutRow kStage13Cuts171[] = {
    {171, 0, 0, 333, 320, 63, 4, 0, 64},
    Cell(171, S, 0, 589, 320, 39),
};
const SetGroup kStage13GroupsAfter[] = {
    Group(kStage13Sets101, kStage13Cuts101), kStage117Group, Group(kStage13Sets171, kStage13Cuts171),
};

// ---------------------------------------------------------------- stage 14
const SetRow kStage14BossSetsA[] = {StripSet(118)};
const CutRow kStage14BossCutsA[] = {
    {118, 0, 11, 2, 161, 14, 2, 0, 1},  // strips [11][2], [11][3] of boss 12, then [6][5] of boss 7
    Cell(118, 2, 6, 5, 161, 14),
};
// Boss 7 returns here as the mid-boss: frames 0-19 and its side parts in
// 60 and 61, in five sizes, measured on frame 0.
const SetRow kStage14BossSetsB[] = {
    PictureSet(142, kCircle3w, kCircle2w, 1), CentredSet(153), CentredSet(172), CentredSet(173),
    CentredSet(174),                          CutInSet(195, "image\\QV_cutin_Pellane.bmp"),
};
const CutRow kStage14BossCutsB[] = {
    {153, 0, 286, 876, 54, 72, 4, 57, 0},
    Cell(153, 4, 286, 951, 54, 72),
    Cell(153, 5, 1, 923, 54, 100),
    Cell(153, 6, 58, 949, 54, 74),
    {153, 7, 343, 951, 54, 72, 2, 57, 0},
    Cell(153, 9, 172, 923, 54, 100),
    Cell(153, 10, 115, 949, 54, 74),
    Cell(153, 11, 457, 951, 54, 72),
    {153, 12, 351, 630, 111, 72, 2, 0, 75},
    {153, 14, 115, 876, 111, 72, 2, 0, 75},
    {153, 16, 237, 630, 111, 72, 2, 0, 75},
    {153, 18, 1, 876, 111, 72, 2, 0, 75},
    {153, 60, 229, 951, 30, 31, 2, 0, 32},  // the two side parts
    Cell(153, S, 418, 805, 54, 21),
    {172, 0, 168, 570, 27, 27, 4, 28, 0},
    {173, 0, 286, 876, 54, 72, 4, 57, 0},
    Cell(173, S, 418, 805, 54, 21),
    Cell(174, 0, 358, 951, 153, 72),
    Cell(174, S, 358, 951, 1, 1),  // 1x1 shadow: width 8
    Cell(195, 0, 286, 876, 54, 72),
};
const SetGroup kStage14BossGroups[] = {
    kBullet110To112Group,
    kBullet113Group,
    kBullet114Group,
    kBullet115SmallGroup,
    Group(kStage14BossSetsA, kStage14BossCutsA),
    kBoss119Group,
    Group(kStage14BossSetsB, kStage14BossCutsB),
};

const SetRow kStage14SetsA[] = {TopLeftSet(102, 0, 5), TopLeftSet(103)};
const CutRow kStage14CutsA[] = {
    Cell(102, 0, 220, 333, 31, 130),
    Cell(102, S, 219, 332, 1, 1),  // 1x1 shadow: width 8
    Cell(103, 0, 252, 333, 260, 166),
    Cell(103, S, 252, 500, 260, 46),
};
const SetRow kStage14SetsB[] = {TopLeftSet(105)};
const CutRow kStage14CutsB[] = {
    Cell(105, 0, 403, 197, 81, 43),
    Cell(105, S, 403, 169, 81, 27),
};
// Set 175 loads the picture of set 142's frame 0 once more, as a handle of
// its own. Set 176 holds four variant records.
const SetRow kStage14SetsC[] = {CentredSet(155), PictureSet(175, kCircle3w), VariantSet(176, true)};
const CutRow kStage14CutsC[] = {
    {155, 0, 289, 549, 72, 72, 3, 75, 0},
    Cell(155, S, 403, 215, 72, 25),
    {176, 0, 321, 0, 81, 114, 2, 0, 126},
    Cell(176, 9, 403, 169, 81, 27),
    {176, 10, 0, 438, 102, 92, 2, 103, 0},
    Cell(176, 19, 0, 531, 102, 26),
    Cell(176, 20, 227, 874, 58, 132),
    Cell(176, 29, 227, 1007, 58, 17),
    {176, 30, 463, 622, 49, 36, 3, 0, 37},
    Cell(176, 33, 458, 132, 49, 36),
    Cell(176, 39, 463, 733, 48, 16),
};
const SetGroup kStage14Groups[] = {
    kBackdropGroup,     kStage101NarrowGroup, Group(kStage14SetsA, kStage14CutsA),
    kStage147Group,     Group(kStage14SetsB, kStage14CutsB), kStage106FlatGroup,
    kStage120WideGroup, kStage123Group,       kStage124FadeGroup,
    kStage126PairGroup, kStage127Group,       kStage134EdgeGroup,
    Group(kStage14SetsC, kStage14CutsC),
};

// ---------------------------------------------------------------- stage 15
const SetRow kStage15BossSetsA[] = {CentredSet(114)};
const CutRow kStage15BossCutsA[] = {
    Cell(114, 0, 325, 574, 120, 120),
    Cell(114, S, 325, 695, 120, 35),
};
const SetRow kStage15BossSetsB[] = {StripSet(118)};
const CutRow kStage15BossCutsB[] = {
    {118, 0, 12, 2, 161, 14, 2, 0, 1},  // strips [12][2], [12][3]
};
// Set 163's shadow is a second cut of frame 0's cell; set 168 writes its box
// but no centre and no radius.
const SetRow kStage15BossSetsC[] = {
    CentredSet(163), CentredSet(166), BoxOnlySet(168), CentredSet(181),
    CutInSet(195, "image\\QV_cutin_Urbeth.bmp"),
};
const CutRow kStage15BossCutsC[] = {
    Cell(163, 0, 138, 436, 67, 67),
    Cell(163, 1, 0, 956, 67, 67),
    Cell(163, S, 138, 436, 67, 67),
    {166, 0, 286, 876, 54, 72, 4, 57, 0},
    Cell(166, S, 418, 805, 54, 21),
    Cell(168, 0, 327, 753, 88, 40),
    Cell(168, 1, 236, 574, 88, 240),
    Cell(168, S, 327, 794, 88, 20),
    {181, 0, 1, 876, 54, 72, 4, 57, 0},
    Cell(195, 0, 286, 876, 54, 72),
};
const SetGroup kStage15BossGroups[] = {
    kBullet110To112Group,
    kBullet113Group,
    Group(kStage15BossSetsA, kStage15BossCutsA),
    kBullet115SmallGroup,
    Group(kStage15BossSetsB, kStage15BossCutsB),
    kBoss119Group,
    kRedCirclesGroup,
    Group(kStage15BossSetsC, kStage15BossCutsC),
};

const SetRow kStage15SetsA[] = {TopLeftSet(103)};
const CutRow kStage15CutsA[] = {
    Cell(103, 0, 278, 333, 116, 240),
    Cell(103, S, 278, 332, 116, 1),
};
// Sets 107 and 167 are cut from the same cells.
const SetRow kStage15SetsB[] = {TopLeftSet(106), CentredSet(107)};
const CutRow kStage15CutsB[] = {
    {106, 0, 206, 333, 71, 119, 2, 0, 121},
    Cell(106, S, 206, 332, 71, 1),
    {107, 0, 158, 951, 86, 72, 4, 88, 0},
    Cell(107, S, 69, 994, 86, 29),
};
const SetRow kStage15SetsC[] = {CentredSet(167)};
const CutRow kStage15CutsC[] = {
    {167, 0, 158, 951, 86, 72, 4, 88, 0},
    Cell(167, S, 69, 994, 86, 29),
};
const SetGroup kStage15Groups[] = {
    kBackdropGroup, kLateStageSideGroup, Group(kStage15SetsA, kStage15CutsA),
    kStage104Group, kStage105TallGroup,  Group(kStage15SetsB, kStage15CutsB),
    kStage123Group, kStage124Group,      kStage126Group,
    Group(kStage15SetsC, kStage15CutsC),
};

// ---------------------------------------------------------------- stage 16
// Set 114 takes the small bullets here, over a shadow a pixel lower and
// taller than the earlier stages'; set 115 is filled in the stage part.
const SetRow kStage16BossSetsA[] = {StripSet(118)};
const CutRow kStage16BossCutsA[] = {
    {118, 0, 13, 2, 161, 14, 2, 0, 1},  // strips [13][2], [13][3] of boss 14, then [15][4] of boss 16
    Cell(118, 2, 15, 4, 161, 14),
};
// Set 179: frames of two sizes, the height from frame 0, the width from the
// 1x1 shadow.
const SetRow kStage16BossSetsB[] = {
    CentredSet(172), CentredSet(177), CentredSet(178), TopLeftSet(179), CentredSet(181),
    CutInSet(195, "image\\QV_cutin_Granisse.bmp"),
};
const CutRow kStage16BossCutsB[] = {
    {172, 0, 424, 893, 21, 21, 4, 22, 0},
    {177, 0, 196, 939, 78, 84, 4, 79, 0},
    Cell(177, S, 433, 915, 78, 23),
    Cell(178, 0, 0, 436, 77, 77),
    Cell(178, S, 0, 514, 77, 23),
    Cell(179, 0, 294, 600, 218, 36),
    Cell(179, 1, 393, 637, 119, 113),
    Cell(179, S, 393, 637, 1, 1),
    {181, 0, 0, 780, 54, 72, 4, 55, 0},
    Cell(195, 0, 196, 939, 78, 84),
};
const SetGroup kStage16BossGroups[] = {
    kBullet110To112Group,
    kBullet113Group,
    kBullet114SmallLowShadowGroup,
    Group(kStage16BossSetsA, kStage16BossCutsA),
    kBoss119Group,
    kRedCirclesGroup,
    Group(kStage16BossSetsB, kStage16BossCutsB),
};

const SetRow kStage16SetsA[] = {TopLeftSet(101), TopLeftSet(102, 1, 5)};
const CutRow kStage16CutsA[] = {
    Cell(101, 0, 296, 333, 71, 240),
    Cell(101, S, 368, 574, 71, 25),
    {102, 0, 440, 333, 71, 240, 2, -72, 0},
    Cell(102, S, 440, 574, 71, 25),
};
// Set 115 takes the cells of set 102 with its height rule; set 120 its width
// from a narrower shadow.
const SetRow kStage16SetsB[] = {TopLeftSet(106), TopLeftSet(115, 1, 5), CentredSet(120), CentredSet(122)};
const CutRow kStage16CutsB[] = {
    {106, 0, 296, 336, 71, 118, 2, 0, 119},
    Cell(106, S, 440, 574, 71, 25),
    {115, 0, 440, 333, 71, 240, 2, -72, 0},
    Cell(115, S, 440, 574, 71, 25),
    {120, 0, 320, 0, 82, 46, 4, 0, 47},
    Cell(120, S, 322, 164, 71, 15),
    {122, 0, 224, 750, 71, 92, 2, 72, 0},
    {122, 2, 224, 843, 71, 92, 2, 72, 0},
    Cell(122, S, 440, 574, 71, 25),
};
// Set 180 holds three variant records and nothing else.
const SetRow kStage16SetsC[] = {VariantSet(180, false), CentredSet(182)};
const CutRow kStage16CutsC[] = {
    {180, 0, 224, 637, 71, 112, 2, 72, 0},
    Cell(180, 9, 368, 574, 71, 25),
    Cell(180, 10, 0, 549, 223, 169),
    Cell(180, 19, 0, 719, 223, 32),
    Cell(180, 20, 78, 436, 71, 112),
    Cell(180, 29, 368, 574, 71, 25),
    {182, 0, 0, 853, 54, 72, 4, 55, 0},
    {182, 4, 0, 926, 54, 72, 3, 55, 0},
    Cell(182, S, 418, 805, 54, 21),
};
const SetGroup kStage16Groups[] = {
    kBackdropGroup, Group(kStage16SetsA, kStage16CutsA), kStage105Group,
    Group(kStage16SetsB, kStage16CutsB), kStage123Group, kStage124Group,
    kStage125Group, kStage126Group, kStage134Group,
    kCrawlerGroup,  Group(kStage16SetsC, kStage16CutsC),
};

}  // namespace

void SetUpStage13Graphics(int bossOnly) {
  int sheet = LoadImageFile("image\\QV_STAGE13.bmp", 0);
  if (bossOnly != 0) return;
  FillSetGroups(sheet, kStage13GroupsBefore);
  FillCarriedPlayerSet(sheet, kCarriedPlayerCut);
  FillSetGroups(sheet, kStage13GroupsAfter);
}

void SetUpStage14Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE14.bmp", bossOnly, kStage14BossGroups, kStage14Groups);
}

void SetUpStage15Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE15.bmp", bossOnly, kStage15BossGroups, kStage15Groups);
}

void SetUpStage16Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE16.bmp", bossOnly, kStage16BossGroups, kStage16Groups);
}
