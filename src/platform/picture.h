// Pictures and the control that shows one.
#pragma once

#include <memory>

#include "platform/control.h"
#include "view/bitmap.h"

namespace raumwogen {

class TPictureBackend;
class TImageBackend;

/// A picture: a bitmap (from a PNG) or a JPEG picture.
class TPicture final {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  /// Decodes a picture of the program's assets, stored with it, now; a JPEG stays a JPEG
  /// picture (the toolkit shows it), anything else becomes the bitmap. Returns false,
  /// leaving the picture empty, if there is no such asset or it cannot be decoded.
  bool LoadFromAsset(const char* assetName);

  /// The bitmap the picture holds; empty for a JPEG picture.
  TBitmap& Bitmap() { return BitmapPicture; }
  const TBitmap& Bitmap() const { return BitmapPicture; }
  bool IsJpeg() const { return Jpeg; }

  int Width() const { return PictureWidth; }
  int Height() const { return PictureHeight; }

  /// What the toolkit keeps of the picture to show it.
  TPictureBackend& Backend() const { return *Toolkit; }

 private:
  std::unique_ptr<TPictureBackend> Toolkit;
  TBitmap BitmapPicture;
  bool Jpeg = false;
  int PictureWidth = 0;
  int PictureHeight = 0;
};

/// Shows its picture at the picture's own size at its top left, not stretched, opaque.
class TImage final : public TWinControl {
 public:
  TImage(TWinControl* parent, const char* name);

  TPicture Picture;

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TImageBackend& Backend() const { return *Toolkit; }

 private:
  TImageBackend* Toolkit;
};

}  // namespace raumwogen
