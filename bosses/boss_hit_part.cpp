// The hit-box part: an extra box of a boss that shots can hit and the
// player must not touch. It has no picture of its own (it is drawn as its
// outline) and rides on its parent boss: the parent's slot in `state`, the
// type it had in `subState`, the offsets from its position in save0..save2,
// the box in hitX1..hitY2 from the part's own position. It ends with its
// parent and when shots have taken its hit points.
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/object.h"

int UpdateBossHitPart(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr || p->typeCode != OBJ_BOSS_HIT_PART) return 0;
  ObjectSlot& s = *p;
  const ObjectSlot* parent = LinkedBossParent(s);
  if (parent == nullptr || s.hitPoints <= 0) {
    RemoveBossObject(slot);
    return 0;
  }
  if (BossHoldsForPlayerDown()) return 0;
  FollowBossParent(s, *parent);
  return 0;
}
