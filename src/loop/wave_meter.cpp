#include "loop/wave_meter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "loop/model_commands.h"
#include "loop/probe_series.h"
#include "loop/session_log.h"
#include "loop/spectrum.h"
#include "loop/spectrum_reading.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

TWaveMeter WaveMeter;

namespace {

// An extended value in its 10 bytes, in two arrays: an hour of frames takes a third less
// room than in 16-byte slots.
class TExtendedColumn {
 public:
  explicit TExtendedColumn(std::size_t size)
      : Mantissas(new std::uint64_t[size]), SignExponents(new std::uint16_t[size]) {}
  void Set(std::size_t k, Extended value) {
    const TExtendedBits bits = BitsOf(value);
    Mantissas[k] = bits.Mantissa;
    SignExponents[k] = bits.SignExponent;
  }
  Extended operator[](std::size_t k) const {
    return ExtendedFromBits({SignExponents[k], Mantissas[k]});
  }

 private:
  std::unique_ptr<std::uint64_t[]> Mantissas;
  std::unique_ptr<std::uint16_t[]> SignExponents;
};

// A frame's settings in four bytes.
struct TPackedSettings {
  std::int16_t Speed;
  std::uint8_t Mass;
  std::uint8_t Flags;  // 1: cross grid, 2: the masses orbit
  TFrameSettings Unpacked() const { return {Speed, Mass, (Flags & 1) != 0, (Flags & 2) != 0}; }
};

TPackedSettings Packed(const TFrameSettings& settings) {
  return {std::int16_t(settings.Speed), std::uint8_t(settings.Mass),
          std::uint8_t((settings.CrossGrid ? 1 : 0) | (settings.Orbiting ? 2 : 0))};
}

constexpr int RestartsKept = 64;
constexpr std::size_t Bins = std::size_t(TWaveMeter::SpectrumFrames) / 2 + 1;

// The real minus sign for a number that has one.
std::string Signed(std::string text) {
  if (!text.empty() && text[0] == '-') text.replace(0, 1, "\u2212");
  return text;
}

// Three significant digits, or at least none after the separator; powers of ten by
// multiplication, the same on every build.
std::string ThreeDigits(double value, TLanguage language) {
  int decimals = 2;
  for (double power = 1; std::fabs(value) < power && decimals < 12; power /= 10)
    ++decimals;
  for (double power = 10; std::fabs(value) >= power && decimals > 0; power *= 10)
    --decimals;
  return Signed(Fixed(value, decimals, language));
}

}  // namespace

/// The frames since the probe was placed in a ring of fixed size, and the spectrum's own
/// buffers.
struct TWaveMeter::TSeries {
  explicit TSeries(std::size_t capacity)
      : Capacity(capacity),
        SimTime(capacity),
        Z(capacity),
        V(capacity),
        Time(new double[capacity]),
        Settings(new TPackedSettings[capacity]),
        Largest(new long long[capacity]),
        Work(SpectrumFrames) {}

  const std::size_t Capacity;

  TExtendedColumn SimTime, Z, V;
  std::unique_ptr<double[]> Time;  // the running time, for the history
  std::unique_ptr<TPackedSettings[]> Settings;
  std::size_t Oldest = 0, Count = 0;  // in the ring
  long long FirstFrame = 0;           // the oldest frame's number since the start
  std::size_t HistoryStart = 0;       // the first of the ring's last HistorySpan, from Oldest
  // The history's frames whose |Z| may yet be its largest, oldest first, each larger than
  // every one after it (a ring of frame numbers): the first is the largest, and a frame
  // leaves when the history does or when a larger one comes.
  std::unique_ptr<long long[]> Largest;
  std::size_t LargestFirst = 0, LargestCount = 0;
  TRunningTime Running;
  // Frames since the probe was placed or the run restarted.
  long long SinceRestart = 0;
  double Restarts[RestartsKept] = {};
  int RestartsMade = 0;
  // What the last frame ran with, for the spectrum's reading.
  double LastStep = 0, LastOrbitSpeed = 0;
  bool LastOrbiting = false;
  // The spectrum.
  TSpectrumWork Work;
  double Samples[SpectrumFrames] = {};
  double Power[Bins] = {};
  bool HasSpectrum = false;
  long long SpectrumFrame = 0;  // the last frame it was taken over
  TSpectrumReading Reading;
  TConditions SpectrumConditions;

