// Projected sprite draws: objects in depth are pulled toward the vanishing
// point by the depth scale of their depth, queued on layer 1100 - z, and
// most drop a shadow on the floor and record their screen point for the
// lock-on search. Also the shared projection helpers of every depth draw.
#pragma once

#include "core/scene.h"

struct ObjectSlot;

// ---------------------------------------------------------------- shared helpers
// The frame handle `index` of an image set. False (handle untouched) when the
// index lies outside the set's frame slots: the caller then draws nothing.
bool ImageSetFrame(const ImageSet& set, int index, int& handle);

// The depth scale of depth z as seen from the player's plane.
double DepthScaleAt(int z);
// Projects the camera-relative point (px, py) with depth scale d toward the
// vanishing point; results in field units, truncated.
void ProjectPoint(int px, int py, double d, int& sx, int& sy);
// A sprite's angle: spriteAngle, or 360 - spriteAngle when mirrored is 1.
int MirroredAngle(int angle, int mirrored);
// Queues the floor shadow of a box whose projected top-left is (left, top)
// with top row boxTop in field units: the projected ground line raised by
// half the scaled shadow height, unless it lies less than five pixels below
// the horizon. shadowHeight is the already scaled height (sh). Returns 1
// when queued.
int QueueDepthShadow(int left, int top, int boxTop, int width, double shadowHeight, double d,
                     int shadowHandle, int depth);
// The floor shadow of a box whose top-left is (left, top) in field units:
// the point is projected with d after the camera offset, shadowHeight (the
// image set's) is scaled by gShadowFactor and truncated, then
// QueueDepthShadow. 1 when queued.
int QueueBoxShadow(int left, int top, int width, int shadowHeight, int shadowHandle, double d,
                   int depth);
// The floor shadow of an object's own box (its image set `set`, top-left
// moved back by the rotation centre for hit shape 1) at its depth; nothing
// (0) while the object is below the ground line (y > 1920). 1 when queued.
int QueueObjectShadow(const ObjectSlot& s, const ImageSet& set, double d);
// Records the lock-on point of an object: lockState 0 -> 1, and the screen
// point (sx, sy) for hitShape 1, else moved on by half the scaled size.
void RecordLockOnPoint(int slot, int sx, int sy, double d, int width, int height);

// ---------------------------------------------------------------- draws
int DrawSprite3D(int slot);
int DrawSprite3DWithShadow(int slot);
int DrawBlendedSprite3D(int slot, int alpha, int blendMode);
int DrawBlendedSprite3DWithShadow(int slot, int alpha, int blendMode);
int DrawGrowingBeam(int slot);
int DrawFadeSpawner(int slot, int alpha);
// The four player shots, after the objects.
int DrawPlayerShots();
