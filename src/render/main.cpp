// raumwogen-render: the membrane without a window, driven by commands.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::fputs(raumwogen::HelpText, stdout);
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
  if (::isatty(STDERR_FILENO)) progress.Stream = stderr;
  raumwogen::StartModel();
  const int status = raumwogen::RunCommands(commands, error, progress);
  if (status != 0) std::fprintf(stderr, "raumwogen-render: %s\n", error.c_str());
  return status;
}
