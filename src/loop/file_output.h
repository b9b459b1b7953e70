// Output files that appear whole or not at all.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace raumwogen {

/// Writes a file through `write`, which gets an open stream and returns false on a
/// failure of its own. The data goes to a temporary file beside `path` that is renamed
/// to `path` only once it is complete, so no partial file is ever left. `path` "-" is
/// standard output. On failure returns false with a message naming the file in `error`.
bool WriteOutputFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                     std::string& error);

/// The file-creation mask that new files' permissions keep to; by default the C library's.
/// The tool under Node.js, whose mask is Node's own, puts its reader here.
extern int (*FileCreationMask)();

/// The message for a file that cannot be written: its name ("standard output" for -) and
/// the reason, worded as glibc words it on every build.
std::string WriteFailure(const std::string& path, int errorNumber);

/// Makes SIGINT, SIGTERM and SIGHUP remove the temporary files of the files not yet
/// complete and end the program with 128 + the signal's number (130, 143, 129). A signal
/// ignored when the program started stays ignored. No effect in WebAssembly, where Node.js
/// takes the signals itself.
void RemoveTemporaryFilesOnSignals();

/// A file written bit by bit that appears whole or not at all: its data goes to a temporary
/// file beside it, which Commit renames to it; one never committed is removed. For "-" the
/// data is held back and goes to standard output on Commit.
class TPendingFile {
 public:
  TPendingFile() = default;
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;
  ~TPendingFile();

  /// Makes the temporary file; false with a message naming `path` in `error` otherwise.
  bool Open(const std::string& path, std::string& error);
  /// Where the data goes while the file is open.
  std::FILE* Stream() const { return Stream_; }
  /// Completes the file if `written` (the writer's own failures make it false); false with a
  /// message naming the file in `error` when that fails, and nothing is left.
  bool Commit(std::string& error, bool written = true);

  /// One temporary file's name in the list a signal's handler removes.
  struct TListed {
    std::atomic<TListed*> Next{nullptr};
    std::vector<char> Name;  ///< with its terminating zero
  };

 private:
  void RemoveTemporary();

  std::string Path, Temporary;
  std::FILE* Stream_ = nullptr;
  TListed Listed;
};

}  // namespace raumwogen
