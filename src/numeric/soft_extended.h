// The x87's 80-bit extended format in software, for machines without an x87: the same
// encoding, and every operation rounded as the x87 rounds with 64-bit precision and rounding
// to nearest, ties to even, so results equal the hardware's bit for bit. That includes
// denormals, signed zeros, infinities and which NaN comes out of an operation.
//
// The common case, two normal operands giving a normal result, is inline and short, and so
// are zero operands; every other case goes through cold functions that bring their operands
// into the same form. Each value carries its class (normal, zero, or anything else) beside
// its encoding, so that an operation tells the common case with one test, and a result
// handed on from the common path is known to be normal without any.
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

/// Writes the value with these fields as glibc's %La does; returns what snprintf would.
int FormatExtendedHex(char* buffer, std::size_t size, TExtendedBits bits);

/// Writes the value with these fields as glibc's %.21Lg does: the exact value rounded to
/// 21 significant digits (enough to read every value back), halves to even; returns what
/// snprintf would.
int FormatExtendedDecimal(char* buffer, std::size_t size, TExtendedBits bits);

// Texts are [-]0xH.HHHp±E, [-]inf and [-]nan; other texts, and values the format cannot hold
// exactly, give false and leave `bits` alone.
/// Reads exactly what FormatExtendedHex writes; false for any other text.
bool ParseExtendedHex(const char* text, TExtendedBits& bits);

/// An 80-bit extended value computed in software exactly as the x87 computes it. It takes
/// 12 bytes, aligned to 4 (a net of them then fills a quarter fewer cache lines than with
/// 16), and its zero bytes are +0.
class __attribute__((packed, aligned(4))) TSoftExtended {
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
  /// The value with these fields, known to make a normal value: not classified again.
  static constexpr TSoftExtended FromNormalBits(TExtendedBits bits) {
    return TSoftExtended(bits.SignExponent, bits.Mantissa, KindNormal);
  }
  /// The fields of the value.
  constexpr TExtendedBits Bits() const { return TExtendedBits{SignExponent(), Mantissa}; }

  /// The nearest double, halves to even, as the x87 stores it.
  explicit constexpr operator double() const {
    // Within the range of normal doubles only the mantissa needs rounding.
    // Normal, with a biased exponent that a normal double has too (Bias − 1022 up to
    // Bias + 1023), in one unsigned test of the class and the exponent together.
    const std::uint64_t classAndExponent = Upper & ~std::uint64_t(SignBit);
    if (classAndExponent - ((std::uint64_t(KindNormal) << 16) + Bias - 1022) < 2046) {
      // A mantissa rounding up to 2.0 carries into the exponent, and past the largest double
      // into the encoding of infinity.
      return __builtin_bit_cast(double, DoubleSignExponent() + RoundShiftRight(Mantissa, 11));
    }
    return ToDoubleSpecial(SignExponent(), Mantissa);
  }

