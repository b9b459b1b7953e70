#include "loop/frame_loop.h"

#include "loop/model_commands.h"
#include "loop/session_log.h"
#include "loop/settings.h"
#include "loop/wave_meter.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/rotation.h"

namespace raumwogen {

bool Paused = false;
bool StopRequested = false;
bool SingleFrameRequested = false;
TTempo Tempo = TTempo::Full;
TMessagePump* MessagePump = nullptr;
TFrameTarget* FrameTarget = nullptr;
TFrameListener* FrameListener = nullptr;
TSettings Settings;

namespace {
bool Running = false;
bool RestartRequested = false;
}  // namespace

void ClearModel() {
  ClearMembrane();
  ClearMasses();
  ClearAngles();
  ClearProjection();
  Paused = StopRequested = SingleFrameRequested = false;
  Running = RestartRequested = false;
  Tempo = TTempo::Full;
  ResetSettings();
  SessionLog.Clear();
  WaveMeter.Clear();
}

void SetUpModel(const TBitmap& background) {
  MassesMoving = false;
  OffscreenBitmap.SetWidth(800);
  OffscreenBitmap.SetHeight(600);
  BackgroundPicture = &background;
  OffscreenBitmap.Canvas.Draw(0, 0, background);
  OffscreenBitmap.Canvas.Pen.Color = clBlue;
  Paused = false;
  StopRequested = false;
  NodeCount = NodeCountValue;
  BorderDamping = BorderDampingValue;
  BaseTimeStep = BaseTimeStepValue;
}

void OpenModel(const TBitmap& background) {
  ClearModel();
  FrameTarget = nullptr;
  SetUpModel(background);
  ResetNet();
  StartRun();
}

void StartRun() {
  SimTime = 0;
  Restoring = RestoringValue;
  BorderDamping = BorderDampingValue;
  Mass1CentreI = NetCentre;
  Mass1CentreJ = NetCentre;
  Mass2CentreI = NetCentre;
  Mass2CentreJ = NetCentre;
  SessionLog.RunStarted();
  WaveMeter.Restarted();
}

void UpdateAngles() {
  UpdateAngles(Settings.AngleXPosition, Settings.AngleYPosition, Settings.AngleZPosition);
}

void DrawNet() {
  ComposeFrame(Settings.ZoomPosition, Settings.CrossGrid);
  if (FrameTarget) FrameTarget->DrawFrame(OffscreenBitmap);
}

void RotateAndDraw() {
  UpdateAngles();
  RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
  DrawNet();
}

void RunFrame() {
  SessionLog.FrameStarts();
  TimeStep = Settings.CrossGrid ? BaseTimeStep * 1.5 : BaseTimeStep;
  Coupling = CouplingValue;
  MassValue = Settings.MassPosition;
  StepNet();
  UpdateAngles();
  RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
  DrawNet();
  SimTime += TimeStep;
  SessionLog.FrameDone();
  if (WaveMeter.Placed()) WaveMeter.Record();
}

bool RunActive() {
  return Running;
}

bool RunGoesOn() {
  // What RunSimulation's loop tests after the message processing, before its next frame.
  return Running && !Paused && !RestartRequested && !StopRequested;
}

bool RunNextFrameInPlace() {
  if (!RunGoesOn()) return false;
  RunFrame();
  if (FrameListener) FrameListener->FrameComputed();
  return true;
}

void RunSimulation() {
  // The tool computes its frames itself: for it a new run is its start values.
  if (!MessagePump) {
    StartRun();
    return;
  }
  if (Running) {
    RestartRequested = true;
    return;
  }
  Running = true;
  do {
    RestartRequested = false;
    StartRun();
    for (;;) {
      RunFrame();
      if (FrameListener) FrameListener->FrameComputed();
      MessagePump->ProcessMessages();
      // A run started during the message processing computes its first frame before any
      // test, even when the pause command came after it.
      while (Paused && !RestartRequested && !SingleFrameRequested) {
        MessagePump->WaitForMessages();
      }
      // A single frame while paused is one more pass with the pause left as it is.
      SingleFrameRequested = false;
      if (RestartRequested || StopRequested) break;
    }
  } while (RestartRequested);
  Running = false;
}

}  // namespace raumwogen
