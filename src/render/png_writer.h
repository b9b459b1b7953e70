#pragma once

#include <cstdio>

namespace raumwogen {

class TBitmap;

/// Writes `bitmap` to `stream` as an 8-bit RGB PNG; false on failure.
bool WritePng(const TBitmap& bitmap, std::FILE* stream);

}  // namespace raumwogen
