// Pictures on Qt: decoded from the program's resources, each with the QImage it is
// painted from.
#include <QImageReader>

#include <cstring>

#include "platform/picture.h"
#include "platform/qt/backend.h"

namespace raumwogen {

class TPictureBackend {
 public:
  QImage Shown;  // for a bitmap it shares the bitmap's pixels
};

QString AssetPath(const char* name) {
  return QStringLiteral(":/") + QString::fromUtf8(name);
}

const QImage& ImageOf(const TPicture& picture) {
  return picture.Backend().Shown;
}

TPicture::TPicture() : Toolkit(std::make_unique<TPictureBackend>()) {}

TPicture::~TPicture() = default;

bool TPicture::LoadFromAsset(const char* assetName) {
  QImageReader reader(AssetPath(assetName));
  const bool jpeg = reader.format() == "jpeg";
  QImage image = reader.read();
  QImage& shown = Toolkit->Shown;
  BitmapPicture.SetWidth(0);
  shown = QImage();
  Jpeg = false;
  PictureWidth = PictureHeight = 0;
  if (image.isNull()) return false;

  if (jpeg) {
    Jpeg = true;
    shown = std::move(image);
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
    shown = QImage(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.Width(), bitmap.Height(),
                   qsizetype(sizeof(TPixel)) * bitmap.Width(), QImage::Format_RGB32);
  }
  PictureWidth = shown.width();
  PictureHeight = shown.height();
  return true;
}

}  // namespace raumwogen
