#include "view/mesh_drawing.h"

#include "sim/time_step.h"

namespace raumwogen {

TScreenPoints ScreenPoints;
int FocalDistance = 0;
TBitmap OffscreenBitmap;
const TBitmap* BackgroundPicture = nullptr;

void ClearProjection() {
  ScreenPoints.Clear();
  FocalDistance = 0;
}

void ProjectNet(double zoom) {
  for (int J = 1; J <= NodeCount; ++J) {
    ProjectRow(NetRotated.Row(J), NodeCount, zoom, FocalDistance, ScreenPoints.Row(J));
  }
}

void DrawMesh(TCanvas& canvas, bool crossGrid) {
  // One polyline through the visible square from (I, J), a node at a time along I or J.
  const auto polyline = [&canvas](int I, int J, int stepI, int stepJ) {
    canvas.MoveTo(ScreenPoints(I, J).X, ScreenPoints(I, J).Y);
    for (int n = VisibleFirst + 1; n <= VisibleLast; ++n) {
      I += stepI;
      J += stepJ;
      canvas.LineTo(ScreenPoints(I, J).X, ScreenPoints(I, J).Y);
    }
  };
  for (int J = VisibleFirst; J <= VisibleLast; ++J)
    polyline(VisibleFirst, J, 1, 0);
  if (crossGrid) {
    for (int I = VisibleFirst; I <= VisibleLast; ++I)
      polyline(I, VisibleFirst, 0, 1);
  }
}

void ComposeFrame(int zoomPosition, bool crossGrid) {
  TCanvas& canvas = OffscreenBitmap.Canvas;
  if (BackgroundPicture) canvas.Draw(0, 0, *BackgroundPicture);
  const double zoom = ZoomFactor(zoomPosition);
  FocalDistance = 1500;
  ProjectNet(zoom);
  canvas.Pen.Color = clBlue;
  DrawMesh(canvas, crossGrid);
}

}  // namespace raumwogen
