// The canvas's line routine as it was before its inner loops lost their branches, kept
// here only so that the benchmarks can time both in one run.
#pragma once

#include <cstdint>

#include "view/bitmap.h"

namespace raumwogen {

/// Draws lines into a bitmap exactly as TCanvas does, the earlier way: a Bresenham loop
/// that decides the minor step by a branch at every pixel.
class TReferenceLines {
 public:
  explicit TReferenceLines(TBitmap& bitmap);

  TPen Pen;

  /// Sets the current position; draws nothing.
  void MoveTo(std::int32_t x, std::int32_t y);
  /// Draws from the current position to (x, y), leaving out the end point; returns the
  /// number of pixels set.
  std::int64_t LineTo(std::int32_t x, std::int32_t y);

 private:
  void MarkRows(std::int64_t first, std::int64_t last);

  TPixel* Pixels;
  int Width;
  int Height;
  std::int32_t PenX = 0;
  std::int32_t PenY = 0;
  int DirtyTop = 0;
  int DirtyBottom = 0;
};

/// The mesh of ScreenPoints as DrawMesh draws it, through `lines`; returns the pixels set.
std::int64_t ReferenceMesh(TReferenceLines& lines, bool crossGrid);

}  // namespace raumwogen
