// Saving on the page: the file is made whole in memory first, then the browser downloads it
// under the suggested name; a file that fails on the way is never handed over.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/save_dialog.h"
#include "platform/web/backend.h"

namespace raumwogen {

namespace {

const char* MimeType(const std::string& extension) {
  if (extension == "csv") return "text/csv";
  if (extension == "svg") return "image/svg+xml";
  return "application/octet-stream";
}

}  // namespace

TSaveOutcome TSaveDialog::Execute(const std::function<bool(std::FILE*)>& write) {
  (void)Owner;
  Failure.clear();
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&bytes, &size);
  if (!out) {
    Failure = Suggested + ": " + std::strerror(errno);
    return TSaveOutcome::Failed;
  }
  bool written = write(out) && std::fflush(out) == 0 && !std::ferror(out);
  const int error = errno;
  written = std::fclose(out) == 0 && written;
  if (!written) {
    std::free(bytes);
    Failure = Suggested + ": " + std::strerror(error ? error : EIO);
    return TSaveOutcome::Failed;
  }
  DomDownload(Suggested.c_str(), bytes, int(size), MimeType(Extension));
  std::free(bytes);
  Chosen = Suggested;
  return TSaveOutcome::Saved;
}

}  // namespace raumwogen
