// Saving on the page. Until the page downloads files, nothing is saved.
#include "platform/save_dialog.h"
#include "platform/web/backend.h"

namespace raumwogen {

TSaveOutcome TSaveDialog::Execute(const std::function<bool(std::FILE*)>&) {
  (void)Owner;
  Failure = "saving is not available here";
  return TSaveOutcome::Failed;
}

}  // namespace raumwogen