  std::size_t At(std::size_t k) const { return (Oldest + k) % Capacity; }
  // |Z| of frame number `frame`, which the ring holds.
  double Swing(long long frame) const {
    return std::fabs(ToDouble(Z[At(std::size_t(frame - FirstFrame))]));
  }
  long long& LargestAt(std::size_t k) { return Largest[(LargestFirst + k) % Capacity]; }
  long long LargestAt(std::size_t k) const { return Largest[(LargestFirst + k) % Capacity]; }
  double LastTime() const { return Count ? Time[At(Count - 1)] : 0; }
};

TWaveMeter::TWaveMeter(int seriesFrames) : Capacity(std::size_t(std::max(seriesFrames, 1))) {}
TWaveMeter::~TWaveMeter() = default;

void TWaveMeter::Place(int i, int j) {
  // Made at the first probe, kept for every later one.
  if (!Series) Series.reset(new TSeries(Capacity));
  TSeries& s = *Series;
  s.Oldest = s.Count = s.HistoryStart = 0;
  s.LargestFirst = s.LargestCount = 0;
  s.FirstFrame = SessionLog.Frames() + 1;
  s.Running = TRunningTime();
  s.SinceRestart = 0;
  s.RestartsMade = 0;
  s.HasSpectrum = false;
  ProbeI = i;
  ProbeJ = j;
  MarkNode(i, j);
}

void TWaveMeter::Remove() {
  ProbeI = ProbeJ = 0;
  UnmarkNode();
}

void TWaveMeter::Clear() {
  ProbeI = ProbeJ = 0;
  if (Series) Series->HasSpectrum = false;
}

bool TWaveMeter::Placed() const {
  return ProbeI != 0;
}
int TWaveMeter::I() const {
  return ProbeI;
}
int TWaveMeter::J() const {
  return ProbeJ;
}

double TWaveMeter::Radius() const {
  if (!Placed()) return 0;
  const int di = ProbeI - NetCentre, dj = ProbeJ - NetCentre;
  return std::sqrt(double(di * di + dj * dj));
}

void TWaveMeter::Record() {
  TSeries& s = *Series;
  if (s.Count == s.Capacity) {
    // The oldest frame goes.
    s.Oldest = (s.Oldest + 1) % s.Capacity;
    --s.Count;
    ++s.FirstFrame;
    if (s.HistoryStart > 0) --s.HistoryStart;
  }
  const std::size_t at = s.At(s.Count++);
  const TNode& node = Net(ProbeI, ProbeJ);
  s.SimTime.Set(at, SimTime);
  s.Z.Set(at, node.Z);
  s.V.Set(at, node.V);
  const double time = s.Running.Next(ToDouble(SimTime));
  s.Time[at] = time;
  s.Settings[at] = Packed(TFrameSettings::Now());
  while (s.Time[s.At(s.HistoryStart)] < time - HistorySpan)
    ++s.HistoryStart;
  // Out with the frames that left the history (or the ring), and with those no larger than
  // the new one, which outlives them.
  const long long first = s.FirstFrame + (long long)s.HistoryStart;
  while (s.LargestCount > 0 && s.LargestAt(0) < first) {
    s.LargestFirst = (s.LargestFirst + 1) % s.Capacity;
    --s.LargestCount;
  }
  const long long frame = s.FirstFrame + (long long)s.Count - 1;
  const double swing = s.Swing(frame);
  while (s.LargestCount > 0 && s.Swing(s.LargestAt(s.LargestCount - 1)) <= swing)
    --s.LargestCount;
  s.LargestAt(s.LargestCount++) = frame;
  ++s.SinceRestart;
  s.LastStep = ToDouble(TimeStep);
  s.LastOrbiting = MassesMoving;
  s.LastOrbitSpeed = ToDouble(OrbitSpeed);
}

