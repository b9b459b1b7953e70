#include "platform/qt/picture.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>

#include <cstring>

namespace raumwogen {

QString AssetPath(const char* name) {
  return QStringLiteral(":/") + QString::fromUtf8(name);
}

bool TPicture::LoadFromFile(const QString& fileName) {
  QImageReader reader(fileName);
  const bool jpeg = reader.format() == "jpeg";
  QImage image = reader.read();
  BitmapPicture.SetWidth(0);
  Shown = QImage();
  Jpeg = false;
  if (image.isNull()) return false;

  if (jpeg) {
    Jpeg = true;
    Shown = std::move(image);
    return true;
  }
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
  return true;
}

TImage::TImage(QWidget* parent, const char* name) : TControl(parent, name) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  if (!QRect(QPoint(0, 0), Picture.Image().size()).contains(area)) {
    painter.fillRect(area, palette().window());
  }
  painter.drawImage(area.topLeft(), Picture.Image(), area);
}

}  // namespace raumwogen
