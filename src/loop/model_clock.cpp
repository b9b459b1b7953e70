#include "loop/model_clock.h"

#include <algorithm>

namespace raumwogen {

TModelClock ModelClock;

namespace {

using TDuration = TModelClock::TDuration;

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
// A refresh this long after the one before ends a gap (a hidden page, a window being
// moved), not a slow frame: the schedule starts again rather than catching up.
constexpr TDuration GapAfter = std::chrono::milliseconds(250);
// Frames since the anchor before it moves up, so that n × 10⁹ × 8 stays far from the
// limit of 64 bits; a multiple of 60, where Due is exact.
constexpr std::int64_t RebaseAfter = 60 * 100'000;

TDuration Period(TTempo tempo) {
  return TDuration(NanosecondsPerSecond * int(tempo) / TModelClock::FramesPerSecond);
}

}  // namespace

TTempo SlowerTempo(TTempo tempo) {
  return tempo == TTempo::Eighth ? tempo : TTempo(int(tempo) * 2);
}

TTempo FasterTempo(TTempo tempo) {
  return tempo == TTempo::Full ? tempo : TTempo(int(tempo) / 2);
}

double TempoFramesPerSecond(TTempo tempo) {
  return double(TModelClock::FramesPerSecond) / int(tempo);
}

TDuration TModelClock::Due(std::int64_t n) const {
  return AnchorTime +
         TDuration(n * NanosecondsPerSecond * int(AnchorTempo) / TModelClock::FramesPerSecond);
}

void TModelClock::Anchor(TDuration time, std::int64_t count, TTempo tempo) {
  AnchorTime = time;
  Count = count;
  AnchorTempo = tempo;
}

void TModelClock::Remember(TDuration time) {
  Handed[HandedCount % RateFrames] = time;
  // Kept below twice the ring's size, so that it never overflows.
  HandedCount = HandedCount >= 2 * RateFrames ? HandedCount - RateFrames + 1 : HandedCount + 1;
}

int TModelClock::FramesAt(TDuration now, TTempo tempo) {
  // A clock put in place of the screen's may start a little behind it.
  if (Started && now < Refresh) now = Refresh;
  if (Started && now - Refresh >= GapAfter) Started = false;
  // The refreshes' interval, smoothed over the last few: one refresh late or early under
  // load says little about the screen's rate.
  if (!Started) {
    Interval = TDuration::zero();
  } else if (Interval == TDuration::zero()) {
    Interval = now - Refresh;
  } else {
    Interval += (now - Refresh - Interval) / 8;
  }
  Refresh = now;
  if (!Started) {
    // The first frame at once; the schedule counts from it.
    Started = true;
    Anchor(now, 1, tempo);
    Remember(now);
    return 1;
  }
  // A new tempo goes on from the last frame's time.
  if (tempo != AnchorTempo) Anchor(Due(Count - 1), 1, tempo);
  // A frame is due at this refresh if its time is nearer to it than to the next one:
  // within half a refresh, or half a frame where frames come faster than refreshes.
  // Frames due midway between two refreshes of a 60 Hz screen stay at their refresh
  // however much its times wander.
  const TDuration period = Period(tempo);
  const TDuration slack = (Interval > TDuration::zero() ? std::min(period, Interval) : period) / 2;
  int frames = 0;
  while (frames < MostFramesPerPicture && Due(Count) <= now + slack) {
    ++frames;
    ++Count;
    Remember(now);
    if (Count >= RebaseAfter && Count % FramesPerSecond == 0) Anchor(Due(Count), 0, tempo);
  }
  if (Due(Count) <= now + slack) {
    // More were due than a picture may wait for: the device runs slower from here.
    FellBehind = now;
    Anchor(now, 1, tempo);
  }
  return frames;
}

int TModelClock::FramesInLastSecond() const {
  const int remembered = std::min(HandedCount, int(RateFrames));
  // The second's start a quarter of a refresh later: a frame handed at the refresh a
  // second back counts in one second only, however the refreshes wander about their times.
  const TDuration since = Refresh - TDuration(NanosecondsPerSecond) + Interval / 4;
  int frames = 0;
  for (int k = 0; k < remembered; ++k) {
    if (Handed[k] > since) ++frames;
  }
  return frames;
}

bool TModelClock::KeepsUp() const {
  return FellBehind == TDuration::min() || Refresh - FellBehind > TDuration(NanosecondsPerSecond);
}

}  // namespace raumwogen
