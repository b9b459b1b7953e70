// The plot on Qt: a widget that paints the window's bitmap unscaled, takes the focus and
// hands its keys to the window; screen readers take it for a graphic.
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/plot_box.h"
#include "platform/qt/backend.h"

namespace raumwogen {

class TPlotBoxBackend final : public TWidgetOf<QWidget> {
 public:
  TPlotBoxBackend(TPlotBox& box, const char* name);

  TPlotBox& Box;
  QImage Shown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

TPlotBoxBackend::TPlotBoxBackend(TPlotBox& box, const char* name) : TWidgetOf(box, name), Box(box) {
  InstallAccessible<Graphic<TPlotBoxBackend>>();
  setFocusPolicy(Qt::StrongFocus);
  // Its paint covers every pixel: nothing of the window beneath it is painted first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPlotBoxBackend::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  if (!QRect(QPoint(0, 0), Shown.size()).contains(area)) painter.fillRect(area, Qt::white);
  if (!Shown.isNull()) painter.drawImage(area.topLeft(), Shown, area);
  // The focus shows as a dotted frame over the plot's edge, which the plot leaves blank.
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void TPlotBoxBackend::keyPressEvent(QKeyEvent* event) {
  if (Box.OnKeyDown && Box.OnKeyDown(&Box, KeyOf(*event))) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TPlotBoxBackend::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TPlotBoxBackend::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

TPlotBox::TPlotBox(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TPlotBoxBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TPlotBox::ShowBitmap(const TBitmap& bitmap) {
  const auto* pixels = reinterpret_cast<const uchar*>(bitmap.Pixels());
  QImage& shown = Toolkit->Shown;
  // The bitmap is always the same one: wrap it once, then just show it again.
  if (shown.constBits() != pixels || shown.width() != bitmap.Width() ||
      shown.height() != bitmap.Height()) {
    shown = QImage(pixels, bitmap.Width(), bitmap.Height(),
                   qsizetype(sizeof(TPixel)) * bitmap.Width(), QImage::Format_RGB32);
  }
  // Painted with the window's other changes when the messages are handled, not at once.
  Toolkit->update();
}

const QImage& ShownBitmap(const TPlotBox& box) {
  return box.Backend().Shown;
}

}  // namespace raumwogen
