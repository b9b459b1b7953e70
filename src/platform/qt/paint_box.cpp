// The drawing area on Qt: a widget that paints the last frame, wrapped once; screen readers
// take it for a graphic.
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/paint_box.h"
#include "platform/qt/backend.h"

namespace raumwogen {

class TPaintBoxBackend final : public TWidgetOf<QWidget> {
 public:
  TPaintBoxBackend(TPaintBox& box, const char* name);

  TPaintBox& Box;
  QImage Frame;
  TFrameChanges Changes;  // what of the frame the screen has not got yet
  QRect Changed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

TPaintBoxBackend::TPaintBoxBackend(TPaintBox& box, const char* name)
    : TWidgetOf(box, name), Box(box) {
  InstallAccessible<Graphic<TPaintBoxBackend>>();
}

void TPaintBoxBackend::paintEvent(QPaintEvent* event) {
  if (Frame.isNull()) return;
  QPainter painter(this);
  for (const QRect& area : event->region())
    painter.drawImage(area.topLeft(), Frame, area);
}

void TPaintBoxBackend::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !Box.OnMouseDown) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  Box.OnMouseDown(&Box, at.x(), at.y());
}

TPaintBox::TPaintBox(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TPaintBoxBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TPaintBox::DrawFrame(const TBitmap& frame) {
  // Only what differs from the frame shown last goes to the screen, in one rectangle: the
  // toolkit copies each rectangle of a repaint on its own.
  const TRect area = Toolkit->Changes.Take(frame);
  const auto* pixels = reinterpret_cast<const uchar*>(frame.Pixels());
  // The frame is always the same bitmap: wrap it once, then just show it again.
  QImage& shown = Toolkit->Frame;
  if (shown.constBits() != pixels || shown.width() != frame.Width() ||
      shown.height() != frame.Height()) {
    shown = QImage(pixels, frame.Width(), frame.Height(), qsizetype(sizeof(TPixel)) * frame.Width(),
                   QImage::Format_RGB32);
    Toolkit->setAttribute(Qt::WA_OpaquePaintEvent);
  }
  Toolkit->Changed = QRect(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
  if (!Toolkit->Changed.isEmpty()) Toolkit->repaint(Toolkit->Changed);
}

const QImage& LastFrame(const TPaintBox& box) {
  return box.Backend().Frame;
}

QRect LastChange(const TPaintBox& box) {
  return box.Backend().Changed;
}

}  // namespace raumwogen
