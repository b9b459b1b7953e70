// What a probe on one node writes: a CSV row for every frame and the plot of its Z over
// time, with the settings the frames ran under. The tool's probe and the window's wave
// meter write the same bytes through these.
#pragma once

#include <cstdio>
#include <string>

#include "loop/svg_plot.h"
#include "numeric/extended.h"

namespace raumwogen {

/// The settings a frame ran under that a measurement's title names.
struct TFrameSettings {
  int Speed = 0, Mass = 0;
  bool CrossGrid = false, Orbiting = false;
  /// The settings in force: those of the frame just computed, until a control changes them.
  static TFrameSettings Now();
};

/// The settings under which a measurement ran, for its plot's title: each as one value or
/// the range it took.
class TConditions {
 public:
  /// Takes the settings of the frame just computed.
  void Add() { Add(TFrameSettings::Now()); }
  void Add(const TFrameSettings& settings);
  /// "Umlaufgeschwindigkeit 800 · Masse 80 · Kreuzgitter an · Massen kreisen" in German.
  std::string Text(TLanguage language) const;

 private:
  bool Any = false;
  int SpeedLow = 0, SpeedHigh = 0, MassLow = 0, MassHigh = 0;
  bool CrossGridOn = false, CrossGridOff = false, Orbiting = false, Resting = false;
};

/// The CSV's first line, "frame,simtime,z,v"; false on a failure of the stream.
bool WriteProbeHeader(std::FILE* out);
/// A CSV row: the frame's number since the start, SimTime, Z and V in decimal as strtold
/// reads them back; false on a failure of the stream.
bool WriteProbeRow(std::FILE* out, long long frame, Extended simTime, Extended z, Extended v);

/// Simulated time that runs on through restarts, which begin SimTime again at 0.
class TRunningTime {
 public:
  /// The running time of a frame that left SimTime at `simTime`.
  double Next(double simTime) {
    if (Any && simTime < Last) Offset += Last;
    Any = true;
    Last = simTime;
    return Offset + simTime;
  }

 private:
  bool Any = false;
  double Offset = 0, Last = 0;
};

/// A probe's plot: Z over the running time at node (I, J), frame after frame.
class TProbePlot {
 public:
  /// Takes frame `frame`, which left SimTime at `simTime` and the node's Z at `z`.
  void Add(long long frame, double simTime, double z, const TFrameSettings& settings);
  /// Writes the plot of node (I, J) as SVG in `language`; false on a failure of the stream.
  bool Write(std::FILE* out, int I, int J, TLanguage language) const;

 private:
  TEnvelope Curve;
  TConditions Conditions;
  TRunningTime Time;
  long long FirstFrame = 0, LastFrame = 0;
};

/// A plot's title: what it shows at node (I, J), "… (46, 66)".
std::string AtNode(TPlotText what, int I, int J, TLanguage language);

}  // namespace raumwogen
