// Rotation, projection and the drawn mesh.
#include <climits>
#include <cmath>
#include <cstring>
#include <ios>
#include <random>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "numeric/bar_angles.h"
#include "numeric/sum_to_double.h"
#include "sim/membrane.h"
#include "test_support.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/projection.h"
#include "view/rotation.h"

namespace raumwogen {
namespace {

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { StartFreshModel(); }
};

TEST_F(ViewTest, PiIsTheNearestExtended) {
  EXPECT_BITS(Pi, 3.141592653589793238462643383279502884L);
  EXPECT_BITS(Pi, 0xc.90fdaa22168c235p-2L);
}

TEST_F(ViewTest, AnglesComeFromAllThreeBarsInRadians) {
  Settings.AngleXPosition = -180;
  Settings.AngleYPosition = 41;
  Settings.AngleZPosition = 1;
  UpdateAngles();
  EXPECT_BITS(AngleX, (-180 * Pi) / 180);
  EXPECT_BITS(AngleY, (41 * Pi) / 180);
  EXPECT_BITS(AngleZ, Pi / 180);
}

TEST_F(ViewTest, ZeroAnglesKeepXAndYAndRoundZToDouble) {
  Net(20, 30).Z = 0x1.23456789abcdef01p+3L;
  RotateNet(0, 0, 0);
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      ASSERT_BITS(NetRotated(I, J).X, Net(I, J).X);
      ASSERT_BITS(NetRotated(I, J).Y, Net(I, J).Y);
      ASSERT_BITS(NetRotated(I, J).Z, (long double)(double)Net(I, J).Z);
    }
  }
  EXPECT_FALSE(SameBits(NetRotated(20, 30).Z, Net(20, 30).Z));
}

// The rotation with the program's own factors (the bar angles' table, its own sine
// elsewhere), which trig_test checks against the C library.
void ReferenceRotation(const TNode& p, double ax, double ay, double az, long double out[3]) {
  long double factors[6];
  BarSinCos(ax, factors[1], factors[0]);
  BarSinCos(ay, factors[3], factors[2]);
  BarSinCos(az, factors[5], factors[4]);
  RotateByFactors(p, factors, out);
}

TEST_F(ViewTest, RotationRoundsExactlyWhereItShould) {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I)
      Net(I, J).Z = std::sin(I * 0.3L) * std::cos(J * 0.7L) * 40;
  }
  const double views[][3] = {
      {-60 * M_PI / 180, 41 * M_PI / 180, 20 * M_PI / 180}, {3.1, -2.9, 0.001}, {-1.5, 0.2, -3.14}};
  for (const auto& view : views) {
    RotateNet(view[0], view[1], view[2]);
    for (int J = 1; J <= NodeCount; ++J) {
      for (int I = 1; I <= NodeCount; ++I) {
        long double expected[3];
        ReferenceRotation(Net(I, J), view[0], view[1], view[2], expected);
        ASSERT_BITS(NetRotated(I, J).X, expected[0]) << I << "," << J;
        ASSERT_BITS(NetRotated(I, J).Y, expected[1]) << I << "," << J;
        ASSERT_BITS(NetRotated(I, J).Z, expected[2]) << I << "," << J;
      }
    }
  }
}

TEST_F(ViewTest, DefaultViewOfTheNetAtRest) {
  RotateAndDraw();
  const TNode& a = NetRotated(81, 11);
  const TNode& b = NetRotated(11, 11);
  EXPECT_NEAR(double(a.X), 395.949235, 1e-6);
  EXPECT_NEAR(double(a.Y), -4.871152, 1e-6);
  EXPECT_NEAR(double(a.Z), -0.689181, 1e-6);
  EXPECT_NEAR(double(b.X), -1.199978, 1e-6);
  EXPECT_NEAR(double(b.Y), -149.421644, 1e-6);
  EXPECT_NEAR(double(b.Z), 366.703875, 1e-6);
  // The opposite corners are exact mirror images.
  EXPECT_BITS(NetRotated(11, 81).X, -a.X);
  EXPECT_BITS(NetRotated(11, 81).Z, -a.Z);
  EXPECT_BITS(NetRotated(81, 81).Y, -b.Y);
  for (const TNode& centre : {NetRotated(46, 46)}) {
    EXPECT_TRUE(centre.X == 0 && centre.Y == 0 && centre.Z == 0);
  }
  const struct {
    int I, J, X, Y;
  } landing[] = {{46, 46, 400, 300},
                 {11, 11, 399, 161},
                 {81, 11, 875, 294},
                 {81, 81, 402, 554},
                 {11, 81, -75, 306}};
  for (const auto& p : landing) {
    EXPECT_EQ(ScreenPoints(p.I, p.J).X, p.X) << p.I << "," << p.J;
    EXPECT_EQ(ScreenPoints(p.I, p.J).Y, p.Y) << p.I << "," << p.J;
  }
}

