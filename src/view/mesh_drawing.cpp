#include "view/mesh_drawing.h"

#include "sim/time_step.h"

namespace raumwogen {

TScreenPoints ScreenPoints;
int FocalDistance = 0;
TBitmap OffscreenBitmap;
const TBitmap* BackgroundPicture = nullptr;
TNodeIndex MarkedNode;

void ClearProjection() {
  ScreenPoints.Clear();
  FocalDistance = 0;
  MarkedNode = {};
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

namespace {

// The ring as two closed polygons of whole pixels, radius 5 and radius 4, one inside the
// other: the same pixels on every build and at every zoom.
constexpr TScreenPoint OuterRing[] = {{5, 0},   {5, 2},   {4, 3},   {3, 4},  {2, 5},  {0, 5},
                                      {-2, 5},  {-3, 4},  {-4, 3},  {-5, 2}, {-5, 0}, {-5, -2},
                                      {-4, -3}, {-3, -4}, {-2, -5}, {0, -5}, {2, -5}, {3, -4},
                                      {4, -3},  {5, -2},  {5, 0}};
constexpr TScreenPoint InnerRing[] = {{4, 0},  {4, 1},  {3, 3},  {1, 4},   {0, 4},   {-1, 4},
                                      {-3, 3}, {-4, 1}, {-4, 0}, {-4, -1}, {-3, -3}, {-1, -4},
                                      {0, -4}, {1, -4}, {3, -3}, {4, -1},  {4, 0}};
// Far beyond any picture: a ring there shows nowhere.
constexpr std::int32_t RingReach = 1 << 20;

template <std::size_t N>
void Polygon(TCanvas& canvas, TScreenPoint centre, const TScreenPoint (&points)[N]) {
  canvas.MoveTo(centre.X + points[0].X, centre.Y + points[0].Y);
  for (std::size_t k = 1; k < N; ++k)
    canvas.LineTo(centre.X + points[k].X, centre.Y + points[k].Y);
}

}  // namespace

void DrawMarker(TCanvas& canvas, TScreenPoint centre) {
  // Also keeps the offsets below within the 32-bit range.
  if (centre.X < -RingReach || centre.Y < -RingReach || centre.X > RingReach ||
      centre.Y > RingReach)
    return;
  const TColor pen = canvas.Pen.Color;
  canvas.Pen.Color = clRed;
  Polygon(canvas, centre, OuterRing);
  Polygon(canvas, centre, InnerRing);
  canvas.Pen.Color = pen;
}

void ComposeFrame(int zoomPosition, bool crossGrid) {
  TCanvas& canvas = OffscreenBitmap.Canvas;
  if (BackgroundPicture) canvas.Draw(0, 0, *BackgroundPicture);
  const double zoom = ZoomFactor(zoomPosition);
  FocalDistance = 1500;
  ProjectNet(zoom);
  canvas.Pen.Color = clBlue;
  DrawMesh(canvas, crossGrid);
  if (MarkedNode.I != 0) DrawMarker(canvas, ScreenPoints(MarkedNode.I, MarkedNode.J));
}

}  // namespace raumwogen
