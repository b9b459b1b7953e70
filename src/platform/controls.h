// The window's controls: what the window's design and its handlers use of them, no more.
#pragma once

#include <functional>
#include <string>

// The toolkit's part of each control, from the toolkit's folder: TObject (the sender of an
// event), TWinControl (any control; what a parent and the tab order are made of) and the
// TPanelPart … TCheckBoxPart that the controls below are built on.
#include "controls_part.h"

namespace raumwogen {

/// An event handler: a method of the window that takes the sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

/// The words a screen reader says for a scroll bar's position, with its unit; UTF-8.
using TValueText = std::function<std::string(int position)>;

/// A rectangle with a raised bevel of width 1 and no caption, holding other controls.
class TPanel final : public TPanelPart {
 public:
  TPanel(TWinControl* parent, const char* name);
};

/// A line of text on an opaque background of the parent's colour.
class TLabel final : public TLabelPart {
 public:
  TLabel(TWinControl* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption);
};

class TButton final : public TButtonPart {
 public:
  TButton(TWinControl* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption);

  /// Runs OnClick at once, as a click by the user does; also when the button is hidden.
  void Click();

  TNotifyEvent OnClick;
};

/// A scroll bar with a small and a large change of 1; a vertical bar has its minimum at
/// the top. The arrows and clicks beside the thumb move it by 1, the thumb follows a drag;
/// arrow keys move it by 1, Home and End to its ends.
class TScrollBar final : public TScrollBarPart {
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

 private:
  /// After every change of the position: the linked value, the words for it, then
  /// OnChange.
  void PositionChanged(int position);

  int* Linked = nullptr;
  TValueText ValueText;
};

/// A tick box with its caption to the right.
class TCheckBox final : public TCheckBoxPart {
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

 private:
  /// After every change of the tick: the linked value, then OnClick.
  void TickChanged(bool checked);

  bool* Linked = nullptr;
};

}  // namespace raumwogen
