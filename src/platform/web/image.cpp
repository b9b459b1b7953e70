// The image on the page: an element that shows a bitmap from its pixels, or a JPEG picture
// from the page's own copy of the asset.
#include "platform/picture.h"
#include "platform/web/backend.h"

namespace raumwogen {

class TImageBackend final : public TControlBackend {
 public:
  TImageBackend(TImage& image, const char* name)
      : TControlBackend(image, name, TElementKind::Image) {}

  void ShowPicture(const TPicture& picture) {
    if (picture.IsJpeg()) {
      DomShowAsset(Id(), picture.Backend().AssetName.c_str());
      return;
    }
    // A bitmap's pixels are stored in the canvas's byte order.
    const TBitmap& bitmap = picture.Bitmap();
    DomShowBitmap(Id(), bitmap.Pixels(), bitmap.Width(), bitmap.Height());
  }
};

TImage::TImage(TWinControl* parent, const char* name)
    : TWinControl(parent), Toolkit(new TImageBackend(*this, name)) {
  ShowBy(Toolkit);
  Picture.Backend().OnChange = [this] { Toolkit->ShowPicture(Picture); };
}

}  // namespace raumwogen
