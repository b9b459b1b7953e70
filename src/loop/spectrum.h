// The power spectrum of a series of samples: a Fourier transform of our own (for any
// length), in double precision and with our own sines and cosines, so that every build
// gives the same bits.
#pragma once

#include <cstddef>
#include <vector>

namespace raumwogen {

struct TComplex {
  double Re = 0, Im = 0;
};

/// cos and sin of 2π · k / n (n > 0), within a few units in the last place; the same bits
/// on every build.
void TurnCosSin(long long k, long long n, double& c, double& s);

/// What the transform of one length works in: its turns, and for a length that is no power
/// of two the chirp and the two series of the power of two through which it goes. Made
/// once, used for any number of transforms of that length without allocating.
class TFourierWork {
 public:
  explicit TFourierWork(std::size_t n);
  std::size_t Length() const { return N; }

 private:
  friend void Fourier(TComplex* data, TFourierWork& work);
  std::size_t N = 0;
  std::vector<TComplex> Turns;        // of N when it is a power of two, else of Chirp's power
  std::vector<TComplex> Chirp, A, B;  // Bluestein's, empty for a power of two
};

/// The discrete Fourier transform of work.Length() values at `data`, in place, as below.
void Fourier(TComplex* data, TFourierWork& work);

/// The discrete Fourier transform in place, X_k = Σ_j x_j e^(−2πi·jk/N), for any length N:
/// radix 2 for powers of two, Bluestein's chirp through a power of two otherwise.
void Fourier(std::vector<TComplex>& data);

/// The one-sided power spectrum of `samples` (at least 2): the mean removed, a Hann window
/// applied, bins k = 0 … N/2 at k / N cycles per sample. Scaled so that a sine of amplitude
/// A on one of the bins shows A² there.
std::vector<double> PowerSpectrum(const std::vector<double>& samples);

/// What PowerSpectrum works in for one length (at least 2): the transform's, the Hann
/// window and the transformed series. Made once, used again without allocating.
class TSpectrumWork {
 public:
  explicit TSpectrumWork(std::size_t n);
  std::size_t Length() const { return Data.size(); }
  /// Bins of the spectrum: Length() / 2 + 1.
  std::size_t Bins() const { return Data.size() / 2 + 1; }

 private:
  friend void PowerSpectrum(const double* samples, TSpectrumWork& work, double* power);
  TFourierWork Transform;
  std::vector<double> Window;
  double WindowSum = 0;
  std::vector<TComplex> Data;
};

/// PowerSpectrum of work.Length() samples at `samples` into work.Bins() values at `power`,
/// bit for bit the same, without allocating.
void PowerSpectrum(const double* samples, TSpectrumWork& work, double* power);

}  // namespace raumwogen
