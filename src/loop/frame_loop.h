// Frames and runs: the start values of a run, one frame, and the loop that runs frame
// after frame with the window's messages handled in between.
#pragma once

#include "loop/model_clock.h"
#include "sim/masses.h"

namespace raumwogen {

class TBitmap;

/// No frames are computed while set (the pause command).
extern bool Paused;
/// Every run ends at its next end test (the end command).
extern bool StopRequested;
/// One frame is computed and shown while paused, and the run stays paused (a single frame).
extern bool SingleFrameRequested;
/// How fast the model runs on the wall clock, Full at program start; the message pumps'
/// clocks read it, the frames do not.
extern TTempo Tempo;

/// How the loop hands control to the window between frames.
class TMessagePump {
 public:
  /// Handles every waiting message and returns without waiting for more. It may hold
  /// back until the screen is ready for the next frame, handling messages meanwhile.
  virtual void ProcessMessages() = 0;
  /// Waits until a message arrives and handles it (the loop is paused).
  virtual void WaitForMessages() = 0;

 protected:
  ~TMessagePump() = default;
};

/// Where a finished frame goes: the window's paint box.
class TFrameTarget {
 public:
  /// Shows `frame` at once, unscaled, its top-left corner at the drawing area's.
  virtual void DrawFrame(const TBitmap& frame) = 0;

 protected:
  ~TFrameTarget() = default;
};

/// What reads the model after each frame the loop computes (the sound); it changes
/// nothing in it.
class TFrameListener {
 public:
  /// After the frame, before the messages are handled.
  virtual void FrameComputed() = 0;

 protected:
  ~TFrameListener() = default;
};

/// The window's message pump; RunSimulation needs it.
extern TMessagePump* MessagePump;
/// The window's paint box; null where there is none (the command-line tool).
extern TFrameTarget* FrameTarget;
/// Null where nothing listens.
extern TFrameListener* FrameListener;

/// Recomputes AngleX, AngleY, AngleZ from the rotation bars in Settings.
void UpdateAngles();

/// Draws NetRotated into OffscreenBitmap at the zoom and cross grid of Settings and
/// copies it to FrameTarget.
void DrawNet();

/// What a rotation bar's change does: the angles from all three bars, RotateNet with
/// −AngleX, AngleY, AngleZ, then DrawNet.
void RotateAndDraw();

/// Everything back to the state at program start: every array and working value 0,
/// flags false, no run, the settings at the controls' start positions.
void ClearModel();

/// The values the window's creation sets: flags cleared, 91 nodes a side, the border
/// damping and base time step, and the off-screen picture made from `background`,
/// which must outlive the model (every frame starts from it).
void SetUpModel(const TBitmap& background);

/// The model as the window has it after its creation and first activation: everything
/// cleared, the creation's values with `background`, the net reset, a run started, no
/// frame computed and no window to show frames in.
void OpenModel(const TBitmap& background);

/// The start values of a run: SimTime 0, Restoring, BorderDamping, the orbit centres.
void StartRun();

/// One frame: settings in, StepNet, RotateNet, DrawNet, SimTime += TimeStep.
void RunFrame();

/// Runs the simulation until StopRequested. Called while a run is active (from a
/// handler inside its message processing), it starts a new run in place of the active
/// one: the active run computes no further frame and the new one starts from its
/// start values with a frame, so restarts never nest however many there are. Without a
/// message pump (the tool, which computes its frames itself) it only starts a run:
/// StartRun.
void RunSimulation();

/// True while RunSimulation is running.
bool RunActive();

/// True when the active run would go on to its next frame after the messages just handled:
/// no pause, no new run, no end asked for.
bool RunGoesOn();

/// For a message pump that handles messages while the loop waits in ProcessMessages (the
/// page, which would otherwise unwind and rewind the loop's stack for every frame): where
/// RunGoesOn, computes the run's next frame as RunSimulation would (the frame, then its
/// listener) and returns true; the pump then processes messages again before it returns.
/// False, computing nothing, where the run needs its own turn: ProcessMessages should return.
bool RunNextFrameInPlace();

}  // namespace raumwogen
