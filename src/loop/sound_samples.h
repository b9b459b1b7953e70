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

/// The tick: 2 kHz for 25 ms, fading out.
TSamples TickSamples();
/// The tone: 440 Hz for 200 ms, fading in and out.
TSamples ToneSamples();

}  // namespace raumwogen
