/*
 * Transforms series of any length in place and derives a one-sided power spectrum from them. A
 * work object holds the tables for one length; its constructor fills them through TurnCosSin, and
 * the transforms then reuse them. Powers of two go straight to the radix-2 routine, other lengths
 * run it three times as a convolution. The work buffers are overwritten by each call, so one
 * object cannot serve two transforms at the same time.
 */
#include "loop/spectrum.h"

#include <algorithm>
#include <utility>

namespace raumwogen {

namespace {

constexpr double HalfPi = 1.5707963267948966;

// Taylor series on |x| ≤ π/4 up to x^23, where the next term lies far below a unit in the
// last place: sin x = x (1 − x²/(2·3) (1 − x²/(4·5) (…))), cos x = 1 − x²/(1·2) (1 − …).
void SinCosNearZero(double x, double& s, double& c) {
  const double x2 = x * x;
  double sine = 1, cosine = 1;
  for (int i = 11; i >= 1; --i) {
    // Nested from the innermost term outwards: i = 11 brings in x²/(22·23), the x^23 term of the
    // sine.
    sine = 1.0 - x2 / double((2 * i) * (2 * i + 1)) * sine;
    cosine = 1.0 - x2 / double((2 * i - 1) * (2 * i)) * cosine;
  }
  s = x * sine;
  c = cosine;
}

void FourierPowerOfTwo(TComplex* data, std::size_t n, const TComplex* turns) {
  // Bit-reversal order: j counts up with its bits mirrored, so for n = 8, i = 1 pairs with j = 4.
  // Swapping when i < j exchanges each pair once; swapping twice would undo it.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j |= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    // The table holds the turns of the full length n, so a shorter block steps through it by n /
    // length.
    const std::size_t half = length / 2, stride = n / length;
    for (std::size_t start = 0; start < n; start += length) {
      for (std::size_t k = 0; k < half; ++k) {
        const TComplex w = turns[k * stride];
        TComplex& a = data[start + k];
        TComplex& b = data[start + k + half];
        const TComplex t = {b.Re * w.Re - b.Im * w.Im, b.Re * w.Im + b.Im * w.Re};
        b = {a.Re - t.Re, a.Im - t.Im};
        a = {a.Re + t.Re, a.Im + t.Im};
      }
    }
  }
}

// e^(−2πi·k/n) for k = 0 … n/2 − 1.
std::vector<TComplex> Turns(std::size_t n) {
  std::vector<TComplex> turns(n / 2);
  for (std::size_t k = 0; k < turns.size(); ++k) {
    double c, s;
    TurnCosSin((long long)k, (long long)n, c, s);
    turns[k] = {c, -s};
  }
  return turns;
}

bool PowerOfTwo(std::size_t n) {
  // Zero passes too; the callers have already returned for n < 2.
  return (n & (n - 1)) == 0;
}

}  // namespace

void TurnCosSin(long long k, long long n, double& c, double& s) {
  k %= n;
  if (k < 0) k += n;
  // 2π·k/n = (quadrant + rest/n) · π/2, the rest taken to −n/2 … n/2.
  long long quadrant = 4 * k / n, rest = 4 * k % n;
  // Rounding to the nearest quadrant keeps the angle within π/4, where the series holds. For k =
  // 15, n = 16: quadrant 3, rest 12 becomes quadrant 4, rest −4, an angle of −π/8; the mask below
  // turns 4 into 0.
  if (2 * rest > n) {
    ++quadrant;
    rest -= n;
  }
  double s0, c0;
  SinCosNearZero(HalfPi * (double(rest) / double(n)), s0, c0);
  switch (quadrant & 3) {
    case 0:
      c = c0, s = s0;
      break;
    case 1:
      c = -s0, s = c0;
      break;
    case 2:
      c = -c0, s = -s0;
      break;
    default:
      c = s0, s = -c0;
      break;
  }
}

TFourierWork::TFourierWork(std::size_t n) : N(n) {
  if (n < 2) return;
  if (PowerOfTwo(n)) {
    // Qualified because inside the constructor the plain name means the member vector.
    Turns = raumwogen::Turns(n);
    return;
  }
  // Bluestein: jk = (j² + k² − (k − j)²) / 2 turns the transform into a convolution with
  // the chirp w_m = e^(−πi·m²/n), computed through a power of two m ≥ 2n − 1.
  std::size_t m = 1;
  while (m < 2 * n - 1)
    m <<= 1;
  Chirp.resize(n);
  for (std::size_t j = 0; j < n; ++j) {
    // The chirp repeats when m² grows by 2n, so the square is reduced in whole numbers first,
    // which keeps the angle exact for large j.
    const long long square = (long long)((unsigned long long)j * j % (2 * n));
    double c, s;
    TurnCosSin(square, 2 * (long long)n, c, s);
    Chirp[j] = {c, -s};
  }
  A.resize(m);
  B.resize(m);
  Turns = raumwogen::Turns(m);
}

