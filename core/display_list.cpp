// The display list: queueing, sorting and executing the frame's draw commands.
#include "core/display_list.h"

#include <algorithm>

#include "core/floor_render.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/real.h"
#include "core/screen.h"
#include "platform/platform.h"

DrawCommand gDrawCommands[DRAW_COMMAND_LIMIT];
int gDrawCommandCount = 0;
int gDisplayKeys[DRAW_COMMAND_LIMIT];
int gDisplayKeyCount = 0;
int gEyeX = 160;
int gShakeX = 0;
int gShakeY = 0;
// A command at this depth shifts by the whole eye offset: with gEyeX at 165 that is 5 * 1000 /
// 1000 = 5 pixels, and at depth 400 it is 2.
int gFarZ = 1000;

namespace {

// Scratch space of the merge sort (keys are sorted in place).
int gSortScratch[DRAW_COMMAND_LIMIT > 4096 ? DRAW_COMMAND_LIMIT : 4096];

// Field units to pixels: C division by 8, truncating toward zero.
inline int ToPixels(int field8) { return field8 / 8; }

}  // namespace

// Merges runs of 1, 2, 4 and so on, swapping the roles of the list and the scratch buffer after
// each pass. The scratch buffer is one shared global, so two sorts must not overlap in time.
void SortOrderKeys(int* keys, int count) {
  if (keys == nullptr || count < 2) return;
  // std::stable_sort may allocate; for lists that fit the scratch buffer a
  // bottom-up merge sort runs without allocating.
  if (count > static_cast<int>(sizeof(gSortScratch) / sizeof(gSortScratch[0]))) {
    std::stable_sort(keys, keys + count);
    return;
  }
  int* src = keys;
  int* dst = gSortScratch;
  for (int width = 1; width < count; width *= 2) {
    for (int lo = 0; lo < count; lo += 2 * width) {
      int mid = std::min(lo + width, count);
      int hi = std::min(lo + 2 * width, count);
      // The merge takes from the right run only when its key is strictly smaller, so equal keys
      // keep their order.
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) dst[k++] = (src[j] < src[i]) ? src[j++] : src[i++];
      while (i < mid) dst[k++] = src[i++];
      while (j < hi) dst[k++] = src[j++];
    }
    std::swap(src, dst);
  }
  // After an odd number of passes the result sits in the scratch buffer. Five keys take widths 1,
  // 2 and 4, so they are copied back; three keys take two passes and are already in place.
  if (src != keys) std::copy(src, src + count, keys);
}

void ResetDrawCommand() {
  for (DrawCommand& c : gDrawCommands) c = DrawCommand();
}

// Writes every field of the record, so nothing left from an earlier frame survives in a reused
// slot. The key stores the record's index, which lets the flush reorder keys while the records
// stay where they are.
int QueueDrawCommand(int layer, int kind, int x, int y, int depth, int handle, int x2, int y2,
                     double scale, double angle, int transFlag, int turnFlag, int blendParam,
                     int blendMode, int noShake) {
  if (gDrawCommandCount < 0) gDrawCommandCount = 0;
  if (gDrawCommandCount >= DRAW_COMMAND_LIMIT) return -1;
  int index = gDrawCommandCount;
  DrawCommand& c = gDrawCommands[index];
  c.layer = layer;
  c.kind = kind;
  c.x = x;
  c.y = y;
  c.depth = depth;
  c.handle = handle;
  c.x2 = x2;
  c.y2 = y2;
  c.scale = scale;
  c.angle = angle;
  c.transFlag = transFlag;
  c.turnFlag = turnFlag;
  c.blendParam = blendParam;
  c.blendMode = blendMode;
  c.noShake = noShake;
  gDisplayKeys[index] = MakeOrderKey(layer, index);
  gDisplayKeyCount = index + 1;
  gDrawCommandCount = index + 1;
  return 0;
}

// Resets just the counts. FlushDisplayList does not do this itself, so without a call between
// frames old commands are drawn again and the list fills up.
void ClearDisplayList() {
  gDrawCommandCount = 0;
  gDisplayKeyCount = 0;
}

