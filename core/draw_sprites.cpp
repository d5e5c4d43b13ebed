// Projected sprite draws and the projection shared by every depth draw.
#include "core/draw_sprites.h"

#include "core/player_state.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/real.h"

// ---------------------------------------------------------------- shared helpers
bool ImageSetFrame(const ImageSet& set, int index, int& handle) {
  // The limit comes from the array itself, so the check follows any change to the size of
  // ImageSet::frames.
  constexpr int kFrameSlots = static_cast<int>(sizeof(set.frames) / sizeof(set.frames[0]));
  if (index < 0 || index >= kFrameSlots) return false;
  handle = set.frames[index];
  return true;
}

double DepthScaleAt(int z) { return GetDepthScale(static_cast<double>(gPlayerPlaneZ), z); }

// The vanishing point is kept in pixels, hence the factor 8. A scale of 1 leaves the point where
// it is and 0 puts it on the vanishing point. With gVanishX 160, px 2000 and d 0.5, sx is 1280 -
// (1280 - 2000) * 0.5 = 1640.
void ProjectPoint(int px, int py, double d, int& sx, int& sy) {
  const double v = gVanishX * 8;
  const double h = gHorizonY * 8;
  sx = RToInt(RSub(v, RMul(RSub(v, px), d)));
  sy = RToInt(RSub(h, RMul(RSub(h, py), d)));
}

int MirroredAngle(int angle, int mirrored) { return mirrored == 1 ? 360 - angle : angle; }

// boxTop must be the unprojected row and top the projected one, because the drop to the ground at
// 1920 is measured in the field and then scaled. With top 960, boxTop 1120, d 0.5 and shadowHeight
// 80, the ground line is 960 + 400 = 1360. The shadow then runs from 1340 to 1380, half above the
// line and half below.
int QueueDepthShadow(int left, int top, int boxTop, int width, double shadowHeight, double d,
                     int shadowHandle, int depth) {
  const int horizon = gHorizonY * 8;
  // The projected ground line, raised by half the scaled shadow height.
  const int row = RToInt(RSub(RAdd(top, RMul(d, 1920 - boxTop)),
                              RMul(RMul(shadowHeight, d), 0.5)));
  if (row < horizon + 40) return 0;  // less than five pixels below the horizon
  const int right = RToInt(RAdd(left, RMul(width, d)));
  const int bottom = RToInt(RAdd(row, RMul(shadowHeight, d)));
  QueueImageStretched(LAYER_FLOOR_SHADOW, left, row, right, bottom, shadowHandle, 1, depth, 0);
  return 1;
}

// The camera offset goes into the projected point only. The raw top is handed on as boxTop, since
// the height above the ground does not depend on the camera.
int QueueBoxShadow(int left, int top, int width, int shadowHeight, int shadowHandle, double d,
                   int depth) {
  int sl = 0, st = 0;
  ProjectPoint(left - gCameraX, top - gCameraY, d, sl, st);
  const int sh = RToInt(RMul(shadowHeight, gShadowFactor));
  return QueueDepthShadow(sl, st, top, width, sh, d, shadowHandle, depth);
}

int QueueObjectShadow(const ObjectSlot& s, const ImageSet& set, double d) {
  // The test uses the object's own y, before a circle's centre is turned into a top-left corner.
  // An object exactly at FIELD_HEIGHT still gets a shadow.
  if (s.y > FIELD_HEIGHT) return 0;  // below the ground line
  int left = s.x, top = s.y;
  if (s.hitShape == HIT_SHAPE_CIRCLE) {
    left -= set.centreX;
    top -= set.centreY;
  }
  return QueueBoxShadow(left, top, set.width, set.shadowHeight, set.shadowHandle, d, s.z);
}

