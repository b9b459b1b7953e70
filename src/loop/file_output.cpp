#include "loop/file_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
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

bool NameTooLong(const std::string&) {
  return false;  // the kernel says so itself
}

#endif

int LibraryFileCreationMask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return int(mask);
}

mode_t ProcessUmask() {
  return mode_t(FileCreationMask());
}

using TListed = TPendingFile::TListed;

// The temporary files in existence, for the signals' handler. It only reads the list; the
// program changes it one pointer at a time, with the signals held back.
std::atomic<TListed*> Temporaries{nullptr};
static_assert(std::atomic<TListed*>::is_always_lock_free, "read in a signal's handler");

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Holds the ending signals back while it lives, so that a temporary file and its entry in
// the list come and go together.
class THeldSignals {
 public:
  THeldSignals() {
    sigset_t held;
    ::sigemptyset(&held);
    for (int signal : EndingSignals)
      ::sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &Before);
  }
  THeldSignals(const THeldSignals&) = delete;
  THeldSignals& operator=(const THeldSignals&) = delete;
  ~THeldSignals() { ::sigprocmask(SIG_SETMASK, &Before, nullptr); }

 private:
  sigset_t Before;
};

void List(TListed& entry) {
  entry.Next.store(Temporaries.load());
  Temporaries.store(&entry);
}

void Unlist(TListed& entry) {
  for (std::atomic<TListed*>* link = &Temporaries; TListed* at = link->load(); link = &at->Next) {
    if (at == &entry) {
      link->store(entry.Next.load());
      return;
    }
  }
}

#ifndef __EMSCRIPTEN__
// Only what is safe in a signal's handler: unlink and _exit.
void EndOnSignal(int signal) {
  for (TListed* at = Temporaries.load(); at; at = at->Next.load())
    ::unlink(at->Name.data());
  ::_exit(128 + signal);
}
#endif

}  // namespace

int (*FileCreationMask)() = LibraryFileCreationMask;

void RemoveTemporaryFilesOnSignals() {
#ifndef __EMSCRIPTEN__
  struct sigaction action = {};
  action.sa_handler = EndOnSignal;
  ::sigemptyset(&action.sa_mask);
  for (int signal : EndingSignals)
    ::sigaddset(&action.sa_mask, signal);
  for (int signal : EndingSignals) {
    struct sigaction before = {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
      ::sigaction(signal, &action, nullptr);
  }
#endif
}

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
  const std::string pattern = directory + "." + name + ".XXXXXX";
  Listed.Name.assign(pattern.begin(), pattern.end());
  Listed.Name.push_back('\0');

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
  int fd = -1;
  {
    const THeldSignals held;
    fd = ::mkstemp(Listed.Name.data());
    if (fd >= 0) List(Listed);
  }
  if (fd < 0) {
    error = WriteFailure(path, errno);
    return false;
  }
  Temporary = Listed.Name.data();
  // mkstemp makes the file private; give it the permissions a plain new file would get.
  ::fchmod(fd, 0666 & ~mode_t(ProcessUmask()));

  Stream_ = ::fdopen(fd, "wb");
  if (!Stream_) {
    error = WriteFailure(path, errno);
    ::close(fd);
    RemoveTemporary();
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
  if (ok) {
    const THeldSignals held;
    if (std::rename(Temporary.c_str(), Path.c_str()) == 0) {
      Unlist(Listed);
      Temporary.clear();
    } else {
      ok = false;
      failure = errno;
    }
  }
  if (!ok) {
    RemoveTemporary();
    error = WriteFailure(Path, failure);
  }
  return ok;
}

void TPendingFile::RemoveTemporary() {
  if (Temporary.empty()) return;
  const THeldSignals held;
  ::unlink(Temporary.c_str());
  Unlist(Listed);
  Temporary.clear();
}

TPendingFile::~TPendingFile() {
  if (Stream_) std::fclose(Stream_);
  RemoveTemporary();
}

}  // namespace raumwogen
