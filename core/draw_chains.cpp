// Chain, beam and aimed figure draws.
#include "core/draw_chains.h"

#include <cstdint>
#include <cstdlib>

#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/real.h"
#include "core/scene.h"
#include "core/screen.h"

namespace {

// The point at depth m on the straight line from a (at depth az) to b (at
// depth bz), in integers: the product first, the division truncating.
int LerpOnDepth(int from, int to, int64_t m, int64_t fromZ, int64_t toZ) {
  const int64_t num = (static_cast<int64_t>(to) - from) * (m - fromZ);
  return static_cast<int>(num / (toZ - fromZ) + from);
}

// The shadow of one chain or beam link whose point (px, py) is projected with d.
void QueueLinkShadow(const ImageSet& set, int px, int py, double d, int depth) {
  int sx = 0, sy = 0;
  ProjectPoint(px - set.centreX, py - set.centreY, d, sx, sy);
  const int sh = RToInt(RMul(set.shadowHeight, gShadowFactor));
  QueueDepthShadow(sx, sy, py - set.centreY, set.width, sh, d, set.shadowHandle, depth);
}

// Body of a chained part with its lock-on point and shadow; false when the
// chain is not to follow (below the ground line, or no shadow on the floor).
bool DrawChainedBody(int slot, const ImageSet& set) {
  ObjectSlot& s = gObjectSlots[slot];
  int handle = -1;
  if (!ImageSetFrame(set, s.frameBase + s.animFrame, handle)) return false;
  const double d = DepthScaleAt(s.z);
  int sx = 0, sy = 0;
  ProjectPoint(s.x - gCameraX, s.y - gCameraY, d, sx, sy);
  const bool circle = s.hitShape == HIT_SHAPE_CIRCLE;
  QueueImageRotatedAbout(LAYER_PROJECTED_BASE - s.z, sx, sy, circle ? set.centreX : 0,
                         circle ? set.centreY : 0, RMul(s.scale, d),
                         MirroredAngle(s.spriteAngle, s.mirrored), handle, 1, s.mirrored, s.z, 0);
  RecordLockOnPoint(slot, sx, sy, d, set.width, set.height);
  return QueueObjectShadow(s, set, d) == 1;
}

// The chain from the body back to the anchor (ex, ey, ez), one link per depth unit.
void DrawChain(const ObjectSlot& s, const ImageSet& set, int ex, int ey, int ez, bool satellite) {
  if (ez <= s.z) return;
  for (int64_t i = static_cast<int64_t>(s.z) + 1; i <= ez; ++i) {
    const int px = LerpOnDepth(ex, s.x, i, ez, s.z);
    const int py = LerpOnDepth(ey, s.y, i, ez, s.z);
    const int zi = static_cast<int>(i);
    const double d = DepthScaleAt(zi);
    int sx = 0, sy = 0;
    ProjectPoint(px, py, d, sx, sy);
    const int frame = (satellite && zi != s.z + 1) ? 2 : 1;
    const int depth = satellite ? zi : s.z;
    int handle = -1;
    if (!ImageSetFrame(set, frame, handle)) return;
    if (QueueImageRotatedAbout(LAYER_PROJECTED_BASE - zi, sx, sy, set.centreX, set.centreY,
                               RMul(s.scale, d), s.spriteAngle, handle, 1, s.mirrored, depth,
                               0) < 0) {
      return;  // the display list is full
    }
    QueueLinkShadow(set, px, py, d, depth);
  }
}

}  // namespace

int DrawBoss06Satellite(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  // The anchor rides on the object in the boss cell; without one there is nothing to draw.
  const ObjectSlot* boss = SlotAt(gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS]);
  if (!boss) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  if (!DrawChainedBody(slot, set)) return -1;
  DrawChain(*s, set, boss->x + s->save0, boss->y + s->save1, boss->z + s->save2, true);
  return -1;
}

int DrawBoss01Part(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  if (!DrawChainedBody(slot, set)) return -1;
  DrawChain(*s, set, s->save0, s->save1, s->save2, false);
  return -1;
}

