#include "platform/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QShowEvent>

#include "platform/picture.h"

namespace raumwogen {

namespace {
// Posted when the window is first shown. The activation runs from it, at the top of the
// event queue, rather than inside the toolkit's own activation handling: its handler may
// run for as long as the program does. It is also fired on platforms that never activate
// a window (offscreen).
const QEvent::Type FirstActivation = QEvent::Type(QEvent::registerEventType());

// A form's part is always the base of a form.
TForm& FormOf(TFormPart& part) {
  return static_cast<TForm&>(part);
}
}  // namespace

TForm::TForm(const char* name) : TFormPart(nullptr, name) {}

void TForm::SetCaption(const char* caption) {
  setWindowTitle(QString::fromUtf8(caption));
}

void TForm::SetIcon(const char* assetName) {
  setWindowIcon(QIcon(AssetPath(assetName)));
}

void TForm::SetTabOrder(std::initializer_list<TWinControl*> order) {
  const TWinControl* previous = nullptr;
  for (TWinControl* control : order) {
    if (previous) setTabOrder(const_cast<TWinControl*>(previous), control);
    previous = control;
  }
}

void TForm::SetBounds(int left, int top, int width, int height) {
  move(left, top);
  resize(width, height);
}

TWindowState TForm::WindowState() const {
  if (isVisible()) {
    return windowState() & Qt::WindowMaximized ? TWindowState::Maximized : TWindowState::Normal;
  }
  return StoredState;
}

void TForm::ShowInWindowState() {
  if (StoredState == TWindowState::Maximized) {
    showMaximized();
  } else {
    showNormal();
  }
}

bool TFormPart::event(QEvent* event) {
  if (event->type() == FirstActivation) {
    FormOf(*this).Activate();
    return true;
  }
  return TControl::event(event);
}

void TFormPart::showEvent(QShowEvent* event) {
  TControl::showEvent(event);
  if (!ActivationPosted) {
    ActivationPosted = true;
    QCoreApplication::postEvent(this, new QEvent(FirstActivation));
  }
}

void TFormPart::closeEvent(QCloseEvent* event) {
  // The close box, Alt+F4 and the system menu end up here: the window stays as it is,
  // and closing goes the program's way.
  event->ignore();
  FormOf(*this).Close();
}

}  // namespace raumwogen
