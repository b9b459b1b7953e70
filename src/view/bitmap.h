// Off-screen pictures and the canvas that draws on them. No toolkit here: the
// window shows these pixels as they are, the command-line tool writes them to PNG.
#pragma once

#include <cstdint>
#include <vector>

namespace raumwogen {

/// A colour value as the window system spells it: 0x00BBGGRR.
using TColor = std::uint32_t;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clBlack = 0x000000;

/// A pixel as stored: 0xFFRRGGBB, the layout of 32-bit RGB images on little-endian x86.
using TPixel = std::uint32_t;

/// The stored pixel of a colour value.
constexpr TPixel PixelOf(TColor color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

/// The colour value of a stored pixel.
constexpr TColor ColorOf(TPixel pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

struct TPen {
  TColor Color = clBlack;
};

class TBitmap;

/// The drawing surface of a bitmap: whole-picture copies and 1-pixel lines.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& owner) : Owner(owner) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;

  /// Copies the whole picture unscaled with its top-left corner at (x, y); what lies
  /// outside this canvas is cut off. Drawing the same unchanged picture over the whole
  /// canvas again copies only the rows drawn on since: the others still hold it.
  void Draw(int x, int y, const TBitmap& picture);
  /// Sets the current position; draws nothing.
  void MoveTo(std::int32_t x, std::int32_t y);
  /// Draws a line in the pen colour from the current position to (x, y), leaving out
  /// the end point, and makes (x, y) the current position.
  void LineTo(std::int32_t x, std::int32_t y);

 private:
  void MarkRows(std::int64_t first, std::int64_t last);

  TBitmap& Owner;
  std::int32_t PenX = 0;
  std::int32_t PenY = 0;
  // The canvas is a copy of CleanPicture but for the rows [DirtyTop, DirtyBottom), as
  // long as neither bitmap has been written to from outside (their change counts).
  const TBitmap* CleanPicture = nullptr;
  std::uint64_t CleanPictureChanges = 0;
  std::uint64_t OwnerChanges = 0;
  int DirtyTop = 0;
  int DirtyBottom = 0;
};

/// A 32-bit picture. Its memory is allocated when its size is set, never while drawing.
class TBitmap {
 public:
  TBitmap() : Canvas(*this) {}
  TBitmap(int width, int height, TColor fill);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  TCanvas Canvas;

  int Width() const { return PixelWidth; }
  int Height() const { return PixelHeight; }
  /// Resizes to `width` columns; new pixels are white.
  void SetWidth(int width) { Resize(width, PixelHeight); }
  /// Resizes to `height` rows; new pixels are white.
  void SetHeight(int height) { Resize(PixelWidth, height); }

  /// Writable pixels; each call counts as a change of the picture.
  TPixel* Pixels() {
    ++Changes;
    return Storage.data();
  }
  const TPixel* Pixels() const { return Storage.data(); }
  TPixel* ScanLine(int y) { return Pixels() + std::size_t(y) * PixelWidth; }
  const TPixel* ScanLine(int y) const { return Storage.data() + std::size_t(y) * PixelWidth; }
  TColor PixelColor(int x, int y) const { return ColorOf(ScanLine(y)[x]); }

 private:
  friend class TCanvas;
  void Resize(int width, int height);

  int PixelWidth = 0;
  int PixelHeight = 0;
  std::vector<TPixel> Storage;
  std::uint64_t Changes = 0;  // writes from outside the bitmap's own canvas
};

}  // namespace raumwogen
