#include "platform/qt/paint_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace raumwogen {

TPaintBox::TPaintBox(QWidget* parent, const char* name) : TControl(parent, name) {}

void TPaintBox::DrawFrame(const TBitmap& frame) {
  const auto* pixels = reinterpret_cast<const uchar*>(frame.Pixels());
  // The frame is always the same bitmap: wrap it once, then just show it again.
  if (Frame.constBits() != pixels || Frame.width() != frame.Width() ||
      Frame.height() != frame.Height()) {
    Frame = QImage(pixels, frame.Width(), frame.Height(), qsizetype(sizeof(TPixel)) * frame.Width(),
                   QImage::Format_RGB32);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  repaint();
}

void TPaintBox::paintEvent(QPaintEvent* event) {
  if (Frame.isNull()) return;
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), Frame, area);
}

}  // namespace raumwogen
