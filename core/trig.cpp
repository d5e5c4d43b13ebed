// The game's own trigonometry: the sine constants and the arc tangent.
//
// The arc tangent's error terms hold only with every product and sum
// rounded on its own: a fused multiply-add, or x87 registers wider than a
// double, would move its results by an ulp now and then, and headings (and
// so replays) with them. So this file asks for that itself, whatever the
// build's flags; its build target says so too (-ffp-contract=off), and the
// test trig_contracted checks it in a build that contracts.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#if defined(__i386__) && !defined(__SSE2_MATH__)
#error "core/trig.cpp needs double-precision SSE2 maths on 32-bit x86 (-msse2 -mfpmath=sse)"
#endif
#endif
#include "core/trig.h"

#include <bit>
#include <cstdint>

const double kSineOfDegree[180] = {
    0.0, 0.017452406302104498, 0.03489949643226648, 0.05233595769799333,
    0.06975647320464423, 0.0871557402186753, 0.10452846616578243, 0.12186934431456582,
    0.13917309988899462, 0.1564344693575539, 0.17364817266677937, 0.19080899574509624,
    0.20791169651858482, 0.2249510508164115, 0.2419218973777306, 0.25881905213951417,
    0.27563735373760395, 0.2923716936184902, 0.3090170026893479, 0.32556815378948123,
    0.34202013378349166, 0.3583679590671898, 0.37460659411213343, 0.3907311204831585,
    0.40673665372442463, 0.42261826374177747, 0.4383711402813771, 0.45399051142368685,
    0.46947156602188633, 0.48480961518803195, 0.5000000126183913, 0.5150380537549213,
    0.5299192605642203, 0.5446390484568276, 0.5591928842178098, 0.5735764340006195,
    0.587785266437776, 0.6018150057687945, 0.6156614742127549, 0.6293204057702271,
    0.6427875941288312, 0.6560590290242818, 0.6691306215180083, 0.6819983462749459,
    0.6946583715393003, 0.7071067966408575, 0.7193397882550321, 0.7313537036370974,
    0.7431448410766628, 0.7547095697664989, 0.7660444459574578, 0.7771459770451031,
    0.7880107446913527, 0.7986355135817145, 0.8090170097906934, 0.8191520368187817,
    0.8290375766539163, 0.8386705830231456, 0.84804809002692, 0.8571673052277671,
    0.8660254183549017, 0.8746197311349614, 0.8829475696855424, 0.891006511019614,
    0.8987940425060402, 0.9063077919817578, 0.9135454706805514, 0.9205048739302341,
    0.9271838371676302, 0.9335804171464573, 0.9396926188231635, 0.9455185803575653,
    0.9510565271012029, 0.9563047721379164, 0.9612616839391669, 0.9659258202900343,
    0.9702957255926664, 0.9743700687284713, 0.978147608610166, 0.9816271945598252,
    0.9848077459589151, 0.9876883374250879, 0.9902680687540267, 0.9925461541327456,
    0.9945218996327513, 0.9961946930316474, 0.9975640476297116, 0.9986295338465291,
    0.9993908271239197, 0.9998476955640354, 0.999999999999999, 0.9998476961187852,
    0.9993908282332523, 0.9986295355101066, 0.9975640498470272, 0.9961946958020256,
    0.9945218904945822, 0.9925461580065456, 0.9902680731778534, 0.9876883423975937,
    0.9848077514785853, 0.9816271778787736, 0.9781475904339476, 0.9743700758788791,
    0.9702957332825187, 0.9659258285169886, 0.9612616927007172, 0.9563047465779703,
    0.9510565000860774, 0.9455185907062396, 0.9396926296947897, 0.9335804285377239,
    0.9271838490750671, 0.9205048397714333, 0.9135454351225024, 0.906307755035292,
    0.8987940564403286, 0.8910064713304968, 0.8829475846084057, 0.8746197465453652,
    0.8660253746435105, 0.8571673215990291, 0.8480480436999007, 0.8386705678723035,
    0.8290376277591972, 0.8191520208629542, 0.8090170284743339, 0.7986354609693695,
    0.788010764261082, 0.7771460345594151, 0.7660444280763049, 0.7547096297244889,
    0.7431447825794036, 0.7313537253154444, 0.7193397275260623, 0.7071067769704656,
    0.6946584372805921, 0.6819983259300492, 0.6691306451399875, 0.6560589630454696,
    0.6427876184787104, 0.6293204767944899, 0.6156614522917649, 0.6018150787570143,
    0.5877851957112599, 0.5735764600386035, 0.5591928117410372, 0.5446390251265764,
    0.5299193380683128, 0.5150380299101248, 0.5000000401463156, 0.4848095387263436,
    0.4694715677738196, 0.45399059285379917, 0.43837111527860245, 0.42261831956021456,
    0.40673657385973994, 0.3907311497427947, 0.37460648542290864, 0.3583679330967232,
    0.3420202196630839, 0.3255680993082677, 0.3090170329201147, 0.29237161001566847,
    0.2756373556449271, 0.25881914041658916, 0.24192185592737964, 0.22495111082672528,
    0.20791161100620165, 0.19080901232021316, 0.17364829201905368, 0.15643444188190603,
    0.139173175634592, 0.121869279728557, 0.10452849777816209, 0.08715563828410712,
    0.06975646775156666, 0.05233604896389903, 0.03489945001597251, 0.017452458569748835,
};

namespace {

// A value as an unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct Pair {
  double hi, lo;
};

