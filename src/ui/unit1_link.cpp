// The start state a link names, set through the window's own controls as if the user had
// set it at the start, and the notice of the words left out.
#include <cstdio>

#include "platform/application.h"
#include "sim/membrane.h"
#include "ui/unit1.h"

namespace raumwogen {

std::string TForm1::LinkNotice() const {
  if (Link.Rejected.empty()) return {};
  std::string text = T(TText::LinkLeftOut);
  for (std::size_t n = 0; n < Link.Rejected.size(); ++n) {
    const TLinkRejection& rejection = Link.Rejected[n];
    text += (n ? ", " : " ") + rejection.Word + " (";
    if (rejection.Fault == TLinkFault::Unknown || rejection.Allowed.empty()) {
      text += rejection.Fault == TLinkFault::Unknown ? T(TText::LinkUnknownWord) : "";
    } else {
      char allowed[128];
      std::snprintf(allowed, sizeof allowed, T(TText::LinkAllowed), rejection.Allowed.c_str());
      text += allowed;
    }
    text += ")";
  }
  return text;
}

// Each bar is set as a user would set it, so its change runs as it does then; the net is
// not reset yet, and the first frame of the run draws it anew. A link without words starts
// as the window always has: "Null".
void TForm1::StartAsLinked() {
  if (Application) Application->ShowStartNotice(LinkNotice());
  if (Link.Speed) ScrollBar1->SetPosition(*Link.Speed);
  if (Link.Mass) ScrollBar6->SetPosition(*Link.Mass);
  if (Link.CrossGrid) CheckBox2->SetChecked(*Link.CrossGrid);
  TScrollBar* const rotation[] = {ScrollBar2, ScrollBar3, ScrollBar4};
  for (int n = 0; n < 3; ++n)
    if (Link.Rotate[n]) rotation[n]->SetPosition(*Link.Rotate[n]);
  if (Link.Zoom) ScrollBar7->SetPosition(*Link.Zoom);
  // The measuring window opens at the probe as a click on its node opens it.
  if (Link.ProbeI) Measure(*Link.ProbeI, *Link.ProbeJ);
  // "Pause" once the first frame is shown: the earliest a user can press it.
  if (Link.Paused) Button4->PostClick();
  if (Link.Orbit) {
    // "Null" up to its run, then "Massen bewegen", whose run is the first.
    Button5->Click();
    ResetNet();
    Button8->Click();
  } else {
    Button1->Click();
  }
}

}  // namespace raumwogen