// The bar at 90 turns the net by −90° about X: Y′ = Z and Z′ = −Y.
TEST_F(ViewTest, QuarterTurnAboutXSwapsYAndZ) {
  Net(60, 30).Z = 12;
  Settings.AngleXPosition = 90;
  Settings.AngleYPosition = Settings.AngleZPosition = 0;
  RotateAndDraw();
  const TNode& p = NetRotated(60, 30);
  EXPECT_BITS(p.X, 112.0L);
  EXPECT_NEAR(double(p.Y), 12, 1e-13);
  EXPECT_NEAR(double(p.Z), 128, 1e-13);
}

TEST(Projection, Cases) {
  const struct {
    const char* Name;
    long double X, Y, Z;
    int Zoom;
    std::int32_t ScreenX, ScreenY;
  } rows[] = {
      {"origin, zoom 5", 0, 0, 0, 5, 400, 300},
      {"origin, zoom 30", 0, 0, 0, 30, 400, 300},
      {"halves go to even", 5, 7, 0, 5, 402, 304},
      {"negative halves", -5, -7, 0, 5, 398, 296},
      {"depth pulls in", 80, 0, 100, 10, 475, 300},
      {"behind the eye", 100, 0, -1600, 10, -1100, 300},
      {"eye plane: +inf, -inf", 100, -3, -1500, 10, INT32_MAX, INT32_MIN + 300},
      {"eye plane: 0 / 0", 0, 0, -1500, 10, 400, 300},
      {"far beyond 32 bits", 1e30L, -1e30L, 0, 10, INT32_MAX, INT32_MIN + 300},
      {"at the limits", 2147483247, -2147483648.0L, 0, 10, INT32_MAX, INT32_MIN + 300},
      {"saturating add", 2147483248, 0, 0, 10, INT32_MAX, 300},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TScreenPoint p = Project(row.X, row.Y, row.Z, ZoomFactor(row.Zoom), 1500);
    EXPECT_EQ(p.X, row.ScreenX);
    EXPECT_EQ(p.Y, row.ScreenY);
  }
}

