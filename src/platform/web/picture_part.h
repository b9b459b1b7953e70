// Pictures on the page: the page stores the program's assets and shows JPEG pictures
// itself; there are no files to load pictures from.
#pragma once

#include <string>

#include "platform/controls.h"

namespace raumwogen {

class TPicture;

class TPicturePart {
 public:
  /// The asset a JPEG picture was loaded from.
  const std::string& Asset() const { return AssetName; }

  /// After the picture has changed.
  TNotifyEvent OnChange;

 protected:
  std::string AssetName;
};

class TImagePart : public TWinControl {
 protected:
  TImagePart(TWinControl* parent, const char* name)
      : TWinControl(parent, name, TElementKind::Image) {}
  void ShowPicture(const TPicture& picture);
};

}  // namespace raumwogen
