#include "ui/listening.h"

#include "loop/wave_meter.h"
#include "sim/membrane.h"
#include "ui/unit2.h"

namespace raumwogen {

TListening Listening;

TSound& TListening::Sound() {
  if (!Made) Made = std::make_unique<TSound>();
  return *Made;
}

bool TListening::Available() {
  return Sound().Available();
}

void TListening::SetSwitch(TWinControl& control) {
  Sound().SetSwitch(control);
}

void TListening::SetOn(bool on) {
  if (on == IsOn) return;
  IsOn = on && Available();
  if (IsOn) {
    Events.Restart();
    FrameListener = this;
  } else {
    if (FrameListener == this) FrameListener = nullptr;
    Sound().Rest();
  }
}

void TListening::FrameComputed() {
  if (!IsOn) return;
  // The meter's probe, or where the meter puts it first.
  const int i = WaveMeter.Placed() ? WaveMeter.I() : FirstProbeI;
  const int j = WaveMeter.Placed() ? WaveMeter.J() : FirstProbeJ;
  // A new run (its first frame leaves SimTime at one step) or a new probe: a new series.
  if (i != ProbeI || j != ProbeJ || SimTime == TimeStep) {
    ProbeI = i;
    ProbeJ = j;
    Events.Restart();
  }
  const TSoundEvents events = Events.Frame(SoundFrameAt(i, j));
  if (events.Tick) Sound().Tick(events.Loudness);
  if (events.Tone) Sound().Tone();
}

void TListening::Rest() {
  if (Made) Made->Rest();
}

}  // namespace raumwogen
