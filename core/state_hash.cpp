// The hash of the game state that a replay must reproduce.
#include "core/state_hash.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "core/config.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/player_state.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/timeline_files.h"
#include "core/update_pass.h"
#include "frontend/services.h"
#include "platform/platform.h"

static_assert(static_cast<int>(STATE_FIRST_GLOBAL) ==
                  static_cast<int>(STATE_FIRST_SHOT) + static_cast<int>(PLAYER_SHOT_COUNT),
              "four player shots");
static_assert(sizeof(SlotRef) == 8, "a slot reference is two ints");

namespace {

struct StateGlobal {
  const char* name;
  const void* data;
  size_t bytes;
};

#define G(v) StateGlobal{#v, &v, sizeof v}

// Every global of play, in a fixed order (the order is part of the hash).
const StateGlobal kStateGlobals[] = {
    // the run and the stage
    G(gStageNumber), G(gStageReached), G(gDifficulty), G(gMissFlag), G(gScore), G(gLives),
    G(gContinues), G(gStartContinues), G(gFireInterval), G(gBulletSpeed), G(gScrollSpeedZ),
    G(gDefaultScrollSpeedZ), G(gTimelineIndex), G(gFrameCounter), G(gRequestedScene),
    G(gLoadedScene),
    // slot holders and work tables
    G(gStageFlowSlot), G(gScoreWatcherSlot), G(gAttackTimerSlot), G(gBackgroundSlots),
    G(gAimCursorSlot), G(gInputSlot), G(gFloorSlot), G(gSavedInputSlot), G(gFreeSlotCursor),
    G(gBossWork), G(gStageWork),
    // the player
    G(gPlayerSnapshot), G(gPlayerControl), G(gAimX), G(gAimY), G(gShotType), G(gShotCooldown),
    G(gHitState), G(gFreezeFlag),
    // the view, the floor and the field
    G(gCameraX), G(gCameraY), G(gPanSpeedX), G(gPanSpeedY), G(gVanishX), G(gHorizonY),
    G(gShadowFactor), G(gShakeX), G(gShakeY), G(gFloorColour), G(gFloorColourTarget),
    G(gFloorColourStep), G(gCeilingMode), G(gCeilingY), G(gCeilingColour),
    G(gCeilingColourTarget), G(gCeilingColourStep), G(gFieldBounds), G(gPlayerPlaneZ),
    G(gSpawnZ), G(gShotSpeedZ), G(gFarZ),
    // the screens after play
    G(gNewRankIndex), G(gNameEntryGlyphs), G(gNameEntryChoice), G(gAttractDemoIndex),
    // the stage flow's memory of the corner formation
    G(gCornerFormation),
};

#undef G

constexpr int kGlobalCount = static_cast<int>(sizeof kStateGlobals / sizeof kStateGlobals[0]);
constexpr int kGeneratorComponent = STATE_FIRST_GLOBAL + kGlobalCount;
constexpr int kComponentCount = kGeneratorComponent + 1;

constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

uint64_t Load64(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Four independent multiplying lanes, so the multiplications overlap. A
// hash absorbs blocks of bytes (whole 32-bit words) one after another and
// is squeezed once at the end.
struct Lanes {
  uint64_t h[4] = {kMul, kMul ^ 1, kMul ^ 2, kMul ^ 3};
  uint64_t bytes = 0;

  void Absorb(const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    // The lanes in locals: the bytes read might alias them, and kept in
    // the object they would be stored and reloaded every step.
    uint64_t h0 = h[0], h1 = h[1], h2 = h[2], h3 = h[3];
    for (; i + 32 <= n; i += 32) {
      h0 = (h0 ^ Load64(p + i)) * kMul;
      h1 = (h1 ^ Load64(p + i + 8)) * kMul;
      h2 = (h2 ^ Load64(p + i + 16)) * kMul;
      h3 = (h3 ^ Load64(p + i + 24)) * kMul;
    }
    h[0] = h0;
    h[1] = h1;
    h[2] = h2;
    h[3] = h3;
    for (int lane = 0; i + 8 <= n; i += 8, ++lane) h[lane] = (h[lane] ^ Load64(p + i)) * kMul;
    if (i + 4 <= n) {
      uint32_t w;
      std::memcpy(&w, p + i, 4);
      h[3] = (h[3] ^ w) * kMul;
    }
    bytes += n;
  }
  void AbsorbWord(uint64_t w) { h[0] = (h[0] ^ w) * kMul; bytes += 8; }
  uint64_t Squeeze() const {
    return Mix(h[0] ^ (h[1] << 17 | h[1] >> 47) ^ (h[2] << 31 | h[2] >> 33) ^ (h[3] << 47 | h[3] >> 17) ^
               bytes);
  }
};

uint64_t HashBlock(const void* data, size_t bytes) {
  Lanes l;
  l.Absorb(data, bytes);
  return l.Squeeze();
}

// The boss work table row by row: a row left all -1 (as a new run sets
// it, and as most rows stay) counts by its number alone, which is cheap to
// find; the others are taken whole.
void AbsorbBossWork(Lanes& l) {
  for (int r = 0; r < BOSS_WORK_ROWS; ++r) {
    const int32_t* row = gBossWork[r];
    int32_t all = -1;
    for (int c = 0; c < BOSS_WORK_COLUMNS; ++c) all &= row[c];
    if (all == -1) continue;  // every word -1
    l.AbsorbWord(static_cast<uint64_t>(r));
    l.Absorb(row, sizeof gBossWork[r]);
  }
}

uint64_t HashBossWork() {
  Lanes l;
  AbsorbBossWork(l);
  return l.Squeeze();
}

// The corner formation's memory by its remembered slots alone, each with
// its number: while it remembers none (as in every stage without the
// formation) it adds nothing to the stream.
void AbsorbCornerFormation(Lanes& l) {
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    if (gCornerFormation[i] == 0) continue;
    l.AbsorbWord(static_cast<uint64_t>(i));
    l.AbsorbWord(static_cast<uint32_t>(gCornerFormation[i]));
  }
}

uint64_t HashCornerFormation() {
  Lanes l;
  AbsorbCornerFormation(l);
  return l.Squeeze();
}

// A global's own hash; the tables kept sparse hash only what they hold.
uint64_t HashGlobal(const StateGlobal& g) {
  if (g.data == &gBossWork) return HashBossWork();
  if (g.data == &gCornerFormation) return HashCornerFormation();
  return HashBlock(g.data, g.bytes);
}

void AbsorbGlobal(Lanes& l, const StateGlobal& g) {
  if (g.data == &gBossWork) {
    AbsorbBossWork(l);
  } else if (g.data == &gCornerFormation) {
    AbsorbCornerFormation(l);
  } else {
    l.Absorb(g.data, g.bytes);
  }
}

uint32_t Fold(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }

}  // namespace

