/*
 * Turns the frames of a probe into CSV rows and an SVG plot. The CSV functions write straight to
 * the stream and keep nothing. TProbePlot gathers instead: each Add puts a point on the curve and
 * widens the conditions, and Write builds title, subtitle and axes from them without changing
 * them, so it can be called again as the series grows.
 */
#include "loop/probe_series.h"

#include <algorithm>

#include "loop/settings.h"
#include "sim/masses.h"

namespace raumwogen {

namespace {

// A value that never changed stands alone: 80 and 80 give "80", 80 and 120 give "80–120".
std::string Range(int low, int high) {
  return low == high ? std::to_string(low) : std::to_string(low) + "\u2013" + std::to_string(high);
}

// An extended value in decimal, as strtold reads it back to the same value.
struct TDecimal {
  explicit TDecimal(Extended value) { FormatDecimal(Text, sizeof Text, value); }
  char Text[40];
};

}  // namespace

TFrameSettings TFrameSettings::Now() {
  return {SpeedPosition, Settings.MassPosition, Settings.CrossGrid, MassesMoving};
}

void TConditions::Add(const TFrameSettings& settings) {
  const int speed = settings.Speed, mass = settings.Mass;
  // The first settings seed both bounds; otherwise the initial 0 would remain as the low end.
  // Speeds 800 and then 600 give 600 to 800.
  if (!Any) {
    SpeedLow = SpeedHigh = speed;
    MassLow = MassHigh = mass;
    Any = true;
  }
  SpeedLow = std::min(SpeedLow, speed);
  SpeedHigh = std::max(SpeedHigh, speed);
  MassLow = std::min(MassLow, mass);
  MassHigh = std::max(MassHigh, mass);
  (settings.CrossGrid ? CrossGridOn : CrossGridOff) = true;
  (settings.Orbiting ? Orbiting : Resting) = true;
}

std::string TConditions::Text(TLanguage language) const {
  const auto text = [language](TPlotText id) { return std::string(PlotText(id, language)); };
  // Without a frame the bounds are still 0 and would read as real settings.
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

bool WriteProbeHeader(std::FILE* out) {
  return std::fputs("frame,simtime,z,v\n", out) >= 0;
}

bool WriteProbeRow(std::FILE* out, long long frame, Extended simTime, Extended z, Extended v) {
  // The TDecimal temporaries live until the end of the full expression, so their buffers still
  // exist while fprintf reads them.
  return std::fprintf(out, "%lld,%s,%s,%s\n", frame, TDecimal(simTime).Text, TDecimal(z).Text,
                      TDecimal(v).Text) >= 0;
}

std::string AtNode(TPlotText what, int I, int J, TLanguage language) {
  return std::string(PlotText(what, language)) + " (" + std::to_string(I) + ", " +
         std::to_string(J) + ")";
}

void TProbePlot::Add(long long frame, double simTime, double z, const TFrameSettings& settings) {
  // 0 means no frame yet, here and in Write, so frame numbers must start above 0.
  if (FirstFrame == 0) FirstFrame = frame;
  LastFrame = frame;
  // Next must see every frame once and in order: when SimTime falls from 2.0 to 0.5 after a
  // restart, it returns 2.5.
  Curve.Add(Time.Next(simTime), z);
  Conditions.Add(settings);
}

bool TProbePlot::Write(std::FILE* out, int I, int J, TLanguage language) const {
  TPlot plot;
  plot.Language = language;
  plot.Title = AtNode(TPlotText::ProbeTitle, I, J, plot.Language);
  plot.Subtitle = Conditions.Text(plot.Language);
  if (FirstFrame != 0)
    plot.Subtitle += std::string(" \u00b7 ") + PlotText(TPlotText::Frames, plot.Language) + " " +
                     std::to_string(FirstFrame) + "\u2013" + std::to_string(LastFrame);
  plot.XLabel = PlotText(TPlotText::Time, plot.Language);
  plot.YLabel = PlotText(TPlotText::Displacement, plot.Language);
  plot.Curve = Curve.Points();
  if (!plot.Curve.empty()) {
    // Taking the ends of the curve as the axis limits relies on its points standing in order of
    // time.
    plot.XLow = plot.Curve.front().X;
    plot.XHigh = plot.Curve.back().X;
  }
  return WriteSvgPlot(plot, out);
}

}  // namespace raumwogen
