#include "loop/sound_samples.h"

#include <cmath>

namespace raumwogen {

namespace {

constexpr int TickCount = SoundRate / 40;
constexpr int ToneCount = SoundRate / 5;

// A sine of `hertz` under an envelope that rises over `rise` samples and falls
// exponentially to a thousandth over the rest.
void Fill(std::int16_t* out, int count, double hertz, int rise, double peak) {
  constexpr double Pi = 3.14159265358979323846;
  for (int n = 0; n < count; ++n) {
    const double up = n < rise ? double(n) / rise : 1.0;
    const double down = std::exp(-6.9 * n / count);
    out[n] = std::int16_t(
        std::lround(peak * 32767 * up * down * std::sin(2 * Pi * hertz * n / SoundRate)));
  }
}

}  // namespace

TSamples TickSamples() {
  static std::int16_t samples[TickCount];
  static const bool made = (Fill(samples, TickCount, 2000, 48, 0.8), true);
  (void)made;
  return {samples, TickCount};
}

TSamples ToneSamples() {
  static std::int16_t samples[ToneCount];
  static const bool made = (Fill(samples, ToneCount, 440, 480, 0.6), true);
  (void)made;
  return {samples, ToneCount};
}

}  // namespace raumwogen
