// The game's real arithmetic. Every +, -, *, / and square root on reals is
// rounded to a 24-bit significand (ties to even), kept in a double with the
// double's exponent range. Results must be identical on every machine, since
// replays hold only inputs, so the rounding is done here by hand rather than
// left to the processor.
//
// Use the free functions (RAdd, RSub, RMul, RDiv, RSqrt): each rounds its
// result, so a chain of them rounds after every operation. The sine constants and the arc
// tangent of core/trig.h are doubles that enter the arithmetic unrounded;
// no other maths function may reach the game's state.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

// Rounds x to a 24-bit significand by arithmetic on its parts; kept for the
// values the bit path leaves alone (zero, subnormals, infinities, NaN), where
// it answers exactly as RoundToSingle does.
inline double RoundToSingleByParts(double x, double err = 0.0) {
  if (x == 0.0 || !std::isfinite(x)) return x;
  int e = 0;
  double m = std::frexp(x, &e);            // x = m * 2^e, 0.5 <= |m| < 1
  double s = std::ldexp(m, 24);            // |s| in [2^23, 2^24)
  double f = std::floor(s);
  double frac = s - f;
  double r;
  if (frac > 0.5) {
    r = f + 1.0;
  } else if (frac < 0.5) {
    r = f;
  } else if (err > 0.0) {
    r = f + 1.0;                            // exact value lies above the midpoint
  } else if (err < 0.0) {
    r = f;                                  // exact value lies below the midpoint
  } else {
    r = (std::fmod(f, 2.0) == 0.0) ? f : f + 1.0;  // a true tie: to even
  }
  return std::ldexp(r, e - 24);
}

// Rounds x to a 24-bit significand (ties to even). err is the sign of
// (exact - x) when x is itself a rounded result: it decides ties that x sits
// exactly on. A normal double keeps its top 23 fraction bits; the 29 bits
// below decide the rounding, and a carry out of the fraction moves into the
// exponent (up to infinity past the largest double), as it should.
inline double RoundToSingle(double x, double err = 0.0) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const uint64_t exponent = (bits >> 52) & 0x7FF;
  if (exponent == 0 || exponent == 0x7FF) return RoundToSingleByParts(x, err);
  constexpr uint64_t kUnit = uint64_t(1) << 29;   // last kept bit
  constexpr uint64_t kHalf = kUnit >> 1;
  const uint64_t dropped = bits & (kUnit - 1);
  const uint64_t kept = bits - dropped;
  bool up;
  if (dropped != kHalf) {
    up = dropped > kHalf;
  } else {
    // On the midpoint: the error, seen on the magnitude, decides; none means a
    // true tie, to even.
    const double away = (bits >> 63) ? -err : err;
    if (away > 0.0) {
      up = true;
    } else if (away < 0.0) {
      up = false;
    } else {
      up = (kept & kUnit) != 0;
    }
  }
  return std::bit_cast<double>(up ? kept + kUnit : kept);
}

// RoundToSingle kept out of line, for the rare values RoundToSingleWith
// hands on.
[[gnu::noinline]] inline double RoundToSingleOnEdge(double x, double err) { return RoundToSingle(x, err); }

// RoundToSingle(x, errOf()), with the error asked for only where it can
// matter: a normal x that is not on a midpoint rounds by its bits alone, so
// the exact error of a sum, product or quotient is worked out only on the
// rare midpoints and the values the bit path leaves alone.
template <class ErrOf>
inline double RoundToSingleWith(double x, ErrOf errOf) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const uint64_t exponent = (bits >> 52) & 0x7FF;
  constexpr uint64_t kUnit = uint64_t(1) << 29;
  constexpr uint64_t kHalf = kUnit >> 1;
  const uint64_t dropped = bits & (kUnit - 1);
  if ((bits << 1) == 0) return x;  // zero of either sign, the commonest value left to the edge path
  if (exponent != 0 && exponent != 0x7FF && dropped != kHalf) [[likely]] {
    const uint64_t kept = bits - dropped;
    return std::bit_cast<double>(dropped > kHalf ? kept + kUnit : kept);
  }
  return RoundToSingleOnEdge(x, errOf());
}

inline double RAdd(double a, double b) {
  double s = a + b;
  return RoundToSingleWith(s, [a, b, s] {
    // Exact error of the double sum (two-sum).
    double bb = s - a;
    return (a - (s - bb)) + (b - bb);
  });
}
inline double RSub(double a, double b) { return RAdd(a, -b); }
inline double RMul(double a, double b) {
  double p = a * b;
  return RoundToSingleWith(p, [a, b, p] { return std::fma(a, b, -p); });
}
inline double RDiv(double a, double b) {
  double q = a / b;
  if (!std::isfinite(q) || q == 0.0) return q;
  // a - q*b exactly; its sign (with b's sign) says whether a/b lies above q.
  return RoundToSingleWith(q, [a, b, q] {
    double rem = std::fma(-q, b, a);
    return (b > 0.0) ? rem : -rem;
  });
}
inline double RSqrt(double a) {
  double s = std::sqrt(a);
  if (!(s > 0.0) || !std::isfinite(s)) return s;
  return RoundToSingleWith(s, [a, s] { return std::fma(-s, s, a); });   // a - s^2
}
// A value brought into the arithmetic (a constant or a loaded double) stays
// as it is; only results are rounded. Use RoundToSingle for explicit rounding.

// Truncation toward zero, as every real-to-integer conversion of the game.
inline int RToInt(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(x);
}
// Round half away from zero (the per-step velocities).
inline int RRound(double x) {
  return RToInt(x < 0.0 ? RSub(x, 0.5) : RAdd(x, 0.5));
}
