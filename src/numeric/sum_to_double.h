// double(a + b·c) with a, b and c extended, the product and the sum each rounded to
// extended and the sum then to double, found with double arithmetic wherever that proves
// the same double. For builds whose extended type is software, where an extended
// operation costs many times a double one.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric/extended.h"
#include "numeric/extended_pairs.h"

namespace raumwogen {

/// double(a + b·c) as the extended formula rounds it, into `result`, when the doubles prove
/// it; false otherwise. The parts must come from SplitValue or SplitDouble (|values| below
/// 2^400); with `CIsDouble`, c's from SplitDouble (its Low 0).
//
// The product b·c is P + e exactly (Dekker's product of the two Highs, exact as no part
// or product of parts comes near the doubles' underflow) plus the cross terms t, and
// a + b·c = S + rest with S + s = a.High + P exactly (Knuth's sum). rest's own rounding
// errors, and the neglected b.Low·c.Low, stay below 2^-100·(|P| + |S|). y and d split
// S + rest exactly (|S| ≥ |rest|), y the double nearest to it. The formula's extended
// product and sum each move its value by at most 2^-64 of themselves, in all below
// 2^-63·(|P| + |S|) as |rest| ≤ |S|. `bound` takes 8 times that. When the gap from y to the
// midpoint between it and its neighbour on d's side is larger than |d| + bound, the
// formula's extended sum lies strictly between y's two midpoints and rounds to y. Ties,
// zeros, tiny results and cancellation fail the tests, and the caller computes the formula.
// With c.Low = 0 the term b.High·c.Low is a zero, and leaving it out of t can change no more
// than the sign of a zero: of t, of the sums after it where all else is zero, and at last of
// rest and d, whose sign y = S + rest does not see unless S = 0, which fails anyway.
template <bool CIsDouble = false>
[[gnu::always_inline]] inline bool TrySumToDouble(const TSplitValue& a, const TSplitValue& b,
                                                  const TSplitValue& c, double& result) {
  const double P = b.High * c.High;
  const double e =
      ((b.Upper * c.Upper - P) + b.Upper * c.Lower + b.Lower * c.Upper) + b.Lower * c.Lower;
  const double t = CIsDouble ? b.Low * c.High : b.High * c.Low + b.Low * c.High;
  const double S = a.High + P;
  const double v = S - a.High;
  const double s = (a.High - (S - v)) + (P - v);
  const double rest = s + ((a.Low + e) + t);
  const double y = S + rest;
  const double d = rest - (y - S);
  const double bound = (std::fabs(P) + std::fabs(S)) * 0x1p-60;
  // Half y's ulp, from its exponent field; a quarter for a power of two, whose neighbour
  // towards 0 lies half as far.
  const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, y) & 0x7FFFFFFFFFFFFFFFu;
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
  if (!(std::fabs(S) >= std::fabs(rest)) || bits < (std::uint64_t(55) << 52)) return false;
  const double gap =
      __builtin_bit_cast(double, (bits - fraction) - (std::uint64_t(53 + (fraction == 0)) << 52));
  if (!(std::fabs(d) + bound < gap)) return false;
  result = y;
  return true;
}

