// Pictures and the control that shows one.
#pragma once

#include "platform/controls.h"
#include "view/bitmap.h"

// The toolkit's part of a picture and of the control that shows one: TPicturePart,
// TImagePart.
#include "picture_part.h"

namespace raumwogen {

/// A picture: a bitmap (from a PNG) or a JPEG picture.
class TPicture final : public TPicturePart {
 public:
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

 private:
  TBitmap BitmapPicture;
  bool Jpeg = false;
  int PictureWidth = 0;
  int PictureHeight = 0;
};

/// Shows its picture at the picture's own size at its top left, not stretched, opaque.
class TImage final : public TImagePart {
 public:
  TImage(TWinControl* parent, const char* name);

  TPicture Picture;
};

}  // namespace raumwogen
