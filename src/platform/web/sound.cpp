// The sounds on the page: Web Audio, made by the click on the sound's switch, fed the
// program's own samples once.
#include "platform/sound.h"
#include "loop/sound_samples.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TSoundBackend {
 public:
  bool Given = false;  // the page has the samples
};

TSound::TSound() : Toolkit(new TSoundBackend) {}

TSound::~TSound() {
  delete Toolkit;
}

bool TSound::Available() const {
  return DomSoundAvailable() != 0;
}

void TSound::SetSwitch(TWinControl& control) {
  if (!Toolkit->Given) {
    const TSamples tick = TickSamples();
    const TSamples tone = ToneSamples();
    DomSoundSamples(tick.Data, tick.Count, tone.Data, tone.Count, SoundRate);
    Toolkit->Given = true;
  }
  DomSoundSwitch(control.Backend().Id());
}

void TSound::Tick(double loudness) {
  DomSoundPlay(0, loudness);
}

void TSound::Tone() {
  DomSoundPlay(1, 1);
}

void TSound::Rest() {
  DomSoundRest();
}

}  // namespace raumwogen
