// Flat sprite and figure draws.
#include "core/draw_flat.h"

#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/real.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/view.h"

namespace {

// The frame of a flat object: frameBase + animFrame of its image set.
bool FlatFrame(const ObjectSlot& s, const ImageSet& set, int& handle) {
  return ImageSetFrame(set, s.animFrame + s.frameBase, handle);
}

// A ship sprite: sprite, its shadow on layer 20 (8 pixels right of and
// below it), at scale 1.0 and the given angle, never mirrored.
void QueueShipSprite(const ObjectSlot& s, const ImageSet& set, int frame, int shadowFrame,
                     int angle) {
  const int px = s.x - gCameraX, py = s.y - gCameraY;
  int handle = -1;
  // The sprite and its shadow are looked up separately, so a frame missing from the set drops just
  // that one and the other is still queued.
  if (ImageSetFrame(set, frame, handle)) {
    QueueImageRotatedAbout(s.layer, px, py, set.centreX, set.centreY, 1.0, angle, handle, 1, 0,
                           -1, 0);
  }
  if (ImageSetFrame(set, shadowFrame, handle)) {
    // Positions count 8 units to a pixel, so 64 units give the 8-pixel shift. The shift is added
    // after the camera offset and does not turn with the angle.
    QueueImageRotatedAbout(LAYER_FLAT_SHADOW, px + 64, py + 64, set.centreX, set.centreY, 1.0,
                           angle, handle, 1, 0, -1, 0);
  }
}

// The exhaust flame under (offsetY > 0) or over (offsetY < 0) a ship.
void QueueExhaust(const ObjectSlot& s, const ImageSet& set, int angle, int offsetY) {
  // The flame belongs to subState 1; any other value queues nothing.
  if (s.subState != 1) return;
  int handle = -1;
  // Frames 10 and 11 alternate, two counts each: frameCount 0 and 1 give 10, 2 and 3 give 11.
  if (!ImageSetFrame(set, 10 + (s.frameCount / 2) % 2, handle)) return;
  // offsetY moves the pivot straight along the screen and is not rotated, so its sign must match
  // the angle: callers pair 180 with 152 and 0 with -152 (19 pixels).
  QueueImageRotatedAbout(s.layer - 1, s.x - gCameraX, s.y - gCameraY + offsetY, set.centreX,
                         set.centreY, 1.0, angle, handle, 1, 0, -1, 0);
}

// The flat floor shadow of the player forms: 40 pixels wide on the ground line.
void QueuePlayerFloorShadow(const ObjectSlot& s, const ImageSet& set) {
  const int sh = RToInt(RMul(128, gShadowFactor));
  // Half the height is taken off so that the strip is centred on the ground line at y 1920, not
  // hung below it.
  const int top = 1920 - gCameraY - sh / 2;
  // gHorizonY is in pixels, hence the factor 8. A strip whose top is less than 40 units (5 pixels)
  // below the horizon is left out whole; with gHorizonY 100 the limit is 840.
  if (top < gHorizonY * 8 + 40) return;
  const int left = s.x - gCameraX;
  QueueImageStretched(LAYER_FLOOR_SHADOW, left, top, left + 320, top + sh, set.shadowHandle, 1,
                      -1, 0);
}

// A player figure of four parts at depths z + i.
struct FigurePart {
  // Added to the object's z; it sets the part's projection factor and its layer, a deeper part
  // getting a lower layer number.
  int depthOffset;  // i
  int frame;
  int x, y;         // camera-relative, before projection
};

// Projects each part with the factor of its own depth, then takes the lock-on point and shadow
// from the last array entry, so the order of parts matters. The slot is indexed unchecked: callers
// must have validated it with SlotAt, and count must be at least 1.
void DrawFigure(int slot, const FigurePart* parts, int count) {
  ObjectSlot& s = gObjectSlots[slot];
  const ImageSet& set = ImageSetFor(s.imageSet);
  const bool circle = s.hitShape == HIT_SHAPE_CIRCLE;
  const int pivotX = circle ? set.centreX : 0, pivotY = circle ? set.centreY : 0;
  const int angle = MirroredAngle(s.spriteAngle, s.mirrored);
  double lastD = 1.0;
  int lastX = 0, lastY = 0;
  for (int k = 0; k < count; ++k) {
    const FigurePart& p = parts[k];
    const int zz = s.z + p.depthOffset;
    const double d = DepthScaleAt(zz);
    int sx = 0, sy = 0;
    ProjectPoint(p.x, p.y, d, sx, sy);
    int handle = -1;
    if (ImageSetFrame(set, p.frame, handle)) {
      QueueImageRotatedAbout(LAYER_PROJECTED_BASE - zz, sx, sy, pivotX, pivotY, RMul(s.scale, d),
                             angle, handle, 1, s.mirrored, -1, 0);
    }
    // Kept outside the frame test, so a last part without an image still supplies the lock-on
    // point and shadow position.
    lastD = d;
    lastX = p.x;
    lastY = p.y;
  }
  // The lock-on point of the last part, before projection.
  if (s.lockState != 2) s.lockState = 1;
  if (circle) {
    s.screenX = lastX;
    s.screenY = lastY;
  } else {
    // Here the position is the top-left corner, so half the image, scaled by the part's factor, is
    // added to reach the middle: width 256 at factor 0.5 adds 64.
    s.screenX = RToInt(RAdd(lastX, RMul(lastD, set.width / 2)));
    s.screenY = RToInt(RAdd(lastY, RMul(lastD, set.height / 2)));
  }
  // An object below the ground line casts no shadow, but its lock-on point has already been
  // stored.
  if (s.y > 1920) return;
  const double d2 = DepthScaleAt(s.z + 2);
  const int sh = RToInt(RMul(set.shadowHeight, gShadowFactor));
  int left = lastX, top = lastY, boxTop = s.y;
  if (circle) {
    // A circle figure's position is its centre, so the pivot is taken off before projecting to get
    // the box's corner. boxTop gets the same correction but stays in field coordinates, without
    // the camera.
    ProjectPoint(s.x - set.centreX - gCameraX, s.y - set.centreY - gCameraY, lastD, left, top);
    boxTop = s.y - set.centreY;
  }
  QueueDepthShadow(left, top, boxTop, set.width, sh, d2, set.shadowHandle, -1);
}

}  // namespace

