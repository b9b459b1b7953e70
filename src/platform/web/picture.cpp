// Pictures on the page, from the assets the page stores: PNG pictures decoded into the
// bitmap, JPEG pictures left to the browser.
#include <cstdint>
#include <cstring>
#include <vector>

// PNG only: JPEG pictures are left to the browser.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/picture.h"
#include "platform/web/backend.h"

namespace raumwogen {

namespace {

// Width and height from a JPEG's start-of-frame segment; false if there is none.
bool JpegSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  std::size_t at = 2;
  while (at + 9 < bytes.size()) {
    if (bytes[at] != 0xFF) return false;
    const unsigned marker = bytes[at + 1];
    const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      height = bytes[at + 5] << 8 | bytes[at + 6];
      width = bytes[at + 7] << 8 | bytes[at + 8];
      return true;
    }
    at += 2 + length;
  }
  return false;
}

}  // namespace

TPicture::TPicture() : Toolkit(std::make_unique<TPictureBackend>()) {}

TPicture::~TPicture() = default;

bool TPicture::LoadFromAsset(const char* assetName) {
  BitmapPicture.SetWidth(0);
  BitmapPicture.SetHeight(0);
  Toolkit->AssetName.clear();
  Jpeg = false;
  PictureWidth = PictureHeight = 0;

  const int size = DomAssetSize(assetName);
  bool loaded = false;
  if (size > 0) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    DomAssetRead(assetName, bytes.data());
    if (JpegSize(bytes, PictureWidth, PictureHeight)) {
      Jpeg = true;
      Toolkit->AssetName = assetName;
      loaded = true;
    } else {
      int width = 0, height = 0, channels = 0;
      unsigned char* rgba =
          stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
      if (rgba) {
        BitmapPicture.SetWidth(width);
        BitmapPicture.SetHeight(height);
        TPixel* pixels = BitmapPicture.Pixels();
        for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i) {
          const unsigned char* rgb = rgba + 4 * i;
          pixels[i] = PixelOf(ColorOfRgb(rgb[0], rgb[1], rgb[2]));
        }
        stbi_image_free(rgba);
        PictureWidth = width;
        PictureHeight = height;
        loaded = true;
      }
    }
  }
  if (Toolkit->OnChange) Toolkit->OnChange();
  return loaded;
}

}  // namespace raumwogen
