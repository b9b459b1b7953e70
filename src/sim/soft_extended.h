// The x87's 80-bit extended format in software, for machines without an x87: the same
// encoding, and every operation rounded as the x87 rounds with 64-bit precision and rounding
// to nearest, ties to even, so results equal the hardware's bit for bit. That includes
// denormals, signed zeros, infinities and which NaN comes out of an operation.
//
// The common case, two normal operands giving a normal result, is inline and short; every
// other case goes through cold functions that bring their operands into the same form.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

namespace raumwogen {

/// The two fields of an 80-bit value: sign and biased exponent (15 bits), and the 64-bit
/// mantissa with its explicit integer bit.
struct TExtendedBits {
  std::uint16_t SignExponent = 0;
  std::uint64_t Mantissa = 0;
};

/// Writes the value with these fields as glibc's printf("%La") does; returns what snprintf
/// would return.
int FormatExtendedHex(char* buffer, std::size_t size, TExtendedBits bits);

/// Reads what FormatExtendedHex writes ([-]0xH.HHHp±E, [-]inf, [-]nan); false, leaving `bits`
/// alone, for any other text or for a value the format cannot hold exactly.
bool ParseExtendedHex(const char* text, TExtendedBits& bits);

/// An 80-bit extended value computed in software exactly as the x87 computes it.
class TSoftExtended {
 public:
  /// Positive zero.
  constexpr TSoftExtended() = default;
  /// The integer, exactly.
  constexpr TSoftExtended(int value) : TSoftExtended(FromSigned(value)) {}
  /// The integer, exactly.
  constexpr TSoftExtended(long value) : TSoftExtended(FromSigned(value)) {}
  /// The integer, exactly.
  constexpr TSoftExtended(long long value) : TSoftExtended(FromSigned(value)) {}
  /// The integer, exactly.
  constexpr TSoftExtended(unsigned value) : TSoftExtended(FromMagnitude(false, value)) {}
  /// The integer, exactly.
  constexpr TSoftExtended(unsigned long value) : TSoftExtended(FromMagnitude(false, value)) {}
  /// The integer, exactly.
  constexpr TSoftExtended(unsigned long long value) : TSoftExtended(FromMagnitude(false, value)) {}
  /// The double, exactly (a signalling NaN comes back quiet, as the x87 loads it).
  constexpr TSoftExtended(double value) : TSoftExtended(FromDouble(value)) {}
  /// The float, exactly.
  constexpr TSoftExtended(float value) : TSoftExtended(FromDouble(value)) {}

  /// The value with these fields, whatever encoding they make.
  static constexpr TSoftExtended FromBits(TExtendedBits bits) {
    return TSoftExtended(bits.SignExponent, bits.Mantissa);
  }
  /// The fields of the value.
  constexpr TExtendedBits Bits() const { return TExtendedBits{SignExponent, Mantissa}; }

  /// The nearest double, halves to even, as the x87 stores it.
  explicit constexpr operator double() const {
    // Within the range of normal doubles only the mantissa needs rounding.
    const int exponent = Exponent() - Bias + DoubleBias;
    if (IsNormal() && unsigned(exponent - 1) < 0x7FEu) {
      const std::uint64_t top =
          (std::uint64_t(Negative()) << 63) | (std::uint64_t(exponent - 1) << 52);
      // The integer bit lands on the exponent's lowest bit, adding back the 1 taken off; a
      // mantissa rounding up to 2.0 carries into the exponent, and past the largest double
      // into the encoding of infinity.
      return __builtin_bit_cast(double, top + RoundShiftRight(Mantissa, 11));
    }
    return ToDoubleSpecial(*this);
  }

  /// The nearest integer, halves to even, as lrintl gives it (LONG_MIN where it does not fit).
  constexpr long RoundToLong() const {
    if (IsUnordered(*this) || Exponent() == MaxExponent) return LONG_MIN;
    const int exponent = Exponent() - Bias;
    if (exponent < -1 || Exponent() == 0) return 0;  // below one half, or denormal
    if (exponent >= 63) return LONG_MIN;
    const std::uint64_t magnitude = RoundShiftRight(Mantissa, 63 - exponent);
    if (magnitude > std::uint64_t(LONG_MAX)) return LONG_MIN;  // also right for -2^63 on LP64
    return Negative() ? -long(magnitude) : long(magnitude);
  }

