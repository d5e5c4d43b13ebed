// The stage enemies whose updates do more than the generic steps: the
// dropper that leaves another object where it goes, the crawler spawner and
// its crawler (a head that arcs over and comes down, laying a trail of
// segments that die with it), the ground tracker that lines up with the
// player, the minion that leaves afterimages and turns into an ordinary
// enemy, the fading announcement that puts its object in its place, and the
// minion that hops toward the centre line.
//
// None of them draws a random number. Every update returns 0, or -1 when it
// stopped early (player down) or freed its slot.
#include "actors/services.h"
#include "bosses/boss_frame.h"
#include "bosses/services.h"
#include "core/display_list.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/real.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/update_pass.h"

namespace {

constexpr int kGroundLine = FIELD_HEIGHT;

// The live object of the slot when it holds the type, else nullptr.
ObjectSlot* SlotOfType(int slot, int type) {
  ObjectSlot* s = SlotAt(slot);
  if (s == nullptr || s->typeCode != type) return nullptr;
  return s;
}

bool PlayerDown() { return gHitState >= 2; }

bool OutOfDepthRange(const ObjectSlot& s) { return s.z < 0 || s.z > gFarZ; }

// sign(d) x min(|d|, limit), with a 64-bit distance.
int32_t StepToward(int64_t d, int32_t limit) {
  if (d == 0) return 0;
  const int64_t dist = d < 0 ? -d : d;
  const int32_t step = dist < limit ? static_cast<int32_t>(dist) : limit;
  return d < 0 ? WrapNeg(step) : step;
}

// The replacement made by the afterimage minion and the fade spawner: an
// object of the announced type at the centre, carrying on the same fire and
// the same movement script from where the announcer stopped. Its slot or -1.
int SpawnSuccessor(const ObjectSlot& from, bool passHitPoints) {
  const FieldPoint c = ObjectCentre(from);
  const int made = CreateObject(from.save2, c.x, c.y, from.z);
  if (made < 0) return -1;
  ObjectSlot& n = gObjectSlots[made];
  n.bulletType = from.bulletType;
  n.fireSound = from.fireSound;
  n.scriptIndex = from.scriptIndex;
  n.scriptStep = from.scriptStep;
  n.scriptWait = from.scriptWait;
  if (passHitPoints) {
    n.hitPoints = from.hitPoints;
    n.maxHitPoints = from.maxHitPoints;
  }
  return made;
}

// The crawler's states.
enum { CRAWLER_HEAD = 0, CRAWLER_STOPPED = 1, CRAWLER_DEAD = 2 };

// A crawler that dies: no longer hittable, shown in its dead frames.
void KillCrawler(ObjectSlot& s) {
  s.state = CRAWLER_DEAD;
  s.guard = GUARD_INTANGIBLE;
  s.hitClass = HIT_CLASS_NONE;
  s.frameBase = 4;
}

// The depth of the slot a crawler follows (its spawner or its head); its own
// depth when the number names no slot.
int FollowedDepth(const ObjectSlot& s) {
  const ObjectSlot* f = SlotAt(s.save2);
  return f != nullptr ? f->z : s.z;
}

// One frame of a crawler head in flight.
void StepCrawlerHead(int slot, ObjectSlot& s) {
  s.z = FollowedDepth(s);
  const int h = ImageSetFor(s.imageSet).height;
  const bool downward = s.heading >= 91 && s.heading <= 269;
  if (downward && static_cast<int64_t>(s.y) + h / 2 >= kGroundLine) {
    // Come down: it stands on the ground and shots bounce off it.
    s.velX = s.velY = s.velZ = 0;
    s.speed = 0;
    s.state = CRAWLER_STOPPED;
    s.guard = GUARD_BOUNCE_BLINK;
    s.frameBase = 2;
    return;
  }
  s.stateTimer = WrapAdd(s.stateTimer, 1);
  if (IsMultiple(s.stateTimer, 6)) {
    const int seg = CreateObject(OBJ_CRAWLER, s.x, s.y, s.z);
    if (seg >= 0) {
      ObjectSlot& g = gObjectSlots[seg];
      g.save2 = slot;
      g.state = CRAWLER_STOPPED;
      g.frameBase = 2;
      g.heading = s.heading;
      g.spriteAngle = s.heading;
      g.velX = g.velY = g.velZ = 0;
      g.guard = GUARD_BOUNCE_BLINK;
    }
  }
  s.heading = NormalizeAngle(WrapAdd(WrapAdd(s.heading, s.turnRate), 360));
  s.spriteAngle = s.heading;
  const double speed = static_cast<double>(s.speed);
  s.velX = RToInt(RMul(speed, gSinTable[s.heading]));
  s.velY = RToInt(RMul(-speed, gCosTable[s.heading]));
}

// The bouncing minion's states.
enum { BOUNCER_NEW = 0, BOUNCER_AIRBORNE = 1, BOUNCER_SQUATTING = 2 };
constexpr int kJumpSpeed = -128;
constexpr int kGravity = 4;
constexpr int kSquatFrames = 10;

}  // namespace

