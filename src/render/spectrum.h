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

/// The discrete Fourier transform in place, X_k = Σ_j x_j e^(−2πi·jk/N), for any length N:
/// radix 2 for powers of two, Bluestein's chirp through a power of two otherwise.
void Fourier(std::vector<TComplex>& data);

/// The one-sided power spectrum of `samples` (at least 2): the mean removed, a Hann window
/// applied, bins k = 0 … N/2 at k / N cycles per sample. Scaled so that a sine of amplitude
/// A on one of the bins shows A² there.
std::vector<double> PowerSpectrum(const std::vector<double>& samples);

}  // namespace raumwogen
