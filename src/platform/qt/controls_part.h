// The controls on Qt Widgets: each control is the Qt widget that shows it.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <string>

#include "platform/control.h"

namespace raumwogen {

/// The sender of an event.
using TObject = QObject;

/// A control that takes part in the tab order.
using TWinControl = QWidget;

/// The toolkit colour of a colour value.
QColor ToQColor(TColor color);

/// A Qt widget of class TWidget that carries the control's name.
template <class TWidget>
class TNamedWidget : public TWidget {
 public:
  TNamedWidget(QWidget* parent, const char* name) : TWidget(parent) {
    this->setObjectName(QString::fromLatin1(name));
  }

  QString Name() const { return this->objectName(); }
};

template <class TToolkitControl>
void TControl<TToolkitControl>::SetBounds(int left, int top, int width, int height) {
  this->setGeometry(left, top, width, height);
}

template <class TToolkitControl>
bool TControl<TToolkitControl>::Visible() const {
  const QWidget* parent = this->parentWidget();
  return parent ? this->isVisibleTo(parent) : this->isVisible();
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetVisible(bool visible) {
  this->setVisible(visible);
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetFocus() {
  this->setFocus();
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SendToBack() {
  this->lower();
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetAccessibleName(const char* name) {
  this->setAccessibleName(QString::fromUtf8(name));
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetAccessibleDescription(const char* description) {
  this->setAccessibleDescription(QString::fromUtf8(description));
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetColor(TColor color) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  this->setPalette(palette);
  this->setAutoFillBackground(true);
}

template <class TToolkitControl>
void TControl<TToolkitControl>::SetFont(const TFont& font) {
  QFont qtFont(QString::fromLatin1(font.Name));
  qtFont.setPixelSize(font.Height);
  qtFont.setBold(font.Bold);
  this->setFont(qtFont);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, ToQColor(font.Color));
  this->setPalette(palette);
}

/// A control shown by a Qt widget of class TWidget.
template <class TWidget>
using TWidgetControl = TControl<TNamedWidget<TWidget>>;

using TPanelPart = TWidgetControl<QFrame>;
using TLabelPart = TWidgetControl<QLabel>;
using TButtonPart = TWidgetControl<QPushButton>;
using TCheckBoxPart = TWidgetControl<QCheckBox>;

class TScrollBarPart : public TWidgetControl<QScrollBar> {
 protected:
  using TControl::TControl;
  void keyPressEvent(QKeyEvent* event) override;
  /// Qt's accessibility asks for the words when it needs them (accessibility.cpp) and
  /// announces each change of the value by itself.
  void ShowValueText(const std::string&) {}
};

}  // namespace raumwogen
