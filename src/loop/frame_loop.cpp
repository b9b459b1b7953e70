#include "loop/frame_loop.h"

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
  Net.Clear();
  NetCopy.Clear();
  NetRotated.Clear();
  ScreenPoints.Clear();
  NodeCount = 0;
  Restoring = Coupling = BaseTimeStep = TimeStep = BorderDamping = Damping = SimTime = 0;
  MassValue = OrbitRadius = 0;
  Mass1CentreI = Mass1CentreJ = Mass2CentreI = Mass2CentreJ = 0;
  OrbitSpeed = AngleX = AngleY = AngleZ = 0;
  FocalDistance = 0;
  Paused = StopRequested = MassesMoving = false;
  Running = RestartRequested = false;
  Settings = TSettings();
  SpeedPosition = Settings.SpeedPosition;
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
  // No messages are handled within a frame, so the speed bar may be read here.
  SpeedPosition = Settings.SpeedPosition;
  StepNet();
  UpdateAngles();
  RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
  DrawNet();
  SimTime += TimeStep;
}

bool RunActive() {
  return Running;
}

void RunSimulation() {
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
