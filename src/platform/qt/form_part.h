// A window on Qt Widgets: a top-level widget.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/controls.h"

namespace raumwogen {

class TFormPart : public TWidgetControl<QWidget> {
 public:
  /// The title as the toolkit shows it.
  QString Caption() const { return windowTitle(); }

 protected:
  using TControl::TControl;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool ActivationPosted = false;
};

}  // namespace raumwogen
