// Extended values as exact sums of two doubles, and extended operations rounded with double
// arithmetic on them: for builds whose Extended is software, where one extended operation
// costs many double ones. Each operation here either proves that its result has the bits of
// the extended operation, or returns false; the caller then computes with Extended.
//
// The operations take operands of magnitude 0 or from 2^-930 to 2^900, or NaN, and give
// results there: the parts of their products then stay clear of underflow, and the units
// of their roundings are normal doubles. Where the operands come from PairOf (2^-400 up
// to 2^400) a chain of a dozen operations stays there: a sum that is not 0 is a multiple
// of 2^-64 of its smaller operand, a product with 10, 40 or a number near 2^-6.4 moves by
// less than 2^8.
//
// Notation: for a normal double h, e(h) is its exponent (2^e(h) ≤ |h| < 2^(e(h)+1)) and
// ulp(h) = 2^(e(h) − 52). An extended value in that binade has the unit u = ulp(h)·2^-11.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric/extended.h"
#include "numeric/lanes.h"

namespace raumwogen {

/// A value as the exact sum High + Low of two doubles, High the nearest double to it, and
/// High once more as the exact sum Upper + Lower of two 26-bit halves.
struct TSplitValue {
  double High = 0, Low = 0;
  double Upper = 0, Lower = 0;
};

// Veltkamp's split: (2^27 + 1)·High rounded, less itself less High, keeps High's top 26
// bits; the rest is exact.
inline void SplitHigh(TSplitValue& parts) {
  const double scaled = parts.High * 134217729.0;
  parts.Upper = scaled - (scaled - parts.High);
  parts.Lower = parts.High - parts.Upper;
}

/// The parts of `value`; false for nonzero magnitudes below 2^-400 or from 2^400 on, and
/// for infinities and NaNs, whose products the doubles could not hold exactly.
inline bool SplitValue(Extended value, TSplitValue& parts) {
  if (!SplitToDoubles(value, parts.High, parts.Low)) return false;
  SplitHigh(parts);
  return true;
}

/// The parts of a double (Low 0), with the same limits as SplitValue.
inline bool SplitDouble(double value, TSplitValue& parts) {
  // The biased exponent from 1023 − 400 up to 1023 + 399, in one unsigned test of the bits
  // without the sign (NaNs and infinities lie above).
  const std::uint64_t magnitude = __builtin_bit_cast(std::uint64_t, value) & ~DoubleSign;
  if ((magnitude - (std::uint64_t(1023 - 400) << 52) >= (std::uint64_t(800) << 52)) &
      (magnitude != 0))
    return false;
  parts.High = value;
  parts.Low = 0;
  SplitHigh(parts);
  return true;
}

/// An extended value v as High + Low exactly, or one in each lane. Low is a multiple of
/// 2^(e(High) − 64) and at most 3·ulp(High): at most 13 significant bits. Where it comes
/// from an extended value (PairOf) or a sum (SumRounded), |Low| ≤ ulp(High)/2.
template <class D>
struct TPairOf {
  D High = D(), Low = D();
};
using TPair = TPairOf<double>;

/// The pair of `value`: High the nearest double. Values beyond what SplitToDoubles takes
/// are NaN in both parts, which every sum below refuses (and the other operations hand on).
inline TPair PairOf(Extended value) {
  TPair pair;
  if (!SplitToDoubles(value, pair.High, pair.Low)) pair.High = pair.Low = NAN;
  return pair;
}

/// PairOf for the extended values with these fields, one in each lane: NaN in both parts
/// where PairOf gives NaN.
//
// A normal value m·2^(E − 16383 − 63) with E from 16383 − 400 to 16383 + 399: High is m
// rounded to its top 53 bits, ties to even, put on an exponent field one below the top
// bit's, so that a rounding up to 2^53 carries into it. The rest, m less that rounding in
// units of m's lowest bit, lies within ±2^10 (its difference modulo 2^64 is right where the
// rounding carried): exact as a double through 1.5·2^52, which holds every integer below
// 2^51 exactly, and times its unit 2^(E − 16383 − 63) still exact. A zero gives its signed
// zero and +0, as the extended difference value − High does.
template <class B>
TPairOf<decltype(LaneDouble(B()))> PairsOfFields(B signExponent, B mantissa) {
  using D = decltype(LaneDouble(B()));
  constexpr int Bias = 16383, DoubleBias = 1023;
  const B exponent = signExponent & 0x7FFF, sign = (signExponent >> 15) << 63;
  TLaneTest<D> normal = LanesWithin(exponent, Bias - 400, 800);
  normal &= SignedLanes(mantissa) < 0;
  const TLaneTest<D> zero = (exponent | mantissa) == 0;
  const B kept = mantissa >> 11;
  const B sticky = Choose((mantissa & 0x3FF) != 0, B() + 1, B());
  const B rounded = kept + (((mantissa >> 10) & 1) & (sticky | (kept & 1)));
  const B negative = 0 - (signExponent >> 15);
  const B rest = ((mantissa - (rounded << 11)) ^ negative) - negative;
  const D restValue = LaneDouble(LaneBits(D() + 0x1.8p52) + rest) - 0x1.8p52;
  const D unit = LaneDouble((exponent + (DoubleBias - 63 - Bias)) << 52);
  const B notANumber = B() + LaneBits(double(NAN));
  return {LaneDouble(Choose(normal, sign + ((exponent + (DoubleBias - 1 - Bias)) << 52) + rounded,
                            Choose(zero, sign, notANumber))),
          LaneDouble(Choose(normal, LaneBits(restValue * unit), Choose(zero, B(), notANumber)))};
}

/// −x, exactly.
template <class D>
TPairOf<D> operator-(TPairOf<D> x) {
  return {-x.High, -x.Low};
}

/// 2^k·x for a power of two, exactly (no value here comes near the ends of the range).
template <class D>
TPairOf<D> ScaledPair(TPairOf<D> x, double powerOfTwo) {
  return {x.High * powerOfTwo, x.Low * powerOfTwo};
}

/// A sum rounded to extended: the pair, and in Shifted its Low plus 1.5·2^52·u of High's
/// binade, whose fraction counts the Low's units.
template <class D>
struct TRoundedSumOf {
  TPairOf<D> Pair;
  D Shifted = D();
};
using TRoundedSum = TRoundedSumOf<double>;

/// The exponent field of a nonzero finite double, in place.
template <class D>
auto ExponentField(D value) {
  return LaneBits(value) & 0x7FF0000000000000u;
}

/// 1.5·2^52·u for the binade whose exponent field (in place) is `exponent`, u its extended
/// unit: u is this double's ulp, so adding it to a value far below 2^51·u and taking it away
/// rounds that value to u's multiples, ties to even.
template <class B>
auto RoundingShifter(B exponent) {
  return LaneDouble((exponent - (std::uint64_t(11) << 52)) | (std::uint64_t(1) << 51));
}

/// The extended value base + r, for a normal double `base` that is not a power of two and r
/// a multiple of the unit u of its binade with |r| ≤ ulp(base)/2, given as `shifted`: the
/// double sum of RoundingShifter(ExponentField(base)) and r, or a value that this sum rounds
/// to r. Shifted lies in [2^52·u, 2^53·u), its fraction 2^51 plus r's units. The fields are
/// those of a normal value: base's fraction is at least 1 and at most 2^52 − 1, 2^11 units
/// each, so adding at most 2^10 units keeps the mantissa from 2^63 up to below 2^64.
inline TExtendedBits ExtendedOfRounding(double base, double shifted) {
  const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, base);
  const std::uint64_t magnitude = bits & ~DoubleSign, fraction = bits & DoubleFraction;
  const std::int64_t units =
      std::int64_t(__builtin_bit_cast(std::uint64_t, shifted) & DoubleFraction) -
      (std::int64_t(1) << 51);
  TExtendedBits value;
  value.Mantissa = ((fraction | (std::uint64_t(1) << 52)) << 11) +
                   std::uint64_t(bits & DoubleSign ? -units : units);
  value.SignExponent = std::uint16_t((bits >> 48 & 0x8000) | ((magnitude >> 52) - 1023 + 16383));
  return value;
}

