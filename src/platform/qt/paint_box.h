// The drawing area: where the finished frames are shown.
#pragma once

#include <QImage>
#include <QWidget>

#include "loop/frame_loop.h"
#include "platform/qt/controls.h"

namespace raumwogen {

/// Shows each frame handed to it at once, unscaled, at its top left, and shows the last
/// one again whenever the window repaints the area. Until the first frame it is
/// transparent.
class TPaintBox final : public TControl<QWidget>, public TFrameTarget {
 public:
  TPaintBox(QWidget* parent, const char* name);

  /// Puts `frame` on the screen before it returns: the part changed since the last frame
  /// shown. The frame's pixels are shown where they are,
  /// not copied, so `frame` must live as long as the paint box shows it.
  void DrawFrame(const TBitmap& frame) override;

  /// The last frame shown; null before the first.
  const QImage& LastFrame() const { return Frame; }

  /// The area the last DrawFrame put on the screen, in the frame's pixels.
  QRect LastChange() const { return Changed; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage Frame;
  TFrameChanges Changes;
  QRect Changed;
};

}  // namespace raumwogen
