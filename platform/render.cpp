// The software rasterizer: back and front buffers of 0x00RRGGBB pixels, the
// draw target, clip rectangle, blend mode and draw brightness, and every
// image and shape draw.
//
// Pixel rules, exact and integer:
//   brightness: src' = src * b / 255 per channel (truncating), before blending;
//   0 none:        out = src'
//   1 alpha:       out = src' * p / 255 + dst * (255 - p) / 255 (each term truncated)
//   2 additive:    out = min(255, dst + src' * p / 255)
//   3 subtractive: out = max(0, dst - src' * p / 255)
//   4 multiply:    out = dst * src' / 255 (the parameter is not used)
// With the transparency flag a source pixel of exactly 0x000000 is skipped
// (tested before brightness).
//
// Image draws that scale, turn or stretch are inverse-mapped: the centre of
// every target pixel is carried back into the picture (fixed point, 24
// fractional bits) and the picture pixel under it is taken (nearest
// neighbour). The span of each target row whose sample lies inside the
// picture is followed exactly in integers from row to row, so the inner
// loop never tests bounds. Quarter turns are exact pixel permutations.
//
// Changing the draw target resets the clip rectangle to the new target.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The eight-pixel kernels need AVX2 and are compiled for it function by
// function; whether they run is asked of the processor at start-up.
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QV_WIDE_KERNELS 1
#define QV_WIDE __attribute__((target("avx2")))
#include <immintrin.h>
#else
#define QV_WIDE_KERNELS 0
#endif


#include "platform/internal.h"
#include "platform/platform.h"

#if defined(__GNUC__) || defined(__clang__)
#define QV_INLINE inline __attribute__((always_inline))
#else
#define QV_INLINE inline
#endif

namespace {

std::vector<uint32_t> gBackPixels;
std::vector<uint32_t> gFrontPixels;
int gScreenW = 0, gScreenH = 0;

int gTarget = DRAW_TARGET_BACK;
// Clip rectangle in target pixels, right and bottom exclusive; intersected
// with the target at every draw.
int gClipX1 = 0, gClipY1 = 0, gClipX2 = 0, gClipY2 = 0;

int gBlendMode = 0;
int gBlendParam = 255;
int gBrightR = 255, gBrightG = 255, gBrightB = 255;

constexpr int kFix = 24;
constexpr int64_t kOne = int64_t(1) << kFix;

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// x / 255 for 0 <= x <= 65535, exactly.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Three 8-bit channels spread into 16-bit lanes of one 64-bit word, so one
// multiply and one division step serve all three.
inline uint64_t Spread(uint32_t c) {
  return (uint64_t(c & 0xFF)) | (uint64_t(c & 0xFF00) << 8) | (uint64_t(c & 0xFF0000) << 16);
}
inline uint32_t Gather(uint64_t l) {
  return uint32_t((l & 0xFF) | ((l >> 8) & 0xFF00) | ((l >> 16) & 0xFF0000));
}
constexpr uint64_t kLaneOnes = 0x000100010001ull;
constexpr uint64_t kLaneLow = 0x00FF00FF00FFull;
// Each lane x / 255 (lanes <= 65025).
inline uint64_t LaneDiv255(uint64_t x) { return ((x + kLaneOnes + ((x >> 8) & kLaneLow)) >> 8) & kLaneLow; }

// Kernel modes beyond the five blend modes: additive and subtractive with a
// parameter of 255, where the vector kernels cannot use the high-half
// multipliers and divide by 255 step by step instead, and draws that change
// nothing. Alpha with 255 is a plain draw (src * 255 / 255 + dst * 0 / 255 is
// src), and alpha, additive and subtractive with 0 leave every pixel as it
// is (dst * 255 / 255, dst + 0, dst - 0).
enum { MODE_ADD_EDGE = 5, MODE_SUBTRACT_EDGE = 6, MODE_NOTHING = 7 };

// Which kernels run: 0 plain integer code everywhere, 1 four pixels at a
// time with SSE2 where the build has it, 2 eight pixels at a time with AVX2
// for turned and scaled pictures where the processor has it. All give the
// same pixels.
int SupportedKernelLevel() {
  int level = 0;
#if defined(__SSE2__)
  level = 1;
#endif
#if QV_WIDE_KERNELS
  // Asked while static objects are made, so the processor's features may
  // not have been read yet.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) level = 2;
#endif
  return level;
}
int gKernelLevel = SupportedKernelLevel();

#if defined(__SSE2__)
// For 0 <= p < 255, floor(c * p / 255) = floor(c * M / 65536) for every
// channel value c <= 255 with M = ceil(p * 65536 / 255): M overshoots p / 255
// by less than 1/65536, so c * M / 65536 lies less than 255/65536 above
// c * p / 255, while the next whole number is at least 1/255 above it. One
// high-half multiply then does a multiply and a division by 255.
constexpr int ScaleMultiplier(int p) { return (p * 65536 + 254) / 255; }

// The paint state spread into vector lanes, made once per draw.
struct SimdPaint {
  __m128i param, bright;
  __m128i paramScale, inverseScale;  // multipliers of param and 255 - param (0 for 0 and 255)
};

inline SimdPaint MakeSimdPaint(int param, int br, int bg, int bb) {
  SimdPaint sp;
  sp.param = _mm_set1_epi16(short(param));
  sp.bright = _mm_set_epi16(0, short(br), short(bg), short(bb), 0, short(br), short(bg), short(bb));
  const bool edge = param == 0 || param == 255;
  sp.paramScale = _mm_set1_epi16(short(edge ? 0 : ScaleMultiplier(param)));
  sp.inverseScale = _mm_set1_epi16(short(edge ? 0 : ScaleMultiplier(255 - param)));
  return sp;
}
#endif

struct Paint {
  int param;        // blend parameter 0..255
  int br, bg, bb;   // brightness
#if defined(__SSE2__)
  SimdPaint simd;
#endif
};

inline uint32_t Brighten(uint32_t s, const Paint& p) {
  uint32_t r = Div255(((s >> 16) & 0xFF) * uint32_t(p.br));
  uint32_t g = Div255(((s >> 8) & 0xFF) * uint32_t(p.bg));
  uint32_t b = Div255((s & 0xFF) * uint32_t(p.bb));
  return (r << 16) | (g << 8) | b;
}

template <int Mode>
inline uint32_t Combine(uint32_t s, uint32_t d, const Paint& p) {
  if constexpr (Mode >= MODE_ADD_EDGE) {
    return Combine<Mode - MODE_ADD_EDGE + 2>(s, d, p);
  } else if constexpr (Mode == 0) {
    (void)d;
    (void)p;
    return s;
  } else if constexpr (Mode == 1) {
    uint64_t a = LaneDiv255(Spread(s) * uint64_t(p.param));
    uint64_t b = LaneDiv255(Spread(d) * uint64_t(255 - p.param));
    return Gather(a + b);
  } else if constexpr (Mode == 2) {
    uint64_t sum = Spread(d) + LaneDiv255(Spread(s) * uint64_t(p.param));
    uint64_t over = (sum >> 8) & kLaneOnes;
    return Gather((sum | (over * 0xFF)) & kLaneLow);
  } else if constexpr (Mode == 3) {
    uint64_t t = (Spread(d) + (kLaneOnes << 8)) - LaneDiv255(Spread(s) * uint64_t(p.param));
    uint64_t keep = ((t >> 8) & kLaneOnes) * 0xFF;
    return Gather(t & keep);
  } else {
    (void)p;
    uint32_t r = Div255(((s >> 16) & 0xFF) * ((d >> 16) & 0xFF));
    uint32_t g = Div255(((s >> 8) & 0xFF) * ((d >> 8) & 0xFF));
    uint32_t b = Div255((s & 0xFF) * (d & 0xFF));
    return (r << 16) | (g << 8) | b;
  }
}

template <int Mode, bool Bright>
inline void PutPixel(uint32_t* dst, uint32_t s, const Paint& p) {
  if constexpr (Bright) s = Brighten(s, p);
  *dst = Combine<Mode>(s, *dst, p);
}

// ---- span kernels
//
// Four pixels at a time with SSE2 where it exists; the scalar Combine above
// gives the same values for the remaining pixels (and everywhere without SSE2).
// A span of four or more pixels ends with one more group of four laid over
// its last four pixels, whose first lanes (already drawn) are kept as they are.

#if defined(__SSE2__)
// Each 16-bit lane x / 255 for x <= 65535, exactly.
QV_INLINE __m128i Div255x8(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7); }

