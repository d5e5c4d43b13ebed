// Multi-part boss figure draws.
#include "core/draw_boss_figures.h"

#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/real.h"
#include "core/scene.h"

namespace {

// The pivot of a part: the set's rotation centre for a figure whose (x, y)
// is its centre (hit shape 1), else the image's top-left corner.
void FigurePivot(const ObjectSlot& s, const ImageSet& set, int& cx, int& cy) {
  if (s.hitShape == HIT_SHAPE_CIRCLE) {
    cx = set.centreX;
    cy = set.centreY;
  } else {
    cx = 0;
    cy = 0;
  }
}

// Places one part; an image index outside the set queues nothing.
int QueuePart(const ObjectSlot& s, const ImageSet& set, int frame, int layer, int sx, int sy,
              int cx, int cy, double d, int depth, bool blended = false) {
  int handle = -1;
  if (!ImageSetFrame(set, frame, handle)) return 0;
  const double scale = RMul(s.scale, d);
  const int angle = MirroredAngle(s.spriteAngle, s.mirrored);
  if (blended) {
    return QueueBlendImageRotatedAbout(layer, sx, sy, cx, cy, scale, angle, handle, 1, s.mirrored,
                                       depth, s.alpha, s.blendMode, 0);
  }
  return QueueImageRotatedAbout(layer, sx, sy, cx, cy, scale, angle, handle, 1, s.mirrored, depth,
                                0);
}

// A projected point plus an offset scaled by d, only the scaled offset
// truncated (the parts of boss 8's first form).
int OffsetBy(int p, double offset, double d) { return p + RToInt(RMul(offset, d)); }
// A projected point moved on by an offset scaled by d, the sum truncated
// (the side parts of boss 7).
int MovedBy(int p, double offset, double d) { return RToInt(RAdd(p, RMul(offset, d))); }

// The floor shadow of a figure whose box has the top-left (left, top) in
// field units and the given width, at depth z with factor d.
void QueueFigureShadow(const ObjectSlot& s, int left, int top, int width, int shadowHeight,
                       int shadowHandle, double d) {
  if (s.y > FIELD_HEIGHT) return;
  QueueBoxShadow(left, top, width, shadowHeight, shadowHandle, d, s.z);
}

// The boss-7 pivot by frame index (field units).
void Boss07Pivot(const ObjectSlot& s, const ImageSet& set, int k, int& cx, int& cy) {
  if (s.hitShape != HIT_SHAPE_CIRCLE) {
    cx = 0;
    cy = 0;
  } else if (k == 5 || k == 9) {
    cx = 216;
    cy = 520;
  } else if (k == 6 || k == 10) {
    cx = 216;
    cy = 312;
  } else if (k >= 12 && k <= 19) {
    cx = 456;
    cy = 288;
  } else {
    cx = set.centreX;
    cy = set.centreY;
  }
}

// Body and (for frames below 4) side parts of boss 7; false when the body's
// frame lies outside the set.
bool QueueBoss07Figure(const ObjectSlot& s, const ImageSet& set, bool blended, int& sx, int& sy,
                       double& d) {
  const int k = s.frameBase + s.animFrame;
  int handle = -1;
  if (!ImageSetFrame(set, k, handle)) return false;
  d = DepthScaleAt(s.z);
  ProjectPoint(s.x - gCameraX, s.y - gCameraY, d, sx, sy);
  const int layer = LAYER_PROJECTED_BASE - s.z;
  int cx = 0, cy = 0;
  Boss07Pivot(s, set, k, cx, cy);
  QueuePart(s, set, k, layer, sx, sy, cx, cy, d, s.z, blended);
  if (k < 4) {
    QueuePart(s, set, 60, layer, MovedBy(sx, -264, d), MovedBy(sy, -184, d), 120, 120, d, s.z,
              blended);
    QueuePart(s, set, 61, layer, MovedBy(sx, 248, d), MovedBy(sy, -176, d), 120, 120, d, s.z,
              blended);
  }
  return true;
}

// Five-segment figure: per segment width, height, x and y offset (pixels).
const int kSegmentWidth[5] = {116, 164, 161, 141, 239};
const int kSegmentHeight[5] = {127, 144, 108, 162, 183};
const int kSegmentX[5] = {0, 6, 11, 1, 0};
const int kSegmentY[5] = {0, -4, 40, 73, 65};

}  // namespace