// Positions gain the view origin, the stereo shift (x only) and the shake here, not at queueing,
// so one record can be run once per eye with different results.
void ExecuteDrawCommand(const DrawCommand& c, int originX, int originY) {
  int shift = 0;
  if (c.depth != 0 && c.depth != -1 && gFarZ != 0) {
    // The product is taken in 64 bits so that a large depth cannot overflow it. Division truncates
    // toward zero, so depth 500 gives 2 for eye 165 and -2 for eye 155.
    shift = static_cast<int>(static_cast<int64_t>(gEyeX - 160) * c.depth / gFarZ);
  }
  int sx = 0, sy = 0;
  if (c.noShake != 1) {
    sx = gShakeX;
    sy = gShakeY;
  }
  int px = WrapAdd(WrapAdd(WrapAdd(c.x, originX), shift), sx);
  int py = WrapAdd(WrapAdd(c.y, originY), sy);
  int px2 = WrapAdd(WrapAdd(WrapAdd(c.x2, originX), shift), sx);
  int py2 = WrapAdd(WrapAdd(c.y2, originY), sy);
  uint32_t colour = static_cast<uint32_t>(c.handle);
  bool blended = false;
  int kind = c.kind;
  if (kind >= DRAW_BLEND_IMAGE && kind <= DRAW_BLEND_IMAGE_STRETCHED) {
    blended = true;
    // Blended kinds 10 to 13 become plain kinds 0 to 3, so both share the cases below.
    kind -= DRAW_BLEND_IMAGE;
    SetBlendMode(c.blendMode, c.blendParam);
  }
  switch (kind) {
    case DRAW_IMAGE:
      if (c.turnFlag) {
        DrawImageMirrored(px, py, c.handle, c.transFlag);
      } else {
        DrawImage(px, py, c.handle, c.transFlag);
      }
      break;
    case DRAW_IMAGE_ROTATED:
      DrawImageRotated(px, py, c.scale, c.angle, c.handle, c.transFlag, c.turnFlag);
      break;
    case DRAW_IMAGE_ROTATED_ABOUT:
      // The rotation centre is passed as queued, without origin, shift or shake; only the position
      // moves.
      DrawImageRotatedAbout(px, py, c.x2, c.y2, c.scale, c.angle, c.handle, c.transFlag,
                            c.turnFlag);
      break;
    case DRAW_IMAGE_STRETCHED:
      DrawImageStretched(px, py, px2, py2, c.handle, c.transFlag);
      break;
    case DRAW_PIXEL:
      PlotPixel(px, py, colour);
      break;
    case DRAW_LINE:
      DrawLineSegment(px, py, px2, py2, colour, 1);
      break;
    case DRAW_BOX:
      // The queued right and bottom edges belong to the box, hence the added 1: a right edge of
      // 2552 field units is pixel 319 and goes out as 320. The clip rectangle below follows the
      // same rule.
      DrawRect(px, py, WrapAdd(px2, 1), WrapAdd(py2, 1), colour, c.transFlag);
      break;
    case DRAW_CIRCLE:
      DrawCircleShape(px, py, RToInt(c.angle), colour, c.transFlag);
      break;
    case DRAW_ELLIPSE:
      DrawEllipse(px, py, c.x2, c.y2, colour, c.transFlag);
      break;
    case DRAW_SET_BLEND_MODE:
      SetBlendMode(c.transFlag, c.handle);
      break;
    case DRAW_SET_BRIGHTNESS:
      // These fields carry colour levels, not positions, so the unshifted values are used.
      SetDrawBrightness(c.x, c.y, c.x2);
      break;
    case DRAW_SET_CLIP_RECT:
      SetClipRect(px, py, WrapAdd(px2, 1), WrapAdd(py2, 1));
      break;
    case DRAW_TILE_MAP:
      RenderTileMap(px, py);
      break;
    case DRAW_FLOOR:
      // The phases and horizon go in raw; origin and shake are passed separately, and no stereo
      // shift applies.
      RenderFloor(c.x, c.y, c.x2, WrapAdd(originX, sx), WrapAdd(originY, sy));
      break;
    default:
      break;
  }
  // Ends blending after a blended image, which also cancels a mode set earlier by
  // DRAW_SET_BLEND_MODE.
  if (blended) SetBlendMode(0, 0);
}