  /// For 0 and magnitudes from 2^-400 up to below 2^400: the nearest double (halves to
  /// even) as `high` and the exact rest as `low`, so that the value is high + low; false
  /// for every other value, leaving both alone.
  constexpr bool SplitToDoubles(double& high, double& low) const {
    // Normal with an unbiased exponent from −400 to 399, in one unsigned test of the class
    // and the exponent together (the sign taken off).
    const std::uint64_t classAndExponent = Upper & ~std::uint64_t(SignBit);
    if (classAndExponent - ((std::uint64_t(KindNormal) << 16) + Bias - 400) < 800) {
      // The double is the mantissa rounded to its top 53 bits (a rounding up to 2.0 carries
      // into the exponent). The rest, in units of the mantissa's lowest bit, is what that
      // rounding took off (at most 2^10 either way); the difference modulo 2^64 is right
      // even where the rounding carried.
      const int exponent = Exponent() - Bias;
      const std::uint64_t rounded = RoundShiftRight(Mantissa, 11);
      high = __builtin_bit_cast(double, DoubleSignExponent() + rounded);
      const std::int64_t rest = std::int64_t(Mantissa - (rounded << 11));
      const double unit =
          __builtin_bit_cast(double, std::uint64_t(exponent - 63 + DoubleBias) << 52);
      low = double(Negative() ? -rest : rest) * unit;  // +0 when exact, as value − high gives it
      return true;
    }
    if (Kind() != KindZero) return false;
    high = Negative() ? -0.0 : 0.0;
    low = 0.0;  // as value − high gives it
    return true;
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

  /// The nearest integer, halves to even, limited to the range of 32 bits: beyond it (and
  /// for infinities) the nearer end, for NaN 0.
  constexpr std::int32_t RoundToInt32() const {
    if (Kind() != KindNormal) {
      if (Kind() == KindZero || IsUnordered(*this) || Exponent() != MaxExponent) return 0;
      return Negative() ? INT32_MIN : INT32_MAX;  // infinities; denormals round to 0 above
    }
    const int exponent = Exponent() - Bias;
    if (exponent < -1) return 0;  // below one half
    if (exponent >= 31) return Negative() ? INT32_MIN : INT32_MAX;
    // At most 2^31 (2^31 − 1/2 and above round up to it), which only −2^31 may keep.
    const std::uint64_t magnitude = RoundShiftRight(Mantissa, 63 - exponent);
    if (Negative()) return std::int32_t(0 - std::uint32_t(magnitude));
    return magnitude > std::uint64_t(INT32_MAX) ? INT32_MAX : std::int32_t(magnitude);
  }

  /// The value with its sign changed (NaN too), as fchs does.
  constexpr TSoftExtended operator-() const {
    return TSoftExtended(std::uint16_t(SignExponent() ^ SignBit), Mantissa, Kind());
  }
  /// The value itself.
  constexpr TSoftExtended operator+() const { return *this; }

  /// The rounded sum.
  [[gnu::always_inline]] friend constexpr TSoftExtended operator+(TSoftExtended a,
                                                                  TSoftExtended b) {
    if (AreNormal(a, b))
      return Add(a.Sign(), a.Exponent(), a.Mantissa, b.Sign(), b.Exponent(), b.Mantissa);
    if (AreNormalOrZero(a, b)) return AddZero(a, b);
    return Cold<&AddSpecial>(a.SignExponent(), a.Mantissa, b.SignExponent(), b.Mantissa, false);
  }
  /// The rounded difference.
  [[gnu::always_inline]] friend constexpr TSoftExtended operator-(TSoftExtended a,
                                                                  TSoftExtended b) {
    if (AreNormal(a, b))
      return Add(a.Sign(), a.Exponent(), a.Mantissa, b.Sign() ^ SignBit, b.Exponent(), b.Mantissa);
    if (AreNormalOrZero(a, b)) return AddZero(a, -b);
    return Cold<&AddSpecial>(a.SignExponent(), a.Mantissa, b.SignExponent(), b.Mantissa, true);
  }
  /// The rounded product.
  [[gnu::always_inline]] friend constexpr TSoftExtended operator*(TSoftExtended a,
                                                                  TSoftExtended b) {
    if (AreNormal(a, b)) {
      // A factor that the compiler knows to be a power of two, as a small constant may be,
      // only moves the other's exponent: the product is exact unless it leaves the range.
      if (IsKnownPowerOfTwo(a)) return Scale(a.Sign() ^ b.Sign(), a.Exponent(), b);
      if (IsKnownPowerOfTwo(b)) return Scale(a.Sign() ^ b.Sign(), b.Exponent(), a);
      return Multiply(a.Sign() ^ b.Sign(), a.Exponent(), a.Mantissa, b.Exponent(), b.Mantissa);
    }
    if (AreNormalOrZero(a, b)) return Zero(a.Sign() ^ b.Sign());
    return Cold<&MultiplySpecial>(a.SignExponent(), a.Mantissa, b.SignExponent(), b.Mantissa);
  }
  /// The rounded quotient.
  [[gnu::always_inline]] friend constexpr TSoftExtended operator/(TSoftExtended a,
                                                                  TSoftExtended b) {
    if (AreNormal(a, b))
      return Divide(a.Sign() ^ b.Sign(), a.Exponent(), a.Mantissa, b.Exponent(), b.Mantissa);
    if (a.Kind() == KindZero && b.Kind() == KindNormal) return Zero(a.Sign() ^ b.Sign());
    return Cold<&DivideSpecial>(a.SignExponent(), a.Mantissa, b.SignExponent(), b.Mantissa);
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
    return !IsUnordered(a) && !IsUnordered(b) && a.Mantissa == b.Mantissa &&
           OrderExponent(a) == OrderExponent(b) && (a.Negative() == b.Negative() || a.IsZero());
  }
  /// Not equal (true when either is NaN).
  friend constexpr bool operator!=(TSoftExtended a, TSoftExtended b) { return !(a == b); }
  /// Less (false when either is NaN).
  friend constexpr bool operator<(TSoftExtended a, TSoftExtended b) {
    return !IsUnordered(a) && !IsUnordered(b) && Less(a, b);
  }
  /// Greater (false when either is NaN).
  friend constexpr bool operator>(TSoftExtended a, TSoftExtended b) { return b < a; }
  /// Less or equal (false when either is NaN).
  friend constexpr bool operator<=(TSoftExtended a, TSoftExtended b) {
    return !IsUnordered(a) && !IsUnordered(b) && !Less(b, a);
  }
  /// Greater or equal (false when either is NaN).
  friend constexpr bool operator>=(TSoftExtended a, TSoftExtended b) { return b <= a; }

 private:
  __extension__ typedef unsigned __int128 TUint128;  // only off the common path

  static constexpr int Bias = 16383;
  static constexpr int MaxExponent = 0x7FFF;  // infinities and NaNs
  static constexpr int DoubleBias = 1023;
  static constexpr std::uint16_t SignBit = 0x8000;
  static constexpr std::uint64_t IntegerBit = 0x8000000000000000u;
  static constexpr std::uint64_t QuietBit = 0x4000000000000000u;

  // The classes: every operation tests for the first two. Zero is 0, so that a value of
  // all zero bytes is +0 (and zero-initialized memory needs no initial data).
  static constexpr unsigned KindZero = 0;    // either sign
  static constexpr unsigned KindNormal = 1;  // exponent 1 … 7FFE, integer bit set
  static constexpr unsigned KindOther = 2;   // denormal, infinity, NaN, unsupported

  static constexpr unsigned Classify(std::uint16_t signExponent, std::uint64_t mantissa) {
    const unsigned exponent = signExponent & MaxExponent;
    if (exponent - 1 < unsigned(MaxExponent - 1) && (mantissa >> 63)) return KindNormal;
    return exponent == 0 && mantissa == 0 ? KindZero : KindOther;
  }

  constexpr TSoftExtended(std::uint16_t signExponent, std::uint64_t mantissa, unsigned kind)
      : Mantissa(mantissa), Upper(std::uint32_t(kind << 16 | signExponent)) {}
  constexpr TSoftExtended(std::uint16_t signExponent, std::uint64_t mantissa)
      : TSoftExtended(signExponent, mantissa, Classify(signExponent, mantissa)) {}

  constexpr std::uint16_t SignExponent() const { return std::uint16_t(Upper); }
  constexpr unsigned Kind() const { return unsigned(Upper >> 16); }
  constexpr bool Negative() const { return SignExponent() >> 15; }
  constexpr unsigned Sign() const { return SignExponent() & SignBit; }  // the sign bit in place
  constexpr int Exponent() const { return SignExponent() & MaxExponent; }
  constexpr bool IsZero() const { return Kind() == KindZero; }
  // The sign and the exponent of the same value as a normal double, less 1 in the exponent:
  // a mantissa rounded to 53 bits, added, brings the 1 back with its integer bit.
  constexpr std::uint64_t DoubleSignExponent() const {
    return (std::uint64_t(Negative()) << 63) |
           (std::uint64_t(Exponent() - Bias + DoubleBias - 1) << 52);
  }
  constexpr bool IsInfinity() const { return Exponent() == MaxExponent && Mantissa == IntegerBit; }
  constexpr bool IsNaN() const {
    return Exponent() == MaxExponent && (Mantissa >> 63) && (Mantissa << 1) != 0;
  }
  // Exponent and integer bit disagree: unnormals, pseudo-infinities and pseudo-NaNs, which
  // the x87 refuses as invalid operands.
  constexpr bool IsUnsupported() const { return Exponent() != 0 && (Mantissa >> 63) == 0; }
  // Zeros are common too (a membrane at rest), and need little work: next to the common
  // path, normal operands with at least one zero.
  static constexpr bool AreNormalOrZero(TSoftExtended a, TSoftExtended b) {
    return (a.Kind() | b.Kind()) <= KindNormal;
  }
  static constexpr TSoftExtended AddZero(TSoftExtended a, TSoftExtended b) {
    if (a.Kind() != KindZero) return a;
    if (b.Kind() != KindZero) return b;
    return Zero(a.Sign() & b.Sign());  // −0 only for −0 + −0
  }
  static constexpr bool AreNormal(TSoftExtended a, TSoftExtended b) {
    return (a.Kind() & b.Kind()) == KindNormal;
  }

  // Signs go around as the sign bit in place, 0 or SignBit.
  static constexpr TSoftExtended Pack(unsigned sign, int exponent, std::uint64_t mantissa) {
    return TSoftExtended(std::uint16_t(sign | unsigned(exponent)), mantissa);
  }
  // For fields known to make a normal value.
  static constexpr TSoftExtended PackNormal(unsigned sign, int exponent, std::uint64_t mantissa) {
    return TSoftExtended(std::uint16_t(sign | unsigned(exponent)), mantissa, KindNormal);
  }
  static constexpr TSoftExtended Zero(unsigned sign) {
    return TSoftExtended(std::uint16_t(sign), 0, KindZero);
  }
  static constexpr TSoftExtended Infinity(unsigned sign) {
    return TSoftExtended(std::uint16_t(sign | MaxExponent), IntegerBit, KindOther);
  }
  // What the x87 gives for an invalid operation: the negative quiet NaN "real indefinite".
  static constexpr TSoftExtended DefaultNaN() {
    return Pack(SignBit, MaxExponent, IntegerBit | QuietBit);
  }

  // The cold paths hand their result over in these two words rather than return it: in
  // WebAssembly a returned value of two words goes through memory, and so then does every
  // result of the inline path that it joins, taken or not.
  static inline thread_local std::uint64_t HandedMantissa = 0, HandedUpper = 0;
  template <auto Function, typename... TArguments>
  [[gnu::cold, gnu::noinline]] static void HandOver(TArguments... arguments) {
    const TSoftExtended result = Function(arguments...);
    HandedMantissa = result.Mantissa;
    HandedUpper = result.Upper;
  }
  // Function(arguments…), computed out of line (at compile time directly).
  template <auto Function, typename... TArguments>
  static constexpr TSoftExtended Cold(TArguments... arguments) {
    if (__builtin_is_constant_evaluated()) return Function(arguments...);
    HandOver<Function>(arguments...);
    return TSoftExtended(std::uint16_t(HandedUpper), HandedMantissa, unsigned(HandedUpper >> 16));
  }

  static constexpr int LeadingZeros(std::uint64_t value) { return __builtin_clzll(value); }

  // The 128-bit product of two 64-bit numbers (high half returned, low half in `low`), from
  // 32-bit halves: WebAssembly has no wider multiplication, and so the tests run the very
  // code it runs.
  static constexpr std::uint64_t MultiplyWide(std::uint64_t a, std::uint64_t b,
                                              std::uint64_t& low) {
    const std::uint64_t a1 = a >> 32, a0 = a & 0xFFFFFFFFu, b1 = b >> 32, b0 = b & 0xFFFFFFFFu;
    // Two 32-bit factors make at most 64 bits, so this is 0 just when one of them is.
    const std::uint64_t p00 = a0 * b0;
    if (p00 == 0) {
      // A factor x·2^32, as small integers and short constants are: the product is the
      // other (o1·2^32 + o0) times x, shifted up by 32 places. Two partial products.
      const std::uint64_t x = b0 == 0 ? b1 : a1, other = b0 == 0 ? a : b;
      const std::uint64_t p0 = (other & 0xFFFFFFFFu) * x, p1 = (other >> 32) * x;
      low = p0 << 32;
      return p1 + (p0 >> 32);
    }
    const std::uint64_t p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The column of 2^32: three 32-bit parts, so no overflow.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    low = middle << 32 | (p00 & 0xFFFFFFFFu);
    return p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  }

  // (high × 2^64 + low) / divisor (remainder in `remainder`), for a divisor with its top bit
  // set and high below it, so that the quotient fits in 64 bits: long division in two 32-bit
  // digits, each estimated from the divisor's top half and corrected at most twice (Knuth's
  // algorithm D). Two 64-bit divisions instead of a 128-bit division routine.
  static constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low,
                                            std::uint64_t divisor, std::uint64_t& remainder) {
    const std::uint64_t divisor1 = divisor >> 32, divisor0 = divisor & 0xFFFFFFFFu;
    std::uint64_t partial = high, quotient = 0;  // partial stays below the divisor
    const std::uint64_t digits[2] = {low >> 32, low & 0xFFFFFFFFu};
    for (const std::uint64_t digit : digits) {
      std::uint64_t q = partial / divisor1, r = partial - q * divisor1;
      while (q >> 32 || q * divisor0 > (r << 32 | digit)) {
        --q;
        r += divisor1;
        if (r >> 32) break;
      }
      partial = (partial << 32 | digit) - q * divisor;  // the true value is below 2^64
      quotient = quotient << 32 | q;
    }
    remainder = partial;
    return quotient;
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

  // The exact result mantissa.rest × 2^(exponent − Bias − 63), the mantissa normalized
  // (integer bit set) and rest the 64 bits below it, with any bits lost further down
  // already jammed into its lowest bit, rounded to 64 bits: bit 63 of rest is the round
  // bit, the others are sticky.
  [[gnu::always_inline]] static constexpr TSoftExtended Round(unsigned sign, int exponent,
                                                              std::uint64_t mantissa,
                                                              std::uint64_t rest) {
    if (unsigned(exponent - 1) >= unsigned(MaxExponent - 1))
      return Cold<&RoundOutOfRange>(sign, exponent, mantissa, rest);
    // Nearest, ties to even: up when rest is above half, or exactly half and the mantissa
    // odd. Adding half less one, plus the odd bit, carries out of rest exactly then.
    mantissa += rest + (0x7FFFFFFFFFFFFFFFu + (mantissa & 1)) < rest;
    if (mantissa == 0) return Cold<&RoundedIntoNextBinade>(sign, exponent);
    return PackNormal(sign, exponent, mantissa);
  }

  // Only 1.11…1 rounded up loses its integer bit (it wraps to 0): it is 10.00…0, the
  // integer bit alone one exponent up, and past the largest finite value infinity.
  static constexpr TSoftExtended RoundedIntoNextBinade(unsigned sign, int exponent) {
    return Pack(sign, exponent + 1, IntegerBit);
  }

  // Round for results beyond the largest finite value, or below the smallest normal, where
  // the x87 has gradual underflow: it shifts the exact result down to exponent 1 and rounds
  // there once, leaving a denormal (exponent field 0, integer bit 0) or, rounded up, the
  // smallest normal.
  static constexpr TSoftExtended RoundOutOfRange(unsigned sign, int exponent,
                                                 std::uint64_t mantissa, std::uint64_t rest) {
    if (exponent >= MaxExponent) return Infinity(sign);
    const TUint128 significand = ShiftRightJam(TUint128(mantissa) << 64 | rest, 1 - exponent);
    mantissa = std::uint64_t(significand >> 64);
    rest = std::uint64_t(significand);
    mantissa += (rest >> 63) & ((rest << 1 | (mantissa & 1)) != 0);
    return Pack(sign, int(mantissa >> 63), mantissa);
  }

  // a + b for nonzero finite operands with normalized mantissas (integer bit set) and
  // exponents that may lie below 1 (denormals brought into that form). Written without
  // branches on the data, except for the rare: signs and magnitudes come in any order.
  [[gnu::always_inline]] static constexpr TSoftExtended Add(unsigned signA, int exponentA,
                                                            std::uint64_t mantissaA, unsigned signB,
                                                            int exponentB,
                                                            std::uint64_t mantissaB) {
    // The larger magnitude first, so that a difference of magnitudes is never negative and
    // takes the sign of the larger. The exponents compared with the borrow of the mantissas
    // compare the magnitudes; masks rather than branches, as the order is anyone's guess.
    const int difference = exponentA - exponentB;
    const bool swap = difference - int(mantissaA < mantissaB) < 0;
    const std::uint64_t mask = 0 - std::uint64_t(swap);
    const std::uint64_t large = mantissaA ^ ((mantissaA ^ mantissaB) & mask);
    const std::uint64_t small = mantissaB ^ ((mantissaA ^ mantissaB) & mask);
    const int shift = (difference ^ -int(swap)) + int(swap);
    const int exponent = exponentA - (difference & -int(swap));
    const unsigned sign = signA ^ ((signA ^ signB) & (0 - unsigned(swap)));
    // Both as 128-bit numbers, high and low halves, the larger's leading one at bit 126 so
    // that a sum carries at most into bit 127. Aligning the smaller loses bits only when it
    // lies more than 63 places down; they are jammed into the lowest bit. A difference then
    // loses at most one place, so the jammed bit stays far below the round bit and rounds
    // as the exact value would.
    std::uint64_t smallHigh = 0, smallLow = 1;
    if (shift < 64) {
      smallHigh = small >> 1 >> shift;
      smallLow = small << (63 - shift);
    } else if (shift < 127) {
      smallLow = small >> (shift - 63) | ((small << (127 - shift)) != 0);
    }
    // A difference adds the two's complement of the smaller.
    const std::uint64_t subtract = 0 - std::uint64_t((signA ^ signB) >> 15);
    smallLow ^= subtract;
    smallHigh ^= subtract;
    const std::uint64_t negated = smallLow - subtract;  // + 1 for a difference
    smallHigh += negated < smallLow;
    const std::uint64_t sumLow = (large << 63) + negated;
    std::uint64_t sumHigh = (large >> 1) + smallHigh + (sumLow < negated);
    if (sumHigh == 0) return Cold<&AddCancelled>(sign, exponent, sumLow);
    // Leading one to bit 127: the top 64 bits are the mantissa, the rest below it.
    const int lead = LeadingZeros(sumHigh);
    const std::uint64_t mantissa = sumHigh << lead | sumLow >> 1 >> (63 - lead);
    return Round(sign, exponent + 1 - lead, mantissa, sumLow << lead);
  }

  // What is left of a difference whose upper half cancelled: at most 64 bits, exact.
  static constexpr TSoftExtended AddCancelled(unsigned sign, int exponent, std::uint64_t low) {
    if (low == 0) return TSoftExtended();  // x − x is +0 when rounding to nearest
    const int lead = LeadingZeros(low);
    return Round(sign, exponent + 1 - 64 - lead, low << lead, 0);
  }

  // a × b for nonzero finite operands with normalized mantissas.
  [[gnu::always_inline]] static constexpr TSoftExtended Multiply(unsigned sign, int exponentA,
                                                                 std::uint64_t mantissaA,
                                                                 int exponentB,
                                                                 std::uint64_t mantissaB) {
    // Two mantissas in [2^63, 2^64) make a product in [2^126, 2^128): at most one shift.
    std::uint64_t low = 0;
    std::uint64_t high = MultiplyWide(mantissaA, mantissaB, low);
    const int lead = int(~high >> 63);
    high = high << lead | (low >> 63 & std::uint64_t(lead));
    low <<= lead;
    return Round(sign, exponentA + exponentB - Bias + 1 - lead, high, low);
  }

  // Whether the compiler has the value as a constant, and it is a normal power of two.
  [[gnu::always_inline]] static constexpr bool IsKnownPowerOfTwo(TSoftExtended value) {
    return __builtin_constant_p(value.Mantissa) && value.Mantissa == IntegerBit;
  }
  // 2^(exponent − Bias) × value for a normal value: Multiply with the first mantissa 2^63,
  // whose product needs no normalizing shift and has nothing below the mantissa.
  [[gnu::always_inline]] static constexpr TSoftExtended Scale(unsigned sign, int exponent,
                                                              TSoftExtended value) {
    return Round(sign, exponent + value.Exponent() - Bias, value.Mantissa, 0);
  }

  // a / b for nonzero finite operands with normalized mantissas.
  [[gnu::always_inline]] static constexpr TSoftExtended Divide(unsigned sign, int exponentA,
                                                               std::uint64_t mantissaA,
                                                               int exponentB,
                                                               std::uint64_t mantissaB) {
    // The quotient of the mantissas lies in (1/2, 2); the dividend shifted up by 63 or 64
    // places gives an integer quotient of exactly 64 bits.
    const int below = mantissaA < mantissaB;
    const std::uint64_t high = below ? mantissaA : mantissaA >> 1;
    const std::uint64_t low = below ? 0 : mantissaA << 63;
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = DivideWide(high, low, mantissaB, remainder);
    // Rounding needs only whether the remainder is zero, below or above half the divisor; it
    // is never exactly half, as 2 × dividend = (2 × quotient + 1) × divisor would make the
    // odd factor, above 2^64, divide the dividend's odd part, below 2^64. Bits below the
    // quotient that say the same: the round bit when above half, a sticky bit when inexact.
    const std::uint64_t rest =
        std::uint64_t(remainder > mantissaB - remainder) << 63 | std::uint64_t(remainder != 0);
    return Round(sign, exponentA - exponentB + Bias - below, quotient, rest);
  }

  // The fields of a nonzero finite value with the mantissa normalized: denormals (and the
  // pseudo-denormals the x87 reads as exponent 1) get an exponent below 1.
  struct TUnpacked {
    unsigned Sign = 0;
    int Exponent = 0;
    std::uint64_t Mantissa = 0;
  };
  static constexpr TUnpacked Unpack(TSoftExtended value) {
    if (value.Exponent() != 0) return TUnpacked{value.Sign(), value.Exponent(), value.Mantissa};
    const int lead = LeadingZeros(value.Mantissa);
    return TUnpacked{value.Sign(), 1 - lead, value.Mantissa << lead};
  }
  // A nonzero finite value as the x87 stores it after loading it (pseudo-denormals become
  // normal).
  static constexpr TSoftExtended Canonical(TSoftExtended value) {
    const TUnpacked x = Unpack(value);
    return Round(x.Sign, x.Exponent, x.Mantissa, 0);
  }

  static constexpr TSoftExtended Quiet(TSoftExtended nan) {
    return TSoftExtended(nan.SignExponent(), nan.Mantissa | QuietBit);
  }
  // A NaN operand comes back quiet; of two, the x87 keeps the one with the larger mantissa,
  // and when they differ only in sign, the positive one.
  static constexpr TSoftExtended PropagateNaN(TSoftExtended a, TSoftExtended b) {
    if (!b.IsNaN() || (a.IsNaN() && a.Mantissa > b.Mantissa)) return Quiet(a);
    if (!a.IsNaN() || b.Mantissa > a.Mantissa) return Quiet(b);
    return Quiet(Pack(a.Sign() & b.Sign(), MaxExponent, a.Mantissa));
  }

  // The cases off the common path. They take the fields as plain numbers: WebAssembly
  // passes a struct through memory, which would cost a store and a load on every
  // operation's path.
  static constexpr TSoftExtended AddSpecial(unsigned signExponentA, std::uint64_t mantissaA,
                                            unsigned signExponentB, std::uint64_t mantissaB,
                                            bool subtract) {
    TSoftExtended a(std::uint16_t(signExponentA), mantissaA),
        b(std::uint16_t(signExponentB), mantissaB);
    if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);  // b's sign is not flipped
    if (subtract) b = -b;
    if (a.IsInfinity()) return b.IsInfinity() && a.Negative() != b.Negative() ? DefaultNaN() : a;
    if (b.IsInfinity()) return b;
    if (a.IsZero() && b.IsZero()) return Zero(a.Sign() & b.Sign());
    if (a.IsZero()) return Canonical(b);
    if (b.IsZero()) return Canonical(a);
    const TUnpacked x = Unpack(a), y = Unpack(b);
    return Add(x.Sign, x.Exponent, x.Mantissa, y.Sign, y.Exponent, y.Mantissa);
  }