template <int Mode, bool Bright>
QV_INLINE __m128i Combine4(__m128i s, __m128i d, const SimdPaint& sp) {
  if constexpr (Mode == 0 && !Bright) {
    (void)d;
    (void)sp;
    return s;
  } else {
    const __m128i z = _mm_setzero_si128();
    __m128i slo = _mm_unpacklo_epi8(s, z), shi = _mm_unpackhi_epi8(s, z);
    if constexpr (Bright) {
      slo = Div255x8(_mm_mullo_epi16(slo, sp.bright));
      shi = Div255x8(_mm_mullo_epi16(shi, sp.bright));
    }
    if constexpr (Mode == 0) {
      (void)d;
      return _mm_packus_epi16(slo, shi);
    } else if constexpr (Mode == 1) {
      __m128i dlo = _mm_unpacklo_epi8(d, z), dhi = _mm_unpackhi_epi8(d, z);
      __m128i lo = _mm_add_epi16(_mm_mulhi_epu16(slo, sp.paramScale), _mm_mulhi_epu16(dlo, sp.inverseScale));
      __m128i hi = _mm_add_epi16(_mm_mulhi_epu16(shi, sp.paramScale), _mm_mulhi_epu16(dhi, sp.inverseScale));
      return _mm_packus_epi16(lo, hi);
    } else if constexpr (Mode == 2 || Mode == 3 || Mode == MODE_ADD_EDGE || Mode == MODE_SUBTRACT_EDGE) {
      __m128i part;
      if constexpr (Mode == 2 || Mode == 3) {
        part = _mm_packus_epi16(_mm_mulhi_epu16(slo, sp.paramScale), _mm_mulhi_epu16(shi, sp.paramScale));
      } else {
        part = _mm_packus_epi16(Div255x8(_mm_mullo_epi16(slo, sp.param)), Div255x8(_mm_mullo_epi16(shi, sp.param)));
      }
      constexpr bool kAdd = Mode == 2 || Mode == MODE_ADD_EDGE;
      return kAdd ? _mm_adds_epu8(d, part) : _mm_subs_epu8(d, part);
    } else {
      __m128i dlo = _mm_unpacklo_epi8(d, z), dhi = _mm_unpackhi_epi8(d, z);
      return _mm_packus_epi16(Div255x8(_mm_mullo_epi16(slo, dlo)), Div255x8(_mm_mullo_epi16(shi, dhi)));
    }
  }
}

// Blends four source pixels (already masked to 24 bits) into dst. Lanes set
// in keep (when Keep) stay as they are.
template <int Mode, bool Bright, bool Trans, bool Keep = false>
QV_INLINE void Put4(uint32_t* dst, __m128i s, const SimdPaint& sp, __m128i keep = __m128i()) {
  const __m128i low24 = _mm_set1_epi32(0x00FFFFFF);
  __m128i* to = reinterpret_cast<__m128i*>(dst);
  if constexpr (Mode == 0 && !Bright && !Trans && !Keep) {
    (void)keep;
    _mm_storeu_si128(to, s);
  } else {
    __m128i d = _mm_loadu_si128(to);
    __m128i o = _mm_and_si128(Combine4<Mode, Bright>(s, d, sp), low24);
    __m128i old = _mm_setzero_si128();
    if constexpr (Trans) old = _mm_cmpeq_epi32(s, old);
    if constexpr (Keep) old = _mm_or_si128(old, keep);
    if constexpr (Trans || Keep) o = _mm_or_si128(_mm_and_si128(old, d), _mm_andnot_si128(old, o));
    _mm_storeu_si128(to, o);
  }
}

// Lanes 0 .. count - 1 set.
inline __m128i FirstLanes(int count) { return _mm_cmpgt_epi32(_mm_set1_epi32(count), _mm_setr_epi32(0, 1, 2, 3)); }
#endif

template <int Mode, bool Bright, bool Trans>
inline void PutScalar(uint32_t* dst, uint32_t s, const Paint& p) {
  s &= 0xFFFFFF;
  if constexpr (Trans) {
    if (s == 0) return;
  }
  PutPixel<Mode, Bright>(dst, s, p);
}

#if QV_WIDE_KERNELS
template <int Mode, bool Bright, bool Trans>
QV_WIDE void SpanCopyWide(uint32_t* dst, const uint32_t* src, int n, int step, const Paint& p);
#endif

// n pixels from src stepping by step (1, or -1 when mirrored).
template <int Mode, bool Bright, bool Trans>
void SpanCopy(uint32_t* dst, const uint32_t* src, int n, int step, const Paint& p) {
  if constexpr (Mode == 0 && !Bright && !Trans) {
    if (step == 1) {
      std::memcpy(dst, src, size_t(n) * sizeof(uint32_t));
      return;
    }
  }
#if QV_WIDE_KERNELS
  if (gKernelLevel >= 2 && n >= 8) {
    SpanCopyWide<Mode, Bright, Trans>(dst, src, n, step, p);
    return;
  }
#endif
#if defined(__SSE2__)
  if (gKernelLevel >= 1 && n >= 4) {
    const SimdPaint& sp = p.simd;
    const __m128i low24 = _mm_set1_epi32(0x00FFFFFF);
    // The four source pixels for target pixels i .. i + 3.
    auto load = [&](int i) {
      if (step == 1) return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), low24);
      __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - 3));
      return _mm_and_si128(_mm_shuffle_epi32(s, 0x1B), low24);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) Put4<Mode, Bright, Trans>(dst + i, load(i), sp);
    if (i < n) Put4<Mode, Bright, Trans, true>(dst + n - 4, load(n - 4), sp, FirstLanes(4 - (n - i)));
    return;
  }
#endif
  for (int i = 0; i < n; ++i) PutScalar<Mode, Bright, Trans>(dst + i, src[std::ptrdiff_t(i) * step], p);
}

// n pixels sampled at fixed-point picture coordinates (u, v) advancing by
// (du, dv) per target pixel; every sample is known to lie inside.
template <int Mode, bool Bright, bool Trans>
void SpanAffine(uint32_t* dst, const uint32_t* base, int pitch, int n, int64_t u, int64_t v, int64_t du,
                int64_t dv, const Paint& p) {
  const size_t pt = size_t(pitch);
#if defined(__SSE2__)
  if (gKernelLevel >= 1 && n >= 4) {
    const SimdPaint& sp = p.simd;
    const __m128i low24 = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    if (dv == 0) {
      const uint32_t* row = base + size_t(v >> kFix) * pt;
      auto load = [&](int64_t uu) {
        uint32_t a = row[uu >> kFix], b = row[(uu + du) >> kFix], c = row[(uu + 2 * du) >> kFix],
                 e = row[(uu + 3 * du) >> kFix];
        return _mm_and_si128(_mm_set_epi32(int(e), int(c), int(b), int(a)), low24);
      };
      for (; i + 4 <= n; i += 4, u += 4 * du) Put4<Mode, Bright, Trans>(dst + i, load(u), sp);
      const int left = n - i;
      if (left > 0) Put4<Mode, Bright, Trans, true>(dst + n - 4, load(u - (4 - left) * du), sp, FirstLanes(4 - left));
      return;
    }
    auto load = [&](int64_t uu, int64_t vv) {
      uint32_t a = base[size_t(vv >> kFix) * pt + size_t(uu >> kFix)];
      uint32_t b = base[size_t((vv + dv) >> kFix) * pt + size_t((uu + du) >> kFix)];
      uint32_t c = base[size_t((vv + 2 * dv) >> kFix) * pt + size_t((uu + 2 * du) >> kFix)];
      uint32_t e = base[size_t((vv + 3 * dv) >> kFix) * pt + size_t((uu + 3 * du) >> kFix)];
      return _mm_and_si128(_mm_set_epi32(int(e), int(c), int(b), int(a)), low24);
    };
    for (; i + 4 <= n; i += 4, u += 4 * du, v += 4 * dv) Put4<Mode, Bright, Trans>(dst + i, load(u, v), sp);
    const int left = n - i;
    if (left > 0) {
      const int back = 4 - left;
      Put4<Mode, Bright, Trans, true>(dst + n - 4, load(u - back * du, v - back * dv), sp, FirstLanes(back));
    }
    return;
  }
#endif
  for (int i = 0; i < n; ++i, u += du, v += dv)
    PutScalar<Mode, Bright, Trans>(dst + i, base[size_t(v >> kFix) * pt + size_t(u >> kFix)], p);
}

