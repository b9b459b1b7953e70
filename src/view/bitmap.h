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
constexpr TColor clRed = 0x0000FF;

/// A pixel as stored, in the byte order the screen takes as it is, so that showing a frame
/// converts nothing: natively 0xFFRRGGBB (B, G, R, 0xFF in memory), the layout of Qt's
/// 32-bit RGB images on little-endian x86; in WebAssembly 0xFFBBGGRR (R, G, B, 0xFF), the
/// layout of the browser's canvas.
using TPixel = std::uint32_t;

#if defined(__EMSCRIPTEN__)
/// The stored pixel of a colour value.
constexpr TPixel PixelOf(TColor color) {
  return 0xFF000000u | (color & 0xFFFFFFu);
}

/// The colour value of a stored pixel.
constexpr TColor ColorOf(TPixel pixel) {
  return pixel & 0xFFFFFFu;
}
#else
/// The stored pixel of a colour value.
constexpr TPixel PixelOf(TColor color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

/// The colour value of a stored pixel.
constexpr TColor ColorOf(TPixel pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}
#endif

/// The colour value of red, green and blue intensities 0 … 255.
constexpr TColor ColorOfRgb(unsigned red, unsigned green, unsigned blue) {
  return red | green << 8 | blue << 16;
}

struct TPen {
  TColor Color = clBlack;
  /// Lines this many pixels wide: each pixel of the 1-pixel line together with the
  /// Width − 1 pixels after it across the line, below it on a flat line, right of it on a
  /// steep one, so that a line on a picture S times the size covers what the S × S blocks
  /// of the same line at 1:1 would along its length.
  int Width = 1;
};

/// A rectangle of pixels: the columns Left … Right − 1 of the rows Top … Bottom − 1.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  /// True when it holds no pixel.
  bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
};

/// The smallest rectangle holding both; an empty one adds nothing.
TRect Union(const TRect& a, const TRect& b);

/// A bitmap's state at one moment, to ask its canvas later what has changed since.
struct TCanvasMark {
  std::uint64_t Draws = 0;
  std::uint64_t Changes = 0;
};

/// How a line lies towards a picture: its major axis, lengths and directions, its start
/// along both axes, and the run of its pixels k = First … Last that lies on the picture
/// (pixel k is k steps from the start along the major axis; none when First > Last).
struct TLineRun {
  bool XMajor = true;
  std::int64_t Major = 0;
  std::int64_t Minor = 0;
  std::int64_t MajorStart = 0;
  std::int64_t MinorStart = 0;
  int MajorSign = 1;
  int MinorSign = 1;
  std::int64_t First = 0;
  std::int64_t Last = -1;
};

/// The run of pixels of the line from (x0, y0) towards (x1, y1), its end point left out,
/// on a width × height picture. Across the major axis pixel k lies
/// floor((2·k·Minor + Major) / (2·Major)) steps from the start.
TLineRun ClipLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int width,
                  int height);

class TBitmap;

/// The drawing surface of a bitmap: whole-picture copies and 1-pixel lines.
class TCanvas {
 public:
  /// The longest line, in pixels along its major axis, that is drawn in fixed point; also
  /// the largest picture whose lines may take that way unclipped.
  static constexpr int FixedMajorLimit = 4096;

  explicit TCanvas(TBitmap& owner) : Owner(owner) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;

  /// Copies the whole picture unscaled with its top-left corner at (x, y); what lies
  /// outside this canvas is cut off. Drawing the same unchanged picture over the whole
  /// canvas again copies only the pixels of each row between the first and the last one
  /// drawn on since: the others still hold it.
  void Draw(int x, int y, const TBitmap& picture);
  /// Sets the current position; draws nothing.
  void MoveTo(std::int32_t x, std::int32_t y);
  /// Draws a line in the pen colour from the current position to (x, y), leaving out
  /// the end point, and makes (x, y) the current position.
  void LineTo(std::int32_t x, std::int32_t y);