  /// The value with its sign changed (NaN too), as fchs does.
  constexpr TSoftExtended operator-() const {
    return TSoftExtended(std::uint16_t(SignExponent ^ SignBit), Mantissa);
  }
  /// The value itself.
  constexpr TSoftExtended operator+() const { return *this; }

  /// The rounded sum.
  friend constexpr TSoftExtended operator+(TSoftExtended a, TSoftExtended b) {
    if (AreNormal(a, b))
      return Add(a.Negative(), a.Exponent(), a.Mantissa, b.Negative(), b.Exponent(), b.Mantissa);
    return AddSpecial(a, b, false);
  }
  /// The rounded difference.
  friend constexpr TSoftExtended operator-(TSoftExtended a, TSoftExtended b) {
    if (AreNormal(a, b))
      return Add(a.Negative(), a.Exponent(), a.Mantissa, !b.Negative(), b.Exponent(), b.Mantissa);
    return AddSpecial(a, b, true);
  }
  /// The rounded product.
  friend constexpr TSoftExtended operator*(TSoftExtended a, TSoftExtended b) {
    if (AreNormal(a, b))
      return Multiply(a.Negative() != b.Negative(), a.Exponent(), a.Mantissa, b.Exponent(),
                      b.Mantissa);
    return MultiplySpecial(a, b);
  }
  /// The rounded quotient.
  friend constexpr TSoftExtended operator/(TSoftExtended a, TSoftExtended b) {
    if (AreNormal(a, b))
      return Divide(a.Negative() != b.Negative(), a.Exponent(), a.Mantissa, b.Exponent(),
                    b.Mantissa);
    return DivideSpecial(a, b);
  }

  /// Adds `b`.
  constexpr TSoftExtended& operator+=(TSoftExtended b) { return *this = *this + b; }
  /// Subtracts `b`.
  constexpr TSoftExtended& operator-=(TSoftExtended b) { return *this = *this - b; }
  /// Multiplies by `b`.
  constexpr TSoftExtended& operator*=(TSoftExtended b) { return *this = *this * b; }
  /// Divides by `b`.
  constexpr TSoftExtended& operator/=(TSoftExtended b) { return *this = *this / b; }

  /// Equal values (+0 equals -0; NaN equals nothing).
  friend constexpr bool operator==(TSoftExtended a, TSoftExtended b) {
    return !IsUnordered(a) && !IsUnordered(b) && OrderKey(a) == OrderKey(b);
  }
  /// Not equal (true when either is NaN).
  friend constexpr bool operator!=(TSoftExtended a, TSoftExtended b) { return !(a == b); }
  /// Less (false when either is NaN).
  friend constexpr bool operator<(TSoftExtended a, TSoftExtended b) {
    return !IsUnordered(a) && !IsUnordered(b) && OrderKey(a) < OrderKey(b);
  }
  /// Greater (false when either is NaN).
  friend constexpr bool operator>(TSoftExtended a, TSoftExtended b) { return b < a; }
  /// Less or equal (false when either is NaN).
  friend constexpr bool operator<=(TSoftExtended a, TSoftExtended b) {
    return !IsUnordered(a) && !IsUnordered(b) && OrderKey(a) <= OrderKey(b);
  }
  /// Greater or equal (false when either is NaN).
  friend constexpr bool operator>=(TSoftExtended a, TSoftExtended b) { return b <= a; }

 private:
  __extension__ typedef unsigned __int128 TUint128;
  __extension__ typedef __int128 TInt128;

  static constexpr int Bias = 16383;
  static constexpr int MaxExponent = 0x7FFF;  // infinities and NaNs
  static constexpr int DoubleBias = 1023;
  static constexpr std::uint16_t SignBit = 0x8000;
  static constexpr std::uint64_t IntegerBit = 0x8000000000000000u;
  static constexpr std::uint64_t QuietBit = 0x4000000000000000u;

  constexpr TSoftExtended(std::uint16_t signExponent, std::uint64_t mantissa)
      : Mantissa(mantissa), SignExponent(signExponent) {}