template <int Mode, bool Bright>
void SpanFill(uint32_t* dst, uint32_t colour, int n, const Paint& p) {
  if constexpr (Bright) colour = Brighten(colour, p);
  if constexpr (Mode == 0) {
    for (int i = 0; i < n; ++i) dst[i] = colour;
    return;
  }
#if defined(__SSE2__)
  if (gKernelLevel >= 1 && n >= 4) {
    const __m128i s = _mm_set1_epi32(int(colour));
    int i = 0;
    for (; i + 4 <= n; i += 4) Put4<Mode, false, false>(dst + i, s, p.simd);
    if (i < n) Put4<Mode, false, false, true>(dst + n - 4, s, p.simd, FirstLanes(4 - (n - i)));
    return;
  }
#endif
  for (int i = 0; i < n; ++i) PutPixel<Mode, false>(dst + i, colour, p);
}

using SpanCopyFn = void (*)(uint32_t*, const uint32_t*, int, int, const Paint&);
using SpanFillFn = void (*)(uint32_t*, uint32_t, int, const Paint&);

void CopyNothing(uint32_t*, const uint32_t*, int, int, const Paint&) {}
void FillNothing(uint32_t*, uint32_t, int, const Paint&) {}

template <int Mode, bool Bright>
SpanCopyFn PickCopy(bool trans) {
  return trans ? &SpanCopy<Mode, Bright, true> : &SpanCopy<Mode, Bright, false>;
}
template <int Mode, bool Bright>
SpanFillFn PickFill() {
  return &SpanFill<Mode, Bright>;
}

// The current paint state and the kernels it selects.
struct DrawState {
  Paint paint;
  int mode;     // the blend mode, or one of the kernel modes beyond them
  bool bright;
};

DrawState CurrentState() {
  DrawState st;
  st.paint.param = gBlendParam;
  st.paint.br = gBrightR;
  st.paint.bg = gBrightG;
  st.paint.bb = gBrightB;
#if defined(__SSE2__)
  st.paint.simd = MakeSimdPaint(gBlendParam, gBrightR, gBrightG, gBrightB);
#endif
  st.mode = gBlendMode;
  if (st.mode >= 1 && st.mode <= 3 && gBlendParam == 0) {
    st.mode = MODE_NOTHING;
  } else if (st.mode == 1 && gBlendParam == 255) {
    st.mode = 0;
  } else if ((st.mode == 2 || st.mode == 3) && gBlendParam == 255) {
    st.mode += MODE_ADD_EDGE - 2;
  }
  st.bright = !(gBrightR == 255 && gBrightG == 255 && gBrightB == 255);
  return st;
}

template <bool Bright>
SpanCopyFn CopyFor(int mode, bool trans) {
  switch (mode) {
    case 1: return PickCopy<1, Bright>(trans);
    case 2: return PickCopy<2, Bright>(trans);
    case 3: return PickCopy<3, Bright>(trans);
    case 4: return PickCopy<4, Bright>(trans);
    case 5: return PickCopy<5, Bright>(trans);
    case 6: return PickCopy<6, Bright>(trans);
    case MODE_NOTHING: return &CopyNothing;
    default: return PickCopy<0, Bright>(trans);
  }
}
SpanCopyFn CopyFor(const DrawState& st, bool trans) {
  return st.bright ? CopyFor<true>(st.mode, trans) : CopyFor<false>(st.mode, trans);
}


template <bool Bright>
SpanFillFn FillFor(int mode) {
  switch (mode) {
    case 1: return PickFill<1, Bright>();
    case 2: return PickFill<2, Bright>();
    case 3: return PickFill<3, Bright>();
    case 4: return PickFill<4, Bright>();
    case 5: return PickFill<5, Bright>();
    case 6: return PickFill<6, Bright>();
    case MODE_NOTHING: return &FillNothing;
    default: return PickFill<0, Bright>();
  }
}
SpanFillFn FillFor(const DrawState& st) { return st.bright ? FillFor<true>(st.mode) : FillFor<false>(st.mode); }

// ---- target and clip

bool TargetView(ImageView* out) {
  if (gTarget == DRAW_TARGET_BACK || gTarget == DRAW_TARGET_FRONT) {
    if (gScreenW <= 0 || gScreenH <= 0) return false;
    std::vector<uint32_t>& buf = gTarget == DRAW_TARGET_BACK ? gBackPixels : gFrontPixels;
    out->pixels = buf.data();
    out->width = gScreenW;
    out->height = gScreenH;
    out->pitch = gScreenW;
    return true;
  }
  return LookupImage(gTarget, out);
}

// The target and the clip rectangle intersected with it.
struct Canvas {
  ImageView view;
  int x1, y1, x2, y2;   // clip, right and bottom exclusive
  uint32_t* Row(int y) const { return view.pixels + size_t(y) * size_t(view.pitch); }
};

bool GetCanvas(Canvas* c) {
  if (!TargetView(&c->view)) return false;
  c->x1 = gClipX1 < 0 ? 0 : gClipX1;
  c->y1 = gClipY1 < 0 ? 0 : gClipY1;
  c->x2 = gClipX2 > c->view.width ? c->view.width : gClipX2;
  c->y2 = gClipY2 > c->view.height ? c->view.height : gClipY2;
  return true;
}

bool ClipEmpty(const Canvas& c) { return c.x1 >= c.x2 || c.y1 >= c.y2; }

void ResetClipToTarget() {
  ImageView v;
  if (TargetView(&v)) {
    gClipX1 = 0;
    gClipY1 = 0;
    gClipX2 = v.width;
    gClipY2 = v.height;
  } else {
    gClipX1 = gClipY1 = gClipX2 = gClipY2 = 0;
  }
}

// ---- image draws

// Unscaled, unturned picture with its top-left at (x, y).
int BlitImage(int x, int y, int handle, int transFlag, bool mirror) {
  Canvas c;
  if (!GetCanvas(&c)) return -1;
  ImageView img;
  if (!LookupImage(handle, &img)) return -1;
  if (ClipEmpty(c)) return 0;
  int64_t left = x, top = y;
  int64_t dx1 = left < c.x1 ? c.x1 : left;
  int64_t dy1 = top < c.y1 ? c.y1 : top;
  int64_t dx2 = left + img.width > c.x2 ? c.x2 : left + img.width;
  int64_t dy2 = top + img.height > c.y2 ? c.y2 : top + img.height;
  if (dx1 >= dx2 || dy1 >= dy2) return 0;
  DrawState st = CurrentState();
  SpanCopyFn fn = CopyFor(st, transFlag != 0);
  int n = int(dx2 - dx1);
  for (int64_t ty = dy1; ty < dy2; ++ty) {
    const uint32_t* srow = img.pixels + size_t(ty - top) * size_t(img.pitch);
    const uint32_t* s;
    int step;
    if (mirror) {
      // Target column X shows picture column width - 1 - (X - left).
      s = srow + (img.width - 1 - (dx1 - left));
      step = -1;
    } else {
      s = srow + (dx1 - left);
      step = 1;
    }
    fn(c.Row(int(ty)) + dx1, s, n, step, st.paint);
  }
  return 0;
}

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// floor((n0 + t * n1) / d) for t = 0, 1, 2, ... (d > 0), stepped without
// dividing: q is the quotient, r the remainder in [0, d).
struct FloorWalk {
  int64_t q = 0, r = 0, q1 = 0, r1 = 0, d = 1;
  void Init(int64_t n0, int64_t n1, int64_t den) {
    d = den;
    q = FloorDiv(n0, d);
    r = n0 - q * d;
    q1 = FloorDiv(n1, d);
    r1 = n1 - q1 * d;
  }
  void Step() {
    q += q1;
    r += r1;
    int64_t carry = r >= d;
    r -= carry * d;
    q += carry;
  }
};

