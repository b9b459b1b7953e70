/*
 * Computes two sounds as 16-bit samples with one sine-and-envelope routine; the first request for
 * a sound fills its static buffer, and later requests return the same one.
 */
#include "loop/sound_samples.h"

#include <cmath>

namespace raumwogen {

namespace {

void Fill(std::int16_t* out, const TSoundShape& shape) {
  constexpr double Pi = 3.14159265358979323846;
  for (int n = 0; n < shape.Count; ++n) {
    // The tick rises over 48 samples, 1 ms at 48000 a second, so it starts from 0 without a jump.
    const double up = n < shape.Rise ? double(n) / shape.Rise : 1.0;
    const double down = std::exp(-shape.Fall * n / shape.Count);
    out[n] = std::int16_t(std::lround(shape.Peak * 32767 * up * down *
                                      std::sin(2 * Pi * shape.Hertz * n / SoundRate)));
  }
}

}  // namespace

TSamples TickSamples() {
  static std::int16_t samples[TickShape.Count];
  static const bool made = (Fill(samples, TickShape), true);
  (void)made;
  return {samples, TickShape.Count};
}

TSamples ToneSamples() {
  static std::int16_t samples[ToneShape.Count];
  static const bool made = (Fill(samples, ToneShape), true);
  (void)made;
  return {samples, ToneShape.Count};
}

}  // namespace raumwogen
