#include "render/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace raumwogen {

namespace {

std::string Failure(const std::string& path, int errorNumber) {
  return "cannot write \"" + path + "\": " + std::strerror(errorNumber);
}

}  // namespace

bool WriteOutputFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                     std::string& error) {
  if (path == "-") {
    errno = 0;
    const bool ok = write(stdout) && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!ok) error = Failure("standard output", errno ? errno : EIO);
    return ok;
  }

  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = directory + "." + name + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');

  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = Failure(path, errno);
    return false;
  }
  // mkstemp makes the file private; give it the permissions a plain new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    error = Failure(path, errno);
    ::close(fd);
    ::unlink(temporary.data());
    return false;
  }
  errno = 0;
  bool ok = write(stream) && std::fflush(stream) == 0 && !std::ferror(stream);
  int failure = errno ? errno : EIO;
  if (std::fclose(stream) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && std::rename(temporary.data(), path.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temporary.data());
    error = Failure(path, failure);
  }
  return ok;
}

}  // namespace raumwogen