// The run of k with 0 <= a(t) + k * du <= hi on row t, where a(t) = a0 + t * da:
// both ends follow the rows exactly, with no per-row division. With
// a(t) = q |du| + r and hi = H |du| + R, floor((hi - a) / |du|) is H - q, less
// one when r > R; so one quotient walk serves both ends.
struct SpanWalk {
  static constexpr int64_t kAll = int64_t(1) << 60;
  bool flat = true;     // du == 0: the whole row or nothing
  bool rising = false;  // du > 0
  int64_t a = 0, da = 0, hi = 0;   // for the flat case
  FloorWalk w;          // floor(a / |du|)
  int64_t hiQ = 0, hiR = 0;

  void Init(int64_t a0, int64_t dA, int64_t du, int64_t h) {
    flat = du == 0;
    rising = du > 0;
    a = a0;
    da = dA;
    hi = h;
    if (flat) return;
    int64_t d = du > 0 ? du : -du;
    w.Init(a0, dA, d);
    hiQ = FloorDiv(h, d);
    hiR = h - hiQ * d;
  }
  // floor((hi - a) / |du|).
  int64_t Far() const { return hiQ - w.q - (w.r > hiR ? 1 : 0); }
  // The first and last k of the current row (first > last: none).
  // du > 0: k >= ceil(-a / du) = -floor(a / du), k <= floor((hi - a) / du).
  // du < 0: k >= -floor((hi - a) / |du|), k <= floor(a / |du|).
  int64_t First() const {
    if (flat) return (a < 0 || a > hi) ? kAll : -kAll;
    return rising ? -w.q : -Far();
  }
  int64_t Last() const {
    if (flat) return (a < 0 || a > hi) ? -kAll : kAll;
    return rising ? Far() : w.q;
  }
  void Step() {
    if (flat) {
      a += da;
      return;
    }
    w.Step();
  }
};

// The pixels of one target row that sample inside the picture: n pixels
// from dst, the first at picture point (u, v).
struct RowSpan {
  uint32_t* dst;
  int n;
  int64_t u, v;
};

// One mapped picture draw, row by row: the current row is at target.
struct MapJob {
  uint32_t* target;      // first pixel of the current row, at column x1
  size_t targetPitch;
  int rows;
  int64_t last;          // last column offset of the box
  const uint32_t* pixels;
  int pitch;
  int64_t u0, v0, du, dv, duRow, dvRow;
  SpanWalk spanU, spanV;

  // The current row's span; false when no pixel of it samples the picture.
  // Both are forced inline: the compilers do not otherwise inline them into
  // the kernels built for wider instructions.
  QV_INLINE bool Span(RowSpan* out) const {
    const int64_t kmin = std::max(std::max(spanU.First(), spanV.First()), int64_t(0));
    const int64_t kmax = std::min(std::min(spanU.Last(), spanV.Last()), last);
    if (kmin > kmax) return false;
    *out = {target + kmin, int(kmax - kmin + 1), u0 + kmin * du, v0 + kmin * dv};
    return true;
  }
  QV_INLINE void NextRow() {
    target += targetPitch;
    u0 += duRow;
    v0 += dvRow;
    spanU.Step();
    spanV.Step();
  }
};

template <int Mode, bool Bright, bool Trans>
void MapRows(MapJob job, const Paint& paint) {
  RowSpan r;
  for (int t = 0; t < job.rows; ++t, job.NextRow()) {
    if (job.Span(&r)) SpanAffine<Mode, Bright, Trans>(r.dst, job.pixels, job.pitch, r.n, r.u, r.v, job.du, job.dv, paint);
  }
}

// The sample lanes of a mapped draw. Every sample of a draw lies inside the
// picture, so for a picture at most 255 pixels a side every sample
// coordinate is below 2^32 in 24-bit fixed point: lane j of a group carries
// u + j du in unsigned 32 bits (modulo 2^32, exact for every lane that
// samples), and the lanes step on by whole groups.
//
// Larger pictures start each group from its first sample (u, v), carried in
// 64 bits: its whole part picks the group's base pixel, and lane j holds the
// fraction plus j steps, f + j du, in signed 32 bits, which is exact while
// the steps stay below 2^28 (sixteen picture pixels per target pixel); so
// the whole part of each lane is the lane's offset from the base pixel.
// Draws with longer steps take the plain code. Row offsets are small, and
// the pitch below 2^15, so one signed 16-bit product by the pitch gives a
// row's distance.
constexpr int64_t kLaneStepLimit = int64_t(1) << 28;
constexpr int kSmallSide = 255;

// How a draw's samples can be carried in lanes.
enum { LANES_NONE, LANES_GROUP, LANES_WHOLE };

int LaneKind(const ImageView& img, int64_t du, int64_t dv) {
  if (img.pitch >= 32768) return LANES_NONE;
  if (img.width <= kSmallSide && img.height <= kSmallSide) return LANES_WHOLE;
  const bool fit = du > -kLaneStepLimit && du < kLaneStepLimit && dv > -kLaneStepLimit && dv < kLaneStepLimit;
  return fit ? LANES_GROUP : LANES_NONE;
}

inline int Low32(int64_t x) { return int(uint32_t(uint64_t(x))); }

// The group's base pixel, under sample (u, v); for whole lanes the picture's
// first pixel.
template <bool Whole>
QV_INLINE const uint32_t* GroupBase(const MapJob& job, int64_t u, int64_t v) {
  if constexpr (Whole) {
    (void)u;
    (void)v;
    return job.pixels;
  } else {
    return job.pixels + size_t(v >> kFix) * size_t(job.pitch) + size_t(u >> kFix);
  }
}
// What the group's lanes start from: the whole coordinate or its fraction.
template <bool Whole>
QV_INLINE int LaneStart(int64_t x) {
  return Whole ? Low32(x) : int(x & (kOne - 1));
}

#if defined(__SSE2__)
struct GroupLanes {
  __m128i laneU, laneV, rowPitch;
};

inline GroupLanes MakeGroupLanes(const MapJob& job) {
  const int64_t du = job.du, dv = job.dv;
  GroupLanes l;
  l.laneU = _mm_setr_epi32(0, Low32(du), Low32(2 * du), Low32(3 * du));
  l.laneV = _mm_setr_epi32(0, Low32(dv), Low32(2 * dv), Low32(3 * dv));
  l.rowPitch = _mm_set1_epi32(job.pitch);  // high halves 0: one 16-bit product per lane
  return l;
}

// The four picture pixels under the sample lanes (lu, lv), counted from the
// base pixel at.
template <bool Whole>
QV_INLINE __m128i SampleLanes4(const uint32_t* at, __m128i lu, __m128i lv, __m128i rowPitch) {
  const __m128i iu = Whole ? _mm_srli_epi32(lu, kFix) : _mm_srai_epi32(lu, kFix);
  const __m128i iv = Whole ? _mm_srli_epi32(lv, kFix) : _mm_srai_epi32(lv, kFix);
  const __m128i k = _mm_add_epi32(_mm_madd_epi16(iv, rowPitch), iu);
  alignas(16) int32_t o[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(o), k);
  // Straight into vector registers: the pixels never pass through the
  // general ones.
  const __m128i a = _mm_loadu_si32(at + o[0]), b = _mm_loadu_si32(at + o[1]);
  const __m128i c = _mm_loadu_si32(at + o[2]), e = _mm_loadu_si32(at + o[3]);
  return _mm_and_si128(_mm_unpacklo_epi64(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(c, e)),
                       _mm_set1_epi32(0x00FFFFFF));
}

// The four picture pixels under the lanes of the group that starts at
// sample (u, v).
template <bool Whole>
QV_INLINE __m128i SampleGroup4(const MapJob& job, int64_t u, int64_t v, const GroupLanes& l) {
  const __m128i lu = _mm_add_epi32(_mm_set1_epi32(LaneStart<Whole>(u)), l.laneU);
  const __m128i lv = _mm_add_epi32(_mm_set1_epi32(LaneStart<Whole>(v)), l.laneV);
  return SampleLanes4<Whole>(GroupBase<Whole>(job, u, v), lu, lv, l.rowPitch);
}

