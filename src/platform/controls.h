// The window's controls: what the window's design and its handlers use of them, no more.
// Each backend defines their constructors, the members that reach the toolkit, and the
// toolkit's objects declared here.
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"

namespace raumwogen {

class TLabelBackend;
class TButtonBackend;
class TScrollBarBackend;
class TCheckBoxBackend;

/// The words a screen reader says for a scroll bar's position, with its unit; UTF-8.
using TValueText = std::function<std::string(int position)>;

enum class TScrollBarKind { Horizontal, Vertical };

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
  void SetCaption(const char* caption);

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TLabelBackend& Backend() const { return *Toolkit; }

 private:
  TLabelBackend* Toolkit;
};

class TButton final : public TWinControl {
 public:
  TButton(TWinControl* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption);

  /// Runs OnClick at once, as a click by the user does; also when the button is hidden.
  void Click();
  /// Clicks it once the program next handles its messages, after what has come already, as
  /// a click by the user that arrives now.
  void PostClick();

  TNotifyEvent OnClick;

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TButtonBackend& Backend() const { return *Toolkit; }

 private:
  TButtonBackend* Toolkit;
};

/// A scroll bar with a small and a large change of 1; a vertical bar has its minimum at
/// the top. The arrows and clicks beside the thumb move it by 1, the thumb follows a drag;
/// arrow keys move it by 1, Home and End to its ends.
class TScrollBar final : public TWinControl {
 public:
  TScrollBar(TWinControl* parent, const char* name, TScrollBarKind kind);

  int Min() const;
  int Max() const;
  int Position() const;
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
  /// The words for the present position.
  std::string PositionText() const;

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TScrollBarBackend& Backend() const { return *Toolkit; }

 private:
  friend TScrollBarBackend;
  /// After every change of the position: the linked value, the words for it, then
  /// OnChange.
  void PositionChanged(int position);
  /// Tells the toolkit the words for the position, where it keeps them.
  void ShowValueText(const std::string& text);

  TScrollBarBackend* Toolkit;
  int* Linked = nullptr;
  TValueText ValueText;
};

/// A tick box with its caption to the right.
class TCheckBox final : public TWinControl {
 public:
  TCheckBox(TWinControl* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption);
  bool Checked() const;
  /// Fires OnClick before it returns if the tick changed.
  void SetChecked(bool checked);

  /// Keeps `value` equal to Checked from now on; it is written before OnClick runs.
  void LinkChecked(bool& value);

  /// Fires on every change of the tick: mouse, space key or program.
  TNotifyEvent OnClick;

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TCheckBoxBackend& Backend() const { return *Toolkit; }

 private:
  friend TCheckBoxBackend;
  /// After every change of the tick: the linked value, then OnClick.
  void TickChanged(bool checked);

  TCheckBoxBackend* Toolkit;
  bool* Linked = nullptr;
};

}  // namespace raumwogen
