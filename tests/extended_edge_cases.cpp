// The software extended type against the hardware on hand-picked edge cases: pairs for the
// operations and values for the conversions, each named for what it is for.
#include "extended_checks.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace raumwogen {
namespace extended_checks {
namespace {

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

// One checker spans the whole table, so at most ten mismatches are printed in full. Its destructor
// fails the test if any were counted, including those past the tenth. A row makes 39 checks: three
// calls of CheckPair, each with four results, two text checks per result and one comparison.
TEST(ExtendedTest, EdgeCasesOfTheOperationsMatchTheHardware) {
  TChecker check("edge cases");
  for (const TPairCase& row : PairCases) {
    // Failures inside this iteration carry the row's name. The checker's closing total is reported
    // after the loop and has no row name, so it can't say which row failed.
    SCOPED_TRACE(row.Name);
    CheckPair(check, row.A, row.B);
    // Subtraction and division depend on the order: the row 1/3 gives 3/1 here. With two NaNs the
    // swap also shows whether the choice between them matches the hardware's.
    CheckPair(check, row.B, row.A);
    // A changed sign turns an addition of magnitudes into a subtraction and the reverse. The tie 1
    // + 2^-64 becomes -1 + 2^-64, which is exact: its magnitude is 64 one bits under exponent
    // 0x3FFE.
    CheckPair(check, Negated(row.A), row.B);
  }
}

// A factor the compiler knows as a power of two (a constant such as the 4 of the time step)
// takes a shorter way; its products must still be the hardware's, in range and beyond it.
template <unsigned SignExponent>
void CheckConstantPowerOfTwo(TChecker& check, TExtendedBits x) {
  // The factor comes in as a template argument because a function parameter could not initialise a
  // constexpr. With only the integer bit set, its magnitude is 2^(exponent - 16383): 0x4001 is
  // 16385 and gives 2^2.
  constexpr TExtendedBits factor = Bits(SignExponent, IntegerBit);
  // Being constexpr, this is a value the compiler knows at the multiplication, which the shorter
  // way depends on. Made an ordinary run-time value, it could leave that way untested while the
  // test still passed.
  constexpr Extended soft = ExtendedFromBits(factor);
  const Extended value = ExtendedFromBits(x);
  // HardFromBits reads through a volatile, so the processor does this multiplication. One hardware
  // result serves both orders below, since the factor is finite and at most one operand can be a
  // NaN.
  const TExtendedBits hard = HardBits(HardFromBits(factor) * HardFromBits(x));
  // The constant stands once on the left and once on the right, so that neither operand position
  // goes unchecked.
  for (const TExtendedBits product : {BitsOf(soft * value), BitsOf(value * soft)})
    if (check.Report(Same(product, hard)))
      ADD_FAILURE() << Text(factor) << " * " << Text(x) << Versus(product, hard);
}

TEST(ExtendedTest, ProductsWithConstantPowersOfTwoMatchTheHardware) {
  TChecker check("constant powers of two");
  for (const TPairCase& row : PairCases) {
    // No trace is set here because the messages name both operands by their bits. The negated A
    // gives products of the opposite sign, including zeros and infinities.
    for (const TExtendedBits x : {row.A, row.B, Negated(row.A)}) {
      CheckConstantPowerOfTwo<0x4001>(check, x);          // 4
      CheckConstantPowerOfTwo<0xBFFE>(check, x);          // -1/2
      // The factor itself, 2^-16000, is still a normal number. The smallest normal, 2^-16382,
      // times it comes to 2^-32382, far below half the smallest denormal 2^-16445, and has to
      // round to a zero with the right sign.
      CheckConstantPowerOfTwo<0x3FFF - 16000>(check, x);  // into the denormals
      // At 2^16000, operands from 2^384 upwards overflow to infinity, while denormals become
      // normal: the smallest, 2^-16445, comes to 2^-445 and needs its mantissa shifted up to the
      // integer bit.
      CheckConstantPowerOfTwo<0x3FFF + 16000>(check, x);  // beyond the largest finite
      // Here the factor is a plain int, as ordinary code would write it, so an int operand is
      // covered as well as a ready-made Extended constant.
      const TExtendedBits hard = HardBits(4 * HardFromBits(x));
      if (check.Report(Same(BitsOf(4 * ExtendedFromBits(x)), hard)))
        ADD_FAILURE() << "4 * " << Text(x);
    }
  }
}

// The split test reads this table too, so a new row is checked there as well. A double keeps 53 of
// the 64 mantissa bits, so in its normal range the low 11 bits are rounded off and 0x400 is
// exactly half. IntegerBit | 0x400 ties down to 1. In 0xC00 the last kept bit, 0x800, is odd, so
// the tie goes up to 0x1000, which is 1 + 2^-51.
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
    // The two integer widths can disagree on one row. For 2^31 - 1/2 the 32-bit side clamps to
    // 2147483647 because the value exceeds INT32_MAX, while a 64-bit long gets the tie rounded to
    // even, 2147483648.
    CheckConversions(check, row.Value);
  }
  // Doubles are given as bit patterns so that the sign of zero, NaN payloads and signaling NaNs
  // are fixed exactly. 0.0115 has no finite binary form, so its pattern is taken from the
  // compiler's own rounding.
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
    // Widening is exact for finite doubles, but a denormal double must be normalised: pattern 1 is
    // 2^-1074, which becomes exponent 0x3BCD with only the integer bit set.
    CheckDouble(check, row.Bits);
  }
  const struct {
    const char* Name;
    // Each value is also cast to the narrower and unsigned types, so one row tests five
    // conversions: -1 becomes 4294967295 as unsigned. 2^53 + 1 needs 54 bits and would lose its
    // last one if a conversion went through double.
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
  // The lambda below holds this checker by reference, so all three sources of values share one
  // count and one limit on messages.
  TChecker check("split into doubles");
  const auto compare = [&check](TExtendedBits x) {
    const long double hard = HardFromBits(x);
    const long double magnitude = std::fabs(hard);
    // The range is half open: 2^-400 splits and 2^400 does not. Zero of either sign is let in by
    // its own test. A NaN fails every comparison here and so counts as not splitting.
    const bool hardSplits = hard == 0 || (magnitude >= 0x1p-400L && magnitude < 0x1p400L);
    // The subtraction is done in long double and is exact. When the high part rounds up, the low
    // part is negative: for x between 1 and 2 with low bits 0x401, it is (0x401 - 0x800) * 2^-63.
    const double hardHigh = double(hard), hardLow = double(hard - hardHigh);
    // Starting from 1 rather than 0 exposes an output left unwritten where 0 is expected, such as
    // the low part of x = 1.
    double high = 1, low = 1;
    const bool splits = SplitToDoubles(ExtendedFromBits(x), high, low);
    // The outputs count only if the split is accepted. They are compared as bits, since == would
    // take -0 for +0.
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
  // The fixed seed gives the same sequence on each run, so a mismatch can be reproduced.
  std::mt19937_64 random(7);
  // In order: exact, just below half, a tie with the kept bit even, just above half, the largest
  // remainder, and a tie with the kept bit odd.
  const std::uint64_t lowBits[] = {0, 0x3FF, 0x400, 0x401, 0x7FF, 0xC00};
  for (int n = 0; n < 100000; ++n) {
    // The unbiased exponent runs from -410 to 410, so values fall on both sides of the limits at
    // 2^-400 and 2^400.
    const unsigned exponent = 0x3FFF - 410 + unsigned(random() % 821);
    // Without the integer bit, a nonzero exponent would make this an encoding the x87 treats as
    // invalid rather than a number.
    std::uint64_t mantissa = random() | IntegerBit;
    // Twelve bits are cleared, not eleven, because 0x800 is the last bit a double keeps and
    // decides which way a tie goes. Odd n step through the table: n = 1 takes entry 0, n = 5 entry
    // 2, n = 13 entry 0 again. Even n keep their random low bits.
    if (n % 2) mantissa = (mantissa & ~std::uint64_t(0xFFF)) | lowBits[n / 2 % 6];
    compare(Bits(exponent | (n % 3 ? 0u : 0x8000u), mantissa));
  }
}

}  // namespace
}  // namespace extended_checks
}  // namespace raumwogen
