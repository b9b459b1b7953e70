// The picture drawn larger than 800 × 600: the projection at a scale, lines of more than one
// pixel, the mesh at whole scales against the grid's own geometry, and scale 1 unchanged.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "loop/frame_loop.h"
#include "loop/model_commands.h"
#include "loop/settings.h"
#include "loop/wave_meter.h"
#include "test_support.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"
#include "view/projection.h"

namespace raumwogen {
namespace {

class PictureScaleTest : public ::testing::Test {
 protected:
  void SetUp() override { StartFreshModel(); }
  void TearDown() override { StartFreshModel(); }
};

// The picture's size and its lines' width at a scale.
TEST(PictureScale, SizesAndLineWidths) {
  const struct {
    const char* Name;
    double Factor;
    int Width, Height, Line, CentreX, CentreY;
  } rows[] = {
      {"1:1", 1, 800, 600, 1, 400, 300},
      {"density 2", 2, 1600, 1200, 2, 800, 600},
      {"density 3", 3, 2400, 1800, 3, 1200, 900},
      {"the largest", 8, 6400, 4800, 8, 3200, 2400},
      {"density 1.5", 1.5, 1200, 900, 2, 600, 450},
      {"a half goes to even: 2.5", 2.5, 2000, 1500, 2, 1000, 750},
      {"fitted to 0.85", 0.85, 680, 510, 1, 340, 255},
      {"density 1.25", 1.25, 1000, 750, 1, 500, 375},
      {"1.75", 1.75, 1400, 1050, 2, 700, 525},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(PictureWidth(row.Factor), row.Width);
    EXPECT_EQ(PictureHeight(row.Factor), row.Height);
    EXPECT_EQ(LineWidthOf(row.Factor), row.Line);
    const TPictureScale scale = PictureScaleOf(row.Factor);
    EXPECT_EQ(scale.CentreX, row.CentreX);
    EXPECT_EQ(scale.CentreY, row.CentreY);
  }
}

// Where rotated points land on the larger picture: the view's axis at the scaled centre, the
// rest the scale times as far from it, rounded once, halves to even.
TEST(PictureScale, ProjectionCases) {
  const struct {
    const char* Name;
    double Factor;
    long double X, Y, Z;
    int Zoom;
    std::int32_t ScreenX, ScreenY;
  } rows[] = {
      {"origin at 2", 2, 0, 0, 0, 12, 800, 600},
      {"origin at 8", 8, 0, 0, 0, 30, 3200, 2400},
      {"halves at 1 go to even", 1, 5, 7, 0, 5, 402, 304},
      {"the same point at 2: no half left", 2, 5, 7, 0, 5, 805, 607},
      {"the same point at 3: halves to even", 3, 5, 7, 0, 5, 1208, 910},
      {"the same point at 1.5", 1.5, 5, 7, 0, 5, 604, 455},
      {"negative at 3", 3, -5, -7, 0, 5, 1192, 890},
      {"depth pulls in, at 2", 2, 80, 0, 100, 10, 950, 600},
      {"behind the eye, at 2", 2, 100, 0, -1600, 10, -2200, 600},
      {"a grid node at 4", 4, -280, -280, 0, 10, 480, 80},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TScreenPoint p =
        Project(row.X, row.Y, row.Z, ZoomFactor(row.Zoom), 1500, PictureScaleOf(row.Factor));
    EXPECT_EQ(p.X, row.ScreenX);
    EXPECT_EQ(p.Y, row.ScreenY);
  }
}

// The shortcut through doubles gives the formula's integers at every scale too.
TEST(PictureScale, ShortcutGivesTheFormulasIntegers) {
  std::mt19937_64 random(20261218);
  const auto uniform = [&random](long double low, long double high) {
    return low + (high - low) * (long double)(random() >> 11) * 0x1p-53L;
  };
  const double factors[] = {1, 2, 3, 8, 1.5, 0.85, 1.275, 2.6666666666666665};
  for (const double factor : factors) {
    SCOPED_TRACE(factor);
    const TPictureScale scale = PictureScaleOf(factor);
    for (int n = 0; n < 40000; ++n) {
      const long double x = uniform(-500, 500), y = uniform(-500, 500), z = uniform(-1400, 1400);
      const double zoom = ZoomFactor(5 + n % 26);
      const TScreenPoint shortcut = Project(x, y, z, zoom, 1500, scale);
      const TScreenPoint formula = ProjectByFormula(x, y, z, zoom, 1500, scale);
      ASSERT_EQ(shortcut.X, formula.X) << std::hexfloat << x << " " << z;
      ASSERT_EQ(shortcut.Y, formula.Y) << std::hexfloat << y << " " << z;
    }
  }
}

// A line `width` pixels wide, found pixel by pixel: the 1-pixel line's pixel k steps along
// the major axis lies round(k·minor/major) across (halves away from the start); its stroke
// covers it and the width − 1 pixels after it, downwards on a flat line, to the right on a
// steep one; what lies on the picture is kept.
TPixelSet ReferenceWideLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                            int width, int pictureWidth, int pictureHeight) {
  TPixelSet pixels;
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const std::int64_t adx = std::abs(dx), ady = std::abs(dy);
  const bool flat = adx >= ady;
  const std::int64_t major = flat ? adx : ady, minor = flat ? ady : adx;
  // The stroke lies across the major axis: only the k whose major coordinate is on the
  // picture can give a pixel.
  const std::int64_t start = flat ? x0 : y0;
  const int sign = (flat ? dx : dy) < 0 ? -1 : 1;
  for (std::int64_t m = 0; m < (flat ? pictureWidth : pictureHeight); ++m) {
    const std::int64_t k = (m - start) * sign;
    if (k < 0 || k >= major) continue;
    const std::int64_t across = (2 * k * minor + major) / (2 * major);
    const std::int64_t x = x0 + (flat ? k : across) * (dx < 0 ? -1 : 1);
    const std::int64_t y = y0 + (flat ? across : k) * (dy < 0 ? -1 : 1);
    for (int t = 0; t < width; ++t) {
      const std::int64_t px = flat ? x : x + t, py = flat ? y + t : y;
      if (px >= 0 && px < pictureWidth && py >= 0 && py < pictureHeight) pixels.insert({px, py});
    }
  }
  return pixels;
}

struct TWideLineCase {
  const char* Name;
  int Width;
  std::int32_t X0, Y0, X1, Y1;
};

// Draws the case's line on a white picture of that size: its pixels are the stroke's, and
// what the canvas notes as drawn holds every one of them.
void ExpectWideLine(const TWideLineCase& row, int pictureWidth, int pictureHeight) {
  SCOPED_TRACE(row.Name);
  TBitmap bitmap(pictureWidth, pictureHeight, clWhite);
  bitmap.Canvas.Pen.Color = clBlue;
  bitmap.Canvas.Pen.Width = row.Width;
  bitmap.Canvas.MoveTo(row.X0, row.Y0);
  bitmap.Canvas.LineTo(row.X1, row.Y1);
  const TPixelSet drawnPixels = BluePixelSet(bitmap);
  EXPECT_EQ(drawnPixels, ReferenceWideLine(row.X0, row.Y0, row.X1, row.Y1, row.Width, pictureWidth,
                                           pictureHeight));
  const TRect drawn = bitmap.Canvas.DrawnArea();
  for (const auto& [x, y] : drawnPixels) {
    EXPECT_TRUE(x >= drawn.Left && x < drawn.Right && y >= drawn.Top && y < drawn.Bottom)
        << x << "," << y;
  }
}

TEST(WideLines, EachCaseAgainstTheStrokeOfTheLine) {
  const TWideLineCase rows[] = {
      {"horizontal, 2 wide", 2, 10, 10, 30, 10},
      {"horizontal leftwards, 3 wide", 3, 30, 12, 5, 12},
      {"vertical, 2 wide", 2, 7, 3, 7, 40},
      {"vertical upwards, 4 wide", 4, 9, 40, 9, 2},
      {"diagonal, 2 wide", 2, 0, 0, 30, 30},
      {"flat, first octant", 3, 2, 5, 47, 19},
      {"flat, down and left", 3, 47, 5, 2, 19},
      {"steep, up and right", 2, 4, 50, 17, 1},
      {"steep, up and left", 5, 40, 50, 27, 1},
      {"flat, 8 wide: the widest scale's", 8, 3, 4, 60, 30},
      {"steep, 7 wide", 7, 50, 2, 40, 58},
      {"steep, 6 wide, up and left", 6, 50, 55, 30, 3},
      {"flat, 9 wide: wider than any scale draws", 9, 1, 1, 62, 20},
      {"steep, 12 wide, down and right", 12, 2, 3, 30, 57},
      {"one step", 2, 20, 20, 21, 20},
      {"a single point draws nothing", 3, 20, 20, 20, 20},
      {"cut at the top: the stroke reaches in", 3, 5, -2, 40, -1},
      {"cut at the left: the stroke reaches in", 3, -2, 5, -1, 40},
      {"cut at the bottom", 4, 3, 58, 50, 61},
      {"cut at the right", 4, 60, 3, 66, 50},
      {"through the whole picture", 2, -100, -30, 200, 90},
      {"far end points", 3, -2000000000, 30, 2000000000, 31},
      {"wholly outside", 3, 70, 5, 90, 50},
  };
  for (const auto& row : rows)
    ExpectWideLine(row, 64, 60);
}

// Lines on a picture wider than the longest line drawn in fixed point: one just within that
// length, one beyond it, each of them at two widths.
TEST(WideLines, LongLinesOnAWidePicture) {
  const TWideLineCase rows[] = {
      {"4096 steps, 2 wide", 2, 2, 3, 4098, 9},
      {"4096 steps leftwards, 5 wide", 5, 4200, 1, 104, 8},
      {"4290 steps, 2 wide", 2, 2, 3, 4292, 9},
      {"4290 steps leftwards, 5 wide", 5, 4295, 9, 5, 2},
  };
  for (const auto& row : rows)
    ExpectWideLine(row, 4300, 16);
}

// The flat grid of the design (zero rotation, zoom 10, the net at rest: lines at y = 20, 28,
// …, 580 from x = 120 to 680 and, with the cross grid, at x = 120, …, 680 from y = 20 to
// 580, each leaving out its end point) at S times the size: each of its pixels an S × S block.
TPixelSet FlatGridAt(int scale, bool cross) {
  TPixelSet pixels;
  const auto block = [&pixels, scale](int x, int y) {
    for (int dy = 0; dy < scale; ++dy)
      for (int dx = 0; dx < scale; ++dx)
        pixels.insert({scale * x + dx, scale * y + dy});
  };
  for (int y = 20; y <= 580; y += 8)
    for (int x = 120; x < 680; ++x)
      block(x, y);
  if (cross) {
    for (int x = 120; x <= 680; x += 8)
      for (int y = 20; y < 580; ++y)
        block(x, y);
  }
  return pixels;
}

TEST_F(PictureScaleTest, FlatGridAtWholeScalesIsTheGridsBlocks) {
  Settings.AngleXPosition = Settings.AngleYPosition = Settings.AngleZPosition = 0;
  Settings.ZoomPosition = 10;
  for (const int scale : {1, 2, 3, 4}) {
    for (const bool cross : {false, true}) {
      SCOPED_TRACE(std::to_string(scale) + (cross ? ", cross grid" : ", lines only"));
      Settings.CrossGrid = cross;
      SetPictureScale(scale);
      RotateAndDraw();
      ASSERT_EQ(OffscreenBitmap.Width(), 800 * scale);
      ASSERT_EQ(OffscreenBitmap.Height(), 600 * scale);
      EXPECT_EQ(BluePixelSet(OffscreenBitmap), FlatGridAt(scale, cross));
      EXPECT_EQ(OffscreenBitmap.PixelColor(0, 0), clWhite);
    }
  }
}

// Between whole scales the lines stay whole pixels of one blue on white, as wide as the
// nearest whole number, and the grid's lines fall where the scale puts them.
TEST_F(PictureScaleTest, FlatGridBetweenWholeScales) {
  Settings.AngleXPosition = Settings.AngleYPosition = Settings.AngleZPosition = 0;
  Settings.ZoomPosition = 10;
  Settings.CrossGrid = false;
  const struct {
    const char* Name;
    double Factor;
    int FirstRow, LastRow, Width;  // the first and the last grid line's top row, lines' width
  } rows[] = {
      {"1.5", 1.5, 30, 870, 2},
      {"0.85", 0.85, 17, 493, 1},
      {"1.25", 1.25, 25, 725, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    SetPictureScale(row.Factor);
    RotateAndDraw();
    const TBitmap& picture = OffscreenBitmap;
    int other = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        other += picture.PixelColor(x, y) != clBlue && picture.PixelColor(x, y) != clWhite;
    EXPECT_EQ(other, 0);
    const int x = picture.Width() / 2;
    EXPECT_EQ(picture.PixelColor(x, row.FirstRow - 1), clWhite);
    for (int t = 0; t < row.Width; ++t) {
      EXPECT_EQ(picture.PixelColor(x, row.FirstRow + t), clBlue);
      EXPECT_EQ(picture.PixelColor(x, row.LastRow + t), clBlue);
    }
    EXPECT_EQ(picture.PixelColor(x, row.FirstRow + row.Width), clWhite);
    EXPECT_EQ(picture.PixelColor(x, row.LastRow + row.Width), clWhite);
  }
}

// The marker's ring scales with the picture: 11 pixels across at 1:1, 11·S at S (and the
// stroke's S − 1 beyond on the right and below), around the node's point.
TEST_F(PictureScaleTest, MarkerRingScalesWithThePicture) {
  Settings.AngleXPosition = Settings.AngleYPosition = Settings.AngleZPosition = 0;
  Settings.ZoomPosition = 10;
  MarkedNode = {46, 46};
  for (const int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    SetPictureScale(scale);
    RotateAndDraw();
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int y = 0; y < OffscreenBitmap.Height(); ++y) {
      for (int x = 0; x < OffscreenBitmap.Width(); ++x) {
        if (OffscreenBitmap.PixelColor(x, y) != clRed) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(left, 400 * scale - 5 * scale);
    EXPECT_EQ(top, 300 * scale - 5 * scale);
    EXPECT_EQ(right, 400 * scale + 5 * scale + scale - 1);
    EXPECT_EQ(bottom, 300 * scale + 5 * scale + scale - 1);
  }
}

// A click in the window's picture pixels finds the same node whatever the picture's scale.
TEST_F(PictureScaleTest, NearestNodeInTheWindowsPixels) {
  Settings.AngleXPosition = Settings.AngleYPosition = Settings.AngleZPosition = 0;
  Settings.ZoomPosition = 10;
  const struct {
    const char* Name;
    int X, Y;
    bool Found;
    int I, J;
  } rows[] = {
      {"the centre", 400, 300, true, 46, 46},  {"beside a node", 419, 303, true, 48, 46},
      {"a corner", 121, 579, true, 11, 81},    {"12 pixels off", 108, 20, true, 11, 11},
      {"13 pixels off", 107, 20, false, 0, 0},
  };
  for (const double scale : {1.0, 2.0, 3.0, 1.5}) {
    SetPictureScale(scale);
    RotateAndDraw();
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.Name) + " at " + std::to_string(scale));
      int I = 0, J = 0;
      EXPECT_EQ(NearestNode(row.X, row.Y, I, J), row.Found);
      EXPECT_EQ(I, row.I);
      EXPECT_EQ(J, row.J);
    }
  }
}

