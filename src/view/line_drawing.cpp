// The canvas's lines: the pixels of each line found in fixed point, and lines that leave
// the picture clipped to it before they are drawn.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "view/bitmap.h"

namespace raumwogen {

namespace {
constexpr int FixedMajorLimit = TCanvas::FixedMajorLimit;
__extension__ typedef __int128 TWide;

bool FitsIn64(TWide value) {
  return value == TWide(std::int64_t(value));
}

// Smallest integer not below a / b, for b > 0; in 64 bits where the values allow, since
// 128-bit division is a slow library call.
TWide CeilDiv(TWide a, TWide b) {
  if (FitsIn64(a) && FitsIn64(b)) {
    const std::int64_t a64 = std::int64_t(a), b64 = std::int64_t(b);
    return a64 / b64 + (a64 % b64 > 0);
  }
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Pixel k of a line lies q(k) = floor(n / (2·major)) across from its start, where
// n = 2·k·minor + major. With r = ceil(2^40 / (2·major)), q(k) = (n·r) >> 40 exactly as
// long as n·(2·major·r − 2^40) < 2^40; since n < 2·major² and the bracket is below
// 2·major, that holds up to major = 4096. So a line that long or shorter keeps q in
// fixed point, adding 2·minor·r per pixel, and needs no test inside its loop.
constexpr int FixedShift = 40;
constexpr std::uint64_t FixedFraction = (std::uint64_t(1) << FixedShift) - 1;

struct TReciprocals {
  std::uint64_t Of[FixedMajorLimit + 1] = {};
  constexpr TReciprocals() {
    for (int major = 1; major <= FixedMajorLimit; ++major) {
      Of[major] = ((std::uint64_t(1) << (FixedShift - 1)) + major - 1) / major;
    }
  }
};
constexpr TReciprocals Reciprocals;

// Sets `count` pixels from index `at` on, each `majorStride` after the one before and
// `minorStride` further for every whole number the fixed-point `across` has passed.
inline void FixedRun(TPixel* pixels, std::ptrdiff_t at, std::int64_t count,
                     std::ptrdiff_t majorStride, std::ptrdiff_t minorStride, std::uint64_t across,
                     std::uint64_t slope, TPixel ink) {
  for (; count > 0; --count) {
    pixels[at + std::ptrdiff_t(across >> FixedShift) * minorStride] = ink;
    across += slope;
    at += majorStride;
  }
}

// The same run with each pixel's stroke: `Width` pixels, `strokeStride` apart.
template <int Width>
inline void FixedStrokeRun(TPixel* pixels, std::ptrdiff_t at, std::int64_t count,
                           std::ptrdiff_t majorStride, std::ptrdiff_t minorStride,
                           std::ptrdiff_t strokeStride, std::uint64_t across, std::uint64_t slope,
                           TPixel ink) {
  for (; count > 0; --count) {
    TPixel* const pixel = pixels + at + std::ptrdiff_t(across >> FixedShift) * minorStride;
    for (int t = 0; t < Width; ++t)
      pixel[t * strokeStride] = ink;
    across += slope;
    at += majorStride;
  }
}

// The run for a stroke `width` pixels wide, for the widths 1 … 8 (the widest scale's lines);
// false for a wider one. Chosen by comparisons, not through a table of functions: an
// indirect call would put the lines into Asyncify's instrumenting on the page.
template <std::size_t... Widths>
bool StrokeRunOfWidth(int width, std::index_sequence<Widths...>, TPixel* pixels, std::ptrdiff_t at,
                      std::int64_t count, std::ptrdiff_t majorStride, std::ptrdiff_t minorStride,
                      std::ptrdiff_t strokeStride, std::uint64_t across, std::uint64_t slope,
                      TPixel ink) {
  return ((width == int(Widths) + 1 &&
           (FixedStrokeRun<int(Widths) + 1>(pixels, at, count, majorStride, minorStride,
                                            strokeStride, across, slope, ink),
            true)) ||
          ...);
}
}  // namespace

void TCanvas::MarkSpans(int left, int right, int top, int bottom) {
  DirtyTop = std::min(DirtyTop, top);
  DirtyBottom = std::max(DirtyBottom, bottom + 1);
  const int first = top >> BandShift, last = bottom >> BandShift;
  const auto widen = [left, right](TSpan& span) {
    span.Left = std::min(span.Left, left);
    span.Right = std::max(span.Right, right);
  };
  for (int band = first; band <= last; ++band)
    widen(Spans[std::size_t(band)]);
}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  PenX = x;
  PenY = y;
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const std::int32_t x0 = PenX, y0 = PenY;
  PenX = x;
  PenY = y;
  if (Pen.Width > 1) {
    WideLineTo(x0, y0, x, y, Pen.Width);
    return;
  }
  if (std::uint32_t(x0) < FixedWidth && std::uint32_t(x) < FixedWidth &&
      std::uint32_t(y0) < FixedHeight && std::uint32_t(y) < FixedHeight) {
    // Wholly on the picture, as nearly every segment of the mesh is: no clipping.
    const int dx = x - x0, dy = y - y0;
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (major == 0) return;
    // Marked before the pixels are set: the spans' loads then need not wait for the
    // addresses of this line's stores.
    MarkSpans(std::min(x0, x), std::max(x0, x), std::min(y0, y), std::max(y0, y));
    const std::ptrdiff_t width = std::ptrdiff_t(FixedWidth);
    const std::ptrdiff_t stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -width : width;
    const std::uint64_t reciprocal = Reciprocals.Of[major];
    FixedRun(Bits, y0 * width + x0, major, xMajor ? stepX : stepY, xMajor ? stepY : stepX,
             std::uint64_t(major) * reciprocal, 2 * std::uint64_t(minor) * reciprocal,
             PixelOf(Pen.Color));
    return;
  }
  // Wholly beyond one edge of the picture, as many segments are when zoomed in.
  const std::int64_t width = Owner.Width(), height = Owner.Height();
  if ((x0 < 0 && x < 0) || (x0 >= width && x >= width) || (y0 < 0 && y < 0) ||
      (y0 >= height && y >= height)) {
    return;
  }
  ClippedLineTo(x0, y0, x, y);
}

// Along the major axis the k-th pixel (k = 0 … major − 1, the end point left out) lies k
// steps from the start; across it the line has moved q(k) = floor((2·k·minor + major) /
// (2·major)) pixels, the nearest whole number to k·minor/major, halves away from the
// start. Both coordinates are monotonic in k, so the pixels inside the picture are one
// range of k, found directly.
TLineRun ClipLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int width,
                  int height) {
  TLineRun run;
  const std::int64_t adx = std::llabs(x1 - x0), ady = std::llabs(y1 - y0);
  if (width <= 0 || height <= 0 || (adx == 0 && ady == 0)) return run;
  // Wholly beyond one edge of the picture: none of its pixels is on it.
  if ((x0 < 0 && x1 < 0) || (x0 >= width && x1 >= width) || (y0 < 0 && y1 < 0) ||
      (y0 >= height && y1 >= height)) {
    return run;
  }
  const bool xMajor = run.XMajor = adx >= ady;
  const std::int64_t major = run.Major = xMajor ? adx : ady;
  const std::int64_t minor = run.Minor = xMajor ? ady : adx;
  const std::int64_t m0 = run.MajorStart = xMajor ? x0 : y0;
  const std::int64_t n0 = run.MinorStart = xMajor ? y0 : x0;
  const int majorSign = run.MajorSign = (xMajor ? x1 >= x0 : y1 >= y0) ? 1 : -1;
  const int minorSign = run.MinorSign = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
  const std::int64_t majorLast = (xMajor ? width : height) - 1;
  const std::int64_t minorLast = (xMajor ? height : width) - 1;

  // Range of k that keeps the major coordinate on the picture.
  TWide kFirst = 0, kLast = major - 1;
  if (majorSign > 0) {
    kFirst = std::max<TWide>(kFirst, -m0);
    kLast = std::min<TWide>(kLast, majorLast - m0);
  } else {
    kFirst = std::max<TWide>(kFirst, m0 - majorLast);
    kLast = std::min<TWide>(kLast, m0);
  }
  // Range of q that keeps the minor coordinate on the picture, turned into k.
  const TWide qLow = minorSign > 0 ? -n0 : n0 - minorLast;
  const TWide qHigh = minorSign > 0 ? minorLast - n0 : n0;
  if (qHigh < 0) return run;
  if (qLow > 0) {
    if (minor == 0) return run;
    kFirst = std::max(kFirst, CeilDiv(2 * TWide(major) * qLow - major, 2 * TWide(minor)));
  }
  if (minor != 0) {
    kLast = std::min(kLast, CeilDiv(2 * TWide(major) * (qHigh + 1) - major, 2 * TWide(minor)) - 1);
  }
  if (kFirst <= kLast) {
    run.First = std::int64_t(kFirst);
    run.Last = std::int64_t(kLast);
  }
  return run;
}

