// Pictures and the control that shows one.
#pragma once

#include <string>

#include "platform/web/controls.h"
#include "view/bitmap.h"

namespace raumwogen {

/// A picture: a bitmap (from a PNG) or a JPEG picture. The page stores the program's
/// assets; there are no files to load pictures from.
class TPicture {
 public:
  /// Decodes the asset now; a JPEG stays a JPEG picture (the browser shows it), anything
  /// else becomes the bitmap. Returns false, leaving the picture empty, if there is no such
  /// asset or it cannot be decoded.
  bool LoadFromAsset(const char* assetName);

  /// The bitmap the picture holds; empty for a JPEG picture.
  TBitmap& Bitmap() { return BitmapPicture; }
  const TBitmap& Bitmap() const { return BitmapPicture; }
  bool IsJpeg() const { return Jpeg; }
  /// The asset a JPEG picture was loaded from.
  const std::string& Asset() const { return AssetName; }

  int Width() const { return PictureWidth; }
  int Height() const { return PictureHeight; }

  /// After the picture has changed.
  TNotifyEvent OnChange;

 private:
  TBitmap BitmapPicture;
  std::string AssetName;
  bool Jpeg = false;
  int PictureWidth = 0;
  int PictureHeight = 0;
};

/// Shows its picture at the picture's own size at its top left, not stretched, opaque.
class TImage final : public TWinControl {
 public:
  TImage(TWinControl* parent, const char* name);

  TPicture Picture;

 private:
  void ShowPicture();
};

}  // namespace raumwogen