/// a·x rounded to extended, as the exact sum high + rest of two doubles, and the exponent field
/// of high in place, when the doubles prove it; false otherwise. The parts must come from
/// SplitValue (a) and SplitDouble (x, a double: Low 0).
//
// With P the double a.High·x, u = 2^(k − 63) the extended unit of P's binade [2^k, 2^(k+1)):
// a·x = P + e + f + g exactly, e the error of P (Dekker), f + g = a.Low·x as two exact
// products (a.Low has at most 11 bits, x's halves at most 27). |e| ≤ 2^10·u, and
// |a.Low| ≤ 2^-53·|a.High| gives |f + g| < 2^11·u (1 + 2^-25). With P at least two of its ulps
// (2^11·u) inside its binade, a·x lies in the same binade, so its extended grid is u: the
// formula's product is P plus e + f + g rounded to a multiple of u, ties to even (P's part
// is a multiple of 2^11·u, so the parity is the rest's). t, the double sum of e, f and g, is
// below 2^12·u, so each of its two roundings is at most 2^-41·u. Adding and taking away
// 1.5·2^52·u rounds t to u's multiples, ties to even, exactly. When t lies more than 2^-36·u
// (16 times the error) inside the half unit around that multiple, so does e + f + g.
[[gnu::always_inline]] inline bool TryRoundedProduct(const TSplitValue& a, const TSplitValue& x,
                                                     double& high, double& rest,
                                                     std::uint64_t& exponentField) {
  const double P = a.High * x.High;
  const std::uint64_t magnitude = __builtin_bit_cast(std::uint64_t, P) & ~DoubleSign;
  const std::uint64_t fraction = magnitude & DoubleFraction;
  // P within two ulps of a power of two gives way, and so does 0, whose fraction is 0. Split
  // parts are 0 or 2^-400 up to below 2^400, so no other product is tiny, infinite or NaN.
  if (((fraction + 2) & DoubleFraction) < 4) return false;
  const double e =
      ((a.Upper * x.Upper - P) + a.Upper * x.Lower + a.Lower * x.Upper) + a.Lower * x.Lower;
  const double t = (e + a.Low * x.Upper) + a.Low * x.Lower;
  const std::uint64_t exponent = magnitude - fraction;  // P's exponent field in place
  const double unit = __builtin_bit_cast(double, exponent - (std::uint64_t(63) << 52));
  const double shifter = RoundingShifter(exponent);
  const double rounded = (t + shifter) - shifter;
  if (!(std::fabs(t - rounded) < unit * (0.5 - 0x1p-36))) return false;
  high = P;
  rest = rounded;
  exponentField = exponent;
  return true;
}

/// The extended a·x − b·y, each product and the difference rounded to extended, for doubles
/// x and y (Low 0): into `result` when the doubles prove it; false otherwise. The parts must
/// come from SplitValue or SplitDouble.
//
// The products come from TryRoundedProduct as P + p and Q + q, with p and q multiples of
// their units up to 2^12 of them, 2^-863 at least (|P|, |Q| ≥ 2^-800). P − Q = s + σ
// exactly (Knuth's sum), |σ| ≤ 2^12 of the larger unit. With the two products' exponents at
// most 38 apart, σ + (p − q) is a multiple of the smaller unit below 2^14 of the larger, at
// most 52 bits: both sums are exact. So is h + l = s + rest (Knuth's sum again), h the
// double nearest to the difference. For h not a power of two the difference lies in h's
// binade, whose extended unit u is 2^-11 of h's ulp, and |l| ≤ 2^10·u: rounding l to u's
// multiples (ties to even, as above) is the formula's rounding, and the count of units in
// the shifted sum's fraction completes the mantissa.
[[gnu::always_inline]] inline bool TryDifferenceOfProducts(const TSplitValue& a,
                                                           const TSplitValue& x,
                                                           const TSplitValue& b,
                                                           const TSplitValue& y,
                                                           TExtendedBits& result) {
  double P, p, Q, q;
  std::uint64_t exponentP, exponentQ;
  if (!TryRoundedProduct(a, x, P, p, exponentP) || !TryRoundedProduct(b, y, Q, q, exponentQ))
    return false;
  // The exponents at most 38 apart, in one unsigned test of the fields' difference.
  if (exponentP - exponentQ + (std::uint64_t(38) << 52) > (std::uint64_t(76) << 52)) return false;
  const double s = P - Q;
  const double v = s - P;
  const double sigma = (P - (s - v)) + (-Q - v);
  const double rest = sigma + (p - q);
  const double h = s + rest;
  const double w = h - s;
  const double l = (s - (h - w)) + (rest - w);
  const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, h);
  const std::uint64_t magnitude = bits & ~DoubleSign, fraction = bits & DoubleFraction;
  // A difference of 0 or a power of two gives way. Any other is a multiple of the smaller
  // unit, so 2^-863 at least: its own unit stays a normal double.
  if (fraction == 0) return false;
  result = ExtendedOfRounding(h, l + RoundingShifter(magnitude - fraction));
  return true;
}

}  // namespace raumwogen
