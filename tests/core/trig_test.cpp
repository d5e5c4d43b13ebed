// The game's own trigonometry: the sine constants and the arc tangent behind
// every heading.
#include "core/trig.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/real.h"

namespace {

uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// Distance of two doubles of one sign in ulps.
int64_t UlpDistance(double a, double b) {
  int64_t ia = int64_t(Bits(a)), ib = int64_t(Bits(b));
  return ia > ib ? ia - ib : ib - ia;
}

#if defined(__SIZEOF_FLOAT128__)
using Wide = __float128;
#else
using Wide = long double;
#endif

// sin(a) for 0 <= a <= pi by its series in quadruple precision.
Wide WideSine(double a) {
  Wide x = a, term = x, sum = x;
  for (int n = 1; n < 40; ++n) {
    term = -term * x * x / Wide((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

TEST(TrigTest, SineConstantsAreTheCorrectlyRoundedSinesOfTheRoundedDegrees) {
  for (int i = 0; i < 180; ++i) {
    const double a = RMul(static_cast<double>(i), 0.017453292522222223);
    const Wide exact = WideSine(a);
    const double nearest = static_cast<double>(exact);
    if (i > 0) {
      // The quadruple value must not sit so near a midpoint of two doubles
      // that its own error could decide the rounding.
      const double next = std::nextafter(nearest, exact > Wide(nearest) ? 2.0 : -2.0);
      const Wide midpoint = (Wide(nearest) + Wide(next)) / 2;
      const Wide gap = exact > midpoint ? exact - midpoint : midpoint - exact;
      ASSERT_GT(gap, exact * Wide(1e-30)) << i;
    }
    EXPECT_EQ(Bits(kSineOfDegree[i]), Bits(nearest)) << i;
  }
  // The table the start-up builds: halves of opposite sign, cosines copied.
  InitStartupTables();
  for (int i = 0; i < 180; ++i) {
    EXPECT_EQ(Bits(gSinTable[i]), Bits(kSineOfDegree[i]));
    EXPECT_EQ(Bits(gSinTable[i + 180]), Bits(-kSineOfDegree[i]));
  }
  for (int i = 0; i < 360; ++i) EXPECT_EQ(Bits(gCosTable[i]), Bits(gSinTable[(i + 90) % 360]));
  EXPECT_EQ(RToInt(RMul(16.0, gSinTable[150])), 8);
}

TEST(TrigTest, ArcTangentOfSpecialOperandsFollowsTheStandardSigns) {
  const double inf = HUGE_VAL;
  const double cases[][2] = {
      {0.0, 1.0},   {-0.0, 1.0},  {0.0, -1.0},  {-0.0, -1.0}, {0.0, 0.0},   {-0.0, 0.0},  {0.0, -0.0},
      {-0.0, -0.0}, {1.0, 0.0},   {-1.0, -0.0}, {inf, 1.0},   {-inf, -5.0}, {inf, inf},   {inf, -inf},
      {-inf, inf},  {-inf, -inf}, {3.0, inf},   {-3.0, inf},  {3.0, -inf},  {-3.0, -inf}, {1.0, 1.0},
      {-1.0, -1.0}, {DBL_MAX, DBL_MAX}, {DBL_TRUE_MIN, DBL_TRUE_MIN}, {DBL_MAX, -DBL_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bits(ArcTangent2(c[0], c[1])), Bits(std::atan2(c[0], c[1]))) << c[0] << ", " << c[1];
  }
  EXPECT_TRUE(std::isnan(ArcTangent2(std::nan(""), 1.0)));
  EXPECT_TRUE(std::isnan(ArcTangent2(1.0, std::nan(""))));
}

TEST(TrigTest, ArcTangentIsWithinAnUlpOverWideOperands) {
  // Ratios from tiny to huge, both signs, against the library's value.
  std::mt19937_64 gen(99);
  std::uniform_real_distribution<double> mant(0.5, 1.0);
  int differ = 0;
  for (int i = 0; i < 300000; ++i) {
    const double y = std::ldexp(mant(gen), int(gen() % 120) - 60) * ((gen() & 1) ? 1 : -1);
    const double x = std::ldexp(mant(gen), int(gen() % 120) - 60) * ((gen() & 1) ? 1 : -1);
    const double ours = ArcTangent2(y, x), lib = std::atan2(y, x);
    ASSERT_LE(UlpDistance(ours, lib), 1) << std::hexfloat << y << ", " << x;
    differ += ours != lib;
  }
  // Rounding ties aside, the two agree to the bit almost everywhere.
  EXPECT_LT(differ, 300);
}

// The heading as it was first written, through the library's arc tangent.
int LibraryHeading(int dx, int dy) {
  if (dy == 0) return dx > 0 ? 90 : (dx < 0 ? 270 : 0);
  double theta = std::atan2(static_cast<double>(dx), -static_cast<double>(dy));
  int degrees = RToInt(RMul(RMul(theta, 180.0), 1.0 / 3.14159265358979323846));
  return NormalizeAngle(degrees + 360);
}

TEST(TrigTest, HeadingsEqualTheLibraryOnEveryPointOfALargeSquare) {
  int mismatches = 0, atanDiffer = 0;
  for (int dy = -2048; dy <= 2048; ++dy) {
    for (int dx = -2048; dx <= 2048; ++dx) {
      if (dy != 0) {
        const double ours = ArcTangent2(dx, -double(dy)), lib = std::atan2(dx, -double(dy));
        atanDiffer += ours != lib;
        if (UlpDistance(ours, lib) > 1) ++mismatches;
      }
      const int got = GetAngleToPoint(0, 0, dx, dy);
      if (got != LibraryHeading(dx, dy)) {
        if (++mismatches < 10) ADD_FAILURE() << "dx " << dx << " dy " << dy << ": " << got;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_LT(atanDiffer, 16000);
}

TEST(TrigTest, ExactDiagonalsGiveTheLibrarysQuarterAngles) {
  const int kSizes[] = {1, 2, 3, 7, 255, 1000, 65535, 1 << 20, (1 << 24) + 1, 1 << 30, 2147483647};
  for (int n : kSizes) {
    const struct { int dx, dy, heading; } cases[] = {{n, -n, 45}, {n, n, 135}, {-n, n, 225}, {-n, -n, 315}};
    for (const auto& c : cases) {
      EXPECT_EQ(Bits(ArcTangent2(c.dx, -double(c.dy))), Bits(std::atan2(c.dx, -double(c.dy)))) << n;
      EXPECT_EQ(GetAngleToPoint(0, 0, c.dx, c.dy), LibraryHeading(c.dx, c.dy)) << n;
      EXPECT_EQ(GetAngleToPoint(0, 0, c.dx, c.dy), c.heading) << n;
    }
  }
  // Differences that wrap to the most negative integer.
  const int kMin = -2147483647 - 1;
  EXPECT_EQ(GetAngleToPoint(0, 0, kMin, kMin), LibraryHeading(kMin, kMin));
  EXPECT_EQ(GetAngleToPoint(0, 0, kMin, 2147483647), LibraryHeading(kMin, 2147483647));
  EXPECT_EQ(GetAngleToPoint(1, 0, kMin, 0), 90);  // kMin - 1 wraps to the largest integer
}

TEST(TrigTest, HeadingsEqualTheLibraryOnRandomPointsOfTheWholeRange) {
  std::mt19937 gen(4242);
  for (int i = 0; i < 1000000; ++i) {
    const int x1 = int(gen()), y1 = int(gen()), x2 = int(gen()), y2 = int(gen());
    const int dx = int(uint32_t(x2) - uint32_t(x1)), dy = int(uint32_t(y2) - uint32_t(y1));
    ASSERT_EQ(GetAngleToPoint(x1, y1, x2, y2), LibraryHeading(dx, dy)) << x1 << " " << y1 << " " << x2 << " " << y2;
  }
}

}  // namespace
