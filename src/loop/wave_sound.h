// The waves as sound: which frames tick and which sound the lower tone. A tick each time
// the probe's Z swings upwards through its running mean (the mean over the last
// revolution: the wave's rhythm at the probe), a tone each time the masses complete a
// revolution. A function of the frames alone: slow motion slows it, a pause silences it.
#pragma once

namespace raumwogen {

/// What one frame sounds.
struct TSoundEvents {
  bool Tick = false;
  /// How loud the tick: the swing over the last revolution against a full one, 0 … 1.
  double Loudness = 0;
  bool Tone = false;
};

/// What the sound reads of a frame.
struct TSoundFrame {
  double ProbeZ = 0;         ///< the probe's Z as the frame leaves it
  bool Orbiting = false;     ///< the masses orbit
  double Revolutions = 0;    ///< the orbit's phase in turns, as the frame placed the masses
  int RevolutionFrames = 0;  ///< frames one revolution takes at the present speed and step
};

class TWaveSound {
 public:
  /// The longest revolution the running mean spans, in frames (the slowest speed with the
  /// short time step takes 156).
  static constexpr int MostFrames = 512;
  /// A swing smaller than this (peak to peak, in the net's units of Z) is silent: the
  /// ticks die away with the waves.
  static constexpr double SilentSwing = 0.1;
  /// A swing this large or larger ticks at full loudness (an orbit at the defaults swings
  /// some 4.5 at 20 spacings from the centre).
  static constexpr double FullSwing = 4.0;

  /// A new series: a restart of the run or a new probe; nothing ticks until a revolution's
  /// worth of frames has come.
  void Restart();
  /// After each frame: what it sounds.
  TSoundEvents Frame(const TSoundFrame& frame);

 private:
  double Z[MostFrames] = {};
  int Count = 0;  // frames since the restart, up to MostFrames
  int Next = 0;   // where the next Z goes
  bool Armed = false;
  bool HadTurn = false;
  long long Turn = 0;
};

/// What the model's frame just computed gives the sound at node (i, j).
TSoundFrame SoundFrameAt(int i, int j);

}  // namespace raumwogen
