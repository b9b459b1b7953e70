// Pictures on Qt: what a picture looks like as a QImage, and the widget that paints it.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/controls.h"

namespace raumwogen {

/// Where the program's asset `name` is stored: in the program's resources.
QString AssetPath(const char* name);

class TPicturePart {
 public:
  /// What the picture looks like; for a bitmap it shares the bitmap's pixels.
  const QImage& Image() const { return Shown; }

 protected:
  QImage Shown;
};

class TImagePart : public TWidgetControl<QWidget> {
 protected:
  using TControl::TControl;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace raumwogen