// Back at scale 1 every bit is as if it had never been left: the picture and the points.
TEST_F(PictureScaleTest, BackAtOneEverythingAsBefore) {
  for (int frame = 0; frame < 40; ++frame)
    RunFrame();
  const std::uint64_t before = StateHash();
  ChangePictureScale(3);
  EXPECT_EQ(OffscreenBitmap.Width(), 2400);
  EXPECT_NE(StateHash(), before);
  ChangePictureScale(1);
  EXPECT_EQ(OffscreenBitmap.Width(), 800);
  EXPECT_EQ(StateHash(), before);
}

// A change of scale draws the present rotation again at once; the same scale draws nothing;
// scales beyond the range are held to it.
TEST_F(PictureScaleTest, ChangeDrawsOnlyWhenTheScaleChanges) {
  RotateAndDraw();
  const TCanvasMark mark = OffscreenBitmap.Canvas.Mark();
  ChangePictureScale(1);
  EXPECT_EQ(OffscreenBitmap.Canvas.Mark().Draws, mark.Draws);
  ChangePictureScale(2);
  EXPECT_EQ(OffscreenBitmap.Width(), 1600);
  EXPECT_GT(BluePixels(OffscreenBitmap), 0);
  ChangePictureScale(100);
  EXPECT_EQ(PictureScale.Factor, MaxPictureScale);
  EXPECT_EQ(OffscreenBitmap.Width(), 6400);
  ChangePictureScale(0);
  EXPECT_EQ(PictureScale.Factor, MinPictureScale);
  EXPECT_EQ(OffscreenBitmap.Width(), 200);
}

}  // namespace
}  // namespace raumwogen
