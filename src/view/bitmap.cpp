// The pictures, and the canvas's bookkeeping of what its lines and copies have changed.
#include "view/bitmap.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace raumwogen {

namespace {
// An empty span runs from the largest left to the smallest right, so the first real column
// replaces both in a min or max, and Left > Right tells that nothing was drawn in the band.
constexpr std::int32_t NoLeft = INT32_MAX;
constexpr std::int32_t NoRight = INT32_MIN;
}  // namespace

// An empty rectangle is passed over, as its coordinates would stretch the result. The union is a
// bounding box and may hold pixels of neither: {10, 0, 20, 5} and {30, 8, 40, 9} give {10, 0, 40,
// 9}.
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

// Negative sizes become 0. Counting the change makes earlier marks and the remembered clean
// picture stale; the canvas comes last because it takes its pointer from the new storage.
void TBitmap::Resize(int width, int height) {
  PixelWidth = std::max(width, 0);
  PixelHeight = std::max(height, 0);
  Storage.assign(std::size_t(PixelWidth) * PixelHeight, PixelOf(clWhite));
  ++Changes;
  Canvas.Resize(PixelWidth, PixelHeight);
}

void TCanvas::Resize(int width, int height) {
  // Rounded up, so that a last band with fewer rows has a span too.
  Spans.assign(std::size_t((height + BandRows - 1) >> BandShift), {NoLeft, NoRight});
  RestoredSpans.assign(Spans.size(), {NoLeft, NoRight});
  RestoredTop = height;
  RestoredBottom = 0;
  LastDrawRestored = false;
  // Top at the height and bottom at 0 is the empty range of rows.
  DirtyTop = height;
  DirtyBottom = 0;
  const bool fixed = width <= FixedMajorLimit && height <= FixedMajorLimit;
  FixedWidth = fixed ? std::uint32_t(width) : 0;
  FixedHeight = fixed ? std::uint32_t(height) : 0;
  Bits = Owner.Storage.data();
}

// If the same unchanged picture covered the bitmap at the last Draw, the two differ only where the
// spans say, and only those pixels are put back. Otherwise the part of the picture inside the
// bitmap is copied in full.
void TCanvas::Draw(int x, int y, const TBitmap& picture) {
  const int width = Owner.Width(), height = Owner.Height();
  TPixel* const pixels = Owner.Storage.data();
  const bool covering = x == 0 && y == 0 && picture.Width() == width && picture.Height() == height;
  if (covering && CleanPicture == &picture && CleanPictureChanges == picture.Changes &&
      OwnerChanges == Owner.Changes) {
    LastDrawChanged = RestoreSpans(picture);
    LastDrawRestored = true;
  } else {
    const int left = std::max(x, 0), top = std::max(y, 0);
    // Added as long long, since x plus the width can exceed an int. With x = -3, a picture 10 wide
    // and a bitmap 8 wide, columns 0 to 6 are filled from the picture's column 3 on.
    const int right = int(std::min<long long>((long long)x + picture.Width(), width));
    const int bottom = int(std::min<long long>((long long)y + picture.Height(), height));
    for (int row = top; left < right && row < bottom; ++row) {
      std::memcpy(pixels + std::size_t(row) * width + left, picture.ScanLine(row - y) + (left - x),
                  sizeof(TPixel) * std::size_t(right - left));
    }
    // What was drawn before may lie outside the copy, yet a mark older than this Draw has to learn
    // of it, so the spans are read before they are cleared.
    LastDrawChanged = Union(DrawnArea(), {left, top, right, bottom});
    ClearSpans();
    CleanRestore = TRestore::Unknown;
    LastDrawRestored = false;
  }
  // After a copy that doesn't cover the bitmap, the next Draw must copy in full.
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
    // The lowest byte repeated four times must give the pixel: 0x20202020 can be filled,
    // 0x00202020 has to be copied. The answer holds until a full copy sets it back to Unknown.
    CleanRestore =
        oneColour && (first & 0xFFu) * 0x01010101u == first ? TRestore::Fill : TRestore::Copy;
  }
  const bool fill = CleanRestore == TRestore::Fill;
  // The previous restore's spans go first, while their range of rows is still known; left behind,
  // they would be reported as changes again.
  for (int band = RestoredTop >> BandShift;
       RestoredTop < RestoredBottom && band <= (RestoredBottom - 1) >> BandShift; ++band)
    RestoredSpans[std::size_t(band)] = {NoLeft, NoRight};
  RestoredTop = DirtyTop;
  RestoredBottom = DirtyBottom;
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
    // The span moves over instead of vanishing, so that ChangedAreasSince can still report this
    // restore band by band.
    RestoredSpans[std::size_t(band)] = span;
    span = {NoLeft, NoRight};
  }
  DirtyTop = Owner.Height();
  DirtyBottom = 0;
  return restored.IsEmpty() ? TRect() : restored;
}

