// The sounds on the page: Web Audio, made by the click on the sound's switch. The page makes
// the samples from the program's shapes, by TickSamples' formula: the program's own would
// bring the mathematics library into the page, twice, and the page past 1.5 MB.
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
    for (const TSoundShape* shape : {&TickShape, &ToneShape})
      DomSoundShape(shape->Hertz, shape->Count, shape->Rise, shape->Fall, shape->Peak, SoundRate);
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
