// The wave meter: a probe on one node of the sheet, its swing over time, its spectrum and
// what it has measured as the tool would write it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "loop/language.h"

namespace raumwogen {

/// The probe on the sheet and what it has measured; reads the model after each frame and
/// writes nothing into it. Buffers of fixed size, made once; nothing allocated per frame.
class TWaveMeter {
 public:
  /// Frames the spectrum is taken over.
  static constexpr int SpectrumFrames = 2048;
  /// Frames the series keeps: an hour at 60 frames a second; beyond, the oldest go.
  static constexpr int SeriesFrames = 60 * 60 * 60;
  /// Simulated time the history plot shows.
  static constexpr double HistorySpan = 10;

  /// A meter whose series keeps `seriesFrames` frames; a spectrum needs SpectrumFrames.
  explicit TWaveMeter(int seriesFrames = SeriesFrames);
  ~TWaveMeter();
  TWaveMeter(const TWaveMeter&) = delete;
  TWaveMeter& operator=(const TWaveMeter&) = delete;

  /// Starts a new series at node (i, j), each 1 … NodeCount, and marks the node in the
  /// picture (drawn again at once).
  void Place(int i, int j);
  /// No probe, no marker.
  void Remove();
  bool Placed() const;
  int I() const;
  int J() const;
  /// The probe's distance from the centre node, in node spacings.
  double Radius() const;

  /// Takes the node as the frame just computed has left it; the loop calls it after each
  /// frame while a probe is placed.
  void Record();
  /// A new run from its start values ("Null", "Massen bewegen"): a line in the history plot,
  /// and the spectrum waits for SpectrumFrames new frames. StartRun calls it; calls without
  /// a frame between are one restart.
  void Restarted();

  /// The history plot: the node's Z over the last HistorySpan of simulated time, oldest
  /// first; the time runs on through restarts.
  int HistoryCount() const;
  double HistoryTime(int k) const;
  double HistoryZ(int k) const;
  /// The largest |HistoryZ| of the history plot, 0 without one; kept as the frames come.
  double HistoryLargest() const;
  /// The restarts within the history plot, oldest first, each at the time its run ended.
  int RestartCount() const;
  double RestartTime(int k) const;

  /// 0 when a spectrum can be taken; else how many frames are still to come.
  int FramesUntilSpectrum() const;
  /// The spectrum over the last SpectrumFrames frames (the mean removed, a Hann window, as
  /// the tool's `spectrum`), taken anew when frames have come since the last one and
  /// FramesUntilSpectrum is 0. Call it after a frame, at most once a second; true if it
  /// was taken anew.
  bool UpdateSpectrum();
  /// Bins 0 … SpectrumFrames / 2 of the last spectrum; none before the first.
  int SpectrumCount() const;
  double SpectrumFrequency(int k) const;  ///< per unit of time
  double SpectrumPower(int k) const;
  /// The strongest bin's frequency, per unit of time.
  double StrongestFrequency() const;
  /// False when the masses rested at the last spectrum: there is no orbital frequency.
  bool Orbiting() const;
  /// Orbits per unit of time at the last spectrum.
  double OrbitalFrequency() const;

  /// "Stärkste Frequenz 1,2740 pro Zeiteinheit = 2,00 × Umlauffrequenz"; empty before the
  /// first spectrum.
  std::string Reading(TLanguage language) const;
  /// "Messpunkt (46, 66), 20 Abstände vom Zentrum"; empty without a probe.
  std::string ProbeText(TLanguage language) const;
  /// The plot's text alternative: the reading and the extremes of the last swing.
  std::string PlotText(TLanguage language) const;

  /// The bytes the tool writes for `probe I J FILE` over the same frames: CSV, and the SVG
  /// plot in `language`. False on a failure of the stream.
  bool WriteCsv(std::FILE* out) const;
  bool WriteSvg(std::FILE* out, TLanguage language) const;
  /// The raumwogen-render command line whose `probe I J file` writes WriteCsv's bytes:
  /// the session since the start, the probe, the frames recorded. Empty without a probe or
  /// when the session was too long to keep.
  std::string ToolCommand(const std::string& file) const;

  /// Back to no probe and nothing measured (the model cleared).
  void Clear();

 private:
  struct TSeries;
  const std::size_t Capacity;
  std::unique_ptr<TSeries> Series;
  int ProbeI = 0, ProbeJ = 0;
};

/// The wave meter of the program.
extern TWaveMeter WaveMeter;

/// The visible node drawn nearest to (x, y) in the window's picture pixels (800 × 600,
/// whatever the picture's scale), within 12 of them, into (i, j); false, leaving them alone,
/// if there is none.
bool NearestNode(int x, int y, int& i, int& j);

}  // namespace raumwogen
