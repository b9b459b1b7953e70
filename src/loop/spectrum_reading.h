// What the power spectrum of a node's Z says: its strongest frequency, alone and as a
// multiple of the orbital frequency, each to the decimals the spectrum's resolution gives
// it; and its plot. The tool's `spectrum` and the window's wave meter read it alike.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "loop/probe_series.h"

namespace raumwogen {

struct TSpectrumReading {
  std::size_t Frames = 0;     ///< samples the spectrum was taken over
  double Resolution = 0;      ///< the bins' spacing, per unit of time: 1 / (Frames · step)
  std::size_t Strongest = 1;  ///< the strongest bin above 0 (the first of equals)
  double Peak = 0;            ///< its frequency, per unit of time
  bool Orbiting = false;      ///< the masses orbited; else there is no orbital frequency
  double Orbit = 0;           ///< the orbital frequency, per unit of time; 0 at rest
  int Decimals = 4;           ///< of a frequency
  int MultipleDecimals = 2;   ///< of Peak / Orbit
};

/// Reads `bins` bins of `power`, the spectrum of `frames` samples taken `step` apart in
/// time, with the masses orbiting at `orbitSpeed` (radians per unit of time) or resting.
TSpectrumReading ReadSpectrum(const double* power, std::size_t bins, std::size_t frames,
                              double step, bool orbiting, double orbitSpeed);

/// `value` with `decimals` decimals and the language's decimal separator.
std::string Fixed(double value, int decimals, TLanguage language);

/// The spectrum's plot at node (I, J) in `language`: up to where it has fallen below a
/// thousandth of its peak, the orbital frequency and its double marked; false on a failure
/// of the stream.
bool WriteSpectrumPlot(std::FILE* out, int I, int J, const double* power,
                       const TSpectrumReading& reading, const TConditions& conditions,
                       TLanguage language);

}  // namespace raumwogen