void TCanvas::ClippedLineTo(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y) {
  const int width = Owner.Width();
  const TLineRun run = ClipLine(x0, y0, x, y, width, Owner.Height());
  if (run.First > run.Last) return;
  const bool xMajor = run.XMajor;
  const std::int64_t major = run.Major, minor = run.Minor;
  const std::int64_t m0 = run.MajorStart, n0 = run.MinorStart;
  const int majorSign = run.MajorSign, minorSign = run.MinorSign;
  const TWide kFirst = run.First, kLast = run.Last;

  // q and the remainder of its division at both ends of the range.
  const std::int64_t twiceMajor = 2 * major, twiceMinor = 2 * minor;
  const TWide numeratorFirst = 2 * kFirst * minor + major;
  const TWide numeratorLast = 2 * kLast * minor + major;
  const bool fixed = major <= FixedMajorLimit;
  const std::uint64_t reciprocal = fixed ? Reciprocals.Of[major] : 0;
  std::int64_t qFirst, qLast, remainder = 0;
  if (fixed) {
    qFirst = std::int64_t((std::uint64_t(numeratorFirst) * reciprocal) >> FixedShift);
    qLast = std::int64_t((std::uint64_t(numeratorLast) * reciprocal) >> FixedShift);
  } else if (FitsIn64(numeratorLast)) {
    qFirst = std::int64_t(numeratorFirst) / twiceMajor;
    remainder = std::int64_t(numeratorFirst) % twiceMajor;
    qLast = std::int64_t(numeratorLast) / twiceMajor;
  } else {
    qFirst = std::int64_t(numeratorFirst / twiceMajor);
    remainder = std::int64_t(numeratorFirst % twiceMajor);
    qLast = std::int64_t(numeratorLast / twiceMajor);
  }
  const std::int64_t mFirst = m0 + majorSign * std::int64_t(kFirst);
  const std::int64_t mLast = m0 + majorSign * std::int64_t(kLast);
  const std::int64_t nFirst = n0 + minorSign * qFirst, nLast = n0 + minorSign * qLast;
  const std::int64_t xFirst = xMajor ? mFirst : nFirst, yFirst = xMajor ? nFirst : mFirst;
  const std::int64_t xLast = xMajor ? mLast : nLast, yLast = xMajor ? nLast : mLast;
  MarkSpans(int(std::min(xFirst, xLast)), int(std::max(xFirst, xLast)),
            int(std::min(yFirst, yLast)), int(std::max(yFirst, yLast)));

  TPixel* const pixels = Owner.Storage.data();
  const TPixel ink = PixelOf(Pen.Color);
  const std::ptrdiff_t majorStride = xMajor ? majorSign : std::ptrdiff_t(majorSign) * width;
  const std::ptrdiff_t minorStride = xMajor ? std::ptrdiff_t(minorSign) * width : minorSign;
  std::ptrdiff_t at = yFirst * width + xFirst;
  const std::int64_t count = std::int64_t(kLast - kFirst) + 1;
  if (fixed) {
    const std::uint64_t across = (std::uint64_t(numeratorFirst) * reciprocal) & FixedFraction;
    FixedRun(pixels, at, count, majorStride, minorStride, across,
             std::uint64_t(twiceMinor) * reciprocal, ink);
    return;
  }
  // Too long for the fixed point: Bresenham's remainder, its step taken by a mask.
  for (std::int64_t left = count; left > 0; --left) {
    pixels[at] = ink;
    remainder += twiceMinor;
    const std::int64_t across = -std::int64_t(remainder >= twiceMajor);
    remainder -= twiceMajor & across;
    at += majorStride + (minorStride & across);
  }
}

