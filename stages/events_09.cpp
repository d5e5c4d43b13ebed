// Timeline event script of stage 9: ground obstacles spaced by the sprite
// width of the stage's own sheet, the large charm obstacles that chime as
// they appear, the formations stage 9 shares with stages 5, 7 and 8, enemies
// with magic circles at the corners of the view, the red floor, and boss 8,
// which comes at once or as its first form. One marker event creates
// nothing and calls the withdrawn boss back.
#include "bosses/services.h"
#include "core/geometry.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/scene.h"
#include "core/sound.h"
#include "core/view.h"
#include "stages/services.h"

namespace {

// The value code 62 returns: no slot, only the sign for the stage flow that
// the withdrawn boss is to come back.
constexpr int kRecallMarker = 999;

// The codes stage 9 plays as stage 7 does (some of them stage 7 in turn
// takes from stages 4 and 5), and those it plays as stage 8 does.
bool SameAsStage07(int code) {
  switch (code) {
    case 9:
    case 22:
    case 23:
    case 24:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32: return true;
    default: return code >= 11 && code <= 17;
  }
}
bool SameAsStage08(int code) { return code == 10 || (code >= 33 && code <= 48); }

// Ground obstacles of type 102 at height 0 and depth z, one at each x in
// turn; stops at the first one that cannot be made.
void SpawnGroundRow(const int* xs, int count, int z) {
  for (int i = 0; i < count; ++i) {
    if (CreateObject(OBJ_OBSTACLE_2, xs[i], 0, z) < 0) return;
  }
}

// A charm obstacle (type 103) at (x, y, z): a round, eight-frame figure
// whose hit circle is half its width, chiming when it appears.
void SpawnCharmObstacle(int x, int y, int z) {
  ObjectSlot* o = SlotAt(CreateObject(OBJ_OBSTACLE_3, x, y, z));
  if (o == nullptr) return;
  const ImageSet& set = ImageSetFor(OBJ_OBSTACLE_3);
  const int halfW = set.width / 2;
  o->animFrame = 0;
  o->animFrames = 8;
  o->animPeriod = 3;
  o->hitShape = HIT_SHAPE_CIRCLE;
  o->hitX1 = halfW;
  o->hitY1 = set.height / 2;
  o->hitX2 = GetDistance(0, 0, halfW, set.height) / 2;
  o->hitY2 = halfW;
  PlaySound(SE_CHARM);
}

// The low runners of codes 20 and 21 with their own sounds.
void LowRunnerSounds(ObjectSlot& o) {
  o.scriptSound = SE_APPEAR_G;
  o.fireSound = SE_SHOT_D;
}

// The circled corner enemies of codes 70 and 71 hold their first shot for
// a second.
void HoldFirstShot(ObjectSlot& o) { o.fireCountdown = 60; }

// Code 60: floor and ceiling blend to red over 60 frames from the colours
// they show now.
void TurnFloorRed() {
  static const int kRed[3] = {255, 10, 10};
  for (int c = 0; c < 3; ++c) {
    gFloorColourTarget[c] = kRed[c];
    gCeilingColourTarget[c] = kRed[c];
  }
  ObjectSlot* floor = SlotAt(gFloorSlot);
  if (floor != nullptr && floor->typeCode == OBJ_FLOOR) floor->subState = 3;
}

int Stage09Event(int code, int x, int y, const EventPlacement& p) {
  if (SameAsStage07(code)) return RunStage07Events(code, x, y);
  if (SameAsStage08(code)) return RunStage08Events(code, x, y);
  const int z = p.spawnZ;
  const int w = ImageSetFor(OBJ_OBSTACLE_2).width;
  const int px = p.planeX;
  switch (code) {
    case 1: CreateObject(OBJ_OBSTACLE_1, p.eventX, 0, z); break;
    case 2: CreateObject(OBJ_OBSTACLE_2, p.eventX, 0, z); break;
    case 3: {
      const int xs[2] = {WrapSub(-2560, w / 2), WrapAdd(5120, w / 2)};
      SpawnGroundRow(xs, 2, z);
      break;
    }
    // Rows of three around the unshifted event x, a width apart, with a
    // gap of two widths on one side for codes 5 and 6.
    case 4: {
      const int xs[3] = {WrapSub(px, w), px, WrapAdd(px, w)};
      SpawnGroundRow(xs, 3, z);
      break;
    }
    case 5: {
      const int xs[3] = {WrapSub(px, WrapMul(3, w)), px, WrapAdd(px, w)};
      SpawnGroundRow(xs, 3, z);
      break;
    }
    case 6: {
      const int xs[3] = {WrapSub(px, w), px, WrapAdd(px, WrapMul(3, w))};
      SpawnGroundRow(xs, 3, z);
      break;
    }
    // Charm obstacles resting on the ground, hanging from the top, or at
    // the event's height.
    case 7: SpawnCharmObstacle(px, WrapSub(FIELD_HEIGHT, ImageSetFor(OBJ_OBSTACLE_3).height / 2), z); break;
    case 25: SpawnCharmObstacle(px, ImageSetFor(OBJ_OBSTACLE_3).height / 2, z); break;
    case 29: SpawnCharmObstacle(px, p.eventY, z); break;
    case 8: CreateObject(OBJ_OBSTACLE_6, p.eventX, p.eventY, z); break;
    case 18: SpawnScripted(OBJ_ENEMY_5, px, p.eventY, z, 66, 20); break;
    case 19: SpawnScripted(OBJ_ENEMY_5, px, p.eventY, z, 66, 0); break;
    case 20:
      SpawnRow(OBJ_ENEMY_7, 3, gEdgeLeftX[3] - 2000, gEdgeBottomY[3], z, 62, 40, 70, LowRunnerSounds);
      break;
    case 21:
      SpawnRow(OBJ_ENEMY_7, 3, gEdgeRightX[3] + 2000, gEdgeBottomY[3], z, 62, 70, 70, LowRunnerSounds);
      break;
    // Boss 8 or its first form at the field centre, 80 nearer than the
    // spawn depth.
    case 50: return SpawnBossAt(OBJ_BOSS08, FIELD_CENTRE_X, FIELD_CENTRE_Y, WrapSub(z, 80), 39);
    case 51:
      // The first form's attack runs from the event on, also when the form
      // cannot be made.
      StartOpeningBossAttack(8);
      return SpawnBossAt(OBJ_BOSS08_FIRST_FORM, FIELD_CENTRE_X, FIELD_CENTRE_Y, WrapSub(z, 80), 36);
    case 60: TurnFloorRed(); break;
    case 62: return kRecallMarker;
    case 70: {
      static const int kSteps[CIRCLED_CORNERS] = {0, 36, 24, 12};
      SpawnCircledCorners(OBJ_ENEMY_5, z, 35, kSteps, HoldFirstShot);
      break;
    }
    case 71: {
      static const int kSteps[CIRCLED_CORNERS] = {48, 84, 72, 60};
      SpawnCircledCorners(OBJ_ENEMY_5, z, 35, kSteps, HoldFirstShot);
      break;
    }
    case 72: SpawnScripted(OBJ_ENEMY_5, FIELD_CENTRE_X, 1600, 5, 34, 20); break;
    case 73: SpawnScripted(OBJ_ENEMY_5, FIELD_CENTRE_X, 1600, 5, 34, 30); break;
    case 74:
    case 75:
    case 76:
    case 77: SpawnScripted(OBJ_ENEMY_4, px, p.eventY, 5, 33, 10 * (code - 74)); break;
    default: break;
  }
  return -1;
}

}  // namespace

int RunStage09Events(int code, int x, int y) { return RunPlacedEvent(Stage09Event, code, x, y); }