int StateComponentCount() { return kComponentCount; }

int StateComponentGroup(int component) {
  if (component < 0 || component >= kComponentCount) return -1;
  if (component < STATE_FIRST_SHOT) return STATE_GROUP_OBJECTS;
  if (component < STATE_FIRST_GLOBAL) return STATE_GROUP_SHOTS;
  if (component < kGeneratorComponent) return STATE_GROUP_GLOBALS;
  return STATE_GROUP_RANDOM;
}

const char* StateComponentName(int component) {
  static char buffer[32];
  switch (StateComponentGroup(component)) {
    case STATE_GROUP_OBJECTS:
      std::snprintf(buffer, sizeof buffer, "slot %d", component - STATE_FIRST_SLOT);
      return buffer;
    case STATE_GROUP_SHOTS:
      std::snprintf(buffer, sizeof buffer, "shot %d", component - STATE_FIRST_SHOT);
      return buffer;
    case STATE_GROUP_GLOBALS: return kStateGlobals[component - STATE_FIRST_GLOBAL].name;
    case STATE_GROUP_RANDOM: return "generator";
    default: return "?";
  }
}

namespace {

// A player shot with its lock-on link, as one record.
void ShotRecord(int i, unsigned char (&r)[sizeof(PlayerShot) + sizeof(SlotRef)]) {
  std::memcpy(r, &gPlayerShots[i], sizeof(PlayerShot));
  std::memcpy(r + sizeof(PlayerShot), &gShotTargets[i], sizeof(SlotRef));
}

void GeneratorPosition(uint32_t (&position)[3]) {
  const RandomPosition rp = GetRandomPosition();
  position[0] = rp.seed;
  position[1] = static_cast<uint32_t>(rp.draws);
  position[2] = static_cast<uint32_t>(rp.draws >> 32);
}

// Each component on its own, for a report of what differs.
void HashComponents(uint32_t* c) {
  // A free slot counts by its type code alone: creating an object resets
  // the whole slot, so nothing else of it carries into play.
  const uint32_t freeSlot = Fold(HashBlock(&gObjectSlots[0].typeCode, 0));
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    const ObjectSlot& s = gObjectSlots[i];
    c[STATE_FIRST_SLOT + i] = s.typeCode == 0 ? freeSlot : Fold(HashBlock(&s, sizeof(ObjectSlot)));
  }
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    unsigned char r[sizeof(PlayerShot) + sizeof(SlotRef)];
    ShotRecord(i, r);
    c[STATE_FIRST_SHOT + i] = Fold(HashBlock(r, sizeof r));
  }
  for (int i = 0; i < kGlobalCount; ++i) {
    const StateGlobal& g = kStateGlobals[i];
    c[STATE_FIRST_GLOBAL + i] = Fold(HashGlobal(g));
  }
  uint32_t position[3];
  GeneratorPosition(position);
  c[kGeneratorComponent] = Fold(HashBlock(position, sizeof position));
}

}  // namespace

