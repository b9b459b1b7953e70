// Every control on Qt: its widget's place, visibility, focus, stacking, colours and font,
// and what screen readers are told of it.
#include <QFont>
#include <QPalette>

#include "platform/control.h"
#include "platform/qt/backend.h"

namespace raumwogen {

// Red sits in the lowest byte, then green, then blue: 0x00FF8000 gives red 0, green 128, blue 255.
// clWindowText is tested before the bytes are taken apart and gives black.
QColor ToQColor(TColor color) {
  if (color == clWindowText) return QColor(Qt::black);
  return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

void TWinControl::Release(TControlBackend* backend) {
  delete backend;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  Shown->Widget.setGeometry(left, top, width, height);
}

// Asks about the control's own setting: a shown child of a hidden window still counts as visible.
// A widget without a parent can only say whether it is on the screen.
bool TWinControl::Visible() const {
  const QWidget& widget = Shown->Widget;
  const QWidget* parent = widget.parentWidget();
  return parent ? widget.isVisibleTo(parent) : widget.isVisible();
}

void TWinControl::SetVisible(bool visible) {
  Shown->Widget.setVisible(visible);
}

void TWinControl::SetFocus() {
  Shown->Widget.setFocus();
}

void TWinControl::SendToBack() {
  Shown->Widget.lower();
}

void TWinControl::SetAccessibleName(const char* name) {
  Shown->Widget.setAccessibleName(QString::fromUtf8(name));
}

void TWinControl::SetAccessibleDescription(const char* description) {
  Shown->Widget.setAccessibleDescription(QString::fromUtf8(description));
}

// The text stays behind as the accessible name, replacing one set earlier. The event goes out on
// each call, also when the text repeats the last one.
void TWinControl::Announce(const char* text) {
  QWidget& widget = Shown->Widget;
  widget.setAccessibleName(QString::fromUtf8(text));
  QAccessibleEvent event(&widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void TWinControl::SetHint(const char* hint) {
  Shown->Widget.setToolTip(QString::fromUtf8(hint));
}

void TWinControl::SetColor(TColor color) {
  QWidget& widget = Shown->Widget;
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  widget.setPalette(palette);
  // Without this a child widget would not paint the palette's Window colour.
  widget.setAutoFillBackground(true);
}

void TWinControl::SetFont(const TFont& font) {
  QWidget& widget = Shown->Widget;
  QFont qtFont(QString::fromLatin1(font.Name));
  qtFont.setPixelSize(font.Height);
  qtFont.setBold(font.Bold);
  widget.setFont(qtFont);
  // The palette is read back and changed in one role, so a background from SetColor survives.
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, ToQColor(font.Color));
  widget.setPalette(palette);
}

}  // namespace raumwogen
