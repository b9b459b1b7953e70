#include "platform/paint_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace raumwogen {

TPaintBox::TPaintBox(TWinControl* parent, const char* name) : TPaintBoxPart(parent, name) {}

void TPaintBox::DrawFrame(const TBitmap& frame) {
  // Only what differs from the frame shown last goes to the screen, in one rectangle: the
  // toolkit copies each rectangle of a repaint on its own.
  const TRect area = Changes.Take(frame);
  const auto* pixels = reinterpret_cast<const uchar*>(frame.Pixels());
  // The frame is always the same bitmap: wrap it once, then just show it again.
  if (Frame.constBits() != pixels || Frame.width() != frame.Width() ||
      Frame.height() != frame.Height()) {
    Frame = QImage(pixels, frame.Width(), frame.Height(), qsizetype(sizeof(TPixel)) * frame.Width(),
                   QImage::Format_RGB32);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  Changed = QRect(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
  if (!Changed.isEmpty()) repaint(Changed);
}

void TPaintBoxPart::paintEvent(QPaintEvent* event) {
  if (Frame.isNull()) return;
  QPainter painter(this);
  for (const QRect& area : event->region())
    painter.drawImage(area.topLeft(), Frame, area);
}

}  // namespace raumwogen
