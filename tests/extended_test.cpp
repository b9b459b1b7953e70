// The software extended type against the hardware's long double, bit for bit: hand-picked edge
// cases, then a random sweep weighted towards the cases that are hard to get right. The sweep
// runs RAUMWOGEN_SWEEP operand pairs per operation (200 000 unless set).
#ifndef RAUMWOGEN_SOFT_EXTENDED
#define RAUMWOGEN_SOFT_EXTENDED  // Extended is the software type in this file
#endif
#include "sim/extended.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace raumwogen {
namespace {

static_assert(std::is_same<Extended, TSoftExtended>::value, "this file tests the software type");
static_assert(std::is_trivially_copyable<Extended>::value, "snapshots copy values as bytes");
// Arithmetic also works at compile time: 1/3 rounds up in the last place.
static_assert(BitsOf(Extended(1) / 3).Mantissa == 0xAAAAAAAAAAAAAAABu, "constexpr division");
// The cold paths too: 1/0 is +∞.
static_assert(BitsOf(Extended(1) / 0).SignExponent == 0x7FFF, "constexpr special case");

constexpr std::uint64_t IntegerBit = 0x8000000000000000u;
constexpr int Bias = 16383;

// ---- The hardware side, kept from the compiler's constant folding (which need not pick
// NaNs as the x87 does) by reading every operand through a volatile.

long double Opaque(long double value) {
  volatile long double copy = value;
  return copy;
}

long double HardFromBits(TExtendedBits bits) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &bits.Mantissa, 8);
  std::memcpy(bytes + 8, &bits.SignExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return Opaque(value);
}

TExtendedBits HardBits(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  TExtendedBits bits;
  std::memcpy(&bits.Mantissa, bytes, 8);
  std::memcpy(&bits.SignExponent, bytes + 8, 2);
  return bits;
}

std::uint64_t DoubleBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  return bits;
}

double DoubleFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, 8);
  volatile double copy = value;
  return copy;
}

bool Same(TExtendedBits a, TExtendedBits b) {
  return a.SignExponent == b.SignExponent && a.Mantissa == b.Mantissa;
}

std::string Text(TExtendedBits bits) {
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
const char* const OperationNames[] = {"+", "-", "*", "/"};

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

long double HardOperation(TOperation operation, long double a, long double b) {
  return Apply(operation, Opaque(a), Opaque(b));
}

Extended SoftOperation(TOperation operation, Extended a, Extended b) {
  return Apply(operation, a, b);
}

// The six comparisons as bits 0…5 (==, !=, <, <=, >, >=).
unsigned HardComparisons(long double a, long double b) {
  a = Opaque(a);
  b = Opaque(b);
  return unsigned(a == b) | unsigned(a != b) << 1 | unsigned(a < b) << 2 | unsigned(a <= b) << 3 |
         unsigned(a > b) << 4 | unsigned(a >= b) << 5;
}

unsigned SoftComparisons(Extended a, Extended b) {
  return unsigned(a == b) | unsigned(a != b) << 1 | unsigned(a < b) << 2 | unsigned(a <= b) << 3 |
         unsigned(a > b) << 4 | unsigned(a >= b) << 5;
}

// What both sides print; the software side through FormatHex, the hardware through printf.
std::string HardHex(TExtendedBits bits) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", HardFromBits(bits));
  return text;
}

std::string SoftHex(TExtendedBits bits) {
  char text[64];
  FormatHex(text, sizeof text, ExtendedFromBits(bits));
  return text;
}