namespace {

void ExecutePass(int originX, int originY) {
  int count = std::min(gDisplayKeyCount, static_cast<int>(DRAW_COMMAND_LIMIT));
  for (int i = 0; i < count; ++i) {
    int index = OrderKeyIndex(gDisplayKeys[i]);
    if (index >= DRAW_COMMAND_LIMIT) continue;
    ExecuteDrawCommand(gDrawCommands[index], originX, originY);
  }
}

}  // namespace

// Sorts once, then runs the same keys for one view or two. When rasterising is skipped the queue
// is left untouched.
void FlushDisplayList() {
  if (gSkipRaster != 0) return;  // queued, never drawn
  int count = std::min(std::max(gDisplayKeyCount, 0), static_cast<int>(DRAW_COMMAND_LIMIT));
  gDisplayKeyCount = count;
  SortOrderKeys(gDisplayKeys, count);
  if (gStereoMode == 1 || gStereoMode == 2) {
    // Modes 1 and 2 differ in which half gets which eye, which reverses the direction of the depth
    // shift.
    int leftEye = gStereoMode == 1 ? 165 : 155;
    int rightEye = gStereoMode == 1 ? 155 : 165;
    // Each eye has a 320 by 240 area, and the clip keeps images that cross its edge out of the
    // other half.
    SetClipRect(0, 120, 320, 360);
    gEyeX = leftEye;
    ExecutePass(0, 120);
    SetClipRect(320, 120, 640, 360);
    gEyeX = rightEye;
    ExecutePass(320, 120);
    // The overlays drawn after the flush (volume, warnings) use the whole screen.
    ResetClipRect();
  } else {
    gEyeX = 160;
    ExecutePass(0, 0);
  }
}

// The order of the two multiplications and the rounded pi both affect the last bits of the result,
// so rewriting the formula can change angles slightly.
double DegreesToRadians(double degrees) {
  return RMul(RMul(degrees, 3.141592654), 1.0 / 180.0);
}

// Positions from -7 to 7 all land on pixel 0, because the division truncates toward zero.
int QueueImage(int layer, int x8, int y8, int handle, int transFlag, int turnFlag, int depth,
               int noShake) {
  return QueueDrawCommand(layer, DRAW_IMAGE, ToPixels(x8), ToPixels(y8), depth, handle, 0, 0, 1.0,
                          0.0, transFlag, turnFlag, 255, 0, noShake);
}

int QueueImageRotated(int layer, int x8, int y8, double scale, double angleDeg, int handle,
                      int transFlag, int turnFlag, int depth, int noShake) {
  return QueueDrawCommand(layer, DRAW_IMAGE_ROTATED, ToPixels(x8), ToPixels(y8), depth, handle, 0,
                          0, scale, DegreesToRadians(angleDeg), transFlag, turnFlag, 255, 0,
                          noShake);
}

int QueueImageRotatedAbout(int layer, int x8, int y8, int cx8, int cy8, double scale,
                           double angleDeg, int handle, int transFlag, int turnFlag, int depth,
                           int noShake) {
  return QueueDrawCommand(layer, DRAW_IMAGE_ROTATED_ABOUT, ToPixels(x8), ToPixels(y8), depth,
                          handle, ToPixels(cx8), ToPixels(cy8), scale, DegreesToRadians(angleDeg),
                          transFlag, turnFlag, 255, 0, noShake);
}

