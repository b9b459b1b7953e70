// The image on Qt: a widget that paints its picture unscaled at its top left, which screen
// readers take for a graphic.
#include <QPaintEvent>
#include <QPainter>

#include "platform/picture.h"
#include "platform/qt/backend.h"

namespace raumwogen {

class TImageBackend final : public TWidgetOf<QWidget> {
 public:
  TImageBackend(TImage& image, const char* name);

  const TPicture& Picture;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

TImageBackend::TImageBackend(TImage& image, const char* name)
    : TWidgetOf(image, name), Picture(image.Picture) {
  InstallAccessible<Graphic<TImageBackend>>();
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageBackend::paintEvent(QPaintEvent* event) {
  const QImage& picture = ImageOf(Picture);
  QPainter painter(this);
  const QRect area = event->rect();
  if (!QRect(QPoint(0, 0), picture.size()).contains(area)) {
    painter.fillRect(area, palette().window());
  }
  painter.drawImage(area.topLeft(), picture, area);
}

TImage::TImage(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TImageBackend(*this, name)) {
  ShowBy(Toolkit);
}

}  // namespace raumwogen
