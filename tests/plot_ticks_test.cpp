// The tick labels of a plot for any range of values: a few characters each, with the power
// of ten beside the axis where the values need one, in the plot's language. Read back as a
// reader reads them they are evenly spaced round numbers that cover the values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plot_reading.h"
#include "loop/svg_plot.h"

namespace raumwogen {
namespace {

std::string PlotOf(const TPlot& plot) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  EXPECT_TRUE(WriteSvgPlot(plot, file));
  std::string svg(std::size_t(std::ftell(file)), '\0');
  std::rewind(file);
  EXPECT_EQ(std::fread(&svg[0], 1, svg.size(), file), svg.size());
  std::fclose(file);
  return svg;
}

// True when `step` is 1, 2 or 5 times a power of ten.
bool RoundStep(double step) {
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  for (double round : {1.0, 2.0, 5.0, 10.0})
    if (std::fabs(mantissa - round) < 1e-6) return true;
  return false;
}

// Checks an axis's labels: short, in the language's way, and read back evenly spaced by a
// round step; returns the values read.
std::vector<double> ExpectReadable(const TPlotAxis& axis, char separator) {
  std::vector<double> values;
  EXPECT_GE(axis.Labels.size(), 2u);
  EXPECT_LE(axis.Labels.size(), 10u);
  const char other = separator == ',' ? '.' : ',';
  for (const std::string& label : axis.Labels) {
    EXPECT_LE(Characters(label), 8u) << label;
    EXPECT_EQ(label.find(other), std::string::npos) << label;
    values.push_back(LabelValue(label, axis.Scale, separator));
    EXPECT_TRUE(std::isfinite(values.back())) << label << " " << axis.Scale;
  }
  EXPECT_LE(Characters(axis.Scale), 8u) << axis.Scale;
  if (values.size() < 2) return values;
  const double step = values[1] - values[0];
  EXPECT_GT(step, 0);
  EXPECT_TRUE(RoundStep(step)) << step;
  for (std::size_t i = 1; i < values.size(); ++i)
    EXPECT_NEAR(values[i] - values[i - 1], step, step * 1e-6) << axis.Labels[i];
  return values;
}

TEST(PlotTicks, ReadableForAnyRange) {
  const struct {
    const char* Name;
    double Low, High;  // the curve's values, and the x axis
  } rows[] = {
      {"zero to one", 0, 1},
      {"around zero, small", -0.0123, 0.0117},
      {"a swing of the net", -2.5e-3, 3.1e-3},
      {"tiny", 0, 3e-61},
      {"tiny, away from zero", 1e-12, 3e-12},
      {"tiny and negative", -4.2e-17, -1.1e-17},
      {"tiny, either side of zero", -1.5e-7, 2.5e-7},
      {"near the smallest range", 1e-300, 4e-300},
      {"huge", 0, 6e250},
      {"huge, either side of zero", -2e200, 5e200},
      {"a thousand million", 1e9, 3e9},
      {"negative", -3.5, -1.2},
      {"negative, large", -1e9, -1e8},
      {"all zero", 0, 0},
      {"one value", 5, 5},
      {"one tiny negative value", -7e-40, -7e-40},
      {"one huge value", 1e250, 1e250},
  };
  for (const auto& row : rows) {
    for (const TLanguage language : {TLanguage::German, TLanguage::English}) {
      SCOPED_TRACE(std::string(row.Name) +
                   (language == TLanguage::German ? ", German" : ", English"));
      TPlot plot;
      plot.Language = language;
      plot.Curve = {{row.Low, row.Low}, {row.High, row.High}};
      plot.XLow = row.Low;
      plot.XHigh = row.High;
      const TPlotAxes axes = ReadPlotAxes(PlotOf(plot));
      const char separator = language == TLanguage::German ? ',' : '.';
      {
        SCOPED_TRACE("y axis");
        // Out to whole ticks: the lowest at or below the values, the highest at or above.
        const std::vector<double> y = ExpectReadable(axes.Y, separator);
        if (y.size() >= 2) {
          const double step = y[1] - y[0], slack = step * 1e-6;
          EXPECT_LE(y.front(), row.Low + slack);
          EXPECT_GE(y.back(), row.High - slack);
          if (row.Low < row.High) {  // a single value gets room around it
            EXPECT_GT(y.front(), row.Low - step - slack);
            EXPECT_LT(y.back(), row.High + step + slack);
          }
        }
      }
      {
        SCOPED_TRACE("x axis");
        // From XLow on, ticks within the axis, a step apart at most from its ends.
        const std::vector<double> x = ExpectReadable(axes.X, separator);
        if (x.size() >= 2) {
          const double step = x[1] - x[0], slack = step * 1e-6;
          EXPECT_GE(x.front(), row.Low - slack);
          EXPECT_LT(x.front(), row.Low + step + slack);
          EXPECT_GE(x.back(), row.High - step - slack);
        }
      }
    }
  }
}

// Labels that fit are written out, as a worksheet writes them; no power of ten then.
TEST(PlotTicks, PlainNumbersWhereTheyFit) {
  const struct {
    const char* Name;
    double Low, High;
    TLanguage Language;
    std::vector<std::string> Y;
  } rows[] = {
      {"German decimals", 0, 1, TLanguage::German, {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}},
      {"English decimals", 0, 1, TLanguage::English, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
      {"a real minus sign, none on zero",
       -2,
       1,
       TLanguage::German,
       {"\u22122,0", "\u22121,5", "\u22121,0", "\u22120,5", "0,0", "0,5", "1,0"}},
      {"whole numbers", 0, 5000, TLanguage::German, {"0", "1000", "2000", "3000", "4000", "5000"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TPlot plot;
    plot.Language = row.Language;
    plot.Curve = {{0, row.Low}, {1, row.High}};
    const TPlotAxes axes = ReadPlotAxes(PlotOf(plot));
    EXPECT_EQ(axes.Y.Labels, row.Y);
    EXPECT_EQ(axes.Y.Scale, "");
  }
}

}  // namespace
}  // namespace raumwogen
