// What the tool measures on the running model: probes that follow one node frame by frame,
// and the power spectrum of a node's displacement.
#pragma once

#include <string>
#include <vector>

#include "loop/probe_series.h"
#include "render/file_output.h"

namespace raumwogen {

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
  TProbePlot Plot;
};

/// The power spectrum of `z`, node (I, J)'s Z over the frames just computed at the present
/// TimeStep, into `file` (CSV, or a plot for .svg), and its summary line into `summary`.
bool WriteSpectrum(int I, int J, const std::vector<double>& z, const TConditions& conditions,
                   const std::string& file, std::string& summary, std::string& error);

/// True when a file name asks for a plot.
bool IsPlotFile(const std::string& file);

}  // namespace raumwogen
