// Objects that ride on a boss or decorate a fight: magic circles, flash
// copies, attached objects, stage-bound effects, parts that fade without
// their parent, and the letters of a flying banner. A parent link is the
// parent's slot in `state` and the type it had in `subState`; the offsets
// from the parent are save0..save2.
#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/update_pass.h"

namespace {

// Each update re-checks that its slot still holds the expected type, then changes the object's
// angle, size, opacity or position and frees the slot once its life is over. Followers look their
// parent up anew on each update instead of keeping a pointer. Losing the parent shrinks a circle
// or fading part away, but removes an attached object or banner letter at once.
bool OutOfDepthRange(const ObjectSlot& s) { return s.z < 0 || s.z > gFarZ; }

// The scale modes of the magic circle, by its timer.
void StepCircleScale(ObjectSlot& s) {
  switch (s.timer) {
    // Modes 1 and 2 hand over to each other, so the size swings between about 1.0 and 1.3. A
    // circle that starts at 0.1 in mode 1 first grows all the way past 1.3.
    case 1:
      s.scale = RAdd(s.scale, 0.02);
      if (s.scale > 1.3) s.timer = 2;
      break;
    case 2:
      s.scale = RSub(s.scale, 0.02);
      if (s.scale < 1.0) s.timer = 1;
      break;
    case 3:
      s.scale = RAdd(s.scale, 0.02);
      // Here bossSlot holds the target size, not a slot; timer 0 then freezes the scale.
      if (s.scale > s.bossSlot) {
        s.scale = s.bossSlot;
        s.timer = 0;
      }
      break;
    // No lower bound here: the caller's scale check removes the circle at 0 or below.
    case 4: s.scale = RSub(s.scale, 0.02); break;
    default: break;
  }
}

}  // namespace

int UpdateMagicCircle(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_MAGIC_CIRCLE) return 0;
  ObjectSlot& s = *p;
  s.spriteAngle = NormalizeAngle(s.spriteAngle + s.spriteSpin + 360);
  // While held, the circle still spins but neither follows, pulses nor shrinks.
  if (gHitState > 1) return 0;
  s.velX = s.velY = s.velZ = 0;
  if (const ObjectSlot* parent = LinkedBossParent(s)) {
    FollowBossParent(s, *parent);
    StepCircleScale(s);
  } else {
    // An orphan of size 1.0 lasts about ten updates.
    s.scale = RSub(s.scale, 0.1);
  }
  if (s.scale <= 0 || OutOfDepthRange(s)) RemoveBossObject(slot);
  return 0;
}

int UpdateBossFlash(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || (p->typeCode != OBJ_BOSS07_FLASH && p->typeCode != OBJ_BOSS_FLASH)) return 0;
  // From 255 the copy lasts 16 updates: 15 leave it at 15, the next at -1.
  p->alpha -= 16;
  if (p->alpha <= 0) RemoveBossObject(slot);
  return 0;
}

int UpdateAttachedObject(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || (p->typeCode != OBJ_ATTACHED_OBJECT && p->typeCode != OBJ_GROWING_BEAM)) {
    return 0;
  }
  ObjectSlot& s = *p;
  s.spriteAngle = NormalizeAngle(s.spriteAngle + s.spriteSpin + 360);
  if (!StepBossAnimation(s)) {
    RemoveBossObject(slot);
    return 0;
  }
  const ObjectSlot* parent = LinkedBossParent(s);
  if (parent == nullptr) {
    RemoveBossObject(slot);
    return 0;
  }
  FollowBossParent(s, *parent);
  if (OutOfDepthRange(s)) RemoveBossObject(slot);
  return 0;
}

int UpdateStageBoundEffect(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_STAGE_BOUND_EFFECT) return 0;
  ObjectSlot& s = *p;
  // For this type subState is the stage number, not a parent's type.
  if (gStageNumber != s.subState) {
    RemoveBossObject(slot);
    return 0;
  }
  s.spriteAngle = NormalizeAngle(s.spriteAngle + s.spriteSpin);
  if (!StepBossAnimation(s)) RemoveBossObject(slot);
  return 0;
}

int UpdateFadingAttachedPart(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_FADING_ATTACHED_PART) return 0;
  ObjectSlot& s = *p;
  // Runs before the hold below, so the animation can end the part even then.
  if (!StepBossAnimation(s)) {
    RemoveBossObject(slot);
    return 0;
  }
  if (gHitState > 1) return 0;
  s.velX = s.velY = s.velZ = 0;
  if (const ObjectSlot* parent = LinkedBossParent(s)) {
    FollowBossParent(s, *parent);
  } else {
    s.scale = RSub(s.scale, 0.1);
  }
  if (s.scale <= 0 || OutOfDepthRange(s)) RemoveBossObject(slot);
  return 0;
}

int UpdateBannerLetter(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_BANNER_LETTER) return 0;
  ObjectSlot& s = *p;
  // Here subState is the carrier's slot; its type is checked against a constant.
  const ObjectSlot* carrier = SlotAt(s.subState);
  if (carrier == nullptr || carrier->typeCode != OBJ_BANNER_CARRIER) {
    RemoveBossObject(slot);
    return 0;
  }
  // The offsets are added as they are, neither turned by the carrier's heading nor multiplied by
  // its scale.
  s.x = carrier->x + s.save0;
  s.y = carrier->y + s.save1;
  s.z = carrier->z + s.save2;
  s.heading = carrier->heading;
  s.scale = carrier->scale;
  s.spriteAngle = carrier->spriteAngle;
  s.alpha = carrier->alpha;
  s.blendMode = carrier->blendMode;
  return 0;
}
