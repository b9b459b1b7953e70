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
class TEditBackend;
class TProgressBarBackend;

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
  /// Breaks a text too long for the label's width into lines at its spaces; off at first.
  void SetWordWrap(bool wrap);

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
  /// Greyed out and deaf to the mouse and the keys while false, and said to be unavailable
  /// to a screen reader; the program may still set the tick. Enabled at first.
  void SetEnabled(bool enabled);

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

/// A line of text the user can select and copy but not change, in a sunken box; the
/// keyboard reaches it.
class TEdit final : public TWinControl {
 public:
  TEdit(TWinControl* parent, const char* name);
  /// The text, UTF-8; shown from its start.
  void SetText(const char* text);
  std::string Text() const;
  /// Selects the whole text.
  void SelectAll();

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TEditBackend& Backend() const { return *Toolkit; }

 private:
  TEditBackend* Toolkit;
  std::string Shown;
};

/// A horizontal bar that fills from the left as Position goes from Min to Max. The
/// keyboard does not reach it; a screen reader says its value text.
class TProgressBar final : public TWinControl {
 public:
  TProgressBar(TWinControl* parent, const char* name);

  int Min() const { return Low; }
  int Max() const { return High; }
  int Position() const { return At; }
  /// The range; the position is kept inside it.
  void SetRange(int min, int max);
  /// Clamped to Min … Max.
  void SetPosition(int position);

  /// What a screen reader says of the position ("1 200 von 2 048 Bildern"), UTF-8; the
  /// percentage without it.
  void SetValueText(const char* text);

  /// What the toolkit shows it by (the same object as TWinControl::Backend).
  TProgressBarBackend& Backend() const { return *Toolkit; }

 private:
  /// Tells the toolkit the range and the position.
  void ShowPosition();

  TProgressBarBackend* Toolkit;
  int Low = 0;
  int High = 100;
  int At = 0;
};

}  // namespace raumwogen