  constexpr bool Negative() const { return SignExponent >> 15; }
  constexpr int Exponent() const { return SignExponent & MaxExponent; }
  constexpr bool IsZero() const { return Exponent() == 0 && Mantissa == 0; }
  constexpr bool IsInfinity() const { return Exponent() == MaxExponent && Mantissa == IntegerBit; }
  constexpr bool IsNaN() const {
    return Exponent() == MaxExponent && (Mantissa >> 63) && (Mantissa << 1) != 0;
  }
  // Exponent and integer bit disagree: unnormals, pseudo-infinities and pseudo-NaNs, which
  // the x87 refuses as invalid operands.
  constexpr bool IsUnsupported() const { return Exponent() != 0 && (Mantissa >> 63) == 0; }
  constexpr bool IsNormal() const {
    return unsigned(Exponent() - 1) < unsigned(MaxExponent - 1) && (Mantissa >> 63);
  }
  static constexpr bool AreNormal(TSoftExtended a, TSoftExtended b) {
    return a.IsNormal() && b.IsNormal();
  }

  static constexpr TSoftExtended Pack(bool negative, int exponent, std::uint64_t mantissa) {
    return TSoftExtended(std::uint16_t((unsigned(negative) << 15) | unsigned(exponent)), mantissa);
  }
  static constexpr TSoftExtended Zero(bool negative) { return Pack(negative, 0, 0); }
  static constexpr TSoftExtended Infinity(bool negative) {
    return Pack(negative, MaxExponent, IntegerBit);
  }
  // What the x87 gives for an invalid operation: the negative quiet NaN "real indefinite".
  static constexpr TSoftExtended DefaultNaN() {
    return Pack(true, MaxExponent, IntegerBit | QuietBit);
  }

  static constexpr int LeadingZeros(std::uint64_t value) { return __builtin_clzll(value); }
  static constexpr int LeadingZeros(TUint128 value) {
    const std::uint64_t high = std::uint64_t(value >> 64);
    return high != 0 ? LeadingZeros(high) : 64 + LeadingZeros(std::uint64_t(value));
  }

  // value / 2^shift (shift ≥ 0), any bit shifted out jammed into the lowest bit so that
  // rounding later still sees the result was inexact.
  static constexpr TUint128 ShiftRightJam(TUint128 value, int shift) {
    if (shift == 0) return value;
    if (shift < 128) return (value >> shift) | TUint128((value << (128 - shift)) != 0);
    return value != 0;
  }

  // value / 2^shift rounded to the nearest integer, ties to even (shift ≥ 1).
  static constexpr std::uint64_t RoundShiftRight(std::uint64_t value, int shift) {
    if (shift > 64) return 0;  // below half of one
    const std::uint64_t kept = shift == 64 ? 0 : value >> shift;
    const std::uint64_t rest = value << (64 - shift) % 64;  // the dropped bits, at the top
    // Round bit set, and either sticky bits below it or an odd kept value.
    return kept + ((rest >> 63) & ((rest << 1 | (kept & 1)) != 0));
  }

  // The exact result `significand` × 2^(exponent − Bias − 127), significand with its leading
  // one at bit 127 and any bits lost on the way already jammed into its lowest bit, rounded to
  // 64 bits. Bits 63…0 are what rounding drops: bit 63 is the round bit, the others sticky.
  static constexpr TSoftExtended Round(bool negative, int exponent, TUint128 significand) {
    if (unsigned(exponent - 1) >= unsigned(MaxExponent - 1))
      return RoundOutOfRange(negative, exponent, significand);
    std::uint64_t mantissa = std::uint64_t(significand >> 64);
    const std::uint64_t rest = std::uint64_t(significand);
    // Nearest, ties to even: up when the round bit is set and there are sticky bits (above
    // half) or the mantissa is odd (exactly half).
    mantissa += (rest >> 63) & ((rest << 1 | (mantissa & 1)) != 0);
    // 1.11…1 rounded up to 10.00…0; past the largest finite that is the encoding of infinity.
    if (mantissa == 0) {
      mantissa = IntegerBit;
      ++exponent;
    }
    return Pack(negative, exponent, mantissa);
  }

