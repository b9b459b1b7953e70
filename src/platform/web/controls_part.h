// The controls on the page's DOM: each control is an element of the page, made and
// changed by the page's script (dom.js).
#pragma once

#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/web/dom.h"

namespace raumwogen {

class TElement;
class TForm;

/// The sender of an event.
class TObject {
 public:
  virtual ~TObject() = default;
};

/// Any control: an element of the page with every control's members.
using TWinControl = TControl<TElement>;

/// The element of the page a control is shown by. A control owns its children; the page's
/// element goes with it.
class TElement : public TObject {
 public:
  ~TElement() override;
  TElement(const TElement&) = delete;
  TElement& operator=(const TElement&) = delete;

  TWinControl* Parent() const { return ParentControl; }
  int Id() const { return ElementId; }

  int Left() const { return BoundsLeft; }
  int Top() const { return BoundsTop; }
  int Width() const { return BoundsWidth; }
  int Height() const { return BoundsHeight; }

  /// Visible, and so is every control it lies in.
  bool Showing() const;
  bool Focused() const;
  /// True for the controls the keyboard can reach.
  virtual bool TakesFocus() const { return false; }

  /// The form the control lies in.
  TForm* Form();

  /// The control with this element id, or null.
  static TWinControl* FromId(int id);

  /// What the control does with a message from the page addressed to it.
  virtual void HandleMessage(const TMessage& message);

 protected:
  TElement(TWinControl* parent, const char* name, TElementKind kind);

  /// A key pressed or released while the control has the focus; false if it does not
  /// take that key.
  virtual bool KeyDown(TKey key, bool shift);
  virtual bool KeyUp(TKey key);
  /// After SetBounds.
  virtual void BoundsChanged() {}

 private:
  friend TWinControl;
  friend class TFormPart;

  TWinControl* ParentControl;
  int ElementId = 0;
  std::vector<TElement*> Children;
  int BoundsLeft = 0;
  int BoundsTop = 0;
  int BoundsWidth = 0;
  int BoundsHeight = 0;
  bool IsVisible = true;
};

extern template class TControl<TElement>;

using TPanelPart = TWinControl;
using TLabelPart = TWinControl;

class TButtonPart : public TWinControl {
 public:
  bool TakesFocus() const override { return true; }
  void HandleMessage(const TMessage& message) override;

 protected:
  TButtonPart(TWinControl* parent, const char* name);
  bool KeyDown(TKey key, bool shift) override;
  bool KeyUp(TKey key) override;

 private:
  bool SpacePressed = false;
};

class TScrollBarPart : public TWinControl {
 public:
  bool TakesFocus() const override { return true; }
  void HandleMessage(const TMessage& message) override;

 protected:
  TScrollBarPart(TWinControl* parent, const char* name, TScrollBarKind kind);
  bool KeyDown(TKey key, bool shift) override;
  void BoundsChanged() override { ShowPosition(); }

  int Length() const;
  int Thickness() const;
  int ThumbLength() const;
  int Travel() const;
  int ThumbStart() const;
  void ShowPosition();
  /// The words for the position, as the page's aria-valuetext.
  void ShowValueText(const std::string& text);

  TScrollBarKind BarKind;
  int MinPosition = 0;
  int MaxPosition = 100;
  int CurrentPosition = 0;
};

class TCheckBoxPart : public TWinControl {
 public:
  bool TakesFocus() const override { return true; }
  void HandleMessage(const TMessage& message) override;

 protected:
  TCheckBoxPart(TWinControl* parent, const char* name);
  bool KeyUp(TKey key) override;

  bool IsChecked = false;
};

}  // namespace raumwogen
