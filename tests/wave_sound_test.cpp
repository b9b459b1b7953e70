// Which frames tick and which sound the tone, for probe series of known shape: a tick at
// each upward pass of the probe's Z through its mean over the last revolution, once a
// revolution's worth of frames has come since the series began; a tone at each completed
// revolution of the masses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "loop/wave_sound.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "test_support.h"

namespace raumwogen {
namespace {

constexpr double Pi = 3.14159265358979323846;

// A wave of 40 frames a period, sampled half a frame off its zero so that no sample sits
// on the mean: positive at frames 0 … 19 of each period, negative at 20 … 39.
double Wave(int n, double amplitude = 1, double offset = 0) {
  return offset + amplitude * std::sin(2 * Pi * (n + 0.5) / 40);
}

struct TSeriesCase {
  const char* Name;
  int Frames;
  std::function<TSoundFrame(int)> Series;
  int RestartAt;  // the series starts again before this frame; -1: never
  std::vector<int> Ticks;
  std::vector<int> Tones;
};

TSoundFrame Resting(double z, int revolution = 80) {
  TSoundFrame frame;
  frame.ProbeZ = z;
  frame.RevolutionFrames = revolution;
  return frame;
}

TSoundFrame Orbiting(double z, int n, int revolution = 80) {
  TSoundFrame frame = Resting(z, revolution);
  frame.Orbiting = true;
  frame.Revolutions = double(n) / revolution;
  return frame;
}

std::vector<int> Every(int first, int last, int step) {
  std::vector<int> frames;
  for (int n = first; n <= last; n += step)
    frames.push_back(n);
  return frames;
}

TEST(WaveSound, WhichFramesTick) {
  const TSeriesCase cases[] = {
      // The mean spans 80 frames from frame 79 on; the wave goes a tenth of its swing below
      // it first in frames 100 … 119, and passes up through it at 120.
      {"a wave at the probe, resting masses",
       400,
       [](int n) { return Resting(Wave(n)); },
       -1,
       Every(120, 399, 40),
       {}},
      {"the same wave about a raised mean",
       400,
       [](int n) { return Resting(Wave(n, 1, 3)); },
       -1,
       Every(120, 399, 40),
       {}},
      {"a still net: no tick", 400, [](int) { return Resting(0.5); }, -1, {}, {}},
      {"a wobble below the silent swing",
       400,
       [](int n) { return Resting(Wave(n, 0.04)); },
       -1,
       {},
       {}},
      // Waves at twice the orbital frequency: two ticks to each tone.
      {"orbiting: two ticks to a tone", 400, [](int n) { return Orbiting(Wave(n), n); }, -1,
       Every(120, 399, 40), Every(80, 399, 80)},
      // A faster orbit: the mean over its shorter revolution of 40 frames, full at 39.
      {"a shorter revolution", 400, [](int n) { return Orbiting(Wave(n), n, 40); }, -1,
       Every(80, 399, 40), Every(40, 399, 40)},
      // A restart at 200: the mean starts again, full at 279, below it from 300 on; the
      // orbit's turns count again from the restart's phase.
      {"restarted",
       400,
       [](int n) { return Orbiting(Wave(n), n < 200 ? n : n - 200); },
       200,
       {120, 160, 320, 360},
       {80, 160, 280, 360}},
      // The waves stop at 400: the pass at 400 is the last tick.
      {"the waves stop",
       600,
       [](int n) { return Resting(n < 400 ? Wave(n) : 0); },
       -1,
       Every(120, 400, 40),
       {}},
      // The masses stop at 200: no more tones; the ticks go on with the waves.
      {"the masses stop",
       400,
       [](int n) { return n < 200 ? Orbiting(Wave(n), n) : Resting(Wave(n)); },
       -1,
       Every(120, 399, 40),
       {80, 160}},
  };
  for (const TSeriesCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TWaveSound sound;
    std::vector<int> ticks, tones;
    for (int n = 0; n < row.Frames; ++n) {
      if (n == row.RestartAt) sound.Restart();
      const TSoundEvents events = sound.Frame(row.Series(n));
      if (events.Tick) {
        ticks.push_back(n);
        EXPECT_GT(events.Loudness, 0);
        EXPECT_LE(events.Loudness, 1);
      }
      if (events.Tone) tones.push_back(n);
    }
    EXPECT_EQ(ticks, row.Ticks);
    EXPECT_EQ(tones, row.Tones);
  }
}

// Loudness follows the swing: a wave of amplitude 1 swings 2 of the full 4.
TEST(WaveSound, LoudnessFollowsTheSwing) {
  struct TRow {
    const char* Name;
    double Amplitude;
    double Low, High;
  };
  const TRow rows[] = {{"amplitude 1", 1, 0.49, 0.5},
                       {"amplitude 0.2", 0.2, 0.09, 0.1},
                       {"amplitude 5: full", 5, 1, 1}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TWaveSound sound;
    double loudness = -1;
    for (int n = 0; n < 200; ++n) {
      const TSoundEvents events = sound.Frame(Resting(Wave(n, row.Amplitude)));
      if (events.Tick) loudness = events.Loudness;
    }
    EXPECT_GE(loudness, row.Low);
    EXPECT_LE(loudness, row.High);
  }
}

// The frames of the model itself: with the probe 20 spacings from the centre, outside the
// damping disc, an orbit at the defaults ticks twice to each tone.
TEST(WaveSound, TheModelTicksTwiceARevolution) {
  StartFreshModel();
  MassesMoving = true;
  SpeedPosition = 800;
  TWaveSound sound;
  int ticks = 0, tones = 0;
  for (int n = 0; n < 3000; ++n) {
    RunFrame();
    const TSoundEvents events = sound.Frame(SoundFrameAt(46, 66));
    // After the waves have reached the probe and settled.
    if (n < 1000) continue;
    ticks += events.Tick;
    tones += events.Tone;
  }
  EXPECT_GE(tones, 20);
  EXPECT_NEAR(double(ticks) / tones, 2.0, 0.1) << ticks << " ticks, " << tones << " tones";
}

// A revolution at the defaults: speed 4 per unit of time, steps of 0.01725 (cross grid on):
// 2π / (4 × 0.01725) = 91.06 frames.
TEST(WaveSound, RevolutionFramesFromTheModel) {
  StartFreshModel();
  SpeedPosition = 800;
  RunFrame();
  EXPECT_EQ(SoundFrameAt(46, 66).RevolutionFrames, 91);
  SpeedPosition = 700;
  Settings.CrossGrid = false;
  RunFrame();
  // 2π / (3.5 × 0.0115) = 156.1
  EXPECT_EQ(SoundFrameAt(46, 66).RevolutionFrames, 156);
}

}  // namespace
}  // namespace raumwogen
