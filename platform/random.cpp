// The game's one random generator: MT19937 seeded by the 69069 rule.
// Replays hold only inputs, so this sequence must never change.
// Under the 69069 rule a seed of 0 fills the state with zeros and every draw
// is 0 for ever; the game seeds from the millisecond clock, which can read 0,
// so seed 0 takes the generator's own default seed 4357 instead.
#include <cstdint>

#include "platform/platform.h"

namespace {

constexpr int kN = 624;
constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr uint32_t kDefaultSeed = 4357u;

uint32_t gState[kN];
int gIndex = kN + 1;   // not seeded yet
uint32_t gSeed = 0;    // the seed in use (0 before the first seeding)
uint64_t gDraws = 0;   // outputs taken since that seeding

void Seed(uint32_t seed) {
  gState[0] = seed != 0 ? seed : kDefaultSeed;
  gSeed = gState[0];
  gDraws = 0;
  for (int i = 1; i < kN; ++i) gState[i] = 69069u * gState[i - 1];
  gIndex = kN;
}

void Twist() {
  for (int i = 0; i < kN; ++i) {
    uint32_t y = (gState[i] & kUpperMask) | (gState[(i + 1) % kN] & kLowerMask);
    gState[i] = gState[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
  }
  gIndex = 0;
}

uint32_t Next() {
  if (gIndex > kN) Seed(kDefaultSeed);
  if (gIndex >= kN) Twist();
  uint32_t y = gState[gIndex++];
  ++gDraws;
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

}  // namespace

int SeedRandom(uint32_t seed) {
  Seed(seed);
  return 0;
}

int GetRandomUpTo(int n) {
  uint32_t r = Next();   // every call advances the generator, whatever n is
  if (n < 0) return 0;
  uint64_t range = static_cast<uint64_t>(n) + 1u;
  return static_cast<int>((static_cast<uint64_t>(r) * range) >> 32);
}

RandomPosition GetRandomPosition() { return RandomPosition{gSeed, gDraws}; }