  static constexpr TSoftExtended MultiplySpecial(unsigned signExponentA, std::uint64_t mantissaA,
                                                 unsigned signExponentB, std::uint64_t mantissaB) {
    const TSoftExtended a(std::uint16_t(signExponentA), mantissaA),
        b(std::uint16_t(signExponentB), mantissaB);
    if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const unsigned sign = a.Sign() ^ b.Sign();
    if (a.IsInfinity() || b.IsInfinity())
      return a.IsZero() || b.IsZero() ? DefaultNaN() : Infinity(sign);
    if (a.IsZero() || b.IsZero()) return Zero(sign);
    const TUnpacked x = Unpack(a), y = Unpack(b);
    return Multiply(sign, x.Exponent, x.Mantissa, y.Exponent, y.Mantissa);
  }

  static constexpr TSoftExtended DivideSpecial(unsigned signExponentA, std::uint64_t mantissaA,
                                               unsigned signExponentB, std::uint64_t mantissaB) {
    const TSoftExtended a(std::uint16_t(signExponentA), mantissaA),
        b(std::uint16_t(signExponentB), mantissaB);
    if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const unsigned sign = a.Sign() ^ b.Sign();
    if (a.IsInfinity()) return b.IsInfinity() ? DefaultNaN() : Infinity(sign);
    if (b.IsInfinity()) return Zero(sign);
    if (b.IsZero()) return a.IsZero() ? DefaultNaN() : Infinity(sign);
    if (a.IsZero()) return Zero(sign);
    const TUnpacked x = Unpack(a), y = Unpack(b);
    return Divide(sign, x.Exponent, x.Mantissa, y.Exponent, y.Mantissa);
  }