namespace pairs_detail {
// Whether a double's fraction keeps 3 ulps from either end of its binade.
template <class D>
TLaneTest<D> InsideBinade(D value) {
  const auto fraction = LaneBits(value) & DoubleFraction;
  return LanesAtLeast((fraction + 3) & DoubleFraction, 6);
}
}  // namespace pairs_detail

/// x + y rounded to extended, into `sum`; false where that is not proven (`sum` is then
/// of no use). The operations compute without branches: the caller's passes run them over
/// many nodes in a row.
//
// Knuth's sum gives x.High + y.High = S + e exactly, e a multiple of the smaller ulp of the
// two Highs and |e| ≤ ulp(S)/2. With m and M the smaller and larger of their exponents,
// e, x.Low and y.Low are multiples of 2^(m − 64); |S| < 2^(M+2) bounds |e| by 2^(M − 52),
// the Lows are at most 3·2^(M − 52). So T = e + (x.Low + y.Low) and its partial sum stay
// below 7·2^(M − 52), 2^(M − m + 14.81) multiples of 2^(m − 64): for M − m ≤ 38 under 2^53,
// so T is exact. M − m ≤ 38 holds where either High is at least 2^-38 of the other.
// Knuth's fast sum then makes S + T = h + rest exactly, h the double nearest to it and
// |rest| ≤ ulp(h)/2: it is exact for |S| ≥ |T|, and so it is where S + T is a double. The
// first holds unless the Highs cancel (opposite signs, within a factor 2 of each other);
// then S is exact, a multiple of 2^(m − 52), and for |S| < 16·2^(m − 52) S + T stays below
// 2^17 multiples of 2^(m − 64), a double, while above it |T| < |S|. For h not a power of
// two the sum lies in h's binade, below its top by ulp(h)/2 at least, so its unit is u; h
// is a multiple of 2^11·u, an even number of units, and rounding rest to u's multiples,
// ties to even, rounds the sum.
template <class D>
[[gnu::always_inline]] inline TLaneTest<D> SumRounded(TPairOf<D> x, TPairOf<D> y,
                                                      TRoundedSumOf<D>& sum) {
  const D S = x.High + y.High;
  const D v = S - x.High;
  const D e = (x.High - (S - v)) + (y.High - v);
  const D T = e + (x.Low + y.Low);
  const D h = S + T;
  const D rest = T - (h - S);
  const D shifter = RoundingShifter(ExponentField(h));
  const D shifted = rest + shifter;
  const D X = LaneAbs(x.High), Y = LaneAbs(y.High);
  sum.Pair = {h, shifted - shifter};
  sum.Shifted = shifted;
  return (X * 0x1p-38 <= Y) & (Y * 0x1p-38 <= X) & ((LaneBits(h) << 12) != 0);
}

