// Graphics of stages 1 to 4: the boss part of each sheet, then (bossOnly 0)
// the stage part. Each part is a list of groups filled in order; the groups
// shared with other stages live in shared_cuts.h.
#include "graphics/scene_setup.h"
#include "graphics/shared_cuts.h"
#include "graphics/services.h"
#include "platform/platform.h"

namespace {

// Cut rows: set, frame, x, y, w, h, count, stepX, stepY.
const int S = CUT_SHADOW;

// ---------------------------------------------------------------- stage 1
const SetRow kStage01BossSets[] = {
    CentredSet(110), CentredSet(111), TopLeftSet(130), CentredSet(197), TopLeftSet(131),
};
// The cell at (403, 96) is the shadow of sets 110, 111 and 131, so a change to it on the sheet
// shows in all three. Set 131 takes its width from that 54-pixel cell, not from its 58-pixel
// frames: the noted 432 is 54 * 8, so the widths in these notes count eighths of a pixel.
const CutRow kStage01BossCuts[] = {
    {110, 0, 403, 114, 54, 54, 1, 0, 0},
    {110, S, 403, 96, 54, 17, 1, 0, 0},
    {111, 0, 458, 114, 54, 54, 1, 0, 0},
    {111, S, 403, 96, 54, 17, 1, 0, 0},
    {130, 0, 145, 554, 512, 145, 3, 0, 146},
    {130, S, 145, 501, 512, 52, 1, 0, 0},
    {197, 0, 99, 501, 45, 43, 2, 0, 44},
    {197, S, 99, 589, 45, 18, 1, 0, 0},
    {131, 0, 0, 914, 58, 54, 2, 59, 0},
    {131, 2, 0, 969, 58, 54, 2, 59, 0},
    {131, S, 403, 96, 54, 17, 1, 0, 0},  // narrower shadow: width 432
};
const SetGroup kStage01BossGroups[] = {Group(kStage01BossSets, kStage01BossCuts)};

const SetRow kStage01SetsA[] = {TopLeftSet(101), TopLeftSet(102, 0, 5), TopLeftSet(103)};
// Set 101 borrows the shadow cell of set 105, which is 65 wide under a 71-wide frame. Its width is
// therefore 65 * 8 = 520 instead of 71 * 8 = 568.
const CutRow kStage01CutsA[] = {
    {101, 0, 322, 0, 71, 240, 1, 0, 0},
    {101, S, 447, 186, 65, 18, 1, 0, 0},  // narrower shadow: width 520
    {102, 0, 0, 655, 44, 241, 1, 0, 0},
    {102, S, 0, 897, 44, 16, 1, 0, 0},
    {103, 0, 0, 333, 464, 86, 1, 0, 0},
    {103, S, 0, 420, 464, 16, 1, 0, 0},
};
const SetRow kStage01SetsB[] = {
    TopLeftSet(106), TopLeftSet(108), CentredSet(112), CentredSet(120),
    CentredSet(121), CentredSet(122), CentredSet(123),
};
// Sets 122 and 121 share one row of cells at y 437: four steps of 59 take set 122 from x 0 to 177,
// and set 121 goes on at 4 * 59 = 236. A higher count for set 122 would run into the cells of set
// 121.
const CutRow kStage01CutsB[] = {
    {106, 0, 354, 437, 65, 35, 1, 0, 0},
    {106, S, 447, 186, 65, 18, 1, 0, 0},
    {108, 0, 394, 0, 118, 56, 1, 0, 0},
    {108, S, 394, 57, 118, 19, 1, 0, 0},
    {112, 0, 420, 437, 54, 54, 1, 0, 0},
    {112, S, 403, 96, 54, 17, 1, 0, 0},
    {120, 0, 45, 655, 58, 63, 4, 0, 64},
    {120, S, 357, 487, 58, 16, 1, 0, 0},
    {121, 0, 236, 437, 58, 63, 2, 59, 0},
    {121, S, 357, 487, 58, 16, 1, 0, 0},
    {122, 0, 0, 437, 58, 63, 4, 59, 0},
    {122, S, 357, 487, 58, 16, 1, 0, 0},
    {123, 0, 0, 503, 82, 62, 2, 0, 63},
    {123, S, 0, 629, 82, 25, 1, 0, 0},
};
// Groups fill in list order, so the split into A and B puts the shared set 105 between sets 103
// and 106. No set number stands in both parts of a stage, so the stage part never refills a boss
// set.
const SetGroup kStage01Groups[] = {
    kBackdropGroup,
    Group(kStage01SetsA, kStage01CutsA),
    kStage105Group,
    Group(kStage01SetsB, kStage01CutsB),
};

// ---------------------------------------------------------------- stage 2
const SetRow kStage02BossSetsA[] = {CentredSet(110), CentredSet(111), CentredSet(112)};
// Only set 110 matches the shared 110-112 group. Sets 111 and 112 lie at (383, 371) and (383, 428)
// on this sheet, so using the shared group here would cut the wrong cells.
const CutRow kStage02BossCutsA[] = {
    {110, 0, 403, 114, 54, 54, 1, 0, 0},
    {110, S, 458, 114, 54, 17, 1, 0, 0},
    {111, 0, 383, 371, 54, 54, 1, 0, 0},
    {111, S, 458, 114, 54, 17, 1, 0, 0},
    {112, 0, 383, 428, 54, 54, 1, 0, 0},
    {112, S, 458, 114, 54, 17, 1, 0, 0},
};
const SetRow kStage02BossSetsB[] = {StripSet(118)};
// For a strip set the x and y columns are indices, not pixels: the row starts at strip [1][2], and
// stepY 1 moves the second index on to 3.
const CutRow kStage02BossCutsB[] = {
    {118, 0, 1, 2, 161, 14, 2, 0, 1},  // strips [1][2], [1][3]
};
const SetRow kStage02BossSetsC[] = {
    CentredSet(132), CentredSet(133), CutInSet(195, "image\\QV_cutin_Quenna.bmp"),
};
// Set 132 fills frames 0-7 from two rows of four, then frame 62 from the very cell that is frame 0
// of set 133; frames 8-61 are not touched here. The cut-in set 195 has its own picture but also
// takes a cell of the sheet, the one of frame 4 of set 132.
const CutRow kStage02BossCutsC[] = {
    {132, 0, 286, 876, 54, 72, 4, 57, 0},
    {132, 4, 286, 951, 54, 72, 4, 57, 0},
    {132, 62, 71, 876, 155, 147, 1, 0, 0},  // frame 62 alone
    {132, S, 229, 1002, 54, 21, 1, 0, 0},
    {133, 0, 71, 876, 155, 147, 1, 0, 0},
    {195, 0, 286, 951, 54, 72, 1, 0, 0},
};
const SetGroup kStage02BossGroups[] = {
    Group(kStage02BossSetsA, kStage02BossCutsA),
    kBullet113To114EdgeShadowGroup,
    Group(kStage02BossSetsB, kStage02BossCutsB),
    kBoss119Group,
    Group(kStage02BossSetsC, kStage02BossCutsC),
};

const SetRow kStage02SetsA[] = {TopLeftSet(101), TopLeftSet(102, 0, 5)};
const CutRow kStage02CutsA[] = {
    {101, 0, 322, 0, 71, 240, 1, 0, 0},
    {101, S, 440, 574, 71, 25, 1, 0, 0},
    {102, 0, 440, 333, 71, 240, 1, 0, 0},
    {102, S, 440, 574, 71, 25, 1, 0, 0},
};
const SetRow kStage02SetsB[] = {CentredSet(120)};
// Set 120 is a single cell here, the one stage 1 gives to set 108. The shared groups for set 120
// expect four stacked cells and don't fit this sheet.
const CutRow kStage02CutsB[] = {
    {120, 0, 394, 0, 118, 56, 1, 0, 0},
    {120, S, 394, 57, 118, 19, 1, 0, 0},
};
const SetGroup kStage02Groups[] = {
    kBackdropGroup, Group(kStage02SetsA, kStage02CutsA), kStage105Group, kStage106Group,
    Group(kStage02SetsB, kStage02CutsB), kStage122Group, kStage123Group, kStage124Group,
};

// ---------------------------------------------------------------- stage 3
const SetRow kStage03BossSetsA[] = {TopLeftSet(102, 0, 5)};
// Set 102 belongs to the boss part in this stage, so it is filled even when bossOnly is nonzero.
// The stage part lists only set 101 beside it; moving this row there would leave set 102 unfilled
// in a boss-only set-up.
const CutRow kStage03BossCutsA[] = {
    {102, 0, 440, 333, 71, 240, 1, 0, 0},
    {102, S, 440, 574, 71, 25, 1, 0, 0},
};
const SetRow kStage03BossSetsB[] = {StripSet(118)};
const CutRow kStage03BossCutsB[] = {
    {118, 0, 2, 2, 161, 14, 2, 0, 1},  // strips [2][2], [2][3]
};
const SetRow kStage03BossSetsC[] = {
    CentredSet(135), CentredSet(136), TopLeftSet(137, 1), CutInSet(195, "image\\QV_cutin_Pashet.bmp"),
};
// Both frames of set 137 start at (225, 359), but the set is measured on frame 1, so its height
// comes from 226 rows and not from the 240 that frame 0 shows. Frame 1 of set 136 is a single
// pixel from the corner of its frame 0.
const CutRow kStage03BossCutsC[] = {
    {135, 0, 286, 876, 54, 72, 4, 57, 0},
    {135, S, 229, 1002, 54, 21, 1, 0, 0},
    {136, 0, 71, 876, 155, 147, 1, 0, 0},
    {136, 1, 71, 876, 1, 1, 1, 0, 0},
    {137, 0, 225, 359, 71, 240, 1, 0, 0},
    {137, 1, 225, 359, 71, 226, 1, 0, 0},  // the measured frame
    {137, S, 440, 574, 71, 25, 1, 0, 0},
    {195, 0, 286, 876, 54, 72, 1, 0, 0},
};
const SetGroup kStage03BossGroups[] = {
    Group(kStage03BossSetsA, kStage03BossCutsA),
    kBullet110To112Group,
    kBullet113To114EdgeShadowGroup,
    Group(kStage03BossSetsB, kStage03BossCutsB),
    kBoss119Group,
    Group(kStage03BossSetsC, kStage03BossCutsC),
};

const SetRow kStage03SetsA[] = {TopLeftSet(101)};
const CutRow kStage03CutsA[] = {
    {101, 0, 297, 369, 142, 192, 1, 0, 0},
    {101, S, 297, 562, 142, 37, 1, 0, 0},
};
const SetGroup kStage03Groups[] = {
    kBackdropGroup, Group(kStage03SetsA, kStage03CutsA),
    kStage105Group, kStage106Group,
    kStage120Group, kStage122Group,
    kStage123Group, kStage124Group,
    kStage125Group, kStage134Group,
};

// ---------------------------------------------------------------- stage 4
const SetRow kStage04BossSetsA[] = {StripSet(118)};
const CutRow kStage04BossCutsA[] = {
    {118, 0, 3, 2, 161, 14, 2, 0, 1},  // strips [3][2], [3][3]
};
const SetRow kStage04BossSetsB[] = {CentredSet(141), CutInSet(195, "image\\QV_cutin_Torvia.bmp")};
const CutRow kStage04BossCutsB[] = {
    {141, 0, 286, 876, 54, 72, 4, 57, 0},
    {141, S, 418, 805, 54, 21, 1, 0, 0},
    {195, 0, 286, 876, 54, 72, 1, 0, 0},
};
// Sets 113 and 114 use the groups with the shadow at (418, 780). The edge-shadow group of stages 2
// and 3 reads (0, 876), which on this sheet lies inside frame 0 of set 140.
const SetGroup kStage04BossGroups[] = {
    kBullet110To112Group, kBullet113Group, kBullet114Group, kBullet115Group,
    Group(kStage04BossSetsA, kStage04BossCutsA), kBoss119Group,
    Group(kStage04BossSetsB, kStage04BossCutsB),
};

const SetRow kStage04SetsA[] = {TopLeftSet(101), TopLeftSet(102, 0, 5)};
// The step of -72 walks left: frame 0 of set 102 is at x 440 and frame 1 at 368. The next cell to
// the left, at 296, is the frame of set 101, so a count of 3 would take that one too.
const CutRow kStage04CutsA[] = {
    {101, 0, 296, 333, 71, 240, 1, 0, 0},
    {101, S, 368, 574, 71, 25, 1, 0, 0},
    {102, 0, 440, 333, 71, 240, 2, -72, 0},
    {102, S, 440, 574, 71, 25, 1, 0, 0},
};
const SetRow kStage04SetsB[] = {TopLeftSet(140)};
const CutRow kStage04CutsB[] = {
    {140, 0, 0, 876, 128, 147, 2, 131, 0},
    {140, 2, 237, 600, 128, 147, 2, 131, 0},
    {140, S, 237, 750, 128, 27, 1, 0, 0},
};
const SetGroup kStage04Groups[] = {
    kBackdropGroup, Group(kStage04SetsA, kStage04CutsA),
    kStage105Group, kStage106Group,
    kStage120Group, kStage122Group,
    kStage123Group, kStage124Group,
    kStage125Group, kStage126Group,
    kStage134Group, kCrawlerGroup,
    Group(kStage04SetsB, kStage04CutsB),
};

}  // namespace

// The boss part here has no sets 118, 119 or 195, unlike stages 2 to 4, so this call leaves those
// three as they were.
void SetUpStage01Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE01.bmp", bossOnly, kStage01BossGroups, kStage01Groups);
}

void SetUpStage02Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE02.bmp", bossOnly, kStage02BossGroups, kStage02Groups);
}

void SetUpStage03Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE03.bmp", bossOnly, kStage03BossGroups, kStage03Groups);
}

void SetUpStage04Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE04.bmp", bossOnly, kStage04BossGroups, kStage04Groups);
}
