// The model's clock against screens of many rates, driven by a clock of the test's own:
// 60 frames a second of that clock, at most two before a picture, and slower, never
// skipping or doubling, where a device cannot keep up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "loop/model_clock.h"

namespace raumwogen {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The time of refresh `k` of a screen at `hertz`, as a display's clock gives it.
nanoseconds RefreshTime(int k, double hertz) {
  return nanoseconds(std::llround(k * 1e9 / hertz));
}

// What a run of refreshes handed out.
struct TRun {
  int Frames = 0;
  int Most = 0;                 // the most frames at one refresh
  int Least = 1 << 30;          // the fewest
  std::vector<int> PerRefresh;  // each refresh's frames
};

TRun Drive(TModelClock& clock, const std::vector<nanoseconds>& refreshes, TTempo tempo) {
  TRun run;
  for (nanoseconds time : refreshes) {
    const int frames = clock.FramesAt(time, tempo);
    run.Frames += frames;
    run.Most = std::max(run.Most, frames);
    run.Least = std::min(run.Least, frames);
    run.PerRefresh.push_back(frames);
  }
  return run;
}

std::vector<nanoseconds> Screen(double hertz, double seconds, nanoseconds start = {}) {
  std::vector<nanoseconds> times;
  const int count = int(std::llround(seconds * hertz));
  for (int k = 0; k < count; ++k)
    times.push_back(start + RefreshTime(k, hertz));
  return times;
}

struct TRateCase {
  const char* Name;
  double Hertz;
  TTempo Tempo;
  int FramesIn10Seconds;  // what the tempo asks for: 600 at 1, 300 at ½ …
  int MostPerRefresh;     // the most frames one picture may wait for at this rate
};

const TRateCase RateCases[] = {
    {"30 Hz: two frames a picture", 30, TTempo::Full, 600, 2},
    {"50 Hz", 50, TTempo::Full, 600, 2},
    {"60 Hz", 60, TTempo::Full, 600, 1},
    {"75 Hz", 75, TTempo::Full, 600, 1},
    {"90 Hz", 90, TTempo::Full, 600, 1},
    {"120 Hz", 120, TTempo::Full, 600, 1},
    {"144 Hz", 144, TTempo::Full, 600, 1},
    {"165 Hz", 165, TTempo::Full, 600, 1},
    {"59.94 Hz, a television's rate", 59.94, TTempo::Full, 600, 2},
    {"60 Hz at a half", 60, TTempo::Half, 300, 1},
    {"60 Hz at a quarter", 60, TTempo::Quarter, 150, 1},
    {"60 Hz at an eighth", 60, TTempo::Eighth, 75, 1},
    {"144 Hz at a half", 144, TTempo::Half, 300, 1},
    {"30 Hz at a half: one a picture", 30, TTempo::Half, 300, 1},
};

TEST(ModelClock, SixtyFramesASecondOnEveryScreen) {
  for (const TRateCase& row : RateCases) {
    SCOPED_TRACE(row.Name);
    TModelClock clock;
    // One second to settle, then ten counted.
    const std::vector<nanoseconds> all = Screen(row.Hertz, 11);
    const auto counted = all.begin() + std::ptrdiff_t(std::llround(row.Hertz));
    Drive(clock, std::vector<nanoseconds>(all.begin(), counted), row.Tempo);
    const TRun run = Drive(clock, std::vector<nanoseconds>(counted, all.end()), row.Tempo);
    // Within 1 %; the clock itself has no reason to be off by more than one frame.
    EXPECT_NEAR(run.Frames, row.FramesIn10Seconds, 1);
    EXPECT_LE(run.Most, row.MostPerRefresh);
    EXPECT_TRUE(clock.KeepsUp());
  }
}

// On a screen as fast as the model or slower, no refresh goes without a frame: the waves
// move at every picture.
TEST(ModelClock, EveryPictureNewOnSlowScreens) {
  for (double hertz : {30.0, 50.0, 60.0}) {
    SCOPED_TRACE(hertz);
    TModelClock clock;
    EXPECT_GE(Drive(clock, Screen(hertz, 10), TTempo::Full).Least, 1);
  }
}

// A 60 Hz screen's refresh times wander by a few milliseconds under load: still one
// frame at every refresh, never two and none by turns.
TEST(ModelClock, OneFrameARefreshAtSixtyHertzWhateverTheJitter) {
  const int offsets[] = {0, 3, -4, 6, -7, 2, 7, -5, 1, -2};  // milliseconds
  std::vector<nanoseconds> times;
  for (int k = 0; k < 600; ++k)
    times.push_back(RefreshTime(k, 60) + milliseconds(offsets[k % 10]) + milliseconds(100));
  TModelClock clock;
  const TRun run = Drive(clock, times, TTempo::Full);
  EXPECT_EQ(run.Frames, 600);
  EXPECT_EQ(run.Most, 1);
  EXPECT_EQ(run.Least, 1);
}

struct TLateCase {
  const char* Name;
  std::vector<int> Refreshes;  // milliseconds
  std::vector<int> Frames;     // what each refresh gets
};

TEST(ModelClock, LateFramesAndGaps) {
  const TLateCase cases[] = {
      // A refresh that came 17 ms late gets its own frame and the one it missed.
      {"a late refresh catches up with two", {0, 17, 50, 67, 83}, {1, 1, 2, 1, 1}},
      // Three frames were due: two are computed and the device runs on more slowly.
      {"further behind: two, and no more", {0, 17, 67, 83, 100}, {1, 1, 2, 1, 1}},
      // A device that takes 50 ms for everything computes two a picture: 40 a second.
      {"too slow: slower, two a picture", {0, 50, 100, 150, 200}, {1, 2, 2, 2, 2}},
      // A gap (a hidden page) is no reason to catch up.
      {"after a gap one frame", {0, 17, 2000, 2017}, {1, 1, 1, 1}},
  };
  for (const TLateCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TModelClock clock;
    std::vector<nanoseconds> times;
    for (int ms : row.Refreshes)
      times.push_back(milliseconds(ms));
    EXPECT_EQ(Drive(clock, times, TTempo::Full).PerRefresh, row.Frames);
  }
}

TEST(ModelClock, ATooSlowDeviceSaysSo) {
  TModelClock clock;
  std::vector<nanoseconds> times;
  for (int k = 0; k < 40; ++k)
    times.push_back(milliseconds(50 * k));
  const TRun run = Drive(clock, times, TTempo::Full);
  EXPECT_EQ(run.Frames, 1 + 39 * 2);
  EXPECT_FALSE(clock.KeepsUp());
  EXPECT_EQ(clock.FramesInLastSecond(), 40);
  // Fast again: it keeps up once a whole second has gone by without falling behind.
  Drive(clock, Screen(60, 1.5, milliseconds(2000)), TTempo::Full);
  EXPECT_TRUE(clock.KeepsUp());
}

// After a pause the schedule starts again: one frame at the first refresh, not the
// frames of the pause.
TEST(ModelClock, NoCatchingUpAfterAPause) {
  TModelClock clock;
  Drive(clock, Screen(60, 1), TTempo::Full);
  clock.Reset();
  const TRun run = Drive(clock, Screen(60, 1, milliseconds(5000)), TTempo::Full);
  EXPECT_EQ(run.PerRefresh.front(), 1);
  EXPECT_EQ(run.Frames, 60);
}

// A change of tempo goes on from the last frame, at the new rate, without a jump.
TEST(ModelClock, TempoChangedWhileRunning) {
  TModelClock clock;
  const std::vector<nanoseconds> all = Screen(120, 10);
  const std::vector<nanoseconds> first(all.begin(), all.begin() + 600);
  const std::vector<nanoseconds> second(all.begin() + 600, all.end());
  const TRun full = Drive(clock, first, TTempo::Full);
  const TRun half = Drive(clock, second, TTempo::Half);
  EXPECT_NEAR(full.Frames, 300, 1);
  EXPECT_NEAR(half.Frames, 150, 1);
  EXPECT_EQ(half.Most, 1);
}

// A display's refreshes wander a little about their times: the rate a steady screen shows
// does not wander with them (a frame just inside the second's start one refresh, just
// outside it the next, read 61 and 60 by turns).
TEST(ModelClock, RateSteadyOnAScreenThatWanders) {
  struct TRow {
    const char* Name;
    double Hertz;
    int Rate;
  };
  const TRow rows[] = {{"60 Hz", 60, 60}, {"30 Hz", 30, 60}, {"120 Hz", 120, 60}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TModelClock clock;
    for (int k = 0; k < int(4 * row.Hertz); ++k) {
      // A quarter of a millisecond early or late, by turns and now and then twice.
      const long long wander = (k % 2 ? 250000 : -250000) * (k % 7 == 0 ? 2 : 1);
      clock.FramesAt(RefreshTime(k, row.Hertz) + nanoseconds(wander), TTempo::Full);
      if (k >= int(2 * row.Hertz)) {
        ASSERT_EQ(clock.FramesInLastSecond(), row.Rate) << "refresh " << k;
      }
    }
  }
}

TEST(ModelClock, RateOverTheLastSecond) {
  struct TRow {
    const char* Name;
    double Hertz;
    TTempo Tempo;
    int Rate;
  };
  const TRow rows[] = {
      {"144 Hz", 144, TTempo::Full, 60},
      {"30 Hz", 30, TTempo::Full, 60},
      {"60 Hz at a half", 60, TTempo::Half, 30},
      {"60 Hz at an eighth", 60, TTempo::Eighth, 8},  // 7.5 a second: 7 or 8 in one
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TModelClock clock;
    Drive(clock, Screen(row.Hertz, 3), row.Tempo);
    EXPECT_NEAR(clock.FramesInLastSecond(), row.Rate, 1);
  }
}

TEST(ModelClock, TempoSteps) {
  EXPECT_EQ(SlowerTempo(TTempo::Full), TTempo::Half);
  EXPECT_EQ(SlowerTempo(TTempo::Quarter), TTempo::Eighth);
  EXPECT_EQ(SlowerTempo(TTempo::Eighth), TTempo::Eighth);
  EXPECT_EQ(FasterTempo(TTempo::Eighth), TTempo::Quarter);
  EXPECT_EQ(FasterTempo(TTempo::Half), TTempo::Full);
  EXPECT_EQ(FasterTempo(TTempo::Full), TTempo::Full);
  EXPECT_EQ(TempoFramesPerSecond(TTempo::Eighth), 7.5);
}

// Days of frames: the schedule stays exact past the point where its anchor moves up, still
// one frame a refresh at 60 Hz.
TEST(ModelClock, LongRunsStayExact) {
  const nanoseconds start = std::chrono::hours(24 * 7);
  const std::int64_t first = 60LL * 100'000 - 300;
  TModelClock clock;
  TRun run;
  for (std::int64_t k = 0; k < first + 600; ++k) {
    const int frames = clock.FramesAt(start + nanoseconds(k * 1'000'000'000 / 60), TTempo::Full);
    if (k < first) continue;
    run.Frames += frames;
    run.Most = std::max(run.Most, frames);
    run.Least = std::min(run.Least, frames);
  }
  EXPECT_EQ(run.Frames, 600);
  EXPECT_EQ(run.Most, 1);
  EXPECT_EQ(run.Least, 1);
}

}  // namespace
}  // namespace raumwogen
