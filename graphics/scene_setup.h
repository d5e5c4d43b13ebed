// The shared cutting engine of the scene graphics set-ups: every set-up is a
// list of image sets (SetRow) and the cells cut for them (CutRow), filled in
// table order from one sprite sheet.
#pragma once

#include "core/scene.h"

// The frame number of a cut row that makes the set's floor shadow.
enum { CUT_SHADOW = 63 };

// One run of cells: count cells of w x h pixels, the first at (x, y) on the
// sheet, each next one (stepX, stepY) further, into frames frame, frame + 1 ...
// In a set of attack-name strips x is the strip row and y its column.
struct CutRow {
  int set;
  int frame;  // first frame, or CUT_SHADOW
  int x, y, w, h;
  int count;
  int stepX, stepY;
};

enum {
  SHAPE_BACKDROP = 0,  // frame 0 only, size in pixels, no box
  SHAPE_TOP_LEFT = 1,  // box 0, 0, w, h
  SHAPE_CENTRED = 2,   // box -w/2, -h/2, w/2, h/2
};
enum {
  SOURCE_SHEET = 0,     // cells of the sheet
  SOURCE_STRIPS = 1,    // handles of gAttackNameStrips
  SOURCE_PICTURES = 2,  // whole pictures loaded into frames 0, 1
  SOURCE_CUT_IN = 3,    // sheet cells; in cut-in mode 2 frame k becomes pictures[k]
};
enum { RADIUS_HALF_WIDTH = 0, RADIUS_HALF_HEIGHT = 1 };

// One image set of a set-up: how it is filled and measured. Its cells are the
// cut rows of the same set that follow the previous set's cells.
struct SetRow {
  int set;
  int shape;
  int radius;
  int measuredFrame;  // the frame whose size is measured
  int trimHeight;     // pixels taken off the measured height before x 8
  int source;
  const char* pictures[2];
};

// Table helpers for the usual kinds of set.
constexpr SetRow BackdropSet(int set) { return {set, SHAPE_BACKDROP, RADIUS_HALF_WIDTH, 0, 0, SOURCE_SHEET, {}}; }
constexpr SetRow TopLeftSet(int set, int measuredFrame = 0, int trimHeight = 0) {
  return {set, SHAPE_TOP_LEFT, RADIUS_HALF_WIDTH, measuredFrame, trimHeight, SOURCE_SHEET, {}};
}
constexpr SetRow CentredSet(int set, int measuredFrame = 0) {
  return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, measuredFrame, 0, SOURCE_SHEET, {}};
}
constexpr SetRow StripSet(int set) { return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, 0, 0, SOURCE_STRIPS, {}}; }
// Whole pictures into frame 0 (and 1), measured on measuredFrame.
constexpr SetRow PictureSet(int set, const char* first, const char* second = nullptr, int measuredFrame = 0) {
  return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, measuredFrame, 0, SOURCE_PICTURES, {first, second}};
}
// The cut-in: the sheet cell of frame 0, replaced by the picture in cut-in mode 2.
constexpr SetRow CutInSet(int set, const char* picture) {
  return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, 0, 0, SOURCE_CUT_IN, {picture, nullptr}};
}

// Cuts one run of cells into a set (frames outside 0..62 are skipped).
void CutRun(ImageSet& set, const CutRow& row, int sheet);
// The size measurement of the set-ups: the measured frame gives the height
// and the width, the shadow (when hasShadow) the width again and the shadow
// height, all x 8 (in pixels for SHAPE_BACKDROP), then box, centre and radius.
// An image that cannot be measured counts as 0 x 0.
void MeasureImageSet(ImageSet& set, int measuredFrame, bool hasShadow, int shape, int radius,
                     int trimHeight);
// Fills the sets in table order, each from the cut rows that belong to it.
void FillImageSets(int sheet, const SetRow* sets, int setCount, const CutRow* cuts, int cutCount);

template <int N, int M>
inline void FillImageSets(int sheet, const SetRow (&sets)[N], const CutRow (&cuts)[M]) {
  FillImageSets(sheet, sets, N, cuts, M);
}

// The template of a stage set-up: loads the sheet, fills the boss part and,
// when bossOnly is 0, the stage part.
void SetUpStageSheet(const char* sheetPath, int bossOnly, const SetRow* bossSets, int bossSetCount,
                     const CutRow* bossCuts, int bossCutCount, const SetRow* sets, int setCount,
                     const CutRow* cuts, int cutCount);