int DrawBoss01(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int cx = 0, cy = 0;
  FigurePivot(*s, set, cx, cy);
  static const int kFrames[3] = {1, 0, 2};
  double d = 1.0;
  for (int i = -1; i <= 1; ++i) {
    const int zz = s->z + 5 * i;
    d = DepthScaleAt(zz);
    int sx = 0, sy = 0;
    ProjectPoint(s->x - gCameraX, s->y - gCameraY, d, sx, sy);
    QueuePart(*s, set, kFrames[i + 1], LAYER_PROJECTED_BASE - zz, sx, sy, cx, cy, d, zz);
  }
  // The lock-on point from the camera-relative position and the last copy's factor.
  RecordLockOnPoint(slot, s->x - gCameraX, s->y - gCameraY, d, set.width, set.height);
  QueueObjectShadow(*s, set, DepthScaleAt(s->z));
  return -1;
}

int DrawBoss02Shield(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->typeCode != OBJ_BOSS02_SHIELD) return -1;
  DrawBlendedSprite3D(slot, s->alpha, s->blendMode);
  return 0;
}

int DrawBoss06FirstForm(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  double d = 1.0;
  for (int i = 0; i < 5; ++i) {
    const int zz = s->z + i;
    d = DepthScaleAt(zz);
    int sx = 0, sy = 0;
    ProjectPoint(s->x + 8 * kSegmentX[i] - gCameraX, s->y + 8 * kSegmentY[i] - gCameraY, d, sx,
                 sy);
    QueuePart(*s, set, i, LAYER_PROJECTED_BASE - zz, sx, sy, 8 * (kSegmentWidth[i] / 2),
              8 * (kSegmentHeight[i] / 2), d, zz);
  }
  RecordLockOnPoint(slot, s->x - gCameraX, s->y - gCameraY, d, set.width, set.height);
  // The whole figure's box: 239 x 63 pixels about (x, y).
  QueueFigureShadow(*s, s->x - 956, s->y - 252, 1912, set.shadowHeight, set.shadowHandle,
                    DepthScaleAt(s->z));
  return -1;
}

int DrawBoss07(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int sx = 0, sy = 0;
  double d = 1.0;
  if (!QueueBoss07Figure(*s, set, false, sx, sy, d)) return -1;
  RecordLockOnPoint(slot, sx, sy, d, set.width, set.height);
  QueueObjectShadow(*s, set, d);
  return -1;
}

int DrawBoss07Flash(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  int sx = 0, sy = 0;
  double d = 1.0;
  QueueBoss07Figure(*s, ImageSetFor(s->imageSet), true, sx, sy, d);
  return -1;
}

