// What every control of the window has, and the values the window's design gives them.
// Each toolkit's folder fills it in: its controls_part.h names the toolkit's control
// classes and defines these members on them.
#pragma once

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

enum class TScrollBarKind { Horizontal, Vertical };

/// What every control has: a name, bounds relative to its parent, visibility, colour and
/// font. TToolkitControl is the toolkit's own control that it is shown by, made from the
/// control's parent and its name. Positions and sizes are in pixels at 96 dpi (CSS pixels
/// on the page); the toolkit scales them on screens of higher density.
template <class TToolkitControl>
class TControl : public TToolkitControl {
 public:
  using TToolkitControl::TToolkitControl;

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

  /// Fills the control's background with `color`; labels on it take it too.
  void SetColor(TColor color);

  /// Face, height and weight; the colour goes to the text of labels, check boxes and
  /// panels (push buttons keep the system's button-text colour). Children without a font
  /// of their own take it.
  void SetFont(const TFont& font);
};

}  // namespace raumwogen
