// The shared cutting engine of the scene graphics set-ups and the title
// scene's set-up.
#include "graphics/scene_setup.h"

#include "core/config.h"
#include "core/object.h"
#include "graphics/services.h"
#include "platform/platform.h"

namespace {

// The pixel size of an image; 0 x 0 when it cannot be measured.
void PixelSize(int handle, int& w, int& h) {
  int mw = 0, mh = 0;
  if (GetImageSize(handle, &mw, &mh) != 0) {
    // Zeroed again because a failed call may already have written to one of them.
    mw = 0;
    mh = 0;
  }
  w = mw;
  h = mh;
}

int FrameHandle(const ImageSet& set, int frame) {
  if (frame < 0 || frame >= 63) return -1;
  return set.frames[frame];
}

// In cut-in mode 2, the frames 0 and 1 that a cut-in row has just cut become
// the row's pictures (frame 0 of a fixed-picture cut-in keeps its picture).
void ReplaceCutInFrames(ImageSet& set, const SetRow& row, const CutRow& cut) {
  if (gCutInMode != 2) return;
  for (int k = 0; k < cut.count; ++k) {
    const int f = cut.frame + k;
    if (f < 0 || f >= 2 || row.pictures[f] == nullptr) continue;
    if (row.source == SOURCE_PICTURE_AND_CUT_IN && f == 0) continue;
    set.frames[f] = LoadImageFile(row.pictures[f], 0);
  }
}

}  // namespace

// Cell k is cut k steps from the first and stored k frames on. The title row {5, 0, 512, 140, 320,
// 16, 5, 0, 17} cuts at y 140, 157, 174, 191 and 208 into frames 0 to 4.
void CutRun(ImageSet& set, const CutRow& row, int sheet) {
  for (int k = 0; k < row.count; ++k) {
    int* target = nullptr;
    // Only the row's starting frame selects the shadow: a run that starts lower and reaches 63 has
    // that cell skipped. With a count above 1 each cell replaces the handle, so the last one
    // stays.
    if (row.frame == CUT_SHADOW) {
      target = &set.shadowHandle;
    } else if (row.frame + k >= 0 && row.frame + k < 63) {
      target = &set.frames[row.frame + k];
    } else {
      // k still advances, so the cells after a skipped one keep their own sheet positions and
      // frames.
      continue;
    }
    *target = DeriveSubImage(row.x + k * row.stepX, row.y + k * row.stepY, row.w, row.h, sheet);
  }
}

// Sizes go from pixels to field units at 8 per pixel. Title set 113 has 45 x 45 frames and a 45 x
// 22 shadow: width and height 360, shadow height 176, box -180 to 180, radius 180. A set without a
// shadow keeps whatever shadowHeight it held.
void MeasureImageSet(ImageSet& set, const SetRow& row, bool hasShadow) {
  int w = 0, h = 0;
  PixelSize(FrameHandle(set, row.measuredFrame), w, h);
  if (row.shape == SHAPE_BACKDROP) {
    set.width = w;
    set.height = h;
    return;
  }
  // The trim comes after the backdrop's return, so it never applies there; the clamp keeps a trim
  // larger than the image from giving a negative height.
  h -= row.trimHeight;
  if (h < 0) h = 0;
  set.width = 8 * w;
  set.height = 8 * h;
  if (hasShadow) {
    int sw = 0, sh = 0;
    PixelSize(set.shadowHandle, sw, sh);
    // This must come before the halves are taken, since box, centre and radius all follow the
    // final width.
    if (row.shadowRule != SHADOW_HEIGHT_ONLY) set.width = 8 * sw;
    set.shadowHeight = 8 * sh;
  }
  const int hw = set.width / 2, hh = set.height / 2;
  if (row.shape == SHAPE_TOP_LEFT_BOX_ONLY) {
    set.centred = 0;
    set.boxLeft = 0;
    set.boxTop = 0;
    set.boxRight = set.width;
    set.boxBottom = set.height;
    return;
  }
  if (row.shape == SHAPE_CENTRED) {
    set.centred = 1;
    set.boxLeft = -hw;
    set.boxTop = -hh;
    set.boxRight = hw;
    set.boxBottom = hh;
  } else {
    set.centred = 0;
    set.boxLeft = row.boxInset;
    set.boxTop = row.boxInset;
    set.boxRight = set.width - row.boxInset;
    set.boxBottom = set.height - row.boxInset;
  }
  set.centreX = hw;
  set.centreY = hh;
  set.radius = row.radius == RADIUS_HALF_HEIGHT ? hh : hw;
}