// ---------------------------------------------------------------- dropper

int UpdateDropperEnemy(int slot) {
  ObjectSlot* p = SlotAt(slot);
  if (p == nullptr) return 0;
  // Only a dropper that the enemy step has just freed leaves its object.
  if (p->groundExplosion == 0 || p->typeCode != OBJ_NONE) return 0;
  const ObjectSlot gone = *p;  // the new object may take the freed slot
  const int made = CreateObject(gone.groundExplosion, gone.x, gone.y, gone.z);
  if (made < 0) return 0;
  gObjectSlots[made].guard = GUARD_INTANGIBLE;
  StartBossScript(made, 70, 90);
  return 0;
}

// ---------------------------------------------------------------- crawlers

int UpdateCrawlerSpawner(int slot) {
  ObjectSlot* p = SlotOfType(slot, OBJ_CRAWLER_SPAWNER);
  if (p == nullptr || PlayerDown()) return -1;
  ObjectSlot& s = *p;
  if (s.state != 0 || !IsMultiple(s.frameCount, 10)) return 0;
  s.state = 1;  // one launch only, also when the table is full
  const ImageSet& set = ImageSetFor(s.typeCode);
  const int made = CreateObject(OBJ_CRAWLER, WrapAdd(s.x, set.width / 2),
                                WrapSub(WrapAdd(s.y, set.height), 1), s.z);
  if (made < 0) return 0;
  ObjectSlot& c = gObjectSlots[made];
  c.stateTimer = 0;
  c.speed = 72;
  c.heading = 0;
  c.turnRate = c.x > gPlayerSnapshot.x ? -2 : 2;
  c.save2 = slot;
  return 0;
}

int UpdateCrawler(int slot) {
  ObjectSlot* p = SlotOfType(slot, OBJ_CRAWLER);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;
  if (s.state == CRAWLER_HEAD && s.hitPoints <= 0) {
    // Shot down: it stays as a wreck with the world, its trail dies with it.
    s.hitPoints = 1;
    s.velX = s.velY = s.velZ = 0;
    s.turnRate = 0;
    KillCrawler(s);
    PlaySoundAt(SE_EXPLOSION, -1, -1, -1, -1);
    gScore = WrapAdd(gScore, s.scoreValue);
  }
  UpdateWorldObject(slot);
  // The world step may have freed it; a freed slot lays no segment.
  if (s.typeCode != OBJ_CRAWLER) return -1;
  if (s.state == CRAWLER_DEAD) return 0;
  if (PlayerDown()) return -1;
  if (s.state == CRAWLER_HEAD) {
    StepCrawlerHead(slot, s);
  } else if (s.state == CRAWLER_STOPPED) {
    s.z = FollowedDepth(s);
    const ObjectSlot* head = SlotOfType(s.save2, OBJ_CRAWLER);
    if (head != nullptr && head->state == CRAWLER_DEAD) KillCrawler(s);
  }
  if (OutOfDepthRange(s) || s.frameCount > 600) {
    RemoveBossObject(slot);
    return -1;
  }
  return 0;
}

// ---------------------------------------------------------------- player tracker

int UpdatePlayerTracker(int slot) {
  ObjectSlot* p = SlotOfType(slot, OBJ_PLAYER_TRACKER);
  if (p == nullptr || PlayerDown()) return -1;
  ObjectSlot& s = *p;
  const FieldPoint c = ObjectCentre(s);
  const FieldPoint player = ImageBoxCentre(gPlayerSnapshot);
  const int32_t limit = WrapMul(2, gPlayerSnapshot.speed);
  switch (s.state) {
    case 1:
      s.velY = 0;
      s.velX = StepToward(static_cast<int64_t>(player.x) - c.x, limit);
      break;
    case 2:
      s.velX = 0;
      s.velY = StepToward(static_cast<int64_t>(player.y) - c.y, limit);
      break;
    case 0: s.velX = s.velY = 0; break;
    default: break;
  }
  const int h = ImageSetFor(s.typeCode).height;
  if (static_cast<int64_t>(s.y) + h > kGroundLine) s.y = WrapSub(kGroundLine, h);
  return 0;
}

// ---------------------------------------------------------------- afterimage minion

