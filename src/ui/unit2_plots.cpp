// The measuring window's two plots, drawn with the core's canvas so that every toolkit
// shows the same pixels: the probe's Z over the last units of simulated time, and its
// spectrum with the orbital frequency and its double marked.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "loop/frame_loop.h"
#include "loop/session_log.h"
#include "loop/wave_meter.h"
#include "ui/unit2.h"

namespace raumwogen {

namespace {

constexpr TColor AxisColor = clBlack;
constexpr TColor ZeroColor = 0xC0C0C0;
constexpr TColor RestartColor = 0x808080;
constexpr TColor OrbitalColor = 0x808080;
constexpr TColor DoubleColor = 0x0000FF;  // red
// The plot keeps off its edge, where the focus is shown.
constexpr int Margin = 4;

// The area a plot's values are drawn in, and where a value lands in it.
struct TPlotArea {
  int Left, Top, Right, Bottom;

  TPlotArea(const TBitmap& bitmap)
      : Left(Margin),
        Top(Margin),
        Right(bitmap.Width() - 1 - Margin),
        Bottom(bitmap.Height() - 1 - Margin) {}

  // `from` … `to` across the width.
  int X(double value, double from, double to) const {
    return Left + int(std::lround((value - from) / (to - from) * (Right - Left)));
  }
  // `low` … `high` from the bottom to the top.
  int Y(double value, double low, double high) const {
    return Bottom - int(std::lround((value - low) / (high - low) * (Bottom - Top)));
  }
};

void Line(TCanvas& canvas, TColor color, int x0, int y0, int x1, int y1) {
  canvas.Pen.Color = color;
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x1, y1);
}

}  // namespace

// The history scrolls by whole columns of pixels: a frame's column is its time's, counted
// from time 0, so that a point keeps its column while the plot scrolls, and the frames that
// share the newest column share one picture. It is drawn again when a new column has begun
// and HistoryFrames frames have come since its last drawing (a dozen times a second at
// tempo 1, scrolling by a column or two), when a restart comes or the probe moves; while
// paused, after every frame shown.
void TForm2::DrawHistory(bool always) {
  const TPlotArea area(HistoryBitmap);
  const int columns = area.Right - area.Left;
  const auto column = [columns](double time) {
    return std::lround(time / TWaveMeter::HistorySpan * columns);
  };
  const int count = WaveMeter.HistoryCount();
  const double end = count > 0 ? WaveMeter.HistoryTime(count - 1) : 0;
  const long last = column(end), first = last - columns;  // at area.Right and area.Left
  const int restarts = WaveMeter.RestartCount();
  const THistoryShown shown{count > 0, last, restarts,
                            restarts > 0 ? WaveMeter.RestartTime(restarts - 1) : 0};
  const long long frames = SessionLog.Frames();
  const bool restarted =
      shown.Restarts != HistoryShown.Restarts || shown.LastRestart != HistoryShown.LastRestart;
  if (!always && !Paused && !restarted &&
      (shown == HistoryShown || (frames >= HistoryFrame && frames - HistoryFrame < HistoryFrames)))
    return;
  HistoryShown = shown;
  HistoryFrame = frames;
  const auto x = [&](double time) { return area.Left + int(column(time) - first); };
  const auto within = [&](double time) { return column(time) >= first && column(time) <= last; };

  TCanvas& canvas = HistoryBitmap.Canvas;
  canvas.Draw(0, 0, White);
  // Z = 0 in the middle; the larger swing to either side fills the height.
  double largest = WaveMeter.HistoryLargest();
  if (!(largest > 0)) largest = 1;
  const int zero = area.Y(0, -largest, largest);
  Line(canvas, ZeroColor, area.Left, zero, area.Right + 1, zero);
  for (int k = 0; k < restarts; ++k) {
    const double time = WaveMeter.RestartTime(k);
    if (!within(time)) continue;
    Line(canvas, RestartColor, x(time), area.Top, x(time), area.Bottom + 1);
  }
  // The time axis along the bottom, a tick at each whole unit of time.
  Line(canvas, AxisColor, area.Left, area.Bottom, area.Right + 1, area.Bottom);
  Line(canvas, AxisColor, area.Left, area.Top, area.Left, area.Bottom + 1);
  for (double tick = std::floor(end - TWaveMeter::HistorySpan); tick <= end + 1; tick += 1) {
    if (!within(tick)) continue;
    Line(canvas, AxisColor, x(tick), area.Bottom - 3, x(tick), area.Bottom);
  }
  canvas.Pen.Color = clBlue;
  bool started = false;
  int lastX = 0, lastY = 0;
  for (int k = 0; k < count; ++k) {
    const double time = WaveMeter.HistoryTime(k);
    if (column(time) < first) continue;
    const int px = x(time);
    const int py = area.Y(WaveMeter.HistoryZ(k), -largest, largest);
    if (!started) {
      canvas.MoveTo(px, py);
      started = true;
    } else if (px != lastX || py != lastY) {
      canvas.LineTo(px, py);
    }
    lastX = px;
    lastY = py;
  }
  if (started) canvas.LineTo(lastX + 1, lastY);  // the last point itself
  PlotBox1->ShowBitmap(HistoryBitmap);
}

void TForm2::DrawSpectrum() {
  TCanvas& canvas = SpectrumBitmap.Canvas;
  canvas.Draw(0, 0, White);
  const TPlotArea area(SpectrumBitmap);
  const int count = WaveMeter.SpectrumCount();
  const bool orbiting = count > 0 && WaveMeter.Orbiting();
  const double orbital = orbiting ? WaveMeter.OrbitalFrequency() : 0;
  // Up to three times the orbital frequency, so that its double stands in the middle.
  double highest = orbital > 0 ? 3 * orbital : 2 * WaveMeter.StrongestFrequency();
  if (count > 0) highest = std::min(highest, WaveMeter.SpectrumFrequency(count - 1));
  if (!(highest > 0)) highest = 1;
  double strongest = 0;
  for (int k = 0; k < count && WaveMeter.SpectrumFrequency(k) <= highest; ++k)
    strongest = std::max(strongest, WaveMeter.SpectrumPower(k));
  if (!(strongest > 0)) strongest = 1;
  if (orbital > 0) {
    for (const auto& [frequency, color] :
         {std::pair{orbital, OrbitalColor}, std::pair{2 * orbital, DoubleColor}}) {
      if (frequency > highest) continue;
      const int x = area.X(frequency, 0, highest);
      Line(canvas, color, x, area.Top, x, area.Bottom + 1);
    }
  }
  Line(canvas, AxisColor, area.Left, area.Bottom, area.Right + 1, area.Bottom);
  Line(canvas, AxisColor, area.Left, area.Top, area.Left, area.Bottom + 1);
  canvas.Pen.Color = clBlue;
  for (int k = 0; k < count && WaveMeter.SpectrumFrequency(k) <= highest; ++k) {
    const int x = area.X(WaveMeter.SpectrumFrequency(k), 0, highest);
    const int y = area.Y(WaveMeter.SpectrumPower(k), 0, strongest);
    if (k == 0) {
      canvas.MoveTo(x, y);
    } else {
      canvas.LineTo(x, y);
    }
  }
  PlotBox2->ShowBitmap(SpectrumBitmap);
}

}  // namespace raumwogen
