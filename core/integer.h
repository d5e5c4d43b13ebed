// The game's integer arithmetic. Every object field, table entry and work
// word is a 32-bit int, and many of them come from files or grow over a long
// run, so one rule holds for all integer helpers here:
//
//   Sums, differences, products and negations wrap modulo 2^32, as the
//   32-bit machine's ints do; none of them is ever undefined behaviour.
//   Division truncates toward zero; a divisor of 0 gives 0 (quotient and
//   remainder), and the one overflowing quotient INT_MIN / -1 wraps to
//   INT_MIN (remainder 0). A period of 0 never fires: IsMultiple(v, 0) is
//   false; periods 1 and -1 fire on every value.
//
// Clamping is a separate, explicit operation: ClampInt where the game limits
// a value to a range, SaturateInt only where a step keeps a wider (64-bit)
// intermediate on purpose and holds its result to the int range.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- wrapping
inline int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t WrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
// |a|; INT_MIN stays INT_MIN.
inline int32_t WrapAbs(int32_t a) { return a < 0 ? WrapNeg(a) : a; }

// ---------------------------------------------------------------- division
// a / b truncated toward zero; 0 for b == 0; INT_MIN / -1 is INT_MIN.
inline int32_t SafeDiv(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return WrapNeg(a);
  return a / b;
}
// a % b with the sign of a (C's remainder); 0 for b == 0 and for b == -1.
inline int32_t SafeMod(int32_t a, int32_t b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}
// True when period divides v exactly; a period of 0 never does.
inline bool IsMultiple(int32_t v, int32_t period) {
  if (period == 0) return false;
  return SafeMod(v, period) == 0;
}

// ---------------------------------------------------------------- limits
// v held to lo..hi (lo <= hi).
inline int32_t ClampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
// A 64-bit intermediate held to the int range.
inline int32_t SaturateInt(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// ---------------------------------------------------------------- order keys
// The sort key (high << 16) + low of the draw-command list and of the object
// draw order (high = layer or depth, low = record or slot index), computed
// with wrap-around arithmetic, so a negative high half is well defined and
// sorts below every non-negative one.
inline int32_t MakeOrderKey(int32_t high, int32_t low) {
  return static_cast<int32_t>((static_cast<uint32_t>(high) << 16) + static_cast<uint32_t>(low));
}
// The low 16 bits of a key (the record or slot index).
inline int OrderKeyIndex(int32_t key) { return static_cast<int>(static_cast<uint32_t>(key) & 0xFFFFu); }
