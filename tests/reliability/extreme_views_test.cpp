// Every view the three rotation bars give in steps of 15°, at zoom 5, 12 and 30, on a net
// at rest and on a net displaced by the heaviest mass: every screen point a written 32-bit
// pair, points in and behind the eye's plane where the projection puts them, and the work
// of the drawing within that of the default view.
//
// The work is counted, not timed: this test links a copy of the canvas built with
// -fsanitize-coverage=trace-pc, which calls __sanitizer_cov_trace_pc at every basic block
// it enters. Without clipping, one line to a far end point would cost about 2^31 blocks.
//
// RAUMWOGEN_VIEW_STRIDE=n tries only every n-th combination of the three bars (the
// sanitizer build does so to stay quick).
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "loop/frame_loop.h"
#include "loop/settings.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "test_support.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/projection.h"
#include "view/rotation.h"

namespace {
std::uint64_t CanvasBlocks = 0;
}  // namespace

extern "C" void __sanitizer_cov_trace_pc() {
  ++CanvasBlocks;
}

namespace raumwogen {
namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr int Zooms[] = {5, 12, 30};

// Where the projection must put a rotated node: f·xs / d rounded to nearest (halves to
// even) and clamped to 32 bits, at d = 0 the limit on the numerator's side (0 / 0 gives
// 0), then the picture's centre added without wrapping.
std::int32_t ExpectedCoordinate(long double numerator, long double d, int centre) {
  long double q = 0;
  if (d != 0) {
    q = numerator / d;
  } else if (numerator != 0) {
    q = numerator > 0 ? HUGE_VALL : -HUGE_VALL;
  }
  const long long rounded = q >= Int32Max ? Int32Max : q <= Int32Min ? Int32Min : llrintl(q);
  const long long sum = rounded + centre;
  return std::int32_t(sum > Int32Max ? Int32Max : sum);
}

TScreenPoint ExpectedPoint(const TNode& rotated, double zoom) {
  const double xs = double(rotated.X * zoom), ys = double(rotated.Y * zoom);
  const long double d = 1500 + (long double)double(rotated.Z * zoom);
  return {ExpectedCoordinate(1500 * (long double)xs, d, 400),
          ExpectedCoordinate(1500 * (long double)ys, d, 300)};
}

bool operator==(const TScreenPoint& a, const TScreenPoint& b) {
  return a.X == b.X && a.Y == b.Y;
}

// DrawNet, with every screen point marked unwritten beforehand (no projection gives
// X = INT32_MIN: 400 is added to at least INT32_MIN), and the canvas blocks it ran.
std::uint64_t CountedDrawNet() {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I)
      ScreenPoints(I, J) = {Int32Min, Int32Min};
  }
  const std::uint64_t before = CanvasBlocks;
  DrawNet();
  return CanvasBlocks - before;
}

// What the canvas may cost: each line at most PerLine blocks plus PerPixel for each
// pixel it can have on the picture. A clipped line has at most one pixel per column (or
// row) of the picture along its major axis, however far away its end points lie.
struct TCanvasCost {
  std::uint64_t Background = 0, MoveTo = 0, PerLine = 0, PerPixel = 0;

  std::uint64_t Line(TScreenPoint from, TScreenPoint to) const {
    const std::int64_t dx = std::llabs(std::int64_t(to.X) - from.X);
    const std::int64_t dy = std::llabs(std::int64_t(to.Y) - from.Y);
    const std::int64_t most =
        dx >= dy ? std::min<std::int64_t>(dx, 800) : std::min<std::int64_t>(dy, 600);
    return PerLine + PerPixel * std::uint64_t(most);
  }

  // The bound for one DrawNet of the present screen points.
  std::uint64_t Drawing() const {
    std::uint64_t cost = Background;
    for (int J = VisibleFirst; J <= VisibleLast; ++J) {
      cost += MoveTo;
      for (int I = VisibleFirst + 1; I <= VisibleLast; ++I)
        cost += Line(ScreenPoints(I - 1, J), ScreenPoints(I, J));
    }
    if (Settings.CrossGrid) {
      for (int I = VisibleFirst; I <= VisibleLast; ++I) {
        cost += MoveTo;
        for (int J = VisibleFirst + 1; J <= VisibleLast; ++J)
          cost += Line(ScreenPoints(I, J - 1), ScreenPoints(I, J));
      }
    }
    return cost;
  }
};

// The lines the canvas is measured on, and the far ones checked against that measure.
struct TLine {
  std::int32_t X0, Y0, X1, Y1;
};

