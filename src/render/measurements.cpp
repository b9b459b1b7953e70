#include "render/measurements.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "loop/settings.h"
#include "loop/spectrum.h"
#include "render/plot_language.h"
#include "sim/masses.h"
#include "sim/membrane.h"

namespace raumwogen {

namespace {

constexpr double TwoPi = 6.283185307179586;

// An extended value in decimal, as strtold reads it back to the same value.
struct TDecimal {
  explicit TDecimal(Extended value) { FormatDecimal(Text, sizeof Text, value); }
  char Text[40];
};

std::string Range(int low, int high) {
  return low == high ? std::to_string(low) : std::to_string(low) + "\u2013" + std::to_string(high);
}

// A plot's title: what it shows at node (I, J).
std::string AtNode(TPlotText what, int I, int J, TLanguage language) {
  return std::string(PlotText(what, language)) + " (" + std::to_string(I) + ", " +
         std::to_string(J) + ")";
}

// A frequency for the plot, with the language's decimal separator.
std::string Fixed(double value, int decimals, TLanguage language) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  std::replace(out.begin(), out.end(), '.', DecimalSeparator(language));
  return out;
}

// Decimals that show a value to `unit`, at least `least`: 2 + the places down to unit's
// first digit. Powers of ten by division, the same on every build.
int DecimalsFor(double unit, int least) {
  int decimals = 0;
  for (double power = 1; power > unit && decimals < 12; power /= 10)
    ++decimals;
  return std::max(least, decimals + 1);
}

}  // namespace

