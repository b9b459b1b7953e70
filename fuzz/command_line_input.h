// How the command-line fuzzer reads a command line out of its input and decides what it
// may run. Shared with the test that feeds the seed corpus to the real tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/commands.h"

namespace raumwogen {

/// Most work a fuzz input may ask for and still be run: one unit a command, one a frame,
/// FileWork a file written. Longer command lines are only parsed, so that every run stays
/// within a few milliseconds.
constexpr long long MaxFuzzWork = 50;
constexpr long long FileWork = 5;

/// The arguments in a fuzz input: one a line. A NUL ends an argument too, since no real
/// argument can hold one; a line break at the very end ends the last argument rather than
/// starting an empty one.
inline std::vector<std::string> SplitArguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  if (size == 0) return arguments;
  std::string argument;
  for (std::size_t at = 0; at < size; ++at) {
    if (data[at] == '\n' || data[at] == '\0') {
      arguments.push_back(argument);
      argument.clear();
    } else {
      argument.push_back(char(data[at]));
    }
  }
  if (data[size - 1] != '\n') arguments.push_back(argument);
  return arguments;
}

/// The work of running `commands`. A command with a file writes one file, record that many
/// frames and files, spectrum its frames and one file; on a picture `scale S` times as
/// large a frame, a picture written and the redraw of the scale itself count S × S.
inline long long FuzzWork(const std::vector<TCommand>& commands) {
  long long work = 0, pixels = 1;
  for (const TCommand& command : commands) {
    work += 1;
    if (command.Kind == TCommand::Scale) {
      pixels = command.Number[0] * command.Number[0];
      work += pixels;
    }
    if (command.Kind == TCommand::Frames) work += command.Number[0] * pixels;
    if (command.Kind == TCommand::Spectrum) work += command.Number[2] * pixels;
    if (command.Kind == TCommand::Record) {
      work += command.Number[0] * (FileWork + 1) * pixels;
    } else if (!command.File.empty()) {
      work += FileWork * pixels;
    }
    if (work > MaxFuzzWork) break;
  }
  return work;
}

/// True when every file the commands name is standard output or lies in the working
/// directory or one folder below it: a relative path with at most one '/' and no "..".
inline bool WritesOnlyBelowHere(const std::vector<TCommand>& commands) {
  for (const TCommand& command : commands) {
    const std::string& file = command.File;
    if (file.empty() || file == "-") continue;
    const std::size_t slash = file.find('/');
    if (slash == 0 ||
        (slash != std::string::npos && file.find('/', slash + 1) != std::string::npos))
      return false;
    if (file == ".." || file.compare(0, 3, "../") == 0 ||
        (slash != std::string::npos && file.compare(slash, std::string::npos, "/..") == 0))
      return false;
  }
  return true;
}

/// Where the command that ParseCommands rejects starts in `arguments`: the end of the
/// longest run of whole commands that parses, found from its prefixes.
inline std::size_t RejectedCommandStart(const std::vector<std::string>& arguments) {
  constexpr std::size_t LongestCommand = 6;  // spectrum I J N FILE, and room
  std::vector<TCommand> commands;
  std::string error;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start + 1;
    for (; end <= arguments.size() && end <= start + LongestCommand; ++end) {
      const std::vector<std::string> prefix(arguments.begin(), arguments.begin() + end);
      if (ParseCommands(prefix, commands, error)) break;
    }
    if (end > arguments.size() || end > start + LongestCommand) return start;
    start = end;
  }
}

}  // namespace raumwogen
