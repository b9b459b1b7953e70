#include "loop/wave_sound.h"

#include <algorithm>
#include <cmath>

#include "sim/masses.h"
#include "sim/membrane.h"

namespace raumwogen {

void TWaveSound::Restart() {
  Count = Next = 0;
  Armed = HadTurn = false;
  Turn = 0;
}

TSoundEvents TWaveSound::Frame(const TSoundFrame& frame) {
  TSoundEvents events;
  Z[Next] = frame.ProbeZ;
  Next = (Next + 1) % MostFrames;
  Count = std::min(Count + 1, int(MostFrames));

  // The tone: the whole turns of the phase went up.
  if (frame.Orbiting) {
    const auto turn = static_cast<long long>(std::floor(frame.Revolutions));
    if (HadTurn && turn > Turn) events.Tone = true;
    Turn = turn;
    HadTurn = true;
  } else {
    HadTurn = false;
  }

  // The tick: over the last revolution's frames, the mean and the swing; an upward pass
  // through the mean after the wave has been a tenth of its swing below it (so that the
  // wobble of a wave at its mean ticks once, not many times).
  const int span = std::clamp(frame.RevolutionFrames, 2, int(MostFrames));
  if (Count < span) return events;
  double sum = 0;
  double low = frame.ProbeZ;
  double high = frame.ProbeZ;
  for (int k = 1; k <= span; ++k) {
    const double z = Z[(Next - k + MostFrames) % MostFrames];
    sum += z;
    low = std::min(low, z);
    high = std::max(high, z);
  }
  const double mean = sum / span;
  const double swing = high - low;
  const double below = frame.ProbeZ - mean;
  if (below < -0.1 * swing) Armed = true;
  if (Armed && below >= 0) {
    Armed = false;
    if (swing >= SilentSwing) {
      events.Tick = true;
      events.Loudness = std::min(1.0, swing / FullSwing);
    }
  }
  return events;
}

TSoundFrame SoundFrameAt(int i, int j) {
  TSoundFrame frame;
  frame.ProbeZ = double(Net(i, j).Z);
  frame.Orbiting = MassesMoving;
  // The speed the bar gives (the orbit forms it only while it moves), over the step the
  // frame took; the phase as the frame placed the masses, before SimTime grew.
  const double speed = SpeedPosition * double(OrbitSpeedFactor);
  const double step = double(TimeStep);
  constexpr double Turn = 2 * 3.14159265358979323846;
  frame.Revolutions = speed * (double(SimTime) - step) / Turn;
  frame.RevolutionFrames = speed > 0 && step > 0 ? int(std::lround(Turn / (speed * step))) : 0;
  return frame;
}

}  // namespace raumwogen
