// The program's sounds played: the tick and the tone of the waves heard, at once.
#pragma once

namespace raumwogen {

class TSoundBackend;
class TWinControl;

class TSound final {
 public:
  /// Finds the sound device; without one, Available is false and nothing sounds.
  TSound();
  ~TSound();
  TSound(const TSound&) = delete;
  TSound& operator=(const TSound&) = delete;

  /// False where no sound can be played (no sound device).
  bool Available() const;
  /// The control whose click turns the sound on: a page may sound only after such a click
  /// (browsers' rules for sound), so the page makes its sound there, inside the click.
  void SetSwitch(TWinControl& control);
  /// The tick, `loudness` (0 … 1) loud, at once.
  void Tick(double loudness);
  /// The lower tone, at once.
  void Tone();
  /// Nothing sounds until the next Tick or Tone (a pause, the sound turned off): the page
  /// suspends its sound.
  void Rest();

 private:
  TSoundBackend* Toolkit;
};

}  // namespace raumwogen
