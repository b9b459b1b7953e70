// The plot on the page: a canvas that takes the bitmap straight from its pixels, takes the
// focus and hands its keys to the window.
#include "platform/plot_box.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TPlotBoxBackend final : public TControlBackend {
 public:
  TPlotBoxBackend(TPlotBox& box, const char* name)
      : TControlBackend(box, name, TElementKind::PlotBox), Box(box) {}

  bool TakesFocus() const override { return true; }

  bool KeyDown(TKey key, bool) override {
    return Box.OnKeyDown && Box.OnKeyDown(&Box, VirtualKeyOf(key));
  }

 private:
  TPlotBox& Box;
};

TPlotBox::TPlotBox(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TPlotBoxBackend(*this, name)) {
  ShowBy(Toolkit);
}

void TPlotBox::ShowBitmap(const TBitmap& bitmap) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
  // The bitmap's pixels are in the canvas's byte order: the page takes them where they are.
  const int whole[] = {0, 0, bitmap.Width(), bitmap.Height()};
  DomPutFrame(Toolkit->Id(), bitmap.Pixels(), bitmap.Width(), bitmap.Height(), whole, 1);
}

}  // namespace raumwogen
