#include "tools/pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "actors/services.h"
#include "core/config.h"
#include "core/draw_sprites.h"
#include "core/geometry.h"
#include "core/input.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "platform/platform.h"
#include "stages/services.h"

namespace {

bool gActive = false;
PilotOptions gOptions;

// Half the aim cursor's step per frame (48 field units): closer than this
// on an axis, a press would only overshoot.
constexpr int kDeadBand = 24;
// Dodging: how many frames ahead a hazard is looked at, and the room kept
// around the player's box.
constexpr int kLookAhead = 45;
constexpr int kDodgeMargin = 48;
// A hazard already on the plane is followed this many frames ahead.
constexpr int kOnPlaneAhead = 20;

// How good a target the object is: 0 lockable now (vulnerable, its
// projected position recorded, no shot homing on it), 1 vulnerable with a
// shot already homing on it, 2 guarded for now, 3 one of the corner
// formation, which the player can never reach; -1 no target at all.
// An object of the obstacle type the options name: aimed at by its own
// projection (its draw records no lock-on point), never homed on.
bool IsObstacleTarget(const ObjectSlot& s) {
  return gOptions.obstacleTarget != 0 && s.typeCode == gOptions.obstacleTarget &&
         s.hitClass != HIT_CLASS_NONE;
}

int TargetRank(int slot) {
  const ObjectSlot& s = gObjectSlots[slot];
  if (s.typeCode == 0) return -1;
  if (IsObstacleTarget(s)) return s.guard != GUARD_NONE ? 2 : 0;
  if (s.hitClass != HIT_CLASS_ENEMY || s.lockState == 0) return -1;
  // The corner formation's enemies, held on the screen's side edges out
  // of the player's reach, come after every other.
  if (IsCornerEnemy(slot)) return 3;
  if (s.guard != GUARD_NONE) return 2;
  return s.lockState == 1 ? 0 : 1;
}

// Where the object shows on the screen, in the aim cursor's units.
void TargetPoint(const ObjectSlot& s, int& x, int& y) {
  if (!IsObstacleTarget(s)) {
    x = s.screenX;
    y = s.screenY;
    return;
  }
  const FieldPoint c = ObjectCentre(s);
  ProjectPoint(c.x - gCameraX, c.y - gCameraY, DepthScaleAt(s.z), x, y);
}

}  // namespace

int PilotTarget() {
  int best = -1;
  int bestRank = 0;
  int64_t bestDistance = 0;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    const ObjectSlot& s = gObjectSlots[i];
    int rank = TargetRank(i);
    if (rank < 0) continue;
    // A preferred target that can be hurt ranks before all others.
    if (gOptions.preferredTarget != 0 && s.typeCode == gOptions.preferredTarget && rank < 2) rank -= 2;
    int tx = 0, ty = 0;
    TargetPoint(s, tx, ty);
    const int64_t dx = static_cast<int64_t>(tx) - gAimX;
    const int64_t dy = static_cast<int64_t>(ty) - gAimY;
    const int64_t d = dx * dx + dy * dy;
    if (best < 0 || rank < bestRank || (rank == bestRank && d < bestDistance)) {
      best = i;
      bestRank = rank;
      bestDistance = d;
    }
  }
  return best;
}