// Project takes a shortcut through doubles where their rounding cannot change the result.
// Against the formula itself: points in the model's range, and points built to put a
// quotient on a half or within a few units of the last place of one (where the shortcut
// must give way), or with d near 0, and values beyond every range.
TEST(Projection, ShortcutGivesTheFormulasIntegers) {
  std::mt19937_64 random(20261216);
  const auto uniform = [&random](long double low, long double high) {
    return low + (high - low) * (long double)(random() >> 11) * 0x1p-53L;
  };
  const double zooms[] = {0.5, 1.2, 3.0, 0.1, 7.25, 1e-30, 0x1p64, 0x1p65, 1e300};
  int cases = 0;
  const auto check = [&cases](long double x, long double y, long double z, double zoom, int f) {
    ++cases;
    const TScreenPoint shortcut = Project(x, y, z, zoom, f),
                       formula = ProjectByFormula(x, y, z, zoom, f);
    ASSERT_EQ(shortcut.X, formula.X) << std::hexfloat << x << " " << z << " " << zoom << " " << f;
    ASSERT_EQ(shortcut.Y, formula.Y) << std::hexfloat << y << " " << z << " " << zoom << " " << f;
  };
  for (int n = 0; n < 200000; ++n) {
    const double zoom = zooms[n % 3];
    const int f = n % 7 == 0 ? int(random() % 4000) - 2000 : 1500;
    check(uniform(-200, 200), uniform(-200, 200), uniform(-200, 200), zoom, f);
    // x and y such that the quotient is a half, or a few extended ulps off one.
    const long double z = uniform(-400, 400);
    const long double d = f + (long double)double(z * zoom);
    const long double half = std::floor(uniform(-3000, 3000)) + 0.5L;
    const long double off = half * (long double)(int(random() % 9) - 4) * 0x1p-64L;
    const long double x = (half + off) * d / f / zoom;
    check(x, -x, z, zoom, f);
    check(std::nextafter(x, 0.0L), std::nextafter(x, 1e9L), z, zoom, f);
    // d near 0: the eye's plane and its neighbours.
    const long double eye = -(long double)f / zoom;
    check(uniform(-200, 200), uniform(-1, 1), eye * (1 + uniform(-0x1p-40L, 0x1p-40L)), zoom, f);
  }
  const long double inf = INFINITY, nan = NAN;
  const long double extremes[] = {0.0L,   -0.0L,   0x1p-16400L, 0x1p-1070L, 1e-300L,
                                  1e300L, 1e4000L, 0x1p29L,     0x1p30L,    2147483647.5L,
                                  inf,    -inf,    nan};
  for (const long double a : extremes)
    for (const long double b : extremes)
      for (const double zoom : zooms) {
        check(a, -b, 0, zoom, 1500);
        check(1, a, b, zoom, 1500);
        check(a, 1, -b, zoom, 0);
      }
  EXPECT_GT(cases, 800000);
}

// Zeros, the ends of what the doubles' splits take and values beyond them.
const long double SplitExtremes[] = {0.0L,     -0.0L,    1.0L,        -3.0L,   0x1p-400L, 0x1p-401L,
                                     0x1p399L, 0x1p400L, 0x1p-16400L, 1e-320L, INFINITY,  NAN};

// TrySumToDouble against the formula double(a + b·c) in extended: values in the
// rotation's range and beyond, sums built to lie on a midpoint between two doubles or a few
// extended ulps off one (where it must give way), sums just below and above powers of two,
// zeros, and values it must refuse.
TEST(SumToDouble, GivesTheFormulasDoubleOrGivesWay) {
  std::mt19937_64 random(20261217);
  const auto extended = [&random](int low, int high) { return RandomExtended(random, low, high); };
  // Whether the shortcut was taken; when it was, its double must be the formula's.
  const auto check = [](long double a, long double b, long double c, bool cIsDouble) {
    TSplitValue pa, pb, pc;
    const bool split = SplitValue(a, pa) && SplitValue(b, pb) &&
                       (cIsDouble ? SplitDouble(double(c), pc) : SplitValue(c, pc));
    double result = 0;
    // A double c takes the rotation's way, without c's Low.
    if (!split || !(cIsDouble ? TrySumToDouble<true>(pa, pb, pc, result)
                              : TrySumToDouble(pa, pb, pc, result)))
      return false;
    const double formula = double(a + b * c);
    EXPECT_EQ(std::memcmp(&result, &formula, sizeof result), 0)
        << std::hexfloat << a << " + " << b << " * " << c << ": " << result << ", formula "
        << formula;
    return true;
  };
  int shortcuts = 0;
  for (int n = 0; n < 200000; ++n) {
    const long double b = extended(-2, 0), c = extended(-20, 8);
    shortcuts += check(extended(-10, 8), b, c, false);
    shortcuts += check(extended(-10, 8), b, double(c), true);
    // a + b·c on a midpoint between doubles, or a few extended ulps off it.
    const long double product = b * c;
    const long double target = (long double)double(extended(-6, 8));
    const long double midpoint = target + std::ldexp(0.5L, std::ilogb(target) - 52);
    const long double off =
        std::ldexp((long double)(int(random() % 9) - 4), std::ilogb(target) - 63);
    check((midpoint + off) - product, b, c, false);
    check(-((midpoint + off) - product), -b, c, false);
    // Near the midpoints below and above a power of two: the one below lies half as far.
    const int e = int(random() % 16) - 8;
    const long double offBy = std::ldexp((long double)(int(random() % 17) - 8), e - 64);
    const long double power = std::ldexp(1.0L, e);
    check(power - std::ldexp(1.0L, e - 54) + offBy - product, b, c, false);
    check(power + std::ldexp(1.0L, e - 53) + offBy - product, b, c, false);
    // The same with a product a little larger than the sum, whose rounding then counts.
    const long double scaled = std::ldexp(b, e + 1 - std::ilogb(product));
    check(power - std::ldexp(1.0L, e - 54) + offBy - scaled * c, scaled, c, false);
  }
  EXPECT_GT(shortcuts, 380000);  // of 400 000 sums in general position
  for (const long double a : SplitExtremes)
    for (const long double b : SplitExtremes)
      for (const long double c : SplitExtremes) {
        check(a, b, c, false);
        check(a, b, c, true);
      }
}

