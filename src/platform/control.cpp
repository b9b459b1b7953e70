// What every control does whatever the toolkit: it owns its children.
#include "platform/control.h"

#include <algorithm>

namespace raumwogen {

TWinControl::TWinControl(TWinControl* parent) : ParentControl(parent) {
  if (parent) parent->Children.push_back(this);
}

TWinControl::~TWinControl() {
  // Children first, each taking itself out of this list; then what shows this one.
  while (!Children.empty())
    delete Children.back();
  if (ParentControl) {
    std::vector<TWinControl*>& siblings = ParentControl->Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  Release(Shown);
}

}  // namespace raumwogen
