// Frames, runs and the loop: start values, the order of a frame, pause, end, restarts,
// a golden regression of the whole model and the allocation count of a frame.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include "loop/frame_loop.h"
#include "loop/model_commands.h"
#include "loop/settings.h"
#include "loop/wave_meter.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "test_support.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/rotation.h"

namespace {
std::uint64_t Allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++Allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace raumwogen {
namespace {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { StartFreshModel(); }
};

TEST_F(ModelTest, StartValues) {
  EXPECT_EQ(NodeCount, 91);
  EXPECT_BITS(BorderDamping, 2.0L);
  EXPECT_BITS(BaseTimeStep, 0.0115L);
  EXPECT_BITS(Restoring, 10.0L);
  EXPECT_BITS(SimTime, 0.0L);
  EXPECT_EQ(Mass1CentreI + Mass1CentreJ + Mass2CentreI + Mass2CentreJ, 4 * 46);
  EXPECT_FALSE(Paused || StopRequested || MassesMoving);
  EXPECT_EQ(OffscreenBitmap.Width(), 800);
  EXPECT_EQ(OffscreenBitmap.Height(), 600);
  EXPECT_EQ(BluePixels(OffscreenBitmap), 0);
  EXPECT_EQ(OffscreenBitmap.Canvas.Pen.Color, clBlue);
}

TEST_F(ModelTest, SimTimeSumsTheStepsTakenAndTheCrossGridActsFromTheNextFrame) {
  RunFrame();
  EXPECT_BITS(TimeStep, 0.0115L * 1.5L);
  EXPECT_BITS(SimTime, 0.0115L * 1.5L);
  Settings.CrossGrid = false;
  EXPECT_BITS(TimeStep, 0.0115L * 1.5L);
  RunFrame();
  EXPECT_BITS(TimeStep, 0.0115L);
  EXPECT_BITS(SimTime, 0.0115L * 1.5L + 0.0115L);
}

// The first orbiting frame holds the very nodes the resting masses held.
TEST_F(ModelTest, OrbitStartsOnTheRestingNodes) {
  for (int n = 0; n < 5; ++n)
    RunFrame();
  const TNet before = Net;
  StartRun();
  RunFrame();
  const TNet resting = Net;
  Net = before;
  MassesMoving = true;
  StartRun();
  RunFrame();
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      ASSERT_BITS(Net(I, J).Z, resting(I, J).Z) << I << "," << J;
      ASSERT_BITS(Net(I, J).V, resting(I, J).V) << I << "," << J;
    }
  }
  EXPECT_BITS(OrbitSpeed, 4.0L);
}

TEST_F(ModelTest, FrameRotatesAndDrawsTheSteppedNet) {
  RunFrame();
  EXPECT_BITS(AngleX, 60 * Pi / 180);
  EXPECT_NE(NetRotated(46, 41).Z, 0);
  EXPECT_EQ(ScreenPoints(46, 46).X, 400);
  EXPECT_GT(BluePixels(OffscreenBitmap), 20000);
}

// A scripted window: at each message processing it runs the next user action.
class TScriptedPump final : public TMessagePump {
 public:
  std::function<void(int)> OnMessages;  // gets the number of the processing, from 0
  std::function<void(int)> OnWait;
  int Processed = 0;
  int Waited = 0;
  const void* Depth = nullptr;
  bool DepthChanged = false;

  // As the page does: the frames that follow the messages computed in place, the loop
  // left waiting here, until the run needs its own turn.
  bool FramesInPlace = false;

  void ProcessMessages() override {
    const char here = 0;
    if (Depth && Depth != &here) DepthChanged = true;
    Depth = &here;
    do {
      if (OnMessages) OnMessages(Processed);
      ++Processed;
      if (Processed > 100000) {
        ADD_FAILURE() << "the loop never got its turn back";
        StopRequested = true;
      }
    } while (FramesInPlace && RunNextFrameInPlace());
  }
  void WaitForMessages() override {
    if (OnWait) OnWait(Waited);
    ++Waited;
  }
};

