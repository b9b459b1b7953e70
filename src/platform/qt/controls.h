// The window's controls on Qt Widgets: what the window's design and its handlers use of
// them, no more. Positions and sizes are in pixels at 96 dpi; Qt scales them on screens
// of higher density.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

#include "view/bitmap.h"

namespace raumwogen {

/// The sender of an event.
using TObject = QObject;

/// A control that takes part in the tab order.
using TWinControl = QWidget;

/// An event handler: a method of the window that takes the sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

/// The window system's colour for text in windows and on buttons (black).
constexpr TColor clWindowText = 0x80000008;

/// The toolkit colour of a colour value.
QColor ToQColor(TColor color);

/// A font as the window's design gives it. "MS Sans Serif" stands for the sans-serif
/// face that the program ships with (see TApplication::Initialize).
struct TFont {
  int Height = 11;  ///< character height in pixels
  bool Bold = false;
  TColor Color = clWindowText;
  const char* Name = "MS Sans Serif";
};

/// What every control has: a name, bounds relative to its parent, visibility, colour
/// and font.
template <class TWidget>
class TControl : public TWidget {
 public:
  TControl(QWidget* parent, const char* name) : TWidget(parent) {
    this->setObjectName(QString::fromLatin1(name));
  }

  QString Name() const { return this->objectName(); }

  void SetBounds(int left, int top, int width, int height) {
    this->setGeometry(left, top, width, height);
  }

  /// The control's own visibility, whether or not its parent is shown.
  bool Visible() const {
    const QWidget* parent = this->parentWidget();
    return parent ? this->isVisibleTo(parent) : this->isVisible();
  }
  void SetVisible(bool visible) { this->setVisible(visible); }

  /// Gives the control the keyboard focus.
  void SetFocus() { this->setFocus(); }

  /// Puts the control beneath its siblings.
  void SendToBack() { this->lower(); }

  /// What a screen reader calls the control, and says of it beyond its name; UTF-8.
  void SetAccessibleName(const char* name) { this->setAccessibleName(QString::fromUtf8(name)); }
  void SetAccessibleDescription(const char* description) {
    this->setAccessibleDescription(QString::fromUtf8(description));
  }

  /// Fills the control's background with `color`.
  void SetColor(TColor color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    this->setPalette(palette);
    this->setAutoFillBackground(true);
  }

  /// Face, height and weight; the colour goes to the text of labels, check boxes and
  /// panels (push buttons keep the system's button-text colour).
  void SetFont(const TFont& font) {
    QFont qtFont(QString::fromLatin1(font.Name));
    qtFont.setPixelSize(font.Height);
    qtFont.setBold(font.Bold);
    this->setFont(qtFont);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    this->setPalette(palette);
  }
};

/// A rectangle with a raised bevel of width 1 and no caption, holding other controls.
class TPanel final : public TControl<QFrame> {
 public:
  TPanel(QWidget* parent, const char* name);
};

/// A line of text on an opaque background of the parent's colour.
class TLabel final : public TControl<QLabel> {
 public:
  TLabel(QWidget* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption) { setText(QString::fromUtf8(caption)); }
  QString Caption() const { return text(); }
};

class TButton final : public TControl<QPushButton> {
 public:
  TButton(QWidget* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption) { setText(QString::fromUtf8(caption)); }
  QString Caption() const { return text(); }

  /// Runs OnClick at once, as a click by the user does; also when the button is hidden.
  void Click();

  TNotifyEvent OnClick;
};

enum class TScrollBarKind { Horizontal, Vertical };

/// The words a screen reader says for a scroll bar's position, with its unit; UTF-8.
using TValueText = std::function<std::string(int position)>;

/// A scroll bar with a small and a large change of 1; a vertical bar has its minimum at
/// the top. Arrow keys move it by 1, Home and End to its ends.
class TScrollBar final : public TControl<QScrollBar> {
 public:
  TScrollBar(QWidget* parent, const char* name, TScrollBarKind kind);

  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Position() const { return value(); }
  void SetMin(int min) { setMinimum(min); }
  void SetMax(int max) { setMaximum(max); }
  /// Clamped to Min … Max; fires OnChange before it returns if the position changed.
  void SetPosition(int position) { setValue(position); }

  /// Keeps `value` equal to Position from now on; it is written before OnChange runs.
  void LinkPosition(int& value);

  /// Fires on every change of the position, by the user or by the program.
  TNotifyEvent OnChange;

  /// A screen reader says the position in these words; the bare number without them.
  void SetValueText(TValueText text) { ValueText = std::move(text); }
  QString PositionText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PositionChanged(int position);

  int* Linked = nullptr;
  TValueText ValueText;
};

/// A tick box with its caption to the right.
class TCheckBox final : public TControl<QCheckBox> {
 public:
  TCheckBox(QWidget* parent, const char* name);
  /// The text, UTF-8.
  void SetCaption(const char* caption) { setText(QString::fromUtf8(caption)); }
  QString Caption() const { return text(); }
  bool Checked() const { return isChecked(); }
  /// Fires OnClick before it returns if the tick changed.
  void SetChecked(bool checked) { setChecked(checked); }

  /// Keeps `value` equal to Checked from now on; it is written before OnClick runs.
  void LinkChecked(bool& value);

  /// Fires on every change of the tick: mouse, space key or program.
  TNotifyEvent OnClick;

 private:
  void TickChanged(bool checked);

  bool* Linked = nullptr;
};

}  // namespace raumwogen
