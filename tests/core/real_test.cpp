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

TEST(RealTest, EveryOperationRounds) {
  const double a = 1.0;
  const double b = std::ldexp(1.0, -24) + std::ldexp(1.0, -76);
  EXPECT_EQ(RAdd(a, b), 1.0 + std::ldexp(1.0, -23));
  EXPECT_EQ(RToInt(RMul(16, SineOfDegree(150))), 8);
  EXPECT_EQ(Bits(RSub(-0.0, 0.0)), Bits(-0.0));
  EXPECT_EQ(Bits(RMul(-1.0, 0.0)), Bits(-0.0));
}

// The rounding as it was first written, by frexp, floor and ldexp: the bit
// version must answer exactly like it for every operand and error sign.
double ReferenceRoundToSingle(double x, double err) {
  if (x == 0.0 || !std::isfinite(x)) return x;
  int e = 0;
  double m = std::frexp(x, &e);
  double s = std::ldexp(m, 24);
  double f = std::floor(s);
  double frac = s - f;
  double r;
  if (frac > 0.5) {
    r = f + 1.0;
  } else if (frac < 0.5) {
    r = f;
  } else if (err > 0.0) {
    r = f + 1.0;
  } else if (err < 0.0) {
    r = f;
  } else {
    r = (std::fmod(f, 2.0) == 0.0) ? f : f + 1.0;
  }
  return std::ldexp(r, e - 24);
}

double FromBits(uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

// Same bits, or both NaN (a NaN goes through either routine unchanged).
::testing::AssertionResult SameResult(double got, double want, double x, double err) {
  if (Bits(got) == Bits(want) || (std::isnan(got) && std::isnan(want))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << "x=" << x << " err=" << err << " got " << got
                                       << " want " << want;
}

TEST(RealTest, BitRoundingAgreesWithReferenceOnChosenOperands) {
  const double kErrs[] = {0.0, -0.0, 1e-300, -1e-300, std::nan("")};
  const double kValues[] = {
      0.0, -0.0, 1.0, -1.0, DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN,
      DBL_MIN / 3.0, -DBL_MIN * 0.75, HUGE_VAL, -HUGE_VAL, std::nan(""),
      // Ties at the last kept bit, even and odd, both signs.
      1.0 + std::ldexp(1.0, -24), 1.0 + 3.0 * std::ldexp(1.0, -24), -(1.0 + std::ldexp(1.0, -24)),
      -(1.0 + 3.0 * std::ldexp(1.0, -24)),
      // Rounding up carries into the exponent, and to infinity at the top.
      2.0 - std::ldexp(1.0, -30), -(2.0 - std::ldexp(1.0, -25)), 2.0 - std::ldexp(1.0, -24),
      FromBits(0x7FEFFFFFF0000000ull), FromBits(0x7FEFFFFFEFFFFFFFull), FromBits(0xFFEFFFFFF0000000ull),
      // The smallest normal doubles, where the result must stay normal.
      FromBits(0x0010000010000000ull), FromBits(0x001FFFFFF0000000ull),
  };
  for (double x : kValues) {
    for (double err : kErrs) {
      EXPECT_TRUE(SameResult(RoundToSingle(x, err), ReferenceRoundToSingle(x, err), x, err));
    }
  }
}

TEST(RealTest, BitRoundingAgreesWithReferenceOnAMillionRandomOperands) {
  std::mt19937_64 gen(20261226);
  const double kErrs[] = {0.0, 1e-20, -1e-20};
  int failures = 0;
  for (int i = 0; i < 1000000 && failures < 10; ++i) {
    uint64_t b = gen();
    switch (i % 4) {
      case 0: break;                                                    // any bits at all
      case 1: b = (b & ~((uint64_t(1) << 29) - 1)) | (uint64_t(1) << 28); break;  // on a midpoint
      case 2: b = (b & ~((uint64_t(1) << 29) - 1)) | ((uint64_t(1) << 28) + (b >> 60) - 8); break;  // beside one
      default: b = (b & 0x800FFFFFFFFFFFFFull) | (uint64_t(0x3E0 + (b >> 52) % 64) << 52); break;  // game range
    }
    const double x = FromBits(b);
    const double err = kErrs[(b >> 40) % 3];
    if (!SameResult(RoundToSingle(x, err), ReferenceRoundToSingle(x, err), x, err)) {
      ADD_FAILURE() << SameResult(RoundToSingle(x, err), ReferenceRoundToSingle(x, err), x, err).message();
      ++failures;
    }
  }
}

TEST(RealTest, OperationsRoundLikeTheReferenceOnRandomDoubleOperands) {
  // The four operations and the root on double operands (as tables and
  // constants enter the arithmetic), rounded through the reference.
  std::mt19937_64 gen(777);
  std::uniform_real_distribution<double> dist(-4096.0, 4096.0);
  auto add = [](double a, double b) {
    double s = a + b, bb = s - a;
    return ReferenceRoundToSingle(s, (a - (s - bb)) + (b - bb));
  };
  auto mul = [](double a, double b) {
    double p = a * b;
    return ReferenceRoundToSingle(p, std::fma(a, b, -p));
  };
  auto div = [](double a, double b) {
    double q = a / b;
    if (!std::isfinite(q) || q == 0.0) return q;
    double rem = std::fma(-q, b, a);
    return ReferenceRoundToSingle(q, b > 0.0 ? rem : -rem);
  };
  auto root = [](double a) {
    double s = std::sqrt(a);
    if (!(s > 0.0) || !std::isfinite(s)) return s;
    return ReferenceRoundToSingle(s, std::fma(-s, s, a));
  };
  for (int i = 0; i < 200000; ++i) {
    double a = dist(gen), b = dist(gen);
    if (i % 3 == 0) a = RoundToSingle(a);   // single values meet exact ties more often
    if (i % 5 == 0) b = std::ldexp(1.0, int(gen() % 40) - 20);
    ASSERT_TRUE(SameResult(RAdd(a, b), add(a, b), a, b));
    ASSERT_TRUE(SameResult(RMul(a, b), mul(a, b), a, b));
    ASSERT_TRUE(SameResult(RDiv(a, b), div(a, b), a, b));
    ASSERT_TRUE(SameResult(RSqrt(std::fabs(a)), root(std::fabs(a)), a, 0.0));
  }
}

}  // namespace
