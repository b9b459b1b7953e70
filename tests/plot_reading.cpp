/*
 * Recovers tick labels from SVG text with a regular expression and turns them back into numbers.
 * ReadPlotAxes sorts labels to an axis by position and anchor, keeping their text as drawn.
 * LabelValue then needs that axis's Scale along with each label to give the true value.
 */
#include "plot_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <utility>

namespace raumwogen {

namespace {

// The plot area's left and bottom edges, and where the labels stand beside them.
constexpr double YLabelsX = 82, XLabelsY = 440, AreaTop = 100;

// `from` must not be empty, or the search would match forever. Searching resumes after the
// inserted text, so a replacement is never replaced again.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

}  // namespace

TPlotAxes ReadPlotAxes(const std::string& svg) {
  TPlotAxes axes;
  static const std::regex text(
      "<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\" text-anchor=\"([a-z]+)\" font-size=\"13\">"
      "([^<]*)</text>");
  // Each label by its place along its axis: up the y axis, rightwards along the x axis.
  std::vector<std::pair<double, std::string>> x, y;
  for (auto match = std::sregex_iterator(svg.begin(), svg.end(), text);
       match != std::sregex_iterator(); ++match) {
    const double across = std::atof((*match)[1].str().c_str()),
                 down = std::atof((*match)[2].str().c_str());
    const std::string anchor = (*match)[3], content = (*match)[4];
    // Tested before the anchors, so a scale never lands among the tick labels.
    if (content.rfind("\u00d710", 0) == 0) {
      (down < AreaTop ? axes.Y : axes.X).Scale = content;
    } else if (anchor == "end" && across == YLabelsX) {
      // SVG's y grows downwards; negated, a label at 440 sorts before one at 100, giving bottom to
      // top.
      y.emplace_back(-down, content);
    } else if (anchor == "middle" && down == XLabelsY) {
      x.emplace_back(across, content);
    }
  }
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  for (const auto& label : x)
    axes.X.Labels.push_back(label.second);
  for (const auto& label : y)
    axes.Y.Labels.push_back(label.second);
  return axes;
}

double LabelValue(const std::string& label, const std::string& scale, char separator) {
  std::string number = Replaced(label, "\u2212", "-");
  for (char& c : number) {
    if (c == separator) c = '.';
  }
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // Nothing parsed or text left over gives NaN: "1,5" with separator '.' stops at the comma.
  if (end == number.c_str() || *end != '\0') return std::nan("");
  if (scale.empty()) return value;
  // "×10" then the exponent in superscript digits, perhaps with a superscript minus.
  const char* const digits[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                                "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
  // Drops the prefix by its bytes, so "×10⁻⁶⁰" leaves "⁻⁶⁰", which becomes "-60" below.
  std::string exponent = scale.substr(std::string("\u00d710").size());
  exponent = Replaced(exponent, "\u207b", "-");
  for (int d = 0; d < 10; ++d)
    exponent = Replaced(exponent, digits[d], std::string(1, char('0' + d)));
  return value * std::pow(10.0, std::atoi(exponent.c_str()));
}

// Skips UTF-8 continuation bytes (10xxxxxx): "−1,5" is six bytes but four characters.
std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  for (char c : text)
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace raumwogen
