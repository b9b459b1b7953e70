/*
 * Draws a curve as an SVG picture with grid, tick labels, an optional second scale along the top
 * and marked positions. TEnvelope thins a long series beforehand to a bounded number of runs,
 * keeping each run's lowest and highest point so that peaks survive. WriteSvgPlot first settles
 * the axis ranges and steps, since the mappings px and py and everything drawn depend on them. It
 * then writes from back to front, so later elements cover earlier ones.
 */
#include "render/svg_plot.h"

#include <algorithm>
#include <cmath>

namespace raumwogen {

namespace {

// The picture and the plot area within it.
constexpr double Width = 800, Height = 500;
// The margins around this area of 680 by 320 hold titles, tick labels and axis names, placed by
// offsets from these edges; moving an edge moves them along.
constexpr double Left = 90, Right = 770, Top = 100, Bottom = 420;
constexpr const char* Blue = "#0000ff";  // the mesh's colour
constexpr const char* Font = "font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\"";

// Makes text fit for element content. Quotes stay as they are, so the result does not suit an
// attribute value.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

// A tick step of 1, 2 or 5 times a power of ten giving at most `ticks` steps over `range`,
// and the decimals its labels need. Powers of ten by multiplication, not the C library's
// pow and log10, so that every build picks the same.
double TickStep(double range, int ticks, int& decimals) {
  // Needs range > 0. For range 10 and 6 ticks, raw is 1.67, power stays 1 and the step is 2. For
  // range 0.24, raw is 0.04, power falls to 0.01 with 2 decimals and the step is 0.05.
  const double raw = range / ticks;
  double power = 1;
  decimals = 0;
  while (power * 10 <= raw)
    power *= 10;
  while (power > raw) {
    power /= 10;
    ++decimals;
  }
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (power * factor >= raw) {
      // Ten times the power needs one decimal less: raw 0.08 gives 0.01 · 10 = 0.1, labelled with
      // 1 decimal rather than 2.
      if (factor == 10.0 && decimals > 0) --decimals;
      return power * factor;
    }
  }
  return power * 10;
}

// A tick label as a German worksheet writes it: a decimal comma, a real minus sign (and
// none on a zero).
std::string Number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string digits = text[0] == '-' ? text + 1 : text;
  std::replace(digits.begin(), digits.end(), '.', ',');
  // Tested on the rounded digits, not on the value: -0.04 with 1 decimal prints as "-0.0" and
  // becomes "0,0".
  const bool zero = digits.find_first_not_of("0,") == std::string::npos;
  return (text[0] == '-' && !zero ? "\u2212" : "") + digits;
}

// The ticks of a step within low … high, as whole multiples of it.
std::vector<double> Ticks(double low, double high, double step) {
  std::vector<double> ticks;
  // A billionth of a step of tolerance keeps a tick at either end that rounding has pushed just
  // outside. Multiplying n by the step, instead of adding it up, keeps errors from accumulating.
  const double slack = step * 1e-9;
  for (long long n = (long long)std::ceil((low - slack) / step); n * step <= high + slack; ++n)
    ticks.push_back(double(n) * step);
  return ticks;
}

// `text` is escaped here, but `extra` goes into the tag as it is, so it must be well-formed
// attributes with a leading space.
void Text(std::FILE* out, double x, double y, const char* anchor, int size, const std::string& text,
          const char* extra = "") {
  std::fprintf(out, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" font-size=\"%d\"%s>%s</text>\n",
               x, y, anchor, size, extra, Escaped(text).c_str());
}

}  // namespace