// One row of n >= 4 pixels from sample (u, v): whole groups up to its last
// four pixels, then one group on exactly those, keeping the lanes the groups
// before have drawn. Whole lanes step on in the lanes themselves.
template <int Mode, bool Bright, bool Trans, bool Whole>
QV_INLINE void GroupRow4(uint32_t* dst, int n, int64_t u, int64_t v, const MapJob& job, const GroupLanes& l,
                         const SimdPaint& sp) {
  int i = 0;
  if constexpr (Whole) {
    __m128i lu = _mm_add_epi32(_mm_set1_epi32(Low32(u)), l.laneU);
    __m128i lv = _mm_add_epi32(_mm_set1_epi32(Low32(v)), l.laneV);
    const __m128i stepU = _mm_set1_epi32(Low32(4 * job.du)), stepV = _mm_set1_epi32(Low32(4 * job.dv));
    for (; i < n - 4; i += 4) {
      Put4<Mode, Bright, Trans>(dst + i, SampleLanes4<true>(job.pixels, lu, lv, l.rowPitch), sp);
      lu = _mm_add_epi32(lu, stepU);
      lv = _mm_add_epi32(lv, stepV);
    }
    u += i * job.du;
    v += i * job.dv;
  } else {
    for (; i < n - 4; i += 4, u += 4 * job.du, v += 4 * job.dv) {
      Put4<Mode, Bright, Trans>(dst + i, SampleGroup4<false>(job, u, v, l), sp);
    }
  }
  const int back = i - (n - 4);  // lanes of the last group already drawn, 0..3
  u -= back * job.du;
  v -= back * job.dv;
  Put4<Mode, Bright, Trans, true>(dst + n - 4, SampleGroup4<Whole>(job, u, v, l), sp, FirstLanes(back));
}

// MapRows four pixels at a time.
template <int Mode, bool Bright, bool Trans, bool Whole>
void MapRowsGroups(MapJob job, const Paint& paint) {
  const SimdPaint sp = paint.simd;
  const GroupLanes l = MakeGroupLanes(job);
  RowSpan r;
  for (int t = 0; t < job.rows; ++t, job.NextRow()) {
    if (!job.Span(&r)) continue;
    if (r.n >= 4) {
      GroupRow4<Mode, Bright, Trans, Whole>(r.dst, r.n, r.u, r.v, job, l, sp);
    } else {
      SpanAffine<Mode, Bright, Trans>(r.dst, job.pixels, job.pitch, r.n, r.u, r.v, job.du, job.dv, paint);
    }
  }
}
#endif

#if QV_WIDE_KERNELS
// ---- eight pixels at a time
//
// With AVX2, picked at run time on processors that have it; the rest of the
// program keeps to the baseline instruction set. The same arithmetic as the
// four-pixel kernels, on twice the lanes (unpacks and packs work within each
// 128-bit half, so pixels keep their places).

struct WidePaint {
  __m256i param, bright, paramScale, inverseScale;
};

QV_WIDE QV_INLINE WidePaint Widen(const SimdPaint& sp) {
  WidePaint wp;
  wp.param = _mm256_broadcastsi128_si256(sp.param);
  wp.bright = _mm256_broadcastsi128_si256(sp.bright);
  wp.paramScale = _mm256_broadcastsi128_si256(sp.paramScale);
  wp.inverseScale = _mm256_broadcastsi128_si256(sp.inverseScale);
  return wp;
}

QV_WIDE QV_INLINE __m256i Div255x16(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}

template <int Mode, bool Bright>
QV_WIDE QV_INLINE __m256i Combine8(__m256i s, __m256i d, const WidePaint& wp) {
  if constexpr (Mode == 0 && !Bright) {
    (void)d;
    (void)wp;
    return s;
  } else {
    const __m256i z = _mm256_setzero_si256();
    __m256i slo = _mm256_unpacklo_epi8(s, z), shi = _mm256_unpackhi_epi8(s, z);
    if constexpr (Bright) {
      slo = Div255x16(_mm256_mullo_epi16(slo, wp.bright));
      shi = Div255x16(_mm256_mullo_epi16(shi, wp.bright));
    }
    if constexpr (Mode == 0) {
      (void)d;
      return _mm256_packus_epi16(slo, shi);
    } else if constexpr (Mode == 1) {
      __m256i dlo = _mm256_unpacklo_epi8(d, z), dhi = _mm256_unpackhi_epi8(d, z);
      __m256i lo = _mm256_add_epi16(_mm256_mulhi_epu16(slo, wp.paramScale), _mm256_mulhi_epu16(dlo, wp.inverseScale));
      __m256i hi = _mm256_add_epi16(_mm256_mulhi_epu16(shi, wp.paramScale), _mm256_mulhi_epu16(dhi, wp.inverseScale));
      return _mm256_packus_epi16(lo, hi);
    } else if constexpr (Mode == 2 || Mode == 3 || Mode == MODE_ADD_EDGE || Mode == MODE_SUBTRACT_EDGE) {
      __m256i part;
      if constexpr (Mode == 2 || Mode == 3) {
        part = _mm256_packus_epi16(_mm256_mulhi_epu16(slo, wp.paramScale), _mm256_mulhi_epu16(shi, wp.paramScale));
      } else {
        part = _mm256_packus_epi16(Div255x16(_mm256_mullo_epi16(slo, wp.param)),
                                   Div255x16(_mm256_mullo_epi16(shi, wp.param)));
      }
      constexpr bool kAdd = Mode == 2 || Mode == MODE_ADD_EDGE;
      return kAdd ? _mm256_adds_epu8(d, part) : _mm256_subs_epu8(d, part);
    } else {
      __m256i dlo = _mm256_unpacklo_epi8(d, z), dhi = _mm256_unpackhi_epi8(d, z);
      return _mm256_packus_epi16(Div255x16(_mm256_mullo_epi16(slo, dlo)), Div255x16(_mm256_mullo_epi16(shi, dhi)));
    }
  }
}

// Blends eight source pixels (already masked to 24 bits) into dst. Lanes set
// in keep (when Keep) stay as they are.
template <int Mode, bool Bright, bool Trans, bool Keep = false>
QV_WIDE QV_INLINE void Put8(uint32_t* dst, __m256i s, const WidePaint& wp, __m256i keep) {
  __m256i* to = reinterpret_cast<__m256i*>(dst);
  const __m256i d = _mm256_loadu_si256(to);
  __m256i o = _mm256_and_si256(Combine8<Mode, Bright>(s, d, wp), _mm256_set1_epi32(0x00FFFFFF));
  __m256i old = _mm256_setzero_si256();
  if constexpr (Trans) old = _mm256_cmpeq_epi32(s, old);
  if constexpr (Keep) old = _mm256_or_si256(old, keep);
  if constexpr (Trans || Keep) o = _mm256_blendv_epi8(o, d, old);
  _mm256_storeu_si256(to, o);
}

// Lanes 0 .. count - 1 set.
QV_WIDE QV_INLINE __m256i FirstLanes8(int count) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The eight source pixels for target pixels i .. i + 7 of a span copy.
QV_WIDE QV_INLINE __m256i LoadSpan8(const uint32_t* src, int i, bool mirrored, __m256i reverse, __m256i low24) {
  if (!mirrored) return _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), low24);
  const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src - i - 7));
  return _mm256_and_si256(_mm256_permutevar8x32_epi32(s, reverse), low24);
}

// Pixels i and j past at in the two low lanes.
QV_INLINE __m128i LoadPair(const uint32_t* at, int32_t i, int32_t j) {
  return _mm_unpacklo_epi32(_mm_loadu_si32(at + i), _mm_loadu_si32(at + j));
}

struct WideLanes {
  __m256i laneU, laneV, rowPitch;
};

// The eight picture pixels under the sample lanes (lu, lv), as
// SampleLanes4 takes four.
template <bool Whole>
QV_WIDE QV_INLINE __m256i SampleLanes8(const uint32_t* at, __m256i lu, __m256i lv, __m256i rowPitch) {
  const __m256i iu = Whole ? _mm256_srli_epi32(lu, kFix) : _mm256_srai_epi32(lu, kFix);
  const __m256i iv = Whole ? _mm256_srli_epi32(lv, kFix) : _mm256_srai_epi32(lv, kFix);
  const __m256i k = _mm256_add_epi32(_mm256_madd_epi16(iv, rowPitch), iu);
  // Eight plain loads: on many processors quicker than one gather.
  alignas(32) int32_t o[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(o), k);
  const __m128i lo = _mm_unpacklo_epi64(LoadPair(at, o[0], o[1]), LoadPair(at, o[2], o[3]));
  const __m128i hi = _mm_unpacklo_epi64(LoadPair(at, o[4], o[5]), LoadPair(at, o[6], o[7]));
  return _mm256_and_si256(_mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1), _mm256_set1_epi32(0x00FFFFFF));
}

