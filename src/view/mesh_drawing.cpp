#include "view/mesh_drawing.h"

#include "sim/settings.h"
#include "sim/time_step.h"

namespace raumwogen {

TScreenPoints ScreenPoints;
int FocalDistance = 0;
TBitmap OffscreenBitmap;
const TBitmap* BackgroundPicture = nullptr;
TFrameTarget* FrameTarget = nullptr;

void DrawNet() {
  TCanvas& canvas = OffscreenBitmap.Canvas;
  if (BackgroundPicture) canvas.Draw(0, 0, *BackgroundPicture);

  const double zoom = ZoomFactor(Settings.ZoomPosition);
  FocalDistance = 1500;
  for (int J = 1; J <= NodeCount; ++J) {
    ProjectRow(NetRotated.Row(J), NodeCount, zoom, FocalDistance, ScreenPoints.Row(J));
  }

  canvas.Pen.Color = clBlue;
  // Lines along I at every fixed J; with the cross grid, lines along J at every fixed I.
  for (int J = VisibleFirst; J <= VisibleLast; ++J) {
    canvas.MoveTo(ScreenPoints(VisibleFirst, J).X, ScreenPoints(VisibleFirst, J).Y);
    for (int I = VisibleFirst + 1; I <= VisibleLast; ++I) {
      canvas.LineTo(ScreenPoints(I, J).X, ScreenPoints(I, J).Y);
    }
  }
  if (Settings.CrossGrid) {
    for (int I = VisibleFirst; I <= VisibleLast; ++I) {
      canvas.MoveTo(ScreenPoints(I, VisibleFirst).X, ScreenPoints(I, VisibleFirst).Y);
      for (int J = VisibleFirst + 1; J <= VisibleLast; ++J) {
        canvas.LineTo(ScreenPoints(I, J).X, ScreenPoints(I, J).Y);
      }
    }
  }

  if (FrameTarget) FrameTarget->DrawFrame(OffscreenBitmap);
}

}  // namespace raumwogen
