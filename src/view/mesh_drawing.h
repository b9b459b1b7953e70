// Drawing one frame: the background, the projection of every node and the blue mesh,
// composed off-screen; the frame loop hands the finished picture to the window.
#pragma once

#include <array>

#include "sim/membrane.h"
#include "view/bitmap.h"
#include "view/projection.h"

namespace raumwogen {

/// Where each node lands on the picture, indices from 1 like TNet.
class TScreenPoints {
 public:
  TScreenPoint& operator()(int I, int J) { return Points[J - 1][I - 1]; }
  const TScreenPoint& operator()(int I, int J) const { return Points[J - 1][I - 1]; }
  void Clear() { Points = {}; }
  /// All points of row J, I = 1 at index 0.
  TScreenPoint* Row(int J) { return Points[J - 1].data(); }

 private:
  std::array<std::array<TScreenPoint, NetCapacity>, NetCapacity> Points;
};

extern TScreenPoints ScreenPoints;
/// Distance of the eye from the projection plane, in zoomed view units: 1500.
extern int FocalDistance;
/// The 800 × 600 picture every frame is drawn into.
extern TBitmap OffscreenBitmap;
/// The white picture each frame starts from (the drawing area's background).
extern const TBitmap* BackgroundPicture;
/// The node a small red ring marks over the mesh (a probe's); none while I is 0.
extern TNodeIndex MarkedNode;
/// ScreenPoints and FocalDistance back to 0 and no node marked, as at program start.
void ClearProjection();

/// Projects every node in use of NetRotated into ScreenPoints at `zoom`.
void ProjectNet(double zoom);

/// Draws the visible square of ScreenPoints onto `canvas` as polylines at fixed J and,
/// with `crossGrid`, at fixed I, in the pen's colour.
void DrawMesh(TCanvas& canvas, bool crossGrid);

/// Draws the marker's ring, 2 pixels wide and 11 across, around `centre` onto `canvas`,
/// and leaves the pen as it was.
void DrawMarker(TCanvas& canvas, TScreenPoint centre);

/// Draws NetRotated as a wire mesh into OffscreenBitmap: the background, the projection at
/// the zoom bar's `zoomPosition`, the lines at fixed J and, with `crossGrid`, at fixed I,
/// then the marker at MarkedNode if there is one.
void ComposeFrame(int zoomPosition, bool crossGrid);

}  // namespace raumwogen
