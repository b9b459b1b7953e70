// The program's two sounds as samples it computes itself, the same on every toolkit: a
// short high tick for the waves and a lower tone for a revolution of the masses.
#pragma once

#include <cstdint>

namespace raumwogen {

/// Samples a second, one channel of 16 bits.
constexpr int SoundRate = 48000;

struct TSamples {
  const std::int16_t* Data;
  int Count;
};

/// A sound's shape: a sine of `Hertz`, `Count` samples long, rising over `Rise` samples and
/// then falling as exp(−Fall × n ÷ Count), at its highest `Peak` of full scale.
struct TSoundShape {
  double Hertz;
  int Count;
  int Rise;
  double Fall;
  double Peak;
};

/// The tick: 2 kHz for 25 ms, fading out.
constexpr TSoundShape TickShape{2000, SoundRate / 40, 48, 6.9, 0.8};
/// The tone: 440 Hz for 200 ms, fading in and out.
constexpr TSoundShape ToneShape{440, SoundRate / 5, 480, 6.9, 0.6};

/// The tick's and the tone's samples, made once (the page makes its own from the shapes).
TSamples TickSamples();
TSamples ToneSamples();

}  // namespace raumwogen
