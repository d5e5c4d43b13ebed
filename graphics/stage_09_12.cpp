// Graphics of stages 9 to 12, bosses 8 to 11: the boss part of each sheet,
// then (bossOnly 0) the stage part. Each part is a list of groups filled in
// order; the groups shared with other stages live in shared_cuts.h.
#include "graphics/scene_setup.h"
#include "graphics/services.h"
#include "graphics/shared_cuts.h"

namespace {

// Cut rows: set, frame, x, y, w, h, count, stepX, stepY.
const int S = CUT_SHADOW;

// The box of the first form of boss 8 and of the bouncing minion lies 160
// field units inside the sprite on every side.
const int kInnerBoxInset = 160;

// ---------------------------------------------------------------- stage 9
const SetRow kStage09BossSetsA[] = {StripSet(118)};
// For set 118 the x and y columns are strip indexes, not pixels, so a stepY of 1 means the next
// strip. The second row starts at frame 1 and runs [7][4] to [7][6]; [7][3] is skipped, which is
// why one row cannot cover all four frames.
const CutRow kStage09BossCutsA[] = {
    {118, 0, 7, 2, 161, 14, 1, 0, 0},  // strips [7][2], [7][4], [7][5], [7][6]
    {118, 1, 7, 4, 161, 14, 3, 0, 1},
};
const SetRow kStage09BossSetsB[] = {
    CentredSet(156), CentredSet(175), CutInSet(195, "image\\QV_cutin_Zarnet.bmp"),
};
// The step of 57 is the 54-pixel cell plus a 3-pixel gap, so four cells start at x 286, 343, 400
// and 457. Set 195 cuts the same cell as frame 0 of set 156; if that picture moves in the sheet,
// both rows have to change.
const CutRow kStage09BossCutsB[] = {
    // Frames 4-11 show the cells of row 951 in the order 1, 2, 1, 2, 3, 4, 3, 4.
    {156, 0, 286, 876, 54, 72, 4, 57, 0},
    {156, 4, 286, 951, 54, 72, 2, 57, 0},
    {156, 6, 286, 951, 54, 72, 2, 57, 0},
    {156, 8, 400, 951, 54, 72, 2, 57, 0},
    {156, 10, 400, 951, 54, 72, 2, 57, 0},
    {156, S, 418, 805, 54, 21, 1, 0, 0},
    {175, 0, 634, 0, 194, 194, 1, 0, 0},
    {195, 0, 286, 876, 54, 72, 1, 0, 0},
};
const SetGroup kStage09BossGroups[] = {
    kBullet110To112Group,
    kBullet113LargeGroup,
    kBullet114SmallGroup,
    kBullet115SmallGroup,
    Group(kStage09BossSetsA, kStage09BossCutsA),
    kBoss119Group,
    kWhiteCirclesGroup,
    Group(kStage09BossSetsB, kStage09BossCutsB),
};

const SetRow kStage09SetsA[] = {TopLeftSet(102, 0, 5), TopLeftSet(103)};
// The 5 in the row for set 102 takes 5 pixels off its height, so the 240-pixel cell counts as 235.
// The eight frames of set 103 start at y 0, 121 and so on to 847; the last ends before 967, just
// above the shadow at 968.
const CutRow kStage09CutsA[] = {
    {102, 0, 331, 0, 47, 240, 1, 0, 0},
    {102, S, 403, 215, 47, 17, 1, 0, 0},
    {103, 0, 513, 0, 120, 120, 8, 0, 121},
    {103, S, 513, 968, 120, 27, 1, 0, 0},
};
// The first form of boss 8: frames in four sizes, measured on frame 0;
// frames 7-9 are not written.
const SetRow kStage09SetsB[] = {InsetBoxSet(158, kInnerBoxInset)};
// Frames 0-3 are 198x99, frame 4 is 82x78, 5-6 are 102x57 and 10-19 are 41x47. The shadow is 198
// wide to match frame 0, the one that is measured. Frames 10-15 start at x 235 and step by 42, so
// the last starts at 445.
const CutRow kStage09CutsB[] = {
    {158, 0, 314, 333, 198, 99, 3, 0, 100},
    {158, 3, 1, 876, 198, 99, 1, 0, 0},
    {158, 4, 200, 876, 82, 78, 1, 0, 0},
    {158, 5, 211, 484, 102, 57, 2, 0, 58},
    {158, 10, 235, 633, 41, 47, 6, 42, 0},
    {158, 16, 235, 681, 41, 47, 4, 42, 0},
    {158, S, 1, 976, 198, 42, 1, 0, 0},
};
const SetGroup kStage09Groups[] = {
    kBackdropGroup,      kStage101NarrowGroup, Group(kStage09SetsA, kStage09CutsA),
    kStage104Group,      kStage105TallGroup,   kStage106BlockGroup,
    kStage123Group,      kStage124Group,       kStage126Group,
    Group(kStage09SetsB, kStage09CutsB),
};

// ---------------------------------------------------------------- stage 10
const SetRow kStage10BossSetsA[] = {StripSet(118)};
const CutRow kStage10BossCutsA[] = {
    {118, 0, 8, 2, 161, 14, 2, 0, 1},  // strips [8][2], [8][3]
};
const SetRow kStage10BossSetsB[] = {CentredSet(161), CutInSet(195, "image\\QV_cutin_Mivora.bmp")};
// Set 161 has four frames, all from row 876. Frame 0 and the cut-in set 195 share the cell at 286,
// 876.
const CutRow kStage10BossCutsB[] = {
    {161, 0, 286, 876, 54, 72, 4, 57, 0},
    {161, S, 418, 805, 54, 21, 1, 0, 0},
    {195, 0, 286, 876, 54, 72, 1, 0, 0},
};
// This list differs from stage 9's only in its two own groups, the fifth and the last.
const SetGroup kStage10BossGroups[] = {
    kBullet110To112Group,
    kBullet113LargeGroup,
    kBullet114SmallGroup,
    kBullet115SmallGroup,
    Group(kStage10BossSetsA, kStage10BossCutsA),
    kBoss119Group,
    kWhiteCirclesGroup,
    Group(kStage10BossSetsB, kStage10BossCutsB),
};

const SetRow kStage10SetsA[] = {TopLeftSet(102, 0, 5), TopLeftSet(103)};
// Set 102 is 71 wide here against 47 in stage 9, and its shadow has the same width. With the 5
// taken off, its height is again 235.
const CutRow kStage10CutsA[] = {
    {102, 0, 331, 0, 71, 240, 1, 0, 0},
    {102, S, 403, 215, 71, 17, 1, 0, 0},
    {103, 0, 278, 333, 116, 35, 1, 0, 0},
    {103, S, 278, 332, 116, 1, 1, 0, 0},  // one-pixel shadow row, shared with set 147
};
const SetRow kStage10SetsB[] = {TopLeftSet(105)};
const CutRow kStage10CutsB[] = {
    {105, 0, 458, 33, 54, 80, 1, 0, 0},
    {105, S, 458, 132, 54, 14, 1, 0, 0},
};
const SetRow kStage10SetsC[] = {InsetBoxSet(160, kInnerBoxInset)};
// Three frames at x 237, 329 and 421 with one pixel between them; the last ends exactly at 512. A
// fourth would start at 513.
const CutRow kStage10CutsC[] = {
    {160, 0, 237, 585, 91, 169, 3, 92, 0},
    {160, S, 237, 755, 91, 22, 1, 0, 0},
};
const SetGroup kStage10Groups[] = {
    kBackdropGroup,      kStage101NarrowGroup, Group(kStage10SetsA, kStage10CutsA),
    kStage147Group,      Group(kStage10SetsB, kStage10CutsB), kStage106BlockGroup,
    kStage123Group,      kStage124FadeGroup,   kStage126Group,
    kStage134RowGroup,   Group(kStage10SetsC, kStage10CutsC),
};

// ---------------------------------------------------------------- stage 11
// Set 116: 14 frames of one width over a 1x1 shadow cell, which gives the
// shadow height only.
const SetRow kStage11BossSetsA[] = {ShadowHeightOnly(CentredSet(116)), StripSet(118)};
// Frame 0, twelve frames with both steps 0, then frame 13 make up the 14 frames, so a frame number
// from 1 to 12 shows the same picture. The rows of set 116 are in pixels while the row of set 118
// is in strip indexes.
const CutRow kStage11BossCutsA[] = {
    {116, 0, 513, 886, 285, 45, 1, 0, 0},
    {116, 1, 513, 932, 285, 45, 12, 0, 0},  // the same cell twelve times
    {116, 13, 513, 978, 285, 45, 1, 0, 0},
    {116, S, 513, 886, 1, 1, 1, 0, 0},
    {118, 0, 9, 2, 161, 14, 2, 0, 1},  // strips [9][2], [9][3]
};
const SetRow kStage11BossSetsB[] = {CentredSet(162), CutInSet(195, "image\\QV_cutin_Efka.bmp")};
// Frames 0-3 come from row 876 and frames 4-7 from row 951, in the same four columns.
const CutRow kStage11BossCutsB[] = {
    {162, 0, 286, 876, 54, 72, 4, 57, 0},
    {162, 4, 286, 951, 54, 72, 4, 57, 0},
    {162, S, 418, 805, 54, 21, 1, 0, 0},
    {195, 0, 286, 876, 54, 72, 1, 0, 0},
};
const SetGroup kStage11BossGroups[] = {
    kBullet110To112Group,
    kBullet113Group,
    kBullet114Group,
    kBullet115PairGroup,
    Group(kStage11BossSetsA, kStage11BossCutsA),
    kBoss119Group,
    kPinkCirclesGroup,
    Group(kStage11BossSetsB, kStage11BossCutsB),
};

// Set 102 measures its 1x1 shadow cell like any other shadow: width 8.
const SetRow kStage11SetsA[] = {TopLeftSet(102, 0, 5), TopLeftSet(103)};
// The 1x1 shadow of set 102 is the top-left pixel of set 103's shadow cell, so repainting that
// corner changes both sets.
const CutRow kStage11CutsA[] = {
    {102, 0, 207, 333, 24, 198, 1, 0, 0},
    {102, S, 233, 524, 1, 1, 1, 0, 0},
    {103, 0, 233, 333, 279, 190, 1, 0, 0},
    {103, S, 233, 524, 279, 50, 1, 0, 0},
};
const SetRow kStage11SetsB[] = {TopLeftSet(105)};
const CutRow kStage11CutsB[] = {
    {105, 0, 229, 876, 54, 84, 1, 0, 0},
    {105, S, 229, 961, 54, 15, 1, 0, 0},
};
const SetRow kStage11SetsC[] = {CentredSet(163), CentredSet(164), CentredSet(165)};
// Cells here lie one pixel apart: set 164's frames end before y 715 and its shadow starts at 716,
// beside set 165 and frame 1 of set 163. Enlarging any of them by more than a pixel would cut into
// a neighbour.
const CutRow kStage11CutsC[] = {
    {163, 0, 458, 59, 54, 54, 1, 0, 0},  // the cells of set 115
    {163, 1, 284, 716, 54, 54, 1, 0, 0},
    {163, S, 458, 114, 54, 17, 1, 0, 0},
    {164, 0, 237, 575, 137, 140, 2, 138, 0},
    {164, S, 375, 716, 137, 28, 1, 0, 0},
    {165, 0, 237, 716, 46, 45, 1, 0, 0},
    {165, S, 237, 762, 46, 17, 1, 0, 0},
};
const SetGroup kStage11Groups[] = {
    kBackdropGroup,     kStage101NarrowGroup, Group(kStage11SetsA, kStage11CutsA),
    kStage147Group,     Group(kStage11SetsB, kStage11CutsB), kStage106FlatGroup,
    kStage120WideGroup, kStage123Group,       kStage124FadeGroup,
    kStage126PairGroup, kStage127Group,       kStage134EdgeGroup,
    Group(kStage11SetsC, kStage11CutsC),
};

// ---------------------------------------------------------------- stage 12
const SetRow kStage12BossSetsA[] = {StripSet(118), TopLeftSet(116)};
// Set 116 is placed by its top-left corner here but centred in stage 11, and this table writes
// only its frame 0 and shadow.
const CutRow kStage12BossCutsA[] = {
    {118, 0, 10, 2, 161, 14, 2, 0, 1},  // strips [10][2], [10][3]
    {116, 0, 321, 0, 81, 240, 1, 0, 0},
    {116, S, 431, 703, 81, 25, 1, 0, 0},
};
const SetRow kStage12BossSetsB[] = {CentredSet(169), CutInSet(195, "image\\QV_cutin_Doriel.bmp")};
// Boss frames come from row 951 here, not 876 as in stages 9 to 11, and the cut-in cell follows
// them.
const CutRow kStage12BossCutsB[] = {
    {169, 0, 286, 951, 54, 72, 4, 57, 0},
    {169, S, 418, 805, 54, 21, 1, 0, 0},
    {195, 0, 286, 951, 54, 72, 1, 0, 0},
};
const SetGroup kStage12BossGroups[] = {
    kBullet110To112Group,
    kBullet113Group,
    kBullet114SmallGroup,
    kBullet115PairGroup,
    Group(kStage12BossSetsA, kStage12BossCutsA),
    kBoss119Group,
    kPinkCirclesGroup,
    Group(kStage12BossSetsB, kStage12BossCutsB),
};

// No row for set 104 here. Only set 102 has its height cut by 5.
const SetRow kStage12SetsA[] = {
    TopLeftSet(101), TopLeftSet(102, 0, 5), TopLeftSet(103), TopLeftSet(105), TopLeftSet(106),
};
// Set 102's cell is one pixel taller and starts one pixel higher than set 101's (437 + 241 and 438
// + 240 both give 678), so both shadows can start at y 679.
const CutRow kStage12CutsA[] = {
    {101, 0, 396, 438, 71, 240, 1, 0, 0},
    {101, S, 396, 679, 71, 23, 1, 0, 0},
    {102, 0, 468, 437, 44, 241, 1, 0, 0},
    {102, S, 468, 679, 44, 16, 1, 0, 0},
    {103, 0, 45, 333, 464, 86, 1, 0, 0},
    {103, S, 45, 420, 464, 16, 1, 0, 0},
    {105, 0, 447, 169, 65, 52, 1, 0, 0},
    {105, S, 447, 222, 65, 18, 1, 0, 0},
    {106, 0, 458, 59, 54, 54, 1, 0, 0},
    {106, S, 458, 114, 54, 17, 1, 0, 0},
};
const SetRow kStage12SetsB[] = {CentredSet(125)};
const CutRow kStage12CutsB[] = {
    {125, 0, 237, 543, 102, 102, 2, 0, 103},
    {125, S, 237, 749, 102, 28, 1, 0, 0},
};
// The first form of boss 11: frame 2 is the top-left pixel of frame 0's cell.
const SetRow kStage12SetsC[] = {TopLeftSet(131), CentredSet(170)};
// Set 131 steps by 53, a 51-pixel cell plus a 2-pixel gap: y 543, 596, 649 and 702. Frame 2 of set
// 170 does not affect the set's size, which is measured on frame 0.
const CutRow kStage12CutsC[] = {
    {131, 0, 342, 543, 51, 51, 4, 0, 53},
    {131, S, 342, 755, 51, 18, 1, 0, 0},
    {170, 0, 1, 876, 108, 108, 2, 111, 0},
    {170, 2, 1, 876, 1, 1, 1, 0, 0},
    {170, S, 1, 985, 108, 34, 1, 0, 0},
};
const SetGroup kStage12Groups[] = {
    kBackdropGroup,     Group(kStage12SetsA, kStage12CutsA), kStage120WideGroup,
    kStage123Group,     kStage124FadeGroup,                  Group(kStage12SetsB, kStage12CutsB),
    kStage126PairGroup, kStage127Group,                      Group(kStage12SetsC, kStage12CutsC),
};

}  // namespace

// Both tables are SetGroup arrays, so only the argument order tells the boss part from the stage
// part.
void SetUpStage09Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE09.bmp", bossOnly, kStage09BossGroups, kStage09Groups);
}

void SetUpStage10Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE10.bmp", bossOnly, kStage10BossGroups, kStage10Groups);
}

void SetUpStage11Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE11.bmp", bossOnly, kStage11BossGroups, kStage11Groups);
}

// Cell positions recur between the stages' tables, such as the boss cells at 286, 951 here and in
// stage 11. The sheet named in the call decides which picture they mean, so sheet and tables have
// to be changed together.
void SetUpStage12Graphics(int bossOnly) {
  SetUpStageSheet("image\\QV_STAGE12.bmp", bossOnly, kStage12BossGroups, kStage12Groups);
}