// Here the frames array is read as consecutive records of IMAGE_SET_VARIANT_INTS ints, handles and
// sizes side by side. The sizes are written into the same array, so the cells have to be cut
// first.
void MeasureImageSetVariants(ImageSet& set, const SetRow& row, int count) {
  for (int v = 0; v < count && v < IMAGE_SET_VARIANT_COUNT; ++v) {
    int* record = &set.frames[IMAGE_SET_VARIANT_INTS * v];
    int w = 0, h = 0;
    PixelSize(record[VARIANT_FIRST_FRAME], w, h);
    record[VARIANT_WIDTH] = 8 * w;
    record[VARIANT_HEIGHT] = 8 * h;
    PixelSize(record[VARIANT_SHADOW_HANDLE], w, h);
    record[VARIANT_SHADOW_WIDTH] = 8 * w;
    record[VARIANT_SHADOW_HEIGHT] = 8 * h;
  }
  if (row.shape != SHAPE_VARIANTS_CENTRED) return;
  // These are the set's own sizes, which this function does not write; they must already hold the
  // wanted values.
  const int hw = set.width / 2, hh = set.height / 2;
  set.centred = 1;
  set.boxLeft = -hw;
  set.boxTop = -hh;
  set.boxRight = hw;
  set.boxBottom = hh;
  set.centreX = hw;
  set.centreY = hh;
  set.radius = hw;
}

// One cursor, next, walks the cut rows once while the sets go by, so both tables must be in the
// same set order. A cut row whose set does not come up next stops the cursor, and the sets after
// it get no cells unless that set appears later.
void FillImageSets(int sheet, const SetRow* sets, int setCount, const CutRow* cuts, int cutCount) {
  int next = 0;
  for (int i = 0; i < setCount; ++i) {
    const SetRow& row = sets[i];
    ImageSet* target = ImageSetAt(row.set);
    bool hasShadow = false;
    int variants = 0;  // one past the highest variant cut into
    // Pictures are loaded before the cells, so a cell cut into the same frame would replace the
    // picture's handle.
    if (target != nullptr && (row.source == SOURCE_PICTURES || row.source == SOURCE_PICTURE_AND_CUT_IN)) {
      const int pictures = row.source == SOURCE_PICTURES ? 2 : 1;
      for (int k = 0; k < pictures; ++k) {
        if (row.pictures[k] != nullptr) target->frames[k] = LoadImageFile(row.pictures[k], 0);
      }
    }
    for (; next < cutCount && cuts[next].set == row.set; ++next) {
      // The rows of a set that has no target are still consumed; otherwise the cursor would stay
      // on them and starve the later sets.
      if (target == nullptr) continue;
      const CutRow& cut = cuts[next];
      if (cut.frame == CUT_SHADOW) hasShadow = true;
      // With ten ints to a record, a row starting at frame 20 gives 20 / 10 + 1 = 3 variants. Only
      // the starting frame counts, so the highest variant needs a row that starts inside it.
      if (cut.frame >= 0 && cut.frame < 63 && cut.frame / IMAGE_SET_VARIANT_INTS + 1 > variants) {
        variants = cut.frame / IMAGE_SET_VARIANT_INTS + 1;
      }
      if (row.source == SOURCE_STRIPS) {
        for (int k = 0; k < cut.count; ++k) {
          int r = cut.x + k * cut.stepX, c = cut.y + k * cut.stepY, f = cut.frame + k;
          if (r < 0 || r >= ATTACK_NAME_ROWS || c < 0 || c >= ATTACK_NAME_COLUMNS) continue;
          // The strip's handle is shared, not cut anew, so the set and gAttackNameStrips refer to
          // the same image.
          if (f >= 0 && f < 63) target->frames[f] = gAttackNameStrips[r][c];
        }
      } else {
        CutRun(*target, cut, sheet);
        if ((row.source == SOURCE_CUT_IN || row.source == SOURCE_PICTURE_AND_CUT_IN) && cut.frame != CUT_SHADOW) {
          ReplaceCutInFrames(*target, row, cut);
        }
      }
    }
    // Measuring waits until all the set's rows are done, because the measured frame or the shadow
    // may come from the last one.
    if (target == nullptr || row.shape == SHAPE_CUT_ONLY) continue;
    if (row.shape == SHAPE_VARIANTS || row.shape == SHAPE_VARIANTS_CENTRED) {
      MeasureImageSetVariants(*target, row, variants);
    } else {
      MeasureImageSet(*target, row, hasShadow);
    }
  }
}