StateHash HashGameState(uint32_t* components) {
  if (components != nullptr) HashComponents(components);
  // The groups take their components in one stream each (a live slot with
  // its number before it), so a frame's hash costs no finishing per slot
  // or global; they are the same whether or not the components were asked for.
  StateHash h{};
  // The live slots are listed first without a branch per slot: free and
  // live slots alternate unpredictably.
  int live[OBJECT_SLOT_COUNT];
  int count = 0;
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    live[count] = i;
    count += gObjectSlots[i].typeCode != 0 ? 1 : 0;
  }
  Lanes objects;
  for (int k = 0; k < count; ++k) {
    objects.AbsorbWord(static_cast<uint64_t>(live[k]));
    objects.Absorb(&gObjectSlots[live[k]], sizeof(ObjectSlot));
  }
  h.groups[STATE_GROUP_OBJECTS] = Fold(objects.Squeeze());
  Lanes shots;
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    unsigned char r[sizeof(PlayerShot) + sizeof(SlotRef)];
    ShotRecord(i, r);
    shots.Absorb(r, sizeof r);
  }
  h.groups[STATE_GROUP_SHOTS] = Fold(shots.Squeeze());
  Lanes globals;
  for (const StateGlobal& g : kStateGlobals) AbsorbGlobal(globals, g);
  h.groups[STATE_GROUP_GLOBALS] = Fold(globals.Squeeze());
  uint32_t position[3];
  GeneratorPosition(position);
  h.groups[STATE_GROUP_RANDOM] = Fold(HashBlock(position, sizeof position));
  h.total = CombineStateGroups(h.groups);
  return h;
}

uint64_t CombineStateGroups(const uint32_t groups[STATE_GROUP_COUNT]) {
  return HashBlock(groups, sizeof(uint32_t) * STATE_GROUP_COUNT);
}
