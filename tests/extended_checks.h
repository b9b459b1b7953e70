// The software extended type against the hardware's long double: both sides of every
// check, the mismatch bookkeeping and the hand-picked values, for the files of extended_test.
#pragma once

#ifndef RAUMWOGEN_SOFT_EXTENDED
#define RAUMWOGEN_SOFT_EXTENDED  // Extended is the software type in these files
#endif
#include "numeric/extended.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

namespace raumwogen {
namespace extended_checks {

static_assert(std::is_same<Extended, TSoftExtended>::value, "this file tests the software type");
static_assert(std::is_trivially_copyable<Extended>::value, "snapshots copy values as bytes");
constexpr std::uint64_t IntegerBit = 0x8000000000000000u;
constexpr int Bias = 16383;

// ---- The hardware side, kept from the compiler's constant folding (which need not pick
// NaNs as the x87 does) by reading every operand through a volatile.

inline long double Opaque(long double value) {
  volatile long double copy = value;
  return copy;
}

inline long double HardFromBits(TExtendedBits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.Mantissa, 8);
  std::memcpy(bytes + 8, &bits.SignExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return Opaque(value);
}

inline TExtendedBits HardBits(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  TExtendedBits bits;
  std::memcpy(&bits.Mantissa, bytes, 8);
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return bits;
}

inline std::uint64_t DoubleBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return bits;
}

inline double DoubleFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, 8);
  volatile double copy = value;
  return copy;
}

inline bool Same(TExtendedBits a, TExtendedBits b) {
  return a.SignExponent == b.SignExponent && a.Mantissa == b.Mantissa;
}

inline std::string Text(TExtendedBits bits) {
  char text[96];
  std::snprintf(text, sizeof text, "%04x:%016" PRIx64 " (%La)", unsigned(bits.SignExponent),
                bits.Mantissa, HardFromBits(bits));
  return text;
}

constexpr TExtendedBits Bits(unsigned signExponent, std::uint64_t mantissa) {
  return TExtendedBits{std::uint16_t(signExponent), mantissa};
}

// ---- Operations, each on both sides.

enum TOperation { opAdd, opSubtract, opMultiply, opDivide };
inline const char* const OperationNames[] = {"+", "-", "*", "/"};

// The operation in the type's own arithmetic.
template <typename T>
T Apply(TOperation operation, T a, T b) {
  switch (operation) {
    case opAdd:
      return a + b;
    case opSubtract:
      return a - b;
    case opMultiply:
      return a * b;
    case opDivide:
      return a / b;
  }
  return 0;
}

inline long double HardOperation(TOperation operation, long double a, long double b) {
  return Apply(operation, Opaque(a), Opaque(b));
}

inline Extended SoftOperation(TOperation operation, Extended a, Extended b) {
  return Apply(operation, a, b);
}

// The six comparisons as bits 0…5 (==, !=, <, <=, >, >=).
inline unsigned HardComparisons(long double a, long double b) {
  a = Opaque(a);
  b = Opaque(b);
  return unsigned(a == b) | unsigned(a != b) << 1 | unsigned(a < b) << 2 | unsigned(a <= b) << 3 |
         unsigned(a > b) << 4 | unsigned(a >= b) << 5;
}

inline unsigned SoftComparisons(Extended a, Extended b) {
  return unsigned(a == b) | unsigned(a != b) << 1 | unsigned(a < b) << 2 | unsigned(a <= b) << 3 |
         unsigned(a > b) << 4 | unsigned(a >= b) << 5;
}

// What both sides print; the software side through FormatHex, the hardware through printf.
inline std::string HardHex(TExtendedBits bits) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", HardFromBits(bits));
  return text;
}

inline std::string SoftHex(TExtendedBits bits) {
  char text[64];
  FormatHex(text, sizeof text, ExtendedFromBits(bits));
  return text;
}

