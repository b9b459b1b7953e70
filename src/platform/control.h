// What every control of the window has, and the values the window's design gives them.
#pragma once

#include <functional>
#include <vector>

#include "view/bitmap.h"

namespace raumwogen {

/// The window system's colour for text in windows and on buttons (black).
constexpr TColor clWindowText = 0x80000008;

/// A font as the window's design gives it. "MS Sans Serif" stands for the sans-serif
/// face that the program carries with it (Liberation Sans).
struct TFont {
  int Height = 11;  ///< character height in pixels
  bool Bold = false;
  TColor Color = clWindowText;
  const char* Name = "MS Sans Serif";
};

/// The sender of an event.
class TObject {
 public:
  virtual ~TObject() = default;
};

/// An event handler: a method of the window that takes the sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

/// The keys the windows' handlers take; every other key is Other.
enum class TVirtualKey { Other, Escape, Left, Right, Up, Down, M, Minus, Plus, Period };

/// A key pressed; the handler returns true if it took the key, which then goes no further.
using TKeyEvent = std::function<bool(TObject* sender, TVirtualKey key)>;

/// A press of the main mouse button (or a tap) at (x, y), in pixels of the control.
using TMouseEvent = std::function<void(TObject* sender, int x, int y)>;

/// What the toolkit shows a control by (a widget, an element of the page); each backend
/// defines it.
class TControlBackend;

/// Any control, and what a window and the tab order are made of: a name, bounds relative
/// to its parent, visibility, colour and font. Positions and sizes are in pixels at 96 dpi
/// (CSS pixels on the page); the toolkit scales them on screens of higher density. A
/// control owns its children.
class TWinControl : public TObject {
 public:
  ~TWinControl() override;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  /// The control it lies in; null for a window.
  TWinControl* Parent() const { return ParentControl; }
  /// What the toolkit shows it by.
  TControlBackend& Backend() const { return *Shown; }

  /// Left, top, width and height, relative to the parent's top-left corner.
  void SetBounds(int left, int top, int width, int height);

  /// The control's own visibility, whether or not its parent is shown.
  bool Visible() const;
  /// Hiding the control that has the focus, or one holding it, moves the focus on to the
  /// next control in the tab order.
  void SetVisible(bool visible);

  /// Gives the control the keyboard focus; a control not yet shown gets it when it is.
  void SetFocus();

  /// Puts the control beneath its siblings.
  void SendToBack();

  /// What a screen reader calls the control, and says of it beyond its name; UTF-8. A
  /// picture's name is its text alternative.
  void SetAccessibleName(const char* name);
  void SetAccessibleDescription(const char* description);

  /// Has a screen reader say `text` (UTF-8) politely, after what it is saying, without
  /// moving the focus: the control's name becomes `text` (the page: a live region).
  void Announce(const char* text);

  /// A short help shown while the pointer rests on the control (on the desktop a tooltip);
  /// UTF-8, empty for none.
  void SetHint(const char* hint);

  /// Fills the control's background with `color`; labels on it take it too.
  void SetColor(TColor color);

  /// Face, height and weight; the colour goes to the text of labels, check boxes and
  /// panels (push buttons keep the system's button-text colour). Children without a font
  /// of their own take it.
  void SetFont(const TFont& font);

 protected:
  /// A child of `parent` (which owns it from now on), or a window if null. The derived
  /// class's constructor makes what the toolkit shows it by and hands it to ShowBy before
  /// anything else.
  explicit TWinControl(TWinControl* parent);
  /// The control owns `backend` from now on.
  void ShowBy(TControlBackend* backend) { Shown = backend; }

 private:
  /// Lets the toolkit's object go; each backend defines it.
  static void Release(TControlBackend* backend);

  TWinControl* ParentControl;
  std::vector<TWinControl*> Children;
  TControlBackend* Shown = nullptr;
};

}  // namespace raumwogen