/// A multiplier as big + small, powers of two with big > small and big/small at most 2^20,
/// as TimesTwoPowers takes it; {0, 0} for a value that is no such sum.
struct TTwoPowers {
  double Big = 0, Small = 0;
};
constexpr bool IsPowerOfTwo(int value) {
  return value > 0 && (value & (value - 1)) == 0;
}
constexpr TTwoPowers TwoPowersOf(int value) {
  int big = 1;
  while (big <= value / 2)
    big *= 2;
  const int small = value - big;
  if (!IsPowerOfTwo(small) || big / small > (1 << 20)) return {};
  return {double(big), double(small)};
}

/// (big + small)·x rounded to extended, into `product`, for powers of two big ≥ small with
/// big/small at most 2^20 (10 = 8 + 2 and 40 = 32 + 8), and |x.Low| ≤ ulp(x.High)/2; false
/// where that is not proven.
//
// big·x.High and small·x.High are exact; Knuth's fast sum (the first is the larger) makes
// them S + e exactly, |e| ≤ ulp(S)/2, e a multiple of small·ulp(x.High). (big + small)·x.Low
// has at most 13 bits and is exact, a multiple of small·2^(e(x.High) − 64), and at most
// 2·big·2^(e(x.High) − 53) ≤ ulp(S) as |S| ≥ big·2^e(x.High). So |T| ≤ 1.5·ulp(S), and T
// spans at most 2^20·2^14 multiples of small·2^(e(x.High) − 64): exact. With S's fraction
// 3 ulps or more from either end of its binade, S + T lies inside it, its unit is u, and
// S + T rounds as S plus T rounded to u's multiples (S is an even number of units).
template <class D>
[[gnu::always_inline]] inline TLaneTest<D> TimesTwoPowers(TPairOf<D> x, double big, double small,
                                                          TPairOf<D>& product) {
  const D a = x.High * big, b = x.High * small;
  const D S = a + b;
  const D T = (b - (S - a)) + x.Low * (big + small);
  const D shifter = RoundingShifter(ExponentField(S));
  product = {S, (T + shifter) - shifter};
  return pairs_detail::InsideBinade(S);
}