// The 1-pixel line's pixels, each with the width − 1 after it across the major axis. On a
// picture grown by width − 1 rows above (or columns left) the line's pixels that touch the
// real picture are one run again, found by ClipLine; each pixel's stroke is then cut to the
// picture across the line.
void TCanvas::WideLineTo(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y,
                         int width) {
  const int pictureWidth = Owner.Width(), pictureHeight = Owner.Height();
  const bool flat = std::llabs(x - x0) >= std::llabs(y - y0);
  const std::int64_t grow = width - 1;
  // Wholly on the picture with its stroke, as nearly every segment of the mesh is: no
  // clipping, each pixel's stroke a run of stores.
  const std::int64_t limitX = pictureWidth - (flat ? 0 : grow);
  const std::int64_t limitY = pictureHeight - (flat ? grow : 0);
  if (x0 >= 0 && x >= 0 && y0 >= 0 && y >= 0 && x0 < limitX && x < limitX && y0 < limitY &&
      y < limitY) {
    const std::int64_t dx = x - x0, dy = y - y0;
    const std::int64_t major = flat ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = flat ? std::llabs(dy) : std::llabs(dx);
    if (major == 0) return;
    MarkSpans(int(std::min(x0, x)), int(std::max(x0, x) + (flat ? 0 : grow)), int(std::min(y0, y)),
              int(std::max(y0, y) + (flat ? grow : 0)));
    const std::ptrdiff_t stride = pictureWidth;
    const std::ptrdiff_t stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -stride : stride;
    const std::ptrdiff_t majorStep = flat ? stepX : stepY, minorStep = flat ? stepY : stepX;
    const std::ptrdiff_t across = flat ? stride : 1;
    const TPixel ink = PixelOf(Pen.Color);
    if (major <= FixedMajorLimit) {
      // The fixed-point run of the 1-pixel line, each pixel with its stroke: the same pixels
      // as below, without a branch in the loop; the stroke's width a constant of it.
      const std::uint64_t reciprocal = Reciprocals.Of[major];
      const std::uint64_t start = std::uint64_t(major) * reciprocal;
      const std::uint64_t slope = 2 * std::uint64_t(minor) * reciprocal;
      TPixel* const pixels = Owner.Storage.data();
      const std::ptrdiff_t at = y0 * stride + x0;
      if (StrokeRunOfWidth(width, std::make_index_sequence<8>(), pixels, at, major, majorStep,
                           minorStep, across, start, slope, ink)) {
        return;
      }
      // Wider than any scale draws: the 1-pixel line once for each pixel of the stroke.
      for (std::int64_t t = 0; t <= grow; ++t)
        FixedRun(pixels, at + t * across, major, majorStep, minorStep, start, slope, ink);
      return;
    }
    TPixel* at = Owner.Storage.data() + y0 * stride + x0;
    // q(k) = floor((2·k·minor + major) / (2·major)) by Bresenham's remainder.
    std::int64_t remainder = major;
    for (std::int64_t k = 0; k < major; ++k) {
      for (std::int64_t t = 0; t <= grow; ++t)
        at[t * across] = ink;
      at += majorStep;
      remainder += 2 * minor;
      if (remainder >= 2 * major) {
        remainder -= 2 * major;
        at += minorStep;
      }
    }
    return;
  }
  const std::int64_t growX = flat ? 0 : grow, growY = flat ? grow : 0;
  const TLineRun run = ClipLine(x0 + growX, y0 + growY, x + growX, y + growY,
                                int(pictureWidth + growX), int(pictureHeight + growY));
  if (run.First > run.Last) return;
  const std::int64_t twiceMajor = 2 * run.Major, twiceMinor = 2 * run.Minor;
  // q and the remainder of its division at the run's first pixel, then Bresenham's steps.
  const TWide numerator = 2 * TWide(run.First) * run.Minor + run.Major;
  std::int64_t q = std::int64_t(numerator / twiceMajor);
  std::int64_t remainder = std::int64_t(numerator % twiceMajor);
  // Across the line the 1-pixel line lies grow before where it lies on the grown picture,
  // and its stroke reaches grow further.
  const std::int64_t acrossLimit = run.XMajor ? pictureHeight : pictureWidth;
  TPixel* const pixels = Owner.Storage.data();
  const TPixel ink = PixelOf(Pen.Color);
  std::int64_t left = INT64_MAX, right = INT64_MIN, top = INT64_MAX, bottom = INT64_MIN;
  for (std::int64_t k = run.First; k <= run.Last; ++k) {
    const std::int64_t along = run.MajorStart + run.MajorSign * k - (run.XMajor ? growX : growY);
    const std::int64_t across = run.MinorStart + run.MinorSign * q - (run.XMajor ? growY : growX);
    const std::int64_t from = std::max<std::int64_t>(across, 0);
    const std::int64_t to = std::min<std::int64_t>(across + grow, acrossLimit - 1);
    for (std::int64_t at = from; at <= to; ++at) {
      if (run.XMajor) {
        pixels[std::size_t(at) * std::size_t(pictureWidth) + std::size_t(along)] = ink;
      } else {
        pixels[std::size_t(along) * std::size_t(pictureWidth) + std::size_t(at)] = ink;
      }
    }
    if (from <= to) {
      const std::int64_t px0 = run.XMajor ? along : from, px1 = run.XMajor ? along : to;
      const std::int64_t py0 = run.XMajor ? from : along, py1 = run.XMajor ? to : along;
      left = std::min(left, px0);
      right = std::max(right, px1);
      top = std::min(top, py0);
      bottom = std::max(bottom, py1);
    }
    remainder += twiceMinor;
    if (remainder >= twiceMajor) {
      remainder -= twiceMajor;
      ++q;
    }
  }
  if (left <= right) MarkSpans(int(left), int(right), int(top), int(bottom));
}

}  // namespace raumwogen