bool IsPlotFile(const std::string& file) {
  return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

void TConditions::Add() {
  const int speed = SpeedPosition, mass = Settings.MassPosition;
  if (!Any) {
    SpeedLow = SpeedHigh = speed;
    MassLow = MassHigh = mass;
    Any = true;
  }
  SpeedLow = std::min(SpeedLow, speed);
  SpeedHigh = std::max(SpeedHigh, speed);
  MassLow = std::min(MassLow, mass);
  MassHigh = std::max(MassHigh, mass);
  (Settings.CrossGrid ? CrossGridOn : CrossGridOff) = true;
  (MassesMoving ? Orbiting : Resting) = true;
}

std::string TConditions::Text(TLanguage language) const {
  const auto text = [language](TPlotText id) { return std::string(PlotText(id, language)); };
  if (!Any) return text(TPlotText::NoFrame);
  const char* const dot = " \u00b7 ";
  return text(TPlotText::OrbitalSpeed) + " " + Range(SpeedLow, SpeedHigh) + dot +
         text(TPlotText::Mass) + " " + Range(MassLow, MassHigh) + dot + text(TPlotText::CrossGrid) +
         " " +
         text(CrossGridOn && CrossGridOff ? TPlotText::OnAndOff
              : CrossGridOn               ? TPlotText::On
                                          : TPlotText::Off) +
         dot + text(TPlotText::Masses) + " " +
         text(Orbiting && Resting ? TPlotText::RestingAndOrbiting
              : Orbiting          ? TPlotText::Orbiting
                                  : TPlotText::Resting);
}

bool TProbe::Open(std::string& error) {
  if (!Pending.Open(File, error)) return false;
  if (!IsPlotFile(File) && std::fputs("frame,simtime,z,v\n", Pending.Stream()) < 0) {
    error = WriteFailure(File == "-" ? "standard output" : File, errno);
    return false;
  }
  return true;
}

bool TProbe::Record(long long frame, std::string& error) {
  const TNode& node = Net(I, J);
  if (!IsPlotFile(File)) {
    if (std::fprintf(Pending.Stream(), "%lld,%s,%s,%s\n", frame, TDecimal(SimTime).Text,
                     TDecimal(node.Z).Text, TDecimal(node.V).Text) < 0) {
      error = WriteFailure(File == "-" ? "standard output" : File, errno);
      return false;
    }
    return true;
  }
  const double time = ToDouble(SimTime);
  if (FirstFrame != 0 && time < LastTime) TimeOffset += LastTime;
  LastTime = time;
  if (FirstFrame == 0) FirstFrame = frame;
  LastFrame = frame;
  Curve.Add(TimeOffset + time, ToDouble(node.Z));
  Conditions.Add();
  return true;
}

bool TProbe::Finish(std::string& error) {
  bool written = true;
  if (IsPlotFile(File)) {
    TPlot plot;
    plot.Language = PlotLanguage();
    plot.Title = AtNode(TPlotText::ProbeTitle, I, J, plot.Language);
    plot.Subtitle = Conditions.Text(plot.Language);
    if (FirstFrame != 0)
      plot.Subtitle += std::string(" \u00b7 ") + PlotText(TPlotText::Frames, plot.Language) + " " +
                       std::to_string(FirstFrame) + "\u2013" + std::to_string(LastFrame);
    plot.XLabel = PlotText(TPlotText::Time, plot.Language);
    plot.YLabel = PlotText(TPlotText::Displacement, plot.Language);
    plot.Curve = Curve.Points();
    if (!plot.Curve.empty()) {
      plot.XLow = plot.Curve.front().X;
      plot.XHigh = plot.Curve.back().X;
    }
    written = WriteSvgPlot(plot, Pending.Stream());
  }
  return Pending.Commit(error, written);
}

bool WriteSpectrum(int I, int J, const std::vector<double>& z, const TConditions& conditions,
                   const std::string& file, std::string& summary, std::string& error) {
  const std::vector<double> power = PowerSpectrum(z);
  const double n = double(z.size()), step = ToDouble(TimeStep);
  const double resolution = 1 / (n * step);
  const bool orbiting = MassesMoving;
  const double orbit = orbiting ? ToDouble(OrbitSpeed) / TwoPi : 0;
  std::size_t strongest = 1;
  for (std::size_t k = 1; k < power.size(); ++k)
    if (power[k] > power[strongest]) strongest = k;

  const int decimals = DecimalsFor(resolution, 4);
  char line[256];
  const double peak = double(strongest) * resolution;
  if (orbiting) {
    std::snprintf(line, sizeof line,
                  "strongest %.*f per unit of time = %.*f \u00d7 the orbital frequency %.*f "
                  "(resolution %.*f)\n",
                  decimals, peak, std::max(2, DecimalsFor(resolution / orbit, 0) - 1), peak / orbit,
                  decimals, orbit, decimals, resolution);
  } else {
    std::snprintf(line, sizeof line, "strongest %.*f per unit of time (resolution %.*f)\n",
                  decimals, peak, decimals, resolution);
  }
  summary = line;

  const auto write = [&](std::FILE* out) {
    if (!IsPlotFile(file)) {
      std::fputs("frequency,orbit_multiple,power\n", out);
      for (std::size_t k = 0; k < power.size(); ++k) {
        const double frequency = double(k) * resolution;
        if (orbiting) {
          std::fprintf(out, "%.10g,%.10g,%.10g\n", frequency, frequency / orbit, power[k]);
        } else {
          std::fprintf(out, "%.10g,,%.10g\n", frequency, power[k]);
        }
      }
      return true;
    }
    // Up to where the spectrum has fallen below a thousandth of its peak, with the orbital
    // frequency's double well inside.
    double high = 1.5 * peak;
    for (std::size_t k = 1; k < power.size(); ++k)
      if (power[k] >= power[strongest] / 1000) high = std::max(high, double(k) * resolution);
    if (orbiting) high = std::max(high, 2.5 * orbit);
    high = std::min(high, double(power.size() - 1) * resolution);
    TPlot plot;
    plot.Language = PlotLanguage();
    const auto text = [&](TPlotText id) { return std::string(PlotText(id, plot.Language)); };
    plot.Title = AtNode(TPlotText::SpectrumTitle, I, J, plot.Language);
    plot.Subtitle = conditions.Text(plot.Language) + " \u00b7 " + std::to_string(z.size()) + " " +
                    text(TPlotText::Frames);
    plot.XLabel = text(TPlotText::Frequency);
    plot.YLabel = text(TPlotText::Power);
    plot.XLow = 0;
    plot.XHigh = high;
    plot.YFromZero = true;
    TEnvelope curve;
    for (std::size_t k = 0; k < power.size() && double(k) * resolution <= high; ++k)
      curve.Add(double(k) * resolution, power[k]);
    plot.Curve = curve.Points();
    if (orbiting) {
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
  };
  return WriteOutputFile(file, write, error);
}

}  // namespace raumwogen