// Points must come in the order they are to be drawn. Only the last run can have room; once it is
// full and MaxRuns is reached, neighbouring runs are merged and PerRun doubles, so memory stays
// bounded however long the series.
void TEnvelope::Add(double x, double y) {
  if (Runs.empty() || Runs.back().Count == PerRun) {
    if (Runs.size() == MaxRuns) {
      // Twice as long runs: each pair in one.
      std::size_t kept = 0;
      // Merging in place works because kept never exceeds i, so no run is overwritten before it is
      // read.
      for (std::size_t i = 0; i < Runs.size(); i += 2, ++kept) {
        TRun run = Runs[i];
        if (i + 1 < Runs.size()) {
          const TRun& next = Runs[i + 1];
          if (next.Low.Y < run.Low.Y) run.Low = next.Low;
          if (next.High.Y > run.High.Y) run.High = next.High;
          run.Count += next.Count;
        }
        Runs[kept] = run;
      }
      Runs.resize(kept);
      PerRun *= 2;
      // An odd number of runs leaves the last without a partner and half full: five runs of 1
      // become 2, 2 and 1. The new point then belongs in that run, and the repeated call finds
      // room there at once.
      if (Runs.back().Count < PerRun) {
        Add(x, y);
        return;
      }
    }
    Runs.push_back(TRun{{x, y}, {x, y}, 1});
    return;
  }
  TRun& run = Runs.back();
  if (y < run.Low.Y) run.Low = {x, y};
  if (y > run.High.Y) run.High = {x, y};
  ++run.Count;
}

// Gives at most two points per run, ordered by X so that the line does not run backwards. One
// point suffices where both extremes share their X, as in a run of equal heights.
std::vector<TPlotPoint> TEnvelope::Points() const {
  std::vector<TPlotPoint> points;
  for (const TRun& run : Runs) {
    if (run.Low.X == run.High.X) {
      points.push_back(run.Low);
    } else if (run.Low.X < run.High.X) {
      points.push_back(run.Low);
      points.push_back(run.High);
    } else {
      points.push_back(run.High);
      points.push_back(run.Low);
    }
  }
  return points;
}

