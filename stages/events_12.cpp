// Timeline event script of stage 12: gates of a beam on two pillars, alone
// or three abreast, ground obstacles in threes, lone enemies near and far,
// and boss 11, which comes either at once with its magic circle or after
// its first form, a serpent of seventeen segments rising from below the
// ground. The obstacles and formations it shares with stage 11, and stage
// 1's gate, go through their scripts.
#include <initializer_list>

#include "bosses/services.h"
#include "core/integer.h"
#include "core/object.h"
#include "core/sound.h"
#include "core/spawn.h"
#include "stages/services.h"

namespace {

// The first form: a head and sixteen body segments, all rising from below
// the ground line at one point.
enum { SERPENT_BODY = 16 };
constexpr int kSerpentX = 1280, kSerpentY = 2920, kSerpentZ = 300;

// The codes stage 12 plays as stage 11 does.
bool SameAsStage11(int code) {
  switch (code) {
    case 1:
    case 2:
    case 4:
    case 6:
    case 7:  // its enemy fires the bullet type it is made with
    case 8:
    case 11:
    case 12:
    case 18:
    case 19:
    case 22:
    case 23:
    case 24:
    case 26:
    case 27:
    case 28:
    case 45:
    case 46:
    case 47:
    case 48: return true;
    default: return (code >= 30 && code <= 40) || (code >= 70 && code <= 77);
  }
}

// Codes 16 and 17: a spinning enemy at `depth` in front of the event's
// point, on script 76 from `step`.
void SpawnSpinner(int planeX, int eventY, int depth, int step, int frameBase) {
  ObjectSlot* o = SpawnProjected(OBJ_ENEMY_6, planeX, eventY, depth);
  if (o == nullptr) return;
  StartMoveScript(*o, 76, step, 1);
  o->frameBase = frameBase;
  o->animFrames = 1;
  o->spriteSpin = 330;
  o->bulletType = OBJ_BULLET_2;
}

void SetSerpentBody(ObjectSlot& o, int /*i*/) {
  o.guard = GUARD_INTANGIBLE;
  o.state = 1;
  o.frameBase = 1;
}

// Code 51: boss 11's first form. The body segments set off one after
// another behind the head, each following the one made before it. The
// head's slot, or -1.
int SpawnSerpent() {
  StartOpeningBossAttack(11);
  const int slot = CreateObject(OBJ_BOSS11_FIRST_FORM, kSerpentX, kSerpentY, kSerpentZ);
  ObjectSlot* head = SlotAt(slot);
  if (head == nullptr) return -1;
  StartMoveScript(*head, 20, 0, 1);
  head->guard = GUARD_INTANGIBLE;
  head->frameBase = 2;
  gBossWork[BOSS_WORK_SLOTS][BOSS_WORK_BOSS] = slot;
  SpawnTrail(slot, OBJ_BOSS11_FIRST_FORM, SERPENT_BODY, kSerpentX, kSerpentY, kSerpentZ, 20, 0, 4,
             SetSerpentBody);
  gStageWork[STAGE_WORK_ATTACK_BACKDROP] = -1;
  gStageWork[STAGE_WORK_ATTACK_TITLE] = -1;
  return slot;
}

int Stage12Event(int code, int x, int y, const EventPlacement& p) {
  if (SameAsStage11(code)) return RunStage11Events(code, x, y);
  const int z = p.spawnZ;
  switch (code) {
    // The gate, a beam with two pillars hanging from it: as in stage 1.
    case 3: return RunStageEvents01To04(1, 4, x, y);
    case 5:
      // Three gates 6400 apart; each is built on its own.
      for (int dx : {0, -800, 800}) RunStage12Events(3, WrapAdd(x, dx), y);
      break;
    case 9:
      // Three ground obstacles 1600 apart, each on its own.
      for (int dx : {0, -200, 200}) RunStage12Events(1, WrapAdd(x, dx), y);
      break;
    case 10: {
      // The corner enemies without their circles.
      static const int kSteps[CIRCLED_CORNERS] = {0, 20, 40, 60};
      SpawnCorners(OBJ_ENEMY_8, z, 69, kSteps, false);
      break;
    }
    case 13: SpawnProjectedTrio(OBJ_ENEMY_4, 400, 10); break;
    case 14: SpawnScripted(OBJ_ENEMY_5, 2660, 1870, 1, 74, 40); break;
    case 15: SpawnScripted(OBJ_ENEMY_5, -100, 1870, 1, 74, 60); break;
    case 16: SpawnSpinner(p.planeX, p.eventY, 200, 60, 0); break;
    case 17: SpawnSpinner(p.planeX, p.eventY, 160, 40, 1); break;
    case 20: SpawnRow(OBJ_ENEMY_7, 1, gEdgeLeftX[3] - 2000, gEdgeBottomY[3], z, 22, 0, 0, SetLowRunnerSounds); break;
    case 21: SpawnRow(OBJ_ENEMY_7, 1, gEdgeRightX[3] + 2000, gEdgeBottomY[3], z, 22, 30, 0, SetLowRunnerSounds); break;
    // Boss 11 at once, with its magic circle; it starts its first attack
    // itself.
    case 50: return SpawnCircledBoss(OBJ_BOSS11, z, 21, 0);
    case 51: return SpawnSerpent();
    default: break;
  }
  return -1;
}

}  // namespace

int RunStage12Events(int code, int x, int y) { return RunPlacedEvent(Stage12Event, code, x, y); }
