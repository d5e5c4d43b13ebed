// The random generator: replays depend on its exact sequence.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <sstream>
#include <vector>

#include "platform/platform.h"

namespace {

// A separate, plain MT19937 with the 69069 seeding, written in the style of
// the classic reference code, to check the platform's generator against.
struct ReferenceMt {
  uint32_t mt[624];
  int mti = 624;
  explicit ReferenceMt(uint32_t seed) {
    mt[0] = seed;
    for (int i = 1; i < 624; ++i) mt[i] = 69069u * mt[i - 1];
  }
  uint32_t Next() {
    static const uint32_t mag01[2] = {0x0u, 0x9908B0DFu};
    uint32_t y;
    if (mti >= 624) {
      int kk;
      for (kk = 0; kk < 624 - 397; ++kk) {
        y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7FFFFFFFu);
        mt[kk] = mt[kk + 397] ^ (y >> 1) ^ mag01[y & 1u];
      }
      for (; kk < 623; ++kk) {
        y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7FFFFFFFu);
        mt[kk] = mt[kk + (397 - 624)] ^ (y >> 1) ^ mag01[y & 1u];
      }
      y = (mt[623] & 0x80000000u) | (mt[0] & 0x7FFFFFFFu);
      mt[623] = mt[396] ^ (y >> 1) ^ mag01[y & 1u];
      mti = 0;
    }
    y = mt[mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
  }
};

// A second, independent check: the standard library's engine loaded with
// the same 69069 state.
std::mt19937 StandardEngineWithState(uint32_t seed) {
  std::stringstream ss;
  uint32_t s = seed;
  for (int i = 0; i < 624; ++i) {
    ss << s << ' ';
    s = 69069u * s;
  }
  ss << 624;
  std::mt19937 e;
  ss >> e;
  return e;
}

int Expected(uint32_t r, int n) {
  if (n < 0) return 0;
  return static_cast<int>((static_cast<uint64_t>(r) * (static_cast<uint64_t>(n) + 1u)) >> 32);
}

TEST(RandomTest, FirstOutputsOfSeed4357AreTheKnownOnes) {
  // Computed once with the two independent implementations above.
  const uint32_t known[8] = {0xD13C8AF5u, 0xFFC27482u, 0x82A6958Bu, 0x21AC240Au,
                             0x09110BBAu, 0xFE127BC0u, 0xA02E7212u, 0x10060698u};
  ReferenceMt ref(4357);
  std::mt19937 std_engine = StandardEngineWithState(4357);
  for (uint32_t k : known) {
    EXPECT_EQ(ref.Next(), k);
    EXPECT_EQ(static_cast<uint32_t>(std_engine()), k);
  }
  // With n = 2^31 - 1 the result is the top 31 bits of the output.
  SeedRandom(4357);
  for (uint32_t k : known) EXPECT_EQ(GetRandomUpTo(INT_MAX), static_cast<int>(k >> 1));
}

TEST(RandomTest, FollowsTheReferenceOverSeveralTwistsForManySeeds) {
  const int ranges[] = {0, 1, 2, 7, 255, 359, 1000, 65535, 1 << 30, INT_MAX};
  for (uint32_t seed : {1u, 4357u, 123456789u, 0xFFFFFFFFu, 5000016u}) {
    ReferenceMt ref(seed);
    SeedRandom(seed);
    for (int i = 0; i < 2000; ++i) {
      int n = ranges[i % 10];
      ASSERT_EQ(GetRandomUpTo(n), Expected(ref.Next(), n)) << "seed " << seed << " draw " << i;
    }
  }
}

TEST(RandomTest, SeedZeroTakesTheDefaultSeedInsteadOfAnAllZeroStream) {
  // Under the plain 69069 rule seed 0 would give 0 on every draw.
  ReferenceMt ref(4357);
  SeedRandom(0);
  int nonZero = 0;
  for (int i = 0; i < 1300; ++i) {
    int v = GetRandomUpTo(INT_MAX);
    ASSERT_EQ(v, Expected(ref.Next(), INT_MAX)) << "draw " << i;
    nonZero += v != 0;
  }
  EXPECT_GT(nonZero, 1000);
}

TEST(RandomTest, RangeZeroAndNegativeRangesStillAdvance) {
  SeedRandom(99);
  ReferenceMt ref(99);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GetRandomUpTo(0), 0);
    ref.Next();
  }
  EXPECT_EQ(GetRandomUpTo(-1), 0);
  ref.Next();
  EXPECT_EQ(GetRandomUpTo(INT_MIN), 0);
  ref.Next();
  // The next draw is the 8th output, not the 1st.
  EXPECT_EQ(GetRandomUpTo(255), Expected(ref.Next(), 255));
}

TEST(RandomTest, ResultsStayInsideTheRangeAndReseedingRepeats) {
  SeedRandom(31337);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) {
    int v = GetRandomUpTo(255);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 255);
    first.push_back(v);
  }
  SeedRandom(31337);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(GetRandomUpTo(255), first[static_cast<size_t>(i)]);
}

TEST(RandomTest, PositionCountsTheDrawsSinceTheLastSeeding) {
  SeedRandom(31337);
  EXPECT_EQ(GetRandomPosition().seed, 31337u);
  EXPECT_EQ(GetRandomPosition().draws, 0u);
  // Every draw counts, whatever its range; past a twist too.
  for (int i = 0; i < 700; ++i) GetRandomUpTo(i % 3 == 0 ? -1 : 255);
  EXPECT_EQ(GetRandomPosition().draws, 700u);
  SeedRandom(0);  // reads as the default seed it stands for
  EXPECT_EQ(GetRandomPosition().seed, 4357u);
  EXPECT_EQ(GetRandomPosition().draws, 0u);
}

}  // namespace
