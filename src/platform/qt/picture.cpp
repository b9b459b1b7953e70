#include "platform/picture.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

#include <cstring>

namespace raumwogen {

QString AssetPath(const char* name) {
  return QStringLiteral(":/") + QString::fromUtf8(name);
}

bool TPicture::LoadFromAsset(const char* assetName) {
  QImageReader reader(AssetPath(assetName));
  const bool jpeg = reader.format() == "jpeg";
  QImage image = reader.read();
  BitmapPicture.SetWidth(0);
  Shown = QImage();
  Jpeg = false;
  PictureWidth = PictureHeight = 0;
  if (image.isNull()) return false;

  if (jpeg) {
    Jpeg = true;
    Shown = std::move(image);
  } else {
    // Format_RGB32 stores 0xFFRRGGBB, the bitmap's own pixel layout.
    image = image.convertToFormat(QImage::Format_RGB32);
    BitmapPicture.SetWidth(image.width());
    BitmapPicture.SetHeight(image.height());
    for (int y = 0; y < image.height(); ++y) {
      std::memcpy(BitmapPicture.ScanLine(y), image.constScanLine(y),
                  sizeof(TPixel) * std::size_t(image.width()));
    }
    const TBitmap& bitmap = BitmapPicture;
    Shown = QImage(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
                   qsizetype(sizeof(TPixel)) * bitmap.Width(), QImage::Format_RGB32);
  }
  PictureWidth = Shown.width();
  PictureHeight = Shown.height();
  return true;
}

TImage::TImage(TWinControl* parent, const char* name) : TImagePart(parent, name) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// An image's part is always the base of an image, whose picture it paints.
void TImagePart::paintEvent(QPaintEvent* event) {
  const QImage& picture = static_cast<const TImage&>(*this).Picture.Image();
  QPainter painter(this);
  const QRect area = event->rect();
  if (!QRect(QPoint(0, 0), picture.size()).contains(area)) {
    painter.fillRect(area, palette().window());
  }
  painter.drawImage(area.topLeft(), picture, area);
}

}  // namespace raumwogen