// What reading the text back must give: the value itself, except that the text of a NaN
// has no payload, and encodings the x87 does not make read back as what they print.
inline TExtendedBits ReadBack(TExtendedBits bits) {
  const unsigned exponent = bits.SignExponent & 0x7FFFu, sign = bits.SignExponent & 0x8000u;
  const bool integerBit = bits.Mantissa >> 63;
  if ((exponent != 0 && !integerBit) || (exponent == 0x7FFF && bits.Mantissa != IntegerBit))
    return Bits(sign | 0x7FFF, 0xC000000000000000u);
  if (exponent == 0 && integerBit) return Bits(sign | 1, bits.Mantissa);  // pseudo-denormal
  return bits;
}

// ---- Mismatch bookkeeping: counts checks and mismatches; Report says when to show one
// (the first few), so that the message is only made then.

class TChecker {
 public:
  explicit TChecker(const char* what) : What(what) {}
  ~TChecker() { EXPECT_EQ(Mismatches, 0u) << What << ": " << Mismatches << " of " << Checked; }
  bool Report(bool same) {
    ++Checked;
    return !same && ++Mismatches <= 10;
  }
  std::uint64_t Checked = 0;

 private:
  const char* What;
  std::uint64_t Mismatches = 0;
};

inline std::string Versus(TExtendedBits soft, TExtendedBits hard) {
  return ": soft " + Text(soft) + ", hardware " + Text(hard);
}

// The text of a value on both sides, and reading it back.
inline void CheckText(TChecker& check, TExtendedBits value) {
  const std::string soft = SoftHex(value), hard = HardHex(value);
  if (check.Report(soft == hard))
    ADD_FAILURE() << "text of " << Text(value) << ": soft " << soft << ", printf " << hard;
  Extended back;
  const TExtendedBits read = ParseHex(soft.c_str(), back) ? BitsOf(back) : Bits(0xDEAD, 0);
  if (check.Report(Same(read, ReadBack(value))))
    ADD_FAILURE() << "reading back " << soft << Versus(read, ReadBack(value));
}

// One operation on both sides, and the text of its result.
inline void CheckOperation(TChecker& check, TOperation operation, TExtendedBits a,
                           TExtendedBits b) {
  const TExtendedBits hard = HardBits(HardOperation(operation, HardFromBits(a), HardFromBits(b)));
  const TExtendedBits soft =
      BitsOf(SoftOperation(operation, ExtendedFromBits(a), ExtendedFromBits(b)));
  if (check.Report(Same(soft, hard)))
    ADD_FAILURE() << Text(a) << " " << OperationNames[operation] << " " << Text(b)
                  << Versus(soft, hard);
  CheckText(check, hard);
}

inline void CheckComparisons(TChecker& check, TExtendedBits a, TExtendedBits b) {
  const unsigned soft = SoftComparisons(ExtendedFromBits(a), ExtendedFromBits(b));
  const unsigned hard = HardComparisons(HardFromBits(a), HardFromBits(b));
  if (check.Report(soft == hard))
    ADD_FAILURE() << "comparisons (==, !=, <, <=, >, >= as bits 0 to 5) of " << Text(a) << " and "
                  << Text(b) << ": soft " << soft << ", hardware " << hard;
}

inline void CheckPair(TChecker& check, TExtendedBits a, TExtendedBits b) {
  for (TOperation operation : {opAdd, opSubtract, opMultiply, opDivide})
    CheckOperation(check, operation, a, b);
  CheckComparisons(check, a, b);
}

// RoundToInt32 on the hardware: clamped by comparisons, then rounded by lrintl.
inline std::int32_t HardRoundToInt32(long double value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  if (value != value) return 0;
  return std::int32_t(std::lrintl(value));
}

// The conversions of a value to double, to long and to 32 bits, and its text.
inline void CheckConversions(TChecker& check, TExtendedBits a) {
  const long double hard = HardFromBits(a);
  const Extended soft = ExtendedFromBits(a);
  const std::uint64_t hardDouble = DoubleBits(double(hard));
  if (check.Report(DoubleBits(ToDouble(soft)) == hardDouble &&
                   DoubleBits(double(soft)) == hardDouble))
    ADD_FAILURE() << Text(a) << " to double: soft " << std::hexfloat << ToDouble(soft) << " / "
                  << double(soft) << ", hardware " << double(hard);
  if (check.Report(RoundToLong(soft) == std::lrintl(hard)))
    ADD_FAILURE() << Text(a) << " rounded to long: soft " << RoundToLong(soft) << ", hardware "
                  << std::lrintl(hard);
  if (check.Report(RoundToInt32(soft) == HardRoundToInt32(hard)))
    ADD_FAILURE() << Text(a) << " rounded to 32 bits: soft " << RoundToInt32(soft) << ", hardware "
                  << HardRoundToInt32(hard);
  CheckText(check, a);
}