// Lines whose end points lie on the picture or at most 100 pixels off it: in, through,
// into, out of, beside and wholly outside the picture, steep and shallow.
constexpr TLine NearLines[] = {
    {400, 300, 400, 300},  {400, 300, 401, 300},  {10, 10, 20, 30},     {799, 599, 800, 600},
    {-10, 300, 810, 300},  {400, -10, 400, 610},  {-40, -30, 840, 630}, {840, 630, -40, -30},
    {-50, 100, 60, -50},   {850, 300, 400, 300},  {400, 300, -60, 650}, {-60, 0, 0, -60},
    {-60, 599, 860, 599},  {300, -60, 500, 660},  {-50, -50, -10, -90}, {900, 700, 810, 610},
    {-100, 650, 850, -50}, {760, -100, 860, 700},
};

// Lines to the ends of the 32-bit range, and the blocks more than a near line that their
// clipping may take.
constexpr std::uint64_t FarLineBlocks = 8;
constexpr TLine FarLines[] = {
    {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
    {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
    {300, INT32_MIN, 500, INT32_MAX},
    {INT32_MIN, 200, INT32_MAX, 400},
    {400, 300, INT32_MIN, 2000000000},
    {-2000000000, 1234567890, 400, 300},
    {INT32_MIN, 0, 0, INT32_MIN},
    {INT32_MAX, 599, INT32_MIN, 599},
    {INT32_MAX, Int32Min + 300, 400, 300},
    {-1000000, 300, 1000000, 301},
};

// Draws `line` alone on a white 800 × 600 picture: the canvas blocks it took, and the
// pixels it drew.
struct TLineWork {
  std::uint64_t Blocks = 0, Pixels = 0;
};

TLineWork DrawAlone(const TLine& line) {
  static TBitmap picture(800, 600, clWhite);
  picture.Canvas.Pen.Color = clBlue;
  picture.Canvas.Draw(0, 0, WhitePicture());
  picture.Canvas.MoveTo(line.X0, line.Y0);
  const std::uint64_t before = CanvasBlocks;
  picture.Canvas.LineTo(line.X1, line.Y1);
  return {CanvasBlocks - before, std::uint64_t(BluePixels(picture))};
}

// Measures the canvas: the blocks per pixel from pairs of lines that share their start
// and differ in length, then the blocks per line from the near lines. Lines to far end
// points are left out on purpose: if their cost grew with the distance, the bound would
// have to take it in.
TCanvasCost MeasureCanvas() {
  TBitmap picture(800, 600, clWhite);
  TCanvasCost cost;
  std::uint64_t before = CanvasBlocks;
  picture.Canvas.Draw(0, 0, WhitePicture());
  cost.Background = CanvasBlocks - before;
  before = CanvasBlocks;
  picture.Canvas.MoveTo(1, 2);
  cost.MoveTo = CanvasBlocks - before;

  const struct {
    TLine Shorter, Longer;
  } pairs[] = {
      {{100, 300, 200, 300}, {100, 300, 700, 300}},
      {{100, 100, 200, 200}, {100, 100, 599, 599}},
      {{-100, 300, 100, 300}, {-100, 300, 600, 300}},
      {{-100, -100, 100, 100}, {-100, -100, 600, 600}},
      {{300, 50, 300, 90}, {300, 50, 300, 590}},
      {{-90, 650, 100, 400}, {-90, 650, 500, -80}},
  };
  for (const auto& pair : pairs) {
    const TLineWork shorter = DrawAlone(pair.Shorter), longer = DrawAlone(pair.Longer);
    const std::uint64_t pixels = longer.Pixels - shorter.Pixels;
    cost.PerPixel = std::max(cost.PerPixel, (longer.Blocks - shorter.Blocks + pixels - 1) / pixels);
  }
  for (const TLine& line : NearLines) {
    const TLineWork work = DrawAlone(line);
    const std::uint64_t pixelBlocks = cost.PerPixel * work.Pixels;
    cost.PerLine =
        std::max(cost.PerLine, work.Blocks > pixelBlocks ? work.Blocks - pixelBlocks : 0);
  }
  // For far end points the clipping works in 128 bits where near ones stay in 64: some
  // blocks more, but as many for any distance.
  cost.PerLine += FarLineBlocks;
  return cost;
}

struct TSweep {
  long long Views = 0;
  long long Behind = 0;       // nodes with d < 0
  long long DrawnBehind = 0;  // of them, nodes of the visible square
  long long EyePlane = 0;     // nodes with d = 0
  long long Clamped = 0;      // coordinates at a 32-bit limit
  long long Checked = 0;      // points compared with the projection
  long long Wrong = 0;
  long long Farthest = 0;  // largest distance of a drawn point from the centre, per axis
  std::uint64_t DefaultWork[3] = {};
  double MostOfBound = 0, MostOfDefault = 0;
  int MostAngles[3] = {}, MostZoom = 0;
};

// Checks the screen points of the drawing just made at `zoomPosition`. Points at or
// behind the eye's plane, at a 32-bit limit, and a rotating sample of the others are
// compared with the projection; all are checked to be written.
void CheckPoints(int zoomPosition, TSweep& sweep) {
  const double zoom = ZoomFactor(zoomPosition);
  long long node = 0;
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I, ++node) {
      const TNode& rotated = NetRotated(I, J);
      const TScreenPoint p = ScreenPoints(I, J);
      const long double d = 1500 + (long double)double(rotated.Z * zoom);
      const bool atLimit =
          p.X == Int32Max || p.X == Int32Min + 400 || p.Y == Int32Max || p.Y == Int32Min + 300;
      const bool drawn =
          I >= VisibleFirst && I <= VisibleLast && J >= VisibleFirst && J <= VisibleLast;
      sweep.Behind += d < 0;
      sweep.DrawnBehind += d < 0 && drawn;
      sweep.EyePlane += d == 0;
      sweep.Clamped += atLimit;
      if (drawn) {
        sweep.Farthest = std::max(
            {sweep.Farthest, std::llabs((long long)p.X - 400), std::llabs((long long)p.Y - 300)});
      }
      bool ok = p.X >= Int32Min + 400 && p.Y >= Int32Min + 300;
      if (d <= 0 || atLimit || (node + sweep.Views) % 61 == 0) {
        ++sweep.Checked;
        ok = ok && p == ExpectedPoint(rotated, zoom);
      }
      if (!ok && sweep.Wrong++ < 5) {
        ADD_FAILURE() << "node " << I << "," << J << " at angles " << Settings.AngleXPosition << " "
                      << Settings.AngleYPosition << " " << Settings.AngleZPosition << " zoom "
                      << zoomPosition << ": (" << p.X << ", " << p.Y << ")";
      }
    }
  }
}

