/*
 * Draws one-pixel lines straight into a bitmap's pixel memory and runs the visible net through
 * them. ReferenceMesh walks ScreenPoints as polylines, one MoveTo and then a chain of LineTo
 * calls, and adds up the counts they return. LineTo starts from the pen position left by the call
 * before; it steps directly if both ends lie on the bitmap, and otherwise takes the visible part
 * from ClipLine.
 */
#include "reference_line.h"

#include <algorithm>
#include <cstdlib>

#include "sim/time_step.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

namespace {
__extension__ typedef __int128 TWide;

bool FitsIn64(TWide value) {
  return value == TWide(std::int64_t(value));
}

}  // namespace

TReferenceLines::TReferenceLines(TBitmap& bitmap)
    : Pixels(bitmap.Pixels()), Width(bitmap.Width()), Height(bitmap.Height()) {}

void TReferenceLines::MarkRows(std::int64_t first, std::int64_t last) {
  DirtyTop = int(std::min<std::int64_t>(DirtyTop, std::max<std::int64_t>(first, 0)));
  // The bottom is exclusive, hence last + 1, capped at Height for lines that run below the bitmap.
  DirtyBottom = int(std::max<std::int64_t>(DirtyBottom, std::min<std::int64_t>(last + 1, Height)));
}

void TReferenceLines::MoveTo(std::int32_t x, std::int32_t y) {
  PenX = x;
  PenY = y;
}

std::int64_t TReferenceLines::LineTo(std::int32_t x, std::int32_t y) {
  const std::int64_t x0 = PenX, y0 = PenY;
  // The pen moves before any early return, so a skipped segment still hands its end point to the
  // next one.
  PenX = x;
  PenY = y;
  const int width = Width, height = Height;
  const std::int64_t adx = std::llabs(x - x0), ady = std::llabs(y - y0);
  if (width == 0 || height == 0 || (adx == 0 && ady == 0)) return 0;

  if ((x0 < 0 && x < 0) || (x0 >= width && x >= width) || (y0 < 0 && y < 0) ||
      (y0 >= height && y >= height)) {
    return 0;
  }
  MarkRows(std::min(y0, std::int64_t(y)), std::max(y0, std::int64_t(y)));
  const bool xMajor = adx >= ady;
  TPixel* const pixels = Pixels;
  const TPixel ink = PixelOf(Pen.Color);
  if (x0 >= 0 && x0 < width && y0 >= 0 && y0 < height && x >= 0 && x < width && y >= 0 &&
      y < height) {
    const int major = int(xMajor ? adx : ady), twiceMinor = 2 * int(xMajor ? ady : adx);
    const int stepX = x >= x0 ? 1 : -1, stepY = y >= y0 ? width : -width;
    const std::ptrdiff_t majorStride = xMajor ? stepX : stepY;
    const std::ptrdiff_t minorStride = xMajor ? stepY : stepX;
    TPixel* pixel = pixels + y0 * width + x0;
    // Starting at half of 2 * major rounds to the nearest minor position. From (0,0) to (4,1) the
    // remainder runs 4, 6, 0, 2 and sets (0,0), (1,0), (2,1), (3,1). As minor <= major, one
    // subtraction a step is enough.
    int remainder = major;
    for (int count = major; count > 0; --count) {
      *pixel = ink;
      remainder += twiceMinor;
      if (remainder >= 2 * major) {
        remainder -= 2 * major;
        pixel += minorStride;
      }
      pixel += majorStride;
    }
    return major;
  }

  // The range of k on the picture comes from the canvas's own clipping, which is the
  // same arithmetic as it was.
  const TLineRun run = ClipLine(x0, y0, x, y, width, height);
  if (run.First > run.Last) return 0;
  const std::int64_t twiceMajor = 2 * run.Major, twiceMinor = 2 * run.Minor;
  // The state the loop above would have after First steps: q minor steps taken, and the remainder.
  // With Major 4, Minor 1 and First 3, 10 / 8 gives q = 1, remainder 2. Differences of 32-bit
  // coordinates can push the product past 64 bits, hence the wide type.
  const TWide numerator = 2 * TWide(run.First) * run.Minor + run.Major;
  std::int64_t q, remainder;
  if (FitsIn64(numerator)) {
    q = std::int64_t(numerator) / twiceMajor;
    remainder = std::int64_t(numerator) % twiceMajor;
  } else {
    q = std::int64_t(numerator / twiceMajor);
    remainder = std::int64_t(numerator % twiceMajor);
  }
  const std::int64_t m = run.MajorStart + run.MajorSign * run.First;
  const std::int64_t n = run.MinorStart + run.MinorSign * q;

  const std::ptrdiff_t majorStride = xMajor ? run.MajorSign : std::ptrdiff_t(run.MajorSign) * width;
  const std::ptrdiff_t minorStride = xMajor ? std::ptrdiff_t(run.MinorSign) * width : run.MinorSign;
  std::ptrdiff_t at = xMajor ? n * width + m : m * width + n;
  const std::int64_t pixelCount = run.Last - run.First + 1;
  for (std::int64_t count = pixelCount; count > 0; --count) {
    pixels[at] = ink;
    remainder += twiceMinor;
    if (remainder >= twiceMajor) {
      remainder -= twiceMajor;
      at += minorStride;
    }
    at += majorStride;
  }
  return pixelCount;
}

std::int64_t ReferenceMesh(TReferenceLines& lines, bool crossGrid) {
  std::int64_t pixels = 0;
  // Rows of fixed J first, then with the cross grid the columns of fixed I.
  const int polylines = (VisibleLast - VisibleFirst + 1) * (crossGrid ? 2 : 1);
  for (int p = 0; p < polylines; ++p) {
    const bool alongI = p <= VisibleLast - VisibleFirst;
    const int fixed = VisibleFirst + (alongI ? p : p - (VisibleLast - VisibleFirst + 1));
    const TScreenPoint& first =
        alongI ? ScreenPoints(VisibleFirst, fixed) : ScreenPoints(fixed, VisibleFirst);
    lines.MoveTo(first.X, first.Y);
    for (int n = VisibleFirst + 1; n <= VisibleLast; ++n) {
      const TScreenPoint& next = alongI ? ScreenPoints(n, fixed) : ScreenPoints(fixed, n);
      pixels += lines.LineTo(next.X, next.Y);
    }
  }
  // Counts writes, not distinct pixels: where lines cross, a pixel counts once for each.
  return pixels;
}

}  // namespace raumwogen
