// The hash of the game state that a replay must reproduce.
#include "core/state_hash.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "actors/services.h"
#include "core/config.h"
#include "core/display_list.h"
#include "core/floor_render.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "core/update_pass.h"
#include "frontend/services.h"
#include "platform/platform.h"
#include "stages/services.h"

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

// A block of bytes (a whole number of 32-bit words) in four independent
// lanes, so the multiplications overlap.
uint64_t HashBlock(const void* data, size_t bytes) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  uint64_t h[4] = {kMul, kMul ^ 1, kMul ^ 2, kMul ^ 3};
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    h[0] = (h[0] ^ Load64(p + i)) * kMul;
    h[1] = (h[1] ^ Load64(p + i + 8)) * kMul;
    h[2] = (h[2] ^ Load64(p + i + 16)) * kMul;
    h[3] = (h[3] ^ Load64(p + i + 24)) * kMul;
  }
  for (int lane = 0; i + 8 <= bytes; i += 8, ++lane) h[lane] = (h[lane] ^ Load64(p + i)) * kMul;
  if (i + 4 <= bytes) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    h[3] = (h[3] ^ w) * kMul;
  }
  return Mix(h[0] ^ (h[1] << 17 | h[1] >> 47) ^ (h[2] << 31 | h[2] >> 33) ^ (h[3] << 47 | h[3] >> 17) ^
             bytes);
}

// The boss work table row by row: a row left all -1 (as a new run sets
// it, and as most rows stay) counts by its number alone, which is cheap to
// find; the others are hashed whole.
uint64_t HashBossWork() {
  static int32_t unused[BOSS_WORK_COLUMNS];
  if (unused[0] == 0) {
    for (int32_t& v : unused) v = -1;
  }
  uint64_t h = kMul;
  for (int r = 0; r < BOSS_WORK_ROWS; ++r) {
    if (std::memcmp(gBossWork[r], unused, sizeof unused) == 0) continue;
    h = (h ^ static_cast<uint64_t>(r)) * kMul;
    h = (h ^ HashBlock(gBossWork[r], sizeof unused)) * kMul;
  }
  return Mix(h);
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

StateHash HashGameState(uint32_t* components) {
  uint32_t local[kComponentCount];
  uint32_t* c = components != nullptr ? components : local;
  // A free slot counts by its type code alone: creating an object resets
  // the whole slot, so nothing else of it carries into play.
  const uint32_t freeSlot = Fold(HashBlock(&gObjectSlots[0].typeCode, 0));
  for (int i = 0; i < OBJECT_SLOT_COUNT; ++i) {
    const ObjectSlot& s = gObjectSlots[i];
    c[STATE_FIRST_SLOT + i] = s.typeCode == 0 ? freeSlot : Fold(HashBlock(&s, sizeof(ObjectSlot)));
  }
  for (int i = 0; i < PLAYER_SHOT_COUNT; ++i) {
    // The shot and its lock-on link.
    unsigned char r[sizeof(PlayerShot) + sizeof(SlotRef)];
    std::memcpy(r, &gPlayerShots[i], sizeof(PlayerShot));
    std::memcpy(r + sizeof(PlayerShot), &gShotTargets[i], sizeof(SlotRef));
    c[STATE_FIRST_SHOT + i] = Fold(HashBlock(r, sizeof r));
  }
  for (int i = 0; i < kGlobalCount; ++i) {
    const StateGlobal& g = kStateGlobals[i];
    c[STATE_FIRST_GLOBAL + i] = Fold(g.data == &gBossWork ? HashBossWork() : HashBlock(g.data, g.bytes));
  }
  const RandomPosition rp = GetRandomPosition();
  const uint32_t position[3] = {rp.seed, static_cast<uint32_t>(rp.draws),
                                static_cast<uint32_t>(rp.draws >> 32)};
  c[kGeneratorComponent] = Fold(HashBlock(position, sizeof position));

  StateHash h{};
  const int first[STATE_GROUP_COUNT + 1] = {STATE_FIRST_SLOT, STATE_FIRST_SHOT, STATE_FIRST_GLOBAL,
                                            kGeneratorComponent, kComponentCount};
  for (int g = 0; g < STATE_GROUP_COUNT; ++g) {
    h.groups[g] = Fold(HashBlock(c + first[g], sizeof(uint32_t) * (first[g + 1] - first[g])));
  }
  h.total = CombineStateGroups(h.groups);
  return h;
}

uint64_t CombineStateGroups(const uint32_t groups[STATE_GROUP_COUNT]) {
  return HashBlock(groups, sizeof(uint32_t) * STATE_GROUP_COUNT);
}