// Counts the frames that reach the window.
class TFrameCounter final : public TFrameTarget {
 public:
  int Frames = 0;
  void DrawFrame(const TBitmap&) override { ++Frames; }
};

class LoopTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    MessagePump = &Pump;
    FrameTarget = &Counter;
  }
  void TearDown() override {
    MessagePump = nullptr;
    FrameTarget = nullptr;
  }
  static void End() {
    Paused = false;
    StopRequested = true;
  }
  static void Reset() {
    Paused = false;
    ResetNet();
    RunSimulation();
  }
  TScriptedPump Pump;
  TFrameCounter Counter;
};

TEST_F(LoopTest, EndCommandEndsWithoutAnotherFrame) {
  Pump.OnMessages = [](int n) {
    if (n == 9) End();
  };
  RunSimulation();
  EXPECT_EQ(Counter.Frames, 10);
  long double elapsed = 0;
  for (int n = 0; n < 10; ++n)
    elapsed += TimeStep;
  EXPECT_BITS(SimTime, elapsed);
  EXPECT_FALSE(RunActive());
}

TEST_F(LoopTest, PauseWaitsWithoutFramesAndContinuesFromTheSameState) {
  long double pausedAt = 0;
  Pump.OnMessages = [&](int n) {
    if (n == 2) {
      Paused = true;
      pausedAt = SimTime;
    }
    if (n == 4) End();
  };
  Pump.OnWait = [&](int n) {
    EXPECT_EQ(Counter.Frames, 3);
    EXPECT_BITS(SimTime, pausedAt);
    if (n == 4) {
      RotateAndDraw();  // a view bar moved while paused: drawn at once
      EXPECT_EQ(Counter.Frames, 4);
      Counter.Frames = 3;
      Paused = false;
    }
  };
  RunSimulation();
  EXPECT_EQ(Pump.Waited, 5);
  EXPECT_EQ(Counter.Frames, 5);
}

TEST_F(LoopTest, EndWhilePausedEndsWithoutAnotherFrame) {
  Pump.OnMessages = [](int n) {
    if (n == 0) Paused = true;
  };
  Pump.OnWait = [](int n) {
    if (n == 2) End();
  };
  RunSimulation();
  EXPECT_EQ(Counter.Frames, 1);
  EXPECT_EQ(Pump.Waited, 3);
}

TEST_F(LoopTest, ResetWhilePausedStartsAFreshRun) {
  Pump.OnMessages = [&](int n) {
    if (n == 5) Paused = true;
    if (n == 6) {
      EXPECT_BITS(SimTime, TimeStep);
      End();
    }
  };
  Pump.OnWait = [](int) { Reset(); };
  RunSimulation();
  EXPECT_EQ(Counter.Frames, 7);
  EXPECT_FALSE(Paused);
}

// However many restarts, the stack stays where it was, each new run computes its first
// frame before any test, and the end command still ends everything at once.
TEST_F(LoopTest, RestartsNeverNest) {
  constexpr int Restarts = 1000;
  Pump.OnMessages = [](int n) {
    if (n < Restarts) {
      EXPECT_BITS(SimTime, TimeStep);
      Reset();
    } else {
      End();
    }
  };
  RunSimulation();
  EXPECT_FALSE(Pump.DepthChanged);
  EXPECT_EQ(Counter.Frames, Restarts + 1);
  EXPECT_EQ(Pump.Processed, Restarts + 1);
}

// "Null" and then "Pause" in one message processing: the new run still computes its first
// frame, and only then pauses.
TEST_F(LoopTest, PauseRightAfterARestartComesAfterTheNewRunsFirstFrame) {
  Pump.OnMessages = [&](int n) {
    if (n == 3) {
      Reset();
      Paused = true;
    }
  };
  Pump.OnWait = [&](int) {
    EXPECT_EQ(Counter.Frames, 5);
    EXPECT_BITS(SimTime, TimeStep);
    End();
  };
  RunSimulation();
  EXPECT_EQ(Pump.Waited, 1);
  EXPECT_EQ(Counter.Frames, 5);
}