int ViewStride() {
  const char* text = std::getenv("RAUMWOGEN_VIEW_STRIDE");
  const int stride = text ? std::atoi(text) : 1;
  return stride > 0 ? stride : 1;
}

// All 25³ positions of the rotation bars from −180 to 180 in steps of 15, each drawn at
// the three zooms, on the net as it stands.
TSweep SweepViews() {
  const TCanvasCost cost = MeasureCanvas();
  TSweep sweep;
  for (int z = 0; z < 3; ++z) {
    Settings.AngleXPosition = 60, Settings.AngleYPosition = 41, Settings.AngleZPosition = 20;
    Settings.ZoomPosition = Zooms[z];
    UpdateAngles();
    RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
    sweep.DefaultWork[z] = CountedDrawNet();
  }
  const int stride = ViewStride();
  for (int n = 0; n < 25 * 25 * 25; n += stride) {
    Settings.AngleXPosition = -180 + 15 * (n / 625);
    Settings.AngleYPosition = -180 + 15 * (n / 25 % 25);
    Settings.AngleZPosition = -180 + 15 * (n % 25);
    UpdateAngles();
    RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
    for (int z = 0; z < 3; ++z) {
      Settings.ZoomPosition = Zooms[z];
      const std::uint64_t work = CountedDrawNet();
      CheckPoints(Zooms[z], sweep);
      ++sweep.Views;
      const double ofBound = double(work) / double(cost.Drawing());
      if (ofBound > 1 && sweep.Wrong++ < 5) {
        ADD_FAILURE() << "angles " << Settings.AngleXPosition << " " << Settings.AngleYPosition
                      << " " << Settings.AngleZPosition << " zoom " << Zooms[z] << ": " << work
                      << " canvas blocks, more than the " << cost.Drawing() << " its lines allow";
      }
      sweep.MostOfBound = std::max(sweep.MostOfBound, ofBound);
      const double ofDefault = double(work) / double(sweep.DefaultWork[z]);
      if (ofDefault > sweep.MostOfDefault) {
        sweep.MostOfDefault = ofDefault;
        sweep.MostAngles[0] = Settings.AngleXPosition;
        sweep.MostAngles[1] = Settings.AngleYPosition;
        sweep.MostAngles[2] = Settings.AngleZPosition;
        sweep.MostZoom = Zooms[z];
      }
    }
  }
  std::printf("canvas: %" PRIu64 " blocks a line and %" PRIu64 " a pixel at most\n", cost.PerLine,
              cost.PerPixel);
  return sweep;
}