// The eight picture pixels under the lanes of the group that starts at
// sample (u, v).
template <bool Whole>
QV_WIDE QV_INLINE __m256i SampleGroup8(const MapJob& job, int64_t u, int64_t v, const WideLanes& l) {
  const __m256i lu = _mm256_add_epi32(_mm256_set1_epi32(LaneStart<Whole>(u)), l.laneU);
  const __m256i lv = _mm256_add_epi32(_mm256_set1_epi32(LaneStart<Whole>(v)), l.laneV);
  return SampleLanes8<Whole>(GroupBase<Whole>(job, u, v), lu, lv, l.rowPitch);
}

// SpanCopy for spans of eight or more pixels, eight at a time.
template <int Mode, bool Bright, bool Trans>
QV_WIDE void SpanCopyWide(uint32_t* dst, const uint32_t* src, int n, int step, const Paint& p) {
  const WidePaint wp = Widen(p.simd);
  const __m256i low24 = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  const bool mirrored = step != 1;
  int i = 0;
  for (; i + 8 <= n; i += 8) Put8<Mode, Bright, Trans>(dst + i, LoadSpan8(src, i, mirrored, reverse, low24), wp,
                                                       _mm256_setzero_si256());
  if (i < n) {
    Put8<Mode, Bright, Trans, true>(dst + n - 8, LoadSpan8(src, n - 8, mirrored, reverse, low24), wp,
                                    FirstLanes8(8 - (n - i)));
  }
}

// MapRows eight pixels at a time; rows of four to seven pixels take the
// four-pixel groups, shorter ones the plain loop.
template <int Mode, bool Bright, bool Trans, bool Whole>
QV_WIDE void MapRowsWide(MapJob job, const Paint& paint) {
  const SimdPaint sp = paint.simd;
  const WidePaint wp = Widen(sp);
  const GroupLanes l = MakeGroupLanes(job);
  const int64_t du = job.du, dv = job.dv;
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  WideLanes wl;
  wl.laneU = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(Low32(du)));
  wl.laneV = _mm256_mullo_epi32(lanes, _mm256_set1_epi32(Low32(dv)));
  wl.rowPitch = _mm256_set1_epi32(job.pitch);
  const __m256i stepU = _mm256_set1_epi32(Low32(8 * du)), stepV = _mm256_set1_epi32(Low32(8 * dv));
  RowSpan r;
  for (int t = 0; t < job.rows; ++t, job.NextRow()) {
    if (!job.Span(&r)) continue;
    if (r.n >= 8) {
      int64_t u = r.u, v = r.v;
      int i = 0;
      if constexpr (Whole) {
        __m256i lu = _mm256_add_epi32(_mm256_set1_epi32(Low32(u)), wl.laneU);
        __m256i lv = _mm256_add_epi32(_mm256_set1_epi32(Low32(v)), wl.laneV);
        for (; i < r.n - 8; i += 8) {
          Put8<Mode, Bright, Trans>(r.dst + i, SampleLanes8<true>(job.pixels, lu, lv, wl.rowPitch), wp,
                                    _mm256_setzero_si256());
          lu = _mm256_add_epi32(lu, stepU);
          lv = _mm256_add_epi32(lv, stepV);
        }
        u += i * du;
        v += i * dv;
      } else {
        for (; i < r.n - 8; i += 8, u += 8 * du, v += 8 * dv) {
          Put8<Mode, Bright, Trans>(r.dst + i, SampleGroup8<false>(job, u, v, wl), wp, _mm256_setzero_si256());
        }
      }
      const int back = i - (r.n - 8);  // lanes of the last group already drawn, 0..7
      u -= back * du;
      v -= back * dv;
      Put8<Mode, Bright, Trans, true>(r.dst + r.n - 8, SampleGroup8<Whole>(job, u, v, wl), wp, FirstLanes8(back));
    } else if (r.n >= 4) {
      GroupRow4<Mode, Bright, Trans, Whole>(r.dst, r.n, r.u, r.v, job, l, sp);
    } else {
      SpanAffine<Mode, Bright, Trans>(r.dst, job.pixels, job.pitch, r.n, r.u, r.v, du, dv, paint);
    }
  }
}
#endif

using MapRowsFn = void (*)(MapJob, const Paint&);

void RowsNothing(MapJob, const Paint&) {}

template <int Mode, bool Bright, bool Trans>
MapRowsFn RowsKernel(int lanes) {
#if QV_WIDE_KERNELS
  if (lanes == LANES_WHOLE && gKernelLevel >= 2) return &MapRowsWide<Mode, Bright, Trans, true>;
  if (lanes == LANES_GROUP && gKernelLevel >= 2) return &MapRowsWide<Mode, Bright, Trans, false>;
#endif
#if defined(__SSE2__)
  if (lanes == LANES_WHOLE && gKernelLevel >= 1) return &MapRowsGroups<Mode, Bright, Trans, true>;
  if (lanes == LANES_GROUP && gKernelLevel >= 1) return &MapRowsGroups<Mode, Bright, Trans, false>;
#endif
  (void)lanes;
  return &MapRows<Mode, Bright, Trans>;
}
template <int Mode, bool Bright>
MapRowsFn PickRows(bool trans, int lanes) {
  return trans ? RowsKernel<Mode, Bright, true>(lanes) : RowsKernel<Mode, Bright, false>(lanes);
}
template <bool Bright>
MapRowsFn RowsFor(int mode, bool trans, int lanes) {
  switch (mode) {
    case 1: return PickRows<1, Bright>(trans, lanes);
    case 2: return PickRows<2, Bright>(trans, lanes);
    case 3: return PickRows<3, Bright>(trans, lanes);
    case 4: return PickRows<4, Bright>(trans, lanes);
    case 5: return PickRows<5, Bright>(trans, lanes);
    case 6: return PickRows<6, Bright>(trans, lanes);
    case MODE_NOTHING: return &RowsNothing;
    default: return PickRows<0, Bright>(trans, lanes);
  }
}
// lanes: how the draw's samples can be carried in lanes (LANES_*).
MapRowsFn RowsFor(const DrawState& st, bool trans, int lanes) {
  return st.bright ? RowsFor<true>(st.mode, trans, lanes) : RowsFor<false>(st.mode, trans, lanes);
}

int64_t ToFix(double v) { return int64_t(std::floor(v * double(kOne) + 0.5)); }