// The limits themselves fall to the milder frame: -21 gives 0, -20 gives 1, -10 to 10 give the
// level frame 2, 20 gives 3 and 21 gives 4. Ship callers add 5 for the matching shadow frame.
int BankFrame(int bank) {
  if (bank < -20) return 0;
  if (bank < -10) return 1;
  if (bank > 20) return 4;
  if (bank > 10) return 3;
  return 2;
}

// Frame 2 is neutral; a difference of up to 8 picks the inner frame 1 or 3, a larger one the outer
// 0 or 4. A negative turn with difference 5 gives 1, with 30 gives 0.
int TurnFrame(int spriteAngle, int heading) {
  const int t = GetTurnDirection(spriteAngle, heading);
  const int a = GetAngleDifference(spriteAngle, heading);
  // Straight behind, neither side is the shorter turn, so this test comes before the sign of t can
  // pick an outer frame.
  if (a == 180) return 2;
  if (t < 0) return a <= 8 ? 1 : 0;
  if (t > 0) return a <= 8 ? 3 : 4;
  return 2;
}

// ---------------------------------------------------------------- flat sprites
int DrawSprite2D(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int handle = -1;
  if (!FlatFrame(*s, set, handle)) return 0;
  const int px = s->x - gCameraX, py = s->y - gCameraY;
  // Only the circle case uses scale and spriteAngle; the other branch passes neither on.
  if (s->hitShape == HIT_SHAPE_CIRCLE) {
    QueueImageRotatedAbout(s->layer, px, py, set.centreX, set.centreY, s->scale,
                           MirroredAngle(s->spriteAngle, s->mirrored), handle, 1, s->mirrored, -1,
                           0);
  } else {
    QueueImage(s->layer, px, py, handle, 1, s->mirrored, -1, 0);
  }
  return 0;
}

int DrawBlendedSprite2D(int slot, int alpha, int blendMode) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  int handle = -1;
  if (!FlatFrame(*s, set, handle)) return 0;
  const bool circle = s->hitShape == HIT_SHAPE_CIRCLE;
  // Unlike DrawSprite2D, both hit shapes take the rotating call, so scale and angle also apply to
  // a corner-anchored image, about its top-left corner.
  QueueBlendImageRotatedAbout(s->layer, s->x - gCameraX, s->y - gCameraY, circle ? set.centreX : 0,
                              circle ? set.centreY : 0, s->scale,
                              MirroredAngle(s->spriteAngle, s->mirrored), handle, 1, s->mirrored,
                              -1, alpha, blendMode, 0);
  return 0;
}

int DrawImageObject(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  // Blinks with its own period; a period of 0 or less never blinks.
  if (s->blinkPeriod > 0 && !IsMultiple(s->frameCount, s->blinkPeriod)) return 0;
  const int px = s->x * 8, py = s->y * 8;  // pixels, no camera offset
  if (s->hitShape == HIT_SHAPE_CIRCLE) {
    // No image set is involved: the pivot comes from hitX1 and hitY1, the image from the slot's
    // own handle and the angle from heading, not spriteAngle.
    QueueImageRotatedAbout(s->layer, px, py, s->hitX1, s->hitY1, s->scale,
                           MirroredAngle(s->heading, s->mirrored), s->imageHandle, 1, s->mirrored,
                           -1, 0);
  } else {
    QueueImage(s->layer, px, py, s->imageHandle, 1, s->mirrored, -1, 0);
  }
  return 0;
}

// ---------------------------------------------------------------- ships
int DrawBankingShip(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(10);
  // state holds the bank amount here, not a mode number.
  const int f = BankFrame(s->state);
  QueueShipSprite(*s, set, f, f + 5, 180);
  QueueExhaust(*s, set, 180, 152);
  return 0;
}

