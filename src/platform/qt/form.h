// A top-level window of the program.
#pragma once

#include <QWidget>

#include <initializer_list>

#include "platform/qt/controls.h"

namespace raumwogen {

class TApplication;

enum class TWindowState { Normal, Maximized };

class TForm : public TControl<QWidget> {
 public:
  explicit TForm(const char* name);

  /// The title, UTF-8.
  void SetCaption(const char* caption) { setWindowTitle(QString::fromUtf8(caption)); }
  QString Caption() const { return windowTitle(); }

  /// The window's outer position and its inner size when it is not maximized.
  void SetBounds(int left, int top, int width, int height);

  /// The window's icon: a picture of the program's assets.
  void SetIcon(const char* assetName);

  /// The tab order: each control after the one before it.
  void SetTabOrder(std::initializer_list<TWinControl*> order);

  /// The state the window is shown in when the application runs.
  void SetWindowState(TWindowState state) { StoredState = state; }
  TWindowState WindowState() const;

  /// Qt composes every repaint of a window off-screen anyway; the flag is kept for what
  /// the window asks of it.
  void SetDoubleBuffered(bool on) { Buffered = on; }
  bool DoubleBuffered() const { return Buffered; }

  /// Runs OnClose. On the main window it then asks the application to end; the window
  /// stays shown until the program ends. Any other window is hidden.
  void Close();

  /// After the window and all its controls have been made.
  TNotifyEvent OnCreate;
  /// Once, when the window is first shown.
  TNotifyEvent OnActivate;
  /// When the window is closed, by the program or by the window's own close command.
  TNotifyEvent OnClose;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class TApplication;
  void DoCreate();
  void ShowInWindowState();

  TWindowState StoredState = TWindowState::Normal;
  bool Buffered = false;
  bool ActivationPosted = false;
  bool Activated = false;
};

}  // namespace raumwogen