template <int A, int B, int C, int D>
inline void SetUpStageSheet(const char* sheetPath, int bossOnly, const SetRow (&bossSets)[A],
                            const CutRow (&bossCuts)[B], const SetRow (&sets)[C],
                            const CutRow (&cuts)[D]) {
  SetUpStageSheet(sheetPath, bossOnly, bossSets, A, bossCuts, B, sets, C, cuts, D);
}

// A run of consecutive sets of a set-up together with their cut rows. A set-up
// part is a list of groups filled in order, as if their tables were one.
struct SetGroup {
  const SetRow* sets;
  int setCount;
  const CutRow* cuts;
  int cutCount;
};

template <int N, int M>
constexpr SetGroup Group(const SetRow (&sets)[N], const CutRow (&cuts)[M]) {
  return {sets, N, cuts, M};
}

// Fills the groups in order, each with FillImageSets.
void FillSetGroups(int sheet, const SetGroup* groups, int groupCount);

template <int N>
inline void FillSetGroups(int sheet, const SetGroup (&groups)[N]) {
  FillSetGroups(sheet, groups, N);
}

// The template of a stage set-up made of groups: loads the sheet, fills the
// boss groups and, when bossOnly is 0, the stage groups.
void SetUpStageSheet(const char* sheetPath, int bossOnly, const SetGroup* bossGroups, int bossGroupCount,
                     const SetGroup* groups, int groupCount);

template <int A, int B>
inline void SetUpStageSheet(const char* sheetPath, int bossOnly, const SetGroup (&bossGroups)[A],
                            const SetGroup (&groups)[B]) {
  SetUpStageSheet(sheetPath, bossOnly, bossGroups, A, groups, B);
}

// ------------------------------------------------ groups shared by the stages
// Every row here is the same in each stage that uses the group.
// Cut rows: set, frame, x, y, w, h, count, stepX, stepY.

// The three backdrops (every stage).
inline constexpr SetRow kBackdropSets[] = {BackdropSet(7), BackdropSet(8), BackdropSet(9)};
inline constexpr CutRow kBackdropCuts[] = {
    {7, 0, 0, 0, 320, 240, 1, 0, 0},
    {8, 0, 0, 243, 512, 46, 1, 0, 0},
    {9, 0, 0, 292, 512, 40, 1, 0, 0},
};
inline constexpr SetGroup kBackdropGroup = Group(kBackdropSets, kBackdropCuts);

// Boss bullet sets 110-112 (stages 3, 4, 5, 7, 8).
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

