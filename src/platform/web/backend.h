// What the page backend's files share: each control is shown by an element of the page,
// made and changed by the page's script (dom.js), which queues the input addressed to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/web/dom.h"

namespace raumwogen {

class TForm;
class TFormBackend;

/// A key as the windows' handlers know it.
TVirtualKey VirtualKeyOf(TKey key);

/// The element of the page that shows a control, and the control it shows.
class TControlBackend {
 public:
  TControlBackend(TWinControl& owner, const char* name, TElementKind kind);
  virtual ~TControlBackend();
  TControlBackend(const TControlBackend&) = delete;
  TControlBackend& operator=(const TControlBackend&) = delete;

  TWinControl& Owner;

  int Id() const { return ElementId; }
  int Left() const { return BoundsLeft; }
  int Top() const { return BoundsTop; }
  int Width() const { return BoundsWidth; }
  int Height() const { return BoundsHeight; }

  /// Visible, and so is every control it lies in.
  bool Showing() const;
  /// True for the controls the keyboard can reach.
  virtual bool TakesFocus() const { return false; }

  /// The window the control lies in; null if it lies in none.
  TFormBackend* Form() const;
  /// This element if it is a window's.
  virtual TFormBackend* AsForm() { return nullptr; }

  /// The element with this id, or null.
  static TControlBackend* FromId(int id);

  /// What the control does with a message from the page addressed to it.
  virtual void HandleMessage(const TMessage&) {}
  /// A key pressed or released while the control has the focus; false if it does not
  /// take that key.
  virtual bool KeyDown(TKey, bool) { return false; }
  virtual bool KeyUp(TKey) { return false; }
  /// After SetBounds.
  virtual void BoundsChanged() {}

 private:
  friend TWinControl;

  int ElementId = 0;
  int BoundsLeft = 0;
  int BoundsTop = 0;
  int BoundsWidth = 0;
  int BoundsHeight = 0;
  bool IsVisible = true;
};

/// A window's element, and the keyboard focus that moves between its controls.
class TFormBackend final : public TControlBackend {
 public:
  TFormBackend(TForm& form, const char* name);

  TFormBackend* AsForm() override { return this; }

  /// Moves the focus to the next control of the tab order after `from` (before it if
  /// `backwards`) that is shown; from none, to the first or the last.
  void FocusNext(TWinControl* from, bool backwards);
  /// Gives the focus to the control that asked for it while hidden, once it shows.
  void ShowPendingFocus();

  /// A key for `target`, the element that has the focus.
  void DispatchKey(TControlBackend* target, const TMessage& message);

  void HandleMessage(const TMessage& message) override;

  TForm& Window;
  std::vector<TWinControl*> TabOrder;
  TWinControl* FocusOnShow = nullptr;
  /// Where the focus goes back to when this window, shown beside another, is hidden with
  /// the focus in it.
  TWinControl* FocusOnHide = nullptr;
  bool ActivationPosted = false;
};

/// What the page keeps of a picture: the asset a JPEG picture was loaded from (the page
/// shows it itself), and who is told when the picture changes.
class TPictureBackend {
 public:
  std::string AssetName;
  std::function<void()> OnChange;
};

}  // namespace raumwogen
