// The model's own clock: 60 frames a second of the wall clock whatever the screen's rate,
// handed out to the screen's refreshes, and the rate the frames have kept.
#pragma once

#include <chrono>
#include <cstdint>

namespace raumwogen {

/// How fast the model runs: 60 frames a second divided by this (1, ½, ¼, ⅛).
enum class TTempo : int { Full = 1, Half = 2, Quarter = 4, Eighth = 8 };

/// The tempo one step slower or faster; the slowest and the fastest stay as they are.
TTempo SlowerTempo(TTempo tempo);
TTempo FasterTempo(TTempo tempo);
/// Model frames a second at `tempo`: 60, 30, 15, 7.5.
double TempoFramesPerSecond(TTempo tempo);

class TModelClock {
 public:
  using TDuration = std::chrono::nanoseconds;

  /// Frames a second of the wall clock at tempo 1.
  static constexpr int FramesPerSecond = 60;
  /// At most this many frames are computed before a picture is shown: a screen slower
  /// than 60 Hz, or a frame that came late, keeps the rate this way.
  static constexpr int MostFramesPerPicture = 2;
  /// Frames remembered for the rate: more than a second's worth at tempo 1.
  static constexpr int RateFrames = 128;

  /// At a refresh of the screen at `now` (of any steady clock, never going back): how many
  /// frames to compute before its picture, 0 … MostFramesPerPicture. A frame is due at the
  /// refresh nearest its time on the model's clock, so a screen at 60 Hz gets one frame a
  /// refresh, one at 120 Hz one every other refresh, one at 30 Hz two. A device that falls
  /// further behind than two frames runs slower from then on: the frames it could not
  /// compute in time are neither skipped nor made up.
  int FramesAt(TDuration now, TTempo tempo);

  /// Forgets the schedule (a pause, a hidden page): the next refresh gets one frame and
  /// the schedule starts again from it, without catching up.
  void Reset() { Started = false; }

  /// Frames handed out within the second up to the last refresh.
  int FramesInLastSecond() const;
  /// False while the device has fallen behind within the last second: it computes fewer
  /// frames than the tempo asks for.
  bool KeepsUp() const;
  /// The time of the last refresh asked about.
  TDuration LastRefresh() const { return Refresh; }

 private:
  /// When frame `n` of the schedule is due: Anchor + n seconds × tempo ÷ 60, exactly.
  TDuration Due(std::int64_t n) const;
  void Anchor(TDuration time, std::int64_t count, TTempo tempo);
  void Remember(TDuration time);

  bool Started = false;
  TDuration AnchorTime{0};
  std::int64_t Count = 0;  // frames handed out since AnchorTime
  TTempo AnchorTempo = TTempo::Full;
  TDuration Refresh{0};
  TDuration Interval{0};  // between refreshes, smoothed; 0 before the second
  TDuration FellBehind = TDuration::min();
  TDuration Handed[RateFrames] = {};
  int HandedCount = 0;
};

/// The model's clock that the window's message pump asks.
extern TModelClock ModelClock;

}  // namespace raumwogen