// Spans are set only within the dirty rows, so only those bands are emptied, before the range
// itself is.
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

// One Draw back is as far as the canvas remembers: for a mark at Draws 7, the last Draw and the
// lines after it answer at 8, but at 9 the whole bitmap counts as changed. The area may be larger
// than needed, as it includes lines drawn before the mark.
TRect TCanvas::ChangedSince(const TCanvasMark& mark) const {
  if (mark.Changes == Owner.Changes) {
    if (mark.Draws == Draws) return DrawnArea();
    if (mark.Draws + 1 == Draws) return Union(LastDrawChanged, DrawnArea());
  }
  return {0, 0, Owner.Width(), Owner.Height()};
}

TRect TCanvas::BandChange(int band, bool sinceDraw) const {
  const int bandTop = band << BandShift, bandBottom = bandTop + BandRows;
  TRect change;
  const TSpan& drawn = Spans[std::size_t(band)];
  if (drawn.Left <= drawn.Right) {
    change = {drawn.Left, std::max(bandTop, DirtyTop), drawn.Right + 1,
              std::min(bandBottom, DirtyBottom)};
  }
  const TSpan& restored = RestoredSpans[std::size_t(band)];
  if (!sinceDraw && restored.Left <= restored.Right) {
    change = Union(change, {restored.Left, std::max(bandTop, RestoredTop), restored.Right + 1,
                            std::min(bandBottom, RestoredBottom)});
  }
  return change;
}

// `areas` needs room for `most` rectangles, and `most` must be at least 1. Without a span for each
// band to go by, the answer is the single rectangle of ChangedSince.
int TCanvas::ChangedAreasSince(const TCanvasMark& mark, TRect* areas, int most) const {
  const bool sinceDraw = mark.Changes == Owner.Changes && mark.Draws == Draws;
  const bool sinceRestore =
      mark.Changes == Owner.Changes && mark.Draws + 1 == Draws && LastDrawRestored;
  if (!sinceDraw && !sinceRestore) {
    areas[0] = ChangedSince(mark);
    return areas[0].IsEmpty() ? 0 : 1;
  }
  const auto area = [](const TRect& r) {
    return r.IsEmpty() ? 0 : std::int64_t(r.Right - r.Left) * (r.Bottom - r.Top);
  };
  int top = DirtyTop, bottom = DirtyBottom;
  if (sinceRestore && RestoredTop < RestoredBottom) {
    top = std::min(top, RestoredTop);
    bottom = std::max(bottom, RestoredBottom);
  }
  int count = 0;
  TRect current;
  std::int64_t changed = 0;  // of the pixels in `current`, those of its bands' spans
  for (int band = top >> BandShift; top < bottom && band <= (bottom - 1) >> BandShift; ++band) {
    const TRect change = BandChange(band, sinceDraw);
    if (change.IsEmpty()) continue;
    const TRect merged = Union(current, change);
    // Bands merge while that adds fewer than AreaOverhead unchanged pixels. {0, 0, 10, 8} and
    // {100, 8, 110, 16}, both wholly changed, merge to 110 × 16 = 1760 pixels, 1600 of them
    // unchanged. The last free place takes all remaining bands, whatever the cost.
    if (current.IsEmpty() || count == most - 1 ||
        area(merged) - changed - area(change) < AreaOverhead) {
      current = merged;
    } else {
      areas[count++] = current;
      current = change;
      changed = 0;
    }
    changed += area(change);
  }
  if (!current.IsEmpty()) areas[count++] = current;
  return count;
}

// Tests and remembers in one step, so a second call for the same frame would return true; each
// Take calls it once.
bool TFrameChanges::ShownBefore(const TBitmap& frame) {
  const bool same = Shown == &frame && Width == frame.Width() && Height == frame.Height();
  Shown = &frame;
  Width = frame.Width();
  Height = frame.Height();
  return same;
}

// A mark means something only for the canvas it came from, so another or resized frame counts as
// wholly changed. The new mark is taken after the old one has been used.
TRect TFrameChanges::Take(const TBitmap& frame) {
  const TRect changed = ShownBefore(frame) ? frame.Canvas.ChangedSince(Mark)
                                           : TRect{0, 0, frame.Width(), frame.Height()};
  Mark = frame.Canvas.Mark();
  return changed;
}

int TFrameChanges::Take(const TBitmap& frame, TRect* areas, int most) {
  int count = 0;
  if (ShownBefore(frame)) {
    count = frame.Canvas.ChangedAreasSince(Mark, areas, most);
  } else {
    areas[0] = {0, 0, frame.Width(), frame.Height()};
    count = areas[0].IsEmpty() ? 0 : 1;
  }
  Mark = frame.Canvas.Mark();
  return count;
}

}  // namespace raumwogen
