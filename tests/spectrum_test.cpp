// The tool's Fourier transform and power spectrum, and the outline of long plotted curves.
#include "loop/spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loop/svg_plot.h"

namespace raumwogen {
namespace {

// The transform by its definition, in long double, as the reference.
std::vector<TComplex> DirectSum(const std::vector<TComplex>& x) {
  const std::size_t n = x.size();
  std::vector<TComplex> out(n);
  for (std::size_t k = 0; k < n; ++k) {
    long double re = 0, im = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const long double angle = -2 * 3.14159265358979323846264L * (long double)(j * k % n) / n;
      re += x[j].Re * std::cos(angle) - x[j].Im * std::sin(angle);
      im += x[j].Re * std::sin(angle) + x[j].Im * std::cos(angle);
    }
    out[k] = {double(re), double(im)};
  }
  return out;
}

// Close to the reference relative to the size of the whole transform: what double precision
// over log N stages (Bluestein's three transforms of twice the length) can hold.
::testing::AssertionResult CloseToTheTransform(const std::vector<TComplex>& got,
                                               const std::vector<TComplex>& expected) {
  double scale = 1e-300;
  for (const TComplex& value : expected)
    scale = std::max(scale, std::hypot(value.Re, value.Im));
  for (std::size_t k = 0; k < got.size(); ++k) {
    const double error = std::hypot(got[k].Re - expected[k].Re, got[k].Im - expected[k].Im);
    if (error > 1e-12 * scale)
      return ::testing::AssertionFailure()
             << "bin " << k << ": " << got[k].Re << " " << got[k].Im << "i, expected "
             << expected[k].Re << " " << expected[k].Im << "i";
  }
  return ::testing::AssertionSuccess();
}

TEST(SpectrumTest, FourierEqualsTheDirectSumForAnyLength) {
  for (std::size_t n : {1, 2, 3, 4, 5, 7, 8, 12, 17, 64, 100, 127, 256, 257, 360}) {
    SCOPED_TRACE("N = " + std::to_string(n));
    std::vector<TComplex> data(n);
    unsigned seed = unsigned(n) * 2654435761u;
    for (TComplex& value : data) {
      seed = seed * 1103515245u + 12345u;
      value.Re = double(seed >> 8) / double(1u << 24) - 0.5;
      seed = seed * 1103515245u + 12345u;
      value.Im = double(seed >> 8) / double(1u << 24) - 0.5;
    }
    const std::vector<TComplex> expected = DirectSum(data);
    Fourier(data);
    EXPECT_TRUE(CloseToTheTransform(data, expected));
  }
}

// One work made for a length serves transform after transform: nothing of the last stays.
TEST(SpectrumTest, AWorkMadeOnceServesEveryTransformOfItsLength) {
  for (std::size_t n : {2, 5, 12, 64, 100, 257}) {
    SCOPED_TRACE("N = " + std::to_string(n));
    TFourierWork work(n);
    unsigned seed = unsigned(n) * 40503u;
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      std::vector<TComplex> data(n);
      for (TComplex& value : data) {
        seed = seed * 1103515245u + 12345u;
        value.Re = double(seed >> 8) / double(1u << 24) - 0.5;
        seed = seed * 1103515245u + 12345u;
        value.Im = round == 1 ? 0 : double(seed >> 8) / double(1u << 24) - 0.5;
      }
      const std::vector<TComplex> expected = DirectSum(data);
      Fourier(data.data(), work);
      EXPECT_TRUE(CloseToTheTransform(data, expected));
    }
  }
}

TEST(SpectrumTest, TurnsAreTheCosinesAndSinesOfTheAngle) {
  for (long long n : {1LL, 2LL, 3LL, 7LL, 8LL, 360LL, 1000000LL, 2000000LL}) {
    for (long long k = -2 * n; k <= 2 * n; k += std::max(1LL, n / 97)) {
      double c, s;
      TurnCosSin(k, n, c, s);
      const long double angle = 2 * 3.14159265358979323846264L * (long double)k / n;
      EXPECT_NEAR(c, std::cos(angle), 4e-16) << k << "/" << n;
      EXPECT_NEAR(s, std::sin(angle), 4e-16) << k << "/" << n;
    }
  }
  double c, s;
  TurnCosSin(1, 4, c, s);  // a quarter turn exactly
  EXPECT_EQ(c, 0.0);
  EXPECT_EQ(s, 1.0);
}

// A sine on bin k0 shows its amplitude squared there; its neighbours hold the Hann window's
// leakage (a quarter of it each), and every other bin next to nothing.
TEST(SpectrumTest, PureSineShowsItsFrequencyAndAmplitude) {
  for (std::size_t n : {256, 1000, 4096, 4099}) {
    SCOPED_TRACE("N = " + std::to_string(n));
    const std::size_t k0 = n / 9;
    std::vector<double> samples(n);
    for (std::size_t j = 0; j < n; ++j) {
      double c, s;
      TurnCosSin((long long)(j * k0), (long long)n, c, s);
      samples[j] = 7 + 3 * s;  // the mean is removed
    }
    const std::vector<double> power = PowerSpectrum(samples);
    ASSERT_EQ(power.size(), n / 2 + 1);
    // The buffers' form, its work used before on other samples, gives the same bits.
    TSpectrumWork work(n);
    std::vector<double> again(work.Bins()), other(n, 1.0);
    other[n / 3] = -5;
    PowerSpectrum(other.data(), work, again.data());
    PowerSpectrum(samples.data(), work, again.data());
    EXPECT_TRUE(again == power);
    EXPECT_NEAR(power[k0], 9.0, 1e-9);
    EXPECT_NEAR(power[k0 - 1], 9.0 / 4, 1e-9);
    EXPECT_NEAR(power[k0 + 1], 9.0 / 4, 1e-9);
    for (std::size_t k = 0; k < power.size(); ++k) {
      if (k + 1 < k0 || k > k0 + 1) {
        ASSERT_LT(power[k], 1e-18) << "bin " << k;
      }
    }
  }
}

// The outline keeps every point while there is room, then each run's lowest and highest
// in order, and never more than twice as many points as runs.
TEST(SpectrumTest, EnvelopeKeepsEverySwing) {
  TEnvelope few(8);
  for (int x = 0; x < 8; ++x)
    few.Add(x, x % 2 ? 1 : -1);
  EXPECT_EQ(few.Points().size(), 8u);

  TEnvelope many(64);
  const int count = 100000;
  for (int x = 0; x < count; ++x)
    many.Add(x, x == 54321 ? 50 : x == 777 ? -50 : (x % 3) - 1);
  const std::vector<TPlotPoint> points = many.Points();
  EXPECT_LE(points.size(), 128u);
  double low = 0, high = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(points[i - 1].X, points[i].X);
    }
    low = std::min(low, points[i].Y);
    high = std::max(high, points[i].Y);
  }
  EXPECT_EQ(low, -50);
  EXPECT_EQ(high, 50);
}

}  // namespace
}  // namespace raumwogen