void RecordLockOnPoint(int slot, int sx, int sy, double d, int width, int height) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return;
  // Only 0 is raised to 1, so a lock state that has already moved on is kept, while the screen
  // point is refreshed on every call.
  if (s->lockState == 0) s->lockState = 1;
  if (s->hitShape == HIT_SHAPE_CIRCLE) {
    s->screenX = sx;
    s->screenY = sy;
  } else {
    s->screenX = RToInt(RAdd(sx, RMul(d, width / 2)));
    s->screenY = RToInt(RAdd(sy, RMul(d, height / 2)));
  }
}

namespace {

// The sprite centred on its image set's rotation centre: plain or blended,
// with or without the lock-on point and shadow.
int DrawCentredDepthSprite(int slot, bool blended, int alpha, int blendMode, bool lockAndShadow) {
  ObjectSlot* s = SlotAt(slot);
  // Objects nearer than the player's plane are skipped before anything is recorded, so their
  // lock-on point keeps its earlier value.
  if (!s || s->z < gPlayerPlaneZ) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int handle = -1;
  if (!ImageSetFrame(set, s->animFrame + s->frameBase, handle)) return 0;
  int ax = s->x, ay = s->y;
  // A circle's position already is its centre. Other shapes are placed by their top-left corner,
  // so the rotation centre is added before projecting; otherwise the sprite would sit off its box
  // by that offset.
  if (s->hitShape != HIT_SHAPE_CIRCLE) {
    ax += set.centreX;
    ay += set.centreY;
  }
  const double d = DepthScaleAt(s->z);
  int sx = 0, sy = 0;
  ProjectPoint(ax - gCameraX, ay - gCameraY, d, sx, sy);
  // Deeper objects get lower layer numbers, which orders the projected sprites by depth without a
  // separate sort here.
  const int layer = LAYER_PROJECTED_BASE - s->z;
  const double scale = RMul(s->scale, d);
  const int angle = MirroredAngle(s->spriteAngle, s->mirrored);
  if (blended) {
    QueueBlendImageRotatedAbout(layer, sx, sy, set.centreX, set.centreY, scale, angle, handle, 1,
                                s->mirrored, s->z, alpha, blendMode, 0);
  } else {
    QueueImageRotatedAbout(layer, sx, sy, set.centreX, set.centreY, scale, angle, handle, 1,
                           s->mirrored, s->z, 0);
  }
  if (!lockAndShadow) return 0;
  RecordLockOnPoint(slot, sx, sy, d, set.width, set.height);
  QueueObjectShadow(*s, set, d);
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- draws
int DrawSprite3D(int slot) {
  // Unlike the centred draws, a sprite that is not a circle is placed and turned about its
  // top-left corner. This draw leaves the lock-on point alone and queues no shadow.
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int handle = -1;
  if (!ImageSetFrame(set, s->animFrame + s->frameBase, handle)) return 0;
  const double d = DepthScaleAt(s->z);
  int sx = 0, sy = 0;
  ProjectPoint(s->x - gCameraX, s->y - gCameraY, d, sx, sy);
  const bool circle = s->hitShape == HIT_SHAPE_CIRCLE;
  QueueImageRotatedAbout(LAYER_PROJECTED_BASE - s->z, sx, sy, circle ? set.centreX : 0,
                         circle ? set.centreY : 0, RMul(s->scale, d),
                         MirroredAngle(s->spriteAngle, s->mirrored), handle, 1, s->mirrored, s->z,
                         0);
  return 0;
}

int DrawSprite3DWithShadow(int slot) { return DrawCentredDepthSprite(slot, false, 0, 0, true); }

int DrawBlendedSprite3D(int slot, int alpha, int blendMode) {
  return DrawCentredDepthSprite(slot, true, alpha, blendMode, false);
}

int DrawBlendedSprite3DWithShadow(int slot, int alpha, int blendMode) {
  return DrawCentredDepthSprite(slot, true, alpha, blendMode, true);
}

// Both corners of the hit box are projected and the image is stretched between them, so the
// picture grows exactly as hitX1 to hitY2 change. Angle, mirroring and scale play no part.
int DrawGrowingBeam(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int handle = -1;
  if (!ImageSetFrame(set, s->animFrame + s->frameBase, handle)) return 0;
  const double d = DepthScaleAt(s->z);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ProjectPoint(s->x + s->hitX1 - gCameraX, s->y + s->hitY1 - gCameraY, d, x1, y1);
  ProjectPoint(s->x + s->hitX2 - gCameraX, s->y + s->hitY2 - gCameraY, d, x2, y2);
  QueueImageStretched(LAYER_PROJECTED_BASE - s->z, x1, y1, x2, y2, handle, 1, s->z, 0);
  return 0;
}

int DrawFadeSpawner(int slot, int alpha) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return 0;
  // State 0 shows only the fading copy and state 1 shows the plain sprite as well; any other state
  // draws nothing. Both use the same layer and centre, but only the copy follows the object's own
  // scale, so it can grow or shrink around the plain sprite.
  if (s->state != 0 && s->state != 1) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  const double d = DepthScaleAt(s->z);
  int sx = 0, sy = 0;
  int ax = s->x, ay = s->y;
  if (s->hitShape != HIT_SHAPE_CIRCLE) {
    ax += set.centreX;
    ay += set.centreY;
  }
  ProjectPoint(ax - gCameraX, ay - gCameraY, d, sx, sy);
  const int layer = LAYER_PROJECTED_BASE - s->z;
  const int angle = MirroredAngle(s->spriteAngle, s->mirrored);
  int handle = -1;
  if (s->state == 1 && ImageSetFrame(set, s->animFrame + s->frameBase, handle)) {
    // The plain sprite at the bare depth scale.
    QueueImageRotatedAbout(layer, sx, sy, set.centreX, set.centreY, d, angle, handle, 1,
                           s->mirrored, s->z, 0);
  }
  // The fading copy: the set's last frame slot, alpha blended.
  if (ImageSetFrame(set, 62, handle)) {
    QueueBlendImageRotatedAbout(layer, sx, sy, set.centreX, set.centreY, RMul(s->scale, d), angle,
                                handle, 1, s->mirrored, s->z, alpha, 1, 0);
  }
  return 0;
}

int DrawPlayerShots() {
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    PlayerShot& shot = gPlayerShots[i];
    // A shot type of 0 marks a free record. The range check after it protects the index into
    // gShotImageSets.
    if (shot.shotType == 0) continue;
    if (shot.shotType < 0 || shot.shotType >= SHOT_IMAGE_SET_COUNT) continue;  // no such set
    const ImageSet& set = gShotImageSets[shot.shotType];
    const double d = DepthScaleAt(shot.z);
    int sx = 0, sy = 0;
    ProjectPoint(shot.x - gCameraX, shot.y - gCameraY, d, sx, sy);
    // This draw writes to the shot record: animFrame is overwritten on each pass, so a value set
    // elsewhere does not affect the picture.
    shot.animFrame = i;  // each record shows the frame of its own index
    int handle = -1;
    if (!ImageSetFrame(set, shot.animFrame, handle)) continue;
    // The angle is flipped by angleFlip, while the image is mirrored by the separate mirrored
    // field, so the two can differ.
    const int angle = shot.angleFlip == 1 ? 360 - shot.spriteAngle : shot.spriteAngle;
    QueueImageRotatedAbout(LAYER_PROJECTED_BASE - shot.z, sx, sy, 0, 0, d, angle, handle, 1,
                           shot.mirrored, -1, 0);
    if (shot.y <= 1920) {
      // The shot's shadow height is not truncated.
      const double sh = RMul(set.shadowHeight, gShadowFactor);
      // The point is already projected, so the shadow is queued directly instead of through
      // QueueBoxShadow, which would project it again and truncate the height.
      QueueDepthShadow(sx, sy, shot.y, set.width, sh, d, set.shadowHandle, -1);
    }
  }
  return 0;
}
