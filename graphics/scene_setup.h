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

// A run of one cell: w x h pixels at (x, y) into `frame` (or CUT_SHADOW).
constexpr CutRow Cell(int set, int frame, int x, int y, int w, int h) {
  return {set, frame, x, y, w, h, 1, 0, 0};
}

enum {
  SHAPE_BACKDROP = 0,  // frame 0 only, size in pixels, no box
  SHAPE_TOP_LEFT = 1,  // box 0, 0, w, h
  SHAPE_CENTRED = 2,   // box -w/2, -h/2, w/2, h/2
  SHAPE_TOP_LEFT_BOX_ONLY = 3,  // box 0, 0, w, h; no centre and no radius written
  // Variant records (ImageSetVariant) in the frames area, one per ten frames:
  // each variant is measured on its first frame and on its shadow, which is
  // cut into the variant's shadow int; the set's own sizes are not written.
  SHAPE_VARIANTS = 4,
  // The same, then centred with box, centre and radius the halves of the
  // set's own width and height, whatever they hold.
  SHAPE_VARIANTS_CENTRED = 5,
  // Cells cut into a set that an earlier row of the same set has measured:
  // nothing is measured or written but the handles.
  SHAPE_CUT_ONLY = 6,
};
enum {
  SOURCE_SHEET = 0,     // cells of the sheet
  SOURCE_STRIPS = 1,    // handles of gAttackNameStrips
  SOURCE_PICTURES = 2,  // whole pictures loaded into frames 0, 1, before any cell
  // Sheet cells; in cut-in mode 2 frame k (0 or 1) becomes pictures[k] right
  // after its cell is cut.
  SOURCE_CUT_IN = 3,
  // Frame 0 the whole picture pictures[0] in every cut-in mode, loaded first;
  // the cells then as SOURCE_CUT_IN, frame 1 becoming pictures[1] in mode 2.
  SOURCE_PICTURE_AND_CUT_IN = 4,
};
enum { RADIUS_HALF_WIDTH = 0, RADIUS_HALF_HEIGHT = 1 };

// How a set's shadow cell is measured: it gives the set's width and its
// shadow height, or (for a set whose shadow is a 1x1 placeholder beside wide
// frames) its shadow height only, the width staying the measured frame's.
enum { SHADOW_GIVES_WIDTH = 0, SHADOW_HEIGHT_ONLY = 1 };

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
  int boxInset;    // field units taken off every side of a top-left box
  int shadowRule;  // SHADOW_GIVES_WIDTH or SHADOW_HEIGHT_ONLY
};

// Table helpers for the usual kinds of set.
constexpr SetRow BackdropSet(int set) {
  return {set, SHAPE_BACKDROP, RADIUS_HALF_WIDTH, 0, 0, SOURCE_SHEET, {}, 0, SHADOW_GIVES_WIDTH};
}
constexpr SetRow TopLeftSet(int set, int measuredFrame = 0, int trimHeight = 0) {
  return {set, SHAPE_TOP_LEFT, RADIUS_HALF_WIDTH, measuredFrame, trimHeight, SOURCE_SHEET, {}, 0,
          SHADOW_GIVES_WIDTH};
}
constexpr SetRow CentredSet(int set, int measuredFrame = 0) {
  return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, measuredFrame, 0, SOURCE_SHEET, {}, 0, SHADOW_GIVES_WIDTH};
}
// A top-left set whose box is inset by `inset` field units on every side:
// inset, inset, width - inset, height - inset.
constexpr SetRow InsetBoxSet(int set, int inset) {
  SetRow row = TopLeftSet(set);
  row.boxInset = inset;
  return row;
}
// The same set with half its height as radius.
constexpr SetRow HalfHeightRadius(SetRow row) {
  row.radius = RADIUS_HALF_HEIGHT;
  return row;
}
// The same set with its shadow measured for the shadow height only.
constexpr SetRow ShadowHeightOnly(SetRow row) {
  row.shadowRule = SHADOW_HEIGHT_ONLY;
  return row;
}
constexpr SetRow StripSet(int set) {
  return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, 0, 0, SOURCE_STRIPS, {}, 0, SHADOW_GIVES_WIDTH};
}
// A set of variant records; centredBox as SHAPE_VARIANTS_CENTRED.
constexpr SetRow VariantSet(int set, bool centredBox) {
  SetRow row = CentredSet(set);
  row.shape = centredBox ? SHAPE_VARIANTS_CENTRED : SHAPE_VARIANTS;
  return row;
}
// A top-left set that writes its box but neither centre nor radius.
constexpr SetRow BoxOnlySet(int set) {
  SetRow row = TopLeftSet(set);
  row.shape = SHAPE_TOP_LEFT_BOX_ONLY;
  return row;
}
// Whole pictures into frame 0 (and 1), measured on measuredFrame.
constexpr SetRow PictureSet(int set, const char* first, const char* second = nullptr, int measuredFrame = 0) {
  return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, measuredFrame, 0, SOURCE_PICTURES, {first, second}, 0,
          SHADOW_GIVES_WIDTH};
}
// The cut-in: the sheet cell of frame 0 (and 1), replaced by its picture in
// cut-in mode 2, measured on measuredFrame.
constexpr SetRow CutInSet(int set, const char* picture, const char* second = nullptr, int measuredFrame = 0) {
  return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, measuredFrame, 0, SOURCE_CUT_IN, {picture, second}, 0,
          SHADOW_GIVES_WIDTH};
}
// A cut-in whose frame 0 is always the whole picture `fixed` and whose frame
// 1 is a sheet cell, replaced by `cutIn` in cut-in mode 2; measured on frame 0.
constexpr SetRow FixedPictureCutInSet(int set, const char* fixed, const char* cutIn) {
  return {set, SHAPE_CENTRED, RADIUS_HALF_WIDTH, 0, 0, SOURCE_PICTURE_AND_CUT_IN, {fixed, cutIn}, 0,
          SHADOW_GIVES_WIDTH};
}
// Further cells of a set measured by the row before it (in a group of its own).
constexpr SetRow CutOnlySet(int set) {
  SetRow row = CentredSet(set);
  row.shape = SHAPE_CUT_ONLY;
  return row;
}

// Cuts one run of cells into a set (frames outside 0..62 are skipped).
void CutRun(ImageSet& set, const CutRow& row, int sheet);
// The size measurement of the set-ups, by the row's rules: the measured frame
// gives the height and the width, the shadow (when hasShadow) the width again
// (unless the row keeps the frame's) and the shadow height, all x 8 (in
// pixels for SHAPE_BACKDROP), then box, centre and radius. An image that
// cannot be measured counts as 0 x 0.
void MeasureImageSet(ImageSet& set, const SetRow& row, bool hasShadow);
// Measures the first `count` variant records of a set (SHAPE_VARIANTS and
// SHAPE_VARIANTS_CENTRED): each variant's first frame and its shadow, x 8.
void MeasureImageSetVariants(ImageSet& set, const SetRow& row, int count);
// The carried player's set 38 of the stages that carry the player: frame 0
// and the shadow are the flying player's (set 34) handles, frames 1-4 the
// stage's cells of `frames`; the height is measured on frame 4, the width
// and the shadow height on the shared shadow.
void FillCarriedPlayerSet(int sheet, const CutRow& frames);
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