// The corners are truncated separately, so the size can vary with position: 7 to 16 spans pixels 0
// to 2, while 8 to 17 spans 1 to 2.
int QueueImageStretched(int layer, int x1_8, int y1_8, int x2_8, int y2_8, int handle,
                        int transFlag, int depth, int noShake) {
  return QueueDrawCommand(layer, DRAW_IMAGE_STRETCHED, ToPixels(x1_8), ToPixels(y1_8), depth,
                          handle, ToPixels(x2_8), ToPixels(y2_8), 1.0, 0.0, transFlag, 0, 255, 0,
                          noShake);
}

int QueueBlendImage(int layer, int x8, int y8, int handle, int transFlag, int turnFlag, int depth,
                    int blendParam, int blendMode, int noShake) {
  return QueueDrawCommand(layer, DRAW_BLEND_IMAGE, ToPixels(x8), ToPixels(y8), depth, handle, 0,
                          0, 1.0, 0.0, transFlag, turnFlag, blendParam, blendMode, noShake);
}

int QueueBlendImageRotatedAbout(int layer, int x8, int y8, int cx8, int cy8, double scale,
                                double angleDeg, int handle, int transFlag, int turnFlag,
                                int depth, int blendParam, int blendMode, int noShake) {
  return QueueDrawCommand(layer, DRAW_BLEND_IMAGE_ROTATED_ABOUT, ToPixels(x8), ToPixels(y8),
                          depth, handle, ToPixels(cx8), ToPixels(cy8), scale,
                          DegreesToRadians(angleDeg), transFlag, turnFlag, blendParam, blendMode,
                          noShake);
}

// The colour travels in the handle field as an int and is cast back to unsigned when drawn.
int QueueLine(int layer, int x1_8, int y1_8, int x2_8, int y2_8, uint32_t colour, int depth,
              int noShake) {
  return QueueDrawCommand(layer, DRAW_LINE, ToPixels(x1_8), ToPixels(y1_8), depth,
                          static_cast<int>(colour), ToPixels(x2_8), ToPixels(y2_8), 1.0, 0.0, 0, 0,
                          255, 0, noShake);
}

int QueueBox(int layer, int x1_8, int y1_8, int x2_8, int y2_8, uint32_t colour, int fill,
             int depth, int noShake) {
  return QueueDrawCommand(layer, DRAW_BOX, ToPixels(x1_8), ToPixels(y1_8), depth,
                          static_cast<int>(colour), ToPixels(x2_8), ToPixels(y2_8), 1.0, 0.0, fill,
                          0, 255, 0, noShake);
}

// The radius is converted to pixels and stored in the angle field, so it must not pass through
// DegreesToRadians.
int QueueCircle(int layer, int x8, int y8, int radius8, uint32_t colour, int fill, int depth,
                int noShake) {
  return QueueDrawCommand(layer, DRAW_CIRCLE, ToPixels(x8), ToPixels(y8), depth,
                          static_cast<int>(colour), 0, 0, 1.0,
                          static_cast<double>(ToPixels(radius8)), fill, 0, 255, 0, noShake);
}

// The mode goes in transFlag and its parameter in handle. It affects later commands in sorted
// order, so the layer matters: the floor shadow on layer 12 sits between blend on at 11 and off at
// 13.
int QueueBlendMode(int layer, int mode, int param) {
  return QueueDrawCommand(layer, DRAW_SET_BLEND_MODE, 0, 0, -1, param, 0, 0, 1.0, 0.0, mode, 0,
                          255, 0, 0);
}

int QueueClipRect(int layer, int x1_8, int y1_8, int x2_8, int y2_8, int noShake) {
  return QueueDrawCommand(layer, DRAW_SET_CLIP_RECT, ToPixels(x1_8), ToPixels(y1_8), -1, 0,
                          ToPixels(x2_8), ToPixels(y2_8), 1.0, 0.0, 0, 0, 255, 0, noShake);
}

// Unlike the image functions, this stores its arguments without dividing by 8.
int QueueFloor(int layer, int phaseX, int horizonY, int phaseZ, int noShake) {
  return QueueDrawCommand(layer, DRAW_FLOOR, phaseX, horizonY, -1, -1, phaseZ, 0, 1.0, 0.0, 0, 0,
                          255, 0, noShake);
}