// The flying player's set must be filled before this runs, as its handles are copied at this
// moment and later changes to that set do not carry over.
void FillCarriedPlayerSet(int sheet, const CutRow& frames) {
  ImageSet* carried = ImageSetAt(OBJ_PLAYER_CARRIED);
  const ImageSet& flying = ImageSetFor(OBJ_PLAYER_FLYING);
  if (carried == nullptr) return;
  carried->frames[0] = flying.frames[24];
  CutRun(*carried, frames, sheet);
  carried->shadowHandle = flying.shadowHandle;
  MeasureImageSet(*carried, CentredSet(OBJ_PLAYER_CARRIED, 4), true);
}

void SetUpStageSheet(const char* sheetPath, int bossOnly, const SetRow* bossSets, int bossSetCount,
                     const CutRow* bossCuts, int bossCutCount, const SetRow* sets, int setCount,
                     const CutRow* cuts, int cutCount) {
  int sheet = LoadImageFile(sheetPath, 0);
  FillImageSets(sheet, bossSets, bossSetCount, bossCuts, bossCutCount);
  // The boss sets are filled in both cases; a nonzero bossOnly leaves the stage's own sets as they
  // were.
  if (bossOnly != 0) return;
  FillImageSets(sheet, sets, setCount, cuts, cutCount);
}

// Each group starts its own cut cursor at 0, so cut rows left over in one group never reach the
// next. It also lets a set return in a later group for further cells.
void FillSetGroups(int sheet, const SetGroup* groups, int groupCount) {
  for (int i = 0; i < groupCount; ++i) {
    FillImageSets(sheet, groups[i].sets, groups[i].setCount, groups[i].cuts, groups[i].cutCount);
  }
}

void SetUpStageSheet(const char* sheetPath, int bossOnly, const SetGroup* bossGroups, int bossGroupCount,
                     const SetGroup* groups, int groupCount) {
  int sheet = LoadImageFile(sheetPath, 0);
  FillSetGroups(sheet, bossGroups, bossGroupCount);
  if (bossOnly != 0) return;
  FillSetGroups(sheet, groups, groupCount);
}

// ---------------------------------------------------------------- title scene
namespace {

// The logo strip and the menu captions take half their height as radius.
const SetRow kTitleSets[] = {
    HalfHeightRadius(TopLeftSet(3)),
    HalfHeightRadius(TopLeftSet(5)),
    CentredSet(113),
    PictureSet(195, "image\\QV_cutin_Brisca.bmp"),
};

// The rows keep the order of kTitleSets. Set 195 has none, since its only frame is a whole
// picture.
const CutRow kTitleCuts[] = {
    // set, frame, x, y, w, h, count, stepX, stepY
    {3, 0, 512, 0, 320, 137, 1, 0, 0},
    {5, 0, 512, 140, 320, 16, 5, 0, 17},
    {113, 0, 513, 241, 45, 45, 6, 48, 0},
    {113, CUT_SHADOW, 513, 287, 45, 22, 1, 0, 0},
};

}  // namespace

void SetUpTitleGraphics() {
  int sheet = LoadImageFile("image\\QV_system.bmp", 0);
  FillImageSets(sheet, kTitleSets, kTitleCuts);
}
