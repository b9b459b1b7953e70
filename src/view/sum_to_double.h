// double(a + b·c) with a, b and c extended, the product and the sum each rounded to
// extended and the sum then to double, found with double arithmetic wherever that proves
// the same double. For builds whose extended type is software, where an extended
// operation costs many times a double one.
#pragma once

#include <cmath>
#include <cstdint>

#include "sim/extended.h"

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
  const double magnitude = std::fabs(value);
  if (value != 0 && !(magnitude >= 0x1p-400 && magnitude < 0x1p400)) return false;
  parts.High = value;
  parts.Low = 0;
  SplitHigh(parts);
  return true;
}

/// double(a + b·c) as the extended formula rounds it, into `result`, when the doubles prove
/// it; false otherwise. The parts must come from SplitValue or SplitDouble (|values| below
/// 2^400).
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
inline bool TrySumToDouble(const TSplitValue& a, const TSplitValue& b, const TSplitValue& c,
                           double& result) {
  const double P = b.High * c.High;
  const double e =
      ((b.Upper * c.Upper - P) + b.Upper * c.Lower + b.Lower * c.Upper) + b.Lower * c.Lower;
  const double t = b.High * c.Low + b.Low * c.High;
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

}  // namespace raumwogen
