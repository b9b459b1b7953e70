// The plot on the page: a canvas, which takes the bitmap straight from its pixels. Until the
// page hands it keys, the keyboard does not reach it.
#include "platform/plot_box.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TPlotBoxBackend final : public TControlBackend {
 public:
  TPlotBoxBackend(TPlotBox& box, const char* name)
      : TControlBackend(box, name, TElementKind::PaintBox) {}
};

TPlotBox::TPlotBox(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TPlotBoxBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TPlotBox::ShowBitmap(const TBitmap& bitmap) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
  DomPutFrame(Toolkit->Id(), bitmap.Pixels(), bitmap.Width(), bitmap.Height(), 0, 0, bitmap.Width(),
              bitmap.Height());
}

}  // namespace raumwogen