  // NaNs, and the encodings the x87 refuses, compare unordered with everything.
  static constexpr bool IsUnordered(TSoftExtended value) {
    return value.Kind() == KindOther && (value.IsUnsupported() || value.IsNaN());
  }
  // For ordered values: magnitudes order as their exponent fields, then mantissas
  // (denormals below normals, infinity on top), once a pseudo-denormal is read with the
  // exponent 1 it stands for.
  static constexpr int OrderExponent(TSoftExtended value) {
    return value.Exponent() | int(value.Exponent() == 0 && (value.Mantissa >> 63));
  }
  static constexpr bool Less(TSoftExtended a, TSoftExtended b) {
    if (a.Negative() != b.Negative()) return a.Negative() && !(a.IsZero() && b.IsZero());
    const TSoftExtended low = a.Negative() ? b : a, high = a.Negative() ? a : b;
    const int lowExponent = OrderExponent(low), highExponent = OrderExponent(high);
    return lowExponent < highExponent ||
           (lowExponent == highExponent && low.Mantissa < high.Mantissa);
  }

  static constexpr TSoftExtended FromSigned(long long value) {
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    const unsigned long long bits = static_cast<unsigned long long>(value);
    return FromMagnitude(value < 0, value < 0 ? 0 - bits : bits);
  }
  static constexpr TSoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return TSoftExtended();
    const int lead = LeadingZeros(magnitude);
    return PackNormal(unsigned(negative) << 15, Bias + 63 - lead, magnitude << lead);
  }

  static constexpr TSoftExtended FromDouble(double value) {
    const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, value);
    const unsigned sign = unsigned(bits >> 48) & SignBit;
    const int exponent = int(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
    if (unsigned(exponent - 1) < 0x7FEu)
      return PackNormal(sign, exponent - DoubleBias + Bias, IntegerBit | fraction << 11);
    if (exponent == 0x7FF) {
      if (fraction == 0) return Infinity(sign);
      return Pack(sign, MaxExponent, IntegerBit | QuietBit | fraction << 11);
    }
    if (fraction == 0) return Zero(sign);
    // A denormal double, fraction × 2^-1074: normal here.
    const int lead = LeadingZeros(fraction);
    return PackNormal(sign, Bias + 63 - 1074 - lead, fraction << lead);
  }

  [[gnu::cold, gnu::noinline]] static constexpr double ToDoubleSpecial(unsigned signExponent,
                                                                       std::uint64_t mantissa) {
    const TSoftExtended value(std::uint16_t(signExponent), mantissa);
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
  // The encoding's sign and exponent in the low 16 bits, the class (Classify's) above them.
  std::uint32_t Upper = 0;
};
static_assert(sizeof(TSoftExtended) == 12 && alignof(TSoftExtended) == 4,
              "a soft extended value takes 12 bytes, aligned to 4");

