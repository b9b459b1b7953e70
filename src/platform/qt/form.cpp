// A window on Qt: a top-level widget, whose first showing posts the activation and whose
// close command goes the program's way.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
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

  // Keys the focused control left alone come up to its window.
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = event->text();
    const bool ascii = text.size() == 1 && text[0].unicode() > ' ' && text[0].unicode() < 127;
    if (!ascii || !Form.OnKeyPress ||
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      QWidget::keyPressEvent(event);
      return;
    }
    Form.OnKeyPress(&Form, char(text[0].unicode()));
    event->accept();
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