void ExpectSound(const TSweep& sweep) {
  std::printf(
      "%lld views; %lld nodes behind the eye (%lld of them drawn), %lld in its plane, "
      "%lld coordinates clamped, drawn points up to %lld pixels from the centre; %lld "
      "points compared, %lld wrong\n",
      sweep.Views, sweep.Behind, sweep.DrawnBehind, sweep.EyePlane, sweep.Clamped, sweep.Farthest,
      sweep.Checked, sweep.Wrong);
  std::printf("canvas blocks at the default view: %" PRIu64 " (zoom 5), %" PRIu64 " (12), %" PRIu64
              " (30); at most %.3f of that, at angles %d %d %d zoom %d; at most %.3f of the "
              "bound\n",
              sweep.DefaultWork[0], sweep.DefaultWork[1], sweep.DefaultWork[2], sweep.MostOfDefault,
              sweep.MostAngles[0], sweep.MostAngles[1], sweep.MostAngles[2], sweep.MostZoom,
              sweep.MostOfBound);
  EXPECT_EQ(sweep.Wrong, 0);
  EXPECT_GT(sweep.Views, 0);
}

TEST(ExtremeViews, NetAtRest) {
  StartFreshModel();
  ExpectSound(SweepViews());
}

TEST(ExtremeViews, NetDisplacedByTheHeaviestMass) {
  StartFreshModel();
  MassesMoving = true;
  StartRun();
  SpeedPosition = 1000;
  Settings.MassPosition = 140;
  for (int n = 0; n < 500; ++n)
    RunFrame();
  ExpectSound(SweepViews());
}

// A line to the far end of the 32-bit range costs no more than a near one that shows as
// many pixels.
TEST(ExtremeViews, FarLinesCostNoMoreThanNearOnes) {
  const TCanvasCost cost = MeasureCanvas();
  for (const TLine& line : FarLines) {
    SCOPED_TRACE(testing::Message() << "(" << line.X0 << ", " << line.Y0 << ") to (" << line.X1
                                    << ", " << line.Y1 << ")");
    const TLineWork work = DrawAlone(line);
    EXPECT_LE(work.Blocks, cost.PerLine + cost.PerPixel * work.Pixels) << work.Pixels << " pixels";
  }
}

// Single nodes moved into, just before and just behind the eye's plane (at zero rotation
// the rotated net is the net itself, with Z rounded to double), drawn with their lines.
TEST(ExtremeViews, NodesAtTheEye) {
  const struct {
    const char* Name;
    int I, J, Zoom;
    long double Z;
    std::int32_t X, Y;
  } rows[] = {
      {"in the eye's plane", 60, 30, 30, -500, Int32Max, Int32Min + 300},
      {"in the eye's plane at zoom 12", 60, 30, 12, -1250, Int32Max, Int32Min + 300},
      {"centre node in the eye's plane", 46, 46, 30, -500, 400, 300},
      {"on an axis in the eye's plane", 46, 30, 30, -500, 400, Int32Min + 300},
      {"a hair in front of it", 60, 30, 30, -500 + 0x1p-40L, Int32Max, Int32Min + 300},
      {"just in front of it", 60, 30, 30, -499.75L, 672400, -767700},
      {"just behind it", 60, 30, 30, -500.25L, -671600, 768300},
      {"far behind", 60, 30, 30, -1e6L, 400, 300},
      {"far in front", 60, 30, 30, 1e6L, 400, 300},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    StartFreshModel();
    const TCanvasCost cost = MeasureCanvas();
    Settings.AngleXPosition = Settings.AngleYPosition = Settings.AngleZPosition = 0;
    Settings.ZoomPosition = row.Zoom;
    Net(row.I, row.J).Z = row.Z;
    UpdateAngles();
    RotateNet(double(-AngleX), double(AngleY), double(AngleZ));
    const std::uint64_t work = CountedDrawNet();
    const TScreenPoint p = ScreenPoints(row.I, row.J);
    EXPECT_EQ(p.X, row.X);
    EXPECT_EQ(p.Y, row.Y);
    EXPECT_TRUE(p == ExpectedPoint(NetRotated(row.I, row.J), ZoomFactor(row.Zoom)));
    EXPECT_LE(work, cost.Drawing());
    EXPECT_GT(BluePixels(OffscreenBitmap), 20000);
  }
}

}  // namespace
}  // namespace raumwogen