TEST_F(LoopTest, RunStartedAfterTheEndCommandComputesOneFrame) {
  Pump.OnMessages = [](int n) {
    if (n == 3) {
      End();
      RunSimulation();  // "Null" clicked right after "Ende"
    }
  };
  RunSimulation();
  EXPECT_EQ(Counter.Frames, 5);
  EXPECT_BITS(SimTime, TimeStep);
}

TEST_F(LoopTest, StartMassesRestartsTheClockButKeepsTheNet) {
  long double before = 0;
  Pump.OnMessages = [&](int n) {
    if (n == 20) {
      before = Net(46, 45).Z;
      MassesMoving = true;
      Paused = false;
      RunSimulation();
    }
    if (n == 21) {
      EXPECT_BITS(SimTime, TimeStep);
      EXPECT_NE(before, 0);
      End();
    }
  };
  RunSimulation();
  EXPECT_EQ(Counter.Frames, 22);
}

// "." while paused: exactly one frame, computed and shown, then the pause goes on; more
// presses in one message processing are still one frame, and the frames stepped one by
// one are the frames a run computes.
TEST_F(LoopTest, SingleFramesWhilePaused) {
  Pump.OnMessages = [](int n) {
    if (n == 1) PauseRun();
  };
  Pump.OnWait = [&](int n) {
    switch (n) {
      case 0:
        EXPECT_EQ(Counter.Frames, 2);
        EXPECT_TRUE(SingleFrame());
        break;
      case 1:
        EXPECT_EQ(Counter.Frames, 3);
        EXPECT_TRUE(Paused);
        EXPECT_TRUE(SingleFrame());
        EXPECT_TRUE(SingleFrame());
        break;
      case 2:
        EXPECT_EQ(Counter.Frames, 4);
        break;  // a wait without a press: no frame
      default:
        EXPECT_EQ(Counter.Frames, 4);
        EndRuns();
    }
  };
  RunSimulation();
  EXPECT_EQ(Pump.Waited, 4);
  EXPECT_EQ(Counter.Frames, 4);
  const std::uint64_t stepped = StateHash();
  StartFreshModel();
  for (int n = 0; n < 4; ++n)
    RunFrame();
  EXPECT_EQ(StateHash(), stepped);
}

TEST_F(LoopTest, SingleFrameWhileRunningDoesNothing) {
  Pump.OnMessages = [](int n) {
    EXPECT_FALSE(SingleFrame());
    if (n == 2) EndRuns();
  };
  RunSimulation();
  EXPECT_EQ(Counter.Frames, 3);
  EXPECT_FALSE(SingleFrameRequested);
}

// "−" and "+": 1, ½, ¼, ⅛ and back; the slowest and fastest stay. The frames themselves do
// not change with it: the tempo is the clock's, not the model's.
TEST_F(ModelTest, TempoSlowerAndFaster) {
  struct TPress {
    const char* Name;
    bool Slower;
    bool Changes;
    TTempo After;
  };
  const TPress presses[] = {
      {"1 to 1/2", true, true, TTempo::Half},       {"1/2 to 1/4", true, true, TTempo::Quarter},
      {"1/4 to 1/8", true, true, TTempo::Eighth},   {"1/8 stays", true, false, TTempo::Eighth},
      {"1/8 to 1/4", false, true, TTempo::Quarter}, {"1/4 to 1/2", false, true, TTempo::Half},
      {"1/2 to 1", false, true, TTempo::Full},      {"1 stays", false, false, TTempo::Full},
  };
  EXPECT_EQ(Tempo, TTempo::Full);
  for (const TPress& press : presses) {
    SCOPED_TRACE(press.Name);
    EXPECT_EQ(press.Slower ? SlowDown() : SpeedUp(), press.Changes);
    EXPECT_EQ(Tempo, press.After);
  }
  SlowDown();
  for (int n = 0; n < 20; ++n)
    RunFrame();
  const std::uint64_t slow = StateHash();
  StartFreshModel();
  EXPECT_EQ(Tempo, TTempo::Full);
  for (int n = 0; n < 20; ++n)
    RunFrame();
  EXPECT_EQ(StateHash(), slow);
}

