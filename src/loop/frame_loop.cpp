#include "loop/frame_loop.h"

#include "loop/model_commands.h"
#include "loop/settings.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/rotation.h"

namespace raumwogen {

bool Paused = false;
bool StopRequested = false;
TMessagePump* MessagePump = nullptr;
TFrameTarget* FrameTarget = nullptr;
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
  Paused = StopRequested = false;
  Running = RestartRequested = false;
  ResetSettings();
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
  TimeStep = Settings.CrossGrid ? BaseTimeStep * 1.5 : BaseTimeStep;
  Coupling = CouplingValue;
  MassValue = Settings.MassPosition;
  StepNet();
  UpdateAngles();
  RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
  DrawNet();
  SimTime += TimeStep;
}

bool RunActive() {
  return Running;
}

bool RunNextFrameInPlace() {
  // What RunSimulation's loop tests after the message processing, before its next frame.
  if (!Running || Paused || RestartRequested || StopRequested) return false;
  RunFrame();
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
      MessagePump->ProcessMessages();
      // A run started during the message processing computes its first frame before any
      // test, even when the pause command came after it.
      while (Paused && !RestartRequested) {
        MessagePump->WaitForMessages();
      }
      if (RestartRequested || StopRequested) break;
    }
  } while (RestartRequested);
  Running = false;
}

}  // namespace raumwogen
