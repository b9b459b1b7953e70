#include "loop/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace raumwogen {

namespace {

// The picture and the plot area within it.
constexpr double Width = 800, Height = 500;
constexpr double Left = 90, Right = 770, Top = 100, Bottom = 420;
constexpr const char* Blue = "#0000ff";  // the mesh's colour
constexpr const char* Font = "font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\"";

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

// The widest and narrowest ranges an axis shows: beyond, values are cut off or spread.
constexpr double Largest = 1e300, Narrowest = 1e-300;

// A tick step: 1, 2 or 5 times 10^Exponent.
struct TStep {
  int Mantissa = 1, Exponent = 0;
  double Value = 1;
};

// The exponents a step may take: tiny and huge values are plotted, infinite ones are not.
constexpr int LowestExponent = -330, HighestExponent = 300;

// A step giving at most `ticks` steps over `range`. Powers of ten by multiplication, not
// the C library's pow and log10, so that every build picks the same.
TStep TickStep(double range, int ticks) {
  const double raw = range / ticks;
  TStep step;
  double power = 1;
  while (power * 10 <= raw && step.Exponent < HighestExponent) {
    power *= 10;
    ++step.Exponent;
  }
  while (power > raw && step.Exponent > LowestExponent) {
    power /= 10;
    --step.Exponent;
  }
  for (int mantissa : {1, 2, 5, 10}) {
    if (power * mantissa >= raw || mantissa == 10) {
      step.Mantissa = mantissa == 10 ? 1 : mantissa;
      step.Exponent += mantissa == 10;
      step.Value = power * mantissa;
      break;
    }
  }
  return step;
}

// The ticks of a step within low … high, as whole multiples of it.
std::vector<long long> Ticks(double low, double high, double step) {
  std::vector<long long> ticks;
  const double slack = step * 1e-9;
  // An axis far from 0 for its span has no labels that a few characters could hold.
  if (!(std::fabs(low / step) < 1e15 && std::fabs(high / step) < 1e15)) return ticks;
  for (long long n = (long long)std::ceil((low - slack) / step);
       double(n) * step <= high + slack && ticks.size() < 100; ++n)
    ticks.push_back(n);
  return ticks;
}

// Characters of a UTF-8 text.
std::size_t Characters(const std::string& text) {
  return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The value `digits` · 10^`exponent` written out exactly, as a worksheet writes it: the
// language's decimal separator, a real minus sign (none on a zero).
std::string Decimal(long long digits, int exponent, char separator) {
  std::string text = std::to_string(digits < 0 ? -digits : digits);
  if (exponent >= 0) {
    if (digits != 0) text.append(std::size_t(exponent), '0');
  } else {
    const std::size_t decimals = std::size_t(-exponent);
    if (text.size() <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
    text.insert(text.size() - decimals, 1, separator);
  }
  return (digits < 0 ? "\u2212" : "") + text;
}

// 10 to the power `exponent`, as "×10⁻⁶⁰".
std::string TimesPowerOfTen(int exponent) {
  static const char* const superscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                             "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  std::string text = exponent < 0 ? "\u207b" : "";
  for (char digit : std::to_string(exponent < 0 ? -exponent : exponent))
    text += superscripts[digit - '0'];
  return "\u00d7" + std::string("10") + text;
}

// An axis's tick labels: written out where each fits in a few characters, otherwise in
// units of a power of ten that `scale` names once for the axis.
constexpr std::size_t LongestLabel = 8;

std::vector<std::string> TickLabels(const std::vector<long long>& ticks, TStep step, char separator,
                                    std::string& scale) {
  std::vector<std::string> labels;
  long long largest = 0;
  bool fits = true;
  for (long long tick : ticks) {
    labels.push_back(Decimal(tick * step.Mantissa, step.Exponent, separator));
    fits = fits && Characters(labels.back()) <= LongestLabel;
    largest = std::max(largest, tick < 0 ? -tick * step.Mantissa : tick * step.Mantissa);
  }
  scale.clear();
  if (fits) return labels;
  // One digit before the separator on the largest label.
  const int power = step.Exponent + int(std::to_string(largest).size()) - 1;
  labels.clear();
  for (long long tick : ticks)
    labels.push_back(Decimal(tick * step.Mantissa, step.Exponent - power, separator));
  scale = TimesPowerOfTen(power);
  return labels;
}

void Text(std::FILE* out, double x, double y, const char* anchor, int size, const std::string& text,
          const char* extra = "") {
  std::fprintf(out, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" font-size=\"%d\"%s>%s</text>\n",
               x, y, anchor, size, extra, Escaped(text).c_str());
}

}  // namespace

void TEnvelope::Add(double x, double y) {
  if (Runs.empty() || Runs.back().Count == PerRun) {
    if (Runs.size() == MaxRuns) {
      // Twice as long runs: each pair in one.
      std::size_t kept = 0;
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
    if (!std::isfinite(point.Y)) continue;
    if (first && !plot.YFromZero) low = high = point.Y;
    first = false;
    low = std::min(low, point.Y);
    high = std::max(high, point.Y);
  }
  low = std::max(low, -Largest);
  high = std::min(high, Largest);
  if (!(high > low)) {
    const double margin = low != 0 ? std::fabs(low) / 10 : 1;
    high += margin;
    if (!plot.YFromZero) low -= margin;
  }
  high = std::max(high, low + Narrowest);
  const TStep yStep = TickStep(high - low, 6);
  low = std::floor(low / yStep.Value) * yStep.Value;
  high = std::ceil(high / yStep.Value) * yStep.Value;
  const double xLow = plot.XLow, xHigh = plot.XHigh > plot.XLow
                                             ? std::max(plot.XHigh, xLow + Narrowest)
                                             : plot.XLow + std::max(1.0, std::fabs(plot.XLow) / 10);
  const TStep xStep = TickStep(xHigh - xLow, 8);
  const auto px = [&](double x) { return Left + (x - xLow) / (xHigh - xLow) * (Right - Left); };
  const auto py = [&](double y) { return Bottom - (y - low) / (high - low) * (Bottom - Top); };
  const std::vector<long long> xTicks = Ticks(xLow, xHigh, xStep.Value),
                               yTicks = Ticks(low, high, yStep.Value);
  const char separator = DecimalSeparator(plot.Language);
  std::string xScale, yScale;
  const std::vector<std::string> xLabels = TickLabels(xTicks, xStep, separator, xScale),
                                 yLabels = TickLabels(yTicks, yStep, separator, yScale);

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
  for (long long tick : xTicks)
    std::fprintf(out, "<line x1=\"%.2f\" y1=\"%.0f\" x2=\"%.2f\" y2=\"%.0f\"/>\n",
                 px(double(tick) * xStep.Value), Top, px(double(tick) * xStep.Value), Bottom);
  for (long long tick : yTicks)
    std::fprintf(out, "<line x1=\"%.0f\" y1=\"%.2f\" x2=\"%.0f\" y2=\"%.2f\"/>\n", Left,
                 py(double(tick) * yStep.Value), Right, py(double(tick) * yStep.Value));
  std::fprintf(out, "</g>\n");
  for (std::size_t i = 0; i < xTicks.size(); ++i)
    Text(out, px(double(xTicks[i]) * xStep.Value), Bottom + 20, "middle", 13, xLabels[i]);
  for (std::size_t i = 0; i < yTicks.size(); ++i)
    Text(out, Left - 8, py(double(yTicks[i]) * yStep.Value) + 4.5, "end", 13, yLabels[i]);
  // The power of ten of labels in its units: beside the end of its axis.
  if (!xScale.empty()) Text(out, Right, Bottom + 38, "end", 13, xScale);
  if (!yScale.empty()) Text(out, Left - 8, Top - 26, "end", 13, yScale);
  Text(out, (Left + Right) / 2, Bottom + 48, "middle", 15, plot.XLabel);
  char rotate[64];
  std::snprintf(rotate, sizeof rotate, " transform=\"rotate(-90 %.0f %.0f)\"", 28.0,
                (Top + Bottom) / 2);
  Text(out, 28, (Top + Bottom) / 2, "middle", 15, plot.YLabel, rotate);

  // The scale along the top, in whole multiples.
  if (plot.TopUnit > 0) {
    for (long long multiple : Ticks(xLow / plot.TopUnit, xHigh / plot.TopUnit, 1)) {
      const double x = px(double(multiple) * plot.TopUnit);
      std::fprintf(out,
                   "<line x1=\"%.2f\" y1=\"%.0f\" x2=\"%.2f\" y2=\"%.0f\" stroke=\"#000000\"/>\n",
                   x, Top - 6, x, Top);
      Text(out, x, Top - 10, "middle", 13, Decimal(multiple, 0, separator));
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