// A pump that computes the frames in place while the run goes on gives the loop's own
// frames and messages, in the same order, whatever the user does.
TEST_F(LoopTest, FramesInPlaceAreTheLoopsOwn) {
  struct TScenario {
    const char* Name;
    std::function<void(int)> OnMessages;
    std::function<void(int)> OnWait;
  };
  const TScenario scenarios[] = {
      {"end after ten frames",
       [](int n) {
         if (n == 9) End();
       },
       nullptr},
      {"pause, turn a bar, continue, end",
       [](int n) {
         if (n == 2) Paused = true;
         if (n == 7) End();
       },
       [](int n) {
         if (n == 1) RotateAndDraw();
         if (n == 2) Paused = false;
       }},
      {"reset while paused",
       [](int n) {
         if (n == 5) Paused = true;
         if (n == 8) End();
       },
       [](int) { Reset(); }},
      {"reset and pause in one processing",
       [](int n) {
         if (n == 3) {
           Reset();
           Paused = true;
         }
       },
       [](int) { End(); }},
      {"reset right after the end command",
       [](int n) {
         if (n == 3) {
           End();
           RunSimulation();
         }
         if (n == 6) End();
       },
       nullptr},
      {"masses started, then many resets",
       [](int n) {
         if (n == 20) {
           MassesMoving = true;
           RunSimulation();
         }
         if (n > 30 && n < 80) Reset();
         if (n == 90) End();
       },
       nullptr},
  };
  struct TOutcome {
    int Frames, Processed, Waited;
    bool DepthChanged;
    long double SimTime;
    std::uint64_t Hash;
  };
  for (const TScenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.Name);
    TOutcome outcomes[2];
    for (const bool inPlace : {false, true}) {
      StartFreshModel();
      FrameTarget = &Counter;
      Counter.Frames = 0;
      Pump = TScriptedPump();
      Pump.FramesInPlace = inPlace;
      Pump.OnMessages = scenario.OnMessages;
      Pump.OnWait = scenario.OnWait;
      EXPECT_FALSE(RunNextFrameInPlace());  // no run: nothing to compute
      EXPECT_EQ(Counter.Frames, 0);
      RunSimulation();
      EXPECT_FALSE(RunActive());
      outcomes[inPlace] = {Counter.Frames,    Pump.Processed, Pump.Waited,
                           Pump.DepthChanged, SimTime,        StateHash()};
    }
    EXPECT_GE(outcomes[0].Frames, 5);
    EXPECT_EQ(outcomes[1].Frames, outcomes[0].Frames);
    EXPECT_EQ(outcomes[1].Processed, outcomes[0].Processed);
    EXPECT_EQ(outcomes[1].Waited, outcomes[0].Waited);
    EXPECT_FALSE(outcomes[0].DepthChanged || outcomes[1].DepthChanged);
    EXPECT_BITS(outcomes[1].SimTime, outcomes[0].SimTime);
    EXPECT_EQ(outcomes[1].Hash, outcomes[0].Hash);
  }
}

// The whole model over a fixed scenario, hashed bit for bit. Change the constant only on
// purpose, and say why in the commit.
TEST_F(ModelTest, GoldenRun) {
  for (int n = 0; n < 150; ++n)
    RunFrame();
  MassesMoving = true;
  StartRun();
  SpeedPosition = 1000;
  Settings.MassPosition = 140;
  for (int n = 0; n < 400; ++n)
    RunFrame();
  Settings.CrossGrid = false;
  SpeedPosition = 733;
  for (int n = 0; n < 100; ++n)
    RunFrame();
  MassesMoving = false;
  Settings.AngleXPosition = -93;
  Settings.AngleYPosition = -142;
  Settings.AngleZPosition = 77;
  Settings.ZoomPosition = 30;
  for (int n = 0; n < 50; ++n)
    RunFrame();
  EXPECT_EQ(StateHash(), 0x4465c772141b97c2ull) << std::hex << StateHash();
}