  // Round for results beyond the largest finite value, or below the smallest normal, where
  // the x87 has gradual underflow: it shifts the exact result down to exponent 1 and rounds
  // there once, leaving a denormal (exponent field 0, integer bit 0) or, rounded up, the
  // smallest normal.
  [[gnu::cold, gnu::noinline]] static constexpr TSoftExtended RoundOutOfRange(
      bool negative, int exponent, TUint128 significand) {
    if (exponent >= MaxExponent) return Infinity(negative);
    significand = ShiftRightJam(significand, 1 - exponent);
    std::uint64_t mantissa = std::uint64_t(significand >> 64);
    const std::uint64_t rest = std::uint64_t(significand);
    mantissa += (rest >> 63) & ((rest << 1 | (mantissa & 1)) != 0);
    return Pack(negative, int(mantissa >> 63), mantissa);
  }

  // a + b for nonzero finite operands with normalized mantissas (integer bit set) and
  // exponents that may lie below 1 (denormals brought into that form).
  static constexpr TSoftExtended Add(bool negativeA, int exponentA, std::uint64_t mantissaA,
                                     bool negativeB, int exponentB, std::uint64_t mantissaB) {
    // The larger magnitude first, so that a difference of magnitudes is never negative and
    // takes the sign of the larger.
    const bool swap = exponentA < exponentB || (exponentA == exponentB && mantissaA < mantissaB);
    const bool negative = swap ? negativeB : negativeA;
    const int exponent = swap ? exponentB : exponentA;
    const int shift = swap ? exponentB - exponentA : exponentA - exponentB;
    // Leading ones at bit 126: a sum carries at most into bit 127. Aligning the smaller
    // shifts out bits only when it is more than 63 places down, and then the lowest bit
    // holds them as sticky; a difference then loses at most one place of the larger, so the
    // jammed bit stays far below the round bit and rounds as the exact value would.
    const TUint128 large = TUint128(swap ? mantissaB : mantissaA) << 63;
    const TUint128 small = ShiftRightJam(TUint128(swap ? mantissaA : mantissaB) << 63, shift);
    const TUint128 sum = negativeA == negativeB ? large + small : large - small;
    if (sum == 0) return TSoftExtended();  // x − x is +0 when rounding to nearest
    const int lead = LeadingZeros(sum);
    return Round(negative, exponent + 1 - lead, sum << lead);
  }

  // a × b for nonzero finite operands with normalized mantissas.
  static constexpr TSoftExtended Multiply(bool negative, int exponentA, std::uint64_t mantissaA,
                                          int exponentB, std::uint64_t mantissaB) {
    // Two mantissas in [2^63, 2^64) make a product in [2^126, 2^128): at most one shift.
    const TUint128 product = TUint128(mantissaA) * mantissaB;
    const int lead = int(product >> 127) ^ 1;
    return Round(negative, exponentA + exponentB - Bias + 1 - lead, product << lead);
  }

  // a / b for nonzero finite operands with normalized mantissas.
  static constexpr TSoftExtended Divide(bool negative, int exponentA, std::uint64_t mantissaA,
                                        int exponentB, std::uint64_t mantissaB) {
    // The quotient of the mantissas lies in (1/2, 2); shifting the dividend by 63 or 64 gives
    // an integer quotient of exactly 64 bits.
    const int below = mantissaA < mantissaB;
    const TUint128 dividend = TUint128(mantissaA) << (63 + below);
    const std::uint64_t quotient = std::uint64_t(dividend / mantissaB);
    const std::uint64_t remainder = std::uint64_t(dividend - TUint128(quotient) * mantissaB);
    // Rounding needs only whether the remainder is zero, below or above half the divisor; it
    // is never exactly half, as 2 × dividend = (2 × quotient + 1) × divisor would make the
    // odd factor, above 2^64, divide the dividend's odd part, below 2^64. Bits below the
    // quotient that say the same: the round bit when above half, a sticky bit when inexact.
    const std::uint64_t rest =
        std::uint64_t(remainder > mantissaB - remainder) << 63 | std::uint64_t(remainder != 0);
    return Round(negative, exponentA - exponentB + Bias - below, TUint128(quotient) << 64 | rest);
  }