// The general picture draw. The picture as drawn (mirrored first when
// mirror is set) is placed so that its point (cx, cy) is on target point
// (px, py); (fxx fxy; fyx fyy) maps picture offsets to target offsets and
// (ixx ixy; iyx iyy) is its inverse.
int DrawMapped(int handle, int transFlag, bool mirror, int64_t px, int64_t py, double cx, double cy, double fxx,
               double fxy, double fyx, double fyy, double ixx, double ixy, double iyx, double iyy) {
  Canvas c;
  if (!GetCanvas(&c)) return -1;
  ImageView img;
  if (!LookupMappedImage(handle, &img)) return -1;
  if (ClipEmpty(c)) return 0;
  double m[8] = {fxx, fxy, fyx, fyy, ixx, ixy, iyx, iyy};
  for (double v : m) {
    if (!std::isfinite(v) || std::fabs(v) > 1e7) return 0;
  }
  // Bounding box of the four corners, widened by a pixel; the exact span
  // solving below decides the pixels.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (int k = 0; k < 4; ++k) {
    double ox = ((k & 1) ? img.width : 0) - cx;
    double oy = ((k & 2) ? img.height : 0) - cy;
    double tx = double(px) + fxx * ox + fxy * oy;
    double ty = double(py) + fyx * ox + fyy * oy;
    if (tx < minX) minX = tx;
    if (tx > maxX) maxX = tx;
    if (ty < minY) minY = ty;
    if (ty > maxY) maxY = ty;
  }
  if (!(minX <= maxX) || !(minY <= maxY)) return 0;
  double bx1 = std::floor(minX) - 1, bx2 = std::ceil(maxX) + 1;
  double by1 = std::floor(minY) - 1, by2 = std::ceil(maxY) + 1;
  if (bx1 < c.x1) bx1 = c.x1;
  if (by1 < c.y1) by1 = c.y1;
  if (bx2 > c.x2) bx2 = c.x2;
  if (by2 > c.y2) by2 = c.y2;
  if (bx1 >= bx2 || by1 >= by2) return 0;
  const int x1 = int(bx1), x2 = int(bx2), y1 = int(by1), y2 = int(by2);

  const int64_t dUdx = ToFix(ixx), dUdy = ToFix(ixy);
  const int64_t dVdx = ToFix(iyx), dVdy = ToFix(iyy);
  // Sample at target pixel centres: half a step in x and in y.
  const int64_t halfU = (dUdx + dUdy) >> 1;
  const int64_t halfV = (dVdx + dVdy) >> 1;
  const int64_t cu = ToFix(cx), cv = ToFix(cy);
  const int64_t hiU = int64_t(img.width) * kOne - 1;
  const int64_t hiV = int64_t(img.height) * kOne - 1;

  // u and v at the first pixel of each row, and their steps along a row and
  // from row to row. Mirroring reads column width - 1 - c for column c.
  int64_t u0 = cu + (int64_t(x1) - px) * dUdx + (int64_t(y1) - py) * dUdy + halfU;
  int64_t v0 = cv + (int64_t(x1) - px) * dVdx + (int64_t(y1) - py) * dVdy + halfV;
  int64_t du = dUdx, duRow = dUdy;
  if (mirror) {
    u0 = hiU - u0;
    du = -du;
    duRow = -duRow;
  }
  MapJob job;
  job.target = c.Row(y1) + x1;
  job.targetPitch = size_t(c.view.pitch);
  job.rows = y2 - y1;
  job.last = int64_t(x2 - x1) - 1;
  job.pixels = img.pixels;
  job.pitch = img.pitch;
  job.u0 = u0;
  job.v0 = v0;
  job.du = du;
  job.dv = dVdx;
  job.duRow = duRow;
  job.dvRow = dVdy;
  job.spanU.Init(u0, duRow, du, hiU);
  job.spanV.Init(v0, dVdy, dVdx, hiV);
  DrawState st = CurrentState();
  RowsFor(st, transFlag != 0, LaneKind(img, du, dVdx))(job, st.paint);
  return 0;
}

// sin and cos with the quarter turns made exact.
void SinCos(double angle, double* s, double* c) {
  *s = std::sin(angle);
  *c = std::cos(angle);
  if (std::fabs(*s) < 1e-9) *s = 0.0;
  if (std::fabs(*c) < 1e-9) *c = 0.0;
  if (std::fabs(std::fabs(*s) - 1.0) < 1e-12) *s = *s > 0 ? 1.0 : -1.0;
  if (std::fabs(std::fabs(*c) - 1.0) < 1e-12) *c = *c > 0 ? 1.0 : -1.0;
}

int DrawTurned(int x, int y, double cx, double cy, double scale, double angle, int handle, int transFlag,
               int turnFlag) {
  if (!std::isfinite(scale) || !std::isfinite(angle)) {
    ImageView img;
    return LookupImage(handle, &img) ? 0 : -1;
  }
  if (std::fabs(scale) < 1e-4) {
    // Nothing visible at this scale.
    ImageView img;
    return LookupImage(handle, &img) ? 0 : -1;
  }
  double s, c;
  SinCos(angle, &s, &c);
  // Forward: target offset = scale * R * picture offset, R clockwise on a
  // screen whose y grows downward.
  double fxx = scale * c, fxy = -scale * s, fyx = scale * s, fyy = scale * c;
  double ixx = c / scale, ixy = s / scale, iyx = -s / scale, iyy = c / scale;
  return DrawMapped(handle, transFlag, turnFlag != 0, x, y, cx, cy, fxx, fxy, fyx, fyy, ixx, ixy, iyx, iyy);
}

// ---- shapes

void FillSpan(const Canvas& c, SpanFillFn fn, const Paint& p, int64_t y, int64_t xa, int64_t xb, uint32_t colour) {
  // Pixels xa..xb inclusive of row y.
  if (y < c.y1 || y >= c.y2) return;
  if (xa < c.x1) xa = c.x1;
  if (xb >= c.x2) xb = c.x2 - 1;
  if (xa > xb) return;
  fn(c.Row(int(y)) + xa, colour, int(xb - xa + 1), p);
}

