/*
 * Starts a program in a child process with chosen streams, limits, signals and environment, and
 * collects what it left. The constructor prepares everything that allocates memory, forks, and
 * sets up the child before execve; the parent returns at once, so a test can Send a signal before
 * Finish waits. Pid and Terminal are −1 when there is nothing to wait for or to read. Finish reads
 * the captures and then deletes them, so its first result is the one to keep.
 */
#include "tool_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace raumwogen {

namespace fs = std::filesystem;

std::vector<std::string> ToolUnderTest(const char* native) {
  const char* tool = std::getenv("RAUMWOGEN_TOOL_UNDER_TEST");
  // A variable that is set but empty counts as unset, here and in ComparedWithNative, so the two
  // agree on which tool runs.
  if (!tool || !*tool) return {native};
  const char* runner = std::getenv("RAUMWOGEN_TOOL_RUNNER");
  if (!runner || !*runner) return {tool};
  return {runner, tool};
}

bool ComparedWithNative() {
  const char* other = std::getenv("RAUMWOGEN_TOOL_UNDER_TEST");
  return other && *other;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TToolProcess::TToolProcess(const std::vector<std::string>& command,
                           const std::vector<std::string>& arguments, const TToolStart& start,
                           const fs::path& captures)
    : Out(captures.string() + ".out"), Err(captures.string() + ".err") {
  // The pointers lead into the caller's strings, which must stay unchanged until the fork gives
  // the child its copy.
  std::vector<char*> argv;
  for (const std::string& word : command)
    argv.push_back(const_cast<char*>(word.c_str()));
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The environment, made before the fork: the child may only make calls safe after it.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry)
    environment.push_back(*entry);
  for (const std::string& change : start.Environment) {
    const std::string name = change.substr(0, change.find('='));
    environment.erase(std::remove_if(environment.begin(), environment.end(),
                                     [&](const std::string& entry) {
                                       // The = belongs to the comparison: a change to HOME looks
                                       // for "HOME=" and leaves HOMEDIR alone.
                                       return entry.compare(0, name.size() + 1, name + "=") == 0;
                                     }),
                      environment.end());
    if (change.find('=') != std::string::npos) environment.push_back(change);
  }
  // Taken only once the list is complete, as adding or erasing entries moves the strings.
  std::vector<char*> envp;
  for (std::string& entry : environment)
    envp.push_back(entry.data());
  envp.push_back(nullptr);
  if (start.ErrorOnTerminal) {
    Terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_TRUE(Terminal >= 0 && ::grantpt(Terminal) == 0 && ::unlockpt(Terminal) == 0);
  }
  // Looked up before the fork, since ptsname is not among the calls allowed after it.
  const std::string terminalName = Terminal >= 0 ? ::ptsname(Terminal) : "";
  std::fflush(nullptr);
  Pid = ::fork();
  // A failed fork returns here too, with Pid −1; Finish then waits for nothing and Status stays
  // −1.
  if (Pid != 0) return;
  // The child: only calls that are safe after fork, then the tool.
  const int errFd = Terminal >= 0 ? ::open(terminalName.c_str(), O_RDWR | O_NOCTTY)
                                  : ::open(Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(errFd, 2);
  if (start.Output == TToolStart::Closed) {
    ::close(1);
  } else if (start.Output == TToolStart::ToUnreadPipe) {
    // With the reading end closed, the tool's first write raises SIGPIPE.
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(127);
    ::close(ends[0]);
    ::dup2(ends[1], 1);
    ::signal(SIGPIPE, SIG_DFL);
  } else {
    const int outFd = start.Output == TToolStart::ToFile
                          ? ::open(Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                          : ::open("/dev/full", O_WRONLY);
    ::dup2(outFd, 1);
  }
  // Ignored signals stay ignored across execve. This comes after the pipe's setup, so a SIGPIPE
  // listed here overrides the default set there.
  for (int signal : start.IgnoredSignals)
    ::signal(signal, SIG_IGN);
  // Unless SIGXFSZ is ignored, a write past the limit would end the tool instead of failing with
  // EFBIG.
  if (start.FileSizeLimit != RLIM_INFINITY) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {start.FileSizeLimit, start.FileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The folder changes after the captures are opened, so their relative paths start from the
  // test's folder, but a relative argv[0] is looked up in the new one. execve does not search
  // PATH. Status 127 reports that the start failed.
  if (start.Folder.empty() || ::chdir(start.Folder.c_str()) == 0)
    ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

TToolProcess::~TToolProcess() {
  // Waits for a tool no one has finished, so that no zombie process or capture file remains.
  if (Pid > 0) Finish();
}

void TToolProcess::Send(int signal) {
  // After Finish, Pid is −1, and kill with −1 would signal every process the user may reach.
  if (Pid > 0) ::kill(Pid, signal);
}

TToolResult TToolProcess::Finish() {
  TToolResult result;
  if (Pid > 0) {
    int status = 0;
    ::waitpid(Pid, &status, 0);
    result.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // A tool ended by signal 9 gives 128 + 9 = 137, as a shell reports it.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    Pid = -1;
  }
  result.Out = ReadAll(Out);
  if (Terminal >= 0) {
    // What the tool wrote waits in the terminal; read it without blocking.
    ::fcntl(Terminal, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    // Ends when nothing is waiting, as read then gives −1 instead of blocking.
    for (ssize_t got; (got = ::read(Terminal, buffer, sizeof buffer)) > 0;)
      result.Err.append(buffer, std::size_t(got));
    ::close(Terminal);
    Terminal = -1;
  } else {
    result.Err = ReadAll(Err);
  }
  // Removing a file that was never made is no error, as with Err when a terminal was used.
  fs::remove(Out);
  fs::remove(Err);
  return result;
}

TToolResult RunTool(const std::vector<std::string>& command,
                    const std::vector<std::string>& arguments, const TToolStart& start,
                    const fs::path& captures) {
  return TToolProcess(command, arguments, start, captures).Finish();
}

TScratchFolder::TScratchFolder(const std::string& name) {
  std::string pattern = "/tmp/" + name + ".XXXXXX";
  // mkdtemp fills in the X's in place. Folder is set only on success, and the destructor does
  // nothing while it is empty.
  if (::mkdtemp(&pattern[0])) Folder = pattern;
  EXPECT_FALSE(Folder.empty()) << "cannot make " << pattern;
}

TScratchFolder::~TScratchFolder() {
  if (Folder.empty()) return;
  std::error_code ignored;
  fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  // The iterator enters a folder only when it moves on, after the loop's body has restored the
  // owner's rights to it. The calls take an error code because a destructor must not throw.
  for (const auto& entry : fs::recursive_directory_iterator(Folder, ignored)) {
    if (entry.is_directory(ignored))
      fs::permissions(entry, fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(Folder, ignored);
}

}  // namespace raumwogen
