#include "view/bitmap.h"

#include <algorithm>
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
}  // namespace

TBitmap::TBitmap(int width, int height, TColor fill) : Canvas(*this) {
  Resize(width, height);
  std::fill(Storage.begin(), Storage.end(), PixelOf(fill));
}

void TBitmap::Resize(int width, int height) {
  PixelWidth = std::max(width, 0);
  PixelHeight = std::max(height, 0);
  Storage.assign(std::size_t(PixelWidth) * PixelHeight, PixelOf(clWhite));
  ++Changes;
}

void TCanvas::Draw(int x, int y, const TBitmap& picture) {
  const int width = Owner.Width(), height = Owner.Height();
  TPixel* const pixels = Owner.Storage.data();
  const bool covering = x == 0 && y == 0 && picture.Width() == width && picture.Height() == height;
  if (covering && CleanPicture == &picture && CleanPictureChanges == picture.Changes &&
      OwnerChanges == Owner.Changes) {
    if (DirtyTop < DirtyBottom) {
      std::memcpy(pixels + std::size_t(DirtyTop) * width, picture.ScanLine(DirtyTop),
                  sizeof(TPixel) * std::size_t(width) * (DirtyBottom - DirtyTop));
    }
  } else {
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = int(std::min<long long>((long long)x + picture.Width(), width));
    const int bottom = int(std::min<long long>((long long)y + picture.Height(), height));
    for (int row = top; left < right && row < bottom; ++row) {
      std::memcpy(pixels + std::size_t(row) * width + left, picture.ScanLine(row - y) + (left - x),
                  sizeof(TPixel) * std::size_t(right - left));
    }
  }
  CleanPicture = covering ? &picture : nullptr;
  CleanPictureChanges = picture.Changes;
  OwnerChanges = Owner.Changes;
  DirtyTop = height;
  DirtyBottom = 0;
}

void TCanvas::MarkRows(std::int64_t first, std::int64_t last) {
  const int height = Owner.Height();
  DirtyTop = int(std::min<std::int64_t>(DirtyTop, std::max<std::int64_t>(first, 0)));
  DirtyBottom = int(std::max<std::int64_t>(DirtyBottom, std::min<std::int64_t>(last + 1, height)));
}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  PenX = x;
  PenY = y;
}

// Bresenham's line with the clipping built in. Along the major axis the k-th pixel
// (k = 0 … steps − 1, the end point left out) lies k steps from the start; across it
// the line has moved q(k) = floor((2·k·minor + major) / (2·major)) pixels, the nearest
// whole number to k·minor/major, halves away from the start. Both coordinates are
// monotonic in k, so the pixels inside the picture are one range of k, found directly;
// the loop then runs over that range only, with q and its remainder set up exactly as
// the unclipped loop would have them there.
void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const std::int64_t x0 = PenX, y0 = PenY;
  PenX = x;
  PenY = y;
  const int width = Owner.Width(), height = Owner.Height();
  const std::int64_t adx = std::llabs(x - x0), ady = std::llabs(y - y0);
  if (width == 0 || height == 0 || (adx == 0 && ady == 0)) return;

  // Wholly beyond one edge of the picture: none of its pixels is on it.
  if ((x0 < 0 && x < 0) || (x0 >= width && x >= width) || (y0 < 0 && y < 0) ||
      (y0 >= height && y >= height)) {
    return;
  }
  MarkRows(std::min(y0, std::int64_t(y)), std::max(y0, std::int64_t(y)));
  const bool xMajor = adx >= ady;
  TPixel* const pixels = Owner.Storage.data();
  const TPixel ink = PixelOf(Pen.Color);
  if (x0 >= 0 && x0 < width && y0 >= 0 && y0 < height && x >= 0 && x < width && y >= 0 &&
      y < height) {
    // Wholly on the picture, as nearly every segment of the mesh is: no clipping.
    const int major = int(xMajor ? adx : ady), twiceMinor = 2 * int(xMajor ? ady : adx);
    const int stepX = x >= x0 ? 1 : -1, stepY = y >= y0 ? width : -width;
    const std::ptrdiff_t majorStride = xMajor ? stepX : stepY;
    const std::ptrdiff_t minorStride = xMajor ? stepY : stepX;
    TPixel* pixel = pixels + y0 * width + x0;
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
    return;
  }

  const std::int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const std::int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
  const int majorSign = (xMajor ? x >= x0 : y >= y0) ? 1 : -1;
  const int minorSign = (xMajor ? y >= y0 : x >= x0) ? 1 : -1;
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
  if (qHigh < 0) return;
  if (qLow > 0) {
    if (minor == 0) return;
    kFirst = std::max(kFirst, CeilDiv(2 * TWide(major) * qLow - major, 2 * TWide(minor)));
  }
  if (minor != 0) {
    kLast = std::min(kLast, CeilDiv(2 * TWide(major) * (qHigh + 1) - major, 2 * TWide(minor)) - 1);
  }
  if (kFirst > kLast) return;

  const std::int64_t twiceMajor = 2 * major, twiceMinor = 2 * minor;
  const TWide numerator = 2 * kFirst * minor + major;
  std::int64_t q, remainder;
  if (FitsIn64(numerator)) {
    q = std::int64_t(numerator) / twiceMajor;
    remainder = std::int64_t(numerator) % twiceMajor;
  } else {
    q = std::int64_t(numerator / twiceMajor);
    remainder = std::int64_t(numerator % twiceMajor);
  }
  const std::int64_t m = m0 + majorSign * std::int64_t(kFirst);
  const std::int64_t n = n0 + minorSign * q;

  const std::ptrdiff_t majorStride = xMajor ? majorSign : std::ptrdiff_t(majorSign) * width;
  const std::ptrdiff_t minorStride = xMajor ? std::ptrdiff_t(minorSign) * width : minorSign;
  // An index, not a pointer: after the last pixel it may point off the picture.
  std::ptrdiff_t at = xMajor ? n * width + m : m * width + n;
  for (std::int64_t count = std::int64_t(kLast - kFirst) + 1; count > 0; --count) {
    pixels[at] = ink;
    remainder += twiceMinor;
    if (remainder >= twiceMajor) {
      remainder -= twiceMajor;
      at += minorStride;
    }
    at += majorStride;
  }
}

}  // namespace raumwogen