  // The fields of a nonzero finite value with the mantissa normalized: denormals (and the
  // pseudo-denormals the x87 reads as exponent 1) get an exponent below 1.
  struct TUnpacked {
    bool Negative = false;
    int Exponent = 0;
    std::uint64_t Mantissa = 0;
  };
  static constexpr TUnpacked Unpack(TSoftExtended value) {
    if (value.Exponent() != 0) return TUnpacked{value.Negative(), value.Exponent(), value.Mantissa};
    const int lead = LeadingZeros(value.Mantissa);
    return TUnpacked{value.Negative(), 1 - lead, value.Mantissa << lead};
  }
  // A nonzero finite value as the x87 stores it after loading it (pseudo-denormals become
  // normal).
  static constexpr TSoftExtended Canonical(TSoftExtended value) {
    const TUnpacked x = Unpack(value);
    return Round(x.Negative, x.Exponent, TUint128(x.Mantissa) << 64);
  }

  static constexpr TSoftExtended Quiet(TSoftExtended nan) {
    return TSoftExtended(nan.SignExponent, nan.Mantissa | QuietBit);
  }
  // A NaN operand comes back quiet; of two, the x87 keeps the one with the larger mantissa,
  // and when they differ only in sign, the positive one.
  static constexpr TSoftExtended PropagateNaN(TSoftExtended a, TSoftExtended b) {
    if (!b.IsNaN() || (a.IsNaN() && a.Mantissa > b.Mantissa)) return Quiet(a);
    if (!a.IsNaN() || b.Mantissa > a.Mantissa) return Quiet(b);
    return Quiet(Pack(a.Negative() && b.Negative(), MaxExponent, a.Mantissa));
  }

  [[gnu::cold, gnu::noinline]] static constexpr TSoftExtended AddSpecial(TSoftExtended a,
                                                                         TSoftExtended b,
                                                                         bool subtract) {
    if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);  // b's sign is not flipped
    if (subtract) b = -b;
    if (a.IsInfinity()) return b.IsInfinity() && a.Negative() != b.Negative() ? DefaultNaN() : a;
    if (b.IsInfinity()) return b;
    if (a.IsZero() && b.IsZero()) return Zero(a.Negative() && b.Negative());
    if (a.IsZero()) return Canonical(b);
    if (b.IsZero()) return Canonical(a);
    const TUnpacked x = Unpack(a), y = Unpack(b);
    return Add(x.Negative, x.Exponent, x.Mantissa, y.Negative, y.Exponent, y.Mantissa);
  }

  [[gnu::cold, gnu::noinline]] static constexpr TSoftExtended MultiplySpecial(TSoftExtended a,
                                                                              TSoftExtended b) {
    if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool negative = a.Negative() != b.Negative();
    if (a.IsInfinity() || b.IsInfinity())
      return a.IsZero() || b.IsZero() ? DefaultNaN() : Infinity(negative);
    if (a.IsZero() || b.IsZero()) return Zero(negative);
    const TUnpacked x = Unpack(a), y = Unpack(b);
    return Multiply(negative, x.Exponent, x.Mantissa, y.Exponent, y.Mantissa);
  }

  [[gnu::cold, gnu::noinline]] static constexpr TSoftExtended DivideSpecial(TSoftExtended a,
                                                                            TSoftExtended b) {
    if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool negative = a.Negative() != b.Negative();
    if (a.IsInfinity()) return b.IsInfinity() ? DefaultNaN() : Infinity(negative);
    if (b.IsInfinity()) return Zero(negative);
    if (b.IsZero()) return a.IsZero() ? DefaultNaN() : Infinity(negative);
    if (a.IsZero()) return Zero(negative);
    const TUnpacked x = Unpack(a), y = Unpack(b);
    return Divide(negative, x.Exponent, x.Mantissa, y.Exponent, y.Mantissa);
  }