namespace {

// A hazard or obstacle that can meet the player on the player's plane:
// its box centre now and its step per frame, how near the two centres may
// come on each axis before they meet (both boxes and the room kept between
// them), and the frames in which it can meet the player: the one it reaches
// the plane in (and the next), or, already on the plane, the next ones.
struct Threat {
  int x, y;
  int velX, velY;
  int halfW, halfH;
  int first, last;
};
Threat gThreats[OBJECT_SLOT_COUNT];
int gThreatCount = 0;

// Fills gThreats from the table, in slot order.
void CollectThreats() {
  const ImageSet& ps = ImageSetFor(gPlayerSnapshot.typeCode);
  gThreatCount = 0;
  for (const ObjectSlot& s : gObjectSlots) {
    if (s.typeCode == 0) continue;
    if (s.hitClass != HIT_CLASS_HAZARD && s.hitClass != HIT_CLASS_OBSTACLE) continue;
    int first = 0;
    int last = kOnPlaneAhead;
    if (s.z > gPlayerPlaneZ) {
      if (s.velZ >= 0) continue;
      first = (s.z - gPlayerPlaneZ) / -s.velZ;
      last = first + 1;
    } else if (s.z < gPlayerPlaneZ) {
      continue;
    }
    const ImageSet& set = ImageSetFor(s.typeCode);
    Threat& t = gThreats[gThreatCount++];
    t.x = s.x;
    t.y = s.y;
    if (s.hitShape != HIT_SHAPE_CIRCLE) {
      t.x += set.width / 2;
      t.y += set.height / 2;
    }
    t.velX = s.velX;
    t.velY = s.velY;
    t.halfW = (ps.width + set.width) / 2 + kDodgeMargin;
    t.halfH = (ps.height + set.height) / 2 + kDodgeMargin;
    t.first = first;
    t.last = last;
  }
}

// Where the cursor should go to take the player out of the way of the
// soonest hazard or obstacle that will reach the player's plane inside the
// player's box within the look-ahead; false when nothing threatens.
bool FindEscape(int& toX, int& toY) {
  const ImageSet& ps = ImageSetFor(gPlayerSnapshot.typeCode);
  const int cx = gPlayerSnapshot.x + ps.width / 2;
  const int cy = gPlayerSnapshot.y + ps.height / 2;
  CollectThreats();
  int soonest = kLookAhead + 1;
  for (int i = 0; i < gThreatCount; ++i) {
    const Threat& h = gThreats[i];
    int t = -1;
    int px = 0, py = 0;
    for (int k = h.first; k <= h.last && k < soonest; ++k) {
      px = h.x + h.velX * k;
      py = h.y + h.velY * k;
      if (std::abs(px - cx) < h.halfW && std::abs(py - cy) < h.halfH) {
        t = k;
        break;
      }
    }
    if (t < 0) continue;
    const int dx = px - cx;
    const int dy = py - cy;
    soonest = t;
    // Step out along the axis that needs the shorter move and stays on the
    // field; away from the hazard's side.
    const int moveX = (dx > 0 ? -1 : 1) * (h.halfW - std::abs(dx) + kDodgeMargin);
    const int moveY = (dy > 0 ? -1 : 1) * (h.halfH - std::abs(dy) + kDodgeMargin);
    const int nx = cx + moveX;
    const int ny = cy + moveY;
    const bool xFits = nx > ps.width / 2 && nx < 2560 - ps.width / 2;
    const bool yFits = ny > ps.height / 2 && ny < 1920 - ps.height / 2;
    const bool useX = xFits && (!yFits || std::abs(moveX) <= std::abs(moveY));
    toX = useX ? cx + moveX : cx;
    toY = useX ? cy : cy + moveY;
    if (!xFits && !yFits) {
      // Cornered: cross to the hazard's far side.
      toX = cx + (dx > 0 ? 1 : -1) * (h.halfW + std::abs(dx));
    }
  }
  return soonest <= kLookAhead;
}

// ------------------------------------------------------- dodging within reach
// Ways out tried around the target's point (well inside the lock-on's reach
// of 80 from the player's centre) and around the player (steps of these
// lengths in eight directions).
constexpr int kNearTarget = 48;
constexpr int kStepLengths[3] = {240, 480, 960};
constexpr int kEightWays[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// Where the player's centre is k frames after it starts for (gx, gy) from
// (cx, cy), moving straight at `speed` a frame.
void PathPoint(int cx, int cy, int gx, int gy, int speed, int k, int& x, int& y) {
  const double dx = gx - cx;
  const double dy = gy - cy;
  const double d = std::sqrt(dx * dx + dy * dy);
  const double run = static_cast<double>(speed) * k;
  if (d <= run || d == 0.0) {
    x = gx;
    y = gy;
    return;
  }
  x = cx + static_cast<int>(dx * run / d);
  y = cy + static_cast<int>(dy * run / d);
}

// The first frame in which a threat of gThreats meets the player on its way
// to (gx, gy); kLookAhead + 1 when none does.
int FirstMeeting(int cx, int cy, int gx, int gy, int speed) {
  int soonest = kLookAhead + 1;
  for (int i = 0; i < gThreatCount; ++i) {
    const Threat& h = gThreats[i];
    for (int k = h.first; k <= h.last && k < soonest; ++k) {
      int px = 0, py = 0;
      PathPoint(cx, cy, gx, gy, speed, k, px, py);
      if (std::abs(h.x + h.velX * k - px) < h.halfW && std::abs(h.y + h.velY * k - py) < h.halfH) {
        soonest = k;
        break;
      }
    }
  }
  return soonest;
}

// The way out for a pilot that keeps its target in reach: of the points
// tried (the escape found, staying put, the target's point and points just
// beside it, steps in eight directions), the one whose way meets no threat
// within the look-ahead and lies nearest the target (with no target, nearest
// the player); when every way meets one, the one that meets it latest.
void ChooseWayOut(int target, int& toX, int& toY) {
  const ImageSet& ps = ImageSetFor(gPlayerSnapshot.typeCode);
  const int cx = gPlayerSnapshot.x + ps.width / 2;
  const int cy = gPlayerSnapshot.y + ps.height / 2;
  const int speed = gPlayerSnapshot.speed > 0 ? gPlayerSnapshot.speed : 1;
  int tx = cx, ty = cy;
  if (target >= 0) TargetPoint(gObjectSlots[target], tx, ty);
  int points[2 + 1 + 8 + 8 * 3][2];
  int n = 0;
  auto add = [&](int x, int y) {
    points[n][0] = std::clamp(x, ps.width / 2, FIELD_WIDTH - ps.width / 2);
    points[n][1] = std::clamp(y, ps.height / 2, FIELD_HEIGHT - ps.height / 2);
    ++n;
  };
  add(toX, toY);
  add(cx, cy);
  if (target >= 0) {
    add(tx, ty);
    for (const auto& w : kEightWays) add(tx + w[0] * kNearTarget, ty + w[1] * kNearTarget);
  }
  for (int length : kStepLengths) {
    for (const auto& w : kEightWays) add(cx + w[0] * length, cy + w[1] * length);
  }
  int best = 0;
  int bestMeeting = -1;
  int64_t bestDistance = 0;
  for (int i = 0; i < n; ++i) {
    const int meeting = FirstMeeting(cx, cy, points[i][0], points[i][1], speed);
    const int64_t dx = points[i][0] - tx;
    const int64_t dy = points[i][1] - ty;
    const int64_t distance = dx * dx + dy * dy;
    if (meeting > bestMeeting || (meeting == bestMeeting && distance < bestDistance)) {
      best = i;
      bestMeeting = meeting;
      bestDistance = distance;
    }
  }
  toX = points[best][0];
  toY = points[best][1];
}

// The pad directions that move the aim cursor toward (x, y).
int DirectionsToward(int x, int y) {
  int bits = 0;
  const int dx = x - gAimX;
  const int dy = y - gAimY;
  if (dx > kDeadBand) bits |= BTN_RIGHT;
  if (dx < -kDeadBand) bits |= BTN_LEFT;
  // With the vertical aim inverted, up moves the cursor down.
  const int down = gInvertAimY == 1 ? BTN_UP : BTN_DOWN;
  const int up = gInvertAimY == 1 ? BTN_DOWN : BTN_UP;
  if (dy > kDeadBand) bits |= down;
  if (dy < -kDeadBand) bits |= up;
  return bits;
}

// ---------------------------------------------------------------- bonus crafts
// How far aside an item the pilot lets pass is kept: well beyond the reach
// of an item's pick-up circle.
constexpr int kLeaveAside = 1200;
// A press changes the free-flight craft's speed by this much a frame, and
// the rate at which the vehicle's pan carries the world by about this much.
constexpr int kFlightAccel = 2;
constexpr int kPanAccel = 4;

// The items let pass so far, and the one being let pass now (-1 none).
int gItemsLeft = 0;
int gLeavingSlot = -1;

// An item still on its way to the player's plane.
bool IsComingItem(const ObjectSlot& s) {
  return s.typeCode == OBJ_ITEM && s.hitClass == HIT_CLASS_ITEM && s.z > gPlayerPlaneZ;
}

// The press along one axis (+1, -1 or 0) that brings a body `offset` short
// of its goal, moving at `speed`, to rest on the goal when a press changes
// the speed by `accel` a frame: toward the speed from which braking stops
// just there.
int AxisPress(int64_t offset, int64_t speed, int accel) {
  const double reach = std::sqrt(2.0 * accel * static_cast<double>(std::llabs(offset)));
  const int64_t want = (offset < 0 ? -1 : 1) * static_cast<int64_t>(reach);
  if (speed < want - accel / 2) return 1;
  if (speed > want + accel / 2) return -1;
  return 0;
}

// The pad bits that ride the craft toward the item (or keep it clear of
// the item being let pass).
int CraftInput(const ObjectSlot& craft) {
  const int t = PilotItemTarget();
  if (t < 0) return 0;
  const ObjectSlot& item = gObjectSlots[t];
  const int aside = t == gLeavingSlot ? (item.x < FIELD_CENTRE_X ? kLeaveAside : -kLeaveAside) : 0;
  const int right = BTN_RIGHT;
  const int left = BTN_LEFT;
  const int down = gInvertAimY == 1 ? BTN_UP : BTN_DOWN;
  const int up = gInvertAimY == 1 ? BTN_DOWN : BTN_UP;
  int bits = 0;
  if (craft.typeCode == OBJ_PLAYER_FREE_FLIGHT) {
    // The cursor starts every frame on the craft: a press accelerates it
    // that way, no press lets it drift on.
    const int px =
        AxisPress(static_cast<int64_t>(item.x) + aside - craft.x, craft.velX, kFlightAccel);
    const int py = AxisPress(static_cast<int64_t>(item.y) - craft.y, craft.velY, kFlightAccel);
    if (px > 0) bits |= right;
    if (px < 0) bits |= left;
    if (py > 0) bits |= down;
    if (py < 0) bits |= up;
    return bits;
  }
  // The vehicle stays in the middle; its steering pans the world, carrying
  // the item by 8 * (-velX / 2) a frame. Bring the item to the middle (or
  // keep it out on its own side).
  const int64_t offset = static_cast<int64_t>(item.x) - (FIELD_CENTRE_X - aside);
  const int64_t rate = 8 * (static_cast<int64_t>(-craft.velX) / 2);
  const int p = AxisPress(-offset, rate, kPanAccel);
  if (p > 0) bits |= left;  // a lower steering value carries the world right
  if (p < 0) bits |= right;
  return bits;
}

}  // namespace

int PilotItemTarget() {
  if (IsValidSlot(gLeavingSlot) && !IsComingItem(gObjectSlots[gLeavingSlot])) gLeavingSlot = -1;
  if (gLeavingSlot >= 0) return gLeavingSlot;
  int best = -1;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    const ObjectSlot& s = gObjectSlots[i];
    if (!IsComingItem(s)) continue;
    if (best < 0 || s.z < gObjectSlots[best].z) best = i;
  }
  if (best >= 0 && gItemsLeft < gOptions.itemsToLeave) {
    gLeavingSlot = best;
    gItemsLeft += 1;
  }
  return best;
}

