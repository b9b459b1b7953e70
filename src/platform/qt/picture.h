// Pictures and the control that shows one.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/qt/controls.h"
#include "view/bitmap.h"

namespace raumwogen {

/// Where the program's asset `name` is stored: in the program's resources.
QString AssetPath(const char* name);

/// A picture: a bitmap (from a PNG or BMP file) or a JPEG picture.
class TPicture {
 public:
  /// Decodes the file now; a JPEG stays a JPEG picture, anything else becomes the bitmap.
  /// Returns false, leaving the picture empty, if the file cannot be read.
  bool LoadFromFile(const QString& fileName);
  /// The same for a picture of the program's assets, stored with it.
  bool LoadFromAsset(const char* assetName) { return LoadFromFile(AssetPath(assetName)); }

  /// The bitmap the picture holds; empty for a JPEG picture.
  TBitmap& Bitmap() { return BitmapPicture; }
  const TBitmap& Bitmap() const { return BitmapPicture; }
  bool IsJpeg() const { return Jpeg; }

  int Width() const { return Shown.width(); }
  int Height() const { return Shown.height(); }

  /// What the picture looks like; for a bitmap it shares the bitmap's pixels.
  const QImage& Image() const { return Shown; }

 private:
  TBitmap BitmapPicture;
  QImage Shown;
  bool Jpeg = false;
};

/// Shows its picture at the picture's own size at its top left, not stretched, opaque.
class TImage final : public TControl<QWidget> {
 public:
  TImage(QWidget* parent, const char* name);

  TPicture Picture;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace raumwogen
