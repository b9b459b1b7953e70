#include "render/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <csignal>
#endif

namespace raumwogen {

namespace {

#ifdef __EMSCRIPTEN__

// The WebAssembly C library words some errors differently from glibc; the tool's messages
// are glibc's on both.
const char* ErrorText(int errorNumber) {
  static const struct {
    int Number;
    const char* Text;
  } glibcWords[] = {
      {EIO, "Input/output error"},
      {ENAMETOOLONG, "File name too long"},
      {ELOOP, "Too many levels of symbolic links"},
      {EMFILE, "Too many open files"},
      {EBUSY, "Device or resource busy"},
      {EXDEV, "Invalid cross-device link"},
      {EDQUOT, "Disk quota exceeded"},
      {ENOMEM, "Cannot allocate memory"},
      {EOVERFLOW, "Value too large for defined data type"},
      {ENOTSUP, "Operation not supported"},
  };
  for (const auto& word : glibcWords) {
    if (word.Number == errorNumber) return word.Text;
  }
  return std::strerror(errorNumber);
}

// Emscripten keeps a file-creation mask of its own; the one that counts is Node.js's.
EM_JS(int, ProcessUmask, (), { return process.umask(); });

// Node.js's file layer under Emscripten cuts longer names short instead of refusing them.
bool NameTooLong(const std::string& path) {
  std::size_t start = 0;
  for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
    if (slash - start > NAME_MAX) return true;
  }
  return path.size() - start > NAME_MAX;
}

#else

const char* ErrorText(int errorNumber) {
  return std::strerror(errorNumber);
}

mode_t ProcessUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

bool NameTooLong(const std::string&) {
  return false;  // the kernel says so itself
}

#endif

}  // namespace

std::string WriteFailure(const std::string& path, int errorNumber) {
  return "cannot write \"" + path + "\": " + ErrorText(errorNumber);
}

bool WriteOutputFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                     std::string& error) {
  if (path == "-") {
    errno = 0;
    const bool ok = write(stdout) && std::fflush(stdout) == 0 && !std::ferror(stdout);
#ifdef __EMSCRIPTEN__
    // A native program writing into a pipe no one reads is ended by SIGPIPE, silently.
    // Node.js ignores that signal, so the program ends as a shell then reports it.
    if (!ok && errno == EPIPE) std::_Exit(128 + SIGPIPE);
#endif
    if (!ok) error = WriteFailure("standard output", errno ? errno : EIO);
    return ok;
  }
  TPendingFile file;
  if (!file.Open(path, error)) return false;
  errno = 0;
  const bool ok = write(file.Stream());
  return file.Commit(error, ok);
}

bool TPendingFile::Open(const std::string& path, std::string& error) {
  Path = path;
  if (path == "-") {
    // Held back in a file of its own until it is complete.
    Stream_ = std::tmpfile();
    if (!Stream_) error = WriteFailure("standard output", errno);
    return Stream_ != nullptr;
  }
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = directory + "." + name + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');

  if (NameTooLong(pattern)) {
    error = WriteFailure(path, ENAMETOOLONG);
    return false;
  }
  // A folder in the way would only show when the file is put in place, after a long run.
  struct stat existing;
  if (::stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    error = WriteFailure(path, EISDIR);
    return false;
  }
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = WriteFailure(path, errno);
    return false;
  }
  Temporary = temporary.data();
  // mkstemp makes the file private; give it the permissions a plain new file would get.
  ::fchmod(fd, 0666 & ~mode_t(ProcessUmask()));

  Stream_ = ::fdopen(fd, "wb");
  if (!Stream_) {
    error = WriteFailure(path, errno);
    ::close(fd);
    ::unlink(Temporary.c_str());
    Temporary.clear();
    return false;
  }
  return true;
}

bool TPendingFile::Commit(std::string& error, bool written) {
  if (!Stream_) return false;
  std::FILE* const stream = Stream_;
  Stream_ = nullptr;
  if (Path == "-") {
    // What was held back, copied to standard output.
    bool ok = written && std::fflush(stream) == 0 && !std::ferror(stream);
    if (ok) {
      std::rewind(stream);
      ok = WriteOutputFile(
          "-",
          [stream](std::FILE* out) {
            char buffer[1 << 14];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
              if (std::fwrite(buffer, 1, got, out) != got) return false;
            return !std::ferror(stream);
          },
          error);
    } else {
      error = WriteFailure("standard output", errno ? errno : EIO);
    }
    std::fclose(stream);
    return ok;
  }
  bool ok = written && std::fflush(stream) == 0 && !std::ferror(stream);
  int failure = errno ? errno : EIO;
  if (std::fclose(stream) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && std::rename(Temporary.c_str(), Path.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(Temporary.c_str());
    error = WriteFailure(Path, failure);
  }
  Temporary.clear();
  return ok;
}

TPendingFile::~TPendingFile() {
  if (Stream_) std::fclose(Stream_);
  if (!Temporary.empty()) ::unlink(Temporary.c_str());
}

}  // namespace raumwogen