int DrawBoss08FirstForm(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  const double d = DepthScaleAt(s->z);
  int sx = 0, sy = 0;
  ProjectPoint(s->x - gCameraX, s->y - gCameraY, d, sx, sy);
  const int layer = LAYER_PROJECTED_BASE - s->z;
  int cx = 0, cy = 0;
  FigurePivot(*s, set, cx, cy);
  int ex = 0, ey = 0;  // the extra part at (x + 616, y - 264)
  ProjectPoint(s->x + 616 - gCameraX, s->y - 264 - gCameraY, d, ex, ey);
  if (s->state != 1) {
    QueuePart(*s, set, 10 + (s->timer / 12) % 6, layer, ex, ey, 0, 0, d, s->z);
    return -1;
  }
  const int p = s->subState;
  // The slide of parts A and B, held at its start for P 0..6.
  const double q = (p >= 0 && p <= 6) ? 1.0 : RDiv(15 - p, 9);
  const double ax = RMul(8, RAdd(RMul(83, q), 85)), ay = RMul(8, RAdd(RMul(43, q), 15));
  const double bx = RMul(8, RSub(13, RMul(82, q))), by = RMul(8, RAdd(RMul(43, q), 16));
  QueuePart(*s, set, 5, layer, OffsetBy(sx, ax, d), OffsetBy(sy, ay, d), cx, cy, d, s->z);
  QueuePart(*s, set, 6, layer, OffsetBy(sx, bx, d), OffsetBy(sy, by, d), cx, cy, d, s->z);
  // Part C rises (a) and comes forward (b) with P.
  int a = 20, b = 0;
  if (p >= 0 && p <= 6) {
    a = 38;
    b = 2;
  } else {
    static const int kRise[9] = {50, 57, 54, 50, 40, 30, 20, 10, 0};  // P 7..15
    static const int kForward[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    if (p >= 7 && p <= 15) {
      a = kRise[p - 7];
      b = kForward[p - 7];
    }
  }
  const int zc = s->z - b;
  const double dc = DepthScaleAt(zc);
  int csx = 0, csy = 0;
  ProjectPoint(s->x + 456 - gCameraX, s->y + 8 * a - gCameraY, dc, csx, csy);
  QueuePart(*s, set, 4, layer + b, csx, csy, cx, cy, dc, zc);
  QueuePart(*s, set, 3, layer, sx, sy, cx, cy, d, s->z);
  QueuePart(*s, set, 16 + (s->frameCount / 4) % 4, layer, ex, ey, 0, 0, d, s->z);
  return -1;
}

int DrawSideExtendingPart(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  const double d = DepthScaleAt(s->z);
  const int layer = LAYER_PROJECTED_BASE - s->z;
  int cx = 0, cy = 0;
  FigurePivot(*s, set, cx, cy);
  int handle = -1;
  if (s->state == 1 && ImageSetFrame(set, 0, handle)) {
    // The column stands on the ground line, pieces stacked 20 pixels apart.
    for (int i = 0; i < s->stateTimer; ++i) {
      int px = 0, py = 0;
      ProjectPoint(s->x - gCameraX, 1920 - set.height - 160 * i, d, px, py);
      if (QueuePart(*s, set, 0, layer, px, py, cx, cy, d, s->z) < 0) break;  // list full
    }
  }
  int sx = 0, sy = 0;
  ProjectPoint(s->x - gCameraX, s->y - gCameraY, d, sx, sy);
  if (!ImageSetFrame(set, s->frameBase + s->animFrame, handle)) return -1;
  QueuePart(*s, set, s->frameBase + s->animFrame, layer, sx, sy, cx, cy, d, s->z);
  RecordLockOnPoint(slot, sx, sy, d, set.width, set.height);
  QueueObjectShadow(*s, set, d);
  return -1;
}

int DrawBossFirstForm(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int handle = -1;
  if (!ImageSetFrame(set, s->frameBase + s->animFrame, handle)) return -1;
  // The metrics block of the band of subState (0-4, 10-14, 20-24, 30-34);
  // any other value uses the first band.
  int band = 0;
  if (s->subState >= 0 && s->subState <= 34 && s->subState % 10 <= 4) band = s->subState / 10;
  const ImageSetVariant variant = ImageSetVariantOf(set, band);
  const int width = variant.width, height = variant.height;
  const int shadowWidth = variant.shadowWidth, shadowHeight = variant.shadowHeight;
  const int shadowImage = variant.shadowHandle;
  const double d = DepthScaleAt(s->z);
  int sx = 0, sy = 0;
  ProjectPoint(s->x - gCameraX, s->y - gCameraY, d, sx, sy);
  int cx = 0, cy = 0;
  FigurePivot(*s, set, cx, cy);
  QueuePart(*s, set, s->frameBase + s->animFrame, LAYER_PROJECTED_BASE - s->z, sx, sy, cx, cy, d,
            s->z);
  RecordLockOnPoint(slot, sx, sy, d, width, height);
  int left = s->x, top = s->y;
  if (s->hitShape == HIT_SHAPE_CIRCLE) {
    left -= set.centreX;
    top -= set.centreY;
  }
  QueueFigureShadow(*s, left, top, shadowWidth, shadowHeight, shadowImage, d);
  return -1;
}
