// The random sweep of the software extended type against the hardware, weighted towards the
// cases that are hard to get right: RAUMWOGEN_SWEEP operand pairs per operation (200 000
// unless set; scripts/extended-sweep runs 10 000 000), and the model's own chain of operations.
#include "extended_checks.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <tuple>

namespace raumwogen {
namespace extended_checks {
namespace {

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
}  // namespace extended_checks
}  // namespace raumwogen
