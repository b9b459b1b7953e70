/*
 * Turns the actions of the controls into changes of the model's shared state: flags, tempo,
 * settings, marked node and picture scale. The run and tempo commands mostly just set variables,
 * while changes to the view redraw through DrawNet or RotateAndDraw. A table ties each bar to its
 * stored position and its immediate effect, and the bar functions go through it.
 */
#include "loop/model_commands.h"

#include <algorithm>

#include "loop/frame_loop.h"
#include "loop/session_log.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

void PauseRun() {
  Paused = true;
}

void ContinueRun() {
  Paused = false;
}

void ResetRun() {
  ResetNet();
  // Noted before the new run computes a frame; otherwise the log would take this restart for a
  // start of the masses.
  SessionLog.NetReset();
  RunSimulation();
}

void EndRuns() {
  Paused = false;
  StopRequested = true;
}

void StartMasses() {
  MassesMoving = true;
  Paused = false;
}

void StopMasses() {
  MassesMoving = false;
}

bool SlowDown() {
  const TTempo slower = SlowerTempo(Tempo);
  if (slower == Tempo) return false;
  Tempo = slower;
  return true;
}

bool SpeedUp() {
  const TTempo faster = FasterTempo(Tempo);
  if (faster == Tempo) return false;
  Tempo = faster;
  return true;
}

bool SingleFrame() {
  if (!Paused || !RunActive()) return false;
  SingleFrameRequested = true;
  return true;
}

namespace {

void Nothing() {}

// Each bar: where its position is kept and what its change does at once.
struct TBarModel {
  const TBarDesign* Design;
  int* Position;
  void (*Moved)();
};
const TBarModel Bars[] = {
    {&SpeedBar, &SpeedPosition, Nothing},         // the orbit forms its speed from it every frame
    {&MassBar, &Settings.MassPosition, Nothing},  // read at the start of every frame
    {&AngleXBar, &Settings.AngleXPosition, RotateAndDraw},
    {&AngleYBar, &Settings.AngleYPosition, RotateAndDraw},
    {&AngleZBar, &Settings.AngleZPosition, RotateAndDraw},
    {&ZoomBar, &Settings.ZoomPosition, DrawNet},
};
static_assert(sizeof Bars / sizeof Bars[0] == BarCount, "every bar of the design has its model");

const TBarModel& ModelOf(const TBarDesign& bar) {
  // Bars are told apart by address, so callers must pass the design's own object, not a copy.
  for (const TBarModel& model : Bars)
    if (model.Design == &bar) return model;
  return Bars[0];  // every bar of the design is in the table
}

}  // namespace

int& BarPosition(const TBarDesign& bar) {
  return *ModelOf(bar).Position;
}

void BarMoved(const TBarDesign& bar) {
  ModelOf(bar).Moved();
}

void ResetSettings() {
  Settings = TSettings();
  // SpeedPosition lies outside Settings, so the assignment above does not reach it. No bar's Moved
  // is called, so nothing is redrawn here.
  for (const TBarModel& model : Bars)
    *model.Position = model.Design->Start;
}

void CrossGridChanged() {
  DrawNet();
}

void ChangePictureScale(double factor) {
  // Clamped before the comparison, so a request beyond a limit already reached draws nothing.
  factor = std::clamp(factor, MinPictureScale, MaxPictureScale);
  if (factor == PictureScale.Factor) return;
  SetPictureScale(factor);
  DrawNet();
}

void MoveBar(const TBarDesign& bar, int position) {
  int& kept = BarPosition(bar);
  if (kept == position) return;
  // Stored before BarMoved, whose redraw works from the kept position.
  kept = position;
  BarMoved(bar);
}

void SetCrossGrid(bool checked) {
  if (Settings.CrossGrid == checked) return;
  Settings.CrossGrid = checked;
  CrossGridChanged();
}

void MarkNode(int i, int j) {
  MarkedNode = {i, j};
  DrawNet();
}

void UnmarkNode() {
  MarkedNode = {};
  DrawNet();
}

}  // namespace raumwogen