int DrawPlayerShip(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  const int f = BankFrame(s->state);
  QueueShipSprite(*s, set, f, f + 5, 0);
  QueueExhaust(*s, set, 0, -152);
  return 0;
}

int DrawDirectionalSprite(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  const int f = TurnFrame(s->spriteAngle, s->heading);
  QueueShipSprite(*s, set, f, f + 5, s->spriteAngle);
  return 0;
}

int DrawRotorSprite(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->imageSet);
  QueueShipSprite(*s, set, 0, 1, s->spriteAngle);
  int handle = -1;
  if (ImageSetFrame(set, 2, handle)) {
    // The rotor ignores the body's angle and steps through 0, 30 and 60 as frameCount advances,
    // one layer number above the body.
    QueueImageRotatedAbout(s->layer + 1, s->x - gCameraX, s->y - gCameraY, 96, 96, 1.0,
                           (s->frameCount % 3) * 30, handle, 1, 0, -1, 0);
  }
  return 0;
}

int DrawRotatedSpriteWithShadow(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  QueueShipSprite(*s, ImageSetFor(s->imageSet), 0, 1, s->spriteAngle);
  return 0;
}

// ---------------------------------------------------------------- backdrop layers
int DrawHorizonStrip(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(7);
  int handle = -1;
  if (!ImageSetFrame(set, 0, handle)) return 0;
  QueueImage(s->layer, 0, s->y, handle, 0, 0, s->z, 0);
  if (gStereoMode != 0) {
    // Copies either side, so the stereo shift opens no gap at the edges
    // (the backdrop sets keep their width in pixels).
    const int w = set.width * 8;
    QueueImage(s->layer, -w, s->y, handle, 0, 0, s->z, 0);
    QueueImage(s->layer, w, s->y, handle, 0, 0, s->z, 0);
  }
  return 0;
}

int DrawWrappingLayer(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->typeCode);
  int handle = -1;
  if (!ImageSetFrame(set, 0, handle)) return 0;
  QueueImage(s->layer, s->x, s->y + 40, handle, 1, 0, s->z, 0);
  // The second copy ends where the first begins, so the pair covers the gap left of x as the layer
  // moves right: at width 320 and x 800 it starts at -1760.
  QueueImage(s->layer, s->x - set.width * 8, s->y + 40, handle, 1, 0, s->z, 0);
  return 0;
}

// ---------------------------------------------------------------- player forms
int DrawPlayer(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  // Counts 0 and 1 of every four are hidden, and the early return drops the floor shadow with the
  // figure.
  if (s->guard != 0 && (s->frameCount / 2) % 2 == 0) return 0;  // blinking while guarded
  const ImageSet& set = ImageSetFor(s->typeCode);
  int handle = -1;
  // Each state owns four consecutive frames: state 2 with animFrame 1 gives frame 9.
  if (ImageSetFrame(set, s->animFrame + s->state * 4, handle)) {
    QueueImage(s->layer + 1, s->x - gCameraX, s->y - gCameraY, handle, 1, s->mirrored, -1, 0);
  }
  QueuePlayerFloorShadow(*s, set);
  return 0;
}

int DrawDyingPlayer(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const ImageSet& set = ImageSetFor(s->typeCode);
  int handle = -1;
  if (ImageSetFrame(set, s->animFrame, handle)) {
    QueueImage(s->layer + 1, s->x - gCameraX, s->y - gCameraY, handle, 1, s->mirrored, -1, 0);
  }
  QueuePlayerFloorShadow(*s, set);
  return 0;
}

int DrawFreeFlightPlayer(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return 0;
  const int fc = s->frameCount;
  const int px = s->x - gCameraX, py = s->y - gCameraY;
  const FigurePart parts[4] = {
      {0, 4 + fc % 2, px, py},
      {1, 3, px, py},
      {2, 1 + (fc / 4) % 2, px, py},
      {3, 0, px, py},
  };
  DrawFigure(slot, parts, 4);
  return 0;
}

int DrawPlayerVehicle(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s || s->z < gPlayerPlaneZ) return 0;
  const int fc = s->frameCount;
  const int bob = (fc / 2) % 2;
  const int depth[4] = {0, 1, 2, 4};
  const int frame[4] = {5, 3 + fc % 2, 1 + (fc / 4) % 2, 0};
  const int rise[4] = {0, -8, 0, 8};
  FigurePart parts[4];
  for (int k = 0; k < 4; ++k) {
    const int i = depth[k];
    parts[k].depthOffset = i;
    parts[k].frame = frame[k];
    // Parts shift sideways in proportion to their distance from depth offset 2, which stays on x,
    // so the vehicle slants with its speed: velX 10 gives -40, -20, 0 and 40.
    parts[k].x = s->x + (i - 2) * 2 * s->velX - gCameraX;
    // Multiplying before the division keeps the small steps: save1 10 gives 0, 3, 6 and 13. On bob
    // counts the part at offset 1 drops by 8 units and the one at 4 rises by 8.
    parts[k].y = s->y + (s->save1 * i) / 3 - rise[k] * bob - gCameraY;
  }
  DrawFigure(slot, parts, 4);
  return 0;
}
