// The drawing area on Qt Widgets: a widget that paints the last frame, wrapped once.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/controls.h"
#include "view/bitmap.h"

namespace raumwogen {

class TPaintBoxPart : public TWidgetControl<QWidget> {
 public:
  /// The last frame shown; null before the first.
  const QImage& LastFrame() const { return Frame; }

  /// The area the last DrawFrame put on the screen, in the frame's pixels.
  QRect LastChange() const { return Changed; }

 protected:
  using TControl::TControl;
  void paintEvent(QPaintEvent* event) override;

  QImage Frame;
  TFrameChanges Changes;  // what of the frame the screen has not got yet
  QRect Changed;
};

}  // namespace raumwogen
