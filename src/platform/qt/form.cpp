#include "platform/qt/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QShowEvent>

#include "platform/qt/application.h"
#include "platform/qt/picture.h"

namespace raumwogen {

namespace {
// Posted when the window is first shown. The activation runs from it, at the top of the
// event queue, rather than inside the toolkit's own activation handling: its handler may
// run for as long as the program does. It is also fired on platforms that never activate
// a window (offscreen).
const QEvent::Type FirstActivation = QEvent::Type(QEvent::registerEventType());
}  // namespace

TForm::TForm(const char* name) : TControl(nullptr, name) {}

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

void TForm::Close() {
  if (OnClose) OnClose(this);
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
  } else {
    hide();
  }
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::ShowInWindowState() {
  if (StoredState == TWindowState::Maximized) {
    showMaximized();
  } else {
    showNormal();
  }
}

bool TForm::event(QEvent* event) {
  if (event->type() == FirstActivation) {
    if (!Activated) {
      Activated = true;
      if (OnActivate) OnActivate(this);
    }
    return true;
  }
  return TControl::event(event);
}

void TForm::showEvent(QShowEvent* event) {
  TControl::showEvent(event);
  if (!ActivationPosted) {
    ActivationPosted = true;
    QCoreApplication::postEvent(this, new QEvent(FirstActivation));
  }
}

void TForm::closeEvent(QCloseEvent* event) {
  // The close box, Alt+F4 and the system menu end up here: the window stays as it is,
  // and closing goes the program's way.
  event->ignore();
  Close();
}

}  // namespace raumwogen
