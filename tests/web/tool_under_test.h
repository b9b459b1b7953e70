// Which raumwogen-render a test that runs the real tool starts. The native one by default;
// RAUMWOGEN_TOOL_UNDER_TEST names another, started by the program RAUMWOGEN_TOOL_RUNNER
// names if it is set (Node.js for the WebAssembly tool), which the same test then holds to
// the native tool's results.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace raumwogen {

/// The words that start the tool under test, ahead of its arguments: `native` alone, or
/// the runner and the tool that the environment names.
inline std::vector<std::string> ToolUnderTest(const char* native) {
  const char* tool = std::getenv("RAUMWOGEN_TOOL_UNDER_TEST");
  if (!tool || !*tool) return {native};
  const char* runner = std::getenv("RAUMWOGEN_TOOL_RUNNER");
  if (!runner || !*runner) return {tool};
  return {runner, tool};
}

/// True when the tool under test is not the native one: its results are then compared
/// with the native tool's.
inline bool ComparedWithNative() {
  const char* other = std::getenv("RAUMWOGEN_TOOL_UNDER_TEST");
  return other && *other;
}

/// `command` followed by `arguments`, as an argv array for exec (valid while both live).
inline std::vector<char*> ArgumentVector(const std::vector<std::string>& command,
                                         const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& word : command)
    argv.push_back(const_cast<char*>(word.c_str()));
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace raumwogen