// Boss bullet sets 113-114 with their shadow at (418, 780) (stages 4, 5, 7, 8).
inline constexpr CutRow kBullet113To114Cuts[] = {
    {113, 0, 34, 828, 45, 45, 8, 48, 0},
    {113, 8, 418, 828, 21, 21, 4, 48, 0},
    {113, 12, 418, 876, 21, 21, 4, 48, 0},
    {113, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
    {114, 0, 34, 780, 45, 45, 8, 48, 0},
    {114, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
};
inline constexpr SetGroup kBullet113To114Group = Group(kBullet113To114Sets, kBullet113To114Cuts);

// Boss bullet set 115 (stages 4, 5, 7).
inline constexpr SetRow kBullet115Sets[] = {CentredSet(115)};
inline constexpr CutRow kBullet115Cuts[] = {
    {115, 0, 466, 757, 45, 45, 1, 0, 0},
    {115, CUT_SHADOW, 418, 780, 45, 22, 1, 0, 0},
};
inline constexpr SetGroup kBullet115Group = Group(kBullet115Sets, kBullet115Cuts);

// Boss set 119 (stages 2, 3, 4, 5, 7, 8).
inline constexpr SetRow kBoss119Sets[] = {CentredSet(119)};
inline constexpr CutRow kBoss119Cuts[] = {{119, 0, 458, 4, 27, 27, 1, 0, 0}};
inline constexpr SetGroup kBoss119Group = Group(kBoss119Sets, kBoss119Cuts);

// Stage set 105 (stages 1 to 5).
inline constexpr SetRow kStage105Sets[] = {TopLeftSet(105)};
inline constexpr CutRow kStage105Cuts[] = {
    {105, 0, 447, 205, 65, 35, 1, 0, 0},
    {105, CUT_SHADOW, 447, 186, 65, 18, 1, 0, 0},
};
inline constexpr SetGroup kStage105Group = Group(kStage105Sets, kStage105Cuts);

// Stage set 106 (stages 2, 3, 4).
inline constexpr SetRow kStage106Sets[] = {TopLeftSet(106)};
inline constexpr CutRow kStage106Cuts[] = {
    {106, 0, 374, 333, 65, 35, 1, 0, 0},
    {106, CUT_SHADOW, 447, 186, 65, 18, 1, 0, 0},
};
inline constexpr SetGroup kStage106Group = Group(kStage106Sets, kStage106Cuts);

// Stage set 120 in four cells stacked (stages 3, 4).
inline constexpr SetRow kStage120Sets[] = {CentredSet(120)};
inline constexpr CutRow kStage120Cuts[] = {
    {120, 0, 322, 0, 71, 38, 4, 0, 41},
    {120, CUT_SHADOW, 322, 164, 71, 15, 1, 0, 0},
};
inline constexpr SetGroup kStage120Group = Group(kStage120Sets, kStage120Cuts);

// Stage set 122 (stages 2, 3, 4).
inline constexpr SetRow kStage122Sets[] = {CentredSet(122)};
inline constexpr CutRow kStage122Cuts[] = {
    {122, 0, 0, 492, 58, 63, 4, 60, 0},
    {122, CUT_SHADOW, 118, 473, 58, 16, 1, 0, 0},
};
inline constexpr SetGroup kStage122Group = Group(kStage122Sets, kStage122Cuts);

// Stage set 123 (stages 2 to 8).
inline constexpr SetRow kStage123Sets[] = {CentredSet(123)};
inline constexpr CutRow kStage123Cuts[] = {
    {123, 0, 0, 558, 82, 62, 2, 0, 63},
    {123, CUT_SHADOW, 0, 684, 82, 25, 1, 0, 0},
};
inline constexpr SetGroup kStage123Group = Group(kStage123Sets, kStage123Cuts);

// Stage set 124 (stages 2, 3, 4, 5, 7, 8).
inline constexpr SetRow kStage124Sets[] = {CentredSet(124)};
inline constexpr CutRow kStage124Cuts[] = {
    {124, 0, 83, 558, 82, 77, 2, 0, 78},
    {124, CUT_SHADOW, 0, 684, 82, 25, 1, 0, 0},
};
inline constexpr SetGroup kStage124Group = Group(kStage124Sets, kStage124Cuts);

// Stage set 125 (stages 3, 4, 5).
inline constexpr SetRow kStage125Sets[] = {CentredSet(125)};
inline constexpr CutRow kStage125Cuts[] = {
    {125, 0, 0, 333, 109, 109, 1, 0, 0},
    {125, CUT_SHADOW, 0, 443, 109, 24, 1, 0, 0},
};
inline constexpr SetGroup kStage125Group = Group(kStage125Sets, kStage125Cuts);

// Stage set 126 (stages 4, 5, 7, 8).
inline constexpr SetRow kStage126Sets[] = {CentredSet(126)};
inline constexpr CutRow kStage126Cuts[] = {
    {126, 0, 0, 468, 68, 77, 2, 69, 0},
    {126, 2, 166, 600, 68, 77, 2, 0, 78},
    {126, CUT_SHADOW, 166, 756, 68, 21, 1, 0, 0},
};
inline constexpr SetGroup kStage126Group = Group(kStage126Sets, kStage126Cuts);

// Stage set 134 in eight cells (stages 3, 4).
inline constexpr SetRow kStage134Sets[] = {CentredSet(134)};
inline constexpr CutRow kStage134Cuts[] = {
    {134, 0, 286, 602, 54, 72, 4, 57, 0},
    {134, 4, 286, 677, 54, 72, 4, 57, 0},
    {134, CUT_SHADOW, 229, 1002, 54, 21, 1, 0, 0},
};
inline constexpr SetGroup kStage134Group = Group(kStage134Sets, kStage134Cuts);

// Stage sets 101, 102 and 105 of stages 7 and 8.
inline constexpr SetRow kLateStageSideSets[] = {TopLeftSet(101), TopLeftSet(102, 0, 5), TopLeftSet(105)};
inline constexpr CutRow kLateStageSideCuts[] = {
    {101, 0, 331, 0, 71, 240, 1, 0, 0},
    {101, CUT_SHADOW, 403, 215, 71, 25, 1, 0, 0},
    {102, 0, 331, 0, 71, 240, 1, 0, 0},
    {102, CUT_SHADOW, 403, 215, 71, 25, 1, 0, 0},
    {105, 0, 458, 33, 54, 80, 1, 0, 0},
    {105, CUT_SHADOW, 458, 114, 54, 17, 1, 0, 0},
};
inline constexpr SetGroup kLateStageSideGroup = Group(kLateStageSideSets, kLateStageSideCuts);
