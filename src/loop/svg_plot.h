// Plots as SVG 1.1 for worksheets and slides: axes with ticks and labels, the curve
// in the mesh's blue on white, marked frequencies, nothing loaded from elsewhere.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "loop/plot_texts.h"

namespace raumwogen {

struct TPlotPoint {
  double X = 0, Y = 0;
};

/// A vertical line across the plot at X, dashed, with its label.
struct TPlotMark {
  double X = 0;
  std::string Label;
};

struct TPlot {
  std::string Title, Subtitle;  ///< what was measured, and under which settings
  std::string XLabel, YLabel;
  double XLow = 0, XHigh = 1;              ///< the x axis
  std::vector<TPlotPoint> Curve;           ///< in order of X
  std::vector<TPlotMark> Marks;            ///< within the x axis
  double TopUnit = 0;                      ///< > 0: a scale along the top in multiples of this
  std::string TopLabel;                    ///< that scale's label
  bool YFromZero = false;                  ///< the y axis starts at 0 (a spectrum)
  TLanguage Language = TLanguage::German;  ///< of the numbers; the texts are given
};

/// Writes `plot` as a standalone SVG file; false on a failure of the stream.
bool WriteSvgPlot(const TPlot& plot, std::FILE* out);

/// The outline of a long curve in a bounded number of points: the lowest and highest point
/// of each run of consecutive points, the runs growing as points come, so that the plot of
/// a million frames shows every swing and stays small. Up to `runs` runs of one point each,
/// every point itself.
class TEnvelope {
 public:
  explicit TEnvelope(std::size_t runs = 2048) : MaxRuns(runs) {}
  void Add(double x, double y);
  std::vector<TPlotPoint> Points() const;
  bool Empty() const { return Runs.empty(); }

 private:
  struct TRun {
    TPlotPoint Low, High;
    std::size_t Count = 0;
  };
  std::size_t MaxRuns, PerRun = 1;
  std::vector<TRun> Runs;
};

}  // namespace raumwogen
