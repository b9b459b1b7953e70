// What the tool measures on the running model: probes that follow one node frame by frame,
// and the power spectrum of a node's displacement.
#pragma once

#include <string>
#include <vector>

#include "loop/file_output.h"
#include "render/svg_plot.h"

namespace raumwogen {

/// The settings under which a measurement ran, for its plot's title: each as one value or
/// the range it took.
class TConditions {
 public:
  /// Takes the settings of the frame just computed.
  void Add();
  /// "Umlaufgeschwindigkeit 800 · Masse 80 · Kreuzgitter an · Massen kreisen" in German.
  std::string Text(TLanguage language) const;

 private:
  bool Any = false;
  int SpeedLow = 0, SpeedHigh = 0, MassLow = 0, MassHigh = 0;
  bool CrossGridOn = false, CrossGridOff = false, Orbiting = false, Resting = false;
};

/// One `probe I J FILE`: a row (or a point of the plot) for every frame after it.
class TProbe {
 public:
  TProbe(int i, int j, const std::string& file) : I(i), J(j), File(file) {}

  /// Makes the file's temporary; false with a message naming it otherwise.
  bool Open(std::string& error);
  /// Takes node (I, J) as frame `frame` has left it; false if the row cannot be written.
  bool Record(long long frame, std::string& error);
  /// Writes what is still to come (the plot) and puts the file in place.
  bool Finish(std::string& error);

 private:
  const int I, J;
  const std::string File;
  TPendingFile Pending;
  // The plot: time runs on through restarts, which begin SimTime again at 0.
  TEnvelope Curve;
  TConditions Conditions;
  double TimeOffset = 0, LastTime = 0;
  long long FirstFrame = 0, LastFrame = 0;
};

/// The power spectrum of `z`, node (I, J)'s Z over the frames just computed at the present
/// TimeStep, into `file` (CSV, or a plot for .svg), and its summary line into `summary`.
bool WriteSpectrum(int I, int J, const std::vector<double>& z, const TConditions& conditions,
                   const std::string& file, std::string& summary, std::string& error);

/// True when a file name asks for a plot.
bool IsPlotFile(const std::string& file);

}  // namespace raumwogen
