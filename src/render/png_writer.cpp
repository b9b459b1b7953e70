#include "render/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "view/bitmap.h"

namespace raumwogen {

bool WritePng(const TBitmap& bitmap, std::FILE* stream) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(bitmap.Width());
  image.height = png_uint_32(bitmap.Height());
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(std::size_t(bitmap.Width()) * bitmap.Height() * 3);
  unsigned char* out = rgb.data();
  const TPixel* pixel = bitmap.Pixels();
  for (std::size_t n = std::size_t(bitmap.Width()) * bitmap.Height(); n > 0; --n, ++pixel) {
    *out++ = (*pixel >> 16) & 0xFF;
    *out++ = (*pixel >> 8) & 0xFF;
    *out++ = *pixel & 0xFF;
  }
  const int ok = png_image_write_to_stdio(&image, stream, 0, rgb.data(), 0, nullptr);
  png_image_free(&image);
  return ok != 0;
}

}  // namespace raumwogen