// What reading the text back must give: the value itself, except that the text of a NaN
// has no payload, and encodings the x87 does not make read back as what they print.
TExtendedBits ReadBack(TExtendedBits bits) {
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

std::string Versus(TExtendedBits soft, TExtendedBits hard) {
  return ": soft " + Text(soft) + ", hardware " + Text(hard);
}

// The text of a value on both sides, and reading it back.
void CheckText(TChecker& check, TExtendedBits value) {
  const std::string soft = SoftHex(value), hard = HardHex(value);
  if (check.Report(soft == hard))
    ADD_FAILURE() << "text of " << Text(value) << ": soft " << soft << ", printf " << hard;
  Extended back;
  const TExtendedBits read = ParseHex(soft.c_str(), back) ? BitsOf(back) : Bits(0xDEAD, 0);
  if (check.Report(Same(read, ReadBack(value))))
    ADD_FAILURE() << "reading back " << soft << Versus(read, ReadBack(value));
}

// One operation on both sides, and the text of its result.
void CheckOperation(TChecker& check, TOperation operation, TExtendedBits a, TExtendedBits b) {
  const TExtendedBits hard = HardBits(HardOperation(operation, HardFromBits(a), HardFromBits(b)));
  const TExtendedBits soft =
      BitsOf(SoftOperation(operation, ExtendedFromBits(a), ExtendedFromBits(b)));
  if (check.Report(Same(soft, hard)))
    ADD_FAILURE() << Text(a) << " " << OperationNames[operation] << " " << Text(b)
                  << Versus(soft, hard);
  CheckText(check, hard);
}

void CheckComparisons(TChecker& check, TExtendedBits a, TExtendedBits b) {
  const unsigned soft = SoftComparisons(ExtendedFromBits(a), ExtendedFromBits(b));
  const unsigned hard = HardComparisons(HardFromBits(a), HardFromBits(b));
  if (check.Report(soft == hard))
    ADD_FAILURE() << "comparisons (==, !=, <, <=, >, >= as bits 0 to 5) of " << Text(a) << " and "
                  << Text(b) << ": soft " << soft << ", hardware " << hard;
}

void CheckPair(TChecker& check, TExtendedBits a, TExtendedBits b) {
  for (TOperation operation : {opAdd, opSubtract, opMultiply, opDivide})
    CheckOperation(check, operation, a, b);
  CheckComparisons(check, a, b);
}

// RoundToInt32 on the hardware: clamped by comparisons, then rounded by lrintl.
std::int32_t HardRoundToInt32(long double value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  if (value != value) return 0;
  return std::int32_t(std::lrintl(value));
}

// The conversions of a value to double, to long and to 32 bits, and its text.
void CheckConversions(TChecker& check, TExtendedBits a) {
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

void CheckDouble(TChecker& check, std::uint64_t bits) {
  const double value = DoubleFromBits(bits);
  const TExtendedBits soft = BitsOf(Extended(value)), hard = HardBits(Opaque(value));
  if (check.Report(Same(soft, hard)))
    ADD_FAILURE() << "double " << std::hex << bits << Versus(soft, hard);
}

void CheckInteger(TChecker& check, long long value) {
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

TExtendedBits Negated(TExtendedBits bits) {
  return Bits(bits.SignExponent ^ 0x8000u, bits.Mantissa);
}

struct TPairCase {
  const char* Name;
  TExtendedBits A, B;
};

// Each pair goes through all four operations and the comparisons; the name says which of
// them it is for.
const TPairCase PairCases[] = {
    {"+0 and +0", Zero, Zero},
    {"-0 and -0", NegativeZero, NegativeZero},
    {"+0 and -0", Zero, NegativeZero},
    {"-0 and +0", NegativeZero, Zero},
    {"x - x is +0, -x + x is +0", One, One},
    {"-x and x", NegativeOne, One},
    {"-x - -x is +0", Bits(0xC123, 0x9876543210FEDCBAu), Bits(0xC123, 0x9876543210FEDCBAu)},
    {"x and -0", Three, NegativeZero},
    {"denormal and +0", Bits(0, 12345), Zero},
    {"-0 and denormal", NegativeZero, Bits(0x8000, 12345)},
    {"smallest denormals", MinDenormal, MinDenormal},
    {"largest denormal and smallest", MaxDenormal, MinDenormal},
    {"smallest normal less smallest denormal", MinNormal, MinDenormal},
    {"smallest normal and largest denormal", MinNormal, MaxDenormal},
    {"cancellation to a denormal", Bits(1, 0xC000000000000000u), Bits(1, IntegerBit | 3)},
    {"cancellation to the smallest denormal", Bits(1, IntegerBit | 1), MinNormal},
    {"cancellation of all but the last bit", Bits(0x4100, ~0ull), Bits(0x4100, ~1ull)},
    {"1 and 1 - 2^-64", One, Bits(0x3FFE, ~0ull)},
    {"1 and a denormal, far below", One, MaxDenormal},
    {"tie, even: 1 + 2^-64", One, HalfUlp},
    {"tie, odd: (1 + 2^-63) + 2^-64", OneAndUlp, HalfUlp},
    {"just above a tie", One, Bits(0x3FFF - 64, IntegerBit | 1)},
    {"just below a tie", One, Bits(0x3FFF - 65, ~0ull)},
    {"tie through the next binade", BelowTwo, HalfUlp},
    {"far apart, sticky only", One, Bits(0x3FFF - 200, IntegerBit | 77)},
    {"subtraction borrowing below the round bit", Two, Bits(0x3FFF - 130, IntegerBit)},
    {"largest finite twice", MaxFinite, MaxFinite},
    {"largest finite and half an ulp (tie, odd: overflows)", MaxFinite,
     Bits(0x7FFE - 64, IntegerBit)},
    {"largest finite and less than half an ulp", MaxFinite, Bits(0x7FFE - 65, ~0ull)},
    {"largest finite and 2", MaxFinite, Two},
    {"largest finite and 1/2", MaxFinite, Half},
    {"largest finite and the smallest denormal", MaxFinite, MinDenormal},
    {"smallest normal and 1/2", MinNormal, Half},
    {"smallest normal and 2", MinNormal, Two},
    {"smallest denormal and 1/2 (tie to 0)", MinDenormal, Half},
    {"three smallest denormals and 1/2 (tie to 4)", Bits(0, 3), Half},
    {"smallest denormal and 1/4", Bits(0x8000, 1), Quarter},
    {"smallest normals multiplied to nothing", MinNormal, Bits(0x8001, IntegerBit)},
    {"denormal and a large number", Bits(0, 0x123456789u), Bits(0x7FF0, 0xFEDCBA9876543210u)},
    {"largest denormal and largest finite", MaxDenormal, MaxFinite},
    {"denormal and denormal", Bits(0, 0x00000000DEADBEEFu), Bits(0x8000, 0x0000000000000003u)},
    {"rounds up to the smallest normal", Bits(0, ~0ull >> 1), Bits(0x3FFF, IntegerBit | 1)},
    {"product exactly halfway", Bits(0x401F, 0x8000000080000000u),
     Bits(0x401F, 0x8000000180000000u)},
    {"product just below the next binade", BelowTwo, BelowTwo},
    {"1/3", One, Three},
    {"2/3", Two, Three},
    {"quotient of equal mantissas", Bits(0x4005, 0xABCDEF0123456789u),
     Bits(0x3FF0, 0xABCDEF0123456789u)},
    {"1 over the largest finite", One, MaxFinite},
    {"largest finite over the smallest denormal", MaxFinite, MinDenormal},
    {"smallest denormal over the largest finite", MinDenormal, MaxFinite},
    {"by 1", Bits(0xC000, 0xFEDCBA9876543211u), One},
    {"by -1", Bits(0x1234, 0xFEDCBA9876543211u), NegativeOne},
    {"infinity and 1", Infinity, One},
    {"1 and -infinity", One, NegativeInfinity},
    {"infinity and infinity", Infinity, Infinity},
    {"infinity and -infinity", Infinity, NegativeInfinity},
    {"-infinity and -infinity", NegativeInfinity, NegativeInfinity},
    {"infinity and 0", Infinity, Zero},
    {"-0 and infinity", NegativeZero, Infinity},
    {"infinity and the largest finite", Infinity, MaxFinite},
    {"quiet NaN and 1", QuietNaN, One},
    {"1 and quiet NaN", One, QuietNaN},
    {"-0 and negative quiet NaN", NegativeZero, OtherQuietNaN},
    {"signaling NaN and 1", SignalingNaN, One},
    {"infinity and signaling NaN", Infinity, SignalingNaN},
    {"two quiet NaNs", QuietNaN, OtherQuietNaN},
    {"two quiet NaNs, the other way", OtherQuietNaN, QuietNaN},
    {"quiet NaN and signaling NaN", QuietNaN, SignalingNaN},
    {"signaling NaN and quiet NaN", SignalingNaN, QuietNaN},
    {"NaNs differing only in sign", QuietNaN, Negated(QuietNaN)},
    {"negative NaNs alike", Negated(SignalingNaN), Negated(SignalingNaN)},
    {"the default NaN and 1", DefaultNaN, One},
    {"unnormal and 1", Unnormal, One},
    {"quiet NaN and unnormal", QuietNaN, Unnormal},
    {"pseudo-infinity and 0", PseudoInfinity, Zero},
    {"pseudo-NaN and infinity", Infinity, PseudoNaN},
    {"pseudo-denormal and 0", PseudoDenormal, Zero},
    {"pseudo-denormal and the smallest normal", PseudoDenormal, Bits(1, IntegerBit | 5)},
    {"NaN with itself", QuietNaN, QuietNaN},
    {"unnormal with itself", Unnormal, Unnormal},
    {"-1 and 1", NegativeOne, One},
    {"neighbours", One, OneAndUlp},
    {"negative neighbours", Negated(OneAndUlp), NegativeOne},
    {"denormal and -0", MinDenormal, NegativeZero},
};

TEST(ExtendedTest, EdgeCasesOfTheOperationsMatchTheHardware) {
  TChecker check("edge cases");
  for (const TPairCase& row : PairCases) {
    SCOPED_TRACE(row.Name);
    CheckPair(check, row.A, row.B);
    CheckPair(check, row.B, row.A);
    CheckPair(check, Negated(row.A), row.B);
  }
}

// A factor the compiler knows as a power of two (a constant such as the 4 of the time step)
// takes a shorter way; its products must still be the hardware's, in range and beyond it.
template <unsigned SignExponent>
void CheckConstantPowerOfTwo(TChecker& check, TExtendedBits x) {
  constexpr TExtendedBits factor = Bits(SignExponent, IntegerBit);
  constexpr Extended soft = ExtendedFromBits(factor);
  const Extended value = ExtendedFromBits(x);
  const TExtendedBits hard = HardBits(HardFromBits(factor) * HardFromBits(x));
  for (const TExtendedBits product : {BitsOf(soft * value), BitsOf(value * soft)})
    if (check.Report(Same(product, hard)))
      ADD_FAILURE() << Text(factor) << " * " << Text(x) << Versus(product, hard);
}

TEST(ExtendedTest, ProductsWithConstantPowersOfTwoMatchTheHardware) {
  TChecker check("constant powers of two");
  for (const TPairCase& row : PairCases) {
    for (const TExtendedBits x : {row.A, row.B, Negated(row.A)}) {
      CheckConstantPowerOfTwo<0x4001>(check, x);          // 4
      CheckConstantPowerOfTwo<0xBFFE>(check, x);          // -1/2
      CheckConstantPowerOfTwo<0x3FFF - 16000>(check, x);  // into the denormals
      CheckConstantPowerOfTwo<0x3FFF + 16000>(check, x);  // beyond the largest finite
      const TExtendedBits hard = HardBits(4 * HardFromBits(x));
      if (check.Report(Same(BitsOf(4 * ExtendedFromBits(x)), hard)))
        ADD_FAILURE() << "4 * " << Text(x);
    }
  }
}

// A few results spelt out, so that a broken hardware side could not hide a broken software one.
TEST(ExtendedTest, KnownResults) {
  struct TCase {
    const char* Name;
    Extended Result;
    TExtendedBits Expected;
  } const cases[] = {
      {"1 - 1", Extended(1) - 1, Zero},
      {"-0 + -0", -Extended(0) + -Extended(0), NegativeZero},
      {"infinity - infinity", ExtendedFromBits(Infinity) - ExtendedFromBits(Infinity), DefaultNaN},
      {"0 / 0", Extended(0) / Extended(0), DefaultNaN},
      {"1 / 3", Extended(1) / 3, Bits(0x3FFD, 0xAAAAAAAAAAAAAAABu)},
      {"smallest denormal / 2", ExtendedFromBits(MinDenormal) / 2, Zero},
      {"1 + 2^-64 + 2^-64", Extended(1) + ExtendedFromBits(HalfUlp) + ExtendedFromBits(HalfUlp),
       One},
      {"largest finite * 2", ExtendedFromBits(MaxFinite) * 2, Infinity},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_TRUE(Same(BitsOf(row.Result), row.Expected)) << Text(BitsOf(row.Result));
  }
}

TEST(ExtendedTest, OperatorsBehaveAsForLongDouble) {
  const Extended x = 0.0115;
  const int mass = 140;
  Extended y = x;
  y += 3;
  y -= x;
  y *= mass;
  y /= 7;
  EXPECT_TRUE(Same(BitsOf(y), BitsOf((x + 3 - x) * mass / 7)));
  EXPECT_TRUE(Same(BitsOf(mass * x), BitsOf(Extended(mass) * x)));
  EXPECT_TRUE(Same(BitsOf(2.5 - x), BitsOf(Extended(2.5) - x)));
  EXPECT_TRUE(Same(BitsOf(-x), BitsOf(Extended(-0.0115))));
  EXPECT_TRUE(Same(BitsOf(+x), BitsOf(x)));
  EXPECT_TRUE(Same(BitsOf(-ExtendedFromBits(QuietNaN)), Negated(QuietNaN)));
  EXPECT_TRUE(x < 1 && 1 > x && x <= x && x >= x && x == 0.0115 && x != 0);
  EXPECT_TRUE(Same(BitsOf(Extended()), Zero));
}

// The nets are zero-initialized globals: a value of zero bytes must be +0, so that they need
// no initial data in the program (for the web page, megabytes of it).
TEST(ExtendedTest, ZeroBytesAreZero) {
  const Extended zero;
  const unsigned char zeros[sizeof(Extended)] = {};
  EXPECT_EQ(std::memcmp(&zero, zeros, sizeof zero), 0);
  Extended fromBytes;
  std::memcpy(&fromBytes, zeros, sizeof fromBytes);
  EXPECT_TRUE(Same(BitsOf(fromBytes + 1), One));
  EXPECT_TRUE(Same(BitsOf(fromBytes * -1), NegativeZero));
}

struct TValueCase {
  const char* Name;
  TExtendedBits Value;
};

const TValueCase ConversionCases[] = {
    {"+0", Zero},
    {"-0", NegativeZero},
    {"1", One},
    {"-1", NegativeOne},
    {"1 + 2^-53: tie, even", Bits(0x3FFF, IntegerBit | 0x400)},
    {"1 + 3 * 2^-53: tie, odd", Bits(0x3FFF, IntegerBit | 0xC00)},
    {"just above a double tie", Bits(0x3FFF, IntegerBit | 0x401)},
    {"just below a double tie", Bits(0x3FFF, IntegerBit | 0x3FF)},
    {"rounds to double 2", BelowTwo},
    {"largest double", Bits(0x43FE, 0xFFFFFFFFFFFFF800u)},
    {"largest double and half an ulp: overflows", Bits(0x43FE, 0xFFFFFFFFFFFFFC00u)},
    {"just below that", Bits(0x43FE, 0xFFFFFFFFFFFFFBFFu)},
    {"2^1024", Bits(0x43FF, IntegerBit)},
    {"-2^1100", Bits(0xC44B, IntegerBit)},
    {"smallest normal double", Bits(0x3C01, IntegerBit)},
    {"just below the smallest normal double", Bits(0x3C00, ~0ull)},
    {"largest denormal double", Bits(0x3C00, 0xFFFFFFFFFFFFF000u)},
    {"largest denormal double and half its ulp", Bits(0x3C00, 0xFFFFFFFFFFFFF800u)},
    {"smallest denormal double", Bits(0x3BCD, IntegerBit)},
    {"half the smallest denormal double: tie to 0", Bits(0x3BCC, IntegerBit)},
    {"just above half the smallest denormal double", Bits(0x3BCC, IntegerBit | 1)},
    {"3/4 of the smallest denormal double", Bits(0x3BCC, 0xC000000000000000u)},
    {"3/2 of the smallest denormal double: tie, odd", Bits(0xBBCD, 0xC000000000000000u)},
    {"far below doubles", Bits(0x1000, 0x8765432100000000u)},
    {"denormal", Bits(0, 0x123456789u)},
    {"largest finite", MaxFinite},
    {"infinity", Infinity},
    {"-infinity", NegativeInfinity},
    {"quiet NaN", QuietNaN},
    {"negative quiet NaN", OtherQuietNaN},
    {"signaling NaN", SignalingNaN},
    {"NaN with payload in its low bits only", Bits(0x7FFF, IntegerBit | 0x7FF)},
    {"the default NaN", DefaultNaN},
    {"unnormal", Unnormal},
    {"pseudo-infinity", PseudoInfinity},
    {"pseudo-NaN", PseudoNaN},
    {"pseudo-denormal", PseudoDenormal},
    {"0.5", Half},
    {"-0.5", Bits(0xBFFE, IntegerBit)},
    {"1.5", Bits(0x3FFF, 0xC000000000000000u)},
    {"-1.5", Bits(0xBFFF, 0xC000000000000000u)},
    {"2.5", Bits(0x4000, 0xA000000000000000u)},
    {"-2.5", Bits(0xC000, 0xA000000000000000u)},
    {"just above 0.5", Bits(0x3FFE, IntegerBit | 1)},
    {"just below 0.5", Bits(0x3FFD, ~0ull)},
    {"2^63 - 1", Bits(0x403D, ~0ull << 1)},
    {"2^63 - 1/2: rounds to 2^63", Bits(0x403D, ~0ull)},
    {"2^63", Bits(0x403E, IntegerBit)},
    {"-2^63", Bits(0xC03E, IntegerBit)},
    {"-2^63 - 1", Bits(0xC03E, IntegerBit | 1)},
    {"-(2^63 - 1/2)", Bits(0xC03D, ~0ull)},
    {"2^64", Bits(0x403F, IntegerBit)},
    {"2^62 + 1/2", Bits(0x403D, IntegerBit | 1)},
    {"2^31 - 1/2", Bits(0x401D, ~0ull << 32)},
    {"-2^31 - 1", Bits(0xC01E, IntegerBit | (1ull << 32))},
    {"2^31 - 1", Bits(0x401D, ~0ull << 33)},
    {"2^31 - 3/2: tie, even", Bits(0x401D, ~0ull << 34 | 1ull << 32)},
    {"2^31 - 3/4", Bits(0x401D, ~0ull << 31 & ~(1ull << 32))},
    {"2^31", Bits(0x401E, IntegerBit)},
    {"-2^31", Bits(0xC01E, IntegerBit)},
    {"-(2^31 - 1/2): tie, even", Bits(0xC01D, ~0ull << 32)},
    {"-(2^31 + 1/2)", Bits(0xC01E, IntegerBit | (1ull << 31))},
    {"-(2^31 - 3/4)", Bits(0xC01D, ~0ull << 31 & ~(1ull << 32))},
    {"2^32 + 1", Bits(0x401F, IntegerBit | (1ull << 31))},
};

TEST(ExtendedTest, ConversionsMatchTheHardware) {
  TChecker check("conversions");
  for (const TValueCase& row : ConversionCases) {
    SCOPED_TRACE(row.Name);
    CheckConversions(check, row.Value);
  }
  const struct {
    const char* Name;
    std::uint64_t Bits;
  } doubles[] = {
      {"+0", 0},
      {"-0", 0x8000000000000000u},
      {"1", 0x3FF0000000000000u},
      {"0.0115", DoubleBits(0.0115)},
      {"smallest denormal", 1},
      {"largest denormal", 0x000FFFFFFFFFFFFFu},
      {"negative denormal", 0x8000000000012345u},
      {"smallest normal", 0x0010000000000000u},
      {"largest finite", 0x7FEFFFFFFFFFFFFFu},
      {"infinity", 0x7FF0000000000000u},
      {"-infinity", 0xFFF0000000000000u},
      {"quiet NaN with payload", 0x7FF8000000ABCDEFu},
      {"signaling NaN", 0x7FF0000000000001u},
      {"negative signaling NaN", 0xFFF4000000000001u},
      {"the default NaN", 0xFFF8000000000000u},
  };
  for (const auto& row : doubles) {
    SCOPED_TRACE(row.Name);
    CheckDouble(check, row.Bits);
  }
  const struct {
    const char* Name;
    long long Value;
  } integers[] = {
      {"0", 0},
      {"1", 1},
      {"-1", -1},
      {"140", 140},
      {"int's range", INT_MIN},
      {"int's range", INT_MAX},
      {"long long's range", LLONG_MIN},
      {"long long's range", LLONG_MAX},
      {"2^53 + 1", (1ll << 53) + 1},
  };
  for (const auto& row : integers) {
    SCOPED_TRACE(row.Name);
    CheckInteger(check, row.Value);
  }
}

// SplitToDoubles against the hardware's double(x) and double(x − double(x)): the values of
// the tables, values at both ends of its range and past them, and mantissas whose lowest 11
// bits round either way or tie.
TEST(ExtendedTest, SplitIntoDoublesMatchesTheHardware) {
  TChecker check("split into doubles");
  const auto compare = [&check](TExtendedBits x) {
    const long double hard = HardFromBits(x);
    const long double magnitude = std::fabs(hard);
    const bool hardSplits = hard == 0 || (magnitude >= 0x1p-400L && magnitude < 0x1p400L);
    const double hardHigh = double(hard), hardLow = double(hard - hardHigh);
    double high = 1, low = 1;
    const bool splits = SplitToDoubles(ExtendedFromBits(x), high, low);
    const bool same =
        splits == hardSplits && (!splits || (DoubleBits(high) == DoubleBits(hardHigh) &&
                                             DoubleBits(low) == DoubleBits(hardLow)));
    if (check.Report(same))
      ADD_FAILURE() << Text(x) << ": " << splits << " " << high << " + " << low << ", hardware "
                    << hardSplits << " " << hardHigh << " + " << hardLow;
  };
  for (const TPairCase& row : PairCases) {
    compare(row.A);
    compare(Negated(row.B));
  }
  for (const TValueCase& row : ConversionCases)
    compare(row.Value);
  std::mt19937_64 random(7);
  const std::uint64_t lowBits[] = {0, 0x3FF, 0x400, 0x401, 0x7FF, 0xC00};
  for (int n = 0; n < 100000; ++n) {
    const unsigned exponent = 0x3FFF - 410 + unsigned(random() % 821);
    std::uint64_t mantissa = random() | IntegerBit;
    if (n % 2) mantissa = (mantissa & ~std::uint64_t(0xFFF)) | lowBits[n / 2 % 6];
    compare(Bits(exponent | (n % 3 ? 0u : 0x8000u), mantissa));
  }
}

TEST(ExtendedTest, HexTextIsPrintfs) {
  const struct {
    TExtendedBits Value;
    const char* Text;
  } cases[] = {
      {Bits(0x4000, 0xC90FDAA22168C235u), "0xc.90fdaa22168c235p-2"},
      {Zero, "0x0p+0"},
      {NegativeZero, "-0x0p+0"},
      {One, "0x8p-3"},
      {Bits(0x4001, 0xA000000000000000u), "0xap-1"},
      {MinDenormal, "0x0.000000000000001p-16385"},
      {Bits(0x8000, 0x4000000000000000u), "-0x4p-16385"},
      {MinNormal, "0x8p-16385"},
      {Bits(0x8001, IntegerBit), "-0x8p-16385"},
      {MaxFinite, "0xf.fffffffffffffffp+16380"},
      {Infinity, "inf"},
      {NegativeInfinity, "-inf"},
      {QuietNaN, "nan"},
      {DefaultNaN, "-nan"},
      {Unnormal, "nan"},
      {PseudoDenormal, "0x8.000000000000005p-16385"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(SoftHex(row.Value), row.Text);
    EXPECT_EQ(HardHex(row.Value), row.Text);
  }
  // A short buffer gets what snprintf leaves in it, and the same count.
  for (std::size_t size : {0, 1, 5, 22, 23}) {
    char soft[32] = "untouched", hard[32] = "untouched";
    const long double value = HardFromBits(cases[0].Value);
    EXPECT_EQ(FormatHex(soft, size, ExtendedFromBits(cases[0].Value)),
              std::snprintf(hard, size, "%La", value));
    EXPECT_STREQ(soft, hard) << "size " << size;
  }
}

TEST(ExtendedTest, ParseHexReadsExactValuesOnly) {
  const struct {
    const char* Text;
    bool Read;
    TExtendedBits Value;
  } cases[] = {
      {"0xc.90fdaa22168c235p-2", true, Bits(0x4000, 0xC90FDAA22168C235u)},
      {"-0x0p+0", true, NegativeZero},
      {"0x0.000000000000001p-16385", true, MinDenormal},
      {"0x1p0", true, One},
      {"0X1.8P+1", true, Three},
      {"0x.8p1", true, One},
      {"0x00000000000000000001p0", true, One},
      {"0x8.0000000000000000000p-3", true, One},
      {"0x1p-16445", true, MinDenormal},
      {"0xf.fffffffffffffffp+16380", true, MaxFinite},
      {"-inf", true, NegativeInfinity},
      {"nan", true, Bits(0x7FFF, 0xC000000000000000u)},
      {"-nan", true, DefaultNaN},
      {"", false, Zero},
      {"0x", false, Zero},
      {"0xp0", false, Zero},
      {"1.0", false, Zero},
      {"0x1", false, Zero},
      {"0x1p", false, Zero},
      {"0x1p+0 ", false, Zero},
      {" 0x1p+0", false, Zero},
      {"0x1.8.0p0", false, Zero},
      {"0x1.00000000000000001p0", false, Zero},  // needs 69 bits
      {"0x1p-16446", false, Zero},               // below the smallest denormal
      {"0x3p-16446", false, Zero},               // a denormal and a half
      {"0x1p+16384", false, Zero},               // beyond the largest finite
      {"infinity", false, Zero},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Text);
    Extended soft = 7;
    EXPECT_EQ(ParseHex(row.Text, soft), row.Read);
    EXPECT_TRUE(Same(BitsOf(soft), row.Read ? row.Value : BitsOf(Extended(7))))
        << Text(BitsOf(soft));
  }
}

// ---- The sweep.

class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : Engine(seed) {}
  std::uint64_t Bits() { return Engine(); }
  int Uniform(int low, int high) { return low + int(Engine() % std::uint64_t(high - low + 1)); }
  bool Coin() { return Engine() & 1; }
  // An odd number of exactly `bits` bits.
  std::uint64_t Odd(int bits) { return (Bits() >> (64 - bits)) | 1 | 1ull << (bits - 1); }

  // Mantissas of the shapes rounding cares about: random, few leading bits, runs of ones,
  // single bits, patterns at the round position.
  std::uint64_t Mantissa() {
    const int shift = Uniform(0, 63);
    switch (Uniform(0, 7)) {
      case 0:
        return IntegerBit | Bits() >> shift << shift;
      case 1:
        return ~0ull << shift;
      case 2:
        return IntegerBit | 1ull << shift;
      case 3:
        return IntegerBit | (Bits() & ~0ull << 11) | (Coin() ? 0x400 : Uniform(0x3FE, 0x402));
      case 4:
        return IntegerBit | ((1ull << shift) - Uniform(0, 2));
      default:
        return IntegerBit | Bits();
    }
  }
  TExtendedBits Normal(int exponent) {
    return TExtendedBits{std::uint16_t(unsigned(exponent) | (Coin() ? 0x8000u : 0)), Mantissa()};
  }
  // Exponent field 0: a denormal of random length (or zero).
  TExtendedBits Denormal() {
    return TExtendedBits{std::uint16_t(Coin() ? 0x8000u : 0), (Mantissa() >> 1) >> Uniform(0, 63)};
  }
  TExtendedBits Special() {
    static const TExtendedBits specials[] = {
        Zero,      NegativeZero,   One,       MinDenormal,   MaxDenormal,  MinNormal,
        MaxFinite, Infinity,       QuietNaN,  OtherQuietNaN, SignalingNaN, DefaultNaN,
        Unnormal,  PseudoInfinity, PseudoNaN, PseudoDenormal};
    TExtendedBits value = specials[Uniform(0, int(std::size(specials)) - 1)];
    if (Coin()) value.SignExponent ^= 0x8000;
    if ((value.SignExponent & 0x7FFF) == 0x7FFF && value.Mantissa != IntegerBit && Coin())
      value.Mantissa ^= Bits() >> Uniform(2, 63);  // another NaN payload
    return value;
  }
  // A value of the model's kind: a displacement or velocity of 1e-6 … 1e3 with a full
  // mantissa, a time step, a mass, a small factor.
  TExtendedBits ModelValue() {
    switch (Uniform(0, 5)) {
      case 0:
        return HardBits(0.0115L * Opaque(Uniform(1, 3)) / 2);
      case 1:
        return HardBits(Opaque(Uniform(10, 140)));
      case 2:
        return HardBits(Opaque(Uniform(-4, 4)));
      default: {
        const long double magnitude =
            std::pow(10.0L, Opaque((long double)Uniform(-6000, 3000) / 1000));
        const long double value = magnitude * (1 + Opaque((long double)Bits() / 0x1p64L) / 3);
        return HardBits(Coin() ? -value : value);
      }
    }
  }

 private:
  std::mt19937_64 Engine;
};

int Clamp(int exponent) {
  return exponent < 1 ? 1 : exponent > 0x7FFE ? 0x7FFE : exponent;
}

// A pair for `operation`, of one of the classes below, chosen at random.
void RandomPair(TRandom& random, TOperation operation, TExtendedBits& a, TExtendedBits& b) {
  const bool additive = operation == opAdd || operation == opSubtract;
  const int middle = random.Uniform(1, 0x7FFE);
  switch (random.Uniform(0, 11)) {
    case 0:  // any bits at all, every encoding
      a = Bits(unsigned(random.Bits() & 0xFFFF), random.Bits());
      b = Bits(unsigned(random.Bits() & 0xFFFF), random.Bits());
      return;
    case 1:  // normal, anywhere
      a = random.Normal(middle);
      b = random.Normal(random.Uniform(1, 0x7FFE));
      return;
    case 2: {  // nearby exponents and shared leading bits: cancellation
      a = random.Normal(middle);
      b = random.Normal(Clamp(middle + random.Uniform(-2, 2)));
      b.Mantissa = a.Mantissa ^ ((random.Bits() >> 1) >> random.Uniform(0, 63));
      b.Mantissa |= IntegerBit;
      return;
    }
    case 3:  // results at or next to a tie
      if (additive) {
        // The smaller operand's bits straddle the round position of the larger.
        a = random.Normal(Clamp(middle));
        b = random.Normal(Clamp(middle - random.Uniform(60, 68)));
        if (random.Coin()) b.Mantissa = IntegerBit | (random.Coin() ? 0 : random.Uniform(1, 3));
      } else if (operation == opMultiply) {
        // Odd factors of 65 or 66 bits in all: the dropped bits are a half, or next to it.
        const int bitsA = random.Uniform(2, 63), bitsB = 65 + random.Coin() - bitsA;
        const std::uint64_t x = random.Odd(bitsA), y = random.Odd(bitsB);
        a = random.Normal(Clamp(middle));
        b = random.Normal(Clamp(Bias + 0x3FFF - middle + random.Uniform(-100, 100)));
        a.Mantissa = x << (64 - bitsA);
        b.Mantissa = (y << (64 - bitsB)) + std::uint64_t(random.Uniform(-1, 1));
        b.Mantissa |= IntegerBit;
      } else {
        // An exact quotient, or one ulp off it: remainders of zero or nearly the divisor.
        const int bitsB = random.Uniform(1, 32);
        const std::uint64_t y = random.Odd(bitsB);
        const std::uint64_t q = random.Bits() >> (bitsB + random.Uniform(0, 2));
        std::uint64_t product = q * y;
        if (product == 0) product = y;
        const int lead = __builtin_clzll(product);
        a = random.Normal(Clamp(middle));
        b = random.Normal(Clamp(middle - random.Uniform(-5, 5)));
        a.Mantissa = (product << lead) + std::uint64_t(random.Uniform(-1, 1));
        a.Mantissa |= IntegerBit;
        b.Mantissa = y << __builtin_clzll(y);
      }
      return;
    case 4:  // denormal operands
      a = random.Denormal();
      b = random.Coin() ? random.Denormal() : random.Normal(random.Uniform(1, 0x7FFE));
      if (random.Coin()) std::swap(a, b);
      return;
    case 5: {          // results near and below the smallest normal
      if (additive) {  // exact down here, but watch the sign and the encoding
        a = random.Normal(random.Uniform(1, 70));
        b = random.Normal(Clamp((a.SignExponent & 0x7FFF) + random.Uniform(-2, 2)));
        if (random.Coin())
          b.Mantissa = (a.Mantissa ^ ((random.Bits() >> 1) >> random.Uniform(0, 63))) | IntegerBit;
        if (random.Uniform(0, 3) == 0) a = random.Denormal();
        return;
      }
      int target = random.Uniform(-70, 3);
      a = random.Normal(random.Uniform(Bias - 8000, Bias + 8000));
      switch (random.Uniform(0, 3)) {
        case 0:  // by a power of two the dropped bits are often exactly half
          b.Mantissa = IntegerBit;
          break;
        case 1:  // just below the smallest normal, rounding up to it or not
          target = random.Uniform(0, 1);
          a.Mantissa = ~0ull << random.Uniform(0, 2);
          break;
      }
      const int exponentA = a.SignExponent & 0x7FFF;
      const std::uint64_t mantissaB = b.Mantissa;
      b = random.Normal(operation == opMultiply ? target + Bias - exponentA
                                                : exponentA + Bias - target);
      if (mantissaB == IntegerBit || target >= 0) b.Mantissa = IntegerBit | random.Uniform(0, 1);
      if (random.Uniform(0, 7) == 0) a = random.Denormal();
      return;
    }
    case 6: {  // results near the largest finite
      if (additive) {
        a = random.Normal(random.Uniform(0x7FFE - 66, 0x7FFE));
        b = random.Normal(random.Uniform(0x7FFE - 66, 0x7FFE));
        if (random.Coin()) a.Mantissa = b.Mantissa = ~0ull;
        // Magnitudes that add up, half the time.
        const unsigned signB = (a.SignExponent & 0x8000u) ^ (operation == opSubtract ? 0x8000u : 0);
        if (random.Coin()) b.SignExponent = std::uint16_t((b.SignExponent & 0x7FFFu) | signB);
        return;
      }
      const int target = random.Uniform(0x7FFE - 2, 0x7FFF + 1);
      a = random.Normal(random.Uniform(Bias - 8000, Bias + 8000));
      const int exponentA = a.SignExponent & 0x7FFF;
      b = random.Normal(operation == opMultiply ? target + Bias - exponentA
                                                : exponentA + Bias - target);
      if (random.Coin()) {
        a.Mantissa = ~0ull << random.Uniform(0, 2);
        b.Mantissa = IntegerBit | random.Uniform(0, 1);
      }
      return;
    }
    case 7:
    case 8:  // values as the model has them
      a = random.ModelValue();
      b = random.ModelValue();
      return;
    case 9:  // special values
      a = random.Coin() ? random.Special() : random.Normal(middle);
      b = random.Special();
      if (random.Coin()) std::swap(a, b);
      return;
    case 10:  // equal or opposite
      a = random.Coin() ? random.Normal(middle) : random.Denormal();
      b = random.Coin() ? a : Negated(a);
      return;
    default:  // normal, exponents close
      a = random.Normal(middle);
      b = random.Normal(Clamp(middle + random.Uniform(-70, 70)));
      return;
  }
}

// A value for the conversions: near double rounding edges and ranges, near integer halves,
// or of any class the pairs have.
TExtendedBits RandomValue(TRandom& random) {
  switch (random.Uniform(0, 5)) {
    case 0:  // doubles' range and its edges
      return random.Normal(random.Uniform(Bias - 1022 - 70, Bias + 1024));
    case 1:  // integers and halves, up to beyond 2^63
      return random.Normal(random.Uniform(Bias - 2, Bias + 64));
    case 2:
      return Bits(unsigned(random.Bits() & 0xFFFF), random.Bits());
    case 3:
      return random.Coin() ? random.Special() : random.Denormal();
    default: {
      TExtendedBits a, b;
      RandomPair(random, opAdd, a, b);
      return a;
    }
  }
}

std::uint64_t SweepSize() {
  const char* text = std::getenv("RAUMWOGEN_SWEEP");
  return text && *text ? std::strtoull(text, nullptr, 10) : 200000;
}

TEST(ExtendedTest, RandomSweepMatchesTheHardware) {
  const std::uint64_t count = SweepSize();
  TRandom random(0x5EED0F0E7E4DEDull);
  for (TOperation operation : {opAdd, opSubtract, opMultiply, opDivide}) {
    TChecker check(OperationNames[operation]);
    for (std::uint64_t n = 0; n < count; ++n) {
      TExtendedBits a, b;
      RandomPair(random, operation, a, b);
      CheckOperation(check, operation, a, b);
      CheckComparisons(check, a, b);
    }
    std::printf("[  sweep   ] %s: %" PRIu64 " pairs, %" PRIu64 " checks\n",
                OperationNames[operation], count, check.Checked);
  }
}

TEST(ExtendedTest, RandomSweepOfConversionsMatchesTheHardware) {
  const std::uint64_t count = SweepSize();
  TRandom random(0xC0417E25ull);
  TChecker check("conversions");
  for (std::uint64_t n = 0; n < count; ++n) {
    CheckConversions(check, RandomValue(random));
    // Doubles of every kind: random bits, or denormals and NaNs and infinities.
    std::uint64_t bits = random.Bits();
    if (random.Coin()) bits &= 0x800FFFFFFFFFFFFFu | std::uint64_t(random.Coin() ? 0x7FF : 0) << 52;
    CheckDouble(check, bits);
    const long long magnitude = (long long)(random.Bits() >> random.Uniform(1, 63));
    CheckInteger(check, random.Coin() ? magnitude : -magnitude);
  }
  std::printf("[  sweep   ] conversions: %" PRIu64 " values, %" PRIu64 " checks\n", count,
              check.Checked);
}

std::string HardDecimal(TExtendedBits bits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", HardFromBits(bits));
  return text;
}

std::string SoftDecimal(TExtendedBits bits) {
  char text[64];
  FormatDecimal(text, sizeof text, ExtendedFromBits(bits));
  return text;
}

// The decimal text is printf's %.21Lg and reads back with strtold to the same value: fixed
// cases, exact halves between two 21-digit texts (which go to the even digit), the model's
// values and values of every kind.
TEST(ExtendedTest, DecimalTextIsPrintfsAndReadsBack) {
  const struct {
    TExtendedBits Value;
    const char* Text;
  } cases[] = {
      {Bits(0x4000, 0xC90FDAA22168C235u), "3.14159265358979323851"},
      {Zero, "0"},
      {NegativeZero, "-0"},
      {One, "1"},
      {Bits(0x4001, 0xA000000000000000u), "5"},
      {Bits(0x3FFF, 0xC000000000000000u), "1.5"},
      {Bits(0x3FF2, 0xA3D70A3D70A3D70Au), "0.000156249999999999999997"},
      {Bits(0x403E, 0xFFFFFFFFFFFFFFFFu), "18446744073709551615"},
      {Bits(0x4043, 0xFFFFFFFFFFFFFFFFu), "590295810358705651680"},
      {Bits(0x4044, 0xFFFFFFFFFFFFFFFFu), "1.18059162071741130336e+21"},
      {Bits(0x3FE2, 0xC000000000000000u), "2.79396772384643554688e-09"},
      {MinDenormal, "3.64519953188247460253e-4951"},
      {MinNormal, "3.36210314311209350626e-4932"},
      {MaxFinite, "1.18973149535723176502e+4932"},
      {Infinity, "inf"},
      {NegativeInfinity, "-inf"},
      {QuietNaN, "nan"},
      {DefaultNaN, "-nan"},
      {Unnormal, "nan"},
      {PseudoDenormal, "1.82259976594123730126e-4950"},
      {Bits(0x8000, IntegerBit), "-3.36210314311209350626e-4932"},
      {Bits(0, 0xC000000000000000u), "1.68105157155604675313e-4932"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(HardDecimal(row.Value), row.Text);
    EXPECT_EQ(SoftDecimal(row.Value), row.Text);
  }
  for (std::size_t size : {0, 1, 5, 22, 23}) {
    char soft[32] = "untouched", hard[32] = "untouched";
    EXPECT_EQ(FormatDecimal(soft, size, ExtendedFromBits(cases[0].Value)),
              std::snprintf(hard, size, "%.21Lg", HardFromBits(cases[0].Value)));
    EXPECT_STREQ(soft, hard) << "size " << size;
  }

  TChecker check("decimal text");
  const auto checkValue = [&](TExtendedBits value) {
    const std::string soft = SoftDecimal(value), hard = HardDecimal(value);
    if (check.Report(soft == hard))
      ADD_FAILURE() << "decimal text of " << Text(value) << ": soft " << soft << ", printf "
                    << hard;
    const TExtendedBits read = HardBits(std::strtold(soft.c_str(), nullptr));
    // printf reads a pseudo-denormal's mantissa without its integer bit, so its text is
    // another value's; the x87 never makes one.
    const bool pseudoDenormal = (value.SignExponent & 0x7FFF) == 0 && value.Mantissa >> 63;
    const bool isNaN = soft.find("nan") != std::string::npos;
    if (check.Report(isNaN || pseudoDenormal || Same(read, ReadBack(value))))
      ADD_FAILURE() << "reading back " << soft << Versus(read, ReadBack(value));
  };
  TRandom random(0xDEC1A1ull);
  const std::uint64_t count = SweepSize() / 20;
  for (std::uint64_t n = 0; n < count; ++n) {
    checkValue(RandomValue(random));
    checkValue(random.ModelValue());
    // An odd integer over a power of two: exactly as many digits as the integer times the
    // power of five, so that many lie exactly halfway between two texts.
    const std::uint64_t odd = (random.Bits() >> random.Uniform(1, 63)) | 1;
    checkValue(HardBits(std::ldexp((long double)odd, -random.Uniform(1, 90))));
  }
  std::printf("[  sweep   ] decimal text: %" PRIu64 " checks\n", check.Checked);
}

// The model's own chain of operations, many steps of it, on both sides.
TEST(ExtendedTest, ModelChainMatchesTheHardware) {
  TChecker check("model chain");
  TRandom random(42);
  for (int run = 0; run < 200; ++run) {
    const long double hardT = run % 2 ? 0.0115L : 0.01725L;
    const long double hardK = random.Uniform(0, 200) / Opaque(10.0L);
    const long double hardD = random.Uniform(0, 100) / Opaque(1000.0L);
    const long double hardR = random.Uniform(10, 140);
    long double hardZ = random.Uniform(-100, 100) / Opaque(7.0L), hardV = 0, hardS = hardZ / 3;
    const Extended T = ExtendedFromBits(HardBits(hardT)), K = ExtendedFromBits(HardBits(hardK));
    const Extended D = ExtendedFromBits(HardBits(hardD)), R = ExtendedFromBits(HardBits(hardR));
    Extended Z = ExtendedFromBits(HardBits(hardZ)), V = 0, S = ExtendedFromBits(HardBits(hardS));
    for (int step = 0; step < 1000; ++step) {
      const long double hardA =
          (-hardR * Opaque(hardZ) + (hardS - 4 * hardZ) * hardK) - hardD * hardV;
      hardV = hardA * hardT + hardV;
      hardZ = hardV * hardT + hardZ;
      hardS = Opaque(hardS) * 0.999L + hardZ / 1000;
      const Extended A = (-R * Z + (S - 4 * Z) * K) - D * V;
      V = A * T + V;
      Z = V * T + Z;
      S = S * ExtendedFromBits(HardBits(0.999L)) + Z / 1000;
    }
    for (const auto& [name, soft, hard] :
         {std::make_tuple("Z", Z, hardZ), std::make_tuple("V", V, hardV),
          std::make_tuple("S", S, hardS)})
      if (check.Report(Same(BitsOf(soft), HardBits(hard))))
        ADD_FAILURE() << name << " after run " << run << Versus(BitsOf(soft), HardBits(hard));
  }
}

}  // namespace
}  // namespace raumwogen
