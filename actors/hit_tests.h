// The collision shapes shared by the shot test and the player test.
#pragma once

// A box given by its edges in field units (y grows downward).
struct HitBox {
  int left;
  int top;
  int right;
  int bottom;
};

// The boxes touch or overlap, edges included.
bool HitBoxesOverlap(const HitBox& a, const HitBox& b);

// Shapes 2-5: the object's box cut by a diagonal. True when the boxes
// overlap and the reference point (px, py) lies in the solid part. A box of
// width 0 (no slope) and any other shape never hit.
bool SlopeShapeHit(int shape, const HitBox& other, int px, int py, const HitBox& object);

// Shape 7: the segment between (x1, y1) and (x2, y2), field coordinates,
// against a box with reference point (px, py). Equal x never hits.
bool SegmentShapeHit(int x1, int y1, int x2, int y2, const HitBox& other, int px, int py);

// The bounce of a shot that hit without killing: no more depth speed, and a
// new sideways speed of 400 toward a random direction from left through up
// to right. Draws exactly one random number.
void BounceShot(int shot);