PilotOptions FinalStagePilot(int boss, const ObjectSlot* flowBoss) {
  PilotOptions p{.keepLives = true};
  switch (boss) {
    case 3: p.obstacleTarget = OBJ_BOSS03_MINION; break;
    case 6: p.preferredTarget = OBJ_BOSS06; break;
    case 8: case 9: case 10: case 11: case 12: case 18: p.dodge = false; break;
    case 13: p.dodge = !(flowBoss != nullptr && flowBoss->typeCode == OBJ_BOSS13 && flowBoss->state == 7); break;
    case 15: case 17: p.preferredTarget = OBJ_BOSS17; break;
    default: break;
  }
  return p;
}

void SetPilot(const PilotOptions& options) {
  gOptions = options;
  gActive = true;
  gItemsLeft = 0;
  gLeavingSlot = -1;
}

void StopPilot() {
  gActive = false;
  HeadlessSetPadBits(0);
}

bool PilotActive() { return gActive; }

int PilotInput() {
  int bits = 0;
  if (gOptions.collectItems) {
    const ObjectSlot* craft = SlotAt(gInputSlot);
    if (craft != nullptr &&
        (craft->typeCode == OBJ_PLAYER_FREE_FLIGHT || craft->typeCode == OBJ_PLAYER_VEHICLE)) {
      return CraftInput(*craft);
    }
  }
  if (gOptions.steer) {
    int x = 0, y = 0;
    const int t = PilotTarget();
    if (gOptions.dodge && FindEscape(x, y)) {
      if (gOptions.keepInReach) ChooseWayOut(t, x, y);
      bits |= DirectionsToward(x, y);
    } else if (t >= 0) {
      int tx = 0, ty = 0;
      TargetPoint(gObjectSlots[t], tx, ty);
      bits |= DirectionsToward(tx, ty);
    }
  }
  // Fire B held. A latch left set without its cool-down (a run starts with
  // the latches set) waits for a release: let go for that one frame.
  const bool staleLatch = gPlayerControl[3] != 0 && gPlayerControl[6] <= 0;
  if (gOptions.fire && !staleLatch) bits |= gButtonMap[1];
  // Fire A fires once per press: pressed while a lock is held (and its
  // latch is free, so at most every other frame) it sends a homing shot
  // whenever the pool has room.
  if (gOptions.fire && gOptions.tapFireA && gPlayerControl[2] == 0 && gPlayerControl[0] >= 0) {
    bits |= gButtonMap[0];
  }
  return bits;
}

