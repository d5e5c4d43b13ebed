// The arc tangent built with contraction asked for (-ffp-contract=fast, and
// fused multiply-adds where the compiler has them): its file keeps every
// product and sum rounded on its own, so its results are the ones recorded
// from the plain build, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "core/trig.h"

namespace {

// Copies the bytes of a double into an integer. Comparing patterns tells 0.0 from -0.0 and shows a
// difference in the last bit, and memcpy does it without breaking the aliasing rules.
uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// A build with fused multiply-adds can run only where the processor has them, which is known only
// at run time. The builtin exists for x86 targets, hence the architecture test; other builds
// simply answer true.
bool CanRun() {
#if QV_TRIG_FMA && (defined(__x86_64__) || defined(__i386__))
  return __builtin_cpu_supports("fma");
#else
  return true;
#endif
}

TEST(TrigContractedTest, ArcTangentGivesTheRecordedValues) {
  // This has to come before the first call of ArcTangent2: an instruction the processor lacks
  // would end the whole test program, not just this test.
  if (!CanRun()) GTEST_SKIP() << "built with fused multiply-adds, which this processor lacks";
  // {y, x, ArcTangent2(y, x)} over the quadrants and near the axes.
  const struct { double y, x; uint64_t bits; } kRecorded[] = {
      {-0x1.249ba5e353f7dp+0, -0x1.fae147ae147aep-1, 0xc00246d5a4179b8cull},
      {-0x1.21cac083126e9p+0, -0x1.d70a3d70a3d7p-2, 0xbfff4ef2044bcea6ull},
      {-0x1.1ef9db22d0e56p+0, 0x1.1eb851eb851fp-4, 0xbff8228ab2a750a0ull},
      {-0x1.1c28f5c28f5c2p+0, 0x1.3333333333334p-1, 0xbff13433bcd294b5ull},
      {-0x1.195810624dd2fp+0, 0x1.2147ae147ae15p+0, 0xbfe8b00ee57146beull},
      {-0x1.16872b020c49cp+0, 0x1.a8f5c28f5c29p+0, 0xbfe290cfb24bc9e7ull},
      {-0x1.13b645a1cac08p+0, 0x1.1851eb851eb86p+1, 0xbfdd405177adf568ull},
      {-0x1.8bc6a7ef9db23p-1, -0x1.30a3d70a3d70ap+0, 0xc004862b9b95da85ull},
      {-0x1.8624dd2f1a9fcp-1, -0x1.51eb851eb851fp-1, 0xc00246d5a4179b8cull},
      {-0x1.8083126e978d5p-1, -0x1.0a3d70a3d70a4p-3, 0xbffbe00d700dda51ull},
      {-0x1.7ae147ae147aep-1, 0x1.999999999999ap-2, 0xbff13433bcd294b5ull},
      {-0x1.753f7ced91687p-1, 0x1.dc28f5c28f5c3p-1, 0xbfe546466ab6aeeeull},
      {-0x1.6f9db22d0e56p-1, 0x1.75c28f5c28f5cp+0, 0xbfdd405177adf569ull},
      {-0x1.69fbe76c8b439p-1, 0x1.fd70a3d70a3d8p+0, 0xbfd5d8f79ab8f1ebull},
      {-0x1.9cac083126e98p-2, -0x1.63d70a3d70a3ep+0, 0xc006e00df16e581dull},
      {-0x1.916872b020c4ap-2, -0x1.b851eb851eb86p-1, 0xc005b618bd1923ddull},
      {-0x1.8624dd2f1a9fcp-2, -0x1.51eb851eb851fp-2, 0xc00246d5a4179b8cull},
      {-0x1.7ae147ae147aep-2, 0x1.999999999999ap-3, 0xbff13433bcd294b5ull},
      {-0x1.6f9db22d0e56p-2, 0x1.75c28f5c28f5cp-1, 0xbfdd405177adf569ull},
      {-0x1.645a1cac08312p-2, 0x1.428f5c28f5c29p+0, 0xbfd13f0a36a801a0ull},
      {-0x1.5916872b020c4p-2, 0x1.ca3d70a3d70a4p+0, 0xbfc7d1cb58e9ce51ull},
      {-0x1.0e5604189374cp-5, -0x1.970a3d70a3d71p+0, 0xc008f77b712f6a1full},
      {-0x1.6872b020c49bap-6, -0x1.0f5c28f5c28f6p+0, 0xc008f77b712f6a1full},
      {-0x1.6872b020c49bap-7, -0x1.0f5c28f5c28f6p-1, 0xc008f77b712f6a1full},
      {0x1.6872b020c49bap-7, 0x1.0f5c28f5c28f6p-1, 0x3f953ff18a617cb8ull},
      {0x1.6872b020c49bap-6, 0x1.0f5c28f5c28f6p+0, 0x3f953ff18a617cb8ull},
      {0x1.0e5604189374cp-5, 0x1.970a3d70a3d71p+0, 0x3f953ff18a617cb9ull},
      {0x1.5916872b020c4p-2, -0x1.ca3d70a3d70a4p+0, 0x4007a4de9eb59033ull},
      {0x1.645a1cac08312p-2, -0x1.428f5c28f5c29p+0, 0x4006fa1a0d6f2ce4ull},
      {0x1.6f9db22d0e56p-2, -0x1.75c28f5c28f5cp-1, 0x400579f1254e6e6bull},
      {0x1.7ae147ae147aep-2, -0x1.999999999999ap-3, 0x400087e175dae2beull},
      {0x1.8624dd2f1a9fcp-2, 0x1.51eb851eb851fp-2, 0x3feb6c96c0b24632ull},
      {0x1.916872b020c4ap-2, 0x1.b851eb851eb86p-1, 0x3fdb5f14b95849dcull},
      {0x1.9cac083126e98p-2, 0x1.63d70a3d70a3ep+0, 0x3fd20f6b16aea7daull},
      {0x1.69fbe76c8b439p-1, -0x1.fd70a3d70a3d8p+0, 0x400666dc60ed0edbull},
      {0x1.6f9db22d0e56p-1, -0x1.75c28f5c28f5cp+0, 0x400579f1254e6e6bull},
      {0x1.753f7ced91687p-1, -0x1.dc28f5c28f5c3p-1, 0x4003d069b996815dull},
      {0x1.7ae147ae147aep-1, -0x1.999999999999ap-2, 0x400087e175dae2beull},
      {0x1.8083126e978d5p-1, 0x1.0a3d70a3d70a4p-3, 0x3ff663e9387a7fe0ull},
      {0x1.8624dd2f1a9fcp-1, 0x1.51eb851eb851fp-1, 0x3feb6c96c0b24632ull},
      {0x1.8bc6a7ef9db23p-1, 0x1.30a3d70a3d70ap+0, 0x3fe26f3ee2b94a4eull},
      {0x1.13b645a1cac08p+0, -0x1.1851eb851eb86p+1, 0x400579f1254e6e6bull},
      {0x1.16872b020c49cp+0, -0x1.a8f5c28f5c29p+0, 0x40047dc767b13a9full},
      {0x1.195810624dd2fp+0, -0x1.2147ae147ae15p+0, 0x4002f5f79ae7db69ull},
      {0x1.1c28f5c28f5c2p+0, -0x1.3333333333334p-1, 0x400087e175dae2beull},
      {0x1.1ef9db22d0e56p+0, -0x1.1eb851eb851fp-4, 0x3ffa216bf5e10991ull},
      {0x1.21cac083126e9p+0, 0x1.d70a3d70a3d7p-2, 0x3ff2f504a43c8b8aull},
      {0x1.249ba5e353f7dp+0, 0x1.fae147ae147aep-1, 0x3feb6c96c0b24632ull},
  };
  for (const auto& r : kRecorded) {
    // The operands are printed in hexadecimal too, so a failing pair can be copied back without
    // loss.
    EXPECT_EQ(Bits(ArcTangent2(r.y, r.x)), r.bits) << std::hexfloat << r.y << ", " << r.x;
  }
  // And a fold of the bits of 200000 results over ratios from 2^-40 to 2^40
  // in every quadrant.
  std::mt19937_64 gen(20261227);
  // The seed, this range and the number of draws all decide the operands, so changing one of them
  // changes the expected fold.
  std::uniform_real_distribution<double> mant(0.5, 1.0);
  uint64_t fold = 0;
  for (int i = 0; i < 200000; ++i) {
    // The remainder is 0 to 39, so the exponent runs from -20 to 19. With a mantissa of at least
    // 0.5 and below 1, magnitudes lie from 2^-21 to below 2^19, which keeps the ratio of y to x
    // between 2^-40 and 2^40.
    const double y = std::ldexp(mant(gen), int(gen() % 40) - 20) * ((gen() & 1) ? 1 : -1);
    const double x = std::ldexp(mant(gen), int(gen() % 40) - 20) * ((gen() & 1) ? 1 : -1);
    // Multiplying by an odd number modulo 2^64 can be undone, so one differing result changes the
    // fold for good and later equal results cannot cancel it. The order of the results counts as
    // well.
    fold = (fold ^ Bits(ArcTangent2(y, x))) * 0x100000001B3ull;
  }
  // A mismatch here tells only that some result differs; the table above is what names the
  // operands.
  EXPECT_EQ(fold, 0xc2c4c214ef8b730bull);
}

}  // namespace
