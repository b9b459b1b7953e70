// The model's own sine and cosine, and the rotation bars' table: exact values, agreement
// with the C library within an ulp, the same orbit nodes as the C library over long runs,
// and rotations unchanged.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "numeric/bar_angles.h"
#include "numeric/orbit_trig.h"
#include "sim/membrane.h"
#include "test_support.h"
#include "view/rotation.h"

namespace raumwogen {
namespace {

bool SameFields(TExtendedBits a, TExtendedBits b) {
  return a.SignExponent == b.SignExponent && a.Mantissa == b.Mantissa;
}

std::string HexOf(Extended value) {
  char text[64];
  FormatHex(text, sizeof text, value);
  return text;
}

// EXPECT_BITS for Extended, whatever type it is.
::testing::AssertionResult SameExtended(const char* actualText, const char* expectedText,
                                        Extended actual, Extended expected) {
  if (SameFields(BitsOf(actual), BitsOf(expected))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << HexOf(actual) << ", expected "
                                       << expectedText << " = " << HexOf(expected);
}

bool IsNan(Extended value) {
  const TExtendedBits bits = BitsOf(value);
  return (bits.SignExponent & 0x7fff) == 0x7fff && (bits.Mantissa << 1) != 0;
}

// A random extended number with a full mantissa in [2^e, 2^(e+1)).
Extended RandomInBinade(std::mt19937_64& random, int e) {
  return ExtendedFromBits({std::uint16_t(16383 + e), random() | (std::uint64_t(1) << 63)});
}

struct TTrigCase {
  const char* Name;
  TExtendedBits X;
  TExtendedBits Sin;
  TExtendedBits Cos;
};

// Each result is the exact value rounded to nearest.
TEST(OrbitTrig, NamedCases) {
  const TTrigCase cases[] = {
      {"zero",
       {0x0000, 0x0000000000000000},
       {0x0000, 0x0000000000000000},
       {0x3fff, 0x8000000000000000}},
      {"negative zero",
       {0x8000, 0x0000000000000000},
       {0x8000, 0x0000000000000000},
       {0x3fff, 0x8000000000000000}},
      {"smallest subnormal",
       {0x0000, 0x0000000000000001},
       {0x0000, 0x0000000000000001},
       {0x3fff, 0x8000000000000000}},
      {"2^-33, where sin x rounds to x",
       {0x3fde, 0x8000000000000000},
       {0x3fde, 0x8000000000000000},
       {0x3fff, 0x8000000000000000}},
      {"2^-32, the first through the series",
       {0x3fdf, 0x8000000000000000},
       {0x3fdf, 0x8000000000000000},
       {0x3fff, 0x8000000000000000}},
      {"2^-20",
       {0x3feb, 0x8000000000000000},
       {0x3fea, 0xffffffffffd55555},
       {0x3ffe, 0xffffffffff800000}},
      {"last not reduced",
       {0x3ffe, 0xc90fdaa22168bfff},
       {0x3ffe, 0xb504f333f9de62f4},
       {0x3ffe, 0xb504f333f9de6614}},
      {"first reduced",
       {0x3ffe, 0xc90fdaa22168c000},
       {0x3ffe, 0xb504f333f9de62f5},
       {0x3ffe, 0xb504f333f9de6614}},
      {"one",
       {0x3fff, 0x8000000000000000},
       {0x3ffe, 0xd76aa47848677021},
       {0x3ffe, 0x8a51407da8345c92}},
      {"pi/2 rounded",
       {0x3fff, 0xc90fdaa22168c235},
       {0x3fff, 0x8000000000000000},
       {0xbfbd, 0xece675d1fc8f8cbb}},
      {"pi rounded",
       {0x4000, 0xc90fdaa22168c235},
       {0xbfbe, 0xece675d1fc8f8cbb},
       {0xbfff, 0x8000000000000000}},
      {"nearest to a multiple of pi/2 below 2^30",
       {0x4008, 0x8cfa9dccae6cf42c},
       {0xbfff, 0x8000000000000000},
       {0x3fbb, 0xdcbce5e4b5396af8}},
      {"nearest to a multiple of pi/2 in [2^29, 2^30)",
       {0x401c, 0x9a09018f04f2c2d4},
       {0x3fff, 0x8000000000000000},
       {0x3fbc, 0xd6cbe4558032b85b}},
      {"5 * (1e9 * 0.01725), the phase after 1e9 frames",
       {0x4019, 0xa482420000000000},
       {0xbffe, 0xd6b106f6215a5015},
       {0x3ffe, 0x8b70ad71dd842615}},
      {"1e9",
       {0x401c, 0xee6b280000000000},
       {0x3ffe, 0x8bbc65741e34d872},
       {0x3ffe, 0xd67fc639b2119c0f}},
      {"-1e9",
       {0xc01c, 0xee6b280000000000},
       {0xbffe, 0x8bbc65741e34d872},
       {0x3ffe, 0xd67fc639b2119c0f}},
      {"nearest to a multiple of pi/2 below 2^64",
       {0x402f, 0xfb3ab09a4ba1d149},
       {0xbfff, 0x8000000000000000},
       {0xbfba, 0xdde293c6704a0ec2}},
      {"2^100",
       {0x4063, 0x8000000000000000},
       {0xbffe, 0xdf476cbd60fac5f5},
       {0x3ffd, 0xfa759ffb371b6697}},
      {"largest finite",
       {0x7ffe, 0xffffffffffffffff},
       {0x3ffe, 0xfdfd9d4b6d0e5f7c},
       {0xbffc, 0x800bbd0061d4f543}},
  };
  for (const TTrigCase& c : cases) {
    Extended s, co;
    SinCos(ExtendedFromBits(c.X), s, co);
    EXPECT_PRED_FORMAT2(SameExtended, s, ExtendedFromBits(c.Sin)) << c.Name;
    EXPECT_PRED_FORMAT2(SameExtended, co, ExtendedFromBits(c.Cos)) << c.Name;
  }
}

TEST(OrbitTrig, NanForNanAndInfinities) {
  const Extended infinity = ExtendedFromBits({0x7fff, 0x8000000000000000});
  for (const Extended x : {infinity, -infinity, infinity - infinity}) {
    Extended s, c;
    SinCos(x, s, c);
    EXPECT_TRUE(IsNan(s) && IsNan(c)) << HexOf(x) << ": " << HexOf(s) << ", " << HexOf(c);
  }
}

TEST(OrbitTrig, SineIsOddAndCosineEven) {
  std::mt19937_64 random(11);
  for (int e = -40; e <= 16383; e += (e < 70 ? 1 : 61)) {
    for (int n = 0; n < 50; ++n) {
      const Extended x = RandomInBinade(random, e);
      Extended s, c, sm, cm;
      SinCos(x, s, c);
      SinCos(-x, sm, cm);
      ASSERT_PRED_FORMAT2(SameExtended, sm, -s) << HexOf(x);
      ASSERT_PRED_FORMAT2(SameExtended, cm, c) << HexOf(x);
    }
  }
}

TEST(BarAngles, OtherAnglesComeFromSinCos) {
  const double angles[] = {-0.0,
                           0.3,
                           -2.9,
                           1e5,
                           std::nextafter(BarAngles[200].Angle, 1.0),
                           std::nextafter(BarAngles[0].Angle, -4.0),
                           4.0,
                           -4.0};
  for (const double angle : angles) {
    Extended s, c, expectedS, expectedC;
    BarSinCos(angle, s, c);
    SinCos(angle, expectedS, expectedC);
    EXPECT_PRED_FORMAT2(SameExtended, s, expectedS) << angle;
    EXPECT_PRED_FORMAT2(SameExtended, c, expectedC) << angle;
  }
}

#if defined(__x86_64__) && !defined(RAUMWOGEN_SOFT_EXTENDED)

// |a − b| in ulps of b.
long double UlpsApart(long double a, long double b) {
  if (SameBits(a, b)) return 0;
  return std::fabs(a - b) / std::ldexp(1.0L, std::ilogb(b) - 63);
}

// How far SinCos strays from sinl and cosl.
struct TUlpCount {
  long Values = 0;
  long Differing = 0;
  long double Most = 0;

  void Add(long double ours, long double library) {
    const long double ulps = UlpsApart(ours, library);
    ++Values;
    if (ulps > 0) ++Differing;
    if (ulps > Most) Most = ulps;
  }
  void Print(const char* what) const {
    std::printf("%s: %ld values, %ld (%.2f %%) differ from the C library's, by at most %.3Lg ulp\n",
                what, Values, Differing, 100.0 * double(Differing) / double(Values), Most);
  }
};

TEST(OrbitTrig, WithinAnUlpOfTheCLibrary) {
  std::mt19937_64 random(5);
  TUlpCount sine, cosine;
  const auto check = [&](long double x) {
    Extended s, c;
    SinCos(x, s, c);
    sine.Add(s, std::sin(x));
    cosine.Add(c, std::cos(x));
  };
  for (int e = -40; e <= 16383; e += (e < 70 ? 1 : 31)) {
    for (int n = 0; n < 400; ++n)
      check(RandomInBinade(random, e));
  }
  std::uniform_real_distribution<double> upTo1e9(0, 1e9);
  for (int n = 0; n < 100000; ++n)
    check(upTo1e9(random) + std::ldexp((long double)(random() >> 11), -64));
  sine.Print("sine");
  cosine.Print("cosine");
  EXPECT_LE(sine.Most, 1);
  EXPECT_LE(cosine.Most, 1);
}

// The orbit's two nodes as PlaceMasses finds them, from SinCos and from the C library, over
// one group of phases.
struct TOrbitSweep {
  const char* Name;
  long Phases = 0;
  long Mismatches = 0;
  TUlpCount Sine, Cosine;
  long double Closest = 1;  // nearest 5·sinl or 5·cosl came to a half-integer

  explicit TOrbitSweep(const char* name) : Name(name) {}

  void Check(long double phase) {
    Extended s, c;
    SinCos(phase, s, c);
    const long double librarySin = std::sin(phase), libraryCos = std::cos(phase);
    ++Phases;
    Sine.Add(s, librarySin);
    Cosine.Add(c, libraryCos);
    for (const long double r : {5 * librarySin, 5 * libraryCos}) {
      const long double d = std::fabs(r - (std::floor(r) + 0.5L));
      if (d < Closest) Closest = d;
    }
    if (RoundToLong(5 * s) != std::lrintl(5 * librarySin) ||
        RoundToLong(5 * c) != std::lrintl(5 * libraryCos)) {
      if (++Mismatches <= 5) {
        std::printf("  %s: other nodes at phase %La: sin %La against %La, cos %La against %La\n",
                    Name, phase, s, librarySin, c, libraryCos);
      }
    }
  }
  void Print() const {
    std::printf(
        "%s: %ld phases, %ld with other nodes than the C library's; 5·sin or 5·cos came "
        "within %La of a half-integer\n",
        Name, Phases, Mismatches, Closest);
  }
};

// The phase as PlaceMasses forms it.
long double Phase(int speedPosition, long double simTime) {
  const long double orbitSpeed = speedPosition * 0.005L;
  return orbitSpeed * simTime;
}

constexpr int SlowestSpeed = 700;
constexpr int FastestSpeed = 1000;
constexpr int Speeds = FastestSpeed - SlowestSpeed + 1;
constexpr long double LargestPhase = 1e8L;
// SimTime where the slowest orbit reaches the largest phase.
constexpr long double LongestTime = LargestPhase / (SlowestSpeed * 0.005L);

// RAUMWOGEN_TRIG_PHASES phases (scripts/trig-sweep sets 10 000 000) at every speed and both
// steps: half at frames of runs summed step by step as the model sums them, a quarter at n
// steps taken at once, a tenth at random times, the rest near the times where 5·sin or
// 5·cos is a half-integer. The runs of 10 000 000 phases go on until the phase at speed 700
// is 1e8; shorter sweeps end them earlier.
//
// Within a few ulps of such a time the nodes may rightly differ: where the exact 5·sin is
// nearer to the half-integer than an ulp, the last bit of the sine decides, and two sines
// within an ulp of the exact one can have different last bits. Those phases are counted
// apart; the others must all give the C library's nodes.
TEST(OrbitTrig, LongRunsGiveTheCLibrarysNodes) {
  const char* setting = std::getenv("RAUMWOGEN_TRIG_PHASES");
  const long phases = setting ? std::atol(setting) : 1000000;
  ASSERT_GT(phases, 10000);
  const long double share = phases / 1e7L < 1 ? phases / 1e7L : 1;
  const long double steps[] = {0.0115L, 0.0115L * 1.5L};
  std::mt19937_64 random(3);

  // Every speed at each of the first frames, then at every stride-th frame.
  TOrbitSweep runs("runs summed step by step");
  const long firstFrames = phases / 20 / (2 * Speeds);
  const long laterFrames = (phases * 9 / 20) / (2 * Speeds);
  long runFrames = 0;
  for (const long double step : steps) {
    const long frames = long(share * (LongestTime / step));
    const long stride = (frames - firstFrames) / laterFrames + 1;
    long double simTime = 0;
    for (long n = 0; n < frames; ++n) {
      if (n < firstFrames || n % stride == 0) {
        for (int speed = SlowestSpeed; speed <= FastestSpeed; ++speed)
          runs.Check(Phase(speed, simTime));
      }
      simTime += step;
    }
    runFrames += frames;
  }
  std::printf("%ld frames run\n", runFrames);

  TOrbitSweep atOnce("n steps at once");
  for (long i = 0; i < phases / 4; ++i) {
    const int speed = SlowestSpeed + int(random() % Speeds);
    const long double step = steps[random() % 2];
    const long double lastFrame = LargestPhase / (speed * 0.005L) / step;
    const long n = long(std::ldexp((long double)(random() >> 11), -53) * lastFrame);
    atOnce.Check(Phase(speed, (long double)n * step));
  }

  // The model's clock after steps of both lengths can be any time.
  TOrbitSweep anyTime("random times");
  for (long i = 0; i < phases / 10; ++i) {
    const int speed = SlowestSpeed + int(random() % Speeds);
    anyTime.Check(Phase(speed, std::ldexp((long double)(random() >> 11), -53) * LongestTime));
  }

  // Boundaries 5·sin φ or 5·cos φ = ±0.5 … ±4.5 in the first 100 laps and then in random
  // laps up to the largest phase; times from 2^-16 to 2^-56 of the boundary's away from it,
  // and the boundary's time itself with its nearest 16.
  TOrbitSweep near("near the boundaries"), at("within 8 ulps of the boundaries");
  const long double twoPi = 2 * Pi;
  const long perTarget = 2 * 41 + 17;
  const long targets =
      (phases - runs.Phases - atOnce.Phases - anyTime.Phases + perTarget - 1) / perTarget;
  for (long target = 0; target < targets; ++target) {
    const long double value = ((target % 5) * 2 + 1) / 10.0L * (target % 10 < 5 ? 1 : -1);
    const int kind = int(target / 10 % 4);
    long double angle = kind == 0   ? std::asin(value)
                        : kind == 1 ? Pi - std::asin(value)
                        : kind == 2 ? std::acos(value)
                                    : twoPi - std::acos(value);
    if (angle < 0) angle += twoPi;
    const long lap = target < 4000 ? target / 40 : long(random() % long(LargestPhase / twoPi));
    const int speed = SlowestSpeed + int(random() % Speeds);
    const long double time = (angle + lap * twoPi) / (speed * 0.005L);
    for (int k = 16; k <= 56; ++k) {
      near.Check(Phase(speed, time + std::ldexp(time, -k)));
      near.Check(Phase(speed, time - std::ldexp(time, -k)));
    }
    long double earlier = time, later = time;
    at.Check(Phase(speed, time));
    for (int j = 0; j < 8; ++j) {
      earlier = std::nextafter(earlier, 0.0L);
      later = std::nextafter(later, LongestTime);
      at.Check(Phase(speed, earlier));
      at.Check(Phase(speed, later));
    }
  }

  TUlpCount sine, cosine;
  for (const TOrbitSweep* group : {&runs, &atOnce, &anyTime, &near, &at}) {
    group->Print();
    EXPECT_LE(group->Sine.Most, 1) << group->Name;
    EXPECT_LE(group->Cosine.Most, 1) << group->Name;
    if (group != &at) {
      EXPECT_EQ(group->Mismatches, 0) << group->Name;
    }
    sine.Values += group->Sine.Values;
    sine.Differing += group->Sine.Differing;
    cosine.Values += group->Cosine.Values;
    cosine.Differing += group->Cosine.Differing;
    if (group->Sine.Most > sine.Most) sine.Most = group->Sine.Most;
    if (group->Cosine.Most > cosine.Most) cosine.Most = group->Cosine.Most;
  }
  sine.Print("sine");
  cosine.Print("cosine");
}

TEST(BarAngles, EntriesAreTheCLibrarysSineAndCosineOfTheBarAngles) {
  for (int p = -180; p <= 180; ++p) {
    const TBarAngle& entry = BarAngles[p + 180];
    const double angle = double((long double)p * Pi / 180.0L);
    ASSERT_EQ(std::memcmp(&entry.Angle, &angle, sizeof angle), 0) << p;
    EXPECT_BITS(ExtendedFromBits(entry.Sin), std::sin((long double)angle)) << p;
    EXPECT_BITS(ExtendedFromBits(entry.Cos), std::cos((long double)angle)) << p;
    Extended s, c;
    BarSinCos(angle, s, c);
    EXPECT_BITS(s, std::sin((long double)angle)) << p;
    EXPECT_BITS(c, std::cos((long double)angle)) << p;
  }
}

// RotateNet as it was, with sinl and cosl.
void ReferenceRotation(const TNode& p, double ax, double ay, double az, long double out[3]) {
  const long double factors[6] = {std::cos((long double)ax), std::sin((long double)ax),
                                  std::cos((long double)ay), std::sin((long double)ay),
                                  std::cos((long double)az), std::sin((long double)az)};
  RotateByFactors(p, factors, out);
}

// Every position of each bar, the other two at their start positions, on a net in motion.
TEST(BarAngles, RotationsOfEveryBarPositionAreUnchanged) {
  StartFreshModel();
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I)
      Net(I, J).Z = std::sin(I * 0.3L) * std::cos(J * 0.7L) * 40;
  }
  const TSettings start = Settings;
  int* const positions[] = {&Settings.AngleXPosition, &Settings.AngleYPosition,
                            &Settings.AngleZPosition};
  for (int bar = 0; bar < 3; ++bar) {
    for (int p = -180; p <= 180; ++p) {
      Settings = start;
      *positions[bar] = p;
      UpdateAngles();
      const double ax = double(-AngleX), ay = double(AngleY), az = double(AngleZ);
      RotateNet(ax, ay, az);
      for (int J = 1; J <= NodeCount; ++J) {
        for (int I = 1; I <= NodeCount; ++I) {
          long double expected[3];
          ReferenceRotation(Net(I, J), ax, ay, az, expected);
          ASSERT_BITS(NetRotated(I, J).X, expected[0]) << bar << " " << p << ": " << I << "," << J;
          ASSERT_BITS(NetRotated(I, J).Y, expected[1]) << bar << " " << p << ": " << I << "," << J;
          ASSERT_BITS(NetRotated(I, J).Z, expected[2]) << bar << " " << p << ": " << I << "," << J;
        }
      }
    }
  }
}

#endif

}  // namespace
}  // namespace raumwogen