// a + b exactly.
Pair TwoSum(double a, double b) {
  double s = a + b;
  double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a * b exactly, by splitting both into 26-bit halves (no fused multiply).
Pair TwoProduct(double a, double b) {
  const double kSplit = 134217729.0;  // 2^27 + 1
  double ta = kSplit * a, tb = kSplit * b;
  double ah = ta - (ta - a), al = a - ah;
  double bh = tb - (tb - b), bl = b - bh;
  double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Pair Normalize(double hi, double lo) { return TwoSum(hi, lo); }

// atan(k / 16) for k = 0..16, to twice double precision.
const Pair kArcTangentOfSixteenths[17] = {
    {0.0, 0.0},  // 0/16
    {0.06241880999595735, -1.5490756308295046e-18},  // 1/16
    {0.12435499454676144, -3.1253241424539383e-18},  // 2/16
    {0.18534794999569476, 4.180692268843079e-18},  // 3/16
    {0.24497866312686414, 1.0698755618734451e-17},  // 4/16
    {0.3028848683749714, -1.1010827903001369e-17},  // 5/16
    {0.35877067027057225, -2.4623815582638635e-17},  // 6/16
    {0.4124104415973873, -1.587652227770689e-17},  // 7/16
    {0.4636476090008061, 2.2698777452961687e-17},  // 8/16
    {0.5123894603107377, -2.5462781472855804e-17},  // 9/16
    {0.5585993153435624, -5.4556305485916264e-18},  // 10/16
    {0.6022873461349642, 2.950430737228402e-17},  // 11/16
    {0.6435011087932844, 1.5834785051444286e-17},  // 12/16
    {0.6823165548747481, 6.943223671560008e-18},  // 13/16
    {0.7188299996216245, -2.1478388444456983e-17},  // 14/16
    {0.7531512809621944, -2.4256934659182068e-17},  // 15/16
    {0.7853981633974483, 3.061616997868383e-17},  // 16/16
};
const Pair kHalfPi = {1.5707963267948966, 6.123233995736766e-17};
const Pair kPi = {3.141592653589793, 1.2246467991473532e-16};

bool SignBit(double v) { return (std::bit_cast<uint64_t>(v) >> 63) != 0; }
bool IsNaN(double v) { return v != v; }
bool IsInfinite(double v) { return v - v != 0.0 && !IsNaN(v); }
double Negate(double v, bool negative) { return negative ? -v : v; }

// atan(num / den) for 0 < num <= den, both finite: a value in (0, pi/4].
Pair ArcTangentOfRatio(double num, double den) {
  // Keep the splitting products below overflow and the remainders above
  // underflow; powers of two change nothing else.
  while (den > 0x1p500) {
    num *= 0x1p-600;
    den *= 0x1p-600;
  }
  while (den < 0x1p-500) {
    num *= 0x1p600;
    den *= 0x1p600;
  }
  // t = num / den to twice double precision.
  double q = num / den;
  Pair qd = TwoProduct(q, den);
  double t2 = ((num - qd.hi) - qd.lo) / den;
  // Nearest sixteenth c, and u = (t - c) / (1 + t c), |u| <= 1/32.
  int k = static_cast<int>(q * 16.0 + 0.5);
  if (k > 16) k = 16;
  const double c = k * 0.0625;
  Pair n = TwoSum(q - c, t2);                 // q - c is exact
  Pair tc = TwoProduct(q, c);
  Pair d = TwoSum(1.0, tc.hi);
  d.lo += tc.lo + t2 * c;
  d = Normalize(d.hi, d.lo);
  double uh = n.hi / d.hi;
  Pair ud = TwoProduct(uh, d.hi);
  double ul = (((n.hi - ud.hi) - ud.lo) + n.lo - uh * d.lo) / d.hi;
  Pair u = Normalize(uh, ul);
  // atan(u) = u - u^3/3 + u^5/5 - ...; the tail after u is below 2^-11 u,
  // so double precision suffices for it.
  double s = u.hi * u.hi;
  double tail = s * (-1.0 / 3.0 +
                s * (1.0 / 5.0 +
                s * (-1.0 / 7.0 +
                s * (1.0 / 9.0 +
                s * (-1.0 / 11.0 +
                s * (1.0 / 13.0 +
                s * (-1.0 / 15.0 +
                s * (1.0 / 17.0))))))));
  double small = u.lo * (1.0 - s) + u.hi * tail;
  const Pair& base = kArcTangentOfSixteenths[k];
  Pair r = TwoSum(base.hi, u.hi);
  r.lo += base.lo + small;
  return Normalize(r.hi, r.lo);
}

// a - b for the pair constants, to twice double precision.
Pair Subtract(const Pair& a, const Pair& b) {
  Pair r = TwoSum(a.hi, -b.hi);
  r.lo += a.lo - b.lo;
  return Normalize(r.hi, r.lo);
}

}  // namespace

double ArcTangent2(double y, double x) {
  if (IsNaN(x) || IsNaN(y)) return x + y;
  const bool yNeg = SignBit(y), xNeg = SignBit(x);
  if (IsInfinite(y)) {
    const Pair& quarter = kArcTangentOfSixteenths[16];
    if (IsInfinite(x)) return Negate(xNeg ? Subtract(kPi, quarter).hi : quarter.hi, yNeg);
    return Negate(kHalfPi.hi, yNeg);
  }
  if (IsInfinite(x)) return Negate(xNeg ? kPi.hi : 0.0, yNeg);
  if (y == 0.0) return xNeg ? Negate(kPi.hi, yNeg) : y;
  if (x == 0.0) return Negate(kHalfPi.hi, yNeg);
  const double ay = yNeg ? -y : y, ax = xNeg ? -x : x;
  Pair a = ay > ax ? Subtract(kHalfPi, ArcTangentOfRatio(ax, ay)) : ArcTangentOfRatio(ay, ax);
  if (xNeg) a = Subtract(kPi, a);
  return Negate(a.hi + a.lo, yNeg);
}
