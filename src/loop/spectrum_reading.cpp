/*
 * Condenses a power spectrum into its strongest frequency, the orbital frequency and the decimals
 * worth showing, and draws it from that reading. ReadSpectrum comes first: the plot takes its bin
 * count, frequency scale and peak from the reading, so both calls must be given the same power
 * array. Numbers in the plot's labels pass through Fixed.
 */
#include "loop/spectrum_reading.h"

#include <algorithm>

namespace raumwogen {

namespace {

constexpr double TwoPi = 6.283185307179586;

// Decimals that show a value to `unit`, at least `least`: 2 + the places down to unit's
// first digit. Powers of ten by division, the same on every build.
int DecimalsFor(double unit, int least) {
  int decimals = 0;
  // A unit of 0.03 stops at power 0.01 after two steps and gives 3 decimals. The bound of 12 ends
  // the loop for a unit of zero.
  for (double power = 1; power > unit && decimals < 12; power /= 10)
    ++decimals;
  return std::max(least, decimals + 1);
}

}  // namespace

TSpectrumReading ReadSpectrum(const double* power, std::size_t bins, std::size_t frames,
                              double step, bool orbiting, double orbitSpeed) {
  TSpectrumReading reading;
  reading.Frames = frames;
  reading.Resolution = 1 / (double(frames) * step);
  reading.Orbiting = orbiting;
  reading.Orbit = orbiting ? orbitSpeed / TwoPi : 0;
  // Bin 0 is the constant part and is skipped. The strict comparison keeps the lowest of equal
  // bins; Strongest starts at 1, so at least two bins are needed.
  for (std::size_t k = 1; k < bins; ++k)
    if (power[k] > power[reading.Strongest]) reading.Strongest = k;
  reading.Peak = double(reading.Strongest) * reading.Resolution;
  reading.Decimals = DecimalsFor(reading.Resolution, 4);
  // The multiple's resolution is the bin spacing measured in orbital frequencies, shown with one
  // decimal less than a frequency: a ratio of 0.003 gives 4 − 1 = 3.
  if (orbiting)
    reading.MultipleDecimals = std::max(2, DecimalsFor(reading.Resolution / reading.Orbit, 0) - 1);
  return reading;
}

std::string Fixed(double value, int decimals, TLanguage language) {
  char text[64];
  // A text too long for the buffer is cut off, not written past its end.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  std::replace(out.begin(), out.end(), '.', DecimalSeparator(language));
  return out;
}

bool WriteSpectrumPlot(std::FILE* out, int I, int J, const double* power,
                       const TSpectrumReading& reading, const TConditions& conditions,
                       TLanguage language) {
  // The array must hold this many values, since its length is not passed in.
  const std::size_t bins = reading.Frames / 2 + 1;
  const double resolution = reading.Resolution, peak = reading.Peak, orbit = reading.Orbit;
  const int decimals = reading.Decimals;
  // Up to where the spectrum has fallen below a thousandth of its peak, with the orbital
  // frequency's double well inside.
  double high = 1.5 * peak;
  for (std::size_t k = 1; k < bins; ++k)
    if (power[k] >= power[reading.Strongest] / 1000) high = std::max(high, double(k) * resolution);
  if (reading.Orbiting) high = std::max(high, 2.5 * orbit);
  // Clamped last, because the widening for the orbit may reach beyond the highest bin there is.
  high = std::min(high, double(bins - 1) * resolution);
  TPlot plot;
  plot.Language = language;
  const auto text = [&](TPlotText id) { return std::string(PlotText(id, plot.Language)); };
  plot.Title = AtNode(TPlotText::SpectrumTitle, I, J, plot.Language);
  plot.Subtitle = conditions.Text(plot.Language) + " \u00b7 " + std::to_string(reading.Frames) +
                  " " + text(TPlotText::Frames);
  plot.XLabel = text(TPlotText::Frequency);
  plot.YLabel = text(TPlotText::Power);
  plot.XLow = 0;
  plot.XHigh = high;
  plot.YFromZero = true;
  TEnvelope curve;
  // The index test comes first and guards the array; rounding in the frequency test alone could
  // let k run past the end.
  for (std::size_t k = 0; k < bins && double(k) * resolution <= high; ++k)
    curve.Add(double(k) * resolution, power[k]);
  plot.Curve = curve.Points();
  if (reading.Orbiting) {
    plot.TopUnit = orbit;
    plot.TopLabel = text(TPlotText::OrbitMultiples);
    plot.Marks.push_back(
        {orbit, text(TPlotText::OrbitalFrequency) + " " + Fixed(orbit, decimals, plot.Language)});
    plot.Marks.push_back({2 * orbit, text(TPlotText::TwiceOrbital) + " " +
                                         Fixed(2 * orbit, decimals, plot.Language)});
  }
  plot.Marks.push_back(
      {peak, text(TPlotText::Strongest) + " " + Fixed(peak, decimals, plot.Language)});
  return WriteSvgPlot(plot, out);
}

}  // namespace raumwogen