void TWaveMeter::Restarted() {
  if (!Placed() || !Series) return;
  TSeries& s = *Series;
  s.SinceRestart = 0;
  s.HasSpectrum = false;
  // A line where the last run ended, once: restarts without a frame between are one.
  if (s.Count == 0) return;
  const double time = s.LastTime();
  if (s.RestartsMade > 0 && s.Restarts[(s.RestartsMade - 1) % RestartsKept] == time) return;
  s.Restarts[s.RestartsMade++ % RestartsKept] = time;
}

int TWaveMeter::HistoryCount() const {
  return Placed() ? int(Series->Count - Series->HistoryStart) : 0;
}
double TWaveMeter::HistoryTime(int k) const {
  return Series->Time[Series->At(Series->HistoryStart + std::size_t(k))];
}
double TWaveMeter::HistoryZ(int k) const {
  return ToDouble(Series->Z[Series->At(Series->HistoryStart + std::size_t(k))]);
}

double TWaveMeter::HistoryLargest() const {
  if (!Placed() || Series->LargestCount == 0) return 0;
  const TSeries& s = *Series;
  return s.Swing(s.LargestAt(0));
}

int TWaveMeter::RestartCount() const {
  if (!Placed() || Series->Count == 0) return 0;
  const TSeries& s = *Series;
  const double first = s.Time[s.At(s.HistoryStart)];
  int count = 0;
  while (count < std::min(s.RestartsMade, RestartsKept) &&
         s.Restarts[(s.RestartsMade - 1 - count) % RestartsKept] >= first)
    ++count;
  return count;
}
double TWaveMeter::RestartTime(int k) const {
  const TSeries& s = *Series;
  return s.Restarts[(s.RestartsMade - RestartCount() + k) % RestartsKept];
}

int TWaveMeter::FramesUntilSpectrum() const {
  if (!Placed()) return SpectrumFrames;
  const long long frames = std::min(Series->SinceRestart, (long long)Series->Count);
  return int(std::max<long long>(0, SpectrumFrames - frames));
}

bool TWaveMeter::UpdateSpectrum() {
  if (!Placed() || FramesUntilSpectrum() > 0) return false;
  TSeries& s = *Series;
  const long long last = s.FirstFrame + (long long)s.Count - 1;
  if (s.HasSpectrum && s.SpectrumFrame == last) return false;
  s.SpectrumConditions = TConditions();
  for (int k = 0; k < SpectrumFrames; ++k) {
    const std::size_t at = s.At(s.Count - SpectrumFrames + std::size_t(k));
    s.Samples[k] = ToDouble(s.Z[at]);
    s.SpectrumConditions.Add(s.Settings[at].Unpacked());
  }
  PowerSpectrum(s.Samples, s.Work, s.Power);
  s.Reading =
      ReadSpectrum(s.Power, Bins, SpectrumFrames, s.LastStep, s.LastOrbiting, s.LastOrbitSpeed);
  s.HasSpectrum = true;
  s.SpectrumFrame = last;
  return true;
}

int TWaveMeter::SpectrumCount() const {
  return Placed() && Series->HasSpectrum ? int(Bins) : 0;
}
double TWaveMeter::SpectrumFrequency(int k) const {
  return double(k) * Series->Reading.Resolution;
}
double TWaveMeter::SpectrumPower(int k) const {
  return Series->Power[k];
}
double TWaveMeter::StrongestFrequency() const {
  return SpectrumCount() ? Series->Reading.Peak : 0;
}
bool TWaveMeter::Orbiting() const {
  return SpectrumCount() && Series->Reading.Orbiting;
}
double TWaveMeter::OrbitalFrequency() const {
  return Orbiting() ? Series->Reading.Orbit : 0;
}

std::string TWaveMeter::Reading(TLanguage language) const {
  if (!SpectrumCount()) return {};
  const TSpectrumReading& r = Series->Reading;
  const auto text = [language](TPlotText id) {
    return std::string(raumwogen::PlotText(id, language));
  };
  std::string reading = text(TPlotText::ReadingStrongest) + " " +
                        Fixed(r.Peak, r.Decimals, language) + " " + text(TPlotText::PerUnitOfTime);
  if (!r.Orbiting) return reading + text(TPlotText::NoOrbitalFrequency);
  return reading + " = " + Fixed(r.Peak / r.Orbit, r.MultipleDecimals, language) + " \u00d7 " +
         text(TPlotText::ReadingOrbital);
}

