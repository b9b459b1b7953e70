// libFuzzer target for raumwogen-render's command line: parses every input, and runs
// those that parse and ask for little work (FuzzWork at most MaxFuzzWork, that is at most
// some 50 frames), with a scratch directory as the working directory. File names that
// could lead out of it are parsed but not run. Checked for every input:
//   - a rejected command line gets a message that names the word of the command it
//     rejects and says what is allowed;
//   - parsing is repeatable: the same input gives the same answer;
//   - running gives 0, or 1 with a message naming a file of the command line;
//   - after a run, every file named exists (status 0) and no temporary file is left.
// The scratch directory holds a folder "taken" and a regular file "plain", so that a
// directory as file and a path through a file can be reached.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "command_line_input.h"
#include "render/commands.h"

namespace raumwogen {
namespace {

std::string Scratch;
int ScratchFd = -1;
int HomeFd = -1;

// What became of the inputs, printed at the end.
long long Rejected = 0, TooMuchWork = 0, LeadsOut = 0, Ran[2] = {0, 0};

void PrintCounts() {
  std::fprintf(stderr,
               "command line fuzzer: %lld rejected, %lld accepted but not run (%lld too much "
               "work, %lld leading out), %lld run: %lld with status 0, %lld with status 1\n",
               Rejected, TooMuchWork + LeadsOut, TooMuchWork, LeadsOut, Ran[0] + Ran[1], Ran[0],
               Ran[1]);
}

void RemoveScratch() {
  for (const char* folder : {"/taken", ""}) {
    const std::string path = Scratch + folder;
    if (DIR* directory = ::opendir(path.c_str())) {
      while (const dirent* entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
          ::unlink((path + "/" + entry->d_name).c_str());
      }
      ::closedir(directory);
    }
    ::rmdir(path.c_str());
  }
}

// The names in `folder` below the scratch directory, apart from the fixtures.
std::vector<std::string> Entries(const char* folder) {
  std::vector<std::string> names;
  if (DIR* directory = ::opendir((Scratch + folder).c_str())) {
    while (const dirent* entry = ::readdir(directory)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && name != "taken" && name != "plain") names.push_back(name);
    }
    ::closedir(directory);
  }
  return names;
}

// Empties the scratch directory but for its two fixtures, which it restores.
void ResetScratch() {
  for (const char* folder : {"", "/taken"}) {
    for (const std::string& name : Entries(folder))
      ::unlink((Scratch + folder + "/" + name).c_str());
  }
  const std::string plain = Scratch + "/plain";
  ::unlink(plain.c_str());
  const int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    if (::write(fd, "plain\n", 6) != 6) std::abort();
    ::close(fd);
  }
}

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& arguments,
                       const std::string& detail) {
  std::fprintf(stderr, "command line fuzzer: %s\n  arguments:", what);
  for (const std::string& argument : arguments)
    std::fprintf(stderr, " \"%s\"", argument.c_str());
  std::fprintf(stderr, "\n  %s\n", detail.c_str());
  std::abort();
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name as WriteOutputFile gives its temporary file: "." + name + "." + six characters.
bool LooksTemporary(const std::string& entry) {
  return entry.size() > 8 && entry[0] == '.' && entry[entry.size() - 7] == '.';
}

void CheckRejection(const std::vector<std::string>& arguments, const std::string& error) {
  if (error.empty()) Fail("rejected without a message", arguments, "");
  const std::size_t start = RejectedCommandStart(arguments);
  if (start >= arguments.size()) Fail("rejected, but every prefix parses", arguments, error);
  if (!Contains(error, arguments[start]))
    Fail("the message does not name the rejected command's word", arguments, error);
  if (!Contains(error, "allowed") && !Contains(error, "needs") && !Contains(error, "commands are"))
    Fail("the message does not say what is allowed", arguments, error);
}

void CheckRun(const std::vector<std::string>& arguments, const std::vector<TCommand>& commands,
              int status, const std::string& error) {
  std::vector<std::string> named;
  for (const TCommand& command : commands) {
    if (!command.File.empty() && command.File != "-") named.push_back(command.File);
  }
  if (status != 0 && status != 1) Fail("status neither 0 nor 1", arguments, error);
  if (status == 0 && !error.empty()) Fail("status 0 with a message", arguments, error);
  if (status == 1) {
    bool namesAFile = Contains(error, "cannot write \"standard output\"");
    for (const std::string& file : named)
      namesAFile = namesAFile || Contains(error, "cannot write \"" + file);
    if (!namesAFile) Fail("status 1 without naming a file", arguments, error);
  }
  for (const char* folder : {"", "/taken"}) {
    for (const std::string& entry : Entries(folder)) {
      bool isNamed = false;
      for (const std::string& file : named)
        isNamed = isNamed || BaseName(file) == entry;
      if (LooksTemporary(entry) && !isNamed)
        Fail("a temporary file is left behind", arguments, entry);
    }
  }
  if (status == 0) {
    for (const TCommand& command : commands) {
      if (command.File.empty() || command.File == "-" || command.Kind == TCommand::Record) continue;
      struct stat info;
      if (::stat(command.File.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
        Fail("status 0, but a named file is missing or empty", arguments, command.File);
    }
  }
}

}  // namespace
}  // namespace raumwogen

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace raumwogen;
  char pattern[] = "/tmp/raumwogen-fuzz.XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  Scratch = pattern;
  if (::mkdir((Scratch + "/taken").c_str(), 0755) != 0) std::abort();
  ScratchFd = ::open(pattern, O_RDONLY | O_DIRECTORY);
  HomeFd = ::open(".", O_RDONLY | O_DIRECTORY);
  if (ScratchFd < 0 || HomeFd < 0) std::abort();
  // What the commands write to standard output is of no interest here.
  const int null = ::open("/dev/null", O_WRONLY);
  if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0) std::abort();
  ::close(null);
  std::atexit(RemoveScratch);
  std::atexit(PrintCounts);
  std::fprintf(stderr, "command line fuzzer: runs in %s\n", pattern);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace raumwogen;
  const std::vector<std::string> arguments = SplitArguments(data, size);
  std::vector<TCommand> commands, again;
  std::string error, errorAgain;
  const bool accepted = ParseCommands(arguments, commands, error);
  if (ParseCommands(arguments, again, errorAgain) != accepted || errorAgain != error ||
      again.size() != commands.size())
    Fail("parsing twice gives two answers", arguments, error + " / " + errorAgain);
  if (!accepted) {
    CheckRejection(arguments, error);
    ++Rejected;
    return 0;
  }
  if (!error.empty()) Fail("accepted with a message", arguments, error);
  if (FuzzWork(commands) > MaxFuzzWork) {
    ++TooMuchWork;
    return 0;
  }
  if (!WritesOnlyBelowHere(commands)) {
    ++LeadsOut;
    return 0;
  }

  // The working directory is the scratch directory only while the commands run, so that
  // libFuzzer's own relative paths keep their meaning.
  if (::fchdir(ScratchFd) != 0) std::abort();
  ResetScratch();
  StartModel();
  const int status = RunCommands(commands, error);
  CheckRun(arguments, commands, status, error);
  ++Ran[status];
  if (::fchdir(HomeFd) != 0) std::abort();
  return 0;
}
