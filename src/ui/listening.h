// The waves heard: after each frame the probe's series says what it sounds, and the
// program's sound plays it. Off until "Hören" turns it on.
#pragma once

#include <memory>

#include "loop/frame_loop.h"
#include "loop/wave_sound.h"
#include "platform/sound.h"

namespace raumwogen {

class TListening final : public TFrameListener {
 public:
  /// The sound is made when first asked about; false where none can be played.
  bool Available();
  /// `control` is the switch that turns the sound on (the page makes its sound there).
  void SetSwitch(TWinControl& control);
  /// On: the probe's ticks and the revolutions' tones from the next frame on.
  void SetOn(bool on);
  bool On() const { return IsOn; }
  /// After each frame the loop computes.
  void FrameComputed() override;
  /// The run paused: nothing more sounds until it goes on.
  void Rest();

 private:
  TSound& Sound();

  std::unique_ptr<TSound> Made;
  TWaveSound Events;
  bool IsOn = false;
  int ProbeI = 0;
  int ProbeJ = 0;
};

/// The window's listening.
extern TListening Listening;

}  // namespace raumwogen
