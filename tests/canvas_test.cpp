// The canvas: whole-picture copies and lines, with and without clipping.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "test_support.h"
#include "view/bitmap.h"

namespace raumwogen {
namespace {

__extension__ typedef __int128 TWide;

// The pixels of the line from (x0, y0) towards (x1, y1) that lie in a width × height
// picture, each found on its own: k steps along the major axis and, across it, the
// nearest whole number to k·minor/major, halves away from the start. The end point is
// left out.
TPixelSet ReferenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                        int width, int height) {
  TPixelSet pixels;
  const std::int64_t dx = x1 - x0, dy = y1 - y0;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const std::int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t start = xMajor ? x0 : y0, across = xMajor ? y0 : x0;
  // Only the k whose major coordinate is on the picture can give a pixel.
  for (std::int64_t m = 0; m < (xMajor ? width : height); ++m) {
    const std::int64_t k = (m - start) * majorSign;
    if (k < 0 || k >= major) continue;
    const std::int64_t n =
        across + minorSign * std::int64_t((2 * TWide(k) * minor + major) / (2 * TWide(major)));
    const std::int64_t x = xMajor ? m : n, y = xMajor ? n : m;
    if (x >= 0 && x < width && y >= 0 && y < height) pixels.insert({x, y});
  }
  return pixels;
}

TPixelSet Drawn(int width, int height, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                std::int32_t y1) {
  TBitmap bitmap(width, height, clWhite);
  bitmap.Canvas.Pen.Color = clBlue;
  bitmap.Canvas.MoveTo(x0, y0);
  bitmap.Canvas.LineTo(x1, y1);
  return BluePixelSet(bitmap);
}

const TBitmap& WhiteLarge() {
  static const TBitmap white(4096, 4096, clWhite);
  return white;
}

TEST(Canvas, ShortLines) {
  const struct {
    const char* Name;
    std::int32_t X0, Y0, X1, Y1;
    TPixelSet Pixels;
  } rows[] = {
      {"horizontal", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"horizontal leftwards", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {"vertical", 4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
      {"vertical upwards", 4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
      {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {"anti-diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}}},
      {"shallow, halves away from the start", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {"shallow backwards", 4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
      {"steep", 1, 0, 2, 4, {{1, 0}, {1, 1}, {2, 2}, {2, 3}}},
      {"steep upwards left", 2, 4, 1, 0, {{2, 4}, {2, 3}, {1, 2}, {1, 1}}},
      {"one step", 5, 5, 6, 5, {{5, 5}}},
      {"zero length draws nothing", 5, 5, 5, 5, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Drawn(10, 8, row.X0, row.Y0, row.X1, row.Y1), row.Pixels);
    EXPECT_EQ(ReferenceLine(row.X0, row.Y0, row.X1, row.Y1, 10, 8), row.Pixels);
  }
}

TEST(Canvas, PolylineLeavesOutOnlyItsLastPoint) {
  TBitmap bitmap(10, 10, clWhite);
  bitmap.Canvas.Pen.Color = clBlue;
  bitmap.Canvas.MoveTo(1, 1);
  EXPECT_TRUE(BluePixelSet(bitmap).empty());
  bitmap.Canvas.LineTo(4, 1);
  bitmap.Canvas.LineTo(4, 4);
  const TPixelSet expected = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}};
  EXPECT_EQ(BluePixelSet(bitmap), expected);
}

// Clipped lines cover exactly the pixels of the unclipped line that lie on the picture.
TEST(Canvas, ClippingKeepsTheUnclippedPixels) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> coordinate(-120, 170);
  for (int n = 0; n < 4000; ++n) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    ASSERT_EQ(Drawn(53, 37, x0, y0, x1, y1), ReferenceLine(x0, y0, x1, y1, 53, 37))
        << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ")";
  }
}

TEST(Canvas, FarEndPoints) {
  const struct {
    const char* Name;
    std::int32_t X0, Y0, X1, Y1;
  } rows[] = {
      {"corner to corner of the 32-bit range", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
      {"back again", INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
      {"steep through the picture", 300, INT32_MIN, 500, INT32_MAX},
      {"shallow through the picture", INT32_MIN, 200, INT32_MAX, 400},
      {"from inside to far away", 400, 300, INT32_MIN, 2000000000},
      {"from far away to inside", -2000000000, 1234567890, 400, 300},
      {"passing beside the picture", INT32_MIN, 0, 0, INT32_MIN},
      {"far horizontal", INT32_MAX, 599, INT32_MIN, 599},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TPixelSet expected = ReferenceLine(row.X0, row.Y0, row.X1, row.Y1, 800, 600);
    EXPECT_EQ(Drawn(800, 600, row.X0, row.Y0, row.X1, row.Y1), expected);
  }
  EXPECT_FALSE(ReferenceLine(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 800, 600).empty());
}

// Lines wholly on a large picture, up to the longest the fixed-point loop takes, with
// slopes where its rounding is closest to the edge: each pixel where the reference puts it.
TEST(Canvas, LongLinesOnALargePicture) {
  static TBitmap bitmap(4096, 4096, clWhite);
  bitmap.Canvas.Pen.Color = clBlue;
  const struct {
    const char* Name;
    std::int32_t X0, Y0, X1, Y1;
  } rows[] = {
      {"diagonal, corner to corner", 0, 0, 4095, 4095},
      {"one short of the diagonal", 0, 0, 4095, 4094},
      {"steep, one short of the diagonal", 4095, 4095, 1, 0},
      {"half the slope", 0, 4095, 4095, 2047},
      {"just over half", 4095, 0, 0, 2048},
      {"a third, upwards", 10, 4000, 4094, 2639},
      {"shallowest", 0, 17, 4095, 18},
      {"steep to the left", 4000, 3, 3999, 4095},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    bitmap.Canvas.Draw(0, 0, WhiteLarge());
    bitmap.Canvas.MoveTo(row.X0, row.Y0);
    bitmap.Canvas.LineTo(row.X1, row.Y1);
    const TPixelSet expected = ReferenceLine(row.X0, row.Y0, row.X1, row.Y1, 4096, 4096);
    TPixelSet drawn;
    for (int y = std::min(row.Y0, row.Y1); y <= std::max(row.Y0, row.Y1); ++y) {
      for (int x = std::min(row.X0, row.X1); x <= std::max(row.X0, row.X1); ++x) {
        if (bitmap.PixelColor(x, y) == clBlue) drawn.insert({x, y});
      }
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(BluePixels(bitmap), int(expected.size()));
  }
}

// What the canvas reports drawn and changed, as the window uses it to show only what
// differs from the frame it showed last.
TEST(Canvas, DrawnAndChangedAreas) {
  TBitmap background(40, 30, clWhite);
  TBitmap target(40, 30, clWhite);
  TCanvas& canvas = target.Canvas;
  const TRect whole{0, 0, 40, 30};
  const auto same = [](const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
  };
  canvas.Draw(0, 0, background);
  EXPECT_TRUE(canvas.DrawnArea().IsEmpty());
  TCanvasMark mark = canvas.Mark();
  EXPECT_TRUE(canvas.ChangedSince(mark).IsEmpty());

  canvas.MoveTo(3, 20);
  canvas.LineTo(12, 25);
  EXPECT_TRUE(same(canvas.DrawnArea(), {3, 20, 13, 26}));  // the end point may count
  EXPECT_TRUE(same(canvas.ChangedSince(mark), {3, 20, 13, 26}));
  canvas.MoveTo(-50, 2);  // clipped: only the part on the picture counts
  canvas.LineTo(5, 2);
  EXPECT_TRUE(same(canvas.DrawnArea(), {0, 2, 13, 26}));
  mark = canvas.Mark();
  canvas.MoveTo(30, 5);
  canvas.LineTo(35, 8);
  EXPECT_TRUE(same(canvas.ChangedSince(mark), {0, 2, 36, 26}));

  // A frame: the background restored, new lines. Changed since the last frame shown are
  // the old lines and the new ones.
  mark = canvas.Mark();
  canvas.Draw(0, 0, background);
  EXPECT_TRUE(canvas.DrawnArea().IsEmpty());
  EXPECT_TRUE(same(canvas.ChangedSince(mark), {0, 2, 36, 26}));
  canvas.MoveTo(20, 28);
  canvas.LineTo(24, 28);
  EXPECT_TRUE(same(canvas.ChangedSince(mark), {0, 2, 36, 29}));

  const struct {
    const char* Name;
    void (*Change)(TBitmap& target, const TBitmap& background);
  } wholeChanges[] = {
      {"two frames",
       [](TBitmap& t, const TBitmap& b) {
         t.Canvas.Draw(0, 0, b);
         t.Canvas.Draw(0, 0, b);
       }},
      {"a write from outside", [](TBitmap& t, const TBitmap&) { t.ScanLine(1)[1] = 0; }},
      {"another picture",
       [](TBitmap& t, const TBitmap&) {
         static const TBitmap other(40, 30, clBlack);
         t.Canvas.Draw(0, 0, other);
       }},
  };
  for (const auto& change : wholeChanges) {
    SCOPED_TRACE(change.Name);
    mark = canvas.Mark();
    change.Change(target, background);
    EXPECT_TRUE(same(canvas.ChangedSince(mark), whole));
  }
  mark = canvas.Mark();
  canvas.Draw(5, 6, background);  // partly off the canvas
  EXPECT_TRUE(same(canvas.ChangedSince(mark), {5, 6, 40, 30}));
}

// What a paint box copies: everything the first time and after another bitmap or size,
// then only what the canvas changed since the copy before.
TEST(Canvas, FrameChangesForTheScreen) {
  TBitmap background(40, 30, clWhite);
  TBitmap target(40, 30, clWhite);
  TBitmap other(40, 30, clWhite);
  const auto same = [](const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
  };
  const auto frame = [&](TBitmap& bitmap, std::int32_t y) {
    bitmap.Canvas.Draw(0, 0, background);
    bitmap.Canvas.MoveTo(2, y);
    bitmap.Canvas.LineTo(9, y);
  };
  TFrameChanges changes;
  frame(target, 4);
  EXPECT_TRUE(same(changes.Take(target), {0, 0, 40, 30}));
  frame(target, 10);  // the old line cleared, the new one drawn
  EXPECT_TRUE(same(changes.Take(target), {2, 4, 10, 11}));
  frame(other, 10);
  EXPECT_TRUE(same(changes.Take(other), {0, 0, 40, 30}));
  frame(other, 12);
  EXPECT_TRUE(same(changes.Take(other), {2, 10, 10, 13}));
  other.SetHeight(20);
  frame(other, 12);
  EXPECT_TRUE(same(changes.Take(other), {0, 0, 40, 20}));
}

// A screen that gets only the rectangles a paint box is told of, frame after frame: after
// each it must show the frame exactly. Each scenario draws a few frames, each a change of
// the picture followed by lines of a pen of some width.
TEST(Canvas, ChangedAreasBringTheScreenUpToDate) {
  struct TLine {
    int Width;
    std::int32_t X0, Y0, X1, Y1;
  };
  struct TFrame {
    int Change;  // 0: the background restored, 1: a picture of another colour, 2: a write
    std::vector<TLine> Lines;
  };
  const struct {
    const char* Name;
    int Most;
    std::vector<TFrame> Frames;
  } rows[] = {
      {"lines far apart, then elsewhere",
       32,
       {{0, {{1, 0, 10, 199, 12}, {1, 5, 380, 190, 385}}},
        {0, {{2, 30, 150, 170, 160}}},
        {0, {}},
        {0, {{3, 100, 0, 101, 399}}}}},
      {"a mesh of diagonals, wide",
       32,
       {{0, {{2, 0, 0, 199, 399}, {2, 199, 0, 0, 399}, {1, -50, 200, 250, 210}}},
        {0, {{2, 3, 5, 190, 390}, {2, 190, 8, 7, 392}, {4, 10, 100, 180, 300}}}}},
      {"lines cut at the edges",
       32,
       {{0, {{3, -40, -20, 260, 60}, {2, 150, 350, 400, 420}}},
        {0, {{1, -2000000000, 399, 2000000000, 398}}},
        {0, {{5, 199, -5, 190, 500}}}}},
      {"at most one rectangle",
       1,
       {{0, {{1, 0, 10, 199, 12}, {1, 5, 380, 190, 385}}}, {0, {{2, 30, 150, 170, 160}}}}},
      {"at most two rectangles",
       2,
       {{0, {{1, 0, 10, 199, 12}, {1, 5, 200, 190, 205}, {1, 9, 380, 190, 385}}},
        {0, {{2, 30, 150, 170, 160}, {1, 0, 390, 10, 399}}}}},
      {"another picture and a write between",
       32,
       {{0, {{1, 0, 10, 199, 12}}},
        {1, {{2, 30, 150, 170, 160}}},
        {0, {{1, 5, 380, 190, 385}}},
        {2, {{1, 5, 80, 190, 85}}},
        {0, {}}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const TBitmap background(200, 400, clWhite);
    const TBitmap green(200, 400, 0x00FF00);
    TBitmap frame(200, 400, clWhite);
    TBitmap screen(200, 400, clBlack);
    TFrameChanges changes;
    std::vector<TRect> areas(std::size_t(row.Most));
    int shown = 0;
    for (const TFrame& step : row.Frames) {
      SCOPED_TRACE(shown);
      if (step.Change == 1) frame.Canvas.Draw(0, 0, green);
      frame.Canvas.Draw(0, 0, background);
      if (step.Change == 2) frame.ScanLine(300)[7] = PixelOf(clRed);
      frame.Canvas.Pen.Color = clBlue;
      for (const TLine& line : step.Lines) {
        frame.Canvas.Pen.Width = line.Width;
        frame.Canvas.MoveTo(line.X0, line.Y0);
        frame.Canvas.LineTo(line.X1, line.Y1);
      }
      const int count = changes.Take(frame, areas.data(), row.Most);
      ASSERT_GE(count, 0);
      ASSERT_LE(count, row.Most);
      for (int k = 0; k < count; ++k) {
        const TRect& area = areas[std::size_t(k)];
        ASSERT_TRUE(area.Left >= 0 && area.Top >= 0 && area.Right <= 200 && area.Bottom <= 400);
        for (int y = area.Top; y < area.Bottom; ++y) {
          std::memcpy(screen.ScanLine(y) + area.Left, std::as_const(frame).ScanLine(y) + area.Left,
                      sizeof(TPixel) * std::size_t(area.Right - area.Left));
        }
        // One above the other, in order, so that none is sent twice.
        if (k > 0) {
          EXPECT_LE(areas[std::size_t(k - 1)].Bottom, area.Top);
        }
      }
      EXPECT_EQ(std::memcmp(std::as_const(screen).Pixels(), std::as_const(frame).Pixels(),
                            sizeof(TPixel) * 200 * 400),
                0);
      ++shown;
    }
  }
}

// Two lines far apart: two rectangles, each about its line's rows, and the rows between
// them not sent; the old lines' rows come back the frame after.
TEST(Canvas, ChangedAreasFollowTheRowsDrawnOn) {
  const TBitmap background(200, 400, clWhite);
  TBitmap frame(200, 400, clWhite);
  TFrameChanges changes;
  TRect areas[8];
  const auto draw = [&](std::int32_t y0, std::int32_t y1) {
    frame.Canvas.Draw(0, 0, background);
    frame.Canvas.MoveTo(0, y0);
    frame.Canvas.LineTo(199, y0);
    frame.Canvas.MoveTo(0, y1);
    frame.Canvas.LineTo(199, y1);
  };
  draw(20, 350);
  ASSERT_EQ(changes.Take(frame, areas, 8), 1);  // the first time: the whole picture
  draw(21, 351);
  ASSERT_EQ(changes.Take(frame, areas, 8), 2);
  EXPECT_TRUE(areas[0].Top <= 20 && areas[0].Bottom >= 22 && areas[0].Bottom <= 40);
  EXPECT_TRUE(areas[1].Top <= 350 && areas[1].Top >= 330 && areas[1].Bottom >= 352);
  EXPECT_TRUE(areas[0].Left == 0 && areas[0].Right >= 199 && areas[1].Left == 0 &&
              areas[1].Right >= 199);
  draw(200, 210);
  ASSERT_EQ(changes.Take(frame, areas, 8), 3);  // the old lines' rows and the new ones
  EXPECT_TRUE(areas[0].Top <= 21 && areas[0].Bottom <= 40);
  EXPECT_TRUE(areas[1].Top <= 200 && areas[1].Top >= 180 && areas[1].Bottom >= 211 &&
              areas[1].Bottom <= 230);
  EXPECT_TRUE(areas[2].Top <= 351 && areas[2].Top >= 330 && areas[2].Bottom >= 352);
}

TEST(Canvas, DrawCopiesAndCutsOffAtTheEdges) {
  TBitmap target(20, 10, clWhite);
  const TBitmap red(4, 3, 0x0000FF);
  target.Canvas.Draw(-2, -1, red);
  target.Canvas.Draw(18, 8, red);
  target.Canvas.Draw(30, 0, red);
  target.Canvas.Draw(5, 4, red);
  int redPixels = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside =
          (x < 2 && y < 2) || (x >= 18 && y >= 8) || (x >= 5 && x < 9 && y >= 4 && y < 7);
      EXPECT_EQ(target.PixelColor(x, y), inside ? 0x0000FFu : clWhite) << x << "," << y;
      redPixels += inside;
    }
  }
  EXPECT_EQ(redPixels, 4 + 4 + 12);
  const TBitmap white(20, 10, clWhite);
  target.Canvas.Draw(0, 0, white);
  EXPECT_EQ(BluePixels(target), 0);
  EXPECT_EQ(target.PixelColor(6, 5), clWhite);
}

// Drawing the background again restores only the rows drawn on since, unless either
// picture was written to from outside the canvas; the result is always the background.
TEST(Canvas, RedrawingTheBackgroundRestoresEverything) {
  TBitmap background(40, 30, clWhite);
  TBitmap target(40, 30, clBlack);
  TCanvas& canvas = target.Canvas;
  const auto isBackground = [&] {
    return std::memcmp(std::as_const(target).Pixels(), std::as_const(background).Pixels(),
                       sizeof(TPixel) * 40 * 30) == 0;
  };
  canvas.Draw(0, 0, background);
  EXPECT_TRUE(isBackground());
  canvas.Pen.Color = clBlue;
  canvas.MoveTo(-100, 5);
  canvas.LineTo(100, 12);
  canvas.LineTo(20, 29);
  canvas.Draw(0, 0, background);
  EXPECT_TRUE(isBackground());

  background.ScanLine(2)[3] = PixelOf(clBlue);  // the background itself changed
  canvas.Draw(0, 0, background);
  EXPECT_TRUE(isBackground());

  target.ScanLine(20)[7] = PixelOf(clBlack);  // someone wrote on the picture
  canvas.Draw(0, 0, background);
  EXPECT_TRUE(isBackground());

  const TBitmap other(40, 30, 0x00FF00);
  canvas.Draw(0, 0, other);
  canvas.Draw(0, 0, background);
  EXPECT_TRUE(isBackground());
  canvas.Draw(5, 5, other);
  canvas.Draw(0, 0, background);
  EXPECT_TRUE(isBackground());
}

TEST(Canvas, ColoursAreStoredExactly) {
  EXPECT_EQ(PixelOf(clBlue), 0xFF0000FFu);
  EXPECT_EQ(PixelOf(clWhite), 0xFFFFFFFFu);
  EXPECT_EQ(ColorOf(PixelOf(0x123456)), 0x123456u);
}

}  // namespace
}  // namespace raumwogen
