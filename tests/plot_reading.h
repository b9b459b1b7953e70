// Reading back the tick labels of a plot the tool wrote: the test's own view of where a plot
// puts them and how a reader takes them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace raumwogen {

/// An axis's tick labels in their order, and the power of ten beside it ("×10⁻⁶⁰"), if any.
struct TPlotAxis {
  std::vector<std::string> Labels;
  std::string Scale;
};

struct TPlotAxes {
  TPlotAxis X, Y;
};

/// The labels of both axes: the y axis's right-aligned left of the plot area, the x axis's
/// in the row below it, each scale beside its axis's far end.
TPlotAxes ReadPlotAxes(const std::string& svg);

/// The number a reader takes a label for: "−1,5" beside "×10⁻⁶⁰" is −1.5e-60, with a
/// decimal comma where `separator` is ','.
double LabelValue(const std::string& label, const std::string& scale, char separator);

/// The characters of a UTF-8 text.
std::size_t Characters(const std::string& text);

}  // namespace raumwogen
