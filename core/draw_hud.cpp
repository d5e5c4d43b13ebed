// Screen, HUD and prompt draws.
#include "core/draw_hud.h"

#include <cmath>

#include "core/config.h"
#include "core/display_list.h"
#include "core/draw_sprites.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/screen.h"
#include "core/text.h"

// The object's y is in pixels and is multiplied by 8 for the queue, so the ground box starts at
// the horizon row while the sky image stays put. A missing sky frame drops only the image; the box
// is still queued.
int DrawSkyBackdrop(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  int handle = -1;
  if (ImageSetFrame(ImageSetFor(s->imageSet), 0, handle)) {
    QueueImageRotated(LAYER_SKY, 1280, 960, 1.0, 0.0, handle, 0, 0, -1, 0);
  }
  // The ground under the horizon, in the game's near-black.
  QueueBox(LAYER_GROUND_BOX, 0, s->y * 8, 2552, 1912, gColours[COLOUR_NEAR_BLACK], 1, -1, 0);
  return 0;
}

int DrawAttackTimer(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  if (s->timer > 0) {
    DrawCaption(s->layer, "TIME", 4, 160 - (4 * 7) / 2, 2, 7, 0);
    // The blend mode goes on the layer below the number and is reset on the layer above, so only
    // layer 1905 is meant to be half blended. The division truncates: a timer of 119 shows 01, and
    // anything under 60 shows 00.
    QueueBlendMode(1904, 1, 128);
    DrawZeroPaddedNumber(1905, s->timer / 60, 2, 142, 14, 18, 6);
    QueueBlendMode(1906, 0, 0);
  }
  const int r = s->y / 8;
  // A state of 0 or more is the bonus amount, -1 means failure, and other negative values draw no
  // message.
  if (s->stateTimer > 0 && s->state >= 0) {
    DrawBlendedCaption(s->layer, "BONUS GET!", 10, 105, r, 11, 8, s->alpha, s->blendMode);
    // The digit count keeps the number centred: 12000 takes 5 digits, 55 pixels wide, and starts
    // at 160 - 27 = 133. Amounts under 1000 still take four places.
    int digits = 4;
    if (s->state > 999999) {
      digits = 7;
    } else if (s->state > 99999) {
      digits = 6;
    } else if (s->state > 9999) {
      digits = 5;
    }
    DrawBlendedNumber(s->layer, s->state, digits, 160 - (digits * 11) / 2, r + 16, 11, 8, s->alpha,
                      s->blendMode);
  } else if (s->stateTimer > 0 && s->state == -1) {
    DrawBlendedCaption(s->layer, "FAILED", 6, 160 - (6 * 8) / 2, r, 8, 9, s->alpha, s->blendMode);
  }
  return 0;
}

int DrawScreenFade(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  QueueBlendMode(s->layer - 1, 1, s->state);
  QueueBox(s->layer, -8, -8, 2560, 1920, static_cast<uint32_t>(s->colour), 1, -1, 1);
  QueueBlendMode(s->layer + 1, 0, 0);
  return 0;
}

int DrawSparkle(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  if (s->frameCount % 2 == 0) return 0;  // odd frames only
  const ImageSet& set = ImageSetFor(s->typeCode);
  const int px = s->x - gCameraX, py = s->y - gCameraY;
  int handle = -1;
  if (ImageSetFrame(set, 0, handle)) {
    for (int k = 0; k < 4; ++k) {
      const int angle = NormalizeAngle(s->heading + 90 * k);
      // Each arm's size follows its own angle, from 0.3 to 1.3. At heading 0 all four arms are
      // about 1.0; at heading 45 they alternate between 1.3 and 0.3, so turning the heading makes
      // the arms pulse.
      const double scale = RAdd(std::fabs(gSinTable[NormalizeAngle(angle + 45)]), 0.3);
      QueueImageRotatedAbout(s->layer, px, py, set.centreX, set.centreY, scale, angle, handle, 1,
                             s->mirrored, -1, 0);
    }
  }
  const ImageSet& glow = ImageSetFor(31);
  if (ImageSetFrame(glow, 0, handle)) {
    QueueImageRotatedAbout(s->layer + 1, px, py, glow.centreX, glow.centreY, 1.0, 0.0, handle, 1, 0,
                           -1, 0);
  }
  return 0;
}

int DrawBoxObject(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  // Pixels here; both corners inclusive.
  QueueBox(s->layer, s->x * 8, s->y * 8, (s->x + s->hitX2) * 8, (s->y + s->hitY2) * 8,
           static_cast<uint32_t>(s->colour), 1, -1, 0);
  return 0;
}

int DrawHitShape(int slot) {
  ObjectSlot* s = SlotAt(slot);
  if (!s) return 0;
  const uint32_t white = gColours[COLOUR_WHITE];
  // For a circle hitY2 is the size passed on; for a box the four hit values are offsets from the
  // position. Other shapes draw nothing.
  if (s->hitShape == HIT_SHAPE_CIRCLE) {
    QueueCircle(s->layer + 1, s->x - gCameraX, s->y - gCameraY, s->hitY2, white, 0, s->z, 0);
  } else if (s->hitShape == HIT_SHAPE_BOX_FIXED) {
    QueueBox(s->layer + 1, s->x + s->hitX1 - gCameraX, s->y + s->hitY1 - gCameraY,
             s->x + s->hitX2 - gCameraX, s->y + s->hitY2 - gCameraY, white, 0, s->z, 0);
  }
  return 0;
}