// Everything a run changes, back to what the program starts with: a busy model cleared
// carries nothing into the next one.
TEST_F(ModelTest, ClearModelLeavesNothingOfTheLastRun) {
  MassesMoving = true;
  StartRun();
  SpeedPosition = 1000;
  Settings = {140, -93, -142, 77, 30, false};
  for (int n = 0; n < 40; ++n)
    RunFrame();
  Paused = StopRequested = true;
  ClearModel();

  const TNet zero{};
  for (const TNet* net : {&Net, &NetCopy, &NetRotated})
    EXPECT_EQ(std::memcmp(net, &zero, sizeof zero), 0);
  for (int J = 1; J <= NetCapacity; ++J)
    for (int I = 1; I <= NetCapacity; ++I)
      ASSERT_TRUE(ScreenPoints(I, J).X == 0 && ScreenPoints(I, J).Y == 0) << I << "," << J;
  EXPECT_EQ(NodeCount, 0);
  for (const Extended* value : {&Restoring, &Coupling, &BaseTimeStep, &TimeStep, &BorderDamping,
                                &Damping, &SimTime, &OrbitSpeed, &AngleX, &AngleY, &AngleZ})
    EXPECT_BITS(*value, 0.0L);
  EXPECT_FALSE(MassesMoving || Paused || StopRequested || RunActive());
  EXPECT_EQ(MassValue, 0);
  EXPECT_EQ(OrbitRadius, 0);
  EXPECT_EQ(Mass1CentreI + Mass1CentreJ + Mass2CentreI + Mass2CentreJ, 0);
  for (const TNodeIndex& held : HeldNodes)
    EXPECT_TRUE(held.I == 0 && held.J == 0);
  EXPECT_EQ(FocalDistance, 0);
  // The controls at the window's start positions.
  EXPECT_EQ(SpeedPosition, 800);
  EXPECT_EQ(Settings.MassPosition, 80);
  EXPECT_EQ(Settings.AngleXPosition, 60);
  EXPECT_EQ(Settings.AngleYPosition, 41);
  EXPECT_EQ(Settings.AngleZPosition, 20);
  EXPECT_EQ(Settings.ZoomPosition, 12);
  EXPECT_TRUE(Settings.CrossGrid);
}

TEST_F(ModelTest, FramesAllocateNothing) {
  RunFrame();
  MassesMoving = true;
  const std::uint64_t before = Allocations;
  for (int n = 0; n < 10000; ++n) {
    if (n % 1000 == 0) Settings.CrossGrid = !Settings.CrossGrid;
    RunFrame();
  }
  RotateAndDraw();
  EXPECT_EQ(Allocations - before, 0u);
}

// With a probe placed: its buffers are made when it is placed, then the frames, the
// history's largest swing and a spectrum every 60 frames allocate nothing.
TEST_F(ModelTest, FramesWithAProbeAllocateNothing) {
  RunFrame();
  MassesMoving = true;
  WaveMeter.Place(46, 66);
  const std::uint64_t before = Allocations;
  int spectra = 0;
  double largest = 0;
  for (int n = 0; n < 4000; ++n) {
    if (n % 1000 == 0) Settings.CrossGrid = !Settings.CrossGrid;
    RunFrame();
    largest = std::max(largest, WaveMeter.HistoryLargest());
    if (n % 60 == 0 && WaveMeter.UpdateSpectrum()) ++spectra;
  }
  EXPECT_EQ(Allocations - before, 0u);
  EXPECT_GT(spectra, 20);
  EXPECT_GT(largest, 0);
  WaveMeter.Remove();
}

}  // namespace
}  // namespace raumwogen