  // NaNs, and the encodings the x87 refuses, compare unordered with everything.
  static constexpr bool IsUnordered(TSoftExtended value) {
    return value.IsUnsupported() || value.IsNaN();
  }
  // For ordered values, a number that orders as the values do: the magnitude's fields read
  // as one integer order as the magnitudes (denormals below normals, infinity on top), once
  // a pseudo-denormal is read with the exponent 1 it stands for; ±0 both give 0.
  static constexpr TInt128 OrderKey(TSoftExtended value) {
    const int exponent = value.Exponent() | int(value.Exponent() == 0 && (value.Mantissa >> 63));
    const TInt128 magnitude = TInt128(TUint128(unsigned(exponent)) << 64 | value.Mantissa);
    return value.Negative() ? -magnitude : magnitude;
  }

  template <typename TInteger>
  static constexpr TSoftExtended FromSigned(TInteger value) {
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    const unsigned long long bits = static_cast<unsigned long long>(value);
    return FromMagnitude(value < 0, value < 0 ? 0 - bits : bits);
  }
  static constexpr TSoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return TSoftExtended();
    const int lead = LeadingZeros(magnitude);
    return Pack(negative, Bias + 63 - lead, magnitude << lead);
  }

  static constexpr TSoftExtended FromDouble(double value) {
    const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, value);
    const bool negative = bits >> 63;
    const int exponent = int(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
    if (unsigned(exponent - 1) < 0x7FEu)
      return Pack(negative, exponent - DoubleBias + Bias, IntegerBit | fraction << 11);
    if (exponent == 0x7FF) {
      if (fraction == 0) return Infinity(negative);
      return Pack(negative, MaxExponent, IntegerBit | QuietBit | fraction << 11);
    }
    if (fraction == 0) return Zero(negative);
    // A denormal double, fraction × 2^-1074: normal here.
    const int lead = LeadingZeros(fraction);
    return Pack(negative, Bias + 63 - 1074 - lead, fraction << lead);
  }

  [[gnu::cold, gnu::noinline]] static constexpr double ToDoubleSpecial(TSoftExtended value) {
    const std::uint64_t sign = std::uint64_t(value.Negative()) << 63;
    std::uint64_t bits = sign;
    if (value.IsUnsupported()) {
      bits = 0xFFF8000000000000u;  // the double's own default NaN
    } else if (value.IsNaN()) {
      // Quiet, keeping the top of the payload.
      bits |= 0x7FF8000000000000u | (value.Mantissa << 1 >> 12);
    } else if (value.Exponent() == MaxExponent) {
      bits |= 0x7FF0000000000000u;
    } else if (!value.IsZero()) {
      const TUnpacked x = Unpack(value);
      const int exponent = x.Exponent - Bias + DoubleBias;
      if (exponent >= 0x7FF) {
        bits |= 0x7FF0000000000000u;
      } else if (exponent >= 1) {
        bits |= (std::uint64_t(exponent - 1) << 52) + RoundShiftRight(x.Mantissa, 11);
      } else {
        // A denormal double has its lowest bit at 2^-1074: drop 11 bits, and one more for
        // each step below the smallest normal. Rounding up to 2^52 gives the smallest normal.
        bits |= RoundShiftRight(x.Mantissa, 11 + 1 - exponent);
      }
    }
    return __builtin_bit_cast(double, bits);
  }

  std::uint64_t Mantissa = 0;
  std::uint16_t SignExponent = 0;
};

/// The nearest integer, halves to even, as lrintl gives it (LONG_MIN where it does not fit).
constexpr long RoundToLong(TSoftExtended value) {
  return value.RoundToLong();
}

/// The value rounded to the nearest double (halves to even).
constexpr double ToDouble(TSoftExtended value) {
  return double(value);
}

/// Writes the value as glibc's printf("%La") writes a long double; returns what snprintf
/// returns.
inline int FormatHex(char* buffer, std::size_t size, TSoftExtended value) {
  return FormatExtendedHex(buffer, size, value.Bits());
}

/// Reads back exactly what FormatHex writes; false, leaving `value` alone, otherwise.
inline bool ParseHex(const char* text, TSoftExtended& value) {
  TExtendedBits bits;
  if (!ParseExtendedHex(text, bits)) return false;
  value = TSoftExtended::FromBits(bits);
  return true;
}

}  // namespace raumwogen