bool WriteSvgPlot(const TPlot& plot, std::FILE* out) {
  // The y axis: the curve's range (from 0 for a spectrum), out to whole ticks.
  double low = 0, high = 0;
  bool first = true;
  for (const TPlotPoint& point : plot.Curve) {
    if (first && !plot.YFromZero) low = high = point.Y;
    first = false;
    low = std::min(low, point.Y);
    high = std::max(high, point.Y);
  }
  // A flat or empty curve has no height to scale by, and py would divide by zero. A curve flat at
  // 50 gets a margin of 5 and spans 45 … 55; an empty one gets -1 … 1, or 0 … 1 from zero.
  if (!(high > low)) {
    const double margin = low != 0 ? std::fabs(low) / 10 : 1;
    high += margin;
    if (!plot.YFromZero) low -= margin;
  }
  int yDecimals = 0, xDecimals = 0;
  const double yStep = TickStep(high - low, 6, yDecimals);
  // Rounding outwards puts a grid line on both edges: 45 … 55 with step 2 becomes 44 … 56.
  low = std::floor(low / yStep) * yStep;
  high = std::ceil(high / yStep) * yStep;
  // The x range is not rounded to ticks, so the curve can fill the full width; an empty range is
  // widened to 1 to keep px from dividing by zero.
  const double xLow = plot.XLow, xHigh = plot.XHigh > plot.XLow ? plot.XHigh : plot.XLow + 1;
  const double xStep = TickStep(xHigh - xLow, 8, xDecimals);
  const auto px = [&](double x) { return Left + (x - xLow) / (xHigh - xLow) * (Right - Left); };
  // SVG's y grows downwards, hence the subtraction: low lands on Bottom and high on Top.
  const auto py = [&](double y) { return Bottom - (y - low) / (high - low) * (Bottom - Top); };

  std::fprintf(out,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%.0f\" "
               "height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" %s>\n"
               "<title>%s</title>\n"
               "<rect x=\"0\" y=\"0\" width=\"%.0f\" height=\"%.0f\" fill=\"#ffffff\"/>\n",
               Width, Height, Width, Height, Font, Escaped(plot.Title).c_str(), Width, Height);
  Text(out, Width / 2, 26, "middle", 17, plot.Title, " font-weight=\"bold\"");
  Text(out, Width / 2, 48, "middle", 14, plot.Subtitle);

  // Grid and ticks.
  std::fprintf(out, "<g stroke=\"#c8c8c8\" stroke-width=\"0.8\">\n");
  for (double tick : Ticks(xLow, xHigh, xStep))
    std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.0f\" x2=\"%.2f\" y2=\"%.0f\"/>\n", px(tick), Top,
                 px(tick), Bottom);
  for (double tick : Ticks(low, high, yStep))
    std::fprintf(out, "<line x1=\"%.0f\" y1=\"%.2f\" x2=\"%.0f\" y2=\"%.2f\"/>\n", Left, py(tick),
                 Right, py(tick));
  std::fprintf(out, "</g>\n");
  for (double tick : Ticks(xLow, xHigh, xStep))
    Text(out, px(tick), Bottom + 20, "middle", 13, Number(tick, xDecimals));
  for (double tick : Ticks(low, high, yStep))
    Text(out, Left - 8, py(tick) + 4.5, "end", 13, Number(tick, yDecimals));
  Text(out, (Left + Right) / 2, Bottom + 48, "middle", 15, plot.XLabel);
  char rotate[64];
  std::snprintf(rotate, sizeof rotate, " transform=\"rotate(-90 %.0f %.0f)\"", 28.0,
                (Top + Bottom) / 2);
  Text(out, 28, (Top + Bottom) / 2, "middle", 15, plot.YLabel, rotate);

  // The scale along the top, in whole multiples.
  if (plot.TopUnit > 0) {
    // Counted in units of TopUnit with step 1, then scaled back for px: a unit of 0.5 over 0 … 2
    // gives the labels 0 … 4.
    for (double multiple : Ticks(xLow / plot.TopUnit, xHigh / plot.TopUnit, 1)) {
      const double x = px(multiple * plot.TopUnit);
      std::fprintf(out,
                   "<line x1=\"%.2f\" y1=\"%.0f\" x2=\"%.2f\" y2=\"%.0f\" stroke=\"#000000\"/>\n",
                   x, Top - 6, x, Top);
      Text(out, x, Top - 10, "middle", 13, Number(multiple, 0));
    }
    Text(out, (Left + Right) / 2, Top - 30, "middle", 15, plot.TopLabel);
  }

  // The curve, clipped to the plot area.
  std::fprintf(out,
               "<clipPath id=\"area\"><rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" "
               "height=\"%.0f\"/></clipPath>\n"
               "<polyline clip-path=\"url(#area)\" fill=\"none\" stroke=\"%s\" "
               "stroke-width=\"1.5\" stroke-linejoin=\"round\" points=\"",
               Left, Top, Right - Left, Bottom - Top, Blue);
  for (std::size_t i = 0; i < plot.Curve.size(); ++i)
    std::fprintf(out, "%s%.2f,%.2f", i ? " " : "", px(plot.Curve[i].X), py(plot.Curve[i].Y));
  std::fprintf(out, "\"/>\n");

  // Marked frequencies: dashed, each in a pattern of its own, labelled beside the line.
  const char* const dashes[] = {"8 5", "2 4", "12 4 2 4"};
  for (std::size_t i = 0; i < plot.Marks.size(); ++i) {
    const double x = px(plot.Marks[i].X);
    std::fprintf(out,
                 "<line x1=\"%.2f\" y1=\"%.0f\" x2=\"%.2f\" y2=\"%.0f\" stroke=\"#000000\" "
                 "stroke-width=\"1.2\" stroke-dasharray=\"%s\"/>\n",
                 x, Top, x, Bottom, dashes[i % 3]);
    // Each label sits 18 lower than the one before, so that marks close together do not print over
    // each other.
    Text(out, x + 5, Top + 18 + 18 * double(i), "start", 13, plot.Marks[i].Label,
         " fill=\"#000000\"");
  }
  std::fprintf(out,
               "<rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" height=\"%.0f\" fill=\"none\" "
               "stroke=\"#000000\" stroke-width=\"1.2\"/>\n</svg>\n",
               Left, Top, Right - Left, Bottom - Top);
  return true;
}

}  // namespace raumwogen