void PilotStep() {
  if (!gActive) return;
  HeadlessSetPadBits(PilotInput());
  if (gOptions.keepLives && gLives < gOptions.lives) gLives = gOptions.lives;
}

void StartHeadlessGame(int clockMs) {
  EndPlatform();
  // As a new program: an empty table whose free-slot search starts at 0
  // (an earlier game in this process leaves its cursor anywhere).
  ClearObjectsExcept(-1);
  SetHostKind(HOST_HEADLESS);
  HeadlessSetClock(clockMs);
  StartGame();
}

void StartRunAtStage(int stage, int difficulty) {
  gStageNumber = stage;
  gDifficulty = difficulty;
  StartStage(0, 1);
}

namespace {

// The taps still to come: the bits, and the live reads they are held for.
int gTapBits = 0;
int gTapReads = 0;

void TapHook(int /*clockMs*/, void* /*user*/) {
  HeadlessSetPadBits(gTapReads > 0 ? gTapBits : 0);
  if (gTapReads > 0) gTapReads -= 1;
}

}  // namespace

void StartPadTaps() {
  gTapBits = 0;
  gTapReads = 0;
  HeadlessSetInputHook(TapHook, nullptr);
}

void TapPad(int bits, int reads) {
  gTapBits = bits;
  gTapReads = reads;
}

void StopPadTaps() { HeadlessSetInputHook(nullptr, nullptr); }

int InputOwnerType() {
  const ObjectSlot* o = SlotAt(gInputSlot);
  return o != nullptr ? o->typeCode : -1;
}

int RunFramesUntil(const std::function<bool()>& done, int frameLimit) {
  for (int frame = 0; frame < frameLimit; ++frame) {
    if (done()) return frame;
    if (gRunning == 0) return -1;
    PilotStep();
    RunMainLoopFrame();
  }
  return done() ? frameLimit : -1;
}
