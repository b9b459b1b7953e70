// A window on Qt: a top-level widget, whose first showing posts the activation and whose
// close command goes the program's way.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include "platform/form.h"
#include "platform/qt/backend.h"

namespace raumwogen {

namespace {
// Posted when the window is first shown. The activation runs from it, at the top of the
// event queue, rather than inside the toolkit's own activation handling: its handler may
// run for as long as the program does. It is also fired on platforms that never activate
// a window (offscreen).
const QEvent::Type FirstActivation = QEvent::Type(QEvent::registerEventType());
}  // namespace

class TFormBackend final : public TWidgetOf<QWidget> {
 public:
  TFormBackend(TForm& form, const char* name) : TWidgetOf(form, name), Form(form) {}

  TForm& Form;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == FirstActivation) {
      Form.Activate();
      return true;
    }
    return QWidget::event(event);
  }

  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (!ActivationPosted) {
      ActivationPosted = true;
      QCoreApplication::postEvent(this, new QEvent(FirstActivation));
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    // What the control with the focus left alone comes up to its window.
    if (Form.OnKeyDown && Form.OnKeyDown(&Form, KeyOf(*event))) {
      event->accept();
      return;
    }
    QWidget::keyPressEvent(event);
  }

  void closeEvent(QCloseEvent* event) override {
    // The close box, Alt+F4 and the system menu end up here: the window stays as it is,
    // and closing goes the program's way.
    event->ignore();
    Form.Close();
  }

 private:
  bool ActivationPosted = false;
};

TForm::TForm(const char* name) : TWinControl(nullptr), Toolkit(new TFormBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TForm::SetCaption(const char* caption) {
  Toolkit->setWindowTitle(QString::fromUtf8(caption));
}

void TForm::SetIcon(const char* assetName) {
  Toolkit->setWindowIcon(QIcon(AssetPath(assetName)));
}

void TForm::SetTabOrder(std::initializer_list<TWinControl*> order) {
  const TWinControl* previous = nullptr;
  for (TWinControl* control : order) {
    if (previous) QWidget::setTabOrder(Widget(previous), Widget(control));
    previous = control;
  }
}

void TForm::SetBounds(int left, int top, int width, int height) {
  Toolkit->move(left, top);
  Toolkit->resize(width, height);
}

void TForm::ShowBeside(const TForm& other, int left, int top) {
  const QWidget& beside = other.Backend();
  QPoint origin = beside.mapToGlobal(QPoint(0, 0));
  // A maximized window may not have been placed by the window manager yet (its first
  // moments, when a start word opens this one): its client area will begin where the
  // screen's free area does, below its frame.
  if ((beside.windowState() & Qt::WindowMaximized) && beside.screen()) {
    origin = beside.screen()->availableGeometry().topLeft() +
             (beside.geometry().topLeft() - beside.frameGeometry().topLeft());
  }
  Toolkit->move(origin + QPoint(left, top));
  Toolkit->show();
  Toolkit->raise();
  Toolkit->activateWindow();
}

TWindowState TForm::WindowState() const {
  if (Toolkit->isVisible()) {
    return Toolkit->windowState() & Qt::WindowMaximized ? TWindowState::Maximized
                                                        : TWindowState::Normal;
  }
  return StoredState;
}

void TForm::ShowInWindowState() {
  if (StoredState == TWindowState::Maximized) {
    Toolkit->showMaximized();
  } else {
    Toolkit->showNormal();
  }
}

}  // namespace raumwogen