int DrawBoss18Beam(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  const bool circle = s->hitShape == HIT_SHAPE_CIRCLE;
  const int cx = circle ? set.centreX : 0, cy = circle ? set.centreY : 0;
  const int sxStart = s->save0, syStart = s->save1, szStart = s->save2;
  const int64_t span = static_cast<int64_t>(s->z) - szStart;
  const int step = span > 0 ? 1 : (span < 0 ? -1 : 0);
  const int64_t n = span < 0 ? -span : span;
  // Thin the beam while the game runs slowly.
  if (gFramesThisSecond == 0 && gFramesPerSecond < 40) s->linkPeriod += 1;
  if (s->linkPeriod > 2) s->blendMode = 0;
  // A period below 1 draws every link (a remainder by it would be undefined).
  const int period = s->linkPeriod < 1 ? 1 : s->linkPeriod;
  int handle = -1;
  if (!ImageSetFrame(set, s->frameBase + s->animFrame, handle)) return -1;
  double f = 0.1;
  for (int64_t i = 0; i <= n; ++i) {
    const int64_t m = szStart + i * step;
    int px = sxStart, py = syStart;
    if (span != 0) {
      px = LerpOnDepth(sxStart, s->x, m, szStart, s->z);
      py = LerpOnDepth(syStart, s->y, m, szStart, s->z);
    }
    const int mz = static_cast<int>(m);
    if (i % period == 0) {
      const double d = DepthScaleAt(mz);
      int sx = 0, sy = 0;
      ProjectPoint(px, py, d, sx, sy);
      if (QueueBlendImageRotatedAbout(LAYER_PROJECTED_BASE - mz, sx, sy, cx, cy,
                                      RMul(RMul(s->scale, d), f), s->spriteAngle, handle, 1,
                                      s->mirrored, s->z, s->alpha, s->blendMode, 0) < 0) {
        return -1;  // the display list is full
      }
      QueueLinkShadow(set, px, py, d, s->z);
    }
    f = RAdd(f, 0.05);
    if (f > 1.0) f = 1.0;
  }
  return -1;
}

int DrawAimedBullet(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return -1;
  const ImageSet& set = ImageSetFor(s->imageSet);
  // The launch point on screen (field coordinates, no camera offset).
  int ox = 0, oy = 0;
  ProjectPoint(s->save0, s->save1, DepthScaleAt(s->save2), ox, oy);
  const bool circle = s->hitShape == HIT_SHAPE_CIRCLE;
  int ax = s->x - gCameraX, ay = s->y - gCameraY;
  if (!circle) {
    ax += set.centreX;
    ay += set.centreY;
  }
  const double d = DepthScaleAt(s->z);
  int sx = 0, sy = 0;
  ProjectPoint(ax, ay, d, sx, sy);
  // The screen point the lock-on records.
  int px = sx, py = sy;
  if (!circle) {
    px = RToInt(RAdd(sx, RMul(d, set.width / 2)));
    py = RToInt(RAdd(sy, RMul(d, set.height / 2)));
  }
  int j = 5;
  if (s->velZ != 0) {
    j = GetDistance(ox, oy, px, py) / 40;
    if (j > 4) j = 4;
  }
  int handle = -1;
  if (!ImageSetFrame(set, s->frameBase + j, handle)) return -1;
  RecordLockOnPoint(slot, sx, sy, d, set.width, set.height);
  const int angle = GetAngleToPoint(ox, oy, s->screenX, s->screenY);
  QueueImageRotatedAbout(LAYER_PROJECTED_BASE - s->z, sx, sy, set.centreX, set.centreY,
                         RMul(s->scale, d), angle, handle, 1, s->mirrored, s->z, 0);
  QueueObjectShadow(*s, set, d);
  return -1;
}

int DrawHorizonPicture(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  int handle = -1;
  if (!ImageSetFrame(ImageSetFor(s->typeCode), 0, handle)) return 0;
  // An offset from the field centre carried over to the vanishing point.
  QueueImage(s->layer, 8 * gVanishX + s->x - 1280, 8 * gHorizonY + s->y - 960, handle, 1, 0, -1,
             0);
  return 0;
}