// TryDifferenceOfProducts against the formula a·x − b·y in extended (x and y doubles): the
// rotation's range and beyond, products built with their exact value on a midpoint of the
// extended grid or a few 2^-116 of it off one (the doubles' own rounding errors are of that
// size, so a margin too small takes some of them wrongly), differences that cancel, zeros
// and values it must refuse.
TEST(DifferenceOfProducts, GivesTheFormulasExtendedOrGivesWay) {
  std::mt19937_64 random(20261218);
  const auto extended = [&random](int low, int high) { return RandomExtended(random, low, high); };
  // Whether the shortcut was taken; when it was, its value must be the formula's.
  const auto check = [](long double a, double x, long double b, double y) {
    TSplitValue pa, px, pb, py;
    TExtendedBits bits;
    if (!(SplitValue(a, pa) && SplitDouble(x, px) && SplitValue(b, pb) && SplitDouble(y, py) &&
          TryDifferenceOfProducts(pa, px, pb, py, bits)))
      return false;
    const long double formula = a * x - b * y;
    EXPECT_TRUE(SoftTakesAsNormal(bits)) << Hex(formula);
    EXPECT_TRUE(SameBits(ExtendedFromBits(bits), formula))
        << std::hexfloat << a << " * " << x << " - " << b << " * " << y << ": "
        << Hex(ExtendedFromBits(bits)) << ", formula " << Hex(formula);
    return true;
  };
  int shortcuts = 0;
  for (int n = 0; n < 200000; ++n) {
    const long double a = extended(-2, 0), b = extended(-2, 0);
    const double x = double(extended(-20, 9)), y = double(extended(-20, 9));
    shortcuts += check(a, x, b, y);
    // The products on or beside a midpoint, x odd.
    double xOdd = double(extended(-3, 9));
    std::uint64_t bits;
    std::memcpy(&bits, &xOdd, sizeof bits);
    bits |= 1;
    std::memcpy(&xOdd, &bits, sizeof bits);
    const std::int64_t offset = std::int64_t(random() % 65537) - 32768;
    const long double aNear = NearMidpoint(random, xOdd, n % 4 ? offset : 0);
    check(aNear, xOdd, b, y);
    check(b, y, aNear, xOdd);
    check(aNear, xOdd, NearMidpoint(random, xOdd, -offset), xOdd);
    // Differences that cancel: b·y within a few units of a·x.
    const double yNear = double(a * x / b);
    check(a, x, b, yNear);
    check(a, x, a, x);
    check(a, x, -a, x);
    // Products of exponents far apart, beyond what the sums can hold exactly.
    check(a, x, b, double(extended(-75, -25)));
    // A factor just below 1 times a power of two: the product lies below the double's
    // binade, where the extended grid is twice as fine.
    const long double justBelowOne = 1 - std::ldexp((long double)(1 + random() % 2000), -64);
    const double power = std::ldexp(1.0, int(random() % 20) - 10);
    check(justBelowOne, power, b, y);
    check(justBelowOne, power, -justBelowOne, 1.5 * power);
    // (1 + m·2^-52)(1 − m·2^-52) in doubles is 1, the product with the extended factor's
    // rest somewhat below, between two points of the finer grid.
    const long double m = 900000 + double(random() % 600000);
    const long double aBelow =
        1 + std::ldexp(m, -52) - std::ldexp((long double)(random() % 64), -63);
    check(aBelow, double(1 - std::ldexp(m, -52)), b, std::ldexp(y, -40));
    // A difference just below a power of two: 4 + 2^-10 less 2^-10 and a few extended ulps.
    check(1 + std::ldexp(1.0L, -12), 4.0, 1 + std::ldexp((long double)(random() % 4096), -63),
          0x1p-10);
  }
  EXPECT_GT(shortcuts, 190000);  // of 200 000 differences in general position
  for (const long double a : SplitExtremes)
    for (const long double x : SplitExtremes)
      for (const long double b : SplitExtremes) {
        check(a, double(x), b, 1.5);
        check(a, double(x), b, double(x));
        check(1.25L, 3.0, a, double(x));
      }
}

