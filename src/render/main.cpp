// raumwogen-render: the membrane without a window, driven by commands.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <raumwogen_version.h>

#include "loop/file_output.h"
#include "render/commands.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Emscripten takes every standard stream for a terminal; Node.js knows which is one.
EM_JS(int, StandardErrorIsTerminal, (), { return require("tty").isatty(2) ? 1 : 0; });

// Emscripten keeps a file-creation mask of its own; the one that counts is Node.js's.
EM_JS(int, NodeFileCreationMask, (), { return process.umask(); });

// Node.js opens /dev/null, for reading and writing, in place of a standard stream that was
// closed when it started; a shell's >/dev/null opens it for writing only. Standard output
// closed at the start makes writing to it fail, as it does natively.
EM_JS(int, StandardOutputWasClosed, (), {
  var fs = require("fs");
  try {
    if (fs.readlinkSync("/proc/self/fd/1") != "/dev/null") return 0;
    var flags = fs.readFileSync("/proc/self/fdinfo/1", "utf8").split("\n").find(function(line) {
      return line.indexOf("flags:") == 0;
    });
    return flags && (parseInt(flags.substr(6), 8) & 3) == 2 ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
#else
static int StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO);
}
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  if (StandardOutputWasClosed()) ::close(STDOUT_FILENO);
  raumwogen::FileCreationMask = NodeFileCreationMask;
#endif
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::fputs(raumwogen::HelpText().c_str(), stdout);
    return 0;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    std::printf("raumwogen-render %s\n", raumwogen::Version);
    return 0;
  }
  std::vector<raumwogen::TCommand> commands;
  std::string error;
  if (!raumwogen::ParseCommands(arguments, commands, error)) {
    std::fprintf(stderr, "raumwogen-render: %s\n", error.c_str());
    return 2;
  }
  // Progress lines are for a person watching; a log or a pipe gets none.
  raumwogen::TProgress progress;
  if (StandardErrorIsTerminal()) progress.Stream = stderr;
  raumwogen::RemoveTemporaryFilesOnSignals();
  raumwogen::StartModel();
  const int status = raumwogen::RunCommands(commands, error, progress);
  if (status != 0) std::fprintf(stderr, "raumwogen-render: %s\n", error.c_str());
  return status;
}
