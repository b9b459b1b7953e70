// A top-level window of the program: on the page, the area the program's controls lie in.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/web/controls.h"

namespace raumwogen {

class TApplication;

enum class TWindowState { Normal, Maximized };

class TForm : public TWinControl {
 public:
  explicit TForm(const char* name);

  /// The title, UTF-8; the main window's is the page's title.
  void SetCaption(const char* caption);

  /// The window's size when it is not maximized; a page has no desktop to place it on, so
  /// it always starts at the page's top left.
  using TWinControl::SetBounds;

  /// The window's icon: a picture of the program's assets, the page's icon.
  void SetIcon(const char* assetName) { DomSetIcon(assetName); }

  /// The tab order: each control after the one before it.
  void SetTabOrder(std::initializer_list<TWinControl*> order) { TabOrder = order; }

  /// The state the window is shown in when the application runs: maximized, it fills the
  /// browser's window.
  void SetWindowState(TWindowState state) { StoredState = state; }
  TWindowState WindowState() const { return StoredState; }

  /// The browser composes every repaint off-screen anyway; the flag is kept for what the
  /// window asks of it.
  void SetDoubleBuffered(bool on) { Buffered = on; }
  bool DoubleBuffered() const { return Buffered; }

  /// Runs OnClose. On the main window it then asks the application to end. Any other
  /// window is hidden.
  void Close();

  /// After the window and all its controls have been made.
  TNotifyEvent OnCreate;
  /// Once, when the window is first shown.
  TNotifyEvent OnActivate;
  /// When the window is closed by the program.
  TNotifyEvent OnClose;

  /// Moves the focus to the next control of the tab order after `from` (before it if
  /// `backwards`) that is shown; from none, to the first or the last.
  void FocusNext(TWinControl* from, bool backwards);

  void HandleMessage(const TMessage& message) override;

 private:
  friend class TApplication;
  friend class TWinControl;
  void DoCreate();
  void ShowInWindowState();
  void ShowPendingFocus();
  /// A key for `target`, the control that has the focus.
  void DispatchKey(TWinControl* target, const TMessage& message);

  std::vector<TWinControl*> TabOrder;
  TWinControl* FocusOnShow = nullptr;
  TWindowState StoredState = TWindowState::Normal;
  bool Buffered = false;
  bool ActivationPosted = false;
  bool Activated = false;
};

}  // namespace raumwogen