TEST(Projection, ZoomFactorIsTheDoubleOfTheExtendedQuotient) {
  for (int position = 5; position <= 30; ++position) {
    EXPECT_EQ(ZoomFactor(position), double((long double)position / 10)) << position;
  }
  EXPECT_EQ(ZoomFactor(12), 1.2);
}

// Zero rotation and zoom 10: a square grid of 8-pixel spacing from (120, 20) to (680, 580),
// each polyline missing only its last point.
TEST_F(ViewTest, FlatGridPixels) {
  Settings.AngleXPosition = Settings.AngleYPosition = Settings.AngleZPosition = 0;
  Settings.ZoomPosition = 10;
  for (bool cross : {false, true}) {
    SCOPED_TRACE(cross ? "cross grid" : "lines only");
    Settings.CrossGrid = cross;
    RotateAndDraw();
    const TBitmap& picture = OffscreenBitmap;
    EXPECT_EQ(BluePixels(picture), cross ? 74620 : 39760);
    for (int y = 20; y <= 580; y += 8) {
      EXPECT_EQ(picture.PixelColor(120, y), clBlue);
      EXPECT_EQ(picture.PixelColor(679, y), clBlue);
      EXPECT_EQ(picture.PixelColor(681, y), clWhite);
    }
    EXPECT_EQ(picture.PixelColor(680, 20), cross ? clBlue : clWhite);
    EXPECT_EQ(picture.PixelColor(680, 580), clWhite);
    EXPECT_EQ(picture.PixelColor(124, 24), clWhite);
    EXPECT_EQ(picture.PixelColor(120, 21), cross ? clBlue : clWhite);
  }
}

// Every drawing starts from the background: nothing of the last frame remains.
TEST_F(ViewTest, EachDrawingStartsWhite) {
  RotateAndDraw();
  const int defaultView = BluePixels(OffscreenBitmap);
  EXPECT_GT(defaultView, 20000);
  Settings.ZoomPosition = 5;
  DrawNet();
  const int small = BluePixels(OffscreenBitmap);
  EXPECT_LT(small, defaultView);
  Settings.ZoomPosition = 12;
  DrawNet();
  EXPECT_EQ(BluePixels(OffscreenBitmap), defaultView);
  EXPECT_EQ(OffscreenBitmap.Canvas.Pen.Color, clBlue);
}

// The tool's example of a view in which border nodes reach the eye's plane.
TEST_F(ViewTest, NearDiagonalViewAtZoom30) {
  Settings.ZoomPosition = 30;
  Settings.AngleXPosition = -93;
  Settings.AngleYPosition = -142;
  Settings.AngleZPosition = 77;
  RotateAndDraw();
  const long double zoom = ZoomFactor(30);
  int behind = 0;
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      const double zs = double(NetRotated(I, J).Z * zoom);
      if (1500 + (long double)zs <= 0) ++behind;
    }
  }
  EXPECT_GT(behind, 0);
  EXPECT_GT(BluePixels(OffscreenBitmap), 0);
}

}  // namespace
}  // namespace raumwogen
