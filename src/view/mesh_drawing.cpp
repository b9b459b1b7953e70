#include "view/mesh_drawing.h"

#include <algorithm>

#include "sim/time_step.h"

namespace raumwogen {

TScreenPoints ScreenPoints;
TPictureScale PictureScale;
int FocalDistance = 0;
TBitmap OffscreenBitmap;
const TBitmap* BackgroundPicture = nullptr;
TNodeIndex MarkedNode;

namespace {
// The background at the picture's scale, where that is not 1.
TBitmap ScaledBackground;
const TBitmap* ScaledFrom = nullptr;
}  // namespace

int PictureWidth(double factor) {
  return RoundToInt32(Extended(800) * Extended(factor));
}

int PictureHeight(double factor) {
  return RoundToInt32(Extended(600) * Extended(factor));
}

int LineWidthOf(double factor) {
  return std::max(1, int(RoundToInt32(Extended(factor))));
}

void SetPictureScale(double factor) {
  factor = std::clamp(factor, MinPictureScale, MaxPictureScale);
  PictureScale = PictureScaleOf(factor);
  const int width = PictureWidth(factor), height = PictureHeight(factor);
  OffscreenBitmap.SetWidth(width);
  OffscreenBitmap.SetHeight(height);
  ScaledFrom = nullptr;
  if (factor == 1 || !BackgroundPicture) {
    ScaledBackground.SetWidth(0);
    return;
  }
  // Each pixel of the picture at factor f comes from the background's pixel it lies over.
  const TBitmap& source = *BackgroundPicture;
  ScaledBackground.SetWidth(width);
  ScaledBackground.SetHeight(height);
  for (int y = 0; y < height && source.Width() > 0; ++y) {
    const TPixel* from = source.ScanLine(int(std::int64_t(y) * source.Height() / height));
    TPixel* to = ScaledBackground.ScanLine(y);
    for (int x = 0; x < width; ++x)
      to[x] = from[std::int64_t(x) * source.Width() / width];
  }
  ScaledFrom = BackgroundPicture;
}

void ClearProjection() {
  ScreenPoints.Clear();
  FocalDistance = 0;
  MarkedNode = {};
  PictureScale = {};
  ScaledBackground.SetWidth(0);
  ScaledFrom = nullptr;
}

void ProjectNet(double zoom) {
  for (int J = 1; J <= NodeCount; ++J) {
    ProjectRow(NetRotated.Row(J), NodeCount, zoom, FocalDistance, ScreenPoints.Row(J),
               PictureScale);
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

// An offset of the ring on the picture at the picture's scale: the same shape, that many
// times as large (at 1 the offset itself).
std::int32_t Scaled(std::int32_t offset) {
  return PictureScale.Factor == 1 ? offset
                                  : RoundToInt32(Extended(offset) * Extended(PictureScale.Factor));
}

template <std::size_t N>
void Polygon(TCanvas& canvas, TScreenPoint centre, const TScreenPoint (&points)[N]) {
  canvas.MoveTo(centre.X + Scaled(points[0].X), centre.Y + Scaled(points[0].Y));
  for (std::size_t k = 1; k < N; ++k)
    canvas.LineTo(centre.X + Scaled(points[k].X), centre.Y + Scaled(points[k].Y));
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

const TBitmap* FrameBackground() {
  const bool scaled = PictureScale.Factor != 1;
  if (scaled && ScaledFrom != BackgroundPicture) SetPictureScale(PictureScale.Factor);
  return scaled && BackgroundPicture ? &ScaledBackground : BackgroundPicture;
}

void ComposeFrame(int zoomPosition, bool crossGrid) {
  TCanvas& canvas = OffscreenBitmap.Canvas;
  if (const TBitmap* background = FrameBackground()) canvas.Draw(0, 0, *background);
  const double zoom = ZoomFactor(zoomPosition);
  FocalDistance = 1500;
  ProjectNet(zoom);
  canvas.Pen.Color = clBlue;
  canvas.Pen.Width = LineWidthOf(PictureScale.Factor);
  DrawMesh(canvas, crossGrid);
  if (MarkedNode.I != 0) DrawMarker(canvas, ScreenPoints(MarkedNode.I, MarkedNode.J));
}

}  // namespace raumwogen