void Fourier(TComplex* data, TFourierWork& work) {
  const std::size_t n = work.N;
  if (n < 2) return;
  if (PowerOfTwo(n)) {
    FourierPowerOfTwo(data, n, work.Turns.data());
    return;
  }
  std::vector<TComplex>&a = work.A, &b = work.B;
  const std::vector<TComplex>& chirp = work.Chirp;
  const std::size_t m = a.size();
  // Both series still hold the last call's results, and the places not written below must be zero.
  std::fill(a.begin(), a.end(), TComplex());
  std::fill(b.begin(), b.end(), TComplex());
  for (std::size_t j = 0; j < n; ++j) {
    const TComplex x = data[j], w = chirp[j];
    a[j] = {x.Re * w.Re - x.Im * w.Im, x.Re * w.Im + x.Im * w.Re};
    b[j] = {w.Re, -w.Im};
    // The chirp is even, so index −j gets the same value, stored cyclically at m − j. With m ≥ 2n
    // − 1 these places do not run into 0 … n − 1; n = 5 takes m = 16 and mirrors into 12 … 15.
    if (j > 0) b[m - j] = b[j];
  }
  FourierPowerOfTwo(a.data(), m, work.Turns.data());
  FourierPowerOfTwo(b.data(), m, work.Turns.data());
  // The inverse transform of the product, as the transform of its conjugate, conjugated.
  for (std::size_t k = 0; k < m; ++k) {
    const TComplex p = a[k], q = b[k];
    a[k] = {p.Re * q.Re - p.Im * q.Im, -(p.Re * q.Im + p.Im * q.Re)};
  }
  FourierPowerOfTwo(a.data(), m, work.Turns.data());
  const double scale = 1.0 / double(m);
  for (std::size_t k = 0; k < n; ++k) {
    // The minus sign completes the conjugation, and the scale makes up for the forward transform's
    // missing 1/m.
    const TComplex p = {a[k].Re * scale, -a[k].Im * scale}, w = chirp[k];
    data[k] = {p.Re * w.Re - p.Im * w.Im, p.Re * w.Im + p.Im * w.Re};
  }
}

void Fourier(std::vector<TComplex>& data) {
  TFourierWork work(data.size());
  Fourier(data.data(), work);
}

TSpectrumWork::TSpectrumWork(std::size_t n) : Transform(n), Window(n), Data(n) {
  for (std::size_t j = 0; j < n; ++j) {
    double c, s;
    TurnCosSin((long long)j, (long long)n, c, s);
    // The window's period is n, not n − 1: n = 4 gives 0, 0.5, 1, 0.5 and a sum of 2.
    Window[j] = 0.5 - 0.5 * c;
    WindowSum += Window[j];
  }
}

void PowerSpectrum(const double* samples, TSpectrumWork& work, double* power) {
  const std::size_t n = work.Length();
  double mean = 0;
  for (std::size_t j = 0; j < n; ++j)
    mean += samples[j];
  // Without this a constant offset would spread through the window into bin 1.
  mean /= double(n);
  for (std::size_t j = 0; j < n; ++j)
    work.Data[j] = {(samples[j] - mean) * work.Window[j], 0};
  Fourier(work.Data.data(), work.Transform);
  for (std::size_t k = 0; k < work.Bins(); ++k) {
    // Both halves of the spectrum in one, but for the bins that have no twin.
    const double factor = (k == 0 || 2 * k == n ? 1.0 : 2.0) / work.WindowSum;
    // A sine of amplitude 3 on an inner bin has magnitude 1.5 · WindowSum there; the factor makes
    // it 3, the power 9.
    const double re = work.Data[k].Re * factor, im = work.Data[k].Im * factor;
    power[k] = re * re + im * im;
  }
}

std::vector<double> PowerSpectrum(const std::vector<double>& samples) {
  TSpectrumWork work(samples.size());
  std::vector<double> power(work.Bins());
  PowerSpectrum(samples.data(), work, power.data());
  return power;
}

}  // namespace raumwogen
