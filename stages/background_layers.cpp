// The backdrop behind the field: the horizon strip, and two picture layers
// that scroll sideways at half and at the full pan speed, rise out of the
// horizon when a stage begins and sink back into it when it is won.
#include "actors/services.h"
#include "core/object.h"
#include "core/scene.h"
#include "stages/services.h"

namespace {

enum { LAYER_HIDDEN0 = 0, LAYER_RISING = 1, LAYER_SHOWN = 2, LAYER_SINKING = 3, LAYER_HIDDEN = 4 };

int SetHeight(int type) { return ImageSetFor(type).height; }
int SetWidth(int type) { return ImageSetFor(type).width; }

// One frame of a scrolling layer; `shift` is what the pan moves its phase by.
void UpdateScrollingLayer(ObjectSlot& s, int type, int shift) {
  const int w = SetWidth(type);
  const int h = SetHeight(type);
  const int period = 8 * w;
  if (period > 0) {
    const int x = (s.x + shift) % period;   // phase kept in 0 .. 8w - 1
    s.x = x < 0 ? x + period : x;
  } else {
    s.x = 0;   // no picture cut for this layer
  }
  switch (s.state) {
    case LAYER_RISING:
      s.frameCount += 1;
      s.y = (gHorizonY - s.frameCount) * 8;
      if (s.frameCount >= h) s.state = LAYER_SHOWN;
      break;
    case LAYER_SHOWN:
      s.y = (gHorizonY - h) * 8;
      s.frameCount = 0;
      break;
    case LAYER_SINKING:
      s.frameCount += 1;
      s.y = (gHorizonY - h + s.frameCount) * 8;
      if (s.y >= 8 * gHorizonY) s.state = LAYER_HIDDEN;
      break;
    default:   // hidden, before the first rise or after a sink
      s.y = 8 * gHorizonY;
      s.frameCount = 0;
      break;
  }
}

}  // namespace

int UpdateHorizonStrip(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;
  s->x = 0;
  s->y = (gHorizonY + 5 - SetHeight(OBJ_HORIZON_STRIP)) * 8;
  return 0;
}

int UpdateHalfSpeedLayer(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;
  UpdateScrollingLayer(*s, OBJ_HALF_SPEED_LAYER, (8 * gPanSpeedX) >> 1);
  return 0;
}

int UpdateFullSpeedLayer(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr) return 0;
  UpdateScrollingLayer(*s, OBJ_FULL_SPEED_LAYER, 8 * gPanSpeedX);
  return 0;
}
