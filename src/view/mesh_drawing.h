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
/// The picture's scale in force: 1, the window's 800 × 600, until SetPictureScale.
extern TPictureScale PictureScale;
/// The scales a picture may be drawn at.
constexpr double MinPictureScale = 0.25, MaxPictureScale = 8;
/// Distance of the eye from the projection plane, in zoomed view units: 1500.
extern int FocalDistance;
/// The picture every frame is drawn into: 800 × 600, or that times the picture's scale.
extern TBitmap OffscreenBitmap;
/// The white picture each frame starts from (the drawing area's background).
extern const TBitmap* BackgroundPicture;
/// The node a small red ring marks over the mesh (a probe's); none while I is 0.
extern TNodeIndex MarkedNode;
/// ScreenPoints and FocalDistance back to 0, no node marked and the picture's scale 1, as
/// at program start.
void ClearProjection();

/// The picture's width and height at `factor` times 800 × 600, to the nearest pixel.
int PictureWidth(double factor);
int PictureHeight(double factor);
/// How wide the mesh's lines are at `factor`: the nearest whole number of pixels, at least 1.
int LineWidthOf(double factor);

/// Draws from now on at `factor` (held to MinPictureScale … MaxPictureScale): the picture's
/// scale, OffscreenBitmap at its size and white, and the background at that size, its
/// pixels each repeated. The only place where the pictures grow; nothing is drawn.
void SetPictureScale(double factor);

/// The picture a frame starts from at the picture's scale: BackgroundPicture itself at 1,
/// else that picture grown to the scale (made again if BackgroundPicture has changed).
const TBitmap* FrameBackground();

/// Projects every node in use of NetRotated into ScreenPoints at `zoom`, for the picture's
/// scale.
void ProjectNet(double zoom);

/// Draws the visible square of ScreenPoints onto `canvas` as polylines at fixed J and,
/// with `crossGrid`, at fixed I, in the pen's colour.
void DrawMesh(TCanvas& canvas, bool crossGrid);

/// Draws the marker's ring, 2 pixels wide and 11 across (on the picture at a scale that
/// many times as large, in lines of the pen's width), around `centre` onto `canvas`, and
/// leaves the pen's colour as it was.
void DrawMarker(TCanvas& canvas, TScreenPoint centre);

/// Draws NetRotated as a wire mesh into OffscreenBitmap: the background, the projection at
/// the zoom bar's `zoomPosition`, the lines at fixed J and, with `crossGrid`, at fixed I,
/// then the marker at MarkedNode if there is one, all at the picture's scale (lines
/// LineWidthOf it wide).
void ComposeFrame(int zoomPosition, bool crossGrid);

}  // namespace raumwogen