  /// The smallest rectangle holding every pixel the lines since the last Draw have set
  /// (it may hold their end points too).
  TRect DrawnArea() const;
  /// The present state, for ChangedSince.
  TCanvasMark Mark() const;
  /// A rectangle holding every pixel that may differ from what it was at `mark`: what
  /// the lines drawn since have set and what a Draw between has written; the whole
  /// picture after more than one Draw or a write from outside.
  TRect ChangedSince(const TCanvasMark& mark) const;
  /// The same pixels in at most `most` (≥ 1) rectangles, one above the other, stored in
  /// `areas`; returns how many. Where a frame has restored the background and drawn again,
  /// they follow the bands of rows drawn on, each band's span of the old lines and the new,
  /// and a rectangle takes in the next band while that adds fewer than AreaOverhead pixels
  /// that did not change; otherwise it is ChangedSince's one rectangle (none if empty).
  int ChangedAreasSince(const TCanvasMark& mark, TRect* areas, int most) const;
  /// What one more rectangle costs the screen, counted in pixels copied.
  static constexpr std::int64_t AreaOverhead = 8192;

 private:
  friend class TBitmap;
  // Spans are kept per band of 8 rows: a segment of the mesh touches one band or two, so
  // it marks each with one update, and a band's span is barely wider than its rows' would
  // be.
  static constexpr int BandShift = 3;
  static constexpr int BandRows = 1 << BandShift;
  // The columns drawn on in a band of rows; none while Left > Right.
  struct TSpan {
    std::int32_t Left;
    std::int32_t Right;
  };
  // How spans of the clean picture are put back: not yet known, by memset, by copying.
  enum class TRestore { Unknown, Fill, Copy };

  void Resize(int width, int height);
  // Notes that a line has set pixels in these columns and rows.
  void MarkSpans(int left, int right, int top, int bottom);
  void ClippedLineTo(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y);
  void WideLineTo(std::int64_t x0, std::int64_t y0, std::int64_t x, std::int64_t y, int width);
  TRect RestoreSpans(const TBitmap& picture);
  void ClearSpans();
  // The rows and columns of band `band` changed since `mark`, given that the last Draw
  // restored spans and `mark` was taken just before it (or after it, `sinceDraw`).
  TRect BandChange(int band, bool sinceDraw) const;

  TBitmap& Owner;
  std::int32_t PenX = 0;
  std::int32_t PenY = 0;
  TPixel* Bits = nullptr;  // the owner's pixels
  // The picture's size where lines on it may take the fixed-point loop, else 0.
  std::uint32_t FixedWidth = 0;
  std::uint32_t FixedHeight = 0;
  // For each band of rows the span drawn on since the last Draw; the rows drawn on lie in
  // [DirtyTop, DirtyBottom).
  std::vector<TSpan> Spans;
  int DirtyTop = 0;
  int DirtyBottom = 0;
  // The canvas is a copy of CleanPicture but for the spans, as long as neither bitmap
  // has been written to from outside (their change counts).
  const TBitmap* CleanPicture = nullptr;
  std::uint64_t CleanPictureChanges = 0;
  std::uint64_t OwnerChanges = 0;
  TRestore CleanRestore = TRestore::Unknown;
  std::uint64_t Draws = 0;
  TRect LastDrawChanged;  // what the last Draw wrote and the lines it covered
  // Where the last Draw restored spans, those spans per band, in the rows
  // [RestoredTop, RestoredBottom); none while LastDrawRestored is false.
  bool LastDrawRestored = false;
  std::vector<TSpan> RestoredSpans;
  int RestoredTop = 0;
  int RestoredBottom = 0;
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

/// What a screen that shows one bitmap frame after frame has not got yet: each toolkit's
/// paint box asks it before it copies a frame to the screen, and copies only that.
class TFrameChanges {
 public:
  /// The rectangle of `frame` that may differ from what the screen got last time, noting
  /// that the screen gets it now: the whole picture the first time and after another
  /// bitmap or size.
  TRect Take(const TBitmap& frame);
  /// The same pixels in at most `most` rectangles stored in `areas` (as the canvas's
  /// ChangedAreasSince gives them); returns how many.
  int Take(const TBitmap& frame, TRect* areas, int most);

 private:
  // Whether the screen got `frame` last, at its present size; then notes that it gets
  // `frame` now.
  bool ShownBefore(const TBitmap& frame);

  const TBitmap* Shown = nullptr;
  int Width = 0;
  int Height = 0;
  TCanvasMark Mark;
};

}  // namespace raumwogen