std::string TWaveMeter::ProbeText(TLanguage language) const {
  if (!Placed()) return {};
  const double radius = Radius();
  const bool whole = radius == std::floor(radius);
  const auto text = [language](TPlotText id) {
    return std::string(raumwogen::PlotText(id, language));
  };
  return text(TPlotText::ProbeAt) + " (" + std::to_string(ProbeI) + ", " + std::to_string(ProbeJ) +
         "), " + Fixed(radius, whole ? 0 : 1, language) + " " +
         text(radius == 1 ? TPlotText::SpacingFromCentre : TPlotText::SpacingsFromCentre);
}

std::string TWaveMeter::PlotText(TLanguage language) const {
  const auto text = [language](TPlotText id) {
    return std::string(raumwogen::PlotText(id, language));
  };
  const int count = HistoryCount();
  if (count == 0) return text(TPlotText::NothingMeasured);
  // The last swing: back from the newest frame over two changes of sign, or the whole plot.
  double low = HistoryZ(count - 1), high = low;
  int changes = 0;
  for (int k = count - 1; k >= 0; --k) {
    const double z = HistoryZ(k);
    if (k < count - 1 && (z < 0) != (HistoryZ(k + 1) < 0) && ++changes == 3) break;
    low = std::min(low, z);
    high = std::max(high, z);
  }
  std::string alternative = text(TPlotText::LastSwing) + " " + ThreeDigits(low, language) + " " +
                            text(TPlotText::SwingTo) + " " + ThreeDigits(high, language);
  const std::string reading = Reading(language);
  if (!reading.empty()) alternative = reading + ". " + alternative;
  return alternative;
}

bool TWaveMeter::WriteCsv(std::FILE* out) const {
  if (!WriteProbeHeader(out)) return false;
  if (!Placed()) return true;
  const TSeries& s = *Series;
  for (std::size_t k = 0; k < s.Count; ++k) {
    const std::size_t at = s.At(k);
    if (!WriteProbeRow(out, s.FirstFrame + (long long)k, s.SimTime[at], s.Z[at], s.V[at]))
      return false;
  }
  return std::fflush(out) == 0;
}

bool TWaveMeter::WriteSvg(std::FILE* out, TLanguage language) const {
  TProbePlot plot;
  if (Placed()) {
    const TSeries& s = *Series;
    for (std::size_t k = 0; k < s.Count; ++k) {
      const std::size_t at = s.At(k);
      plot.Add(s.FirstFrame + (long long)k, ToDouble(s.SimTime[at]), ToDouble(s.Z[at]),
               s.Settings[at].Unpacked());
    }
  }
  return plot.Write(out, ProbeI, ProbeJ, language) && std::fflush(out) == 0;
}

std::string TWaveMeter::ToolCommand(const std::string& file) const {
  if (!Placed() || !SessionLog.Complete()) return {};
  // A file name the shell takes as one word, as it is.
  bool plain = !file.empty();
  for (char c : file)
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._-/+,:@", c));
  std::string quoted = "'";
  for (char c : file)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  const std::string probe = "probe " + std::to_string(ProbeI) + " " + std::to_string(ProbeJ) + " " +
                            (plain ? file : quoted);
  return "raumwogen-render " + SessionLog.Commands(Series->FirstFrame - 1, probe);
}

bool NearestNode(int x, int y, int& i, int& j) {
  // The points lie on the picture at its scale; (x, y) and the reach are the window's
  // pixels. Near the reach every distance is exact in doubles; of two equally near nodes
  // the first found is taken.
  const double scale = PictureScale.Factor;
  double nearest = 12.0 * 12.0;
  bool found = false;
  for (int J = VisibleFirst; J <= VisibleLast; ++J) {
    for (int I = VisibleFirst; I <= VisibleLast; ++I) {
      const double dx = ScreenPoints(I, J).X / scale - x, dy = ScreenPoints(I, J).Y / scale - y;
      const double distance = dx * dx + dy * dy;
      if (distance > nearest || (found && distance == nearest)) continue;
      nearest = distance;
      found = true;
      i = I;
      j = J;
    }
  }
  return found;
}

}  // namespace raumwogen
