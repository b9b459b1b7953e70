// A top-level window of the program; on the page, the area the program's controls lie in.
#pragma once

#include <initializer_list>

#include "platform/control.h"

namespace raumwogen {

class TApplication;
class TFormBackend;

enum class TWindowState { Normal, Maximized };

class TForm : public TWinControl {
 public:
  explicit TForm(const char* name);

  /// The title, UTF-8; the main window's is the page's title.
  void SetCaption(const char* caption);

  /// The window's outer position and its inner size when it is not maximized; a page has
  /// no desktop to place it on, so there it always starts at the page's top left.
  void SetBounds(int left, int top, int width, int height);

  /// The window's icon: a picture of the program's assets (on the page, the page's icon).
  void SetIcon(const char* assetName);

  /// The tab order: each control after the one before it.
  void SetTabOrder(std::initializer_list<TWinControl*> order);

  /// The state the window is shown in when the application runs: maximized, it fills the
  /// screen (the browser's window).
  void SetWindowState(TWindowState state) { StoredState = state; }
  /// The state the window is in while it is shown, and the stored one before.
  TWindowState WindowState() const;

  /// The toolkit composes every repaint of a window off-screen anyway; the flag is kept
  /// for what the window asks of it.
  void SetDoubleBuffered(bool on) { Buffered = on; }
  bool DoubleBuffered() const { return Buffered; }

  /// Shows the window with its frame's top-left corner at (left, top) of `other`'s
  /// inner area, raised above other windows. The page has no desktop: it shows the window
  /// beside `other`'s area where the page is wide enough, otherwise below it.
  void ShowBeside(const TForm& other, int left, int top);

  /// Runs OnClose. On the main window it then asks the application to end; the window
  /// stays shown until the program ends. Any other window is hidden.
  void Close();

  /// After the window and all its controls have been made.
  TNotifyEvent OnCreate;
  /// Once, when the window is first shown.
  TNotifyEvent OnActivate;
  /// When the window is closed, by the program or by the window's own close command.
  TNotifyEvent OnClose;
  /// A key pressed in the window that the control with the focus did not take (a scroll
  /// bar takes its arrows, a button its space key).
  TKeyEvent OnKeyDown;

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TFormBackend& Backend() const { return *Toolkit; }

 private:
  friend class TApplication;
  friend TFormBackend;
  void DoCreate();
  /// Shows the window in its stored state; the first time, it posts the activation.
  void ShowInWindowState();
  /// When the posted activation comes: runs OnActivate, the first time only.
  void Activate();

  TFormBackend* Toolkit;
  TWindowState StoredState = TWindowState::Normal;
  bool Buffered = false;
  bool Activated = false;
};

}  // namespace raumwogen
