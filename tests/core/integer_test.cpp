// The integer rule every game int follows: wrap-around arithmetic, division
// that never traps, a period of 0 that never fires, explicit limits.
#include "core/integer.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Pins down the results of the integer helpers at the edges of the 32-bit range, where plain C++
// arithmetic would be undefined or could trap. Most tests run a table of cases that pairs inputs
// with the wanted result. The last one covers sort keys that pack a signed priority above a 16-bit
// index.
TEST(IntegerTest, SumsDifferencesProductsAndNegationsWrap) {
  struct Case {
    int32_t got, want;
  };
  // Results are taken modulo 2^32: 65536 * 65536 is exactly 2^32 and leaves 0. INT_MIN has no
  // positive counterpart, so its negation and absolute value are INT_MIN itself.
  const Case cases[] = {
      {WrapAdd(INT_MAX, 1), INT_MIN},
      {WrapAdd(INT_MIN, -1), INT_MAX},
      {WrapAdd(-5, 3), -2},
      {WrapSub(INT_MIN, 1), INT_MAX},
      {WrapSub(0, INT_MIN), INT_MIN},
      {WrapMul(65536, 65536), 0},
      {WrapMul(INT_MIN, -8), 0},
      {WrapMul(-7, 6), -42},
      {WrapNeg(INT_MIN), INT_MIN},
      {WrapNeg(5), -5},
      {WrapAbs(INT_MIN), INT_MIN},
      {WrapAbs(-9), 9},
      {WrapAbs(9), 9},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
  }
}

TEST(IntegerTest, DivisionTruncatesAndNeverTraps) {
  struct Case {
    int32_t a, b, quotient, remainder;
  };
  // The remainder takes the sign of the dividend, as in -7 = 2 * -3 - 1. A zero divisor gives 0
  // for both results, and INT_MIN / -1 wraps back to INT_MIN.
  const Case cases[] = {
      {7, 2, 3, 1},          {-7, 2, -3, -1},   {7, -2, -3, 1},
      {5, 0, 0, 0},          {INT_MIN, 0, 0, 0}, {INT_MIN, -1, INT_MIN, 0},
      {INT_MAX, -1, -INT_MAX, 0}, {INT_MIN, 2, INT_MIN / 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SafeDiv(c.a, c.b), c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(SafeMod(c.a, c.b), c.remainder) << c.a << " % " << c.b;
  }
}

TEST(IntegerTest, PeriodZeroNeverFiresAndOneFiresAlways) {
  struct Case {
    int32_t v, period;
    bool fires;
  };
  // Period 0 is refused even for value 0, while the sign of the period makes no difference.
  const Case cases[] = {
      {0, 0, false},  {60, 0, false},     {INT_MIN, 0, false},
      {7, 1, true},   {INT_MIN, -1, true}, {-3, -1, true},
      {120, 60, true}, {121, 60, false},  {-120, 60, true},
      {0, 8, true},   {12, -4, true},     {13, -4, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMultiple(c.v, c.period), c.fires) << c.v << " by " << c.period;
}

TEST(IntegerTest, LimitsAreExplicit) {
  EXPECT_EQ(ClampInt(-151, -150, 0), -150);
  EXPECT_EQ(ClampInt(1, -150, 0), 0);
  EXPECT_EQ(ClampInt(-20, -150, 0), -20);
  // The cast comes before the addition so that the sum is formed in 64 bits and reaches the
  // function unwrapped.
  EXPECT_EQ(SaturateInt(static_cast<int64_t>(INT_MAX) + 1), INT_MAX);
  EXPECT_EQ(SaturateInt(static_cast<int64_t>(INT_MIN) - 1), INT_MIN);
  EXPECT_EQ(SaturateInt(-12345), -12345);
}

TEST(IntegerTest, OrderKeysSortByHighHalfThenIndex) {
  EXPECT_LT(MakeOrderKey(-32768, 0), MakeOrderKey(-1, 299));
  EXPECT_LT(MakeOrderKey(-1, 299), MakeOrderKey(0, 0));
  EXPECT_LT(MakeOrderKey(0, 299), MakeOrderKey(1, 0));
  // The high half counts in steps of 65536, so this key is -65237.
  EXPECT_EQ(MakeOrderKey(-1, 299), -65536 + 299);
  // 0xFFFF is the largest index that fits the low half; a negative high half must not disturb it.
  for (int index : {0, 7, 299, 4095, 0xFFFF}) {
    EXPECT_EQ(OrderKeyIndex(MakeOrderKey(-5, index)), index);
    EXPECT_EQ(OrderKeyIndex(MakeOrderKey(32767, index)), index);
  }
}

}  // namespace
