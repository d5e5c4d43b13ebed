// The single-precision arithmetic every real computation of the game uses.
#include "core/real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

namespace {

double SineOfDegree(int i) { return std::sin(RMul(static_cast<double>(i), 0.017453292522222223)); }

uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

TEST(RealTest, SineOfRoundedArgument) {
  double s150 = SineOfDegree(150);
  EXPECT_NEAR(s150, 0.50000004, 5e-9);
  EXPECT_EQ(RToInt(RMul(16.0, s150)), 8);
  // Computed in double precision throughout, the same product truncates to 7.
  double full = std::sin(150.0 * 0.017453292522222223);
  EXPECT_EQ(static_cast<int>(16.0 * full), 7);
}

TEST(RealTest, ResultsAreSingleValuesInDoubleRange) {
  // The sum keeps a 24-bit significand.
  EXPECT_EQ(RAdd(1.0, std::ldexp(1.0, -30)), 1.0);
  EXPECT_EQ(RAdd(1.0, std::ldexp(1.0, -23)), 1.0 + std::ldexp(1.0, -23));
  // The exponent range is the double's, unlike a cast to float.
  double big = std::ldexp(1.0, 200);
  EXPECT_EQ(RMul(big, 3.0), std::ldexp(3.0, 200));
  double tiny = std::ldexp(1.0, -200);
  EXPECT_EQ(RMul(tiny, 3.0), std::ldexp(3.0, -200));
}

TEST(RealTest, MidpointTiesGoToEvenAndNearMidpointsAreNotDoubleRounded) {
  // 1 + 2^-24 lies exactly between two single values: ties to even gives 1.
  EXPECT_EQ(RAdd(1.0, std::ldexp(1.0, -24)), 1.0);
  // 1 + 3 * 2^-24: tie between 1 + 2^-23 and 1 + 2^-22, even is 1 + 2^-22.
  EXPECT_EQ(RAdd(1.0, 3.0 * std::ldexp(1.0, -24)), 1.0 + std::ldexp(1.0, -22));
  // Just above the midpoint: the double sum rounds to the midpoint itself,
  // but the exact value lies above it, so the single result rounds up.
  double above = std::ldexp(1.0, -24) + std::ldexp(1.0, -76);
  EXPECT_EQ(RAdd(1.0, above), 1.0 + std::ldexp(1.0, -23));
  double below = std::ldexp(1.0, -24) - std::ldexp(1.0, -76);
  EXPECT_EQ(RAdd(1.0, -std::ldexp(1.0, -76) + std::ldexp(1.0, -24)), 1.0);
  EXPECT_EQ(RAdd(below, 1.0), 1.0);
  // A plain cast to float rounds twice here and gets it wrong.
  double twice = static_cast<float>(1.0 + above);
  EXPECT_NE(twice, RAdd(1.0, above));
}

TEST(RealTest, OperationsAgreeWithExactReferenceOnRandomOperands) {
  // For operands that are single values, a float computation is correctly
  // rounded (float has enough precision), so it serves as the reference.
  std::mt19937 gen(12345);
  std::uniform_real_distribution<float> dist(-1000.0f, 1000.0f);
  for (int i = 0; i < 20000; ++i) {
    float a = dist(gen), b = dist(gen);
    if (b == 0.0f) continue;
    EXPECT_EQ(RAdd(a, b), static_cast<double>(a + b));
    EXPECT_EQ(RSub(a, b), static_cast<double>(a - b));
    EXPECT_EQ(RMul(a, b), static_cast<double>(a * b));
    EXPECT_EQ(RDiv(a, b), static_cast<double>(a / b));
    EXPECT_EQ(RSqrt(std::fabs(a)), static_cast<double>(std::sqrt(std::fabs(a))));
  }
}

TEST(RealTest, DivisionAndRootOfDoubleOperandsRoundOnce) {
  // 1/3 and sqrt(2) rounded once to 24 bits.
  EXPECT_EQ(RDiv(1.0, 3.0), static_cast<double>(1.0f / 3.0f));
  EXPECT_EQ(RSqrt(2.0), static_cast<double>(std::sqrt(2.0f)));
  EXPECT_EQ(RDiv(-1.0, 3.0), -RDiv(1.0, 3.0));
}

TEST(RealTest, TruncationAndRounding) {
  EXPECT_EQ(RToInt(2.9), 2);
  EXPECT_EQ(RToInt(-2.9), -2);
  EXPECT_EQ(RToInt(1e300), 2147483647);
  EXPECT_EQ(RToInt(std::nan("")), 0);
  EXPECT_EQ(RRound(2.5), 3);
  EXPECT_EQ(RRound(-2.5), -3);
  EXPECT_EQ(RRound(2.49), 2);
}

TEST(RealTest, RealTypeRoundsEveryOperation) {
  Real a = 1.0;
  Real b = std::ldexp(1.0, -24) + std::ldexp(1.0, -76);
  EXPECT_EQ(static_cast<double>(a + b), 1.0 + std::ldexp(1.0, -23));
  Real c = 16;
  c *= SineOfDegree(150);
  EXPECT_EQ(ToInt(c), 8);
  EXPECT_EQ(Bits(static_cast<double>(-Real(0.0))), Bits(-0.0));
}

}  // namespace