/// The nearest integer, halves to even, as lrintl gives it (LONG_MIN where it does not fit).
constexpr long RoundToLong(TSoftExtended value) {
  return value.RoundToLong();
}

/// The nearest integer, halves to even, within the range of 32 bits: the nearer end beyond
/// it and for infinities, 0 for NaN.
constexpr std::int32_t RoundToInt32(TSoftExtended value) {
  return value.RoundToInt32();
}

/// For 0 and magnitudes from 2^-400 up to below 2^400: value = high + low, high the nearest
/// double (halves to even), low exact; false for every other value.
constexpr bool SplitToDoubles(TSoftExtended value, double& high, double& low) {
  return value.SplitToDoubles(high, low);
}

/// The value rounded to the nearest double (halves to even).
constexpr double ToDouble(TSoftExtended value) {
  return double(value);
}

/// Writes the value as glibc's %La writes a long double; returns what snprintf returns.
inline int FormatHex(char* buffer, std::size_t size, TSoftExtended value) {
  return FormatExtendedHex(buffer, size, value.Bits());
}

/// Writes the value as glibc's %.21Lg writes a long double; returns what snprintf returns.
inline int FormatDecimal(char* buffer, std::size_t size, TSoftExtended value) {
  return FormatExtendedDecimal(buffer, size, value.Bits());
}

/// Reads back exactly what FormatHex writes; false, leaving `value` alone, otherwise.
inline bool ParseHex(const char* text, TSoftExtended& value) {
  TExtendedBits bits;
  if (!ParseExtendedHex(text, bits)) return false;
  value = TSoftExtended::FromBits(bits);
  return true;
}

}  // namespace raumwogen