int UpdateAfterimageMinion(int slot) {
  ObjectSlot* p = SlotOfType(slot, OBJ_AFTERIMAGE_MINION);
  if (p == nullptr || PlayerDown()) return -1;
  ObjectSlot& s = *p;
  switch (s.state) {
    case 0:
      if (IsMultiple(s.frameCount, 8)) {
        const FieldPoint c = ObjectCentre(s);
        const int copy = CreateObject(OBJ_AFTERIMAGE_MINION, c.x, c.y, s.z);
        if (copy >= 0) {
          gObjectSlots[copy].state = 1;
          StartBossScript(copy, 0, 0);  // holds for good: it drifts on its creation speed
        }
      }
      return 0;
    case 1:
      s.alpha = WrapSub(s.alpha, 4);
      if (s.alpha < 160) s.frameBase = 1;
      if (s.alpha < 80) s.frameBase = 2;
      if (s.alpha <= 0) {
        RemoveBossObject(slot);
        return -1;
      }
      return 0;
    case 2:
      SpawnSuccessor(s, false);
      RemoveBossObject(slot);
      return -1;
    default: return 0;
  }
}

// ---------------------------------------------------------------- fade spawner

int UpdateFadeSpawner(int slot) {
  ObjectSlot* p = SlotOfType(slot, OBJ_FADE_SPAWNER);
  if (p == nullptr || PlayerDown()) return -1;
  ObjectSlot& s = *p;
  switch (s.state) {
    case 0:
    case 10:
      s.timer = WrapAdd(s.timer, 16);
      if (s.timer >= 255) {
        s.timer = 255;
        s.state += 1;
      }
      return 0;
    case 1:
    case 11:
      s.timer = WrapSub(s.timer, 16);
      if (s.timer <= 0) s.state += 1;
      return 0;
    case 2: {
      const int made = SpawnSuccessor(s, false);
      if (made >= 0) {
        const int circle = CreateObject(OBJ_MAGIC_CIRCLE, s.x, s.y, WrapAdd(s.z, 1));
        if (circle >= 0) {
          ObjectSlot& m = gObjectSlots[circle];
          m.frameBase = 1;
          m.scale = 0.1;
          m.state = made;
          m.subState = gObjectSlots[made].typeCode;
          m.timer = 1;  // pulsing
          m.spriteSpin = 0;
          m.save0 = 0;
          m.save1 = 0;
          m.save2 = 1;
        }
      }
      RemoveBossObject(slot);
      return -1;
    }
    case 12:
      SpawnSuccessor(s, true);
      RemoveBossObject(slot);
      return -1;
    default: return 0;
  }
}

// ---------------------------------------------------------------- bouncing minion

int UpdateBouncingMinion(int slot) {
  ObjectSlot* p = SlotOfType(slot, OBJ_BOUNCING_MINION);
  if (p == nullptr) return -1;
  ObjectSlot& s = *p;
  s.spriteAngle = WrapAdd(s.spriteAngle, s.spriteSpin) % 360;
  if (PlayerDown()) return -1;
  PlayPendingHitSound(slot);
  const FieldPoint c = ObjectCentre(s);
  if (s.hitPoints <= 0) {
    ExplodeBossObject(slot, c.x, c.y);
    return -1;
  }
  if (s.animPeriod != 0 && IsMultiple(s.frameCount, s.animPeriod)) s.animFrame += 1;
  if (s.animFrame >= s.animFrames) s.animFrame = 0;
  MoveObjectInDepth(slot);
  s.heading = WrapAdd(s.heading, s.turnRate) % 360;
  s.velY = WrapAdd(s.velY, kGravity);
  const int h = ImageSetFor(s.imageSet).height;
  switch (s.state) {
    case BOUNCER_NEW:
      s.state = BOUNCER_AIRBORNE;
      s.velZ = WrapNeg(gBulletSpeed);
      s.velY = kJumpSpeed;
      if (s.z != 0 && s.velZ != 0) {
        // Frames until depth 0: it reaches the centre line as it reaches the viewer.
        const int frames = SafeDiv(s.z, WrapAbs(s.velZ));
        s.velX = SafeDiv(WrapSub(FIELD_CENTRE_X, c.x), frames);
        PlaySoundAt(SE_JUMP, -1, -1, -1, -1);
      } else {
        s.velX = 0;
      }
      break;
    case BOUNCER_AIRBORNE:
      if (static_cast<int64_t>(s.y) + h >= kGroundLine) {
        s.y = WrapSub(kGroundLine, h);
        s.velY = 0;
        s.stateTimer = kSquatFrames;
        s.state = BOUNCER_SQUATTING;
      }
      s.frameBase = s.velY > 10 ? 2 : (s.velY < -10 ? 1 : 0);
      break;
    case BOUNCER_SQUATTING:
      s.stateTimer = WrapSub(s.stateTimer, 1);
      s.frameBase = 0;
      if (s.stateTimer <= 0) {
        s.velY = kJumpSpeed;
        s.y = WrapSub(kGroundLine - 1, h);
        s.state = BOUNCER_AIRBORNE;
        PlaySoundAt(SE_JUMP, -1, -1, -1, -1);
      }
      break;
    default: break;
  }
  if (OutOfDepthRange(s) || s.frameCount > 600) {
    RemoveBossObject(slot);
    return -1;
  }
  return 0;
}