int64_t ISqrt(int64_t v) {
  if (v <= 0) return 0;
  int64_t r = int64_t(std::sqrt(double(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// Half-width of the ellipse row dy: the largest dx with
// dx^2 * ry^2 + dy^2 * rx^2 <= rx^2 * ry^2; -1 outside.
int64_t EllipseHalf(int64_t rx, int64_t ry, int64_t dy) {
  if (dy < -ry || dy > ry) return -1;
  if (ry == 0) return rx;
  if (rx == ry) return ISqrt(rx * rx - dy * dy);
  // rx^2 * (ry^2 - dy^2) needs more than 64 bits for large radii.
  unsigned __int128 q = static_cast<unsigned __int128>(rx * rx) * static_cast<unsigned __int128>(ry * ry - dy * dy);
  return ISqrt(int64_t(q / static_cast<unsigned __int128>(ry * ry)));
}

// Filled: every pixel of the set above. Outline: the pixels of the set that
// have a left, right, upper or lower neighbour outside it; each drawn once.
int DrawEllipseShape(int x, int y, int rx, int ry, uint32_t colour, int fill) {
  Canvas c;
  if (!GetCanvas(&c)) return -1;
  if (rx < 0 || ry < 0) return 0;
  if (ClipEmpty(c)) return 0;
  DrawState st = CurrentState();
  SpanFillFn fn = FillFor(st);
  colour &= 0xFFFFFF;
  int64_t top = int64_t(y) - ry, bottom = int64_t(y) + ry;
  int64_t from = top < c.y1 ? c.y1 : top;
  int64_t to = bottom >= c.y2 ? c.y2 - 1 : bottom;
  for (int64_t ty = from; ty <= to; ++ty) {
    int64_t dy = ty - y;
    int64_t hw = EllipseHalf(rx, ry, dy);
    if (hw < 0) continue;
    if (fill) {
      FillSpan(c, fn, st.paint, ty, x - hw, x + hw, colour);
      continue;
    }
    int64_t inner = hw - 1;
    int64_t up = EllipseHalf(rx, ry, dy - 1), down = EllipseHalf(rx, ry, dy + 1);
    if (up < inner) inner = up;
    if (down < inner) inner = down;
    if (inner < 0) {
      FillSpan(c, fn, st.paint, ty, x - hw, x + hw, colour);
    } else {
      FillSpan(c, fn, st.paint, ty, x - hw, x - inner - 1, colour);
      FillSpan(c, fn, st.paint, ty, x + inner + 1, x + hw, colour);
    }
  }
  return 0;
}

}  // namespace

// ---------------------------------------------------------------- renderer seam

void RendererStart(int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (width > 16384) width = 16384;
  if (height > 16384) height = 16384;
  gScreenW = width;
  gScreenH = height;
  gBackPixels.assign(size_t(width) * size_t(height), 0u);
  gFrontPixels.assign(size_t(width) * size_t(height), 0u);
  gTarget = DRAW_TARGET_BACK;
  ResetClipToTarget();
}

void RendererShutdown() {
  ReleaseAllImages();
  gBackPixels.clear();
  gBackPixels.shrink_to_fit();
  gFrontPixels.clear();
  gFrontPixels.shrink_to_fit();
  gScreenW = gScreenH = 0;
  gTarget = DRAW_TARGET_BACK;
  gClipX1 = gClipY1 = gClipX2 = gClipY2 = 0;
  gBlendMode = 0;
  gBlendParam = 255;
  gBrightR = gBrightG = gBrightB = 255;
}

uint32_t* RendererBack(int* width, int* height) {
  if (width) *width = gScreenW;
  if (height) *height = gScreenH;
  return gScreenW > 0 ? gBackPixels.data() : nullptr;
}

const uint32_t* RendererFront(int* width, int* height) {
  if (width) *width = gScreenW;
  if (height) *height = gScreenH;
  return gScreenW > 0 ? gFrontPixels.data() : nullptr;
}

// The two buffers may lie a few bytes past the same offset within a page of
// each other, where the C library's copy runs many times slower on some
// processors; a plain vector copy runs the same everywhere.
namespace {
void CopyPixels(uint32_t* to, const uint32_t* from, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i* s = reinterpret_cast<const __m128i*>(from + i);
    __m128i* d = reinterpret_cast<__m128i*>(to + i);
    const __m128i a = _mm_loadu_si128(s), b = _mm_loadu_si128(s + 1);
    const __m128i c = _mm_loadu_si128(s + 2), e = _mm_loadu_si128(s + 3);
    _mm_storeu_si128(d, a);
    _mm_storeu_si128(d + 1, b);
    _mm_storeu_si128(d + 2, c);
    _mm_storeu_si128(d + 3, e);
  }
#endif
  if (i < n) std::memcpy(to + i, from + i, (n - i) * sizeof(uint32_t));
}
}  // namespace

void RendererCopyBackToFront() {
  if (gScreenW <= 0) return;
  CopyPixels(gFrontPixels.data(), gBackPixels.data(), gBackPixels.size());
}

bool RendererTargetView(ImageView* out) { return TargetView(out); }

int RendererSetKernelLevel(int level) {
  const int best = SupportedKernelLevel();
  gKernelLevel = (level < 0 || level > best) ? best : level;
  return gKernelLevel;
}

// ---------------------------------------------------------------- target, clip, state

int SetDrawTarget(int target) {
  if (target != DRAW_TARGET_BACK && target != DRAW_TARGET_FRONT) {
    ImageView v;
    if (!LookupImage(target, &v)) return -1;
    MarkImageDrawnOn(target);
  }
  gTarget = target;
  ResetClipToTarget();
  return 0;
}

int GetDrawTargetSize(int* width, int* height) {
  ImageView v;
  if (!TargetView(&v)) return -1;
  if (width) *width = v.width;
  if (height) *height = v.height;
  return 0;
}

int ClearDrawTarget() {
  ImageView v;
  if (!TargetView(&v)) return -1;
  for (int y = 0; y < v.height; ++y) std::memset(v.pixels + size_t(y) * size_t(v.pitch), 0, size_t(v.width) * 4);
  return 0;
}

uint32_t MakeColor(int red, int green, int blue) {
  return (uint32_t(Clamp255(red)) << 16) | (uint32_t(Clamp255(green)) << 8) | uint32_t(Clamp255(blue));
}

int SetBlendMode(int mode, int param) {
  if (mode < 0 || mode > 4) return -1;
  gBlendMode = mode;
  gBlendParam = Clamp255(param);
  return 0;
}

int SetDrawBrightness(int red, int green, int blue) {
  gBrightR = Clamp255(red);
  gBrightG = Clamp255(green);
  gBrightB = Clamp255(blue);
  return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2) {
  ImageView v;
  if (!TargetView(&v)) return -1;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > v.width) x2 = v.width;
  if (y2 > v.height) y2 = v.height;
  // An inverted rectangle clips everything away.
  if (x2 < x1) x2 = x1;
  if (y2 < y1) y2 = y1;
  gClipX1 = x1;
  gClipY1 = y1;
  gClipX2 = x2;
  gClipY2 = y2;
  return 0;
}

int ResetClipRect() {
  ImageView v;
  if (!TargetView(&v)) return -1;
  ResetClipToTarget();
  return 0;
}

// ---------------------------------------------------------------- image draws

int DrawImage(int x, int y, int handle, int transFlag) { return BlitImage(x, y, handle, transFlag, false); }

int DrawImageMirrored(int x, int y, int handle, int transFlag) { return BlitImage(x, y, handle, transFlag, true); }

int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transFlag, int turnFlag) {
  ImageView img;
  if (!LookupImage(handle, &img)) return -1;
  // The centre is (width / 2, height / 2) in whole pixels: an odd-sized
  // picture has its middle pixel on (x, y).
  return DrawTurned(x, y, img.width / 2, img.height / 2, scale, angle, handle, transFlag, turnFlag);
}

int DrawImageRotatedAbout(int x, int y, int cx, int cy, double scale, double angle, int handle, int transFlag,
                          int turnFlag) {
  return DrawTurned(x, y, cx, cy, scale, angle, handle, transFlag, turnFlag);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transFlag) {
  ImageView img;
  if (!LookupImage(handle, &img)) return -1;
  int64_t w = int64_t(x2) - x1, h = int64_t(y2) - y1;
  Canvas c;
  if (!GetCanvas(&c)) return -1;
  if (w == 0 || h == 0) return 0;
  double fxx = double(w) / img.width, fyy = double(h) / img.height;
  double ixx = double(img.width) / double(w), iyy = double(img.height) / double(h);
  return DrawMapped(handle, transFlag, false, x1, y1, 0.0, 0.0, fxx, 0.0, 0.0, fyy, ixx, 0.0, 0.0, iyy);
}

// ---------------------------------------------------------------- shapes

int PlotPixel(int x, int y, uint32_t colour) {
  Canvas c;
  if (!GetCanvas(&c)) return -1;
  if (x < c.x1 || x >= c.x2 || y < c.y1 || y >= c.y2) return 0;
  DrawState st = CurrentState();
  FillFor(st)(c.Row(y) + x, colour & 0xFFFFFF, 1, st.paint);
  return 0;
}

int DrawLineSegment(int x1, int y1, int x2, int y2, uint32_t colour, int thickness) {
  (void)thickness;  // always one pixel wide
  Canvas c;
  if (!GetCanvas(&c)) return -1;
  if (ClipEmpty(c)) return 0;
  DrawState st = CurrentState();
  SpanFillFn fn = FillFor(st);
  colour &= 0xFFFFFF;
  int64_t ax = x1, ay = y1, bx = x2, by = y2;
  int64_t dx = bx > ax ? bx - ax : ax - bx;
  int64_t dy = by > ay ? by - ay : ay - by;
  int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  // Far-off lines: the steps are still walked one by one, so keep them sane.
  if (dx > 100000 || dy > 100000) return 0;
  if (dy == 0) {
    FillSpan(c, fn, st.paint, ay, ax < bx ? ax : bx, ax < bx ? bx : ax, colour);
    return 0;
  }
  int64_t err = dx - dy;
  for (;;) {
    if (ax >= c.x1 && ax < c.x2 && ay >= c.y1 && ay < c.y2) fn(c.Row(int(ay)) + ax, colour, 1, st.paint);
    if (ax == bx && ay == by) break;
    int64_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      ax += sx;
    }
    if (e2 < dx) {
      err += dx;
      ay += sy;
    }
  }
  return 0;
}

int DrawRect(int x1, int y1, int x2, int y2, uint32_t colour, int fill) {
  Canvas c;
  if (!GetCanvas(&c)) return -1;
  int64_t l = x1, t = y1, r = x2, b = y2;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (l == r || t == b || ClipEmpty(c)) return 0;
  DrawState st = CurrentState();
  SpanFillFn fn = FillFor(st);
  colour &= 0xFFFFFF;
  if (fill || r - l <= 2 || b - t <= 2) {
    int64_t from = t < c.y1 ? c.y1 : t, to = b > c.y2 ? c.y2 : b;
    for (int64_t y = from; y < to; ++y) FillSpan(c, fn, st.paint, y, l, r - 1, colour);
    return 0;
  }
  FillSpan(c, fn, st.paint, t, l, r - 1, colour);
  FillSpan(c, fn, st.paint, b - 1, l, r - 1, colour);
  int64_t from = t + 1 < c.y1 ? c.y1 : t + 1, to = b - 1 > c.y2 ? c.y2 : b - 1;
  for (int64_t y = from; y < to; ++y) {
    FillSpan(c, fn, st.paint, y, l, l, colour);
    FillSpan(c, fn, st.paint, y, r - 1, r - 1, colour);
  }
  return 0;
}

int DrawCircleShape(int x, int y, int radius, uint32_t colour, int fill) {
  return DrawEllipseShape(x, y, radius, radius, colour, fill);
}

int DrawEllipse(int x, int y, int radiusX, int radiusY, uint32_t colour, int fill) {
  return DrawEllipseShape(x, y, radiusX, radiusY, colour, fill);
}
