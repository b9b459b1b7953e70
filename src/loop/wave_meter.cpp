#include "loop/wave_meter.h"

namespace raumwogen {

TWaveMeter WaveMeter;

struct TWaveMeter::TSeries {};

TWaveMeter::TWaveMeter() = default;
TWaveMeter::~TWaveMeter() = default;

void TWaveMeter::Place(int i, int j) {
  ProbeI = i;
  ProbeJ = j;
}
void TWaveMeter::Remove() {
  ProbeI = ProbeJ = 0;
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
  return 0;
}
void TWaveMeter::Record() {}
void TWaveMeter::Restarted() {}
int TWaveMeter::HistoryCount() const {
  return 0;
}
double TWaveMeter::HistoryTime(int) const {
  return 0;
}
double TWaveMeter::HistoryZ(int) const {
  return 0;
}
int TWaveMeter::RestartCount() const {
  return 0;
}
double TWaveMeter::RestartTime(int) const {
  return 0;
}
int TWaveMeter::FramesUntilSpectrum() const {
  return SpectrumFrames;
}
bool TWaveMeter::UpdateSpectrum() {
  return false;
}
int TWaveMeter::SpectrumCount() const {
  return 0;
}
double TWaveMeter::SpectrumFrequency(int) const {
  return 0;
}
double TWaveMeter::SpectrumPower(int) const {
  return 0;
}
double TWaveMeter::StrongestFrequency() const {
  return 0;
}
bool TWaveMeter::Orbiting() const {
  return false;
}
double TWaveMeter::OrbitalFrequency() const {
  return 0;
}
std::string TWaveMeter::Reading(TLanguage) const {
  return {};
}
std::string TWaveMeter::ProbeText(TLanguage) const {
  return {};
}
std::string TWaveMeter::PlotText(TLanguage) const {
  return {};
}
bool TWaveMeter::WriteCsv(std::FILE*) const {
  return false;
}
bool TWaveMeter::WriteSvg(std::FILE*, TLanguage) const {
  return false;
}
std::string TWaveMeter::ToolCommand(const std::string&) const {
  return {};
}
void TWaveMeter::Clear() {
  Remove();
}

bool NearestNode(int, int, int&, int&) {
  return false;
}

}  // namespace raumwogen
