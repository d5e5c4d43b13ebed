// Spawn helpers: projected spawn points, banner letters, aimed and angled
// spawns, volleys and the conversion of objects into pops.
#include "core/integer.h"
#include "core/spawn.h"

#include <cstdint>

#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"

namespace {

// A type code of 0 is what marks a slot as free.
void FreeSlot(int slot) {
  if (ObjectSlot* s = SlotAt(slot)) s->typeCode = 0;
}

void PlaceBannerLetter(int carrierSlot, int glyph, int x, int y, int z) {
  int slot = CreateObject(OBJ_BANNER_LETTER, x, y, z);
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return;  // a full table loses the letter
  s->subState = carrierSlot;
  s->frameBase = glyph;
}

}  // namespace

// Scales the offset from the point (1280, 1920) by z / gPlayerPlaneZ. With the plane at 200 and z
// = 100, x = 1000 becomes 1280 - 280 * 100 / 200 = 1140. Multiplying first keeps the precision; a
// plane of 0 returns the point unchanged.
void ProjectToDepth(int x, int y, int z, int& outX, int& outY) {
  if (gPlayerPlaneZ == 0) {
    outX = x;
    outY = y;
    return;
  }
  outX = WrapSub(1280, SafeDiv(WrapMul(WrapSub(1280, x), z), gPlayerPlaneZ));
  outY = WrapSub(1920, SafeDiv(WrapMul(WrapSub(1920, y), z), gPlayerPlaneZ));
}

// Columns count from 1 and lie 136 apart, centred on x = 0: of five letters the first is at -272
// and the last at 272.
void SpawnBannerLetterCentred(int carrierSlot, int glyph, int letterCount, int column, int y,
                              int z) {
  PlaceBannerLetter(carrierSlot, glyph, 136 * column - 68 * letterCount - 68, y, z);
}

void SpawnBannerLetter(int carrierSlot, int glyph, int /*ignored*/, int column, int y, int z) {
  PlaceBannerLetter(carrierSlot, glyph, 56 * (column - 1), y, z);
}

// Splits the flight into n whole depth steps and sets the sideways speed to match, so all axes
// arrive together. A depth of 1200 at step 100 gives n = 12, and 240 units of x become 20 per
// step.
int SpawnObjectToward(int type, int zStep, int x0, int y0, int z0, int x1, int y1, int z1) {
  int span = WrapAbs(WrapSub(z1, z0));
  if (gBulletSpeed < 10) {
    // At low bullet speeds the flight takes at least 12 steps: a span of 600 caps the step at 50.
    // A span under 12 makes the step 0, and nothing is spawned.
    int limit = span / 12;
    if (limit < zStep) zStep = limit;
  }
  int slot = CreateObject(type, x0, y0, z0);
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return -1;
  if (zStep == 0) {
    FreeSlot(slot);
    return -1;
  }
  int n = SafeDiv(span, zStep);
  // The step is longer than the whole span, so there is no full step to divide the path by.
  if (n == 0) {
    FreeSlot(slot);
    return -1;
  }
  s->velX = RoundedStep(WrapSub(x1, x0), n);
  s->velY = RoundedStep(WrapSub(y1, y0), n);
  s->velZ = WrapMul(Sign(WrapSub(z1, z0)), zStep);
  s->heading = GetAngleToPoint(x0, y0, x1, y1);
  s->turnRate = 0;
  s->speed = SafeDiv(GetDistance(x0, y0, x1, y1), n);
  s->accel = 0;
  // Reflects the heading left to right, 30 to 330; the remainder keeps 0 at 0 instead of 360.
  if (s->mirrored == 1) s->heading = (360 - s->heading) % 360;
  return slot;
}

int SpawnChildAtAngle(int parentSlot, int speed, int x, int y, int baseAngle, int useParentAngle,
                      int angleOffset) {
  const ObjectSlot* parent = SlotAt(parentSlot);
  if (parent == nullptr) return -1;
  // The parent's fields are taken before the child is made.
  const int bulletType = parent->bulletType;
  const int parentAngle = parent->spriteAngle;
  const int parentMirrored = parent->mirrored;
  int slot = CreateObject(bulletType, x, y, 0);
  ObjectSlot* child = SlotAt(slot);
  if (child == nullptr) return -1;
  int base = useParentAngle == 1 ? parentAngle : baseAngle;
  // Adding 360 lifts small negative sums into range: base 30 with offset -90 gives 300. The sum is
  // 64 bits wide so that a large offset cannot overflow.
  int heading = NormalizeAngle(static_cast<int>(
      (static_cast<int64_t>(angleOffset) + base + 360) % 360));
  child->heading = heading;
  child->mirrored = parentMirrored;
  // Heading 0 moves towards smaller y and heading 90 towards larger x.
  child->velX = RToInt(RMul(static_cast<double>(speed), gSinTable[heading]));
  child->velY = RToInt(RMul(-gCosTable[heading], static_cast<double>(speed)));
  // Only the velocity is flipped; the heading keeps the unmirrored angle.
  if (parentMirrored == 1) child->velX = -child->velX;
  return slot;
}

int SpawnVolleyToward(int type, int smallestStep, int largestStep, int x0, int y0, int z0, int x1,
                      int y1, int z1, int frameBase, int spriteSpin) {
  if (smallestStep <= 0) smallestStep = 1;
  if (largestStep <= 0) largestStep = 1;
  // Reversed limits give a single object with the largest step.
  if (largestStep < smallestStep) smallestStep = largestStep;
  // One object per step size, all on the same path: limits 4 and 6 spawn steps 6, 5 and 4, which
  // spread out in depth as they fly.
  for (int step = largestStep; step >= smallestStep; --step) {
    int slot = SpawnObjectToward(type, step, x0, y0, z0, x1, y1, z1);
    if (ObjectSlot* s = SlotAt(slot)) {
      s->frameBase = frameBase;
      s->spriteSpin = spriteSpin;
    }
  }
  return 0;
}

void ConvertObjectsToEffect(int type1, int type2, int type3, int type4, int type5) {
  const int types[5] = {type1, type2, type3, type4, type5};
  for (int slot = 0; slot < OBJECT_SLOT_COUNT; ++slot) {
    ObjectSlot& s = gObjectSlots[slot];
    int code = s.typeCode;
    // Free slots (code 0) and codes without an image set never match.
    if (code < 1 || code >= IMAGE_SET_COUNT) continue;
    bool match = false;
    for (int t : types) {
      if (t == code) match = true;
    }
    if (!match) continue;
    int px = s.x, py = s.y;
    // A circle's position is already its centre; other shapes need the image set's centre added.
    if (s.hitShape != HIT_SHAPE_CIRCLE) {
      const ImageSet& set = ImageSetFor(code);
      px += set.centreX;
      py += set.centreY;
    }
    // Made while the old object still holds its slot, so clearing that slot cannot erase the pop.
    CreateObject(OBJ_BULLET_POP, px, py, s.z);
    gObjectSlots[slot].typeCode = 0;
  }
}