inline void CheckDouble(TChecker& check, std::uint64_t bits) {
  const double value = DoubleFromBits(bits);
  const TExtendedBits soft = BitsOf(Extended(value)), hard = HardBits(Opaque(value));
  if (check.Report(Same(soft, hard)))
    ADD_FAILURE() << "double " << std::hex << bits << Versus(soft, hard);
}

inline void CheckInteger(TChecker& check, long long value) {
  const auto magnitude = static_cast<unsigned long long>(value);
  const TExtendedBits soft[] = {BitsOf(Extended(value)), BitsOf(Extended(long(value))),
                                BitsOf(Extended(int(value))), BitsOf(Extended(unsigned(value))),
                                BitsOf(Extended(magnitude))};
  const TExtendedBits hard[] = {HardBits(Opaque(value)), HardBits(Opaque(long(value))),
                                HardBits(Opaque(int(value))), HardBits(Opaque(unsigned(value))),
                                HardBits(Opaque(magnitude))};
  const char* const types[] = {"long long", "long", "int", "unsigned", "unsigned long long"};
  for (int n = 0; n < 5; ++n)
    if (check.Report(Same(soft[n], hard[n])))
      ADD_FAILURE() << value << " as " << types[n] << Versus(soft[n], hard[n]);
}

// ---- Hand-picked values.

constexpr TExtendedBits Zero = Bits(0, 0), NegativeZero = Bits(0x8000, 0);
constexpr TExtendedBits One = Bits(0x3FFF, IntegerBit), NegativeOne = Bits(0xBFFF, IntegerBit);
constexpr TExtendedBits Two = Bits(0x4000, IntegerBit), Half = Bits(0x3FFE, IntegerBit);
constexpr TExtendedBits Quarter = Bits(0x3FFD, IntegerBit),
                        Three = Bits(0x4000, 0xC000000000000000u);
constexpr TExtendedBits HalfUlp = Bits(0x3FFF - 64, IntegerBit);   // 2^-64
constexpr TExtendedBits OneAndUlp = Bits(0x3FFF, IntegerBit | 1);  // odd mantissa
constexpr TExtendedBits BelowTwo = Bits(0x3FFF, ~0ull);            // 2 - 2^-63
constexpr TExtendedBits MinDenormal = Bits(0, 1), MaxDenormal = Bits(0, ~0ull >> 1);
constexpr TExtendedBits MinNormal = Bits(1, IntegerBit), MaxFinite = Bits(0x7FFE, ~0ull);
constexpr TExtendedBits Infinity = Bits(0x7FFF, IntegerBit),
                        NegativeInfinity = Bits(0xFFFF, IntegerBit);
constexpr TExtendedBits QuietNaN = Bits(0x7FFF, 0xC000000000000123u);
constexpr TExtendedBits OtherQuietNaN = Bits(0xFFFF, 0xC000000000000456u);
constexpr TExtendedBits SignalingNaN = Bits(0x7FFF, 0x8000000000000789u);
constexpr TExtendedBits DefaultNaN = Bits(0xFFFF, 0xC000000000000000u);
constexpr TExtendedBits Unnormal = Bits(0x3FFF, 0x4000000000000000u);
constexpr TExtendedBits PseudoInfinity = Bits(0x7FFF, 0), PseudoNaN = Bits(0x7FFF, 1);
constexpr TExtendedBits PseudoDenormal = Bits(0, IntegerBit | 5);

inline TExtendedBits Negated(TExtendedBits bits) {
  return Bits(bits.SignExponent ^ 0x8000u, bits.Mantissa);
}

struct TPairCase {
  const char* Name;
  TExtendedBits A, B;
};

struct TValueCase {
  const char* Name;
  TExtendedBits Value;
};

}  // namespace extended_checks
}  // namespace raumwogen