/// x·t rounded to extended, into `product`, for |x.Low| ≤ ulp(x.High)/2; false where that
/// is not proven.
//
// P = x.High·t.High; Dekker's product (x.High split here, t's halves given) gives its error
// e exactly, |e| ≤ ulp(P)/2. The other terms of x·t are x.High·t.Low and x.Low·t.High,
// each as two exact products of a half (26 or 27 bits) and a Low (11 bits), and
// x.Low·t.Low (22 bits): six exact doubles. Each cross term is at most 2^-53·|x.High·t.High|
// < ulp(P)·(1 + 2^-52), so their exact sum t is below 2.51·ulp(P) = 2^12.33·u, and P + t
// lies in P's binade when P's fraction keeps 3 ulps from either end, with P's unit u. The
// five double additions that form t each err by at most 2^-53 of a partial sum below
// 2^13·u: 5·2^-40·u in all. Rounding t to u's multiples gives the product when t lies more
// than 2^-36·u inside the half unit around the multiple (three times that error); ties and
// all that comes closer give way.
template <class D>
[[gnu::always_inline]] inline TLaneTest<D> ProductRounded(TPairOf<D> x, const TSplitValue& t,
                                                          TPairOf<D>& product) {
  const D P = x.High * t.High;
  const D scaled = x.High * 134217729.0;
  const D upper = scaled - (scaled - x.High), lower = x.High - upper;
  const D e = ((upper * t.Upper - P) + upper * t.Lower + lower * t.Upper) + lower * t.Lower;
  const D cross =
      e + ((upper * t.Low + lower * t.Low) + (x.Low * t.Upper + x.Low * t.Lower)) + x.Low * t.Low;
  const auto exponent = ExponentField(P);
  const D unit = LaneDouble(exponent - (std::uint64_t(63) << 52));
  const D shifter = RoundingShifter(exponent);
  const D r = (cross + shifter) - shifter;
  product = {P, r};
  const TLaneTest<D> inside = pairs_detail::InsideBinade(P);
  return (LaneAbs(cross - r) < unit * (0.5 - 0x1p-36)) & inside;
}

/// The extended value of a sum from SumRounded.
inline TExtendedBits BitsOf(const TRoundedSum& sum) {
  return ExtendedOfRounding(sum.Pair.High, sum.Shifted);
}

}  // namespace raumwogen
