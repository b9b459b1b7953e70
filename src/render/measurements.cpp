/*
 * Turns node values of the running model into CSV or SVG output. A probe goes through Open, then
 * Record for a frame, then Finish: CSV rows go to the pending stream at once, while plot points
 * gather in memory until Finish draws them. WriteSpectrum instead takes a finished series and
 * reads the time step and orbit state from the model when called.
 */
#include "render/measurements.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "loop/settings.h"
#include "loop/spectrum.h"
#include "loop/spectrum_reading.h"
#include "render/plot_language.h"
#include "sim/masses.h"
#include "sim/membrane.h"

namespace raumwogen {

bool IsPlotFile(const std::string& file) {
  // The name needs something before the ending: "a.svg" is a plot, a bare ".svg" gets CSV, and so
  // does "a.SVG", as case counts.
  return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

bool TProbe::Open(std::string& error) {
  if (!Pending.Open(File, error)) return false;
  if (!IsPlotFile(File) && !WriteProbeHeader(Pending.Stream())) {
    error = WriteFailure(File == "-" ? "standard output" : File, errno);
    return false;
  }
  return true;
}

bool TProbe::Record(long long frame, std::string& error) {
  const TNode& node = Net(I, J);
  if (!IsPlotFile(File)) {
    if (!WriteProbeRow(Pending.Stream(), frame, SimTime, node.Z, node.V)) {
      error = WriteFailure(File == "-" ? "standard output" : File, errno);
      return false;
    }
    return true;
  }
  Plot.Add(frame, ToDouble(SimTime), ToDouble(node.Z), TFrameSettings::Now());
  return true;
}

bool TProbe::Finish(std::string& error) {
  // Commit runs even when drawing failed, since it then removes the temporary and fills the error.
  const bool written = !IsPlotFile(File) || Plot.Write(Pending.Stream(), I, J, PlotLanguage());
  return Pending.Commit(error, written);
}

bool WriteSpectrum(int I, int J, const std::vector<double>& z, const TConditions& conditions,
                   const std::string& file, std::string& summary, std::string& error) {
  const std::vector<double> power = PowerSpectrum(z);
  const TSpectrumReading reading = ReadSpectrum(
      power.data(), power.size(), z.size(), ToDouble(TimeStep), MassesMoving, ToDouble(OrbitSpeed));
  const double resolution = reading.Resolution, orbit = reading.Orbit;
  const int decimals = reading.Decimals;
  char line[256];
  if (reading.Orbiting) {
    std::snprintf(line, sizeof line,
                  "strongest %.*f per unit of time = %.*f \u00d7 the orbital frequency %.*f "
                  "(resolution %.*f)\n",
                  decimals, reading.Peak, reading.MultipleDecimals, reading.Peak / orbit, decimals,
                  orbit, decimals, resolution);
  } else {
    std::snprintf(line, sizeof line, "strongest %.*f per unit of time (resolution %.*f)\n",
                  decimals, reading.Peak, decimals, resolution);
  }
  // Set before the file is written, so the summary is filled even when this returns false.
  summary = line;

  const auto write = [&](std::FILE* out) {
    if (IsPlotFile(file))
      return WriteSpectrumPlot(out, I, J, power.data(), reading, conditions, PlotLanguage());
    std::fputs("frequency,orbit_multiple,power\n", out);
    for (std::size_t k = 0; k < power.size(); ++k) {
      // Row k lies at k resolutions: at 0.25, row 3 is 0.75.
      const double frequency = double(k) * resolution;
      if (reading.Orbiting) {
        std::fprintf(out, "%.10g,%.10g,%.10g\n", frequency, frequency / orbit, power[k]);
      } else {
        // The empty middle field keeps three columns when there is no orbit to divide by.
        std::fprintf(out, "%.10g,,%.10g\n", frequency, power[k]);
      }
    }
    // Failed prints aren't checked here; WriteOutputFile finds them through the stream's error
    // flag.
    return true;
  };
  return WriteOutputFile(file, write, error);
}

}  // namespace raumwogen
