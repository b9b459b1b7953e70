// The software extended type against the hardware's long double, bit for bit: known results,
// the operators, the text. The edge-case tables and the random sweep have files of their own
// (extended_edge_cases.cpp, extended_sweep.cpp).
#include "extended_checks.h"

#include <cstring>

namespace raumwogen {
namespace extended_checks {
namespace {

// Arithmetic also works at compile time: 1/3 rounds up in the last place.
static_assert(BitsOf(Extended(1) / 3).Mantissa == 0xAAAAAAAAAAAAAAABu, "constexpr division");
// The cold paths too: 1/0 is +∞.
static_assert(BitsOf(Extended(1) / 0).SignExponent == 0x7FFF, "constexpr special case");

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

}  // namespace
}  // namespace extended_checks
}  // namespace raumwogen
