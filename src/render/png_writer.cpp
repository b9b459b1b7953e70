/*
 * Turns a bitmap into a PNG in memory and writes it to the stream in one piece. The pixels are
 * first unpacked to tight rows of three bytes, red first, which is the layout the encoder is told
 * to expect.
 */
#include "render/png_writer.h"

#include <cstdlib>
#include <vector>

#include "view/bitmap.h"

// The encoder's code lives in this file only; its functions stay private to it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace raumwogen {

bool WritePng(const TBitmap& bitmap, std::FILE* stream) {
  const int width = bitmap.Width(), height = bitmap.Height();
  std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
  unsigned char* out = rgb.data();
  const TPixel* pixel = bitmap.Pixels();
  for (std::size_t n = std::size_t(width) * height; n > 0; --n, ++pixel) {
    const TColor color = ColorOf(*pixel);
    *out++ = color & 0xFF;
    *out++ = (color >> 8) & 0xFF;
    *out++ = (color >> 16) & 0xFF;
  }
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(rgb.data(), width * 3, width, height, 3, &size);
  if (!png) return false;
  const bool ok = std::fwrite(png, 1, std::size_t(size), stream) == std::size_t(size);
  // The encoder's buffer is the caller's to free, after a short write too, so the result is kept
  // in ok first.
  STBIW_FREE(png);
  return ok;
}

}  // namespace raumwogen
