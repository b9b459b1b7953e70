// A window on the page: the element the program's controls lie in, and the keyboard focus
// that moves between them.
#pragma once

#include <vector>

#include "platform/controls.h"

namespace raumwogen {

class TFormPart : public TWinControl {
 public:
  /// Moves the focus to the next control of the tab order after `from` (before it if
  /// `backwards`) that is shown; from none, to the first or the last.
  void FocusNext(TWinControl* from, bool backwards);

  /// A key for `target`, the control that has the focus.
  void DispatchKey(TWinControl* target, const TMessage& message);

  void HandleMessage(const TMessage& message) override;

 protected:
  explicit TFormPart(const char* name);

  std::vector<TWinControl*> TabOrder;
  bool ActivationPosted = false;

 private:
  friend TWinControl;
  void ShowPendingFocus();

  TWinControl* FocusOnShow = nullptr;
};

}  // namespace raumwogen
