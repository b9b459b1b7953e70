#include "view/bitmap.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace raumwogen {

namespace {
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
constexpr int FixedMajorLimit = 4096;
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

constexpr std::int32_t NoLeft = INT32_MAX;
constexpr std::int32_t NoRight = INT32_MIN;

// Spans are kept per band of 8 rows: a segment of the mesh touches one band or two, so it
// marks each with one update, and a band's span is barely wider than its rows' would be.
constexpr int BandShift = 3;
constexpr int BandRows = 1 << BandShift;
}  // namespace

TRect Union(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

TBitmap::TBitmap(int width, int height, TColor fill) : Canvas(*this) {
  Resize(width, height);
  std::fill(Storage.begin(), Storage.end(), PixelOf(fill));
}

void TBitmap::Resize(int width, int height) {
  PixelWidth = std::max(width, 0);
  PixelHeight = std::max(height, 0);
  Storage.assign(std::size_t(PixelWidth) * PixelHeight, PixelOf(clWhite));
  ++Changes;
  Canvas.Resize(PixelWidth, PixelHeight);
}

void TCanvas::Resize(int width, int height) {
  Spans.assign(std::size_t((height + BandRows - 1) >> BandShift), {NoLeft, NoRight});
  DirtyTop = height;
  DirtyBottom = 0;
  const bool fixed = width <= FixedMajorLimit && height <= FixedMajorLimit;
  FixedWidth = fixed ? std::uint32_t(width) : 0;
  FixedHeight = fixed ? std::uint32_t(height) : 0;
  Bits = Owner.Storage.data();
}

void TCanvas::Draw(int x, int y, const TBitmap& picture) {
  const int width = Owner.Width(), height = Owner.Height();
  TPixel* const pixels = Owner.Storage.data();
  const bool covering = x == 0 && y == 0 && picture.Width() == width && picture.Height() == height;
  if (covering && CleanPicture == &picture && CleanPictureChanges == picture.Changes &&
      OwnerChanges == Owner.Changes) {
    LastDrawChanged = RestoreSpans(picture);
  } else {
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = int(std::min<long long>((long long)x + picture.Width(), width));
    const int bottom = int(std::min<long long>((long long)y + picture.Height(), height));
    for (int row = top; left < right && row < bottom; ++row) {
      std::memcpy(pixels + std::size_t(row) * width + left, picture.ScanLine(row - y) + (left - x),
                  sizeof(TPixel) * std::size_t(right - left));
    }
    LastDrawChanged = Union(DrawnArea(), {left, top, right, bottom});
    ClearSpans();
    CleanRestore = TRestore::Unknown;
  }
  CleanPicture = covering ? &picture : nullptr;
  CleanPictureChanges = picture.Changes;
  OwnerChanges = Owner.Changes;
  ++Draws;
}

TRect TCanvas::RestoreSpans(const TBitmap& picture) {
  const std::size_t width = std::size_t(Owner.Width());
  TPixel* const pixels = Owner.Storage.data();
  const TPixel* const source = picture.Storage.data();
  if (CleanRestore == TRestore::Unknown) {
    // Every pixel equal to the next: the picture is one colour, and memset can restore it
    // where that colour's four bytes agree (white does), without reading the picture.
    const std::size_t count = picture.Storage.size();
    const bool oneColour =
        count > 0 && std::memcmp(source, source + 1, sizeof(TPixel) * (count - 1)) == 0;
    const TPixel first = count > 0 ? source[0] : 0;
    CleanRestore =
        oneColour && (first & 0xFFu) * 0x01010101u == first ? TRestore::Fill : TRestore::Copy;
  }
  const bool fill = CleanRestore == TRestore::Fill;
  TRect restored{NoLeft, DirtyTop, NoRight, DirtyBottom};
  const int lastBand = (DirtyBottom - 1) >> BandShift;
  for (int band = DirtyTop >> BandShift; DirtyTop < DirtyBottom && band <= lastBand; ++band) {
    TSpan& span = Spans[std::size_t(band)];
    if (span.Left > span.Right) continue;
    const std::size_t bytes = sizeof(TPixel) * std::size_t(span.Right - span.Left + 1);
    const int top = std::max(band << BandShift, DirtyTop);
    const int bottom = std::min((band + 1) << BandShift, DirtyBottom);
    for (int row = top; row < bottom; ++row) {
      const std::size_t at = std::size_t(row) * width + std::size_t(span.Left);
      if (fill) {
        std::memset(pixels + at, int(source[0] & 0xFFu), bytes);
      } else {
        std::memcpy(pixels + at, source + at, bytes);
      }
    }
    restored.Left = std::min(restored.Left, span.Left);
    restored.Right = std::max(restored.Right, span.Right + 1);
    span = {NoLeft, NoRight};
  }
  DirtyTop = Owner.Height();
  DirtyBottom = 0;
  return restored.IsEmpty() ? TRect() : restored;
}

void TCanvas::ClearSpans() {
  if (DirtyTop < DirtyBottom) {
    for (int band = DirtyTop >> BandShift; band <= (DirtyBottom - 1) >> BandShift; ++band)
      Spans[std::size_t(band)] = {NoLeft, NoRight};
  }
  DirtyTop = Owner.Height();
  DirtyBottom = 0;
}

TRect TCanvas::DrawnArea() const {
  TRect area{NoLeft, DirtyTop, NoRight, DirtyBottom};
  if (DirtyTop < DirtyBottom) {
    for (int band = DirtyTop >> BandShift; band <= (DirtyBottom - 1) >> BandShift; ++band) {
      const TSpan& span = Spans[std::size_t(band)];
      area.Left = std::min(area.Left, span.Left);
      area.Right = std::max(area.Right, span.Right == NoRight ? NoRight : span.Right + 1);
    }
  }
  return area.IsEmpty() ? TRect() : area;
}

TCanvasMark TCanvas::Mark() const {
  return {Draws, Owner.Changes};
}

TRect TCanvas::ChangedSince(const TCanvasMark& mark) const {
  if (mark.Changes == Owner.Changes) {
    if (mark.Draws == Draws) return DrawnArea();
    if (mark.Draws + 1 == Draws) return Union(LastDrawChanged, DrawnArea());
  }
  return {0, 0, Owner.Width(), Owner.Height()};
}

TRect TFrameChanges::Take(const TBitmap& frame) {
  const bool same = Shown == &frame && Width == frame.Width() && Height == frame.Height();
  const TRect changed =
      same ? frame.Canvas.ChangedSince(Mark) : TRect{0, 0, frame.Width(), frame.Height()};
  Shown = &frame;
  Width = frame.Width();
  Height = frame.Height();
  Mark = frame.Canvas.Mark();
  return changed;
}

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

}  // namespace raumwogen
