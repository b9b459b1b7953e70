// The window's controls on the page's DOM: what the window's design and its handlers use
// of them, no more. Positions and sizes are in CSS pixels; the browser scales them on
// screens of higher density and when the page is zoomed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/dom.h"
#include "view/bitmap.h"

namespace raumwogen {

class TForm;

/// The sender of an event.
class TObject {
 public:
  virtual ~TObject() = default;
};

/// An event handler: a method of the window that takes the sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

/// The window system's colour for text in windows and on buttons (black).
constexpr TColor clWindowText = 0x80000008;

/// A font as the window's design gives it. "MS Sans Serif" stands for the sans-serif
/// face that the page carries (Liberation Sans).
struct TFont {
  int Height = 11;  ///< character height in pixels
  bool Bold = false;
  TColor Color = clWindowText;
  const char* Name = "MS Sans Serif";
};

/// Every control: an element of the page with a name, bounds relative to its parent,
/// visibility, colour and font. A control owns its children; the page's element goes
/// with it.
class TWinControl : public TObject {
 public:
  TWinControl(TWinControl* parent, const char* name, TElementKind kind);
  ~TWinControl() override;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  const char* Name() const { return ControlName; }
  TWinControl* Parent() const { return ParentControl; }
  int Id() const { return ElementId; }

  /// Left, top, width and height in CSS pixels, relative to the parent's top-left corner.
  void SetBounds(int left, int top, int width, int height);
  int Left() const { return BoundsLeft; }
  int Top() const { return BoundsTop; }
  int Width() const { return BoundsWidth; }
  int Height() const { return BoundsHeight; }

  /// The control's own visibility, whether or not its parent is shown.
  bool Visible() const { return IsVisible; }
  /// Hiding the control that has the focus, or one holding it, moves the focus on.
  void SetVisible(bool visible);
  /// Visible, and so is every control it lies in.
  bool Showing() const;

  /// Gives the control the keyboard focus; a control not yet shown gets it when it is.
  void SetFocus();
  bool Focused() const;
  /// True for the controls the keyboard can reach.
  virtual bool TakesFocus() const { return false; }

  /// Puts the control beneath its siblings.
  void SendToBack();

  /// What a screen reader calls the control, and says of it beyond its name; UTF-8. A
  /// picture's name is its text alternative.
  void SetAccessibleName(const char* name) { DomSetAccessibleName(ElementId, name); }
  void SetAccessibleDescription(const char* description) {
    DomSetAccessibleDescription(ElementId, description);
  }

  /// Fills the control's background with `color`; labels on it take it too.
  void SetColor(TColor color);

  /// Face, height and weight; the colour goes to the text of labels, check boxes and
  /// panels (push buttons keep the system's button-text colour). Children without a
  /// font of their own take it.
  void SetFont(const TFont& font);

  /// The form the control lies in.
  TForm* Form();

  /// The control with this element id, or null.
  static TWinControl* FromId(int id);

  /// What the control does with a message from the page addressed to it.
  virtual void HandleMessage(const TMessage& message);

 protected:
  /// A key pressed or released while the control has the focus; false if it does not
  /// take that key.
  virtual bool KeyDown(TKey key, bool shift);
  virtual bool KeyUp(TKey key);
  /// After SetBounds.
  virtual void BoundsChanged() {}

 private:
  friend class TForm;

  TWinControl* ParentControl;
  const char* ControlName;
  int ElementId = 0;
  std::vector<TWinControl*> Children;
  int BoundsLeft = 0;
  int BoundsTop = 0;
  int BoundsWidth = 0;
  int BoundsHeight = 0;
  bool IsVisible = true;
};

/// A rectangle with a raised bevel of width 1 and no caption, holding other controls.
class TPanel final : public TWinControl {
 public:
  TPanel(TWinControl* parent, const char* name);
};

/// A line of text on an opaque background of the parent's colour.
class TLabel final : public TWinControl {
 public:
  TLabel(TWinControl* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption) { DomSetText(Id(), caption); }
};

class TButton final : public TWinControl {
 public:
  TButton(TWinControl* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption) { DomSetText(Id(), caption); }

  /// Runs OnClick at once, as a click by the user does; also when the button is hidden.
  void Click();

  TNotifyEvent OnClick;

  bool TakesFocus() const override { return true; }
  void HandleMessage(const TMessage& message) override;

 protected:
  bool KeyDown(TKey key, bool shift) override;
  bool KeyUp(TKey key) override;

 private:
  bool SpacePressed = false;
};

enum class TScrollBarKind { Horizontal, Vertical };

/// The words a screen reader says for a scroll bar's position, with its unit; UTF-8.
using TValueText = std::function<std::string(int position)>;

/// A scroll bar with a small and a large change of 1; a vertical bar has its minimum at
/// the top. The arrows and clicks beside the thumb move it by 1, the thumb follows a drag;
/// arrow keys move it by 1, Home and End to its ends.
class TScrollBar final : public TWinControl {
 public:
  TScrollBar(TWinControl* parent, const char* name, TScrollBarKind kind);

  TScrollBarKind Kind() const { return BarKind; }
  int Min() const { return MinPosition; }
  int Max() const { return MaxPosition; }
  int Position() const { return CurrentPosition; }
  /// The range; the position is kept inside it (and OnChange fires if that moves it).
  void SetMin(int min);
  void SetMax(int max);
  /// Clamped to Min … Max; fires OnChange before it returns if the position changed.
  void SetPosition(int position);

  /// Keeps `value` equal to Position from now on; it is written before OnChange runs.
  void LinkPosition(int& value);

  /// Fires on every change of the position, by the user or by the program.
  TNotifyEvent OnChange;

  /// A screen reader says the position in these words; the bare number without them.
  void SetValueText(TValueText text);

  bool TakesFocus() const override { return true; }
  void HandleMessage(const TMessage& message) override;

 protected:
  bool KeyDown(TKey key, bool shift) override;
  void BoundsChanged() override { ShowPosition(); }

 private:
  int Length() const;
  int Thickness() const;
  int ThumbLength() const;
  int Travel() const;
  int ThumbStart() const;
  void ShowPosition();
  void ShowValueText();

  TScrollBarKind BarKind;
  int MinPosition = 0;
  int MaxPosition = 100;
  int CurrentPosition = 0;
  int* Linked = nullptr;
  TValueText ValueText;
};

/// A tick box with its caption to the right.
class TCheckBox final : public TWinControl {
 public:
  TCheckBox(TWinControl* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption) { DomSetText(Id(), caption); }
  bool Checked() const { return IsChecked; }
  /// Fires OnClick before it returns if the tick changed.
  void SetChecked(bool checked);

  /// Keeps `value` equal to Checked from now on; it is written before OnClick runs.
  void LinkChecked(bool& value);

  /// Fires on every change of the tick: mouse, space key or program.
  TNotifyEvent OnClick;

  bool TakesFocus() const override { return true; }
  void HandleMessage(const TMessage& message) override;

 protected:
  bool KeyUp(TKey key) override;

 private:
  bool IsChecked = false;
  bool* Linked = nullptr;
};

}  // namespace raumwogen
