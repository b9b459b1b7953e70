// Running the real raumwogen-render from a test. Which tool: the native one by default;
// RAUMWOGEN_TOOL_UNDER_TEST names another, started by the program RAUMWOGEN_TOOL_RUNNER
// names if it is set (Node.js for the WebAssembly tool), which the same test then holds to
// the native tool's results. How: in a working directory of the test's choice, its
// standard streams to files (or a terminal, a full device, nothing, a pipe no one reads).
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace raumwogen {

/// The words that start the tool under test, ahead of its arguments: `native` alone, or
/// the runner and the tool that the environment names.
std::vector<std::string> ToolUnderTest(const char* native);

/// True when the tool under test is not the native one: its results are then compared
/// with the native tool's.
bool ComparedWithNative();

/// The whole content of a file; empty if it cannot be read.
std::string ReadAll(const std::filesystem::path& path);

/// How a run of the tool ended: its exit status and what it wrote to its two streams.
struct TToolResult {
  int Status = -1;  ///< the exit status; 128 + the signal's number when a signal ended it
  int Signal = 0;   ///< the signal that ended it; 0 when it exited
  std::string Out, Err;
};

/// How the tool is started.
struct TToolStart {
  /// Standard output to a file (read back), to /dev/full, closed, or into a pipe whose
  /// reading end is closed (with SIGPIPE at its default, as a shell starts it).
  enum TOutput { ToFile, ToFullDevice, Closed, ToUnreadPipe };
  TOutput Output = ToFile;
  /// Standard error a pseudo-terminal, read back afterwards, instead of a file.
  bool ErrorOnTerminal = false;
  /// A limit on the size of the files it writes; a write beyond fails with EFBIG.
  rlim_t FileSizeLimit = RLIM_INFINITY;
  /// The working directory; empty: the test's own.
  std::filesystem::path Folder;
  /// Changes to the test's environment: "NAME=value" sets a variable, "NAME" removes it.
  std::vector<std::string> Environment;
  /// Signals ignored when it starts, as nohup ignores SIGHUP.
  std::vector<int> IgnoredSignals;
};

/// One start of the tool: `command` with `arguments` as `start` says; the two streams go to
/// `captures` + ".out" and + ".err", which Finish reads and removes.
class TToolProcess {
 public:
  TToolProcess(const std::vector<std::string>& command, const std::vector<std::string>& arguments,
               const TToolStart& start, const std::filesystem::path& captures);
  TToolProcess(const TToolProcess&) = delete;
  TToolProcess& operator=(const TToolProcess&) = delete;
  ~TToolProcess();

  /// Sends `signal` to the tool while it runs.
  void Send(int signal);
  /// Waits for the tool to end and gives what it left.
  TToolResult Finish();

 private:
  pid_t Pid = -1;
  int Terminal = -1;
  std::string Out, Err;
};

/// Starts the tool and waits for it.
TToolResult RunTool(const std::vector<std::string>& command,
                    const std::vector<std::string>& arguments, const TToolStart& start,
                    const std::filesystem::path& captures);

/// Runs the tool under test through `run`, which starts the command it is given. When that
/// is not the native tool, the native one runs first, in the same place, and both must end
/// alike: the same status and, with `sameStreams`, the same output and messages.
template <typename TRun>
TToolResult RunToolUnderTest(const char* native, TRun run, bool sameStreams = true) {
  if (!ComparedWithNative()) return run(std::vector<std::string>{native});
  const TToolResult expected = run(std::vector<std::string>{native});
  const TToolResult result = run(ToolUnderTest(native));
  EXPECT_EQ(result.Status, expected.Status);
  if (sameStreams) {
    EXPECT_EQ(result.Out, expected.Out);
    EXPECT_EQ(result.Err, expected.Err);
  }
  return result;
}

/// A folder of its own in /tmp for a test's files, removed with all it holds (folders the
/// test made unwritable included) when it goes.
class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& name);
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  ~TScratchFolder();

  const std::filesystem::path& Path() const { return Folder; }

 private:
  std::filesystem::path Folder;
};

}  // namespace raumwogen
