// Output files that appear whole or not at all.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace raumwogen {

/// Writes a file through `write`, which gets an open stream and returns false on a
/// failure of its own. The data goes to a temporary file beside `path` that is renamed
/// to `path` only once it is complete, so no partial file is ever left. `path` "-" is
/// standard output. On failure returns false with a message naming the file in `error`.
bool WriteOutputFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                     std::string& error);

}  // namespace raumwogen
